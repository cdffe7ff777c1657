// The library list of the word summary screen: every installed library in
// five visible rows, the ticks of the libraries the aggregation gathers,
// the current row's sentence range (two edit boxes) and word kind, kept in
// the working table "MassGnaw.tmp" (one row per library of the library
// list, in its order).
#pragma once

#include "platform/win_gdi.h"

#define MASS_GNAW_NAME "MassGnaw.tmp"
#define MASS_GNAW_RECORD_LEN 139
#define MASS_GNAW_JK_AT 1
#define MASS_GNAW_ZP_AT 13
#define MASS_GNAW_XM_AT 16
#define MASS_GNAW_XD_AT 19
#define MASS_GNAW_JS_AT 20
#define MASS_GNAW_JQ_AT 24
#define MASS_GNAW_JZ_AT 28
#define MASS_GNAW_QB_AT 32
#define MASS_GNAW_HX_AT 33
#define MASS_GNAW_SC_AT 34
#define MASS_GNAW_MS_AT 35
#define MASS_GNAW_YW_AT 39
#define MASS_GNAW_MANY 800  // a warning from this many libraries on
#define MASS_RANGE_START_FIELD 701
#define MASS_RANGE_END_FIELD 702

int MassGnaw_Ready(HDC dc);
int MassGnawCreate_File();
int MassGnawFood_Copy();
int MassGnawSeek_Curr(int* row);
// mode 'Y' ticks, 'N' unticks, 'S' toggles the row.
int MassGnawOneSet_Pick(int row, char mode);
// Row (from 0) of the table into record (MASS_GNAW_RECORD_LEN + 1 bytes).
int MassGnawRow_Read(int row, char* record);
void MassGnawList_Show(HDC dc);
int MassGnawLine_Show(HDC dc, int visible);
void MassGnawCurrMark_Show(HDC dc);
void MassGnawCount_Show(HDC dc);
void MassGnawRange_Show(HDC dc);
void MassGnawCurrRace_Show(HDC dc);
int MassGnawLine_Find(int x, int y, int* visible);
int MassGnawLine_Down(int x, int y);
int MassGnawLine_Up(HDC dc, int x, int y);
int MassGnawBar_Scroll(HDC dc, HWND bar, int code, int position);
int MassGnawKey_Move(HDC dc, int key);
int MassGnawRaceChange_Echo();
int MassGnawFull_Echo(HDC dc);
// Makes the current row's top row visible when it is not (top = row - 1).
void MassGnawCurr_Reveal(HDC dc);
int MassRangeEdit_Start(HDC dc, int box);
int MassRangeEdit_Enter(HDC dc);
int MassRangeEditTake_Data(int* count, int* start, int* end);
