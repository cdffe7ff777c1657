// The treasury fills: part of speech, manuscript hits, phonetics, and the
// old-style sentence references.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_fill.h"
#include "tools/book/book_make.h"
#include "tools/book/book_meet.h"
#include "tools/book/book_ruby.h"

namespace {

// Builds a small treasury table for one list, runs a fill on it and reads the changed columns back
// by record number. Depending on the fill, the input is a target list, a table of sentences with
// their word slots, or the phonetic table, and it has to exist before the fill is called. The
// helpers write records by column offset, so expected values are compared with their padding
// unless a test trims them. The last test uses no table and parses single reference lines.
class BookFillTest : public BookTest {
protected:
    const char* kList = "公共二级";
    std::string Ruby() { return "F:\\宝典\\DBF\\公共二级.dbf"; }
    // Records are numbered from 1 in the order given here, and the tests rely on that number when
    // they call Field.
    void Ruby_Make(const std::vector<std::string>& records) {
        ASSERT_EQ(BookRubyDataCreate_File(Ruby().c_str()), 1);
        for (const std::string& r : records) ASSERT_TRUE(BookRecord_Append(Ruby(), r));
    }
    // The table is opened and closed on each call, so the value comes from what the fill left in
    // the file.
    std::string Field(DWORD r, int at, int width) {
        BookTable table;
        if (!BookTable_Open(Ruby().c_str(), 0, &table)) return "";
        std::string text = BookField_Read(&table, r, (DWORD)at, width);
        BookTable_Close(&table);
        return text;
    }
    // A sentence with its slots: word and state each.
    static std::string Sentence(const std::vector<std::pair<std::string, char>>& slots) {
        // Slot k holds its word at BOOK_MAKE_C01 plus k slot lengths, and its state is character k
        // of BOOK_MAKE_SY. Two slots, apples and index, both in state S, give the count " 2" and
        // the states "SS".
        char dgc[4];
        snprintf(dgc, sizeof dgc, "%2d", (int)slots.size());
        std::vector<std::pair<int, std::string>> fields = {{BOOK_MAKE_DGC, dgc}};
        std::string states;
        for (size_t k = 0; k < slots.size(); k++) {
            fields.push_back({BOOK_MAKE_C01 + (int)k * BOOK_MAKE_SLOT_LEN, slots[k].first});
            states.push_back(slots[k].second);
        }
        fields.push_back({BOOK_MAKE_SY, states});
        return BookFields_Put(BOOK_MAKE_RECORD_LEN, fields);
    }
    void Sentences_Make(const std::string& path, const std::vector<std::string>& records) {
        ASSERT_EQ(BookMakeSentCreate_File(path.c_str()), 1);
        for (const std::string& r : records) ASSERT_TRUE(BookRecord_Append(path, r));
    }
    // Gives the hit column as stored: four right-aligned columns a number, ten numbers at most.
    // Hits({1}) is "   1" followed by 36 blanks.
    static std::string Hits(std::initializer_list<int> numbers) {
        std::string text;
        for (int n : numbers) {
            char slot[8];
            snprintf(slot, sizeof slot, "%4d", n);
            text += slot;
        }
        text.resize(40, ' ');
        return text;
    }
};

TEST_F(BookFillTest, WordsWithoutAMeaningGetTheirPartOfSpeech) {
    ASSERT_TRUE(BookGoalList_Make(kList, {{"", "apple", "①②n.苹果", "apple"}, {"", "pear", "梨", "pear"}}));
    Ruby_Make({BookRubyRecord("", "apple", ""), BookRubyRecord("", "apple", "-"), BookRubyRecord("", "zzzq", ""),
               BookRubyRecord("", "look after", ""), BookRubyRecord("", "pear", ""), BookRubyRecord("", "plum", "n.李")});
    ASSERT_EQ(BookRubyDataFill_Kind(kList), 1);
    // An empty field takes the part of speech with its circled marks, while "-" takes it without
    // them. "_" stands where none was found: zzzq is not in the target list and pear's meaning
    // names none. The phrase stays empty, and plum keeps the meaning it had.
    const char* kinds[] = {"①②n.", "n.", "_", "", "_", "n.李"};
    for (DWORD r = 1; r <= 6; r++) EXPECT_EQ(BookText_TrimTail(Field(r, BOOK_RUBY_CY, 60)), kinds[r - 1]) << r;
    EXPECT_EQ(BookRubyDataFill_Kind("公共三级"), 0);  // no table
}

// Sentences 1 to 13 use apple (13 times, ten kept), sentence 1 the cut head
// word index; pear's slot is saturated; the out-of-syllabus box keeps its
// columns; the stale hits of plum go.
TEST_F(BookFillTest, HitsListTheFirstTenSentencesOfEachWord) {
    ASSERT_TRUE(BookGoalList_Make(kList, {{"", "apple", "n.", "apple"}, {"", "apples", "n.", "apple"},
                                          {"", "index", "n.", "index"}, {"", "pear", "n.", "pear"},
                                          {"", "plum", "n.", "plum"}}));
    // The six columns are the two-column count followed by the first four-column hit, here one hit
    // in sentence 9. The mark "1" in the fifth place puts box outside the syllabus, so sentence 3,
    // which uses it, must not change them.
    std::string boxed = BookRubyRecord("    1", "box", "n.");
    boxed.replace(BOOK_RUBY_MZ, 6, " 1   9");
    std::string plum = BookRubyRecord("", "plum", "n.");
    plum.replace(BOOK_RUBY_MZ, 6, " 1 777");
    Ruby_Make({BookRubyRecord("", "apple", "n."), BookRubyRecord("", "index([pl.]indexes/indices)", "n."), boxed,
               BookRubyRecord("", "pear", "n."), plum});
    // Apple is used in sentences 1, 2 and 4 to 14, with "apples" in the first counted under its
    // base word. That makes thirteen uses, but the count stops at 10 and the hits end at sentence
    // 11. States S, 1 and 2 count as uses; x does not, so pear ends with 0.
    std::vector<std::string> sentences = {Sentence({{"apples", 'S'}, {"index", 'S'}}),
                                          Sentence({{"apple", '1'}, {"pear", 'x'}}), Sentence({{"box", 'S'}})};
    for (int i = 0; i < 11; i++) sentences.push_back(Sentence({{"apple", '2'}}));
    std::string cook = "F:\\书稿\\Cook\\公共二级.dbf";
    EXPECT_EQ(BookRubyMakeWord_Fill(kList, 0), 0);  // no cook table: nothing written
    Sentences_Make(cook, sentences);
    std::string before = TestHostFile_Read(BookTreasury_Path("DBF\\公共二级.dbf"));
    // The second run starts from filled columns and must give the same values, so a fill has to
    // replace old counts and hits, not add to them.
    for (int run = 0; run < 2; run++) {
        ASSERT_EQ(BookRubyMakeWord_Fill(kList, 0), 1);
        struct Case {
            DWORD r;
            std::string mz, sy;
        } kCases[] = {
            {1, "10", Hits({1, 2, 4, 5, 6, 7, 8, 9, 10, 11})}, {2, " 1", Hits({1})}, {3, " 1", Hits({9})},
            {4, " 0", Hits({})}, {5, " 0", Hits({})},
        };
        for (const Case& c : kCases) {
            EXPECT_EQ(Field(c.r, BOOK_RUBY_MZ, 2), c.mz) << run << ":" << c.r;
            EXPECT_EQ(Field(c.r, BOOK_RUBY_SY, 40), c.sy) << run << ":" << c.r;
        }
    }
    EXPECT_NE(TestHostFile_Read(BookTreasury_Path("DBF\\公共二级.dbf")), before);
}

// The next level's table and target list; only the records the
// next-syllabus rule selects (mark 5 "1" for this list) are cleared.
TEST_F(BookFillTest, TheNextLevelFillsOnlyItsOwnRecords) {
    // Apple has no mark and must keep its old count and hit. Box and crate carry the mark, so here
    // box loses the hit that the fill of the current level leaves alone.
    std::string boxed = BookRubyRecord("    1", "box", "n.");
    boxed.replace(BOOK_RUBY_MZ, 6, " 1   9");
    std::string apple = BookRubyRecord("", "apple", "n.");
    apple.replace(BOOK_RUBY_MZ, 6, " 1   5");
    Ruby_Make({apple, boxed, BookRubyRecord("    1", "crate", "n.")});
    ASSERT_TRUE(BookGoalList_Make(kList, {{"", "apple", "n.", "apple"}}));
    EXPECT_EQ(BookRubyMakeWord_Fill(kList, 1), 0);  // no next level yet
    Sentences_Make("F:\\书稿\\Book\\Next\\公共二级.njk",
                   {Sentence({{"boxes", 'S'}, {"apple", 'S'}}), Sentence({{"box", 'S'}})});
    // The next level's target list, written as the target lists are.
    ASSERT_TRUE(BookGoalList_Make("next", {{"    1", "box", "n.", "box"}, {"    1", "boxes", "n.", "box"}}));
    std::filesystem::rename(TestHost_Path(BookTreasury_Path("Goal\\next.goa")),
                            TestHost_Path(BookFolder_Host("Book\\Next\\公共二级.ngo")));
    ASSERT_EQ(BookRubyMakeWord_Fill(kList, 1), 1);
    EXPECT_EQ(Field(1, BOOK_RUBY_MZ, 6), " 1   5");  // out of scope, and apple is no word of the next level
    // Sentence 1 counts through "boxes", which the target list leads back to box, and sentence 2
    // through the word itself. Crate is in no sentence and gets 0.
    EXPECT_EQ(Field(2, BOOK_RUBY_MZ, 2), " 2");
    EXPECT_EQ(Field(2, BOOK_RUBY_SY, 40), Hits({1, 2}));
    EXPECT_EQ(Field(3, BOOK_RUBY_MZ, 2), " 0");
}

TEST_F(BookFillTest, PhoneticsComeFromThePhoneticTable) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path(BOOK_MEET_TEXT),
                               {" apple                         '5pl", " USA                           ju:es'ei",
                                " ad                            5d"}));
    // The fill looks words up in the table made from this text, so the text has to be read in
    // first.
    ASSERT_EQ(BookRubyMeetText_Read(), 1);
    std::string ad = BookRubyRecord("", "ad", "abbr.");
    ad.replace(BOOK_RUBY_YB, 3, "old");
    // Only apple gains a phonetic. The one already in ad stays although the table has another, and
    // USA stays blank although the table has it. USA and the phrase are not reported as missing
    // either; zzzq and qqqz are.
    Ruby_Make({BookRubyRecord("", "apple", "n."), BookRubyRecord("", "USA", "n."), BookRubyRecord("", "look after", ""),
               ad, BookRubyRecord("", "zzzq", "n."), BookRubyRecord("", "qqqz", "")});
    std::string report = TestProgram_Path("Temp", BOOK_FILL_MEET_REPORT);
    ASSERT_EQ(BookRubyWordMeet_Fill(kList, 0), 1);
    EXPECT_EQ(TestHostFile_Read(report), BookGolden_Read("zzzFMeet_list.txt"));
    const char* phonetics[] = {"'5pl", "", "", "old", "", ""};
    for (DWORD r = 1; r <= 6; r++) EXPECT_EQ(BookText_TrimTail(Field(r, BOOK_RUBY_YB, 30)), phonetics[r - 1]) << r;
    // A list without a number: the opening and the count alone.
    ASSERT_EQ(BookRubyWordMeet_Fill("人教单册", 0), 1);
    EXPECT_EQ(TestHostFile_Read(report), BookGolden_Read("zzzFMeet_none.txt"));
    // Every numbered list: the missing tables are said and the walk goes on.
    ASSERT_EQ(BookRubyWordMeet_Fill(kList, 1), 1);
    std::string all = TestHostFile_Read(report);
    // The two words are still blank after the first run, so they are listed again. They alone make
    // up nError=2 below: lists without a table are named but not counted.
    EXPECT_NE(all.find("[公共二级]\r\n1. zzzq\r\n2. qqqz\r\n\r\n"), std::string::npos);
    EXPECT_NE(all.find("[高中课标]\r\n文件没找到？\r\n[词汇添油]"), std::string::npos);
    EXPECT_NE(all.find("\r\nnError=2 ——有问题哦？\r\n\r\n"), std::string::npos);
}

TEST(BookFillRef, OldReferencesNameFileAndNumber) {
    // A reference needs ">>", a "(", the extension .vub and a ")" after the number. The result is
    // the twelve characters after the first "(" and the number in four columns. In the second case
    // those twelve are "x) >>No.3 (Y", while the 7 is still taken from behind .vub.
    struct Case {
        const char* text;
        const char* reference;  // "" when none
    } kCases[] = {
        {">>No.3 (YLBNC001.vub12)", "YLBNC001.vub  12"},
        {"(x) >>No.3 (YLBNC001.vub 7) tail", "x) >>No.3 (Y   7"},  // the first "(" of the line counts
        {"No.3 (YLBNC001.vub12)", ""},
        {">>No.3 (YLBNC001.txt12)", ""},
        {">>No.3 (YLBNC001.vub12", ""},
        {">>No.3 YLBNC001.vub12)", ""},
    };
    for (const Case& c : kCases) {
        // The stale "x" shows that a line without a reference leaves an empty string.
        char reference[BOOK_FILL_REF_SIZE] = "x";
        EXPECT_EQ(BookRubySentRef_Take(c.text, reference), c.reference[0] != 0) << c.text;
        EXPECT_STREQ(reference, c.reference) << c.text;
    }
}

}  // namespace
