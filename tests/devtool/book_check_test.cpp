// The treasury text checks, comparisons, reports and the meaning cross-check
// started through qiv_devtool on a program folder whose F: is mapped, and
// on one without developer settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/book/book_fixture.h"
#include "tests/devtool/devtool_fixture.h"
#include "tools/book/book_ruby.h"

namespace {

class DevtoolCheckTest : public BookTest {
protected:
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(dir_.host, args); }
    std::string Report(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }
    std::string Opened(const char* name) { return "open = " + TestProgram_Path("Temp", name) + "\n"; }
    // A treasury: the text, the twins and the table of "大学大纲", the
    // table of "公共二级" with a word stored twice.
    void Treasury_Make() {
        // Two lines are wrong on purpose: "a==b" has one equals sign too many for the form check,
        // and "yak" after "zoo" breaks the order that the sort check reports.
        std::vector<std::string> lines = {BookRubyLine("    *", "apple", "n.苹果"), BookRubyLine("    *", "a==b", "n.甲"),
                                          BookRubyLine("    *", "zoo", "n.动物园"), BookRubyLine("    *", "yak", "n.牦牛")};
        // The three texts have the same content, which is why the comparison of the text with its
        // twins reports nError=0.
        for (const char* name : {"大学大纲.txt", "大学大zz.txt", "大学大BB.txt"})
            ASSERT_TRUE(BookText_Write(BookTreasury_Path(name), lines));
        for (const char* list : {"大学大纲", "公共二级"}) {
            std::string path = std::string("F:\\宝典\\DBF\\") + list + ".dbf";
            ASSERT_EQ(BookRubyDataCreate_File(path.c_str()), 1);
            // "yak" is left out of the tables, so the comparison with the text lists it. "apple"
            // goes in twice: three records, two different words, one repeat.
            for (const char* head : {"apple", "zoo", "apple"})
                ASSERT_TRUE(BookRecord_Append(path, BookRubyRecord("    *", head, "n.苹果园")));
        }
    }
};

TEST_F(DevtoolCheckTest, EveryToolRunsOnTheMappedTreasury) {
    Treasury_Make();
    struct Case {
        std::vector<std::string> args;
        const char* report;
        const char* line;  // a line the report holds
    } kCases[] = {
        {{"BookRubyTextForm_Test", "大学大纲", "0"}, "zzzTForm.txt", "2. [a==b] ----只能有一个等号？\r\n"},
        {{"BookRubyMarkPair_Comp", "大学大纲"}, "zzzPComp.txt", "1.\r\n\r\n    * yak\r\n"},
        {{"BookRubyTextPair_Comp", "大学大纲"}, "zzzPComp.txt", "nError=0\r\n"},
        {{"BookRubyTestChar_Sort", "大学大纲"}, "zzzCSort.txt", "2. zoo  yak\r\n"},
        {{"BookRubyTextLore_Test", "大学大纲"}, "zzzTLore.txt", " 1. apple >apple\r\n"},  // no lore dictionary
        {{"BookRubyDataText_ZZZZ", "公共二级", "0"}, "zzzRuby.txt", "大纲：nSyll=   3\r\n"},
        {{"BookRubySyllData_Text", "公共二级", "1"}, "zzzRSyll.txt", "　　重复：   1\r\n"},
        {{"BookRubyDataEcho_Test", "公共二级"}, "zzzETest.txt", "   3.     * apple  n.苹果园\r\n"},
        {{"BookRubyVary_Save", "公共二级"}, "zzzRVary.txt", "nVary=0\r\n"},
        {{"BookRubyDataXAT_Text", "公共二级"}, "zzBRuby.txt", "zoo\r\nn.苹果园\r\n"},
        {{"BookRubyChinFork_Test", "公共二级"}, "zzzCTest.txt", "nError=0\r\n"},
    };
    // Printed output must match whole, but of the report only one telling line is looked for. The
    // report is read straight after its run, because the two comparisons write to the same
    // zzzPComp.txt.
    for (const Case& c : kCases) {
        DevtoolRun run = Run(c.args);
        EXPECT_EQ(run.code, 0) << c.args[0];
        EXPECT_EQ(run.out, Opened(c.report) + "result = 1\n") << c.args[0];
        EXPECT_NE(Report(c.report).find(c.line), std::string::npos) << c.args[0];
    }
    DevtoolRun samples = Run({"BookDictWordVary_Test"});
    EXPECT_EQ(samples.out, Opened("zzzWVary.txt") + "result = 1\n");
    // This tool takes no list and works on its own samples, so its report can be compared whole
    // with a stored one.
    EXPECT_EQ(Report("zzzWVary.txt"), BookGolden_Read("zzzWVary.txt"));
}

