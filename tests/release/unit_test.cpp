// The test library's trimming and the file-date unifier of an edition
// folder, its trial and a boxed edition's discs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/file/base_file.h"
#include "core/file/file_util.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "platform/win_file.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/release/release_fixture.h"
#include "tests/release/ripe_tree.h"
#include "tools/release/gnaw_temp.h"
#include "tools/release/ripe_unit.h"

namespace {

// The library the trimming takes when no setting names another. The parts are joined as string
// literals, so each macro has to stay a literal.
#define TEMP_LIB RELEASE_DEBUG "\\Sentence\\" GNAW_TEMP_DEFAULT

// The tests build a numbered library, trim it and read records back. Since each text carries its
// original position, a record shows both where it came from and the number it has now.
class TempTest : public ReleaseTest {
protected:
    // The test library with n sentences "Sentence k." (k from 1).
    void Library(const std::string& path, int n) {
        // Record k gets sentence number k - 1 and a text of two words. The recounted size in the
        // first test rests on those two words.
        ASSERT_TRUE(ReleaseLib_Make(path, 12, 1));
        for (int k = 1; k <= n; k++)
            ASSERT_TRUE(ReleaseSent_Put(path, k, k - 1, ("Sentence " + std::to_string(k) + ".").c_str(), "句子", n));
    }
    // English text and number of sentence record r (from 1).
    std::string Sent(const std::string& path, int r) {
        // The reader hands its result over in globals. They are cleared first so that nothing from
        // an earlier record can show up in this one.
        GnawCurrSent_Clear();
        if (!GnawReadOne_Sent(path.c_str(), r)) return "(none)";
        return std::to_string(gGnawSentNumber) + " " + gGnawSentText;
    }
};

}  // namespace

// Sentences 1 to 84 go and 85 to 97 stay, which makes 13. The numbers start again at 0: sentence
// 85 had number 84 and now has 0, and 97 has 12. The size becomes 13 * 2 = 26.
TEST_F(TempTest, NinetySevenSentencesKeepTheirLastThirteen) {
    Library(TEMP_LIB, 97);
    EXPECT_EQ(GnawSentTemp_Delete(), 1);
    DWORD count = 0;
    ASSERT_TRUE(GnawReadRec_Num(TEMP_LIB, "Sent", &count));
    EXPECT_EQ(count, 13u);
    EXPECT_EQ(Sent(TEMP_LIB, 1), "0 Sentence 85.");
    EXPECT_EQ(Sent(TEMP_LIB, 13), "12 Sentence 97.");
    int size = 0;
    ASSERT_TRUE(GnawGwjmBaseSize_Read(TEMP_LIB, &size));
    EXPECT_EQ(size, 26);  // recounted: two words each
}

// 96 sentences are one short of the range's end. The trimming then does nothing at all instead of
// cutting what it can, and the bytes stay as they were. A missing library gives the same 0.
TEST_F(TempTest, ALibraryShortOfTheRangeIsLeftAlone) {
    Library(TEMP_LIB, 96);
    std::string before = TestHostFile_Read(TEMP_LIB);
    EXPECT_EQ(GnawSentTemp_Delete(), 0);
    EXPECT_EQ(TestHostFile_Read(TEMP_LIB), before);
    FileExist_Delete(TEMP_LIB);
    EXPECT_EQ(GnawSentTemp_Delete(), 0);
}

TEST_F(TempTest, TheRunnerTrimsTheLibraryTheSettingNames) {
    std::string other = RELEASE_DEBUG "\\Sentence\\T100.vub";
    Library(other, 100);
    std::string ini = TestProgram_Path("", "QivDev.ini");
    // The setting holds a bare file name; the library is found in the Debug folder's Sentence
    // folder.
    ASSERT_TRUE(TestHostFile_Write(ini, TestHostFile_Read(ini) + GNAW_TEMP_SETTING " = T100.vub\r\n"));
    DevtoolRun run = Devtool_Run(dir_.host, {"GnawSentTemp_Delete"});
    EXPECT_EQ(run.out, "result = 1\n") << run.err;
    DWORD count = 0;
    ASSERT_TRUE(GnawReadRec_Num(other.c_str(), "Sent", &count));
    EXPECT_EQ(count, 13u);
    // Of 100 sentences the last one kept is 97, not 100. The range is fixed at 85 to 97, and what
    // follows it is cut as well as what comes before.
    EXPECT_EQ(Sent(other, 13), "12 Sentence 97.");
}

