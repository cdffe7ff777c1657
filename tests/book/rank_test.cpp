// The word sort table and the word frequencies of a pot table stored in the
// treasury table of "大学较高", its rebuilt target list and the slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/link.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_make.h"
#include "tools/book/book_rank.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

namespace {

// Counts words in a small sort table and carries the counts into the treasury table and the slots
// of a raw or pot table. The frequency tests build their files in a fixed order: treasury table,
// target list made from it, then the sentence table whose slots are counted. BookMakeFuelDrop_Odds
// then does the whole transfer, and the tests read back the five-byte count fields. The sort table
// lies in the Temp folder and is gone after a run.
class RankTest : public BookTest {
protected:
    std::string Sort() { return TestProgram_Path("Temp", BOOK_RANK_FILE); }
    std::vector<std::string> SortRows() {
        std::vector<std::string> rows;
        BookTable table;
        if (!BookTable_Open(Sort().c_str(), 0, &table)) return {"(none)"};
        for (DWORD r = 1; r <= table.count; r++)
            rows.push_back(BookText_TrimTail(BookField_Read(&table, r, BOOK_RANK_CP, 35)));
        BookTable_Close(&table);
        return rows;
    }
    // The counts at `at` of every record of the treasury table, each in brackets.
    std::string RubyCounts(const char* ruby, DWORD at) {
        BookTable table;
        if (!BookTable_Open(ruby, 0, &table)) return "(none)";
        std::string counts;
        for (DWORD r = 1; r <= table.count; r++) counts += "[" + BookField_Read(&table, r, at, 5) + "]";
        BookTable_Close(&table);
        return counts;
    }
};

TEST_F(RankTest, WordsDifferingInCaseAreCountedApart) {
    ASSERT_EQ(BookWordSortCreate_File(Sort().c_str()), 1);
    for (const char* word : {"Apple", "pear", "apple", "Apple", "ant"}) ASSERT_EQ(BookWordSortWord_Rank(Sort().c_str(), word), 1);
    // Each row is a five-byte count followed by the word. Rows are kept in alphabetical order, not
    // in order of arrival, and "Apple" stands before "apple" as an entry of its own with count 2.
    EXPECT_EQ(SortRows(), (std::vector<std::string>{"    1ant", "    2Apple", "    1apple", "    1pear"}));
    int count = 0, head = 0, length = 0;
    ASSERT_TRUE(BookHeader_Read(Sort(), &count, &head, &length));
    EXPECT_EQ(length, BOOK_RANK_RECORD_LEN);
    // The word is not counted into a new table: without an existing file the call gives 0.
    EXPECT_EQ(BookWordSortWord_Rank(TestProgram_Path("Temp", "none.dbf").c_str(), "x"), 0);
}

TEST_F(RankTest, ACountStopsAt32000) {
    ASSERT_EQ(BookWordSortCreate_File(Sort().c_str()), 1);
    // The record is written by hand, a leading blank, five bytes of count and thirty of word, to
    // avoid 31999 calls.
    ASSERT_TRUE(BookRecord_Append(Sort(), " 31999" + BookText_Fit("x", 30)));
    ASSERT_EQ(BookWordSortWord_Rank(Sort().c_str(), "x"), 1);
    // The first call brings 31999 to 32000. This one still succeeds but leaves the count there,
    // which keeps it within its five columns.
    ASSERT_EQ(BookWordSortWord_Rank(Sort().c_str(), "x"), 1);
    EXPECT_EQ(SortRows(), (std::vector<std::string>{"32000x"}));
}

TEST_F(RankTest, TheFrequenciesGoIntoTheTreasuryTheListAndTheSlots) {
    char ruby[BOOK_PATH_SIZE];
    BookRubyDataPath_Take("大学较高", ruby);
    ASSERT_EQ(BookRubyDataCreate_File(ruby), 1);
    // The second "apple" tests a repeated head word, "fig([pl.]figs)" one with a tail, "plum" a
    // word that no slot holds, and "pear" with "-" one outside the syllabus of this list.
    const char* const kRuby[][2] = {{"    #", "apple"}, {"    #", "fig([pl.]figs)"}, {"    #", "apple"},
                                    {"    #", "plum"},  {"    -", "pear"}};
    for (const auto& row : kRuby) ASSERT_TRUE(BookRecord_Append(ruby, BookRubyRecord(row[0], row[1], "n.果")));
    ASSERT_EQ(BookGoalSaveRuby_Data("大学较高", "下锅"), 1);
    std::string pot = BookMake_Path(BOOK_MAKE_POT_FOLDER, "大学较高", ".dop");
    ASSERT_EQ(BookMakeSentCreate_File(pot.c_str()), 1);
    const std::vector<std::vector<std::string>> kPot = {{"apple", "fig"}, {"apple", "kiwi"}, {"figs"}};
    for (const auto& slots : kPot) {
        // The count of filled slots is two characters wide and right-aligned, and it has to match
        // the slots put in below.
        std::vector<std::pair<int, std::string>> fields = {{BOOK_MAKE_DGC, " " + std::to_string(slots.size())}};
        // Slot k begins k slot lengths after the first one; its frequency is left blank for the
        // run to fill.
        for (size_t k = 0; k < slots.size(); k++) fields.push_back({BOOK_MAKE_C01 + (int)k * BOOK_MAKE_SLOT_LEN, slots[k]});
        ASSERT_TRUE(BookRecord_Append(pot, BookFields_Put(BOOK_MAKE_RECORD_LEN, fields)));
    }
    // "apple" stands in two slots and gets 2. "fig" and "figs" stand in one each and are added up
    // under their head word, which gives 2 as well.
    ASSERT_EQ(BookMakeFuelDrop_Odds("大学较高", "下锅"), 1);
    // A repeated head word "r"; a word no slot carries 0; outside the syllabus untouched;
    // the tailed head word counted as its cut form.
    EXPECT_EQ(RubyCounts(ruby, BOOK_RUBY_XGCP), "[    2][    2][    r][    0][     ]");
    BookTable table;
    ASSERT_EQ(BookTable_Open(pot.c_str(), 0, &table), 1);
    // The frequency follows the slot's 30-byte word, hence the offset of 30. "fig" and "figs" both
    // show 2, the sum of their head word, and not 1 each.
    std::string frequencies;
    for (DWORD r = 1; r <= table.count; r++)
        for (int k = 0; k < 2; k++) frequencies += "[" + BookField_Read(&table, r, BOOK_MAKE_C01 + k * BOOK_MAKE_SLOT_LEN + 30, 5) + "]";
    BookTable_Close(&table);
    // kiwi is not in the rebuilt list: 0; a record's unfilled slot stays blank.
    EXPECT_EQ(frequencies, "[    2][    2][    2][    0][    2][     ]");
    // The sort table is only a working file and must not outlive the run.
    EXPECT_FALSE(BaseFile_Exist(Sort().c_str()));
    EXPECT_EQ(BookMakeFuelDrop_Odds("大学较高", "熟菜"), 0);
    EXPECT_EQ(BookMakeFuelDrop_Odds("大学较高", "原料"), 0);  // no raw table
}

TEST_F(RankTest, ATreasuryWordTakesTheCountOfItsOwnSpelling) {
    char ruby[BOOK_PATH_SIZE];
    BookRubyDataPath_Take("大学较高", ruby);
    ASSERT_EQ(BookRubyDataCreate_File(ruby), 1);
    // "May" and "may" differ only in case, and "mayor" begins with the same letters, so a loose
    // comparison would mix their counts.
    for (const char* word : {"May", "may", "mayor"}) ASSERT_TRUE(BookRecord_Append(ruby, BookRubyRecord("    #", word, "n.义")));
    ASSERT_EQ(BookGoalSaveRuby_Data("大学较高", "原料"), 1);
    std::string raw = BookMake_Path(BOOK_MAKE_RAW_FOLDER, "大学较高", ".dat");
    ASSERT_EQ(BookMakeSentCreate_File(raw.c_str()), 1);
    // "may" comes three times, "May" once and "mayors" once. If case were ignored, both spellings
    // would show 4.
    for (const char* slot : {"may", "May", "may", "mayors", "may"})
        ASSERT_TRUE(BookRecord_Append(raw, BookFields_Put(BOOK_MAKE_RECORD_LEN, {{BOOK_MAKE_DGC, " 1"}, {BOOK_MAKE_C01, slot}})));
    ASSERT_EQ(BookMakeFuelDrop_Odds("大学较高", "原料"), 1);
    EXPECT_EQ(RubyCounts(ruby, BOOK_RUBY_YLCP), "[    1][    3][    1]");  // May, may, and mayor by its plural
}

}  // namespace
