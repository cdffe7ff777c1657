// Window classes, the window table, creation, destruction, the default
// procedure and the window's own data (text, long values, metrics).
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/backend.h"
#include "platform/win_ctrl.h"
#include "platform/win_text.h"
#include "platform/window_core.h"

// Keeps the registry of window classes and a fixed table of window records, and turns handles into
// records for the rest of the layer. CreateWindowExA copies a class into a free slot, enters the
// handle in the order lists and then sends the creation messages; DestroyWindow sends WM_DESTROY
// through the tree first and frees the slots last. Handlers run in the middle of both and may
// destroy windows, so code looks a handle up again with PlatWnd_Find after sending a message. Text
// and default behaviour travel through SendMessageA to the window's procedure, often ending in
// DefWindowProcA.
struct PlatClass {
    std::string name;
    UINT style;
    WNDPROC proc;
    HBRUSH background;
    bool builtin;
};

// The table never grows past its first reservation, so a record stays where
// it is while the window lives.
static const int kWndSlotBits = 12;
static const int kWndSlots = 1 << kWndSlotBits;
// Non-client metrics of a captioned window, the one place they are kept:
// the real-window backend lets the host draw its own decorations outside
// the client area instead.
static const int kCaptionHeight = 20;
static const int kFrameWidth = 3;
// Where CW_USEDEFAULT puts an overlapped window.
static const int kDefaultPos = 40;

static std::vector<PlatClass> gPlatClasses;
static std::vector<PlatWindow> gPlatWindows;
static std::vector<HWND> gPlatWndOrder;  // every live window, creation order
static std::vector<HWND> gPlatTopOrder;  // top-level windows, bottom to top
// Never set back, not even by PlatWindows_Reset, so a handle from before a reset cannot match a
// later window in the same slot.
static uint64_t gPlatHandleSerial = 0;
// Advanced on creation, destruction, reset and a real change of stacking order; a cache that
// stored an older number knows it is stale.
static DWORD gPlatGeometryGen = 1;

// The low slotBits hold the slot, the rest the serial: serial 3 and slot 5 with 12 bits give
// 0x3005. The serial is raised before use, so even slot 0 yields a handle that is not null. The
// slot must be below 1 << slotBits, or it would spill into the serial.
uintptr_t PlatHandle_Make(int slot, int slotBits) {
    ++gPlatHandleSerial;
    return (uintptr_t)((gPlatHandleSerial << slotBits) | (uint64_t)slot);
}

int PlatHandle_Slot(uintptr_t handle, int slotBits) { return (int)(handle & ((1u << slotBits) - 1)); }

void PlatGeometry_Changed() {
    ++gPlatGeometryGen;
    if (gPlatGeometryGen == 0) gPlatGeometryGen = 1;  // 0 marks a DC cache as never filled
}

DWORD PlatGeometry_Gen() { return gPlatGeometryGen; }


// The slot bits pick the record, then the whole handle must match. A reused slot carries a newer
// serial and a free slot a null handle, so old handles find nothing. The pointer names the slot
// rather than the window: once a message has been sent, the window may be gone and the record
// cleared or refilled.
PlatWindow* PlatWnd_Find(HWND wnd) {
    if (wnd == nullptr) return nullptr;
    uintptr_t h = (uintptr_t)wnd;
    int slot = PlatHandle_Slot(h, kWndSlotBits);
    if (slot >= (int)gPlatWindows.size()) return nullptr;
    PlatWindow* w = &gPlatWindows[slot];
    return (uintptr_t)w->handle == h ? w : nullptr;
}

bool PlatWnd_IsTop(const PlatWindow* w) { return (w->style & WS_CHILD) == 0; }

// A top-level window is its own answer. Null comes back for an unknown handle or when a parent on
// the way up no longer exists.
HWND PlatWnd_Top(HWND wnd) {
    PlatWindow* w = PlatWnd_Find(wnd);
    while (w != nullptr && !PlatWnd_IsTop(w)) w = PlatWnd_Find(w->parent);
    return w != nullptr ? w->handle : nullptr;
}

