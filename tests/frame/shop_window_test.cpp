// The product window as a learner meets it: opened from the top bar or F5,
// its pages and scrolling, tabs and keys, prices, copy marks, the advert
// strip on the frame's clock, and its closing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "frame/host_frame.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "frame/shop_page.h"
#include "frame/shop_window.h"
#include "frame/with_window.h"
#include "core/ui/base_draw.h"
#include "core/ui/dupe_chin.h"
#include "platform/headless/headless.h"
#include "platform/win_clip.h"
#include "platform/win_ctrl.h"
#include "platform/win_gdi.h"
#include "tests/frame/info_fixture.h"

class ShopWindowTest : public InfoTest {
protected:
    void SetUp() override {
        InfoTest::SetUp();
        ASSERT_TRUE(BaseLoad_Bitmap(SHOP_BITMAP, &picture_));
    }
    void TearDown() override {
        DeleteObject(picture_);
        InfoTest::TearDown();
    }
    HWND Open() {
        if (main_ == nullptr && Start() == nullptr) return nullptr;
        InfoRoof_Click(main_, 4);
        return gShopOpen ? gShopWnd : nullptr;
    }
    // The page's first row, as kept and as the scroll bar shows it.
    int Top() {
        EXPECT_EQ(GetScrollPos(gShopPop.gPopScrollBar, SB_CTL), gShopPop.gPopList[SHOP_LIST_TOP]);
        return gShopPop.gPopList[SHOP_LIST_TOP];
    }
    int Span() { return gShopPop.gPopList[SHOP_LIST_SPAN]; }
    // The window's page area shows rows from first of the page bitmap.
    int PageDiffer(HWND wnd, int first) {
        int differ = 0;
        for (int y = 0; y < 380; y += 7)
            for (int x = 0; x < 471; x += 3)
                differ += PlatHeadless_Pixel(wnd, 134 + x, 41 + y) != GetPixel(gShopMemoDC, x, first + y);
        return differ;
    }
    // The foot line's place, and the face beside it up to the page's right
    // edge, show the face alone.
    int FootDiffer(HWND wnd) { return InfoBmp_Differ(wnd, 366, 430, 240, 14, picture_, 370, 457); }
    void Tab(HWND wnd, bool shift) {
        if (shift) PlatHeadless_Key(VK_SHIFT, true);
        PlatHeadless_PressKey(VK_TAB);
        if (shift) PlatHeadless_Key(VK_SHIFT, false);
    }
    // A copy mark's middle in window coordinates.
    POINT Mark(int mark) {
        const InclusiveRect& r = gShopRect[mark];
        return POINT{134 + (r.left + r.right) / 2, 41 + (r.top + r.bottom) / 2 - gShopPop.gPopList[SHOP_LIST_TOP]};
    }
    // The mark's look in the window: 873 normal, 887 chosen.
    int MarkDiffer(HWND wnd, int mark, int look) {
        const InclusiveRect& r = gShopRect[mark];
        return InfoBmp_Differ(wnd, 134 + r.left, 41 + r.top - gShopPop.gPopList[SHOP_LIST_TOP], 30, 13, picture_, 189,
                              look);
    }
    HBITMAP picture_ = nullptr;
};

TEST_F(ShopWindowTest, OpensFromTheTopBarOnPageZero) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    InfoWindow_Check(main_, wnd, {ShopWindow_Proc, "获取更多课程", 80, 60, 640, 480});
    EXPECT_EQ(gHostRoofPush[4].Enabled, 0);
    EXPECT_EQ(Shop_Start(main_), 0);

    // Page 0 in a page bitmap of 471 by 889, its 509 positions on the bar.
    EXPECT_EQ(gShopPop.gPopPageCurr, 0);
    EXPECT_EQ(gShopPop.gPopMemoRect.right, 471);
    EXPECT_EQ(gShopPop.gPopMemoRect.bottom, 889);
    EXPECT_EQ(gShopPop.gPopList[SHOP_LIST_HEIGHT], 889);
    EXPECT_EQ(Span(), 509);
    int low = -1, high = -1;
    GetScrollRange(gShopPop.gPopScrollBar, SB_CTL, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 508);
    EXPECT_EQ(GetDlgCtrlID(gShopPop.gPopScrollBar), 407);
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(PageDiffer(wnd, 0), 0);
    // The tab of page 0 shows chosen, the others at rest.
    EXPECT_EQ(InfoBmp_Differ(wnd, 12, 72, 108, 27, picture_, 220, 614), 0);
    EXPECT_EQ(InfoBmp_Differ(wnd, 12, 100, 108, 27, picture_, 2, 642), 0);
    EXPECT_EQ(InfoBmp_Differ(wnd, 13, 268, 105, 41, picture_, 555, 614), 0);
    EXPECT_EQ(InfoBmp_Differ(wnd, 164, 14, 370, 15, picture_, 2, 726), 0);
}

