// The personal file's developer dumps and tools, started through the runner
// as a developer starts them: each table of a file given by name, the user
// name, the versions of the sample folder, and the syllabus words, which
// only a developer build writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <cstdio>
#include <utility>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "library/gnaw_para.h"
#include "records/hooks_rec.h"
#include "records/loon_config.h"
#include "records/loon_diet.h"
#include "records/loon_hono.h"
#include "records/loon_rare.h"
#include "records/loon_rope.h"
#include "records/loon_rush.h"
#include "records/loon_user.h"
#include "records/loon_yard.h"
#include "tests/core/fixture.h"
#include "tests/core/golden.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/library/book_fixture.h"
#include "tests/library/lib_fixture.h"

namespace {

static const char* LoonDumpChosen_Take() { return "L605.vub"; }

class LoonDumpTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        ASSERT_TRUE(LoonUserNamed_Create("QivUse01.dat", "Li", "Secret12"));
        ASSERT_TRUE(LoonConfig_Rank(TestProgram_Path("User", "QivUse01.dat").c_str(), "[a]", "value"));
    }
    void TearDown() override {
        HookBodyJKname_Set(nullptr);
        ProgramDirTest::TearDown();
    }
    // One known record in each table, made as a learner's study makes it:
    // a setting, library 605-003 chosen and its sentence 1 written right
    // with word 2 marked new, a word learned, a day's study time and the
    // first-use honour.
    void Records_Make() {
        std::string library = LibTestLibrary_Make("L605.vub", 605, 3);
        ASSERT_FALSE(library.empty());
        ASSERT_TRUE(BookTestSents_Add(library, 2));
        ASSERT_TRUE(BookTestWord_Add(library, 1, 2, "number", "n.数"));
        ASSERT_TRUE(GnawGwjmBasePara_Save(library.c_str(), "分类", "课本"));
        ASSERT_TRUE(GnawGwjmBasePara_Save(library.c_str(), "英文标题", "Book"));
        snprintf(gLoonUserFile, sizeof gLoonUserFile, "%s", "QivUse01.dat");
        HookBodyJKname_Set(LoonDumpChosen_Take);
        int isNew = 0;
        ASSERT_EQ(LoonRushJKname_Sure(), 1);
        ASSERT_EQ(LoonYardJKname_Sure(), 1);
        ASSERT_EQ(LoonRopeSent_Rank("L605.vub", 1, &isNew), 1);
        ASSERT_EQ(LoonRareWord_Rank("L605.vub", 1, 2, "N", "Y"), 1);
        ASSERT_EQ(LoonTempBeadTest_Save("QivUse01.dat"), 1);
        int appended = 0;
        ASSERT_EQ(LoonDietTodayLine_Sure(&appended), 1);
        ASSERT_EQ(LoonDietTodayTime_Save(125), 1);
        ASSERT_EQ(LoonHonoCodeZero_Fill(), 1);
    }
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(dir_.host, args); }
    std::string Temp(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }
};

TEST_F(LoonDumpTest, EachTableOfAFileIsDumpedThroughTheRunner) {
    struct Case {
        const char* operation;
        const char* report;
        const char* count;  // the closing record count
    } kCases[] = {
        {"LoonTempConfigTo_Text", "zzConfig.txt", "recnum=1"}, {"LoonTempRushTo_Text", "zzRush.txt", "recnum=0"},
        {"LoonTempRopeTo_Text", "zzRope.txt", "recnum=0"},     {"LoonTempBeadTo_Text", "zzBead.txt", "recnum=0"},
        {"LoonTempDietTo_Text", "zzDiet.txt", "recnum=0"},     {"LoonTempHonoTo_Text", "zzHono.txt", "recnum=0"},
        {"LoonTempRareTo_Text", "zzRare.txt", "recnum=0"},     {"LoonTempYardTo_Text", "zzYard.txt", "recnum=0"},
    };
    for (const Case& c : kCases) {
        // By name in "\User\", and by path.
        for (const std::string& file : {std::string("QivUse01.dat"), TestProgram_Path("User", "QivUse01.dat")}) {
            DevtoolRun run = Run({c.operation, file});
            EXPECT_EQ(run.out, "open = " + TestProgram_Path("Temp", c.report) + "\nresult = 1\n") << c.operation;
            std::string text = Temp(c.report);
            EXPECT_NE(text.find(std::string(c.count) + "\r\n"), std::string::npos) << c.operation << "\n" << text;
        }
    }
    EXPECT_NE(Temp("zzConfig.txt").find("   1. [a]"), std::string::npos);
    EXPECT_EQ(Run({"LoonTempConfigTo_Text", "QivUse02.dat"}).code, 1);  // no such file
}

