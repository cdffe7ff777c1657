// The developer dumps of the study-results window's working tables, run by
// qiv_devtool on a program folder whose tables the pages built from a
// personal file written by the test; each dump is compared byte by byte
// with a file written by hand.
#include <gtest/gtest.h>

#include "records/feat_window.h"
#include "tests/core/golden.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/records/study_fixture.h"

namespace {

// Cuts as well as pads: a text longer than n loses its tail. n counts bytes, so a Chinese
// character uses up more than one of them.
std::string Pad(std::string text, size_t n) {
    text.resize(n, ' ');
    return text;
}

std::string Golden(const char* name) { return TestGolden_Read(std::string(RECORDS_GOLDEN_DIR) + "/" + name); }

// A decoded Diet record.
std::string DietRecord(const char* date, int seconds, int words, int newWords, int sentences, int newSentences,
                       const char* library, int first, int last, char other) {
    char text[128];
    // The fields follow the record's order, not the parameters': both sentence counts come before
    // the word counts. Byte 0 is blank, the date starts at 1, seconds at 11, the library at 16,
    // the range at 28 and 32, and the last field ends before byte 54. A number wider than its
    // field would push the later ones out of place.
    snprintf(text, sizeof text, " %s%5d%-12s%4d%4d%c%4d%4d%5d%4d", date, seconds, library, first, last, other,
             sentences, newSentences, words, newWords);
    return Pad(text, 100);
}

std::string BeadRecord(const char* date, const char* word, const char* meaning, int right, int wrong) {
    char text[200];
    snprintf(text, sizeof text, " %s%4d%-30s%-30s%-40s%-10s%4d%3d%03d%03d%4d", date, 0, word, "", meaning, "GC", right,
             wrong, 1, 7, 12);
    return Pad(text, 150);
}

class FeatDumpTest : public StudyTest {
protected:
    // The report is read straight after its own run because two of the operations write the same
    // zzzTemp.txt, and the later run replaces the earlier text. For the same reason the golden
    // file has a name of its own.
    void Dump(const char* operation, const char* report, const char* golden) {
        DevtoolRun run = Devtool_Run(dir_.host, {operation});
        EXPECT_EQ(run.code, 0) << operation << run.err;
        EXPECT_NE(run.out.find("open = "), std::string::npos) << operation;
        EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", report)), Golden(golden)) << operation;
    }
};

TEST_F(FeatDumpTest, EachWorkingTableIsDumpedAsItsLines) {
    StudyRecords_Put(user_, "Diet", {DietRecord("2024.03.04", 59, 3, 1, 1, 1, "lesson.vub", 7, 7, 'e'),
                                     DietRecord("2024.03.05", 61, 0, 0, 0, 0, "lesson.vub", 0, 0, ' '),
                                     DietRecord("2024.03.06", 0, 0, 0, 0, 0, "a.vub", 0, 0, ' ')});
    StudyRecords_Put(user_, "Bead",
                     {BeadRecord("2024.03.05", "one", "一", 2, 1), BeadRecord("2024.03.05", "two", "二", 1, 0),
                      BeadRecord("2024.03.06", "three", "三", 1, 0)});
    StudyRecords_Put(user_, "Hono", {Pad(" 2024.01.110001 启用Orvanta软件，英语从此突飞猛进！", 100),
                                     Pad(" 2024.02.0301001第100个单词", 100)});
    // The fixed fields take 72 bytes. The 75 after them hold slots of 15, a date in 10 and seconds
    // in 5, here 59 and 61 seconds for two finished passes.
    char rush[160];
    snprintf(rush, sizeof rush, " %03d%03d%-12s%-30s%4d%4d%2d%4d%4d%5d%-75s", 1, 7, "L7.vub", "Lesson 7", 40, 9, 2, 0, 9,
             61, "2024.03.01   592024.03.02   61");
    StudyRecords_Put(user_, "Rush", {Pad(rush, 300)});
    ASSERT_FALSE(StudyLibraryCount_Make("L7.vub", 1, 7, 40).empty());
    StudyChosen_Set("L7.vub");
    // These calls build the tables the dumps read, so they come first; && stops at the first table
    // that cannot be made.
    ASSERT_TRUE(FeatDiet_Ready() && FeatCast_Ready() && FeatBeadBank_Ready() && FeatHonoBank_Ready() &&
                FeatRushBank_Ready());
    Dump("FeatDietTempTo_Text", "zzzFDiet.txt", "zzzFDiet.txt");
    Dump("FeatBeadTempTo_Text", "zzzFTemp.txt", "zzzFTemp.txt");
    Dump("FeatHonoTempTo_Text", "zzzFHono.txt", "zzzFHono.txt");
    Dump("FeatCastTempTo_Text", "zzzTemp.txt", "zzzTemp_cast.txt");
    Dump("FeatRushTempTo_Text", "zzzTemp.txt", "zzzTemp_rush.txt");
}

TEST_F(FeatDumpTest, WithoutItsTableADumpWritesNothing) {
    // No Ready call has run in this test, so each operation must end with code 1. Five operations
    // but four report names, as the Cast and Rush dumps share zzzTemp.txt.
    for (const char* operation : {"FeatDietTempTo_Text", "FeatCastTempTo_Text", "FeatRushTempTo_Text",
                                  "FeatBeadTempTo_Text", "FeatHonoTempTo_Text"})
        EXPECT_EQ(Devtool_Run(dir_.host, {operation}).code, 1) << operation;
    for (const char* report : {"zzzFDiet.txt", "zzzTemp.txt", "zzzFTemp.txt", "zzzFHono.txt"})
        EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", report))) << report;
}

}  // namespace
