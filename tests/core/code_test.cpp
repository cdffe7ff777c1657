// The developer self-tests of the code: the open-and-close check on small
// source files of both brace layouts, its report line, and the timing
// frame's trace lines.
#include "core/code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dogs_dev_test.h"
#include "core/trace.h"
#include "tests/core/fixture.h"

namespace {

// Feeds small source texts to the check that compares file opens with closes, then tests the
// report line built on it and the timing run. Each text is written to one temporary file whose
// path goes to the function under test. Trace lines arrive through Line_Seen, which SetUp installs
// after emptying gLines, so a test sees just the lines of its own calls. Tests that expect trace
// lines must turn the developer flags on first.
std::vector<std::string> gLines;
// Stores the row and the text as one string, so a line drawn at 200 reads "200:n=0 ..." in the
// expectations.
void Line_Seen(int y, const char* line) { gLines.push_back(std::to_string(y) + ":" + line); }

class CodeTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        gLines.clear();
        TraceTextSeen_Set(Line_Seen);
    }
    // The recorder is taken out before the base class tears down, so nothing drawn from then on
    // lands in gLines.
    void TearDown() override {
        TraceTextSeen_Set(nullptr);
        ProgramDirTest::TearDown();
    }
    // A source file in "\Temp\"; its program path.
    std::string Source(const std::string& text) {
        // Each call overwrites the same file, so an earlier path then leads to the newest text.
        std::string path = TestProgram_Path("Temp", "x.cpp");
        TestHostFile_Write(path, text);
        return path;
    }
};

// Counts one open and one close. BaseFileClose without the underscore counts as a close just like
// BaseFile_Close in the other sample, and the name in the comment line is passed over.
const char kBraceLines[] =
    "int Read(const char* path)\r\n"
    "{\r\n"
    "    HANDLE file;\r\n"
    "    if (!BaseFileOpen_READ(path, &file))\r\n"
    "    {\r\n"
    "        return 0;\r\n"
    "    }\r\n"
    "    // BaseFileOpen_READ in a comment counts nothing\r\n"
    "    BaseFileClose(file);\r\n"
    "}\r\n";

// BaseFileOpen_READ and BaseFileOpen_READ_WRITE both count as opens, which gives 2 and 2. The
// brace after the if stands at depth 1 and so does not start a new function.
const char kOurLayout[] =
    "static int Copy(const char* a, const char* b) {\r\n"
    "    HANDLE in, out;\r\n"
    "    if (!BaseFileOpen_READ(a, &in)) {\r\n"
    "        return 0;\r\n"
    "    }\r\n"
    "    int ok = BaseFileOpen_READ_WRITE(b, &out) && BaseFile_Close(out);\r\n"
    "    return BaseFile_Close(in) && ok;\r\n"
    "}\r\n";

TEST_F(CodeTest, TheCheckFollowsFunctionsByTheirBraces) {
    struct Case {
        const char* what;
        std::string text;
        int opens, closes;
        const char* name;  // empty: balanced
    };
    // In the unbalanced case A has one open and no close, and B the reverse. Summed over the file
    // they would look balanced at 1 and 1, but the check stops at A with 1 and 0. A name is the
    // text before the bracket plus "()", subject to the length limits in the last two cases.
    const Case cases[] = {
        {"one balanced function, braces on lines of their own", kBraceLines, 1, 1, ""},
        {"our layout: a depth-0 line ending with a brace opens", kOurLayout, 2, 2, ""},
        {"totals of balanced functions",
         std::string(kBraceLines) + "void Both(const char* p) {\r\n  BaseFileOpen_READ(p, &f);\r\n  BaseFile_Close(f);\r\n}\r\n",
         2, 2, ""},
        {"the first unbalanced function stops the check",
         "void A(int x) {\r\n  BaseFileOpen_READ(p, &f);\r\n}\r\nvoid B(int x) {\r\n  BaseFile_Close(f);\r\n}\r\n", 1, 0,
         "void A()"},
        {"a name of 28 characters gets no brackets",
         "int Abcdefghijklmnopqrstuvwx(int a) {\r\n  BaseFileOpen_READ(p, &f);\r\n}\r\n", 1, 0,
         "int Abcdefghijklmnopqrstuvwx"},
        {"a text of 30 characters before the bracket names nothing",
         "int AbcdefghijklmnopqrstuvwxyZ(int a) {\r\n  BaseFileOpen_READ(p, &f);\r\n}\r\n", 1, 0, "()"},
    };
    for (const Case& c : cases) {
        int opens = -1, closes = -1;
        // Starts as "x", so a balanced file must actively empty the name.
        char name[CODE_NAME_SIZE] = "x";
        ASSERT_EQ(CodeOpenCloseChip_Test(Source(c.text).c_str(), &opens, &closes, name), 1) << c.what;
        EXPECT_EQ(opens, c.opens) << c.what;
        EXPECT_EQ(closes, c.closes) << c.what;
        EXPECT_STREQ(name, c.name) << c.what;
    }
    int opens = 0, closes = 0;
    char name[CODE_NAME_SIZE];
    EXPECT_EQ(CodeOpenCloseChip_Test(TestProgram_Path("Temp", "none.cpp").c_str(), &opens, &closes, name), 0);
}

TEST_F(CodeTest, TheReportLineSaysBalancedOrNamesTheFunction) {
    DogsDevFlags_TestSet(1);
    std::string path = Source(kBraceLines), text;
    int opens = 0;
    EXPECT_EQ(CodeOpenCloseLine_Text(&text, path.c_str(), &opens), 1);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(text, path + "  (BaseFileOpen:1＝BaseFileClose:1)√\r\n");
    ASSERT_EQ(gLines.size(), 1u);
    EXPECT_EQ(gLines[0], "200:n=0  str=" + path + "  ");

    text.clear();
    path = Source(std::string(kOurLayout) + "static void Leak(int n) {\r\n  BaseFileOpen_READ(p, &f);\r\n}\r\n");
    // The report gives the counts of the failing function alone: Leak has 1 and 0, although the
    // balanced Copy before it adds 2 and 2 to the file.
    EXPECT_EQ(CodeOpenCloseLine_Text(&text, path.c_str(), &opens), 0);
    EXPECT_EQ(text, path + "\r\nstatic void Leak()  (BaseFileOpen:1≠BaseFileClose:0)  ——咋回事啊？\r\n\r\n");
}

TEST_F(CodeTest, TheTimingFrameDrawsEveryPassAndNoErrorCount) {
    DogsDevFlags_TestSet(1);
    EXPECT_EQ(CodeTire_Test(), 1);
    // Two heading lines come first, then one line for each pass. The passes run from n=0 to n=999
    // and are all drawn on row 260, each over the one before.
    ASSERT_EQ(gLines.size(), 2u + CODE_TIRE_PASSES);
    EXPECT_EQ(gLines[0], "200:n=0  str=程序代码疲劳测试  ");
    EXPECT_EQ(gLines[1], "230:n=1000  str=GnawReadRecordNum() 读句子记录数  ");
    EXPECT_EQ(gLines[2], "260:n=0  str=n  ");
    EXPECT_EQ(gLines.back(), "260:n=999  str=n  ");
    // The elapsed time is part of the expected text, so the run must measure less than a second.
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", CODE_TIRE_REPORT)),
              "程序代码疲劳测试\r\n\r\nnError=0\r\n\r\n用时：0'00\"\r\n\r\n");
}

}  // namespace
