// The per-word table of the dictation sentence, "VeerSpot.tmp": one record
// per word in sentence order with its place on the screen, its library data
// (standard form, phonetic, meaning, clip), its core and new-word marks,
// likeness to the typed text, written state, difficulty, last wrong text and
// syllabus tick. Built for every sentence from the display lines and the
// library's Word records; the goal-word walks and the single-field reads
// and writes of the other modules go through here.
#pragma once

#include "platform/win_gdi.h"

#define VEER_SPOT_NAME "VeerSpot.tmp"
#define VEER_SPOT_RECORD_LEN 169

// Field offsets (from the flag byte) and widths.
#define VEER_SPOT_CX_AT 1    // order in the sentence, "%2d"
#define VEER_SPOT_YC_AT 3    // the word as written, 20
#define VEER_SPOT_YC_LEN 20
#define VEER_SPOT_HS_AT 23   // English line, "%2d"
#define VEER_SPOT_XXQ_AT 25  // x of its start, "%3d"
#define VEER_SPOT_XXZ_AT 28  // x of its end, "%3d"
#define VEER_SPOT_XC_AT 31   // 'Z' word group, else '-'
#define VEER_SPOT_DC_AT 32   // standard word, 30
#define VEER_SPOT_DC_LEN 30
#define VEER_SPOT_YB_AT 62   // phonetic, 30
#define VEER_SPOT_YB_LEN 30
#define VEER_SPOT_CY_AT 92   // meaning, 40
#define VEER_SPOT_CY_LEN 40
#define VEER_SPOT_YQ_AT 132  // clip start and end, 4 bytes each
#define VEER_SPOT_HXC_AT 140 // 'H' core, 'N' not core by choice, blank
#define VEER_SPOT_SC_AT 141  // 'S' new, 'N' not new by choice, blank
#define VEER_SPOT_XS_AT 142  // likeness to the typed text, "%3d"
#define VEER_SPOT_CZ_AT 145  // 'N' to write, 'Y' right, 'C' wrong, '-' not asked
#define VEER_SPOT_CC_AT 146  // difficulty, "%2d"
#define VEER_SPOT_XCC_AT 148 // last wrong text, 20
#define VEER_SPOT_XCC_LEN 20
#define VEER_SPOT_RD_AT 168  // syllabus tick: blank, 'v' new, 'V' seen

int VeerSpotCreate_File();
// Rebuilds the table for the sentence from the display lines of
// "VeerRank.tmp"; sets gListThreeCount; fails without a word.
int VeerSpotWord_Ready(HDC dc, int sentence);
// The library's data of each word of the sentence.
int VeerSpotGnawFind_Fill(int sentence);
// DC = YC for every record without a standard word.
int VeerSpotTearFill_Cope();
// The current-word record of the library layer (gGnawWord*) from row index;
// an index outside the table leaves it empty.
int VeerSpotGetOne_Word(int index);
int VeerSpotError_Read(int index, char* text);  // text: VEER_SPOT_XCC_LEN + 1 bytes
int VeerSpotError_Clear();
// For the new-word window: the standard word (VEER_SPOT_DC_LEN + 1 bytes),
// new and core flags, the difficulty's tenth and whether it is revealed.
int VeerYokeSpot_Read(int index, char* word, int* fresh, int* core, int* level, int* revealed);
// The goal-word test on a record: to be written and of the goal kind mode
// (1 all words, 2 core words, 3 new words).
int VeerSpotRecord_IsGoal(const char* record, int mode);
int VeerSpotOneWord_IsSpell(int index, int* goal);
int VeerGoalNum_First(int* index);
int VeerGoalNum_Next(int* index);
int VeerGoalNum_Back(int* index);
int VeerSpotDawnTick_Save(int index);
int VeerSpotDawnTick_Clear();
// A character key after a judged word whose syllabus tick is new: the tick
// is seen ('V'), "VubCard.wav" plays and *seen is 1.
int VeerSpotDawnTick_Voice(HDC dc, int* seen);

// Developer dump: "zzVeSpot.txt" in "\Temp\", a head line and one line of
// "|"-separated fields per word, opened in Notepad in developer mode.
int ZzzzTempVeerSpotTo_Text();

// ---- single records and fields ----
// Record index (VEER_SPOT_RECORD_LEN + 1 bytes).
int VeerSpotRecord_Read(int index, char* record);
// Writes text blank-padded or cut to width at offset at of record index.
int VeerSpotField_Write(int index, int at, int width, const char* text);
// The dictation mode of the chosen library (1 when it cannot be read), read
// from the personal file once for each sentence's table.
int VeerSpotMode_Take();
