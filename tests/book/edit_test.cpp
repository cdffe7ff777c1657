// The sentence checks, the edits text of a cook table, its check after the
// editor's corrections and the corrected text read back, against files
// written by hand from their line forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/link.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_edit.h"
#include "tools/book/book_make.h"

namespace {

// Tries the flaw check and the word splitter on single sentences, then follows a three-row cook
// table through the edit cycle. BookMakeCookNeed_Edit writes the flawed rows to an .Edt text,
// BookMakeCookEdit_Test checks that text and leaves a report in Temp, and BookMakeCookEdit_Take
// looks up one sentence in it by file name and number. SetUp makes the cook table but no edits
// text, so a test either runs the first step or writes the text itself, in the editor's place.
TEST(SentenceCheckTest, FlawsAreNamedInTheirOrder) {
    // Flaws share one leading dash and come in a fixed order: note, brackets and quotes, end mark,
    // as "see note3 (here" shows with all three. Of several notes the first is named. A closing
    // quote or blanks after the end mark are looked past, so "Go." in quotes passes.
    struct Case {
        const char* sentence;
        const char* problems;  // "" no flaw
    } kCases[] = {
        {"As seen in note12 here.", "——note12 有注释尾巴？"},
        {"He bought a CD2 player.", ""},
        {"See note1 and note2.", "——note1 有注释尾巴？"},
        {"He said \"yes, she said.", "——括号引号有问题？"},
        {"(He left.", "——括号引号有问题？"},
        {"Go", "——没以标点结束？"},
        {"Go!", ""},
        {"He said \"Go.\"", ""},
        {"He said \"Go\"", "——没以标点结束？"},
        {"Is it?  ", ""},
        {"see note3 (here", "——note3 有注释尾巴？括号引号有问题？没以标点结束？"},
    };
    for (const Case& c : kCases) {
        // The stale text shows that the result is replaced, and emptied for a sentence without
        // flaws.
        std::string problems = "old";
        EXPECT_EQ(BookMakeSentFlaw_Test(c.sentence, &problems), c.problems[0] != 0) << c.sentence;
        EXPECT_EQ(problems, c.problems) << c.sentence;
    }
}

TEST(SentenceCheckTest, WordsAreTheRunsBetweenMarksAndBlanks) {
    std::string longWord(60, 'a'), word;
    std::string sentence = "  Well,  it's " + longWord + " here. ";
    int n = 0;
    ASSERT_EQ(BookMakeSentWord_Count(sentence.c_str(), &n), 1);
    // Index 0 is the first word and n - 1 is "here", so n - 2 finds the long word however many
    // words "it's" counts as. Index n is one past the end: it fails and empties the word.
    ASSERT_EQ(BookMakeSentWord_Take(sentence.c_str(), n - 2, &word), 1);
    EXPECT_EQ(word, longWord);  // taken whole
    ASSERT_EQ(BookMakeSentWord_Take(sentence.c_str(), 0, &word), 1);
    EXPECT_EQ(word, "Well");
    EXPECT_EQ(BookMakeSentWord_Take(sentence.c_str(), n, &word), 0);
    EXPECT_EQ(word, "");
    EXPECT_EQ(BookMakeSentWord_Count(" ,. ", &n), 0);
    EXPECT_EQ(n, 0);
}

class EditTest : public BookTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up before any path is resolved or table created.
        BookTest::SetUp();
        BookMakeCookPath_Take("大学较高", &cook_);
        ASSERT_EQ(BookMakeSentCreate_File(cook_.c_str()), 1);
        const char* const kRows[][3] = {{"YLBNC001.vub", "   3", "A clean sentence."},
                                        {"YLCNN001.vub", "   7", "As seen in note12 here."},
                                        {"VOAyl003.vub", "  12", "He said \"Go"}};
        for (const auto& row : kRows)
            ASSERT_TRUE(BookRecord_Append(cook_, BookFields_Put(BOOK_MAKE_RECORD_LEN, {{BOOK_MAKE_JK, row[0]},
                                                                                       {BOOK_MAKE_JX, row[1]},
                                                                                       {BOOK_MAKE_JZ1, row[2]}})));
    }
    std::string Edits() { return BookMake_Path(BOOK_MAKE_EDIT_FOLDER, "大学较高", ".Edt"); }
    std::string Report() { return TestHostFile_Read(TestProgram_Path("Temp", BOOK_EDIT_REPORT)); }
    std::string cook_;
};

