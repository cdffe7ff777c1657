// First-generation personal files "VubUse??.dat" ("v1.0b", "v1.0a") written
// in their own layouts, converted at start-up into new personal files and
// taken on to the current version; the learner then logs in to them.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win_file.h"
#include "records/loon_code.h"
#include "records/loon_config.h"
#include "records/loon_diet.h"
#include "records/loon_bead.h"
#include "records/loon_fuse.h"
#include "records/loon_rush.h"
#include "records/loon_user.h"
#include "records/loon_vers.h"
#include "records/loon_whole.h"
#include "tests/records/fuse_fixture.h"
#include "tests/records/study_fixture.h"

class LoonFuse1Test : public StudyTest {};

// A "v1.0b" file: settings (one with a blank key), two days (marks 'x' and
// blank), three learned words (one with both counts 0) and three libraries
// (one with both counters "   0"), each table at its offset.
static std::vector<FuseV1Table> V10bTables() {
    std::vector<std::string> settings = {FuseV1Setting("[逆向音效]", "Off"), FuseV1Setting("  ", "empty key"),
                                         FuseV1Setting("[快速入门弹出次数]", "3")};
    std::vector<std::string> days = {FuseV1Day("2011.03.05", "  600", "   20", "  4", 'x'),
                                     FuseV1Day("2011.03.06", "  300", "   10", "  2", ' ')};
    std::vector<std::string> words = {FuseV1Word("pear", "   2", "  1", "11.03.06"),
                                      FuseV1Word("apple", "   1", "  0", "11.03.05"),
                                      FuseV1Word("none", "   0", "  0", "11.03.05")};
    std::vector<std::string> progress = {FuseV1RushB("Lib1.vub", "101", "   5", "   2", '1'),
                                         FuseV1RushB("Lib2.vub", "555", "   0", "   0", '1'),
                                         FuseV1RushB("Lib3.vub", "102", "   0", "   1", 'H')};
    return {{2000, 61, settings}, {5000, 100, days}, {8000, 140, words}, {3000, 100, progress}};
}

static std::string Field(const std::string& path, const char* table, uint32_t n, int at, int width) {
    return StudyField(path, table, n, at, width);
}

