// The help window: opening and closing, the exit button, keys, mouse,
// scrolling and painting.
#include "help/help_window.h"

#include <cstdio>

#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/ui/hooks_ui.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_coor.h"
#include "help/help_menu.h"
#include "help/help_page.h"
#include "platform/win_ctrl.h"
#include "platform/win_gdi.h"
#include "platform/win_res.h"
#include "platform/win_window.h"

// Runs the help window from creation to teardown and turns its messages into calls on the tree and
// the page. Help_Start creates the window; Help_On_Create loads the bitmaps, makes the scroll bars
// and posts a start command, which shows the window and builds the tree and first page. Later
// input goes through Help_On_Input, where the exit button gets a click before the tree does. The
// button, Escape and WM_CLOSE all end in HelpExit_Echo. The state is global, so only one help
// window can be open at a time.
int gHelpOpen = 0;
HWND gHelpWnd = nullptr;
PopShare gHelpPop = {};
HBITMAP gHelpFaceBmp = nullptr, gHelpPictBmp = nullptr;

static void HelpCursor_Set(const char* which) { SetCursor(LoadCursorA(nullptr, which)); }

// ---------------------------------------------------------------------------
// The exit button

int HelpPush_Prep() {
    for (WinPush& push : gHelpPop.gPopPush) push.Enabled = push.Up = push.On = 1;
    gHelpPop.gPopPush[0].Rect = InclusiveRect{108, 24, 157, 43};
    gHelpPop.gPopPush[0].On = 0;
    gHelpPop.gPopPushCount = 1;
    gHelpPop.gPopPushDown = -1;
    return 1;
}

int HelpPush_Draw(HDC dc, int entry, int up) {
    if (entry < 0 || entry >= gHelpPop.gPopPushCount) return 0;
    WinPush& push = gHelpPop.gPopPush[entry];
    push.Up = up;
    // Pressed is tested before hover, so a held button looks pressed whatever On says. The three
    // pictures are 50 by 20, the size of the button, at a pitch of 51.
    int left = push.Up == 0 ? 833 : push.On == 1 ? 782 : 731;
    return BaseDrawBmpPart_Out(dc, gHelpPictBmp, push.Rect.left, push.Rect.top, left, 2, left + 49, 21);
}

static int HelpPush_In(const WinPush& push, int x, int y) {
    return x >= push.Rect.left && x <= push.Rect.right && y >= push.Rect.top && y <= push.Rect.bottom;
}

// Only marks and draws the press; the action waits for HelpPush_Up. The result 1 keeps the click
// from going on to the tree.
int HelpPush_Down(HDC dc, int x, int y) {
    gHelpPop.gPopPushDown = -1;
    for (int i = 0; i < gHelpPop.gPopPushCount; i++) {
        if (!gHelpPop.gPopPush[i].Enabled || !HelpPush_In(gHelpPop.gPopPush[i], x, y)) continue;
        gHelpPop.gPopPushDown = i;
        HelpPush_Draw(dc, i, 0);
        HookPlayBack_Voice("IDW_BUDN");
        return 1;
    }
    return 0;
}

// The position is not tested here, because HelpPush_Move has already dropped a press whose pointer
// left the button.
int HelpPush_Up(HDC dc, int x, int y) {
    int down = gHelpPop.gPopPushDown;
    if (down < 0 || down >= gHelpPop.gPopPushCount) return 0;
    HelpPush_Draw(dc, down, 1);
    HookPlayBack_Voice("IDW_BUUP");
    gHelpPop.gPopPushDown = -1;
    // Comes last, since closing frees the button picture and destroys the window that dc belongs
    // to.
    if (down == 0) HelpExit_Echo();
    return 1;
}