TEST_F(DevtoolCheckTest, TheSingleChecksAndCountsPrintTheirOutValues) {
    Treasury_Make();
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } kCases[] = {
        {{"BookRubyTextWord_Test", "a/b/c/d/e"}, "message =  ----斜线太多？\nresult = 0\n"},
        {{"BookRubyTextMean_Test", "apple", "adj.苹果的", ""}, "message =  ----词义未能通过净化\nresult = 0\n"},
        {{"BookRubyTextFull_Test", " n.苹果"}, "message =  ——词义全文首字符是空格？\nresult = 0\n"},
        {{"BookRubyTextCore_Test", "look at", "look"}, "message = \nresult = 1\n"},
        {{"BookRubySyllData_Take", "公共二级"},
         "inside = 2\nother = 0\nrecords = 3\nusable = 0\nhit = 0\nlost = 2\nteam = 0\nrepeat = 1\nresult = 1\n"},
        {{"BookRubySyllData_Line", "公共二级"}, "line = 　◆含0(0)/2( 0.0％)个公共二级词汇(总3,丢2,重1,超0)\nresult = 1\n"},
        {{"BookRubyChinChar_Next", "n.苹果", "0"}, "character = 苹\nposition = 4\nresult = 1\n"},
        {{"BookRubyChinLink_Test", "的"}, "result = 1\n"},
    };
    // The numbers follow from the treasury: records 3, inside 2 and repeat 1 come from apple, zoo,
    // apple. In "n.苹果" the letters "n." fill bytes 0 and 1 and the character two more, so the next
    // position is 4.
    for (const Case& c : kCases) EXPECT_EQ(Run(c.args).out, c.out) << c.args[0];
    // The steps of the cross-check one by one, on a check table of the caller's.
    std::string table = "F:\\宝典\\zzzSTest.dbf";
    // The order matters: the copy step starts the check table from one list, the work step goes
    // over it with the other, and the text step reports what the table then holds.
    EXPECT_EQ(Run({"BookRubyChinFork_Copy", "公共二级", table}).code, 0);
    EXPECT_EQ(Run({"BookRubyChinFork_Work", "大学大纲", table}).code, 0);
    EXPECT_EQ(Run({"BookRubyChinFork_Text", table}).out, Opened("zzzCTest.txt") + "result = 1\n");
}

// Without QivDev.ini the treasury is not found: the tools fail without a
// report, the format check and the cross-check find no list, and the host
// tree stays as it was.
TEST_F(DevtoolCheckTest, WithoutTheSettingsNoListIsFound) {
    Treasury_Make();
    // The table's bytes are kept before any tool runs, to show at the end that none of them
    // changed it.
    std::string table = TestHostFile_Read(BookTreasury_Path("DBF\\公共二级.dbf"));
    std::filesystem::remove(TestHost_Path(TestProgram_Path("", "QivDev.ini")));
    struct Case {
        std::vector<std::string> args;
        int code;
    } kCases[] = {
        {{"BookRubyMarkPair_Comp", "大学大纲"}, 1}, {{"BookRubyTextPair_Comp", "大学大纲"}, 1},
        {{"BookRubyTestChar_Sort", "大学大纲"}, 1}, {{"BookRubyTextLore_Test", "大学大纲"}, 1},
        {{"BookRubyDataText_ZZZZ", "公共二级", "1"}, 1}, {{"BookRubySyllData_Text", "公共二级", "1"}, 1},
        {{"BookRubyDataEcho_Test", "公共二级"}, 1}, {{"BookRubyVary_Save", "公共二级"}, 1},
        {{"BookRubyDataXAT_Text", "公共二级"}, 1},
    };
    // A list that is not found gives exit code 1 together with "result = 0", and no "open =" line,
    // since there is no report to open.
    for (const Case& c : kCases) {
        DevtoolRun run = Run(c.args);
        EXPECT_EQ(run.code, c.code) << c.args[0];
        EXPECT_EQ(run.out, "result = 0\n") << c.args[0];
    }
    // The form check differs from the tools above: without a list it still ends with code 0 and
    // writes a report, which counts no words. That is why zzzTForm.txt is missing from the list of
    // absent reports below.
    EXPECT_EQ(Run({"BookRubyTextForm_Test", "大学大纲", "0"}).code, 0);
    EXPECT_NE(Report("zzzTForm.txt").find("nVoca=0(总词数)"), std::string::npos);
    EXPECT_EQ(Run({"BookRubyChinFork_Test", "公共二级"}).code, 0);
    // With a total of 0 the line drops its percentage: "/0" here, against "/2( 0.0％)" when the
    // list is found.
    EXPECT_EQ(Run({"BookRubySyllData_Line", "公共二级"}).out, "line = 　◆含0(0)/0个公共二级词汇(总0,丢0,重0,超0)\nresult = 1\n");
    EXPECT_EQ(TestHostFile_Read(BookTreasury_Path("DBF\\公共二级.dbf")), table);
    for (const char* report : {"zzzPComp.txt", "zzzRuby.txt", "zzzRSyll.txt", "zzzETest.txt", "zzzRVary.txt", "zzBRuby.txt"})
        EXPECT_FALSE(std::filesystem::exists(TestHost_Path(TestProgram_Path("Temp", report)))) << report;
}

}  // namespace