TEST_F(ShopWindowTest, PricesAdvanceByTheirPieces) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateCompatibleBitmap(memory, 100, 20);
    SelectObject(memory, canvas);
    struct Row {
        const char* text;
        int advance;
    } rows[] = {{"￥0.00", 45}, {"￥10.05", 55}, {"12", 20}, {"￥x.5y", 26}, {"", 0}};
    for (const Row& row : rows) EXPECT_EQ(ShopPrice_Out(memory, 0, 0, row.text), row.advance) << row.text;

    // "￥0.00": the yen at 0, the digit at 12, the point at 22 one row
    // lower, the digits after it at 27 and 36.
    DrawFourSolid_Bar(memory, 0, 0, 99, 19, RGB(255, 255, 255));
    ShopPrice_Out(memory, 0, 0, "￥0.00");
    struct Piece {
        int x, y, left, top, width, height;
    } pieces[] = {{0, 0, 455, 715, 9, 12}, {12, 0, 465, 715, 8, 12}, {22, 1, 470, 728, 4, 11},
                  {27, 1, 475, 728, 7, 11}, {36, 1, 475, 728, 7, 11}};
    for (const Piece& p : pieces) {
        int differ = 0;
        for (int j = 0; j < p.height; j++)
            for (int i = 0; i < p.width; i++)
                differ += GetPixel(memory, p.x + i, p.y + j) != InfoBmp_Pixel(picture_, p.left + i, p.top + j);
        EXPECT_EQ(differ, 0) << p.x;
    }
    DeleteDC(memory);
    DeleteObject(canvas);
    // Page 0's one volume shows its price at (101, 34) of the page.
    int differ = 0;
    for (int j = 0; j < 12; j++)
        for (int i = 0; i < 8; i++) differ += GetPixel(gShopMemoDC, 113 + i, 34 + j) != InfoBmp_Pixel(picture_, 465 + i, 715 + j);
    EXPECT_EQ(differ, 0);
}

TEST_F(ShopWindowTest, TheClosingNoticeShowsOnlyAtTheLastPosition) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(FootDiffer(wnd), 0);
    SetFocus(wnd);
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_PressKey(VK_END);
    PlatHeadless_Key(VK_CONTROL, false);
    EXPECT_EQ(Top(), 508);
    EXPECT_EQ(PageDiffer(wnd, 508), 0);
    EXPECT_GT(FootDiffer(wnd), 20);
    PlatHeadless_PressKey(VK_UP);
    EXPECT_EQ(Top(), 491);
    EXPECT_EQ(FootDiffer(wnd), 0);
    PlatHeadless_PressKey(VK_DOWN);
    EXPECT_GT(FootDiffer(wnd), 20);
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_PressKey(VK_HOME);
    PlatHeadless_Key(VK_CONTROL, false);
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(FootDiffer(wnd), 0);
    EXPECT_EQ(PageDiffer(wnd, 0), 0);
}

