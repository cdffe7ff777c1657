// The pass result window of the dictation screen.
#include "screens/dictation/over_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "core/ui/base_draw.h"
#include "core/base_sys.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "core/ui/sys_coor.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "records/loon_rush.h"
#include "screens/dictation/idea_window.h"
#include "resources/veer_sheet.h"
#include "screens/dictation/veer_shell.h"

// Shows the result of a finished pass in a popup, with the last record's figures, a four-frame
// animation and two choices drawn as radio buttons. Over_Start prepares the shared state in
// gOverPop and the animation clock before the window exists; painting then copies cells from the
// sheet gVeerSpriteBmp. Mouse and keys share the same light (On) and press (Up) states, and both
// end in OverExit_Echo, which destroys the window and sends the choice to the main window.
// OverFrame_Timer has to be called repeatedly for the picture to move.
HWND gOverWnd = nullptr;
int gOverOpen = 0;
int gOverFrame = 0;
// Time of the last frame change; unsigned and 32 bits wide like the tick count it is compared
// with.
uint32_t gOverFrameTick = 0;
PopShare gOverPop = {};

static const InclusiveRect kOverPushRect[2] = {{161, 102, 258, 115}, {161, 128, 258, 141}};

static DWORD Over_Now() {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    return now;
}

static void Over_Cell(HDC dc, int x, int y, int left, int top, int right, int bottom) {
    // Without the sheet nothing is copied, and the rest of the window still works.
    if (gVeerSpriteBmp != nullptr) BaseDrawBmpPart_Out(dc, gVeerSpriteBmp, x, y, left, top, right, bottom);
}

void OverPush_Init() {
    for (WinPush& push : gOverPop.gPopPush) push.Enabled = push.Up = push.On = 1;
    for (int i = 0; i < 2; i++) gOverPop.gPopPush[i].Rect = kOverPushRect[i];
    // On means the lit radio button here. One of the two is lit from the start, the first, so
    // Enter has a choice to confirm at once.
    gOverPop.gPopPush[1].On = 0;
    gOverPop.gPopPushCount = 2;
    gOverPop.gPopPushDown = -1;
}

int Over_Start(HWND owner) {
    // The advice window and this one open at the same place, so neither a second result window nor
    // one beside the advice is allowed.
    if (gOverOpen || gIdeaOpen) return 0;
    // WM_CREATE does nothing in this window, so the buttons must be ready before it is created:
    // being visible at once, it may be painted early.
    OverPush_Init();
    gOverFrame = 0;
    gOverFrameTick = Over_Now();
    int x = 254, y = 150;
    SysMainToScreen_Coor(&x, &y);
    HWND wnd = CreateWindowExA(0, OVER_CLASS_NAME, OVER_TITLE, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, x, y,
                               OVER_WIDTH, OVER_HEIGHT, owner, nullptr, gQivInstance, nullptr);
    if (wnd == nullptr) return FuncFail_Flag(0, "Over_Start");
    gOverWnd = wnd;
    gOverOpen = 1;
    return 1;
}

int Over_End() {
    if (!gOverOpen) return 0;
    return OverExit_Echo(0);
}

int OverExit_Echo(int choice) {
    // 0 means closed without a choice, and entry + 1 stands for a button. A value outside 0 to 3
    // changes nothing, and so does a second call after the closing.
    if (choice < 0 || choice > 3 || !gOverOpen) return 0;
    HWND wnd = gOverWnd;
    gOverWnd = nullptr;
    gOverPop.gPopPushDown = -1;
    DestroyWindow(wnd);
    // Cleared before the message, which the main window handles before SendMessageA returns, so
    // its handler can already open another window.
    gOverOpen = 0;
    // The low word carries the notification number and the high word the choice, so the receiver
    // must split wParam.
    SendMessageA(gQivMainWnd, WM_COMMAND, MAKEWPARAM(OVER_NOTIFY, choice), 0);
    // The pass sound may still play; a library clip the screen started stays.
    if (!gPlayClipBusy) BaseStopWave_Play();
    return 1;
}

