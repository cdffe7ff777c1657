// The library picker of the maintenance screen: the installed libraries
// copied from the library list into the working table "KeepGnaw.tmp", shown
// four rows at a time in a drawn panel with the drawn scroll bar, moved by
// keys, clicks and the bar, and the choice that makes a library the one
// under maintenance.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define KEEP_GNAW_NAME "KeepGnaw.tmp"
#define KEEP_GNAW_RECORD_LEN 120
#define KEEP_GNAW_JK_AT 1
#define KEEP_GNAW_ZP_AT 13
#define KEEP_GNAW_XM_AT 16
#define KEEP_GNAW_XZ_AT 19
#define KEEP_GNAW_BT_AT 20

int KeepGnawCreate_File(const char* path);
int KeepGnawFood_Copy();
int KeepGnawAppend_One(const char* file, int* count);
int KeepDragBar_Ready();
int KeepDragBarPart_Paint(HDC dc, int part, int released);
int KeepDragWin_Open(HDC dc);
int KeepDragWin_Close(HWND wnd, HDC dc);
int KeepDragFrame_Show(HDC dc);
int KeepDragPage_Show(HDC dc);
int KeepDragOneLine_Show(HDC dc, int row);
int KeepDragBar_Echo(HDC dc, int id);
int KeepDragKey_Echo(HWND wnd, HDC dc, int key, int down);
int KeepDragKey_Move(HDC dc, int key);
int KeepDragMouse_Down(HWND wnd, HDC dc, int x, int y);
int KeepDragMouse_Up(HWND wnd, HDC dc, int x, int y);
int KeepDragLine_Find(int x, int y, int* row);
int KeepDrag_Enter(HWND wnd, HDC dc, int row);
int ZzzzKeepGnawFileTo_Text();
