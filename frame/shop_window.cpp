// The product window: opening and closing, buttons, scrolling, keys, copy
// marks and the advert strip. The pages are drawn in shop_page.cpp.
#include "frame/shop_window.h"

#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "frame/shop_page.h"
#include "core/base_sys.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_coor.h"
#include "library/play_voice.h"
#include "platform/win_ctrl.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"

// The window's shared state. Shop_Start sets gShopWnd and gShopOpen only after creation has
// succeeded, and ShopExit_Echo clears both. The bitmaps and the page dc are null whenever they do
// not exist, so a null test tells what can be drawn or must be freed.
int gShopOpen = 0;
HWND gShopWnd = nullptr;
HBITMAP gShopBmp = nullptr;
PopShare gShopPop = {};
HDC gShopMemoDC = nullptr;
HBITMAP gShopMemoBmp = nullptr;
// With 127 rows to a block, 7 blocks make a page bitmap of 889 rows.
int gShopBlockCount = 7;
int gShopPageCount = 5;
InclusiveRect gShopRect[SHOP_RECT_MAX] = {};
int gShopRectCount = 1;
int gShopAdvert = 0;
DWORD gShopAdvertTick = 0;

// One button's place in the window and its looks in the picture. The pressed and chosen offsets
// are added to look, never to each other.
struct ShopPushRow {
    InclusiveRect rect;
    POINT look;        // the normal look in the picture
    int width, height;
    POINT at;          // where the look is drawn, from the rectangle's top left
    POINT pressed;     // the pressed look's offset from the normal one
    POINT chosen;      // the chosen look's offset (0, 0: none)
};

// The row index is the entry number, and for rows 0 to 4 also the page number, so the order must
// not change. Row 1, for example, has its normal look at (2, 642), pressed at (111, 642) and
// chosen at (220, 642).
static const ShopPushRow kShopPush[SHOP_PUSH_COUNT] = {
    {{13, 72, 118, 98}, {2, 614}, 108, 27, {-1, 0}, {109, 0}, {218, 0}},
    {{13, 100, 118, 126}, {2, 642}, 108, 27, {-1, 0}, {109, 0}, {218, 0}},
    {{13, 128, 118, 154}, {2, 670}, 108, 27, {-1, 0}, {109, 0}, {218, 0}},
    {{13, 156, 118, 182}, {2, 698}, 108, 27, {-1, 0}, {109, 0}, {218, 0}},
    {{14, 269, 116, 307}, {555, 614}, 105, 41, {-1, -1}, {0, 42}, {0, 84}},
    {{548, 13, 587, 27}, {350, 614}, 40, 15, {0, 0}, {0, 16}, {0, 0}},
};

static int ShopPoint_In(const InclusiveRect& r, int x, int y) {
    return DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y);
}

// Returns a reference, so the same call reads a page value and assigns it.
static int& ShopList(int index) { return gShopPop.gPopList[index]; }

static void ShopArrow_Set() { SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW))); }

// ---------------------------------------------------------------------------
// Face, page and advert

int ShopDrawBitmap_Part(HDC dc, int left, int top, int right, int bottom) {
    // Window coordinates become picture coordinates by adding the face's offset: window point
    // (366, 430) is taken from picture point (370, 457). Any window area can thus be restored from
    // its own coordinates.
    int ok = BaseDrawBmpPart_Out(dc, gShopBmp, left, top, left + SHOP_FACE_DX, top + SHOP_FACE_DY,
                                 right + SHOP_FACE_DX, bottom + SHOP_FACE_DY);
    return FuncFail_Flag(ok, "ShopDrawBitmap_Part");
}

