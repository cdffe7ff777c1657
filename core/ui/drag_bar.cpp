// The drawn scroll bar of the main window.
#include "core/ui/drag_bar.h"

#include "core/base_sys.h"
#include "core/ui/draw_rect.h"
#include "core/ui/hooks_ui.h"
#include "platform/win.h"

// Runs one scroll bar as a small state machine around the pressed part. A press sets it, the timer
// repeats it, moves drag the thumb or drop the part, and a release sends a last notice and clears
// it. Notices are sent synchronously, so the owner can call DragBarPos_Set, which moves the thumb
// and page areas, before the handler goes on. The owner fills in the button rectangles and thumb
// height first, then calls DragBarRect_Ready, then sets range and position.
DragBar gDragBar = {};
DWORD gPushHoldTick = 0;
DWORD gPushRepeatTick = 0;

static int DragRect_Holds(const InclusiveRect& r, int x, int y) {
    return DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y);
}

// The tick count as a repeat clock value: 0 stands for "not yet", so a
// clock that reads 0 counts as 1.
static DWORD DragTick_Now() {
    DWORD now;
    BaseGetTick_Count(&now);
    return now != 0 ? now : 1;
}

// The rows the thumb can travel; 0 or less when the track is no taller than the thumb.
static int DragThumb_Travel() { return gDragBar.track.bottom - gDragBar.thumbHeight - gDragBar.track.top; }

static void DragPart_Paint(HDC dc, int part, int released) { HookDragBarPart_Paint(dc, part, released); }

static void DragPress_Notify(HWND wnd, int id) { SendMessageA(wnd, WM_COMMAND, id, 0); }

void DragBar_Init() {
    gDragBar.shown = 0;
    gDragBar.pressed = DRAG_PART_NONE;
}

// The thumb's inclusive rectangle ends at thumbTop + thumbHeight, so the lower area starts one row
// further down. With the thumb at an end of its travel, the area on that side has its bottom above
// its top and no point can hit it.
void DragBarPage_Rect() {
    DragBar* b = &gDragBar;
    b->pageUp = b->track;
    b->pageUp.bottom = b->thumbTop - 1;
    b->pageDown = b->track;
    b->pageDown.top = b->thumbTop + b->thumbHeight + 1;
}

static void DragThumb_Place(int top) {
    DragBar* b = &gDragBar;
    b->thumbTop = top;
    b->parts[DRAG_PART_THUMB].rect.top = top;
    b->parts[DRAG_PART_THUMB].rect.bottom = top + b->thumbHeight;
    DragBarPage_Rect();
}

void DragBarRect_Ready() {
    DragBar* b = &gDragBar;
    for (DragBarPart& part : b->parts) {
        part.enabled = 1;
        part.released = 1;
    }
    const InclusiveRect& up = b->parts[DRAG_PART_UP].rect;
    const InclusiveRect& down = b->parts[DRAG_PART_DOWN].rect;
    // The track shares no row with the buttons: an up button ending at 19 and a down button
    // starting at 221 give a track from 20 to 220.
    b->track = {up.left, up.bottom + 1, up.right, down.top - 1};
    b->parts[DRAG_PART_THUMB].rect.left = up.left;
    b->parts[DRAG_PART_THUMB].rect.right = up.right;
    DragThumb_Place(b->track.top);
    b->range = 0;
    b->position = 0;
}

// Only the numbers change here: cutting the range to 4 with the position at 7 makes the position
// 4, but the thumb stays where it was until DragBarPos_Set is called.
int DragBarRange_Set(int range) {
    if (range < 0) return 0;
    gDragBar.range = range;
    if (gDragBar.position > range) gDragBar.position = range;
    if (gDragBar.position < 0) gDragBar.position = 0;
    return 1;
}

int DragBarPos_Set(HDC dc, int position, int paint) {
    DragBar* b = &gDragBar;
    if (position < 0 || position > b->range) return 0;
    b->position = position;
    int travel = DragThumb_Travel();
    int top = b->track.top;
    // With a track from 20 to 220 and a thumb height of 40 the travel is 160, so position 3 of
    // range 10 puts the top at 20 + 160 * 3 / 10 = 68. The product is taken in 64 bits because a
    // large range could overflow an int.
    if (b->range > 0 && travel > 0) top += (int)((uint64_t)(unsigned)travel * (unsigned)position / (unsigned)b->range);
    if (top == b->thumbTop) return 1;
    DragThumb_Place(top);
    if (paint && b->shown) {
        // The track goes first because the thumb lies on it. A thumb being dragged keeps its
        // pressed look.
        DragPart_Paint(dc, DRAG_PAINT_TRACK, 1);
        DragPart_Paint(dc, DRAG_PART_THUMB, b->pressed == DRAG_PART_THUMB ? 0 : 1);
    }
    return 1;
}

int DragBar_Show(HDC dc, int paint) {
    if (gDragBar.shown) return 0;
    // Set before painting, since DragBarAll_Paint does nothing for a hidden bar.
    gDragBar.shown = 1;
    if (paint) DragBarAll_Paint(dc);
    return 1;
}

