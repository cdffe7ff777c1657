// The standard "scrollbar" control, drawn by the layer in the plain classic
// look: two arrow buttons, a dotted track and a square thumb. It reports
// every action to its parent (WM_VSCROLL or WM_HSCROLL, the code in the low
// word, the 16-bit thumb position in the high word, itself in lParam) and
// repeats while an arrow or the track is held. The position is the
// program's: the control moves its thumb by itself only while it is dragged.
#include <map>

#include "platform/win_ctrl.h"
#include "platform/win_dialog.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"

// Parts of the bar, in order along it.
enum ScrollPart {
    SCROLL_NONE = -1,
    SCROLL_ARROW_BACK,  // up or left
    SCROLL_PAGE_BACK,
    SCROLL_THUMB,
    SCROLL_PAGE_FORTH,
    SCROLL_ARROW_FORTH,  // down or right
};

struct ScrollBarState {
    bool vertical;
    int minPos, maxPos, pos;
    int held;        // the part the left button holds, SCROLL_NONE when free
    bool over;       // the pointer is still over the held part
    int pointer;     // last pointer coordinate along the bar
    int trackStart;  // thumb start while dragged
    int grab;        // pointer offset inside the thumb when the drag began
    int trackPos;    // position shown while dragged
};

// Extents along the bar, in pixels from its start.
struct ScrollGeometry {
    int length;
    int arrow;       // length of each arrow button
    int trackStart;  // first pixel after the back arrow
    int trackEnd;    // first pixel of the forth arrow
    int thumbLength;  // 0 when the bar shows no thumb
};

static const UINT_PTR kScrollTimerId = 1;
// The first repeat waits, the later ones follow quickly, as the host's bars do.
static const UINT kScrollFirstRepeatMs = 300;
static const UINT kScrollRepeatMs = 50;

static const COLORREF kScrollFace = PLAT_FACE_COLOR;
static const COLORREF kScrollLight = PLAT_LIGHT_COLOR;
static const COLORREF kScrollShadow = PLAT_SHADOW_COLOR;
static const COLORREF kScrollDark = PLAT_DARK_COLOR;

static std::map<HWND, ScrollBarState> gScrollBars;

static ScrollBarState* ScrollBar_Find(HWND wnd) {
    auto found = gScrollBars.find(wnd);
    return found != gScrollBars.end() ? &found->second : nullptr;
}

static void ScrollBar_Size(HWND wnd, const ScrollBarState& bar, int* along, int* across) {
    RECT client{};
    GetClientRect(wnd, &client);
    *along = bar.vertical ? client.bottom : client.right;
    *across = bar.vertical ? client.right : client.bottom;
}

static ScrollGeometry ScrollGeometry_Take(int along, int across, const ScrollBarState& bar) {
    ScrollGeometry g{};
    g.length = along;
    g.arrow = across < along / 2 ? across : along / 2;
    g.trackStart = g.arrow;
    g.trackEnd = along - g.arrow;
    int track = g.trackEnd - g.trackStart;
    // An empty range shows the bar without a thumb, as a disabled one.
    if (bar.maxPos > bar.minPos && track >= 6) g.thumbLength = across < track ? across : track;
    return g;
}

// Where the thumb starts for a position (or for the dragged place).
static int ScrollThumb_Start(const ScrollGeometry& g, const ScrollBarState& bar) {
    if (bar.held == SCROLL_THUMB) return bar.trackStart;
    int room = g.trackEnd - g.trackStart - g.thumbLength;
    return g.trackStart + (int)((long long)(bar.pos - bar.minPos) * room / (bar.maxPos - bar.minPos));
}

static int ScrollPart_At(const ScrollGeometry& g, const ScrollBarState& bar, int at) {
    if (at < 0 || at >= g.length) return SCROLL_NONE;
    if (at < g.trackStart) return SCROLL_ARROW_BACK;
    if (at >= g.trackEnd) return SCROLL_ARROW_FORTH;
    if (g.thumbLength == 0) return SCROLL_NONE;
    int thumb = ScrollThumb_Start(g, bar);
    if (at < thumb) return SCROLL_PAGE_BACK;
    if (at < thumb + g.thumbLength) return SCROLL_THUMB;
    return SCROLL_PAGE_FORTH;
}

// ---- drawing ----