// ---------------------------------------------------------------------------
// Painting

int OverRife_Text(char* pass, char* time, char* date) {
    // Each output must hold 32 bytes. All three are emptied first, so a missing or short record
    // leaves empty texts with the result 0.
    pass[0] = time[0] = date[0] = 0;
    char rife[LOON_RUSH_RIFE_LEN + 1] = "";
    if (!LoonRushLastRife_Take(rife) || strlen(rife) < LOON_RUSH_RIFE_LEN) return 0;
    char field[3][11];
    for (int k = 0; k < 3; k++) {
        // The record is three fields of 10 characters without terminators: pass count, seconds and
        // date. Each is copied by length and its trailing blanks are cut.
        snprintf(field[k], sizeof field[k], "%.10s", rife + 10 * k);
        for (int n = (int)strlen(field[k]); n > 0 && field[k][n - 1] == ' '; n--) field[k][n - 1] = 0;
    }
    long count = atol(field[0]), seconds = atol(field[1]);
    static const char kNumeral[] = "一二三四五六七八九十";
    // Each numeral takes two bytes in the text's encoding, so count 3 starts at byte 4 and gives
    // "第三遍". Outside 1 to 10 digits are used: 11 gives "第11遍".
    if (count >= 1 && count <= 10)
        snprintf(pass, 32, "第%.2s遍", kNumeral + 2 * (count - 1));
    else
        snprintf(pass, 32, "第%ld遍", count);
    // 125 seconds become "2分05秒" and 60 become "1分00秒", while 59 stay "59秒".
    if (seconds >= 60)
        snprintf(time, 32, "%ld分%02ld秒", seconds / 60, seconds % 60);
    else
        snprintf(time, 32, "%ld秒", seconds);
    snprintf(date, 32, "%s", field[2]);
    return 1;
}

int OverRife_Draw(HDC dc) {
    char pass[32], time[32], date[32];
    if (!OverRife_Text(pass, time, date)) return 0;
    DupeChin11Text_Out(dc, 66, 89, pass, RGB(0, 0, 0));
    DupeChin11Text_Out(dc, 66, 108, time, RGB(0, 0, 0));
    DupeChin11Text_Out(dc, 66, 127, date, RGB(0, 0, 0));
    return 1;
}

void OverRadio_Draw(HDC dc) {
    for (int i = 0; i < 2; i++) {
        const WinPush& push = gOverPop.gPopPush[i];
        // The three button pictures lie 12 apart in the sheet: lit, lit and held, unlit. Unlit is
        // tested first, so an unlit button looks the same whether held or not.
        int dy = !push.On ? 24 : !push.Up ? 12 : 0;
        Over_Cell(dc, push.Rect.left - 14, push.Rect.top + 1, 401, 228 + dy, 411, 238 + dy);
    }
}

void OverPush_Draw(HDC dc, int entry, int up) {
    if (entry < 0 || entry > 1) return;
    WinPush& push = gOverPop.gPopPush[entry];
    // Set before the cell is chosen, since the label and the radio picture both depend on it.
    push.Up = up;
    int left = entry == 0 ? VEER_SHEET_OVER_LABEL_X0 : VEER_SHEET_OVER_LABEL_X1;
    // The label cells lie 15 apart: normal, pressed, disabled. A pressed button shows the pressed
    // cell even when disabled.
    int top = VEER_SHEET_OVER_LABEL_Y + (!push.Up ? 15 : !push.Enabled ? 30 : 0);
    Over_Cell(dc, push.Rect.left, push.Rect.top, left, top, left + VEER_SHEET_OVER_LABEL_W - 1,
              top + VEER_SHEET_OVER_LABEL_H - 1);
    // Both radio pictures are redrawn, because lighting one button unlights the other.
    OverRadio_Draw(dc);
}