// A window counts as within itself. The climb ends at the top-level window and does not follow
// owner links, so a popup is not within its owner.
bool PlatWnd_IsWithin(HWND wnd, HWND tree) {
    for (PlatWindow* w = PlatWnd_Find(wnd); w != nullptr; w = PlatWnd_Find(w->parent)) {
        if (w->handle == tree) return true;
        if (PlatWnd_IsTop(w)) break;
    }
    return false;
}

// This is the live list, not a copy: creating, destroying or raising a window changes it under a
// caller that is still walking it.
const std::vector<HWND>& PlatWnd_TopOrder() { return gPlatTopOrder; }

// Direct children only, in creation order. The result is a copy, which lets the destruction code
// below walk it while handles leave gPlatWndOrder.
std::vector<HWND> PlatWnd_Children(HWND parent) {
    std::vector<HWND> out;
    for (HWND h : gPlatWndOrder) {
        PlatWindow* w = PlatWnd_Find(h);
        if (w != nullptr && !PlatWnd_IsTop(w) && w->parent == parent) out.push_back(h);
    }
    return out;
}

// A window owned, directly or through its owners, by `owner`.
static bool Window_OwnedBy(HWND wnd, HWND owner) {
    PlatWindow* w = PlatWnd_Find(wnd);
    // An owner chain cannot be longer than the table, so the depth limit ends the walk even if the
    // links formed a ring.
    for (int depth = 0; w != nullptr && depth < kWndSlots; ++depth) {
        if (w->owner == owner) return true;
        w = PlatWnd_Find(w->owner);
    }
    return false;
}

// Brings a top-level window to the top, its owned windows staying above it.
void PlatWnd_BringTop(HWND top) {
    auto it = std::find(gPlatTopOrder.begin(), gPlatTopOrder.end(), top);
    if (it == gPlatTopOrder.end()) return;
    // Both lists keep the existing relative order. With A, B, C from bottom to top and C owned by
    // A, raising A gives moved = A, C and rest = B, so the new order is B, A, C.
    std::vector<HWND> moved{top};
    std::vector<HWND> rest;
    for (HWND h : gPlatTopOrder) {
        if (h == top) continue;
        (Window_OwnedBy(h, top) ? moved : rest).push_back(h);
    }
    rest.insert(rest.end(), moved.begin(), moved.end());
    // Raising a window that is already in place leaves the geometry generation alone, so caches
    // that depend on it stay valid.
    if (rest != gPlatTopOrder) {
        gPlatTopOrder.swap(rest);
        PlatGeometry_Changed();
    }
}

// ---- classes ----
static PlatClass* Class_Find(const char* name) {
    // The pointer leads into a vector that registration may reallocate and unregistering shifts,
    // so it must not be kept across either.
    if (name == nullptr) return nullptr;
    for (PlatClass& c : gPlatClasses) {
        if (strcasecmp(c.name.c_str(), name) == 0) return &c;
    }
    return nullptr;
}

static bool Class_IsValid(const WNDCLASSEXA* wc) {
    return wc != nullptr && wc->lpfnWndProc != nullptr && wc->lpszClassName != nullptr &&
           wc->lpszClassName[0] != '\0';
}

// Class atoms are counted from 0xC000, as the host system numbers them.
static WORD Class_Atom(const PlatClass* c) { return (WORD)(0xC000 + (c - gPlatClasses.data())); }

// An existing name is overwritten in place. Windows already created keep their old procedure,
// style and brush, because Window_Fill copied them into the record.
static WORD Class_Store(const WNDCLASSEXA* wc, bool builtin) {
    PlatClass* c = Class_Find(wc->lpszClassName);
    if (c == nullptr) {
        gPlatClasses.push_back(PlatClass{});
        c = &gPlatClasses.back();
    }
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->background = wc->hbrBackground;
    c->builtin = builtin;
    return Class_Atom(c);
}

WORD RegisterClassExA(const WNDCLASSEXA* wc) {
    // The name check covers built-in classes too, so the program cannot take over a built-in name
    // once it is registered.
    if (!Class_IsValid(wc) || Class_Find(wc->lpszClassName) != nullptr) return 0;
    return Class_Store(wc, false);
}

