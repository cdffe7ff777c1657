// The About window.
#include "frame/with_window.h"

#include <cstring>

#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "core/ui/base_draw.h"
#include "core/base_sys.h"
#include "core/dogs_conf.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "core/ui/sys_coor.h"
#include "library/play_voice.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"

// Runs a small modal-looking popup from one bitmap, with two hand-drawn buttons. With_Start
// creates the window; its WM_CREATE loads the picture and WithPush_Ready fills the button record
// before anything is painted. Mouse messages then go through press, leave and release, which share
// the held entry gPopPushDown (-1 for none). A release of copy goes to WithPushCopy_Echo; a
// release of exit, Escape, WM_CLOSE and With_End all go to WithExit_Echo, the one place that frees
// the picture and resets the state.
int gWithOpen = 0;
HWND gWithWnd = nullptr;
HBITMAP gWithBmp = nullptr;
PopShare gWithPop = {};

// An edition: its owner text, where its copy button stands and the web
// address the button copies. The first row is the standard edition, used
// for any owner text the table does not name.
struct WithEdition {
    const char* owner;
    InclusiveRect copyRect;
    const char* address;
};

// WithEdition_Take falls back on row 0, so the table must keep at least one row. Each address with
// its ending zero must fit the 64 bytes that WithPushCopy_Echo provides.
static const WithEdition kWithEdition[] = {
    {"Orvanta", {195, 181, 224, 193}, "www.orvanta.example.org"},
};

// Both edges belong to the rectangle. The copy rectangle shows the counting: 195 to 224 is 30
// pixels and 181 to 193 is 13.
static const InclusiveRect kWithExitRect = {267, 197, 306, 211};

// Looks in bitmap 142 (left, top of each; the copy looks are 30 by 13,
// the exit looks 41 by 16).
enum { WITH_LOOK_EXIT_UP, WITH_LOOK_EXIT_DOWN, WITH_LOOK_COPY, WITH_LOOK_COPIED, WITH_LOOK_COPY_OFF };
// The order follows the enum, which is used directly as the index: WITH_LOOK_COPIED is 3 and gives
// the look at (117, 266).
static const POINT kWithLook[] = {{2, 266}, {44, 266}, {86, 266}, {117, 266}, {148, 266}};

// Returns a reference into the static table, so it stays valid and nothing has to be freed. A
// failed read of the owner text ends in row 0 as well.
static const WithEdition& WithEdition_Take() {
    char owner[64];
    if (DogsSoftOwner_Take(owner))
        for (const WithEdition& edition : kWithEdition)
            if (strcmp(edition.owner, owner) == 0) return edition;
    return kWithEdition[0];
}

int WithSoftAddr_Take(char* text) {
    // Emptied before the owner is read, so a failure leaves an empty string and not stale bytes.
    text[0] = 0;
    char owner[64];
    int ok = DogsSoftOwner_Take(owner);
    if (ok) strcpy(text, WithEdition_Take().address);
    return FuncFail_Flag(ok, "WithSoftAddr_Take");
}

static int WithPoint_In(const InclusiveRect& r, int x, int y) {
    return DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y);
}

// ---------------------------------------------------------------------------
// Buttons

int WithPush_Ready() {
    // Sets all buttons enabled, up and on; the copy button's On is taken back below, because there
    // 1 means that the address has been copied.
    for (WinPush& push : gWithPop.gPopPush) push.Enabled = push.Up = push.On = 1;
    gWithPop.gPopPush[WITH_PUSH_COPY].Rect = WithEdition_Take().copyRect;
    gWithPop.gPopPush[WITH_PUSH_COPY].On = 0;
    gWithPop.gPopPush[WITH_PUSH_EXIT].Rect = kWithExitRect;
    gWithPop.gPopPushCount = WITH_PUSH_COUNT;
    // A hold left from an earlier opening would otherwise let the first release trigger a button.
    gWithPop.gPopPushDown = -1;
    return FuncFail_Flag(1, "WithPush_Ready");
}

