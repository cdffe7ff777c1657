// Library progress records: insertion, order, position, mode, span, passes,
// the last pass's text and the finished volumes.
#include <gtest/gtest.h>

#include <cstring>

#include "library/gnaw_para.h"
#include "records/loon_rush.h"
#include "records/loon_user.h"
#include "tests/records/study_fixture.h"

// A decoded Rush record (flag byte first) with the fields a test sets.
static std::string RushRecord(const char* key, int passes = 0, int lessons = 0, int sentences = 10) {
    // Record positions count from the flag byte at 0, so a text put at n starts at byte n of the
    // 300-byte record. Bytes that no put touches stay blank.
    std::string r(300, ' ');
    // Each text replaces as many bytes as it has, so the record keeps its length and later fields
    // do not move. A text wider than its field would run into the next one.
    auto put = [&](int at, const std::string& text) { r.replace((size_t)at, text.size(), text); };
    char text[32];
    put(1, key);
    put(7, std::string("L") + key + ".vub");
    // Six fields in one piece from byte 49: sentence count (4), current sentence (4), passes (2),
    // first and last sentence of the span (4 each) and the pass time (5). A span of -1, -1 means
    // no sentence is done yet.
    snprintf(text, sizeof text, "%4d   0%2d  -1  -1    0", sentences, passes);
    put(49, text);
    // Five history slots of 15 bytes, a date of 10 and a time of 5. An unused slot has a blank
    // date and the time 0.
    for (int slot = 0; slot < 5; slot++) put(72 + 15 * slot, "              0");
    put(147, "Q");
    put(148, "2026.01.01");
    snprintf(text, sizeof text, "%3d", lessons);
    put(173, text);
    return r;
}

class RushTest : public StudyTest {};

TEST_F(RushTest, FirstChoiceMakesTheWholeRecord) {
    StudyLibraryCount_Make("Lib.vub", 101, 2, 12);
    ASSERT_TRUE(GnawGwjmBasePara_Save(TestProgram_Path("Sentence", "Lib.vub").c_str(), "分类", "英语课本"));
    ASSERT_TRUE(GnawGwjmBasePara_Save(TestProgram_Path("Sentence", "Lib.vub").c_str(), "英文标题", "Book One"));
    StudyChosen_Set("Lib.vub");
    ASSERT_EQ(LoonRushJKname_Sure(), 1);
    ASSERT_EQ(StudyCount(user_, "Rush"), 1u);
    std::string r = StudyRecord(user_, "Rush", 1);
    std::string title = "英语课本 Book One...";
    // The title fills 30 bytes, with blanks after the dots.
    title.resize(30, ' ');
    // The flag byte, the key made of volume 101 and lesson 002, and the file name padded to 12
    // bytes, followed by the title, the 12 sentences and the starting values of a pass.
    std::string expected = std::string(" 101002Lib.vub     ") + title + "  12" + "   0" +
                           " 0" + "  -1" + "  -1" + "    0";
    for (int i = 0; i < 5; i++) expected += "              0";
    expected += "Q" + StudyToday() + "   0" + "  12" + "    " + "   " + "  2";
    expected.resize(300, ' ');
    EXPECT_EQ(r, expected);
}

TEST_F(RushTest, TitleAndModeComeFromTheLibrary) {
    StudyLibrary_Make("W.vub", 900, 3, {"One two."}, {}, "分类名称很长很长很长很长", "An English title that goes on",
                      "词汇");
    StudyChosen_Set("W.vub");
    ASSERT_EQ(LoonRushJKname_Sure(), 1);
    // The category cut to 16 bytes, a blank, the English title to byte 27, "...".
    EXPECT_EQ(StudyField(user_, "Rush", 1, 19, 30), "分类名称很长很长 An English...");
    EXPECT_EQ(StudyField(user_, "Rush", 1, 147, 1), "H");
    EXPECT_EQ(StudyField(user_, "Rush", 1, 173, 3), "100");  // volume 900 counts 100 lessons
}

