// Library progress: table Rush of the personal file, one record per library
// the learner has chosen, kept in ascending order of the library key. It
// holds the reverse-dictation position, the span of sentences covered in
// the current pass, the pass time, the history of finished passes and the
// mode; the report card counts the finished volumes from it.
//
// Every operation works on the logged-in user's file (gLoonUserFile), opens
// and closes it within the call, returns 1 or 0, clears its outputs on
// entry and reports its name, unless said otherwise. Sentence indexes count
// from 0. The current library is the chosen one (gBodyJKname).
#pragma once

#include "platform/win_types.h"

#define LOON_RUSH_RECORD_LEN 300
#define LOON_RUSH_MOST 2000
#define LOON_RUSH_PASS_MOST 99
#define LOON_RUSH_SLOTS 5       // finished passes kept in the history
#define LOON_RUSH_RIFE_LEN 30   // LoonRushLastRife_Take: three parts of 10

// Field offsets (from the record's flag byte) and widths.
#define LOON_RUSH_ZP_AT 1     // volume, with XM the library key
#define LOON_RUSH_JK_AT 7
#define LOON_RUSH_BT_AT 19
#define LOON_RUSH_BT_LEN 30
#define LOON_RUSH_JS_AT 49    // sentences, 4
#define LOON_RUSH_NXJX_AT 53  // current sentence, 4
#define LOON_RUSH_NXZW_AT 57  // finished passes, 2
#define LOON_RUSH_NXZX_AT 59  // first sentence of the span, 4 (-1 none)
#define LOON_RUSH_NXZD_AT 63  // last sentence of the span, 4 (-1 none)
#define LOON_RUSH_NXYS_AT 67  // seconds of the current pass, 5
#define LOON_RUSH_NXJD_AT 72  // five slots: date (10) and seconds (5)
#define LOON_RUSH_SLOT_LEN 15
#define LOON_RUSH_NXFS_AT 147 // mode letter
#define LOON_RUSH_RQ_AT 148   // date of the last change
#define LOON_RUSH_ZS_AT 173   // lessons of the volume, 3

// Makes sure the chosen library has its record: a found record gets
// today's date and every record without a lesson count gets the
// catalogue's; a new one is inserted in its sorted place (one transaction).
// Fails at 2000 records even for a library that has one.
int LoonRushJKname_Sure();
// After a login: sorts the table by key when it is out of order (one
// transaction); a sorted table is not written.
int LoonRushTempSort_Sure();
// Stores the current sentence of the chosen library (below its stored
// sentence count) with today's date.
int LoonRushVeerCurr_Save(int sentence);
// The stored current sentence of the chosen library, at most its last
// sentence; 0 for a library without a record.
int LoonRushVeerCurr_Read(int* sentence);
// The mode of dictation of a library: 1 all words ("Q"), 2 core words
// ("H"), 3 new words ("S"). The read gives 1 for any other letter, and 1
// when it fails.
int LoonRushVeerForm_Save(const char* library, int mode);
int LoonRushVeerForm_Read(const char* library, int* mode);
// The span of the current pass; both -1 unless the record exists and holds
// a span (first 0 or more, last not below it). Does not report.
int LoonRushVeerSpan_Read(const char* library, int* first, int* last);
// Adds seconds to the time of the current pass (at most 99,999).
int LoonRushVeerTime_Save(const char* library, DWORD seconds);
// Counts a sentence written out right into the pass: the span grows by
// neighbouring sentences; when it covers every sentence the pass is
// finished (history slot, passes + 1, span and time reset).
int LoonRushVeerSent_Save(const char* library, int sentence);
// The last finished pass of the chosen library: its number, its seconds and
// its date, each blank-padded to 10 (text: 31 bytes); "--" for the time and
// date of a pass beyond the history.
int LoonRushLastRife_Take(char* text);
// The volumes whose every lesson has a finished pass, and the sum over them
// of the fewest passes among their lessons; through the work table
// "zzzLGulp.tmp" in "\Temp\".
int LoonRushOverBook_Take(int* volumes, int* completions);

// The work table's steps (path: its full path). None reports.
// Appends the row of a volume (1 to 999; any other adds nothing and gives
// 0), creating the table when it is missing.
int LoonRushGulpLine_Add(const char* path, int volume, int lessons, int count, int least);
// KWBS of each row: its fewest passes when all its lessons have one, else 0.
int LoonRushGulpOver_Fill(const char* path);
// The rows with KWBS above 0, and the sum of KWBS.
int LoonRushGulpOver_Take(const char* path, int* volumes, int* completions);
// Developer dump of the work table into "zzzLGOut.tmp" in "\Temp\".
int LoonRushGulpTempTo_Text();
