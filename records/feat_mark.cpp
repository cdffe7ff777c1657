// The monthly score.
#include "records/feat_mark.h"

// Sum of j / 2 (truncated) for j = 0 .. m - 1: pairs (2i, 2i + 1) give i
// twice, so m = 2h gives h (h - 1) and m = 2h + 1 gives h * h.
static uint64_t FeatHalfSum_Count(uint64_t m) {
    uint64_t h = m / 2;
    return m % 2 == 0 ? h * (h > 0 ? h - 1 : 0) : h * h;
}

int FeatMonthMark_Count(uint32_t time, uint32_t newSentences, uint32_t wordsWritten, uint32_t newWords,
                        uint32_t newWordsBefore, uint32_t* score) {
    (void)newSentences;
    *score = 0;
    // The thousandths of the new words, summed in closed form: 1000 for
    // each word plus the halves of their places in the learner's history.
    uint64_t thousandths = 1000ull * newWords + FeatHalfSum_Count((uint64_t)newWordsBefore + newWords) -
                           FeatHalfSum_Count(newWordsBefore);
    uint64_t total = time / 120u + wordsWritten / 5u + thousandths / 1000u;
    *score = total > UINT32_MAX ? UINT32_MAX : (uint32_t)total;
    return 1;
}