WORD PlatBuiltinClass_Register(const WNDCLASSEXA* wc) {
    if (!Class_IsValid(wc)) return 0;
    return Class_Store(wc, true);
}

BOOL UnregisterClassA(const char* className, HINSTANCE) {
    PlatClass* c = Class_Find(className);
    if (c == nullptr || c->builtin) return FALSE;
    // A class stays while a live window bears its name. The lookup needs no null check because
    // Window_Release takes a handle out of gPlatWndOrder before it clears the record.
    for (HWND h : gPlatWndOrder) {
        if (strcasecmp(PlatWnd_Find(h)->className.c_str(), className) == 0) return FALSE;
    }
    gPlatClasses.erase(gPlatClasses.begin() + (c - gPlatClasses.data()));
    return TRUE;
}

// ---- creation ----
static int Slot_Free() {
    // Reserving the full table up front means push_back below never moves the records, so
    // PlatWindow pointers held by callers survive the creation of other windows.
    if (gPlatWindows.capacity() < (size_t)kWndSlots) gPlatWindows.reserve(kWndSlots);
    // The lowest free slot is reused first; the new serial in its handle tells the new window from
    // the old one.
    for (size_t i = 0; i < gPlatWindows.size(); ++i) {
        if (gPlatWindows[i].handle == nullptr) return (int)i;
    }
    // All 4096 slots are in use; CreateWindowExA then returns no handle.
    if (gPlatWindows.size() >= (size_t)kWndSlots) return -1;
    gPlatWindows.push_back(PlatWindow{});
    return (int)gPlatWindows.size() - 1;
}

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so the comparison must be with the
// whole value: a window with only WS_BORDER has no caption.
static bool Style_IsDecorated(DWORD style) {
    return (style & WS_CHILD) == 0 && (style & WS_CAPTION) == WS_CAPTION;
}

SIZE PlatWnd_ClientSize(DWORD style, int width, int height) {
    if (!Style_IsDecorated(style)) return SIZE{std::max(0, width), std::max(0, height)};
    // An outer size of 200 by 100 leaves 194 by 74: two frames of 3 across, and the caption of 20
    // plus two frames down. Sizes too small for the decorations give 0, not a negative surface.
    return SIZE{std::max(0, width - 2 * kFrameWidth), std::max(0, height - kCaptionHeight - 2 * kFrameWidth)};
}

// The result is in the same coordinates as rect: the screen for a top-level window, the parent's
// client area for a child. A captioned window at (40, 40) has its client area at (43, 63).
POINT PlatWnd_ClientOrigin(const PlatWindow* w) {
    if (!Style_IsDecorated(w->style)) return POINT{w->rect.left, w->rect.top};
    return POINT{w->rect.left + kFrameWidth, w->rect.top + kFrameWidth + kCaptionHeight};
}

// CW_USEDEFAULT: an overlapped window gets a place and size of the layer's
// choosing; a popup or a child gets 0.
static void Window_Defaults(DWORD style, int* x, int* y, int* width, int* height) {
    bool overlapped = (style & (WS_POPUP | WS_CHILD)) == 0;
    int sw = 0, sh = 0;
    PlatBackend_Get()->screenSize(&sw, &sh);
    // x decides for both coordinates: when it is CW_USEDEFAULT, the y given is replaced as well.
    // Width does the same for height below.
    if (*x == CW_USEDEFAULT) {
        *x = overlapped ? kDefaultPos : 0;
        *y = overlapped ? kDefaultPos : 0;
    }
    if (*width == CW_USEDEFAULT) {
        *width = overlapped ? sw * 3 / 4 : 0;
        *height = overlapped ? sh * 3 / 4 : 0;
    }
}

// Must follow Window_Fill, which sizes the surface: the backend gets the client origin and client
// size, not the outer rectangle. Without an owner the native owner is 0.
static void Window_NativeCreate(PlatWindow* w) {
    PlatWindow* owner = PlatWnd_Find(w->owner);
    POINT origin = PlatWnd_ClientOrigin(w);
    w->native = PlatBackend_Get()->windowCreate(w->handle, PlatGbk_ToUtf8(w->title), origin.x, origin.y,
                                                w->surface.width, w->surface.height, Style_IsDecorated(w->style),
                                                owner != nullptr ? owner->native : 0);
}