// A filled triangle pointing along the bar's direction, centred in the box.
static void ScrollGlyph_Draw(HDC dc, int left, int top, int size, bool vertical, bool back, COLORREF color) {
    int height = (size - 2) / 3;
    if (height < 1) height = 1;
    int centre = (size - 1) / 2;
    int first = (size - height) / 2;
    for (int r = 0; r < height; r++) {
        // The row nearest the point is one pixel wide.
        int row = back ? first + r : first + height - 1 - r;
        int from = centre - r, to = centre + r + 1;
        if (vertical) {
            PlatFace_Fill(dc, left + from, top + row, left + to, top + row + 1, color);
        } else {
            PlatFace_Fill(dc, left + row, top + from, left + row + 1, top + to, color);
        }
    }
}

static void ScrollArrow_Draw(HDC dc, const ScrollBarState& bar, const ScrollGeometry& g, int across, bool back) {
    int start = back ? 0 : g.trackEnd;
    int left = bar.vertical ? 0 : start, top = bar.vertical ? start : 0;
    int right = bar.vertical ? across : start + g.arrow, bottom = bar.vertical ? start + g.arrow : across;
    bool pressed = bar.held == (back ? SCROLL_ARROW_BACK : SCROLL_ARROW_FORTH) && bar.over;
    if (pressed) {
        PlatFace_Pressed(dc, left, top, right, bottom);
    } else {
        PlatFace_Raised(dc, left, top, right, bottom);
    }
    int shift = pressed ? 1 : 0;
    int size = g.arrow < across ? g.arrow : across;
    if (g.thumbLength == 0) {
        ScrollGlyph_Draw(dc, left + 1, top + 1, size, bar.vertical, back, kScrollLight);
        ScrollGlyph_Draw(dc, left, top, size, bar.vertical, back, kScrollShadow);
    } else {
        ScrollGlyph_Draw(dc, left + shift, top + shift, size, bar.vertical, back, kScrollDark);
    }
}

// The dotted track of white and face grey; a held page part shows dark.
static void ScrollTrack_Draw(HDC dc, const ScrollBarState& bar, int from, int to, int across, bool pressed) {
    for (int a = from; a < to; a++) {
        for (int c = 0; c < across; c++) {
            int x = bar.vertical ? c : a, y = bar.vertical ? a : c;
            COLORREF light = pressed ? kScrollDark : kScrollLight;
            SetPixel(dc, x, y, ((x + y) & 1) != 0 ? light : (pressed ? kScrollShadow : kScrollFace));
        }
    }
}

static void ScrollBar_Draw(HWND wnd, HDC dc, const ScrollBarState& bar) {
    int along, across;
    ScrollBar_Size(wnd, bar, &along, &across);
    ScrollGeometry g = ScrollGeometry_Take(along, across, bar);
    ScrollArrow_Draw(dc, bar, g, across, true);
    ScrollArrow_Draw(dc, bar, g, across, false);
    if (g.thumbLength == 0) {
        ScrollTrack_Draw(dc, bar, g.trackStart, g.trackEnd, across, false);
        return;
    }
    int thumb = ScrollThumb_Start(g, bar);
    bool backHeld = bar.held == SCROLL_PAGE_BACK && bar.over;
    bool forthHeld = bar.held == SCROLL_PAGE_FORTH && bar.over;
    ScrollTrack_Draw(dc, bar, g.trackStart, thumb, across, backHeld);
    ScrollTrack_Draw(dc, bar, thumb + g.thumbLength, g.trackEnd, across, forthHeld);
    if (bar.vertical) {
        PlatFace_Raised(dc, 0, thumb, across, thumb + g.thumbLength);
    } else {
        PlatFace_Raised(dc, thumb, 0, thumb + g.thumbLength, across);
    }
}

// Redraws at once: the program's own SetScrollPos and the drag show without
// waiting for the message loop.
static void ScrollBar_Redraw(HWND wnd) {
    ScrollBarState* bar = ScrollBar_Find(wnd);
    if (bar == nullptr || !IsWindowVisible(wnd)) return;
    HDC dc = GetDC(wnd);
    if (dc == nullptr) return;
    ScrollBar_Draw(wnd, dc, *bar);
    ReleaseDC(wnd, dc);
}

// ---- reports and mouse ----

static void ScrollBar_Report(HWND wnd, const ScrollBarState& bar, int code, int pos) {
    HWND parent = GetParent(wnd);
    if (parent == nullptr) return;
    SendMessageA(parent, bar.vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, (WORD)pos), (LPARAM)wnd);
}

