// qiv_demo: a small window program of the tests that shows the layer's own
// parts on a real desktop until the program itself can start: an 800 by 600
// popup with a vertical and a horizontal scroll bar, a modal dialog that
// asks for a line of text, and message boxes. A 20 ms timer moves a marker
// along the bottom, so one can see that timers go on inside the modal loops.
//
// Keys: D opens the dialog, M a message box, Esc asks whether to quit.
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/win.h"
#include "resources/resources.h"

// Shows an 800 by 600 popup on the platform layer and runs it from one message loop until the
// window is destroyed. Timer ticks, scroll bar reports and keys change the file's shared state and
// invalidate the window; the next WM_PAINT draws everything from that state. The dialog edits the
// shared text in place, so what was typed is there again at the next opening, accepted or
// cancelled. The backend, resources and dialog template are set up before the window, since the
// dialog is found by its registered number.
static const char* const kDemoClass = "OrvantaDemo";
static const int kDemoDialogId = 990;
static const int kDemoRows = 40;
// With 40 rows and 12 shown, the highest first row is 40 - 12 = 28. That value is both the end of
// the vertical bar's range and the limit given to DemoScroll_Next.
static const int kDemoRowsShown = 12;
static const UINT_PTR kDemoTimer = 20;
static const UINT_PTR kDemoFirstDialogTimer = 21;

static HWND gDemoWnd = nullptr;
static HWND gDemoVertBar = nullptr;
static HWND gDemoHorzBar = nullptr;
static int gDemoTop = 0;       // first row shown
static int gDemoShade = 0;     // 0..255 from the horizontal bar
static int gDemoMarker = 0;    // timer ticks
static std::string gDemoText = "Orvanta";

static const PlatDlgTemplate gDemoDialog = {kDemoDialogId, "[Lexamo]演示对话框",
                                            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 320, 170,
                                            nullptr, 0};

// The right and bottom edges are exclusive, as in FillRect. The brush is made and deleted in each
// call, so repeated painting does not pile up GDI objects.
static void Demo_Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    RECT rect{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

static void Demo_Text(HDC dc, int x, int y, const std::string& text, COLORREF color) {
    // Transparent mode keeps the colour that Demo_Fill laid below the letters.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    TextOutA(dc, x, y, text.data(), (int)text.size());
}

// ---- the dialog: one line of text, Enter to accept, Esc to cancel ----

static void DemoDialog_Paint(HWND dialog) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    RECT client;
    GetClientRect(dialog, &client);
    Demo_Fill(dc, 0, 0, client.right, client.bottom, RGB(192, 192, 192));
    Demo_Text(dc, 16, 16, "请输入一行文字：", RGB(0, 0, 0));
    Demo_Fill(dc, 16, 44, client.right - 16, 72, RGB(255, 255, 255));
    // The underscore stands in for a caret and is added to the drawn copy only, so it never enters
    // the text itself.
    Demo_Text(dc, 20, 50, gDemoText + "_", RGB(0, 0, 0));
    Demo_Text(dc, 16, 90, "Enter 确定，Esc 取消", RGB(64, 64, 64));
    EndPaint(dialog, &ps);
}

// Enter and Esc act at the dialog-code query, as the program's own entry
// dialog does; typed characters come as WM_CHAR.
static INT_PTR DemoDialog_Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        return 1;
    case WM_PAINT:
        DemoDialog_Paint(dialog);
        return 1;
    case WM_GETDLGCODE:
        if (wParam == VK_RETURN) EndDialog(dialog, IDOK);
        if (wParam == VK_ESCAPE) EndDialog(dialog, IDCANCEL);
        return 1;
    case WM_CHAR:
        // The test for empty is needed because pop_back on an empty string is undefined. Backspace
        // is code 8, so the next line does not take it for a character.
        if (wParam == VK_BACK && !gDemoText.empty()) gDemoText.pop_back();
        // Takes printable ASCII, 32 to 126, up to 30 characters; a 31st is dropped without notice.
        if (wParam >= 32 && wParam < 127 && gDemoText.size() < 30) gDemoText += (char)wParam;
        InvalidateRect(dialog, nullptr, FALSE);
        return 1;
    case WM_CLOSE:
        EndDialog(dialog, IDCANCEL);
        return 1;
    default:
        return 0;
    }
}