static void MinMax_Defaults(MINMAXINFO* mmi) {
    int sw = 0, sh = 0;
    PlatBackend_Get()->screenSize(&sw, &sh);
    *mmi = MINMAXINFO{};
    // On a 1024 by 768 screen this is 1030 by 774 placed at (-3, -3), so the frames fall just
    // outside the screen.
    mmi->ptMaxSize = POINT{sw + 2 * kFrameWidth, sh + 2 * kFrameWidth};
    mmi->ptMaxPosition = POINT{-kFrameWidth, -kFrameWidth};
    // The smallest outer size, 6 by 26, is the decorations around an empty client area.
    mmi->ptMinTrackSize = POINT{2 * kFrameWidth, kCaptionHeight + 2 * kFrameWidth};
    mmi->ptMaxTrackSize = mmi->ptMaxSize;
}

// Fills a fresh record; false when the parent a child needs is missing.
static bool Window_Fill(PlatWindow* w, HWND handle, const PlatClass* cls, DWORD exStyle, const char* title,
                        DWORD style, int x, int y, int width, int height, HWND parent, void* menu) {
    bool child = (style & WS_CHILD) != 0;
    // Checked before the record is touched. A child without a parent reaches this with null; an
    // unknown parent was already refused in CreateWindowExA.
    if (child && PlatWnd_Find(parent) == nullptr) return false;
    *w = PlatWindow{};
    w->handle = handle;
    // This is the serial inside handle only as long as no other handle is made between
    // PlatHandle_Make and this call.
    w->serial = gPlatHandleSerial;
    w->className = cls->name;
    w->classStyle = cls->style;
    w->background = cls->background;
    w->proc = cls->proc;
    // Visibility and enabling live in fields of their own; GetWindowLongPtrA puts the two bits
    // back when the style is asked for.
    w->style = style & ~(WS_VISIBLE | WS_DISABLED);
    w->exStyle = exStyle;
    w->parent = child ? parent : nullptr;
    // An owner is always a top-level window: when a child is passed as the parent of a popup, its
    // top-level window becomes the owner.
    w->owner = child ? nullptr : PlatWnd_Top(parent);
    // For a child the menu argument carries the control id that GetDlgItem searches for.
    w->id = child ? (int)(intptr_t)menu : 0;
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    w->enabled = (style & WS_DISABLED) == 0;
    w->title = title != nullptr ? title : "";
    // A child gets no surface of its own, since it draws into that of its top-level window.
    if (!child) {
        SIZE client = PlatWnd_ClientSize(style, width, height);
        PlatSurface_Resize(&w->surface, client.cx, client.cy);
    }
    return true;
}

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, void* menu, HINSTANCE instance, void* param) {
    const PlatClass* cls = Class_Find(className);
    // The edit class is registered on its first use, so creating an edit field needs no earlier
    // set-up call.
    if (cls == nullptr && className != nullptr && strcasecmp(className, "edit") == 0 && PlatEditClass_Register())
        cls = Class_Find(className);
    if (cls == nullptr) return nullptr;
    if (parent != nullptr && PlatWnd_Find(parent) == nullptr) return nullptr;
    Window_Defaults(style, &x, &y, &width, &height);
    int slot = Slot_Free();
    if (slot < 0) return nullptr;
    HWND h = (HWND)PlatHandle_Make(slot, kWndSlotBits);
    PlatWindow* w = &gPlatWindows[slot];
    if (!Window_Fill(w, h, cls, exStyle, title, style, x, y, width, height, parent, menu)) {
        *w = PlatWindow{};
        return nullptr;
    }
    // The window enters the order lists before any message is sent, so handlers that create
    // children, raise windows or list popups already find it there.
    gPlatWndOrder.push_back(h);
    bool top = PlatWnd_IsTop(w);
    if (top) {
        gPlatTopOrder.push_back(h);
        Window_NativeCreate(w);
    }
    PlatGeometry_Changed();

    if (top) {
        MINMAXINFO mmi;
        MinMax_Defaults(&mmi);
        SendMessageA(h, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
        // The handler may have destroyed the window. From here on only the handle is used, as w
        // may point to a cleared or reused slot.
        if (PlatWnd_Find(h) == nullptr) return nullptr;
    }
    // The record's order is height before width and y before x. The values are those after
    // CW_USEDEFAULT was resolved.
    CREATESTRUCTA cs = {param, instance, parent, height, width, y, x, style, title, className, exStyle};
    LRESULT created = SendMessageA(h, WM_CREATE, 0, (LPARAM)&cs);
    if (PlatWnd_Find(h) == nullptr) return nullptr;
    if (created == -1) {
        DestroyWindow(h);
        return nullptr;
    }
    // Shown only after WM_CREATE has succeeded, so a refused window never appears.
    if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
    return PlatWnd_Find(h) != nullptr ? h : nullptr;
}

// ---- destruction ----
static void Tree_MarkDestroying(HWND wnd) {
    // The whole tree is marked before the first WM_DESTROY, so a handler that calls DestroyWindow
    // on any marked window gets TRUE at once instead of starting a second destruction.
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return;
    w->destroying = true;
    for (HWND c : PlatWnd_Children(wnd)) Tree_MarkDestroying(c);
}

// WM_DESTROY goes to a window before its children.
static void Tree_SendDestroy(HWND wnd) {
    // The children are listed after the handler returns, so those it created are told as well. All
    // records still exist at this stage, and handlers can read their windows' text and data.
    SendMessageA(wnd, WM_DESTROY, 0, 0);
    for (HWND c : PlatWnd_Children(wnd)) Tree_SendDestroy(c);
}

static void Window_Release(HWND wnd) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return;
    // Timers, queue and input are told while the handle still resolves. Clearing the record comes
    // last, because that is what frees the slot for reuse.
    PlatTimer_WindowGone(wnd);
    PlatQueue_WindowGone(wnd);
    PlatInput_WindowGone(wnd);
    if (PlatWnd_IsTop(w) && w->native != 0) PlatBackend_Get()->windowDestroy(w->native);
    gPlatWndOrder.erase(std::remove(gPlatWndOrder.begin(), gPlatWndOrder.end(), wnd), gPlatWndOrder.end());
    gPlatTopOrder.erase(std::remove(gPlatTopOrder.begin(), gPlatTopOrder.end(), wnd), gPlatTopOrder.end());
    *w = PlatWindow{};
}

