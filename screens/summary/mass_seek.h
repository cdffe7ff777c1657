// The current example of the word summary screen's example page (its
// English or its translation), its underline and info line, clicks on the
// page's lines, the arrow and page keys, the three small edit boxes (the
// current library's range and the search box) and the word search.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define MASS_SEEK_FIELD 703

int MassRankSent_Area(int s, int* first, int* last);
void MassRankCurrLine_Show(HDC dc);
void MassRankCurr_Reveal(HDC dc);
int MassSentCurr_Ready(HDC dc);
int MassRankLife_Find(int x, int y, int* index);
int MassRankLife_Down(HDC dc, int x, int y);
int MassRankLife_Up(HDC dc, int x, int y);
int MassRankLifeTake_Sent(int index, int* example, int* kind);
int MassRankCursor_Test(int x, int y);
int MassRankMouse_Down(HDC dc, int x, int y);
int MassRankMouse_Up(HDC dc, int x, int y);
int MassRankArrow_Move(HDC dc, int key);
int MassRankCurrTop_Move(int key, int* current, int* top, int count, int rows);
int MassRankPageEnd_Top(int s, int* top);
int MassRankPageSent_Take(int top, int* first, int* last);
int MassEditBox_Find(int x, int y, int* box);
int MassEditBox_Down(int x, int y);
int MassEditBox_Up(HDC dc, int x, int y);
void MassEdit_Cancel(HDC dc);
int MassSeekEdit_Start(HDC dc);
void MassSeekText_Show(HDC dc);
int MassSeekEdit_Enter(HDC dc);