static int ScrollPart_Code(int part) {
    switch (part) {
    case SCROLL_ARROW_BACK: return SB_LINEUP;
    case SCROLL_ARROW_FORTH: return SB_LINEDOWN;
    case SCROLL_PAGE_BACK: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
    }
}

static int ScrollPointer_Along(const ScrollBarState& bar, LPARAM lParam) {
    return bar.vertical ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
}

static int ScrollPointer_Across(const ScrollBarState& bar, LPARAM lParam) {
    return bar.vertical ? GET_X_LPARAM(lParam) : GET_Y_LPARAM(lParam);
}

// The part under the pointer now, the thumb standing where the program put it.
static int ScrollPart_Under(HWND wnd, const ScrollBarState& bar, int along, int across) {
    int length, thickness;
    ScrollBar_Size(wnd, bar, &length, &thickness);
    if (across < 0 || across >= thickness) return SCROLL_NONE;
    return ScrollPart_At(ScrollGeometry_Take(length, thickness, bar), bar, along);
}

static void ScrollBar_Press(HWND wnd, ScrollBarState* bar, LPARAM lParam) {
    int along = ScrollPointer_Along(*bar, lParam);
    int part = ScrollPart_Under(wnd, *bar, along, ScrollPointer_Across(*bar, lParam));
    if (part == SCROLL_NONE) return;
    SetCapture(wnd);
    bar->pointer = along;
    bar->over = true;
    if (part == SCROLL_THUMB) {
        int length, across;
        ScrollBar_Size(wnd, *bar, &length, &across);
        ScrollGeometry g = ScrollGeometry_Take(length, across, *bar);
        bar->trackStart = ScrollThumb_Start(g, *bar);
        bar->grab = along - bar->trackStart;
        bar->trackPos = bar->pos;
        bar->held = SCROLL_THUMB;
        ScrollBar_Redraw(wnd);
        return;
    }
    bar->held = part;
    ScrollBar_Redraw(wnd);
    SetTimer(wnd, kScrollTimerId, kScrollFirstRepeatMs, nullptr);
    ScrollBar_Report(wnd, *bar, ScrollPart_Code(part), 0);
}

// Follows the dragged thumb: its place, and the position that place stands for.
static void ScrollThumb_Drag(HWND wnd, ScrollBarState* bar, int along) {
    int length, across;
    ScrollBar_Size(wnd, *bar, &length, &across);
    ScrollGeometry g = ScrollGeometry_Take(length, across, *bar);
    int room = g.trackEnd - g.trackStart - g.thumbLength;
    int start = along - bar->grab;
    if (start < g.trackStart) start = g.trackStart;
    if (start > g.trackStart + room) start = g.trackStart + room;
    int span = bar->maxPos - bar->minPos;
    int pos = bar->minPos + (room > 0 ? (int)(((long long)(start - g.trackStart) * span + room / 2) / room) : 0);
    bool moved = start != bar->trackStart;
    bool changed = pos != bar->trackPos;
    bar->trackStart = start;
    bar->trackPos = pos;
    if (moved) ScrollBar_Redraw(wnd);
    if (changed) ScrollBar_Report(wnd, *bar, SB_THUMBTRACK, pos);
}

static void ScrollBar_Move(HWND wnd, ScrollBarState* bar, LPARAM lParam) {
    if (bar->held == SCROLL_NONE) return;
    int along = ScrollPointer_Along(*bar, lParam);
    bar->pointer = along;
    if (bar->held == SCROLL_THUMB) {
        ScrollThumb_Drag(wnd, bar, along);
        return;
    }
    bool over = ScrollPart_Under(wnd, *bar, along, ScrollPointer_Across(*bar, lParam)) == bar->held;
    if (over != bar->over) {
        bar->over = over;
        ScrollBar_Redraw(wnd);
    }
}

static void ScrollBar_Release(HWND wnd, ScrollBarState* bar) {
    if (bar->held == SCROLL_NONE) return;
    int held = bar->held;
    int trackPos = bar->trackPos;
    bar->held = SCROLL_NONE;
    bar->over = false;
    KillTimer(wnd, kScrollTimerId);
    if (GetCapture() == wnd) ReleaseCapture();
    if (held == SCROLL_THUMB) ScrollBar_Report(wnd, *bar, SB_THUMBPOSITION, trackPos);
    ScrollBar_Report(wnd, *bar, SB_ENDSCROLL, 0);
    ScrollBar_Redraw(wnd);
}

