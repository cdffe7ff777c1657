// The phonetic table: import with its layout checks, order, export.
#include <string>

#include "core/file/base_file.h"
#include "dictionary/dict_lore.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_meet.h"
#include "tools/book/book_table.h"

// Takes the phonetic table through import, lookup, single inserts and export. A text line is a
// blank, the word padded or cut to 30 characters, then the phonetic; padded to 61 bytes it equals
// a table record, which the tests use to compare the two. The import returns 1 even when it
// rejects the text and keeps the old table, so the tests look at the records or the whole file and
// not just at the result.
static std::string MeetLine(const std::string& word, const std::string& phonetic) {
    std::string w = word;
    w.resize(30, ' ');
    return " " + w + phonetic;
}

class BookMeetTest : public BookTest {
protected:
    std::string Table() { return TestProgram_Path("Module", "ZevMeet.dbf"); }
    // Records count from 1; the substring skips the record's leading byte and takes the word
    // field.
    std::string Word(int r) { return BookText_TrimTail(BookRecord_Read(Table(), r).substr(1, 30)); }
    int Count() {
        int count = -1, head = 0, length = 0;
        BookHeader_Read(Table(), &count, &head, &length);
        return count;
    }
};

TEST_F(BookMeetTest, ImportSortsKeepsTheFirstAndPlacesCaseVariantsSideBySide) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path(BOOK_MEET_TEXT),
                               {MeetLine("pear", "pe1"), MeetLine("apple", "'5pl"), MeetLine("May", "mei"),
                                MeetLine("apple", "other"), MeetLine("may", "mei2"), MeetLine("long", std::string(40, 'l')),
                                MeetLine("Apple", "'5pl2")}));
    EXPECT_EQ(BookRubyMeetText_Read(), 1);
    int count = 0, head = 0, length = 0;
    ASSERT_TRUE(BookHeader_Read(Table(), &count, &head, &length));
    // A dBase header has 32 bytes, 32 more for each of the two fields and a closing byte, 97 in
    // all; a record is a flag byte and two fields of 30.
    EXPECT_EQ(head, 97);
    EXPECT_EQ(length, 61);
    // Seven lines give six records, as the second apple is dropped. Byte order would put May
    // before apple; here case is ignored first, and the capital form then leads its pair.
    ASSERT_EQ(count, 6);
    EXPECT_EQ(Word(1), "Apple");
    EXPECT_EQ(Word(2), "apple");
    EXPECT_EQ(Word(3), "long");
    EXPECT_EQ(Word(4), "May");
    EXPECT_EQ(Word(5), "may");
    EXPECT_EQ(Word(6), "pear");
    char phonetic[DICT_MEET_SIZE];
    ASSERT_EQ(DictMeet_Take("apple", phonetic), 1);
    EXPECT_STREQ(phonetic, "'5pl");  // the first one imported
    ASSERT_EQ(DictMeet_Take("long", phonetic), 1);
    EXPECT_EQ(std::string(phonetic), std::string(30, 'l'));
    EXPECT_EQ(BookRubyMeetSave_Text(), 1);
    EXPECT_EQ(TestHostFile_Read(BookTreasury_Path(BOOK_MEET_EXPORT)),
              MeetLine("Apple", "'5pl2") + "\r\n" + MeetLine("apple", "'5pl") + "\r\n" + MeetLine("long", std::string(30, 'l')) +
                  "\r\n" + MeetLine("May", "mei") + "\r\n" + MeetLine("may", "mei2") + "\r\n" + MeetLine("pear", "pe1") + "\r\n");
}

TEST_F(BookMeetTest, ALineThatBreaksTheLayoutKeepsThePreviousTable) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path(BOOK_MEET_TEXT), {MeetLine("old", "1ld")}));
    ASSERT_EQ(BookRubyMeetText_Read(), 1);
    std::string before = TestHostFile_Read(Table());
    struct Case {
        const char* what;
        std::string line;
    } kCases[] = {
        {"word in column 1", "new" + std::string(28, ' ') + "nju:"},
        {"word into column 31", " " + std::string(30, 'w') + "wa"},
        {"no phonetic", " alone"},
    };
    // A good line precedes each faulty one, so an unchanged table shows that the whole import is
    // dropped. In the second case thirty letters leave no blank before the phonetic.
    for (const Case& c : kCases) {
        ASSERT_TRUE(BookText_Write(BookTreasury_Path(BOOK_MEET_TEXT), {MeetLine("new", "nju:"), c.line}));
        EXPECT_EQ(BookRubyMeetText_Read(), 1) << c.what;
        EXPECT_EQ(TestHostFile_Read(Table()), before) << c.what;
    }
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Module", "ZevMeet.new")));
}