int ShopMemBmp_Create(HDC dc) {
    int height = SHOP_BLOCK_ROWS * gShopBlockCount;
    gShopMemoDC = CreateCompatibleDC(dc);
    // The bitmap is made from the window's dc, because a new memory dc holds a monochrome bitmap
    // and would yield another one.
    gShopMemoBmp = gShopMemoDC != nullptr ? CreateCompatibleBitmap(dc, SHOP_PAGE_WIDTH, height) : nullptr;
    int ok = gShopMemoBmp != nullptr;
    if (ok) {
        // The bitmap stays selected until the dc is deleted, which decides the order in
        // ShopParts_Free.
        SelectObject(gShopMemoDC, gShopMemoBmp);
        gShopPop.gPopMemoRect = RECT{0, 0, SHOP_PAGE_WIDTH, height};
    } else if (gShopMemoDC != nullptr) {
        // Without a bitmap the dc goes too, so a non-null gShopMemoDC means that a page can be
        // drawn and copied.
        DeleteDC(gShopMemoDC);
        gShopMemoDC = nullptr;
    }
    return FuncFail_Flag(ok, "ShopMemBmp_Create");
}

int ShopMainPageFoot_Paint(HDC dc) {
    // The strip is restored first, which removes the notice after scrolling up or changing to
    // another page.
    ShopDrawBitmap_Part(dc, 366, 430, 547, 443);
    // The positions run from 0 to span - 1. With a span of 509 the notice appears only at first
    // row 508.
    if (gShopPop.gPopPageCurr == 0 && ShopList(SHOP_LIST_TOP) == ShopList(SHOP_LIST_SPAN) - 1)
        DupeChin11Text_Out(dc, 367, 431, gShopSeriFoot, RGB(64, 64, 64));
    return 1;
}

int ShopMainPageMemo_Paint(HDC dc) {
    int height = ShopList(SHOP_LIST_HEIGHT), first = ShopList(SHOP_LIST_TOP), span = ShopList(SHOP_LIST_SPAN);
    // The height is 0 until a page has been prepared, so a paint that comes earlier leaves just
    // the face showing.
    if (height == 0 || gShopMemoDC == nullptr || first < 0 || first > span - 1) return 0;
    // Starts at the page top, so if the copy leaves it untouched the whole area is filled from the
    // picture.
    int next = SHOP_PAGE_TOP;
    BaseDrawMemBmp_Out(dc, gShopMemoDC, SHOP_PAGE_LEFT, SHOP_PAGE_TOP, 0, first, SHOP_PAGE_WIDTH - 1,
                       first + SHOP_PAGE_VIEW, &gShopPop.gPopMemoRect, &next);
    // Rows of the area below the copied part are filled with the face.
    if (next <= SHOP_PAGE_BOTTOM) ShopDrawBitmap_Part(dc, SHOP_PAGE_LEFT, next, SHOP_PAGE_RIGHT, SHOP_PAGE_BOTTOM);
    ShopMainPageFoot_Paint(dc);
    return 1;
}

// A part of the page bitmap, shown only within the rows in view: a chosen
// mark scrolled out below must not be drawn over the face under the page.
int ShopMemoPart_Show(HDC dc, int left, int top, int right, int bottom) {
    int first = ShopList(SHOP_LIST_TOP);
    const RECT& size = gShopPop.gPopMemoRect;
    // The coordinates are page-bitmap ones and inclusive, while size.right and size.bottom lie one
    // past the end. A part that begins above the first visible row is refused whole, not clipped.
    if (gShopMemoDC == nullptr || left < 0 || top < first || right >= size.right || bottom >= size.bottom) return 0;
    // With first row 100 the last visible row is 479: a part of rows 470 to 490 is cut to 479, and
    // one of rows 485 to 495 ends above its own top and is refused below.
    if (bottom > first + SHOP_PAGE_VIEW) bottom = first + SHOP_PAGE_VIEW;
    if (bottom < top) return 0;
    int next;
    return BaseDrawMemBmp_Out(dc, gShopMemoDC, SHOP_PAGE_LEFT + left, SHOP_PAGE_TOP + top - first, left, top, right,
                              bottom, &size, &next);
}

int ShopAdvert_Paint(HDC dc) {
    // The three strips lie 16 rows apart and are 15 rows high, with tops at 726, 742 and 758.
    // These are picture coordinates already, so the face offset is not added.
    int top = 726 + 16 * gShopAdvert;
    int ok = BaseDrawBmpPart_Out(dc, gShopBmp, 164, 14, 2, top, 371, top + 14);
    return FuncFail_Flag(ok, "ShopAdvert_Paint");
}

