// The developer aids of the trace and the dictionary's developer tools run
// by qiv_devtool on a program folder whose F: is mapped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/dogs_path.h"
#include "tests/book/book_fixture.h"
#include "tests/devtool/devtool_fixture.h"
#include "tools/book/book_goal.h"

namespace {

// Fixture for the trace and syllabus tools. Settings and tables are changed between runs, and
// since every run is a new process, each reads the files as they stand at that moment.
class DictToolTest : public BookTest {
protected:
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(dir_.host, args); }
    // Appends to the settings as they are, so the F: mapping stays. The new text follows the old
    // directly: lines must end with their own line break, or the next addition would run into
    // them.
    void Settings_Add(const std::string& lines) {
        std::string path = TestProgram_Path("", DOGS_DEV_SETTINGS);
        TestHostFile_Write(path, TestHostFile_Read(path) + lines);
    }
    // The syllabus folder F:\大纲\ with the lists given (name, lines).
    void Syllabus_Make(const std::vector<std::pair<std::string, std::vector<std::string>>>& lists) {
        // Written on each call, so a test should hand over all its lists at once or the setting
        // will stand there twice.
        Settings_Add("syllabus = F:\\大纲\\\r\n");
        for (const auto& list : lists) BookText_Write(TestProgram_Path("", "dev") + "\\大纲\\" + list.first, list.second);
    }
    std::string Table(const char* name) { return TestHostFile_Read(BookTreasury_Path(std::string("DBF\\") + name)); }
};

// A list line: the word from column (from 1), its meaning right after it.
std::string Line(int column, const std::string& word, const std::string& meaning) {
    // Column 7 gives six blanks, then the word in 30 bytes, so the meaning starts at column 37.
    // The column must be at least 1: 0 would wrap around to a huge length and the string
    // constructor would throw.
    return std::string((size_t)column - 1, ' ') + (word + std::string(30, ' ')).substr(0, 30) + meaning;
}

// The hand-written tables of the dictionary tests.
std::string Golden(const char* name) { return BookGoldenHex_Read((std::string("../../dictionary/golden/") + name).c_str()); }

TEST_F(DictToolTest, TheTraceAidsRunThroughTheRunner) {
    EXPECT_EQ(Run({"-", "--tick=62500", dir_.host, "TraceTime_Show", "80", "3", "nWord"}).code, 0);
    EXPECT_EQ(Run({"TraceColour_Show", "80", "3", "x"}).code, 0);
    // No marker: no note.
    EXPECT_EQ(Run({"TraceNote_Write", "12", "第一次"}).code, 1);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzZNote.txt")));
    // The same note call was refused just before; now the setting and the file it names are both
    // there. An empty marker file is enough.
    Settings_Add("notemark = F:\\note.mrk\r\n");
    TestHostFile_Write(TestProgram_Path("", "dev") + "\\note.mrk", "");
    DevtoolRun note = Run({"TraceNote_Write", "12", "第一次"});
    EXPECT_EQ(note.code, 0) << note.err;
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzZNote.txt")), "n=12  str=\"第一次\"\r\n\r\n");
    // The runner's build has developer flag 1 off: no pause.
    DevtoolRun pause = Run({"TracePause_Show", "暂停一下"});
    EXPECT_EQ(pause.code, 1) << pause.err << pause.out;
    // Exit code 1 alone could also come from a pause that was shown and declined, so the error
    // text is searched for a box as well.
    EXPECT_EQ(pause.err.find("box:"), std::string::npos);
}

TEST_F(DictToolTest, TheSyllabusTablesAreBuiltAndReadThroughTheRunner) {
    std::filesystem::create_directories(TestHost_Path(TestProgram_Path("", "dev") + "\\大纲"));
    // Run before the syllabus setting and its lists exist, and expected to succeed without them.
    EXPECT_EQ(Run({"DageTemp_SS"}).code, 0);
    DevtoolRun none = Run({"DageChinWordFile_Take", "apple"});
    EXPECT_EQ(none.code, 1);  // no meaning table yet
    // The word column differs by list: 7 in the first two, then 38 and 35. The odd lines are
    // deliberate: a word with no meaning, a meaning without Chinese, an entry after a "////" line,
    // and apple in all four lists with differing meanings. What becomes of them is fixed by the
    // golden tables.
    Syllabus_Make({{"大学大纲.txt", {Line(7, "zoo", "动物园"), Line(7, "apple", "苹果"), Line(7, "bare", "")}},
                   {"高考全日.txt", {Line(7, "apple", "苹果树")}},
                   {"中考大纲.txt", {Line(38, "pear", "梨"), Line(38, "apple", "ok"), "////", Line(38, "after", "之后")}},
                   {"高考大纲.txt", {Line(35, "apple", "苹果"), Line(35, "pear", "鸭梨")}}});
    EXPECT_EQ(Run({"DageChinData_Make"}).code, 0);
    EXPECT_EQ(Table("大纲词义.dbf"), Golden("dage_chin.hex"));
    EXPECT_EQ(Run({"DageChinData_Make"}).code, 1);  // never made over the old one
    DevtoolRun found = Run({"DageChinWordFile_Take", "apple"});
    EXPECT_EQ(found.code, 0);
    EXPECT_NE(found.out.find("meaning = 苹果\n"), std::string::npos) << found.out;
    EXPECT_EQ(Run({"DageMarkData_Make"}).code, 0);
    EXPECT_EQ(Table("大纲标记.dbf"), Golden("dage_mark.hex"));
    std::string mark = "F:\\宝典\\DBF\\大纲标记.dbf";
    // The word pear stands in two of the four lists, 中考大纲.txt and 高考大纲.txt, and its marks must
    // begin with two letters. The searched text has no line end, so what follows them is left
    // open.
    DevtoolRun marks = Run({"DageMarkWord_Find", mark, "pear"});
    EXPECT_NE(marks.out.find("marks = cg"), std::string::npos) << marks.out;
    // Additions come after the golden comparisons because they change both tables. No list holds
    // kiwi, so the meaning found below can only come from the second of these calls.
    EXPECT_EQ(Run({"DageMarkWord_Rank", mark, "  y", "kiwi", "猕猴桃"}).code, 0);
    EXPECT_EQ(Run({"DageWordChin_Rank", "F:\\宝典\\DBF\\大纲词义.dbf", "kiwi", "猕猴桃"}).code, 0);
    DevtoolRun kiwi = Run({"DageChinWord_Find", "F:\\宝典\\DBF\\大纲词义.dbf", "kiwi"});
    EXPECT_NE(kiwi.out.find("meaning = 猕猴桃\n"), std::string::npos) << kiwi.out;
}

