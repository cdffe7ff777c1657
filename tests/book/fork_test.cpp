// The meaning cross-check: the characters of a meaning, the check table
// against a file written by hand from its layout, the confirmations of the
// other lists and the report of the words that share too little.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/book/book_fixture.h"
#include "tools/book/book_fork.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

namespace {

TEST(BookForkCharTest, TheNextDoubleByteCharacter) {
    struct Case {
        const char* text;
        int from;
        const char* character;  // "" for none
        int to;
    } kCases[] = {
        {"n.苹果", 0, "苹", 4}, {"n.苹果", 4, "果", 6}, {"苹果", 1, "", 1},  // inside a character
        {"苹果", 3, "", 3},     {"ab", 0, "", 0},       {"a苹", 0, "苹", 3},
    };
    for (const Case& c : kCases) {
        int position = c.from;
        char character[3];
        EXPECT_EQ(BookRubyChinChar_Next(c.text, &position, character), c.character[0] != 0) << c.text << c.from;
        EXPECT_STREQ(character, c.character) << c.text << c.from;
        EXPECT_EQ(position, c.to) << c.text << c.from;
    }
    for (const char* link : {"；", "，", "、", "的", "地"}) EXPECT_EQ(BookRubyChinLink_Test(link), 1) << link;
    for (const char* other : {"苹", "。", "ab"}) EXPECT_EQ(BookRubyChinLink_Test(other), 0) << other;
}

class BookForkTest : public BookTest {
protected:
    const char* kList = "公共二级";  // over when mark 5 is "1"
    std::string Table() { return TestProgram_Path("Temp", BOOK_FORK_TABLE); }
    std::string Report() { return TestHostFile_Read(TestProgram_Path("Temp", BOOK_FORK_REPORT)); }
    // rows of (marks, head word, CY, QW)
    void Ruby_Make(const char* table, const std::vector<std::vector<std::string>>& rows) {
        std::string path = std::string("F:\\宝典\\DBF\\") + table + ".dbf";
        ASSERT_EQ(BookRubyDataCreate_File(path.c_str()), 1);
        for (const auto& row : rows)
            ASSERT_TRUE(BookRecord_Append(path, BookFields_Put(BOOK_RUBY_RECORD_LEN, {{0, BookRubyRecord(row[0], row[1], row[2])},
                                                                                      {BOOK_RUBY_QW, row[3]}})));
    }
    std::string Mask(DWORD r) {
        BookTable table;
        if (!BookTable_Open(Table().c_str(), 0, &table)) return "";
        std::string mask = BookText_TrimTail(BookField_Read(&table, r, BOOK_FORK_CD, 151)) + "|" +
                           BookField_Read(&table, r, BOOK_FORK_DG, 5);
        BookTable_Close(&table);
        return mask;
    }
};

TEST_F(BookForkTest, TheCheckTableHoldsTheInsideWordsWithTheirMasks) {
    Ruby_Make(kList, {{"", "apple", "n.苹果；红", ""}, {"    1", "cat", "n.猫", ""}, {"", "look at", "看", "看着"}});
    ASSERT_EQ(BookRubyChinFork_Copy(kList, Table().c_str()), 1);
    EXPECT_EQ(TestHostFile_Read(Table()), BookGoldenHex_Read("zzzSTest.hex"));
    EXPECT_EQ(BookRubyChinFork_Copy("公共三级", Table().c_str()), 0);  // no table of that list
}

// apple: one of five characters confirmed (20); pear: two of five (40);
// plum: known to no other list; the: separators and particles only; ox:
// Latin letters out of the share.
TEST_F(BookForkTest, WordsSharingTooLittleAreReported) {
    Ruby_Make(kList, {{"", "apple", "n.苹果红绿蓝", ""}, {"", "pear", "n.梨子黄绿白", ""}, {"", "plum", "n.李子", ""},
                      {"", "the", "的；地", ""}, {"", "ox", "n.牛", ""}});
    Ruby_Make("大学大纲", {{"", "apple", "n.苹", ""}, {"", "the", "冠词", ""}});
    Ruby_Make("高中课标", {{"", "pear", "n.葡萄", "n.梨子"}, {"", "ox", "n.公牛", ""}, {"", "ox", "", ""}});
    ASSERT_EQ(BookRubyChinFork_Copy(kList, Table().c_str()), 1);
    EXPECT_EQ(BookRubyChinFork_Work("大学大纲", Table().c_str()), 1);
    EXPECT_EQ(BookRubyChinFork_Work("高中课标", Table().c_str()), 1);
    EXPECT_EQ(BookRubyChinFork_Work("公共三级", Table().c_str()), 0);  // no table: nothing changes
    struct Case {
        DWORD r;
        const char* mask;
    } kCases[] = {
        {1, "__d ? ? ? ?|vx   "}, {2, "__g g ? ? ?|xv   "}, {3, "__? ?|xx   "}, {4, "------|xx   "},
        {5, "__?|xx   "},  // the last record of a word gives its meaning, here none
    };
    for (const Case& c : kCases) EXPECT_EQ(Mask(c.r), c.mask) << c.r;
    EXPECT_EQ(BookRubyChinFork_Text(Table().c_str()), 1);
    EXPECT_EQ(Report(), BookGolden_Read("zzzCTest.txt"));
}

TEST_F(BookForkTest, TheWholeCheckAsksEveryOtherList) {
    Ruby_Make(kList, {{"", "apple", "n.苹果红绿蓝", ""}});
    Ruby_Make("大学大纲", {{"", "apple", "n.苹", ""}});
    EXPECT_EQ(BookRubyChinFork_Test(kList), 1);
    // "大学四级" reads the same table as another list.
    EXPECT_EQ(Mask(1), "__d ? ? ? ?|vv   ");
    EXPECT_NE(Report().find("      20％ 大v 高v \r\n"), std::string::npos);
    // Without the list's table the old check table stays and is reported.
    Ruby_Make("大学大纲", {{"", "apple", "n.苹果红绿蓝", ""}});
    EXPECT_EQ(BookRubyChinFork_Test("公共三级"), 1);
    EXPECT_EQ(Mask(1), "__d g g g g|vv   ");
    EXPECT_EQ(Report(), "nError=0\r\n");
}

}  // namespace
