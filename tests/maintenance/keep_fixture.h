// The maintenance screen opened on the headless backend as a learner opens
// it: the demo user logged in, the chosen library filled with sentences,
// translations and word records (some sentences with a clip of the main
// voice), a second library beside it, then "句库制作" clicked in the left
// menu.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/file/base_file_test.h"
#include "platform/win_types.h"
#include "screens/maintenance/keep_list.h"
#include "tests/app/app_fixture.h"

#define KEEP_OTHER_LIBRARY "Lesson02.vub"

struct KeepSentRow {
    const char* english;
    const char* chinese;
    int clip;  // 1: a clip of the main voice
};

struct KeepWordRow {
    int sentence, place;
    const char *text, *orig, *meaning;
};

class KeepTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Fills the chosen library with the sentences and word records given
    // (replacing the standard ones); call before Open.
    bool Fill(const std::vector<KeepSentRow>& sentences, const std::vector<KeepWordRow>& words);
    // Starts the program and opens screen 5; false when it did not open.
    bool Open();
    void Press(int vk);
    void Click(int x, int y, bool twice = false);
    void RightClick(int x, int y);
    void Move(int x, int y);
    // The page's line as read from "KeepList.tmp".
    KeepListLine Line(int line);
    // The program path of the library under maintenance.
    std::string Library();
    // The English of a sentence (0-based) as stored.
    std::string English(int sentence);
    std::string Chinese(int sentence);
    // The word records as "JS:CS:YC:DC" each, in table order.
    std::vector<std::string> Words();
    // The button's or an editor entry's rectangle centre.
    void PushClick(int index);
    // Opens the sentence editor by its menu row (10 insert, 11 edit).
    bool Editor(int row);
    void EditorClick(int entry);
    void EditorText(const char* text);
    std::string EditorShown();
    // The logged-in learner's records of a table, decoded, each cut to its
    // first keyLen bytes after the flag.
    std::vector<std::string> Records(const char* table, DWORD length, int keyLen);
    // Answers the next message box.
    void Answer(int button);
    // Title and text of the last message box; empty when none.
    std::string BoxTitle();
    std::string BoxText();
    void Png(const char* name);
    // Runs the menu row in a child process stopped at point n by seed
    // (FaultStop_Set; n 0: not stopped, the points it made come back).
    int RowRun(int row, int n, unsigned seed);
    // The row stopped at every point, cleanly (cuts false) or by a power
    // cut there and once it returned (cuts true): after the start-up's
    // sweeps each of files holds its bytes from before or those of the
    // whole row. Before each run the files and the picker's table, which
    // the row reads, are as before. restarted, when given, then looks at
    // what the next start makes of the files.
    void EveryStopCheck(int row, std::vector<std::string> files, bool cuts,
                        const std::function<void()>& restarted = nullptr);
    // For restarted: the library list made to agree with the files and the
    // picker's table made from it, as the next start and screen 5 make them;
    // then each library of names is there exactly when a row names it, and
    // the start's choice of the learner's library says no more than that
    // the chosen one is gone, and only when it is.
    void RestartLibraries_Check(const std::vector<std::string>& names);
    // The clip editor opened on KeepClipTone_Write's tone, a span dragged
    // near its start (KeepClipSpan_Drag).
    void ClipSpan_Ready();
    // The picker opened, its box answered OK and its second row clicked:
    // the other library is the one under maintenance.
    void Other_Pick();
    HWND wnd_ = nullptr;
    HDC dc_ = nullptr;
};

// One way a call of an action fails, for the tables of failing calls: the
// kind of call (a point kind of the file layer, or 0 for a plain read), the
// file it is made on, and which of the calls of that kind on that file in
// an undisturbed run (first, middle or last) fails, once
// (BASE_FAULT_FAIL) or with every point from it on (BASE_FAULT_BROKEN, or
// BASE_FAULT_FULL for a disk full from it on; reads fail once only).
enum KeepFaultWhich { KEEP_FAULT_FIRST, KEEP_FAULT_MIDDLE, KEEP_FAULT_LAST };
struct KeepFault {
    int kind;
    std::string file;  // a program path
    int which;
    int mode;
};
// The number of the fault's call among the points (or the plain reads) of
// the run just counted; 0 when that run made no such call.
int KeepFault_Find(const KeepFault& fault);
// Sets the fault for the next run at call n (KeepFault_Find's).
void KeepFault_Set(const KeepFault& fault, int n);
// The fault in words, for the trace of a row.
std::string KeepFault_Name(const KeepFault& fault, int n);

// A clip of ms milliseconds appended to the library; its first and last byte.
bool KeepClip_Append(const std::string& library, int ms, DWORD* start, DWORD* end);

// A three-second tone "\Sound\tone.wav" for the clip editor to open; its
// program path, empty when it could not be made.
std::string KeepClipTone_Write();
// In the clip editor just opened: takes the sound through its open button
// and drags a span near its start.
void KeepClipSpan_Drag(const std::string& sound);

struct LibCutBlocks;
// The library at path given a clip on its first sentence and, behind it as
// its last block, a word record "one" (sentence 0, place 0) with a clip of
// its own: the blocks a cut of the shared table (kLibCuts) cuts into. Its
// whole bytes.
std::string KeepCutClips_Make(const std::string& path, LibCutBlocks* blocks);

// A single-file word-voice set in folder: "Word.idx" sorted by key, the
// audio of each word in "Word.wav", kept in *audio by word.
bool KeepToneBass_Make(const std::string& folder, const std::vector<std::string>& words,
                       std::map<std::string, std::string>* audio);