void OverFrame_Draw(HDC dc) {
    int f = gOverFrame & 3;
    // Frames lie 56 apart in one row: frame 2 runs from 527 to 581. The mask keeps the index
    // within 0 to 3.
    Over_Cell(dc, 200, 15, 415 + 56 * f, 202, 469 + 56 * f, 262);
}

void Over_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    // The background cell covers the window, so it goes first; drawn later it would hide the texts
    // and buttons.
    Over_Cell(dc, 0, 0, 336, 264, 636, 489);
    OverRife_Draw(dc);
    OverRadio_Draw(dc);
    OverFrame_Draw(dc);
    for (int i = 0; i < 2; i++) OverPush_Draw(dc, i, 1);
    EndPaint(wnd, &ps);
}

void OverFrame_Timer() {
    if (!gOverOpen) return;
    DWORD now = Over_Now();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it still
    // gives 32.
    if (now - gOverFrameTick < OVER_FRAME_MS) return;
    gOverFrame = (gOverFrame + 1) % 4;
    HDC dc = GetDC(gOverWnd);
    OverFrame_Draw(dc);
    ReleaseDC(gOverWnd, dc);
    // Set to now and not advanced by a fixed step, so after a long pause one frame is shown and
    // the missed ones are not caught up.
    gOverFrameTick = now;
}

// ---------------------------------------------------------------------------
// Mouse and keys

static int Over_Find(int x, int y) {
    for (int i = 0; i < gOverPop.gPopPushCount; i++) {
        const WinPush& push = gOverPop.gPopPush[i];
        if (push.Enabled && DrawPointIn_Rect(push.Rect.left, push.Rect.top, push.Rect.right, push.Rect.bottom, x, y))
            return i;
    }
    return -1;
}

// Lights entry and unlights the other.
static void Over_Light(int entry) {
    gOverPop.gPopPush[entry].On = 1;
    // 1 - entry names the other button, which holds only for entry 0 or 1; callers must never pass
    // -1.
    gOverPop.gPopPush[1 - entry].On = 0;
}

int OverPush_Press(HDC dc, int x, int y) {
    int entry = Over_Find(x, y);
    gOverPop.gPopPushDown = entry;
    if (entry < 0) return 0;
    // A press on the unlit button first moves the light, so the choice stays lit even if the press
    // is later cancelled. The other button is redrawn as released before this one is drawn
    // pressed.
    if (!gOverPop.gPopPush[entry].On) {
        Over_Light(entry);
        OverPush_Draw(dc, 1 - entry, 1);
    }
    OverPush_Draw(dc, entry, 0);
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int OverPush_Release() {
    int entry = gOverPop.gPopPushDown;
    gOverPop.gPopPushDown = -1;
    if (entry < 0 || gOverWnd == nullptr) return 0;
    HDC dc = GetDC(gOverWnd);
    OverPush_Draw(dc, entry, 1);
    // Given back first, because OverExit_Echo destroys the window and clears gOverWnd.
    ReleaseDC(gOverWnd, dc);
    PlayBack_Voice("IDW_BUUP");
    // Entry 0 is reported as 1 and entry 1 as 2, leaving 0 for closing without a choice.
    return OverExit_Echo(entry + 1);
}

void OverPush_Hover(HDC dc, int x, int y) {
    int entry = gOverPop.gPopPushDown;
    if (entry < 0) return;
    const InclusiveRect& r = gOverPop.gPopPush[entry].Rect;
    if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) return;
    OverPush_Draw(dc, entry, 1);
    // Leaving the button cancels the press, so the later release does not close the window.
    gOverPop.gPopPushDown = -1;
}

// Gives -1 when neither button is lit, on which OverKey_Echo does nothing.
static int Over_Lit() { return gOverPop.gPopPush[0].On ? 0 : gOverPop.gPopPush[1].On ? 1 : -1; }

