// The head-word stripper and the text-pair comparison.
#include <cstring>
#include <string>

#include "core/dogs_dev_test.h"
#include "core/ui/progress.h"
#include "platform/headless/headless.h"
#include "tests/book/book_fixture.h"
#include "tools/book/tale.h"

TEST(TaleWordTail, AnnotationsAreStripped) {
    // A bracket at the end is cut off, with an [Am] form as the exception: it is kept behind a
    // slash, its blanks trimmed. A missing closing bracket does not prevent the cut. If the rest
    // would hold a blank or "...", the whole word comes back unchanged: "close (v.) (adj.)" would
    // leave "close (v.)", which has a blank.
    struct Case {
        const char* word;
        const char* stripped;
    } kCases[] = {
        {"index ([pl.]indexes/indices)", "index"},
        {"datum([pl]data)", "datum"},
        {"colour ([Am]color)", "colour/color"},
        {"colour ([Am] color )  ", "colour/color"},
        {"record (n.)", "record"},
        {"close (v.) (adj.)", "close (v.) (adj.)"},  // what remains holds a blank
        {"look after (sb.)", "look after (sb.)"},
        {"so...that (conj.)", "so...that (conj.)"},  // what remains holds "..."
        {"word (without end", "word"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const Case& c : kCases) {
        char out[TALE_WORD_SIZE];
        // The result is 1 for unchanged and empty words too, so it does not tell whether anything
        // was cut.
        EXPECT_EQ(TaleWordTail_Cut(c.word, out), 1);
        EXPECT_STREQ(out, c.stripped) << c.word;
    }
}

TEST(TaleTemp, SetsTheProgressScale) {
    // Cleared first, so that the 100 below can come from the call alone.
    gProgressScale = 0;
    EXPECT_EQ(TaleTemp_SS(), 1);
    EXPECT_EQ(gProgressScale, 100u);
}

class TaleCompTest : public BookTest {
protected:
    std::string Report() { return TestHostFile_Read(TestProgram_Path("Temp", TALE_COMP_REPORT)); }
};

TEST_F(TaleCompTest, EqualTextsGiveTheHeaderAndNoError) {
    // The twin's name has "zz" in place of the fourth Chinese character. The lines with Chinese in
    // them stand at different places in the two texts and still cause no difference: they are
    // passed over, which pairs alpha with alpha and gamma with gamma. Blanks around a line do not
    // count either.
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学大纲.txt"), {"alpha", "beta 中文", "  gamma  "}));
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学大zz.txt"), {"中文行", "alpha", "gamma"}));
    // The viewer count is compared with its value before the call, so earlier openings do not
    // matter.
    int viewed = PlatHeadless_ViewerCount();
    EXPECT_EQ(TaleRubyTextPair_Comp("大学大纲.txt"), 1);
    std::string report = Report();
    // The developer paths as the developers write them.
    std::string a = "F:\\宝典\\大学大纲.txt", b = "F:\\宝典\\大学大zz.txt";
    EXPECT_EQ(report, "●文本双工校对 【A】" + a + " 【B】" + b + "\r\n\r\n      nError>=0\r\n");
    EXPECT_EQ(PlatHeadless_ViewerCount(), viewed + 1);  // opened for every user
}

TEST_F(TaleCompTest, DifferencesAreMarkedAndTheTextThatEndsFirstGivesEmptyLines) {
    ASSERT_TRUE(BookText_Write(BookSentBank_Path("句子校对A.txt"), {"same line", "abcdef"}));
    ASSERT_TRUE(BookText_Write(BookSentBank_Path("句子校zzA.txt"), {"same line", "abcxef", "more"}));
    EXPECT_EQ(TaleRubyTextPair_Comp("句子校对A.txt"), 1);
    std::string report = Report();
    // The caret stands under the first differing character: four columns of "A2  " plus the three
    // equal letters "abc" make seven blanks.
    EXPECT_NE(report.find("A2  abcdef\r\nB2  abcxef\r\n       ^\r\n"), std::string::npos) << report;
    // A has ended, so its number stays at 2 while B goes on to 3. An empty line differs from
    // "more" at once, which puts the caret right behind the four-column prefix.
    EXPECT_NE(report.find("A2  \r\nB3  more\r\n    ^\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("      nError>=2 ——有问题哦？\r\n"), std::string::npos);
}

TEST_F(TaleCompTest, TheHundredFirstDifferenceIsNotWritten) {
    std::vector<std::string> a, b;
    for (int i = 0; i < 120; i++) {
        a.push_back("a" + std::to_string(i));
        b.push_back("b" + std::to_string(i));
    }
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("考研大纲.txt"), a));
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("考研大zz.txt"), b));
    EXPECT_EQ(TaleRubyTextPair_Comp("考研大纲.txt"), 1);
    std::string report = Report();
    EXPECT_NE(report.find("A100  a99\r\n"), std::string::npos);
    EXPECT_EQ(report.find("A101"), std::string::npos);
    EXPECT_NE(report.find("nError>=100"), std::string::npos);
}