static void Tree_Release(HWND wnd) {
    // Children first, so no live child is left with a parent handle that no longer resolves.
    for (HWND c : PlatWnd_Children(wnd)) Tree_Release(c);
    Window_Release(wnd);
}

// Only direct ownership counts here; popups owned by these popups go when DestroyWindow is called
// on each of them.
static std::vector<HWND> Window_OwnedPopups(HWND owner) {
    std::vector<HWND> out;
    for (HWND h : gPlatTopOrder) {
        if (PlatWnd_Find(h)->owner == owner) out.push_back(h);
    }
    return out;
}

BOOL DestroyWindow(HWND wnd) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return FALSE;
    // Reached when a WM_DESTROY handler destroys its own window again; the outer call finishes the
    // work.
    if (w->destroying) return TRUE;
    Tree_MarkDestroying(wnd);
    // A child's pixels are its parent's: what it covered must be drawn again.
    if (!PlatWnd_IsTop(w) && w->visible) {
        // A child's rect is already in its parent's client coordinates, so it serves unchanged as
        // the area to repaint.
        RECT r = w->rect;
        InvalidateRect(w->parent, &r, TRUE);
    }
    PlatFocus_WindowGone(wnd);
    Tree_SendDestroy(wnd);
    // Owned popups go only after the owner's WM_DESTROY handler has run, so
    // that handler can still close them in its own order.
    for (HWND owned : Window_OwnedPopups(wnd)) DestroyWindow(owned);
    Tree_Release(wnd);
    PlatGeometry_Changed();
    return TRUE;
}

