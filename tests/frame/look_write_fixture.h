// The write list's test pieces shared by the screens' suites: an action
// that writes the run's library after a question or window of its own,
// the library changed by another program while the last of them stands
// (cut as the shared table of cuts cuts it, or another lesson renamed over
// it), and the check that the answer stored nothing and the look said its
// one box. A row with no change shows the action does write.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "tests/library/lib_fixture.h"

// An action that writes the library: what it needs open first, the act,
// and the box or window (from 1) the act opens that stands while the
// library changes, 0 for a change made before the act (a window the ready
// step opened stands then, or the action asks nothing). Every box the act
// opens is answered with Enter (a question's first button: yes).
struct LookWriteAction {
    const char* name;
    std::function<void()> ready, act;
    int at;
    bool box;  // the window at is a message box, recorded before the change
};

// A change of the library by another program.
struct LookChange {
    const char* what;
    const LibCut* cut;  // the library cut so; null: another lesson renamed over it
    bool none;          // no change: the action stores, and no box of the look
};
extern const LookChange kLookChanges[5];
void PrintTo(const LookChange& c, std::ostream* out);

// What the check needs of the test's folder.
struct LookWriteFolder {
    std::string host;     // the program folder on the host
    std::string library;  // the run's library (a program path)
    std::string other;    // another lesson's library, renamed over it
    LibCutBlocks blocks;  // where its clips lie, for the cuts
    const char* screen;   // the screen's name as the look's box says it
};

// Clips for the cuts: sentence 1's main clip and, behind it as the last
// block, word record word's (from 1; 0: a new record of "one" in sentence
// 1), appended to the library at path as the program appends them. The
// library stays whole.
void LookClips_Make(const std::string& path, int word, LibCutBlocks* blocks);

// From now on every window is answered with Enter (a question's first
// button: yes), a box the program opens by itself once its rest is over;
// change is made in the window numbered at (from 1) before its answer, or
// at once for 0. The caller takes the hook away (PlatModalHook_Set).
void LookAnswers_Start(int at, std::function<void()> change);
// The windows answered since LookAnswers_Start.
int LookAnswers_Seen();

// Runs the action under the change: ready, the change at its window, the
// act, the queue run; then the screen is at the home page, the boxes
// shown from the change on are the look's one box, and the folder's files
// (all but "Temp/", and but "User/" for another lesson renamed in, whose
// records the home page makes as choosing it makes them) are as the
// change left them. With no change: the act stored something, no box.
void LookWrite_Check(const LookWriteAction& a, const LookChange& c, const LookWriteFolder& f);