TEST_F(BookMeetTest, AnOverlongLineEndsTheImportWithTheLinesBeforeIt) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path(BOOK_MEET_TEXT), {MeetLine("old", "1ld")}));
    ASSERT_EQ(BookRubyMeetText_Read(), 1);
    std::string overlong = MeetLine("big", std::string(321 - 31, 'b'));
    ASSERT_EQ(overlong.size(), 321u);
    ASSERT_TRUE(BookText_Write(BookTreasury_Path(BOOK_MEET_TEXT),
                               {MeetLine("pear", "pe1"), MeetLine("apple", "'7pl"), overlong, MeetLine("plum", "pl6m")}));
    EXPECT_EQ(BookRubyMeetText_Read(), 1);
    // Unlike a layout fault, the overlong line does not discard the import: the two lines before
    // it replace the old table, and plum after it is not reached.
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(BookRecord_Read(Table(), 1), BookText_Fit(MeetLine("apple", "'7pl"), 61));
    EXPECT_EQ(BookRecord_Read(Table(), 2), BookText_Fit(MeetLine("pear", "pe1"), 61));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Module", "ZevMeet.new")));
}

TEST_F(BookMeetTest, AFirstTableStaysWithErrorsAndAMissingTextChangesNothing) {
    EXPECT_EQ(BookRubyMeetText_Read(), 0);
    EXPECT_FALSE(TestHostFile_Exists(Table()));
    ASSERT_TRUE(BookText_Write(BookTreasury_Path(BOOK_MEET_TEXT), {MeetLine("one", "w6n"), "bad" + std::string(30, ' ') + "x"}));
    EXPECT_EQ(BookRubyMeetText_Read(), 1);
    EXPECT_EQ(Count(), 2);  // the faulty line was offered before it was checked
}

TEST_F(BookMeetTest, TheInsertRefusesWhatTheTableCannotHold) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path(BOOK_MEET_TEXT), {MeetLine("one", "w6n")}));
    ASSERT_EQ(BookRubyMeetText_Read(), 1);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(Table().c_str(), &file));
    // A result of 0 means refused: a blank word, 31 characters for a field of 30, or a blank
    // phonetic. Accepted texts lose the blanks around them.
    EXPECT_EQ(BookRubyMeetSort_Add(file, "  ", "x"), 0);
    EXPECT_EQ(BookRubyMeetSort_Add(file, std::string(31, 'w').c_str(), "x"), 0);
    EXPECT_EQ(BookRubyMeetSort_Add(file, "two", "  "), 0);
    EXPECT_EQ(BookRubyMeetSort_Add(file, "  two  ", " tu: "), 1);
    EXPECT_EQ(BookRubyMeetSort_Add(file, "one", "other"), 1);  // already there: nothing written
    BaseFile_Close(file);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(BookRecord_Read(Table(), 2), BookText_Fit(MeetLine("two", "tu:"), 61));
}

TEST_F(BookMeetTest, AHeadWordTakesThePhoneticOfItsFirstKnownForm) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path(BOOK_MEET_TEXT), {MeetLine("color", "'k6l1")}));
    ASSERT_EQ(BookRubyMeetText_Read(), 1);
    char phonetic[DICT_MEET_SIZE];
    // The slash separates two forms; colour is not in the table, so color supplies the phonetic.
    EXPECT_EQ(BookRubyMeet_Take("colour/color", phonetic), 1);
    EXPECT_STREQ(phonetic, "'k6l1");
    // An unknown word also returns 1, so it shows by the empty text, which must replace the
    // phonetic left from the call before.
    EXPECT_EQ(BookRubyMeet_Take("unknown", phonetic), 1);
    EXPECT_STREQ(phonetic, "");
}