TEST_F(LoonFuse1Test, V10bIsConvertedAndTheLearnerFindsItAll) {
    ASSERT_FALSE(StudyLibraryCount_Make("Lib1.vub", 101, 3, 24).empty());
    std::string old = FuseV1User_Make("vubuse07.dat", "v1.0b", "王小明", "Old123", V10bTables());
    ASSERT_FALSE(old.empty());
    ASSERT_TRUE(LoonUserVersAll_Work());
    std::string path = TestProgram_Path("User", "QivUse07.dat");
    EXPECT_EQ(FuseUserFiles(), (std::vector<std::string>{"QivUse01.dat", "Qivuse07.dat"}));
    std::string bytes = TestHostFile_Read(path);
    EXPECT_EQ(bytes.size(), 7731000u);
    EXPECT_EQ(bytes.substr(41, 5), "v2.1 ");
    EXPECT_FALSE(FusePassword_Found("Old123"));
    // The daily log in the current layout: mark 'x' became 'e', a blank
    // stayed; the day's sentence counts are 0.
    ASSERT_EQ(StudyCount(path, "Diet"), 2u);
    std::string day = StudyRecord(path, "Diet", 1);
    EXPECT_EQ(day.substr(0, 37), " 2011.03.05  600English1.vub   1   9e");
    EXPECT_EQ(day.substr(37, 17), "   0   0   20   4");
    EXPECT_EQ(Field(path, "Diet", 2, 36, 1), " ");
    // Learned words by date: the year 11 is 2011; both counts 0 dropped.
    ASSERT_EQ(StudyCount(path, "Bead"), 2u);
    EXPECT_EQ(Field(path, "Bead", 1, 1, 44), "2011.03.05    apple" + std::string(25, ' '));
    EXPECT_EQ(Field(path, "Bead", 2, 1, 10), "2011.03.06");
    EXPECT_EQ(Field(path, "Bead", 2, 45, 30), FusePad("[w]", 30));
    EXPECT_EQ(Field(path, "Bead", 2, 125, 7), "   2  1");
    // Progress: mode '1' became 'Q', 'H' stayed, both counters 0 dropped.
    ASSERT_EQ(StudyCount(path, "Rush"), 2u);
    std::string rush = StudyRecord(path, "Rush", 1);
    EXPECT_EQ(rush.substr(0, 19), " 101003Lib1.vub    ");
    std::string history;
    for (int k = 0; k < 5; k++) history += FusePad("", 14) + "0";
    EXPECT_EQ(rush.substr(49, 117), "  24   2 0  -1  -1    0" + history + "Q2011.03.05   5  17");
    // Then XCJG and HC blank, and the lessons of the volume.
    EXPECT_EQ(rush.substr(166, 10), "         2");
    EXPECT_EQ(Field(path, "Rush", 2, 147, 1), "H");
    EXPECT_EQ(Field(path, "Rush", 2, 173, 3), "  0");

    // The learner logs in: the name and password hold, and the readers of
    // the results pages see the carried records.
    int whole = 0;
    ASSERT_TRUE(LoonUserWhole_Test("QivUse07.dat", &whole));
    EXPECT_TRUE(whole);
    strcpy(gLoonUserFile, "QivUse07.dat");
    char name[21], value[31];
    ASSERT_TRUE(LoonGateInfo_Read(gLoonUserFile, name));
    EXPECT_STREQ(name, "王小明");
    int match = 0;
    ASSERT_TRUE(LoonGateCode_Test(gLoonUserFile, "old123", &match));
    EXPECT_TRUE(match);
    EXPECT_TRUE(LoonRushTempSort_Sure());
    EXPECT_TRUE(LoonUserStart_Sure());
    ASSERT_TRUE(LoonConfig_Read("[逆向音效]", value));
    EXPECT_STREQ(value, "Off");
    ASSERT_TRUE(LoonConfig_Read("[快速入门弹出次数]", value));
    EXPECT_STREQ(value, "3");
    uint32_t sums[LOON_DIET_SUMS];
    ASSERT_TRUE(LoonDietBang_Read(0, 0, 0, sums));
    EXPECT_EQ(sums[LOON_DIET_TIME], 900u);
    EXPECT_EQ(sums[LOON_DIET_WORD], 30u);
    EXPECT_EQ(sums[LOON_DIET_NEW_WORD], 6u);
    ASSERT_TRUE(LoonDietBang_Read(2011, 3, 6, sums));
    EXPECT_EQ(sums[LOON_DIET_TIME], 300u);
    uint32_t learned = 0;
    ASSERT_TRUE(LoonBeadWordTake_Bead(&learned));
    EXPECT_EQ(learned, 2u);
    int mode = 0;
    ASSERT_TRUE(LoonRushVeerForm_Read("Lib1.vub", &mode));
    EXPECT_EQ(mode, 1);
}

