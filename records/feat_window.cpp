// The study-results window: opening and closing, buttons, page switching,
// scrolling, keys, the copy command and its status line. The shared
// drawing (header, footer, user line) and the working tables are in
// feat_page.cpp, the pages in feat_cast.cpp ... feat_hono.cpp.
//
// Index of this file:
// [SECTION] State and layout
// [SECTION] Buttons
// [SECTION] The copy command and its status line
// [SECTION] Pages and tabs
// [SECTION] Opening, closing and painting the window
// [SECTION] Mouse
// [SECTION] Scrolling, keys and the window's messages
#include "records/feat_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/ui/hooks_ui.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_coor.h"
#include "library/gnaw_sent.h"
#include "library/play_voice.h"
#include "platform/win_ctrl.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/loon_config.h"
#include "records/loon_hono.h"

// ---------------------------------------------------------------------------
// [SECTION] State and layout

HWND gFeatWnd = nullptr;
// Set once CreateWindowExA has succeeded and cleared in FeatExit_Echo before the window is
// destroyed. It bars a second opening, a second closing and timer work on a closed window.
int gFeatOpen = 0;
HBITMAP gFeatSkin = nullptr;
// State shared with the page files: the buttons, the button held down, the current page, the
// list's rows, total and top, and the scroll bar. Feat_On_Create sets it up anew for each opening.
PopShare gFeatPop = {};

#define FEAT_PAGE_KEY "[成绩子菜单当前项]"
#define FEAT_COPY_SPAN 3000
#define FEAT_COPY_TEXT_MOST 49

// Working tables deleted on closing. FeatRushBank_Ready, for one, takes an existing file as ready,
// so a table absent from this list would carry old figures into the next opening.
static const char* const kFeatTables[] = {"FeatCast.tmp", "FeatDiet.tmp", "FeatRush.tmp", "FeatBead.tmp",
                                          "FeatHono.tmp", "FeatZoka.tmp", "FeatGaka.tmp", "FeatKaya.tmp",
                                          "FeatDuan.tmp", "FeatGage.tmp"};

// The copy status line: shown for 3 s after a copy.
struct FeatCopyLine {
    // 1 from the copy until the line is erased; FeatCopyLine_Paint and the timer do nothing while
    // it is 0.
    int shown;
    InclusiveRect rect;
    // Must be filled before FeatCopyLine_Show is called. It also stays in place until the erasing,
    // which measures it to find how far it ran.
    char text[FEAT_COPY_TEXT_MOST + 1];
    // Tick count taken when the line was shown; the line goes once span milliseconds have passed
    // since then.
    DWORD tick;
    DWORD span;
};
static FeatCopyLine gFeatCopyLine = {};

static const InclusiveRect kFeatCopyRect = {234, 379, 479, 392};

// ---------------------------------------------------------------------------
// [SECTION] Buttons

static void FeatPush_Init() {
    // Everything starts enabled, raised and on; the exceptions are switched off below.
    for (WinPush& push : gFeatPop.gPopPush) push.Enabled = push.Up = push.On = 1;
    // Tabs stand 37 pixels apart: tab 0 covers y 82 to 109, tab 1 covers 119 to 146.
    for (int i = 0; i < FEAT_TABS; i++) gFeatPop.gPopPush[i].Rect = {11, 82 + 37 * i, 91, 109 + 37 * i};
    // The honours tab, never enabled, shares the last tab's place.
    gFeatPop.gPopPush[FEAT_TABS].Rect = gFeatPop.gPopPush[FEAT_TABS - 1].Rect;
    // In the order of the button numbers from FEAT_PUSH_CLOSE on: close, copy, phone, mean, xat. A
    // new number in that range needs its rectangle at the same place here.
    static const InclusiveRect kOther[] = {
        {480, 9, 520, 24}, {493, 379, 522, 391}, {456, 110, 495, 122}, {506, 110, 545, 122}, {533, 379, 569, 391}};
    for (int i = FEAT_PUSH_CLOSE; i < FEAT_PUSH_COUNT; i++) gFeatPop.gPopPush[i].Rect = kOther[i - FEAT_PUSH_CLOSE];
    WinPush* push = gFeatPop.gPopPush;
    // Tab 0 starts out as if it were the current page. When another page is opened, FeatTab_Select
    // enables it again.
    push[0].Enabled = push[9].Enabled = 0;
    push[FEAT_PUSH_COPY].Enabled = push[FEAT_PUSH_COPY].On = 0;
    push[FEAT_PUSH_PHONE].Enabled = push[FEAT_PUSH_MEAN].Enabled = 0;
    push[FEAT_PUSH_XAT].Enabled = push[FEAT_PUSH_XAT].On = 0;
    gFeatPop.gPopPushCount = FEAT_PUSH_COUNT;
    // -1 stands for no button held.
    gFeatPop.gPopPushDown = -1;
}

