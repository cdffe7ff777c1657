// The program's own text caret: a blinking bar two pixels wide drawn by
// inverting the pixels under it. Caret 0 belongs to edit slot 0 (the main
// window), caret 1 to edit slot 1 (the secondary windows). Every operation
// takes the caret number last and refuses any other than 0 or 1.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

enum {
    CURSOR_CARET_COUNT = 2,
    CURSOR_HEIGHT_MOST = 33,    // each column keeps this many saved colours
    CURSOR_BLINK_MS = 600,
};

struct CursorCaret {
    int32_t on;      // switched on
    int32_t x;       // left column, window coordinates
    int32_t y;       // top row
    int32_t height;  // 1 to CURSOR_HEIGHT_MOST
    // The colours under the caret, column 0 then column 1, each top to
    // bottom; valid for the first height entries of each column.
    COLORREF saved[2][CURSOR_HEIGHT_MOST];
    int32_t hidden;      // 1 while the saved colours are on the screen
    DWORD lastToggle;    // tick count of the last blink step
};

extern CursorCaret gCursorCaret[CURSOR_CARET_COUNT];

// Sets the height (held within 1 to 33) and marks the caret off without
// drawing: only while its edit slot starts, when the caret is not shown.
int Cursor_High(int height, int caret);
// The next Cursor_On shows the caret there.
int CursorSet_Coor(int x, int y, int caret);
// Switches an off caret on: saves the pixels under it and shows the
// inverted bar at once. A caret already on is left alone.
int Cursor_On(HDC dc, int caret);
// Switches the caret off, putting the saved pixels back when it is shown.
int Cursor_Off(HDC dc, int caret);
// The blink of the 20 ms timer: one step when 600 ms have passed since the
// last. 0 for a bad number, without a report.
int Cursor_Timer(HDC dc, int caret);
// One blink step of a caret that is on: shows the inverted bar or puts the
// saved pixels back, and notes the time. Nothing for a caret that is off.
int Cursor_Flash(HDC dc, int caret);
// 1 when the caret is on; 0 when off or the number is bad. Not reported.
int CursorIs_On(int caret);
