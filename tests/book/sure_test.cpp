// The finalized text of "大学较高": its reading into the temporary library,
// the problems of the reading, the pick table and its report, the limit of
// 1000 sentences, and the similarity of two sentences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/link.h"
#include "library/gnaw_file.h"
#include "tests/book/bone_fixture.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_drop.h"
#include "tools/book/book_make.h"
#include "tools/book/book_sure.h"

namespace {

// The tests share one path: Text writes the finalized text into the pick folder, then either Read
// runs the reading alone or BookMakeSureText_Cook runs the whole step. After Read the temporary
// library can be looked at; after a successful Cook it is gone and the .Sur table remains.
class SureTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        ASSERT_TRUE(BoneFruits_Make());
    }
    bool Text(const std::vector<std::string>& lines) {
        return BookText_Write(BookFolder_Host("Book\\Pick\\大学较高.cpp"), lines);
    }
    std::string Library() { return TestProgram_Path("Sentence", "BookSure.vub"); }
    std::string Report() { return TestProgram_Path("Temp", "zzzMSure.txt"); }
    // BookMakeSureText_Read on its own, into a report of its own; the report's text.
    int Read(std::string* report) {
        // -1 means the report file could not be made or opened, which keeps a failed setup apart
        // from the reading's own results 0 and 1. In that case *report stays as the caller left
        // it.
        HANDLE file = INVALID_HANDLE_VALUE;
        std::string path = TestProgram_Path("Temp", "read.txt");
        if (!BaseFile_Create(path.c_str()) || !BaseFileOpen_READ_WRITE(path.c_str(), &file)) return -1;
        int result = BookMakeSureText_Read(file, "大学较高");
        // The handle is closed before the file is read back by path, so the text returned is the
        // finished report.
        BaseFile_Close(file);
        *report = TestHostFile_Read(path);
        return result;
    }
};

// Kept and struck-out sentences, a header without a source, a sentence
// without a header, lines that are no sentences, and a kept sentence with
// one target word.
const std::vector<std::string> kSureText = {
    "●大学较高定稿",
    ">>No.12  (YLBNC001-5) √",
    "An apple and a pear.",
    "//No.7  (YLCNN505-91)",
    "A plum, a fig.",
    ">>No.3",
    "  One lime  and one kiwi  here.  ",
    "Notes .... to skip",
    "A date or a peach.",
    "　新词：apple 苹果",
    ">>No.13  (YLBNC001-6) √",
    "Only a melon.",
};

TEST_F(SureTest, TheFinalizedTextBecomesTheTemporaryLibrary) {
    ASSERT_TRUE(Text(kSureText));
    std::string report;
    // The reading itself writes nothing into the report when it meets no problem, so an empty
    // string is part of the expected result.
    ASSERT_EQ(Read(&report), 1);
    EXPECT_EQ(report, "");
    EXPECT_EQ(BoneLibrary_Dump(Library()), BookGolden_Read("BookSure.vub.txt"));
}

TEST_F(SureTest, TheWholeStepWritesThePickTableAndItsReport) {
    ASSERT_TRUE(Text(kSureText));
    ASSERT_EQ(BookMakeSureText_Cook("大学较高"), 1);
    EXPECT_EQ(TestHostFile_Read(BookFolder_Host("Book\\Pick\\大学较高.Sur")), BoneTable_Golden("BookSure.Sur.rec"));
    EXPECT_EQ(TestHostFile_Read(Report()), BookGolden_Read("zzzMSure.txt"));
    EXPECT_FALSE(TestHostFile_Exists(Library()));
    // The struck-out sentence stays out of the pot.
    int skip = 0;
    // Number 91 comes from the struck-out header "//No.7  (YLCNN505-91)" in kSureText. The call
    // must succeed and set skip, which starts at 0.
    ASSERT_EQ(BookMakeFuelSkip_Test("大学较高", "YLCNN505.vub", 91, &skip), 1);
    EXPECT_EQ(skip, 1);
}

