// The library list check of an edition folder and the sync of one shipped
// file with its official copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "library/gnaw_food.h"
#include "tests/release/release_fixture.h"
#include "tools/release/ripe_book.h"
#include "tools/release/soft_ripe.h"

namespace {

// These end in a backslash so that a library's name can follow directly as a literal.
#define BOOK_CD1_SENT RELEASE_CD1 "\\Qiv\\Sentence\\"
#define BOOK_CD2_SENT RELEASE_CD2 "\\Qiv\\Sentence\\"
#define BOOK_DOWN_SENT RELEASE_DOWN "\\Qiv\\Sentence\\"

// A library list holding these names in this order.
void BookList_Make(const std::string& path, const std::vector<std::string>& names) {
    ASSERT_TRUE(GnawFoodCreate_File(path.c_str()));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    for (const std::string& name : names) {
        DWORD n = 0, count = 0, length = 0, start = 0;
        ASSERT_TRUE(DataAppendOne_Blank(file, 0, &n));
        // Asked again after the append, so that the count, record length and start fit the table
        // as it now stands.
        ASSERT_TRUE(Data_Stru(file, 0, &count, &length, &start));
        // Record n begins (n - 1) * length bytes after start; the 1 skips the record's first byte,
        // which stays as the blank append left it. The name is written without a terminator, and
        // the remainder of the record keeps its blanks.
        ASSERT_TRUE(BaseFile_Write(file, start + (n - 1) * length + 1, name.c_str(), (DWORD)name.size()));
    }
    BaseFile_Close(file);
}

void BookFile_Put(const std::string& path, const std::string& bytes) { ASSERT_TRUE(TestHostFile_Write(path, bytes)); }

class RipeBookTest : public ReleaseTest {
protected:
    // The list check's report lines for an edition folder.
    std::string BookReport(const char* folder, const char* curr, unsigned int* count, int* result) {
        HANDLE file = INVALID_HANDLE_VALUE;
        char path[SOFT_RIPE_PATH_SIZE];
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The open
        // call fills path, from which the finished report is read back after the handle is closed.
        EXPECT_EQ(SoftRipeReport_Open("zzzTBook.txt", &file, path), 1);
        *result = SoftRipeBook_Test(file, folder, curr, count);
        BaseFile_Close(file);
        return TestHostFile_Read(path);
    }
    std::string SyncReport(const char* name, const char* from, const char* to, int mode, unsigned int* count) {
        HANDLE file = INVALID_HANDLE_VALUE;
        char path[SOFT_RIPE_PATH_SIZE];
        EXPECT_EQ(SoftRipeReport_Open("zzzTSync.txt", &file, path), 1);
        // The sync is expected to return 1 even for differing or missing files. What it found
        // shows in the count and the report lines. Mode 0 just checks, mode 1 also copies.
        EXPECT_EQ(SoftRipeFile_Sync(file, name, from, to, count, mode), 1);
        BaseFile_Close(file);
        return TestHostFile_Read(path);
    }
};

TEST_F(RipeBookTest, ACleanListWritesItsHeadingTheCurrentLibraryAndAnEmptyLine) {
    BookList_Make(RELEASE_DOWN "\\Qiv\\Temp\\VubBook.dat", {"N012L01.vub", "N012L02.vub"});
    ASSERT_TRUE(ReleaseLib_Make(BOOK_DOWN_SENT "N012L01.vub", 12, 1));
    ASSERT_TRUE(ReleaseLib_Make(BOOK_DOWN_SENT "N012L02.vub", 12, 2));
    // Starts at 9 to show that the check sets the count itself and does not add to the caller's
    // value.
    unsigned int count = 9;
    int result = 0;
    // The name is given in another case than in the list. It must still match, and the report
    // keeps the list's spelling. The second library is found and is not the current one, so it
    // gets no line.
    std::string report = BookReport(RELEASE_DOWN, "n012l01.VUB", &count, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(report, ReleaseLines({"【句库清单库】(VubBook.dat)",
                                    "   1. N012L01.vub   ——找到！——是[当前选中句库]——是第一个！", ""}));
}

TEST_F(RipeBookTest, ProblemsOfTheListAreCountedAndFollowedByTheAdvice) {
    struct Case {
        const char* what;
        std::vector<std::string> listed;
        const char* curr;
        // A listed library that is missing, a current library that is not listed and one that is
        // not first count as one problem each. In the second case two of these meet, giving 2. A
        // missing library that is also the current one, in first place, counts once. The advice
        // line appears when the count is above 0, so the surplus library brings none.
        unsigned int count;
        std::vector<std::string> lines;
    } cases[] = {
        {"current second", {"N012L02.vub", "N012L01.vub"}, "N012L01.vub", 1,
         {"【句库清单库】(VubBook.dat)", "   2. N012L01.vub   ——找到！——是[当前选中句库]——不是第一个？",
          "  >>启动软件->选定课程->刷新->选第一个句库->确定", ""}},
        {"a listed library missing, the current one not listed",
         {"N012L01.vub", "N012L02.vub", "N012L09.vub"}, "N012L07.vub", 2,
         {"【句库清单库】(VubBook.dat)", "   3. N012L09.vub   ——没找到？", "  >>[当前选中句库]——没找着？",
          "  >>启动软件->选定课程->刷新->选第一个句库->确定", ""}},
        {"a missing current library first", {"N012L07.vub", "N012L01.vub", "N012L02.vub"}, "N012L07.vub", 1,
         {"【句库清单库】(VubBook.dat)", "   1. N012L07.vub   ——没找到？——是[当前选中句库]——是第一个！",
          "  >>启动软件->选定课程->刷新->选第一个句库->确定", ""}},
        {"a surplus library, shown and not counted", {"N012L01.vub"}, "N012L01.vub", 0,
         {"【句库清单库】(VubBook.dat)", "   1. N012L01.vub   ——找到！——是[当前选中句库]——是第一个！",
          "   1. \\Sentence\\N012L02.vub >>其他多余句库？", ""}},
    };
    // Both libraries stay on disk through all four cases; just the list is made anew, at the same
    // path, for each case.
    ASSERT_TRUE(ReleaseLib_Make(BOOK_DOWN_SENT "N012L01.vub", 12, 1));
    ASSERT_TRUE(ReleaseLib_Make(BOOK_DOWN_SENT "N012L02.vub", 12, 2));
    for (const Case& c : cases) {
        BookList_Make(RELEASE_DOWN "\\Qiv\\Temp\\VubBook.dat", c.listed);
        unsigned int count = 0;
        int result = 0;
        EXPECT_EQ(BookReport(RELEASE_DOWN, c.curr, &count, &result), ReleaseLines(c.lines)) << c.what;
        EXPECT_EQ(result, 1) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
    }
}

TEST_F(RipeBookTest, ABoxedListFindsItsLibrariesOnEveryDisc) {
    // The list lies on the first disc but names a library that is on the second. N020L02 must be
    // found there and so gets no line, while N020L03, which is not listed, is shown as surplus
    // under its disc's folder.
    BookList_Make(RELEASE_CD1 "\\Qiv\\Temp\\VubBook.dat", {"N020L01.vub", "N020L02.vub"});
    ASSERT_TRUE(ReleaseLib_Make(BOOK_CD1_SENT "N020L01.vub", 20, 1));
    ASSERT_TRUE(ReleaseLib_Make(BOOK_CD2_SENT "N020L02.vub", 20, 2));
    ASSERT_TRUE(ReleaseLib_Make(BOOK_CD2_SENT "N020L03.vub", 20, 3));
    unsigned int count = 0;
    int result = 0;
    EXPECT_EQ(BookReport(RELEASE_CD1, "N020L01.vub", &count, &result),
              ReleaseLines({"【句库清单库】(VubBook.dat)", "   1. N020L01.vub   ——找到！——是[当前选中句库]——是第一个！",
                            "   1. \\CD2\\N020L03.vub >>其他多余句库？", ""}));
    EXPECT_EQ(count, 0u);
}

TEST_F(RipeBookTest, AMissingListIsOneProblemAndQuietTrialsLeaveOutTheirHeading) {
    unsigned int count = 0;
    int result = 0;
    // A missing list is reported and counted, yet the check itself still returns 1 and adds no
    // advice line.
    EXPECT_EQ(BookReport(RELEASE_DOWN, "N012L01.vub", &count, &result),
              ReleaseLines({"【句库清单库】(VubBook.dat)",
                            "  >>句库清单库 " RELEASE_DOWN "\\Qiv\\Temp\\VubBook.dat 没找到？", ""}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(count, 1u);
    BookList_Make(RELEASE_TRIAL "\\Qiv\\Temp\\VubBook.dat", {"N012L01.vub"});
    ASSERT_TRUE(ReleaseLib_Make(RELEASE_TRIAL "\\Qiv\\Sentence\\N012L01.vub", 12, 1));
    // In a trial edition with nothing to report even the heading is left out, so the report is
    // empty. The same count variable drops from 1 to 0, as the check starts it afresh.
    EXPECT_EQ(BookReport(RELEASE_TRIAL, "N012L01.vub", &count, &result), "");
    EXPECT_EQ(count, 0u);
}

TEST_F(RipeBookTest, TheSyncComparesBytesButTheDemoFileBySize) {
    const std::string from = RELEASE_OFFICIAL "\\User", to = RELEASE_CD2 "\\Qiv\\User";
    // Different bytes of equal length pass for this file; one byte more, further down, is reported
    // as a difference in size.
    BookFile_Put(from + "\\QivUse00.dat", "abcd");
    BookFile_Put(to + "\\QivUse00.dat", "wxyz");
    unsigned int count = 9;
    EXPECT_EQ(SyncReport("QivUse00.dat", from.c_str(), to.c_str(), 0, &count), "");
    EXPECT_EQ(count, 0u);
    BookFile_Put(to + "\\QivUse00.dat", "abcde");
    EXPECT_EQ(SyncReport("QivUse00.dat", from.c_str(), to.c_str(), 0, &count),
              ReleaseLines({"  >>新文件 QivUse00.dat 与正宗原版大小不一致？"}));
    EXPECT_EQ(count, 1u);
    // Equal in length and different in the last byte, so a comparison by size alone would miss it.
    BookFile_Put(from + "\\Vub.cfg", "abcd");
    BookFile_Put(to + "\\Vub.cfg", "abce");
    EXPECT_EQ(SyncReport("Vub.cfg", from.c_str(), to.c_str(), 0, &count),
              ReleaseLines({"  >>新文件 Vub.cfg 与正宗原版不一致？"}));
    EXPECT_EQ(TestHostFile_Read(to + "\\Vub.cfg"), "abce");  // check only: left alone
    // Copying does not clear the problem: the line gains its copied remark, and the count is still
    // 1.
    EXPECT_EQ(SyncReport("Vub.cfg", from.c_str(), to.c_str(), 1, &count),
              ReleaseLines({"  >>新文件 Vub.cfg 与正宗原版不一致？  ——已拷贝"}));
    EXPECT_EQ(TestHostFile_Read(to + "\\Vub.cfg"), "abcd");
    EXPECT_EQ(count, 1u);
    // The official file was not made in this test. With no source there is nothing to copy, and
    // the gap is counted even in copy mode.
    EXPECT_EQ(SyncReport("VubEnd.wav", from.c_str(), to.c_str(), 1, &count),
              ReleaseLines({"  >>正宗原版文件 " RELEASE_OFFICIAL "\\User\\VubEnd.wav 没找到？"}));
    EXPECT_EQ(count, 1u);
}

TEST_F(RipeBookTest, AReadmeVariantArrivesUnderThePlainName) {
    BookFile_Put(RELEASE_OFFICIAL "\\安装运行_盒装.txt", "boxed");
    unsigned int count = 0;
    // The report names the variant, but the copy is written without the "_盒装" part of the name.
    EXPECT_EQ(SyncReport("安装运行_盒装.txt", RELEASE_OFFICIAL, RELEASE_CD1, 1, &count),
              ReleaseLines({"  >>新文件 安装运行_盒装.txt 没找到？  ——已拷贝"}));
    EXPECT_EQ(TestHostFile_Read(RELEASE_CD1 "\\安装运行.txt"), "boxed");
    EXPECT_FALSE(TestHostFile_Exists(RELEASE_CD1 "\\安装运行_盒装.txt"));
    // The second run must look for the plain name as well. If it looked for the variant's name, it
    // would miss the file and copy it again; as it is, the bytes agree and the report stays empty.
    EXPECT_EQ(SyncReport("安装运行_盒装.txt", RELEASE_OFFICIAL, RELEASE_CD1, 1, &count), "");
    EXPECT_EQ(count, 0u);
}

}  // namespace