TEST_F(ShopWindowTest, EveryPageScrollsByItsSteps) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    struct Row {
        int page, height, span, line, leap;
    } rows[] = {{0, 889, 509, 17, 381}, {1, 674, 294, 17, 381}, {2, 600, 220, 17, 381},
                {3, 380, 1, 17, 381},   {4, 830, 450, 18, 328}};
    SetFocus(wnd);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        if (row.page > 0) PlatHeadless_PressKey(VK_TAB);
        ASSERT_EQ(gShopPop.gPopPageCurr, row.page);
        EXPECT_EQ(gShopPop.gPopList[SHOP_LIST_HEIGHT], row.height);
        EXPECT_EQ(Span(), row.span);
        int last = row.span - 1;
        int low = -1, high = -1;
        GetScrollRange(gShopPop.gPopScrollBar, SB_CTL, &low, &high);
        EXPECT_EQ(high, last);
        EXPECT_EQ(Top(), 0);
        char png[32];
        snprintf(png, sizeof png, "shop_page%d.png", row.page);
        InfoPng_Save(wnd, png);
        auto min = [](int a, int b) { return a < b ? a : b; };
        auto max = [](int a, int b) { return a > b ? a : b; };
        // Keys go through the scroll bar's line and page steps.
        PlatHeadless_PressKey(VK_DOWN);
        EXPECT_EQ(Top(), min(row.line, last));
        PlatHeadless_PressKey(VK_NEXT);
        int expect = min(min(row.line, last) + row.leap, last);
        EXPECT_EQ(Top(), expect);
        PlatHeadless_PressKey(VK_PRIOR);
        expect = max(expect - row.leap, 0);
        EXPECT_EQ(Top(), expect);
        PlatHeadless_PressKey(VK_UP);
        EXPECT_EQ(Top(), max(expect - row.line, 0));
        // The bar's own messages: thumb tracking, clamped to the range.
        SendMessageA(wnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5000), (LPARAM)gShopPop.gPopScrollBar);
        EXPECT_EQ(Top(), last);
        EXPECT_EQ(PageDiffer(wnd, last), 0);
        SendMessageA(wnd, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)gShopPop.gPopScrollBar);
        EXPECT_EQ(Top(), last);
        // Another sender's scrolling is not the page's.
        SendMessageA(wnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), (LPARAM)main_);
        EXPECT_EQ(Top(), last);
        SendMessageA(wnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), (LPARAM)gShopPop.gPopScrollBar);
        EXPECT_EQ(Top(), 0);
    }
}

TEST_F(ShopWindowTest, HomeAndEndMoveOnlyWithCtrlAndOnRelease) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    SetFocus(wnd);
    PlatHeadless_PressKey(VK_END);
    EXPECT_EQ(Top(), 0);
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_Key(VK_END, true);
    EXPECT_EQ(Top(), 0);
    PlatHeadless_Key(VK_END, false);
    EXPECT_EQ(Top(), 508);
    PlatHeadless_Key(VK_HOME, true);
    EXPECT_EQ(Top(), 508);
    PlatHeadless_Key(VK_HOME, false);
    EXPECT_EQ(Top(), 0);
    PlatHeadless_Key(VK_CONTROL, false);
}

TEST_F(ShopWindowTest, TabsWrapAndTheCurrentTabCannotBePressed) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    SetFocus(wnd);
    Tab(wnd, true);
    EXPECT_EQ(gShopPop.gPopPageCurr, 4);
    EXPECT_EQ(gShopPop.gPopPush[4].Enabled, 0);
    EXPECT_EQ(gShopPop.gPopPush[0].Enabled, 1);
    EXPECT_EQ(InfoBmp_Differ(wnd, 13, 268, 105, 41, picture_, 555, 698), 0);  // chosen
    EXPECT_EQ(InfoBmp_Differ(wnd, 12, 72, 108, 27, picture_, 2, 614), 0);     // at rest
    Tab(wnd, false);
    EXPECT_EQ(gShopPop.gPopPageCurr, 0);
    Tab(wnd, false);
    EXPECT_EQ(gShopPop.gPopPageCurr, 1);
    // Pressing the current tab does nothing; another tab chooses its page.
    int presses = InfoSound_Count("IDW_BUDN");
    PlatHeadless_Click(wnd, 60, 110);
    EXPECT_EQ(InfoSound_Count("IDW_BUDN"), presses);
    EXPECT_EQ(gShopPop.gPopPageCurr, 1);
    PlatHeadless_Click(wnd, 60, 165);
    EXPECT_EQ(gShopPop.gPopPageCurr, 3);
    EXPECT_EQ(Span(), 1);
    // A press on a tab that leaves it before the release chooses nothing.
    PlatHeadless_MouseMove(wnd, 60, 85);
    PlatHeadless_MouseButton(wnd, 60, 85, 1, true);
    EXPECT_EQ(InfoBmp_Differ(wnd, 12, 72, 108, 27, picture_, 111, 614), 0);  // pressed
    PlatHeadless_MouseMove(wnd, 300, 300);
    PlatHeadless_MouseButton(wnd, 300, 300, 1, false);
    EXPECT_EQ(gShopPop.gPopPageCurr, 3);
    EXPECT_EQ(InfoBmp_Differ(wnd, 12, 72, 108, 27, picture_, 2, 614), 0);
}