// No WM_DESTROY is sent and no handler runs. Only top-level windows have a native window to close.
// Clearing the table keeps its reserved capacity, and built-in classes remain registered.
void PlatWindows_Reset() {
    for (HWND h : gPlatTopOrder) {
        PlatWindow* w = PlatWnd_Find(h);
        if (w->native != 0) PlatBackend_Get()->windowDestroy(w->native);
    }
    gPlatWindows.clear();
    gPlatWndOrder.clear();
    gPlatTopOrder.clear();
    gPlatClasses.erase(std::remove_if(gPlatClasses.begin(), gPlatClasses.end(),
                                      [](const PlatClass& c) { return !c.builtin; }),
                       gPlatClasses.end());
    PlatGeometry_Changed();
}

BOOL IsWindow(HWND wnd) { return PlatWnd_Find(wnd) != nullptr; }

// ---- procedures and messages ----
LRESULT SendMessageA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The procedure is read at each call, so a replacement set through GWLP_WNDPROC takes effect
    // with the next message. An unknown or destroyed window answers 0.
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr || w->proc == nullptr) return 0;
    return w->proc(wnd, msg, wParam, lParam);
}

// Lets a replacement procedure pass messages on to the one it replaced. The handle is not checked
// here; that is left to the procedure called.
LRESULT CallWindowProcA(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc != nullptr ? proc(wnd, msg, wParam, lParam) : 0;
}

static LRESULT Window_EraseBackground(HWND wnd, HDC dc) {
    PlatWindow* w = PlatWnd_Find(wnd);
    // A class without a background brush answers 0, meaning nothing was erased.
    if (w == nullptr || w->background == nullptr) return 0;
    RECT client;
    GetClientRect(wnd, &client);
    FillRect(dc, &client, w->background);
    return 1;
}

static void Title_Store(PlatWindow* w, const char* text) {
    w->title = text != nullptr ? text : "";
    if (PlatWnd_IsTop(w) && w->native != 0) PlatBackend_Get()->windowTitle(w->native, PlatGbk_ToUtf8(w->title));
}

static LRESULT Title_Copy(const PlatWindow* w, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    // Sizes are in bytes and one is kept for the terminator: "Hello" into a buffer of 4 stores
    // "Hel" and returns 3.
    int n = std::min((int)w->title.size(), size - 1);
    std::memcpy(buffer, w->title.data(), (size_t)n);
    buffer[n] = '\0';
    return n;
}

LRESULT DefWindowProcA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return 0;
    switch (msg) {
    case WM_CLOSE:
        DestroyWindow(wnd);
        return 0;
    case WM_SETCURSOR:
        // The parent may answer for its child; nobody applies a class cursor.
        if (!PlatWnd_IsTop(w)) return SendMessageA(w->parent, WM_SETCURSOR, wParam, lParam);
        return FALSE;
    case WM_MOUSEWHEEL:
        // Each parent using this default passes the wheel further up, until a window handles it or
        // the top-level window drops it.
        if (!PlatWnd_IsTop(w)) return SendMessageA(w->parent, msg, wParam, lParam);
        return 0;
    case WM_ERASEBKGND:
        return Window_EraseBackground(wnd, (HDC)wParam);
    // The empty BeginPaint and EndPaint pair is needed: it takes the update region. Without it the
    // window would stay invalid and WM_PAINT would come again and again.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_SETTEXT:
        Title_Store(w, (const char*)lParam);
        return TRUE;
    case WM_GETTEXT:
        return Title_Copy(w, (char*)lParam, (int)wParam);
    case WM_GETTEXTLENGTH:
        return (LRESULT)w->title.size();
    case WM_ACTIVATE:
        // Focus already on the window or one of its children is left there, so activation does not
        // pull it out of an edit field.
        if (LOWORD(wParam) != WA_INACTIVE && !PlatWnd_IsWithin(PlatFocus_Get(), wnd)) SetFocus(wnd);
        return 0;
    default:
        return 0;
    }
}

// ---- the window's own data ----
HWND GetParent(HWND wnd) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return nullptr;
    return PlatWnd_IsTop(w) ? w->owner : w->parent;
}

