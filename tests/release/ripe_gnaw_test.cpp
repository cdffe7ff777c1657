// The library files check: the test of one library, the lesson count, the
// walk over an edition folder and the run over the developer's slots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file/base_file.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_face.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "platform/win_text.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/release/release_fixture.h"
#include "tests/release/ripe_tree.h"
#include "tools/release/gnaw_look.h"
#include "tools/release/ripe_gnaw.h"
#include "tools/release/soft_ripe.h"

namespace {

// Expands to adjacent string literals, so it can be joined with further literals and passed where
// a plain C string is wanted.
#define GNAW_DOWN_LIB RELEASE_DOWN "\\Qiv\\Sentence\\N012L01.vub"

// Covers the library check at two levels: OneReport tests one library, Walk goes over an edition
// folder, and both return the report text. Lesson makes the usual library, which is in order in
// its words but still lacks a counted size, a voice clip, a cover and a short name. Mode 0 checks
// only and mode 1 also repairs.
class RipeGnawTest : public ReleaseTest {
protected:
    // One library test's report lines.
    std::string OneReport(const std::string& path, int mode, unsigned int* count) {
        HANDLE file = INVALID_HANDLE_VALUE;
        char report[SOFT_RIPE_PATH_SIZE];
        // EXPECT is used because gtest's ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(SoftRipeReport_Open("zzzTGnaw.txt", &file, report), 1);
        SoftRipeOneGnaw_Test(file, path.c_str(), count, mode);
        // The handle is closed before the report is read back by its path.
        BaseFile_Close(file);
        return TestHostFile_Read(report);
    }
    // A library of one sentence "Cats see dogs." of volume 12 with its three
    // word records in order.
    std::string Lesson(const std::string& path) {
        EXPECT_TRUE(ReleaseLib_Make(path, 12, 1));
        EXPECT_TRUE(ReleaseSent_Put(path, 1, 0, "Cats see dogs.", "猫看见狗。", 1));
        // Record numbers count from 1 but positions in the sentence from 0, so record 3 holds
        // position 2, the last of the three words.
        for (int i = 1; i <= 3; i++) EXPECT_TRUE(ReleaseWord_Put(path, i, {0, i - 1, "word", "词", "word", true, false}, 3));
        return path;
    }
    // The line break is part of the search, so a line with a repair note after it does not match
    // its plain form. Only the end is fixed: the text may begin in the middle of a line.
    static bool Holds(const std::string& text, const std::string& line) { return text.find(line + "\r\n") != std::string::npos; }
    // The walk's report of an edition folder.
    std::string Walk(const char* folder, int mode, unsigned int* count) {
        EXPECT_EQ(SoftRipeGnawFile_Test(folder, "zzzRGnaw.txt", count, mode), 1);
        return TestHostFile_Read(TestProgram_Path("Temp", "zzzRGnaw.txt"));
    }
};

TEST(RipeCaseTest, OnlyAsciiCapitalsBecomeSmall) {
    // An array and not a pointer to the literal, since CharLowerA changes the text in place.
    char text[] = "N012L01.VUB";
    EXPECT_STREQ(CharLowerA(text), "n012l01.vub");
    char gbk[] = "\xB0\x41.VuB";  // a double-byte character whose second byte is 'A'
    EXPECT_STREQ(CharLowerA(gbk), "\xB0\x41.vub");
}

// Adds what Lesson leaves out, namely the clip, the counted size, the short name and the cover.
// With these present the report must be empty in both modes, which also shows that repair mode
// says nothing when there is nothing to mend.
TEST_F(RipeGnawTest, ACleanLibraryWritesNothing) {
    std::string path = Lesson(GNAW_DOWN_LIB);
    // The sentence is passed through globals: they are cleared, set, and then written to record 1
    // by GnawFillOne_Sent. Without the clearing, values from an earlier sentence could be stored
    // along with it.
    GnawCurrSent_Clear();
    gGnawSentNumber = 0;
    snprintf(gGnawSentText, sizeof gGnawSentText, "%s", "Cats see dogs.");
    snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", "猫看见狗。");
    gGnawSentWave1From = 100;  // its voice-1 clip
    gGnawSentWave1To = 200;
    ASSERT_TRUE(GnawFillOne_Sent(path.c_str(), 1));
    ASSERT_TRUE(GnawCount_Look(path.c_str()));
    ASSERT_TRUE(GnawGwjmBaseJane_Save(path.c_str(), "试验"));
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, 200);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ASSERT_TRUE(GnawBookFace_Save(dc, path.c_str(), 0, 0));
    // The old bitmap has to be selected back first, because GDI does not delete a bitmap that is
    // still selected into a device context.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    for (int mode : {0, 1}) {
        // Set to 9 anew for each mode, so that a 0 must come from the check.
        unsigned int count = 9;
        EXPECT_EQ(OneReport(path, mode, &count), "") << mode;
        EXPECT_EQ(count, 0u) << mode;
    }
}

