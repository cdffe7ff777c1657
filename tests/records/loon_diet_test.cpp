// The daily study log: today's record, counts and totals, the day's range
// and library, sums of days and months, and the calendar edges.
#include <gtest/gtest.h>

#include "core/dogs_dev_test.h"
#include "core/file/base_file.h"
#include "records/loon_diet.h"
#include "records/loon_user.h"
#include "tests/records/study_fixture.h"

// A decoded Diet record (flag byte first).
static std::string DietRecord(const char* date, int ys, int jl, int xj, int cl, int xc, int rd = 0,
                              const char* jk = "Lib.vub", int jq = 0, int jz = 0) {
    char text[128];
    // Offsets in the result: date 1, ys 11, jk 16, jq 28, jz 32, one mark byte 36, jl 37, xj 41,
    // cl 45, xc 50, rd 54, and the closing # at 75. The widths are minimums, so a value with too
    // many digits would shift every field after it.
    snprintf(text, sizeof text, " %s%5d%-12s%4d%4d %4d%4d%5d%4d%4d    0      0    0#", date, ys, jk, jq, jz, jl, xj, cl,
             xc, rd);
    return text;
}

class DietTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        // The library has to exist and be chosen before a day's record is made, because a new
        // record takes the chosen library's name.
        StudyLibraryCount_Make("Lib.vub", 101, 1, 20);
        StudyChosen_Set("Lib.vub");
    }
    // Makes sure of today's record whether or not it was there already. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    void Today() {
        int appended = -1;
        ASSERT_EQ(LoonDietTodayLine_Sure(&appended), 1);
    }
    // Records count from 1, so n = 0 is free to mean the last one, which is where a new day is
    // appended. The offset counts the flag byte as 0.
    std::string Field(int at, int width, uint32_t n = 0) {
        return StudyField(user_, "Diet", n != 0 ? n : StudyCount(user_, "Diet"), at, width);
    }
};

TEST_F(DietTest, TheDaysRecordByteForByte) {
    int appended = -1;
    ASSERT_EQ(LoonDietTodayLine_Sure(&appended), 1);
    EXPECT_EQ(appended, 1);
    std::string expected = " 2026.03.05    0Lib.vub        0   0    0   0    0   0   0    0      0    0#";
    // The text fills 76 bytes and blanks pad the record to 100.
    expected.resize(100, ' ');
    EXPECT_EQ(StudyRecord(user_, "Diet", 1), expected);
    ASSERT_EQ(LoonDietTodayLine_Sure(&appended), 1);
    EXPECT_EQ(appended, 0);
    EXPECT_EQ(StudyCount(user_, "Diet"), 1u);
}

TEST_F(DietTest, WithoutTodaysRecordNothingIsCounted) {
    StudyRecords_Put(user_, "Diet", {DietRecord("2026.03.04", 100, 1, 1, 5, 2)});
    // A nonzero start shows that the refused read sets the seconds to 0.
    uint32_t seconds = 9;
    EXPECT_EQ(LoonDietTodayTime_Read(&seconds), 0);
    EXPECT_EQ(seconds, 0u);
    EXPECT_EQ(LoonDietTodayPenWord_Plus(), 0);
    EXPECT_EQ(LoonDietTodayTime_Save(10), 0);
    EXPECT_EQ(LoonDietJKname_Sure(), 1);  // succeeds without today's record
    // Only the 76 bytes that DietRecord formats are compared, since the stored record is longer.
    EXPECT_EQ(StudyRecord(user_, "Diet", 1).substr(0, 76), DietRecord("2026.03.04", 100, 1, 1, 5, 2));
}

TEST_F(DietTest, AfterMidnightANewDayBegins) {
    StudyDate_Set(2024, 2, 28);
    Today();
    // One word on the 28th, none on the 29th and two on 1 March: each count must land in its own
    // day's record.
    ASSERT_EQ(LoonDietTodayPenWord_Plus(), 1);
    StudyDate_Set(2024, 2, 29);  // a leap day
    Today();
    StudyDate_Set(2024, 3, 1);   // the first of the month after it
    int appended = 0;
    ASSERT_EQ(LoonDietTodayLine_Sure(&appended), 1);
    EXPECT_EQ(appended, 1);
    ASSERT_EQ(LoonDietTodayPenWord_Plus(), 1);
    ASSERT_EQ(LoonDietTodayPenWord_Plus(), 1);
    ASSERT_EQ(StudyCount(user_, "Diet"), 3u);
    EXPECT_EQ(Field(1, 10, 2), "2024.02.29");
    EXPECT_EQ(Field(45, 5, 1), "    1");
    EXPECT_EQ(Field(45, 5, 2), "    0");
    EXPECT_EQ(Field(45, 5, 3), "    2");
    uint32_t sums[LOON_DIET_SUMS];
    // Day 0 asks for the whole month, here 1 + 0 from the two February records.
    ASSERT_EQ(LoonDietBang_Read(2024, 2, 0, sums), 1);
    EXPECT_EQ(sums[LOON_DIET_WORD], 1u);
    ASSERT_EQ(LoonDietBang_Read(2024, 3, 1, sums), 1);
    EXPECT_EQ(sums[LOON_DIET_WORD], 2u);
}

