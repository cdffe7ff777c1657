// Update regions and painting: invalidation (a parent's invalid part is
// also its children's, since they draw on the same pixels), WM_PAINT's
// choice of window, BeginPaint and EndPaint, UpdateWindow.
#include "platform/window_core.h"

// Keeps for each window the region that still needs drawing and hands it out for painting.
// Invalidation clips a rectangle to the client area, adds it to the window's region and carries it
// down into visible children in their own coordinates. PlatPaint_Next picks a visible window whose
// region isn't empty; BeginPaint moves that region into a device context, which leaves the window
// valid. A handler that neither begins painting nor validates is picked again. EndPaint and
// UpdateWindow present the top-level surface.
static void Window_InvalidateTree(HWND wnd, const RECT& rect, bool erase) {
    PlatWindow* w = PlatWnd_Find(wnd);
    RECT client, r;
    if (w == nullptr || !GetClientRect(wnd, &client) || !PlatRect_Intersect(&r, rect, client)) return;
    PlatRegion_Add(&w->update, r);
    if (erase) w->erase = true;
    for (HWND c : PlatWnd_Children(wnd)) {
        PlatWindow* cw = PlatWnd_Find(c);
        RECT part;
        if (!cw->visible || !PlatRect_Intersect(&part, r, cw->rect)) continue;
        // Shifts the overlap into the child's coordinates: with r at 0,0,100,50 and a child at
        // 30,20,80,70 the overlap 30,20,80,50 becomes 0,0,50,30.
        part = RECT{part.left - cw->rect.left, part.top - cw->rect.top, part.right - cw->rect.left,
                    part.bottom - cw->rect.top};
        Window_InvalidateTree(c, part, erase);
    }
}

BOOL InvalidateRect(HWND wnd, const RECT* rect, BOOL erase) {
    if (wnd == nullptr) {
        for (HWND top : PlatWnd_TopOrder()) PlatPaint_InvalidateAll(top, erase != FALSE);
        return TRUE;
    }
    RECT client;
    if (!GetClientRect(wnd, &client)) return FALSE;
    Window_InvalidateTree(wnd, rect != nullptr ? *rect : client, erase != FALSE);
    return TRUE;
}

void PlatPaint_InvalidateAll(HWND wnd, bool erase) { InvalidateRect(wnd, nullptr, erase ? TRUE : FALSE); }

BOOL ValidateRect(HWND wnd, const RECT* rect) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return FALSE;
    if (rect == nullptr) PlatRegion_Clear(&w->update);
    else PlatRegion_Subtract(&w->update, *rect);
    // The erase request belongs to the invalid region and goes with its last part; otherwise a
    // later invalidation without erase would still erase.
    if (PlatRegion_IsEmpty(w->update)) w->erase = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND wnd, RECT* rect, BOOL) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (rect != nullptr) *rect = RECT{0, 0, 0, 0};
    if (w == nullptr) return FALSE;
    if (rect != nullptr) *rect = PlatRegion_Bounds(w->update);
    return PlatRegion_IsEmpty(w->update) ? FALSE : TRUE;
}

// Depth first: a window before its children, skipping hidden branches.
static HWND Paint_Find(HWND wnd) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr || !w->visible) return nullptr;
    if (!PlatRegion_IsEmpty(w->update)) return wnd;
    for (HWND c : PlatWnd_Children(wnd)) {
        HWND found = Paint_Find(c);
        if (found != nullptr) return found;
    }
    return nullptr;
}

HWND PlatPaint_Next(HWND filter) {
    if (filter != nullptr) {
        PlatWindow* w = PlatWnd_Find(filter);
        // The search below never enters a hidden branch, but a filter names its window directly,
        // so the parents' visibility has to be tested here.
        return w != nullptr && PlatWnd_IsVisibleTree(filter) && !PlatRegion_IsEmpty(w->update) ? filter : nullptr;
    }
    for (HWND top : PlatWnd_TopOrder()) {
        HWND found = Paint_Find(top);
        if (found != nullptr) return found;
    }
    return nullptr;
}

static void Paint_Tree(HWND wnd) {
    // Looked up on arrival, as a WM_PAINT handler run earlier in the walk may have destroyed this
    // window.
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr || !w->visible) return;
    if (!PlatRegion_IsEmpty(w->update)) SendMessageA(wnd, WM_PAINT, 0, 0);
    for (HWND c : PlatWnd_Children(wnd)) Paint_Tree(c);
}

BOOL UpdateWindow(HWND wnd) {
    if (PlatWnd_Find(wnd) == nullptr) return FALSE;
    if (PlatWnd_IsVisibleTree(wnd)) Paint_Tree(wnd);
    PlatWnd_Present(PlatWnd_Top(wnd));
    return TRUE;
}

HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (ps == nullptr) return nullptr;
    *ps = PAINTSTRUCT{};
    if (w == nullptr) return nullptr;
    PlatRegion region;
    // The swap empties the window's region before any message goes out, so what the erase or paint
    // handler invalidates collects for the next WM_PAINT.
    region.rects.swap(w->update.rects);
    bool erase = w->erase;
    w->erase = false;
    RECT bounds = PlatRegion_Bounds(region);
    HDC dc = PlatDc_NewPaint(wnd, region);
    if (dc == nullptr) return nullptr;
    ps->hdc = dc;
    ps->rcPaint = bounds;
    // fErase is TRUE only if an erase was due and the WM_ERASEBKGND handler returned 0, which
    // leaves the background to the caller.
    ps->fErase = erase && SendMessageA(wnd, WM_ERASEBKGND, (WPARAM)dc, 0) == 0 ? TRUE : FALSE;
    return dc;
}

BOOL EndPaint(HWND wnd, const PAINTSTRUCT* ps) {
    if (ps == nullptr) return FALSE;
    PlatDc_Free(ps->hdc);
    PlatWnd_Present(PlatWnd_Top(wnd));
    return TRUE;
}
