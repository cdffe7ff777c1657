// The per-word state of the current sentence: choosing, loading, the marks
// of the modes, reviews, stage, voice and repeat count.
#include <gtest/gtest.h>

#include <cstring>

#include "records/loon_rare.h"
#include "records/loon_rush.h"
#include "records/loon_user.h"
#include "records/loon_yard.h"
#include "tests/records/study_fixture.h"

// Drives the Yard table, which keeps one 1000-character record per library with the words of its
// current sentence, and compares the stored columns with what each call should leave. The fixture
// makes Lib.vub with three sentences and chooses it, but writes no record; Choose does that, and
// Load then brings in a sentence. Checks mostly read the last record, because the chosen library's
// record has to stand last for the mark functions to work. Some tests write edited records
// straight into the file to reach states that the calls alone would not give quickly.
class YardTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        // Sentence 1 has five words; the library marks words 1 and 3 as core.
        StudyLibrary_Make("Lib.vub", 200, 7, {"One two.", "The cat sat on mats.", "Go."},
                          {{}, {{0, "the", "这", false}, {1, "cat", "猫", true}, {2, "sit", "坐", false},
                                {3, "on", "在", true}, {4, "mat", "垫", false}}});
        StudyChosen_Set("Lib.vub");
    }
    void Choose(const char* name) {
        StudyChosen_Set(name);
        // Rush comes first because Yard takes the library's current sentence from it when it makes
        // a new record.
        ASSERT_EQ(LoonRushJKname_Sure(), 1);
        ASSERT_EQ(LoonYardJKname_Sure(), 1);
    }
    // Records are numbered from 1, so the count is also the number of the last one.
    std::string Last(int at, int width) { return StudyField(user_, "Yard", StudyCount(user_, "Yard"), at, width); }
    std::string Marks() { return Last(LOON_YARD_NXXC_AT, 5); }
    void Load(int sentence) {
        ASSERT_EQ(LoonYardLoadSent_Init("Lib.vub", sentence), 1);
        // The global sentence number has to match the loaded one, or the stage and repeat calls
        // refuse to work.
        StudySentence_Set(sentence);
    }
};

// A decoded Yard record of a key with a sentence and a few words loaded.
static std::string YardRecord(const char* key) {
    // Column 0 stays blank, so the six-digit key starts at column 1.
    std::string r(1000, ' ');
    r.replace(1, 6, key);
    // Four columns of sentence number and three of word count: sentence 2 with 3 words.
    r.replace(19, 7, "   2  3");
    r.replace(LOON_YARD_HXC_AT, 1, "H");
    r.replace(LOON_YARD_NXND_AT, 6, " 0 0 0");
    // The first character is the stage, 2, and the ten after it are the date.
    r.replace(LOON_YARD_NXNB_AT, 11, "22026.01.01");
    r.replace(LOON_YARD_YM_AT, 2, "Z1");
    return r;
}

TEST_F(YardTest, AFirstChoiceLoadsTheCurrentSentence) {
    StudyChosen_Set("Lib.vub");
    ASSERT_EQ(LoonRushJKname_Sure(), 1);
    // Sentence 1 is saved in Rush before any Yard record exists, so the new record must pick it up
    // from there.
    ASSERT_EQ(LoonRushVeerCurr_Save(1), 1);
    ASSERT_EQ(LoonYardJKname_Sure(), 1);
    ASSERT_EQ(StudyCount(user_, "Yard"), 1u);
    std::string r = StudyRecord(user_, "Yard", 1);
    // After the blank column come the key (library numbers 200 and 7 give 200007), 12 columns of
    // file name, sentence 1 and word count 5. " H H" marks words 1 and 3 as core, each word has
    // two columns of difficulty starting at 0, and each begins with the mark N. Stage 1, today's
    // date, voice Z and repeat count 1 follow.
    std::string expected = " 200007Lib.vub        1  5" + std::string(" H H") + std::string(96, ' ') +
                           std::string(100, ' ') + " 0 0 0 0 0" + std::string(190, ' ') + "NNNNN" +
                           std::string(95, ' ') + "1" + StudyToday() + std::string(400, ' ') + "Z1";
    expected.resize(1000, ' ');
    EXPECT_EQ(r, expected);
}