// The sprite of a button in its state: source rectangle's top-left, size,
// and where it goes; 0 for a state without a sprite.
static int FeatPush_Sprite(int index, int* sx, int* sy, int* w, int* h, int* x, int* y) {
    const WinPush& push = gFeatPop.gPopPush[index];
    *x = push.Rect.left;
    *y = push.Rect.top;
    // Tab sprites lie six to a row, 86 pixels apart, with the pressed state 37 and the disabled
    // state 74 below the raised one. Tab 7 pressed is taken from x 2 + 86 = 88 and y 574 + 37 =
    // 611. The sprite is larger than the click rectangle, so it is placed 2 pixels left and 3 up.
    // Disabled wins over pressed, which gives the current page's tab its look.
    if (index < FEAT_TABS) {
        *sx = 2 + 86 * (index % 6);
        *sy = (index < 6 ? 463 : 574) + (!push.Enabled ? 74 : !push.Up ? 37 : 0);
        *w = 85;
        *h = 36;
        *x -= 2;
        *y -= 3;
        return 1;
    }
    switch (index) {
    case FEAT_PUSH_CLOSE:
        *sx = 449 + (push.Up ? 0 : 42), *sy = 691, *w = 41, *h = 16;
        return 1;
    // Three states below each other: ready, lit after a copy (14 down), disabled (28 down). There
    // is no pressed sprite.
    case FEAT_PUSH_COPY:
        *sx = 518, *sy = 477 + (!push.Enabled ? 28 : push.On ? 14 : 0), *w = 30, *h = 13;
        return 1;
    case FEAT_PUSH_PHONE:
    case FEAT_PUSH_MEAN:
        // No sprite for the disabled state: FeatPush_Draw then paints nothing, and
        // FeatPushHide_Draw has to clear the place.
        if (!push.Enabled) return 0;
        *sx = 518 + (push.On ? 0 : 28) + (push.Up ? 0 : 14), *sy = 463, *w = 13, *h = 13;
        return 1;
    // On and raised is at y 530, on and pressed 14 lower, off and raised 28 lower, off and pressed
    // 42 lower; disabled is 56 lower whatever the other two states are.
    case FEAT_PUSH_XAT:
        *sx = 518, *w = 37, *h = 13;
        *sy = 530 + (!push.Enabled ? 56 : (push.On ? 0 : 28) + (push.Up ? 0 : 14));
        return 1;
    default: return 0;
    }
}

// Stores the up state first, since the sprite is chosen from it; the state changes even when there
// is no sprite to draw. Returns 0 for an index out of range or a state without a sprite.
int FeatPush_Draw(HDC dc, int index, int up) {
    if (index < 0 || index >= gFeatPop.gPopPushCount) return 0;
    gFeatPop.gPopPush[index].Up = up;
    int sx = 0, sy = 0, w = 0, h = 0, x = 0, y = 0;
    if (!FeatPush_Sprite(index, &sx, &sy, &w, &h, &x, &y)) return 0;
    // The source rectangle includes its last column and row, hence the - 1.
    return BaseDrawBmpPart_Out(dc, gFeatSkin, x, y, sx, sy, sx + w - 1, sy + h - 1);
}

// A check box that is disabled shows nothing: its place is cleared.
static void FeatPushHide_Draw(HDC dc, int index) {
    const InclusiveRect& r = gFeatPop.gPopPush[index].Rect;
    FeatBack_Restore(dc, r.left, r.top, r.right, r.bottom);
}

static int FeatPoint_In(const InclusiveRect& r, int x, int y) {
    return DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y);
}

// ---------------------------------------------------------------------------
// [SECTION] The copy command and its status line

static void FeatCopyLine_Paint(HDC dc) {
    // Also called at the end of each WM_PAINT, so that a repaint within the three seconds does not
    // lose the line.
    if (!gFeatCopyLine.shown) return;
    const InclusiveRect& r = gFeatCopyLine.rect;
    FeatBack_Restore(dc, r.left, r.top, r.right, r.bottom);
    FeatChin11Right_Out(dc, r.right - 1, r.top + 1, gFeatCopyLine.text, FEAT_INK);
}