TEST_F(SureTest, ProblemsStopTheReadingAndKeepTheOldPickTable) {
    std::string pick = BookMake_Path(BOOK_MAKE_PICK_FOLDER, "大学较高", ".Sur");
    // An old pick table has to exist first, because its bytes are the yardstick for the last
    // check.
    ASSERT_EQ(BookMakeSentCreate_File(pick.c_str()), 1);
    std::string before = TestHostFile_Read(BookFolder_Host("Book\\Pick\\大学较高.Sur"));
    // The first block has the same translation line both before and after its sentence, and the
    // report shows that line under No.12. The second block is reported for its header, whose
    // number 1000 has four digits. That makes the two problems of nError=2.
    ASSERT_TRUE(Text({">>No.12  (YLBNC001-5) √", "　苹果和梨", "An apple and a pear.", "　苹果和梨",
                      ">>No.1000  (YLBNC001-6)", "A plum, a fig."}));
    std::string report;
    EXPECT_EQ(Read(&report), 0);
    EXPECT_EQ(report, "//No.12\r\n　苹果和梨\r\n\r\n//No.1000\r\n>>No.1000  (YLBNC001-6)\r\n\r\n\r\nnError=2 ——有问题哦？\r\n");
    EXPECT_TRUE(TestHostFile_Exists(Library()));  // left for a look until the next run
    // The whole step returns 1 although the reading alone returned 0 on this text, so its result
    // does not tell whether the pick table was replaced. The comparison of the bytes does.
    ASSERT_EQ(BookMakeSureText_Cook("大学较高"), 1);
    EXPECT_EQ(TestHostFile_Read(BookFolder_Host("Book\\Pick\\大学较高.Sur")), before);
}

TEST_F(SureTest, AMissingTextGivesTheHeadingAndTheTimeOnly) {
    std::string report;
    EXPECT_EQ(Read(&report), 0);
    EXPECT_FALSE(TestHostFile_Exists(Library()));
    ASSERT_EQ(BookMakeSureText_Cook("大学较高"), 1);
    // The match is exact, so the report has no nError line here and the time must come out as
    // zero.
    EXPECT_EQ(TestHostFile_Read(Report()), "●[大学较高]定稿句库从定稿文本读入\r\n\r\n\r\n用时：0'00\"\r\n");
}

TEST_F(SureTest, TheLibraryHoldsTheFirstThousandSentences) {
    std::vector<std::string> lines;
    for (int k = 1; k <= 1200; k++) {
        // Every second sentence gets a header. The remainder keeps its number below 1000, since a
        // header numbered 1000 counts as a problem: k = 1000 gives ">>No.0  (YLBNC001-1000)",
        // while the source part keeps the full k.
        if (k % 2 == 0) lines.push_back(">>No." + std::to_string(k % 1000) + "  (YLBNC001-" + std::to_string(k) + ")");
        lines.push_back("Line " + std::to_string(k) + " is here.");
    }
    ASSERT_TRUE(Text(lines));
    std::string report;
    // The 200 sentences beyond the limit are dropped without failing the reading.
    ASSERT_EQ(Read(&report), 1);
    DWORD count = 0;
    ASSERT_TRUE(GnawReadRec_Num(Library().c_str(), "Sent", &count));
    EXPECT_EQ(count, 1000u);
    std::string dump = BoneLibrary_Dump(Library());
    // The dump numbers sentences from 0, so S999 is the thousandth and last one.
    EXPECT_NE(dump.find("S999|Line 1000 is here.|(译文暂无)|D  0YLBNC001.vub1000|4\n"), std::string::npos);
    EXPECT_EQ(dump.find("Line 1001"), std::string::npos);
}

TEST_F(SureTest, SimilarityCountsTheWordsInCommon) {
    struct Case {
        const char* a;
        const char* b;
        int result;
        int percent;
    };
    // The percentages fit counting the words of b that occur in a, whatever their case. In the
    // second pair all three words of b are found, giving 100 although "sat" has no partner. In the
    // third pair "the" is found out of six words, and 100 / 6 is cut to 16.
    const Case cases[] = {
        {"The cat sat", "the cat sat", 1, 100},
        {"The cat sat", "the the cat", 1, 100},  // the first "The" matches both
        {"The cat sat on the mat", "A dog ran to the park", 1, 16},
        {"The cat sat", "-- ...", 0, 0},
        {"", "the cat", 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that the function sets percent to 0 itself, even for the pairs
        // where it returns 0.
        int percent = -1;
        EXPECT_EQ(BookMakeSentLike_Test(c.a, c.b, &percent), c.result) << c.a << " / " << c.b;
        EXPECT_EQ(percent, c.percent) << c.a << " / " << c.b;
    }
}

}  // namespace
