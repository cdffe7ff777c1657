// The caret: the inverted bar, the pixels it keeps and gives back, and its
// blink on the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "core/ui/cursor_caret.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/core/ui/dupe_test_util.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// Starts each test with caret 0 off, 10 pixels high, at (5, 5) on a white canvas, so a shown caret
// is a black bar over columns 5 and 6, rows 5 to 14.
class CursorCaretTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        ASSERT_TRUE(DupeTestCanvas_Make(&canvas_, 40, 40, kWhite));
        // The carets are global and would otherwise carry their state and kept pixels from one
        // test into the next.
        for (CursorCaret& c : gCursorCaret) c = CursorCaret{};
        ASSERT_EQ(1, Cursor_High(10, 0));
        ASSERT_EQ(1, CursorSet_Coor(5, 5, 0));
    }
    void TearDown() override { DupeTestCanvas_Free(&canvas_); }
    COLORREF At(int x, int y) const { return GetPixel(canvas_.dc, x, y); }
    // The bar's two columns are all of one colour.
    bool BarIs(COLORREF colour, int x = 5, int y = 5) const {
        // Ten rows match the height set in SetUp; a test that changes the height of caret 0 cannot
        // use this check.
        for (int row = 0; row < 10; row++)
            if (At(x, y + row) != colour || At(x + 1, y + row) != colour) return false;
        return true;
    }
    DupeTestCanvas canvas_;
};

}  // namespace

TEST_F(CursorCaretTest, OnShowsTheInvertedBarAtOnce) {
    // One black pixel under the bar tells inverting from simply painting black.
    SetPixel(canvas_.dc, 6, 9, kBlack);
    ASSERT_EQ(1, Cursor_On(canvas_.dc, 0));
    EXPECT_EQ(kWhite, At(6, 9));   // black under the caret shows white
    EXPECT_EQ(kBlack, At(5, 9));
    EXPECT_EQ(kBlack, At(5, 14));  // the whole height
    EXPECT_EQ(kWhite, At(5, 15));
    EXPECT_EQ(kWhite, At(7, 5));   // two pixels wide
    EXPECT_EQ(kWhite, At(4, 5));
    EXPECT_EQ(1, CursorIs_On(0));
}

TEST_F(CursorCaretTest, OnTwiceSavesOnceAndOffGivesBackThePixels) {
    SetPixel(canvas_.dc, 5, 7, RGB(200, 10, 30));
    Cursor_On(canvas_.dc, 0);
    // A second save would keep the inverted pixels as the background, and switching off would then
    // leave the bar on the canvas.
    Cursor_On(canvas_.dc, 0);
    // Each channel is inverted: 255 - 200 = 55, 255 - 10 = 245 and 255 - 30 = 225.
    EXPECT_EQ(RGB(55, 245, 225), At(5, 7));
    ASSERT_EQ(1, Cursor_Off(canvas_.dc, 0));
    EXPECT_EQ(RGB(200, 10, 30), At(5, 7));
    EXPECT_EQ(kWhite, At(6, 7));
    EXPECT_EQ(kWhite, At(5, 6));
    EXPECT_EQ(0, CursorIs_On(0));
}

TEST_F(CursorCaretTest, OffInTheHiddenPhaseDrawsNothing) {
    Cursor_On(canvas_.dc, 0);
    Cursor_Flash(canvas_.dc, 0);  // hidden now
    ASSERT_TRUE(BarIs(kWhite));
    // Stands for something drawn while the bar is hidden. The background was already given back,
    // so giving it back again on switching off would wipe this pixel.
    SetPixel(canvas_.dc, 5, 5, RGB(0, 255, 0));
    Cursor_Off(canvas_.dc, 0);
    EXPECT_EQ(RGB(0, 255, 0), At(5, 5));
}