// With show set, places the line, paints it and starts its time; otherwise erases it and puts out
// the copy button's light. Returns 0 when there was nothing to erase.
static int FeatCopyLine_Show(HDC dc, int show) {
    if (show) {
        gFeatCopyLine.rect = kFeatCopyRect;
        // Must precede the painting, which returns at once while the line is not marked as shown.
        gFeatCopyLine.shown = 1;
        FeatCopyLine_Paint(dc);
        BaseGetTick_Count(&gFeatCopyLine.tick);
        gFeatCopyLine.span = FEAT_COPY_SPAN;
        return 1;
    }
    if (!gFeatCopyLine.shown) return 0;
    const InclusiveRect& r = gFeatCopyLine.rect;
    FeatBack_Restore(dc, r.left, r.top, r.right, r.bottom);
    // 49 characters of our size-11 font are wider than the line: a long
    // path runs on over the row counters, which are drawn again once it goes.
    int left = r.right - 1 - DupeChin11Text_Width(dc, gFeatCopyLine.text);
    // The text ends at x 478 and the line begins at 234, so a text wider than 244 pixels has run
    // out to the left and that part needs restoring too.
    if (left < r.left) {
        FeatBack_Restore(dc, left, r.top, r.left - 1, r.bottom);
        FeatPageRow_Show(dc);
        FeatPageSum_Show(dc);
    }
    gFeatCopyLine.shown = 0;
    // The light goes out together with the line, so the two never need separate timing here.
    gFeatPop.gPopPush[FEAT_PUSH_COPY].On = 0;
    FeatPush_Draw(dc, FEAT_PUSH_COPY, 1);
    return 1;
}

// To be called repeatedly; it erases the line at the first call after the span has run out and
// returns 1 in every case.
int FeatCopyLine_Timer() {
    if (!gFeatOpen || !gFeatCopyLine.shown) return 1;
    DWORD now = 0;
    BaseGetTick_Count(&now);
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100
    // it gives 512.
    if (now - gFeatCopyLine.tick < gFeatCopyLine.span) return 1;
    HDC dc = GetDC(gFeatWnd);
    FeatCopyLine_Show(dc, 0);
    ReleaseDC(gFeatWnd, dc);
    return 1;
}

// The copy command of the current page: export, light, status, viewer.
static int FeatPushCopy_Echo(HDC dc) {
    typedef int (*FeatCopyFunc)(const char*);
    // Indexed by page number. The three outline pages 3 to 5 share one export, while page 6 has
    // its own although it opens through the same function as they do.
    static const FeatCopyFunc kCopy[FEAT_PAGES] = {
        FeatCastCopy_File,     FeatDietCopy_File,     FeatRushCopy_File,     FeatDageListCopy_File,
        FeatDageListCopy_File, FeatDageListCopy_File, FeatDageDuanCopy_File, FeatDageGageCopy_File,
        FeatBeadCopy_File,     FeatHonoCopy_File};
    int page = gFeatPop.gPopPageCurr;
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\User\\", "Temp.txt");
    // The tests run from left to right, so the table is not indexed with a bad page and nothing is
    // exported to an empty path.
    int ok = page >= 0 && page < FEAT_PAGES && path[0] != 0 && kCopy[page](path);
    if (ok) {
        gFeatPop.gPopPush[FEAT_PUSH_COPY].On = 1;
        FeatPush_Draw(dc, FEAT_PUSH_COPY, 1);
        // The path is tidied in a copy for display; the viewer further down gets the path exactly
        // as the file was written.
        char shown[MAX_PATH];
        snprintf(shown, sizeof shown, "%s", path);
        GnawPathCase_Tidy(shown);
        snprintf(gFeatCopyLine.text, sizeof gFeatCopyLine.text, "%.*s", FEAT_COPY_TEXT_MOST, shown);
        FeatCopyLine_Show(dc, 1);
        PlayBack_Voice("VubCard.wav");
        // The viewer's result becomes the command's result; the light and the status line stay
        // even if it fails.
        ok = BaseTextOut_LEARNER(path);
    }
    return FuncFail_Flag(ok, "FeatPushCopy_Echo");
}

