// The reading screen's developer dumps, run by qiv_devtool: the page's
// line, word and mark tables written record by record by the test, the
// line-count cache of a library the open screen filled; each report
// against a file written by hand.
#include <gtest/gtest.h>

#include "platform/win_file.h"
#include "screens/reading/feel_mark.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_spot.h"
#include "tests/core/golden.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/dictation/veer_temp_fixture.h"
#include "tests/reading/feel_fixture.h"

namespace {

// Runs the developer tool's dump operations on tables with known content and compares each report
// in Temp with a stored golden file. The page tables are written byte by byte by the test, so no
// screen is opened for them; the line-count cache is filled by opening the real screen. Each
// operation is also tried before its data exists, where it must return 1 and leave no report.
std::string Golden(const char* name) { return TestGolden_Read(std::string(READING_GOLDEN_DIR) + "/" + name); }

std::string Report(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }

// Counts bytes, not characters, and cuts a text longer than n, so a field keeps its fixed width
// either way.
std::string Pad(std::string text, size_t n) {
    text.resize(n, ' ');
    return text;
}

class FeelDevTest : public ProgramDirTest {
protected:
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(dir_.host, args); }
};

TEST_F(FeelDevTest, ThePagesTablesAreDumpedLineByLine) {
    struct Case {
        const char* operation;
        const char* report;
    };
    // This loop has to come before the tables are created, since it expects each operation to find
    // none.
    for (const Case& c : {Case{"ZzzzSentRankTo_Text", "zzzzList.txt"}, Case{"ZzzzFeelWordSpotTo_Text", "zzzSpot.txt"},
                          Case{"ZzzzFeelMarkTo_Text", "zzzTemp.txt"}}) {
        EXPECT_EQ(Run({c.operation}).code, 1) << c.operation << ": no table";
        EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", c.report))) << c.operation;
    }
    ASSERT_TRUE(FeelSentRankCreate_File() && FeelSpotCreate_File() && FeelMarkCreate_File());
    ASSERT_TRUE(VeerTempRecords_Put(FEEL_RANK_NAME, FEEL_RANK_RECORD_LEN,
                          {"    0YY124312S 3N   Hello my world.   ", "    0NY151 96E 3 YYY你好我的世界。",
                           "    1Y 180 40S 1Y   Yes."}));
    // The parts add up to 149 bytes a record: 1 + 27 + 9 + 30 + 30 + 40 + 8 + 4. The eight binary
    // bytes are given with their length because they contain zeros, which would end a plain C
    // string.
    ASSERT_TRUE(VeerTempRecords_Put(FEEL_SPOT_NAME, FEEL_SPOT_RECORD_LEN,
                          {" " + Pad("   0 0YHello", 27) + "221296124" + Pad("hello", 30) + Pad("he'lou", 30) +
                               Pad("int. 你好，喂，打招呼用语", 40) + std::string("\x10\0\0\0\x20\0\0\0", 8) + " YYY",
                           " " + Pad("   0 1Ymy", 27) + "302360124" + Pad("", 60) + Pad("", 40) + Pad("", 8) + "YK N"}));
    ASSERT_TRUE(VeerTempRecords_Put(FEEL_MARK_NAME, 3, {" NN", " YN", " NY"}));
    // The whole result is kept here so that a failure can print the tool's error text.
    DevtoolRun run = Run({"ZzzzSentRankTo_Text"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Report("zzzzList.txt"), Golden("zzzzList.txt"));
    EXPECT_EQ(Run({"ZzzzFeelWordSpotTo_Text"}).code, 0);
    EXPECT_EQ(Report("zzzSpot.txt"), Golden("zzzSpot.txt"));
    EXPECT_EQ(Run({"ZzzzFeelMarkTo_Text"}).code, 0);
    EXPECT_EQ(Report("zzzTemp.txt"), Golden("zzzTemp_mark.txt"));
}

TEST_F(FeelTest, TheLineCountCacheIsDumpedOnceTheScreenFilledIt) {
    // Sentences fills the two rows up to five, so the library holds three "Short." sentences as
    // well.
    ASSERT_TRUE(Sentences({{"One.", "一。"},
                           {"A sentence long enough to take two English lines on the reading page.", "二。"}}));
    // The tool is given the bare file name, the part after the last backslash.
    std::string name = Library().substr(Library().rfind('\\') + 1);
    // One name leads out of the library folder and the other is a library the test never wrote;
    // both must be refused.
    for (const char* other : {"..\\User\\QivUse00.dat", "Lesson99.vub"})
        EXPECT_EQ(Devtool_Run(dir_.host, {"zzzzSentPageTo_Text", other}).code, 1) << other;
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzzPage.txt")));
    ASSERT_TRUE(Open());
    PlatFolderLock_Drop();  // the runner refuses a folder whose program runs
    EXPECT_EQ(Devtool_Run(dir_.host, {"zzzzSentPageTo_Text", name}).code, 0);
    EXPECT_EQ(Report("zzzzPage.txt"), Golden("zzzzPage.txt"));
}

}  // namespace