TEST_F(DictToolTest, FrequenciesGoInThroughTheRunner) {
    std::string table = "F:\\宝典\\DBF\\高考词频.dbf";
    // The runner is not asked to create this table: an empty one is put in place, and the calls
    // below add to it.
    TestHostFile_Write(BookTreasury_Path("DBF\\高考词频.dbf"), Golden("dage_freq_empty.hex"));
    // The repeated apple is the point: its second call also ends with 0 but must not replace the
    // first value, so the lookup below still gives 7 and not 99.
    for (const auto& row : std::vector<std::pair<std::string, std::string>>{{"the", "10571"}, {"apple", "7"}, {"apple", "99"}})
        EXPECT_EQ(Run({"DageGakaWordFreq_Rank", table, row.first, row.second}).code, 0);
    EXPECT_EQ(Table("高考词频.dbf"), Golden("dage_freq.hex"));
    DevtoolRun found = Run({"DageGakaWordFreq_Find", table, "apple"});
    EXPECT_NE(found.out.find("frequency = 7\n"), std::string::npos) << found.out;
    // A word never added ends with 1, which keeps "not found" apart from a stored frequency.
    EXPECT_EQ(Run({"DageGakaWordFreq_Find", table, "pear"}).code, 1);
}

// A goal file of the list with rows of (DC, YB, CY).
void Goal_Make(const std::string& list, const std::vector<std::vector<std::string>>& rows) {
    std::string path = BookTreasury_Path("Goal\\" + list + ".goa");
    ASSERT_EQ(BookGoalCreate_File(path.c_str()), 1);
    int count = 0, head = 0, length = 0;
    // The record length comes from the header of the file just created, so the rows fit whatever
    // layout BookGoalCreate_File wrote. Of the three values read, the length is the one used.
    ASSERT_TRUE(BookHeader_Read(path, &count, &head, &length));
    for (const auto& r : rows)
        ASSERT_TRUE(BookRecord_Append(path, BookFields_Put((size_t)length, {{BOOK_GOAL_DC, r[0]}, {BOOK_GOAL_YB, r[1]}, {BOOK_GOAL_CY, r[2]}})));
}

TEST_F(DictToolTest, TheLoreDictionaryIsBuiltFromTheGoalFilesAndVubCDThroughTheRunner) {
    EXPECT_EQ(Run({"TempDictLore_Text"}).code, 1);  // no dictionary yet
    // The two lists overlap on purpose: pear comes three times, once with a capital and no
    // meaning, and with two different meanings otherwise. There is also a capitalised Apple and a
    // head with a blank in it. How they are merged is fixed by QivLore.hex.
    Goal_Make("高中课标", {{"pear", "", "梨"}, {"Apple", "", "苹果公司"}});
    Goal_Make("人目八下", {{"ice cream", "aIs kri:m", ""}, {"Pear", "", ""}, {"pear", "pe@", "鸭梨"}});
    // The second source of the build, beside the goal files; it must be in Module before the build
    // starts.
    TestHostFile_Write(TestProgram_Path("Module", "VubCD.dat"), Golden("VubCD.hex"));
    // The dictionary is written into Source, so the test makes that folder before the build.
    std::filesystem::create_directories(TestHost_Path(TestProgram_Path("Source", "")));
    DevtoolRun build = Run({"DictLoreMass_Create"});
    EXPECT_EQ(build.code, 0) << build.err;
    EXPECT_NE(build.out.find("open = " + TestProgram_Path("Temp", "zzzDLore.txt")), std::string::npos) << build.out;
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Source", "QivLore.dat")), Golden("QivLore.hex"));
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzDLore.txt")),
              BookGolden_Read("../../dictionary/golden/zzzDLore.txt"));
    // This dump goes to zzzLore.txt, a different file from the build's own zzzDLore.txt, and the
    // same call that failed at the start now has a dictionary to read.
    EXPECT_EQ(Run({"TempDictLore_Text"}).code, 0);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzLore.txt")), BookGolden_Read("../../dictionary/golden/zzzLore.txt"));
}

}  // namespace
