// The words of the reading page: their places and data, the colours of
// their marks, the word pop-up and what stays under a hiding bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/ui/list_scroll.h"
#include "platform/headless/headless.h"
#include "core/file/base_file.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_spot.h"
#include "tests/reading/feel_fixture.h"

namespace {

const char* const kTwoLines =
    "My grandmother walked slowly along the quiet river every morning before breakfast with her dog.";

class FeelSpotTest : public FeelTest {
protected:
    int Number(const std::string& spot, int at, int width) { return std::stoi(spot.substr(at, width)); }
    // The spot of a sentence's word.
    std::string SpotOf(int sentence, int place) {
        for (const std::string& s : Spots())
            if (Number(s, FEEL_SPOT_JS, 4) == sentence && Number(s, FEEL_SPOT_CS, 2) == place) return s;
        return "";
    }
    // Makes a sentence current by its English, then clicks one of its words.
    void WordClick(int sentence, int place) {
        FeelRankLine l = Lines()[LineOf(sentence, 1)];
        if (sentence != gScreenSentCurr) Click(FEEL_PAGE_X + 40, l.y + 6);
        std::string s = SpotOf(sentence, place);
        Click(Number(s, FEEL_SPOT_XXQ, 3) + 2, Number(s, FEEL_SPOT_YY, 3) + 6);
    }
};

TEST_F(FeelSpotTest, SecondLineContinuesThePositionsAndWordRecordsFillTheirSpots) {
    ASSERT_TRUE(Sentences({{kTwoLines, "两行。"}}));
    ASSERT_TRUE(Words({{0, 14, "dog", "dOg", "n. 狗", 'Y', 'Y'}}));
    ASSERT_TRUE(Open());
    std::vector<FeelRankLine> lines = Lines();
    ASSERT_EQ(lines[1].west, 1);  // two English lines
    std::string last = SpotOf(0, 14);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.substr(FEEL_SPOT_YC, 4), "dog ");
    EXPECT_EQ(Number(last, FEEL_SPOT_YY, 3), lines[1].y);
    EXPECT_EQ(last.substr(FEEL_SPOT_DC, 3), "dog");
    EXPECT_EQ(last.substr(FEEL_SPOT_YB, 3), "dOg");
    EXPECT_EQ(last[FEEL_SPOT_SC], 'Y');
    EXPECT_EQ(last[FEEL_SPOT_KC], 'Y');
    EXPECT_EQ(last[FEEL_SPOT_HX], 'Y');
    std::string first = SpotOf(0, 0);
    EXPECT_EQ(Number(first, FEEL_SPOT_XXQ, 3), FEEL_PAGE_X + 38);
    EXPECT_EQ(first[FEEL_SPOT_KC], 'K');
    EXPECT_TRUE(SpotOf(0, 15).empty());
    // The new word is dark red and the core word has its dot.
    EXPECT_TRUE(Shows(Number(last, FEEL_SPOT_XXQ, 3), lines[1].y, Number(last, FEEL_SPOT_XXZ, 3), lines[1].y + 19,
                      RGB(156, 0, 0)));
}

TEST_F(FeelSpotTest, WithoutWordRecordsEveryWordIsBlueAndNoneOpensThePopUp) {
    ASSERT_TRUE(Set("[初习未填词义]", "On"));
    ASSERT_TRUE(Open());
    EXPECT_EQ(gScreenPush[FEEL_PUSH_NONE].On, 1);
    for (const std::string& s : Spots()) {
        EXPECT_EQ(s[FEEL_SPOT_KC], 'K');
        int y = Number(s, FEEL_SPOT_YY, 3);
        EXPECT_TRUE(Shows(Number(s, FEEL_SPOT_XXQ, 3), y, Number(s, FEEL_SPOT_XXZ, 3), y + 19, RGB(0, 48, 160)))
            << s.substr(FEEL_SPOT_YC, 20);
        EXPECT_FALSE(Shows(Number(s, FEEL_SPOT_XXQ, 3), y, Number(s, FEEL_SPOT_XXZ, 3), y + 19, RGB(0, 0, 0)));
    }
    WordClick(0, 1);
    EXPECT_EQ(gFeelPopShown, 0);
}

