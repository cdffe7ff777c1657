// The progress window of the long conversions of a personal file: a small
// popup in the middle of the main window with a caption naming the job and
// a bar of 23 green blocks. The job opens it, moves it with the number of
// records done and closes it; it takes no input and draws its bar at once
// on every move, while the job keeps the one thread.
#pragma once

#include "platform/win_types.h"

#define INCH_WIDTH 260
#define INCH_HEIGHT 74
#define INCH_LEFT 270  // main-window coordinates: centred in 800 by 600
#define INCH_TOP 263
#define INCH_BLOCKS 23
#define INCH_COMMAND_MOVE 305   // the window's own command: a move was reported
#define INCH_COMMAND_CLOSED 216  // to the main window: the progress window closed

extern int gInchOpen;        // 1 while the window is open; the frame's start-up clears it
extern HWND gInchWnd;
extern DWORD gInchTotal;     // total of the running job
extern DWORD gInchCurr;      // records done, as last reported
extern DWORD gInchShown;     // blocks drawn so far (0 to 23)

// Opens the window ("InchWindow", which the main window registers with
// InchWindow_Proc) with the caption (kept in gShareText) and the total. 0
// when a window is already open (it keeps its caption and total) or the
// window cannot be created: the job then runs on without one.
int Inch_Start(const char* caption, DWORD total);
// Closes the window; 0 when it is not open.
int Inch_End();
// Reports count records done (at most the total): the bar grows at once.
// 0 without a report while no window is open; a count above the total
// fails and changes nothing. Reports "InchMerc_Move".
int InchMerc_Move(DWORD count);
// Blocks for the current count: 23 x count / total to the nearest whole
// block. Always 1.
int InchBarNum_Count(DWORD* blocks);
// Draws blocks 0 to gInchShown - 1. Always 1.
int InchMerc_Paint(HDC dc);
// The face: the background from the frame's sprite sheet and the caption.
int InchFace_Paint(HDC dc);
// Destroys the window, clears gInchOpen and tells the main window (216).
int InchExit_Echo();
LRESULT InchWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
