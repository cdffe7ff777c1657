// Reveal marks: a click toggles one part of one sentence through its page
// lines, the mark outlives a new layout of the page, and the underline of
// the current part lies under the English or the translation.
#include <gtest/gtest.h>

#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "platform/headless/headless.h"
#include "platform/win_ctrl.h"
#include "screens/reading/feel_mark.h"
#include "screens/reading/feel_shell.h"
#include "tests/reading/feel_fixture.h"

namespace {

using FeelMarkTest = FeelTest;

const COLORREF kBar = RGB(235, 235, 235), kUnder = RGB(153, 153, 153);

TEST_F(FeelMarkTest, ToggleGoesThroughThePageLinesAndSurvivesARebuild) {
    ASSERT_TRUE(Numbered(20));
    ASSERT_TRUE(Set("[初习点出英文]", "On"));
    ASSERT_TRUE(Open());
    int shown = 0;
    // Sentence 15 is not on the page: nothing is toggled.
    EXPECT_FALSE(FeelSentRankWest_Mark(dc_, 15));
    EXPECT_TRUE(FeelMark_Take(16, 1, &shown));
    EXPECT_EQ(shown, 0);
    FeelRankLine l = Lines()[LineOf(1, 1)];
    Click(FEEL_PAGE_X + 45, l.y + 6);
    EXPECT_TRUE(FeelMark_Take(2, 1, &shown));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(FeelMark_Take(2, 2, &shown));
    EXPECT_EQ(shown, 0);  // the translation stays as it was
    EXPECT_NE(Pixel(FEEL_PAGE_X + 45, l.y + 6), kBar);
    // Scroll away and back: the page is laid out anew with the mark.
    SendMessageA(wnd_, WM_VSCROLL, SB_LINEDOWN, (LPARAM)gListOneBar);
    SendMessageA(wnd_, WM_VSCROLL, SB_LINEDOWN, (LPARAM)gListOneBar);
    SendMessageA(wnd_, WM_VSCROLL, SB_LINEUP, (LPARAM)gListOneBar);
    SendMessageA(wnd_, WM_VSCROLL, SB_LINEUP, (LPARAM)gListOneBar);
    PlatHeadless_Pump();
    EXPECT_EQ(gListOneTop, 0);
    l = Lines()[LineOf(1, 1)];
    EXPECT_EQ(l.westShown, 'Y');
    EXPECT_EQ(Lines()[LineOf(2, 1)].westShown, 'N');
    EXPECT_NE(Pixel(FEEL_PAGE_X + 45, l.y + 6), kBar);
    // A shifted click on the current English hides it again.
    PlatHeadless_Key(VK_SHIFT, true);
    Click(FEEL_PAGE_X + 45, l.y + 6);
    PlatHeadless_Key(VK_SHIFT, false);
    PlatHeadless_Pump();
    EXPECT_TRUE(FeelMark_Take(2, 1, &shown));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Pixel(FEEL_PAGE_X + 45, l.y + 6), kBar);
}

TEST_F(FeelMarkTest, UnderlineLiesUnderTheCurrentPart) {
    ASSERT_TRUE(Open());
    FeelRankLine west = Lines()[LineOf(0, 1)], east = Lines()[LineOf(0, 0)];
    int x = FEEL_PAGE_X + 40;
    EXPECT_EQ(Pixel(x, west.y + 21), kUnder);
    EXPECT_NE(Pixel(x, east.y + 17), kUnder);
    Press(VK_DOWN);
    EXPECT_NE(Pixel(x, west.y + 21), kUnder);
    EXPECT_EQ(Pixel(x, east.y + 17), kUnder);
    EXPECT_EQ(Pixel(FEEL_PAGE_X + 38 + east.width, east.y + 17), kUnder);
    EXPECT_NE(Pixel(FEEL_PAGE_X + 39 + east.width, east.y + 17), kUnder);
    Press(VK_DOWN);  // the next sentence: the old underline goes
    EXPECT_NE(Pixel(x, east.y + 17), kUnder);
    EXPECT_EQ(Pixel(x, Lines()[LineOf(1, 1)].y + 21), kUnder);
}

}  // namespace
