// The treasury text comparisons: the marks against the mark twin, the head
// words against the word twin, the alphabetical order and the lore check,
// against hand-written reports; a missing input writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_pair.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

namespace {

// The tests write a treasury table or text and a twin of it, run one comparison tool and read the
// report it leaves in the Temp folder. The mark check sets twin lines against table records, the
// word check sets two texts against each other line by line, and the order and lore checks need
// one text only. A tool returns 1 once its report is written, even when the report lists errors,
// and 0 when an input is missing. The helpers give every word the same meaning, so only marks and
// head words can cause a difference.
class BookPairTest : public BookTest {
protected:
    const char* kList = "大学大纲";
    std::string Report(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }
    void Ruby_Make(const std::vector<std::vector<std::string>>& rows) {
        std::string path = "F:\\宝典\\DBF\\大学大纲.dbf";
        ASSERT_EQ(BookRubyDataCreate_File(path.c_str()), 1);
        for (const auto& row : rows) ASSERT_TRUE(BookRecord_Append(path, BookRubyRecord(row[0], row[1], "n.词")));
    }
    void Text_Make(const char* name, const std::vector<std::string>& heads) {
        std::vector<std::string> lines;
        for (const std::string& head : heads) lines.push_back(BookRubyLine("", head, "n.词"));
        ASSERT_TRUE(BookText_Write(BookTreasury_Path(name), lines));
    }
    // "\Source\QivLore.dat" holding the words (given in their order).
    void Lore_Make(const std::vector<std::string>& words) {
        // The columns take 30 + 30 + 40 + 1 = 101 bytes, and each record starts with one blank
        // before them. The appended text has to keep this order and these widths, or the later
        // fields shift.
        static const char* const kFields[] = {"DC       C  30", "YB       C  30", "CY       C  40", "LY       C   1"};
        // The folder has to exist before the table can be created in it.
        std::filesystem::create_directories(TestHost_Path(TestProgram_Path("", "Source")));
        std::string path = TestProgram_Path("Source", "QivLore.dat");
        ASSERT_EQ(BookTable_Create(path.c_str(), kFields, 4), 1);
        for (const std::string& word : words)
            ASSERT_TRUE(BookRecord_Append(path, " " + BookText_Fit(word, 30) + BookText_Fit("", 30) + BookText_Fit("n.词", 40) + "C"));
    }
};

TEST_F(BookPairTest, AMarkTwinDifferingInOneMarkGivesOneError) {
    Ruby_Make({{"    *", "apple"}, {"  x *", "banana"}, {"", "cat"}});
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学大BB.txt"),
                               {BookRubyLine("    *", "apple", "n.苹果"), BookRubyLine("  z *", "banana", "n.香蕉"),
                                BookRubyLine("", "cat", "n.猫")}));
    // The twin's meanings differ from the "n.词" of the table as well, yet only the "z" against "x"
    // of "banana" is reported.
    EXPECT_EQ(BookRubyMarkPair_Comp(kList), 1);
    EXPECT_EQ(Report(BOOK_PAIR_REPORT), BookGolden_Read("zzzPComp_mark.txt"));
    // A twin line beyond the table finds no record.
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学大BB.txt"),
                               {BookRubyLine("    *", "apple", ""), BookRubyLine("  x *", "banana", ""), BookRubyLine("", "cat", ""),
                                BookRubyLine("    *", "dog", "")}));
    EXPECT_EQ(BookRubyMarkPair_Comp(kList), 1);
    // The first three lines agree in their marks, so "dog", which has no record, is the only error
    // and gets number 1.
    EXPECT_NE(Report(BOOK_PAIR_REPORT).find("\r\n\r\n1.\r\n\r\n    * dog\r\n\r\nnError=1 "), std::string::npos);
}

TEST_F(BookPairTest, AWordTwinWithAnExtraLineFlagsEveryLaterLine) {
    Text_Make("大学大纲.txt", {"apple", "banana", "cat", "dog"});
    // The two texts are paired by position. The added word stands against "banana", "banana"
    // against "cat" and so on, and the comparison does not find its step again.
    Text_Make("大学大zz.txt", {"apple", "extra", "banana", "cat", "dog"});
    EXPECT_EQ(BookRubyTextPair_Comp(kList), 1);
    EXPECT_EQ(Report(BOOK_PAIR_REPORT), BookGolden_Read("zzzPComp_word.txt"));
}

