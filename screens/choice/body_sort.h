// The volume list of the library choice screen: the working table
// "BodySort.tmp" (one row per volume of the library list with its
// category), its five visible rows, the keys and presses that change the
// current volume, the volume change that follows, and the rebuild of the
// catalogue.
//
// Slots on this screen: gListTwoCount volumes, gListTwoTop first visible
// volume, gScreenSentCurr current volume, gPageLifeDown pressed row,
// gListTwoRows rows, gListTwoBar scroll bar 402.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define BODY_SORT_FILE "BodySort.tmp"
#define BODY_SORT_ROWS 5
#define BODY_SORT_RECORD_LEN 34  // flag, ZP C3, FL C30
#define BODY_SORT_FL_LEN 30

int BodySortFile_Path(char* path);
// Deletes any old table and creates it empty as a working table.
int BodySortCreate_File();
// Builds the table from the library list and makes the highlighted
// library's volume current. When only that look-up fails, the volumes are
// listed with the first one current (and the build fails).
int BodySortList_Ready();
// The row of the highlighted library's volume.
int BodySortCurrGnaw_Take(int* row);
// The first visible volume that shows the current one; -1 without one.
int BodySortTop_Take();
// The highlighted library's own category in its volume's row.
int BodySortCurrMust_Anew();
// The volume number of row (zp: 4 bytes).
int BodySortZP_Take(int row, char* zp);

void BodySortLine_Show(HDC dc, int row);
void BodySortList_Paint(HDC dc);
int BodySortLine_Find(int x, int y, int* row);
int BodySortMouse_Down(HDC dc, int x, int y);
int BodySortMouse_Up(HDC dc, int x, int y);
int BodySortKey_Move(HDC dc, int key);
// Follows a title of another volume: highlighting, then the volume row
// (*changed 1 when the current volume changed).
int BodySortHead_Sync(HDC dc, int* changed);
// The current volume changed: one of its libraries is highlighted and the
// title list is built for it. Stops, leaving the titles, when no library
// of the volume can be highlighted.
int BodySortCurr_Change(HDC dc);
int BodySortFirstGnaw_Take(HDC dc);
// The first library of the library list, of volume zp ("%03d") or of any
// volume for nullptr, whose file exists (name: 13 bytes).
int BodyFoodFirst_Take(const char* zp, char* name);
// The rebuild button or F5: the library list is made again from the
// library files and both lists with it.
int BodyAnewPush_Echo(HWND wnd, HDC dc);