int ShopAdvert_Timer() {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    // The subtraction is unsigned, so the elapsed time stays right when the tick counter wraps to
    // 0.
    if (gShopWnd == nullptr || now - gShopAdvertTick < SHOP_ADVERT_MS) return 1;
    gShopAdvert = (gShopAdvert + 1) % 3;
    HDC dc = GetDC(gShopWnd);
    ShopAdvert_Paint(dc);
    ReleaseDC(gShopWnd, dc);
    // The next period counts from now, so a late call moves on by one strip and does not catch up.
    gShopAdvertTick = now;
    return 1;
}

// ---------------------------------------------------------------------------
// Buttons

int ShopPush_Ready() {
    for (WinPush& push : gShopPop.gPopPush) push.Enabled = push.Up = push.On = 1;
    for (int i = 0; i < SHOP_PUSH_COUNT; i++) {
        gShopPop.gPopPush[i].Rect = kShopPush[i].rect;
        // For the page buttons On means chosen; the exit button keeps it at 1 throughout.
        gShopPop.gPopPush[i].On = i == SHOP_PUSH_EXIT;
    }
    // The current page's button is on but disabled, so pressing it does not prepare the page
    // again. gPopPageCurr must be set before this call.
    WinPush& current = gShopPop.gPopPush[gShopPop.gPopPageCurr];
    current.On = 1;
    current.Enabled = 0;
    gShopPop.gPopPushCount = SHOP_PUSH_COUNT;
    gShopPop.gPopPushDown = -1;
    return 1;
}

int ShopPush_Show(HDC dc, int entry, int up) {
    if (entry < 0 || entry >= SHOP_PUSH_COUNT) return FuncFail_Flag(0, "ShopPush_Show");
    WinPush& push = gShopPop.gPopPush[entry];
    const ShopPushRow& row = kShopPush[entry];
    push.Up = up;
    POINT look = row.look;
    // A pressed look takes precedence over the chosen one. The exit button has no chosen look.
    int pressed = entry == SHOP_PUSH_EXIT ? push.Up == 0 : push.Up != 1;
    if (pressed) {
        look.x += row.pressed.x, look.y += row.pressed.y;
    } else if (entry != SHOP_PUSH_EXIT && push.On == 1) {
        look.x += row.chosen.x, look.y += row.chosen.y;
    }
    // The source corners are inclusive, hence the - 1. Page button 1 when chosen is copied from
    // (220, 642)-(327, 668) to window point (12, 100).
    int ok = BaseDrawBmpPart_Out(dc, gShopBmp, push.Rect.left + row.at.x, push.Rect.top + row.at.y, look.x, look.y,
                                 look.x + row.width - 1, look.y + row.height - 1);
    return FuncFail_Flag(ok, "ShopPush_Show");
}

int ShopPush_Down(HDC dc, int x, int y) {
    gShopPop.gPopPushDown = -1;
    for (int i = 0; i < gShopPop.gPopPushCount; i++) {
        const WinPush& push = gShopPop.gPopPush[i];
        // The current page's disabled button is passed over here. A result of 0 lets the caller
        // try the copy marks.
        if (!push.Enabled || !ShopPoint_In(push.Rect, x, y)) continue;
        gShopPop.gPopPushDown = i;
        ShopPush_Show(dc, i, 0);
        PlayBack_Voice("IDW_BUDN");
        return 1;
    }
    return 0;
}

// Page button page becomes the current page; the page is drawn anew.
static int ShopPage_Choose(HDC dc, int page) {
    WinPush* push = gShopPop.gPopPush;
    gShopPop.gPopPageCurr = page;
    push[page].On = 1;
    push[page].Enabled = 0;
    for (int i = 0; i < gShopPageCount; i++) {
        // The page left behind is recognised by its On flag. The loop stops before the exit
        // button, whose flag must stay set.
        if (i == page || push[i].On != 1) continue;
        push[i].On = 0;
        push[i].Enabled = 1;
        ShopPush_Show(dc, i, 1);
    }
    ShopPush_Show(dc, page, 1);
    ShopArrow_Set();
    // Drops the copy marks of the page being left, so ShopLink_Find cannot hit them on the new
    // one.
    gShopRectCount = 1;
    ShopList(SHOP_LIST_MARK) = 0;
    // The preparer sets the height, span and first row that ShopMainPageMemo_Paint reads, so it
    // has to run first.
    int ok = ShopPageMemo_Prep(dc, page);
    if (ok) ShopMainPageMemo_Paint(dc);
    return ok;
}

