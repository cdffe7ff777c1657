// The dictation screen opened on the headless backend as a learner opens
// it: the demo user logged in, a library of five sentences chosen (with
// translations and, for some, word records), then "逆向听写" clicked.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win_types.h"
#include "tests/app/app_fixture.h"

// The sentences of the test library, in order.
extern const char* const kVeerSentences[5];

class VeerTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the program and opens the screen; false when it did not open.
    bool Open();
    // Enters sentence n afresh (mode 1) as the navigation does.
    bool Enter(int n);
    void Start();  // Ctrl+S
    void Type(const char* text);
    void Press(int vk);
    void Click(int x, int y);
    // Field at of word index of "VeerSpot.tmp", trimmed.
    std::string Field(int index, int at, int width);
    char State(int index);
    int Difficulty(int index);
    // The Yard record of the chosen library (1000 bytes, restored).
    std::string Yard();
    // Writes text at offset at of the chosen library's Yard record.
    bool YardWrite(int at, const char* text);
    void Png(const char* name);
    // Gives every sentence clips of the voices asked (1 main, 2 second, 3
    // translation; ms each) and word 1 ("hello") a clip of 500 ms.
    bool Clips(int main = 2000, int second = 1500, int translation = 1000);
    // Appends sentences until the library has count (short ones).
    bool Sentences(int count);
    // Writes text at offset at of the chosen library's record in the
    // personal file's table (its record length given).
    bool RecordWrite(const char* name, int length, int at, const char* text);
    // The chosen library's record of a table (restored, from offset 1).
    std::string Record(const char* name, int length);
    // Writes the whole current sentence right, word by word, and goes on
    // after the last one.
    void WriteSentence();
    // The message boxes shown since index from, as "title|text" (GBK as
    // compiled).
    std::vector<std::string> BoxesFrom(size_t from);
    // The sound files requested since index from (names only).
    std::vector<std::string> SoundsFrom(size_t from);
    // Runs the program's clock by ms, the timer ticking.
    void Run(DWORD ms);
    // Whether the hint is text and the hint line on the window shows it:
    // the line drawn afresh with it leaves every pixel as it was.
    bool HintShows(const char* text);
    // Whether the window's box (inclusive) shows what draw draws there now:
    // drawing it afresh leaves every pixel of the box as it was.
    bool BoxShows(int left, int top, int right, int bottom, const std::function<void()>& draw);
    HWND wnd_ = nullptr;
    HDC dc_ = nullptr;
    bool advice_ = false;  // let the advice window open at the screen's start
    // Settings stored after the login, before the screen opens.
    std::vector<std::pair<std::string, std::string>> settings_;
};