TEST_F(DietTest, ADaysTotalsNeverGoBack) {
    Today();
    ASSERT_EQ(LoonDietTodayTime_Save(420), 1);
    // A lower total is not an error for the user: the call returns 1 and the field keeps 420.
    EXPECT_EQ(LoonDietTodayTime_Save(300), 1);
    EXPECT_EQ(Field(11, 5), "  420");
    ASSERT_EQ(LoonDietTodayTime_Save(500), 1);
    EXPECT_EQ(Field(11, 5), "  500");
    ASSERT_EQ(LoonDietTodaySent_Save(7), 1);
    EXPECT_EQ(LoonDietTodaySent_Save(6), 1);
    ASSERT_EQ(LoonDietTodayWord_Save(30), 1);
    EXPECT_EQ(LoonDietTodayWord_Save(29), 1);
    uint32_t values[LOON_DIET_SUMS];
    ASSERT_EQ(LoonDietToday_Read(values), 1);
    // Slots 0, 2 and 4 are the totals set by the Save calls; 1, 3 and 5 belong to the counters,
    // which this test leaves at 0.
    const uint32_t expected[LOON_DIET_SUMS] = {500, 0, 7, 0, 30, 0};
    for (int i = 0; i < LOON_DIET_SUMS; i++) EXPECT_EQ(values[i], expected[i]) << i;
    uint32_t seconds = 0;
    ASSERT_EQ(LoonDietTodayTime_Read(&seconds), 1);
    EXPECT_EQ(seconds, 500u);
}

TEST_F(DietTest, DeveloperFlagsRefuseAGoingBackTotal) {
    Today();
    ASSERT_EQ(LoonDietTodayTime_Save(420), 1);
    // Either flag alone turns the quiet success into a refusal, and the stored total stays.
    for (int mask : {1, 4}) {
        DogsDevFlags_TestSet(mask);
        EXPECT_EQ(LoonDietTodayTime_Save(300), 0) << mask;
        EXPECT_EQ(Field(11, 5), "  420");
    }
    DogsDevFlags_TestSet(2);  // another flag leaves the user's behaviour
    EXPECT_EQ(LoonDietTodayTime_Save(300), 1);
    DogsDevFlags_TestSet(0);
}

TEST_F(DietTest, WrittenCountsNeverFallBelowTheNewOnes) {
    StudyRecords_Put(user_, "Diet", {DietRecord(StudyToday().c_str(), 0, 3, 7, 10, 12)});
    // The counter would go from 3 to 4, but the field beside it already holds 7, so it is lifted
    // to 7. In the same way the word counter goes to 12 instead of 11.
    ASSERT_EQ(LoonDietTodayPenSent_Plus(), 1);
    EXPECT_EQ(Field(37, 4), "   7");
    ASSERT_EQ(LoonDietTodayPenWord_Plus(), 1);
    EXPECT_EQ(Field(45, 5), "   12");
    DogsDevFlags_TestSet(1);
    // The record is put back first, because the calls above have already raised its counters.
    StudyRecords_Put(user_, "Diet", {DietRecord(StudyToday().c_str(), 0, 3, 7, 10, 12)});
    EXPECT_EQ(LoonDietTodayPenSent_Plus(), 0);
    EXPECT_EQ(Field(37, 4), "   3");
    DogsDevFlags_TestSet(0);
}

TEST_F(DietTest, CountersStopAtTheirFieldsLargest) {
    // Five-character fields stop at 99999 and four-character ones at 9999. One digit more would
    // push the later fields out of place, so 150000 seconds are stored as 99999 and 12000
    // sentences as 9999.
    StudyRecords_Put(user_, "Diet", {DietRecord(StudyToday().c_str(), 99990, 9999, 0, 99999, 0, 9999)});
    ASSERT_EQ(LoonDietTodayPenSent_Plus(), 1);
    ASSERT_EQ(LoonDietTodayPenWord_Plus(), 1);
    ASSERT_EQ(LoonDietTodayInDawn_Plus(), 1);
    ASSERT_EQ(LoonDietTodayTime_Save(150000), 1);
    ASSERT_EQ(LoonDietTodaySent_Save(12000), 1);
    ASSERT_EQ(LoonDietTodayWord_Save(10000), 1);
    uint32_t values[LOON_DIET_SUMS];
    ASSERT_EQ(LoonDietToday_Read(values), 1);
    const uint32_t expected[LOON_DIET_SUMS] = {99999, 9999, 9999, 99999, 9999, 9999};
    for (int i = 0; i < LOON_DIET_SUMS; i++) EXPECT_EQ(values[i], expected[i]) << i;
    // The record keeps its layout: every field still in its place.
    EXPECT_EQ(Field(70, 6), "    0#");
}

