// What the tests of the About and product windows share: the program
// started on its test folder with the copy sound in "\Module\", the top
// bar, pixels of the windows against their pictures, the sounds played,
// a picture resource made unloadable, and the PNGs a person looks at.
#pragma once

#include <string>

#include "platform/win_types.h"
#include "platform/win_window.h"
#include "tests/app/app_fixture.h"

// The top bar's items: 0 "帮助" ... 3 "关于", 4 "购买".
void InfoRoof_Click(HWND main, int item);
// A pixel of a bitmap resource.
COLORREF InfoBmp_Pixel(HBITMAP bitmap, int x, int y);
// Pixels of the window's client rectangle (x, y, width by height) that
// differ from the bitmap's part at (left, top).
int InfoBmp_Differ(HWND wnd, int x, int y, int width, int height, HBITMAP bitmap, int left, int top);
// Pixels that differ between two windows' client parts, or from one colour.
int InfoColour_Differ(HWND wnd, int x, int y, int width, int height, COLORREF colour);
// Sound requests naming name (a resource or a file path ending in it).
int InfoSound_Count(const char* name);
// The clipboard's text, converted back to GBK; empty when it holds none.
std::string InfoClip_Take();
// A window of the program as the learner sees it: its procedure (its
// class), title, place at the main window's point (x, y), size, and the
// fixed sizes it answers (it cannot be resized).
struct InfoWindowLook {
    WNDPROC proc;
    const char* title;
    int x, y, width, height;
};
void InfoWindow_Check(HWND main, HWND wnd, const InfoWindowLook& look);
// Writes the window's client area to QIV_TEST_OUT/png/<name>.
void InfoPng_Save(HWND wnd, const char* name);

class InfoTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the program; the main window or null.
    HWND Start();
    // Makes bitmap id unloadable until the test ends.
    void BitmapBreak(int id);
    HWND main_ = nullptr;
};
