// The sentence-book pipeline of "大学较高" started step by step through
// qiv_devtool on a program folder with two corpus libraries below it, the
// target lists of the list's chain under the mapped F: and a finalized text
// that keeps one sentence and strikes out another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "tests/book/book_fixture.h"
#include "tests/book/harvest_fixture.h"
#include "tests/devtool/devtool_fixture.h"
#include "tools/book/book_make.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

namespace {

// Takes the list by value, so a call can pass a braced list and get it back lengthened: {"apple",
// "pear"} with "the" and 10 gives twelve words, the two named ones first. The filler brings a
// sentence to length without adding a word under test.
std::vector<std::string> Forms(std::vector<std::string> forms, const char* filler, int n) {
    for (int i = 0; i < n; i++) forms.push_back(filler);
    return forms;
}

// The steps share nothing but the files of the program folder, so the fixture lays down everything
// the first step needs and the helpers read back what each step left on disk.
class PipelineTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        // The base fixture comes first, since everything below is written into the program folder
        // it sets up.
        ASSERT_TRUE(HarvestGoal_Make());
        const char* const kChain[][2] = {{"普高课标", "the"}, {"大学一般", "stone"}, {"人名地名", "Smith"}, {"大学更高", "zygote"}};
        // One word per list is enough: "the" and "stone" are the fillers of the sentences below
        // and "zygote" stands in one of them, while "quark" is in none of these four lists.
        for (const auto& list : kChain) ASSERT_TRUE(BookGoalList_Make(list[0], {{"", list[1], "义", list[1]}}));
        char ruby[BOOK_PATH_SIZE];
        BookRubyDataPath_Take("大学较高", ruby);
        ASSERT_EQ(BookRubyDataCreate_File(ruby), 1);
        for (const char* fruit : kHarvestFruits) ASSERT_TRUE(BookRecord_Append(ruby, BookRubyRecord("    #", fruit, "n.果")));
        // Sentences count from 0. Sentence 1, with "apple" as its one fruit, is the only one of
        // the five that the raw table is later expected to lack.
        ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\VOA_yl\\", "YLVOA001.vub",
                                        {HarvestSent_Of(Forms({"apple", "pear"}, "the", 10)),
                                         HarvestSent_Of(Forms({"apple"}, "the", 10)),
                                         HarvestSent_Of(Forms({"plum", "fig", "quark", "zygote"}, "the", 8))}));
        ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\Yell\\CNN98w\\", "YLCNN001.vub",
                                        {HarvestSent_Of(Forms({"lime", "kiwi"}, "stone", 9)),
                                         HarvestSent_Of(Forms({"date", "peach"}, "the", 3))}));
        // The finalized text strikes out the first CNN sentence and keeps the second in its edited form.
        std::string pick = BookMake_Path(BOOK_MAKE_PICK_FOLDER, "大学较高", ".Sur");
        ASSERT_EQ(BookMakeSentCreate_File(pick.c_str()), 1);
        // The key is the library's name followed by the sentence number, 16 characters in all, the
        // same form Sources reads back. "K" marks the sentence struck out, "D" the one kept.
        ASSERT_TRUE(BookRecord_Append(pick, BookFields_Put(BOOK_MAKE_RECORD_LEN, {{BOOK_MAKE_JK, "YLCNN001.vub   0"},
                                                                                 {BOOK_MAKE_JY, "K"}})));
        // The text differs from the library's sentence on purpose, so that later steps show which
        // of the two they carry. The second word's field starts 35 bytes after the first's.
        ASSERT_TRUE(BookRecord_Append(
            pick, BookFields_Put(BOOK_MAKE_RECORD_LEN, {{BOOK_MAKE_YX, "  2"}, {BOOK_MAKE_JK, "YLCNN001.vub   1"},
                                                        {BOOK_MAKE_DGC, " 2"}, {BOOK_MAKE_JY, "D"},
                                                        {BOOK_MAKE_JZ1, "A date and a peach, says note3 here"},
                                                        {BOOK_MAKE_C01, "date"}, {BOOK_MAKE_C01 + 35, "peach"}})));
    }
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(dir_.host, args); }
    // Gives the path, not the contents; Report reads the file.
    std::string Temp(const char* name) { return TestProgram_Path("Temp", name); }
    std::string Report(const char* name) { return TestHostFile_Read(Temp(name)); }
    // Each row is the 16-character key and one character of BOOK_MAKE_CN, blank until it is
    // filled. A table that can't be opened gives "(none)", so it can't pass for an empty one.
    std::vector<std::string> Sources(const std::string& path) {
        std::vector<std::string> rows;
        BookTable table;
        if (!BookTable_Open(path.c_str(), 0, &table)) return {"(none)"};
        for (DWORD r = 1; r <= table.count; r++)
            rows.push_back(BookField_Read(&table, r, BOOK_MAKE_JK, 16) + BookField_Read(&table, r, BOOK_MAKE_CN, 1));
        BookTable_Close(&table);
        return rows;
    }
};