int DragBar_Hide(HDC dc, int paint) {
    DragBar* b = &gDragBar;
    if (!b->shown) return 0;
    b->shown = 0;
    // Forgetting the pressed part keeps an old press from going on when the bar is shown again.
    b->pressed = DRAG_PART_NONE;
    if (paint) {
        const InclusiveRect& up = b->parts[DRAG_PART_UP].rect;
        HookCurrBack_Restore(dc, up.left, up.top, up.right, b->parts[DRAG_PART_DOWN].rect.bottom);
    }
    return 1;
}

int DragBarAll_Paint(HDC dc) {
    if (!gDragBar.shown) return 0;
    DragPart_Paint(dc, DRAG_PART_UP, 1);
    DragPart_Paint(dc, DRAG_PAINT_TRACK, 1);
    DragPart_Paint(dc, DRAG_PART_DOWN, 1);
    DragPart_Paint(dc, DRAG_PART_THUMB, 1);
    return 1;
}

// ---- press ----

int DragBarPush_Down(HDC dc, int x, int y) {
    DragBar* b = &gDragBar;
    for (int part = DRAG_PART_UP; part <= DRAG_PART_THUMB; part++) {
        if (!b->parts[part].enabled || !DragRect_Holds(b->parts[part].rect, x, y)) continue;
        b->pressed = part;
        // Remembering where the thumb was gripped keeps it from jumping to the pointer: a press at
        // y 75 on a thumb at 68 gives 7.
        if (part == DRAG_PART_THUMB) b->grabOffset = y - b->thumbTop;
        DragPart_Paint(dc, part, 0);
        HookPlayBack_Voice("IDW_BUDN");
        return 1;
    }
    return 0;
}

int DragBarPage_Down(int x, int y) {
    DragBar* b = &gDragBar;
    if (DragRect_Holds(b->pageUp, x, y)) b->pressed = DRAG_PART_PAGE_UP;
    else if (DragRect_Holds(b->pageDown, x, y)) b->pressed = DRAG_PART_PAGE_DOWN;
    else return 0;
    return 1;
}

int DragBarMouse_Down(HDC dc, int x, int y) {
    if (!gDragBar.shown) return 0;
    // Buttons and thumb are tried before the page areas; a page area is pressed without sound or
    // repaint.
    if (!DragBarPush_Down(dc, x, y) && !DragBarPage_Down(x, y)) return 0;
    gPushHoldTick = 0;
    gPushRepeatTick = 0;
    return 1;
}

// ---- notices ----

int DragBarPart_Echo(HWND wnd) {
    const DragBar* b = &gDragBar;
    switch (b->pressed) {
    case DRAG_PART_UP: DragPress_Notify(wnd, DRAG_NOTIFY_UP); return 1;
    case DRAG_PART_DOWN: DragPress_Notify(wnd, DRAG_NOTIFY_DOWN); return 1;
    case DRAG_PART_THUMB: DragPress_Notify(wnd, DRAG_NOTIFY_THUMB); return 1;
    case DRAG_PART_PAGE_UP:
        // The areas are read afresh at each notice, so they follow a thumb that the owner moved
        // after the last one.
        if (!DragRect_Holds(b->pageUp, gQivMousePos.x, gQivMousePos.y)) return 0;
        DragPress_Notify(wnd, DRAG_NOTIFY_PAGE_UP);
        return 1;
    case DRAG_PART_PAGE_DOWN:
        if (!DragRect_Holds(b->pageDown, gQivMousePos.x, gQivMousePos.y)) return 0;
        DragPress_Notify(wnd, DRAG_NOTIFY_PAGE_DOWN);
        return 1;
    default: return 0;
    }
}

// ---- release ----

int DragBarPush_Up(HWND wnd, HDC dc) {
    DragBar* b = &gDragBar;
    // Page areas are left to DragBarPage_Up. DRAG_PART_NONE must not get past here either, as its
    // value -1 is also the painter's code for the track.
    if (b->pressed < DRAG_PART_UP || b->pressed > DRAG_PART_THUMB) return 0;
    HookPlayBack_Voice("IDW_BUUP");
    DragPart_Paint(dc, b->pressed, 1);
    // So a click on an arrow button steps once, on its release.
    DragBarPart_Echo(wnd);
    // Cleared only after the notice, because DragBarPart_Echo chooses the id from the pressed
    // part.
    b->pressed = DRAG_PART_NONE;
    return 1;
}

int DragBarPage_Up(HWND wnd) {
    DragBar* b = &gDragBar;
    if (b->pressed != DRAG_PART_PAGE_UP && b->pressed != DRAG_PART_PAGE_DOWN) return 0;
    DragBarPart_Echo(wnd);
    b->pressed = DRAG_PART_NONE;
    return 1;
}