TEST_F(RipeGnawTest, AnUpperCaseExtensionIsReportedAndCorrectedOnRepair) {
    std::string upper = RELEASE_DOWN "\\Qiv\\Sentence\\N012L01.VUB";
    Lesson(upper);
    unsigned int count = 0;
    EXPECT_TRUE(Holds(OneReport(upper, 0, &count), "后缀不是规定的小写？"));
    EXPECT_TRUE(TestHostFile_Exists(upper));
    // Kept from the checking run, to be compared with the repairing run on the same library.
    const unsigned int looked = count;
    EXPECT_TRUE(Holds(OneReport(upper, 1, &count), "后缀不是规定的小写？  ——已改正。"));
    EXPECT_EQ(count, looked);  // a corrected problem still counts
    // Asking whether the small-letter name exists would not prove the change on a file system that
    // ignores case. The name is therefore taken from the directory entry itself; the library is
    // the only file there, so the first entry is the right one.
    EXPECT_EQ(std::filesystem::path(TestHost_Path(GNAW_DOWN_LIB)).filename(),
              std::filesystem::directory_iterator(TestHost_Path(RELEASE_DOWN "\\Qiv\\Sentence"))->path().filename());
    int lower = 0;
    // On a name that is already small the function succeeds and sets the flag to 1; for a file
    // that does not exist it returns 0.
    EXPECT_EQ(GnawRipeFileExt_Lower(GNAW_DOWN_LIB, &lower, 1), 1);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(GnawRipeFileExt_Lower(RELEASE_DOWN "\\Qiv\\Sentence\\N012L09.vub", &lower, 1), 0);
}

TEST_F(RipeGnawTest, SurplusAndDisorderedWordRecordsAreCountedThenRemoved) {
    std::string path = Lesson(GNAW_DOWN_LIB);
    // A repeated sentence and position, and a position beyond the sentence's three words.
    ASSERT_TRUE(ReleaseWord_Put(path, 4, {0, 2, "dogs", "狗", "dogs", true, false}, 5));
    ASSERT_TRUE(ReleaseWord_Put(path, 5, {0, 3, "now", "现在", "now", true, false}, 5));
    int rest = 0;
    // With mode 0 this only counts, in spite of its name. The checking report further down still
    // finds both records, and it is the mode 1 report that removes them.
    EXPECT_EQ(GnawRipeRestWord_Delete(path.c_str(), &rest, 0), 1);
    EXPECT_EQ(rest, 2);
    unsigned int count = 0;
    std::string report = OneReport(path, 0, &count);
    EXPECT_TRUE(Holds(report, "可能有2个多余的单词？")) << report;
    report = OneReport(path, 1, &count);
    EXPECT_TRUE(Holds(report, "删掉了2个多余的单词？")) << report;
    EXPECT_EQ(GnawRipeRestWord_Delete(path.c_str(), &rest, 0), 1);
    EXPECT_EQ(rest, 0);
    report = OneReport(path, 0, &count);
    EXPECT_EQ(report.find("多余的单词"), std::string::npos) << report;
}

