// Pictures of the screen for a person to look at (in the build tree's
// png folder): a word with three meanings, one of them closed, the tape
// running, and a list of 30 libraries.
#include <gtest/gtest.h>

#include <string>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "platform/win.h"
#include "library/gnaw_para.h"
#include "records/loon_config.h"
#include "tests/summary/mass_fixture.h"

// Builds small libraries, brings the screen into a chosen state through clicks and keys, and saves
// it with Png. The pictures are not compared with anything; the assertions only confirm that the
// state wanted was reached.
class MassPngTest : public MassTest {};

// The last flag of a row is the translation's clip: the second sentence has none, so its
// translation line is not clickable.
static const std::vector<MassSentRow> kMassSentences = {
    {"She made a light supper and left the light on in the hall.", "她做了一顿清淡的晚饭，把门厅的灯开着。", 1, 1},
    {"The box was light enough for a child to carry.", "盒子轻得连孩子都搬得动。", 1, 0},
    {"Please light the candles before the guests arrive.", "客人到来之前请点上蜡烛。", 1, 1},
    {"A light rain fell all morning over the quiet village.", "整个上午，细雨落在安静的村庄上。", 1, 1},
    {"He turned off the light and went to sleep.", "他关了灯去睡觉了。", 1, 1},
};

// A row starts with the sentence and the word's place in it, both from 0: "light" stands at places
// 3 and 8 of sentence 0. The three flags at the end are core word, new word and clip.
static const std::vector<MassWordRow> kMassWords = {
    {0, 3, "light", "adj. 清淡的", 1, 0, 1}, {0, 8, "light", "n. 灯", 1, 0, 0},
    {1, 3, "light", "adj. 轻的", 1, 0, 0},   {2, 1, "light", "v. 点燃", 0, 1, 0},
    {3, 1, "light", "adj. 清淡的", 0, 0, 0}, {4, 4, "light", "n. 灯", 0, 0, 0},
    {0, 4, "supper", "n. 晚饭", 0, 1, 1},    {2, 3, "candle", "n. 蜡烛", 0, 0, 1},
    {3, 2, "rain", "n. 雨", 1, 0, 1},        {4, 8, "sleep", "v. 睡觉", 1, 0, 0},
    {1, 8, "child", "n. 孩子", 1, 0, 1},     {3, 8, "village", "n. 村庄", 0, 1, 0},
};

TEST_F(MassPngTest, AWordWithThreeMeaningsOneClosed) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, kMassSentences, kMassWords).empty());
    ASSERT_TRUE(Open());
    // "light" is the third word of the list; its second entry closed.
    Click(200, 181 + 22 * 2 + 8);
    // The list is sorted, so candle and child come before "light", which has index 2.
    ASSERT_EQ(gListTwoCurr, 2);
    Png("mass_meanings.png");
    // The entry buttons follow the fixed ones, one for each meaning, so + 1 is the second entry.
    Click(gScreenPush[gScreenPushFixed + 1].Rect.left + 4, gScreenPush[gScreenPushFixed + 1].Rect.top + 4);
    Png("mass_meanings_closed.png");
}

TEST_F(MassPngTest, TheTapeRunning) {
    // Stored before Open, which reads the interval.
    ASSERT_TRUE(LoonConfig_Rank(TestProgram_Path("User", APP_USER_FILE).c_str(), "[汇总间隔秒数]", "3"));
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, kMassSentences, kMassWords).empty());
    ASSERT_TRUE(Open());
    Click(146, 539);
    ASSERT_EQ(gTapeOn, 1);
    Tick(2600);
    Png("mass_tape.png");
}

TEST_F(MassPngTest, AListOfThirtyLibraries) {
    char name[16];
    for (int k = 1; k <= 30; k++) {
        snprintf(name, sizeof name, "Lesson%02d.vub", k);
        // k % 5 keeps the sentence within the five made: library 5 uses sentence 0, library 7
        // sentence 2.
        std::string path = MassLibrary_Make(name, 1, k, MassSentences_Make(5), {{k % 5, 1, "word", "n. 词", 0, 0, 0}});
        ASSERT_FALSE(path.empty());
        std::string title = "Everyday English, lesson " + std::to_string(k);
        ASSERT_TRUE(GnawGwjmBasePara_Save(path.c_str(), "英文标题", title.c_str()));
    }
    ASSERT_TRUE(Open());
    // Rows are 18 pixels high from y 40, so these clicks toggle the ticks of rows 1 and 2 and
    // leave row 2 current.
    Click(500, 40 + 18 + 8);
    Click(500, 40 + 36 + 8);
    ShiftPress(VK_NEXT);
    Png("mass_libraries.png");
    EXPECT_EQ(gListOneCount, 30);
}
