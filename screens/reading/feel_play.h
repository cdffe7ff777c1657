// Playback on the reading screen: the clip of the current part in the
// chosen voice, the play button, clicks on English and translation lines,
// the pacing of continuous reading from the timer, the voice switches and
// radio pair, and the footer with the word count, clip time and speed.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

// 1 when the current part has a clip of the chosen voice; kind 1 main
// voice, 2 second voice, 3 translation (written in every case).
int FeelWaveKind_Take(int* kind);
// Plays a voice of a sentence (number from 1); 0 for a kind outside 1 to 3.
int FeelPlaySent_Wave(HDC dc, int number, int kind);
void FeelPlayPushSet_Valid(HDC dc);
void FeelPlayPush_Echo(HDC dc);
int FeelTapeSent_Play(HDC dc);
// Continuous reading's step, once its pause is over; the step looks at
// the library first (BodyLook_Step). 0 once that look ended the run.
int FeelTape_Timer(HWND wnd, HDC dc);
int FeelTapeNext_Sent(HDC dc);
// The moment continuous reading with read count 0 counts its pause from.
void FeelTapeQuiet_Note();
void FeelWestVoice_Echo(HDC dc);
void FeelEastVoice_Echo(HDC dc);
void FeelWaveName_Choose(HDC dc, int entry);
// The voice choice returns to the first: "[初习音名钮数]" := "7" (the
// library choice calls it when another library becomes the chosen one).
int FeelWaveNameFirst_Save();
void FeelWaveName_Paint(HDC dc);
void FeelSentFoot_Paint(HDC dc);
// The footer's clip time text of t milliseconds (text: 32 bytes).
char* FeelFootTime_Text(unsigned long t, char* text);
int FeelWestLine_Which(int x, int y, int* line);
int FeelEastLine_Which(int x, int y, int* line);
int FeelWestPress_Down(int x, int y);
int FeelEastPress_Down(int x, int y);
int FeelWestPress_Up(HDC dc, int x, int y);
int FeelEastPress_Up(HDC dc, int x, int y);
int FeelWestClick_Echo(HDC dc, int sentence);
int FeelEastClick_Echo(HDC dc, int sentence);
// The current sentence changed by continuous reading or the range: its
// marks in the page tables, its record, the footer and its setting.
void FeelSentCurr_Take(HDC dc);