// Lesson puts in three words but leaves the stored size at 0, hence 0≠3. The check reports that,
// the repair reports it again with the recount under it, and the next check is silent about the
// size.
TEST_F(RipeGnawTest, AWrongSizeIsRecountedOnRepair) {
    std::string path = Lesson(GNAW_DOWN_LIB);  // its size 篇幅 never counted
    unsigned int count = 0;
    std::string report = OneReport(path, 0, &count);
    EXPECT_TRUE(Holds(report, "(篇幅有问题？0≠3)")) << report;
    EXPECT_EQ(report.find("重新累计"), std::string::npos) << report;
    report = OneReport(path, 1, &count);
    EXPECT_TRUE(Holds(report, "(篇幅有问题？0≠3)\r\n  ——重新累计了句库的篇幅？")) << report;
    report = OneReport(path, 0, &count);
    EXPECT_EQ(report.find("篇幅"), std::string::npos) << report;
    // What no check mends stays, once each.
    EXPECT_EQ(report, ReleaseLines({"有1句(1)没剪辑语音？", "没有置入的图书封面？", "读取句库的简称失败？", ""}));
    EXPECT_EQ(count, 3u);
}

// The download path belongs to volume 12, so a library of volume 20 in it is reported and one of
// volume 12 is not. The boxed folder has 012 in its name as well, yet the same volume 20 library
// passes there.
TEST_F(RipeGnawTest, OnlyAnUnboxedLibraryIsComparedWithTheVolumeOfItsPath) {
    ASSERT_TRUE(ReleaseDir_Make("F:\\盒装版_012\\CD1\\Qiv\\Sentence"));
    Lesson(GNAW_DOWN_LIB);
    ASSERT_TRUE(ReleaseLib_Make(RELEASE_DOWN "\\Qiv\\Sentence\\N020L01.vub", 20, 1));
    ASSERT_TRUE(ReleaseLib_Make("F:\\盒装版_012\\CD1\\Qiv\\Sentence\\N020L01.vub", 20, 1));
    unsigned int count = 0;
    EXPECT_EQ(OneReport(GNAW_DOWN_LIB, 0, &count).find("句库辑数"), std::string::npos);
    EXPECT_TRUE(Holds(OneReport(RELEASE_DOWN "\\Qiv\\Sentence\\N020L01.vub", 0, &count), "句库辑数020跟路径012不对？"));
    EXPECT_EQ(OneReport("F:\\盒装版_012\\CD1\\Qiv\\Sentence\\N020L01.vub", 0, &count).find("句库辑数"), std::string::npos);
}

// The rule depends on the edition. A download edition must match exactly, so 10 found against 12
// or 12 against 10 are both problems. A trial may hold fewer but not more, 3 of 12 but not 13. A
// boxed edition may hold more but not fewer, 30 for 10 but not 3. The gift and debug folders pass
// whatever the count. Volumes 0 and 1000 return 0 with no line and no problem counted.
TEST_F(RipeGnawTest, TheLessonCountToleratesBoxedSurplusAndTrialShortage) {
    struct Case {
        const char* folder;
        int volume, lessons, found, result;
        const char* line;
    } cases[] = {
        {RELEASE_DOWN, 12, 10, 10, 1, nullptr},
        {RELEASE_DOWN, 12, 12, 10, 0, "  >>012辑总句库数不对？nGnaw(10)<nJall(12)"},
        {RELEASE_DOWN, 12, 10, 12, 0, "  >>012辑总句库数不对？nGnaw(12)>nJall(10)"},
        {RELEASE_DOWN, 12, 0, 3, 0, "  >>没找到012辑的总句库数？"},
        {RELEASE_TRIAL, 12, 12, 3, 1, nullptr},
        {RELEASE_TRIAL, 12, 12, 13, 0, "  >>012辑总句库数不对？nGnaw(13)>nJall(12)"},
        {"F:\\盒装版", 12, 10, 30, 1, nullptr},
        {"F:\\盒装版", 12, 10, 3, 0, "  >>012辑总句库数不对？nGnaw(3)<nJall(10)"},
        {RELEASE_GIFT, 12, 10, 3, 1, nullptr},
        {"f:\\qiv\\debug", 12, 0, 3, 1, nullptr},
        {RELEASE_DOWN, 0, 10, 3, 0, nullptr},
        {RELEASE_DOWN, 1000, 10, 3, 0, nullptr},
    };
    for (const Case& c : cases) {
        HANDLE file = INVALID_HANDLE_VALUE;
        char report[SOFT_RIPE_PATH_SIZE];
        ASSERT_EQ(SoftRipeReport_Open("zzzTJall.txt", &file, report), 1);
        // Starts at 9, so the cases that write no line also prove that the count is set to 0.
        unsigned int count = 9;
        EXPECT_EQ(SoftRipeGnawJall_Test(file, c.folder, c.volume, c.lessons, c.found, &count), c.result) << c.folder;
        BaseFile_Close(file);
        EXPECT_EQ(TestHostFile_Read(report), c.line == nullptr ? "" : ReleaseLines({"", c.line})) << c.folder;
        EXPECT_EQ(count, c.line == nullptr ? 0u : 1u) << c.folder;
    }
}

