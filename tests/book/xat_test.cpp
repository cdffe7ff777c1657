// The word-drill list checks and the trial fill of a treasury table's
// meanings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/book/book_fixture.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"
#include "tools/book/book_xat.h"

namespace {

// Runs the word-drill and trial-fill routines on tables built in the test's program folder and
// compares their return values and output with golden files or with bytes worked out in the test.
// A table has to exist before a routine is called on it; the calls made without one expect 0. The
// drill tests share one table builder, while the trial fill sets up its own goal lists, dictionary
// and treasury table, because its result depends on where a word is found first.
class XatTest : public BookTest {
protected:
    // A word-drill list of (word, phonetic, meaning, code) rows.
    void Drill_Make(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
        static const char* const kFields[] = {"DC       C  30", "YB       C  30", "CY       C  40", "DM       C   3"};
        // The ASSERT macros leave the function with a plain return, so this helper has to stay
        // void.
        ASSERT_EQ(BookTable_Create(path.c_str(), kFields, 4), 1);
        // 104 is the record length: the fields take 30 + 30 + 40 + 3 = 103 bytes and one flag byte
        // stands before them.
        for (const auto& row : rows)
            ASSERT_TRUE(BookRecord_Append(path, BookFields_Put(104, {{BOOK_XAT_DC, row[0]}, {BOOK_XAT_YB, row[1]},
                                                                     {BOOK_XAT_CY, row[2]}, {BOOK_XAT_DM, row[3]}})));
    }
    std::string Report(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }
};

TEST_F(XatTest, WordsWithoutPhoneticAreListedButPhrasesAndAbbreviations) {
    // One row for each case: a word without phonetic, a phrase with a space in it, an abbreviation
    // marked in its meaning, and a word that has its phonetic.
    Drill_Make("F:\\词库\\list.gds", {{"apple", "", "n.苹果", "A01"},
                                      {"look at", "", "看", "A02"},
                                      {"TV", "", "abbr.(=television)电视", "A03"},
                                      {"cat", "kat", "n.猫", "A04"}});
    EXPECT_EQ(BookXatPmsTestMeet_ZZZZ("list.gds"), 1);
    EXPECT_EQ(Report(BOOK_XAT_MEET_REPORT), BookGolden_Read("zzzBMeet.txt"));
    Drill_Make("F:\\词库\\full.gds", {{"cat", "kat", "n.猫", "B01"}});
    EXPECT_EQ(BookXatPmsTestMeet_ZZZZ("full.gds"), 1);
    EXPECT_EQ(Report(BOOK_XAT_MEET_REPORT), "词库：full.gds\r\n\r\n\r\nnError=0  单词全都有音标！\r\n");
    EXPECT_EQ(BookXatPmsTestMeet_ZZZZ("none.gds"), 0);
}

TEST_F(XatTest, TheDrillListBecomesAText) {
    // This call has to come before Drill_Make, which creates the source table.
    EXPECT_EQ(BookXatPmsTo_Text(), 0);  // no list yet
    Drill_Make(BOOK_XAT_SOURCE, {{"apple", "", "n.苹果", "A01"}, {"look at", "", "看", "A02"}});
    EXPECT_EQ(BookXatPmsTo_Text(), 1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("", "dev") + "\\ck-YM.txt"), BookGolden_Read("ck-YM.txt"));
}

TEST_F(XatTest, TheTrialFillTakesTheFirstListWithAMeaning) {
    ASSERT_TRUE(BookGoalList_Make("大学大纲", {{"    *", "apple", "n.苹果", "apple"}}));
    ASSERT_TRUE(BookGoalList_Make("考研大纲", {{"    *", "dog", "n.狗", "dog"}}));
    // "apple" stands here with another meaning than in the first list, so the filled text tells
    // which list was used.
    ASSERT_TRUE(BookGoalList_Make("高中课标", {{"    *", "apple", "n.苹果(高中)", "apple"}, {"    *", "cat", "n.猫", "cat"}}));
    char path[BOOK_PATH_SIZE];
    BookRubyDataPath_Take("公共二级", path);
    ASSERT_EQ(BookRubyDataCreate_File(path), 1);
    struct Row {
        // The marks and meaning before the fill, then those expected after it. A hit replaces the
        // first mark with a letter for the source and overwrites an old meaning; a miss keeps the
        // marks but empties the meaning.
        const char *marks, *head, *meaning, *marksAfter, *meaningAfter;
    } kRows[] = {
        {"    *", "apple", "旧义", "D   *", "n.苹果"},  // 大学大纲 before 高中课标
        {"-   *", "dog", "", "Y   *", "n.狗"},
        {"    *", "cat", "n.猫咪", "Z   *", "n.猫"},
        {"v 3 *", "zebra", "n.斑马", "v 3 *", ""},  // found nowhere
        {"    *", "koala", "", "Q   *", "n.考拉"},   // in the lore dictionary only
    };
    // The lore dictionary "\Source\QivLore.dat": form, phonetic, meaning, list letter.
    static const char* const kLore[] = {"DC       C  30", "YB       C  30", "CY       C  40", "LY       C   1"};
    std::filesystem::create_directories(TestHost_Path(TestProgram_Path("", "Source")));
    std::string lore = TestProgram_Path("Source", "QivLore.dat");
    ASSERT_EQ(BookTable_Create(lore.c_str(), kLore, 4), 1);
    // A raw record is the flag byte and the fields padded to their widths: 1 + 30 + 30 + 40 + 1 =
    // 102 bytes.
    ASSERT_TRUE(BookRecord_Append(lore, " " + BookText_Fit("koala", 30) + BookText_Fit("", 30) + BookText_Fit("n.考拉", 40) + "C"));
    for (const Row& row : kRows) ASSERT_TRUE(BookRecord_Append(path, BookRubyRecord(row.marks, row.head, row.meaning)));
    std::string before = TestHostFile_Read(path), expected = before;
    int count = 0, head = 0, length = 0;
    ASSERT_EQ(BookHeader_Read(path, &count, &head, &length), 1);
    // Record r starts at head + r * length. Replacing just these five records in a copy of the
    // file means that the comparison also catches a change to the header or to anything after the
    // records.
    for (int r = 0; r < 5; r++)
        expected.replace((size_t)head + (size_t)r * (size_t)length, (size_t)length,
                         BookRubyRecord(kRows[r].marksAfter, kRows[r].head, kRows[r].meaningAfter));
    EXPECT_EQ(BookRubyFillChin_Test("公共二级"), 1);
    EXPECT_EQ(TestHostFile_Read(path), expected);
    EXPECT_EQ(BookRubyFillChin_Test("公共三级"), 0);  // no table
}

}  // namespace
