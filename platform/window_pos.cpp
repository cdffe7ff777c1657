// Where windows are: showing and hiding, moving and sizing, client and
// screen coordinates, the part of a surface a window may draw on, and the
// window under a point.
#include <algorithm>

#include "platform/backend.h"
#include "platform/window_core.h"

// Answers where windows lie and changes it. A child's rect is relative to its parent's client area
// and a top-level rect is in screen coordinates, so conversions walk up the parents and stop at
// the top-level window, whose surface the whole tree draws on. Moves and sizes pass through
// Window_Place, which updates rect, surface and native window before it invalidates and notifies.
// Messages sent on the way may destroy the window, so handles are looked up again after them.
BOOL IsWindowVisible(HWND wnd) { return PlatWnd_IsVisibleTree(wnd) ? TRUE : FALSE; }

// One hidden window on the way up hides all below it. The walk ends at the top-level window and
// doesn't follow that one's parent.
bool PlatWnd_IsVisibleTree(HWND wnd) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return false;
    for (; w != nullptr; w = PlatWnd_IsTop(w) ? nullptr : PlatWnd_Find(w->parent)) {
        if (!w->visible) return false;
    }
    return true;
}

// Same walk as for visibility: a disabled parent disables its children, whatever their own flag
// says.
bool PlatWnd_IsEnabledTree(HWND wnd) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return false;
    for (; w != nullptr; w = PlatWnd_IsTop(w) ? nullptr : PlatWnd_Find(w->parent)) {
        if (!w->enabled) return false;
    }
    return true;
}

// A top-level rect includes the frame, so its client size comes from the surface; a child's rect
// is its client area.
static SIZE Window_Client(const PlatWindow* w) {
    if (PlatWnd_IsTop(w)) return SIZE{w->surface.width, w->surface.height};
    return SIZE{w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
}

BOOL GetClientRect(HWND wnd, RECT* rect) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (rect == nullptr) return FALSE;
    *rect = RECT{0, 0, 0, 0};
    if (w == nullptr) return FALSE;
    SIZE s = Window_Client(w);
    *rect = RECT{0, 0, s.cx, s.cy};
    return TRUE;
}

// Screen position of a window's client area, through its parents.
static bool Client_ScreenOrigin(HWND wnd, POINT* origin) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return false;
    if (PlatWnd_IsTop(w)) {
        *origin = PlatWnd_ClientOrigin(w);
        return true;
    }
    // The offsets add up as the recursion returns: a top-level client origin of 100,80, a child at
    // 10,20 and a grandchild at 5,5 give 115,105.
    if (!Client_ScreenOrigin(w->parent, origin)) return false;
    origin->x += w->rect.left;
    origin->y += w->rect.top;
    return true;
}

BOOL GetWindowRect(HWND wnd, RECT* rect) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (rect == nullptr) return FALSE;
    *rect = RECT{0, 0, 0, 0};
    if (w == nullptr) return FALSE;
    if (PlatWnd_IsTop(w)) {
        *rect = w->rect;
        return TRUE;
    }
    POINT origin;
    if (!Client_ScreenOrigin(wnd, &origin)) return FALSE;
    *rect = RECT{origin.x, origin.y, origin.x + (w->rect.right - w->rect.left),
                 origin.y + (w->rect.bottom - w->rect.top)};
    return TRUE;
}

BOOL ClientToScreen(HWND wnd, POINT* point) {
    POINT origin;
    if (point == nullptr || !Client_ScreenOrigin(wnd, &origin)) return FALSE;
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND wnd, POINT* point) {
    POINT origin;
    if (point == nullptr || !Client_ScreenOrigin(wnd, &origin)) return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// The result is relative to the top-level client area, that is, in surface coordinates: the
// top-level window's own position is left out, and for that window the corner is 0,0.
bool PlatWnd_ClientInTop(HWND wnd, RECT* rect) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return false;
    SIZE s = Window_Client(w);
    int x = 0, y = 0;
    for (PlatWindow* c = w; c != nullptr && !PlatWnd_IsTop(c); c = PlatWnd_Find(c->parent)) {
        x += c->rect.left;
        y += c->rect.top;
    }
    *rect = RECT{x, y, x + s.cx, y + s.cy};
    return true;
}

