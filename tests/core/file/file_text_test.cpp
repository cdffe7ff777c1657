// Text-file lines, range copies, file comparisons and size texts.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file.h"
#include "core/dogs_dev_test.h"
#include "core/file/file_text.h"
#include "core/file/file_util.h"
#include "platform/headless/headless.h"
#include "tests/core/fixture.h"

namespace {

// Checks text-file and comparison functions against files whose bytes are known exactly. Each
// fixture test gets a program folder of its own from ProgramDirTest; Write puts a file in its Temp
// folder and hands back the program path, which goes to the function under test. Results are
// judged by return value, output argument and, where a file is written, by reading its bytes back
// through the host. Handles opened by a test are closed before the target is read back or the
// folder goes.
class FileTextTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        PlatHeadless_Reset();
    }
    // The check is EXPECT and not ASSERT because gtest's ASSERT returns without a value, which a
    // function with a result cannot do. A failed write is therefore reported while the test runs
    // on.
    std::string Write(const char* name, const std::string& bytes) {
        std::string path = TestProgram_Path("Temp", name);
        EXPECT_TRUE(TestHostFile_Write(path, bytes));
        return path;
    }
};

}  // namespace

TEST_F(FileTextTest, LineCountIsThePairsPlusOne) {
    struct Case {
        const char* what;
        std::string bytes;
        DWORD count;
    };
    // In the chunk case the CR is byte 31999, counted from 0, and the LF byte 32000, so a reader
    // taking 32000 bytes at a time meets the two halves in different reads and must still count
    // one pair: 1 + 1 = 2.
    const Case cases[] = {
        {"no line end", "abc", 1},
        {"a last line end counts the empty line after it", "a\r\nb\r\n", 3},
        {"lone CR and LF are no line ends", "a\rb\nc", 1},
        {"a pair across the reading chunks", std::string(31999, 'a') + "\r\nb", 2},
        {"many chunks", std::string(70000, 'x') + "\r\n" + std::string(70000, 'y') + "\r\n", 3},
    };
    for (const Case& c : cases) {
        DWORD count = 0;
        EXPECT_EQ(1, FileLine_Count(Write("lines.txt", c.bytes).c_str(), &count)) << c.what;
        EXPECT_EQ(c.count, count) << c.what;
    }
    // The count starts at 5 so that the 0 checked after the empty file can only come from the
    // call. An empty file is a failure, not a file of one empty line.
    DWORD count = 5;
    EXPECT_EQ(0, FileLine_Count(Write("empty.txt", "").c_str(), &count));
    EXPECT_EQ(0u, count);
    EXPECT_EQ(0, FileLine_Count(TestProgram_Path("Temp", "missing.txt").c_str(), &count));
}

TEST_F(FileTextTest, LinesAreReadCleanAndOverlongOnesFail) {
    // 301 characters is the longest line that passes; 302 is the shortest that fails.
    std::string l301(301, 'a'), l302(302, 'b');
    std::string path = Write("in.txt", "\r\n   \r\nfirst\tline  \r\n" + l301 + "\r\n" + l302 + "\r\nlast");
    HANDLE file;
    ASSERT_EQ(1, BaseFileOpen_READ(path.c_str(), &file));
    // The caller keeps the reading position: it starts at 0 and each call moves it on, so the
    // reads below depend on their order.
    DWORD at = 0;
    char line[FILE_LINE_SIZE];
    // The empty line and the line of blanks are passed over, the tab becomes a space and the
    // trailing blanks go.
    EXPECT_EQ(1, FileLineRead_Line(file, &at, line));
    EXPECT_STREQ("first line", line);
    EXPECT_EQ(1, FileLineRead_Line(file, &at, line));
    EXPECT_EQ(l301, line);
    // The failing call still hands back the 302 characters and moves the position past them, so
    // the next call goes on with "last" instead of failing on the same line again.
    EXPECT_EQ(0, FileLineRead_Line(file, &at, line));
    EXPECT_EQ(l302, line);
    EXPECT_EQ(1, FileLineRead_Line(file, &at, line));
    EXPECT_STREQ("last", line);
    // The end of the file is no failure: the result is 1 with an empty line. As blank lines are
    // skipped, the empty text is what tells a caller to stop.
    EXPECT_EQ(1, FileLineRead_Line(file, &at, line));
    EXPECT_STREQ("", line);
    BaseFile_Close(file);
}