TEST_F(DietTest, TheSentenceRangeOfTheDay) {
    Today();
    for (int s : {5, 3, 9}) ASSERT_EQ(LoonDietTodayRange_Save(s), 1);
    // Two four-character numbers and a mark byte. Sentence 5 opens the range as 5 to 5, 3 lowers
    // its start and 9 raises its end.
    EXPECT_EQ(Field(28, 9), "   3   9 ");
    StudyLibraryCount_Make("Other.vub", 101, 2, 20);
    StudyChosen_Set("OTHER.VUB");
    ASSERT_EQ(LoonDietJKname_Sure(), 1);  // the day's first sentence was elsewhere
    EXPECT_EQ(Field(16, 12), "Lib.vub     ");
    ASSERT_EQ(LoonDietTodayRange_Save(12), 1);
    // Sentence 12 belongs to another library, so it sets the mark e and leaves the range alone.
    EXPECT_EQ(Field(28, 9), "   3   9e");
    StudyChosen_Set("lib.VUB");  // the day's library, letter case aside
    ASSERT_EQ(LoonDietTodayRange_Save(1), 1);
    // Back in the day's library the range widens again, and the mark, once set, remains.
    EXPECT_EQ(Field(28, 9), "   1   9e");
    // Sentence 0 is refused; zeros in the range fields are what a new record holds before its
    // first sentence.
    EXPECT_EQ(LoonDietTodayRange_Save(0), 0);
}

TEST_F(DietTest, TheDaysLibraryUntilItsFirstSentence) {
    Today();
    std::string before = StudyRecord(user_, "Diet", 1);
    StudyLibraryCount_Make("Other.vub", 101, 2, 20);
    StudyChosen_Set("Other.vub");
    ASSERT_EQ(LoonDietTodayRange_Save(4), 1);  // another library before any range: nothing
    EXPECT_EQ(StudyRecord(user_, "Diet", 1), before);
    // With no range stored yet the name may still change. The range saved next fixes it, so
    // choosing Lib.vub later leaves Other.vub in place.
    ASSERT_EQ(LoonDietJKname_Sure(), 1);
    EXPECT_EQ(Field(16, 12), "Other.vub   ");
    ASSERT_EQ(LoonDietTodayRange_Save(4), 1);
    StudyChosen_Set("Lib.vub");
    ASSERT_EQ(LoonDietJKname_Sure(), 1);
    EXPECT_EQ(Field(16, 12), "Other.vub   ");
    StudyChosen_Set("Gone.vub");
    // This library was never made, and the call fails even though the day's name is already fixed.
    EXPECT_EQ(LoonDietJKname_Sure(), 0);
}

// A log in date order with no record of the fixture's today. 2024.03.31 has sentences but no
// seconds, which separates a day with a record from a day of study.
class DietSumsTest : public DietTest {
protected:
    void SetUp() override {
        DietTest::SetUp();
        StudyRecords_Put(user_, "Diet", {
                                            DietRecord("2024.02.10", 100, 1, 1, 10, 1000),
                                            DietRecord("2024.02.29", 200, 2, 2, 20, 855),
                                            DietRecord("2024.03.01", 71820, 3, 3, 38508, 940),
                                            DietRecord("2024.03.15", 71820, 4, 4, 38508, 939),
                                            DietRecord("2024.03.31", 0, 5, 5, 0, 0),
                                            DietRecord("2024.04.01", 400, 6, 6, 40, 4),
                                        });
    }
};

