// The developer's file compare on files under the mapped F:.
#include <gtest/gtest.h>

#include <string>

#include "core/dogs_dev_test.h"
#include "platform/headless/headless.h"
#include "tests/release/release_fixture.h"
#include "tools/release/file_comp.h"

namespace {

// Writes small files under the mapped folder, compares them with FileComp_Temp, and checks the
// returned flag together with the text left in zzzFComp.txt in the Temp folder. The report is the
// shared state: a comparison puts it on disk and Verdict reads it back from there, so Verdict
// belongs after the call it judges and before the next one.
#define COMP_A "F:\\比较\\a.dat"
#define COMP_B "F:\\比较\\b.dat"

class FileCompTest : public ReleaseTest {
protected:
    void SetUp() override {
        ReleaseTest::SetUp();
        ASSERT_TRUE(ReleaseDir_Make("F:\\比较"));
    }
    void Files_Put(const std::string& a, const std::string& b) {
        ASSERT_TRUE(TestHostFile_Write(COMP_A, a));
        ASSERT_TRUE(TestHostFile_Write(COMP_B, b));
    }
    // The verdict: the report's fourth line.
    std::string Verdict() {
        std::string report = TestHostFile_Read(TestProgram_Path("Temp", "zzzFComp.txt"));
        size_t at = 0;
        // A pass moves past one line and its two-byte line end, so three passes leave the position
        // on the first byte of line four.
        for (int line = 0; line < 3 && at != std::string::npos; line++) at = report.find("\r\n", at) + 2;
        return report.substr(at, report.find("\r\n", at) - at);
    }
};

TEST_F(FileCompTest, TheReportNamesBothFilesAndTheFirstDifference) {
    Files_Put("xbc", "abc");
    EXPECT_EQ(FileComp_Temp(COMP_A, COMP_B), 0);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzFComp.txt")), ReleaseGolden_Read("zzzFComp.txt"));
}

TEST_F(FileCompTest, EachVerdictAsTheFilesStand) {
    std::string block(500, 'a'), changed = block;
    // Both sides of each block boundary: blocks of 200, 200 and 100 bytes.
    for (int at : {199, 200, 399, 400, 499}) changed[at] = 'b';
    // In the expected texts 199 is the zero-based offset of the first changed byte, and (3 4) are
    // the sizes of the first and second file.
    struct Case {
        std::string a, b;
        int same;
        const char* verdict;
    } cases[] = {
        {"", "", 1, "C:\\>文件内容完全一致！√"},
        {block, block, 1, "C:\\>文件内容完全一致！√"},
        {block, changed, 0, "C:\\>有 5 个字节不相同？(nFirErr=199>4917248)"},
        {"abc", "abcd", 0, "  >>文件大小不等？(3 4)"},
    };
    for (const Case& c : cases) {
        Files_Put(c.a, c.b);
        EXPECT_EQ(FileComp_Temp(COMP_A, COMP_B), c.same) << c.verdict;
        EXPECT_EQ(Verdict(), c.verdict);
    }
}

TEST_F(FileCompTest, AMissingFileIsNamedTheSecondWhenBothAre) {
    ASSERT_TRUE(TestHostFile_Write(COMP_A, "abc"));
    EXPECT_EQ(FileComp_Temp(COMP_A, COMP_B), 0);
    EXPECT_EQ(Verdict(), "  >>文件" COMP_B "没找到？");
    // The arguments are swapped but the same name is expected: the message follows the missing
    // file, not its position in the call.
    EXPECT_EQ(FileComp_Temp(COMP_B, COMP_A), 0);
    EXPECT_EQ(Verdict(), "  >>文件" COMP_B "没找到？");
    EXPECT_EQ(FileComp_Temp("F:\\比较\\c.dat", "F:\\比较\\d.dat"), 0);
    EXPECT_EQ(Verdict(), "  >>文件F:\\比较\\d.dat没找到？");
}

TEST_F(FileCompTest, AFileIsTheSameAsItself) {
    ASSERT_TRUE(TestHostFile_Write(COMP_A, "abc"));
    EXPECT_EQ(FileComp_Temp(COMP_A, COMP_A), 1);
    EXPECT_EQ(Verdict(), "C:\\>文件内容完全一致！√");
}

TEST_F(FileCompTest, TheReportOpensWithEveryDeveloperFlagOff) {
    DogsDevFlags_TestSet(0);
    Files_Put("abc", "abc");
    // The viewer count is cumulative, so the test compares it with its value just before the call.
    int before = PlatHeadless_ViewerCount();
    EXPECT_EQ(FileComp_Temp(COMP_A, COMP_B), 1);
    EXPECT_EQ(PlatHeadless_ViewerCount(), before + 1);
}

}  // namespace
