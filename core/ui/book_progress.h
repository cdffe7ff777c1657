// The main window's showing of the progress meter (progress.h) on the
// developer trace line.
#pragma once

#include "platform/win_types.h"

// For command 801: the meter's value as "%d％" with its count on the
// developer trace line (drawn only in developer mode). Called for every
// command the frame does not take, before the current screen's handler,
// which still receives the command. 1.
int BookProgressPercent_Show(HWND wnd, HDC dc, int commandId);