// The copy command is offered on a page with rows; on an outline page only
// from 10 per cent mastered.
static int FeatPushCopySet_Valid(HDC dc) {
    // For pages 3, 4 and 5 in this order: the setting with the outline's word total, then the one
    // with the words mastered.
    static const char* const kOutline[3][2] = {{"[成绩中考大纲词数]", "[成绩中考掌握词数]"},
                                               {"[成绩高考大纲词数]", "[成绩高考掌握词数]"},
                                               {"[成绩考研大纲词数]", "[成绩考研掌握词数]"}};
    int page = gFeatPop.gPopPageCurr;
    int allowed = 0;
    if (page >= 3 && page <= 5) {
        unsigned long total = FeatConfig_Number(kOutline[page - 3][0]);
        unsigned long mastered = FeatConfig_Number(kOutline[page - 3][1]);
        // Works in thousandths and cuts down to whole per cent: 160 of 1600 gives 160005 / 1600 =
        // 100, then 10, and is allowed; 159 gives 99, then 9, and is not. The test for 0 comes
        // first to guard the division.
        allowed = total != 0 && (mastered * 1000 + 5) / total / 10 >= 10;
    } else {
        // Relies on the total set by the page's first showing, so this function has to run after
        // it.
        allowed = FeatList_Total() >= 1;
    }
    WinPush* push = gFeatPop.gPopPush;
    push[FEAT_PUSH_COPY].Enabled = allowed;
    push[FEAT_PUSH_COPY].On = 0;
    FeatPush_Draw(dc, FEAT_PUSH_COPY, 1);
    // This button needs the copy permission as well, and exists on pages 3 to 6 alone.
    push[FEAT_PUSH_XAT].Enabled = allowed && page >= 3 && page <= 6;
    FeatPush_Draw(dc, FEAT_PUSH_XAT, 1);
    return FuncFail_Flag(1, "FeatPushCopySet_Valid");
}

// ---------------------------------------------------------------------------
// [SECTION] Pages and tabs

static int FeatPageFirst_Show(HDC dc, int page) {
    // First showing of a page chosen by its tab. Page 9 has no case because FeatPush_Act opens it
    // itself. No page number is passed on, so gPopPageCurr must already be set;
    // FeatRushPage_Paint, for instance, refuses to paint unless it is 2.
    switch (page) {
    case 0: return FeatCastFirst_Show(dc);
    case 1: return FeatDietFirst_Show(dc);
    case 2: return FeatRushFirst_Show(dc);
    case 3:
    case 4:
    case 5:
    case 6: return FeatDageListFirst_Show(dc);
    case 7: return FeatDageGageFirst_Show(dc);
    case 8: return FeatBeadPage_Show(dc);
    default: return 0;
    }
}

// Repaints the current page from the list state as it stands, for WM_PAINT and scrolling, whereas
// the first showings set that state anew. Pages 3 to 6 open through one function, but page 6 is
// painted by its own.
void FeatPage_Paint(HDC dc) {
    switch (gFeatPop.gPopPageCurr) {
    case 0: FeatCastPage_Paint(dc); break;
    case 1: FeatDietPage_Paint(dc); break;
    case 2: FeatRushPage_Paint(dc); break;
    case 3:
    case 4:
    case 5: FeatDageListPage_Paint(dc); break;
    case 6: FeatDageDuanPage_Paint(dc); break;
    case 7: FeatDageGagePage_Paint(dc); break;
    case 8: FeatBeadPage_Paint(dc); break;
    case 9: FeatHonoPage_Paint(dc); break;
    default: break;
    }
}

// A tab becomes the current page's: disabled, the others enabled again.
static void FeatTab_Select(HDC dc, int tab) {
    WinPush* push = gFeatPop.gPopPush;
    // Set before the page is shown, since the page functions go by it.
    gFeatPop.gPopPageCurr = tab;
    push[tab].Enabled = 0;
    FeatPush_Draw(dc, tab, push[tab].Up);
    for (int i = 0; i < FEAT_TABS; i++) {
        // Skips tabs already enabled, so that just those which change are drawn, normally the tab
        // of the page being left.
        if (i == tab || push[i].Enabled) continue;
        push[i].Enabled = 1;
        FeatPush_Draw(dc, i, 1);
    }
    // Stays while the page is being prepared; FeatPushClick_Echo sets the arrow again on success
    // and on failure.
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
}

// The action of a released entry; 0 only for a failed first showing of
// the monthly statistics, and 2 when the window closed.
static int FeatPush_Act(HDC dc, int h) {
    WinPush* push = gFeatPop.gPopPush;
    if (h < FEAT_TABS) {
        int shown = FeatPageFirst_Show(dc, h);
        // Page 0 is the one whose failure is reported; for the other tabs the result of the
        // showing is ignored.
        return h != 0 || shown;
    }
    switch (h) {
    case 9:
        LoonHonoBank_Fill();
        gFeatPop.gPopPageCurr = 9;
        FeatHonoBank_Ready();
        FeatHonoPage_Show(dc);
        return 1;
    // The window is gone after this call. The 2 tells the caller to leave its device context and
    // the button state alone.
    case FEAT_PUSH_CLOSE: FeatExit_Echo(); return 2;
    case FEAT_PUSH_COPY: FeatPushCopy_Echo(dc); return 1;
    case FEAT_PUSH_PHONE:
    case FEAT_PUSH_MEAN:
        // The state was already switched by FeatPushClick_Echo, so the new one is saved. The
        // repaint applies to page 8 alone.
        LoonConfig_Save(h == FEAT_PUSH_PHONE ? "[成绩音标]" : "[成绩词义]", push[h].On ? "On" : "Off");
        if (gFeatPop.gPopPageCurr == 8) FeatBeadPage_Paint(dc);
        return 1;
    default: return 1;
    }
}