TEST_F(EditTest, TheFlawedSentencesGoToTheEditsText) {
    ASSERT_EQ(BookMakeCookNeed_Edit("大学较高"), 1);
    EXPECT_EQ(TestHostFile_Read(Edits()), BookGolden_Read("edit_need.Edt"));
    // Unchanged, the check finds the same flaws.
    ASSERT_EQ(BookMakeCookEdit_Test("大学较高"), 1);
    // The count goes by sentence, not by flaw: the row with the open quote also lacks its end
    // mark, yet the two faulty rows give 2.
    EXPECT_NE(Report().find("nError=2 ——有问题哦？"), std::string::npos);
}

TEST_F(EditTest, TheCorrectedTextIsCheckedAndReadBack) {
    ASSERT_TRUE(TestHostFile_Write(Edits(), BookGolden_Read("edit_corrected.Edt")));
    ASSERT_EQ(BookMakeCookEdit_Test("大学较高"), 1);
    EXPECT_EQ(Report(), BookGolden_Read("edit_test.txt"));
    // File names match without regard to letter case. The lookup does not judge the text either:
    // the third case returns a sentence whose quote is still open.
    struct Case {
        const char* file;
        int number;
        const char* text;  // nullptr: none
    } kCases[] = {
        {"YLCNN001.vub", 7, "As seen in note here."},  // the first of two lines, tidied
        {"ylcnn001.VUB", 7, "As seen in note here."},
        {"YLVOA003.vub", 12, "He said \"Go"},           // the Chinese-extended line is passed over
        {"YLCNN001.vub", 8, nullptr},
        {"YLBNC001.vub", 3, nullptr},
    };
    for (const Case& c : kCases) {
        std::string text = "old";
        EXPECT_EQ(BookMakeCookEdit_Take("大学较高", c.file, c.number, &text), c.text != nullptr) << c.file << c.number;
        EXPECT_EQ(text, c.text ? c.text : "") << c.file << c.number;
    }
}

TEST_F(EditTest, AChangedEditsTextIsReadAgain) {
    ASSERT_TRUE(BookText_Write(Edits(), {">>No.1  (YLBNC001-3)", "The first edit."}));
    std::string text;
    ASSERT_EQ(BookMakeCookEdit_Take("大学较高", "YLBNC001.vub", 3, &text), 1);
    EXPECT_EQ(text, "The first edit.");
    // Both sentences have 15 characters, so a text kept from the first lookup cannot be told from
    // the new one by file size. Once the file is removed, the lookup has to fail instead of
    // serving the kept text.
    ASSERT_TRUE(BookText_Write(Edits(), {">>No.1  (YLBNC001-3)", "The later edit."}));  // the same length
    ASSERT_EQ(BookMakeCookEdit_Take("大学较高", "YLBNC001.vub", 3, &text), 1);
    EXPECT_EQ(text, "The later edit.");
    ASSERT_TRUE(std::filesystem::remove(TestHost_Path(Edits())));
    EXPECT_EQ(BookMakeCookEdit_Take("大学较高", "YLBNC001.vub", 3, &text), 0);
}

TEST_F(EditTest, ACleanTextCountsNoErrorAndAMissingOneFails) {
    std::string text;
    // SetUp has made the cook table, so these two calls fail for want of the edits text alone.
    EXPECT_EQ(BookMakeCookEdit_Test("大学较高"), 0);
    EXPECT_EQ(BookMakeCookEdit_Take("大学较高", "YLCNN001.vub", 7, &text), 0);
    EXPECT_EQ(BookMakeCookNeed_Edit("大学一般"), 0);  // no cook table
    ASSERT_TRUE(BookText_Write(Edits(), {">>No.1  (YLBNC001-3)", "A clean sentence."}));
    ASSERT_EQ(BookMakeCookEdit_Test("大学较高"), 1);
    EXPECT_EQ(Report(), BookGolden_Read("edit_clean.txt"));
}

}  // namespace
