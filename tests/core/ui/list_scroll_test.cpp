// Arrow and page keys of lists and the shared list scroll bars.
#include <gtest/gtest.h>

#include <vector>

#include "core/ui/list_scroll.h"
#include "platform/headless/headless.h"
#include "platform/win.h"

// Drives the list keys and the shared scroll bar through a headless window. ListKey_Move works on
// plain numbers, changing the current item and the top row through pointers, while ListKey_Scroll
// turns the same keys into WM_VSCROLL messages for the bar's parent. That parent is a window whose
// procedure logs the messages in gScrolls, which ListTestWindow_Make empties, so each test makes
// its window before it sends keys. ListScrollTopTwo_Set takes its bar, count and top from globals
// that the last test sets first.
TEST(ListScroll, KeysMoveTheCurrentItemAndTheTop) {
    struct Case {
        const char* what;
        int key, current, top;
        int moved, newCurrent, newTop;
    };
    // A list of 40 items, 10 rows visible.
    const Case cases[] = {
        {"page down to the bottom row", VK_NEXT, 5, 0, 1, 9, 0},
        {"page down from the bottom row", VK_NEXT, 9, 0, 1, 18, 9},
        {"page down to the last item", VK_NEXT, 35, 30, 1, 39, 30},
        {"page down on the last item", VK_NEXT, 39, 30, 1, 39, 39},
        {"page up to the top row", VK_PRIOR, 15, 10, 1, 10, 10},
        {"page up from the top row", VK_PRIOR, 10, 10, 1, 1, 1},
        {"down from the bottom row", VK_DOWN, 9, 0, 1, 10, 1},
        {"up from the top row", VK_UP, 10, 10, 1, 9, 9},
        {"down to an item below the page", VK_DOWN, 30, 0, 1, 31, 22},
        {"up to an item below the page", VK_UP, 30, 0, 1, 29, 20},
        {"down to an item above the page", VK_DOWN, 3, 10, 1, 4, 4},
        {"up at the start", VK_UP, 0, 0, 0, 0, 0},
        {"page up at the start", VK_PRIOR, 0, 0, 0, 0, 0},
        {"down on the last item at the top", VK_DOWN, 39, 39, 0, 39, 39},
        {"page down on the last item at the top", VK_NEXT, 39, 39, 0, 39, 39},
        {"a current item outside the list", VK_DOWN, 40, 30, 0, 40, 30},
        {"another key", VK_HOME, 5, 0, 0, 5, 0},
    };
    for (const Case& c : cases) {
        int current = c.current, top = c.top;
        // A page step is 9 of the 10 rows, so one row stays in view: from item 9 at the bottom row
        // with top 0, page down gives item 18 and top 9. A line step brings a current item outside
        // the page back to the nearest edge: 30 with top 0 goes to 31, and the top becomes 31 - 9
        // = 22.
        EXPECT_EQ(c.moved, ListKey_Move(c.key, &current, &top, 40, 10)) << c.what;
        EXPECT_EQ(c.newCurrent, current) << c.what;
        EXPECT_EQ(c.newTop, top) << c.what;
    }
}

namespace {

std::vector<std::pair<int, LPARAM>> gScrolls;

LRESULT ListTestWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The scroll code is the low word of wParam, and lParam is the handle of the bar that sent it.
    if (msg == WM_VSCROLL) gScrolls.push_back({(int)LOWORD(wParam), lParam});
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

HWND ListTestWindow_Make() {
    PlatHeadless_Reset();
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ListTestWindow_Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ListTestWindow";
    RegisterClassExA(&wc);
    gScrolls.clear();
    return CreateWindowExA(0, "ListTestWindow", "list", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, wc.hInstance,
                           nullptr);
}

}  // namespace

TEST(ListScroll, KeysWithoutACurrentItemScrollTheBar) {
    HWND wnd = ListTestWindow_Make();
    HWND bar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 700, 10, 16, 300, wnd, nullptr,
                               nullptr, nullptr);
    const int keys[] = {VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN};
    for (int key : keys) EXPECT_EQ(1, ListKey_Scroll(wnd, key, 5, bar));
    EXPECT_EQ(0, ListKey_Scroll(wnd, VK_HOME, 5, bar));
    // A third argument of 0 is refused just as a foreign key is, and neither may reach the window:
    // the expected log holds the first four keys alone.
    EXPECT_EQ(0, ListKey_Scroll(wnd, VK_DOWN, 0, bar));
    std::vector<std::pair<int, LPARAM>> expected = {
        {SB_PAGEUP, (LPARAM)bar}, {SB_PAGEDOWN, (LPARAM)bar}, {SB_LINEUP, (LPARAM)bar}, {SB_LINEDOWN, (LPARAM)bar}};
    EXPECT_EQ(expected, gScrolls);
    DestroyWindow(wnd);
}

TEST(ListScroll, BarRangeFollowsTheCountAndHoldsTheTop) {
    HWND wnd = ListTestWindow_Make();
    gListTwoBar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 700, 10, 16, 300, wnd,
                                  nullptr, nullptr, nullptr);
    gListTwoCount = 5;
    gListTwoTop = 9;
    EXPECT_EQ(1, ListScrollTopTwo_Set());
    // With 5 items the last index is 4, so a top of 9 is pulled back to 4, which is also the upper
    // end of the bar's range.
    EXPECT_EQ(4, gListTwoTop);
    int low = -1, high = -1;
    GetScrollRange(gListTwoBar, SB_CTL, &low, &high);
    EXPECT_EQ(0, low);
    EXPECT_EQ(4, high);
    EXPECT_EQ(4, GetScrollPos(gListTwoBar, SB_CTL));
    gListTwoCount = 0;
    EXPECT_EQ(1, ListScrollTopTwo_Set());
    EXPECT_EQ(0, gListTwoTop);
    GetScrollRange(gListTwoBar, SB_CTL, &low, &high);
    // An empty list gives the range 0 to 0, not an upper end of -1.
    EXPECT_EQ(0, high);
    DestroyWindow(wnd);
    // Destroying the parent destroyed the bar too, so the global must not keep its handle.
    gListTwoBar = nullptr;
}