TEST_F(FileTextTest, OverlongLastLineWithoutLineEndFails) {
    std::string path = Write("in.txt", std::string(400, 'z'));
    HANDLE file;
    ASSERT_EQ(1, BaseFileOpen_READ(path.c_str(), &file));
    DWORD at = 0;
    char line[FILE_LINE_SIZE];
    // Of the 400 characters 302 are taken and the position stands at 302, which leaves 400 - 302 =
    // 98 for the next call.
    EXPECT_EQ(0, FileLineRead_Line(file, &at, line));
    EXPECT_EQ(302u, strlen(line));
    EXPECT_EQ(302u, at);
    EXPECT_EQ(1, FileLineRead_Line(file, &at, line));  // the 98 left
    EXPECT_EQ(98u, strlen(line));
    BaseFile_Close(file);
}

TEST_F(FileTextTest, RangeCopyEndsWithTheEndMark) {
    std::string source = Write("src.dat", "0123456789");
    std::string target = Write("dst.dat", "abcdef");
    HANDLE a, b;
    ASSERT_EQ(1, BaseFileOpen_READ(source.c_str(), &a));
    ASSERT_EQ(1, BaseFileOpen_READ_WRITE(target.c_str(), &b));
    DWORD last = 99;
    // Both ends of the range are included: source bytes 2 to 5, "2345", go to offsets 3 to 6, so
    // the last offset written is 6. The end mark follows at offset 7.
    EXPECT_EQ(1, FileSomeCopy_Tail(a, b, 2, 5, 3, &last));
    EXPECT_EQ(6u, last);
    // A range whose end lies before its start is refused, and the last offset is set to 0 rather
    // than left at 6.
    EXPECT_EQ(0, FileSomeCopy_Tail(a, b, 5, 2, 0, &last));
    EXPECT_EQ(0u, last);
    EXPECT_EQ(0, FileSomeCopy_Tail(a, b, 0, 10, 0, &last));  // beyond the source
    EXPECT_EQ(0, FileSomeCopy_Tail(a, b, 0, 1, 9, &last));   // beyond the destination's end
    BaseFile_Close(a);
    BaseFile_Close(b);
    // Read after the three refused copies, so it also shows that none of them changed the target.
    EXPECT_EQ(std::string("abc2345\x1A"), TestHostFile_Read(target));
}

TEST_F(FileTextTest, PairComparisonNamesTheFirstDifference) {
    struct Case {
        const char* what;
        const char* a;
        const char* b;
        int equal;
        const char* message;
    };
    std::string same = Write("same.txt", "abcd");
    std::string other = Write("other.txt", "abXd");
    std::string longer = Write("longer.txt", "abcde");
    std::string copy = Write("copy.txt", "abcd");
    std::string missing = TestProgram_Path("Temp", "none.txt");
    std::string missing2 = TestProgram_Path("Temp", "none2.txt");
    // Byte positions count from 0: "abcd" and "abXd" differ at byte 2. The cases hold bare
    // pointers into the strings above, which must outlive them.
    const Case cases[] = {
        {"equal files", same.c_str(), copy.c_str(), 1, ""},
        {"a file and itself", same.c_str(), same.c_str(), 1, ""},
        {"a differing byte", same.c_str(), other.c_str(), 0, "第2字节不同？"},
        {"different sizes", same.c_str(), longer.c_str(), 0, "文件大小不等？(4 5)"},
    };
    for (const Case& c : cases) {
        char message[FILE_MESSAGE_SIZE];
        EXPECT_EQ(c.equal, FilePairComp_Text(c.a, c.b, message)) << c.what;
        EXPECT_STREQ(c.message, message) << c.what;
        // FilePair_Comp has the opposite sense of FilePairComp_Text: 0 means equal and -1
        // different.
        EXPECT_EQ(c.equal ? 0 : -1, FilePair_Comp(c.a, c.b)) << c.what;
    }
    char message[FILE_MESSAGE_SIZE];
    EXPECT_EQ(0, FilePairComp_Text(missing.c_str(), same.c_str(), message));
    EXPECT_EQ("文件" + missing + "没找到？", message);
    // With both files missing, the message names the second one.
    EXPECT_EQ(0, FilePairComp_Text(missing.c_str(), missing2.c_str(), message));
    EXPECT_EQ("文件" + missing2 + "没找到？", message);
}

