// The keyboard focus, the active top-level window, the mouse capture and
// enabling: who takes the input.
#include "platform/backend.h"
#include "platform/window_core.h"

static HWND gPlatFocus = nullptr;
static HWND gPlatActive = nullptr;
static HWND gPlatCapture = nullptr;

HWND PlatFocus_Get() { return PlatWnd_Find(gPlatFocus) != nullptr ? gPlatFocus : nullptr; }

HWND GetFocus() { return PlatFocus_Get(); }

HWND GetActiveWindow() { return PlatWnd_Find(gPlatActive) != nullptr ? gPlatActive : nullptr; }

// The host gives the keyboard to one of its windows; without a window
// manager nobody but the layer tells it which, so the layer asks for it
// whenever the active window changes (a popup closing hands it on).
static void Active_HostFocus(HWND top) {
    PlatWindow* w = PlatWnd_Find(top);
    if (w != nullptr && w->visible && !w->destroying && w->native != 0) PlatBackend_Get()->windowFocus(w->native);
}

static void Active_Change(HWND top) {
    HWND old = GetActiveWindow();
    if (old == top) return;
    gPlatActive = top;
    Active_HostFocus(top);
    if (old != nullptr) SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, (LPARAM)top);
    if (top != nullptr && gPlatActive == top) SendMessageA(top, WM_ACTIVATE, WA_ACTIVE, (LPARAM)old);
}

HWND SetFocus(HWND wnd) {
    HWND old = PlatFocus_Get();
    if (wnd != nullptr && PlatWnd_Find(wnd) == nullptr) return nullptr;
    if (wnd == old) return old;
    if (wnd != nullptr) {
        HWND top = PlatWnd_Top(wnd);
        if (top != GetActiveWindow()) Active_Change(top);
        old = PlatFocus_Get();
        if (old == wnd) return old;
    }
    gPlatFocus = wnd;
    if (old != nullptr) SendMessageA(old, WM_KILLFOCUS, (WPARAM)wnd, 0);
    if (wnd != nullptr && gPlatFocus == wnd) SendMessageA(wnd, WM_SETFOCUS, (WPARAM)old, 0);
    return old;
}

void PlatActive_Set(HWND top) {
    if (PlatWnd_Find(top) == nullptr) return;
    Active_Change(top);
    HWND focus = PlatFocus_Get();
    if (GetActiveWindow() == top && (focus == nullptr || !PlatWnd_IsWithin(focus, top))) SetFocus(top);
}

BOOL SetForegroundWindow(HWND wnd) {
    HWND top = PlatWnd_Top(wnd);
    if (top == nullptr) return FALSE;
    PlatWnd_BringTop(top);
    PlatActive_Set(top);
    return TRUE;
}

// The window that takes over when `gone` stops being active: its owner,
// else the topmost other window that can take input.
static HWND Active_Successor(HWND gone) {
    auto usable = [gone](HWND h) {
        PlatWindow* w = PlatWnd_Find(h);
        if (w == nullptr || h == gone || w->destroying || !w->visible || !w->enabled) return false;
        for (PlatWindow* o = PlatWnd_Find(w->owner); o != nullptr; o = PlatWnd_Find(o->owner)) {
            if (o->destroying || o->handle == gone) return false;
        }
        return true;
    };
    PlatWindow* w = PlatWnd_Find(gone);
    if (w != nullptr && usable(w->owner)) return w->owner;
    const std::vector<HWND>& order = PlatWnd_TopOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (usable(*it)) return *it;
    }
    return nullptr;
}

void PlatFocus_WindowGone(HWND wnd) {
    if (gPlatCapture != nullptr && PlatWnd_IsWithin(gPlatCapture, wnd)) gPlatCapture = nullptr;
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return;
    if (PlatWnd_IsTop(w) && GetActiveWindow() == wnd) {
        HWND next = Active_Successor(wnd);
        if (next != nullptr) {
            PlatActive_Set(next);
        } else {
            Active_Change(nullptr);
            SetFocus(nullptr);
        }
    }
    HWND focus = PlatFocus_Get();
    if (focus != nullptr && PlatWnd_IsWithin(focus, wnd)) {
        PlatWindow* parent = PlatWnd_IsTop(w) ? nullptr : PlatWnd_Find(w->parent);
        SetFocus(parent != nullptr && !parent->destroying ? parent->handle : nullptr);
    }
}

void PlatFocus_Reset() {
    gPlatFocus = nullptr;
    gPlatActive = nullptr;
    gPlatCapture = nullptr;
}

BOOL EnableWindow(HWND wnd, BOOL enable) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return FALSE;
    bool wasDisabled = !w->enabled;
    bool on = enable != FALSE;
    if (on == w->enabled) return wasDisabled;
    w->enabled = on;
    if (!on) {
        // A disabled window takes no input: the focus and the capture leave it.
        HWND focus = PlatFocus_Get();
        if (focus != nullptr && PlatWnd_IsWithin(focus, wnd)) SetFocus(nullptr);
        if (gPlatCapture != nullptr && PlatWnd_IsWithin(gPlatCapture, wnd)) gPlatCapture = nullptr;
    }
    SendMessageA(wnd, WM_ENABLE, on ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND wnd) {
    PlatWindow* w = PlatWnd_Find(wnd);
    return w != nullptr && w->enabled ? TRUE : FALSE;
}

HWND SetCapture(HWND wnd) {
    HWND old = GetCapture();
    if (PlatWnd_Find(wnd) != nullptr) gPlatCapture = wnd;
    return old;
}

BOOL ReleaseCapture() {
    gPlatCapture = nullptr;
    return TRUE;
}

HWND GetCapture() { return PlatWnd_Find(gPlatCapture) != nullptr ? gPlatCapture : nullptr; }