TEST_F(YardTest, ChoosingAgainMovesTheRecordLastWithItsWords) {
    Choose("Lib.vub");
    StudyLibraryCount_Make("B.vub", 200, 8, 4);
    StudyLibraryCount_Make("C.vub", 200, 9, 4);
    Choose("B.vub");
    Choose("C.vub");
    std::string lib = StudyRecord(user_, "Yard", 1);
    // Another day makes it visible that choosing again stamps the record anew.
    StudyDate_Set(2026, 3, 20);
    Choose("Lib.vub");
    ASSERT_EQ(StudyCount(user_, "Yard"), 3u);
    EXPECT_EQ(StudyField(user_, "Yard", 1, 1, 6), "200008");
    EXPECT_EQ(StudyField(user_, "Yard", 2, 1, 6), "200009");
    std::string moved = StudyRecord(user_, "Yard", 3);
    EXPECT_EQ(moved.substr(LOON_YARD_RQ_AT, 10), "2026.03.20");
    // With the old date put back, the moved record must equal the earlier one in every other
    // column.
    moved.replace(LOON_YARD_RQ_AT, 10, lib.substr(LOON_YARD_RQ_AT, 10));
    EXPECT_EQ(moved, lib);
}

TEST_F(YardTest, TheHundredAndFirstLibraryDropsTheOldest) {
    std::vector<std::string> records;
    for (int i = 0; i < LOON_YARD_MOST; i++) {
        char key[8];
        // Keys run from 300001 upwards and never meet Lib.vub's 200007, so choosing that library
        // has to add a record to a full table.
        snprintf(key, sizeof key, "300%03d", i + 1);
        records.push_back(YardRecord(key));
    }
    StudyRecords_Put(user_, "Yard", records);
    Choose("Lib.vub");
    std::vector<std::string> kept = StudyRecords(user_, "Yard");
    ASSERT_EQ(kept.size(), (size_t)LOON_YARD_MOST);
    // Each survivor has moved up one place: kept[0] is the former second record, and 300001 is
    // gone.
    for (size_t i = 0; i + 1 < kept.size(); i++) ASSERT_EQ(kept[i], records[i + 1]) << i;
    EXPECT_EQ(Last(1, 6), "200007");
}

TEST_F(YardTest, AWordlessSentenceAndSentencesOutOfRange) {
    Choose("Lib.vub");
    // The library is made again under the same key, so the existing record still belongs to it,
    // but sentence 0 now has no words.
    StudyLibrary_Make("Lib.vub", 200, 7, {"!!!", "The cat sat on mats.", "Go."},
                      {{}, {{0, "the", "这", false}, {1, "cat", "猫", true}}});
    Load(0);
    EXPECT_EQ(Last(LOON_YARD_CS_AT, 3), "  0");
    EXPECT_EQ(Last(LOON_YARD_HXC_AT, 100), std::string(100, ' '));
    EXPECT_EQ(Last(LOON_YARD_NXND_AT, 200), std::string(200, ' '));
    // Valid sentences here are 0 to 2; a refused load must leave the whole record as it was.
    std::string before = StudyRecord(user_, "Yard", 1);
    EXPECT_EQ(LoonYardLoadSent_Init("Lib.vub", 3), 0);  // past the last sentence
    EXPECT_EQ(LoonYardLoadSent_Init("Lib.vub", -1), 0);
    EXPECT_EQ(StudyRecord(user_, "Yard", 1), before);
}