// Each table holding one known record is dumped as the file written by
// hand from the tables' layout; the heading's file, the program folder's
// own path, stands as "@FILE@" there.
TEST_F(LoonDumpTest, EachTableIsDumpedAsWrittenByHand) {
    Records_Make();
    const std::string file = TestProgram_Path("User", "QivUse01.dat");
    const struct {
        const char* operation;
        const char* report;
    } kCases[] = {
        {"LoonTempConfigTo_Text", "zzConfig.txt"}, {"LoonTempRushTo_Text", "zzRush.txt"},
        {"LoonTempRopeTo_Text", "zzRope.txt"},     {"LoonTempBeadTo_Text", "zzBead.txt"},
        {"LoonTempDietTo_Text", "zzDiet.txt"},     {"LoonTempHonoTo_Text", "zzHono.txt"},
        {"LoonTempRareTo_Text", "zzRare.txt"},     {"LoonTempYardTo_Text", "zzYard.txt"},
    };
    for (const auto& c : kCases) {
        DevtoolRun run = Run({c.operation, "QivUse01.dat"});
        EXPECT_EQ(run.code, 0) << c.operation << run.err;
        std::string text = Temp(c.report);
        size_t at = text.find(file);
        if (at != std::string::npos) text.replace(at, file.size(), "@FILE@");
        EXPECT_EQ(text, TestGolden_Read(std::string(DEVTOOL_GOLDEN_DIR) + "/" + c.report)) << c.operation;
    }
}

TEST_F(LoonDumpTest, TheUserNameIsDumpedAndNeverThePassword) {
    DevtoolRun run = Run({"LoonTempGateTo_Text", "QivUse01.dat"});
    EXPECT_EQ(run.out, "open = " + TestProgram_Path("Temp", "zzGate.txt") + "\nresult = 1\n");
    EXPECT_NE(Temp("zzGate.txt").find("|Li|"), std::string::npos);
    EXPECT_EQ(Temp("zzGate.txt").find("Secret12"), std::string::npos);
}

TEST_F(LoonDumpTest, TheSampleFolderVersionsAreListed) {
    std::string samples = TestProgram_Path("User", "测试样本");
    std::filesystem::create_directories(TestHost_Path(samples));
    std::filesystem::copy_file(TestHost_Path(TestProgram_Path("User", "QivUse01.dat")),
                               TestHost_Path(samples + "\\QivUse07.dat"));
    DevtoolRun run = Run({"LoonTempVersTo_Text"});
    EXPECT_EQ(run.out, "open = " + TestProgram_Path("Temp", "zzzVTest.txt") + "\nresult = 1\n");
    EXPECT_NE(Temp("zzzVTest.txt").find("QivUse07.dat v2.1  完好\r\n"), std::string::npos) << Temp("zzzVTest.txt");
}

