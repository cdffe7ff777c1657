// The sentence editor's word correspondence: how alike two words are, the
// old and new words of an edited English in the working table
// "WordOppo.tmp" (row i: old word i and new word i, and the pair found for
// the old word of the row), their pairing, and the library's word records
// carried to the words they were paired with.
#pragma once

#define DUPE_OPPO_NAME "WordOppo.tmp"
#define DUPE_OPPO_ROWS 100
#define DUPE_OPPO_RECORD_LEN 95
#define DUPE_OPPO_CY_AT 1
#define DUPE_OPPO_YCS_AT 2
#define DUPE_OPPO_YDC_AT 4
#define DUPE_OPPO_KCY_AT 24
#define DUPE_OPPO_YTZ_AT 25
#define DUPE_OPPO_XTZ_AT 47
#define DUPE_OPPO_XCS_AT 69
#define DUPE_OPPO_XDC_AT 71
#define DUPE_OPPO_XG_AT 91
#define DUPE_OPPO_YY_AT 94
#define DUPE_OPPO_PLACE_LEN 22  // "%2d" and the word, blank-padded

// The similarity 0 to 100 of two words (blanks at both ends ignored).
// Always 1.
int DupeOppoWord_Like(const char* first, const char* second, int* like);

// ---- the study of one edited sentence (the library by file name, the
// sentence the screen's current one) ----
int DupeOppo_Create();
// which 1: the old English (record 1 of the editor's table), 2 the new.
int DupeOppoCite_Word(int which, int* count);
int DupeOppoWord_Mark(const char* file);
// Both 0 when word data would be lost, else 1.
int DupeOppoStudy_Same(int n);
int DupeOppoStudy_Diff(int m, int n);
// Builds the table; *goOn = 0 only when the learner declines to lose word
// data. 1 when it ran.
int DupeOppoGnaw_Study(const char* file, int* goOn);
// With english 1: every word record of the sentence moved to the position
// and written form of its pair, or deleted without one. english 0 does
// nothing.
int DupeOppoGnaw_Save(const char* file, int english);
// Where each old word went: *moved[i] the new position of old word i, -1
// when it has none (moved: DUPE_OPPO_ROWS entries). From the table.
int DupeOppoPlace_Take(int* moved);
// The number of word records of sentence s of the library.
int DupeOppoWord_Count(const char* file, int s, int* count);
int zzzDupeOppoTo_TXT();
