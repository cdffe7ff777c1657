// The mouse pointer's show counter, kept from drifting, and short busy
// pauses.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// The pointer's display counter as the platform last answered it (the
// pointer is visible while it is 0 or more); 0 when the main window starts.
extern int32_t gSysCursorCount;

int SysCursorCount_Reset();  // 1
// Shows the pointer again after typing hid it: the counter rises to 0, never above. 1.
int SysMouseCursor_Show();
// Hides the pointer while the user types: the counter falls to -1, never below. 1.
int SysMouseCursor_Hide();
// Busy-waits until the tick count has moved on by ms milliseconds; nothing
// else runs meanwhile. 0 at once for 0, else 1.
int SysWait_Tick(DWORD ms);