TEST_F(PipelineTest, EachStepRunsThroughTheRunner) {
    std::string list = Temp("TempGnaw.dbf");
    // Each step works on what earlier ones left, so a failed exit code ends the test here instead
    // of causing misleading failures further down.
    ASSERT_EQ(Run({"BookYellGnawPath_Take", list}).code, 0);
    EXPECT_EQ(TestHostFile_Read(list), BookGoldenHex_Read("pipe_tempgnaw.hex"));

    DevtoolRun run = Run({"BookMakeGnawMass_Fuel", "大学较高"});
    ASSERT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "open = " + Temp("zzzSSent.tmp") + "\nresult = 1\n");
    EXPECT_EQ(Report("zzzSSent.tmp"), "　□[大学较高]汇总原料句库入库完成！2句库共 4 句入库，0'00\"\r\n\r\n");
    // The list of the first step is used up: it must be gone once the raw table is filled.
    EXPECT_FALSE(BaseFile_Exist(list.c_str()));
    std::string raw = BookMake_Path(BOOK_MAKE_RAW_FOLDER, "大学较高", ".dat");
    EXPECT_EQ(Sources(raw), (std::vector<std::string>{"YLVOA001.vub   0 ", "YLVOA001.vub   2 ", "YLCNN001.vub   0 ",
                                                      "YLCNN001.vub   1 "}));

    ASSERT_EQ(Run({"BookMakeFuelKnot_Fill", "大学较高"}).code, 0);
    // Only the mark after each key changes: 2 for the sentence with "quark" and "zygote", 0 for
    // the others. The report's line agrees, with one sentence at 2.
    EXPECT_EQ(Sources(raw), (std::vector<std::string>{"YLVOA001.vub   00", "YLVOA001.vub   22", "YLCNN001.vub   00",
                                                      "YLCNN001.vub   10"}));
    EXPECT_NE(Report("zzzFKnot.txt").find("        2          1\r\n"), std::string::npos);

    ASSERT_EQ(Run({"BookMakeFuelSift_Drop", "大学较高"}).code, 0);
    // The last row's mark is blank though the raw table holds 0 there, because the finalized
    // record, which sets no such field, takes the raw one's place.
    std::string pot = BookMake_Path(BOOK_MAKE_POT_FOLDER, "大学较高", ".dop");
    // The struck-out sentence is left out; the kept one, too short for the limits, enters as finalized.
    EXPECT_EQ(Sources(pot), (std::vector<std::string>{"YLVOA001.vub   00", "YLVOA001.vub   22", "YLCNN001.vub   1 "}));
    std::string drop = Report("zzzSDrop.txt");
    EXPECT_EQ(drop.substr(0, drop.find("\r\n")), "　□[大学较高]句子筛选完成！  用时：0'00\"");

    for (const char* which : {"原料", "下锅"}) EXPECT_EQ(Run({"BookMakeFuelDrop_Odds", "大学较高", which}).code, 0) << which;
    EXPECT_FALSE(BaseFile_Exist(Temp("zzzWSort.dbf").c_str()));

    // The same name as the work table just checked to be gone, so the counts below start from an
    // empty table.
    std::string sort = Temp("zzzWSort.dbf");
    ASSERT_EQ(Run({"BookWordSortCreate_File", sort}).code, 0);
    for (const char* word : {"pear", "Apple", "pear"}) ASSERT_EQ(Run({"BookWordSortWord_Rank", sort, word}).code, 0);
    ASSERT_EQ(Run({"BookWordSort_ZZZZ"}).code, 0);
    EXPECT_EQ(Report("zzzGSort.txt"), "      词频  单词\r\n   1.    1  Apple\r\n   2.    2  pear\r\n");
    // "pear" was entered first and twice, yet is record 2 with count 2: a repeated word raises its
    // count, and the table itself is in the report's order. A record is a blank, five characters
    // of count and 30 of word.
    EXPECT_EQ(BookRecord_Read(sort, 2), " " + std::string("    2") + BookText_Fit("pear", 30));

    // The limit of 10 is above the three sentences available, so all three are chosen and none is
    // cut.
    run = Run({"BookMake_Writing", "大学较高", "10"});
    ASSERT_EQ(run.code, 0);
    std::string cook;
    BookMakeCookPath_Take("大学较高", &cook);
    EXPECT_EQ(Sources(cook).front(), "YLCNN001.vub   1 ");  // the kept sentence first
    EXPECT_EQ(Sources(cook).size(), 3u);
    EXPECT_EQ(Report("zzzBMake.tmp"),
              "　□[大学较高]书稿写作完成！用时：0'00\"计划(OutMax)10，选出(nOut)3， wCut=0 sCut=0 (3)\r\n\r\n");

    ASSERT_EQ(Run({"BookMakeCookNeed_Edit", "大学较高"}).code, 0);
    std::string edits = BookMake_Path(BOOK_MAKE_EDIT_FOLDER, "大学较高", ".Edt");
    EXPECT_EQ(TestHostFile_Read(edits), BookGolden_Read("pipe_need.Edt"));
    // The editor corrects the line, still leaving its end open.
    std::string text = TestHostFile_Read(edits);
    // 15 is the length of "says note3 here"; the new words are two characters shorter, so the rest
    // of the file moves up.
    text.replace(text.find("says note3 here"), 15, "says the note");
    ASSERT_TRUE(TestHostFile_Write(edits, text));
    ASSERT_EQ(Run({"BookMakeCookEdit_Test", "大学较高"}).code, 0);
    EXPECT_EQ(Report("zzzTEdit.txt"), BookGolden_Read("pipe_test.txt"));
    // Asks by library and sentence number for the corrected line, which proves the edited file is
    // read and not the finalized text.
    run = Run({"BookMakeCookEdit_Take", "大学较高", "YLCNN001.vub", "1"});
    EXPECT_EQ(run.out, "text = A date and a peach, says the note\nresult = 1\n");
    // The word is given without its dot and must be found as "Mr.".
    run = Run({"BookCiteWordIs_Knot", "大学较高", "Mr"});
    EXPECT_EQ(run.out, "word = Mr.\nknot = 1\nresult = 1\n");
}

}  // namespace