static void DemoDialog_Open() {
    // Blocks in the modal loop until EndDialog, whose second argument comes back here. Only Enter
    // gives IDOK; Esc and closing the dialog both give IDCANCEL.
    INT_PTR result = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDemoDialogId), gDemoWnd, DemoDialog_Proc, 0);
    if (result == IDOK) {
        std::string text = "你输入了：" + gDemoText;
        MessageBoxA(gDemoWnd, text.c_str(), "[Lexamo]提示信息", MB_OK);
    }
    InvalidateRect(gDemoWnd, nullptr, FALSE);
}

// ---- the main window ----

static void DemoWindow_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    // The division by 4 keeps the tint dark: shade 0 gives (0, 48, 96), shade 255 gives (63, 111,
    // 96).
    Demo_Fill(dc, 0, 0, 800, 600, RGB(gDemoShade / 4, 48 + gDemoShade / 4, 96));
    Demo_Text(dc, 40, 30, "Orvanta 平台层演示", RGB(255, 255, 255));
    Demo_Text(dc, 40, 60, "D：对话框    M：消息框    Esc：退出", RGB(220, 220, 160));
    Demo_Fill(dc, 40, 100, 500, 100 + kDemoRowsShown * 20 + 8, RGB(255, 255, 255));
    // The second condition ends the list at the last row. From first row 28 the loop draws indexes
    // 28 to 39, shown as 29 to 40.
    for (int i = 0; i < kDemoRowsShown && gDemoTop + i < kDemoRows; i++) {
        char row[64];
        std::snprintf(row, sizeof row, "第 %02d 行  sentence %d", gDemoTop + i + 1, gDemoTop + i + 1);
        Demo_Text(dc, 48, 104 + i * 20, row, RGB(0, 0, 0));
    }
    Demo_Fill(dc, 40, 560, 760, 568, RGB(0, 0, 0));
    // The marker is 20 wide and its offset runs from 0 to 699, so its right edge reaches 759 at
    // most and stays on the track, which ends at 760.
    Demo_Fill(dc, 40 + gDemoMarker % 700, 560, 60 + gDemoMarker % 700, 568, RGB(255, 200, 0));
    EndPaint(wnd, &ps);
}

static void DemoMarker_Step(HWND wnd) {
    gDemoMarker += 2;
    // Only the track is invalidated. DemoWindow_Paint still draws the whole window, but BeginPaint
    // clips it to this strip.
    RECT strip{40, 560, 760, 568};
    InvalidateRect(wnd, &strip, FALSE);
}

// The program owns the position: it answers each report and sets it.
static int DemoScroll_Next(int code, int pos, int current, int page, int last) {
    // Line and page steps are held within 0 and last. With page 12 and last 28, a page down from
    // 20 gives 28, as 32 is past the end, and a page up from 5 gives 0. Thumb positions are taken
    // as reported, and any other code keeps the current position.
    switch (code) {
    case SB_LINEUP: return current > 0 ? current - 1 : 0;
    case SB_LINEDOWN: return current < last ? current + 1 : last;
    case SB_PAGEUP: return current > page ? current - page : 0;
    case SB_PAGEDOWN: return current + page < last ? current + page : last;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return pos;
    default: return current;
    }
}

static void DemoWindow_Scroll(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int code = LOWORD(wParam), pos = HIWORD(wParam);
    // The bar is told by its handle in lParam, so both scroll messages share this code and msg is
    // not consulted.
    if ((HWND)lParam == gDemoVertBar) {
        gDemoTop = DemoScroll_Next(code, pos, gDemoTop, kDemoRowsShown, kDemoRows - kDemoRowsShown);
        // A scroll bar control does not keep a new thumb position by itself; without this call the
        // thumb would go back after the drag.
        SetScrollPos(gDemoVertBar, SB_CTL, gDemoTop, TRUE);
    } else if ((HWND)lParam == gDemoHorzBar) {
        gDemoShade = DemoScroll_Next(code, pos, gDemoShade, 32, 255);
        SetScrollPos(gDemoHorzBar, SB_CTL, gDemoShade, TRUE);
    }
    InvalidateRect(wnd, nullptr, FALSE);
}

