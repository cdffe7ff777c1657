// The monthly score: the worked figures of the formula.
#include <gtest/gtest.h>

#include "records/feat_mark.h"

struct FeatMarkCase {
    uint32_t time, newSentences, wordsWritten, newWords, before, score;
};

TEST(FeatMonthMark, WorkedFigures) {
    const FeatMarkCase cases[] = {
        {0, 0, 0, 0, 0, 0},
        {119, 0, 4, 1, 0, 1},      // no time point, no word point, one new word worth 1
        {120, 0, 5, 1, 0, 3},
        {0, 0, 0, 1, 2000, 2},     // the 2001st new word of the history
        {0, 0, 0, 2, 1999, 3},     // 1999 + 2000 thousandths, truncated once
        {0, 0, 0, 1, 1999, 1},
        {143640, 3710, 77016, 1879, 1855, 21103},
        {143640, 0, 77016, 1879, 1855, 21103},  // new sentences never count
        {0, 0, 0, 1000, 0, 1249},  // 1000 + (0 + ... + 499.5 pairs) / 1000
    };
    for (const FeatMarkCase& c : cases) {
        uint32_t score = 77;
        EXPECT_EQ(FeatMonthMark_Count(c.time, c.newSentences, c.wordsWritten, c.newWords, c.before, &score), 1);
        EXPECT_EQ(score, c.score) << c.time << " " << c.wordsWritten << " " << c.newWords << " " << c.before;
    }
}

TEST(FeatMonthMark, PartsOfAPeriodAreTruncatedTogether) {
    // Two days of one new word each, the 1999th and 2000th of the history:
    // 1999 thousandths each, 1 + 1 as days but 3 as their month.
    uint32_t first = 0, second = 0, month = 0;
    FeatMonthMark_Count(0, 0, 0, 1, 1998, &first);
    FeatMonthMark_Count(0, 0, 0, 1, 1999, &second);
    FeatMonthMark_Count(0, 0, 0, 2, 1998, &month);
    EXPECT_EQ(first + second, 2u);
    EXPECT_EQ(month, 3u);
}

TEST(FeatMonthMark, HugeHistoriesStopAtTheLargestScore) {
    uint32_t score = 0;
    FeatMonthMark_Count(UINT32_MAX, 0, UINT32_MAX, UINT32_MAX, UINT32_MAX, &score);
    EXPECT_EQ(score, UINT32_MAX);
}