TEST_F(YardTest, TheLearnersMarksOverrideTheLibrarys) {
    Choose("Lib.vub");
    // The learner's marks are set before Load, because loading is what merges them with the
    // library's own.
    ASSERT_EQ(LoonRareWord_Rank("Lib.vub", 1, 1, "N", ""), 1);   // not a core word after all
    ASSERT_EQ(LoonRareWord_Rank("Lib.vub", 1, 2, "Y", "S"), 1);
    ASSERT_EQ(LoonRareWord_Rank("Lib.vub", 1, 4, "", "Y"), 1);
    Load(1);
    // Word 1 loses its core mark to the learner's N, word 2 gains one, and word 3 keeps the
    // library's. In the SC columns both "S" and "Y" are stored as S.
    EXPECT_EQ(Last(LOON_YARD_HXC_AT, 5), " NHH ");
    EXPECT_EQ(Last(LOON_YARD_SC_AT, 5), "  S S");
    // Loading alone leaves the marks blank; LoonYardVeerGood_Init fills them in for the mode.
    EXPECT_EQ(Marks(), "     ");
    struct Case {
        int mode;
        const char* marks;
    };
    // Mode 1 takes every word, mode 2 those with H and mode 3 those with S; a dash stands for a
    // word the mode leaves out.
    for (const Case& c : {Case{1, "NNNNN"}, Case{2, "--NN-"}, Case{3, "--N-N"}}) {
        ASSERT_EQ(LoonRushVeerForm_Save("Lib.vub", c.mode), 1);
        ASSERT_EQ(LoonYardVeerGood_Init(1), 1);
        EXPECT_EQ(Marks(), c.marks) << c.mode;
    }
}

TEST_F(YardTest, ResetsAndReviewsOfTheMarks) {
    Choose("Lib.vub");
    Load(1);
    ASSERT_EQ(LoonYardVeerGood_Init(1), 1);
    std::string r = StudyRecord(user_, "Yard", 1);
    r.replace(LOON_YARD_NXXC_AT, 5, "YCYNC");
    // Two columns a word: the difficulties are 0, 12, 9, 0 and 10, beside the marks Y, C, Y, N and
    // C.
    r.replace(LOON_YARD_NXND_AT, 10, " 012 9 010");
    StudyRecords_Put(user_, "Yard", {r});
    std::string before = StudyRecord(user_, "Yard", 1);
    ASSERT_EQ(LoonYardVeerGood_Init(0), 1);  // the right ones stay
    EXPECT_EQ(Marks(), "YNYNN");
    StudyRecords_Put(user_, "Yard", {before});
    // Words 1 and 4, at 12 and 10, go back to N, while the others keep their marks. The result
    // equals the one above, though by another rule.
    ASSERT_EQ(LoonYardVeerCram_Init(), 1);   // only words of difficulty 10 or more
    EXPECT_EQ(Marks(), "YNYNN");
    ASSERT_EQ(LoonRushVeerForm_Save("Lib.vub", 2), 1);
    StudyRecords_Put(user_, "Yard", {before});
    ASSERT_EQ(LoonYardVeerCram_Init(), 1);
    // In mode 2 word 4 reaches 10 but is no core word, so it gets a dash instead of N.
    EXPECT_EQ(Marks(), "YNYN-");
    // No difficulty reaches 10 now, so the review must change nothing, not even the two C marks.
    r.replace(LOON_YARD_NXND_AT, 10, " 0 1 9 0 0");
    StudyRecords_Put(user_, "Yard", {r});
    ASSERT_EQ(LoonYardVeerCram_Init(), 1);
    EXPECT_EQ(Marks(), "YCYNC");
    // The chosen library's record must be the last one.
    StudyLibraryCount_Make("B.vub", 200, 8, 4);
    Choose("B.vub");
    // Only the choice changes here; without LoonYardJKname_Sure the last record is still B.vub's,
    // and both calls refuse.
    StudyChosen_Set("Lib.vub");
    EXPECT_EQ(LoonYardVeerGood_Init(1), 0);
    EXPECT_EQ(LoonYardVeerCram_Init(), 0);
}

