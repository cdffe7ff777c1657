// The library choice screen's tests: a catalogue of libraries made in the
// test's program folder, the screen opened from the left menu as a learner
// opens it, and what the learner sees (texts in the program's fonts,
// sprites, covers).
#pragma once

#include <string>

#include "platform/win_types.h"
#include "tests/app/app_fixture.h"

// One library of a catalogue; empty texts keep the library's defaults.
struct BodyBook {
    const char* name;
    int volume, lesson, sentences;
    const char* category;
    const char* english;
    const char* chinese;
};

// The libraries, each a copy of one made library with its own stamp,
// sentence count and texts, and the library list made anew from them.
bool BodyBooks_Make(const BodyBook* books, int count);
// The logged-in user's chosen library (before the start); "" makes the
// user anew without one.
bool BodyUser_Choose(const char* name);
// Host bytes of a file of "\Temp\" ("" when missing).
std::string BodyTemp_Bytes(const char* name);
std::string BodyUser_Bytes();

// Starts the program and opens screen 1 from the left menu.
HWND BodyScreen_Open();
void BodyMenu_Click(HWND wnd, int item);

typedef int (*BodyTextOut)(HDC dc, int x, int y, const char* text, COLORREF colour);
// Whether text (GBK) stands at (x, y) of the window as out draws it in
// ink over the screen's background, pixel for pixel over its height.
bool BodyText_Shown(HWND wnd, int x, int y, const char* text, BodyTextOut out, COLORREF ink, int height);
// The left x of the first place in [left, right] of row y where text
// stands; -1 when nowhere.
int BodyText_Find(HWND wnd, int left, int right, int y, const char* text, BodyTextOut out, COLORREF ink,
                  int height);
// Whether the inclusive part of the screen's sprite sheet stands at (x, y).
bool BodySprite_Shown(HWND wnd, int x, int y, int left, int top, int right, int bottom);
// Whether the window shows the default cover of volume at (x, y).
bool BodyCover_Shown(HWND wnd, int x, int y, int volume);

class BodyTest : public AppTest {
protected:
    void SetUp() override;
};