TEST_F(FileTextTest, StampComparisonCodes) {
    std::string a = Write("a.txt", "abcd");
    std::string b = Write("b.txt", "abcd");
    std::string longer = Write("c.txt", "abcde");
    // Writing leaves each file with its own time, so both are set to the same stamp before they
    // can compare as equal.
    ASSERT_EQ(1, FileSetLastDate_Time(a.c_str(), "2024.03.05", "09:05:07"));
    ASSERT_EQ(1, FileSetLastDate_Time(b.c_str(), "2024.03.05", "09:05:07"));
    int code = -1;
    EXPECT_EQ(1, FilePairStamp_Comp(a.c_str(), b.c_str(), &code));
    EXPECT_EQ(0, code);
    ASSERT_EQ(1, FileSetLastDate_Time(b.c_str(), "2024.03.05", "09:05:08"));
    FilePairStamp_Comp(a.c_str(), b.c_str(), &code);
    EXPECT_EQ(4, code);
    // These two differ in size and in stamp; code 3 shows that the size is reported ahead of the
    // stamp's code 4.
    FilePairStamp_Comp(a.c_str(), longer.c_str(), &code);
    EXPECT_EQ(3, code);
    FilePairStamp_Comp(TestProgram_Path("Temp", "x").c_str(), b.c_str(), &code);
    EXPECT_EQ(1, code);
    FilePairStamp_Comp(a.c_str(), TestProgram_Path("Temp", "x").c_str(), &code);
    EXPECT_EQ(2, code);
}

TEST(FileText, SizeTextsInKiloMegaAndGigabytes) {
    struct Case {
        DWORD kilobytes;
        const char* text;
    };
    // Values are cut, never rounded up, in these cases: 1048575KB is just under 1024MB and gives
    // "1023MB", and 2097151KB is just under 2GB and gives "1.99GB".
    const Case cases[] = {
        {0, "0KB"},          {1, "1KB"},          {1023, "1023KB"},          {1024, "1MB"},
        {1048575, "1023MB"}, {1048576, "1.00GB"}, {1572864, "1.50GB"},       {2097151, "1.99GB"},
        {2097152 - 76, "1.99GB"}, {0xFFFFFFFFu, "4095.99GB"},
    };
    for (const Case& c : cases) {
        char text[FILE_KILO_TEXT_SIZE];
        EXPECT_EQ(1, FileSizeKilo_Text(c.kilobytes, text));
        EXPECT_STREQ(c.text, text) << c.kilobytes;
    }
}

TEST_F(FileTextTest, DeveloperReportsShowTheDifferencesAndOpenOnlyInDeveloperMode) {
    std::string a = Write("a.txt", "line one\r\nline two\r\n");
    std::string b = Write("b.txt", "line one\r\nline 2wo\r\n");
    EXPECT_EQ(1, FileComp_Report(a.c_str(), b.c_str()));
    std::string report = TestHostFile_Read(TestProgram_Path("Temp", "zzzFComp.txt"));
    // "line one" and its line end take bytes 0 to 9 and "line " bytes 10 to 14, so the "t" against
    // "2" is byte 15.
    EXPECT_NE(std::string::npos, report.find("　·第15字节不同！"));
    EXPECT_NE(std::string::npos, report.find("one</line  | two</"));
    EXPECT_NE(std::string::npos, report.find("C:\\>文件内容不完全一致。×"));
    EXPECT_EQ(0, PlatHeadless_ViewerCount());

    // ProgramDirTest::SetUp cleared the flag, so the report above was written without a viewer.
    // TearDown clears it again for the next test.
    DogsDevFlags_TestSet(1);
    EXPECT_EQ(1, FileTextPair_Comp(a.c_str(), b.c_str()));
    report = TestHostFile_Read(TestProgram_Path("Temp", "zzzPComp.txt"));
    EXPECT_NE(std::string::npos, report.find("第2行：\r\nline two\r\nline 2wo\r\n     ^  \r\n"));
    EXPECT_NE(std::string::npos, report.find("nError=1"));
    EXPECT_EQ(1, PlatHeadless_ViewerCount());

    EXPECT_EQ(1, FileComp_Report(a.c_str(), a.c_str()));
    report = TestHostFile_Read(TestProgram_Path("Temp", "zzzFComp.txt"));
    EXPECT_NE(std::string::npos, report.find("C:\\>文件内容完全一致！√"));
}

// A whole-file save takes a text longer than one write carries, and refuses
// one holding a zero byte with the old file left as it was.
TEST_F(FileTextTest, AWholeSaveTakesAnyLengthOfTextAndRefusesAZeroByte) {
    const std::string path = Write("whole.txt", "old");
    std::string longText;
    // Each line carries its own number, so a piece lost, repeated or put in the wrong order would
    // show in the comparison.
    for (int i = 0; longText.size() < 200000; i++) longText += "line " + std::to_string(i) + "\r\n";
    ASSERT_TRUE(FileText_Save(path.c_str(), longText.data(), (DWORD)longText.size()));
    EXPECT_EQ(TestHostFile_Read(path), longText);
    // The length is given because a string built from the bare literal would end at the zero byte
    // and hold just "ab".
    const std::string zero("ab\0cd", 5);
    EXPECT_FALSE(FileText_Save(path.c_str(), zero.data(), (DWORD)zero.size()));
    EXPECT_EQ(TestHostFile_Read(path), longText);
}