TEST_F(RipeGnawTest, ADownloadEditionWithoutItsTrialSaysSoAfterItsOwnSection) {
    Lesson(GNAW_DOWN_LIB);
    std::filesystem::remove_all(TestHost_Path(RELEASE_TRIAL));
    unsigned int count = 0;
    EXPECT_EQ(SoftRipeGnawFile_Test(RELEASE_DOWN, "zzzRGnaw.txt", &count, 0), 1);
    std::string report = TestHostFile_Read(TestProgram_Path("Temp", "zzzRGnaw.txt"));
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // report's opening: the heading for mode 0, the folder and the first numbered library.
    EXPECT_EQ(report.rfind("●软件出厂句库文件体检 ——只检查不修补\r\n\r\n\r\n【" RELEASE_DOWN "\\Qiv\\Sentence】\r\n  1. N012L01.vub\r\n", 0), 0u)
        << report;
    size_t section = report.find("【" RELEASE_DOWN), trial = report.find("  >>没找到试用版(" RELEASE_TRIAL ")？\r\n");
    EXPECT_NE(trial, std::string::npos) << report;
    EXPECT_LT(section, trial);
    // A folder that is not an edition's is refused with 0, and the count left over from the run
    // before is cleared.
    EXPECT_EQ(SoftRipeGnawFile_Test(RELEASE_DOWN "x", "zzzRGnaw.txt", &count, 0), 0);
    EXPECT_EQ(count, 0u);
}

// No slot is set in the ini here, so the debug folder is the only one to visit, and it has been
// removed. The run still returns 1: a missing folder is a problem written to the report of slot 0
// and not a failure of the run. The problem also decides the closing sound.
TEST_F(RipeGnawTest, ARunWhoseOnlySlotFolderIsMissingLeavesItsReportAndRings) {
    std::filesystem::remove_all(TestHost_Path(RELEASE_DEBUG));
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "VubDing.wav"), "x"));
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "VubEnd.wav"), "x"));
    const size_t sounds = PlatSoundRequests_Get().size();
    EXPECT_EQ(SoftRipeAllGnaw_Test(), 1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzRT000.txt")),
              ReleaseLines({"●软件出厂句库文件体检", "", "  tPath: " RELEASE_DEBUG " ——目录找没到？", "",
                            "nError=1 ——有问题哦？", ""}));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzRTest.txt")));
    // Other sounds may have been asked for earlier, so the number must grow before the last
    // request is taken as this run's.
    ASSERT_GT(PlatSoundRequests_Get().size(), sounds);
    EXPECT_NE(PlatSoundRequests_Get().back().name.find("VubDing.wav"), std::string::npos);
}

// A file named like a library that does not read as one is said, and a
// repair run leaves its bytes alone.
TEST_F(RipeGnawTest, AFileThatIsNoLibraryIsReportedAndNeverRepaired) {
    Lesson(GNAW_DOWN_LIB);
    // Kept in a variable so that the file can be compared byte for byte after both runs.
    const std::string randomBytes = ReleaseNoise_Bytes(70000);
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {{"Empty01.vub", ""}, {"Noise02.vub", randomBytes}};
    for (const auto& f : files)
        ASSERT_TRUE(TestHostFile_Write(RELEASE_DOWN "\\Qiv\\Sentence\\" + std::string(f.name), f.bytes));
    for (int mode : {0, 1}) {
        unsigned int count = 0;
        EXPECT_EQ(SoftRipeGnawFile_Test(RELEASE_DOWN, "zzzRGnaw.txt", &count, mode), 1);
        std::string report = TestHostFile_Read(TestProgram_Path("Temp", "zzzRGnaw.txt"));
        // The unreadable files take their numbers in name order like any other, and the good
        // library between them is still tested. A blank line comes straight after the message, so
        // no further check has written about that file.
        EXPECT_NE(report.find("  1. Empty01.vub\r\n读不出句库文件？\r\n\r\n  2. N012L01.vub\r\n"), std::string::npos) << report;
        EXPECT_NE(report.find("  3. Noise02.vub\r\n读不出句库文件？\r\n\r\n"), std::string::npos) << report;
        for (const auto& f : files)
            EXPECT_EQ(TestHostFile_Read(RELEASE_DOWN "\\Qiv\\Sentence\\" + std::string(f.name)), f.bytes) << f.name;
    }
}

