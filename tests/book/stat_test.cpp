// The treasury reports and statistics: the word report with its errors,
// next-level words and percentages, the syllabus counts as a report and as
// one line, repeated head words, unlinked variants and the two-line export,
// against hand-written files; a missing table writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/book/book_fixture.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_stat.h"

namespace {

struct Row {
    std::string marks, head, meaning, raw, cooked, hits;  // frequencies and hits as stored
};

class BookStatTest : public BookTest {
protected:
    const char* kList = "公共二级";  // over (and of the next level) when mark 5 is "1"
    std::string Report(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }
    bool Report_Exists(const char* name) { return std::filesystem::exists(TestHost_Path(TestProgram_Path("Temp", name))); }
    void Ruby_Make(const std::vector<Row>& rows) {
        std::string path = "F:\\宝典\\DBF\\公共二级.dbf";
        ASSERT_EQ(BookRubyDataCreate_File(path.c_str()), 1);
        for (const Row& row : rows) {
            std::string record = BookRubyRecord(row.marks, row.head, row.meaning);
            record = BookFields_Put(BOOK_RUBY_RECORD_LEN, {{0, record}, {BOOK_RUBY_YLCP, row.raw}, {BOOK_RUBY_XGCP, row.cooked},
                                                           {BOOK_RUBY_MZ, row.hits}});
            ASSERT_TRUE(BookRecord_Append(path, record));
        }
    }
};

// Inside: a raw, cooked and hit word, a raw word never cooked, a word cooked
// more than raw; over: two words of the next level, one hit.
const std::vector<Row> kWords = {
    {"", "apple", "n.苹果", "    3", "    2", " 1"},     {"", "pear", "n.梨", "    2", "    0", " 0"},
    {"", "plum", "n.李子", "    1", "    4", " 0"},      {"    1", "cat", "n.猫", "    5", "    5", " 2"},
    {"    1", "dog", "n.狗", "", "", ""},
};

TEST_F(BookStatTest, TheWordReportCountsItsErrorsAndTheNextLevel) {
    Ruby_Make(kWords);
    EXPECT_EQ(BookRubyDataText_ZZZZ(kList, 1), 1);
    EXPECT_EQ(Report(BOOK_STAT_WORD_REPORT), BookGolden_Read("zzzRuby.txt"));
    // next 0: only the inside records, no next level.
    EXPECT_EQ(BookRubyDataText_ZZZZ(kList, 0), 1);
    std::string report = Report(BOOK_STAT_WORD_REPORT);
    EXPECT_EQ(report.find("cat"), std::string::npos);
    EXPECT_NE(report.find("下锅：nAim=   2\r\n命中： nHit=   1(33.3％)\r\n"), std::string::npos);
}

TEST_F(BookStatTest, NoInsideRecordsPrintNoPercentage) {
    Ruby_Make({kWords[3], kWords[4]});
    EXPECT_EQ(BookRubyDataText_ZZZZ(kList, 0), 1);
    EXPECT_EQ(Report(BOOK_STAT_WORD_REPORT), "标记  原频 下频 命中 单词及词义\r\n\r\n　□[公共二级]宝典库输出：\r\n"
                                             "大纲：nSyll=   0\r\n原料：nOdds=   0，下锅：nAim=   0\r\n命中： nHit=   0\r\n");
}

// A hit word, a lost word, a phrase, a word over the syllabus, a head word
// stored twice and a repeated head word marked in its hits.
const std::vector<Row> kSyllabus = {
    {"", "apple", "n.苹果", "    3", "", " 1"}, {"", "pear", "n.梨", "    2", "", " 0"},
    {"", "look at", "看", "", "", ""},          {"    1", "cat", "n.猫", "", "", " 3"},
    {"", "apple", "n.苹果", "    3", "", " 1"}, {"", "plum", "n.李子", "    r", "", " r"},
};

TEST_F(BookStatTest, TheSyllabusCounts) {
    Ruby_Make(kSyllabus);
    long counts[BOOK_SYLL_COUNTS];
    ASSERT_EQ(BookRubySyllData_Take(kList, counts), 1);
    EXPECT_EQ(std::vector<long>(counts, counts + BOOK_SYLL_COUNTS), (std::vector<long>{3, 1, 6, 2, 1, 2, 1, 1}));
    EXPECT_EQ(BookRubySyllData_Text(kList, 1), 1);
    EXPECT_EQ(Report(BOOK_STAT_SYLL_REPORT), BookGolden_Read("zzzRSyll.txt"));
    char line[BOOK_STAT_LINE_SIZE];
    EXPECT_EQ(BookRubySyllData_Line(kList, line), 1);
    EXPECT_STREQ(line, "　◆含1(2)/3(33.3％)个公共二级词汇(总6,丢2,重1,超1)");
    // Any other mode counts the inside records alone, head words twice too.
    EXPECT_EQ(BookRubySyllData_Text(kList, 0), 1);
    EXPECT_EQ(Report(BOOK_STAT_SYLL_REPORT), "◆公共二级\r\n\r\n大纲词汇    5 个\r\n");
}

TEST_F(BookStatTest, WithoutATableTheSummaryIsZerosAndTheCountIsZero) {
    long counts[BOOK_SYLL_COUNTS] = {7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_EQ(BookRubySyllData_Take(kList, counts), 0);
    EXPECT_EQ(counts[0], 7);
    char line[BOOK_STAT_LINE_SIZE];
    EXPECT_EQ(BookRubySyllData_Line(kList, line), 1);
    EXPECT_STREQ(line, "　◆含0(0)/0个公共二级词汇(总0,丢0,重0,超0)");
    EXPECT_EQ(BookRubySyllData_Text(kList, 0), 1);
    EXPECT_EQ(Report(BOOK_STAT_SYLL_REPORT), "◆公共二级\r\n\r\n大纲词汇    0 个\r\n");
    struct Case {
        int (*tool)(const char*);
        const char* report;
    } kCases[] = {
        {[](const char* l) { return BookRubyDataText_ZZZZ(l, 0); }, BOOK_STAT_WORD_REPORT},
        {[](const char* l) { return BookRubySyllData_Text(l, 1); }, BOOK_STAT_SYLL_REPORT},
        {BookRubyDataEcho_Test, BOOK_STAT_ECHO_REPORT},
        {BookRubyVary_Save, BOOK_STAT_VARY_REPORT},
        {BookRubyDataXAT_Text, BOOK_STAT_XAT_TEXT},
    };
    std::filesystem::remove(TestHost_Path(TestProgram_Path("Temp", BOOK_STAT_SYLL_REPORT)));
    for (const Case& c : kCases) {
        EXPECT_EQ(c.tool(kList), 0) << c.report;
        EXPECT_FALSE(Report_Exists(c.report)) << c.report;
    }
}

TEST_F(BookStatTest, AHeadWordStoredThreeTimesGivesThreePairs) {
    Ruby_Make({{"x", "apple", "n.苹果", "", "", ""}, {"", "pear", "n.梨", "", "", ""},
               {"", "apple", "n.苹果树", "", "", ""}, {"", "apple", "", "", "", ""}});
    EXPECT_EQ(BookRubyDataEcho_Test(kList), 1);
    EXPECT_EQ(Report(BOOK_STAT_ECHO_REPORT), BookGolden_Read("zzzETest.txt"));
}

TEST_F(BookStatTest, VariantsAndTheTwoLineExportTakeTheInsideRecords) {
    Ruby_Make({{"", "apple", "n.苹果", "", "", ""},
               {"", "index([pl.]indexes/indices)", "n.索引", "", "", ""},
               {"", "color=colour", "n.颜色", "", "", ""},
               {"    1", "theatre=theater", "n.剧院", "", "", ""},
               {"", "formula < formulae>", "n.公式", "", "", ""}});
    EXPECT_EQ(BookRubyVary_Save(kList), 1);
    EXPECT_EQ(Report(BOOK_STAT_VARY_REPORT), BookGolden_Read("zzzRVary.txt"));
    EXPECT_EQ(BookRubyDataXAT_Text(kList), 1);
    EXPECT_EQ(Report(BOOK_STAT_XAT_TEXT), BookGolden_Read("zzBRuby.txt"));
}

}  // namespace
