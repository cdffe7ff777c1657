// The file completeness check: the fixed files of every edition folder
// against the official folder's, the folder statistics and the developer
// settings that must not ship.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file/base_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/release/release_fixture.h"
#include "tests/release/ripe_edition.h"
#include "tests/release/ripe_tree.h"
#include "tools/release/ripe_full.h"
#include "tools/release/soft_ripe.h"

namespace {

// Gives each test a filled official folder; the tests then fill the editions they need and damage
// them. The ASSERT in SetUp keeps a test body from running without that folder. Those in Put and
// Edition_Fill leave only the helper, so the test body goes on after such a failure.
class RipeFullTest : public ReleaseTest {
protected:
    void SetUp() override {
        ReleaseTest::SetUp();
        ASSERT_TRUE(ReleaseOfficial_Fill());
    }
    void Put(const std::string& path, const std::string& bytes) { ASSERT_TRUE(TestHostFile_Write(path, bytes)); }
    void Edition_Fill(const std::string& edition, const char* readme) { ASSERT_TRUE(ReleaseOfficialCopy_Fill(edition, readme)); }
    std::string Report() { return TestHostFile_Read(TestProgram_Path("Temp", "zzzRFull.txt")); }
};

TEST_F(RipeFullTest, ADownloadEditionAndItsTrialInOrderGiveTwoCleanSections) {
    Edition_Fill(RELEASE_DOWN, "安装运行.txt");
    Edition_Fill(RELEASE_TRIAL, "安装运行.txt");
    // Starts at 9 so that the expected 0 proves the check sets the count itself.
    unsigned int count = 9;
    EXPECT_EQ(SoftRipeFileFull_Test(RELEASE_DOWN, "zzzRFull.txt", &count, 0), 1);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(Report(), ReleaseGolden_Read("full_down.txt"));
}

// The 23 files are the readme, the program, 18 in Module, the demo file, the library and the list.
// Each size is cut to whole kilobytes before adding: 2048 bytes give 2, 3072 give 3 and the two
// files of 1023 bytes give 0. Adding the bytes first would give 7 instead of 5.
TEST_F(RipeFullTest, TheFileStatisticsCountEveryFileAndWholeKilobytes) {
    Edition_Fill(RELEASE_DOWN, "安装运行.txt");
    Put(RELEASE_DOWN "\\Qiv\\Sentence\\N012L01.vub", std::string(1023, 'v'));
    Put(RELEASE_DOWN "\\Qiv\\Temp\\VubBook.dat", std::string(3072, 'b'));
    ASSERT_TRUE(ReleaseDir_Make(RELEASE_DOWN "\\Qiv\\Other"));
    Put(RELEASE_DOWN "\\Qiv\\Other\\x.dat", std::string(4096, 'x'));  // a folder not counted
    int files = 0;
    DWORD kilobytes = 0;
    EXPECT_EQ(SoftRipeFileSize_Take(RELEASE_DOWN, &files, &kilobytes), 1);
    EXPECT_EQ(files, 23);
    EXPECT_EQ(kilobytes, 5u);  // 2 of the program, 3 of the list, 0 of each 1023 bytes
}

// The boxed edition is passed as its parent folder, and both discs are checked from there. Mode 0
// only reports and mode 1 also repairs. The repairing run still counts the problem it mends, so
// the count falls to 0 only in the run after it.
TEST_F(RipeFullTest, TwoDiscsAreComparedAndAMissingReadmeIsCopiedInUnderItsPlainName) {
    Edition_Fill(RELEASE_CD1, "安装运行_盒装.txt");
    Edition_Fill(RELEASE_CD2, "安装运行_盒装.txt");
    std::filesystem::remove(TestHost_Path(RELEASE_CD2 "\\安装运行.txt"));
    unsigned int count = 0;
    EXPECT_EQ(SoftRipeFileFull_Test("F:\\盒装版", "zzzRFull.txt", &count, 0), 1);
    EXPECT_EQ(count, 1u);
    EXPECT_FALSE(TestHostFile_Exists(RELEASE_CD2 "\\安装运行.txt"));  // check only
    EXPECT_EQ(SoftRipeFileFull_Test("F:\\盒装版", "zzzRFull.txt", &count, 1), 1);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(Report(), ReleaseGolden_Read("full_box.txt"));
    EXPECT_EQ(TestHostFile_Read(RELEASE_CD2 "\\安装运行.txt"), "boxed readme");
    EXPECT_EQ(SoftRipeFileFull_Test("F:\\盒装版", "zzzRFull.txt", &count, 0), 1);
    EXPECT_EQ(count, 0u);
}

// The settings file lies in the trial folder while the download folder is the one passed, so this
// also shows that the trial is looked through along with its download edition.
TEST_F(RipeFullTest, DeveloperSettingsAreReportedAndRemovedOnRepair) {
    Edition_Fill(RELEASE_DOWN, "安装运行.txt");
    Edition_Fill(RELEASE_TRIAL, "安装运行.txt");
    Put(RELEASE_TRIAL "\\Qiv\\QivDev.ini", "F: = \\home\\dev\r\n");
    unsigned int count = 0;
    EXPECT_EQ(SoftRipeFileFull_Test(RELEASE_DOWN, "zzzRFull.txt", &count, 0), 1);
    EXPECT_EQ(count, 1u);
    const std::string line = "  >>开发设置 " RELEASE_TRIAL "\\Qiv\\QivDev.ini 不应发行？";
    EXPECT_NE(Report().find(line + "\r\n\r\n"), std::string::npos);  // no "（正常）" after it
    EXPECT_TRUE(TestHostFile_Exists(RELEASE_TRIAL "\\Qiv\\QivDev.ini"));
    EXPECT_EQ(SoftRipeFileFull_Test(RELEASE_DOWN, "zzzRFull.txt", &count, 1), 1);
    // The repairing run keeps the same line and adds its result at the end, so the shared text is
    // held in one variable for both searches.
    EXPECT_NE(Report().find(line + "  ——已清除。\r\n"), std::string::npos);
    EXPECT_FALSE(TestHostFile_Exists(RELEASE_TRIAL "\\Qiv\\QivDev.ini"));
}

TEST_F(RipeFullTest, AMissingTrialIsOneProblemAndAMissingOfficialFolderNone) {
    Edition_Fill(RELEASE_DOWN, "安装运行.txt");
    std::filesystem::remove_all(TestHost_Path(RELEASE_TRIAL));
    unsigned int count = 0;
    EXPECT_EQ(SoftRipeFileFull_Test(RELEASE_DOWN, "zzzRFull.txt", &count, 0), 1);
    EXPECT_EQ(count, 1u);
    EXPECT_NE(Report().find("  （正常）\r\n\r\n  >>没找到试用版(" RELEASE_TRIAL ")？\r\n\r\nnError=1"), std::string::npos);
    std::filesystem::remove_all(TestHost_Path(RELEASE_OFFICIAL));
    // With the readme gone there would be something to report and copy. The empty report and the
    // count of 0 therefore show that the comparison stops when there is no official folder to
    // compare with, even in repair mode.
    std::filesystem::remove(TestHost_Path(RELEASE_DOWN "\\安装运行.txt"));
    unsigned int one = 9;
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_EQ(SoftRipeReport_Open("zzzTSuit.txt", &file, nullptr), 1);
    EXPECT_EQ(SoftRipeSuit_Test(file, RELEASE_OFFICIAL, RELEASE_DOWN, &one, 1), 0);
    BaseFile_Close(file);
    EXPECT_EQ(one, 0u);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzTSuit.txt")), "");
}

TEST_F(RipeFullTest, TheDebugFolderIsRefusedWithItsBoxAndNothingWritten) {
    const size_t boxes = PlatBoxRecords_Get().size();
    unsigned int count = 9;
    // The answer has to be queued before the call, since the message box takes it while the check
    // is running.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(SoftRipeFileFull_Test("f:\\qiv\\debug", "zzzRFull.txt", &count, 1), 0);
    EXPECT_EQ(count, 0u);
    // An ASSERT, because the lines after it read the last record and would otherwise look at a box
    // from somewhere else.
    ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]文件完整性检测");
    EXPECT_EQ(PlatBoxRecords_Get().back().text, "路径 f:\\qiv\\debug 就算了。");
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzRFull.txt")));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_EQ(SoftRipeReport_Open("zzzTSuit.txt", &file, nullptr), 1);
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    // The test of a single suit refuses the debug folder by itself, with its own title and a
    // slightly different text, so both entry points are covered. Its report is opened by the
    // caller and must be closed by the caller too.
    EXPECT_EQ(SoftRipeSuit_Test(file, RELEASE_OFFICIAL, RELEASE_DEBUG, &count, 1), 0);
    BaseFile_Close(file);
    EXPECT_EQ(PlatBoxRecords_Get().back().text, "路径 " RELEASE_DEBUG " 就算了吧。");
    EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]一套文件检测");
}

