// The word list of the word summary screen: the aggregated words of
// "MassWord.tmp" in 13 rows with their frequencies, the current word and
// its heading above the example page, picking by mouse and by Ctrl with the
// arrow and page keys, the four orders and the numbered word list.
#pragma once

#include <string>

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define MASS_WORD_ROWS 13
#define MASS_WOOD_ROW 13  // gListTwoDown of the word heading
#define MASS_WORD_TEXT_NAME "zzzWord.tmp"

int MassWordList_Show(HDC dc, int full);
int MassWordOneLine_Show(HDC dc, int visible, int full);
void MassWordCount_Show(HDC dc);
int MassWordBar_Scroll(HWND wnd, HWND bar, HDC dc, int code, int position);
int MassWordLine_Find(int x, int y, int* visible);
int MassWordLine_Down(int x, int y);
int MassWordLine_Up(HDC dc, int x, int y);
int MassWordKey_Move(HDC dc, int key);
int MassWordSortPush_Echo(HWND wnd, HDC dc);
int MassWordSortMake_Index(HDC dc, int button, std::string* sorted);
int MassWordSort_Compare(const std::string& records, int entry, const void* key);
char* MassWordText_Turn(char* text);
int MassWordCurr_Change(HDC dc, int mode);
int MassWood_Ready(HDC dc);
void MassWood_Show(HDC dc);
void MassWoodLine_Show(HDC dc);
int MassWood_Find(int x, int y);
int MassWood_Down(int x, int y);
int MassWood_Up(HDC dc, int x, int y);
int MassWordTempFileTo_Text(int mode);
// Record item (from 0) of "MassWord.tmp" (MASS_WORD_RECORD_LEN + 1 bytes).
int MassWordRecord_Read(int item, char* record);
