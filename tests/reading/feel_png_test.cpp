// Pictures of the reading screen for a person to look at: a page with
// hidden and revealed parts, an open word pop-up, and continuous reading
// with its counters and range (in the build folder's png/).
#include <gtest/gtest.h>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "platform/headless/headless.h"
#include "platform/win_window.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_spot.h"
#include "tests/reading/feel_fixture.h"

namespace {

using FeelPngTest = FeelTest;

TEST_F(FeelPngTest, PageWithHiddenAndRevealedParts) {
    ASSERT_TRUE(Words({{0, 0, "hello", "he'lou", "int. 你好", 'Y', ' '}, {0, 1, "world", "wE:ld", "n. 世界", ' ', 'Y'}}));
    ASSERT_TRUE(Set("[初习点出英文]", "On"));
    ASSERT_TRUE(Set("[初习点出译文]", "On"));
    ASSERT_TRUE(Set("[初习核心词]", "On"));
    ASSERT_TRUE(Open());
    std::vector<FeelRankLine> lines = Lines();
    const FeelRankLine& west = lines[LineOf(0, 1)];
    Click(FEEL_PAGE_X + 45, west.y + 8);  // reveals the first English
    const FeelRankLine& east = lines[LineOf(2, 0)];
    Click(FEEL_PAGE_X + 45, east.y + 6);  // reveals the third translation
    Png("feel_page.png");
    EXPECT_NE(Pixel(FEEL_PAGE_X + 45, west.y + 8), RGB(235, 235, 235));
}

TEST_F(FeelPngTest, WordPopUp) {
    ASSERT_TRUE(Words({{1, 2, "look after", "luk 'a:ftE", "v. 照看", ' ', ' '}}));
    ASSERT_TRUE(Open());
    FeelRankLine l = Lines()[LineOf(1, 1)];
    std::vector<std::string> spots = Spots();
    int x = -1;
    for (const std::string& s : spots)
        if (s.substr(FEEL_SPOT_JS, 4) == "   1" && s.substr(FEEL_SPOT_CS, 2) == " 2") x = std::stoi(s.substr(FEEL_SPOT_XXQ, 3));
    ASSERT_GT(x, 0);
    Click(FEEL_PAGE_X + 45, l.y + 8);  // the sentence becomes current
    Click(x + 3, l.y + 5);
    EXPECT_EQ(gFeelPopShown, 1);
    Png("feel_pop.png");
}

TEST_F(FeelPngTest, ContinuousReadingWithItsCountersAndRange) {
    ASSERT_TRUE(Numbered(12));
    ASSERT_TRUE(Clips(1500, 0, 800));
    ASSERT_TRUE(Set("[初习朗读遍数]", "2"));
    ASSERT_TRUE(Open());
    Click(675, 547);  // start
    EXPECT_EQ(gTapeOn, 1);
    Run(2600);
    Png("feel_tape.png");
}

}  // namespace
