// The reading screen's windows opened as a learner opens them: the screen
// of FeelTest, the notices its windows send to the main window recorded on
// their way, and the learner's clicks and typing in those windows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/reading/feel_fixture.h"

class FeelWinsTest : public FeelTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens the screen and records the main window's WM_COMMAND notices.
    bool OpenScreen();
    // Makes a sentence current by a click on its first English line.
    void Current(int sentence);
    // A point inside the page's word place of a sentence ({-1, -1}: not
    // on the page).
    POINT SpotAt(int sentence, int place);
    // The notices (id, high word) the main window got since the last call.
    std::vector<std::pair<int, int>> Notices();
    // A click in a window's client area, then the queue run.
    void ClickIn(HWND wnd, int x, int y);
    void Type(const char* gbk);
    // The stored explanation (kind 1) or note (2) of a sentence.
    std::string Stored(int sentence, int kind);
    // Stores an explanation and a note for a sentence (before the screen opens).
    bool Texts(int sentence, const char* explain, const char* note);
    // Sound names requested since the last call.
    std::vector<std::string> Sounds();
    // The host's title of a window (UTF-8 turned back to GBK).
    std::string Title(HWND wnd);
    void PngOf(HWND wnd, const char* name);
    size_t soundsSeen_ = 0;
};