// A run's end: problems ring whatever the run's length; only a clean run
// of a minute or more gets the fanfare.
TEST_F(RipeGnawTest, TheRunsSoundSaysProblemsBeforeItsLength) {
    for (const char* name : {"VubDing.wav", "VubEnd.wav"})
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", name), "x"));
    // The fanfare is looked for in Temp, while the two other sounds lie in Module.
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", "zzzTada.wav"), "x"));
    // The limit is tested from both sides: 60000 ms without problems gives the fanfare and 59999
    // ms does not. One problem at 60000 ms shows that problems are looked at before the length.
    const struct {
        unsigned int count;
        DWORD elapsed;
        const char* sound;
    } cases[] = {{1, 60000, "VubDing.wav"}, {3, 5, "VubDing.wav"}, {0, 60000, "zzzTada.wav"}, {0, 59999, "VubEnd.wav"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " problems, " + std::to_string(c.elapsed) + " ms");
        const size_t sounds = PlatSoundRequests_Get().size();
        SoftRipeRun_Sound(c.count, c.elapsed);
        // Exactly one more request for each call, so two sounds for the same run would fail as
        // well.
        ASSERT_EQ(PlatSoundRequests_Get().size(), sounds + 1);
        EXPECT_NE(PlatSoundRequests_Get().back().name.find(c.sound), std::string::npos) << PlatSoundRequests_Get().back().name;
    }
}

TEST_F(RipeGnawTest, TheSummaryWaitsForTheOtherReports) {
    // The time is cut to whole seconds: 61500 ms are 61 seconds, written as 1'01".
    EXPECT_EQ(SoftRipeTestSum_Save("zzzRT999.txt", 1, 0, 61500), 1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzRT999.txt")),
              ReleaseLines({"●软件出厂检测", "", "共检测辑数：1", "", "用时：1'01\"", "", "nError=0", ""}));
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", "zzzATear.txt"), "x"));
    // The first summary must go before the refused call, otherwise the check for its absence would
    // find the old file.
    FileExist_Delete(TestProgram_Path("Temp", "zzzRT999.txt").c_str());
    EXPECT_EQ(SoftRipeTestSum_Save("zzzRT999.txt", 1, 0, 61500), 0);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzRT999.txt")));
    EXPECT_EQ(SoftRipeTestSum_Save("zzzRT999.txt", 0, 0, 1), 0);
    EXPECT_EQ(SoftRipeTestSum_Save("zzzRT999.txt", 1, 1, 1), 0);
}

