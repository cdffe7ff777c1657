// The release checks' common ground: volumes and trial folders read from
// paths, the debug folder's refusal, the edition's folders and the report
// layout.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/release/release_fixture.h"
#include "tools/release/soft_ripe.h"

// Every path here gets result 1, even the empty one, so a caller learns of a missing volume from
// the 0 in the output and not from the result. Three digits need something after them: "F:\Q1234"
// gives 123, "F:\Q123" gives 0.
TEST(RipePathTest, TheFirstThreeDigitsNameTheVolume) {
    struct Case {
        const char* path;
        int volume;
    } cases[] = {
        {"D:\\下载版\\012_x\\Qiv012ab", 12},
        {"D:\\下载版\\617_y\\Qiv617ab\\Qiv\\Sentence\\N617L01.vub", 617},
        {"F:\\x\\L12345.vub", 0},        // a library file name's digits
        {"F:\\x\\L12345.VUB", 0},        // in any letter case
        {"F:\\x\\L123456789.vub", 123},  // the dot lies 9 characters after the digits
        {"F:\\x\\L123.txt", 123},
        {"F:\\盒装版\\CD1", 0},
        {"", 0},
        {"F:\\Q12", 0},
        {"F:\\Q123", 0},  // three digits at the very end
        {"F:\\Q1234", 123},
    };
    for (const auto& c : cases) {
        int volume = -1;
        EXPECT_EQ(SoftRipePathOpus_Take(c.path, &volume), 1) << c.path;
        EXPECT_EQ(volume, c.volume) << c.path;
    }
}

// Result 1 with an empty trial means an accepted folder for which no trial folder is named; 0
// means the path gives no answer. The part before "下载版" is kept and the volume number goes into
// the new name, while "下载版\01" fails for want of a third digit.
TEST(RipePathTest, ADownloadEditionNamesItsTrialFolder) {
    struct Case {
        const char* folder;
        int result;
        const char* trial;
    } cases[] = {
        {"D:\\下载版\\012_x\\Qiv012ab", 1, "D:\\试用版\\Qiv012s"},
        {"F:\\官方软件\\下载版\\012_x\\Qiv012ab  ", 1, "F:\\官方软件\\试用版\\Qiv012s"},
        {"D:\\下载版\\01", 0, ""},
        {"D:\\下载版", 0, ""},
        {"D:\\x\\Qiv012ab", 0, ""},
        {"D:\\盒装版\\CD1", 1, ""},
        {"D:\\下载版\\盒装版\\CD1", 1, ""},
        {"D:\\Qiv_赠品", 1, ""},
        {"F:\\Qiv\\Debug\\x", 1, ""},
    };
    for (const auto& c : cases) {
        // Starts filled, so the empty strings expected below show that the call clears the buffer.
        char trial[SOFT_RIPE_PATH_SIZE] = "x";
        EXPECT_EQ(SoftRipeTastPath_Take(c.folder, trial), c.result) << c.folder;
        EXPECT_STREQ(trial, c.trial) << c.folder;
    }
}

// A boxed disc has its library folders below "Qiv", the debug folder directly below itself, so
// SoftRipeSubDir_Take must recognise the debug folder, in any letter case, before it joins the
// parts.
TEST(RipePathTest, EditionFoldersAndDiscs) {
    char out[SOFT_RIPE_PATH_SIZE];
    EXPECT_EQ(SoftRipeSubDir_Take("F:\\盒装版\\CD2", "Sentence", out), 1);
    EXPECT_STREQ(out, "F:\\盒装版\\CD2\\Qiv\\Sentence");
    EXPECT_EQ(SoftRipeSubDir_Take("f:\\qiv\\DEBUG", "Module", out), 1);
    EXPECT_STREQ(out, "f:\\qiv\\DEBUG\\Module");
    // A folder of 300 characters is refused and out is emptied, so neither a cut path nor the
    // answer of the call before remains in it.
    EXPECT_EQ(SoftRipeSubDir_Take(std::string(300, 'a').c_str(), "Temp", out), 0);
    EXPECT_STREQ(out, "");
    // A library folder anywhere inside the debug folder is the debug folder's own.
    EXPECT_EQ(SoftRipeSentDir_Take("F:\\Qiv\\Debug\\x", out), 1);
    EXPECT_STREQ(out, "F:\\Qiv\\Debug\\Sentence");
    EXPECT_EQ(SoftRipeSentDir_Take("F:\\盒装版\\CD2", out), 1);
    EXPECT_STREQ(out, "F:\\盒装版\\CD2\\Qiv\\Sentence");
    struct Case {
        const char* path;
        int disc;
    } discs[] = {{"F:\\盒装版\\CD1", 1}, {"F:\\盒装版\\CD9\\Qiv", 9}, {"F:\\盒装版\\CD0", 0}, {"F:\\盒装版", 0}};
    for (const auto& c : discs) {
        // 0 stands for no disc, so "CD0" and a path without a disc folder answer alike; -1 would
        // show an output never written.
        int disc = -1;
        SoftRipeDisc_Take(c.path, &disc);
        EXPECT_EQ(disc, c.disc) << c.path;
    }
    EXPECT_EQ(SoftRipeDebug_Same("f:\\QIV\\debug"), 1);
    EXPECT_EQ(SoftRipeDebug_Same("F:\\Qiv\\Debug\\x"), 0);
    // Compared as the file layer reads it, dots resolved.
    EXPECT_EQ(SoftRipeDebug_Same("F:\\x\\..\\y\\..\\Qiv\\.\\Debug"), 1);
    EXPECT_EQ(SoftRipeDebug_Same("F:\\Qiv\\Debug\\x\\.."), 1);
    EXPECT_EQ(SoftRipeDebug_Same("F:\\..\\Qiv\\Debug"), 0);  // names nothing at all
    EXPECT_EQ(SoftRipeDebug_Within("F:\\Qiv\\Debug\\x"), 1);
    // Of these two modes 1 repairs and 2 does not, so a mode is not to be tested as merely
    // nonzero.
    EXPECT_EQ(SoftRipeMode_Mend(1), 1);
    EXPECT_EQ(SoftRipeMode_Mend(2), 0);
}

