// Personal-file maintenance: the monthly copy, the planned score, the
// release preparation and the volume renumbering.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/file/file_util.h"
#include "platform/headless/headless.h"
#include "records/loon_config.h"
#include "records/loon_maint.h"
#include "records/loon_user.h"
#include "tests/records/rec_fixture.h"

// Runs each upkeep operation against a personal file made for the test, then checks the outcome in
// the bytes, records, modes or times on disk. SetUp makes the file and puts its name in
// gLoonUserFile, the global that tells the monthly copy which file to work on; the release and
// renumbering calls take a path or a name instead. Append writes records straight into the file's
// tables, so those tests start from known content. SetDate sets the headless clock and has to come
// before a monthly copy, whose name holds the year and month.
class LoonMaintTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        path_ = RecTestUser_Make("QivUse07.dat", "Li", "Secret12");
        ASSERT_FALSE(path_.empty());
        snprintf(gLoonUserFile, sizeof gLoonUserFile, "QivUse07.dat");
    }
    // Appends records (without their flag byte) to a table, each scrambled
    // with its table's scrambler.
    void Append(const char* table, const std::vector<std::string>& records, bool three) {
        // The table's header holds the record count at bytes 4 and 5 and the record length at
        // bytes 10 and 11, low byte first; both are read from the file itself, so no record size
        // is fixed here.
        DWORD headerAt = 0, dataAt = 0;
        ASSERT_TRUE(LoonStruData_Take(table, &headerAt, &dataAt));
        std::string bytes = TestHostFile_Read(path_);
        uint32_t count = (uint8_t)bytes[headerAt + 4] | (uint8_t)bytes[headerAt + 5] << 8;
        uint32_t length = (uint8_t)bytes[headerAt + 10] | (uint8_t)bytes[headerAt + 11] << 8;
        for (const std::string& content : records) {
            // Content starts at offset 1 because offset 0 is the flag byte, left blank, so it may
            // hold at most length - 1 bytes. The extra byte at the end is a terminator for the
            // scrambler and is not written to the file.
            std::vector<char> record(length + 1, ' ');
            record[length] = 0;
            memcpy(record.data() + 1, content.data(), content.size());
            // The flag has to match the table: the tests pass true for Diet and false for Rope and
            // Bead.
            if (three)
                FieldTableThree_Code(record.data());
            else
                FieldTableTwo_Code(record.data());
            bytes.replace(dataAt + count * length, length, record.data(), length);
            count++;
        }
        // The count goes back only after the records are in place, in the same two bytes it was
        // read from.
        bytes[headerAt + 4] = (char)(count & 0xFF);
        bytes[headerAt + 5] = (char)(count >> 8);
        ASSERT_TRUE(TestHostFile_Write(path_, bytes));
    }
    std::string path_;
};

static void SetDate(int year, int month, int day) {
    SYSTEMTIME time = {};
    time.wYear = (WORD)year;
    time.wMonth = (WORD)month;
    time.wDay = (WORD)day;
    time.wHour = 10;
    PlatHeadless_SetLocalTime(time);
}

TEST_F(LoonMaintTest, MonthlyCopyOncePerMonth) {
    SetDate(2024, 3, 2);
    ASSERT_TRUE(LoonUserMonthAuto_Copy());
    // The name is built from the file's number and the clock: QivUse07.dat in March 2024 gives
    // U07_2403.dat.
    std::string copy = TestProgram_Path("User\\Bak", "U07_2403.dat");
    ASSERT_TRUE(TestHostFile_Exists(copy));
    std::string first = TestHostFile_Read(copy);
    EXPECT_EQ(first, TestHostFile_Read(path_));
    // The copy carries the verifier, never a readable password.
    EXPECT_FALSE(RecTest_Holds(first, "Secret12"));
    EXPECT_FALSE(RecTest_Holds(first, RecTestOldCode("Secret12")));
    // Changing the personal file makes a second copy in March visible: had it been taken again on
    // the 30th, the copy would no longer equal the first one.
    ASSERT_TRUE(LoonConfig_Save("[changed]", "yes"));
    SetDate(2024, 3, 30);
    ASSERT_TRUE(LoonUserMonthAuto_Copy());
    EXPECT_EQ(TestHostFile_Read(copy), first);
    SetDate(2024, 4, 1);
    ASSERT_TRUE(LoonUserMonthAuto_Copy());
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("User\\Bak", "U07_2404.dat")), TestHostFile_Read(path_));
    // No file with the .new ending may stay beside the finished copy.
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("User\\Bak", "U07_2404.new")));
}