// The release point is not tested, because ShopPush_Leave has already dropped a button the pointer
// left. The Tab key also comes through here, with an entry it marked as held itself.
int ShopPush_Up(HDC dc) {
    int down = gShopPop.gPopPushDown;
    if (down < 0) return 0;
    ShopPush_Show(dc, down, 1);
    PlayBack_Voice("IDW_BUUP");
    // Cleared before the action runs, so the button no longer counts as held while the page
    // changes or the window closes.
    gShopPop.gPopPushDown = -1;
    // Entries 0 to 4 choose a page and entry 5 closes. Nothing may be drawn after the closing,
    // since the window is gone.
    if (down < gShopPageCount) ShopPage_Choose(dc, down);
    else ShopExit_Echo();
    return 1;
}

int ShopPush_Leave(HDC dc, int x, int y) {
    int down = gShopPop.gPopPushDown;
    // Once dropped, the button is not pressed again when the pointer returns with the mouse button
    // still down.
    if (down < 0 || ShopPoint_In(gShopPop.gPopPush[down].Rect, x, y)) return 0;
    gShopPop.gPopPushDown = -1;
    ShopPush_Show(dc, down, 1);
    return 1;
}

// ---------------------------------------------------------------------------
// Copy marks

int ShopLink_Find(int x, int y, int* mark) {
    *mark = 0;
    if (gShopPop.gPopPageCurr != 4 || !ShopPoint_In(gShopPop.gPopPageRect, x, y)) return 0;
    // From window to page-bitmap coordinates: with first row 50, window point (234, 141) becomes
    // (100, 150).
    int px = x - SHOP_PAGE_LEFT, py = y - SHOP_PAGE_TOP + ShopList(SHOP_LIST_TOP);
    // Entry 0 is the page area itself, so the search starts at 1 and the index is the mark's
    // number.
    for (int i = 1; i < gShopRectCount; i++) {
        if (!ShopPoint_In(gShopRect[i], px, py)) continue;
        *mark = i;
        return 1;
    }
    return 0;
}

