// The final-copy checks, the corpus text check and corpus libraries, the
// corpus splitting and lost words, the word-drill list checks and the trial
// fill, started through qiv_devtool on fixture folders under a mapped F:.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/list_scroll.h"
#include "library/gnaw_food.h"
#include "screens/summary/mass_gnaw.h"
#include "tests/book/book_fixture.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/library/book_fixture.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

namespace {

class DevtoolCorpusTest : public BookTest {
protected:
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(dir_.host, args); }
    // The name must bring its own leading backslash, as nothing is put between it and the dev
    // folder.
    std::string Dev(const char* name) { return TestProgram_Path("", "dev") + name; }
    // The ASSERT_ macros return from the function they stand in, so this must stay a void
    // function.
    void Folders_Make() {
        ASSERT_TRUE(BookText_Write(Dev("\\终稿\\四级终稿.txt"), {">>No.1 (YLBNC001-5)", "He came, I saw.", "他来了, 我看见了。",
                                                               ">>No.2 (YLBNC001-5)"}));
        // The text ends in \xB0, the first half of a two-byte GBK character. For this name
        // BookEast_Test is expected to count one error and BookWordTextChar_Cast three characters,
        // those of 中文字.
        ASSERT_TRUE(BookText_Write(Dev("\\终稿\\大学四级.yyy"), {"中文字\xB0"}));
        // Without the leading number and the closing CNN, "Hello world" remains. Its 11 characters
        // are the longest sentence expected from YellDorvSent_Test.
        ASSERT_TRUE(BookText_Write(Dev("\\语料\\BNC71w.txt"), {"12 Hello world CNN"}));
        static const char* const kCorpus[] = {"BJ       C   1", "JZ       C 250"};
        ASSERT_EQ(BookTable_Create("F:\\语料\\ylBNC71w.dbf", kCorpus, 2), 1);
        // A record is the deletion flag, BJ and JZ: 1 + 1 + 250 = 252 bytes. The sentence goes to
        // offset 2, the start of JZ, and BJ stays unset.
        for (const char* sentence : {"Zebra apple.", "zebra moon."})
            ASSERT_TRUE(BookRecord_Append(Dev("\\语料\\ylBNC71w.dbf"), BookFields_Put(252, {{2, sentence}})));
        // With the deletion flag a record takes 1 + 30 + 30 + 40 + 3 = 104 bytes, so DC starts at
        // offset 1, YB at 31, CY at 61 and DM at 101. Changing a width here means changing the
        // offsets and the size given to BookFields_Put below.
        static const char* const kDrill[] = {"DC       C  30", "YB       C  30", "CY       C  40", "DM       C   3"};
        for (const char* list : {"F:\\词库\\list.gds", "F:\\ck-YM.gds"}) {
            ASSERT_EQ(BookTable_Create(list, kDrill, 4), 1);
            // The table is created under its F: name but the record is appended through Dev, so
            // the same file has to be named in both ways.
            std::string host = std::string(list) == "F:\\ck-YM.gds" ? Dev("\\ck-YM.gds") : Dev("\\词库\\list.gds");
            ASSERT_TRUE(BookRecord_Append(host, BookFields_Put(104, {{1, "apple"}, {61, "n.苹果"}, {101, "A01"}})));
        }
        char path[BOOK_PATH_SIZE];
        BookRubyDataPath_Take("公共二级", path);
        ASSERT_EQ(BookRubyDataCreate_File(path), 1);
        ASSERT_TRUE(BookRecord_Append(path, BookRubyRecord("    *", "zebra", "n.斑马")));
    }
};

