// The login window on the headless backend with stand-ins of the main
// window's services: a main window that receives the notices and runs the
// frame's timer step, a sprite sheet whose every pixel tells where in the
// sheet it came from, the hand cursor, fixture fonts and the sound files.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"
#include "tests/records/rec_fixture.h"

class GateWindowTest : public RecordsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the login window and runs its start-up command.
    void Open();
    // Types UTF-8 text into the focused window.
    void Type(const char* text);
    void Press(int key);  // down and up
    void Ctrl(int key);   // with Ctrl held
    void Click(int x, int y);
    // Answers the next message boxes, in order (1 Yes, 0 No).
    void Answer(std::initializer_list<int> answers);
    // The typed pair of the window and the file line's text.
    std::string Name();
    std::string Code();
    std::string File();
    int Enabled(int button);
    int Count();
    int Curr();
    // The sheet position (x, y) drawn at a window pixel, from the stand-in
    // sheet's colours; false where the pixel is not from the sheet.
    bool SheetAt(int x, int y, int* sheetX, int* sheetY);
    // Bytes of the list file while the window is open.
    std::string ListBytes();
    // A registration of "Li" with password "abc" in a fresh program folder:
    // the window opened and the pair typed, then Register (F2) answered Yes
    // and its message, if any, OK.
    void RegisterTyped();
    void RegisterAnswered();

    HWND main_ = nullptr;
};

// Notices the stand-in main window received.
std::vector<int>& GateTestNotices();
// Sound effects played whose name (or path) ends with name.
int GateTestVoice_Count(const char* name);