// Stores the new up state and draws the look that follows from it. The copy button has no pressed
// look: its picture depends on Enabled and On alone, so a press changes only the stored state.
int WithPush_Show(HDC dc, int entry, int up) {
    if (entry < 0 || entry >= WITH_PUSH_COUNT) return FuncFail_Flag(0, "WithPush_Show");
    WinPush& push = gWithPop.gPopPush[entry];
    push.Up = up;
    int look, width, height;
    if (entry == WITH_PUSH_COPY) {
        // Disabled wins over copied. On stays 1 after a successful copy until WithPush_Ready runs
        // for the next window.
        look = !push.Enabled ? WITH_LOOK_COPY_OFF : push.On == 1 ? WITH_LOOK_COPIED : WITH_LOOK_COPY;
        width = 30, height = 13;
    } else {
        look = push.Up == 0 ? WITH_LOOK_EXIT_DOWN : WITH_LOOK_EXIT_UP;
        width = 41, height = 16;
    }
    const POINT& from = kWithLook[look];
    // The source corners are inclusive, hence the - 1: the plain copy look runs from (86, 266) to
    // (115, 278).
    int ok = BaseDrawBmpPart_Out(dc, gWithBmp, push.Rect.left, push.Rect.top, from.x, from.y, from.x + width - 1,
                                 from.y + height - 1);
    return FuncFail_Flag(ok, "WithPush_Show");
}

// Takes the first enabled button under the point, shows it pressed and holds it. Nothing is
// carried out before the release.
int WithPush_Down(HDC dc, int x, int y) {
    gWithPop.gPopPushDown = -1;
    for (int i = 0; i < gWithPop.gPopPushCount; i++) {
        const WinPush& push = gWithPop.gPopPush[i];
        if (!push.Enabled || !WithPoint_In(push.Rect, x, y)) continue;
        gWithPop.gPopPushDown = i;
        WithPush_Show(dc, i, 0);
        PlayBack_Voice("IDW_BUDN");
        return 1;
    }
    return 0;
}

// Takes no position: WithPush_Leave has already dropped the hold if the mouse moved off the
// button, so a hold that still exists counts as a click.
int WithPush_Up(HDC dc) {
    int down = gWithPop.gPopPushDown;
    if (down < 0) return 0;
    // Cleared before the action, since the exit action destroys the window and sends messages
    // before it returns.
    gWithPop.gPopPushDown = -1;
    WithPush_Show(dc, down, 1);
    PlayBack_Voice("IDW_BUUP");
    if (down == WITH_PUSH_COPY) return WithPushCopy_Echo(dc);
    return WithExit_Echo();
}

// Once dropped, the hold does not come back when the mouse returns to the button with the key
// still down; a new press is needed.
int WithPush_Leave(HDC dc, int x, int y) {
    int down = gWithPop.gPopPushDown;
    if (down < 0 || WithPoint_In(gWithPop.gPopPush[down].Rect, x, y)) return 0;
    gWithPop.gPopPushDown = -1;
    WithPush_Show(dc, down, 1);
    return 1;
}

// The copied look and the sound come only with an address the clipboard
// took: a refused clipboard must not look like a copy.
int WithPushCopy_Echo(HDC dc) {
    char address[64];
    int ok = WithSoftAddr_Take(address) && BaseClipboardText_Put(gQivMainWnd, address);
    if (ok) {
        PlayBack_Voice("VubCard.wav");
        gWithPop.gPopPush[WITH_PUSH_COPY].On = 1;
        WithPush_Show(dc, WITH_PUSH_COPY, 1);
    }
    return FuncFail_Flag(ok, "WithPushCopy_Echo");
}

// The version text "v3.01": its major digit at (290, 53), its two minor
// digits at (301, 53); the picture holds the "v" and the point.
int WithSoftVexe_Paint(HDC dc) {
    char version[8];
    DogsSoftVers_Take(version);
    // The fixed positions 1 and 3 below are right only for a text of five characters. For "v3.01"
    // they give "3" and "01"; any other length draws no digits.
    int ok = strlen(version) == 5;
    if (ok) {
        char major[2] = {version[1], 0};
        DupeChin11Text_Out(dc, 290, 53, major, RGB(0, 0, 0));
        DupeChin11Text_Out(dc, 301, 53, version + 3, RGB(0, 0, 0));
    }
    return FuncFail_Flag(ok, "WithSoftVexe_Paint");
}

// ---------------------------------------------------------------------------
// Opening and closing

int With_Start(HWND owner) {
    // A second start while the window is open is refused and leaves the open one as it is.
    int ok = !gWithOpen;
    if (ok) {
        int x = WITH_LEFT, y = WITH_TOP;
        SysMainToScreen_Coor(&x, &y);
        HWND wnd = CreateWindowExA(0, WITH_CLASS_NAME, WITH_TITLE,
                                   WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                                   x, y, WITH_WIDTH, WITH_HEIGHT, owner, nullptr, gQivInstance, nullptr);
        // With_On_Create returns -1 when the bitmap cannot be loaded, and CreateWindowExA then
        // gives null. gWithOpen stays 0, so a later start can try again.
        ok = wnd != nullptr;
        if (ok) {
            gWithWnd = wnd;
            gWithOpen = 1;
            ShowWindow(wnd, SW_SHOW);
            UpdateWindow(wnd);
        }
    }
    return FuncFail_Flag(ok, "With_Start");
}

