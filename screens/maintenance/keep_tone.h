// Word voices (menu row 14 of the maintenance screen): every word record of
// the library under maintenance without a valid clip gets the recording of
// its word from a word-voice set, appended to the library.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "platform/win_types.h"

// The audio range of the word in "Word.wav" of the set whose index is
// idxPath; (0, 0) when the word is not in the index.
int KeepWordIdx_Seek(const char* idxPath, const char* word, DWORD* first, DWORD* last);
// Copy the clips of a kind-1 (per-letter) or kind-2 (single-file) set in
// folder; *count is the number of records that got one.
int KeepGnawWordVorn_Wave(HDC dc, const char* file, const char* folder, int* count);
int KeepGnawWordBass_Wave(HDC dc, const char* file, const char* folder, int* count);
