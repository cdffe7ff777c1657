// The sentence page of the maintenance screen: the library under
// maintenance laid out from its page top into the working table
// "KeepList.tmp" (one record per display line), drawn from it, the current
// sentence underlined, page keys, the sentence scroll bar, clicks, the wave
// buttons beside each sentence and the page positions kept per user.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define KEEP_LIST_NAME "KeepList.tmp"
#define KEEP_LIST_RECORD_LEN 147
#define KEEP_LIST_LINES 20
#define KEEP_LIST_ZW_AT 1
#define KEEP_LIST_ZW_LEN 110
#define KEEP_LIST_JS_AT 111
#define KEEP_LIST_SW_AT 115
#define KEEP_LIST_YH_AT 116
#define KEEP_LIST_YY_AT 117
#define KEEP_LIST_HQ_AT 120
#define KEEP_LIST_WAVE_AT 123  // voice v's 8 bytes at 123 + 8 (v - 1)
#define KEEP_LIST_WIDTH 456
#define KEEP_LIST_HEIGHT 366
#define KEEP_WAVE_MOST 42  // entries of the button table

// One line of the page as read back.
struct KeepListLine {
    int sentence;
    char mark;     // 'S' first English line, 'E' last translation line, ' '
    int english;   // 1 English, 0 translation
    int y, width;
    char text[KEEP_LIST_ZW_LEN + 1];
    char wave[3][9];  // each voice's 8 position bytes
};

int KeepListFirst_Show(HDC dc);
int KeepListConfig_Read(const char* file);
int KeepListTopConfig_Save();
int KeepListCurrConfig_Save();
int KeepListCreate_Temp();
int KeepListPage_Fill(HDC dc, int first);
int KeepListPage_Show(HDC dc);
int KeepListOneLine_Show(HDC dc, int line);
int KeepListDrawCurr_Line(HDC dc, int old);
int KeepListPage_End(int* last, int* complete);
int KeepListValid_Rect();
int KeepListLine_Find(int x, int y, int* index);
int KeepListKey_Move(HDC dc, int key);
int KeepListBar_Scroll(HWND bar, HDC dc, int code, int position);
int KeepListMouse_Down(int x, int y);
int KeepListMouse_Up(HWND wnd, HDC dc, int x, int y);
int KeepPushWavePage_Ready();
int KeepPushWavePage_Show(HDC dc);
int KeepPushWave_Draw(HDC dc, int index, int up);
// Line (0 to the page's lines - 1) of the page table.
int KeepListLine_Read(int line, KeepListLine* out);
// 1 when sentence s is shown fully on the page.
int KeepListSent_Full(int s);
// The page laid out and drawn from top again, the bar set and the top
// stored.
int KeepListTop_Renew(HDC dc, int top);