TEST_F(ShopWindowTest, CopyMarksCopyOnlyWhenPressedAndReleasedOnOneMark) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    PlatHeadless_Click(wnd, 60, 288);  // the page-4 button
    ASSERT_EQ(gShopPop.gPopPageCurr, 4);
    ASSERT_EQ(gShopRectCount, 5);
    for (int mark = 1; mark <= 2; mark++) EXPECT_EQ(MarkDiffer(wnd, mark, 873), 0) << mark;
    PlatHeadless_SetClipboard("before");
    POINT one = Mark(1), two = Mark(2);
    struct Row {
        const char* what;
        POINT down, up;
    } misses[] = {{"released on another mark", one, two}, {"released beside the marks", one, {one.x + 40, one.y}},
                  {"pressed beside, released on a mark", {one.x - 40, one.y}, one}};
    for (const Row& row : misses) {
        SCOPED_TRACE(row.what);
        PlatHeadless_MouseMove(wnd, row.down.x, row.down.y);
        PlatHeadless_MouseButton(wnd, row.down.x, row.down.y, 1, true);
        PlatHeadless_MouseMove(wnd, row.up.x, row.up.y);
        PlatHeadless_MouseButton(wnd, row.up.x, row.up.y, 1, false);
        EXPECT_EQ(InfoClip_Take(), "before");
        EXPECT_EQ(gShopPop.gPopList[SHOP_LIST_MARK], 0);
        EXPECT_EQ(gShopPop.gPopDownPos.x, -1);
    }
    EXPECT_EQ(InfoSound_Count("VubCard.wav"), 0);

    PlatHeadless_Click(wnd, one.x, one.y);
    EXPECT_EQ(InfoClip_Take(), "www.orvanta.example.org");
    EXPECT_EQ(MarkDiffer(wnd, 1, 887), 0);
    PlatHeadless_Click(wnd, two.x, two.y);
    EXPECT_EQ(InfoClip_Take(), "courses.example.org/orvanta");
    EXPECT_EQ(MarkDiffer(wnd, 2, 887), 0);
    EXPECT_EQ(MarkDiffer(wnd, 1, 873), 0);
    EXPECT_EQ(gShopPop.gPopList[SHOP_LIST_MARK], 2);
    EXPECT_EQ(InfoSound_Count("VubCard.wav"), 2);

    // The last two marks lie below the first view; scrolled there they copy too.
    SendMessageA(wnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), (LPARAM)gShopPop.gPopScrollBar);
    POINT three = Mark(3);
    PlatHeadless_Click(wnd, three.x, three.y);
    EXPECT_EQ(InfoClip_Take(), "share.example.org/orvanta");
    EXPECT_EQ(MarkDiffer(wnd, 3, 887), 0);
    EXPECT_EQ(MarkDiffer(wnd, 2, 873), 0);
    // Scrolled so that mark 3 lies just below the page area: copying mark 1
    // redraws mark 3 in the page bitmap but not over the face below.
    SendMessageA(wnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 51), (LPARAM)gShopPop.gPopScrollBar);
    POINT first = Mark(1);
    PlatHeadless_Click(wnd, first.x, first.y);
    EXPECT_EQ(gShopPop.gPopList[SHOP_LIST_MARK], 1);
    EXPECT_EQ(InfoBmp_Differ(wnd, 0, 421, 600, 33, picture_, 4, 448), 0);

    // A refused clipboard shows no copy.
    PlatHeadless_SetClipboard("kept");
    ASSERT_TRUE(OpenClipboard(nullptr));
    two = Mark(2);
    PlatHeadless_Click(wnd, two.x, two.y);
    CloseClipboard();
    EXPECT_EQ(InfoClip_Take(), "kept");
    EXPECT_EQ(MarkDiffer(wnd, 2, 873), 0);
    EXPECT_EQ(gShopPop.gPopList[SHOP_LIST_MARK], 1);
    EXPECT_EQ(InfoSound_Count("VubCard.wav"), 4);
    // Choosing a page again forgets the chosen mark.
    PlatHeadless_Click(wnd, 60, 85);
    PlatHeadless_Click(wnd, 60, 288);
    EXPECT_EQ(gShopPop.gPopList[SHOP_LIST_MARK], 0);
    EXPECT_EQ(MarkDiffer(wnd, 1, 873), 0);
}