TEST_F(LoonFuse1Test, V10aTakesDatesFromTheLogAndDropsGoneLibraries) {
    ASSERT_FALSE(StudyLibraryCount_Make("Lib1.vub", 101, 2, 7).empty());
    // Two days with 2 and 3 new words; six listed words; counts of two
    // spellings of one word and of a word not listed; four libraries: one
    // carried, one gone, one without counters, one without a date.
    std::vector<std::string> days = {FuseV1Day("2011.03.05", "  600", "   20", "  2", ' '),
                                     FuseV1Day("2011.03.06", "  300", "   10", "  3", ' ')};
    std::vector<std::string> list,
        counts = {FuseV1ListWord("THREE", "  7"), FuseV1ListWord("seven", "  8"), FuseV1ListWord("three", "  9")};
    int n = 1;
    for (const char* word : {"one", "two", "Three", "four", "five", "six"})
        list.push_back(FuseV1ListWord(word, ("   " + std::to_string(n++)).c_str()));
    std::vector<std::string> progress = {
        FuseV1RushA("Lib1.vub", "   3", "   4", "2011.03.06"), FuseV1RushA("Gone.vub", "   3", "   4", "2011.03.06"),
        FuseV1RushA("Lib1.vub", "   0", "   0", "2011.03.06"), FuseV1RushA("Lib1.vub", "   3", "   4", "")};
    std::vector<FuseV1Table> tables = {{2000, 61, {FuseV1Setting("[逆向音效]", "On")}},
                                       {5000, 100, days},
                                       {6000, 40, list},
                                       {7000, 40, counts},
                                       {4000, 1000, progress}};
    ASSERT_FALSE(FuseV1User_Make("VubUse08.dat", "v1.0a", "Li", "Old123", tables).empty());
    ASSERT_TRUE(LoonUserVersAll_Work());
    std::string path = TestProgram_Path("User", "QivUse08.dat");
    EXPECT_EQ(FuseUserFiles(), (std::vector<std::string>{"QivUse01.dat", "QivUse08.dat"}));
    EXPECT_EQ(TestHostFile_Read(path).substr(41, 5), "v2.1 ");
    EXPECT_FALSE(FusePassword_Found("Old123"));
    // The word list in its old order; the first two words take the first
    // day's date, the next three the second's, the last none. The second
    // count of "three" finds the same first word.
    struct Case {
        const char* date;
        const char* word;
        const char* counts;
    } cases[] = {{"2011.03.05", "one", "   1  0"},   {"2011.03.05", "two", "   2  0"},
                 {"2011.03.06", "Three", "   3  9"}, {"2011.03.06", "four", "   4  0"},
                 {"2011.03.06", "five", "   5  0"},  {"          ", "six", "   6  0"}};
    ASSERT_EQ(StudyCount(path, "Bead"), 6u);
    for (uint32_t n = 1; n <= 6; n++) {
        const Case& c = cases[n - 1];
        EXPECT_EQ(Field(path, "Bead", n, 1, 10), c.date) << c.word;
        EXPECT_EQ(Field(path, "Bead", n, 15, 30), FusePad(c.word, 30));
        EXPECT_EQ(Field(path, "Bead", n, 125, 7), c.counts) << c.word;
    }
    // Only the library still in "\Sentence\" with counters and a date.
    ASSERT_EQ(StudyCount(path, "Rush"), 1u);
    std::string rush = StudyRecord(path, "Rush", 1);
    EXPECT_EQ(rush.substr(0, 57), " 101002Lib1.vub    " + std::string(30, ' ') + "   7   4");
    EXPECT_EQ(rush.substr(147, 29), "Q2011.03.06   3  11         2");
}

TEST_F(LoonFuse1Test, AFailedStepKeepsTheOldFileAndMakesNoNewOne) {
    struct Case {
        const char* what;
        std::vector<FuseV1Table> tables;
    } cases[] = {
        {"settings of another length", {{2000, 60, {std::string(60, 'k')}}}},
        {"no progress table", {{2000, 61, {FuseV1Setting("[a]", "b")}}}},
        {"progress of another length", {{2000, 61, {}}, {3000, 99, {std::string(99, 'r')}}}},
        {"more days than the new log holds",
         {{2000, 61, {}}, {5000, 100, std::vector<std::string>(5011, FuseV1Day("2011.03.05", "1", "1", "1", ' '))}}},
    };
    for (const Case& c : cases) {
        std::string old = FuseV1User_Make("VubUse07.dat", "v1.0b", "Li", "Old123", c.tables);
        ASSERT_FALSE(old.empty());
        std::string before = TestHostFile_Read(old);
        ASSERT_TRUE(LoonUserVersAll_Work());
        EXPECT_TRUE(TestHostFile_Read(old) == before) << c.what;
        EXPECT_EQ(FuseUserFiles(), (std::vector<std::string>{"QivUse01.dat", "VubUse07.dat"})) << c.what;
    }
}

TEST_F(LoonFuse1Test, AnExistingNewFileIsNeverOverwritten) {
    std::string old = FuseV1User_Make("VubUse01.dat", "v1.0b", "Li", "Old123", V10bTables());
    ASSERT_FALSE(old.empty());
    std::string before = TestHostFile_Read(old), current = TestHostFile_Read(user_);
    char chain[MAX_PATH];
    snprintf(chain, sizeof chain, "%s", old.c_str());
    EXPECT_FALSE(LoonUserTopVers_Sure(chain));
    EXPECT_STREQ(chain, user_.c_str());
    EXPECT_TRUE(TestHostFile_Read(old) == before);
    EXPECT_TRUE(TestHostFile_Read(user_) == current);
}
