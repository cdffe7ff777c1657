// The current example and the page keys, the word search and the edit
// boxes' clicks.
#include <gtest/gtest.h>

#include <string>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/drum_edit.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_word.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "screens/summary/mass_rank.h"
#include "screens/summary/mass_seek.h"
#include "screens/summary/mass_shell.h"
#include "tests/summary/mass_fixture.h"

// Wide letters: more lines than the page shows.
static const std::string kLong = [] {
    // 37 times 8 characters makes 296, with a space after each group of three letters where a line
    // can break.
    std::string text;
    for (int i = 0; i < 37; i++) text += "WWW MMM ";
    return text;
}();
// 70 times two characters makes 140, with no space among them to break a line at.
static const std::string kLongChin = [] {
    std::string text;
    for (int i = 0; i < 70; i++) text += "长句";
    return text;
}();

// Opens the screen on a library in which one word has every sentence as an example. Make has to
// run first, since the other helpers read the page it opened.
class MassSeekTest : public MassTest {
protected:
    // The word "one" in n short sentences, the one at long (if any) long.
    void Make(int n, int longAt = -1) {
        // The sentence rows hold c_str() pointers into this vector, so it is filled completely
        // before the first pointer is taken: a later push_back could move the strings. Being
        // static, it keeps them alive after Make returns, until the next call clears it.
        static std::vector<std::string> texts;
        texts.clear();
        for (int i = 0; i < n; i++) texts.push_back(i == longAt ? kLong : "one more line " + std::to_string(i));
        // The translations follow the English texts in the same vector: with n = 8, sentence 3
        // takes texts[3] and texts[11].
        for (int i = 0; i < n; i++) texts.push_back(i == longAt ? kLongChin : "一句。");
        std::vector<MassSentRow> sentences;
        std::vector<MassWordRow> words;
        for (int i = 0; i < n; i++) {
            sentences.push_back({texts[(size_t)i].c_str(), texts[(size_t)(n + i)].c_str(), 1, 1});
            // The rows name the sentences backwards: with n = 8 the first row points at sentence 7
            // and the last at sentence 0. A test therefore asks LongExample for the long one's
            // place instead of using longAt.
            words.push_back({n - 1 - i, 0, "one", "n. 一", 0, 0, 0});
        }
        ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, sentences, words).empty());
        ASSERT_TRUE(Open());
    }
    // The line is counted from the start of the whole list, not from the top of the page, so it
    // compares directly with gListThreeTop.
    int First(int s) {
        int first = -1, last = -1;
        MassRankSent_Area(s, &first, &last);
        return first;
    }
    // The example of the long sentence (the order of equal keys decides
    // where it lands among the examples).
    int LongExample() {
        // The span is last minus first, so an example of one line has span 0 and is not taken. The
        // strict comparison keeps the earlier of two equal ones, and -1 comes back when no example
        // has a second line.
        int best = -1, span = 0;
        for (int s = 0; s < gPageLineCount; s++)
            if (Last(s) - First(s) > span) span = Last(s) - First(s), best = s;
        return best;
    }
    int Last(int s) {
        int first = -1, last = -1;
        MassRankSent_Area(s, &first, &last);
        return last;
    }
};

TEST_F(MassSeekTest, PageDownOnTheLastExampleAtThePageTopDoesNothing) {
    Make(8);
    // The limit of 10 presses ends the loop even if paging gets stuck; the assertion after it then
    // reports the failure.
    for (int i = 0; i < 10 && gScreenSentCurr < gPageLineCount - 1; i++) Press(VK_NEXT);
    ASSERT_EQ(gScreenSentCurr, gPageLineCount - 1);
    // Down until the last example starts the page.
    for (int i = 0; i < 10 && gListThreeTop != First(gScreenSentCurr); i++) Press(VK_NEXT);
    ASSERT_EQ(gListThreeTop, First(gScreenSentCurr));
    int top = gListThreeTop;
    // Both the current example and the page top have to stay, as there is nothing further down to
    // move to.
    Press(VK_NEXT);
    EXPECT_EQ(gScreenSentCurr, gPageLineCount - 1);
    EXPECT_EQ(gListThreeTop, top);
}

TEST_F(MassSeekTest, PageUpFromAPartlyHiddenExampleShowsThePageEndingBeforeIt) {
    Make(8, 3);
    int longExample = LongExample();
    // The expected page ends at the example before the long one, so the long one must not be
    // example 0.
    ASSERT_GT(longExample, 0);
    // Last is inclusive, so a difference above MASS_PAGE_ROWS means the example cannot fit on one
    // page.
    ASSERT_GT(Last(longExample) - First(longExample), MASS_PAGE_ROWS);
    // The page starting inside the long example: it is partly hidden above.
    SendMessageA(wnd_, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, First(longExample) + 2), (LPARAM)gListThreeBar);
    PlatHeadless_Pump();
    // Set by hand, so that Page Up starts from the example whose first two lines are above the
    // page.
    gScreenSentCurr = longExample;
    Press(VK_PRIOR);
    int top = -1;
    ASSERT_TRUE(MassRankPageEnd_Top(longExample - 1, &top));
    // A computed top of 1 is expected on the screen as 0; other tops are expected unchanged.
    EXPECT_EQ(gListThreeTop, top == 1 ? 0 : top);
    int first = -1, last = -1;
    ASSERT_TRUE(MassRankPageSent_Take(gListThreeTop, &first, &last));
    EXPECT_EQ(last, longExample - 1);
    EXPECT_EQ(gScreenSentCurr, first);
}