// Three different faults are set: a readme missing from the trial, a module file with other bytes
// (7 instead of 9) and a settings file in the download edition. Checking and repairing both count
// 3, and the next check counts 0 with the same report as an untouched edition.
TEST_F(RipeFullTest, TheRunnerChecksWithoutWritingAndRepairsEveryFixedFile) {
    Edition_Fill(RELEASE_DOWN, "安装运行.txt");
    Edition_Fill(RELEASE_TRIAL, "安装运行.txt");
    std::filesystem::remove(TestHost_Path(RELEASE_TRIAL "\\安装运行.txt"));
    Put(RELEASE_DOWN "\\Qiv\\Module\\VubCD.dat", "damaged");
    Put(RELEASE_DOWN "\\Qiv\\QivDev.ini", "F: = \\home\\dev\r\n");
    const std::string before = ReleaseTree_Stamp();
    DevtoolRun run = Devtool_Run(dir_.host, {"SoftRipeFileFull_Test", RELEASE_DOWN, "zzzRFull.txt", "0"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("open = " + TestProgram_Path("Temp", "zzzRFull.txt") + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("count = 3\n"), std::string::npos) << run.out;
    // The stamp is taken after the faults are set and compared after the mode 0 run, so a check
    // that repaired anything would show here.
    EXPECT_EQ(ReleaseTree_Stamp(), before);
    run = Devtool_Run(dir_.host, {"SoftRipeFileFull_Test", RELEASE_DOWN, "zzzRFull.txt", "1"});
    EXPECT_NE(run.out.find("count = 3\n"), std::string::npos) << run.out;
    run = Devtool_Run(dir_.host, {"SoftRipeFileFull_Test", RELEASE_DOWN, "zzzRFull.txt", "0"});
    EXPECT_NE(run.out.find("count = 0\n"), std::string::npos) << run.out;
    EXPECT_EQ(Report(), ReleaseGolden_Read("full_down.txt"));
    // Run through the command line tool, the refusal comes out as exit code 1 with the box's text
    // on the error output.
    run = Devtool_Run(dir_.host, {"SoftRipeFileFull_Test", RELEASE_DEBUG, "zzzRFull.txt", "1"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("路径 " RELEASE_DEBUG " 就算了。"), std::string::npos) << run.err;
}

}  // namespace