static void DemoWindow_Key(HWND wnd, WPARAM vk) {
    // WM_KEYDOWN carries virtual key codes, where a letter is its capital, so 'D' matches with or
    // without Shift.
    if (vk == 'D') DemoDialog_Open();
    if (vk == 'M') MessageBoxA(wnd, "这是一个消息框。\n计时器仍在走动。", "[Lexamo]提示信息", MB_OK);
    if (vk == VK_ESCAPE &&
        MessageBoxA(wnd, "要退出演示吗？", "[Lexamo]提示信息", MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        DestroyWindow(wnd);
}

static LRESULT DemoWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        DemoWindow_Paint(wnd);
        return 0;
    case WM_TIMER:
        if (wParam == kDemoTimer) DemoMarker_Step(wnd);
        if (wParam == kDemoFirstDialogTimer) {
            // Killed before the dialog opens, because timers go on inside the modal loop and the
            // next 800 ms tick would open a second dialog over the first.
            KillTimer(wnd, kDemoFirstDialogTimer);
            DemoDialog_Open();
        }
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        DemoWindow_Scroll(wnd, msg, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        DemoWindow_Key(wnd, wParam);
        return 0;
    case WM_CLOSE:
        DestroyWindow(wnd);
        return 0;
    case WM_DESTROY:
        // Ends the loop in main: GetMessageA returns 0 for the quit message, and the 0 given here
        // becomes the exit code.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

static bool DemoWindow_Create() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DemoWindow_Proc;
    wc.lpszClassName = kDemoClass;
    if (RegisterClassExA(&wc) == 0) return false;
    // Centres the window: a 1920 by 1080 screen gives (560, 240). On a screen smaller than the
    // window the result is negative and is raised to 0 below.
    int x = (GetSystemMetrics(SM_CXSCREEN) - 800) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - 600) / 2;
    gDemoWnd = CreateWindowExA(0, kDemoClass, "Orvanta demo", WS_POPUP, x < 0 ? 0 : x, y < 0 ? 0 : y, 800, 600,
                               nullptr, nullptr, nullptr, nullptr);
    if (gDemoWnd == nullptr) return false;
    gDemoVertBar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 500, 100, 14,
                                   kDemoRowsShown * 20 + 8, gDemoWnd, (void*)(intptr_t)401, nullptr, nullptr);
    // The width 474 runs from x = 40 to 514, under the row panel and the 14 pixels of the vertical
    // bar beside it.
    gDemoHorzBar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 40, 400, 474, 14, gDemoWnd,
                                   (void*)(intptr_t)402, nullptr, nullptr);
    if (gDemoVertBar == nullptr || gDemoHorzBar == nullptr) return false;
    SetScrollRange(gDemoVertBar, SB_CTL, 0, kDemoRows - kDemoRowsShown, FALSE);
    SetScrollRange(gDemoHorzBar, SB_CTL, 0, 255, FALSE);
    return true;
}

int main() {
    PlatBackend* backend = PlatSdl_Backend();
    // Exit code 3 means no backend, 4 that the window or one of its bars could not be made.
    if (backend == nullptr) {
        std::fprintf(stderr, "qiv_demo: no display\n");
        return 3;
    }
    PlatBackend_Set(backend);
    Resources_Install();
    PlatDlgTemplates_Register(&gDemoDialog, 1);
    if (!DemoWindow_Create()) return 4;
    ShowWindow(gDemoWnd, SW_SHOW);
    UpdateWindow(gDemoWnd);
    SetTimer(gDemoWnd, kDemoTimer, 20, nullptr);
    SetTimer(gDemoWnd, kDemoFirstDialogTimer, 800, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
