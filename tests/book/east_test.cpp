// The final-copy checks: the translation check, the reference check with
// its duplicate table and the character count of a manuscript.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/book/book_fixture.h"
#include "tools/book/book_east.h"

namespace {

// Writes small final copies as text files, runs a check by list name and compares the report it
// leaves in Temp, either whole against a golden file or by single lines. A copy has to be in place
// before its check runs. A return of 1 also goes with reports that count errors, so the verdict
// lies in the report text; 0 comes back when the list has no copy to read. The last test needs no
// files and hands single lines straight to the counter.
class EastTest : public BookTest {
protected:
    std::string Copy_Path(const char* name) { return TestProgram_Path("", "dev") + "\\终稿\\" + name; }
    void Copy_Write(const std::vector<std::string>& lines, const char* name = "四级终稿.txt") {
        ASSERT_TRUE(BookText_Write(Copy_Path(name), lines));
    }
    std::string Report(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }
    // plain numbered sentences with clean translations, then sentence
    // "No.<label>" whose translation holds a half-width comma.
    std::vector<std::string> Numbered(int plain, int label) {
        std::vector<std::string> lines;
        char head[64];
        for (int i = 1; i <= plain; i++) {
            // Plain heads carry 101, 102 and so on although their places are 1, 2 and so on. Their
            // clean translations keep that mismatch out of nError, so the totals come from the
            // last sentence.
            snprintf(head, sizeof head, ">>No.%d  (YLBNC001-%d)", i + 100, i);
            lines.insert(lines.end(), {head, "They left the town.", "他们离开了小镇。"});
        }
        snprintf(head, sizeof head, ">>No.%d  (YLBNC001-5)", label);
        lines.insert(lines.end(), {head, "I came, I saw.", "我来了, 我看见了。"});
        return lines;
    }
};

TEST_F(EastTest, TheTranslationReportFollowsItsLayout) {
    Copy_Write({"Orvanta·四级词汇", ">>No.1  (YLBNC001-5)", "说明ab，看", "He came, I saw.", "　　　", "他来了, 我看见了。",
                "//No.2  (YLCNN505-91)", "They left.", "他们离开了。"});
    EXPECT_EQ(BookEast_Test("大学四级"), 1);
    EXPECT_EQ(Report(BOOK_EAST_REPORT), BookGolden_Read("east_zzzETest.txt"));
}

TEST_F(EastTest, ANumberOutOfStepWithTheCopyCountsTwice) {
    struct Case {
        int plain, label;
        const char* line;  // the report's error line
    } kCases[] = {
        {11, 12, "nError=1 ——有问题哦？\r\n"},  // the 12th translation under No.12
        {10, 12, "nError=2 ——有问题哦？\r\n"},  // the 11th: the mark "  ▲" and the line
        {11, 1, "nError=1 ——有问题哦？\r\n"},   // "No.1" lies inside ">>No.12"
    };
    for (const Case& c : kCases) {
        Copy_Write(Numbered(c.plain, c.label));
        EXPECT_EQ(BookEast_Test("大学一般"), 1);
        std::string report = Report(BOOK_EAST_REPORT);
        EXPECT_NE(report.find(c.line), std::string::npos) << c.plain << " " << c.label;
        char mark[32];
        // The report numbers by place: ten plain sentences put the flawed one at 11, and its label
        // 12 earns the triangle. At place 12 the line end right after the number makes the search
        // fail if a triangle is there.
        snprintf(mark, sizeof mark, ">>No.%d%s\r\n", c.plain + 1, c.plain + 1 == 11 ? "  ▲" : "");
        EXPECT_NE(report.find(mark), std::string::npos) << c.plain << " " << c.label;
    }
}

TEST_F(EastTest, AnOverlongLineEndsTheReadingAndAListWithoutCopyFails) {
    std::vector<std::string> lines = Numbered(0, 1);
    lines.push_back(std::string(400, 'x'));
    // This sentence has a half-width comma too, so reading past the 400-character line would raise
    // the count above 1.
    lines.insert(lines.end(), {">>No.2  (YLBNC001-6)", "Then more.", "然后更多了, 吗"});
    Copy_Write(lines, "考研终稿.txt");
    EXPECT_EQ(BookEast_Test("考研大纲"), 1);
    EXPECT_NE(Report(BOOK_EAST_REPORT).find("行数＝1\r\n"), std::string::npos);
    for (int (*tool)(const char*) : {BookEast_Test, BookTemp_Sure}) {
        EXPECT_EQ(tool("公共四级"), 0);  // no final copy
        EXPECT_EQ(tool("大学六级"), 0);  // its copy is missing
    }
}

TEST_F(EastTest, ALibrarySentenceUsedThreeTimesIsMarkedTwice) {
    Copy_Write({">>No.1 (YLBNC001-5)", "One.", ">>No.2 (YLBNC001-5) √", "//No.3 (YLCNN505-91)", "// No.4 (YLBNC001-5)",
                "/No.5 (YLBNC002-7)", ">>No.6 没有出处", "　　"});
    EXPECT_EQ(BookTemp_Sure("大学四级"), 1);
    // Repeats are counted, not the first use: YLBNC001-5 stands at 1, 2 and 4, which gives two R
    // marks and nError=2. Heads with one slash or a blank after the slashes are taken too, while
    // No.6 has no reference and gets neither line nor record.
    std::string expected = "F:\\终稿\\四级终稿.txt\r\n\r\n"
                           ">>No.001 YLBNC001.vub   5\r\n>>No.002 YLBNC001.vub   5 R ▲\r\n"
                           ">>No.003 YLCNN505.vub  91\r\n>>No.004 YLBNC001.vub   5 R ▲\r\n"
                           ">>No.005 YLBNC002.vub   7\r\n\r\nnError=2 ——有问题哦？\r\n\r\n";
    EXPECT_EQ(Report(BOOK_EAST_SURE_REPORT), expected);
    std::string table = TestProgram_Path("Temp", BOOK_EAST_SORT_TABLE);
    int count = 0, head = 0, length = 0;
    ASSERT_EQ(BookHeader_Read(table, &count, &head, &length), 1);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(length, BOOK_EAST_SORT_RECORD_LEN);
    // Records keep the order of the copy, with YLCNN505 ahead of the second repeat of YLBNC001.
    // The last column holds R for a repeat and a blank otherwise.
    const char* kRecords[] = {" YLBNC001.vub   5 ", " YLBNC001.vub   5R", " YLCNN505.vub  91 ", " YLBNC001.vub   5R",
                              " YLBNC002.vub   7 "};
    for (int r = 1; r <= 5; r++) EXPECT_EQ(BookRecord_Read(table, r), kRecords[r - 1]) << r;
    EXPECT_EQ(TestHostFile_Read(table), BookGoldenHex_Read("zzzTSort.hex"));
}

TEST_F(EastTest, TheCharacterCountListsBrokenLinesAndStillCountsThem) {
    Copy_Write({"Orvanta 四级词汇表", "中文字\xB0", "好的ok", "　　", "abc", "ab\x7F好好"}, "大学四级.yyy");
    EXPECT_EQ(BookWordTextChar_Cast("大学四级"), 1);
    EXPECT_EQ(Report(BOOK_EAST_CHAR_REPORT), BookGolden_Read("zzzTChar.txt"));
    EXPECT_EQ(BookWordTextChar_Cast("大学六级"), 0);
}

TEST(EastCount, PairsOfHighBytesAreCharactersButTheFullWidthSpace) {
    // Blanks count nowhere, so "ab 中" has ascii 2. A full-width space adds two bytes but no
    // character: two of them and 中 give 6 bytes and 1 character. A lone high byte adds one, making
    // 3 for 中\xB0, and \x80 counts as both ascii and control.
    struct Case {
        const char* line;
        BookEastCount count;
    } kCases[] = {
        {"ab 中", {2, 1, 2, 0}},
        {"　　中", {0, 1, 6, 0}},
        {"中\xB0", {0, 1, 3, 0}},
        {"a\x80\xA1", {2, 0, 1, 1}},
    };
    for (const Case& c : kCases) {
        BookEastCount count;
        BookEastLine_Count(c.line, &count);
        EXPECT_EQ(count.ascii, c.count.ascii) << c.line;
        EXPECT_EQ(count.chinese, c.count.chinese) << c.line;
        EXPECT_EQ(count.doubleBytes, c.count.doubleBytes) << c.line;
        EXPECT_EQ(count.control, c.count.control) << c.line;
    }
}

}  // namespace