// Carries out the button in gPopPushDown, whether it was held by the mouse or set by
// FeatTab_Click. A tab runs in a fixed order: select, hide the check boxes, show the page, set the
// copy button, store the page.
static int FeatPushClick_Echo(HDC dc) {
    int h = gFeatPop.gPopPushDown;
    if (h < 0 || h >= FEAT_PUSH_COUNT) return FuncFail_Flag(0, "FeatPushClick_Echo");
    // Rows per page are 0 only until the first page was shown: the stored
    // page opens silently.
    if (FeatList_Rows() != 0) PlayBack_Voice("IDW_BUUP");
    WinPush* push = gFeatPop.gPopPush;
    int tab = h < FEAT_TABS;
    if (tab) FeatTab_Select(dc, h);
    if (h >= FEAT_PUSH_PHONE && h <= FEAT_PUSH_XAT) push[h].On = !push[h].On;
    FeatPush_Draw(dc, h, 1);
    if (tab) {
        // Both check boxes are off the screen before the new page is shown, whichever tab was
        // chosen.
        push[FEAT_PUSH_PHONE].Enabled = push[FEAT_PUSH_MEAN].Enabled = 0;
        FeatPushHide_Draw(dc, FEAT_PUSH_PHONE);
        FeatPushHide_Draw(dc, FEAT_PUSH_MEAN);
    }
    int acted = FeatPush_Act(dc, h);
    if (acted == 2) return 1;
    if (!acted) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
        return FuncFail_Flag(0, "FeatPushClick_Echo");
    }
    if (tab) {
        // After the showing, because the permission depends on the new page's row total.
        FeatPushCopySet_Valid(dc);
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
        // Stored after a successful showing, so that FeatStored_Page finds this tab at the next
        // opening. Page 9 is not reached through a tab and is not stored.
        char page[12];
        snprintf(page, sizeof page, "%d", h);
        LoonConfig_Save(FEAT_PAGE_KEY, page);
    }
    gFeatPop.gPopPushDown = -1;
    return FuncFail_Flag(1, "FeatPushClick_Echo");
}

// Holds a tab and releases it, as a click on it does.
static void FeatTab_Click(HDC dc, int tab) {
    // The Tab key and the opening of the window use this, so a page is switched in the same way
    // without a mouse press.
    gFeatPop.gPopPushDown = tab;
    FeatPushClick_Echo(dc);
}

// ---------------------------------------------------------------------------
// [SECTION] Opening, closing and painting the window