TEST_F(RushTest, NewKeysLandInOrderAndKnownOnesAreRenewed) {
    // The 7 in the first record is a lesson count already there, which the later renewal must not
    // overwrite.
    StudyRecords_Put(user_, "Rush", {RushRecord("100001", 0, 7), RushRecord("350002"), RushRecord("600001")});
    StudyLibraryCount_Make("Mid.vub", 300, 5, 6);
    StudyChosen_Set("Mid.vub");
    ASSERT_EQ(LoonRushJKname_Sure(), 1);
    ASSERT_EQ(StudyCount(user_, "Rush"), 4u);
    const char* keys[] = {"100001", "300005", "350002", "600001"};
    // Records are numbered from 1, so place i of the array is record i + 1. Key 300005 has to land
    // between 100001 and 350002.
    for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(StudyField(user_, "Rush", i + 1, 1, 6), keys[i]);
    EXPECT_EQ(StudyField(user_, "Rush", 3, 173, 3), "  0");  // an insertion repairs nothing

    // Choosing a library with a record renews its date and fills the lesson
    // counts the catalogue knows (350 counts 100; volume 600 is unknown).
    std::string before = StudyRecord(user_, "Rush", 4);
    StudyDate_Set(2026, 4, 1);
    // Key 600001 matches the fourth record although that record names the file L600001.vub, so the
    // record is found by its key, not by its file name.
    StudyLibraryCount_Make("Old.vub", 600, 1, 3);
    StudyChosen_Set("Old.vub");
    ASSERT_EQ(LoonRushJKname_Sure(), 1);
    ASSERT_EQ(StudyCount(user_, "Rush"), 4u);
    std::string after = StudyRecord(user_, "Rush", 4);
    EXPECT_EQ(after.substr(148, 10), "2026.04.01");
    // With the old date put back, the whole record must equal the earlier one. Its sentence count
    // therefore stays 10 although the library now has 3.
    after.replace(148, 10, before.substr(148, 10));
    EXPECT_EQ(after, before);
    EXPECT_EQ(StudyField(user_, "Rush", 1, 173, 3), "  7");
    EXPECT_EQ(StudyField(user_, "Rush", 3, 173, 3), "100");
}

TEST_F(RushTest, AFullTableRefusesEvenAKnownLibrary) {
    std::vector<std::string> records;
    for (int i = 0; i < LOON_RUSH_MOST; i++) {
        char key[8];
        // The keys rise without repeats: i = 499 gives 100500 and i = 500 gives 101001. The table
        // is thus full and already in order.
        snprintf(key, sizeof key, "%03d%03d", 100 + i / 500, 1 + i % 500);
        records.push_back(RushRecord(key));
    }
    StudyRecords_Put(user_, "Rush", records);
    // Key 100001 is the table's first record, so this choice would need no insertion and is
    // refused all the same.
    StudyLibraryCount_Make("Lib.vub", 100, 1, 5);
    StudyChosen_Set("Lib.vub");
    std::string bytes = TestHostFile_Read(user_);
    EXPECT_EQ(LoonRushJKname_Sure(), 0);
    EXPECT_EQ(TestHostFile_Read(user_), bytes);
}

TEST_F(RushTest, LoginSortsAnUnorderedTableAndLeavesASortedOne) {
    // The pass counts 1 and 2 only tell the two records with key 100002 apart after the sort.
    StudyRecords_Put(user_, "Rush", {RushRecord("300001"), RushRecord("100002", 1), RushRecord("200001"),
                                     RushRecord("100002", 2)});
    ASSERT_EQ(LoonRushTempSort_Sure(), 1);
    const char* keys[] = {"100002", "100002", "200001", "300001"};
    for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(StudyField(user_, "Rush", i + 1, 1, 6), keys[i]);
    // Equal keys keep their order, as exchanging neighbours keeps it.
    EXPECT_EQ(StudyField(user_, "Rush", 1, 57, 2), " 1");
    EXPECT_EQ(StudyField(user_, "Rush", 2, 57, 2), " 2");
    std::string sorted = TestHostFile_Read(user_);
    ASSERT_EQ(LoonRushTempSort_Sure(), 1);
    EXPECT_EQ(TestHostFile_Read(user_), sorted);
}