TEST_F(DevtoolCorpusTest, EveryToolRunsOnTheMappedFolders) {
    Folders_Make();
    std::string temp = TestProgram_Path("Temp", "");
    struct Case {
        std::vector<std::string> args;
        std::string file;  // the file written
        const char* line;  // a line it holds, or the runner's out-value
    } kCases[] = {
        {{"BookEast_Test", "大学四级"}, temp + "zzzETest.txt", "nError=1 ——有问题哦？\r\n"},
        {{"BookTemp_Sure", "大学四级"}, temp + "zzzTSure.txt", ">>No.002 YLBNC001.vub   5 R ▲\r\n"},
        {{"BookWordTextChar_Cast", "大学四级"}, temp + "zzzTChar.txt", "Word字符数(不计空格)＝3\r\n"},
        {{"YellDorvSent_Test"}, Dev("\\语料\\zzzYella.txt"), "最大句长：11\r\n"},
        {{"YellLineNumber_Cut", "  7 x"}, "", "text = x\n"},
        {{"YellLineCnn_Cut", "News CNN"}, "", "text = News\n"},
        {{"YellDorvSaveBone_Gnaw", "BNC", "1", "2"}, "", "result = 1\n"},
        {{"BookYellName_Test", "ylbnc001.vub"}, "", "result = 1\n"},
        {{"BookYellSentNum_Take", "YLBNC234.vub"}, "", "count = 52\n"},
        {{"BookXatPmsTestMeet_ZZZZ", "list.gds"}, temp + "zzzBMeet.txt", "1. A01  apple\r\n"},
        {{"BookXatPmsTo_Text"}, Dev("\\ck-YM.txt"), "●ck-YM单词及词义\r\n\r\n      apple"},
        {{"BookRubyFillChin_Test", "公共二级"}, "", "result = 1\n"},
    };
    // A case without a file is checked against the tool's standard output, the others against the
    // file the tool wrote. Only a part of the text has to match.
    for (const Case& c : kCases) {
        DevtoolRun run = Run(c.args);
        EXPECT_EQ(run.code, 0) << c.args[0] << run.err;
        std::string text = c.file.empty() ? run.out : TestHostFile_Read(c.file);
        EXPECT_NE(text.find(c.line), std::string::npos) << c.args[0] << "\n" << text;
    }
    // YellDorvSaveBone_Gnaw in the loop above makes this library, and the steps below build on it.
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Sentence", "YLBNC001.vub")));
    // The corpus library just made, ticked in the word summary screen's
    // library table, is split and its lost words gathered.
    ASSERT_TRUE(BookTestList_Make());
    // These calls run in the test's own process, while the tools are separate ones. gListOneCount
    // is therefore not seen by them; the tick can reach them only through what is stored on disk.
    ASSERT_EQ(GnawFood_Sure(1), 1);
    ASSERT_EQ(MassGnawFood_Copy(), 1);
    gListOneCount = 1;
    ASSERT_EQ(MassGnawOneSet_Pick(0, 'Y'), 1);
    // The order matters: the last run sorts the TearLose.dbf that has to exist by then. The two
    // sentences hold Zebra, apple, zebra and moon, so four unknown words with repeats and three
    // without, as Zebra and zebra count as one.
    const Case kRuns[] = {
        {{"BookYellAutoTear_Word"}, temp + "zzzATear.tmp", "YLBNC001.vub  Grecnum=2 nSent=772 ?\r\n"},
        {{"BookYellTearLose_Come"}, temp + "TearLose.txt", "　　未知词=4 (100.0％) (含重复)\r\n　　净未词=3\r\n"},
        {{"BookYellTearTemp_Sort", temp + "TearLose.dbf"}, "", "result = 1\n"},
    };
    for (const Case& c : kRuns) {
        DevtoolRun run = Run(c.args);
        EXPECT_EQ(run.code, 0) << c.args[0] << run.err;
        std::string text = c.file.empty() ? run.out : TestHostFile_Read(c.file);
        EXPECT_NE(text.find(c.line), std::string::npos) << c.args[0] << "\n" << text;
    }
    // After the sort the first record is the blank deletion flag, a count four columns wide and
    // the word. Zebra leads with its count of 2.
    EXPECT_EQ(BookRecord_Read(TestProgram_Path("Temp", "TearLose.dbf"), 1), " " + BookText_Fit("   2Zebra", 34));
}

TEST_F(DevtoolCorpusTest, WithoutTheirFilesTheToolsFail) {
    // Folders_Make is not called here, so the tools lack the lists and tables it writes. The
    // YellDorvSaveBone_Gnaw case also has a first number, 3, above its second, 2.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"BookEast_Test", "大学四级"}, {"YellDorvSent_Test"},
                                               {"YellDorvSaveBone_Gnaw", "BNC", "3", "2"}, {"BookYellAutoTear_Word"},
                                               {"BookXatPmsTo_Text"}, {"BookRubyFillChin_Test", "公共二级"}}) {
        DevtoolRun run = Run(args);
        EXPECT_EQ(run.code, 1) << args[0];
        EXPECT_EQ(run.out, "result = 0\n") << args[0];
    }
}

}  // namespace
