// Sentences done right (Rope), learned words (Bead) and the learner's word
// marks (Rare).
#include <gtest/gtest.h>

#include <cstring>

#include "core/file/base_file.h"
#include "library/gnaw_word.h"
#include "records/loon_bead.h"
#include "records/loon_rare.h"
#include "records/loon_rope.h"
#include "records/loon_user.h"
#include "tests/records/study_fixture.h"

// Drives the three record tables through their public calls and compares the stored fields byte by
// byte, so the tests also fix the record layouts. Each table is tried for a new entry, a repeated
// one and a full table, and the sentence and word insertions are also run through the crash check.
// The fixture makes two libraries whose keys, 200007 and 100003, sort opposite to their names, and
// chooses Lib.vub. Sentence and mark calls take the library as an argument, while the word calls
// read the current word from the gGnaw globals, which must be filled first.
class RopeTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        StudyLibraryCount_Make("Lib.vub", 200, 7, 30);
        StudyLibraryCount_Make("Low.vub", 100, 3, 30);
        StudyChosen_Set("Lib.vub");
    }
};

TEST_F(RopeTest, ASentenceCountsItsSuccesses) {
    int isNew = -1;
    ASSERT_EQ(LoonRopeSent_Rank("Lib.vub", 12, &isNew), 1);
    EXPECT_EQ(isNew, 1);
    // After the flag byte come the library key, the sentence number in four places, the date in
    // ten and the count in two; 17 blanks fill the record to 40 bytes.
    EXPECT_EQ(StudyRecord(user_, "Rope", 1), std::string(" 200007  122026.03.05 1") + std::string(17, ' '));
    StudyDate_Set(2026, 3, 6);
    ASSERT_EQ(LoonRopeSent_Rank("Lib.vub", 12, &isNew), 1);
    EXPECT_EQ(isNew, 0);
    EXPECT_EQ(StudyField(user_, "Rope", 1, 11, 12), "2026.03.05 2");  // the first success's date stays
    // Two successes and a hundred more would make 102, but the count has two places and stops at
    // 99.
    for (int i = 0; i < 100; i++) ASSERT_EQ(LoonRopeSent_Rank("Lib.vub", 12, &isNew), 1);
    EXPECT_EQ(StudyField(user_, "Rope", 1, 21, 2), "99");
    // The library has 30 sentences numbered from 0, so 29 is the last and 30 is refused, as are a
    // negative number and an unknown library.
    EXPECT_EQ(LoonRopeSent_Rank("Lib.vub", 30, &isNew), 0);
    EXPECT_EQ(LoonRopeSent_Rank("Lib.vub", -1, &isNew), 0);
    EXPECT_EQ(LoonRopeSent_Rank("None.vub", 1, &isNew), 0);
}

TEST_F(RopeTest, SentencesStandInKeyOrderAndTodayIsCounted) {
    int isNew = 0;
    // The later sentence goes in first, so plain appending would fail the order check. Numbers are
    // padded on the left, which makes text order agree with number order: "   9" comes before "
    // 20".
    for (int s : {20, 3}) ASSERT_EQ(LoonRopeSent_Rank("Lib.vub", s, &isNew), 1);
    StudyDate_Set(2026, 3, 6);
    ASSERT_EQ(LoonRopeSent_Rank("Low.vub", 25, &isNew), 1);
    ASSERT_EQ(LoonRopeSent_Rank("Lib.vub", 9, &isNew), 1);
    ASSERT_EQ(LoonRopeSent_Rank("Lib.vub", 3, &isNew), 1);  // not new: not today's
    const char* keys[] = {"100003  25", "200007   3", "200007   9", "200007  20"};
    ASSERT_EQ(StudyCount(user_, "Rope"), 4u);
    for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(StudyField(user_, "Rope", i + 1, 1, 10), keys[i]);
    uint32_t today = 0;
    ASSERT_EQ(LoonBeadTodaySent_Take(&today), 1);
    // Low 25 and Lib 9 are the new sentences of 6 March; Lib 3 keeps its date of the 5th and is
    // not counted.
    EXPECT_EQ(today, 2u);
}