int Feat_Start(HWND owner) {
    // One window at a time: a second call returns 0 and leaves the open window as it is.
    if (gFeatOpen) return FuncFail_Flag(0, "Feat_Start");
    // A position relative to the main window, turned into screen coordinates because a popup is
    // placed on the screen.
    int x = 115, y = 63;
    SysMainToScreen_Coor(&x, &y);
    // WM_CREATE is handled inside this call. When Feat_On_Create returns -1, the result here is
    // null and gFeatOpen stays 0.
    HWND wnd = CreateWindowExA(0, FEAT_CLASS_NAME, "学习成绩",
                               WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, x,
                               y, FEAT_WIDTH, FEAT_HEIGHT, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (wnd == nullptr) return FuncFail_Flag(0, "Feat_Start");
    gFeatWnd = wnd;
    gFeatOpen = 1;
    SetFocus(wnd);
    HWND main = HookMainWnd_Take();
    // Sent once the state is complete, so a handler that asks already finds the window open.
    if (main != nullptr) SendMessageA(main, WM_COMMAND, FEAT_NOTIFY_OPENED, 0);
    return FuncFail_Flag(1, "Feat_Start");
}

// Closing from outside. Returns 0 when no window was open and 1 otherwise, whatever the cleanup
// reports.
int Feat_End() {
    if (!gFeatOpen) return 0;
    FeatExit_Echo();
    return 1;
}

// The common way out for the close button, Escape, WM_CLOSE and Feat_End: deletes the working
// tables, frees the skin, destroys the window and tells the main window.
int FeatExit_Echo() {
    if (!gFeatOpen) return FuncFail_Flag(0, "FeatExit_Echo");
    for (const char* name : kFeatTables) {
        char path[MAX_PATH];
        if (FeatTable_Path(name, path)) FileExist_Delete(path);
    }
    if (gFeatPop.gPopScrollBar != nullptr) DestroyWindow(gFeatPop.gPopScrollBar);
    gFeatPop.gPopScrollBar = nullptr;
    int ok = gFeatSkin != nullptr && DeleteObject(gFeatSkin);
    gFeatSkin = nullptr;
    // The handle is kept in a local and the shared state cleared before DestroyWindow, so that a
    // call arriving meanwhile finds the window closed and does not start a second cleanup.
    HWND wnd = gFeatWnd;
    gFeatWnd = nullptr;
    gFeatOpen = 0;
    gFeatCopyLine.shown = 0;
    DestroyWindow(wnd);
    HWND main = HookMainWnd_Take();
    if (main != nullptr) SendMessageA(main, WM_COMMAND, FEAT_NOTIFY_CLOSED, 0);
    return FuncFail_Flag(ok, "FeatExit_Echo");
}

// The stored page when it is a decimal number 0 to 8, else 0.
static int FeatStored_Page() {
    char value[LOON_CONFIG_TEXT_LEN + 1];
    if (!LoonConfig_Read(FEAT_PAGE_KEY, value) || value[0] == 0) return 0;
    char* end = nullptr;
    long page = strtol(value, &end, 10);
    // The whole text must be the number: "3" gives 3, while "3x" leaves a rest and gives 0, as
    // does "9", which is beyond the last tab.
    return *end == 0 && page >= 0 && page < FEAT_TABS ? (int)page : 0;
}

// Without its skin the window cannot show anything: creation fails.
static LRESULT Feat_On_Create(HWND wnd) {
    // Set here already, as CreateWindowExA has not yet returned to Feat_Start.
    gFeatWnd = wnd;
    gFeatSkin = nullptr;
    // 0 - 1 makes -1, the answer to WM_CREATE that stops the creation of the window.
    if (!BaseLoad_Bitmap(FEAT_SKIN_RESOURCE, &gFeatSkin)) return FuncFail_Flag(0, "Feat_On_Create") - 1;
    HWND bar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 573, 100, 14, 273, wnd,
                               (void*)(intptr_t)FEAT_SCROLL_ID, GetModuleHandleA(nullptr), nullptr);
    // The skin has to be freed here: gFeatOpen is still 0, so FeatExit_Echo would do nothing.
    if (bar == nullptr) {
        DeleteObject(gFeatSkin);
        gFeatSkin = nullptr;
        return FuncFail_Flag(0, "Feat_On_Create") - 1;
    }
    gFeatPop.gPopScrollBar = bar;
    gFeatPop.gPopPageRect = {FEAT_L, FEAT_T, FEAT_R, FEAT_B};
    // Rows at 0 mark that no page was shown yet, which keeps the first page's opening silent.
    gFeatPop.gPopList[POP_LIST_ROWS] = gFeatPop.gPopList[POP_LIST_CURR] = 0;
    gFeatPop.gPopList[POP_LIST_TOTAL] = gFeatPop.gPopList[POP_LIST_TOP] = 0;
    gFeatPop.gPopPageCurr = FeatStored_Page();
    FeatPush_Init();
    gFeatCopyLine.shown = 0;
    // Posted, not sent: the first page is loaded when the message loop gets to it, after the
    // creation is complete. The page to open waits in gPopPageCurr.
    PostMessageA(wnd, WM_COMMAND, FEAT_COMMAND_START, 0);
    FuncFail_Report(1, "Feat_On_Create");
    return 0;
}

static LRESULT Feat_On_Command(HWND wnd, int id) {
    if (id != FEAT_COMMAND_START) return 0;
    // Paints the window first, so that its frame and buttons are on screen while the page is
    // prepared.
    UpdateWindow(wnd);
    int page = gFeatPop.gPopPageCurr;
    if (page < 0 || page >= FEAT_TABS) return 0;
    HDC dc = GetDC(wnd);
    FeatTab_Click(dc, page);
    ReleaseDC(wnd, dc);
    return 0;
}

// Paints from the back to the front: the background wipes everything, and the status line comes
// last because a long path lies over the row counters.
static LRESULT Feat_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    FeatBack_Restore(dc, 0, 0, FEAT_WIDTH, FEAT_HEIGHT);
    FeatPageHead_Paint(dc);
    for (int i = 0; i < gFeatPop.gPopPushCount; i++) FeatPush_Draw(dc, i, 1);
    FeatPageSum_Show(dc);
    FeatPage_Paint(dc);
    FeatUserLine_Paint(dc);
    FeatCopyLine_Paint(dc);
    EndPaint(wnd, &ps);
    return 0;
}

// ---------------------------------------------------------------------------
// [SECTION] Mouse

