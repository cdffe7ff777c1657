// The configuration and demo personal file check: "Vub.cfg", the demo
// personal file and the library list of an edition folder, a boxed
// edition's discs, and the demo password that no report or trace holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_path.h"
#include "core/file/file_util.h"
#include "core/text.h"
#include "core/trace.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/loon_code.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "records/loon_vers.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/release/release_fixture.h"
#include "tests/release/ripe_edition.h"
#include "tools/release/ripe_user.h"
#include "tools/release/soft_ripe.h"

namespace {

// NoPassword_Check searches for this text, so it must not occur by chance in a path, a golden
// report or a trace.
#define USER_PASS "lumqat"  // the release setting of these tests
#define USER_LIB "N012L01.vub"

// Global because the trace hook is a plain function without a pointer to the test; SetUp empties
// it for each test.
std::vector<std::string> gUserTraces;
void UserTrace_Seen(int, const char* line) { gUserTraces.push_back(line); }

// The tests damage the program's own demo files first and then let Edition_Fill copy them into an
// edition folder. The order decides which edition has which defect: a later change to the
// program's files does not reach an edition filled before it.
class RipeUserTest : public ReleaseTest {
protected:
    void SetUp() override {
        // The base fixture comes first, as the demo files are made inside its program folder.
        ReleaseTest::SetUp();
        ASSERT_TRUE(ReleaseDemo_Make(USER_PASS, USER_LIB));
        gUserTraces.clear();
        // Hooked in after the demo files are made, so the traces gathered are those of the test's
        // own calls.
        TraceTextSeen_Set(UserTrace_Seen);
    }
    void TearDown() override {
        // Taken out before the base fixture is torn down, so nothing traced during the teardown
        // reaches the list.
        TraceTextSeen_Set(nullptr);
        ReleaseTest::TearDown();
    }
    // The demo file of the program with this password, the current library USER_LIB.
    void User_Make(const char* password) { ASSERT_TRUE(ReleaseUser_Make(password, USER_LIB)); }
    void Cfg_Make(bool third) { ASSERT_TRUE(ReleaseCfg_Make(third)); }
    void Edition_Fill(const std::string& edition) { ASSERT_TRUE(ReleaseUserCopy_Fill(edition, USER_LIB)); }
    std::string UserPath() { return ReleaseUser_Path(); }
    std::string Report() { return TestHostFile_Read(TestProgram_Path("Temp", "zzzRUser.txt")); }
    // Every byte and last-write time of an edition folder's three files.
    std::string Stamp(const std::string& edition) {
        std::string all;
        for (const char* file : {"\\Qiv\\Module\\Vub.cfg", "\\Qiv\\User\\" RIPE_USER_FILE, "\\Qiv\\Temp\\VubBook.dat"}) {
            // Sized for "2020.01.02" and "03:04:05" with their end marks, and empty at the start,
            // so a file that cannot be dated adds no leftover bytes. The stamp can therefore be
            // taken of an edition whose list is missing, as the runner test does.
            char date[11] = "", time[9] = "";
            BaseFileGetDate_Time((edition + file).c_str(), date, time, 1);
            all += TestHostFile_Read(edition + file) + date + time;
        }
        return all;
    }
    void NoPassword_Check() {
        // Sees only the last report, since each run writes the same file anew, while the traces
        // cover all runs since SetUp. Call it after the last run that matters.
        EXPECT_EQ(Report().find(USER_PASS), std::string::npos);
        for (const std::string& line : gUserTraces) EXPECT_EQ(line.find(USER_PASS), std::string::npos) << line;
    }
};

TEST_F(RipeUserTest, ACleanDownloadEditionIsListedAndItsCleanTrialIsSaidNormal) {
    Edition_Fill(RELEASE_DOWN);
    Edition_Fill(RELEASE_TRIAL);
    // Starts at 9, so the 0 below shows that the check resets the count and does not add to what
    // the caller passes in.
    unsigned int count = 9;
    EXPECT_EQ(SoftRipeBookCurr_Test(RELEASE_DOWN, "zzzRUser.txt", &count, 0), 1);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(Report(), ReleaseGolden_Read("user_clean.txt"));
    NoPassword_Check();
}

// The five defects go into the program's files before either edition is filled, so the download
// and the trial edition carry the same ones: 2 x 5 = 10. The check is given the download folder
// alone and finds the trial folder by itself.
TEST_F(RipeUserTest, EveryDefectOfTheDemoFileIsCountedAndRepairedOnce) {
    Cfg_Make(true);
    User_Make("other");
    std::string path = UserPath();
    ASSERT_TRUE(LoonConfig_Rank(path.c_str(), "[逆向音效]", "Off"));
    DWORD rushAt = 0, rushData = 0;
    // LoonStruData_Take gives the place of a table inside the personal file by its name, and
    // DataFillRecPath_Num then changes the record count kept there. The count of 2 is the defect;
    // the table's place stays the same.
    ASSERT_TRUE(LoonStruData_Take("Rush", &rushAt, &rushData));
    ASSERT_TRUE(DataFillRecPath_Num(path.c_str(), rushAt, 2));
    ASSERT_TRUE(LoonUserVers_Save(path.c_str(), "v2.0e"));
    Edition_Fill(RELEASE_DOWN);
    Edition_Fill(RELEASE_TRIAL);
    const std::string before = Stamp(RELEASE_DOWN);
    unsigned int count = 0;
    EXPECT_EQ(SoftRipeBookCurr_Test(RELEASE_DOWN, "zzzRUser.txt", &count, 0), 1);
    EXPECT_EQ(Stamp(RELEASE_DOWN), before);  // check only writes nothing there
    EXPECT_EQ(count, 10u);  // cfg, version, password, settings and Rush: five in each of the two
    EXPECT_EQ(Report(), ReleaseGolden_Read("user_look.txt"));
    EXPECT_EQ(SoftRipeBookCurr_Test(RELEASE_DOWN, "zzzRUser.txt", &count, 1), 1);
    // A repaired problem still counts, so the repairing run reports the same 10 as the look before
    // it. Only another look tells whether anything is left.
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(Report(), ReleaseGolden_Read("user_mend.txt"));
    NoPassword_Check();
    // The repaired file: the current version, the password, a full Dawn.
    std::string mended = RELEASE_DOWN "\\Qiv\\User\\" RIPE_USER_FILE;
    char version[6];
    ASSERT_TRUE(LoonUserVers_Read(mended.c_str(), version));
    // The version field is five characters wide: "v2.0e" fills it, "v2.1" is padded with a space.
    // Comparing without that space would fail.
    EXPECT_STREQ(version, "v2.1 ");
    int match = 0;
    // The call's own result says only that the file could be read; whether the password fits is in
    // match.
    ASSERT_TRUE(LoonGateCodePath_Test(mended.c_str(), USER_PASS, &match));
    EXPECT_EQ(match, 1);
    DWORD dawnAt = 0, dawnData = 0, records = 0, length = 0, start = 0;
    ASSERT_TRUE(LoonStruData_Take("Dawn", &dawnAt, &dawnData));
    ASSERT_TRUE(Data_Form(mended.c_str(), dawnAt, &records, &length, &start));
    EXPECT_EQ(records, 3u);
    // Looks at both editions again, so 0 shows that the trial edition was repaired along with the
    // download edition.
    EXPECT_EQ(SoftRipeBookCurr_Test(RELEASE_DOWN, "zzzRUser.txt", &count, 0), 1);
    EXPECT_EQ(count, 0u);
}

// Calls the step for the syllabus table directly on one file, with a report the test opens and
// closes itself, so no other check adds lines or counts.
TEST_F(RipeUserTest, AnEmptySyllabusTableIsRefilled) {
    DWORD dawnAt = 0, dawnData = 0;
    ASSERT_TRUE(LoonStruData_Take("Dawn", &dawnAt, &dawnData));
    ASSERT_TRUE(DataFillRecPath_Num(UserPath().c_str(), dawnAt, 0));
    Edition_Fill(RELEASE_CD1);
    HANDLE file = INVALID_HANDLE_VALUE;
    unsigned int count = 0;
    ASSERT_EQ(SoftRipeReport_Open("zzzRUser.txt", &file, nullptr), 1);
    std::string path = RELEASE_CD1 "\\Qiv\\User\\" RIPE_USER_FILE;
    EXPECT_EQ(SoftRipeUserDage_Test(file, path.c_str(), &count, 0), 1);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(SoftRipeUserDage_Test(file, path.c_str(), &count, 1), 1);
    // Still 1 and not 2: this step sets the count and does not add to it, so a caller that wants a
    // total has to sum up itself.
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(SoftRipeUserDage_Test(file, path.c_str(), &count, 0), 1);
    EXPECT_EQ(count, 0u);
    // Must be closed before Report reads the file.
    BaseFile_Close(file);
    // Two entries for three calls, each followed by an empty line: the look, the repair with its
    // note, and nothing from the last look, which found the table refilled.
    EXPECT_EQ(Report(), ReleaseLines({"  >>个人文件中的大纲库记录不对？", "", "  >>个人文件中的大纲库记录不对？  ——已修补", ""}));
}

TEST_F(RipeUserTest, TheUpgradeOfARepairKeepsTheFilesDateAndTime) {
    ASSERT_TRUE(LoonUserVers_Save(UserPath().c_str(), "v2.0e"));
    Edition_Fill(RELEASE_DOWN);
    std::string path = RELEASE_DOWN "\\Qiv\\User\\" RIPE_USER_FILE;
    // Set after the copy, which may give the file a time of its own. A date years back cannot be
    // mistaken for the moment of the upgrade.
    ASSERT_TRUE(FileSetLastDate_Time(path.c_str(), "2020.01.02", "03:04:05"));
    unsigned int count = 0;
    EXPECT_EQ(SoftRipeBookCurr_Test(RELEASE_DOWN, "zzzRUser.txt", &count, 1), 1);
    EXPECT_NE(Report().find("  >>个人文件的版本号 v2.0e 不是最新的？  ——已升级"), std::string::npos) << Report();
    char version[6], date[11], time[9];
    ASSERT_TRUE(LoonUserVers_Read(path.c_str(), version));
    EXPECT_STREQ(version, "v2.1 ");
    // The upgrade writes into the file and so would leave the present time; the old one must be
    // put back after the last write.
    ASSERT_TRUE(FileGetLastDate_Time(path.c_str(), date, time));
    EXPECT_STREQ(date, "2020.01.02");
    EXPECT_STREQ(time, "03:04:05");
}

// A damaged demo file or list is a problem of its edition, said also where
// the trial edition's checks are quiet, so such an edition is never "normal".
TEST_F(RipeUserTest, ADamagedDemoFileOrListIsSaidAndCountedInEveryEdition) {
    struct Case {
        const char* what;
        const char* file;  // below the edition's "Qiv"
        std::string bytes;
        const char* line;  // the problem line, before the path
        unsigned int count, mendCount;  // a repair does not count the Dawn it cannot refill
    };
    // Read once from the program's undamaged file. The cases write only into the trial edition, so
    // this source stays whole for all of them.
    std::string user = TestHostFile_Read(UserPath());
    const std::string randomBytes = ReleaseNoise_Bytes(5000);
    const Case cases[] = {
        {"random personal file", "\\User\\" RIPE_USER_FILE, randomBytes, "  >>个人文件 %s 读不出？", 2, 2},  // and no current library to find in the list
        {"personal file cut short", "\\User\\" RIPE_USER_FILE, user.substr(0, 2048), "  >>个人文件 %s 读不出？", 3, 2},  // its Dawn reads empty too
        {"empty list", "\\Temp\\VubBook.dat", "", "  >>句库列表 %s 读不出？", 1, 1},
        {"list with a bad header", "\\Temp\\VubBook.dat", std::string(64, 'x'), "  >>句库列表 %s 读不出？", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both editions are filled anew for each case, so the damage of one case cannot add to the
        // count of the next.
        Edition_Fill(RELEASE_DOWN);
        Edition_Fill(RELEASE_TRIAL);
        std::string path = RELEASE_TRIAL "\\Qiv" + std::string(c.file);
        ASSERT_TRUE(TestHostFile_Write(path, c.bytes));
        unsigned int count = 0;
        EXPECT_EQ(SoftRipeBookCurr_Test(RELEASE_DOWN, "zzzRUser.txt", &count, 0), 1);
        EXPECT_EQ(count, c.count);
        char line[512];
        snprintf(line, sizeof line, c.line, path.c_str());
        std::string report = Report();
        // The two line ends right after the text make sure that the line carries no repair note.
        size_t trial = report.find("○" RELEASE_TRIAL "\r\n"), said = report.find(std::string(line) + "\r\n\r\n");
        EXPECT_NE(said, std::string::npos) << report;
        // npos is the largest value, so this fails too when the trial heading is missing. A
        // missing problem line would pass here, which is why it is checked on its own before.
        EXPECT_GT(said, trial) << report;
        EXPECT_EQ(report.find("  （正常）"), std::string::npos) << report;
        ASSERT_TRUE(TestHostFile_Write(path, c.bytes));  // a repair run leaves it as it is
        EXPECT_EQ(SoftRipeBookCurr_Test(RELEASE_DOWN, "zzzRUser.txt", &count, 1), 1);
        EXPECT_EQ(count, c.mendCount);
        // A file that cannot be read is reported but not replaced, so its bytes survive the repair
        // run.
        EXPECT_EQ(TestHostFile_Read(path), c.bytes);
    }
}

TEST_F(RipeUserTest, TheOtherDiscsGetDiscOnesThreeFiles) {
    Edition_Fill(RELEASE_CD1);
    Edition_Fill(RELEASE_CD2);
    // Only this file is spoilt, after both discs were filled alike; the other two still match disc
    // one, so the count is 1.
    ASSERT_TRUE(TestHostFile_Write(RELEASE_CD2 "\\Qiv\\Module\\Vub.cfg", "x"));
    unsigned int count = 0;
    // Given the folder above the discs, the check finds the discs itself. Disc one serves as the
    // model for the others.
    EXPECT_EQ(SoftRipeBookCurr_Test("F:\\盒装版", "zzzRUser.txt", &count, 1), 1);
    EXPECT_EQ(count, 1u);
    EXPECT_NE(Report().find("○" RELEASE_CD1 "\r\n"), std::string::npos);
    EXPECT_NE(Report().find("  >>新文件 Vub.cfg 与正宗原版不一致？  ——已拷贝\r\n"), std::string::npos);
    EXPECT_EQ(TestHostFile_Read(RELEASE_CD2 "\\Qiv\\Module\\Vub.cfg"), TestHostFile_Read(RELEASE_CD1 "\\Qiv\\Module\\Vub.cfg"));
}

TEST_F(RipeUserTest, TheDebugFolderIsRefusedWithItsBox) {
    // The answer must be queued before the call, which opens its box at once.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    unsigned int count = 9;
    EXPECT_EQ(SoftRipeBookCurr_Test(RELEASE_DEBUG, "zzzRUser.txt", &count, 1), 0);
    // The count is reset even on a refusal, so a caller never reads a stale number. No report is
    // made either, as the last check of this test shows.
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]检测个人文件等");
    EXPECT_EQ(PlatBoxRecords_Get().back().text, "路径 " RELEASE_DEBUG " 就算了。");
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzRUser.txt")));
}

TEST_F(RipeUserTest, TheRunnerChecksWithoutWritingAndRepairsWhatTheCheckRepairs) {
    // Filled before the defects are made, so the trial edition stays clean and the three problems
    // below all belong to the download edition.
    Edition_Fill(RELEASE_TRIAL);
    Cfg_Make(true);
    DWORD rushAt = 0, rushData = 0;
    ASSERT_TRUE(LoonStruData_Take("Rush", &rushAt, &rushData));
    ASSERT_TRUE(DataFillRecPath_Num(UserPath().c_str(), rushAt, 2));
    Edition_Fill(RELEASE_DOWN);
    ASSERT_TRUE(FileExist_Delete(RELEASE_DOWN "\\Qiv\\Temp\\VubBook.dat"));  // no check repairs it
    const std::string before = Stamp(RELEASE_DOWN) + Stamp(RELEASE_TRIAL);
    DevtoolRun run = Devtool_Run(dir_.host, {"SoftRipeBookCurr_Test", RELEASE_DOWN, "zzzRUser.txt", "0"});
    // Problems found do not make the run fail: the exit code is 0 although the count is 3.
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("open = " + TestProgram_Path("Temp", "zzzRUser.txt") + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("count = 3\n"), std::string::npos) << run.out;  // cfg, Rush, the list
    EXPECT_EQ(Stamp(RELEASE_DOWN) + Stamp(RELEASE_TRIAL), before);
    run = Devtool_Run(dir_.host, {"SoftRipeBookCurr_Test", RELEASE_DOWN, "zzzRUser.txt", "1"});
    // All 3 are counted again, though just two can be repaired. The missing list is only reported,
    // so the look that follows still finds 1.
    EXPECT_NE(run.out.find("count = 3\n"), std::string::npos) << run.out;
    run = Devtool_Run(dir_.host, {"SoftRipeBookCurr_Test", RELEASE_DOWN, "zzzRUser.txt", "0"});
    EXPECT_NE(run.out.find("count = 1\n"), std::string::npos) << run.out;
    EXPECT_NE(Report().find("  >>句库清单库 " RELEASE_DOWN "\\Qiv\\Temp\\VubBook.dat 没找到？"), std::string::npos);
    NoPassword_Check();
    // NoPassword_Check covers the report and the traces; what the runner prints has to be searched
    // separately.
    EXPECT_EQ(run.out.find(USER_PASS), std::string::npos);
    EXPECT_EQ(run.err.find(USER_PASS), std::string::npos);
}

}  // namespace