int HelpPush_Move(HDC dc, int x, int y) {
    int down = gHelpPop.gPopPushDown;
    if (down >= 0) {
        // A held button left is dropped: its release does nothing.
        if (!HelpPush_In(gHelpPop.gPopPush[down], x, y)) {
            gHelpPop.gPopPushDown = -1;
            HelpPush_Draw(dc, down, 1);
        }
        // On is not updated while a button is held; the next move after the press is dropped
        // brings it up to date.
        return 1;
    }
    WinPush& exit = gHelpPop.gPopPush[0];
    int on = HelpPush_In(exit, x, y);
    if (on != exit.On) {
        exit.On = on;
        HelpPush_Draw(dc, 0, 1);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Opening and closing

int Help_Start(HWND owner, const char* topic) {
    if (gHelpOpen) return 0;
    snprintf(gShareText, sizeof gShareText, "%.250s", topic != nullptr ? topic : "");
    int x = HELP_LEFT, y = HELP_TOP;
    SysMainToScreen_Coor(&x, &y);
    HelpCursor_Set(MAKEINTRESOURCEA(IDC_WAIT));
    // WM_CREATE is handled inside this call, so Help_On_Create runs while gHelpWnd is still null
    // and gHelpOpen still 0. If it returns -1, the result here is null and both stay unset, so a
    // later start can try again.
    HWND wnd = CreateWindowExA(0, HELP_CLASS_NAME, HELP_TITLE,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, x, y, HELP_WIDTH,
                               HELP_HEIGHT, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    HelpCursor_Set(MAKEINTRESOURCEA(IDC_ARROW));
    int ok = wnd != nullptr;
    if (ok) {
        gHelpWnd = wnd;
        gHelpOpen = 1;
    }
    return FuncFail_Flag(ok, "Help_Start");
}

int HelpIfOpen_Exit() {
    if (!gHelpOpen) return 0;
    HelpExit_Echo();
    return 1;
}

// Clearing the handle makes a second call do nothing, which lets HelpParts_Free run at any stage.
static void HelpBar_Destroy(HWND* bar) {
    if (*bar != nullptr) DestroyWindow(*bar);
    *bar = nullptr;
}

static void HelpObject_Delete(HGDIOBJ* object) {
    if (*object != nullptr) DeleteObject(*object);
    *object = nullptr;
}

static void HelpDC_Delete(HDC* dc) {
    if (*dc != nullptr) DeleteDC(*dc);
    *dc = nullptr;
}

// Frees whatever exists, so a window whose creation stopped half-way goes
// as cleanly as a whole one.
static void HelpParts_Free() {
    HelpBar_Destroy(&gHelpPop.gPopScrollBar);
    HelpBar_Destroy(&gHelpTreeBar);
    HelpBar_Destroy(&gHelpTreeHBar);
    HelpObject_Delete((HGDIOBJ*)&gHelpFaceBmp);
    HelpObject_Delete((HGDIOBJ*)&gHelpPictBmp);
    // The device contexts go before the bitmaps, because GDI does not delete a bitmap still
    // selected into one.
    HelpDC_Delete(&gHelpMemoDC);
    HelpDC_Delete(&gHelpPageDC);
    HelpObject_Delete((HGDIOBJ*)&gHelpMemoBmp);
    HelpObject_Delete((HGDIOBJ*)&gHelpPageBmp);
}

int HelpExit_Echo() {
    HelpParts_Free();
    HWND wnd = gHelpWnd;
    // Cleared before DestroyWindow, so a call that came back in during the destruction would not
    // destroy the window twice.
    gHelpWnd = nullptr;
    if (wnd != nullptr) DestroyWindow(wnd);
    char path[MAX_PATH];
    HelpMenuFile_Path(path);
    if (path[0] != 0 && BaseFile_Exist(path)) BaseFile_Delete(path);
    // Cleared before the notice: SendMessageA returns only after the main window has handled it,
    // and Help_Start refuses to open while this is 1.
    gHelpOpen = 0;
    HWND main = HookMainWnd_Take();
    if (main != nullptr) SendMessageA(main, WM_COMMAND, HELP_NOTIFY_CLOSED, 0);
    return FuncFail_Flag(1, "HelpExit_Echo");
}

// ---------------------------------------------------------------------------
// The window procedure

static HWND HelpBar_Make(HWND wnd, DWORD style, int x, int y, int w, int h, int id) {
    return CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, wnd, (void*)(intptr_t)id,
                           GetModuleHandleA(nullptr), nullptr);
}

// A part that cannot be made ends the creation: the window is not made, so
// Help_Start returns 0 and the frame's "帮助" stays usable.
static LRESULT Help_On_Create(HWND wnd) {
    int ok = BaseLoad_Bitmap(HELP_FACE_BITMAP, &gHelpFaceBmp) && BaseLoad_Bitmap(HELP_PICT_BITMAP, &gHelpPictBmp);
    gHelpLineLeft = 19;
    gHelpLineTop = 60;
    gHelpPop.gPopPageRect = InclusiveRect{HELP_TREE_LEFT, HELP_TREE_TOP, HELP_TREE_RIGHT, HELP_TREE_BOTTOM};
    if (ok) {
        gHelpPop.gPopScrollBar = HelpBar_Make(wnd, SBS_VERT, 656, 18, 14, 450, HELP_PAGE_BAR_ID);
        for (int& value : gHelpPop.gPopList) value = 0;
        gHelpTreeBar = HelpBar_Make(wnd, SBS_VERT, 146, 56, 14, 398, HELP_TREE_BAR_ID);
        gHelpTreeHigh = gHelpTreeSpan = gHelpTreeTop = 0;
        gHelpTreeHBar = HelpBar_Make(wnd, 0, 1, 454, 145, 14, HELP_TREE_HBAR_ID);
        gHelpTreeWide = gHelpTreeHSpan = gHelpTreeLeft = 0;
        ok = gHelpPop.gPopScrollBar != nullptr && gHelpTreeBar != nullptr && gHelpTreeHBar != nullptr;
    }
    if (!ok) {
        HelpParts_Free();
        FuncFail_Flag(0, "Help_On_Create");
        // On -1 CreateWindowExA destroys the window and returns null. HelpExit_Echo is not run on
        // this path, so the parts are freed here.
        return -1;
    }
    HelpPush_Prep();
    gHelpPop.gPopDownPos.x = -1;
    // Posted, not sent, so it is handled after CreateWindowExA has returned and Help_Start has set
    // its globals.
    PostMessageA(wnd, WM_COMMAND, HELP_COMMAND_START, 0);
    FuncFail_Flag(1, "Help_On_Create");
    return 0;
}

static void Help_On_Command(HWND wnd, HDC dc, int id) {
    if (id != HELP_COMMAND_START) return;
    ShowWindow(wnd, SW_SHOWNORMAL);
    // Paints the face at once, before the building below. The page height is still 0, so
    // HelpPage_Blit copies nothing yet.
    UpdateWindow(wnd);
    HelpCursor_Set(MAKEINTRESOURCEA(IDC_WAIT));
    // The order matters: the table is written before the tree is drawn from it, and HelpPage_Paint
    // sets the height without which HelpPage_Blit returns at once.
    HelpMenuFile_Prep();
    HelpMemoBmp_Make(dc);
    HelpMenuPageMemo_Prep(dc);
    HelpMenu_Blit(dc);
    HelpPage_Paint(dc);
    HelpPage_Blit(dc);
    HelpCursor_Set(MAKEINTRESOURCEA(IDC_ARROW));
}

static void Help_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    BaseDrawBmpPart_Out(dc, gHelpFaceBmp, 0, 0, 0, 0, HELP_WIDTH, HELP_HEIGHT);
    HelpMenu_Blit(dc);
    HelpPage_Blit(dc);
    for (int i = 0; i < gHelpPop.gPopPushCount; i++) HelpPush_Draw(dc, i, 1);
    EndPaint(wnd, &ps);
}

static void Help_On_Key(HWND wnd, HDC dc, int key, int down) {
    BaseShiftCtrl_Key(key, down);
    switch (key) {
    case VK_DOWN:
    case VK_UP:
    case VK_NEXT:
    case VK_PRIOR:
        // Acts on key down, which Windows repeats while a key is held, so scrolling goes on; Tab
        // and Enter act on release, once per press.
        if (down) ListKey_Scroll(wnd, key, gHelpPop.gPopList[POP_LIST_TOTAL], gHelpPop.gPopScrollBar);
        break;
    case VK_TAB:
        if (!down) HelpMenuTab_Echo(dc);
        break;
    case VK_RETURN:
        if (!down) HelpMenuEnter_Echo(dc);
        break;
    case VK_ESCAPE:
        if (down) HelpExit_Echo();
        break;
    default: break;
    }
}

static void Help_On_SetCursor(HDC dc) {
    // WM_SETCURSOR carries no coordinates, so the position stored by the last WM_MOUSEMOVE is
    // used.
    int x = gQivMousePos.x, y = gQivMousePos.y, hand = 0;
    for (int i = 0; i < gHelpPop.gPopPushCount; i++)
        if (gHelpPop.gPopPush[i].Enabled && HelpPush_In(gHelpPop.gPopPush[i], x, y)) hand = 1;
    int line, onIcon;
    if (!hand) {
        HelpMenu_MouseIn(dc, x, y, &line, &onIcon);
        hand = line >= 0;
    }
    HCURSOR cursor = hand ? HookHostHand_Take() : nullptr;
    if (cursor != nullptr) SetCursor(cursor);
    else HelpCursor_Set(MAKEINTRESOURCEA(IDC_ARROW));
}

// Equal minimum and maximum track sizes keep the window from being resized in spite of its
// WS_THICKFRAME. This message can arrive before WM_CREATE, so the handler relies on constants
// alone.
static void Help_On_MinMax(MINMAXINFO* info) {
    info->ptMaxSize = POINT{HELP_WIDTH, HELP_HEIGHT};
    info->ptMaxPosition = POINT{HELP_LEFT, HELP_TOP};
    info->ptMinTrackSize = POINT{HELP_WIDTH, HELP_HEIGHT};
    info->ptMaxTrackSize = POINT{HELP_WIDTH, HELP_HEIGHT};
}

// The handlers that draw, each with the window's device context for the
// one message.
static void Help_On_Input(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HDC dc = GetDC(wnd);
    // The casts keep the sign: a word of 0xFFFF becomes -1, not 65535.
    int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    int code = (int)LOWORD(wParam), thumb = (short)HIWORD(wParam);
    switch (message) {
    case WM_COMMAND: Help_On_Command(wnd, dc, code); break;
    case WM_SETCURSOR: Help_On_SetCursor(dc); break;
    case WM_KEYDOWN:
    case WM_KEYUP: Help_On_Key(wnd, dc, (int)wParam, message == WM_KEYDOWN); break;
    case WM_VSCROLL:
        HelpMenuVert_Scroll((HWND)lParam, dc, code, thumb);
        HelpPage_Scroll((HWND)lParam, dc, code, thumb);
        break;
    case WM_HSCROLL: HelpMenuHorz_Scroll((HWND)lParam, dc, code, thumb); break;
    case WM_MOUSEMOVE:
        gQivMousePos.x = x;
        gQivMousePos.y = y;
        HelpPush_Move(dc, x, y);
        break;
    case WM_LBUTTONDOWN:
        if (!HelpPush_Down(dc, x, y)) HelpMenuPageMouse_Down(dc, x, y);
        break;
    case WM_LBUTTONUP:
        if (!HelpPush_Up(dc, x, y)) HelpMenuPageMouse_Up(dc, x, y);
        break;
    default: break;
    }
    ReleaseDC(wnd, dc);
}

LRESULT HelpWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return Help_On_Create(wnd);
    case WM_PAINT: Help_On_Paint(wnd); return 0;
    // Not passed on, as the default handling would destroy the window without freeing the bitmaps
    // or deleting the table file.
    case WM_CLOSE: HelpExit_Echo(); return 0;
    case WM_GETMINMAXINFO: Help_On_MinMax((MINMAXINFO*)lParam); return 0;
    // Returning 1 without the default handling keeps Windows from replacing the cursor just
    // chosen.
    case WM_SETCURSOR: Help_On_Input(wnd, message, wParam, lParam); return 1;
    case WM_COMMAND:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: Help_On_Input(wnd, message, wParam, lParam); return 0;
    case WM_CHAR:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 0;
    default: return DefWindowProcA(wnd, message, wParam, lParam);
    }
}
