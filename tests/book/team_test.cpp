// The phrase table: sources, centre words, order, the rebuild and the dump.
#include <string>

#include "core/file/base_file.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"
#include "tools/book/book_team.h"
#include "tools/book/book_text.h"

// The tests check the phrase table through its raw records. Offset 0 of a record is the deletion
// mark, then come the phrase (1, 30 wide), the meaning (31, 40 wide), the centre word (71, 20
// wide), the source marks (91, 10 wide) and their number (101, 4 wide).
class BookTeamTest : public BookTest {
protected:
    std::string Table() { return TestProgram_Path("Module", BOOK_TEAM_NAME); }
    std::string Field(int r, int at, int width) { return BookRecord_Read(Table(), r).substr((size_t)at, (size_t)width); }
    int Count() {
        // The result of the header read is not looked at; count is preset to -1, which no real
        // table can have.
        int count = -1, head = 0, length = 0;
        BookHeader_Read(Table(), &count, &head, &length);
        return count;
    }
};

TEST_F(BookTeamTest, SourcesCountOncePerListAndTheFirstCentreWordStays) {
    // The first call brings the meaning and source A but no centre word. The second adds source
    // "\" and fills the empty centre word with "look"; its other meaning is ignored. The third
    // repeats the source and changes nothing, so the number of sources stays at 2.
    EXPECT_EQ(BookDictTeam_Rank("look after", "照顾", "", "A"), 1);
    EXPECT_EQ(BookDictTeam_Rank("look after", "另一个", "look", "\\"), 1);
    EXPECT_EQ(BookDictTeam_Rank("look after", "", "after", "\\"), 1);
    int count = 0, head = 0, length = 0;
    ASSERT_TRUE(BookHeader_Read(Table(), &count, &head, &length));
    // The sizes follow from the dBase layout: 32 bytes, 32 for each of five fields and an end byte
    // make 193; the deletion mark and 30 + 40 + 20 + 10 + 4 make 105.
    EXPECT_EQ(head, 193);
    EXPECT_EQ(length, 105);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Field(1, 91, 10), "A\\        ");
    EXPECT_EQ(Field(1, 101, 4), "   2");
    EXPECT_EQ(BookText_TrimTail(Field(1, 31, 40)), "照顾");
    EXPECT_EQ(BookText_TrimTail(Field(1, 71, 20)), "look");
}

TEST_F(BookTeamTest, RefusedArgumentsLeaveTheTableAlone) {
    ASSERT_EQ(BookDictTeam_Rank("in case", "万一", "case", "A"), 1);
    std::string before = TestHostFile_Read(Table());
    // Refused in turn are a phrase without a blank, an empty one, one of 32 characters for a field
    // of 30, a centre word of 33 for a field of 20, and a source of two characters. The last two
    // use a phrase already in the table, so the byte comparison also rules out a half-done update
    // of its record.
    EXPECT_EQ(BookDictTeam_Rank("single", "单", "", "A"), 0);
    EXPECT_EQ(BookDictTeam_Rank("", "", "", "A"), 0);
    EXPECT_EQ(BookDictTeam_Rank("a phrase much longer than thirty", "", "", "A"), 0);
    EXPECT_EQ(BookDictTeam_Rank("in case", "", "a centre word of more than twenty", "A"), 0);
    EXPECT_EQ(BookDictTeam_Rank("in case", "", "", "AB"), 0);
    EXPECT_EQ(TestHostFile_Read(Table()), before);
}

TEST_F(BookTeamTest, CaseVariantsStandSideBySideInOrder) {
    // Results are not checked in the loop; the count of 5 below proves that each spelling got a
    // record of its own.
    for (const char* phrase : {"set up", "Set up", "as well", "set off", "SET UP"}) BookDictTeam_Rank(phrase, "x", "", "A");
    ASSERT_EQ(Count(), 5);
    // Among case variants the last one of the insertion window decides the place.
    const char* kOrder[] = {"as well", "set off", "Set up", "SET UP", "set up"};
    for (int r = 1; r <= 5; r++) EXPECT_EQ(BookText_TrimTail(Field(r, 1, 30)), kOrder[r - 1]) << r;
}

