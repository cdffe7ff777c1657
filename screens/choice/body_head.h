// The title list of the library choice screen: the working table
// "BodyHead.tmp" (a copy of the library list with each title's number
// within its volume and its volume mark), its page of ten rows, the keys,
// presses and double clicks that choose a title, and the filter that keeps
// only the current volume's titles.
//
// Slots on this screen: gListOneCount titles, gListOneTop first visible
// title, gListTwoCurr current title, gListOneDown pressed row,
// gScreenPageRows rows, gListOneBar scroll bar 401.
#pragma once

#include "library/gnaw_food.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define BODY_HEAD_FILE "BodyHead.tmp"
#define BODY_HEAD_ROWS 10
#define BODY_HEAD_NUMB_AT 571  // the title's number within its volume, "%3d"
#define BODY_HEAD_MARK_AT 575  // 'D' for a title of the current volume, else 'N'
#define BODY_HEAD_RECORD_SIZE (GNAW_FOOD_RECORD_LEN + 1)
#define BODY_DARK_RED RGB(128, 0, 0)

int BodyHeadFile_Path(char* path);
// A current title exists: the first visible title and the current title
// both lie within the title count.
int BodyHeadCurr_Exist();
// Record index (from 0) of the title table (record: BODY_HEAD_RECORD_SIZE
// bytes). Does not report.
int BodyHeadRecord_Read(int index, char* record);
// A text field of a record without its trailing blanks (text: len + 1).
char* BodyField_Take(const char* record, int at, int len, char* text);
// The file name of title index (name: 13 bytes).
int BodyHeadName_Take(int index, char* name);

// Builds the table from the library list: numbered, marked for the
// current volume, filtered when the check box is ticked; the current title
// is the highlighted library's. Fails, leaving the list empty, without the
// list, a valid current volume or a highlighted library.
int BodyHeadList_Ready();
int BodyHeadFillSorr_Numb();
int BodyHeadMarkCurr_Sort();
int BodyHeadDelete_Else();
// The first visible title that shows the current one.
int BodyHeadTop_Take();

// The row frame both lists use: one pixel, rounded corners.
void BodyRowFrame_Paint(HDC dc, int left, int top, int right, int bottom, COLORREF colour);
void BodyHeadLine_Show(HDC dc, int row);
void BodyHeadPage_Paint(HDC dc);
void BodyHeadCurr_Paint(HDC dc);
// The visible row at (x, y) while a current title exists; 0 for none.
int BodyHeadLine_Find(int x, int y, int* row);

int BodyHeadMouse_Down(HDC dc, int x, int y);
int BodyHeadMouse_Up(HDC dc, int x, int y);
int BodyHeadKey_Move(HDC dc, int key);
int BodyHeadDouble_Click(HWND wnd, HDC dc, int x, int y);
// What follows every change of the current title (previous: the title
// current before it; mouse 1 after a press).
void BodyHeadCurr_Change(HDC dc, int previous, int mouse);
// The check box was flipped: the title list is built again for it.
int BodySuitPush_Echo(HDC dc);
