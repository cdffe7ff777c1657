// The reading screen's 27 entries of the button table: their layout, looks
// from the sprite sheet (bitmap 149), press, hover, release and keys, and
// what each entry's release does.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

void FeelPush_Init();
// The voice radio pair by the clips the library has; 1.
int FeelGnaw_Ready(HDC dc, const char* path);
// Draws an entry raised by its kind.
void FeelPushOne_Show(HDC dc, int entry);
// The painters of the kinds: each stores the Up it is given and draws.
void FeelPushSwitch_Show(HDC dc, int entry, int up);
void FeelPushPlay_Show(HDC dc, int up);
void FeelPushNote_Show(HDC dc, int up);
void FeelPushDais_Show(HDC dc, int up);
void FeelPushSpare_Show(HDC dc, int up);
void FeelPushSpareTwo_Show(HDC dc, int up);
void FeelPushTape_Show(HDC dc, int entry, int up);
void FeelPopPhone_Show(HDC dc, int up);
void FeelPopTyro_Show(HDC dc, int up);
void FeelPushExport_Show(HDC dc, int up);
// Draws an entry with the given Up by its kind.
void FeelPushLook_Show(HDC dc, int entry, int up);
// Every entry that is drawn on the screen's paint.
void FeelPushAll_Show(HDC dc);
// Changes Enabled and redraws the entry when it changed; 0 for an entry
// outside the table.
int FeelPushSet_Valid(HDC dc, int entry, int enabled);
// The first enabled entry that holds the point.
int FeelPush_Find(int x, int y, int* entry);
int FeelPushMouse_Down(HWND wnd, HDC dc, int x, int y);
int FeelPushClick_Echo(HWND wnd, HDC dc, int x, int y);
void FeelPushMouse_Move(HDC dc, int x, int y);
int FeelPushKey_Down(HWND wnd, HDC dc, int entry);
int FeelPushKey_Up(HWND wnd, HDC dc, int entry);
