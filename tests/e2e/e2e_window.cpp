// The window program of the real-window test: an undecorated 800 by 600
// popup on the SDL2 backend that draws known blocks, a line of Chinese text
// and a scroll-bar control, redraws a block for each typed character, and
// ends with code 0 when asked to close.
#include <cstdio>

#include "platform/backend.h"
#include "platform/win.h"
#include "resources/resources.h"

static const char* const kE2eTitle = "Orvanta e2e";

static void E2eBlock_Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    RECT rect{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// What the test's screenshot checks, pixel by pixel.
static void E2eWindow_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    E2eBlock_Fill(dc, 0, 0, 800, 600, RGB(0x20, 0x40, 0x60));
    E2eBlock_Fill(dc, 100, 100, 200, 200, RGB(0xFF, 0, 0));
    E2eBlock_Fill(dc, 400, 100, 500, 200, RGB(0, 0xC0, 0));
    E2eBlock_Fill(dc, 96, 256, 300, 280, RGB(0xFF, 0xFF, 0xFF));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const char* text = "中文 e2e";
    TextOutA(dc, 100, 260, text, 8);
    EndPaint(wnd, &ps);
}

// A typed character redraws a block in a colour of its own, as a screen
// draws a typed letter at once: the window benchmark's floor.
static void E2eWindow_Char(HWND wnd, WPARAM character) {
    HDC dc = GetDC(wnd);
    E2eBlock_Fill(dc, 100, 400, 200, 500, RGB((character * 37) & 0xFF, (character * 91) & 0xFF, 0x80));
    ReleaseDC(wnd, dc);
}

static LRESULT E2eWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CHAR:
        E2eWindow_Char(wnd, wParam);
        return 0;
    case WM_PAINT:
        E2eWindow_Paint(wnd);
        return 0;
    case WM_CLOSE:
        DestroyWindow(wnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

int main() {
    PlatBackend* backend = PlatSdl_Backend();
    if (backend == nullptr) {
        std::fprintf(stderr, "e2e window: no display\n");
        return 3;
    }
    PlatBackend_Set(backend);
    Resources_Install();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = E2eWindow_Proc;
    wc.lpszClassName = kE2eTitle;
    if (RegisterClassExA(&wc) == 0) return 4;
    int x = (GetSystemMetrics(SM_CXSCREEN) - 800) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - 600) / 2;
    HWND wnd = CreateWindowExA(0, kE2eTitle, kE2eTitle, WS_POPUP, x < 0 ? 0 : x, y < 0 ? 0 : y, 800, 600, nullptr,
                               nullptr, nullptr, nullptr);
    if (wnd == nullptr) return 5;
    HWND bar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 700, 100, 20, 400, wnd,
                               (void*)(intptr_t)401, nullptr, nullptr);
    if (bar == nullptr) return 6;
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(bar, SB_CTL, 5, FALSE);
    ShowWindow(wnd, SW_SHOW);
    UpdateWindow(wnd);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
