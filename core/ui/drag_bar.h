// The drawn vertical scroll bar of the main window: an up button, a down
// button, the track between them with a thumb and the page areas above and
// below the thumb. It keeps a range and a position, repeats a held button or
// page area, lets the thumb be dragged and tells its window by WM_COMMAND
// 501 to 505 what the user did; the owner moves its list and sets the
// position back. How the parts look is the owner's: each is painted through
// the main window's part painter (hooks_ui.h).
#pragma once

#include <cstdint>

#include "core/ui/base_draw.h"
#include "platform/win_types.h"

enum {
    DRAG_PART_NONE = -1,
    DRAG_PART_UP = 0,
    DRAG_PART_DOWN = 1,
    DRAG_PART_THUMB = 2,
    DRAG_PART_PAGE_UP = 3,
    DRAG_PART_PAGE_DOWN = 4,
    DRAG_PAINT_TRACK = -1,  // the painter's part code of the track
};

// DragBarNotify: the WM_COMMAND ids sent to the bar's window.
enum {
    DRAG_NOTIFY_UP = 501,
    DRAG_NOTIFY_DOWN = 502,
    DRAG_NOTIFY_PAGE_UP = 503,
    DRAG_NOTIFY_PAGE_DOWN = 504,
    DRAG_NOTIFY_THUMB = 505,  // the new position stands in the bar's position
};

enum {
    DRAG_REPEAT_FIRST_MS = 230,  // the first repeat of a held part after its press
    DRAG_REPEAT_NEXT_MS = 35,    // each later repeat after the one before
    DRAG_THUMB_SLACK = 15,       // how far right of the bar a dragged thumb may go
};

struct DragBarPart {
    InclusiveRect rect;
    int32_t enabled;   // only enabled parts are hit
    int32_t released;  // 1 when the painter last drew the normal look, 0 the pressed one
};

struct DragBar {
    int32_t pressed;  // DRAG_PART_*
    int32_t shown;
    int32_t range;     // positions run from 0 to range
    int32_t position;
    InclusiveRect track;
    InclusiveRect pageUp;
    InclusiveRect pageDown;
    DragBarPart parts[3];  // up button, down button, thumb
    int32_t thumbHeight;
    int32_t thumbTop;
    int32_t grabOffset;  // pointer y less the thumb top when the thumb was pressed
};

extern DragBar gDragBar;
// The repeat clock shared with the held buttons of the screens: when the
// held part started to count and when it last repeated (0: not yet). Both
// go to 0 on every press.
extern DWORD gPushHoldTick;
extern DWORD gPushRepeatTick;

// Hidden, nothing pressed.
void DragBar_Init();
// Lays the bar out from the up and down buttons' rectangles and the thumb
// height that the owner set: track, thumb at the track's top, page areas;
// range and position 0.
void DragBarRect_Ready();
// 0 for a negative range; the position is held within 0 to range. Draws nothing.
int DragBarRange_Set(int range);
// 0 for a position outside 0 to range. Moves the thumb; with paint = 1 and
// the bar shown repaints the track and the thumb. A range of 0, or a track
// no taller than the thumb, keeps the thumb at the track's top.
int DragBarPos_Set(HDC dc, int position, int paint);
int DragBar_Show(HDC dc, int paint);  // 0 when already shown
// 0 when not shown; with paint = 1 the page's background goes back over the bar.
int DragBar_Hide(HDC dc, int paint);
// Up button, track, down button and thumb in their normal look; 0 when hidden.
int DragBarAll_Paint(HDC dc);
// The main window's mouse and timer events: 1 when the bar took them.
int DragBarMouse_Down(HDC dc, int x, int y);
int DragBarMouse_Up(HWND wnd, HDC dc, int x, int y);
int DragBarMouse_Move(HWND wnd, HDC dc, int x, int y);
int DragBar_Timer(HWND wnd);
// 1 when the point is over an enabled arrow button (the cursor request is
// then handled).
int DragBarPush_MouseIn(HWND wnd, int x, int y);

// ---- the parts of the above ----
int DragBarPush_Down(HDC dc, int x, int y);  // a button or the thumb
int DragBarPage_Down(int x, int y);          // a page area
int DragBarPush_Up(HWND wnd, HDC dc);
int DragBarPage_Up(HWND wnd);
int DragBarPush_Leave(HDC dc, int x, int y);
int DragBarThumb_Drag(HWND wnd, HDC dc, int x, int y);
// Sends the notice of the pressed part; a page area's only while the last
// mouse position lies in it, so that paging stops when the thumb reaches
// the pointer.
int DragBarPart_Echo(HWND wnd);
void DragBarPage_Rect();
