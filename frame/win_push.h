// The button table shared by the editor windows (the note editor, the
// sentence editor and the clip editor): ten WinPush records and the held
// entry. Only one of these windows is open at a time; each fills the table
// when it is created and draws its entries from its own sprites, so the
// rules here take the window's painter.
#pragma once

#include <cstdint>

#include "platform/win_types.h"
#include "records/hooks_rec.h"

#define WIN_PUSH_MAX 10

extern WinPush gWinPush[WIN_PUSH_MAX];
extern int32_t gWinPushDown;  // the entry held by the left button, -1 none

// Draws one entry in its current look (Up, On, Enabled); 1 on success.
typedef int (*WinPushPaintFunc)(HDC dc, int entry);

// A window's creation: Enabled, Up and On of all ten set to 1, none held;
// the window then sets the rectangles and flags of the entries it uses.
int WinPush_Init();
// Left press at (x, y): the held entry is cleared, then the first of the
// `used` entries that is enabled and holds the point is held, drawn
// pressed (Up 0) and sounds "IDW_BUDN". 1 when an entry is held.
int WinPush_Down(HDC dc, int used, int x, int y, WinPushPaintFunc paint);
// Pointer move: the position goes to gQivMousePos; a held entry the
// pointer left is drawn raised and no longer held. 1 when that happened.
int WinPush_Move(HDC dc, int x, int y, WinPushPaintFunc paint);
// Release, first half: the held entry is raised (Up 1), no longer held and
// sounds "IDW_BUUP"; the pointer is not tested again. The entry, or -1
// when none was held. The window may change its flags, then draws it.
int WinPushUp_Take();
// Release whole: WinPushUp_Take and the entry drawn. The entry whose
// action the window runs, or -1.
int WinPush_Up(HDC dc, WinPushPaintFunc paint);
// The hand (gHostHandCursor) while gQivMousePos lies on an enabled entry
// among those whose bit is set in `partMask` (bit i: entry i), else the
// arrow. 1 when the hand shows.
int WinPushCursor_Set(unsigned partMask);
// Sets Enabled (0/1) and draws the entry only when the value changed.
// 1 when it changed.
int WinPushEnable_Set(HDC dc, int entry, int enabled, WinPushPaintFunc paint);
