// The release tools as a developer starts them: qiv_devtool on a program
// folder whose F: and I: hold the fixture release tree.
#include <gtest/gtest.h>

#include <string>

#include "library/gnaw_para.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/release/release_fixture.h"

namespace {

// Each test drives the tool through its command line and judges it by exit code, printed text and
// the files it leaves, not by calling the functions.
class RunnerTest : public ReleaseTest {
protected:
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(dir_.host, args); }
};

}  // namespace

// An output is printed even when the call fails, as an empty value before "result = 0". Spaces
// that pad a value are printed too, so the star label keeps its eight.
TEST_F(RunnerTest, NamesAndPathsArePrinted) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"GnawOpusGustFile_Take", "509", "1"}, "name = N509L00.vub\nresult = 1\n"},
        {{"GnawOpusGustFile_Take", "537", "1"}, "name = \nresult = 0\n"},
        {{"SoftRipePathOpus_Take", "D:\\下载版\\012_x\\Qiv012ab"}, "volume = 12\nresult = 1\n"},
        {{"SoftRipeTastPath_Take", "D:\\下载版\\012_x\\Qiv012ab"}, "trial = D:\\试用版\\Qiv012s\nresult = 1\n"},
        {{"GnawStarSize_Take", "1000"}, "label = ★        \nresult = 1\n"},
        {{"SoftRipeDownPath_Take", "12"}, "folder = \nresult = 0\n"},
    };
    for (const Case& c : cases) {
        DevtoolRun run = Run(c.args);
        EXPECT_EQ(run.out, c.out) << c.args[0];
        // The exit code turns the result round, in the shell's manner: result 1 ends with 0,
        // result 0 with 1.
        EXPECT_EQ(run.code, c.out.find("result = 1") != std::string::npos ? 0 : 1) << c.args[0];
    }
}

TEST_F(RunnerTest, TheVolumeToolsAnswerTheirQuestionAndWriteTheirReports) {
    std::string path = ReleaseLesson_Make(12, 1);
    ASSERT_TRUE(ReleaseWord_Put(path, 1, {0, 0, "Zorb", "", "Zorbs", true, false}, 1));
    std::string before = TestHostFile_Read(path);
    DevtoolRun no = Run({"GnawOpusAutoTear_Chin", "12"});
    EXPECT_EQ(no.code, 1);
    // With no answer supplied the question counts as refused: the text goes to the error stream,
    // the exit code is 1 and the lesson file keeps its bytes.
    EXPECT_NE(no.err.find("真的要删掉这些词重新拆分？"), std::string::npos) << no.err;
    EXPECT_EQ(TestHostFile_Read(path), before);
    // This one only writes a report about the same lesson, so it asks nothing and needs no answer.
    DevtoolRun rest = Run({"GnawOpusTearRest_Text", "12"});
    EXPECT_EQ(rest.code, 0);
    EXPECT_NE(rest.out.find("zzzATear.txt"), std::string::npos) << rest.out;
    EXPECT_NE(TestHostFile_Read(TestProgram_Path("Temp", "zzzATear.txt")).find("  1 01    1  1  Zorbs\r\n"),
              std::string::npos);
    DevtoolRun wave = Run({"GnawWordWaveCopy_Test", path});
    EXPECT_EQ(wave.out, "flag = 1\nmessage = 单词基本上都有词音。(100％)\nresult = 1\n");
}

TEST_F(RunnerTest, TheOverviewAndTheExportRunOnTheMappedDrives) {
    std::string library = std::string(RELEASE_DOWN) + "\\Qiv\\Sentence\\L01.vub";
    ASSERT_TRUE(ReleaseLib_Make(library, 12, 1));
    // Must be saved before the list is made, as the overview takes "样例课程" from the library into
    // its row for volume 012.
    ASSERT_TRUE(GnawGwjmBasePara_Save(library.c_str(), "分类", "样例课程"));
    ASSERT_TRUE(GnawGwjmBaseSize_Save(library.c_str(), 0));
    // The same call found no folder in the first test, where no library had been made for volume
    // 12.
    DevtoolRun down = Run({"SoftRipeDownPath_Take", "12"});
    EXPECT_EQ(down.out, std::string("folder = ") + RELEASE_DOWN + "\nresult = 1\n");
    DevtoolRun list = Run({"GnawOpusList_Text"});
    EXPECT_EQ(list.code, 0);
    EXPECT_NE(TestHostFile_Read("F:\\官方软件\\Lexamo一览表.txt").find("  1. 012辑  样例课程"), std::string::npos);
    DevtoolRun debug = Run({"GnawOpusSentOutputTo_Text", RELEASE_DEBUG});
    EXPECT_EQ(debug.code, 1);
    // The text of the refusing box reaches the developer on the error stream.
    EXPECT_NE(debug.err.find("路径 F:\\Qiv\\Debug 就算了。"), std::string::npos) << debug.err;
    DevtoolRun out = Run({"GnawOpusSentOutputTo_Text", RELEASE_DOWN});
    EXPECT_EQ(out.code, 0);
    // The export goes to a folder of its own named after the volume, where "L01.vub" becomes
    // "L01.txt".
    EXPECT_TRUE(TestHostFile_Exists("F:\\官方软件\\下载版\\012_x\\Qiv012TXT\\L01.txt"));
}
