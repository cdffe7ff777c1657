// The library list VubBook.dat in "\Temp\": one record per library file
// "*.vub" of "\Sentence\" (at most 800), in ascending order of volume and
// lesson, with its file name, volume and lesson, sentence count and a copy
// of its descriptive parameters. Screens read this one table instead of
// opening every library; it is made to agree with the folder whenever
// libraries are shown and rebuilt by force after libraries change. It is
// part of the installed program and never created from nothing.
//
// A stored table (version byte 0x03) of 24 fields: header 801 bytes,
// records 581 bytes; text fields blank-padded, numbers right-aligned.
#pragma once

#include "platform/win_types.h"

#define GNAW_FOOD_NAME "VubBook.dat"
#define GNAW_FOOD_MOST 800
#define GNAW_FOOD_HEAD_LEN 801
#define GNAW_FOOD_RECORD_LEN 581

// Record offsets of the fields the list's readers use.
#define GNAW_FOOD_JK_AT 1    // file name, 12
#define GNAW_FOOD_ZP_AT 13   // volume, "%03d"
#define GNAW_FOOD_XM_AT 16   // lesson, "%03d"
#define GNAW_FOOD_JS_AT 19   // sentences, "%4d"
#define GNAW_FOOD_YWT_AT 23  // English title, 100
#define GNAW_FOOD_ZWT_AT 123 // Chinese title, 100
#define GNAW_FOOD_FL_AT 223  // category, 30
#define GNAW_FOOD_MS_AT 253  // mode, 4
#define GNAW_FOOD_BY_AT 571  // reserve, 10 blanks
#define GNAW_FOOD_JK_LEN 12

// The list's program path (MAX_PATH bytes). Always 1.
int GnawFoodFile_Path(char* path);

// Makes the list agree with "\Sentence\": force 1 rebuilds it always, any
// other value only when a library name is missing from it or the counts
// differ, the list read in one piece. A list kept at its 800 records never
// agrees with a larger folder: it is not rebuilt again while the folder's
// names and the list are those of the run's last rebuild. A rebuild makes
// the new list under another name and puts it in place of the old one only
// when it is complete, in one crash-safe step.
// Fails, changing nothing, when the list is missing or the new list cannot
// be written; a library that cannot be read is left out.
int GnawFood_Sure(int force);
// The stale mark "\Temp\VubBook.mrk": a library changed and the list may
// not show it yet. A change that the list must follow makes the mark
// (synced) before it writes the library, rebuilds the list by force after
// it and removes the mark last, so a stop at any point leaves the mark
// behind until a rebuild has run. The start-up sweep of working tables
// never removes it.
#define GNAW_FOOD_MARK_NAME "VubBook.mrk"
int GnawFoodMark_Set();
// The forced rebuild that follows a change, then the mark removed; the mark
// stays when the rebuild fails.
int GnawFoodMark_Done();
// At start-up: a mark left by a stop rebuilds the list by force and goes.
// 1 also when there is no mark.
int GnawFoodMark_Heal();
// Deletes the file if present and creates it as an empty list.
int GnawFoodCreate_File(const char* path);
// Adds the record of a library (file name in "\Sentence\") to the list at
// its sorted place, as one transaction of the list.
int GnawFoodOne_Fill(const char* name);
// *found = 1 when a record's name, trailing blanks removed, equals name
// ignoring letter case. Always 1.
int GnawFoodOne_Find(HANDLE list, const char* name, int* found);
// *present = 1 when some record has the volume; fails for a volume outside
// 1 to 999 and for a missing or unreadable list.
int GnawFoodIs_Opus(int volume, int* present);
// Developer dump of the list into "zzFood.txt" in "\Temp\".
int GnawFoodTempTo_Text();

// The record count of an open list whose layout is the list's; 0 (with
// *count 0) for any other table. Does not report.
int GnawFoodCount_Take(HANDLE list, DWORD* count);
// Record n (from 1) of an open list (record: GNAW_FOOD_RECORD_LEN + 1
// bytes). Does not report.
int GnawFoodRecord_Read(HANDLE list, DWORD n, char* record);
