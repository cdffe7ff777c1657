// A full repaint of an 800 by 600 window as the main window does it: the
// whole client drawn from a memory DC with one BitBlt inside WM_PAINT, then
// presented, in the headless backend.
#include <benchmark/benchmark.h>

#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"

namespace {

// Shared with the window procedure, which copies from it on WM_PAINT, so the filled bitmap must be
// selected into it before messages are pumped.
HDC gBackDc = nullptr;

LRESULT Repaint_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProcA(wnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
    HDC dc = BeginPaint(wnd, &ps);
    BitBlt(dc, 0, 0, 800, 600, gBackDc, 0, 0, SRCCOPY);
    EndPaint(wnd, &ps);
    return 0;
}

void BM_FullRepaintThroughBitBlt(benchmark::State& state) {
    PlatHeadless_Reset();
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = Repaint_Proc;
    wc.lpszClassName = "RepaintBench";
    RegisterClassExA(&wc);
    HWND wnd = CreateWindowExA(0, "RepaintBench", "bench", WS_POPUP | WS_VISIBLE, 112, 84, 800, 600, nullptr,
                               nullptr, nullptr, nullptr);
    HDC windowDc = GetDC(wnd);
    gBackDc = CreateCompatibleDC(windowDc);
    // Made from the window's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would be monochrome too.
    HBITMAP back = CreateCompatibleBitmap(windowDc, 800, 600);
    HGDIOBJ old = SelectObject(gBackDc, back);
    ReleaseDC(wnd, windowDc);
    // Twelve bands; red wraps at 256, so the band at y = 300 gets 44.
    for (int y = 0; y < 600; y += 50) {
        HBRUSH brush = CreateSolidBrush(RGB(y % 256, 90, 160));
        RECT band = {0, y, 800, y + 50};
        FillRect(gBackDc, &band, brush);
        DeleteObject(brush);
    }
    // Handles what the window's creation left pending before the presents are counted.
    PlatHeadless_Pump();
    int presents = PlatHeadless_PresentCount(wnd);
    for (auto _ : state) {
        InvalidateRect(wnd, nullptr, FALSE);
        // Sends WM_PAINT straight to the procedure, so the repaint falls inside the timed
        // iteration.
        UpdateWindow(wnd);
    }
    state.counters["presents_per_repaint"] =
        (double)(PlatHeadless_PresentCount(wnd) - presents) / (double)state.iterations();
    state.SetItemsProcessed(state.iterations() * 800 * 600);
    // A bitmap still selected into a DC cannot be deleted.
    SelectObject(gBackDc, old);
    DeleteDC(gBackDc);
    DeleteObject(back);
    PlatHeadless_Reset();
}

}  // namespace

BENCHMARK(BM_FullRepaintThroughBitBlt)->Unit(benchmark::kMicrosecond);
