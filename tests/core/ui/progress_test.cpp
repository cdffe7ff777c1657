// The progress row at the bottom right of the main window and the progress
// meter's notices.
#include <gtest/gtest.h>

#include <vector>

#include "core/ui/book_progress.h"
#include "core/ui/hooks_ui.h"
#include "core/ui/progress.h"
#include "tests/core/ui/drum_test_util.h"
#include "tests/core/ui/dupe_test_util.h"

namespace {

// Checks the two displays of progress. The row of bars is drawn on a memory canvas and read back
// pixel by pixel, with a hook recording the background areas it asks to have restored;
// ProgressRow_Init sets the total and the number of bars before ProgressRow_Draw is given a count.
// The meter sends a command to a window whenever its scaled value changes, and the test counts
// those commands.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBar = RGB(0, 0, 128);

std::vector<InclusiveRect> gRowRestored;

// Takes the place of the background copy and paints nothing, so the canvas shows only what the row
// itself draws.
int ProgressTest_Restore(HDC, int left, int top, int right, int bottom) {
    gRowRestored.push_back({left, top, right, bottom});
    return 1;
}

class ProgressRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        ASSERT_TRUE(DupeTestCanvas_Make(&canvas_, 800, 600, kWhite));
        gRowRestored.clear();
        HookCurrBack_Set(ProgressTest_Restore);
    }
    void TearDown() override {
        // The hook is global, so it is taken out here and does not outlast the test.
        HookCurrBack_Set(nullptr);
        DupeTestCanvas_Free(&canvas_);
    }
    // The filled bars of a row of b bars, read back from the pixels.
    int Filled(int bars) const {
        int filled = 0;
        for (int i = 0; i < bars; i++) {
            // Bars are 8 pixels wide, one every 10: with 10 bars the first covers x 695 to 702 and
            // the last 785 to 792.
            int left = 795 - 10 * bars + 10 * i;
            bool whole = true;
            for (int x = left; x <= left + 7; x++)
                whole = whole && GetPixel(canvas_.dc, x, 580) == kBar && GetPixel(canvas_.dc, x, 592) == kBar;
            // The gap to the right of a bar and the line under it must stay white, so a solid
            // block across the row does not count as filled bars.
            whole = whole && GetPixel(canvas_.dc, left + 8, 586) == kWhite && GetPixel(canvas_.dc, left, 593) == kWhite;
            filled += whole;
        }
        return filled;
    }
    DupeTestCanvas canvas_;
};

}  // namespace

TEST_F(ProgressRowTest, BarsFillInProportionToTheCount) {
    ASSERT_EQ(1, ProgressRow_Init(canvas_.dc, 3, 10));
    // Bars are rounded down: 1 of 3 on 10 bars is 3.33, so 3, and 2 of 3 is 6.67, so 6.
    const int expected[] = {3, 6, 10};
    for (int count = 1; count <= 3; count++) {
        EXPECT_EQ(1, ProgressRow_Draw(canvas_.dc, (uint32_t)count));
        EXPECT_EQ(expected[count - 1], Filled(10));
    }
    // A count above the total is refused, and the full row stays on the canvas.
    EXPECT_EQ(0, ProgressRow_Draw(canvas_.dc, 4));
    EXPECT_EQ(kBar, GetPixel(canvas_.dc, 792, 586));  // the row's right end
    EXPECT_EQ(kWhite, GetPixel(canvas_.dc, 793, 586));
}

TEST_F(ProgressRowTest, RowsStartFurtherLeftTheMoreBarsTheyHave) {
    ASSERT_EQ(1, ProgressRow_Init(canvas_.dc, 1, 50));
    ProgressRow_Draw(canvas_.dc, 1);
    EXPECT_EQ(kBar, GetPixel(canvas_.dc, 295, 580));
    EXPECT_EQ(kWhite, GetPixel(canvas_.dc, 294, 580));
    // Init asks for the restore and Draw adds none. The rectangle is inclusive: 795 - 10 * 50 =
    // 295 on the left, the last bar's edge 792 on the right.
    ASSERT_EQ(1u, gRowRestored.size());
    EXPECT_EQ(295, gRowRestored[0].left);
    EXPECT_EQ(580, gRowRestored[0].top);
    EXPECT_EQ(792, gRowRestored[0].right);
    EXPECT_EQ(593, gRowRestored[0].bottom);
    ASSERT_EQ(1, ProgressRow_Init(canvas_.dc, 1, 2));
    EXPECT_EQ(775, gRowRestored.back().left);
}

TEST_F(ProgressRowTest, RowsOfOneOrFiftyOneBarsAreRefused) {
    for (uint32_t bars : {1u, 51u}) {
        EXPECT_EQ(0, ProgressRow_Init(canvas_.dc, 5, bars));
        // The refused number is stored all the same, and that is what Draw and Clear go by when
        // they refuse too. The test above shows 2 and 50 accepted.
        EXPECT_EQ(bars, gProgressRowBars);
        EXPECT_EQ(0, ProgressRow_Draw(canvas_.dc, 5));
        EXPECT_EQ(0, ProgressRow_Clear(canvas_.dc));
    }
    EXPECT_TRUE(gRowRestored.empty());
    EXPECT_EQ(std::vector<std::string>{}, DupeTestCanvas_Ink(canvas_, kWhite));
    ProgressRow_Init(canvas_.dc, 0, 10);
    // A total of 0 leaves no proportion to work out, so even a count of 0 is refused.
    EXPECT_EQ(0, ProgressRow_Draw(canvas_.dc, 0));
}

TEST(ProgressMeter, EachChangeOfTheValueIsSentOnce) {
    HWND wnd = DrumTestWindow_Make();
    gProgressScale = 20;
    ProgressTotal_Set(7);
    std::vector<uint32_t> values;
    for (uint32_t count = 1; count <= 7; count++) {
        size_t before = DrumTestCommands().size();
        EXPECT_EQ(1, ProgressTenth_Echo(wnd, count));
        EXPECT_EQ(1, ProgressTenth_Echo(wnd, count));  // the same count again sends nothing
        EXPECT_EQ(before + 1, DrumTestCommands().size());
        values.push_back(gProgressPercent);
    }
    // Here the value is rounded to the nearest, unlike the bars: 20 * 1 / 7 is 2.86, so 3, and 20
    // * 4 / 7 is 11.43, so 11.
    EXPECT_EQ((std::vector<uint32_t>{3, 6, 9, 11, 14, 17, 20}), values);
    EXPECT_EQ(7, DrumTestCommand_Count(PROGRESS_NOTIFY));
    HDC dc = GetDC(wnd);
    EXPECT_EQ(1, BookProgressPercent_Show(wnd, dc, PROGRESS_NOTIFY));
    ReleaseDC(wnd, dc);

    DrumTestCommands().clear();
    gProgressScale = 0;
    ProgressTotal_Set(7);
    for (uint32_t count = 1; count <= 7; count++) ProgressTenth_Echo(wnd, count);
    // With a scale of 0 no count gives a new value, so nothing is sent, although the run before
    // ended at 20.
    EXPECT_TRUE(DrumTestCommands().empty());
    ProgressTotal_Set(0);
    EXPECT_EQ(0, ProgressTenth_Echo(wnd, 3));
    DrumTestWindow_Free(wnd);
}