TEST_F(LoonMaintTest, MonthlyCopyFailsWithoutAFile) {
    // Two ways to have no source: an empty name, then a name whose file was not made. Both must
    // fail before the Bak folder is created.
    gLoonUserFile[0] = 0;
    EXPECT_FALSE(LoonUserMonthAuto_Copy());
    snprintf(gLoonUserFile, sizeof gLoonUserFile, "QivUse08.dat");
    EXPECT_FALSE(LoonUserMonthAuto_Copy());
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("User", "Bak")));
}

// What the program makes in "\User" is the user's alone, whatever umask
// the learner's session has: a new personal file, the folder of the
// monthly copies and the copy, and a working table beside it in "\Temp"
// too: the one mode of all the program makes.
TEST_F(LoonMaintTest, PersonalFilesAndTheirCopiesAreTheUsersAloneWhateverTheUmask) {
    // The umask can only be read by setting it, so it is set to 0 here and put back at the end.
    const mode_t saved = umask(0);
    // A failed stat gives 01, which equals none of the expected modes, so a missing file fails the
    // comparison.
    auto modeOf = [](const std::string& path) {
        struct stat st;
        return stat(TestHost_Path(path).c_str(), &st) == 0 ? st.st_mode & 07777 : 01;
    };
    // Umask 000 is the strictest row, since nothing is masked off and the mode must come from the
    // program itself. With 077 the expected values are still 0600 and 0700.
    const mode_t masks[] = {000, 002, 077};
    for (int row = 0; row < 3; row++) {
        const mode_t mask = masks[row];
        SCOPED_TRACE("umask " + std::to_string(mask));
        umask(mask);
        // The folder must be made anew under each umask; one left from the row before would keep
        // its old mode.
        std::filesystem::remove_all(TestHost_Path(TestProgram_Path("User", "Bak")));
        char name[16];
        snprintf(name, sizeof name, "QivUse2%d.dat", row);
        ASSERT_TRUE(LoonUser_Create(name));
        snprintf(gLoonUserFile, sizeof gLoonUserFile, "%s", name);
        SetDate(2024, 3, 2);
        ASSERT_TRUE(LoonUserMonthAuto_Copy());
        const std::string working = TestProgram_Path("Temp", "Mode.tmp");
        // CREATE_NEW fails on an existing file, which is why the working file is deleted at the
        // end of each row.
        HANDLE file = CreateFileA(working.c_str(), GENERIC_WRITE, CREATE_NEW);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
        snprintf(name, sizeof name, "U2%d_2403.dat", row);
        EXPECT_EQ(modeOf(TestProgram_Path("User", gLoonUserFile)), 0600 & ~mask);
        EXPECT_EQ(modeOf(TestProgram_Path("User", "Bak")), 0700 & ~mask);
        EXPECT_EQ(modeOf(TestProgram_Path("User\\Bak", name)), 0600 & ~mask);
        EXPECT_EQ(modeOf(working), 0600 & ~mask);
        ASSERT_TRUE(DeleteFileA(working.c_str()));
    }
    umask(saved);
}