class RipeReportTest : public ReleaseTest {};

// A report name is a bare name: one that would lead out of "\Temp\" is
// refused, and nothing is made.
TEST_F(RipeReportTest, AReportNameWithAWayOutIsRefused) {
    for (const char* name : {"..\\rpt.txt", "a\\rpt.txt", "F:rpt.txt", "../rpt.txt"}) {
        HANDLE report = INVALID_HANDLE_VALUE;
        char path[SOFT_RIPE_PATH_SIZE] = "x";
        EXPECT_EQ(SoftRipeReport_Open(name, &report, path), 0) << name;
        EXPECT_EQ(report, INVALID_HANDLE_VALUE) << name;
        EXPECT_STREQ(path, "") << name;
    }
    // From "\Temp\" the name "..\rpt.txt" would land in the program folder itself, so that is
    // where a leaked file is looked for.
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("", "rpt.txt")));
}

TEST_F(RipeReportTest, TheDebugFolderItselfIsRefusedWithItsBox) {
    EXPECT_EQ(SoftRipeDebug_Refuse("F:\\Qiv\\Debug\\Sentence", "[提示]x", "路径 %s 就算了。"), 0);
    // No answer is queued for the first call, as a folder below the debug folder must pass without
    // a box.
    EXPECT_EQ(PlatHeadless_ModalCount(), 0);
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(SoftRipeDebug_Refuse("f:\\qiv\\debug", "[提示]x", "路径 %s 就算了吧。"), 1);
    ASSERT_EQ(PlatHeadless_ModalCount(), 1);
    PlatHeadlessModal box;
    ASSERT_TRUE(PlatHeadless_ModalLast(&box));
    // The box shows the path as the caller wrote it, in its own letter case.
    EXPECT_EQ(box.text, std::string("路径 f:\\qiv\\debug 就算了吧。"));
    EXPECT_EQ(box.caption, std::string("[提示]x"));
}

TEST_F(RipeReportTest, AReportHasItsTitleProblemsAndClosingCount) {
    struct Case {
        int mode;
        bool problems;
        const char* golden;
    } cases[] = {{1, true, "ripe_mend.txt"}, {0, false, "ripe_look.txt"}, {-1, true, "ripe_plain.txt"}};
    for (const Case& c : cases) {
        HANDLE file;
        char path[SOFT_RIPE_PATH_SIZE];
        ASSERT_EQ(SoftRipeReport_Open("zzzRipe.txt", &file, path), 1);
        EXPECT_EQ(std::string(path), TestProgram_Path("Temp", "zzzRipe.txt"));
        unsigned int count = 0;
        SoftRipeTitle_Write(file, "检查", c.mode);
        SoftRipeLine_Write(file, "○F:\\盒装版\\CD1");
        if (c.problems) {
            SoftRipeProblem_Write(file, "  >>配置文件 F:\\盒装版\\CD1\\Qiv\\Module\\Vub.cfg 没找到？", "", &count);
            // A problem counts with or without a note of its repair, so two calls give 2; the
            // title and plain lines never touch the count.
            SoftRipeProblem_Write(file, "  >>x", SOFT_RIPE_COPIED, &count);
        }
        SoftRipeEnd_Write(file, count);
        // Closed before the report is read back and before the next round opens the same name.
        BaseFile_Close(file);
        EXPECT_EQ(count, c.problems ? 2u : 0u);
        EXPECT_EQ(TestHostFile_Read(path), ReleaseGolden_Read(c.golden)) << c.golden;
    }
}

TEST_F(RipeReportTest, AReportThatCannotBeMadeGivesNoFile) {
    HANDLE file;
    ASSERT_EQ(SoftRipeReport_Open("zzzRipeToolongname.txt", &file, nullptr), 0);
    // The handle was never given a start value, so the failing call itself must have set it.
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
}
