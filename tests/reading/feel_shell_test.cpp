// The reading screen's start, end and settings, driven as a learner opens
// and leaves it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frame/body_jkname.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "frame/host_frame.h"
#include "core/file/base_file.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_file.h"
#include "platform/headless/headless.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_spot.h"
#include "screens/reading/screen_slider.h"
#include "tests/reading/feel_fixture.h"

namespace {

using FeelShellTest = FeelTest;

// The settings are stored before Open because the screen takes them up as it starts. A switch with
// no stored value falls back to its own default, which is on for some and off for others.
TEST_F(FeelShellTest, MissingSettingsGiveTheDefaultsAndSwitchesCountOnlyAnExactOn) {
    ASSERT_TRUE(Set("[初习循环播放]", "on"));     // lower case: off
    ASSERT_TRUE(Set("[初习点出英文]", "On"));
    ASSERT_TRUE(Set("[初习句子读音]", "Off"));
    // The phonetic setting is written TRUE or FALSE, unlike the On and Off of the switches around
    // it.
    ASSERT_TRUE(Set("[初习音标显示]", "TRUE"));
    ASSERT_TRUE(Set("[初习朗读遍数]", "12"));     // outside 0 to 9: the default stays
    ASSERT_TRUE(Open());
    // The interval was never stored and the read count of 12 was refused, so 2 and 1 are the
    // sliders' defaults.
    EXPECT_EQ(gScreenSlider[0].Value, 2);
    EXPECT_EQ(gScreenSlider[1].Value, 1);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_LOOP].On, 0);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_WEST_HIDE].On, 1);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_WEST_VOICE].On, 0);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_WORD_VOICE].On, 1);   // missing: on
    EXPECT_EQ(gScreenPush[FEEL_PUSH_EAST_HIDE].On, 0);    // missing: off
    EXPECT_EQ(gFeelPopPhone, 1);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_VOICE_MAIN].On, 1);   // the first voice is chosen
}

// Stored places count from 0: current 4 is the fifth sentence, and top 3 puts the fourth at the
// head of the page.
TEST_F(FeelShellTest, StoredPlaceOfThisLibraryOpensThePageThere) {
    ASSERT_TRUE(Numbered(12));
    ASSERT_TRUE(Set("[初习当前句库]", "lesson01.VUB"));  // the name compares without case
    ASSERT_TRUE(Set("[初习当前句数]", "4"));
    ASSERT_TRUE(Set("[初习页首句数]", "3"));
    ASSERT_TRUE(Open());
    EXPECT_EQ(gListOneTop, 3);
    EXPECT_EQ(gScreenSentCurr, 4);
    std::vector<FeelRankLine> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].sent, 3);
    // Sentence 5 is underlined: the grey row 21 below its English line.
    const FeelRankLine& l = lines[LineOf(4, 1)];
    EXPECT_EQ(Pixel(FEEL_PAGE_X + 40, l.y + 21), RGB(153, 153, 153));
    const FeelRankLine& other = lines[LineOf(3, 1)];
    // The same pixel row under the sentence before must not be grey, so the underline marks the
    // current sentence and not every line.
    EXPECT_NE(Pixel(FEEL_PAGE_X + 40, other.y + 21), RGB(153, 153, 153));
}