HWND GetDlgItem(HWND dialog, int id) {
    // Only direct children are searched. When two share an id, the one created first is returned.
    for (HWND c : PlatWnd_Children(dialog)) {
        if (PlatWnd_Find(c)->id == id) return c;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND wnd) {
    PlatWindow* w = PlatWnd_Find(wnd);
    return w != nullptr ? w->id : 0;
}

BOOL SetWindowTextA(HWND wnd, const char* text) {
    if (PlatWnd_Find(wnd) == nullptr) return FALSE;
    return SendMessageA(wnd, WM_SETTEXT, 0, (LPARAM)text) != 0;
}

int GetWindowTextA(HWND wnd, char* buffer, int size) {
    // Emptied first, so the caller reads an empty string even when the window is unknown or its
    // procedure writes nothing.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    if (PlatWnd_Find(wnd) == nullptr) return 0;
    return (int)SendMessageA(wnd, WM_GETTEXT, (WPARAM)size, (LPARAM)buffer);
}

int GetWindowTextLengthA(HWND wnd) {
    if (PlatWnd_Find(wnd) == nullptr) return 0;
    return (int)SendMessageA(wnd, WM_GETTEXTLENGTH, 0, 0);
}

LONG_PTR GetWindowLongPtrA(HWND wnd, int index) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return 0;
    switch (index) {
    case GWLP_USERDATA:
        return w->userData;
    case GWLP_WNDPROC:
        return (LONG_PTR)w->proc;
    case GWLP_ID:
        return w->id;
    case GWL_STYLE:
        // A visible, disabled window whose stored style is just WS_CHILD reads as 0x58000000.
        return (LONG_PTR)(w->style | (w->visible ? WS_VISIBLE : 0u) | (w->enabled ? 0u : WS_DISABLED));
    case GWL_EXSTYLE:
        return (LONG_PTR)w->exStyle;
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND wnd, int index, LONG_PTR value) {
    PlatWindow* w = PlatWnd_Find(wnd);
    if (w == nullptr) return 0;
    // Read before the change, and through the getter, so an old style includes the visible and
    // disabled bits.
    LONG_PTR old = GetWindowLongPtrA(wnd, index);
    switch (index) {
    case GWLP_USERDATA:
        w->userData = value;
        break;
    case GWLP_WNDPROC:
        // A null procedure is ignored, yet the current one is still returned.
        if (value != 0) w->proc = (WNDPROC)value;
        break;
    case GWLP_ID:
        w->id = (int)value;
        break;
    case GWL_STYLE:
        // Showing and enabling go through their own calls; the child bit
        // decides the window's kind and stays as created.
        w->style = ((DWORD)value & ~(WS_VISIBLE | WS_DISABLED | WS_CHILD)) | (w->style & WS_CHILD);
        break;
    case GWL_EXSTYLE:
        w->exStyle = (DWORD)value;
        break;
    default:
        // An unknown index changes nothing. The 0 cannot be told from a real old value of 0.
        return 0;
    }
    return old;
}

int GetSystemMetrics(int index) {
    int sw = 0, sh = 0;
    PlatBackend_Get()->screenSize(&sw, &sh);
    switch (index) {
    case SM_CXSCREEN:
        return sw;
    case SM_CYSCREEN:
        return sh;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 16;
    case SM_CYCAPTION:
        return kCaptionHeight;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return kFrameWidth;
    // The full extent of the double-click area: 4 pixels, or 2 each way from the first press.
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        return 0;
    }
}

UINT GetDoubleClickTime() { return 500; }

// The layer's palette of system colours: a plain grey desktop look.
DWORD GetSysColor(int index) {
    // RGB packs red lowest, so the background (0, 96, 128) is 0x00806000. Text and window-frame
    // colours have no case of their own and, like unknown indexes, come out black.
    switch (index) {
    case COLOR_SCROLLBAR:
        return RGB(200, 200, 200);
    case COLOR_BACKGROUND:
        return RGB(0, 96, 128);
    case COLOR_ACTIVECAPTION:
    case COLOR_HIGHLIGHT:
        return RGB(16, 48, 112);
    case COLOR_INACTIVECAPTION:
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
        return RGB(128, 128, 128);
    case COLOR_MENU:
    case COLOR_BTNFACE:
    case COLOR_3DLIGHT:
        return RGB(212, 208, 200);
    case COLOR_WINDOW:
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW:
        return RGB(64, 64, 64);
    default:
        return RGB(0, 0, 0);
    }
}
