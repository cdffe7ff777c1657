// The sentence export of an edition folder, and the trial and gift
// editions' libraries compared with the download edition's.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/file/base_file.h"
#include "library/gnaw_para.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/release/release_fixture.h"
#include "tests/release/ripe_tree.h"
#include "tools/release/gnaw_out.h"
#include "tools/release/ripe_same.h"
#include "tools/release/soft_ripe.h"

namespace {

// Both export tests share the one library built here and compare the text with the same golden
// file, L01_export.txt. A change to any sentence or title below therefore has to go into that file
// too.
class OutTest : public ReleaseTest {
protected:
    // A library with titles and the sentences given, its size 9 words.
    std::string Library(const std::string& folder) {
        // The export takes its file name from here: L01.vub comes out as L01.txt, which is the
        // name both tests read back.
        std::string path = folder + "\\L01.vub";
        EXPECT_TRUE(ReleaseLib_Make(path, 12, 1));
        EXPECT_TRUE(GnawGwjmBasePara_Save(path.c_str(), "英文标题", "Lesson One"));
        EXPECT_TRUE(GnawGwjmBasePara_Save(path.c_str(), "中文标题", "第一课"));
        EXPECT_TRUE(GnawGwjmBaseSize_Save(path.c_str(), 9));
        // Record numbers run from 1 and sentence numbers from 0. The four sentences differ in how
        // they meet the titles and translations: one equal to both titles, one with the English
        // title but another translation, one with the placeholder for a translation not yet there,
        // and one with an empty translation.
        EXPECT_TRUE(ReleaseSent_Put(path, 1, 0, "Lesson One", "第一课"));
        EXPECT_TRUE(ReleaseSent_Put(path, 2, 1, "Lesson One", "另一课"));
        EXPECT_TRUE(ReleaseSent_Put(path, 3, 2, "Hello.", "(译文暂无)"));
        EXPECT_TRUE(ReleaseSent_Put(path, 4, 3, "Bye.", "", 4));
        return path;
    }
};

}  // namespace

TEST_F(OutTest, AnEditionFolderIsExportedBesideItself) {
    Library(std::string(RELEASE_TRIAL) + "\\Qiv\\Sentence");
    ASSERT_EQ(GnawOpusSentOutputTo_Text(RELEASE_TRIAL), 1);
    // The text goes into a folder whose name ends in TXT, next to the edition folder and not
    // inside it, so an export adds nothing to the edition.
    EXPECT_EQ(TestHostFile_Read("F:\\官方软件\\试用版\\Qiv012TXT\\L01.txt"), ReleaseGolden_Read("L01_export.txt"));
    EXPECT_EQ(GnawOpusSentOutputTo_Text("F:\\官方软件\\试用版\\Nowhere"), 0);
    // A gift edition needs its "\QivGift".
    EXPECT_EQ(GnawOpusSentOutputTo_Text(RELEASE_GIFT), 0);
}

TEST_F(OutTest, TheDebugFolderIsRefusedButItsSubFolderIsExported) {
    Library(std::string(RELEASE_DEBUG) + "\\Sentence");
    // The refusal opens a message box, so its answer has to be queued before the call. The path is
    // written with a small "debug" on purpose: the refusal ignores case, while the box shows the
    // path as it was passed.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(GnawOpusSentOutputTo_Text("F:\\Qiv\\debug"), 0);
    PlatHeadlessModal box;
    ASSERT_TRUE(PlatHeadless_ModalLast(&box));
    EXPECT_EQ(box.caption, std::string("[提示]一辑句库的句子输出成文本"));
    EXPECT_EQ(box.text, std::string("路径 F:\\Qiv\\debug 就算了。"));
    // The refusal comes before any output; the later export to the same path shows that the name
    // checked here is the right one.
    EXPECT_FALSE(TestHostFile_Exists("F:\\Qiv\\DeTXT\\L01.txt"));
    ASSERT_TRUE(ReleaseDir_Make("F:\\Qiv\\Debug\\Part"));
    // Part holds no library of its own. The text that comes out is that of the library in the
    // Debug folder above it, and it lands in DeTXT beside Debug.
    EXPECT_EQ(GnawOpusSentOutputTo_Text("F:\\Qiv\\Debug\\Part"), 1);
    EXPECT_EQ(TestHostFile_Read("F:\\Qiv\\DeTXT\\L01.txt"), ReleaseGolden_Read("L01_export.txt"));
}

