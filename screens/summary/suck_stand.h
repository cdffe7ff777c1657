// Stand-ins of the harvesting panel, which the word summary screen calls:
// the panel's buttons (14 to 16 and the word-row buttons) are neither drawn
// nor pressable. Their own module replaces this file.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

int MassSuck_Command(HWND wnd, HDC dc, int id);
int MassSuckPush_Echo(HWND wnd, HDC dc, int index);
int MassSuck_Key(HWND wnd, HDC dc, int key, int down);
void MassSuckPush_Show(HDC dc, int index);