TEST_F(RopeTest, AFullTableStillSucceeds) {
    std::vector<std::string> records;
    for (int i = 0; i < LOON_ROPE_MOST; i++) {
        char text[64];
        // Keys rise without repeats: i = 998 gives 100001 with sentence 998, and i = 999 gives
        // 100002 with sentence 0.
        snprintf(text, sizeof text, " 100%03d%4d2026.01.01 1", 1 + i / 999, i % 999);
        records.push_back(text);
    }
    StudyRecords_Put(user_, "Rope", records);
    std::string bytes = TestHostFile_Read(user_);
    // Starting from 1 shows that the call itself sets isNew to 0. A full table is reported as
    // success, but nothing is written.
    int isNew = 1;
    EXPECT_EQ(LoonRopeSent_Rank("Lib.vub", 0, &isNew), 1);
    EXPECT_EQ(isNew, 0);
    EXPECT_EQ(TestHostFile_Read(user_), bytes);
}

// Gives 1 only when the sentence was stored as new, so a run that finds it already there counts as
// failed.
static int RopeCrash_Op() {
    int isNew = 0;
    return LoonRopeSent_Rank("Lib.vub", 4, &isNew) && isNew;
}
// Nothing to restore, because the operation gets its input as arguments.
static void RopeCrash_Reset() {}

TEST_F(RopeTest, AnInsertionIsWholeOrNotAtAll) {
    int isNew = 0;
    // Sentence 4 belongs between 2 and 7, so the checked insertion falls inside the table and not
    // at its end.
    for (int s : {2, 9, 1, 7}) ASSERT_EQ(LoonRopeSent_Rank("Lib.vub", s, &isNew), 1);
    StudyCrash_Check(user_, RopeCrash_Reset, RopeCrash_Op);
}

TEST_F(RopeTest, WordMarks) {
    // A mark's key is the library key, the sentence in four places and the word in two; the two
    // marks follow at offsets 13 and 14. On a new word "H" and "S" are stored as Y, and a blank or
    // empty text as a blank.
    ASSERT_EQ(LoonRareWord_Rank("Lib.vub", 4, 2, "H", " "), 1);
    ASSERT_EQ(LoonRareWord_Rank("Low.vub", 9, 11, "", "S"), 1);
    ASSERT_EQ(LoonRareWord_Rank("Lib.vub", 4, 1, "N", "N"), 1);
    ASSERT_EQ(StudyCount(user_, "Rare"), 3u);
    EXPECT_EQ(StudyRecord(user_, "Rare", 1), std::string(" 100003   911 Y") + std::string(5, ' '));
    EXPECT_EQ(StudyField(user_, "Rare", 2, 1, 14), "200007   4 1NN");
    EXPECT_EQ(StudyField(user_, "Rare", 3, 1, 14), "200007   4 2Y ");
    // "N" turns a mark round, a blank keeps it, "Y" and "S" set it.
    ASSERT_EQ(LoonRareWord_Rank("Lib.vub", 4, 2, "N", "Y"), 1);
    EXPECT_EQ(StudyField(user_, "Rare", 3, 13, 2), "NY");
    ASSERT_EQ(LoonRareWord_Rank("Lib.vub", 4, 2, " ", ""), 1);
    EXPECT_EQ(StudyField(user_, "Rare", 3, 13, 2), "NY");
    EXPECT_EQ(StudyCount(user_, "Rare"), 3u);
    // The word number has two places, so 100 is refused.
    EXPECT_EQ(LoonRareWord_Rank("Lib.vub", 4, 100, "Y", "Y"), 0);

    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(user_.c_str(), &file));
    // The "x" shows that a word without a record is answered with an empty text. That case still
    // returns 1, since it is not an error.
    char marks[3] = "x";
    EXPECT_EQ(LoonRareWord_Read(file, "200007   4 2", marks), 1);
    EXPECT_STREQ(marks, "NY");
    EXPECT_EQ(LoonRareWord_Read(file, "200007   4 3", marks), 1);
    EXPECT_STREQ(marks, "");
    BaseFile_Close(file);
}

