// The maintenance screen's owners of the one-line entry dialog: the openers
// of the card-box path, the new library file name and the word-voice
// library path, and their paint and edit-start callbacks.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

// Ask for one line (the initial text shown, gShareText holding the answer):
// 1 with *result 1 (OK with a text) or 2 (cancelled, empty), else 0 with
// *result 2. Callers go on only with 1 and a non-empty gShareText.
int DeckWin_Start(HWND owner, const char* initial, int* result);
int BornWin_Start(HWND owner, const char* initial, int* result);
int ToneWin_Start(HWND owner, const char* initial, int* result);

// The face: the grey field, the sunken edit frame and the owner's prompt.
int KeepDeckCram_Paint(HDC dc);
int KeepBornCram_Paint(HDC dc);
int KeepToneCram_Paint(HDC dc);
// Opens edit slot 1 with gShareText; 0 while the slot is open.
int KeepDeckCramEdit_Start(HDC dc);
int KeepBornCramEdit_Start(HDC dc);
int KeepToneCramEdit_Start(HDC dc);