namespace {

// Starts with the download edition's files at the target time, so a test's problems are the files
// it moves itself, plus the missing trial edition.
class UnitTest : public ReleaseTest {
protected:
    // The target is read after the files are written and before their times are set, because
    // adding files can change the time of the folder it is taken from.
    void SetUp() override {
        ReleaseTest::SetUp();
        // The download edition's files; its trial folder is missing.
        const char* files[] = {"\\Q012信息.txt", "\\Qiv\\Qiv", "\\Qiv\\Sentence\\N012L01.vub", "\\Qiv\\User\\QivUse00.dat",
                               "\\Qiv\\Module\\Vub.cfg"};
        for (const char* file : files) ASSERT_TRUE(TestHostFile_Write(RELEASE_DOWN + std::string(file), "x"));
        // The missing trial counts as one problem in every run on the download edition, and no
        // repair removes it. That is why a mended edition still gives 1 below.
        std::filesystem::remove_all(TestHost_Path(RELEASE_TRIAL));
        // Each file in order; each test moves those it needs.
        target_ = Target(RELEASE_DOWN "\\Qiv");
        for (const char* file : files) Stamp_Set(RELEASE_DOWN + std::string(file), target_);
    }
    // Date and time in one string, as in "2020.01.02 10:20:30". Stamp_Set and Moved rely on these
    // fixed positions.
    std::string target_;
    // The target: the program folder's time.
    std::string Target(const std::string& program) {
        // Ten characters of date and eight of time, each with its closing zero.
        char date[11], time[9];
        EXPECT_TRUE(FileDirGetDate_Time(program.c_str(), date, time));
        return std::string(date) + " " + time;
    }
    std::string Report() { return TestHostFile_Read(TestProgram_Path("Temp", "zzzRUnit.txt")); }
    // Cuts the stamp at the space at index 10. The ASSERT ends only this helper, not the test that
    // called it, so the path is printed to tell which file failed.
    static void Stamp_Set(const std::string& path, const std::string& stamp) {
        ASSERT_TRUE(FileSetLastDate_Time(path.c_str(), stamp.substr(0, 10).c_str(), stamp.substr(11).c_str())) << path;
    }
    static std::string Stamp_Get(const std::string& path) {
        char date[11], time[9];
        EXPECT_TRUE(FileGetLastDate_Time(path.c_str(), date, time));
        return std::string(date) + " " + time;
    }
    // The target time with its minutes (at 15) or its seconds (at 18) moved.
    static std::string Moved(const std::string& target, size_t at) {
        // Turns the digit into 0, or into 1 if it was 0, so the result always differs and stays a
        // valid time. At 15, 10:27:30 becomes 10:20:30; at 18, 10:20:35 becomes 10:20:30.
        std::string moved = target;
        moved[at] = moved[at] == '0' ? '1' : '0';
        return moved;
    }
};

}  // namespace

