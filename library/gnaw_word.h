// The current word of the screens: one Word record of a library (one word
// of one sentence), read into module variables and written back; word
// records stored in their sorted place; packing of the Word table; word
// clips. Word records stand in ascending order of the key JS x 100 + CS, at
// most one record per key.
//
// Record n counts from 1. Operations take the library's full path, return 1
// or 0, clear their outputs first and report their own name unless said
// otherwise.
#pragma once

#include <cstdint>

// Record offsets of the Word fields.
#define GNAW_WORD_JS_AT 1
#define GNAW_WORD_CS_AT 5
#define GNAW_WORD_DC_AT 7
#define GNAW_WORD_YB_AT 37
#define GNAW_WORD_CY_AT 67
#define GNAW_WORD_WAVE_AT 107
#define GNAW_WORD_SC_AT 115
#define GNAW_WORD_HX_AT 116
#define GNAW_WORD_YC_AT 117
#define GNAW_WORD_BY_AT 137
#define GNAW_WORD_TEXT_LEN 30
#define GNAW_WORD_CHIN_LEN 40
#define GNAW_WORD_ORIG_LEN 20

extern int32_t gGnawWordSpotRow;      // row in the showing screen's word table (set by screens)
extern int32_t gGnawWordSentNumber;   // JS, 0 to 9999
extern int32_t gGnawWordPlace;        // CS, 0 to 99
extern int32_t gGnawWordXFrom, gGnawWordXTo, gGnawWordLine;  // place on the page (set by screens)
extern char gGnawWordText[GNAW_WORD_TEXT_LEN + 1];           // DC, the dictionary form
extern char gGnawWordPhonetic[GNAW_WORD_TEXT_LEN + 3];       // "[" YB "]"; "[]" when empty
extern char gGnawWordChin[GNAW_WORD_CHIN_LEN + 1];           // CY, the meaning
extern char gGnawWordOrig[GNAW_WORD_ORIG_LEN + 1];           // YC, as written in the sentence
extern uint32_t gGnawWordWaveFrom, gGnawWordWaveTo;          // the word's clip; 0 and 0 for none
extern int32_t gGnawWordIsCore;  // HX "Y"
extern int32_t gGnawWordIsNew;   // SC "Y"
extern int32_t gGnawWordTick;    // tick mark in the dictation screen's word table (set by screens)

// Empties the current word (phonetic "[]"). No report.
int GnawCurrWord_Clear();
// Fills the current word from record n (1 to the record count).
int GnawReadOne_Word(const char* path, int n);
// Writes the current word into record n (1 to 20000); the dictionary form
// must not be empty.
int GnawFillOne_Word(const char* path, int n);
// Stores the current word in its sorted place: it replaces the record of
// the same sentence and position, or is inserted before the first record
// with a greater key (refused when the table is full). The meaning must not
// be empty. One transaction of the library.
int GnawWordNext_Save(const char* path);
// Removes the Word records flagged "*".
int GnawWordDelete_Pack(const char* path);
// Plays a word's clip. A start of 0 gives 0 without a report.
int GnawWordPlay_Wave(const char* path, uint32_t start, uint32_t end);
// Clears the clip of every word record; *count is the number cleared and
// their bytes join the dust size.
int GnawDeleteWord_Wave(const char* path, uint32_t* count);
