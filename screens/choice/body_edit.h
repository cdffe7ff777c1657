// Stand-in of screen 1's in-place edit (a developer tool of a later
// module, which replaces this file): never opened, so these find the edit
// field closed and do nothing.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

int BodyEditEnd_Echo(HWND wnd, HDC dc);
int BodyEdit_End(HDC dc);
void BodyEditFrame_Paint(HDC dc);
int BodyEditMouse_Down(HDC dc, int x, int y);  // 0: the double click is not taken
