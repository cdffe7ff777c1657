// The "scrollbar" control on the headless backend: its reports to the
// parent, the repeat while held, the thumb drag, and its pixels.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "platform/win.h"

namespace {

struct ScrollReport {
    UINT msg;
    int code;
    int pos;
    HWND bar;
};

std::vector<ScrollReport> gReports;
bool gParentFollows = false;  // answer each report with SetScrollPos, as the program does

LRESULT Parent_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
        gReports.push_back(ScrollReport{msg, LOWORD(wParam), HIWORD(wParam), (HWND)lParam});
        int code = LOWORD(wParam), pos = GetScrollPos((HWND)lParam, SB_CTL);
        if (gParentFollows && code == SB_LINEDOWN) SetScrollPos((HWND)lParam, SB_CTL, pos + 1, TRUE);
        if (gParentFollows && code == SB_PAGEDOWN) SetScrollPos((HWND)lParam, SB_CTL, pos + 3, TRUE);
        if (gParentFollows && code == SB_THUMBTRACK) SetScrollPos((HWND)lParam, SB_CTL, HIWORD(wParam), TRUE);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// A vertical bar 14 wide and 200 high at (100, 20): arrows 14 long at both
// ends, the track from 14 to 186 and a 14-pixel thumb with 158 pixels to
// travel.
class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        gReports.clear();
        gParentFollows = false;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Parent_Proc;
        wc.lpszClassName = "ScrollParent";
        RegisterClassExA(&wc);
        parent = CreateWindowExA(0, "ScrollParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        bar = Bar(SBS_VERT, 100, 20, 14, 200, 401);
        SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
        PlatHeadless_Pump();
    }
    void TearDown() override { UnregisterClassA("ScrollParent", nullptr); }
    HWND Bar(DWORD style, int x, int y, int w, int h, int id) {
        return CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                               (void*)(intptr_t)id, nullptr, nullptr);
    }
    std::vector<int> Codes() {
        std::vector<int> codes;
        for (const ScrollReport& r : gReports) codes.push_back(r.code);
        return codes;
    }
    // The thumb's face colour at the middle of a row of the bar.
    bool FaceAt(int y) { return PlatHeadless_Pixel(bar, 7, y) == RGB(192, 192, 192); }
    HWND parent = nullptr;
    HWND bar = nullptr;
};

}  // namespace

TEST_F(ScrollBarTest, ClicksReportTheirPartAndTheEnd) {
    SetScrollPos(bar, SB_CTL, 5, TRUE);  // thumb at 14 + 79 = 93 .. 106
    struct Case {
        int y;
        int code;
    } cases[] = {{5, SB_LINEUP}, {195, SB_LINEDOWN}, {40, SB_PAGEUP}, {150, SB_PAGEDOWN}};
    for (const Case& c : cases) {
        gReports.clear();
        PlatHeadless_Click(bar, 7, c.y);
        ASSERT_EQ(gReports.size(), 2u) << c.y;
        EXPECT_EQ(gReports[0].msg, (UINT)WM_VSCROLL);
        EXPECT_EQ(gReports[0].code, c.code) << c.y;
        EXPECT_EQ(gReports[0].bar, bar);
        EXPECT_EQ(gReports[1].code, SB_ENDSCROLL);
    }
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);  // the control never moves it itself
}

TEST_F(ScrollBarTest, AHorizontalBarReportsWmHscroll) {
    HWND across = Bar(SBS_HORZ, 10, 250, 200, 14, 405);
    SetScrollRange(across, SB_CTL, 0, 100, TRUE);
    PlatHeadless_Click(across, 3, 7);
    PlatHeadless_Click(across, 196, 7);
    ASSERT_EQ(gReports.size(), 4u);
    EXPECT_EQ(gReports[0].msg, (UINT)WM_HSCROLL);
    EXPECT_EQ(gReports[0].code, SB_LINELEFT);
    EXPECT_EQ(gReports[2].code, SB_LINERIGHT);
    EXPECT_EQ(gReports[2].bar, across);
}

