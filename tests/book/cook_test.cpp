// Pieces of the book manuscript: the display form, the duplicate check, the
// slot-state counts and the parameter line.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file.h"
#include "core/link.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_cook.h"
#include "tools/book/book_make.h"

namespace {

TEST(WordShowTest, HeadWordsAreShownInTheirDisplayForm) {
    const char* const kCases[][2] = {
        {"  child ([pl.]children)", "child([pl.]children)"}, {"ox ([pl]oxen)", "ox([pl]oxen)"},
        {"look <at>", "look(at)"},                          {"set {up} ", "set(up)"},
        {"apple", "apple"},                                 {"abcdefghijklmnopqrstuvwxyzabcd", "abcdefghijklmnopqrstuvwxyzabcd"},
        {"abcdefghijklmnopqrstuvwxyzabcde", ""},
    };
    for (const auto& c : kCases) {
        std::string word = c[0];
        // The expected result is taken from the raw text, blanks included: 30 bytes give true, 31
        // give false and leave the word empty.
        EXPECT_EQ(BookMakeWordShow_Tidy(&word), std::string(c[0]).size() <= 30) << c[0];
        EXPECT_EQ(word, c[1]);
    }
}

// Starts each test with a new cook table; Add appends one record per call, so the records stand in
// call order.
class CookTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        BookMakeCookPath_Take("大学较高", &cook_);
        ASSERT_EQ(BookMakeSentCreate_File(cook_.c_str()), 1);
    }
    // The other fields stay blank. dgc is the slot count, right-aligned in two bytes, and sy holds
    // one state per slot.
    void Add(const std::string& sentence, const char* dgc, const char* sy) {
        ASSERT_TRUE(BookRecord_Append(cook_, BookFields_Put(BOOK_MAKE_RECORD_LEN, {{BOOK_MAKE_JZ1, sentence},
                                                                                   {BOOK_MAKE_DGC, dgc},
                                                                                   {BOOK_MAKE_SY, sy}})));
    }
    std::string cook_;
};

TEST_F(CookTest, EqualSentencesAreFoundAndTheLastPairSaid) {
    std::string text = "old";
    Add("One.", " 1", "S");
    Add("Two.", " 1", "S");
    // A result of 1 means that the table was read, not that a pair was found: without equal
    // sentences the old text is just cleared.
    EXPECT_EQ(BookMakeCookEcho_Test(cook_.c_str(), &text), 1);
    EXPECT_EQ(text, "");
    // The trailing blanks vanish in the blank-padded record, so this equals record 0.
    Add("One.  ", " 1", "S");
    Add("Two.", " 1", "S");
    Add("One.", " 1", "S");
    EXPECT_EQ(BookMakeCookEcho_Test(cook_.c_str(), &text), 1);
    EXPECT_EQ(text, "句子重复！i=2  j=4");  // 0-2, 1-3 and 2-4 are found (0-4 is not: 0 has its first), the last said
    EXPECT_EQ(BookMakeCookEcho_Test("F:\\书稿\\Cook\\none.dbf", &text), 0);
}

TEST_F(CookTest, SlotStatesAreCountedAndTheParameterLineWritten) {
    Add("One.", " 3", "S2x   x");
    Add("Two.", " 2", "xx");
    long live = 0, cut = 0;
    // The slot count says how many states are looked at: S2x gives two live and one cut, xx gives
    // two more cut. The x further right in the first record lies past its 3 slots; counting it
    // would make the cut 4.
    ASSERT_EQ(BookMakeGoalWord_Count(cook_.c_str(), &live, &cut), 1);
    EXPECT_EQ(live, 2);
    EXPECT_EQ(cut, 3);
    BookTable table;
    ASSERT_EQ(BookTable_Open(cook_.c_str(), 1, &table), 1);
    for (auto field : {std::make_pair(BOOK_MAKE_XS, std::string("     11400")), std::make_pair(BOOK_MAKE_CHC, std::string(" 1")),
                       std::make_pair(BOOK_MAKE_YGC, std::string(" 1")), std::make_pair(BOOK_MAKE_CGC, std::string(" 4")),
                       std::make_pair(BOOK_MAKE_JC, std::string("  4"))})
        ASSERT_EQ(BookField_Write(&table, 1, (DWORD)field.first, field.second, (int)field.second.size()), 1);
    BookTable_Close(&table);
    std::string out = TestProgram_Path("Temp", "para.txt");
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFile_Create(out.c_str()) && BaseFileOpen_READ_WRITE(out.c_str(), &file));
    // The position counts from 0, so 0 is the record that BookField_Write knew as 1, and 2 is past
    // the end. That call returns 0 and adds no line, as the text read back shows.
    EXPECT_EQ(BookMakeCookPara_Open(file, cook_.c_str(), 0), 1);
    EXPECT_EQ(BookMakeCookPara_Open(file, cook_.c_str(), 2), 0);
    BaseFile_Close(file);
    EXPECT_EQ(TestHostFile_Read(out), "     nMark=11400 nEgg=3 nLive=1 nUse=1 nElse=4 sLong=4 tUse=[S2x   x        ]\r\n");
}

}  // namespace
