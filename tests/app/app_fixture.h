// A program folder the start-up accepts, made with the program's own
// functions: the executable's name, the four folders, the fixed files of
// "\Module\" (the fonts copied from the build), the library list, a demo
// user who is logged in by default and a demo library of five sentences;
// and the program started on it, headless.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win_types.h"
#include "tests/core/fixture.h"

#define APP_USER_FILE "QivUse00.dat"
#define APP_USER_NAME "林间听风"
#define APP_LIBRARY "Lesson01.vub"

// A library of n sentences in "\Sentence\" with its category and titles.
std::string AppLibrary_Make(const char* name, int volume, int lesson, int sentences);
// A personal file for name whose chosen library is library (empty: none).
bool AppUser_Make(const char* file, const char* name, const char* library);
// "\Module\Vub.cfg" naming the user last logged in.
bool AppVcfg_Make(const char* name, const char* file);
// The whole installation in the current test folder.
bool AppInstall_Make();

// Creates the main window as WinMain does and runs the queue (the late
// start-up with it); the main window or null.
HWND AppQiv_Start();
// A pixel of the home page background (bitmap 130).
COLORREF AppBack_Pixel(int x, int y);
// Whether the window shows the inclusive rectangle of the frame sprite sheet
// (bitmap 141) with its top left at (x, y).
bool AppSprite_Shown(HWND wnd, int x, int y, int left, int top, int right, int bottom);
// Message boxes shown so far.
int AppBox_Count();
// Title and text of the last message box (GBK); false when none was shown.
bool AppBox_Last(std::string* title, std::string* text);

class AppTest : public ProgramDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Every record of a table of the personal file (decoded, from the flag
    // byte).
    std::vector<std::string> Records(const char* name, int length);
    // What a run can store in the personal file, table by table: Yard,
    // Rush, Diet, Bead, Rope and the settings (Config), every record.
    std::map<std::string, std::vector<std::string>> Stored();
};
