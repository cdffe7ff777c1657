// The learner's own marks on single words of a library: table Rare of the
// personal file, kept in ascending order of library key + sentence ("%4d")
// + place of the word ("%2d"). Each record says whether the learner marked
// the word as a core word or not ("Y", "N", blank for no mark) and as a
// new word or not; they override the library's marks when a sentence is
// loaded.
#pragma once

#include "platform/win_types.h"

#define LOON_RARE_RECORD_LEN 20
#define LOON_RARE_MOST 20000
#define LOON_RARE_KEY_LEN 12

// Records the marks of word place (0 to 99) of sentence (0 to 9999) of a
// library: a core mark "Y" or "H" stores "Y", a new-word mark "Y" or "S"
// stores "Y", "N" stores "N", anything else keeps the stored mark. A word
// without a record gets one in its sorted place (one transaction). Fails,
// writing nothing, when the table is full and the word has no record.
// Reports its name.
int LoonRareWord_Rank(const char* library, int sentence, int place, const char* core, const char* fresh);
// The two stored marks (core, then new; marks: 3 bytes) of a key in a
// personal file the caller has open; empty when the key has no record.
// Always 1; does not report.
int LoonRareWord_Read(HANDLE file, const char* key, char* marks);