namespace {

// Each comparison runs three times on the same folders: a look, a repair, and a second look. The
// reports are compared whole, so an extra or repeated entry fails as surely as a missing one.
class SameTest : public ReleaseTest {
protected:
    // Libraries made with the same volume start out alike, so a test makes a pair differ by
    // changing one of them afterwards.
    std::string Lib(const std::string& folder, const char* name, int volume) {
        std::string path = folder + "\\Qiv\\Sentence\\" + name;
        EXPECT_TRUE(ReleaseLib_Make(path, volume, 1));
        return path;
    }
    // Runs a comparison into a report of its own; gives the report's lines.
    template <typename Compare>
    std::string Report(Compare compare, unsigned int* problems) {
        // The checks write to a report that is already open, so the helper opens and closes it
        // around the call. It is closed before it is read back. The check has to return 1 even
        // when it finds problems; those show only in the count and the text.
        HANDLE report;
        char path[SOFT_RIPE_PATH_SIZE];
        EXPECT_EQ(SoftRipeReport_Open("zzzSame.txt", &report, path), 1);
        EXPECT_EQ(compare(report, problems), 1);
        BaseFile_Close(report);
        return TestHostFile_Read(path);
    }
    // Bytes and times of a file, to see it untouched.
    std::string Stamp(const std::string& path) {
        // The time is part of the stamp because a copy with equal bytes would otherwise pass as
        // untouched. A missing file gives "none", so a file that appears or vanishes between two
        // stamps shows up as well.
        std::string host = TestHost_Path(path);
        if (!std::filesystem::exists(host)) return "none";
        struct stat status;
        stat(host.c_str(), &status);
        return TestHostFile_Read(path) + std::to_string((long long)status.st_mtime);
    }
};

}  // namespace

TEST_F(SameTest, TheTrialEditionsLibrariesAreTheDownloadEditions) {
    // A is in both editions, B only in the download edition and C only in the trial. The expected
    // report names A and C but not B: the check starts from the trial's libraries, and one the
    // trial lacks is no problem.
    std::string down = Lib(RELEASE_DOWN, "A.vub", 12), trial = Lib(RELEASE_TRIAL, "A.vub", 12);
    std::string extra = Lib(RELEASE_TRIAL, "C.vub", 12);
    Lib(RELEASE_DOWN, "B.vub", 12);
    // The two copies of A were made alike; the older time on the trial's copy is what sets them
    // apart.
    ReleaseFile_Older(trial);
    std::string before = Stamp(trial), extraBefore = Stamp(extra);
    std::string cPath = std::string(RELEASE_DOWN) + "\\Qiv\\Sentence\\C.vub";
    std::string expected = ReleaseLines({"  >>试用版的句库跟下载版不一致(4)？", "",
                                         "  >>原句库" + cPath + "没找到？", ""});
    // No run below gives 9, so the counts 2, 2, 1 and 0 prove that each run sets the number afresh
    // and does not add to it.
    unsigned int problems = 9;
    auto check = [&](int mode) {
        // Fits the check to the two arguments Report passes. The inner lambda copies mode, since
        // it is called after the outer one has returned and its parameter is gone. Mode 0 only
        // looks, mode 1 repairs.
        return [=](HANDLE report, unsigned int* count) { return SoftRipeTastGnaw_Same(report, RELEASE_DOWN, count, mode); };
    };
    EXPECT_EQ(Report(check(0), &problems), expected);
    EXPECT_EQ(problems, 2u);
    EXPECT_EQ(Stamp(trial), before);
    // A repaired problem keeps its line, gains the note that it was copied, and still counts. The
    // entry for C stays as it was, because there is nothing to copy from.
    EXPECT_EQ(Report(check(1), &problems),
              ReleaseLines({"  >>试用版的句库跟下载版不一致(4)？  ——已拷贝。", "", "  >>原句库" + cPath + "没找到？", ""}));
    EXPECT_EQ(problems, 2u);
    EXPECT_EQ(Stamp(extra), extraBefore);
    // Copying goes from the download edition to the trial only; a library found just in the trial
    // is not carried back.
    EXPECT_FALSE(TestHostFile_Exists(cPath));
    // Only the library missing in the download edition is left.
    EXPECT_EQ(Report(check(0), &problems), ReleaseLines({"  >>原句库" + cPath + "没找到？", ""}));
    EXPECT_EQ(problems, 1u);
    // Nothing but a download edition has a trial edition.
    EXPECT_EQ(Report([](HANDLE r, unsigned int* c) { return SoftRipeTastGnaw_Same(r, RELEASE_CD1, c, 1); }, &problems), "");
    EXPECT_EQ(problems, 0u);
    unsigned int one = 5;
    // With the first library missing, the single comparison returns 0 and still clears the count,
    // so a caller does not carry on with the old 5.
    EXPECT_EQ(SoftRipeOneGnaw_Comp(INVALID_HANDLE_VALUE, "F:\\nowhere.vub", down.c_str(), &one, 1), 0);
    EXPECT_EQ(one, 0u);
}