TEST_F(CursorCaretTest, MovingAnOffCaretDrawsNothingAndOnShowsItThere) {
    // Moving an off caret only stores the place; the pixels are read and inverted when it goes on.
    CursorSet_Coor(20, 20, 0);
    EXPECT_TRUE(BarIs(kWhite, 20, 20));
    Cursor_On(canvas_.dc, 0);
    EXPECT_TRUE(BarIs(kBlack, 20, 20));
    EXPECT_TRUE(BarIs(kWhite, 5, 5));
}

TEST_F(CursorCaretTest, BlinksEverySixHundredMillisecondsOnTwentyMillisecondTicks) {
    Cursor_On(canvas_.dc, 0);
    DWORD start = PlatHeadless_Tick();
    std::vector<DWORD> steps;
    bool shown = true;
    // Records the time of each change of the bar. 600 is a multiple of the 20 ms step, so the
    // changes fall exactly on it and no delay adds up over five blinks.
    for (DWORD t = 20; t <= 3000; t += 20) {
        PlatHeadless_SetTick(start + t);
        ASSERT_EQ(1, Cursor_Timer(canvas_.dc, 0));
        if (BarIs(kBlack) != shown) {
            shown = !shown;
            steps.push_back(t);
        }
    }
    EXPECT_EQ((std::vector<DWORD>{600, 1200, 1800, 2400, 3000}), steps);
}

TEST_F(CursorCaretTest, BlinkRunsAcrossTheWrapOfTheTickCount) {
    // 256 ms before the 32-bit count wraps: 599 ms later it reads 343, and the elapsed time is
    // right only when taken as an unsigned difference.
    PlatHeadless_SetTick(0xFFFFFF00u);
    Cursor_On(canvas_.dc, 0);
    PlatHeadless_SetTick(0xFFFFFF00u + 599);
    Cursor_Timer(canvas_.dc, 0);
    EXPECT_TRUE(BarIs(kBlack));
    PlatHeadless_SetTick(0xFFFFFF00u + 600);  // past the wrap
    Cursor_Timer(canvas_.dc, 0);
    EXPECT_TRUE(BarIs(kWhite));
}

TEST_F(CursorCaretTest, AnOffCaretNeitherBlinksNorFlashes) {
    // Far longer than one blink of 600 ms, so a timer that ignored the off state would draw here.
    // Both calls still report success.
    PlatHeadless_SetTick(PlatHeadless_Tick() + 5000);
    EXPECT_EQ(1, Cursor_Timer(canvas_.dc, 0));
    EXPECT_EQ(1, Cursor_Flash(canvas_.dc, 0));
    EXPECT_TRUE(BarIs(kWhite));
}

// The numbers just outside the valid 0 and 1 must give 0 from each routine, before they can index
// the array.
TEST_F(CursorCaretTest, CaretNumbersOtherThanZeroAndOneAreRefused) {
    for (int bad : {-1, 2}) {
        EXPECT_EQ(0, Cursor_High(10, bad));
        EXPECT_EQ(0, CursorSet_Coor(1, 1, bad));
        EXPECT_EQ(0, Cursor_On(canvas_.dc, bad));
        EXPECT_EQ(0, Cursor_Off(canvas_.dc, bad));
        EXPECT_EQ(0, Cursor_Timer(canvas_.dc, bad));
        EXPECT_EQ(0, Cursor_Flash(canvas_.dc, bad));
        EXPECT_EQ(0, CursorIs_On(bad));
    }
}

TEST_F(CursorCaretTest, HeightIsHeldToTheColoursKept) {
    Cursor_High(50, 1);
    // The height is limited because the caret keeps the colours below it: 50 is cut to the most,
    // and the bar then ends at row 32.
    EXPECT_EQ(CURSOR_HEIGHT_MOST, gCursorCaret[1].height);
    CursorSet_Coor(0, 0, 1);
    Cursor_On(canvas_.dc, 1);
    EXPECT_EQ(kBlack, At(0, 32));
    EXPECT_EQ(kWhite, At(0, 33));
    // Zero is raised to 1, and setting a height also turns the shown caret off.
    Cursor_High(0, 1);
    EXPECT_EQ(1, gCursorCaret[1].height);
    EXPECT_EQ(0, gCursorCaret[1].on);
}
