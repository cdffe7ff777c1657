// The greedy selection: rarity bonuses, scores, the coverage states of the
// candidates, and books written from a pot with and without a finalized
// text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/link.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_best.h"
#include "tools/book/book_make.h"
#include "tools/book/book_table.h"

namespace {

// The cases sit on both sides of the steps in the bonus: 11 and 20 both give 500, while 21 drops
// to 450. A frequency of 0 is refused with a bonus of 0, but 1001 is accepted although its bonus
// is 0 too.
TEST(RareScoreTest, RareWordsBringTheMost) {
    const long kCases[][2] = {{0, 0},     {1, 2000},  {2, 1700}, {10, 700}, {11, 500},  {20, 500},  {21, 450},
                              {100, 100}, {101, 90},  {200, 90}, {201, 80}, {1000, 10}, {1001, 0}};
    for (const auto& c : kCases) {
        // Starts at -1, which no case expects, so a call that leaves the bonus unset fails even
        // where 0 is right.
        long bonus = -1;
        EXPECT_EQ(BookMakeWordRare_Score(c[0], &bonus), c[0] != 0) << c[0];
        EXPECT_EQ(bonus, c[1]) << c[0];
    }
}

// A pot record: its source number, other words, length and slot words with
// their frequencies.
struct BestRow {
    // With the fixed file name of Table_Make, this number is what tells one sentence from another,
    // and it ties a row of the finalized text to its row in the pot.
    int number;
    int others, bytes;
    std::vector<std::pair<std::string, int>> slots;
};

// Tests write a pot with Table_Make, run the selection on it, and read the result back as strings:
// States for the coverage of a pot or cook table, CookRows for the order and scores of the cook
// table.
class BestTest : public BookTest {
protected:
    std::string Pot() { return BookMake_Path(BOOK_MAKE_POT_FOLDER, "大学较高", ".dop"); }
    std::string Cook() {
        std::string path;
        BookMakeCookPath_Take("大学较高", &path);
        return path;
    }
    // Writes the table afresh with one record per row. The mark goes into JY: blank for a pot, "D"
    // for the kept rows of a finalized text. ASSERT_* returns from this helper only, so the
    // calling test goes on after a failure here.
    void Table_Make(const std::string& path, const std::vector<BestRow>& rows, const char* mark = " ") {
        ASSERT_EQ(BookMakeSentCreate_File(path.c_str()), 1);
        for (const BestRow& row : rows) {
            char text[32];
            std::vector<std::pair<int, std::string>> fields = {{BOOK_MAKE_JK, "YLBNC001.vub"}, {BOOK_MAKE_JY, mark}};
            snprintf(text, sizeof text, "%4d", row.number);
            fields.push_back({BOOK_MAKE_JX, text});
            snprintf(text, sizeof text, "%2d", (int)row.slots.size());
            fields.push_back({BOOK_MAKE_DGC, text});
            snprintf(text, sizeof text, "%2d", row.others);
            fields.push_back({BOOK_MAKE_CGC, text});
            snprintf(text, sizeof text, "%3d", row.bytes);
            fields.push_back({BOOK_MAKE_JC, text});
            for (size_t k = 0; k < row.slots.size(); k++) {
                snprintf(text, sizeof text, "%5d", row.slots[k].second);
                // Slot k begins k slot lengths after C01 and holds the word in 30 bytes, then its
                // frequency right-aligned in 5.
                fields.push_back({BOOK_MAKE_C01 + (int)k * BOOK_MAKE_SLOT_LEN, BookText_Fit(row.slots[k].first, 30) + text});
            }
            ASSERT_TRUE(BookRecord_Append(path, BookFields_Put(BOOK_MAKE_RECORD_LEN, fields)));
        }
    }
    // Per record: JY, CHC, YGC and the states of its slots.
    std::vector<std::string> States(const std::string& path) {
        // A state string is JY, two columns of CHC, two of YGC, then one character per slot. "Y 1
        // 0S" is a chosen sentence with 1 new word, 0 repeated ones and its only slot new (S); 1
        // and 2 count earlier uses, x is saturated.
        std::vector<std::string> states;
        BookTable table;
        if (!BookTable_Open(path.c_str(), 0, &table)) return {"(none)"};
        // Table records count from 1, while the indexes given to BookMakeDropSent_Mark and
        // returned by BookMakeDropBest_Take count from 0.
        for (DWORD r = 1; r <= table.count; r++)
            states.push_back(BookField_Read(&table, r, BOOK_MAKE_JY, 1) + BookField_Read(&table, r, BOOK_MAKE_CHC, 4) +
                             BookText_TrimTail(BookField_Read(&table, r, BOOK_MAKE_SY, 15)));
        BookTable_Close(&table);
        return states;
    }
    std::vector<std::string> CookRows() {
        // A row joins the place in the book (3 columns), the source number (4) and the score (10):
        // "  1   6    500000" is sentence 6 in first place. A table that can't be opened gives
        // "(none)", so an empty result means a table with no records.
        std::vector<std::string> rows;
        BookTable table;
        if (!BookTable_Open(Cook().c_str(), 0, &table)) return {"(none)"};
        for (DWORD r = 1; r <= table.count; r++)
            rows.push_back(BookField_Read(&table, r, BOOK_MAKE_YX, 3) + BookField_Read(&table, r, BOOK_MAKE_JX, 4) +
                           BookField_Read(&table, r, BOOK_MAKE_XS, 10));
        BookTable_Close(&table);
        return rows;
    }
    int Best(long* index, long* score) {
        BookTable table;
        // -1 marks a pot that could not be opened, apart from the 0 that means no candidate is
        // worth taking.
        if (!BookTable_Open(Pot().c_str(), 0, &table)) return -1;
        int result = BookMakeDropBest_Take(table.file, index, score);
        BookTable_Close(&table);
        return result;
    }
};

TEST_F(BestTest, TheScoreFavoursNewRareWordsAndATieGoesToTheEarlier) {
    // 10000 x 2 + the bonuses of 1 and 10 - 200 x 2 - 10 x 60 = 21700, twice; 10000 + 500 - 600 for the third.
    Table_Make(Pot(), {{1, 0, 60, {{"apple", 11}}}, {2, 2, 60, {{"pear", 1}, {"plum", 10}}},
                       {3, 2, 60, {{"fig", 1}, {"lime", 10}}}});
    ASSERT_EQ(BookMakeDrop_Init(Pot().c_str()), 1);
    long index = -1, score = -1;
    ASSERT_EQ(Best(&index, &score), 1);
    // Index 1 is the second record, number 2; number 3 has the same score but comes later.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(score, 21700);
}

TEST_F(BestTest, ACandidateWhoseMinusOutweighsItsPlusIsNeverChosen) {
    Table_Make(Pot(), {{1, 39, 250, {{"apple", 0}}}});  // 10000 against 7800 + 2500
    ASSERT_EQ(BookMakeDrop_Init(Pot().c_str()), 1);
    long index = -1, score = -1;
    // The total is 10000 + 0 - 7800 - 2500 = -300, so nothing is chosen, and index and score are
    // set to 0 instead of keeping their -1.
    EXPECT_EQ(Best(&index, &score), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(score, 0);
    // Having nothing to choose is no failure: the writing succeeds and leaves a cook table without
    // records.
    ASSERT_EQ(BookMake_Writing("大学较高", 5), 1);
    EXPECT_TRUE(CookRows().empty());
}

TEST_F(BestTest, CoverageMovesFromNewToSaturatedAndExhaustsACandidate) {
    // "Apple" in the second row must count as the same word as "apple", or the third use would not
    // saturate it.
    Table_Make(Pot(), {{1, 0, 60, {{"apple", 5}}}, {2, 0, 60, {{"Apple", 5}}}, {3, 0, 60, {{"apple", 5}}},
                       {4, 0, 60, {{"apple", 5}, {"pear", 5}}}, {5, 0, 60, {{"apple", 5}}}});
    ASSERT_EQ(BookMakeDrop_Init(Pot().c_str()), 1);
    long sentCut = 0, wordCut = 0;
    BookTable table;
    ASSERT_EQ(BookTable_Open(Pot().c_str(), 1, &table), 1);
    ASSERT_EQ(BookMakeDropSent_Mark(table.file, 0, BOOK_BEST_LIMIT, &sentCut, &wordCut), 1);
    ASSERT_EQ(BookMakeDropSent_Mark(table.file, 1, BOOK_BEST_LIMIT, &sentCut, &wordCut), 1);
    ASSERT_EQ(BookMakeDropSent_Mark(table.file, 2, BOOK_BEST_LIMIT, &sentCut, &wordCut), 1);
    // Five records have indexes 0 to 4, so 5 is refused, and the states checked below stay as the
    // third marking left them.
    EXPECT_EQ(BookMakeDropSent_Mark(table.file, 5, BOOK_BEST_LIMIT, &sentCut, &wordCut), 0);
    BookTable_Close(&table);
    // The chosen keep the states they had when chosen.
    EXPECT_EQ(States(Pot()), (std::vector<std::string>{"Y 1 0S", "Y 0 11", "Y 0 12", "N 1 0xS", "- 0 0x"}));
    // Only record 5 is exhausted, since "pear" keeps record 4 a candidate; "apple" is cut in both,
    // hence two words.
    EXPECT_EQ(sentCut, 1);
    EXPECT_EQ(wordCut, 2);
}

TEST_F(BestTest, AMarkingAfterTheTableChangedStartsFromTheTableAsItIs) {
    Table_Make(Pot(), {{1, 0, 60, {{"apple", 5}}}, {2, 0, 60, {{"apple", 5}}}, {3, 0, 60, {{"apple", 5}}}});
    ASSERT_EQ(BookMakeDrop_Init(Pot().c_str()), 1);
    long sentCut = 0, wordCut = 0;
    BookTable table;
    ASSERT_EQ(BookTable_Open(Pot().c_str(), 1, &table), 1);
    ASSERT_EQ(BookMakeDropSent_Mark(table.file, 0, BOOK_BEST_LIMIT, &sentCut, &wordCut), 1);
    BookTable_Close(&table);
    ASSERT_EQ(BookMakeDrop_Init(Pot().c_str()), 1);  // the states reset behind the marking's back
    ASSERT_EQ(BookTable_Open(Pot().c_str(), 1, &table), 1);
    ASSERT_EQ(BookMakeDropSent_Mark(table.file, 1, BOOK_BEST_LIMIT, &sentCut, &wordCut), 1);
    BookTable_Close(&table);
    // Had the first marking been remembered, "apple" would be at its second use. Record 2 is
    // chosen with the word still new, and records 1 and 3 both show one use.
    EXPECT_EQ(States(Pot()), (std::vector<std::string>{"N 0 11", "Y 1 0S", "N 0 11"}));
}

TEST_F(BestTest, TheKeptSentencesOfTheFinalizedTextComeFirstInTheirOrder) {
    std::vector<BestRow> rows;
    for (int n = 1; n <= 7; n++) rows.push_back({n, 0, 60, {{"w" + std::to_string(n), 1}, {"common", 50}}});
    // Each sentence has a word of its own, so none is exhausted, while "common" is shared by all
    // and saturates after three choices.
    Table_Make(Pot(), rows);
    std::string pick = BookMake_Path(BOOK_MAKE_PICK_FOLDER, "大学较高", ".Sur");
    Table_Make(pick, {{6, 0, 60, {}}, {2, 0, 60, {}}, {7, 0, 60, {}}, {4, 0, 60, {}}, {1, 0, 60, {}}}, "D");
    ASSERT_EQ(BookMake_Writing("大学较高", 5), 1);
    // Kept sentences carry the fixed score 500000 instead of a computed one, and follow the order
    // of the finalized text, not that of the pot. The five of them fill the plan, so 3 and 5 are
    // left out.
    EXPECT_EQ(CookRows(), (std::vector<std::string>{"  1   6    500000", "  2   2    500000", "  3   7    500000",
                                                    "  4   4    500000", "  5   1    500000"}));
    // The cook states recomputed: each brings its own word and "common" three times.
    EXPECT_EQ(States(Cook()), (std::vector<std::string>{"Y 2 0SS", "Y 1 1S1", "Y 1 1S2", "Y 1 0Sx", "Y 1 0Sx"}));
    std::string report = TestHostFile_Read(TestProgram_Path("Temp", BOOK_BEST_REPORT));
    EXPECT_NE(report.find("计划(OutMax)5，选出(nOut)5，"), std::string::npos);
}

TEST_F(BestTest, AKeptSentenceWhoseWordsEarlierKeptSentencesSaturatedIsStillTaken) {
    Table_Make(Pot(), {{1, 0, 60, {{"apple", 5}}}, {2, 0, 60, {{"apple", 5}}}, {3, 0, 60, {{"apple", 5}}},
                       {4, 0, 60, {{"apple", 5}}}, {5, 0, 60, {{"pear", 5}}}});
    std::string pick = BookMake_Path(BOOK_MAKE_PICK_FOLDER, "大学较高", ".Sur");
    Table_Make(pick, {{1, 0, 60, {}}, {2, 0, 60, {}}, {3, 0, 60, {}}, {4, 0, 60, {}}}, "D");
    long kept = 0;
    // Confirms that all four "D" rows are read as kept, so the fourth place below can't come from
    // the greedy choice.
    ASSERT_EQ(BookMakeSureSent_Take("大学较高", &kept), 1);
    ASSERT_EQ(kept, 4);
    ASSERT_EQ(BookMake_Writing("大学较高", 5), 1);
    // The fourth "apple" is exhausted by the first three, yet kept; then 10000 + 1200 - 600 for "pear".
    EXPECT_EQ(CookRows(), (std::vector<std::string>{"  1   1    500000", "  2   2    500000", "  3   3    500000",
                                                    "  4   4    500000", "  5   5     10600"}));
    EXPECT_EQ(States(Cook())[3], "Y 0 0x");
}

TEST_F(BestTest, AKeptSentenceMissingOrChosenGivesWayToTheGreedyChoice) {
    Table_Make(Pot(), {{1, 0, 60, {{"apple", 1}}}, {2, 0, 60, {{"pear", 5}}}, {3, 0, 60, {{"plum", 50}}}});
    std::string pick = BookMake_Path(BOOK_MAKE_PICK_FOLDER, "大学较高", ".Sur");
    // Number 9 is not in the pot and the second 3 is already chosen; both are passed over without
    // leaving a gap in the places.
    Table_Make(pick, {{3, 0, 60, {}}, {9, 0, 60, {}}, {3, 0, 60, {}}}, "D");
    ASSERT_EQ(BookMake_Writing("大学较高", 1000), 1);
    // After the kept sentence the greedy scores decide: 10000 + 2000 - 600 = 11400 for "apple",
    // then 10000 + 1200 - 600 = 10600 for "pear".
    EXPECT_EQ(CookRows(), (std::vector<std::string>{"  1   3    500000", "  2   1     11400", "  3   2     10600"}));
    std::string report = TestHostFile_Read(TestProgram_Path("Temp", BOOK_BEST_REPORT));
    // A plan of 1000 is reduced to 999, and the selection ends at three because the pot has no
    // more.
    EXPECT_NE(report.find("计划(OutMax)999，选出(nOut)3，"), std::string::npos);
    EXPECT_EQ(BookMake_Writing("大学一般", 5), 0);  // no pot
}

}  // namespace