TEST_F(LoonMaintTest, PlannedScoreRoundsDownAndStoresBack) {
    uint32_t score = 0;
    ASSERT_TRUE(LoonPlanMonthMark_Take(&score));
    EXPECT_EQ(score, 3000u);
    // The default of 3000 is returned without being stored: Config still has no record.
    EXPECT_EQ(RecTestCount_Read(path_, "Config"), 0u);
    ASSERT_TRUE(LoonConfig_Save("[成绩单计划每月得分]", "3450"));
    ASSERT_TRUE(LoonPlanMonthMark_Take(&score));
    EXPECT_EQ(score, 3400u);
    char value[31];
    ASSERT_TRUE(LoonConfig_Read("[成绩单计划每月得分]", value));
    EXPECT_STREQ(value, "3400");
    // 3400 is already round, so taking it again must leave every byte of the file as it was.
    std::string bytes = TestHostFile_Read(path_);
    ASSERT_TRUE(LoonPlanMonthMark_Take(&score));
    EXPECT_EQ(score, 3400u);
    EXPECT_EQ(TestHostFile_Read(path_), bytes);
    // Text that is not a number counts as 0, not as the default of 3000.
    ASSERT_TRUE(LoonConfig_Save("[成绩单计划每月得分]", "many"));
    ASSERT_TRUE(LoonPlanMonthMark_Take(&score));
    EXPECT_EQ(score, 0u);
}

TEST_F(LoonMaintTest, ReleasePreparationKeepsTheLibraryAndTheTime) {
    // The record to be kept stands between two others, so keeping just the first or the last one
    // would not pass.
    ASSERT_TRUE(LoonConfig_Save("[a]", "1"));
    ASSERT_TRUE(LoonConfig_Save("[当前选中句库]", "English1.vub"));
    ASSERT_TRUE(LoonConfig_Save("[z]", "2"));
    Append("Rope", {"001001   1"}, false);
    Append("Diet", {"2024.03.02"}, true);
    // An old time makes any rewrite that lets the file's time move to the present show up below.
    ASSERT_TRUE(FileSetLastDate_Time(path_.c_str(), "2020.01.02", "03:04:05"));
    char date[11], time[9];
    ASSERT_TRUE(FileGetLastDate_Time(path_.c_str(), date, time));
    EXPECT_STREQ(date, "2020.01.02");
    ASSERT_TRUE(LoonSoftRipeInit_Zero(path_.c_str()));
    for (const char* table : {"Rush", "Rope", "Bead", "Diet", "Hono", "Rare", "Yard", "Dawn"})
        EXPECT_EQ(RecTestCount_Read(path_, table), 0u) << table;
    EXPECT_EQ(RecTestCount_Read(path_, "Config"), 1u);
    char value[31];
    ASSERT_TRUE(LoonConfig_Read("[当前选中句库]", value));
    EXPECT_STREQ(value, "English1.vub");
    char after[11], afterTime[9];
    ASSERT_TRUE(FileGetLastDate_Time(path_.c_str(), after, afterTime));
    EXPECT_STREQ(after, date);
    EXPECT_STREQ(afterTime, time);
}

TEST_F(LoonMaintTest, RenumberingKeepsSortedTablesSorted) {
    // Volume 12 becomes 25 and so has to pass volume 20: changing the digits in place would leave
    // 025001 before 020001 and break the key order.
    Append("Rope", {"005001   1", "012001   1", "012002   3", "020001   1"}, false);
    // The volume stands at offset 131 of the content, which is offset 132 of the record once the
    // flag byte is counted.
    Append("Bead", {std::string(131, ' ') + "012"}, false);
    ASSERT_TRUE(LoonTempOpus_Turn("QivUse07.dat", 12, 25));
    std::vector<std::string> rope;
    for (uint32_t n = 1; n <= 4; n++) rope.push_back(RecTestRecord_Read(path_, "Rope", n, false).substr(1, 10));
    EXPECT_EQ(rope, (std::vector<std::string>{"005001   1", "020001   1", "025001   1", "025002   3"}));
    EXPECT_EQ(RecTestRecord_Read(path_, "Bead", 1, false).substr(132, 3), "025");
    // Refused are a change to the same number, volume 0, and 1000, which does not fit the three
    // digits of the key.
    EXPECT_FALSE(LoonTempOpus_Turn("QivUse07.dat", 25, 25));
    EXPECT_FALSE(LoonTempOpus_Turn("QivUse07.dat", 0, 3));
    EXPECT_FALSE(LoonTempOpus_Turn("QivUse07.dat", 3, 1000));
}