void OverKey_Echo(int key, int down) {
    int lit = Over_Lit();
    if (lit < 0 || gOverWnd == nullptr) return;
    HDC dc = GetDC(gOverWnd);
    const WinPush& push = gOverPop.gPopPush[lit];
    // The light moves only while no button is held by Enter or the mouse, so the button being
    // confirmed cannot change halfway.
    if (down && (key == VK_TAB || key == VK_UP || key == VK_DOWN) && push.Up && gOverPop.gPopPushDown < 0) {
        // Up and Down stop at the ends, while Tab always goes to the other button.
        int stay = (key == VK_DOWN && lit == 1) || (key == VK_UP && lit == 0);
        if (!stay) {
            Over_Light(1 - lit);
            OverRadio_Draw(dc);
        }
    } else if (key == VK_RETURN && down) {
        // Holding Enter repeats the key-down message; Up is then already 0, so the sound and the
        // drawing happen once.
        if (push.Up) {
            OverPush_Draw(dc, lit, 0);
            PlayBack_Voice("IDW_BUDN");
        }
    } else if (key == VK_RETURN && !down) {
        // The choice is made on key-up, and only if the key-down was seen here. An Enter pressed
        // before this window had the keyboard finds Up still set and chooses nothing.
        if (!push.Up) {
            OverPush_Draw(dc, lit, 1);
            PlayBack_Voice("IDW_BUUP");
            // Released here and not at the end, since OverExit_Echo clears gOverWnd; the return
            // then skips the common release.
            ReleaseDC(gOverWnd, dc);
            OverExit_Echo(lit + 1);
            return;
        }
    } else if (key == VK_ESCAPE && down) {
        ReleaseDC(gOverWnd, dc);
        OverExit_Echo(0);
        return;
    }
    ReleaseDC(gOverWnd, dc);
}

static void Over_On_Mouse(HWND wnd, UINT message, int x, int y) {
    HDC dc = GetDC(wnd);
    if (message == WM_MOUSEMOVE) {
        gQivMousePos.x = x;
        gQivMousePos.y = y;
        OverPush_Hover(dc, x, y);
    } else if (message == WM_LBUTTONUP) {
        // Released before the call for the same reason: the release of a button destroys wnd.
        ReleaseDC(wnd, dc);
        OverPush_Release();
        return;
    } else {
        OverPush_Press(dc, x, y);
    }
    ReleaseDC(wnd, dc);
}

LRESULT OverWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return 0;
    case WM_PAINT: Over_On_Paint(wnd); return 0;
    // The caption's close button counts as no choice, the same as Escape.
    case WM_CLOSE: OverExit_Echo(0); return 0;
    case WM_SETCURSOR:
        // Uses the position stored by the last mouse move, so the hand shows only over an enabled
        // button.
        SetCursor(Over_Find(gQivMousePos.x, gQivMousePos.y) >= 0 ? gHostHandCursor
                                                                 : LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
        return 1;
    case WM_GETMINMAXINFO: {
        MINMAXINFO* info = (MINMAXINFO*)lParam;
        info->ptMaxSize = POINT{OVER_WIDTH, OVER_HEIGHT};
        info->ptMaxPosition = POINT{250, 187};
        info->ptMinTrackSize = POINT{OVER_WIDTH, OVER_HEIGHT};
        info->ptMaxTrackSize = POINT{OVER_WIDTH, OVER_HEIGHT};
        return 0;
    }
    case WM_KEYDOWN:
    // Key-up is needed as well as key-down, because Enter confirms when it is let go.
    case WM_KEYUP:
        BaseShiftCtrl_Key((int)wParam, message == WM_KEYDOWN);
        OverKey_Echo((int)wParam, message == WM_KEYDOWN);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: Over_On_Mouse(wnd, message, (short)LOWORD(lParam), (short)HIWORD(lParam)); return 0;
    case WM_CHAR:
    case WM_COMMAND:
    case WM_VSCROLL:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 0;
    default: return DefWindowProcA(wnd, message, wParam, lParam);
    }
}
