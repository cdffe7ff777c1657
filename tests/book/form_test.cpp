// The treasury text format check: each single check on its faults, one
// list's report against a hand-written file, every list at once, and the
// notation samples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/book/book_fixture.h"
#include "tools/book/book_form.h"

namespace {

std::string Pad(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

struct Case {
    std::vector<std::string> fields;  // the check's arguments, before padding
    const char* message;              // "" when the field passes
};

// Runs a check on each case's fields padded to their columns.
template <typename Check>
void Cases_Run(const std::vector<Case>& cases, const std::vector<size_t>& widths, Check check) {
    for (const Case& c : cases) {
        std::vector<std::string> f;
        for (size_t i = 0; i < c.fields.size(); i++) f.push_back(Pad(c.fields[i], widths[i]));
        char message[BOOK_FORM_MESSAGE_SIZE];
        int passed = check(f, message);
        EXPECT_EQ(passed, c.message[0] == 0) << c.fields[0] << " / " << c.fields.back();
        EXPECT_STREQ(message, c.message) << c.fields[0] << " / " << c.fields.back();
    }
}

TEST(BookFormCheckTest, HeadWords) {
    Cases_Run({{{""}, ""},
               {{"apple"}, ""},
               {{" apple"}, " ——单词首字符是空格？"},
               {{"a(b"}, " ----圆括号不配对或太多？"},
               {{"a(b)(c)(d)"}, " ----圆括号不配对或太多？"},
               {{"bang <beng"}, " ----尖括号不配对或太多？"},
               {{"a=b=c"}, " ----只能有一个等号？"},
               {{"a/b/c/d"}, " ----单词变形也太繁啦？"},  // three slashes pass the slash count
               {{"a/b/c/d/e"}, " ----斜线太多？"},
               {{"a,b,c,d"}, " ----逗号太多？"},
               {{"take (a) look/glance"}, ""},  // one pair and one slash
               {{"take (a) look/glance/gaze"}, " ----单词变形也太繁啦？"},
               {{"math(s)/mathematics"}, " ——单词变形不合格？"},  // no form the expander can give
               {{"look  at"}, " ----单词未能通过净化？"}},
              {30}, [](const std::vector<std::string>& f, char* m) { return BookRubyTextWord_Test(f[0].c_str(), m); });
}

TEST(BookFormCheckTest, Meanings) {
    Cases_Run({{{"apple", "", ""}, " ——没有词义？"},
               {{"apple", " n.苹果", ""}, " ——词义首字符是空格？"},
               {{"apple", "adj.苹果的", ""}, " ----词义未能通过净化"},
               {{"apple", "a.苹果的", ""}, ""},
               {{"apple", "n.苹果(树", ""}, " ----词义括号有问题"},
               {{"apple", "n.苹\xB9", ""}, " ----词义中有半个汉字"},
               {{"apple", "n.apple", ""}, " ----词义中没汉字"},
               {{"look to", "指望(to)", ""}, ""},
               {{"look to", "指望sb", ""}, " ——词组词义中有半角字符？"},
               {{"look to", "指望 期待", ""}, " ——词组词义中有半角字符？"},
               {{"apple", "苹果", ""}, " ——单词词义没词性？"},
               {{"China", "中国(国家)", ""}, ""},
               {{"china", "中国(国家)", ""}, " ——单词词义没词性？"},
               {{"apple", "n.苹果", "n.苹果；苹果树"}, ""},
               {{"apple", "n.苹果", "v.走"}, " ——词义未含在词义全文中？"}},
              {30, 60, 151}, [](const std::vector<std::string>& f, char* m) {
                  return BookRubyTextMean_Test(f[0].c_str(), f[1].c_str(), f[2].c_str(), m);
              });
}

TEST(BookFormCheckTest, FullMeaningsAndCentreWords) {
    Cases_Run({{{""}, ""}, {{"n.苹果"}, ""}, {{" n.苹果"}, " ——词义全文首字符是空格？"}}, {151},
              [](const std::vector<std::string>& f, char* m) { return BookRubyTextFull_Test(f[0].c_str(), m); });
    Cases_Run({{{"look at", ""}, ""},
               {{"look at", "look"}, ""},
               {{"apple", "see"}, ""},  // a word has no centre word to check
               {{"look at", " look"}, " ——词组中心词首字符是空格？"},
               {{"look at..", "at.."}, " ----词组中心词未能通过净化？"},
               {{"look at", "see"}, " ----词组中心词未含在单词中？"}},
              {30, 20}, [](const std::vector<std::string>& f, char* m) {
                  return BookRubyTextCore_Test(f[0].c_str(), f[1].c_str(), m);
              });
}

class BookFormTest : public BookTest {
protected:
    std::string Report() { return TestHostFile_Read(TestProgram_Path("Temp", BOOK_FORM_REPORT)); }
};

// One line of each fault the list check meets first, a line over the
// syllabus that would fail and is only counted, and two lines that pass.
const std::vector<std::string> kFourLines = {
    BookRubyLine("    *", "apple", "n.苹果"),
    BookRubyLine("", "banana", ""),
    BookRubyLine("    *", "a==b", "n.甲"),
    BookRubyLine("    *", "cat", "n.猫").substr(0, 96) + "x",
    BookRubyLine("    *", "dog", "adj.狗"),
    BookRubyLine("    *", "look at", "看(at)", "see"),
    BookRubyLine("    *", "China", "中国(国家)"),
};

TEST_F(BookFormTest, OneListGivesTheReportLineOfEachFaultyLine) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学四级.txt"), kFourLines));
    EXPECT_EQ(BookRubyTextForm_Test("大学四级", 0), 1);
    EXPECT_EQ(Report(), BookGolden_Read("zzzTForm.txt"));
}

TEST_F(BookFormTest, EveryListWithATextIsChecked) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学四级.txt"), kFourLines));
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("高中课标.txt"),
                               {BookRubyLine("", "apple", "苹果"), "//// the end", BookRubyLine("", "pear", "苹果")}));
    EXPECT_EQ(BookRubyTextForm_Test("", 1), 1);
    std::string report = Report();
    EXPECT_NE(report.find("[高中课标]\r\n1. apple [苹果] ——单词词义没词性？\r\n[大学四级]\r\n"), std::string::npos);
    EXPECT_NE(report.find("nVoca=8(总词数)\r\n\r\nnError=5 ——有问题哦？\r\n\r\n"), std::string::npos);
    // A list without a text has not even its heading; one alone gives nothing.
    EXPECT_EQ(report.find("[公共一级]"), std::string::npos);
    EXPECT_EQ(BookRubyTextForm_Test("公共一级", 0), 1);
    EXPECT_EQ(Report(), "●宝典文本格式综合质检\r\n\r\n\r\nnVoca=0(总词数)\r\n\r\nnError=0\r\n\r\n");
    long errors = 0, lines = 0;
    std::string lone;
    EXPECT_EQ(BookRubyTextForm_Work(&lone, "公共一级", &errors, &lines), 0);
    EXPECT_EQ(lone, "");
}

TEST_F(BookFormTest, TheSamplesOfTheNotation) {
    EXPECT_EQ(BookDictWordVary_Test(), 1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", BOOK_FORM_SAMPLE_REPORT)), BookGolden_Read("zzzWVary.txt"));
}

}  // namespace