// Repeats the held arrow or page step while the pointer stays on that part;
// a page step stops once the thumb has reached the pointer.
static void ScrollBar_Repeat(HWND wnd, ScrollBarState* bar) {
    if (bar->held == SCROLL_NONE || bar->held == SCROLL_THUMB) {
        KillTimer(wnd, kScrollTimerId);
        return;
    }
    SetTimer(wnd, kScrollTimerId, kScrollRepeatMs, nullptr);
    if (!bar->over) return;
    int length, across;
    ScrollBar_Size(wnd, *bar, &length, &across);
    if (ScrollPart_At(ScrollGeometry_Take(length, across, *bar), *bar, bar->pointer) != bar->held) return;
    ScrollBar_Report(wnd, *bar, ScrollPart_Code(bar->held), 0);
}

static LRESULT ScrollBar_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        const CREATESTRUCTA* create = (const CREATESTRUCTA*)lParam;
        gScrollBars[wnd] = ScrollBarState{(create->style & SBS_VERT) != 0, 0, 100, 0, SCROLL_NONE, false, 0, 0, 0, 0};
        return 0;
    }
    ScrollBarState* bar = ScrollBar_Find(wnd);
    if (bar == nullptr) return DefWindowProcA(wnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY:
        KillTimer(wnd, kScrollTimerId);
        gScrollBars.erase(wnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        if (dc != nullptr) ScrollBar_Draw(wnd, dc, *bar);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // the paint covers every pixel
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ScrollBar_Press(wnd, bar, lParam);
        return 0;
    case WM_MOUSEMOVE:
        ScrollBar_Move(wnd, bar, lParam);
        return 0;
    case WM_LBUTTONUP:
        ScrollBar_Release(wnd, bar);
        return 0;
    case WM_TIMER:
        if (wParam == kScrollTimerId) ScrollBar_Repeat(wnd, bar);
        return 0;
    default:
        return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

static bool ScrollBarClass_Register() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ScrollBar_Proc;
    wc.lpszClassName = "scrollbar";
    return PlatBuiltinClass_Register(&wc) != 0;
}

// The class is there before any window is created: every program that
// makes a scroll bar also ranges it, which links this file in. (The class
// table is constant-initialised, so the order of start-up does not matter.)
static const bool gScrollBarClassReady = ScrollBarClass_Register();

int SetScrollRange(HWND wnd, int bar, int minPos, int maxPos, BOOL redraw) {
    ScrollBarState* state = bar == SB_CTL ? ScrollBar_Find(wnd) : nullptr;
    if (state == nullptr) return FALSE;
    state->minPos = minPos;
    state->maxPos = maxPos < minPos ? minPos : maxPos;
    if (state->pos < state->minPos) state->pos = state->minPos;
    if (state->pos > state->maxPos) state->pos = state->maxPos;
    if (redraw) ScrollBar_Redraw(wnd);
    return TRUE;
}

BOOL GetScrollRange(HWND wnd, int bar, int* minPos, int* maxPos) {
    *minPos = 0;
    *maxPos = 0;
    ScrollBarState* state = bar == SB_CTL ? ScrollBar_Find(wnd) : nullptr;
    if (state == nullptr) return FALSE;
    *minPos = state->minPos;
    *maxPos = state->maxPos;
    return TRUE;
}

int SetScrollPos(HWND wnd, int bar, int pos, BOOL redraw) {
    ScrollBarState* state = bar == SB_CTL ? ScrollBar_Find(wnd) : nullptr;
    if (state == nullptr) return 0;
    int old = state->pos;
    if (pos < state->minPos) pos = state->minPos;
    if (pos > state->maxPos) pos = state->maxPos;
    state->pos = pos;
    if (redraw) ScrollBar_Redraw(wnd);
    return old;
}

int GetScrollPos(HWND wnd, int bar) {
    ScrollBarState* state = bar == SB_CTL ? ScrollBar_Find(wnd) : nullptr;
    return state != nullptr ? state->pos : 0;
}

BOOL ShowScrollBar(HWND wnd, int bar, BOOL show) {
    if (bar != SB_CTL || ScrollBar_Find(wnd) == nullptr) return FALSE;
    ShowWindow(wnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
}