TEST_F(RushTest, CurrentSentence) {
    StudyLibraryCount_Make("Lib.vub", 101, 1, 10);
    StudyChosen_Set("Lib.vub");
    // A value no read should give, so the 0 expected below proves that the call wrote it.
    int sentence = -5;
    EXPECT_EQ(LoonRushVeerCurr_Read(&sentence), 1);  // no record yet
    EXPECT_EQ(sentence, 0);
    ASSERT_EQ(LoonRushJKname_Sure(), 1);
    EXPECT_EQ(LoonRushVeerCurr_Save(7), 1);
    EXPECT_EQ(LoonRushVeerCurr_Read(&sentence), 1);
    EXPECT_EQ(sentence, 7);
    // Sentences count from 0, so 9 is the last of 10. The two refused saves leave the stored 7
    // alone.
    EXPECT_EQ(LoonRushVeerCurr_Save(10), 0);  // at the sentence count
    EXPECT_EQ(LoonRushVeerCurr_Save(-1), 0);
    EXPECT_EQ(StudyField(user_, "Rush", 1, 53, 4), "   7");
    // A library that lost sentences: the last one it still has.
    StudyLibraryCount_Make("Lib.vub", 101, 1, 4);
    // The stored 7 is past the end of a library of 4 sentences, so the read answers 3.
    EXPECT_EQ(LoonRushVeerCurr_Read(&sentence), 1);
    EXPECT_EQ(sentence, 3);
}

TEST_F(RushTest, Mode) {
    StudyLibraryCount_Make("Lib.vub", 101, 1, 5);
    int mode = 0;
    // Without a record the call returns 0 but still sets the mode to 1.
    EXPECT_EQ(LoonRushVeerForm_Read("Lib.vub", &mode), 0);
    EXPECT_EQ(mode, 1);
    StudyChosen_Set("Lib.vub");
    ASSERT_EQ(LoonRushJKname_Sure(), 1);
    const char letters[] = "QHS";
    for (int m = 1; m <= 3; m++) {
        ASSERT_EQ(LoonRushVeerForm_Save("Lib.vub", m), 1);
        EXPECT_EQ(StudyField(user_, "Rush", 1, 147, 1), std::string(1, letters[m - 1]));
        EXPECT_EQ(LoonRushVeerForm_Read("Lib.vub", &mode), 1);
        EXPECT_EQ(mode, m);
    }
    EXPECT_EQ(LoonRushVeerForm_Save("Lib.vub", 4), 0);
    EXPECT_EQ(LoonRushVeerForm_Save("Lib.vub", 0), 0);
    std::string r = StudyRecord(user_, "Rush", 1);
    // A letter outside Q, H and S reads as mode 1, and the call still succeeds because the record
    // exists.
    r[147] = 'X';
    StudyRecords_Put(user_, "Rush", {r});
    EXPECT_EQ(LoonRushVeerForm_Read("Lib.vub", &mode), 1);
    EXPECT_EQ(mode, 1);
}

class RushPassTest : public RushTest {
protected:
    // An ASSERT in a helper leaves only the helper, so a test goes on after a failed Choose or
    // Complete, with the failure recorded.
    void Choose(int sentences) {
        StudyLibraryCount_Make("Lib.vub", 101, 1, sentences);
        StudyChosen_Set("Lib.vub");
        ASSERT_EQ(LoonRushJKname_Sure(), 1);
    }
    std::pair<int, int> Span() {
        // Neither 7 is a default, so a read that wrote nothing shows up as (7, 7) and cannot pass
        // for the empty span (-1, -1).
        int first = 7, last = 7;
        LoonRushVeerSpan_Read("Lib.vub", &first, &last);
        return {first, last};
    }
    void Complete(std::initializer_list<int> sentences) {
        for (int s : sentences) ASSERT_EQ(LoonRushVeerSent_Save("Lib.vub", s), 1) << s;
    }
};

TEST_F(RushPassTest, TheSpanGrowsOnlyByNeighbours) {
    Choose(20);
    EXPECT_EQ(Span(), std::make_pair(-1, -1));
    // The span goes from (5, 5) to (4, 5) to (4, 6), growing at either end.
    Complete({5, 4, 6});
    EXPECT_EQ(Span(), std::make_pair(4, 6));
    std::string bytes = TestHostFile_Read(user_);
    // The day moves on so that a renewed date would change the file's bytes.
    StudyDate_Set(2026, 3, 6);
    Complete({9});  // no neighbour: nothing written, not even the date
    EXPECT_EQ(TestHostFile_Read(user_), bytes);
    Complete({0});  // a span of three away from the start stays
    EXPECT_EQ(Span(), std::make_pair(4, 6));
}