// First repeat 300 ms after the press, then every 50 ms, only while the
// pointer stays on the part.
TEST_F(ScrollBarTest, AHeldArrowRepeats) {
    PlatHeadless_MouseButton(bar, 7, 195, 1, true);
    EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN}));
    PlatHeadless_Run(299);
    EXPECT_EQ(gReports.size(), 1u);
    PlatHeadless_Run(1);
    EXPECT_EQ(gReports.size(), 2u);
    PlatHeadless_Run(100);
    EXPECT_EQ(gReports.size(), 4u);
    PlatHeadless_MouseMove(bar, 7, 100);  // off the arrow: no more steps
    PlatHeadless_Run(200);
    EXPECT_EQ(gReports.size(), 4u);
    PlatHeadless_MouseMove(bar, 7, 195);
    PlatHeadless_Run(50);
    EXPECT_EQ(gReports.size(), 5u);
    PlatHeadless_MouseButton(bar, 7, 195, 1, false);
    PlatHeadless_Run(500);
    EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN,
                                         SB_ENDSCROLL}));
}

// A held track pages until the thumb, moved by the program, reaches the pointer.
TEST_F(ScrollBarTest, AHeldTrackPagesUpToThePointer) {
    gParentFollows = true;
    PlatHeadless_MouseButton(bar, 7, 120, 1, true);  // below the thumb at 14
    PlatHeadless_Run(2000);
    PlatHeadless_MouseButton(bar, 7, 120, 1, false);
    // Positions 3, then 6: the thumb then stands at 14 + 94 = 108 .. 121, under the pointer.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 6);
    EXPECT_EQ(Codes(), (std::vector<int>{SB_PAGEDOWN, SB_PAGEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithItsPosition) {
    SetScrollRange(bar, SB_CTL, 0, 60000, TRUE);  // positions use all 16 bits
    PlatHeadless_MouseButton(bar, 7, 20, 1, true);  // the thumb, 6 pixels into it
    EXPECT_TRUE(gReports.empty());
    PlatHeadless_MouseMove(bar, 7, 99);  // thumb start 93: half way
    ASSERT_EQ(gReports.size(), 1u);
    EXPECT_EQ(gReports[0].code, SB_THUMBTRACK);
    EXPECT_EQ(gReports[0].pos, 30000);
    EXPECT_TRUE(FaceAt(99));  // the thumb follows the pointer
    EXPECT_FALSE(FaceAt(20));
    PlatHeadless_MouseMove(bar, 40, 400);  // far past the end
    EXPECT_EQ(gReports.back().pos, 60000);
    PlatHeadless_MouseButton(bar, 40, 400, 1, false);
    ASSERT_EQ(gReports.size(), 4u);
    EXPECT_EQ(gReports[2].code, SB_THUMBPOSITION);
    EXPECT_EQ(gReports[2].pos, 60000);
    EXPECT_EQ(gReports[3].code, SB_ENDSCROLL);
    // The program did not take the position: the thumb goes back.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
    EXPECT_TRUE(FaceAt(20));
    EXPECT_FALSE(FaceAt(180));
}

TEST_F(ScrollBarTest, PositionsAreClampedAndDrawnWhenAsked) {
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 99, FALSE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
    EXPECT_TRUE(FaceAt(20));  // not redrawn yet
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, -4, TRUE), 10);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 10, TRUE), 0);
    EXPECT_TRUE(FaceAt(180));
    EXPECT_FALSE(FaceAt(20));
    SetScrollRange(bar, SB_CTL, 2, 4, FALSE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 4);
    int low = -1, high = -1;
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &low, &high));
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 4);
    EXPECT_EQ(GetScrollPos(parent, SB_CTL), 0);  // not a scroll bar
    EXPECT_FALSE(GetScrollRange(parent, SB_CTL, &low, &high));
}

// An empty range shows no thumb, only the dotted track.
TEST_F(ScrollBarTest, AnEmptyRangeHasNoThumb) {
    SetScrollRange(bar, SB_CTL, 0, 0, TRUE);
    int face = 0;
    for (int y = 14; y < 186; y++) face += FaceAt(y) && PlatHeadless_Pixel(bar, 8, y) == RGB(192, 192, 192);
    EXPECT_EQ(face, 0);
    PlatHeadless_Click(bar, 7, 100);
    EXPECT_TRUE(gReports.empty());
}

TEST_F(ScrollBarTest, ShowScrollBarHidesTheControl) {
    EXPECT_TRUE(ShowScrollBar(bar, SB_CTL, FALSE));
    EXPECT_FALSE(IsWindowVisible(bar));
    EXPECT_TRUE(ShowScrollBar(bar, SB_CTL, TRUE));
    EXPECT_TRUE(IsWindowVisible(bar));
}
