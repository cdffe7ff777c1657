// The monthly score: the study of a month or of a day in one whole number
// of points, for time spent, words written and new words, where a new word
// is worth a little more the more new words came before it.
#pragma once

#include <cstdint>

// score = time / 120 + wordsWritten / 5 + (sum over the period's new words
// k = newWordsBefore ... newWordsBefore + newWords - 1 of 1000 + k / 2) /
// 1000, every division truncating and the thousandths added up before the
// one division. newSentences is taken and not used. A score past 32 bits
// stops at the largest one. Always 1.
int FeatMonthMark_Count(uint32_t time, uint32_t newSentences, uint32_t wordsWritten, uint32_t newWords,
                        uint32_t newWordsBefore, uint32_t* score);
