// Treasury word-list tables: names, paths, the out-of-syllabus rule, the
// syllabus marking and the phrase listing.
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"
#include "tools/book/book_text.h"

// Checks the treasury word lists from their numbers and names, through the table paths and the
// rule that puts a word over the syllabus, to the marking of whole tables and the listing of
// phrases. Several college lists share one table, so a list name is first turned into the name of
// its table, while its target list keeps its own name. The table tests write a treasury text, read
// it into a table and only then mark or list it. Unknown numbers, lists and targets are answered
// with 0.
TEST(BookRubyNames, NumberedListsAndNotes) {
    char name[BOOK_RUBY_NAME_SIZE];
    struct Case {
        int number;
        const char* name;
    } kCases[] = {{0, "高中课标"}, {13, "人普高二"}, {26, "大学大纲"}, {33, "普高课标"}, {35, "高考2010"},
                  {37, "托福机考"}, {34, ""},        {38, ""},        {39, ""},        {-1, ""}};
    // A number without a list, such as 34 or -1, must give 0 and also empty the name, which still
    // holds the name from an earlier case.
    for (const Case& c : kCases) {
        EXPECT_EQ(BookRubyListName_Take(c.number, name), c.name[0] != 0) << c.number;
        EXPECT_STREQ(name, c.name);
    }
    char note[64];
    EXPECT_EQ(BookRubyListNote_Take("考研大纲", note), 1);
    EXPECT_STREQ(note, "考研大纲中的高中词汇");
    // The buffer still holds the note of the previous call; a list without a note has to clear it.
    EXPECT_EQ(BookRubyListNote_Take("高中课标", note), 0);
    EXPECT_STREQ(note, "");
}

TEST_F(BookTest, PathRuleSharesTheCollegeTables) {
    struct Case {
        // The three lists in the first row lead to one table and the next two to another, while
        // "公共二级" keeps a table of its own.
        const char* list;
        const char* table;
    } kCases[] = {{"大学更高", "大学要求"}, {"大学一般", "大学要求"}, {"大学较高", "大学要求"},
                  {"大学中学", "大学大纲"}, {"大学四级", "大学大纲"}, {"公共二级", "公共二级"}};
    for (const Case& c : kCases) {
        char path[BOOK_PATH_SIZE];
        EXPECT_EQ(BookRubyDataPath_Take(c.list, path), 1);
        EXPECT_EQ(std::string(path), std::string("F:\\宝典\\DBF\\") + c.table + ".dbf") << c.list;
    }
}

// The path buffers hold the longest list name whole.
TEST_F(BookTest, EveryListNameFitsItsPaths) {
    for (int number = 0; number <= BOOK_RUBY_LIST_MOST; number++) {
        char name[BOOK_RUBY_NAME_SIZE], path[BOOK_PATH_SIZE];
        // Numbers without a list, such as 34, are passed over.
        if (!BookRubyListName_Take(number, name)) continue;
        BookRubyDataPath_Take(name, path);
        // The table path uses the shared name but the target path below uses the list's own, so
        // lists with a common table still have separate target files.
        EXPECT_EQ(std::string(path), std::string("F:\\宝典\\DBF\\") + BookRubyShared_Name(name) + ".dbf") << number;
        BookGoalPath_Take(name, path);
        EXPECT_EQ(std::string(path), std::string("F:\\宝典\\Goal\\") + name + ".goa") << number;
    }
}

TEST(BookRubyOver, MarksDecideTheSyllabus) {
    // rule tells whether the list has a rule, over whether the word lies outside the syllabus. For
    // "大学较高" the "#" puts a word inside, but an "x" in the third column takes it out again. For
    // "中考词汇" the head word counts too: "look" is inside, the phrase "look after" is over.
    struct Case {
        const char* list;
        const char* marks;
        const char* head;
        int rule, over;
    } kCases[] = {
        {"大学较高", "    #", "word", 1, 0},      {"大学较高", "  x #", "word", 1, 1},
        {"大学较高", "     ", "word", 1, 1},      {"大学一般", "     ", "word", 1, 0},
        {"大学一般", "    @", "word", 1, 1},      {"大学一般", "  x  ", "word", 1, 1},
        {"大学更高", "    @", "word", 1, 0},      {"人目七上", "v   *", "word", 1, 0},
        {"人目七上", "-   *", "word", 1, 1},      {"人普高三", ">   *", "word", 1, 1},
        {"人普高三", ">    ", "word", 1, 0},      {"中考词汇", "     ", "look after", 1, 1},
        {"中考词汇", "     ", "look", 1, 0},      {"中考词汇", "    +", "look", 1, 1},
        {"考研大纲", " /   ", "word", 1, 1},      {"公共三级", "    2", "word", 1, 1},
        {"公共三级", "    3", "word", 1, 0},      {"托福机考", "xxxxx", "word", 1, 0},
        {"大学大纲", "    *", "word", 0, 0},      {"高考2010", "     ", "word", 0, 0},
    };
    for (const Case& c : kCases) {
        // Seven shows whether the value is written at all: a list without a rule must set it to 0.
        int over = 7;
        EXPECT_EQ(BookRubyWordOver_Test(c.list, c.marks, c.head, &over), c.rule) << c.list << c.marks;
        EXPECT_EQ(over, c.over) << c.list << "[" << c.marks << "] " << c.head;
    }
}