TEST_F(FeelSpotTest, PopUpNearTheRightEdgeEndsThereAndAnEmptyPhoneticShowsTwoSlashes) {
    std::string far = "Here the long word stands at the right end of the line: extraordinary";
    ASSERT_TRUE(Sentences({{far.c_str(), "远。"}}));
    ASSERT_TRUE(Words({{0, 11, "extraordinary", "", "adj. 非凡的，特别的，非同寻常的", ' ', ' '}}));
    ASSERT_TRUE(Set("[初习音标显示]", "TRUE"));
    ASSERT_TRUE(Open());
    WordClick(0, 11);
    ASSERT_EQ(gFeelPopShown, 1);
    EXPECT_EQ(gFeelPopX + gFeelPopWidth, FEEL_PAGE_X + 596);
    EXPECT_STREQ(gGnawWordPhonetic, "//");  // shown with slashes for its brackets
    // The phonetic button turns it off, stores it and opens the pop-up again.
    const InclusiveRect r = gScreenPush[FEEL_PUSH_POP_PHONE].Rect;
    Click(r.left + 2, r.top + 2);
    EXPECT_EQ(gFeelPopShown, 1);
    EXPECT_EQ(gFeelPopPhone, 0);
    EXPECT_EQ(Setting("[初习音标显示]"), "FALSE");
    // A right press closes it.
    RightClick(300, 500);
    EXPECT_EQ(gFeelPopShown, 0);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_POP_PHONE].Enabled, 0);
}

TEST_F(FeelSpotTest, APopUpStaysInsideThePageBelowAFirstLineWordAboveTheOthers) {
    ASSERT_TRUE(Sentences({{kTwoLines, "两行。"}}));
    ASSERT_TRUE(Words({{0, 1, "grandmother", "", "n. 祖母", ' ', ' '}, {0, 14, "dog", "", "n. 狗", ' ', ' '}}));
    ASSERT_TRUE(Open());
    std::vector<FeelRankLine> lines = Lines();
    ASSERT_EQ(lines[1].west, 1);
    struct Case {
        int place, line;
        bool below;
    };
    for (const Case& c : {Case{1, 0, true}, Case{14, 1, false}}) {
        // Nothing of the pop-up lands above the page.
        std::vector<COLORREF> above;
        for (int y = FEEL_PAGE_Y - 30; y < FEEL_PAGE_Y; y++)
            for (int x = FEEL_PAGE_X - 4; x <= FEEL_PAGE_X + 597; x++) above.push_back(PlatHeadless_Pixel(wnd_, x, y));
        WordClick(0, c.place);
        ASSERT_EQ(gFeelPopShown, 1) << c.place;
        int line = lines[(size_t)c.line].y;
        EXPECT_GE(gFeelPopY, FEEL_PAGE_Y) << c.place;
        if (c.below) {
            EXPECT_EQ(gFeelPopY, line + 26) << "under the word's letters";
        } else {
            EXPECT_EQ(gFeelPopY, line - 32);
        }
        EXPECT_EQ(gScreenPush[FEEL_PUSH_POP_PHONE].Rect.top, gFeelPopY + 12) << "its buttons go with it";
        std::vector<COLORREF> after;
        for (int y = FEEL_PAGE_Y - 30; y < FEEL_PAGE_Y; y++)
            for (int x = FEEL_PAGE_X - 4; x <= FEEL_PAGE_X + 597; x++) after.push_back(PlatHeadless_Pixel(wnd_, x, y));
        EXPECT_EQ(after, above) << c.place;
        RightClick(300, 500);
        ASSERT_EQ(gFeelPopShown, 0);
    }
}