TEST_F(RopeTest, AFullMarkTableRefusesNewWords) {
    std::vector<std::string> records;
    for (int i = 0; i < LOON_RARE_MOST; i++) {
        char text[64];
        snprintf(text, sizeof text, " 100%03d%4d%2dYY", 1 + i / 1000, (i / 100) % 10, i % 100);
        records.push_back(text);
    }
    StudyRecords_Put(user_, "Rare", records);
    EXPECT_EQ(LoonRareWord_Rank("Lib.vub", 1, 1, "Y", "Y"), 0);
    // Low.vub has key 100003, and i = 2005 made its sentence 0, word 5: 1 + 2005 / 1000 = 3, 20 %
    // 10 = 0 and 2005 % 100 = 5. That is record 2006, counted from 1; "N" changes its first Y and
    // the empty text keeps the second.
    ASSERT_EQ(LoonRareWord_Rank("Low.vub", 0, 5, "N", ""), 1);  // a stored word is still updated
    EXPECT_EQ(StudyField(user_, "Rare", 2006, 1, 14), "100003   0 5NY");
}

// Word fills the globals that the save call reads, clearing them first so that nothing of the word
// before remains. Write folds the two results into one: -1 when the save fails, 1 when the word is
// right for the first time, otherwise 0.
class BeadTest : public RopeTest {
protected:
    void Word(const char* text, const char* phonetic = "[w@:d]", const char* meaning = "词") {
        GnawCurrWord_Clear();
        snprintf(gGnawWordText, sizeof gGnawWordText, "%s", text);
        snprintf(gGnawWordOrig, sizeof gGnawWordOrig, "%s", text);
        snprintf(gGnawWordPhonetic, sizeof gGnawWordPhonetic, "%s", phonetic);
        snprintf(gGnawWordChin, sizeof gGnawWordChin, "%s", meaning);
        gGnawWordSentNumber = 17;
        gGnawWordPlace = 3;
        gGnawWordIsCore = 1;
        gGnawWordIsNew = 0;
    }
    int Write(int right) {
        int first = -1;
        int ok = LoonBeadWordWool_Save(right, &first);
        return ok ? first : -1;
    }
};

TEST_F(BeadTest, ANewWordsRecord) {
    // Fields start at fixed byte offsets: word 15, phonetic 45, meaning 75, right count 125, wrong
    // count 129, library key 132. resize pads by bytes, so the Chinese meaning does not shift what
    // follows. Sentence 17 and place 3 from Word appear as "  17 3".
    Word("river", "[riv@]", "河流");
    ASSERT_EQ(Write(1), 1);
    std::string expected = std::string(" 2026.03.05   1river                         ") + "[riv@]";
    expected.resize(75, ' ');
    expected += "河流";
    expected.resize(115, ' ');
    expected += std::string(10, ' ') + "   1  0200007  17 3Y ";
    expected.resize(150, ' ');
    EXPECT_EQ(StudyRecord(user_, "Bead", 1), expected);
}

TEST_F(BeadTest, WrongTwiceThenRight) {
    Word("River");
    ASSERT_EQ(Write(0), 0);
    StudyDate_Set(2026, 3, 6);
    Word("river");  // the same word in lower case
    ASSERT_EQ(Write(0), 0);
    // First is reported for the first right answer, not for the first meeting, so two wrong
    // answers before it do not matter; the second right answer gives 0.
    ASSERT_EQ(Write(1), 1);
    ASSERT_EQ(Write(1), 0);
    ASSERT_EQ(StudyCount(user_, "Bead"), 1u);
    EXPECT_EQ(StudyField(user_, "Bead", 1, 1, 10), "2026.03.05");
    // The match ignores case, and the record keeps the spelling and date of the first meeting.
    EXPECT_EQ(StudyField(user_, "Bead", 1, 15, 5), "River");
    EXPECT_EQ(StudyField(user_, "Bead", 1, 125, 7), "   2  2");
}