// Starts with the window's own area and cuts it by each ancestor's, so a child spanning 80 to 130
// in a parent 100 wide at the left edge keeps 80 to 100. An unknown window gets an empty clip.
void PlatWnd_DrawClip(HWND wnd, PlatRegion* clip) {
    PlatRegion_Clear(clip);
    RECT own;
    if (!PlatWnd_ClientInTop(wnd, &own)) return;
    PlatRegion_Set(clip, own);
    for (PlatWindow* c = PlatWnd_Find(wnd); c != nullptr; c = PlatWnd_Find(c->parent)) {
        RECT area;
        PlatWnd_ClientInTop(c->handle, &area);
        PlatRegion_Intersect(clip, area);
        // Leaves before the visibility test, so a hidden top-level window still gives a clip to
        // draw on its surface.
        if (PlatWnd_IsTop(c)) break;
        // A hidden child shows nothing; its place belongs to its parent.
        if (!c->visible) {
            PlatRegion_Clear(clip);
            return;
        }
    }
}

// Descends to the deepest visible child under the point and rewrites the point on each level, so
// that it ends up relative to the window returned. With no child hit, that is the window passed
// in, with the point unchanged.
HWND PlatWnd_ChildAt(HWND top, POINT* point) {
    std::vector<HWND> children = PlatWnd_Children(top);
    // The last created child lies on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        PlatWindow* c = PlatWnd_Find(*it);
        if (!c->visible) continue;
        const RECT& r = c->rect;
        // Right and bottom edges are exclusive: a child from 10 to 20 holds 10 but not 20, so
        // neighbours that touch never both match.
        if (point->x >= r.left && point->x < r.right && point->y >= r.top && point->y < r.bottom) {
            point->x -= r.left;
            point->y -= r.top;
            return PlatWnd_ChildAt(*it, point);
        }
    }
    return top;
}

// Does nothing unless the surface is marked dirty, so it can be called after each paint at little
// cost. A child handle is ignored; callers pass the top-level window.
void PlatWnd_Present(HWND top) {
    PlatWindow* w = PlatWnd_Find(top);
    if (w == nullptr || !PlatWnd_IsTop(w) || !w->dirty) return;
    w->dirty = false;
    if (w->native == 0) return;
    PlatBackend_Get()->windowPresent(w->native, w->surface.pixels.data(), w->surface.width, w->surface.height,
                                     w->surface.width);
}

// Returns whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND wnd, int show) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return FALSE;
    bool was = w->visible;
    bool visible = show != SW_HIDE;
    bool top = PlatWnd_IsTop(w);
    // A minimised window stays visible, as on the host system, but is not
    // brought forward.
    bool activate = top && visible && show != SW_SHOWNA && show != SW_MINIMIZE;
    if (visible != was) {
        if (!visible) PlatFocus_WindowGone(wnd);
        SendMessageA(wnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
        // The WM_SHOWWINDOW handler may have destroyed the window, which would leave the old
        // pointer dangling.
        w = PlatWnd_Find(wnd);
        if (w == nullptr) return was;
        w->visible = visible;
        if (top) {
            PlatBackend_Get()->windowShow(w->native, visible);
        } else if (!visible) {
            // A hidden child leaves its pixels on the shared surface, so the parent has to redraw
            // that place.
            RECT r = w->rect;
            InvalidateRect(w->parent, &r, TRUE);
        }
        if (visible) PlatPaint_InvalidateAll(wnd, true);
        PlatGeometry_Changed();
    }
    if (show == SW_MINIMIZE && top && w->native != 0) PlatBackend_Get()->windowMinimize(w->native);
    if (activate) {
        PlatWnd_BringTop(wnd);
        PlatActive_Set(wnd);
    }
    return was ? TRUE : FALSE;
}

// Invalidates the strips a growing client area adds.
static void Window_InvalidateGrowth(HWND wnd, SIZE before, SIZE after) {
    // Growing from 100x50 to 120x60 invalidates 100,0,120,60 and 0,50,120,60; the corner lies in
    // both. A dimension that shrinks adds nothing.
    if (after.cx > before.cx) {
        RECT r = {before.cx, 0, after.cx, after.cy};
        InvalidateRect(wnd, &r, TRUE);
    }
    if (after.cy > before.cy) {
        RECT r = {0, before.cy, after.cx, after.cy};
        InvalidateRect(wnd, &r, TRUE);
    }
}

