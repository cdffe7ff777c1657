// Treasury text import and export.
#include <string>

#include "core/file/base_file.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"
#include "tools/book/book_text.h"

class BookTextTest : public BookTest {
protected:
    // Several lists can lead to one table file, so the path comes from the program's own function
    // and is not built from the list's name.
    std::string Table(const char* list) {
        char path[BOOK_PATH_SIZE];
        BookRubyDataPath_Take(list, path);
        return path;
    }
    int Count(const char* list) {
        int count = -1, head = 0, length = 0;
        BookHeader_Read(Table(list), &count, &head, &length);
        return count;
    }
};

TEST_F(BookTextTest, TheCollegeListsReadTheirSharedText) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学要求.txt"),
                               {BookRubyLine("  x #", "apple", "n.苹果", "apple full"), BookRubyLine("", "pear", ""),
                                "//// end", BookRubyLine("", "after", "n.后")}));
    // The import is started under one list's name but takes its text and table from "大学要求", which
    // is where the records are looked up.
    EXPECT_EQ(BookRubyDataText_Read("大学一般"), 1);
    EXPECT_EQ(Count("大学要求"), 2);  // the "////" line on line 3 ends the list
    int count = 0, head = 0, length = 0;
    ASSERT_TRUE(BookHeader_Read(Table("大学要求"), &count, &head, &length));
    // 32 bytes, 32 for each of 12 fields and an end byte, as in any dBase header.
    EXPECT_EQ(head, 417);
    EXPECT_EQ(length, BOOK_RUBY_RECORD_LEN);
    std::string r1 = BookRecord_Read(Table("大学要求"), 1);
    EXPECT_EQ(r1.substr(BOOK_RUBY_BJ, 5), "  x #");
    EXPECT_EQ(BookText_TrimTail(r1.substr(BOOK_RUBY_DC, 30)), "apple");
    EXPECT_EQ(BookText_TrimTail(r1.substr(BOOK_RUBY_CY, 60)), "n.苹果");
    EXPECT_EQ(BookText_TrimTail(r1.substr(BOOK_RUBY_QW, 155)), "apple full");
    EXPECT_EQ(r1.substr(BOOK_RUBY_ZX, 20), std::string(20, ' '));  // words have no centre word
    // Besides the separate fields, the record keeps the whole text line.
    EXPECT_EQ(BookText_TrimTail(r1.substr(BOOK_RUBY_TT, 250)), BookRubyLine("  x #", "apple", "n.苹果", "apple full"));
    EXPECT_EQ(BookRubyDataText_Read("大学中学"), 0);  // its text is "大学大纲.txt"
}

TEST_F(BookTextTest, APhraseKeepsItsCentreWordTwice) {
    // "look" is padded so that "and more" lies beyond the first 20 columns. The centre word is cut
    // from those columns, while the full field keeps everything.
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("高中课标.txt"),
                               {BookRubyLine("", "look after", "照顾", "look                and more")}));
    ASSERT_EQ(BookRubyDataText_Read("高中课标"), 1);
    std::string r = BookRecord_Read(Table("高中课标"), 1);
    EXPECT_EQ(BookText_TrimTail(r.substr(BOOK_RUBY_ZX, 20)), "look");
    EXPECT_EQ(BookText_TrimTail(r.substr(BOOK_RUBY_QW, 155)), "look                and more");
}

TEST_F(BookTextTest, AnOverlongLineKeepsTheOldTable) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("考研大纲.txt"), {BookRubyLine("", "old", "旧")}));
    ASSERT_EQ(BookRubyDataText_Read("考研大纲"), 1);
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("考研大纲.txt"),
                               {BookRubyLine("", "new", "新"), std::string(320, 'x'), BookRubyLine("", "more", "多")}));
    // "new" stands before the overlong line and is valid, yet nothing of it reaches the table. One
    // bad line rejects the whole import, and the record "old" survives.
    EXPECT_EQ(BookRubyDataText_Read("考研大纲"), 0);
    EXPECT_EQ(Count("考研大纲"), 1);
    EXPECT_EQ(BookText_TrimTail(BookRecord_Read(Table("考研大纲"), 1).substr(BOOK_RUBY_DC, 30)), "old");
    EXPECT_EQ(BookRubyDataText_Read("托福机考"), 0);  // no text
}