static LRESULT FeatPushDown_Echo(HWND wnd, int x, int y) {
    // Forgets an earlier press first, so a press on empty ground leaves no button to be released.
    gFeatPop.gPopPushDown = -1;
    for (int i = 0; i < gFeatPop.gPopPushCount; i++) {
        const WinPush& push = gFeatPop.gPopPush[i];
        // Disabled entries are passed over, which is why the place shared by the last tab and the
        // honours tab answers for the former alone.
        if (!push.Enabled || !FeatPoint_In(push.Rect, x, y)) continue;
        gFeatPop.gPopPushDown = i;
        HDC dc = GetDC(wnd);
        FeatPush_Draw(dc, i, 0);
        ReleaseDC(wnd, dc);
        // Pressing gives just the sunken sprite and a sound; the action waits for the release.
        PlayBack_Voice("IDW_BUDN");
        break;
    }
    return 0;
}

static LRESULT FeatPushUp_Echo(HWND wnd) {
    if (gFeatPop.gPopPushDown < 0) return 0;
    HDC dc = GetDC(wnd);
    FeatPushClick_Echo(dc);
    // The released button may have been the close button, in which case the window no longer
    // exists.
    if (IsWindow(wnd)) ReleaseDC(wnd, dc);
    return 0;
}

// A held entry the pointer has left is let go: the release then does
// nothing.
static void FeatPushLeave_Check(HWND wnd, int x, int y) {
    int down = gFeatPop.gPopPushDown;
    if (down < 0 || down >= gFeatPop.gPopPushCount || FeatPoint_In(gFeatPop.gPopPush[down].Rect, x, y)) return;
    HDC dc = GetDC(wnd);
    FeatPush_Draw(dc, down, 1);
    ReleaseDC(wnd, dc);
    // FeatPushUp_Echo returns at once on -1, and coming back with the mouse button still down does
    // not press the entry again.
    gFeatPop.gPopPushDown = -1;
}

static LRESULT Feat_On_MouseMove(HWND wnd, int x, int y) {
    // Kept for Feat_On_SetCursor, since WM_SETCURSOR carries no coordinates.
    gQivMousePos.x = x;
    gQivMousePos.y = y;
    FeatPushLeave_Check(wnd, x, y);
    return 0;
}

// Shows the host's hand over an enabled button and the arrow elsewhere, also when the host has no
// hand to give. It uses the position of the last WM_MOUSEMOVE.
static LRESULT Feat_On_SetCursor() {
    for (int i = 0; i < gFeatPop.gPopPushCount; i++) {
        const WinPush& push = gFeatPop.gPopPush[i];
        if (!push.Enabled || !FeatPoint_In(push.Rect, gQivMousePos.x, gQivMousePos.y)) continue;
        HCURSOR hand = HookHostHand_Take();
        if (hand != nullptr) {
            SetCursor(hand);
            return 0;
        }
    }
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    return 0;
}

// ---------------------------------------------------------------------------
// [SECTION] Scrolling, keys and the window's messages

// The first visible row within 0 .. total - 1; when it moved from the
// bar's position, the bar follows and the page is repainted.
static void FeatTop_Clamp(HDC dc, int top) {
    int total = FeatList_Total();
    // The upper limit comes first: with a total of 0 it gives -1, which the next line raises to 0.
    if (top > total - 1) top = total - 1;
    if (top < 0) top = 0;
    FeatList_Top() = top;
    HWND bar = gFeatPop.gPopScrollBar;
    // The bar still has the position last set, even while its thumb is dragged, so an equal value
    // means that the page already shows this top.
    if (top == GetScrollPos(bar, SB_CTL)) return;
    SetScrollPos(bar, SB_CTL, top, TRUE);
    FeatPage_Paint(dc);
}

static LRESULT Feat_On_VScroll(HWND wnd, HWND bar, int code, int position) {
    // Messages from a window's own borders carry no bar handle; those are ignored along with other
    // controls.
    if (bar == nullptr || bar != gFeatPop.gPopScrollBar) return 0;
    int top = FeatList_Top(), total = FeatList_Total(), rows = FeatList_Rows();
    switch (code) {
    case SB_LINEUP:
        if (top > 0) top--;
        break;
    case SB_LINEDOWN:
        if (top < total - 1) top++;
        break;
    // A page step keeps one row in view: with 3 rows and top 4, page down goes to 6, which was the
    // last row shown. Overshoot at either end is left to FeatTop_Clamp.
    case SB_PAGEUP: top -= rows - 1; break;
    case SB_PAGEDOWN: top += rows - 1; break;
    case SB_THUMBTRACK: top = position; break;
    default: return 0;
    }
    HDC dc = GetDC(wnd);
    FeatTop_Clamp(dc, top);
    ReleaseDC(wnd, dc);
    return 0;
}