TEST_F(YardTest, StageAndRepeatCountBelongToTheCurrentSentence) {
    Choose("Lib.vub");
    Load(1);
    int stage = 0, repeat = 0;
    ASSERT_EQ(LoonYardVeerStep_Read(&stage), 1);
    EXPECT_EQ(stage, 1);
    ASSERT_EQ(LoonYardVeerStep_Save(3), 1);
    EXPECT_EQ(Last(LOON_YARD_NXNB_AT, 1), "3");
    EXPECT_EQ(LoonYardVeerStep_Save(4), 0);
    for (int r = 1; r <= 9; r++) {
        ASSERT_EQ(LoonYardVeerBite_Read(&repeat), 1);
        EXPECT_EQ(repeat, r);
        // The ninth call still returns 1 although the count is already at its top.
        ASSERT_EQ(LoonYardVeerBite_Skip(), 1);
    }
    ASSERT_EQ(LoonYardVeerBite_Read(&repeat), 1);
    EXPECT_EQ(repeat, 9);  // 9 stays 9
    EXPECT_EQ(LoonYardVeerBite_Save(10), 0);
    ASSERT_EQ(LoonYardVeerBite_Save(4), 1);
    StudySentence_Set(2);  // the screens moved on
    std::string before = StudyRecord(user_, "Yard", 1);
    EXPECT_EQ(LoonYardVeerStep_Save(2), 0);
    EXPECT_EQ(LoonYardVeerStep_Read(&stage), 0);
    EXPECT_EQ(LoonYardVeerBite_Save(2), 0);
    EXPECT_EQ(LoonYardVeerBite_Skip(), 0);
    EXPECT_EQ(LoonYardVeerBite_Read(&repeat), 0);
    // A refused read still sets the repeat count to 1, so a caller that ignores the result does
    // not keep the old 9.
    EXPECT_EQ(repeat, 1);
    EXPECT_EQ(StudyRecord(user_, "Yard", 1), before);
    StudySentence_Set(1);
    std::string r = before;
    // The sentence matches again, but a stored count of 0 is out of range and cannot be stepped.
    r[LOON_YARD_BS_AT] = '0';
    StudyRecords_Put(user_, "Yard", {r});
    EXPECT_EQ(LoonYardVeerBite_Skip(), 0);
}

TEST_F(YardTest, Voice) {
    Choose("Lib.vub");
    char voice[2] = "x";
    ASSERT_EQ(LoonYardVeerYawn_Read(voice), 1);
    EXPECT_STREQ(voice, "Z");
    // Only the first letter is stored, so "Fast" becomes F.
    ASSERT_EQ(LoonYardVeerYawn_Save("Fast"), 1);
    ASSERT_EQ(LoonYardVeerYawn_Read(voice), 1);
    EXPECT_STREQ(voice, "F");
    EXPECT_EQ(LoonYardVeerYawn_Save("Q"), 0);
    std::string r = StudyRecord(user_, "Yard", 1);
    // A stored letter that is no known voice reads back as Z.
    r[LOON_YARD_YM_AT] = 'K';
    StudyRecords_Put(user_, "Yard", {r});
    ASSERT_EQ(LoonYardVeerYawn_Read(voice), 1);
    EXPECT_STREQ(voice, "Z");
}

static void YardCrash_Reset() { StudyChosen_Set("Lib.vub"); }
static int YardCrash_Op() { return LoonYardJKname_Sure(); }

TEST_F(YardTest, AMoveIsWholeOrNotAtAll) {
    // Lib.vub's record stands first of three, so the operation has to move it past two others to
    // the end.
    StudyRecords_Put(user_, "Yard", {YardRecord("200007"), YardRecord("300001"), YardRecord("300002")});
    StudyCrash_Check(user_, YardCrash_Reset, YardCrash_Op);
}
