// The file compare, source-line and sales tools as a developer starts them:
// qiv_devtool on a program folder whose F: is mapped. The runner's build
// has no developer flag on, so the tools of developer machines find
// nothing to do and read nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/devtool/devtool_fixture.h"
#include "tests/release/release_fixture.h"

namespace {

// Each test puts its input on the mapped F:, starts one tool and compares what it prints, as "name
// = value" lines ending with the result, and the files it leaves.
class ToolRunTest : public ReleaseTest {
protected:
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(dir_.host, args); }
};

TEST_F(ToolRunTest, TheFileCompareWritesItsReport) {
    ASSERT_TRUE(TestHostFile_Write("F:\\a.dat", "abc"));
    ASSERT_TRUE(TestHostFile_Write("F:\\b.dat", "abd"));
    // The files differ in their third byte. Counted from 0 that is offset 2, hence nFirErr=2 and
    // one differing byte in the report.
    DevtoolRun run = Run({"FileComp_Temp", "F:\\a.dat", "F:\\b.dat"});
    // The exit code 1 goes with the result 0 for differing files; the report is written all the
    // same.
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "open = " + TestProgram_Path("Temp", "zzzFComp.txt") + "\nresult = 0\n");
    EXPECT_NE(TestHostFile_Read(TestProgram_Path("Temp", "zzzFComp.txt")).find("C:\\>有 1 个字节不相同？(nFirErr=2>4917248)\r\n"),
              std::string::npos);
}

TEST_F(ToolRunTest, TheProductTextAndTodaysRowNeedNoMachine) {
    DevtoolRun text = Run({"TempCountProdText_Take", "001-005x3卡", "3"});
    EXPECT_EQ(text.out, "cards = 3\nboxes = 0\nresult = 1\n");
    std::string table = TestProgram_Path("", "QivLine.dbf");
    // The table is not there before the run, so the tool has to create it together with its first
    // rows.
    DevtoolRun today = Run({"TempCodeLineToday_Sure", table});
    EXPECT_EQ(today.out, "result = 1\n");
    // A dBASE table is a header, rows of fixed length and one end byte: 2657 + 2 * 977 + 1 = 4612.
    EXPECT_EQ(TestHostFile_Read(table).size(), 2657u + 2 * 977 + 1);  // the name row and today's
}

TEST_F(ToolRunTest, ThePayStatementIsWrittenWhereTheDeveloperSays) {
    DevtoolRun run = Run({"TempGnawPay_Text", "F:\\pay.txt", "初中", "12345", "1000", "990"});
    EXPECT_EQ(run.out, "result = 1\n");
    // Words are given in thousands, so 12345 reads 12.345. The first line is 44 bytes long, each
    // Chinese character or mark counting two and the line end included.
    EXPECT_EQ(TestHostFile_Read("F:\\pay.txt").substr(0, 44), "【初中】 12.345千词，英文1000句，译文990句\r\n");
    DevtoolRun none = Run({"GnawOpusPay_Text", RELEASE_GIFT});  // no library in it
    EXPECT_EQ(none.out, "result = 0\n");
}

TEST_F(ToolRunTest, TheMachinesToolsDoNothingElsewhere) {
    ASSERT_TRUE(ReleaseDir_Make("F:\\Vub"));
    ASSERT_TRUE(TestHostFile_Write("F:\\Vub\\Qiv2026.cpp", "x"));
    ASSERT_TRUE(TestHostFile_Write("F:\\账本.txt", "2026-03-04\r\n"));
    std::string ini = TestProgram_Path("", "QivDev.ini");
    // The settings are added to what the file already holds, so the runner keeps the ones it had.
    ASSERT_TRUE(TestHostFile_Write(ini, TestHostFile_Read(ini) + "saleledger = F:\\账本.txt\r\ncodeback = F:\\Vub\r\n"));
    // Sources and settings are all in place, so a result of 0 means the tools declined to work,
    // not that they lacked input.
    for (const char* tool : {"TempCountSale_Data", "TempCountProd_Sale", "TempCodeBak_Copy", "SelfVubCodeAll_Line"}) {
        DevtoolRun run = Run({tool});
        EXPECT_EQ(run.code, 1) << tool;
        EXPECT_EQ(run.out, "result = 0\n") << tool;
    }
    // None of the outputs may exist either, neither reports nor the line table nor a backup
    // folder.
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzSale.txt")));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzPSale.txt")));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("", "QivLine.dbf")));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("devf", "Vub\\TempBak")));
}

}  // namespace
