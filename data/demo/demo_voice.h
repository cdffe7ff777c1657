// The demo's recordings by espeak-ng, several runs at a time: a batch of
// takes is recorded whole before any of it is used, so the files made
// from it do not depend on which run ends first.
#pragma once

#include <string>
#include <vector>

// One recording: the text (UTF-8) spoken in the voice into a WAVE file of
// the host.
struct DemoTake {
    const char* voice;
    std::string text;
    std::string hostWave;
};

// How many espeak-ng runs at most at once; 0, the default, is one for each
// processor the process may run on.
void DemoVoiceWorkers_Set(int workers);
// Makes every take of the batch, at most that many runs at once. After a
// run fails no other starts, and every run started is waited for; false,
// naming each take that failed on stderr, when any did.
bool DemoTakes_Record(const std::vector<DemoTake>& takes);
// Removes the batch's WAVE files.
void DemoTakes_Drop(const std::vector<DemoTake>& takes);
