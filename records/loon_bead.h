// Words learned: table Bead of the personal file, one record per word the
// learner has written in reverse dictation (a word once, letter case
// ignored), in the order the words were first met. A learned word is one
// written right at least once.
#pragma once

#include <cstdint>

#define LOON_BEAD_RECORD_LEN 150
#define LOON_BEAD_MOST 12000
#define LOON_BEAD_DC_AT 15    // the word, 30
#define LOON_BEAD_DC_LEN 30
#define LOON_BEAD_NXZD_AT 125 // times written right, 4

// Records one writing of the current word (gGnawWordText, else
// gGnawWordOrig, with its phonetic, meaning, sentence, place and marks) of
// the chosen library: right = 1 written right, 0 wrong. firstRight = 1
// when this writing made it a learned word. A new word is appended (one
// transaction); with 12,000 words a new one fails. Counts stop at 9,999
// right and 999 wrong. Reports its name.
int LoonBeadWordWool_Save(int right, int* firstRight);
// The words first met today. Reports its name.
int LoonBeadTodayWord_Take(uint32_t* count);
// The learned words. Reports its name.
int LoonBeadWordTake_Bead(uint32_t* count);