int DragBarMouse_Up(HWND wnd, HDC dc, int x, int y) {
    if (!gDragBar.shown) return 0;
    return DragBarPush_Up(wnd, dc) || DragBarPage_Up(wnd);
}

// ---- move ----

int DragBarPush_Leave(HDC dc, int x, int y) {
    // An arrow left by the pointer is dropped without a notice, and coming back does not press it
    // again. The move counts as taken even while the pointer is still inside.
    DragBar* b = &gDragBar;
    int part = b->pressed;
    if (part != DRAG_PART_UP && part != DRAG_PART_DOWN) return 0;
    if (!DragRect_Holds(b->parts[part].rect, x, y)) {
        DragPart_Paint(dc, part, 1);
        b->pressed = DRAG_PART_NONE;
    }
    return 1;
}

static void DragPosition_Notify(HWND wnd, int position) {
    // Notice 505 carries no value of its own, so the new position must be stored before it is
    // sent.
    gDragBar.position = position;
    DragPress_Notify(wnd, DRAG_NOTIFY_THUMB);
}

int DragBarThumb_Drag(HWND wnd, HDC dc, int x, int y) {
    DragBar* b = &gDragBar;
    if (b->pressed != DRAG_PART_THUMB) return 0;
    const InclusiveRect& up = b->parts[DRAG_PART_UP].rect;
    // The pointer may stray 15 columns to the right, but not past the left, top or bottom edge;
    // beyond that the drag ends with the position last set.
    InclusiveRect hold = {up.left, up.top, up.right + DRAG_THUMB_SLACK, b->parts[DRAG_PART_DOWN].rect.bottom};
    if (!DragRect_Holds(hold, x, y)) {
        DragPart_Paint(dc, DRAG_PART_THUMB, 1);
        b->pressed = DRAG_PART_NONE;
        return 1;
    }
    // The pointer is still on the row where it holds the thumb, so at most it moved sideways.
    if (y == b->thumbTop + b->grabOffset) return 1;
    // The owner answers 505 by setting the position back, which moves the thumb.
    if (y <= b->track.top) {
        DragPosition_Notify(wnd, 0);
    } else if (y >= b->track.bottom) {
        DragPosition_Notify(wnd, b->range);
    } else {
        int wanted = y - b->grabOffset;
        int lowest = b->track.bottom - b->thumbHeight;
        if (wanted > lowest) wanted = lowest;
        if (wanted < b->track.top) wanted = b->track.top;
        if (wanted == b->thumbTop) return 1;
        int travel = DragThumb_Travel();
        int position = 0;
        // The reverse of the sum in DragBarPos_Set, also rounded down. With the same bar and a
        // grip of 7, y 91 wants the top at 84, which gives (84 - 20) * 10 / 160 = 4.
        if (b->range > 0 && travel > 0) position = (int)((int64_t)(wanted - b->track.top) * b->range / travel);
        if (position > b->range) position = b->range;
        if (position < 0) position = 0;
        // Several rows can share one position, 16 of them in that example, and the owner hears
        // only of a change.
        if (position != b->position) DragPosition_Notify(wnd, position);
    }
    return 1;
}

int DragBarMouse_Move(HWND wnd, HDC dc, int x, int y) {
    if (!gDragBar.shown) return 0;
    return DragBarPush_Leave(dc, x, y) || DragBarThumb_Drag(wnd, dc, x, y);
}

// ---- repeat ----

int DragBar_Timer(HWND wnd) {
    const DragBar* b = &gDragBar;
    // The thumb is left out: it sends its notices from mouse moves, not from the clock.
    int held = b->pressed == DRAG_PART_UP || b->pressed == DRAG_PART_DOWN || b->pressed == DRAG_PART_PAGE_UP ||
               b->pressed == DRAG_PART_PAGE_DOWN;
    if (!b->shown || !held || !gBaseMouseLeftDown) return 0;
    DWORD now = DragTick_Now();
    // The wait counts from the first timer call after the press, not from the press itself. Calls
    // at 1000, 1230 and 1265 start the count, send the first repeat and send the second.
    if (gPushHoldTick == 0) {
        gPushHoldTick = now;
        return 1;
    }
    if (gPushRepeatTick == 0 ? now - gPushHoldTick < DRAG_REPEAT_FIRST_MS
                             : now - gPushRepeatTick < DRAG_REPEAT_NEXT_MS)
        return 1;
    DragBarPart_Echo(wnd);
    // Uses the time read before the notice, so whatever the owner spends on it counts towards the
    // next 35 ms. The clock moves on even when a page area sent nothing.
    gPushRepeatTick = now;
    return 1;
}

int DragBarPush_MouseIn(HWND wnd, int x, int y) {
    const DragBar* b = &gDragBar;
    if (!b->shown) return 0;
    // The loop stops before the thumb, which does not count as a button here.
    for (int part = DRAG_PART_UP; part <= DRAG_PART_DOWN; part++)
        if (b->parts[part].enabled && DragRect_Holds(b->parts[part].rect, x, y)) return 1;
    return 0;
}