TEST_F(RushPassTest, AShortSpanRestartsAtTheFirstSentence) {
    Choose(20);
    // The span (3, 4) holds only two sentences, so completing sentence 0 drops it and starts again
    // at (0, 0).
    Complete({3, 4, 0});
    EXPECT_EQ(Span(), std::make_pair(0, 0));
    Complete({1});
    EXPECT_EQ(Span(), std::make_pair(0, 1));
    EXPECT_EQ(LoonRushVeerSent_Save("Lib.vub", 20), 0);
    EXPECT_EQ(LoonRushVeerSent_Save("Lib.vub", -1), 0);
}

TEST_F(RushPassTest, ACoveredLibraryFinishesThePass) {
    Choose(10);
    ASSERT_EQ(LoonRushVeerTime_Save("Lib.vub", 300), 1);
    // Times add up within a pass: 300 + 45 = 345.
    ASSERT_EQ(LoonRushVeerTime_Save("Lib.vub", 45), 1);
    EXPECT_EQ(StudyField(user_, "Rush", 1, 67, 5), "  345");
    // Nine of ten sentences leave the pass open.
    Complete({0, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(Span(), std::make_pair(0, 8));
    StudyDate_Set(2026, 3, 9);
    // The last sentence closes the pass: the count goes up, the date and the 345 move into the
    // first history slot, and the span and time start over.
    Complete({9});
    EXPECT_EQ(Span(), std::make_pair(-1, -1));
    EXPECT_EQ(StudyField(user_, "Rush", 1, 57, 2), " 1");
    EXPECT_EQ(StudyField(user_, "Rush", 1, 59, 13), "  -1  -1    0");
    EXPECT_EQ(StudyField(user_, "Rush", 1, 72, 30), "2026.03.09  345              0");
    EXPECT_EQ(StudyField(user_, "Rush", 1, 148, 10), "2026.03.09");
    char text[LOON_RUSH_RIFE_LEN + 1];
    ASSERT_EQ(LoonRushLastRife_Take(text), 1);
    // Three columns of ten characters: the pass number, the time in its five-byte form, and the
    // date.
    EXPECT_STREQ(text, "1           345     2026.03.09");
}

TEST_F(RushPassTest, ASixthPassHasNoHistoryAndPassesStopAt99) {
    Choose(1);
    char text[LOON_RUSH_RIFE_LEN + 1];
    EXPECT_EQ(LoonRushLastRife_Take(text), 0);  // no pass yet
    for (int pass = 1; pass <= 6; pass++) {
        StudyDate_Set(2026, 3, pass);
        ASSERT_EQ(LoonRushVeerTime_Save("Lib.vub", (DWORD)pass * 10), 1);
        Complete({0});  // one sentence: every completion finishes a pass
    }
    EXPECT_EQ(StudyField(user_, "Rush", 1, 57, 2), " 6");
    // The fifth slot starts at 72 + 4 * 15 = 132 and holds pass 5. Pass 6 finds no slot, so its
    // time of 60 is kept nowhere and the text shows dashes.
    EXPECT_EQ(StudyField(user_, "Rush", 1, 72 + 4 * 15, 15), "2026.03.05   50");
    ASSERT_EQ(LoonRushLastRife_Take(text), 1);
    EXPECT_STREQ(text, "6         --        --        ");
    // These passes would bring the count to 120, but two digits hold no more than 99. The first
    // slot still shows pass 1, so later passes overwrite no history.
    for (int pass = 7; pass <= 120; pass++) Complete({0});
    EXPECT_EQ(StudyField(user_, "Rush", 1, 57, 2), "99");
    EXPECT_EQ(StudyField(user_, "Rush", 1, 72, 15), "2026.03.01   10");
}

TEST_F(RushPassTest, PassTimeStopsAtItsFieldsLargest) {
    Choose(3);
    ASSERT_EQ(LoonRushVeerTime_Save("Lib.vub", 99990), 1);
    // 99990 + 20 = 100010 needs six digits, so the sum stops at 99999 instead of spilling into the
    // history slots.
    ASSERT_EQ(LoonRushVeerTime_Save("Lib.vub", 20), 1);
    EXPECT_EQ(StudyField(user_, "Rush", 1, 67, 5), "99999");
    EXPECT_EQ(LoonRushVeerTime_Save("Other.vub", 20), 0);
}

TEST_F(RushPassTest, TheStoredCountFollowsTheLibrary) {
    Choose(3);
    StudyLibraryCount_Make("Lib.vub", 101, 1, 5);
    // The stored count is still 3, which would allow only sentences 0 to 2. The save goes by the
    // library's own 5 and stores that number too.
    Complete({3});  // sentence 3 exists now
    EXPECT_EQ(StudyField(user_, "Rush", 1, 49, 4), "   5");
    EXPECT_EQ(Span(), std::make_pair(3, 3));
}

TEST_F(RushTest, FinishedVolumes) {
    std::vector<std::string> records;
    for (int lesson = 1; lesson <= 12; lesson++) {
        char key[8];
        // Each lesson of volume 200 has at least two passes, and lesson 5 has no more than that.
        // The volume is finished as often as its least practised lesson, so 2 is expected.
        snprintf(key, sizeof key, "200%03d", lesson);
        records.push_back(RushRecord(key, lesson == 5 ? 2 : 3, 12));
    }
    // Another volume with passes in only 2 of its 3 lessons, one without any.
    records.push_back(RushRecord("300001", 4, 3));
    records.push_back(RushRecord("300002", 0, 3));
    records.push_back(RushRecord("300003", 5, 3));
    StudyRecords_Put(user_, "Rush", records);
    int volumes = -1, completions = -1;
    ASSERT_EQ(LoonRushOverBook_Take(&volumes, &completions), 1);
    EXPECT_EQ(volumes, 1);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzLGulp.tmp")));

    // Index 4 is lesson 5, as the lessons start at 1. Without a pass there, the volume no longer
    // counts.
    records[4] = RushRecord("200005", 0, 12);  // 11 lessons of 12
    StudyRecords_Put(user_, "Rush", records);
    ASSERT_EQ(LoonRushOverBook_Take(&volumes, &completions), 1);
    EXPECT_EQ(volumes, 0);
    EXPECT_EQ(completions, 0);
}

TEST_F(RushTest, NoFinishedPassMeansNoFinishedVolume) {
    StudyRecords_Put(user_, "Rush", {RushRecord("200001", 0, 1)});
    int volumes = -1, completions = -1;
    EXPECT_EQ(LoonRushOverBook_Take(&volumes, &completions), 1);
    EXPECT_EQ(volumes, 0);
    EXPECT_EQ(completions, 0);
    // An empty user file name makes the call fail, unlike a table without passes, which succeeds
    // with zeros.
    gLoonUserFile[0] = 0;
    EXPECT_EQ(LoonRushOverBook_Take(&volumes, &completions), 0);
}

TEST_F(RushTest, WorkTableRows) {
    std::string gulp = TestProgram_Path("Temp", "zzzLGulp.tmp");
    EXPECT_EQ(LoonRushGulpOver_Fill(gulp.c_str()), 0);  // missing
    // Volume 0 is refused before a work table is created.
    EXPECT_EQ(LoonRushGulpLine_Add(gulp.c_str(), 0, 5, 5, 1), 0);
    EXPECT_FALSE(TestHostFile_Exists(gulp));
    ASSERT_EQ(LoonRushGulpLine_Add(gulp.c_str(), 7, 5, 5, 3), 1);
    ASSERT_EQ(LoonRushGulpLine_Add(gulp.c_str(), 8, 5, 4, 2), 1);
    ASSERT_EQ(LoonRushGulpOver_Fill(gulp.c_str()), 1);
    std::string bytes = TestHostFile_Read(gulp);
    EXPECT_EQ(bytes[0], 0x07);  // a working table
    // The file ends with one end mark byte, and each row takes 16 bytes: the flag, the volume (3)
    // and four numbers of 3.
    size_t start = bytes.size() - 1 - 2 * 16;
    // The last number is filled in afterwards. Where both lesson numbers are 5 it takes over the 3
    // before it; with 4 against 5 it is 0.
    EXPECT_EQ(bytes.substr(start), std::string(" 007  5  5  3  3 008  5  4  2  0") + "\x1A");
}

// The library is chosen here and not in the test body, so the operation has its choice whenever
// the check resets.
static void RushCrash_Reset() { StudyChosen_Set("Mid.vub"); }
static int RushCrash_Op() { return LoonRushJKname_Sure(); }

TEST_F(RushTest, AnInsertionIsWholeOrNotAtAll) {
    StudyRecords_Put(user_, "Rush", {RushRecord("100001"), RushRecord("350002"), RushRecord("600001")});
    // Key 300005 belongs before 350002, so two existing records have to move up, which a stop
    // could leave half done.
    StudyLibraryCount_Make("Mid.vub", 300, 5, 6);
    StudyCrash_Check(user_, RushCrash_Reset, RushCrash_Op);
}
