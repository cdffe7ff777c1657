// The example page: examples and their marks, entries by meaning that
// open and close, the line steps, clickable lines, the key-word switch and
// the limit of 100 examples.
#include <gtest/gtest.h>

#include <string>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_sent.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "screens/summary/mass_rank.h"
#include "screens/summary/mass_shell.h"
#include "tests/summary/mass_fixture.h"

class MassRankTest : public MassTest {
protected:
    // Kinds of the display lines ("MEC..."), "." for each heading closed.
    std::string Kinds() {
        std::string lines = Records("MassList.tmp", 166), kinds;
        for (size_t at = 0; at + 166 <= lines.size(); at += 166) kinds += lines[at + 111];
        return kinds;
    }
    std::string Line(int l, int at, int width) { return Field("MassList.tmp", 166, l, at, width); }
    void Entry(int k) {
        const InclusiveRect& r = gScreenPush[gScreenPushFixed + k].Rect;
        Click(r.left + 3, r.top + 3);
    }
};

static const char* const kLong =
    "My grandmother walked slowly along the quiet river every morning before breakfast, and she always stopped "
    "to watch the birds.";
static const char* const kLongChin =
    "我奶奶每天早饭前都沿着安静的河边慢慢散步，总会停下来看鸟，她说那些鸟认得她，每天都在同一棵树上等她来。";

TEST_F(MassRankTest, AWordTwiceInASentenceIsOneExampleWithTwoMarks) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5),
                                  {{1, 0, "sentence", "n. 句子", 0, 0, 0}, {1, 1, "sentence", "n. 句子", 0, 0, 0}})
                     .empty());
    ASSERT_TRUE(Open());
    EXPECT_EQ(gPageLineCount, 1);
    // The later record of the sentence is the first of the example: the
    // insertion sort puts an equal key in front.
    EXPECT_EQ(Field("MassFund.tmp", 671, 0, 657, 10), " 1 0");
    EXPECT_EQ(Kinds(), "MEC");
    EXPECT_EQ(Line(1, 117, 10), "  9 1  0 8");
    // "Sentence" in dark red, "2." after it in black.
    int y = MASS_PAGE_Y + 23;
    bool red = false;
    for (int x = MASS_PAGE_X; x < MASS_PAGE_X + 60 && !red; x++)
        for (int dy = 0; dy < 18 && !red; dy++) red = PlatHeadless_Pixel(wnd_, x, y + dy) == MASS_KEY_RED;
    EXPECT_TRUE(red);
}

TEST_F(MassRankTest, ThreeMeaningsGiveThreeEntriesAndClosingOneKeepsTheNumbers) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5),
                                  {{0, 1, "word", "a. 一", 0, 0, 0},
                                   {1, 1, "word", "b. 二", 0, 0, 0},
                                   {2, 1, "word", "b. 二", 0, 0, 0},
                                   {3, 1, "word", "c. 三", 0, 0, 0}})
                     .empty());
    ASSERT_TRUE(Open());
    EXPECT_EQ(Kinds(), "MECMECECMEC");
    EXPECT_EQ(gScreenPushCount, gScreenPushFixed + 3);
    Entry(1);
    EXPECT_EQ(Kinds(), "MECMMEC");
    EXPECT_EQ(Line(4, 115, 2), " 2");  // the third heading keeps its number
    EXPECT_EQ(gScreenPush[gScreenPushFixed + 1].On, 0);
    EXPECT_TRUE(Sprite(gScreenPush[gScreenPushFixed + 1].Rect.left, gScreenPush[gScreenPushFixed + 1].Rect.top, 219,
                       34, 235, 48));
    Entry(1);
    EXPECT_EQ(Kinds(), "MECMECECMEC");
}