TEST_F(DietSumsTest, MonthsDaysAndTheWholeLog) {
    struct Case {
        int year, month, day;
        uint32_t sums[LOON_DIET_SUMS];
    };
    // Day 0 sums a month and three zeros the whole log. The last slot is not a sum of the period
    // but the new words before it: for 15 March 1000 + 855 + 940 = 2795. A period without records
    // still succeeds, with zeros and the earlier words.
    const Case cases[] = {
        {2024, 3, 0, {143640, 12, 12, 77016, 1879, 1855}},
        {2024, 3, 15, {71820, 4, 4, 38508, 939, 2795}},
        {2024, 2, 0, {300, 3, 3, 30, 1855, 0}},
        {2024, 4, 1, {400, 6, 6, 40, 4, 3734}},
        {0, 0, 0, {144340, 21, 21, 77086, 3738, 0}},
        {2025, 1, 0, {0, 0, 0, 0, 0, 3738}},
    };
    for (const Case& c : cases) {
        uint32_t sums[LOON_DIET_SUMS];
        ASSERT_EQ(LoonDietBang_Read(c.year, c.month, c.day, sums), 1);
        for (int i = 0; i < LOON_DIET_SUMS; i++) EXPECT_EQ(sums[i], c.sums[i]) << c.month << "/" << c.day << " " << i;
    }
    uint32_t sums[LOON_DIET_SUMS];
    EXPECT_EQ(LoonDietBang_Read(2024, 13, 0, sums), 0);
    EXPECT_EQ(LoonDietBang_Read(2024, 3, 32, sums), 0);
}

TEST_F(DietSumsTest, ScoresOfAMonthAndADay) {
    uint32_t score = 1;
    ASSERT_EQ(LoonDietMonthMark_Take(2024, 3, &score), 1);
    // The first two terms fit the month's sums with fractions dropped: 143640 / 120 = 1197 and
    // 77016 / 5 = 15403. For the day below, 598.5 becomes 598 and 7701.6 becomes 7701.
    EXPECT_EQ(score, 21103u);  // the worked figure: 1197 + 15403 + 4503
    ASSERT_EQ(LoonDietDayMark_Take(2024, 3, 15, &score), 1);
    EXPECT_EQ(score, 10770u);  // 598 + 7701 + 2471, the new words after 2795 earlier ones
    for (int year : {1979, 2037}) {
        score = 5;
        EXPECT_EQ(LoonDietMonthMark_Take(year, 5, &score), 0);
        EXPECT_EQ(score, 0u);
    }
    // Day 0 is refused here, unlike in LoonDietBang_Read, where it stands for the month.
    EXPECT_EQ(LoonDietDayMark_Take(2024, 3, 0, &score), 0);
}

TEST_F(DietSumsTest, LastDateOfAMonthAndItsStudyDays) {
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(user_.c_str(), &file));
    char date[11];
    EXPECT_EQ(LoonDietMonthDate_Take(file, "2024.03", date), 1);
    EXPECT_STREQ(date, "2024.03.31");
    // May has no record, so the call fails and leaves an empty date.
    EXPECT_EQ(LoonDietMonthDate_Take(file, "2024.05", date), 0);
    EXPECT_STREQ(date, "");
    BaseFile_Close(file);
    int days = 0;
    ASSERT_EQ(LoonDietMonthDays_Take(2024, 3, &days), 1);
    EXPECT_EQ(days, 2);  // the 31st has no seconds
    uint32_t seconds = 1;
    ASSERT_EQ(LoonDietFileTime_Read(user_.c_str(), &seconds), 1);
    EXPECT_EQ(seconds, 0u);  // no record of today
    // Moving today back makes an older record today's, and it is found although later records
    // follow it.
    StudyDate_Set(2024, 2, 29);
    ASSERT_EQ(LoonDietFileTime_Read(user_.c_str(), &seconds), 1);
    EXPECT_EQ(seconds, 200u);
}

TEST_F(DietTest, AFullLogTakesNoNewDay) {
    std::vector<std::string> records;
    // All records share one old date, so only their number can stop the new day.
    for (int i = 0; i < LOON_DIET_MOST; i++) records.push_back(DietRecord("2010.01.01", 1, 0, 0, 0, 0));
    StudyRecords_Put(user_, "Diet", records);
    int appended = 1;
    EXPECT_EQ(LoonDietTodayLine_Sure(&appended), 0);
    EXPECT_EQ(appended, 0);
    EXPECT_EQ(StudyCount(user_, "Diet"), (uint32_t)LOON_DIET_MOST);
}

static void DietCrash_Reset() {}
static int DietCrash_Op() {
    int appended = 0;
    // Finding today's record already present does not count as done; the operation has to append
    // it.
    return LoonDietTodayLine_Sure(&appended) && appended;
}

TEST_F(DietTest, ANewDayIsWholeOrNotAtAll) {
    // An earlier day's record gives the log content that must survive when the append is cut
    // short.
    StudyRecords_Put(user_, "Diet", {DietRecord("2026.03.04", 100, 1, 1, 5, 2)});
    StudyCrash_Check(user_, DietCrash_Reset, DietCrash_Op);
}
