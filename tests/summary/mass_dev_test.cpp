// The word summary screen's developer dump of its five working tables, run
// by qiv_devtool on tables written record by record by the test (one of
// them missing), against a file written by hand.
#include <gtest/gtest.h>

#include "core/file/data_table.h"
#include "screens/summary/mass_gnaw.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_rank.h"
#include "screens/summary/mass_temp.h"
#include "tests/core/fixture.h"
#include "tests/core/golden.h"
#include "tests/devtool/devtool_fixture.h"

namespace {

// Runs the developer dump of the summary screen's working tables as a separate tool call and
// compares the text it writes with a golden file. Golden reads the expected text, F lays out
// fixed-width fields, and Table_Make joins records into a table in the test folder. The test first
// runs the tool with no tables, then makes four tables and runs it again. Each record is spelled
// out byte by byte, so the widths must add up to its table's record length.
std::string Golden(const char* name) { return TestGolden_Read(std::string(SUMMARY_GOLDEN_DIR) + "/" + name); }

// Widths count bytes, not characters, so Chinese text uses several per character; text longer than
// width is cut.
std::string F(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// A table whose records are length bytes: one field fills them.
bool Table_Make(const char* name, DWORD length, const std::vector<std::string>& records) {
    // The first byte of a record is its deletion mark, outside the fields; hence length - 1, and
    // the leading blank in each record.
    const DataCharField field[] = {{"ALL", (int)length - 1}};
    std::string all;
    for (const std::string& record : records) all += F(record, length);
    return MassTemp_Save(name, field, 1, all);
}

class MassDevTest : public ProgramDirTest {};

TEST_F(MassDevTest, TheFiveTablesAreDumpedEachUnderItsHeading) {
    // With no table at all the tool must fail and leave no output file behind.
    EXPECT_EQ(Devtool_Run(dir_.host, {"ZzzzMassTempFileTo_Text"}).code, 1) << "no table";
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzTemp.txt")));
    ASSERT_TRUE(Table_Make(MASS_FUND_NAME, MASS_FUND_RECORD_LEN,
                           {" " + F("Lesson01.vub", 12) + "   3" + F("Hello world.", 300) + F("你好，世界。", 300) +
                            F("n. 世界", 40) + F("world", 10) + " 1" + "Y" + "Y"}));
    std::vector<std::string> list;
    for (const char* text : {"Hello world.", "你好，世界。"})
        list.push_back(" " + F(text, 110) + "Y" + "  1" + " 1" + F("", 25) + " " + " 1" + F("Lesson01.vub", 12) + "   3" +
                       "   0" + "Y");
    ASSERT_TRUE(Table_Make(MASS_LIST_NAME, MASS_LIST_RECORD_LEN, list));
    ASSERT_TRUE(Table_Make(MASS_GNAW_NAME, MASS_GNAW_RECORD_LEN,
                           {" Lesson01.vub001001Y  12   1  12Y     0" + F("Lesson one", 100)}));
    std::vector<std::string> words;
    for (int i = 0; i < 51; i++) {
        char word[8];
        snprintf(word, sizeof word, "w%02d", i);
        // Adds up to 64 bytes: 1 + 30 + 4 + 5 + 4 + 12 + 8.
        words.push_back(" " + F(word, 30) + "   1" + "   1 " + "   0" + F("Lesson01.vub", 12) + "001001YN");
    }
    ASSERT_TRUE(Table_Make(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, words));
    DevtoolRun run = Devtool_Run(dir_.host, {"ZzzzMassTempFileTo_Text"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzTemp.txt")), Golden("zzzTemp_mass.txt"));
}

}  // namespace
