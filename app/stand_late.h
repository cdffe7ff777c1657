// Services of neighbouring folders that are still being built: the login
// window, the study records and the syllabus words (records/), the library
// upgrades, covers and the start-up library choice (library/). Declared as
// those Parts give them; stand_late.cpp holds weak stand-ins that do the
// least the frame needs, and every real definition replaces them.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/loon_rush.h"

// ---- login window ----
extern int gGateOpen;
int Gate_Start(HWND owner);
int Gate_End();
int Gate_Timer();
LRESULT GateWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// ---- study records ----
int LoonYardJKname_Sure();
int LoonDietJKname_Sure();
int LoonDietBang_Read(int year, int month, int day, uint32_t* sums);  // six sums
int LoonDietMonthMark_Take(int year, int month, uint32_t* score);
// ---- syllabus words ----
int Dawn_Init();
int DawnLoonHold_Count(uint32_t* count);
int DawnLevel_Name(uint32_t count, char* text);
int LoonUserFullDawn_Sure(const char* path);
int DawnTemp_SS();
// ---- libraries ----
int GnawVersAuto_Anew();
int GnawBookFaceGet_InBmp(const char* path, int* flag);
int GnawBookFaceLoad_Show(HDC dc, const char* path, int x, int y);
int DogsJKnameInit_Show(HWND wnd, HDC dc, int* quit);
int GnawTemp_SS(HDC dc);
