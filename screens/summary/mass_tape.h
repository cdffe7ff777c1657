// The clips and the tape of the word summary screen: the current word's
// clip, the current example's English and translation, and the automatic
// tape that walks through the word list and the example page clip after
// clip, with the interval slider's pause between clips.
#pragma once

#include "platform/win_gdi.h"

// Looks the current word's clip up in the current example's library into
// gGnawWordWaveFrom and gGnawWordWaveTo (0 and 0 for none); path
// (MAX_PATH bytes) the library's.
int MassWoodWave_Find(char* path);
int MassWoodPlay_Wave(int* played);
int MassPlaySent_Wave(int west, int* played);
int MassTape_Start(HDC dc);
int MassTapeCurr_Object(HDC dc, int* played);
int MassTapeNext_Object(HDC dc, int* finished, int* played);
// The tape's step, once the interval after a clip is over; the step looks
// at the library first (BodyLook_Step). 0 once that look ended the run.
int MassTape_Timer(HWND wnd, HDC dc);
void MassTapeFrame_Step(HDC dc);
void MassTape_Stop(HDC dc);
void MassTapePushSet_Valid(HDC dc);
int MassWordWave_Any();
int MassWordCurr_Move(HDC dc, int item, int line);