TEST_F(ShopWindowTest, TheAdvertStripChangesEveryFiveSecondsFromTheFirst) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    auto strip = [&](int a) { return InfoBmp_Differ(wnd, 164, 14, 370, 15, picture_, 2, 726 + 16 * a); };
    EXPECT_EQ(strip(0), 0);
    PlatHeadless_Run(4900);
    EXPECT_EQ(strip(0), 0);
    PlatHeadless_Run(120);
    EXPECT_EQ(strip(1), 0);
    PlatHeadless_Run(5000);
    EXPECT_EQ(strip(2), 0);
    PlatHeadless_Run(5000);
    EXPECT_EQ(strip(0), 0);
    PlatHeadless_Run(5000);
    EXPECT_EQ(strip(1), 0);
    // A new opening starts again with strip 0.
    Shop_End();
    wnd = Open();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(gShopAdvert, 0);
    EXPECT_EQ(strip(0), 0);
}

TEST_F(ShopWindowTest, EveryWayOutClosesItAndEnablesTheItem) {
    struct Row {
        const char* way;
        std::function<void(HWND)> close;
    } rows[] = {
        {"the exit button", [](HWND wnd) { PlatHeadless_Click(wnd, 560, 20); }},
        {"Escape", [](HWND wnd) { SetFocus(wnd), PlatHeadless_PressKey(VK_ESCAPE); }},
        {"the close box", [](HWND wnd) { PlatHeadless_CloseWindow(wnd); }},
        {"the About window", [this](HWND) { InfoRoof_Click(main_, 3); }},
    };
    ASSERT_NE(Start(), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        HWND wnd = Open();
        ASSERT_NE(wnd, nullptr);
        HWND bar = gShopPop.gPopScrollBar;
        row.close(wnd);
        EXPECT_EQ(gShopOpen, 0);
        EXPECT_FALSE(IsWindow(wnd));
        EXPECT_FALSE(IsWindow(bar));
        EXPECT_EQ(gShopMemoDC, nullptr);
        EXPECT_EQ(gHostRoofPush[4].Enabled, 1);
        With_End();
    }
    // F5 on the home page opens it too (the quick-start help goes first).
    PlatHeadless_PressKey(VK_ESCAPE);
    SetFocus(main_);
    PlatHeadless_PressKey(VK_F5);
    EXPECT_EQ(gShopOpen, 1);
}

TEST_F(ShopWindowTest, WithoutItsPictureItDoesNotOpen) {
    BitmapBreak(SHOP_BITMAP);
    ASSERT_NE(Start(), nullptr);
    InfoRoof_Click(main_, 4);
    EXPECT_EQ(gShopOpen, 0);
    EXPECT_EQ(gShopWnd, nullptr);
    EXPECT_EQ(gHostRoofPush[4].Enabled, 1);
    // The frame's clock runs on without a window.
    PlatHeadless_Run(6000);
    EXPECT_EQ(gShopOpen, 0);
}
