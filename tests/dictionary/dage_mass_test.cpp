// The 高考 and 中考 developer tables and the list converters: what a
// missing list, a missing table or a word of either section of the 高考
// syllabus list gives, and the raw-list rules line by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/dogs_path.h"
#include "dictionary/dage_mass.h"
#include "dictionary/dage_ruby.h"
#include "dictionary/dage_tool.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

class DageMassTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        DictTestDev_Set();
        std::string settings = TestProgram_Path("", DOGS_DEV_SETTINGS);
        TestHostFile_Write(settings, TestHostFile_Read(settings) + "gakalists = 高考\r\nzokalists = 中考\r\n"
                                                                     "gakaxlist = 高考3500.txt\r\ntask = F:\\任务\r\n");
        DogsDevDrives_Load();
        std::filesystem::create_directories(TestHost_Path(Dev("词典\\DBF")));
        ASSERT_TRUE(DictTestPack_Make());
    }
    void TearDown() override {
        ProgramDirTest::TearDown();
        DogsDevDrives_Load();
    }
    static std::string Dev(const std::string& name) { return TestProgram_Path("", "dev") + "\\" + name; }
    static std::string Table(const char* name) { return Dev(std::string("词典\\DBF\\") + name); }
    static std::string WinTable(const char* name) { return std::string("F:\\词典\\DBF\\") + name; }
    // A table of BJ, DC and CY with the rows given, written as the tools write.
    static std::string Marked(const std::vector<std::vector<std::string>>& rows) {
        std::string path = Dev("expected.dbf");
        EXPECT_TRUE(DictTestTable_Write(path, {"BJ       C  20", "DC       C  30", "CY       C  40"}, rows));
        return TestHostFile_Read(path);
    }
};

std::string Pad(const std::string& text, size_t width) { return (text + std::string(width, ' ')).substr(0, width); }

TEST_F(DageMassTest, AMissingSourceListFailsTheBuildButTheTableIsWhole) {
    // Of the 高考 lists only two are there; the T list has no setting.
    ASSERT_TRUE(DictTestText_Write(Dev("大纲\\高考\\高考全日.txt"), {DictTestLine(7, "apple", "苹果"), DictTestLine(7, "kiwi", "")}));
    ASSERT_TRUE(DictTestText_Write(Dev("大纲\\高考\\高考课标.txt"), {DictTestLine(7, "apple", "苹果树")}));
    ASSERT_TRUE(DictTestText_Write(Dev("大纲\\高考词频.txt"), {DictTestLine(7, "apple", "  7")}));
    ASSERT_TRUE(DictTestTable_Write(Table(DAGE_MARK_TABLE), {"BJ       C  20", "DC       C  30", "CY       C  40"},
                                    {{"  y", "apple", "ok"}}));
    EXPECT_EQ(DageGakaDataMass_Make(), 0);
    EXPECT_EQ(TestHostFile_Read(Table(DAGE_GAKA_TABLE)),
              Marked({{Pad("G K", 11) + "  y " + "    7", "apple", "苹果"}, {Pad("G", 15) + "    0", "kiwi", ""}}));
    // Nobody has a long recording: nothing is selected.
    ASSERT_EQ(DageGakaDataSave_Text(), 1);
    std::string list = TestHostFile_Read(Dev("大纲\\" DAGE_GAKA_TEXT));
    EXPECT_EQ(list.rfind("\r\n//////////\r\n\r\n    1.    7 G K        y     21*  apple", 0), 0u) << list;
    EXPECT_NE(list.find("共计 2 个词，优选出 0 个词，去掉 2 个词\r\n\r\nnError=0\r\n"), std::string::npos);
}

TEST_F(DageMassTest, FillsFailWithoutTheirTables) {
    std::string zoka = WinTable(DAGE_ZOKA_TABLE);
    EXPECT_EQ(DageGakaDataFill_Freq(zoka.c_str()), 0);  // no table
    ASSERT_TRUE(DictTestTable_Write(Table(DAGE_ZOKA_TABLE), {"BJ       C  20", "DC       C  30", "CY       C  40"},
                                    {{"B", "apple", "苹果"}}));
    std::string before = TestHostFile_Read(Table(DAGE_ZOKA_TABLE));
    EXPECT_EQ(DageGakaDataFill_Freq(zoka.c_str()), 0);  // neither frequency table nor text
    EXPECT_EQ(DageZokaMarkGaka_Word(zoka.c_str()), 0);  // no 高考 list
    EXPECT_EQ(DageZokaMarkElse_Word(zoka.c_str()), 0);  // no mark table
    EXPECT_EQ(TestHostFile_Read(Table(DAGE_ZOKA_TABLE)), before);
    EXPECT_FALSE(TestHostFile_Exists(Table(DAGE_FREQ_TABLE)));
    std::filesystem::create_directories(TestHost_Path(Dev("大纲")));
    EXPECT_EQ(DageZokaDataSave_Text(), 1);
    EXPECT_EQ(DageGakaDataSave_Text(), 0);  // no 高考 table
}

