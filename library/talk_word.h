// Word pronunciation: any single English word or short phrase spoken from
// a word-audio set, the supplied recordings of words found through a word
// index sorted without regard to letter case. Two layouts exist: 26
// per-letter containers "XATVornA.wav" ... "XATVornZ.wav" (index header at
// 1024), or the single file "Word.wav" (index place at offset 100) beside
// "Word.idx". Index records: a flag, the word coded with
// FieldSubtractWord (30 bytes) and at record offset 31 the first and last
// byte of its audio block. A word not found as written is looked up again
// in a fixed chain of variant forms. The sets are only read; words play by
// the clip protocol with kind 4.
//
// Operations return 1 or 0 and clear their outputs first; spans are 0 and
// 0 when nothing was found.
#pragma once

#include "platform/win_types.h"

#define TALK_WORD_LEN 30     // an index word
#define TALK_TEXT_SIZE 128   // the buffers of texts and variants
#define TALK_VORN_HEAD_AT 1024
#define TALK_BASS_SITE_AT 100
#define TALK_SPAN_AT 31      // record offset of the span
#define TALK_SET_VORN 1      // the per-letter set
#define TALK_SET_BASS 2      // the single-file set

// The word-audio folder (MAX_PATH bytes, no trailing backslash): the
// user's "[词音路径]" when set, else the program folder and "\Module".
// Always 1; does not report.
int TalkWordWavePath_Take(char* folder);
// The set in the folder: kind 1 when all 26 containers exist, else 2 when
// "Word.idx" and "Word.wav" both do; fails when neither. Does not report.
int TalkWordWaveKind_Take(const char* folder, int* kind);
// Speaks a word or phrase; 0 for an empty text or when no set is present,
// else 1 whether or not a recording was found. Does not report.
int TalkWordPlay_Wave(const char* word);
// Finds and plays a word of a per-letter container; 1 when it plays and
// when it is not found, 0 when a found clip cannot be played.
int TalkWordVornPlay_Wave(const char* container, const char* word);
// The same for the single-file set; marks the clip state idle first; 0
// also when "Word.wav" is missing.
int TalkWordBassPlay_Wave(const char* wavePath, const char* word);
// The span of a word in a per-letter container, trying the variant chain.
// 0 without a report for a word that does not begin with a letter.
int TalkVornSiteBear_Take(const char* container, const char* word, DWORD* start, DWORD* end);
// One index lookup in a per-letter container (the word padded or cut to
// 30); 1 also when the word is not found.
int TalkWordVornSite_Take(const char* container, const char* word, DWORD* start, DWORD* end);
// One index lookup in the single-file set.
int TalkWordLocate_Site(const char* wavePath, const char* word, DWORD* start, DWORD* end);
// The two 16-bit offsets at 100 of "Word.wav": its index header and first
// record. Always 1.
int TalkBassTable_Site(HANDLE file, DWORD* headAt, DWORD* firstAt);
// For "AD", "ad", "AM", "am", "IT", "it", "ME", "me", "MIT", "mit", "US"
// and "us": moves *record to the first exact match among the three records
// from *record - 1 on; 1 when it moved.
int TalkBassCase_Pick(HANDLE file, const char* word, DWORD* record);
// The words of a number of the number table ("21" gives "twenty-one");
// else 0 and the trimmed text (out: TALK_TEXT_SIZE bytes).
int TalkWordNumber_Turn(const char* text, char* out);

// The variant makers, in the order the chain tries them (between the first
// two it tries the dot clean-up of the text itself); each 1 when it made a
// variant (out: TALK_TEXT_SIZE bytes).
int TalkWordHyphenBlank_Vary(const char* word, char* out);  // "-" to blanks, blanks folded
int TalkWordDotsBlank_Vary(const char* word, char* out);    // "..." to a blank, final "?" "!" dropped
int TalkWordEndMark_Vary(const char* word, char* out);      // a phrase's final mark dropped
int TalkWordSomebody_Vary(const char* word, char* out);     // "sb." and "sth." written out, or back
int TalkWordHyphenOut_Vary(const char* word, char* out);    // the first "-" removed
int TalkWordAlias_Vary(const char* word, char* out);        // the alias table

// Developer: *flag = 1 when the developer recordings ("\Vorn\" of the
// program folder) hold one of the word's head-word forms; fails when they
// are missing.
int TalkWordHighHave_Test(const char* word, int* flag);
// Developer tools: every word of "\Vorn\MineWord.txt" (one a line), or of
// the text "\Vorn\WordText.txt", looked up in the developer recordings and
// the found ones joined with silences into "\Vorn\VornJoin.wav"; a listing
// with the counts goes to "\Temp\zzzTemp.txt".
int TempMineWordVorn_Wave();
int TempWordTextVorn_Wave();
// The module's empty developer hook; it only reports itself.
int Talk_ZZZZ();
