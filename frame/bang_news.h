// The report card at the bottom right of the home page: the learner's
// name, this month's score with five diligence stars, books finished and
// passes, study time and words written, and the level of mastered syllabus
// words. Open (260 by 96) or closed to a small tab, toggled with a short
// slide; a third button opens the study-results window. The figures are
// computed on entering the home page and kept as texts in the per-user
// settings; painting reads only those.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"
#include "platform/win_window.h"

extern int gBangOpen;  // 1 open, 0 closed

int BangNewsFirst_Init();
int BangDate_Init();
int BangMonthMarkAssi_Take(uint32_t* score, char* stars);  // stars holds 11 bytes
int BangNews_Paint(HDC dc);
int BangPushRect_Init();
int BangPush_Valid();
int BangPush_Show(HDC dc, int entry, int up);
void BangPush_Echo(HWND wnd, HDC dc, int entry);
int BangNewsOpen_Slide(HDC dc);
int BangNewsShut_Slide(HDC dc);
int BangFeatPush_Echo(HWND wnd, HDC dc);
int BangNewsName_Show(HDC dc);
int BangNewsMonthMark_Show(HDC dc, const char* score);
int BangNewsAssiStar_Show(HDC dc, const char* stars);
int BangNewsBookTime_Show(HDC dc, uint32_t books, uint32_t passes, uint32_t seconds, uint32_t words);
int BangNewsDuanLevel_Show(HDC dc, const char* level, const char* name);
int BangTempBigRed_Out(HDC dc, int x, int y, const char* digits);
int BangBack_Restore(HDC dc, int left, int top, int right, int bottom);
// The stars of a whole-month projection P ("★★☆□□"); stars holds 11 bytes.
void BangStar_Text(uint32_t projection, char* stars);
// The level number of a count of mastered words, "%lu.%03lu" (5 or 6
// characters up to 14.646); 0 when it does not fit. level holds 8 bytes.
int BangLevel_Text(uint32_t count, char* level);