TEST_F(UnitTest, FilesOfAnotherMinuteAreReportedAndSetOnRepair) {
    const std::string target = target_;
    Stamp_Set(RELEASE_DOWN "\\Q012信息.txt", Moved(target, 18));  // only the seconds: in order
    Stamp_Set(RELEASE_DOWN "\\Qiv\\Qiv", "2020.01.02 10:20:30");
    Stamp_Set(RELEASE_DOWN "\\Qiv\\Sentence\\N012L01.vub", Moved(target, 15));
    std::string user = RELEASE_DOWN "\\Qiv\\User\\QivUse00.dat";
    Stamp_Set(user, "2021.11.12 08:09:10");
    ASSERT_EQ(chmod(TestHost_Path(user).c_str(), 0444), 0);  // read-only: still set
    const std::string before = ReleaseTree_Stamp();
    unsigned int problems = 0;
    // The folder is given with a closing backslash here and without one below; both forms are
    // taken.
    EXPECT_EQ(SoftRipeUnitFile_Date(RELEASE_DOWN "\\", "zzzRUnit.txt", &problems, 0), 1);
    // Three files of another minute and the missing trial make 4. The information text differs
    // only in its seconds and is not counted.
    EXPECT_EQ(problems, 4u);
    EXPECT_EQ(ReleaseTree_Stamp(), before);
    std::string golden = ReleaseGolden_Read("unit_down.txt");
    // The target depends on when the test runs, so the golden text holds marks in place of the two
    // times that follow from it. A mark that is missing makes replace throw, so each has to stay
    // in the golden file.
    for (const auto& [mark, text] : {std::pair{std::string("TARGET-TIME"), target},
                                     std::pair{std::string("MINUTE-TIME"), Moved(target, 15)}})
        golden.replace(golden.find(mark), mark.size(), text);
    EXPECT_EQ(Report(), golden);
    EXPECT_EQ(SoftRipeUnitFile_Date(RELEASE_DOWN, "zzzRUnit.txt", &problems, 1), 1);
    // Mended files still count, so the repair gives the same number as the look before it.
    EXPECT_EQ(problems, 4u);
    EXPECT_NE(Report().find("2021.11.12 08:09:10  ——已修补\r\n"), std::string::npos) << Report();
    EXPECT_NE(Report().find(" ——检查加修补\r\n"), std::string::npos);
    for (const char* file : {"\\Qiv\\Qiv", "\\Qiv\\Sentence\\N012L01.vub", "\\Qiv\\User\\QivUse00.dat"})
        EXPECT_EQ(Stamp_Get(RELEASE_DOWN + std::string(file)), target) << file;
    // The repair had to lift the read-only mark to set the time, and it does not put it back.
    EXPECT_EQ(GetFileAttributesA(user.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    // A file that was in order is not touched: it keeps its own seconds instead of taking the
    // target's.
    EXPECT_EQ(Stamp_Get(RELEASE_DOWN "\\Q012信息.txt"), Moved(target, 18));
    // Only the missing trial is left.
    EXPECT_EQ(SoftRipeUnitFile_Date(RELEASE_DOWN, "zzzRUnit.txt", &problems, 0), 1);
    EXPECT_EQ(problems, 1u);
    EXPECT_NE(Report().find("】\r\n  （一样）\r\n\r\n  >>没找到试用版(" RELEASE_TRIAL ")？\r\nzError=1 ——有点问题哦？\r\n\r\n"), std::string::npos) << Report();
}

TEST_F(UnitTest, AFileWhoseTimeCannotBeSetIsSaidSo) {
    std::string held = RELEASE_DOWN "\\Qiv\\Qiv";
    Stamp_Set(held, "2020.01.02 10:20:30");
    HANDLE file = INVALID_HANDLE_VALUE;
    // The open handle makes setting the time fail. The old time is set before this, while the file
    // is still free.
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(held.c_str(), &file));
    unsigned int problems = 0;
    // A file that cannot be mended does not stop the run: the call returns 1, and the report says
    // so on that file's line.
    EXPECT_EQ(SoftRipeUnitFile_Date(RELEASE_DOWN, "zzzRUnit.txt", &problems, 1), 1);
    BaseFile_Close(file);
    EXPECT_NE(Report().find("Qiv             2020.01.02 10:20:30  ——未能修补？\r\n"), std::string::npos) << Report();
    EXPECT_EQ(Stamp_Get(held), "2020.01.02 10:20:30");
}

TEST_F(UnitTest, ABoxedEditionTakesDiscOnesTimeAndLooksAtEachDisc) {
    // Taken from disc 1 and not from target_, which belongs to the download edition.
    std::string target = Target(RELEASE_CD1 "\\Qiv");
    ASSERT_TRUE(TestHostFile_Write(RELEASE_CD1 "\\Qiv\\Qiv", "x"));
    ASSERT_TRUE(TestHostFile_Write(RELEASE_CD2 "\\Qiv\\Qiv", "x"));
    Stamp_Set(RELEASE_CD1 "\\Qiv\\Qiv", target);
    Stamp_Set(RELEASE_CD2 "\\Qiv\\Qiv", "2020.01.02 10:20:30");
    unsigned int problems = 0;
    EXPECT_EQ(SoftRipeUnitFile_Date("F:\\盒装版", "zzzRUnit.txt", &problems, 0), 1);
    // Only the file on disc 2 is out of order. The trial folder is missing here too, but a boxed
    // edition is not asked for one.
    EXPECT_EQ(problems, 1u);
    EXPECT_NE(Report().find("·目标文件生成日期(Qiv)：" + target + "\r\n"), std::string::npos);
    // The boxed folder and each disc get a section of their own, in this order, and a section
    // without problems says that all is the same.
    EXPECT_NE(Report().find("【F:\\盒装版】\r\n  （一样）\r\n\r\n【" RELEASE_CD1 "】\r\n  （一样）\r\n\r\n【" RELEASE_CD2
                            "】\r\n  >>  1. Qiv             2020.01.02 10:20:30\r\n\r\nzError=1"),
              std::string::npos)
        << Report();
}

TEST_F(UnitTest, TheDebugFolderIsRefusedAndTheRunnerWritesTheReport) {
    // The refusal opens a message box, so the answer is queued first.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    unsigned int problems = 9;
    // The folder is recognised in other letter case too. The refusal comes before the work: even
    // in repair mode no report is written, and the count is cleared from 9 to 0.
    EXPECT_EQ(SoftRipeUnitFile_Date("f:\\qiv\\DEBUG", "zzzRUnit.txt", &problems, 1), 0);
    EXPECT_EQ(problems, 0u);
    EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]统一文件生成日期");
    EXPECT_EQ(PlatBoxRecords_Get().back().text, "路径 f:\\qiv\\DEBUG 就算了。");
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzRUnit.txt")));
    EXPECT_EQ(SoftRipeUnitFile_Date("", "zzzRUnit.txt", &problems, 0), 0);
    Stamp_Set(RELEASE_DOWN "\\Qiv\\Qiv", "2020.01.02 10:20:30");
    const std::string before = ReleaseTree_Stamp();
    DevtoolRun run = Devtool_Run(dir_.host, {"SoftRipeUnitFile_Date", RELEASE_DOWN, "zzzRUnit.txt", "0"});
    EXPECT_EQ(run.code, 0) << run.err;
    // The moved file and the missing trial make 2.
    EXPECT_NE(run.out.find("count = 2\n"), std::string::npos) << run.out;
    EXPECT_EQ(ReleaseTree_Stamp(), before);
    // The output of the repair is not looked at; the look after it shows the effect, with the
    // count down from 2 to the 1 for the missing trial.
    run = Devtool_Run(dir_.host, {"SoftRipeUnitFile_Date", RELEASE_DOWN, "zzzRUnit.txt", "1"});
    run = Devtool_Run(dir_.host, {"SoftRipeUnitFile_Date", RELEASE_DOWN, "zzzRUnit.txt", "0"});
    EXPECT_NE(run.out.find("count = 1\n"), std::string::npos) << run.out;
}