TEST_F(SameTest, GiftLibrariesAreTheDownloadEditionsOfTheirVolumes) {
    std::string gift = Lib(RELEASE_GIFT, "G.vub", 12);
    Lib(RELEASE_DOWN, "G.vub", 12);
    // Volume 40 has no download edition here. Two such libraries are made to show that each gets
    // its own entry.
    Lib(RELEASE_GIFT, "H1.vub", 40);
    Lib(RELEASE_GIFT, "H2.vub", 40);
    // Only the gift's copy of G is made older, which gives the entry about differing dates.
    ReleaseFile_Older(gift);
    ASSERT_TRUE(ReleaseDir_Make(std::string(RELEASE_GIFT) + "\\课程信息"));
    ASSERT_TRUE(TestHostFile_Write(std::string(RELEASE_DOWN) + "\\Q012信息.txt", "info\r\n"));
    std::string giftInfo = std::string(RELEASE_GIFT) + "\\课程信息\\Q012信息.txt";
    std::string downLib = std::string(RELEASE_DOWN) + "\\Qiv\\Sentence\\G.vub";
    // Builds the whole expected report. The note goes only to the two entries a repair can mend,
    // the date of G and the information text; H1 and H2 read the same in both modes. That makes
    // four entries, the count expected from the look and from the repair.
    auto lines = [&](const char* copied) {
        return ReleaseLines({gift, downLib, std::string("  >>赠品的句库跟下载版文件日期不一致？") + copied, "", giftInfo,
                             std::string("  >>赠品的句库信息没找到？") + copied, "",
                             "  >>句库F:\\Qiv_赠品\\Qiv\\Sentence\\H1.vub没找着其下载版？", "",
                             "  >>句库F:\\Qiv_赠品\\Qiv\\Sentence\\H2.vub没找着其下载版？", ""});
    };
    auto check = [&](int mode) {
        return [=](HANDLE report, unsigned int* count) { return SoftRipeGiftGnaw_Same(report, RELEASE_GIFT, count, mode); };
    };
    unsigned int problems = 9;
    std::string before = Stamp(gift);
    EXPECT_EQ(Report(check(0), &problems), lines(""));
    EXPECT_EQ(problems, 4u);
    EXPECT_EQ(Stamp(gift), before);
    EXPECT_FALSE(TestHostFile_Exists(giftInfo));
    EXPECT_EQ(Report(check(1), &problems), lines("  ——已拷贝。"));
    EXPECT_EQ(problems, 4u);
    // The missing text was fetched from the download edition's root into the gift's own
    // information folder.
    EXPECT_EQ(TestHostFile_Read(giftInfo), "info\r\n");
    // The two libraries without a download edition stay, one entry each.
    EXPECT_EQ(Report(check(0), &problems),
              ReleaseLines({"  >>句库F:\\Qiv_赠品\\Qiv\\Sentence\\H1.vub没找着其下载版？", "",
                            "  >>句库F:\\Qiv_赠品\\Qiv\\Sentence\\H2.vub没找着其下载版？", ""}));
    EXPECT_EQ(problems, 2u);
    unsigned int some = 5;
    // Z.vub is in neither edition. As with the trial comparison, the result is 0 and the count is
    // cleared.
    EXPECT_EQ(SoftRipeOneGift_Comp(INVALID_HANDLE_VALUE, RELEASE_GIFT, "Z.vub", &some, 1), 0);
    EXPECT_EQ(some, 0u);
}
