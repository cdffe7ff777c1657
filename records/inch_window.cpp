// The progress window.
#include "records/inch_window.h"

#include <cstring>

#include "core/ui/base_draw.h"
#include "core/base_sys.h"
#include "core/ui/dupe_chin.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/ui/sys_coor.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/hooks_rec.h"

// Shows the progress of one job at a time in a popup whose state lives in these globals.
// Inch_Start stores the caption and total, then creates and paints the window. InchMerc_Move
// stores the count and sends the window a command, which turns the count into blocks and draws
// them directly. Inch_End and WM_CLOSE both lead to InchExit_Echo, after which reports return 0
// until the next start.
int gInchOpen = 0;
HWND gInchWnd = nullptr;
DWORD gInchTotal = 0;
DWORD gInchCurr = 0;
DWORD gInchShown = 0;

#define INCH_CAPTION_MAX 250
#define INCH_BAR_COLOUR RGB(61, 217, 64)

int Inch_Start(const char* caption, DWORD total) {
    if (gInchOpen) {
        return 0;
    }
    // Set before the window exists, because painting reads gShareText. strncpy adds no terminator
    // to a caption that fills the limit, so the next line does.
    strncpy(gShareText, caption, INCH_CAPTION_MAX);
    gShareText[INCH_CAPTION_MAX] = 0;
    gInchTotal = total;
    gInchShown = 0;
    int x = INCH_LEFT, y = INCH_TOP;
    SysMainToScreen_Coor(&x, &y);
    HWND wnd = CreateWindowExA(0, "InchWindow", "[Lexamo]进度", WS_POPUP | WS_VISIBLE, x, y, INCH_WIDTH, INCH_HEIGHT,
                               HookMainWnd_Take(), nullptr, nullptr, nullptr);
    if (wnd == nullptr) {
        return 0;
    }
    gInchWnd = wnd;
    gInchOpen = 1;
    // Paints at once, without waiting for the message loop.
    UpdateWindow(wnd);
    return 1;
}

int Inch_End() {
    if (!gInchOpen) {
        return 0;
    }
    InchExit_Echo();
    return 1;
}

int InchMerc_Move(DWORD count) {
    if (!gInchOpen) {
        return 0;
    }
    int ok = count <= gInchTotal;
    if (ok) {
        gInchCurr = count;
        // SendMessageA returns after the command is handled, so the bar is drawn before the job
        // goes on.
        SendMessageA(gInchWnd, WM_COMMAND, INCH_COMMAND_MOVE, 0);
    }
    FuncFail_Report(ok, "InchMerc_Move");
    return ok;
}

int InchBarNum_Count(DWORD* blocks) {
    *blocks = 0;
    // A total of 0 shows no blocks and must not reach the division.
    if (gInchTotal == 0) {
        return 1;
    }
    // Counts in tenths, with 64 bits against overflow: 50 of 200 gives 57 tenths, and (57 + 5) /
    // 10 makes 6 blocks.
    uint64_t tenths = (uint64_t)gInchCurr * INCH_BLOCKS * 10 / gInchTotal;
    uint64_t whole = (tenths + 5) / 10;
    *blocks = whole > INCH_BLOCKS ? INCH_BLOCKS : (DWORD)whole;
    return 1;
}

int InchMerc_Paint(HDC dc) {
    for (DWORD i = 0; i < gInchShown && i < INCH_BLOCKS; i++) {
        // Block 0 starts at 27 and block 22, the last, at 225.
        int left = 27 + 9 * (int)i;
        DrawFourSolid_Bar(dc, left, 44, left + 7, 55, INCH_BAR_COLOUR);
    }
    return 1;
}

int InchFace_Paint(HDC dc) {
    // The source area from 2, 211 to 262, 285 is 260 by 74, the window's own size.
    BaseDrawBmpPart_Out(dc, HookHostSprite_Take(), 0, 0, 2, 211, 262, 285);
    DupeChin13Text_Out(dc, 33, 18, gShareText, RGB(0, 0, 0));
    return 1;
}

int InchExit_Echo() {
    HWND wnd = gInchWnd;
    // The state is cleared before any message goes out, so the main window can start a new
    // progress window while it handles the notice.
    gInchWnd = nullptr;
    gInchOpen = 0;
    DestroyWindow(wnd);
    HWND main = HookMainWnd_Take();
    if (main != nullptr) {
        SendMessageA(main, WM_COMMAND, INCH_COMMAND_CLOSED, 0);
    }
    return 1;
}

static void Inch_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    InchFace_Paint(dc);
    InchMerc_Paint(dc);
    EndPaint(wnd, &ps);
}

static void Inch_On_Command(HWND wnd, int id) {
    DWORD blocks = 0;
    // Reports that add no block end here, so the bar never shrinks while the window is open.
    if (id != INCH_COMMAND_MOVE || !InchBarNum_Count(&blocks) || blocks <= gInchShown) {
        return;
    }
    gInchShown = blocks;
    HDC dc = GetDC(wnd);
    InchMerc_Paint(dc);
    ReleaseDC(wnd, dc);
}

static void Inch_On_Close() { InchExit_Echo(); }

static void Inch_On_MinMax(MINMAXINFO* info) {
    info->ptMaxSize = POINT{INCH_WIDTH, INCH_HEIGHT};
    info->ptMaxPosition = POINT{INCH_LEFT, INCH_TOP};
    info->ptMinTrackSize = POINT{INCH_WIDTH, INCH_HEIGHT};
    info->ptMaxTrackSize = POINT{INCH_WIDTH, INCH_HEIGHT};
}

LRESULT InchWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_PAINT:
        Inch_On_Paint(wnd);
        return 0;
    case WM_CLOSE:
        // DefWindowProcA would destroy the window but leave gInchOpen at 1.
        Inch_On_Close();
        return 0;
    case WM_COMMAND:
        Inch_On_Command(wnd, (int)LOWORD(wParam));
        return 0;
    case WM_GETMINMAXINFO:
        Inch_On_MinMax((MINMAXINFO*)lParam);
        return 0;
    case WM_SETCURSOR:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_VSCROLL:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return 0;
    default:
        return DefWindowProcA(wnd, message, wParam, lParam);
    }
}