// The download library gets three faults: a capital extension, a word marked as new, and a
// repeated record. The repeated one makes four records for three words, which the report shows as
// 3 - 4 = -1 words not yet split. The trial library has only what Lesson leaves out.
TEST_F(RipeGnawTest, TheRunnerChecksWithoutWritingAndRepairsWhatTheCheckRepairs) {
    std::string upper = RELEASE_DOWN "\\Qiv\\Sentence\\N012L01.VUB";
    Lesson(upper);
    ASSERT_TRUE(ReleaseWord_Put(upper, 2, {0, 1, "see", "看见", "see", true, true}));       // a new word
    ASSERT_TRUE(ReleaseWord_Put(upper, 4, {0, 2, "dogs", "狗", "dogs", true, false}, 4));  // repeated
    Lesson(RELEASE_TRIAL "\\Qiv\\Sentence\\N012L01.vub");
    const std::string before = ReleaseTree_Stamp();
    DevtoolRun run = Devtool_Run(dir_.host, {"SoftRipeGnawFile_Test", RELEASE_DOWN, "zzzRGnaw.txt", "0"});
    EXPECT_EQ(run.code, 0) << run.err;
    // Compared after the checking run and before the repairing one, because the repairs are meant
    // to change the tree.
    EXPECT_EQ(ReleaseTree_Stamp(), before);
    std::string looked = TestHostFile_Read(TestProgram_Path("Temp", "zzzRGnaw.txt"));
    for (const char* line : {"未拆分词数=-1？(篇幅=3,已拆分=4)", "可能有1个多余的单词？", "有生词nTyro=1？", "后缀不是规定的小写？"})
        EXPECT_TRUE(Holds(looked, line)) << line;
    run = Devtool_Run(dir_.host, {"SoftRipeGnawFile_Test", RELEASE_DOWN, "zzzRGnaw.txt", "1"});
    std::string mended = TestHostFile_Read(TestProgram_Path("Temp", "zzzRGnaw.txt"));
    for (const char* line : {"删掉了1个多余的单词？", "有生词nTyro=1？  ——已清除。", "后缀不是规定的小写？  ——已改正。"})
        EXPECT_TRUE(Holds(mended, line)) << line;
    EXPECT_TRUE(TestHostFile_Exists(GNAW_DOWN_LIB));
    run = Devtool_Run(dir_.host, {"SoftRipeGnawFile_Test", RELEASE_DOWN, "zzzRGnaw.txt", "0"});
    std::string again = TestHostFile_Read(TestProgram_Path("Temp", "zzzRGnaw.txt"));
    // What no repair mends, once each: every library's clip, cover and short
    // name, the volume's lesson count and short name.
    EXPECT_NE(run.out.find("count = 8\n"), std::string::npos) << run.out;
    for (const char* gone : {"篇幅", "多余", "生词", "后缀"}) EXPECT_EQ(again.find(gone), std::string::npos) << gone;
}

// A repairing walk comes first so that the two libraries have nothing else to mend later. The
// trial copy is made older only after it, since an earlier change could be undone by that walk.
TEST_F(RipeGnawTest, TheWalkEndsWithTheTrialCopiesComparedWithTheDownloadEdition) {
    Lesson(GNAW_DOWN_LIB);
    std::string trial = Lesson(RELEASE_TRIAL "\\Qiv\\Sentence\\N012L01.vub");
    unsigned int looked = 0, mended = 0, again = 0;
    Walk(RELEASE_DOWN, 1, &looked);  // what the libraries' repairs mend, mended first
    ReleaseFile_Older(trial);
    std::string report = Walk(RELEASE_DOWN, 0, &looked);
    const std::string entry = "  >>试用版的句库跟下载版不一致(4)？";
    // After the walk's own lines, before the closing count.
    EXPECT_NE(report.find("  >>本辑简称()没弄？\r\n" + entry + "\r\n\r\n\r\nnError="), std::string::npos) << report;
    EXPECT_TRUE(Holds(Walk(RELEASE_DOWN, 1, &mended), entry + "  ——已拷贝。"));
    // A copied library still counts as a problem in the run that copies it.
    EXPECT_EQ(mended, looked);
    EXPECT_EQ(TestHostFile_Read(trial), TestHostFile_Read(GNAW_DOWN_LIB));
    report = Walk(RELEASE_DOWN, 0, &again);
    EXPECT_EQ(report.find("试用版的句库"), std::string::npos) << report;
    // Only the entry about the trial copy has gone; the problems that no repair mends are still
    // counted.
    EXPECT_EQ(again, looked - 1);
}