TEST_F(FeelSpotTest, ClosingThePopUpDrawsTheWordsNewWordRowAgain) {
    ASSERT_TRUE(Words({{0, 0, "hello", "he'lou", "int. 你好", ' ', ' '}, {0, 1, "world", "w3:ld", "n. 世界", 'Y', ' '}}));
    ASSERT_TRUE(Open());
    ASSERT_EQ(gListTwoCount, 1);
    WordClick(0, 1);
    ASSERT_EQ(gFeelPopShown, 1);
    ASSERT_EQ(gListTwoCurr, 0) << "the word's row of the new-word list is current";
    const COLORREF current = RGB(192, 220, 192);
    ASSERT_TRUE(Shows(160, 476, 200, 491, current));
    DrawFourSolid_Bar(dc_, 160, 476, 200, 491, RGB(0, 0, 0));  // the row spoilt meanwhile
    RightClick(300, 500);
    ASSERT_EQ(gFeelPopShown, 0);
    EXPECT_TRUE(Shows(160, 476, 200, 491, current));
}

TEST_F(FeelSpotTest, WordsOfHiddenEnglishAreNotDrawnOverTheBar) {
    ASSERT_TRUE(Words({{0, 0, "hello", "he'lou", "int. 你好", 'Y', ' '}}));
    ASSERT_TRUE(Set("[初习点出英文]", "On"));
    ASSERT_TRUE(Open());
    std::string s = SpotOf(0, 0);
    int y = Number(s, FEEL_SPOT_YY, 3);
    EXPECT_FALSE(Shows(Number(s, FEEL_SPOT_XXQ, 3), y, Number(s, FEEL_SPOT_XXZ, 3), y + 19, RGB(156, 0, 0)));
    EXPECT_EQ(Pixel(Number(s, FEEL_SPOT_XXQ, 3) + 2, y + 5), RGB(235, 235, 235));
    Click(FEEL_PAGE_X + 45, y + 6);  // revealed: the new word shows in red
    EXPECT_TRUE(Shows(Number(s, FEEL_SPOT_XXQ, 3), y, Number(s, FEEL_SPOT_XXZ, 3), y + 19, RGB(156, 0, 0)));
}

}  // namespace

// Word records removed from the library while the screen shows it move
// every later record up: the next page still finds its own sentences'
// records (where the last page's ended is only a first guess) and fills
// each spot with its word's meaning.
TEST_F(FeelSpotTest, WordRecordsRemovedUnderTheScreenStillFillTheNextPage) {
    ASSERT_TRUE(Numbered(20));
    static std::vector<std::string> meanings;
    std::vector<FeelWordRow> words;
    for (int s = 0; s < 20; s++) meanings.push_back("n. 句" + std::to_string(s));
    for (int s = 0; s < 20; s++)
        for (int place = 0; place < 2; place++) words.push_back({s, place, "word", "", meanings[s].c_str(), ' ', ' '});
    ASSERT_TRUE(Words(words));
    ASSERT_TRUE(Open());
    Press(VK_NEXT);  // the first page's last sentence current
    Press(VK_NEXT);  // the second page, its last sentence current
    ASSERT_EQ(gListOneTop, 5);
    // Marked and packed in one transaction, as the program's own removal
    // makes it: the screen's look takes it as the program's write.
    std::string path = Library();
    ASSERT_TRUE(BaseFileTrans_Begin(path.c_str()));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    for (DWORD n = 1; n <= 2; n++) {  // sentence 0's two words
        DWORD at = 0;
        ASSERT_TRUE(GnawRecord_At(file, 0, n, 0, &at));
        ASSERT_TRUE(BaseFileWrite_BYTE(file, at, "*", 1));
    }
    BaseFile_Close(file);
    ASSERT_TRUE(GnawWordDelete_Pack(path.c_str()));
    ASSERT_TRUE(BaseFileTrans_Commit(path.c_str()));
    Press(VK_NEXT);  // the third page
    ASSERT_EQ(gListOneTop, 10);
    for (int s = 10; s < 15; s++)
        for (int place = 0; place < 2; place++) {
            std::string spot = SpotOf(s, place);
            ASSERT_FALSE(spot.empty()) << s << " " << place;
            EXPECT_EQ(spot[FEEL_SPOT_KC], 'Y') << "sentence " << s << " word " << place;
            EXPECT_EQ(spot.substr(FEEL_SPOT_DC, 4), "word");
        }
}