int With_End() {
    if (!gWithOpen) return 0;
    return WithExit_Echo();
}

int WithExit_Echo() {
    // gWithWnd is the guard here, not gWithOpen: it is null before the first start and from the
    // middle of a close onwards.
    if (gWithWnd == nullptr) return FuncFail_Flag(0, "WithExit_Echo");
    if (gWithBmp != nullptr) DeleteObject(gWithBmp);
    gWithBmp = nullptr;
    HWND wnd = gWithWnd;
    // Cleared before DestroyWindow, so a close that arrives through the messages of the
    // destruction stops at the guard above instead of destroying twice.
    gWithWnd = nullptr;
    gWithPop.gPopPushDown = -1;
    DestroyWindow(wnd);
    gWithOpen = 0;
    // Sent last, when the state is already reset, so the main window's handler finds the window
    // closed and could start it again.
    SendMessageA(gQivMainWnd, WM_COMMAND, WITH_NOTIFY_CLOSED, 0);
    return FuncFail_Flag(1, "WithExit_Echo");
}

// ---------------------------------------------------------------------------
// The window procedure

// Without its picture the window is not made (-1 ends the creation).
static LRESULT With_On_Create() {
    if (!BaseLoad_Bitmap(WITH_BITMAP, &gWithBmp)) return -1;
    WithPush_Ready();
    return 0;
}

static void With_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    BaseDrawBmpPart_Out(dc, gWithBmp, 0, 0, 0, 0, WITH_WIDTH, WITH_HEIGHT);
    for (int i = 0; i < gWithPop.gPopPushCount; i++) WithPush_Show(dc, i, 1);
    WithSoftVexe_Paint(dc);
    EndPaint(wnd, &ps);
}

static void With_On_SetCursor() {
    int hand = 0;
    for (int i = 0; i < gWithPop.gPopPushCount; i++) {
        const WinPush& push = gWithPop.gPopPush[i];
        // WM_SETCURSOR carries no coordinates, so the position stored by the last WM_MOUSEMOVE is
        // tested.
        if (push.Enabled && WithPoint_In(push.Rect, gQivMousePos.x, gQivMousePos.y)) hand = 1;
    }
    SetCursor(hand ? gHostHandCursor : LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
}

static void With_On_MinMax(MINMAXINFO* info) {
    info->ptMaxSize = POINT{WITH_WIDTH, WITH_HEIGHT};
    info->ptMaxPosition = POINT{228, 167};
    // Equal smallest and largest track sizes keep the window at 344 by 266, although its style has
    // a sizing frame.
    info->ptMinTrackSize = POINT{WITH_WIDTH, WITH_HEIGHT};
    info->ptMaxTrackSize = POINT{WITH_WIDTH, WITH_HEIGHT};
}

static void With_On_Key(int key, int down) {
    // Passed on before Escape is tested, since closing the window ends the handling of this key
    // here.
    BaseShiftCtrl_Key(key, down);
    if (key == VK_ESCAPE && down) WithExit_Echo();
}

// A mouse handler with the window's device context for the one message.
static void With_On_Mouse(HWND wnd, UINT message, int x, int y) {
    HDC dc = GetDC(wnd);
    if (message == WM_MOUSEMOVE) {
        gQivMousePos.x = x;
        gQivMousePos.y = y;
        WithPush_Leave(dc, x, y);
    } else if (message == WM_LBUTTONUP) {
        WithPush_Up(dc);
    } else {
        WithPush_Down(dc, x, y);
    }
    ReleaseDC(wnd, dc);
}

LRESULT WithWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return With_On_Create();
    case WM_PAINT: With_On_Paint(wnd); return 0;
    case WM_CLOSE: WithExit_Echo(); return 0;
    // Returning 1 stops further processing, so the system does not replace the cursor just set.
    case WM_SETCURSOR: With_On_SetCursor(); return 1;
    case WM_GETMINMAXINFO: With_On_MinMax((MINMAXINFO*)lParam); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: With_On_Key((int)wParam, message == WM_KEYDOWN); return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    // A quick second press arrives as a double click in window classes that ask for them; treating
    // it as a press keeps fast clicking working.
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        // The casts to short keep the sign: a low word of 0xFFFF becomes -1, not 65535.
        With_On_Mouse(wnd, message, (short)LOWORD(lParam), (short)HIWORD(lParam));
        return 0;
    case WM_CHAR:
    case WM_COMMAND:
    case WM_VSCROLL:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 0;
    default: return DefWindowProcA(wnd, message, wParam, lParam);
    }
}