static int FeatListHomeEnd_Key(HDC dc, int key) {
    int page = gFeatPop.gPopPageCurr;
    if (page < 0 || page >= FEAT_TABS) return 0;
    int before = FeatList_Top();
    // End leaves room below the last row: 20 rows in all with 10 to a page give 20 - 8 = 12, so
    // rows 12 to 19 are followed by two empty places. With 3 to a page it gives 19, the last row
    // at the top.
    int top = key == VK_HOME ? 0 : FeatList_Total() - (FeatList_Rows() - 2);
    int total = FeatList_Total();
    if (top > total - 1) top = total - 1;
    if (top < 0) top = 0;
    // Nothing is repainted when the list is already there.
    if (top == before) return 0;
    FeatList_Top() = top;
    FeatPage_Paint(dc);
    SetScrollPos(gFeatPop.gPopScrollBar, SB_CTL, top, TRUE);
    return 1;
}

static LRESULT Feat_On_Key(HWND wnd, int key, int down) {
    // Runs for key down and key up alike and before the other tests, as gBaseCtrlUp and
    // gBaseShiftUp are read below.
    BaseShiftCtrl_Key(key, down);
    int ctrl = !gBaseCtrlUp;
    int page = gFeatPop.gPopPageCurr;
    if (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT) {
        // Scroll keys act on key down, so holding one keeps scrolling. The commands further down
        // act on release and run once however long the key is held; Ctrl must still be down at
        // that moment.
        if (down) ListKey_Scroll(wnd, key, FeatList_Total(), gFeatPop.gPopScrollBar);
        return 0;
    }
    if (key == VK_ESCAPE) {
        // Handled before GetDC, because the window does not survive this call.
        if (down) FeatExit_Echo();
        return 0;
    }
    HDC dc = GetDC(wnd);
    if (ctrl && (key == VK_HOME || key == VK_END)) {
        if (!down) FeatListHomeEnd_Key(dc, key);
    } else if (key == VK_TAB) {
        // Tab moves forward and Shift+Tab back, both around the ends: forward from the last tab
        // gives 0, back from 0 gives FEAT_TABS - 1.
        if (!down && page >= 0 && page < FEAT_TABS)
            FeatTab_Click(dc, gBaseShiftUp ? (page + 1) % FEAT_TABS : (page + FEAT_TABS - 1) % FEAT_TABS);
    } else if (ctrl && key == 'C') {
        if (!down) FeatPushCopy_Echo(dc);
    } else if (ctrl && key == 'X') {
        if (!down) FeatTempStudyTypeTo_Text();
    }
    ReleaseDC(wnd, dc);
    return 0;
}

// Equal smallest and largest sizes fix the window's size in spite of its sizing frame. This
// message comes before WM_CREATE, so no window state may be used here.
static LRESULT Feat_On_MinMax(LPARAM lParam) {
    MINMAXINFO* info = (MINMAXINFO*)lParam;
    info->ptMaxSize = {FEAT_WIDTH, FEAT_HEIGHT};
    info->ptMaxPosition = {90, 67};
    info->ptMinTrackSize = {FEAT_WIDTH, FEAT_HEIGHT};
    info->ptMaxTrackSize = {FEAT_WIDTH, FEAT_HEIGHT};
    return 0;
}

LRESULT FeatWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Taken apart for every message, but meaningful just for the mouse messages that use them.
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_CREATE: return Feat_On_Create(wnd);
    case WM_PAINT: return Feat_On_Paint(wnd);
    // Not passed on: DefWindowProcA would destroy the window without the cleanup in FeatExit_Echo.
    case WM_CLOSE: FeatExit_Echo(); return 0;
    case WM_SETCURSOR: return Feat_On_SetCursor();
    case WM_GETMINMAXINFO: return Feat_On_MinMax(lParam);
    case WM_KEYDOWN: return Feat_On_Key(wnd, (int)wParam, 1);
    case WM_KEYUP: return Feat_On_Key(wnd, (int)wParam, 0);
    case WM_CHAR:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 0;
    case WM_COMMAND: return Feat_On_Command(wnd, LOWORD(wParam));
    // For a scroll bar control lParam is its handle. The thumb position is the high word of
    // wParam, read as a signed 16-bit number.
    case WM_VSCROLL: return Feat_On_VScroll(wnd, (HWND)lParam, LOWORD(wParam), (short)HIWORD(wParam));
    case WM_MOUSEMOVE: return Feat_On_MouseMove(wnd, x, y);
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as an ordinary press, so quick clicking loses
    // none.
    case WM_LBUTTONDBLCLK: return FeatPushDown_Echo(wnd, x, y);
    case WM_LBUTTONUP: return FeatPushUp_Echo(wnd);
    default: return DefWindowProcA(wnd, message, wParam, lParam);
    }
}
