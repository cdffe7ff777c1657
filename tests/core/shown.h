// What the learner saw, not only what is drawn: the headless backend with
// the pixels each top-level window was last presented with, and those the
// windows showed when the first sync of the disk was about to be made (a
// store that waits on a busy disk waits there).
#pragma once

#include "platform/win_types.h"

// After PlatHeadless_Reset: the headless backend, its presents kept for
// the windows created from now on; nothing seen at a sync yet, and the
// file watcher (the file layer's fault injection) replaced by the look at
// the first sync. TestShown_Stop: the plain headless backend again and no
// file watcher.
void TestShown_Start();
void TestShown_Stop();
// A client pixel of a top-level window as last presented; CLR_INVALID
// before its first present or outside it.
COLORREF TestShown_Pixel(HWND wnd, int x, int y);
// Whether a sync came since the start or the last TestShownSync_Again, and
// a pixel as presented then; the host's presents counted then.
bool TestShownSync_Seen();
COLORREF TestShownSync_Pixel(HWND wnd, int x, int y);
int TestShownSync_Presents();
// The next sync is looked at as the first.
void TestShownSync_Again();
