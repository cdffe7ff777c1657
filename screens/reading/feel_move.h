// Moving the reading page and its current sentence: the arrow and page
// keys, the page's scroll bar, the step after every change of the current
// sentence, and the start and stop of playback and continuous reading with
// their two counters.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

// Makes a sentence of the page current.
int FeelSentCurr_Move(HDC dc, int sentence);
// Mode 0: the page's first sentence becomes current; 1: its last whole
// sentence (Start) or the given one (End); -1: the current one stays.
int FeelPageStart_Move(HDC dc, int sentence, int mode);
int FeelPageEnd_Move(HDC dc, int sentence, int mode);
// Brings the current sentence onto the page.
int FeelPageCurr_Show(HDC dc);
// Down, Up, Page Down and Page Up: 1 for these four keys.
int FeelPageKey_Echo(HWND wnd, HDC dc, int key, int down);
void FeelPage_Scroll(HWND wnd, HWND bar, HDC dc, int code, int position);
// The step after a change of the current sentence.
int FeelSentCurr_Ready(HDC dc);
// The DQ marks of both page tables for the current sentence.
int FeelSentCurr_Modify();
// Lays out and draws the page from first on, sets the bar and saves the
// page's first sentence.
int FeelPageTop_Renew(HDC dc, int first);

int FeelPlay_Stop(HDC dc);
int FeelTape_Start(HDC dc);
void FeelTapeSecond_Show(HDC dc);
void FeelTapeCount_Show(HDC dc);
int FeelTapePushSet_Valid(HDC dc);