// The gift library is copied from the mended download library and then made older, so the bytes
// agree and only the date differs. The second fault is the information file, which exists in the
// download edition but not in the gift's folder. Both are mended by copying from the download
// edition, which lowers the next count by 2.
TEST_F(RipeGnawTest, TheWalkOfAGiftEditionComparesItsLibrariesWithTheirDownloadEditions) {
    Lesson(GNAW_DOWN_LIB);
    unsigned int looked = 0, mended = 0, again = 0;
    Walk(RELEASE_DOWN, 1, &looked);  // what the library's repairs mend, mended first
    ASSERT_TRUE(TestHostFile_Write(RELEASE_DOWN "\\Q012信息.txt", "info\r\n"));
    ASSERT_TRUE(ReleaseDir_Make(RELEASE_GIFT "\\课程信息"));
    std::string gift = RELEASE_GIFT "\\Qiv\\Sentence\\N012L01.vub";
    ASSERT_TRUE(BaseFile_Copy(GNAW_DOWN_LIB, gift.c_str()));
    ReleaseFile_Older(gift);
    std::string report = Walk(RELEASE_GIFT, 0, &looked);
    const std::string entries = ReleaseLines({gift, GNAW_DOWN_LIB, "  >>赠品的句库跟下载版文件日期不一致？", "",
                                              RELEASE_GIFT "\\课程信息\\Q012信息.txt", "  >>赠品的句库信息没找到？", ""});
    // The entries must be followed by a blank line and the closing count, so they are the last
    // thing the walk reports.
    EXPECT_NE(report.find(entries + "\r\nnError="), std::string::npos) << report;
    report = Walk(RELEASE_GIFT, 1, &mended);
    EXPECT_TRUE(Holds(report, "  >>赠品的句库跟下载版文件日期不一致？  ——已拷贝。")) << report;
    EXPECT_TRUE(Holds(report, "  >>赠品的句库信息没找到？  ——已拷贝。")) << report;
    EXPECT_EQ(mended, looked);
    report = Walk(RELEASE_GIFT, 0, &again);
    EXPECT_EQ(report.find("赠品的句库"), std::string::npos) << report;
    EXPECT_EQ(again, looked - 2);
}

// This run takes no mode, so the repairs are made without being asked for. Slot 1 is a real
// edition and slot 7 a folder that does not exist; the debug folder is visited as slot 0 without
// being set. Reports carry the slot's number, so slot 7 writes zzzRT007.txt.
TEST_F(RipeGnawTest, TheRunnerRunsOverTheSlotsAndAlwaysRepairs) {
    std::string upper = RELEASE_DOWN "\\Qiv\\Sentence\\N012L01.VUB";
    Lesson(upper);
    ASSERT_TRUE(ReleaseWord_Put(upper, 2, {0, 1, "see", "看见", "see", true, true}));  // a new word
    std::string ini = TestProgram_Path("", "QivDev.ini");
    // The slots are added to the existing ini text, so its other settings stay in force for the
    // run.
    ASSERT_TRUE(TestHostFile_Write(ini, TestHostFile_Read(ini) + "slot1 = " RELEASE_DOWN "\r\nslot7 = F:\\Gone\r\n"));
    DevtoolRun run = Devtool_Run(dir_.host, {"SoftRipeAllGnaw_Test"});
    // The exit code is 0 although problems were found; they show in the reports and not in the
    // code.
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("result = 1\n"), std::string::npos) << run.out;
    for (const char* slot : {"zzzRT000.txt", "zzzRT001.txt", "zzzRT007.txt"})
        EXPECT_NE(run.out.find("open = " + TestProgram_Path("Temp", slot) + "\n"), std::string::npos) << slot << run.out;
    // The debug folder holds no library; the missing slot has its tPath report.
    EXPECT_TRUE(Holds(TestHostFile_Read(TestProgram_Path("Temp", "zzzRT000.txt")), "  >>没找着句库？nGnaw=0"));
    EXPECT_TRUE(Holds(TestHostFile_Read(TestProgram_Path("Temp", "zzzRT007.txt")), "  tPath: F:\\Gone ——目录找没到？"));
    std::string slot1 = TestHostFile_Read(TestProgram_Path("Temp", "zzzRT001.txt"));
    EXPECT_EQ(slot1.rfind("●软件出厂句库文件体检 ——检查加修补\r\n", 0), 0u) << slot1;
    for (const char* line : {"有生词nTyro=1？  ——已清除。", "后缀不是规定的小写？  ——已改正。"})
        EXPECT_TRUE(Holds(slot1, line)) << line;
    EXPECT_TRUE(TestHostFile_Exists(GNAW_DOWN_LIB));
    // Starts at -1 so that the 0 expected below must have been read from the library. It is read
    // under the small-letter name, after the extension was mended.
    long tyro = -1;
    ASSERT_TRUE(GnawWordTyro_Read(GNAW_DOWN_LIB, &tyro));
    EXPECT_EQ(tyro, 0);
    // Reports were opened: no summary.
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzRTest.txt")));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzRT999.txt")));
}

}  // namespace