// The first row has a place that could be valid but belongs to another library; the other two name
// this library with an index outside its sentences. All three must open at sentence 0.
TEST_F(FeelShellTest, PlaceOfAnotherLibraryIsRewrittenAndOnePastTheEndIsIgnored) {
    struct Row {
        const char *library, *current;
        int expect;
    } rows[] = {{"Other.vub", "2", 0}, {APP_LIBRARY, "5", 0}, {APP_LIBRARY, "-1", 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.library) + " " + r.current);
        ASSERT_TRUE(Set("[初习当前句库]", r.library));
        ASSERT_TRUE(Set("[初习当前句数]", r.current));
        ASSERT_TRUE(Set("[初习页首句数]", "1"));
        ASSERT_TRUE(Open());
        EXPECT_EQ(gScreenSentCurr, r.expect);
        // A foreign place is replaced in the settings at once, name and both numbers together, so
        // the old numbers can't later be read as a place in this library.
        if (std::string(r.library) != APP_LIBRARY) {
            EXPECT_EQ(gListOneTop, 0);
            EXPECT_EQ(Setting("[初习当前句库]"), APP_LIBRARY);
            EXPECT_EQ(Setting("[初习当前句数]"), "0");
            EXPECT_EQ(Setting("[初习页首句数]"), "0");
        }
        // Each pass leaves the screen and destroys its window, so the next Open reads the newly
        // stored settings from a fresh start.
        Press(VK_ESCAPE);
        EXPECT_EQ(gHostCurrScreen, -1);
        DestroyWindow(wnd_);
        PlatHeadless_Pump();
    }
}

TEST_F(FeelShellTest, LibraryWithoutSentencesDoesNotStart) {
    wnd_ = AppQiv_Start();
    ASSERT_NE(wnd_, nullptr);
    // The sentence count is zeroed after the program has started but before the click that would
    // open the reading screen, so it is the screen's own start that must refuse.
    ASSERT_TRUE(GnawFillRec_Num(Library().c_str(), "Sent", 0));
    Click(50, 220 + 42 * 2);
    EXPECT_EQ(gHostCurrScreen, -1);
    EXPECT_EQ(gFeelSkinBmp, nullptr);
}

TEST_F(FeelShellTest, LeavingDeletesTheWorkingTables) {
    ASSERT_TRUE(Open());
    // The tables are first seen to exist while the screen is open; otherwise their absence after
    // the exit would prove nothing.
    for (const char* name : {"FeelList.tmp", "WordSpot.tmp", "FeelMark.tmp"})
        EXPECT_TRUE(BaseFile_Exist(TestProgram_Path("Temp", name).c_str())) << name;
    Click(735, 547);  // the exit button
    EXPECT_EQ(gHostCurrScreen, -1);
    for (const char* name : {"FeelList.tmp", "WordSpot.tmp", "FeelMark.tmp"})
        EXPECT_FALSE(BaseFile_Exist(TestProgram_Path("Temp", name).c_str())) << name;
    EXPECT_EQ(gListOneBar, nullptr);
}

}  // namespace

// Both path functions must return 0 and empty the buffer for a name with a backslash or with two
// dots in a row, even "a..b.vub", which names no folder.
TEST_F(FeelShellTest, ALibraryNameOfAFolderOrOfDotsGivesNoPath) {
    for (const char* name : {"..\\Les1.vub", "\\tmp\\a.vub", "a..b.vub", "Sub\\a.vub"}) {
        snprintf(gBodyJKname, sizeof gBodyJKname, "%s", name);
        snprintf(gScreenGnawFile, sizeof gScreenGnawFile, "%s", name);
        // The buffer starts as "x" so that an empty string afterwards shows the function cleared
        // it.
        char path[MAX_PATH] = "x";
        EXPECT_EQ(FeelGnaw_Path(path), 0) << name;
        EXPECT_STREQ(path, "") << name;
        EXPECT_EQ(FeelScreenGnaw_Path(path), 0) << name;
        EXPECT_STREQ(path, "") << name;
    }
    // gBodyJKname still holds the last refused name, so the success below shows that
    // FeelScreenGnaw_Path goes by gScreenGnawFile.
    snprintf(gScreenGnawFile, sizeof gScreenGnawFile, "%s", APP_LIBRARY);
    char path[MAX_PATH];
    EXPECT_EQ(FeelScreenGnaw_Path(path), 1);
    EXPECT_EQ(std::string(path), TestProgram_Path("Sentence", APP_LIBRARY));
}