int ShopLinkPush_Down(HDC dc, int x, int y) {
    // An x of -1 stands for no press, so a press that misses every mark also clears an earlier
    // one.
    gShopPop.gPopDownPos = POINT{-1, -1};
    int mark;
    if (!ShopLink_Find(x, y, &mark)) return 0;
    gShopPop.gPopDownPos = POINT{x, y};
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

// The chosen look and the sound come only with an address the clipboard
// took, as with the About window's copy button.
int ShopLinkPush_Up(HDC dc, int x, int y) {
    POINT press = gShopPop.gPopDownPos;
    gShopPop.gPopDownPos = POINT{-1, -1};
    int mark = 0, pressed = 0;
    // Press and release must lie on the same mark. Both points are looked up now, with the scroll
    // position at the release.
    if (press.x < 0 || !ShopLink_Find(x, y, &mark) || !ShopLink_Find(press.x, press.y, &pressed) || mark != pressed)
        return 0;
    char address[64];
    // Each step runs only if the one before succeeded, so an empty address never reaches the
    // clipboard.
    int ok = ShopLinkAddr_Take(mark, address) && address[0] != 0 && BaseClipboardText_Put(gQivMainWnd, address);
    if (ok) {
        PlayBack_Voice("VubCard.wav");
        int old = ShopList(SHOP_LIST_MARK);
        // The new mark is stored before either draw, since ShopLinkMark_Show is given only a
        // number and not the look. The earlier mark is then redrawn as not chosen.
        ShopList(SHOP_LIST_MARK) = mark;
        ShopLinkMark_Show(dc, mark);
        if (old != 0 && old != mark) ShopLinkMark_Show(dc, old);
    }
    return FuncFail_Flag(ok, "ShopLinkPush_Up");
}

// ---------------------------------------------------------------------------
// Scrolling and keys

// The first row f within 0 to N - 1; set on the scroll bar and shown when
// it differs from the bar's position.
static int ShopTop_Take(HDC dc, int first) {
    int span = ShopList(SHOP_LIST_SPAN);
    // The upper limit comes first: with a span of 0 it gives -1, which the next test raises to 0.
    if (first > span - 1) first = span - 1;
    if (first < 0) first = 0;
    ShopList(SHOP_LIST_TOP) = first;
    // If the bar already stands at this row nothing is redrawn, though the row has been stored.
    if (first == GetScrollPos(gShopPop.gPopScrollBar, SB_CTL)) return 0;
    SetScrollPos(gShopPop.gPopScrollBar, SB_CTL, first, TRUE);
    ShopMainPageMemo_Paint(dc);
    return 1;
}

int ShopPageMemo_Scroll(HWND control, HDC dc, int code, int position) {
    // Only messages from the window's own scroll bar count.
    if (control == nullptr || control != gShopPop.gPopScrollBar) return 0;
    int line = gShopPop.gPopPageCurr == 4 ? 18 : 17, page = gShopPop.gPopPageCurr == 4 ? 328 : 381;
    int first = ShopList(SHOP_LIST_TOP), last = ShopList(SHOP_LIST_SPAN) - 1;
    switch (code) {
    case SB_LINEUP:
        // Steps are cut at the ends: with last row 508, a line down from 500 would give 517 and
        // stops at 508.
        if (first > 0) first = first - line < 0 ? 0 : first - line;
        break;
    case SB_LINEDOWN:
        if (first < last) first = first + line > last ? last : first + line;
        break;
    case SB_PAGEUP: first = first - page < 0 ? 0 : first - page; break;
    case SB_PAGEDOWN: first = first + page > last ? last : first + page; break;
    case SB_THUMBTRACK: first = position; break;
    // Other codes, such as the end of a drag, keep the present row. The drag was already followed
    // by SB_THUMBTRACK.
    default: break;
    }
    return ShopTop_Take(dc, first);
}

static void Shop_On_Key(HWND wnd, HDC dc, int key, int down) {
    // Runs for presses and releases alike, before the Shift and Ctrl flags are read below.
    BaseShiftCtrl_Key(key, down);
    if (down) {
        if (key == VK_ESCAPE) ShopExit_Echo();
        else ListKey_Scroll(wnd, key, ShopList(SHOP_LIST_SPAN), gShopPop.gPopScrollBar);
        return;
    }
    if (key == VK_TAB) {
        // One page back is the page count less one, modulo the count: from page 0 the step of 4
        // leads to page 4, and from page 3 to page 2. The step is never 0 with five pages.
        int step = gBaseShiftUp ? 1 : gShopPageCount - 1;
        // Marks the target's button as held and releases it, so the key takes the same path and
        // makes the same sound as the mouse.
        gShopPop.gPopPushDown = (gShopPop.gPopPageCurr + step) % gShopPageCount;
        ShopPush_Up(dc);
    } else if ((key == VK_HOME || key == VK_END) && !gBaseCtrlUp && ShopList(SHOP_LIST_HEIGHT) > 0) {
        // Reached only with Ctrl held and a page prepared. Both keys act on release.
        ShopTop_Take(dc, key == VK_HOME ? 0 : ShopList(SHOP_LIST_SPAN) - 1);
    }
}

// ---------------------------------------------------------------------------
// Opening and closing

int Shop_Start(HWND owner) {
    int ok = !gShopOpen;
    if (ok) {
        gShopBlockCount = 7;
        int x = SHOP_LEFT, y = SHOP_TOP;
        SysMainToScreen_Coor(&x, &y);
        // WM_CREATE is handled inside this call. If Shop_On_Create returns -1 the result is null
        // and the window does not count as open.
        HWND wnd = CreateWindowExA(0, SHOP_CLASS_NAME, SHOP_TITLE,
                                   WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                                   x, y, SHOP_WIDTH, SHOP_HEIGHT, owner, nullptr, gQivInstance, nullptr);
        ok = wnd != nullptr;
        if (ok) {
            gShopWnd = wnd;
            gShopOpen = 1;
        }
    }
    return FuncFail_Flag(ok, "Shop_Start");
}

int Shop_End() {
    // A window that is not open is no failure here, whereas ShopExit_Echo would report one.
    if (!gShopOpen) return 0;
    return ShopExit_Echo();
}

// Frees what exists; the window always goes and the frame always hears.
static void ShopParts_Free() {
    // Each handle is tested and then set to null, so this also serves a creation that failed
    // halfway.
    if (gShopPop.gPopScrollBar != nullptr) DestroyWindow(gShopPop.gPopScrollBar);
    gShopPop.gPopScrollBar = nullptr;
    if (gShopBmp != nullptr) DeleteObject(gShopBmp);
    gShopBmp = nullptr;
    // The dc goes before the bitmap, because a bitmap still selected into a dc cannot be deleted.
    if (gShopMemoDC != nullptr) DeleteDC(gShopMemoDC);
    gShopMemoDC = nullptr;
    if (gShopMemoBmp != nullptr) DeleteObject(gShopMemoBmp);
    gShopMemoBmp = nullptr;
}

int ShopExit_Echo() {
    if (gShopWnd == nullptr) return FuncFail_Flag(0, "ShopExit_Echo");
    ShopParts_Free();
    HWND wnd = gShopWnd;
    // Cleared before the window is destroyed, so a further call of ShopExit_Echo or the advert
    // step finds no window.
    gShopWnd = nullptr;
    DestroyWindow(wnd);
    gShopOpen = 0;
    // Sent only after the state is cleared, so the main window already sees gShopOpen as 0 while
    // handling it.
    SendMessageA(gQivMainWnd, WM_COMMAND, SHOP_NOTIFY_CLOSED, 0);
    return FuncFail_Flag(1, "ShopExit_Echo");
}

// ---------------------------------------------------------------------------
// The window procedure

static LRESULT Shop_On_Create(HWND wnd) {
    if (!BaseLoad_Bitmap(SHOP_BITMAP, &gShopBmp)) return -1;
    gShopPop.gPopPageRect = InclusiveRect{SHOP_PAGE_LEFT, SHOP_PAGE_TOP, SHOP_PAGE_RIGHT, SHOP_PAGE_BOTTOM};
    gShopRect[0] = gShopPop.gPopPageRect;
    gShopRectCount = 1;
    gShopPop.gPopScrollBar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 618, 0, 14, 449,
                                             wnd, (void*)(intptr_t)SHOP_SCROLL_ID, gQivInstance, nullptr);
    if (gShopPop.gPopScrollBar == nullptr) {
        FuncFail_Flag(0, "Shop_On_Create");
        // gShopWnd is not set yet and ShopExit_Echo would free nothing, so the loaded bitmap must
        // be released here.
        ShopParts_Free();
        return -1;
    }
    // Must precede ShopPush_Ready, which marks this page's button as chosen.
    gShopPop.gPopPageCurr = 0;
    ShopPush_Ready();
    for (int& value : gShopPop.gPopList) value = 0;
    gShopAdvert = 0;
    BaseGetTick_Count(&gShopAdvertTick);
    gShopPop.gPopDownPos = POINT{-1, -1};
    // Posted rather than sent, so the page is made only after the creation has returned and
    // messages are fetched again.
    PostMessageA(wnd, WM_COMMAND, SHOP_COMMAND_START, 0);
    return 0;
}

