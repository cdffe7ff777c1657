// The audio clip editor: the popup "WaveWindow" in which the learner opens a
// WAVE recording, looks at 15 seconds of its waveform at a time, selects a
// span, listens to it, sets a prefix or a suffix aside and hands the span to
// the screen that opened the window (WM_COMMAND 602 makes the span file).
// It tells the main window 601 when a span became ready or was dropped and
// 202 when it closed. The waveform and the selection are wave_form.h's.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"
#include "platform/win_types.h"
#include "platform/win_window.h"

enum {
    WAVE_WIDTH = 650,
    WAVE_HEIGHT = 165,
    WAVE_SCROLL_ID = 405,
    WAVE_SETUP_COMMAND = 104,
    WAVE_SPAN_COMMAND = 602,    // to the editor: write the span file
    WAVE_READY_NOTICE = 601,    // to the main window: a span became ready or was dropped
    WAVE_CLOSED_NOTICE = 202,   // to the main window: the editor closed
    WAVE_PATH_SIZE = 260,
    WAVE_ASK_SIZE = 128,  // the longest path the open dialog returns, with its zero byte
};

// The buttons: entries of the shared table gWinPush.
enum {
    WAVE_PUSH_OPEN = 0,
    WAVE_PUSH_PLAY = 1,
    WAVE_PUSH_STOP = 2,
    WAVE_PUSH_NONE = 3,
    WAVE_PUSH_PREF = 4,       // store the span as the prefix; On: a prefix is stored
    WAVE_PUSH_PREF_JOIN = 5,  // join the prefix; On: switched on
    WAVE_PUSH_SUFF = 6,
    WAVE_PUSH_SUFF_JOIN = 7,
    WAVE_PUSH_USED = 8,
};

// 1 while the editor is open; 1 while its span is ready to be handed over.
extern int gWaveOpen;
extern int gWaveDragReady;
extern HWND gWaveWnd;
extern HWND gWaveScrollBar;
extern HBITMAP gWaveFaceBmp;  // bitmap 153
extern char gWaveFilePath[WAVE_PATH_SIZE];
extern DWORD gWaveFileTime;   // ms
extern int gWaveSecondCount;  // 0: no file
extern int gWaveSecondTop;
extern DWORD gWaveDragFrom;  // the fixed end, ms
extern DWORD gWaveDragTo;    // the moving end
extern char gWaveDragFile[WAVE_PATH_SIZE];
extern int gWavePlayOn;
extern DWORD gWavePlayTick;
extern DWORD gWavePlayTime;
extern int gWavePlayColumn;  // -1 none

int Wave_Start(HWND owner, int x, int y);
int Wave_End();
int Wave_Timer();
LRESULT WaveWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

int WaveFile_Load(HWND wnd);
int WaveFile_Ask(char* path);
int WaveDragFile_Ready();
int WaveDragCopyTo_File(const char* source, const char* target, DWORD from, DWORD to);
int WaveJoinDrag_File();
int WavePlayTemp_Start(HDC dc);
int WavePlay_Stop(HDC dc, int stopSound);
int WaveJoinPart_Save(HDC dc, int entry);
int WaveJoinPlay_File(int entry);
int WaveExit_Echo();
int WaveMcfg_Save();
int WaveHead_Show(HDC dc);
int WaveSecond_Show(HDC dc);
int WaveBack_Restore(HDC dc, int left, int top, int right, int bottom);
int WavePush_Draw(HDC dc, int entry);
// Both join switches off, their pairs redrawn when they change.
int WaveJoin_Off(HDC dc);
// Shows the first second gWaveSecondTop: the bar, the field, the table
// refilled, the marks, the page and the stored position.
int WaveTop_Show(HDC dc);
// Tells the main window that a span became ready or was dropped.
void WaveReady_Tell();
int WaveTemp_SS();