TEST_F(BookTextTest, ExportOnceThenImportKeepsTheFields) {
    // The marks include blanks at both ends and signs such as "-=x!#", so a shift by one column on
    // export or import would show up.
    std::vector<std::string> lines = {BookRubyLine("-=x!#", "abandon", "v.放弃", "to give up"),
                                      BookRubyLine("     ", "look after", "照顾", "look"),
                                      BookRubyLine("  *  ", "pear", "n.梨")};
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学大纲.txt"), lines));
    ASSERT_EQ(BookRubyDataText_Read("大学大纲"), 1);
    // The records are saved now because the second import replaces the table.
    std::string before[3];
    for (int r = 1; r <= 3; r++) before[r - 1] = BookRecord_Read(Table("大学大纲"), r);
    EXPECT_EQ(BookRubyDataSave_Text("大学大纲"), 1);
    std::string exported = BookTreasury_Path("大学大AA.txt");
    std::string text = TestHostFile_Read(exported);
    EXPECT_TRUE(text.ends_with("\r\n\r\n\r\n" BOOK_TEXT_END_LINE "\r\n")) << text;
    EXPECT_EQ(BookRubyDataSave_Text("大学大纲"), 0);  // an earlier export stays
    EXPECT_EQ(TestHostFile_Read(exported), text);
    // An import reads the list's own text, so the exported text is put in its place. The blank
    // lines and the end line at its tail must not become records, hence the count of 3 again.
    ASSERT_TRUE(TestHostFile_Write(BookTreasury_Path("大学大纲.txt"), text));
    ASSERT_EQ(BookRubyDataText_Read("大学大纲"), 1);
    EXPECT_EQ(Count("大学大纲"), 3);
    for (int r = 1; r <= 3; r++) {
        std::string after = BookRecord_Read(Table("大学大纲"), r);
        for (int at : {BOOK_RUBY_BJ, BOOK_RUBY_DC, BOOK_RUBY_CY, BOOK_RUBY_QW}) {
            // The offset decides how many columns are compared: 5 for the marks, 30 for the word,
            // 60 for the meaning and 151 of the last field's 155. The copy of the whole line is
            // left out.
            int width = at == BOOK_RUBY_QW ? 151 : at == BOOK_RUBY_CY ? 60 : at == BOOK_RUBY_DC ? 30 : 5;
            EXPECT_EQ(after.substr(at, width), before[r - 1].substr(at, width)) << r << " " << at;
        }
    }
}

TEST_F(BookTextTest, TheFilledCopyTakesTheOlderListsFields) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("公共一级.txt"), {BookRubyLine("1    ", "apple", "n.苹果", "full apple")}));
    ASSERT_EQ(BookRubyDataText_Read("公共一级"), 1);
    // The newer list is needed as a text only; the older one must have been imported, because its
    // fields are taken from its table.
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("公共十级.txt"), {BookRubyLine("", "apple", ""), BookRubyLine("  2", "new", "")}));
    EXPECT_EQ(BookRubyTextAuto_Chin("公共十级"), 1);
    // "apple" is found in the older list and gets its mark, meaning and full text. "new" is not
    // found and keeps its own line, with the blanks at the end removed. The copy is named after
    // the older list, with "tt" for the last character.
    EXPECT_EQ(TestHostFile_Read(BookTreasury_Path("公共一tt.txt")),
              BookRubyLine("1    ", "apple", "n.苹果", "full apple") + "\r\n" + BookText_TrimTail(BookRubyLine("  2", "new", "")) + "\r\n");
    EXPECT_EQ(BookRubyTextAuto_Chin("公共十级"), 0);  // the copy is never overwritten
    EXPECT_EQ(BookRubyTextAuto_Chin("公共一级"), 0);  // no older list
}

TEST_F(BookTextTest, TheFilledCopyStopsAtTheListsEndLine) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("公共一级.txt"), {BookRubyLine("1    ", "cat", "n.猫", "full cat")}));
    ASSERT_EQ(BookRubyDataText_Read("公共一级"), 1);
    // The lines are not in alphabetical order and the one match stands between two unknown words,
    // so the copy must keep the order of the text and go on after a word it cannot find.
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("公共十级.txt"),
                               {BookRubyLine("", "dog", ""), BookRubyLine("", "cat", ""), BookRubyLine("", "newword", ""),
                                "///// //////////////////////////////", BookRubyLine("", "run", "")}));
    EXPECT_EQ(BookRubyTextAuto_Chin("公共十级"), 1);
    // Neither the end line nor "run" behind it is copied.
    EXPECT_EQ(TestHostFile_Read(BookTreasury_Path("公共一tt.txt")),
              BookText_TrimTail(BookRubyLine("", "dog", "")) + "\r\n" + BookRubyLine("1    ", "cat", "n.猫", "full cat") + "\r\n" +
                  BookText_TrimTail(BookRubyLine("", "newword", "")) + "\r\n");
}