TEST_F(BeadTest, TodaysWordsAndLearnedWords) {
    Word("one");
    Write(1);
    Word("two");
    Write(0);  // met today, not learned
    uint32_t today = 0, learned = 0;
    ASSERT_EQ(LoonBeadTodayWord_Take(&today), 1);
    ASSERT_EQ(LoonBeadWordTake_Bead(&learned), 1);
    EXPECT_EQ(today, 2u);
    EXPECT_EQ(learned, 1u);
    Word("three");
    Write(1);
    Word("four");
    Write(1);
    // The number within the day counts every new record, so "two", which was answered wrong, takes
    // a place as well.
    EXPECT_EQ(StudyField(user_, "Bead", 4, 11, 4), "   4");  // fourth of the day
    StudyDate_Set(2026, 3, 6);
    Word("five");
    Write(1);
    EXPECT_EQ(StudyField(user_, "Bead", 5, 11, 4), "   1");  // after midnight
    ASSERT_EQ(LoonBeadTodayWord_Take(&today), 1);
    EXPECT_EQ(today, 1u);
    ASSERT_EQ(LoonBeadWordTake_Bead(&learned), 1);
    // Learned words are counted over all days: one, three, four and five. "two" has no right
    // answer and is left out.
    EXPECT_EQ(learned, 4u);
}

TEST_F(BeadTest, EmptyPhoneticAndMeaningAreFilledLater) {
    Word("lake", "", "");
    gGnawWordPhonetic[0] = 0;
    ASSERT_EQ(Write(0), 0);
    EXPECT_EQ(StudyField(user_, "Bead", 1, 45, 1), " ");
    // A later meeting fills fields that were stored blank, and still counts as the second wrong
    // answer.
    Word("lake", "[leik]", "湖");
    ASSERT_EQ(Write(0), 0);
    EXPECT_EQ(StudyField(user_, "Bead", 1, 45, 6), "[leik]");
    EXPECT_EQ(StudyField(user_, "Bead", 1, 75, 2), "湖");
    EXPECT_EQ(StudyField(user_, "Bead", 1, 125, 7), "   0  2");
}

TEST_F(BeadTest, CountsStopAndAFullTableRefusesNewWords) {
    std::string record = std::string(" 2026.03.01   1lake") + std::string(26, ' ');
    record.resize(125, ' ');
    // The seven digits are two counts at their limits, 9999 right and 999 wrong; one more in
    // either must not spill into its neighbour.
    record += "9999999";
    std::vector<std::string> records(1, record);
    for (int i = 1; i < LOON_BEAD_MOST; i++) {
        std::string other = std::string(" 2026.03.01   1w") + std::to_string(i);
        records.push_back(other);
    }
    StudyRecords_Put(user_, "Bead", records);
    Word("lake");
    ASSERT_EQ(Write(1), 0);
    ASSERT_EQ(Write(0), 0);
    EXPECT_EQ(StudyField(user_, "Bead", 1, 125, 7), "9999999");
    // A full table refuses a new word with a failure, unlike the sentence table, which reports
    // success.
    Word("sea");
    EXPECT_EQ(Write(1), -1);
    EXPECT_EQ(StudyCount(user_, "Bead"), (uint32_t)LOON_BEAD_MOST);
    GnawCurrWord_Clear();
    EXPECT_EQ(Write(1), -1);  // no word
}

static int BeadCrash_Op() {
    int first = 0;
    return LoonBeadWordWool_Save(1, &first);
}
// The word to save lives in globals, outside the personal file, so it has to be set up again
// separately from the file.
static void BeadCrash_Reset() {
    GnawCurrWord_Clear();
    strcpy(gGnawWordText, "harbour");
    strcpy(gGnawWordChin, "港口");
}

TEST_F(BeadTest, ANewWordIsWholeOrNotAtAll) {
    Word("one");
    Write(1);
    StudyCrash_Check(user_, BeadCrash_Reset, BeadCrash_Op);
}