static void Shop_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    // The face covers everything, so the page, buttons and strip have to be drawn after it.
    ShopDrawBitmap_Part(dc, 0, 0, SHOP_WIDTH - 1, SHOP_HEIGHT - 1);
    ShopMainPageMemo_Paint(dc);
    for (int i = 0; i < gShopPop.gPopPushCount; i++) ShopPush_Show(dc, i, 1);
    ShopAdvert_Paint(dc);
    EndPaint(wnd, &ps);
}

static void Shop_On_Command(HWND wnd, HDC dc, int id) {
    if (id != SHOP_COMMAND_START) return;
    // Paints the face at once, before the work of preparing the first page.
    UpdateWindow(wnd);
    // Without a page bitmap the window stays open with its face and buttons but no page.
    if (!ShopMemBmp_Create(dc)) return;
    ShopSeriPageMemo_Prep(dc);
    ShopMainPageMemo_Paint(dc);
    ShopAdvert_Paint(dc);
}

static void Shop_On_SetCursor() {
    // WM_SETCURSOR carries no pointer position, so the one stored by the last WM_MOUSEMOVE is
    // used.
    int x = gQivMousePos.x, y = gQivMousePos.y, hand = 0, mark;
    for (int i = 0; i < gShopPop.gPopPushCount; i++) {
        const WinPush& push = gShopPop.gPopPush[i];
        // The current page's button is disabled and therefore shows the arrow.
        if (push.Enabled && ShopPoint_In(push.Rect, x, y)) hand = 1;
    }
    if (ShopLink_Find(x, y, &mark)) hand = 1;
    if (hand) SetCursor(gHostHandCursor);
    else ShopArrow_Set();
}

