// The book-making sentence table: its layout against files written by hand,
// source marks, the reset of the selection states and the pick-table
// lookups.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file/base_file.h"
#include "core/dogs_dev_test.h"
#include "core/trace.h"
#include "tests/book/book_fixture.h"
#include "tests/core/stamp_settle.h"
#include "tools/book/book_make.h"

namespace {

// Works on tables of one book, "大学四级", in the book folder. Records are put together field by field
// with Sentence and written with Table_Make, so a test can check the code against a table whose
// every record it knows.
class BookMakeTest : public BookTest {
protected:
    std::string Cook() { return "F:\\书稿\\Cook\\大学四级.dbf"; }
    std::string Pick() { return "F:\\书稿\\Book\\Pick\\大学四级.Sur"; }
    // A sentence record of a source with its mark and slot count.
    static std::string Sentence(const std::string& file, int number, char mark, int slots = 0) {
        char jx[8], dgc[4];
        snprintf(jx, sizeof jx, "%4d", number);
        snprintf(dgc, sizeof dgc, "%2d", slots);
        std::string jk = file;
        jk.resize(12, ' ');
        return BookFields_Put(BOOK_MAKE_RECORD_LEN, {{BOOK_MAKE_JK, jk}, {BOOK_MAKE_JX, jx}, {BOOK_MAKE_DGC, dgc},
                                                     {BOOK_MAKE_JY, std::string(1, mark)}, {BOOK_MAKE_XS, "    999999"}});
    }
    // Starts from an empty table each time, so a second call for the same path replaces the
    // records and doesn't add to them.
    void Table_Make(const std::string& path, const std::vector<std::string>& records) {
        ASSERT_EQ(BookMakeSentCreate_File(path.c_str()), 1);
        for (const std::string& r : records) ASSERT_TRUE(BookRecord_Append(path, r));
    }
};

TEST_F(BookMakeTest, AnEmptyTableHasTheThirtyOneFields) {
    ASSERT_EQ(BookMakeSentCreate_File(Cook().c_str()), 1);
    // The whole file is compared byte by byte, so the header and each field descriptor must match
    // the file written by hand.
    EXPECT_EQ(TestHostFile_Read(BookFolder_Host("Cook\\大学四级.dbf")), BookGoldenHex_Read("make_sent_empty.hex"));
}

// Each field written where the layout puts it; the sentence runs from JZ1
// on into JZ2.
TEST_F(BookMakeTest, OneRecordLiesAsTheLayoutSays) {
    ASSERT_EQ(BookMakeSentCreate_File(Cook().c_str()), 1);
    // A blank record has to be there first, since the field writes below only overwrite bytes of
    // an existing one.
    ASSERT_TRUE(BookRecord_Append(Cook(), std::string(BOOK_MAKE_RECORD_LEN, ' ')));
    // The repeated phrase has 25 characters, so ten of them make 250. The last one is a blank and
    // is replaced by a full stop, so the text fills both fields to the end: 200 in JZ1 and 50 in
    // JZ2.
    std::string sentence;
    while (sentence.size() < 250) sentence += "The apple is on the box. ";
    sentence.resize(249);
    sentence += ".";
    BookTable table;
    ASSERT_EQ(BookTable_Open(Cook().c_str(), 1, &table), 1);
    // The first and the fifteenth slot are filled, which checks the slot length of 35 at both ends
    // of the row: 30 for the word and 5 for its number.
    const std::pair<int, std::string> fields[] = {
        {BOOK_MAKE_YX, "  1"}, {BOOK_MAKE_JK, "YLBNC001.vub"}, {BOOK_MAKE_JX, "  12"}, {BOOK_MAKE_DGC, " 2"},
        {BOOK_MAKE_CHC, " 2"}, {BOOK_MAKE_YGC, " 0"}, {BOOK_MAKE_CGC, " 4"}, {BOOK_MAKE_JC, "250"},
        {BOOK_MAKE_CN, "0"}, {BOOK_MAKE_JY, "N"}, {BOOK_MAKE_CL, "60"}, {BOOK_MAKE_SY, "SS"},
        {BOOK_MAKE_XS, "    123456"}, {BOOK_MAKE_C01, BookText_Fit("apple", 30) + "   12"},
        {BOOK_MAKE_C01 + 14 * BOOK_MAKE_SLOT_LEN, BookText_Fit("box", 30) + "    7"},
    };
    for (const auto& f : fields) EXPECT_EQ(BookField_Write(&table, 1, (DWORD)f.first, f.second, (int)f.second.size()), 1);
    EXPECT_EQ(BookMakeSent_Write(&table, 1, sentence), 1);
    EXPECT_EQ(BookMakeSent_Read(&table, 1), sentence);
    EXPECT_EQ(BookField_Read(&table, 1, BOOK_MAKE_JZ2, 50), sentence.substr(200));
    // Closed before the file is read from the host, so that the comparison sees everything that
    // was written.
    ASSERT_EQ(BookTable_Close(&table), 1);
    EXPECT_EQ(TestHostFile_Read(BookFolder_Host("Cook\\大学四级.dbf")), BookGoldenHex_Read("make_sent_one.hex"));
}

TEST_F(BookMakeTest, FilesOfABookLieInTheBookFolder) {
    std::string path;
    EXPECT_EQ(BookMakeCookPath_Take("大学四级", &path), 1);
    EXPECT_EQ(path, "F:\\书稿\\Cook\\大学四级.dbf");
    EXPECT_EQ(BookMake_Path(BOOK_MAKE_POT_FOLDER, "大学四级", ".dop"), "F:\\书稿\\Sent\\Drop\\大学四级.dop");
}

TEST(BookMakeCite, MarksAreMadeFromLibraryNames) {
    // The extension is matched in either case and after trailing blanks are dropped, and its four
    // characters are cut off. "VOAyl" becomes "YLVOA" only when spelled just so; "voayl" stays as
    // it is. A bare ".vub" still gives a mark with an empty name, while ".vu" is too short.
    struct Case {
        const char* file;
        int number;
        const char* mark;  // "" when there is none
    } kCases[] = {
        {"VOAyl017.vub", 5, "(YLVOA017-5)"}, {"YLBNC001.VUB   ", 12, "(YLBNC001-12)"}, {"voayl017.vub", 5, "(voayl017-5)"},
        {"abc.txt", 1, ""}, {".vu", 1, ""}, {"", 1, ""}, {".vub", 3, "(-3)"},
    };
    for (const Case& c : kCases) {
        // Filled beforehand, so a name that gives no mark must have its buffer emptied and not
        // just left alone.
        char mark[BOOK_MAKE_MARK_SIZE] = "x";
        EXPECT_EQ(BookMakeCiteMark_Take(c.file, c.number, mark), c.mark[0] != 0) << c.file;
        EXPECT_STREQ(mark, c.mark) << c.file;
    }
}

TEST(BookMakeCite, MarksAreReadBackFromALine) {
    // The first of two marks counts. The misses have a hyphen outside the brackets, no closing
    // bracket, or a closing bracket that comes before the opening one.
    struct Case {
        const char* text;
        const char* file;  // "" when the line has none
        int number;
    } kCases[] = {
        {"x (YLCNN505-91) y", "YLCNN505.vub", 91}, {"(YLBNC001-12) (YLBNC002-3)", "YLBNC001.vub", 12},
        {"a-b (YLCNN505) c", "", 0}, {"x (YLCNN505-91 y", "", 0}, {"x ) (a-1", "", 0},
    };
    for (const Case& c : kCases) {
        char file[BOOK_MAKE_FILE_SIZE] = "x";
        // Starts at -1 because a line without a mark must give the number 0.
        int number = -1;
        EXPECT_EQ(BookMakeCiteMark_Read(c.text, file, &number), c.file[0] != 0) << c.text;
        EXPECT_STREQ(file, c.file) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
}

TEST_F(BookMakeTest, TheResetMakesEverySlotUncovered) {
    std::string pot = "F:\\书稿\\Sent\\Drop\\大学四级.dop";
    std::string record = Sentence("YLBNC001.vub", 1, 'Y', 3);
    // Leaves traces of an earlier selection in the record: slot marks "12x", counts of 1 and 2 and
    // the mark "Y". CHC and YGC lie side by side, so one replacement of four bytes sets both.
    record.replace(BOOK_MAKE_SY, 15, "12x            ");
    record.replace(BOOK_MAKE_CHC, 4, " 1 2");
    Table_Make(pot, {record, Sentence("YLBNC001.vub", 2, ' ', 0)});
    ASSERT_EQ(BookMakeDrop_Init(pot.c_str()), 1);
    BookTable table;
    ASSERT_EQ(BookTable_Open(pot.c_str(), 0, &table), 1);
    // With 3 slots CHC goes to 3, YGC to 0 and SY to "SSS", one "S" for each slot in use. XS is
    // blanked and DGC is kept, as the others are worked out from it. Record 2 has no slots and so
    // no "S".
    struct Case {
        DWORD r;
        int at, width;
        const char* text;
    } kCases[] = {
        {1, BOOK_MAKE_CHC, 2, " 3"}, {1, BOOK_MAKE_YGC, 2, " 0"}, {1, BOOK_MAKE_JY, 1, "N"},
        {1, BOOK_MAKE_SY, 15, "SSS            "}, {1, BOOK_MAKE_XS, 10, "          "}, {1, BOOK_MAKE_DGC, 2, " 3"},
        {2, BOOK_MAKE_CHC, 2, " 0"}, {2, BOOK_MAKE_SY, 15, "               "}, {2, BOOK_MAKE_JY, 1, "N"},
    };
    for (const Case& c : kCases) EXPECT_EQ(BookField_Read(&table, c.r, (DWORD)c.at, c.width), c.text) << c.r << "@" << c.at;
    BookTable_Close(&table);
    EXPECT_EQ(BookMakeDrop_Init("F:\\书稿\\Sent\\Drop\\无此.dop"), 0);
}

// Collects the trace lines with their position. It is global because the hook is a plain function.
std::string gMakeTrace;
void MakeTrace_Seen(int y, const char* line) { gMakeTrace += std::to_string(y) + ":" + line + "\n"; }

TEST_F(BookMakeTest, ThePickTableIsLookedUpByItsSourceKey) {
    int state = -1;
    long index = -1;
    // Without a pick table the call returns 0 and sets the state to 0. With a table it returns 1
    // even when the source is not listed, and the state says which it was.
    EXPECT_EQ(BookMakeSurePick_Take("大学四级", "YLBNC001.vub", 12, &state, &index), 0);
    EXPECT_EQ(state, 0);
    // The second and third record have the same source in different case but different marks, "D"
    // and "K", so the state shows which one was used.
    Table_Make(Pick(), {Sentence("YLBNC002.vub", 3, 'K'), Sentence("YLBNC001.vub", 12, 'D'),
                        Sentence("ylbnc001.VUB", 12, 'K'), Sentence("YLBNC003.vub", 4, 'Y')});
    DogsDevFlags_TestSet(1);
    gMakeTrace.clear();
    TraceTextSeen_Set(MakeTrace_Seen);
    // The state follows the mark of the record found: 1 for "D", 2 for "K", 4 for another mark
    // such as "Y", and 3 when the source is not listed, with index 0. The index counts records
    // from 0, so index 0 alone doesn't mean a miss.
    struct Case {
        const char* file;
        int number, state;
        long index;
    } kCases[] = {
        {"YLBNC001.vub", 12, 1, 1},  // listed twice: the first record counts
        {"Ylbnc001.vub", 12, 1, 1},  // the key ignores case
        {"YLBNC002.vub", 3, 2, 0},  {"YLBNC003.vub", 4, 4, 3},
        {"YLBNC001.vub", 1, 3, 0},  {"YLBNC001.vu", 12, 3, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(BookMakeSurePick_Take("大学四级", c.file, c.number, &state, &index), 1) << c.file << c.number;
        EXPECT_EQ(state, c.state) << c.file << c.number;
        EXPECT_EQ(index, c.index) << c.file << c.number;
    }
    TraceTextSeen_Set(nullptr);
    // One line for six lookups: only the record with the unexpected mark "Y" is reported.
    EXPECT_EQ(gMakeTrace, "400:n=4  str=tPick有问题！  \n");
}

// A sift asks the pick table for every raw sentence: each answer is the table's as it stands then.
TEST_F(BookMakeTest, ThePickLookupFollowsTheTableAsItChanges) {
    int state = -1;
    long index = -1;
    Table_Make(Pick(), {Sentence("YLBNC002.vub", 3, 'K'), Sentence("YLBNC001.vub", 12, 'D')});
    EXPECT_EQ(BookMakeSurePick_Take("大学四级", "YLBNC001.vub", 12, &state, &index), 1);
    EXPECT_EQ(state, 1);
    BookTable table;
    ASSERT_EQ(BookTable_Open(Pick().c_str(), 1, &table), 1);
    // Overwrites one byte, so the table keeps its size and its number of records. The lookup must
    // notice the change all the same.
    ASSERT_EQ(BookField_Write(&table, 2, BOOK_MAKE_JY, "K", 1), 1);  // struck out in place
    BookTable_Close(&table);
    EXPECT_EQ(BookMakeSurePick_Take("大学四级", "YLBNC001.vub", 12, &state, &index), 1);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(index, 1);
    // The same two sources in reverse order, so both the state and the index must change. An index
    // kept from the earlier table would now point at the wrong record.
    Table_Make(Pick(), {Sentence("YLBNC001.vub", 12, 'D'), Sentence("YLBNC002.vub", 3, 'K')});  // made anew
    EXPECT_EQ(BookMakeSurePick_Take("大学四级", "YLBNC001.vub", 12, &state, &index), 1);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(index, 0);
    // Unchanged since a read made once its last change was past, but held
    // open by another: answered from what was read.
    TestFileStamp_Settle(Pick());
    // Makes the read that the lookup below is answered from while the table is held open. That one
    // asks for the other source, so it takes more than a repeat of the last answer.
    EXPECT_EQ(BookMakeSurePick_Take("大学四级", "YLBNC001.vub", 12, &state, &index), 1);
    ASSERT_EQ(BookTable_Open(Pick().c_str(), 0, &table), 1);
    EXPECT_EQ(BookMakeSurePick_Take("大学四级", "YLBNC002.vub", 3, &state, &index), 1);
    EXPECT_EQ(state, 2);
    BookTable_Close(&table);
    // Once the table is gone the answer is 0 again, although its contents had been read before.
    std::filesystem::remove(TestHost_Path(Pick()));
    EXPECT_EQ(BookMakeSurePick_Take("大学四级", "YLBNC001.vub", 12, &state, &index), 0);
    EXPECT_EQ(state, 0);
}

TEST_F(BookMakeTest, KeptSentencesOfThePickTableAreFoundInAnotherTable) {
    long count = -1, index = -1, score = -1;
    EXPECT_EQ(BookMakeSureSent_Take("大学四级", &count), 0);
    // Three records are marked "D" and count as kept; the one marked "K" is passed over. The kept
    // ones are numbered from 0 in table order: YLBNC001, YLBNC005 and YLBNC009.
    Table_Make(Pick(), {Sentence("YLBNC002.vub", 3, 'K'), Sentence("YLBNC001.vub", 12, 'D'),
                        Sentence("YLBNC005.vub", 7, 'D'), Sentence("YLBNC009.vub", 9, 'D')});
    // Holds two of the three kept sentences, in another order. YLBNC001 is there twice, first in
    // small letters, to check that case is ignored and the first match wins.
    Table_Make(Cook(), {Sentence("YLBNC005.vub", 7, 'Y'), Sentence("ylbnc001.vub", 12, 'Y'),
                        Sentence("YLBNC001.vub", 12, 'Y')});
    EXPECT_EQ(BookMakeSureSent_Take("大学四级", &count), 1);
    EXPECT_EQ(count, 3);
    HANDLE cook = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(Cook().c_str(), &cook));
    // n picks a kept sentence and index is its record in the other table, from 0: n = 0 is
    // YLBNC001, found at 1. n = 2 is not in that table and n = 3 is past the last kept one; both
    // give 0 throughout. The score of a hit is 500000, although XS in these records holds 999999.
    struct Case {
        long n;
        int ok;
        long index, score;
    } kCases[] = {{0, 1, 1, 500000}, {1, 1, 0, 500000}, {2, 0, 0, 0}, {3, 0, 0, 0}};
    for (const Case& c : kCases) {
        EXPECT_EQ(BookMakeSurePick_Sent(cook, "大学四级", c.n, &index, &score), c.ok) << c.n;
        EXPECT_EQ(index, c.index) << c.n;
        EXPECT_EQ(score, c.score) << c.n;
    }
    // The open table is good, but this book has no pick table to take a sentence from, so the call
    // returns 0.
    EXPECT_EQ(BookMakeSurePick_Sent(cook, "大学六级", 0, &index, &score), 0);
    BaseFile_Close(cook);
}

}  // namespace