static void Window_Notify(HWND wnd, bool moved, bool sized) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return;
    if (moved) {
        // WM_MOVE carries the client origin on the screen for a top-level window, and the position
        // inside the parent for a child.
        POINT p = PlatWnd_IsTop(w) ? PlatWnd_ClientOrigin(w) : POINT{w->rect.left, w->rect.top};
        SendMessageA(wnd, WM_MOVE, 0, MAKELPARAM(p.x, p.y));
    }
    // Fetched again, since the WM_MOVE handler may have destroyed the window or changed its size.
    w = PlatWnd_Find(wnd);
    if (sized && w != nullptr) {
        SIZE s = Window_Client(w);
        SendMessageA(wnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(s.cx, s.cy));
    }
}

static BOOL Window_Place(HWND wnd, int x, int y, int width, int height, bool move, bool size, bool repaint) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return FALSE;
    RECT old = w->rect;
    RECT next = old;
    if (move) next = RECT{x, y, x + (old.right - old.left), y + (old.bottom - old.top)};
    // Builds on next, so sizing alone keeps the old corner and moving alone keeps the old size.
    // Negative sizes become 0.
    if (size) {
        next.right = next.left + std::max(0, width);
        next.bottom = next.top + std::max(0, height);
    }
    bool moved = next.left != old.left || next.top != old.top;
    bool sized = (next.right - next.left) != (old.right - old.left) || (next.bottom - next.top) != (old.bottom - old.top);
    // A call that changes nothing and asks for no repaint sends no messages.
    if (!moved && !sized && !repaint) return TRUE;

    // Must be read before the rect and the surface change, as Window_Client derives the size from
    // them.
    SIZE before = Window_Client(w);
    w->rect = next;
    if (PlatWnd_IsTop(w)) {
        SIZE client = PlatWnd_ClientSize(w->style, next.right - next.left, next.bottom - next.top);
        if (sized) PlatSurface_Resize(&w->surface, client.cx, client.cy);
        POINT origin = PlatWnd_ClientOrigin(w);
        PlatBackend_Get()->windowMove(w->native, origin.x, origin.y, client.cx, client.cy);
    }
    PlatGeometry_Changed();
    SIZE after = Window_Client(w);
    if (sized) {
        // With either style a size change in any direction redraws the whole client area; without
        // them only the added strips are invalidated.
        if (w->classStyle & (CS_HREDRAW | CS_VREDRAW)) PlatPaint_InvalidateAll(wnd, true);
        else Window_InvalidateGrowth(wnd, before, after);
    }
    if (repaint) {
        // The old rect is in the parent's coordinates and marks the place the child may have
        // uncovered.
        if (!PlatWnd_IsTop(w) && w->visible) InvalidateRect(w->parent, &old, TRUE);
        PlatPaint_InvalidateAll(wnd, true);
    }
    // Comes last, when rect, surface and native window agree: a handler may move the window again
    // or destroy it, and w isn't used afterwards.
    Window_Notify(wnd, moved, sized);
    return TRUE;
}

BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint) {
    return Window_Place(wnd, x, y, width, height, true, true, repaint != FALSE);
}

BOOL SetWindowPos(HWND wnd, HWND, int x, int y, int width, int height, UINT flags) {
    // Each SWP_NO flag switches its part off. When both move and size are off, no repaint is asked
    // for either, so a call that only shows or raises a window doesn't invalidate it here.
    if (!Window_Place(wnd, x, y, width, height, (flags & SWP_NOMOVE) == 0, (flags & SWP_NOSIZE) == 0,
                      (flags & SWP_NOREDRAW) == 0 && (flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)))
        return FALSE;
    PlatWindow* w = PlatWnd_Find(wnd);
    // The placement itself succeeded, so a window destroyed by its own WM_MOVE or WM_SIZE handler
    // still counts as success.
    if (w == nullptr) return TRUE;
    bool top = PlatWnd_IsTop(w);
    if (top && (flags & SWP_NOZORDER) == 0) PlatWnd_BringTop(wnd);
    // Showing leaves activation to ShowWindow, which SW_SHOWNA keeps from activating; without the
    // show flag only a top-level window already visible is activated.
    if (flags & SWP_SHOWWINDOW) ShowWindow(wnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (top && (flags & SWP_NOACTIVATE) == 0 && IsWindowVisible(wnd)) PlatActive_Set(wnd);
    return TRUE;
}