static void Shop_On_MinMax(MINMAXINFO* info) {
    info->ptMaxSize = POINT{SHOP_WIDTH, SHOP_HEIGHT};
    info->ptMaxPosition = POINT{SHOP_LEFT, SHOP_TOP};
    // Equal smallest and largest sizes keep the window from being resized despite its sizing
    // frame.
    info->ptMinTrackSize = POINT{SHOP_WIDTH, SHOP_HEIGHT};
    info->ptMaxTrackSize = POINT{SHOP_WIDTH, SHOP_HEIGHT};
}

// The handlers that draw, each with the window's device context for the
// one message.
static void Shop_On_Input(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HDC dc = GetDC(wnd);
    // The casts keep the sign, so a pointer left of the window gives -1 and not 65535. Only the
    // mouse messages use x and y.
    int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    switch (message) {
    case WM_COMMAND: Shop_On_Command(wnd, dc, (int)LOWORD(wParam)); break;
    case WM_KEYDOWN:
    case WM_KEYUP: Shop_On_Key(wnd, dc, (int)wParam, message == WM_KEYDOWN); break;
    case WM_VSCROLL: ShopPageMemo_Scroll((HWND)lParam, dc, (int)LOWORD(wParam), (short)HIWORD(wParam)); break;
    case WM_MOUSEMOVE:
        gQivMousePos.x = x;
        gQivMousePos.y = y;
        ShopPush_Leave(dc, x, y);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The second press of a quick pair arrives as a double click and must count as a press, or
        // its release would do nothing.
        if (!ShopPush_Down(dc, x, y)) ShopLinkPush_Down(dc, x, y);
        break;
    case WM_LBUTTONUP:
        // A held button takes the release; the copy marks are tried only when none was held.
        if (!ShopPush_Up(dc)) ShopLinkPush_Up(dc, x, y);
        break;
    default: break;
    }
    ReleaseDC(wnd, dc);
}

LRESULT ShopWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return Shop_On_Create(wnd);
    case WM_PAINT: Shop_On_Paint(wnd); return 0;
    // Does not go on to DefWindowProcA, since ShopExit_Echo destroys the window itself.
    case WM_CLOSE: ShopExit_Echo(); return 0;
    // The result 1 stops Windows from setting the class cursor over the one chosen here.
    case WM_SETCURSOR: Shop_On_SetCursor(); return 1;
    case WM_GETMINMAXINFO: Shop_On_MinMax((MINMAXINFO*)lParam); return 0;
    case WM_COMMAND:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_VSCROLL:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: Shop_On_Input(wnd, message, wParam, lParam); return 0;
    case WM_CHAR:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 0;
    default: return DefWindowProcA(wnd, message, wParam, lParam);
    }
}