// A line of 301 characters is read whole: an empty head word for its step
// only. A line the reader refuses and the end line end the side for good.
TEST_F(BookPairTest, AWordComparisonLineOver300CharactersSkipsOneStepOnly) {
    // In the expected errors i counts the words taken from the list's text and j those from its
    // twin. After "apple" a line that yields no word leaves i at 1 while j goes on to 2 at "kiwi".
    // If only that step is lost, "pear" meets "pear" again and there is one error; if the side has
    // ended, "pear" is a second error with j=3.
    struct Case {
        const char* what;
        std::string line;
        std::string errors;
    } kCases[] = {
        {"301 characters", BookText_Fit(BookRubyLine("", "long", "n.词"), 300) + "x", "i=1  \r\nj=2  kiwi\r\n\r\nnError=1 "},
        {"302 characters", BookText_Fit(BookRubyLine("", "long", "n.词"), 301) + "x",
         "i=1  \r\nj=2  kiwi\r\n\r\ni=1  \r\nj=3  pear\r\n\r\nnError=2 "},
        {"end line", "///// //////////////////////////////", "i=1  \r\nj=2  kiwi\r\n\r\ni=1  \r\nj=3  pear\r\n\r\nnError=2 "},
    };
    // The twin stays the same for all cases; only the middle line of the other text changes.
    Text_Make("大学大zz.txt", {"apple", "kiwi", "pear"});
    for (const Case& c : kCases) {
        ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学大纲.txt"),
                                   {BookRubyLine("", "apple", "n.词"), c.line, BookRubyLine("", "pear", "n.词")}));
        EXPECT_EQ(BookRubyTextPair_Comp(kList), 1) << c.what;
        std::string report = Report(BOOK_PAIR_REPORT);
        // The first blank line ends the report's heading. Its four characters are skipped below,
        // and only as much text as the expected errors is compared, so whatever follows the error
        // count does not matter.
        size_t body = report.find("\r\n\r\n");
        ASSERT_NE(body, std::string::npos) << c.what;
        EXPECT_EQ(report.substr(body + 4, c.errors.size()), c.errors) << c.what;
    }
}

TEST_F(BookPairTest, TheOrderCheckPassesOverMarksAndPhrases) {
    // Without marks and capitals the first three words run abc, abc, abd and are in order. "look
    // up" behind "zoo" would break the order if phrases were compared.
    Text_Make("大学大纲.txt", {"ab-c", "abc", "A.B.D", "look at", "zoo", "look up", "yak", "it's", "(o)clock"});
    EXPECT_EQ(BookRubyTestChar_Sort(kList), 1);
    EXPECT_EQ(Report(BOOK_PAIR_SORT_REPORT), BookGolden_Read("zzzCSort.txt"));
}

TEST_F(BookPairTest, TheLoreCheckShowsTheFirstUnknownForm) {
    Lore_Make({"apple", "bang", "beng", "index"});
    // "bang" and "beng" are in the dictionary but "bong" is not. "index" is there but neither of
    // its plurals, so the report has to name the first of the two.
    Text_Make("大学大纲.txt", {"apple", "bang <beng,bong>", "index([pl.]indexes/indices)", "zebra"});
    EXPECT_EQ(BookRubyTextLore_Test(kList), 1);
    EXPECT_EQ(Report(BOOK_PAIR_LORE_REPORT), BookGolden_Read("zzzTLore.txt"));
    // Without the dictionary every head word is unknown.
    std::filesystem::remove(TestHost_Path(TestProgram_Path("Source", "QivLore.dat")));
    // A missing dictionary does not stop the check, unlike a missing text: the report is still
    // written, with one error for each of the four head words.
    EXPECT_EQ(BookRubyTextLore_Test(kList), 1);
    EXPECT_NE(Report(BOOK_PAIR_LORE_REPORT).find("nError=4 "), std::string::npos);
}

TEST_F(BookPairTest, AMissingInputWritesNoReport) {
    Text_Make("大学大纲.txt", {"apple"});  // no twins, no table
    // The first two tools get a list whose text exists but whose twin or table does not; the last
    // two get a list without any text.
    struct Case {
        int (*tool)(const char*);
        const char* list;
        const char* report;
    } kCases[] = {
        {BookRubyMarkPair_Comp, kList, BOOK_PAIR_REPORT},        {BookRubyTextPair_Comp, kList, BOOK_PAIR_REPORT},
        {BookRubyTestChar_Sort, "公共一级", BOOK_PAIR_SORT_REPORT}, {BookRubyTextLore_Test, "公共一级", BOOK_PAIR_LORE_REPORT},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(c.tool(c.list), 0) << c.report;
        EXPECT_FALSE(std::filesystem::exists(TestHost_Path(TestProgram_Path("Temp", c.report)))) << c.report;
    }
}

}  // namespace