TEST_F(TaleCompTest, AnOverlongLineIsComparedCutAndMarked) {
    std::string longLine(320, 'x');
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("托福机考.txt"), {longLine, "next"}));
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("托福机zz.txt"), {"short", "next"}));
    EXPECT_EQ(TaleRubyTextPair_Comp("托福机考.txt"), 1);
    std::string report = Report();
    // Of the 320 characters 280 are compared and written. The other 40 have to be skipped, or they
    // would be paired with "next" and raise the count to 2 or more.
    EXPECT_NE(report.find("A1  " + std::string(280, 'x') + " ——超长了？\r\nB1  short\r\n"), std::string::npos);
    EXPECT_NE(report.find("nError>=1 "), std::string::npos);  // the rest of the long line is no line of its own
}

TEST_F(TaleCompTest, MissingTextsAndShortNamesFail) {
    // The files are added one at a time, so each call fails for a different reason: no text, no
    // twin, and a name too short to form a twin's name. None of them may leave a report behind.
    EXPECT_EQ(TaleRubyTextPair_Comp("大学大纲.txt"), 0);
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学大纲.txt"), {"alpha"}));
    EXPECT_EQ(TaleRubyTextPair_Comp("大学大纲.txt"), 0);  // no twin
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("a.txt"), {"alpha"}));
    EXPECT_EQ(TaleRubyTextPair_Comp("a.txt"), 0);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", TALE_COMP_REPORT)));
}

TEST_F(TaleCompTest, TheCardBoxPairIsComparedOnlyInADeveloperBuild) {
    ASSERT_TRUE(BookText_Write(TestProgram_Path("Sentence", "Sent_A.txt"), {"one"}));
    // An empty name selects the pair Sent_A.txt and Sent_B.txt in the Sentence folder.
    EXPECT_EQ(TaleRubyTextPair_Comp(""), 0);  // B missing
    ASSERT_TRUE(BookText_Write(TestProgram_Path("Sentence", "Sent_B.txt"), {"one"}));
    EXPECT_EQ(TaleRubyTextPair_Comp(""), 0);  // a learner's import always imports
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", TALE_COMP_REPORT)));
    // The files stay as they were, so the change from 0 to 1 comes from the developer flag alone.
    DogsDevFlags_TestSet(1);
    EXPECT_EQ(TaleRubyTextPair_Comp(""), 1);
    EXPECT_NE(Report().find("      nError>=0\r\n"), std::string::npos);
}

TEST_F(TaleCompTest, SplitAndCount) {
    std::string phrase(120, 'p');
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("词表01.txt"), {"  g word", phrase, "    other", "////", "after"}));
    // The result is named by its last two characters before the extension.
    EXPECT_EQ(TaleSyllPartWord_Team("词表01.txt"), 1);
    std::string split = TestHostFile_Read(BookTreasury_Path("词表aa.txt"));
    // The two short lines go to the word part and the line of 120 characters to the phrase part,
    // each part with its own total. The "////" line ends the list, so "after" appears in neither.
    EXPECT_EQ(split, "  g word\r\n    other\r\n\r\n\r\n共有单词(nWord)：2个\r\n\r\n\r\n" + phrase +
                         "\r\n\r\n\r\n共有词组(nTeam)：1个\r\n\r\n");
    EXPECT_EQ(TaleSyllPartWord_Team("词表01.txt"), 0);  // the result is never overwritten
    EXPECT_EQ(TaleTempCount_Word("词表01.txt"), 1);
    // The count writes to the same report file as the comparison. Its total of 3 agrees with the 2
    // words and 1 phrase of the split.
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", TALE_COMP_REPORT)),
              "\r\n\r\n共有单词 3 个\r\n高考单词 1 个\r\n考研单词 2 个\r\n\r\n");
}
