// Drawing and picking the words of the dictation sentence: each English
// word from its record of the per-word table (a revealed word as text, one
// still to write as a placeholder, marks for word groups, core and new
// words and bars for its difficulty), the sentence area, the blinking
// marker over the current word, left and right picking, the word info line
// and the likeness gauge.
#pragma once

#include "platform/win_gdi.h"
#include "screens/dictation/veer_temp.h"

extern int gVeerMarkFrame;      // 0 to 15
extern uint32_t gVeerMarkTick;  // time of the last frame

int VeerSpotOneWord_Show(HDC dc, const VeerTable* table, int index, int whole);
int VeerSpotPointWord_Show(HDC dc, int index, int whole);
void VeerSentSpot_Paint(HDC dc);
int VeerSpotLine_Span(const VeerTable* table, int line, int* first, int* last);
// Makes word index current; with take 1 an active word input takes its last
// wrong text.
int VeerSpotCurr_Change(HDC dc, int index, int take);
int VeerSpotCurr_Undo(HDC dc);
int VeerSpotCurr_Show(HDC dc);
void VeerSpotMark_Place();
void VeerSpotMark_Paint(HDC dc);
void VeerSpotMark_Timer(HDC dc);
void VeerSpotMark_Clear(HDC dc);
void VeerSpotCurrLine_Show(HDC dc);
int VeerSpotPoint_Find(int x, int y, int* index, int* revealed);
int VeerSpotPoint_Pick(int x, int y, int* index);
int VeerSpotPick_Down(int x, int y);
int VeerSpotPick_Up(HDC dc, int x, int y);
// The recorded translation line under the point (-1 none), only while the
// current sentence is done outside translation mode and listen-through and
// has a translation clip; a click on one plays that clip.
int VeerChinLine_Find(int x, int y);
int VeerChinLine_Down(int x, int y);
int VeerChinLine_Up(HDC dc, int x, int y);
int VeerYokeWord_Down(int x, int y);
int VeerYokeWord_Up(HWND wnd, HDC dc, int x, int y);
void VeerWordPeek_Show(HDC dc);
void VeerWordPeek_Clear(HDC dc);
void VeerLikeGauge_Paint(HDC dc);
int VeerLikeWord_Count(const char* word, const char* typed, int* percent);
