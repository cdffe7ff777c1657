// Inside the window half of the layer: the window table, geometry, the
// pieces of the message queue that the other parts reach, and the resets
// of the headless backend. Only the layer's own sources include it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi_core.h"
#include "platform/win_window.h"

struct PlatWindow {
    HWND handle;      // 0 while the slot is free
    uint64_t serial;  // creation order
    std::string className;
    UINT classStyle;
    HBRUSH background;
    WNDPROC proc;
    DWORD style;
    DWORD exStyle;
    HWND parent;  // a child's parent
    HWND owner;   // a top-level window's owner
    int id;
    RECT rect;  // outer rectangle: screen for a top-level window, parent client for a child
    bool visible;
    bool enabled;
    bool destroying;
    std::string title;
    LONG_PTR userData;
    uintptr_t native;      // the backend's window (top-level)
    PlatSurface surface;   // the client pixels (top-level)
    PlatRegion update;     // invalid part, client coordinates
    bool erase;            // the update region asks for WM_ERASEBKGND
    bool dirty;            // drawn on since the last present (top-level)
};

// Handles carry a table slot in their low bits and a serial above, so a
// value is never given twice and a stale one finds nothing.
uintptr_t PlatHandle_Make(int slot, int slotBits);
int PlatHandle_Slot(uintptr_t handle, int slotBits);

// Null for a destroyed or unknown handle (a window in its WM_DESTROY is
// still found). The pointer is valid until the next window is created.
PlatWindow* PlatWnd_Find(HWND wnd);
bool PlatWnd_IsTop(const PlatWindow* w);
HWND PlatWnd_Top(HWND wnd);
// wnd is `tree` or lies inside it (a child, grandchild ...).
bool PlatWnd_IsWithin(HWND wnd, HWND tree);
// Top-level windows bottom to top.
const std::vector<HWND>& PlatWnd_TopOrder();
std::vector<HWND> PlatWnd_Children(HWND parent);
// The client rectangle in its top-level window's surface pixels; false for
// an unknown window.
bool PlatWnd_ClientInTop(HWND wnd, RECT* rect);
// Where the client area may be drawn, in surface pixels: the client cut to
// its parents and the surface; empty while a child or one of its parents
// (below the top-level window) is hidden.
void PlatWnd_DrawClip(HWND wnd, PlatRegion* clip);
// Screen position of a top-level window's client area.
POINT PlatWnd_ClientOrigin(const PlatWindow* w);
bool PlatWnd_IsEnabledTree(HWND wnd);  // it and its parents enabled
bool PlatWnd_IsVisibleTree(HWND wnd);  // it and its parents shown
// The deepest shown child (or the window itself) under a client point;
// the point comes back in its client coordinates.
HWND PlatWnd_ChildAt(HWND top, POINT* point);
// Brings a top-level window to the top, its owned windows staying above it.
void PlatWnd_BringTop(HWND top);
// Changes every cached drawing target (window moved, shown, destroyed ...).
void PlatGeometry_Changed();
DWORD PlatGeometry_Gen();
// Presents a top-level surface drawn on since its last present.
void PlatWnd_Present(HWND top);
// The client size of a window of that style and outer size.
SIZE PlatWnd_ClientSize(DWORD style, int width, int height);

// ---- focus, activation, capture (window_focus.cpp) ----
HWND PlatFocus_Get();
void PlatFocus_WindowGone(HWND wnd);  // before a window is destroyed or hidden
void PlatActive_Set(HWND top);        // activates a top-level window and gives it the focus
void PlatFocus_Reset();

// ---- painting (window_paint.cpp) ----
// The first shown window with an invalid region (a parent before its
// children, top-level windows bottom to top), restricted to `filter` when
// it is not null; null when none.
HWND PlatPaint_Next(HWND filter);
void PlatPaint_InvalidateAll(HWND wnd, bool erase);

// ---- the queue (window_queue.cpp, window_input.cpp, window_timer.cpp) ----
// Whether a message passes a GetMessage filter (the window or one of its
// children; a message range, 0 and 0 for all).
bool PlatMsg_Match(const MSG& msg, HWND filter, UINT first, UINT last);
// A message stamped with the current tick and cursor position.
MSG PlatMsg_Make(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
// The next input message for the filter, converting raw input from the
// backend as needed; remove takes it (and sends WM_SETCURSOR first for a
// mouse message).
bool PlatInput_Take(MSG* msg, HWND filter, UINT first, UINT last, bool remove);
// The next due timer for the filter as WM_TIMER; remove schedules its next
// turn.
bool PlatTimer_Take(MSG* msg, HWND filter, bool remove);
// Milliseconds until the next timer is due (0 when one is due), or
// 0xFFFFFFFF when there is no timer.
DWORD PlatTimer_Wait();
bool PlatTimer_NextDue(DWORD* due);
TIMERPROC PlatTimer_Proc(HWND wnd, UINT_PTR id);
DWORD PlatTick();
POINT PlatCursor_ScreenPos();
// Whether a key or a mouse button went down (or text was typed) within the
// last ms milliseconds, as the host delivered it.
bool PlatPress_Within(DWORD ms);
// From now on the repeats and the release of the key, if it is down as of
// the message being handled, reach no window: the key that closed a box,
// held on, does not go on to the window under it. After its release the
// repeats the host marks are still dropped (a host that let go of the key
// as the box went); the next press it does not mark is the window's.
void PlatKeyRest_Drop(int vk);

// ---- the stop signals and modal loops (window_queue.cpp) ----
// True once a stop signal (platform/stop_signal.h) was taken, for the rest
// of the run; takes one that waits. Every modal window then gets the
// answer that changes nothing (PLAT_WM_STOP_ANSWER), and the close the
// signal asks for waits until no modal loop runs.
bool PlatStop_Asked();
// A modal loop (PlatModal_Run) starts and ends; loops nest.
void PlatModalLoop_Enter();
void PlatModalLoop_Leave();
// Sent once to a modal window of the layer after a stop signal: it ends
// with the answer that changes nothing (its cancel, else No, else OK
// where that is its only button) and tells it to PlatModalNote_Answer.
#define PLAT_WM_STOP_ANSWER 0x03FE

// ---- what a destroyed window leaves behind ----
void PlatQueue_WindowGone(HWND wnd);
void PlatTimer_WindowGone(HWND wnd);
void PlatInput_WindowGone(HWND wnd);

// ---- resets (the headless backend) ----
void PlatWindows_Reset();
void PlatQueue_Reset();
void PlatInput_Reset();
void PlatTimer_Reset();
void PlatCursor_Reset();
// Forgets the last left press, so the next one is not a double click.
void PlatInput_ForgetClick();