TEST_F(BookTeamTest, TheRebuildWalksEveryTreasuryTableAndTheDumpAlignsTheCentreWord) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("高中课标.txt"),
                               {BookRubyLine("", "look after", "照顾", "look"), BookRubyLine("", "apple", "n.苹果")}));
    // This text has no word entries, only phrases. The one for "give up" has the full 30
    // characters and a meaning too long for its field, which tests the alignment of the dump.
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学大纲.txt"),
                               {BookRubyLine("", "look after", "照看", ""),
                                BookRubyLine("", "give up hope and faith forever", "放弃；停止；投降；让出；交出；戒除；抛弃；不再", "give")}));
    ASSERT_EQ(BookRubyDataText_Read("高中课标"), 1);
    ASSERT_EQ(BookRubyDataText_Read("大学大纲"), 1);
    // This record comes from no treasury table, so it must be gone after the rebuild. "apple" does
    // not get in either, being a single word.
    ASSERT_EQ(BookDictTeam_Rank("old phrase", "旧", "", "A"), 1);
    EXPECT_EQ(BookDictTeam_Mass(), 1);
    ASSERT_EQ(Count(), 2);  // built anew
    EXPECT_EQ(BookText_TrimTail(Field(1, 1, 30)), "give up hope and faith forever");
    // Lists 26 to 28 share the table of list 26.
    EXPECT_EQ(Field(2, 91, 10), "A[\\]      ");
    EXPECT_EQ(Field(2, 101, 4), "   4");
    std::string report = TestHostFile_Read(TestProgram_Path("Temp", "zzzDTeam.txt"));
    EXPECT_NE(report.find("从 4 个宝典库汇总到 2 个词组(上次3260)，"), std::string::npos);
    EXPECT_NE(report.find("nError=33 ——有问题哦？"), std::string::npos);  // the missing tables
    EXPECT_EQ(BookDictTeamText_ZZZZ(), 1);
    std::string dump = TestHostFile_Read(TestProgram_Path("Temp", "zzzTeam.txt"));
    size_t second = dump.find("\r\n") + 2;
    std::string line1 = dump.substr(0, second - 2), line2 = dump.substr(second, dump.find("\r\n", second) - second);
    EXPECT_EQ(line1.substr(0, 52), "   1.    3 [\\]        give up hope and faith forever");
    // Index 88 is column 89, counted from 0.
    EXPECT_EQ(line1.substr(88), "give");  // column 89 although the meaning ran past it
    EXPECT_EQ(line2.substr(0, 32), "   2.    4 A[\\]       look after");
    EXPECT_EQ(line2.substr(88), "look");
}

TEST_F(BookTeamTest, AnUnreadableTreasuryTableIsNamedAndTheOldTableIsCounted) {
    ASSERT_EQ(BookDictTeam_Rank("old phrase", "旧", "", "A"), 1);
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("高中课标.txt"),
                               {BookRubyLine("", "look after", "照顾", "look"), BookRubyLine("", "take off", "脱下")}));
    ASSERT_EQ(BookRubyDataText_Read("高中课标"), 1);
    char rubyPath[BOOK_PATH_SIZE];
    BookRubyDataPath_Take("大学大纲", rubyPath);
    // The file exists but has no valid table in it, which is handled differently from a missing
    // one: the rebuild fails instead of going on.
    ASSERT_TRUE(TestHostFile_Write(rubyPath, "not a table"));
    std::string before = TestHostFile_Read(Table());
    EXPECT_EQ(BookDictTeam_Mass(), 0);
    EXPECT_EQ(TestHostFile_Read(Table()), before);
    std::string report = TestHostFile_Read(TestProgram_Path("Temp", "zzzDTeam.txt"));
    int missing = 0;
    // The missing lists are counted from the report, so the test does not depend on how many lists
    // come before the broken one.
    for (size_t at = report.find("没有找到！"); at != std::string::npos; at = report.find("没有找到！", at + 1)) missing++;
    char line[BOOK_PATH_SIZE + 64];
    // The unreadable table has the last problem number. Lists that share its table would add
    // further problems if the walk went on, so it ends here.
    snprintf(line, sizeof line, "\r\n%2d. 宝典库\"%s\"读不出！\r\n", missing + 1, rubyPath);
    EXPECT_NE(report.find(line), std::string::npos) << line;
    // One list was gathered before the stop, with two phrases in it. The 1 phrase reported is the
    // "old phrase" of the table left in place.
    EXPECT_NE(report.find("从 1 个宝典库汇总到 1 个词组(上次3260)，"), std::string::npos);  // the table as it stands
    snprintf(line, sizeof line, "nError=%d ——有问题哦？", missing + 1);
    EXPECT_NE(report.find(line), std::string::npos) << line;
}
