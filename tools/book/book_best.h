// Greedy sentence selection: the cook table Cook\<list>.dbf is chosen from
// the pot, first every sentence the finalized text keeps, in its order,
// then again and again the candidate of the highest score (new target
// words, rare ones most, short sentences with few other words); each
// choice raises the coverage of its words in the remaining candidates up
// to the coverage limit. Operations report with their own name.
#pragma once

#include "platform/win_types.h"

#define BOOK_BEST_LIMIT 3          // the coverage limit: 'S' -> '1' -> '2' -> 'x'
#define BOOK_BEST_OUT_MOST 999     // sentence numbers have three characters
#define BOOK_BEST_REPORT "zzzBMake.tmp"

// Writes the cook table with at most outMax sentences (above 999: 999).
int BookMake_Writing(const char* listName, long outMax);
// The best candidate of the open sentence table; 0 (index and score 0)
// when none scores above 0.
int BookMakeDropBest_Take(HANDLE table, long* index, long* score);
// The rarity bonus of a frequency; 0 with bonus 0 for frequency 0.
int BookMakeWordRare_Score(long frequency, long* bonus);
// Marks record index (from 0) of the open table chosen and raises the
// coverage of its words in every candidate.
int BookMakeDropSent_Mark(HANDLE table, long index, int limit, long* sentCut, long* wordCut);
