// The word-audio store "VubAudio.dat" in "\Module\": one clip per word,
// harvested on the word summary screen from the clip editor's span. A
// pre-sized container: banner, the dust size (bytes of clips that later
// clips replaced) at 1200, an embedded sorted table of words (DC through the
// word-field scrambler, YQ YZ the clip's first and last byte) at 2000 with
// its records from 3000, and the audio blocks from 3,123,000 on, the last
// byte 0x1A.
//
// Operations return 1 or 0, clear their outputs first and report their own
// name.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

#define SUCK_AUTO_NAME "VubAudio.dat"
#define SUCK_AUTO_DUST_AT 1200
#define SUCK_AUTO_DUST_LEN 9
#define SUCK_AUTO_HEAD_AT 2000
#define SUCK_AUTO_DATA_AT 3000
#define SUCK_AUTO_RECORD_LEN 39
#define SUCK_AUTO_WORD_LEN 30
#define SUCK_AUTO_WAVE_AT 31       // YQ YZ in a record
#define SUCK_AUTO_WORD_MOST 80000
#define SUCK_AUTO_TAIL_AT 3123000  // the first audio block
#define SUCK_AUTO_BANNER_LEN 42

// The store's program path (MAX_PATH bytes).
char* SuckAuto_Path(char* path);
// Creates the store when it does not exist yet (1 also when it does).
int SuckAutoCreate_File();
// The dust size; fails when the store is missing or the value is not below
// the file size.
int SuckAutoDustSize_Read(long* size);
// Refused when the store is missing or size is not below the file size.
int SuckAutoDustSize_Save(long size);
// The stored clip positions of word (case ignored, leading blanks cut) in
// an open store; 1 when the word is in it. Positions are as stored: a
// caller uses them only when SuckAutoWave_Sure accepts them.
int SuckAutoWord_Find(HANDLE file, const char* word, DWORD* start, DWORD* end);
// 1 when a clip position can be used in a file of that size:
// 0 < start < end < size.
int SuckAutoWave_Sure(DWORD start, DWORD end, DWORD size);
// Asks the clip editor for its span (WM_COMMAND 602) and saves the span as
// word's clip.
int SuckAutoWordWave_Save(const char* word);
// Saves the WAVE file wave as word's clip: a new word takes its sorted
// place (refused, the store unchanged, when the table holds 80,000 words),
// a stored one gets the new clip and its old block joins the dust size.
// One transaction of the store.
int SuckAutoWordFile_Save(const char* word, const char* wave);
// Writes into every word of "MassWord.tmp" its store mark KY: 'Y' when the
// store holds the word, else 'N' (every word 'N' while there is no store).
int SuckAutoSeek_Fill();
