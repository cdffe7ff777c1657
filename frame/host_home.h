// What the frame draws besides its controls: the home page background, the
// title pieces and version digits, and on the home page the chosen
// library's cover with its category and titles, the hint line and a
// developer label; and the two invalidations the screens use.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define HOST_BOOK_FACE_LEFT 631
#define HOST_BOOK_FACE_TOP 208

void HostBack_Paint(HDC dc);
void HostBack_Restore(HDC dc, int left, int top, int right, int bottom);
void HostWhole_Invalidate(HWND wnd, int now);
void HostScreenArea_Invalidate(HWND wnd, int now);
int HostBanner_Paint(HDC dc);
int HostSoftVers_Paint(HDC dc);
int HostBookFaceHead_Paint(HDC dc);
int HostHint_Paint(HDC dc);
int HostDevLabel_Show(HDC dc);