// Rush records of the volumes given (scrambled as stored), each with its
// mark in XM, appended to the file's Rush table.
bool Rush_Append(const std::string& path, const std::vector<std::pair<std::string, std::string>>& rows) {
    DWORD headerAt = 0, dataAt = 0, count = 0, length = 0, start = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!LoonStruData_Take("Rush", &headerAt, &dataAt) || !BaseFileOpen_READ_WRITE(path.c_str(), &file)) return false;
    bool ok = true;
    for (const auto& row : rows) {
        char volume[4];
        std::snprintf(volume, sizeof volume, "%s", row.first.c_str());
        FieldTableTwo_Code(volume);
        ok = ok && DataAppendOne_Blank(file, headerAt, &count) && Data_Stru(file, headerAt, &count, &length, &start) &&
             BaseFile_Write(file, start + (count - 1) * length + 1, volume, 3) &&
             BaseFile_Write(file, start + (count - 1) * length + 4, row.second.c_str(), 3);
    }
    return BaseFile_Close(file) && ok;
}

// The Rush table of a file: its count and records as stored.
std::string Rush_Read(const std::string& path) {
    DWORD headerAt = 0, dataAt = 0, count = 0, length = 0, start = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!LoonStruData_Take("Rush", &headerAt, &dataAt) || !BaseFileOpen_READ(path.c_str(), &file)) return "";
    std::string records;
    if (Data_Stru(file, headerAt, &count, &length, &start)) {
        records.resize(count * length);
        if (count > 0 && !BaseFileBYTE_Read(file, start, records.data(), count * length)) records.clear();
    }
    BaseFile_Close(file);
    return std::to_string(count) + ":" + records;
}

// The repair drops the records of volumes 605 and 607 and keeps the others
// in their order: the table it leaves is the one built by hand without them.
TEST_F(LoonDumpTest, TheRushRepairLeavesTheTableBuiltByHand) {
    const std::string edited = TestProgram_Path("User", "QivUse01.dat");
    ASSERT_TRUE(LoonUserNamed_Create("QivUse02.dat", "Li", "Secret12"));
    const std::string byHand = TestProgram_Path("User", "QivUse02.dat");
    ASSERT_TRUE(Rush_Append(edited, {{"601", "a01"}, {"605", "b02"}, {"606", "c03"}, {"607", "d04"}, {"608", "e05"}}));
    ASSERT_TRUE(Rush_Append(byHand, {{"601", "a01"}, {"606", "c03"}, {"608", "e05"}}));
    ASSERT_NE(Rush_Read(edited), Rush_Read(byHand));
    DevtoolRun run = Run({"LoonTempRushEdit", "QivUse01.dat"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Rush_Read(edited), Rush_Read(byHand));
}

// The library-progress work table as its dump lays it out: per row the
// volume, the lessons, the lessons with a pass (" x" when not all), the
// fewest passes and the volume's passes.
TEST_F(LoonDumpTest, TheProgressWorkTableIsDumpedRowByRow) {
    const std::string work = TestProgram_Path("Temp", "zzzLGulp.tmp");
    ASSERT_TRUE(LoonRushGulpLine_Add(work.c_str(), 605, 12, 12, 3));
    ASSERT_TRUE(LoonRushGulpLine_Add(work.c_str(), 7, 10, 4, 0));
    ASSERT_TRUE(LoonRushGulpOver_Fill(work.c_str()));
    DevtoolRun run = Run({"LoonRushGulpTempTo_Text"});
    EXPECT_EQ(run.out, "open = " + TestProgram_Path("Temp", "zzzLGOut.tmp") + "\nresult = 1\n");
    EXPECT_EQ(Temp("zzzLGOut.tmp"), " 册号    课数       已学课数   最少遍数   全册遍数\r\n"
                                    " 605     12        12         3         3\r\n"
                                    " 007     10         4 x       0         0\r\n");
}

// The syllabus-word dump is a developer build's alone: an ordinary build
// answers 0 and writes nothing.
TEST_F(LoonDumpTest, TheSyllabusWordDumpWritesNothingInAnOrdinaryBuild) {
    DevtoolRun run = Run({"DawnTempDawnTo_Text", "QivUse01.dat"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "result = 0\n");
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzLDawn.cpp")));
}

}  // namespace