TEST_F(DageMassTest, OnlyTheFirstSectionOfTheGakaListMarksAZokaWord) {
    ASSERT_TRUE(DictTestText_Write(Dev("大纲\\" DAGE_GAKA_TEXT),
                                   {DictTestLine(35, "apple", "苹果"), "", "//////////", "", DictTestLine(35, "pear", "梨"),
                                    "", "12345. [/////[////////////////////////////][////]"}));
    ASSERT_TRUE(DictTestTable_Write(Table(DAGE_ZOKA_TABLE), {"BJ       C  20", "DC       C  30", "CY       C  40"},
                                    {{"B", "apple", "苹果"}, {"S", "kiwi", ""}, {"B", "pear", "梨"}}));
    EXPECT_EQ(DageZokaMarkGaka_Word(WinTable(DAGE_ZOKA_TABLE).c_str()), 1);
    EXPECT_EQ(TestHostFile_Read(Table(DAGE_ZOKA_TABLE)),
              Marked({{Pad("B", 10) + "g", "apple", "苹果"}, {Pad("S", 10) + "-", "kiwi", ""}, {Pad("B", 10) + "-", "pear", "梨"}}));
}

TEST_F(DageMassTest, ARawZokaEntryIsPartedAtItsMeaning) {
    struct Case {
        const char* raw;
        const char* word;
        const char* meaning;  // with " ////" for a wrong line
    } cases[] = {
        {"1. apple n.苹果", "apple", "n.苹果"},                      // a numbering, then a mark
        {"007 . take care of 照顾", "take care of", "照顾"},          // digits, blanks and dots
        {"▲ pear\t梨", "pear", "梨"},                                // a tab is a blank
        {"orange (橙子)", "orange", "(橙子)"},                        // a bracket before the Chinese
        {"a.m.(上午)", "a.m.", "(上午)"},                             // after a ".": at the Chinese, with its bracket
        {"mouse (pl. mice) n.老鼠", "mouse", "(pl. mice) n.老鼠"},  // a bracket holding a "."
        {"a(n) art.一个", "a(n)", "art.一个"},                        // "(n)" is no opener
        {"Mr. (Mister) 先生", "Mr. (Mister)", "先生"},                // a "." before the bracket
        {"mp3 音乐文件", "mp3", "音乐文件 ////"},                     // a digit in the word
        {"hello", "hello", " ////"},                                  // no meaning
    };
    std::vector<std::string> lines;
    for (const Case& c : cases) lines.push_back(c.raw);
    lines.push_back("z");  // one character: passed over
    ASSERT_TRUE(DictTestText_Write(Dev("大纲\\中考\\" DAGE_ZOKA_RAW_TEXT), lines));
    EXPECT_EQ(DageTempWordText_Save(), 1);
    std::string done = TestHostFile_Read(Dev("大纲\\中考\\" DAGE_ZOKA_RAW_DONE));
    std::string expected;
    for (const Case& c : cases) expected += "      " + Pad(c.word, 30) + c.meaning + "\r\n";
    EXPECT_EQ(done.substr(0, expected.size()), expected);
    EXPECT_NE(done.find("有 8 个单词\r\n有 2 个词组\r\nnError=2 ——有问题哦？\r\n"), std::string::npos) << done;
}

TEST_F(DageMassTest, ToolsWithoutTheirInputsFail) {
    EXPECT_EQ(DageTextFillChin_Natu(), 0);  // no meaning table
    EXPECT_EQ(DageTempWordTextSave_ZZZ1(), 0);  // no developer folder
    EXPECT_EQ(DageSomeTextRuby_Save(), 0);
    EXPECT_EQ(ZzzzDawnRubyChinMine_Save(), 0);
    ASSERT_TRUE(DictTestText_Write(Dev("任务\\" DAGE_TURN_GAKA_TEXT), {DictTestLine(7, "apple", "苹果")}));
    EXPECT_EQ(DageRubyTurnMine_Save(), 0);  // the 课标 list is missing
    EXPECT_FALSE(TestHostFile_Exists(Dev("任务\\" DAGE_TURN_XAT)));
}

}  // namespace
