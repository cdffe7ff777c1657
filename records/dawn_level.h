// Syllabus words and level: the progress counter of every word of the
// syllabus word pack in table Dawn of the personal file (record n belongs
// to record n of the pack's List table), the mastered words, and the level
// name of their count, kept under "[成绩单段位词数]" in the user's settings.
//
// Counters are in tenths, at most 9,999,999; a word is mastered when its
// counter / 10 reaches gDawnHoldLine. Operations return 1 or 0 and clear
// their outputs on entry; only DawnLoonDawnGive_Take, DawnLoonWordSkip_Save
// and LoonUserFullDawn_Sure report.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

#define DAWN_COUNTER_MOST 9999999u
#define DAWN_LEVEL_LEN 16   // text of DawnLevel_Name, end byte included
#define DAWN_WORD_LEN 30
#define DAWN_WORD_KEY "[成绩单段位词数]"

// The mastery threshold, 20 from Dawn_Init at start-up.
extern int gDawnHoldLine;

// Sets gDawnHoldLine to 20. Always 1.
int Dawn_Init();
// Appends one record per List record of the pack ("\Module\QivDG.dat")
// after those the table of the file at path holds, with the progress
// window open, and then stores the count. Fails without writing when either
// table is not where its layout puts it, or the records would not fit in
// the table's region; a failed write stops it before the count is stored.
int DawnLoonList_Fill(const char* path);
// Adds points from the learned words of table Bead of the file at path:
// for each learned word (a phrase: each of its first four words),
// (times written right / words of the phrase) x 10 to the syllabus word's
// counter. The progress window opens from 500 Bead records on.
int DawnLoonBead_Fill(const char* path);
// At login: completes the Dawn table of the file at path. Unless it already
// holds as many records as the pack's List, the table is emptied, filled
// from the pack and credited from the learned words, all as one
// transaction, and the mastered words are counted into "[成绩单段位词数]".
int LoonUserFullDawn_Sure(const char* path);
// The counter of record n (from 1) of the logged-in user's file.
int DawnLoonDawnGive_Take(DWORD n, uint32_t* counter);
// The mastered records of the logged-in user's file.
int DawnLoonHold_Count(uint32_t* count);
// Stores the number of mastered words of the file at path under
// DAWN_WORD_KEY (inside the caller's transaction when there is one).
int DawnWordCount_Save(const char* path);
// Adds points (tenths) to the counter of a word's syllabus record in the
// logged-in user's file; crossed = 1 when the word has just become
// mastered (and the word count is stored again). A word that is no syllabus
// word succeeds without change.
int DawnLoonWordSkip_Save(const char* word, uint32_t points, int* crossed);
// The level name of a count of mastered words ("没水平" ... "专业八级";
// text: DAWN_LEVEL_LEN bytes). Always 1.
int DawnLevel_Name(uint32_t count, char* text);
// Word k (0 to 3) of a phrase whose words are separated by blanks or "..."
// (word: 31 bytes); fails with an empty word when the phrase has fewer.
int DawnPhraseWord_Take(int k, const char* phrase, char* word);
// Developer dump of the logged-in user's table into "zzzLDawn.cpp" in
// "\Temp\"; developer mode only.
int DawnTempDawnTo_Text();
// The module's developer hook. Always 1.
int DawnTemp_SS();
