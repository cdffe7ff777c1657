// The current sentence of the screens: one Sent record of a library, read
// into module variables, changed by the screens and written back; the clips
// of a sentence's three voices; packing of the Sent table; and the tidy case
// of a path for display.
//
// Record n counts from 1 (record n lies at the data position + (n - 1) x
// 1183); the sentence number JS counts from 0, so sentence k is record
// k + 1. Operations take the library's full path, return 1 or 0, clear
// their outputs first and report their own name unless said otherwise.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// Record offsets of the Sent fields.
#define GNAW_SENT_JS_AT 1
#define GNAW_SENT_JZ_AT 5
#define GNAW_SENT_YW_AT 305
#define GNAW_SENT_WAVE1_AT 605
#define GNAW_SENT_WAVE2_AT 613
#define GNAW_SENT_WAVE3_AT 621
#define GNAW_SENT_JJ_AT 629
#define GNAW_SENT_BJ_AT 929
#define GNAW_SENT_ND_AT 1129
#define GNAW_SENT_CL_AT 1133
#define GNAW_SENT_CHS_AT 1136
#define GNAW_SENT_TEXT_LEN 300
#define GNAW_SENT_NOTE_LEN 200

extern char gGnawSentText[GNAW_SENT_TEXT_LEN + 1];     // JZ, the English sentence
extern char gGnawSentChin[GNAW_SENT_TEXT_LEN + 1];     // YW, its translation
extern char gGnawSentExplain[GNAW_SENT_TEXT_LEN + 1];  // JJ, the explanation
extern char gGnawSentNote[GNAW_SENT_NOTE_LEN + 1];     // BJ, the note
extern uint32_t gGnawSentWave1From, gGnawSentWave1To;  // voice-1 clip; 0 and 0 for none
extern uint32_t gGnawSentWave2From, gGnawSentWave2To;
extern uint32_t gGnawSentWave3From, gGnawSentWave3To;
extern uint32_t gGnawSentWave1Time;  // play time of the voice-1 clip, ms
extern uint32_t gGnawSentWave2Time;
extern int32_t gGnawSentNumber;     // JS; screens set -1 for no sentence
extern int32_t gGnawSentWordCount;  // CL

// Empties the current sentence. No report.
int GnawCurrSent_Clear();
// Fills the current sentence from record n (1 to 1000, also past the
// record count).
int GnawReadOne_Sent(const char* path, int n);
// Fills the current sentence from the bytes of one of its Sent records
// (from GnawRun_Record), without the clips' play times (0).
void GnawSentRecord_Take(const char* record);
// As GnawSentRecord_Take, the play times of the clips read through the
// open library. Does not report.
int GnawSentRecord_Use(HANDLE file, const char* record);
// Writes the current sentence into record n (1 to 1000); CHS, WHS and BY
// are kept, the record count is not changed. The English text must not be
// empty.
int GnawFillOne_Sent(const char* path, int n);
// Blanks the reading page's line counts (CHS) of record n (1 to 1000), so
// the reading screen counts the lines of a sentence newly written there.
int GnawSentLines_Blank(const char* path, int n);
// Removes the Sent records flagged "*" (numbers are not changed).
int GnawSentDelete_Pack(const char* path);
// The clip of a voice (1 to 3) of record n (1 to the count). No report.
int GnawSentWave_Site(const char* path, int n, int voice, uint32_t* start, uint32_t* end);
// Plays the clip of a voice of record n; *playing is 1 when a clip started.
// A sentence without that clip succeeds without playing; a clip outside the
// file fails.
int GnawSentPlay_Wave(const char* path, int n, int voice, int* playing);
// Play time of a voice of record n in milliseconds (0 without a clip).
int GnawSentPlay_Time(const char* path, int n, int voice, uint32_t* ms);
// Clears every clip of every sentence; *count is the number cleared and
// their bytes join the dust size.
int GnawTempDeleSent_Wave(const char* path, uint32_t* count);
// A path in display form: one backslash where it has two (a path built on
// a drive root, "Q:\\Sentence\..."), lower case, and capitals on its first
// single-byte character and the first one after each backslash; returns
// text. No report.
char* GnawPathCase_Tidy(char* text);