class BookRubyTableTest : public BookTest {
protected:
    std::string Table(const char* list) {
        char path[BOOK_PATH_SIZE];
        BookRubyDataPath_Take(list, path);
        return path;
    }
    // The byte before the marks is cut off, so column 1 of the marks is the first character of the
    // result.
    std::string Marks(const char* list, int r) { return BookRecord_Read(Table(list), r).substr(1, 5); }
};

TEST_F(BookRubyTableTest, MarkingRewritesEveryRecordsColumns) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("公共三级.txt"),
                               {BookRubyLine("  9  ", "apple", "n.苹果"), BookRubyLine("1 9  ", "boat", "n.船"),
                                BookRubyLine("     ", "cats", "n.猫")}));
    ASSERT_EQ(BookRubyDataText_Read("公共三级"), 1);
    // The two lower lists decide the marks: a word of the first gets "1" in column 1, a word of
    // the second gets "2" in column 2.
    ASSERT_TRUE(BookGoalList_Make("公共一级", {{"", "apple", "", "apple"}, {"", "cat", "", "cat"}}));
    ASSERT_TRUE(BookGoalList_Make("公共二级", {{"", "boat", "", "boat"}}));
    EXPECT_EQ(BookRubySyllMark_All("公共三级"), 1);
    // The "9" in column 3 stays, as the marking writes only its own columns. "boat" is only in the
    // second list, so its "1 9  " becomes " 29  ".
    EXPECT_EQ(Marks("公共三级", 1), "1 9  ");
    EXPECT_EQ(Marks("公共三级", 2), " 29  ");  // a stale column-1 mark is cleared
    EXPECT_EQ(Marks("公共三级", 3), "     ");  // "cats" is no form of "cat" in the notation
    // This list has no marking of its own and is refused, as are a list marked from itself and a
    // target that does not exist below.
    EXPECT_EQ(BookRubySyllMark_All("大学大纲"), 0);
    EXPECT_EQ(BookRubySyllMark_Work("公共三级", "公共三级", 0, '1', 1), 0);
    EXPECT_EQ(BookRubySyllMark_Work("公共三级", "公共九级", 0, '1', 1), 0);
}

TEST_F(BookRubyTableTest, PhrasesOfACentreWordAreListedForTheCollegeLists) {
    // Each phrase names its centre word in the last argument. The "-" before "look into" and the
    // capitals of "LOOK" are the two special cases.
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学大纲.txt"),
                               {BookRubyLine("     ", "look", "v.看"),
                                BookRubyLine("     ", "look after", "照顾", "look"),
                                BookRubyLine("-    ", "look into", "调查", "look"),
                                BookRubyLine("     ", "look up", "查阅", "LOOK")}));
    // The text is stored under "大学大纲" but read for "大学四级", which works because both names share
    // one table.
    ASSERT_EQ(BookRubyDataText_Read("大学四级"), 1);
    std::string out = TestProgram_Path("Temp", "phrases.txt");
    ASSERT_TRUE(BaseFile_Create(out.c_str()));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(out.c_str(), &file));
    EXPECT_EQ(BookMakeGoalPhrase_Open(file, "大学四级", "look"), 1);
    // This name is not among the lists that get phrases: the call gives 0 and adds nothing to the
    // file.
    EXPECT_EQ(BookMakeGoalPhrase_Open(file, "大学要求", "look"), 0);
    BaseFile_Close(file);
    // Phrases come in table order, indented by eight blanks. "look up" is found although its
    // centre word is in capitals, "look into" is left out for its mark, and "look" itself is not
    // listed.
    EXPECT_EQ(TestHostFile_Read(out), "        look after  照顾\r\n        look up  查阅\r\n");
}