TEST_F(MassSeekTest, UpAndDownThroughALongExampleStartThePageAtItsFirstLine) {
    Make(8, 3);
    int longExample = LongExample();
    ASSERT_GT(Last(longExample) - First(longExample), MASS_PAGE_ROWS);
    for (int i = 0; i < 10 && gScreenSentCurr < longExample; i++) Press(VK_DOWN);
    ASSERT_EQ(gScreenSentCurr, longExample);
    EXPECT_EQ(gListThreeTop, First(longExample));
    // Going down and back up must bring the page to the example's first line again, not leave it
    // somewhere inside the long text.
    Press(VK_DOWN);
    Press(VK_UP);
    EXPECT_EQ(gScreenSentCurr, longExample);
    EXPECT_EQ(gListThreeTop, First(longExample));
    EXPECT_EQ(gPageWestCurr, 1);
}

TEST_F(MassSeekTest, ClosingTheCurrentExamplesEntryMakesTheWordCurrentAndTheKeysPassOverIt) {
    // Sentences 0, 1 and 2 share one word, giving it three examples; the other two sentences have
    // no word.
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5),
                                  {{0, 1, "word", "a. 一", 0, 0, 0}, {1, 1, "word", "b. 二", 0, 0, 0},
                                   {2, 1, "word", "c. 三", 0, 0, 0}})
                     .empty());
    ASSERT_TRUE(Open());
    Press(VK_DOWN);
    ASSERT_EQ(gScreenSentCurr, 1);
    // The examples' own buttons follow the fixed ones in gScreenPush, so gScreenPushFixed + 1
    // belongs to the second example.
    const InclusiveRect& r = gScreenPush[gScreenPushFixed + 1].Rect;
    Click(r.left + 3, r.top + 3);
    // -1 means that the word itself is current and not one of its examples.
    EXPECT_EQ(gScreenSentCurr, -1);
    // From the first example Down goes on to the third: the second has no lines.
    Click(gPageLifeRect[0].left + 3, gPageLifeRect[0].top + 5);
    ASSERT_EQ(gScreenSentCurr, 0);
    Press(VK_DOWN);
    EXPECT_EQ(gScreenSentCurr, 2);
    Press(VK_UP);
    EXPECT_EQ(gScreenSentCurr, 0);
}

// Opens the screen on four words in mixed case, two of which begin with "ab" when case is ignored.
class MassSearchTest : public MassTest {
protected:
    void SetUp() override {
        MassTest::SetUp();
        ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5),
                                      {{0, 1, "Apple", "n. 苹果", 0, 0, 0}, {1, 1, "abacus", "n. 算盘", 0, 0, 0},
                                       {2, 1, "Abbey", "n. 修道院", 0, 0, 0}, {3, 1, "zoo", "n. 动物园", 0, 0, 0}})
                         .empty());
        ASSERT_TRUE(Open());
    }
    // Typing replaces what an earlier search left in the field, so a test can call this repeatedly
    // without clearing it.
    void Search(const char* text) {
        Click(200, 157);
        PlatHeadless_TypeText(text);
        Press(VK_RETURN);
    }
};

TEST_F(MassSearchTest, TheFirstWordBeginningWithTheTextInAnyCaseBecomesCurrent) {
    // Capitals sort before small letters, which puts "abacus" behind "Apple".
    ASSERT_EQ(Words(), (std::vector<std::string>{"Abbey", "Apple", "abacus", "zoo"}));
    Search("zo");
    EXPECT_EQ(gListTwoCurr, 3);
    // Both "Abbey" at 0 and "abacus" at 2 match; the search takes the earlier one, although the
    // current word before it was 3.
    Search("AB");
    EXPECT_EQ(gListTwoCurr, 0);
    EXPECT_EQ(std::string(gGnawWordText), "Abbey");
    EXPECT_EQ(gScreenSentCurr, -1);
    EXPECT_EQ(std::string(gMassSeekText), "AB");
    EXPECT_EQ(gDrumEditSlot[0].active, 0);
}

TEST_F(MassSearchTest, AnAbsentWordIsSaidAndAnEmptyTextFindsNothingSilently) {
    int boxes = Boxes();
    // Two words begin with "ab" but none with "abz", so a partly matching text must not count as
    // found.
    Search("abz");
    std::string title, text;
    EXPECT_EQ(Boxes(&title, &text), boxes + 1);
    EXPECT_EQ(title, "[提示]未查到输入的单词");
    EXPECT_EQ(text, "汇总出的单词中没这个词。");
    // Opening the field selects its old text, so a single Delete empties it. The box count then
    // has to stay at the one from "abz".
    Click(200, 157);
    PlatHeadless_PressKey(VK_DELETE);
    Press(VK_RETURN);
    EXPECT_EQ(Boxes(), boxes + 1);
}

TEST_F(MassSearchTest, ADoubleClickInTheOpenFieldSelectsItsTextAndAClickElsewhereClosesIt) {
    Search("zo");
    Click(200, 157);
    ASSERT_EQ(gDrumEditSlot[0].active, 1);
    ASSERT_EQ(gDrumEditSlot[0].fieldId, MASS_SEEK_FIELD);
    // End drops the selection made on opening, so the selection checked further down can come only
    // from the double click.
    PlatHeadless_PressKey(VK_END);
    PlatHeadless_Pump();
    EXPECT_EQ(gDrumEditSlot[0].selStart, -1);
    Click(150, 157);  // a single click in the field changes nothing
    EXPECT_EQ(gDrumEditSlot[0].active, 1);
    Click(150, 157, true);
    // The ends are inclusive: 0 to 1 covers both letters of "zo".
    EXPECT_EQ(gDrumEditSlot[0].selStart, 0);
    EXPECT_EQ(gDrumEditSlot[0].selEnd, 1);
    Click(600, 300);
    EXPECT_EQ(gDrumEditSlot[0].active, 0);
    EXPECT_EQ(std::string(gMassSeekText), "zo");
}