TEST_F(MassRankTest, TheLinesStepByTheKindsAround) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1,
                                  {{kLong, kLongChin, 0, 0}, {"A short one.", "短句。", 0, 0}, {"Another one.", "又一句。", 0, 0},
                                   {"Last one.", "末句。", 0, 0}, {"Spare.", "备用。", 0, 0}},
                                  {{0, 1, "one", "a. 甲", 0, 0, 0}, {1, 2, "one", "a. 甲", 0, 0, 0},
                                   {2, 1, "one", "b. 乙", 0, 0, 0}, {3, 1, "one", "c. 丙", 0, 0, 0}})
                     .empty());
    // "one" is not a word of the long sentence at place 1, but the page
    // shows the sentence all the same.
    ASSERT_TRUE(Open());
    Entry(1);  // the second entry closed: a heading after a heading
    std::string kinds = Kinds();
    struct Step {
        char before, kind;
        int step;
    } steps[] = {{'M', 'E', 23}, {'E', 'E', 21}, {'E', 'C', 24}, {'C', 'C', 19},
                 {'C', 'E', 25}, {'C', 'M', 25}, {'M', 'M', 27}};
    for (const Step& s : steps) {
        size_t l = kinds.find(std::string() + s.before + s.kind);
        ASSERT_NE(l, std::string::npos);
        EXPECT_EQ(std::stoi(Line((int)l + 1, 161, 4)) - std::stoi(Line((int)l, 161, 4)), s.step)
            << s.before << s.kind;
    }
    // A continuation line does not begin with the blank it was cut at.
    EXPECT_NE(Line(2, 1, 1), " ");
}

TEST_F(MassRankTest, ATranslationLineIsClickableOnlyWithItsClip) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1,
                                  {{"One here.", "一。", 1, 1}, {"One there.", "二。", 1, 0}, {"x", "x", 0, 0},
                                   {"y", "y", 0, 0}, {"z", "z", 0, 0}},
                                  {{0, 0, "One", "a. 一", 0, 0, 0}, {1, 0, "One", "a. 一", 0, 0, 0}})
                     .empty());
    ASSERT_TRUE(Open());
    ASSERT_EQ(Kinds(), "MECEC");
    // Example 0 is sentence 1 (no translation clip), example 1 sentence 0.
    EXPECT_EQ(gPageLifeCount, 3);
    EXPECT_EQ(Field("MassFund.tmp", 671, 0, 670, 1), "N");
    EXPECT_EQ(Field("MassFund.tmp", 671, 1, 670, 1), "Y");
    // A click on the translation of example 1 makes it current with its
    // translation, and plays the translation.
    const InclusiveRect& r = gPageLifeRect[2];
    Click(r.left + 3, r.top + 5);
    EXPECT_EQ(gScreenSentCurr, 1);
    EXPECT_EQ(gPageWestCurr, 0);
    EXPECT_EQ(gGnawSentNumber, 0);
}

TEST_F(MassRankTest, TheKeyWordSwitchBlackensTheMarksWithoutARebuild) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5), {{1, 0, "sentence", "n. 句子", 0, 0, 0}}).empty());
    ASSERT_TRUE(Open());
    auto red = [this]() {
        int n = 0;
        for (int x = MASS_PAGE_X; x < MASS_PAGE_X + 80; x++)
            for (int y = MASS_PAGE_Y + 23; y < MASS_PAGE_Y + 43; y++) n += PlatHeadless_Pixel(wnd_, x, y) == MASS_KEY_RED;
        return n;
    };
    int marks = red();
    ASSERT_GT(marks, 20);
    std::string list = Records("MassList.tmp", 166), fund = Records("MassFund.tmp", 671);
    Click(385, 522);
    EXPECT_EQ(red(), 0);
    Click(385, 522);
    EXPECT_EQ(red(), marks);
    EXPECT_EQ(Records("MassList.tmp", 166), list);
    EXPECT_EQ(Records("MassFund.tmp", 671), fund);
}

TEST_F(MassRankTest, APageHoldsAtMostAHundredExamples) {
    std::vector<MassWordRow> words;
    for (int i = 0; i < 120; i++) words.push_back({i, 1, "sentence", "n. 句子", 0, 0, 0});
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(120), words).empty());
    ASSERT_TRUE(Open());
    EXPECT_EQ(Field("MassWord.tmp", 64, 0, 31, 4), " 120");
    EXPECT_EQ(gPageLineCount, 100);
}

TEST_F(MassRankTest, ExamplesOfAWordMergedFromTwoLibrariesAreAllListed) {
    std::vector<MassWordRow> one, two;
    for (int i = 0; i < 3; i++) one.push_back({i, 0, "cat", "n. 猫", 0, 0, 0});
    for (int i = 0; i < 5; i++) two.push_back({i, 0, "cat", "n. 猫", 0, 0, 0});
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5), one).empty());
    ASSERT_FALSE(MassLibrary_Make("Lesson02.vub", 1, 2, MassSentences_Make(5), two).empty());
    ASSERT_TRUE(Open());
    Click(500, 40 + 18 + 8);
    Click(670, 545);
    EXPECT_EQ(gPageLineCount, 8);
}
