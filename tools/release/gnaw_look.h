// Developer looks at the words of one library: the words without a clip,
// the share of words with a clip, each sentence's words beside its own word
// count, and the number of new words; and the word record reader that the
// volume tools share.
#pragma once

#include "platform/win_types.h"

// One word record as stored, its texts restored over their full width.
struct GnawLookWord {
    char js[5];   // sentence number, as stored ("%4d")
    char cs[3];   // position in the sentence ("%2d")
    char dc[31];  // dictionary form
    char cy[41];  // meaning
    char yc[21];  // the word as written
    int clip;     // 1 unless the clip position begins with two blanks
    int isNew;    // SC "Y"
};

#define GNAW_LOOK_MESSAGE_SIZE 64

// Opens a library for reading with its Word record count (file: -1 on
// failure). Does not report.
int GnawLookWord_Open(const char* path, HANDLE* file, DWORD* count);
// Closes a file the tools opened; 1 for -1 (none was open). Does not report.
int GnawLookWord_Close(HANDLE file);
// Record n (from 1) of the open library. Does not report.
int GnawLookWord_Read(HANDLE file, DWORD n, GnawLookWord* word);

// "\Temp\zzzNWord.txt": every word without a clip.
int GnawTempNoneWord_Read(const char* path);
// The share of words with a clip: *flag 1 from 85 percent, and its message
// (GNAW_LOOK_MESSAGE_SIZE bytes).
int GnawWordWaveCopy_Test(const char* path, int* flag, char* message);
// The number of new words (SC "Y"); -1 until it is read.
int GnawWordTyro_Read(const char* path, long* count);
// "\Temp\zzzCTear.txt": each sentence, its words and its two word counts.
int GnawTempCiteTearTo_Text(const char* path);
