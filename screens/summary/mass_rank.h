// The example page of the word summary screen: the sentences of the
// ticked libraries in which the current word occurs, grouped by meaning
// into entries that open and close, the occurrences marked, kept in the
// working tables "MassFund.tmp" (one record per example) and
// "MassList.tmp" (one record per display line).
#pragma once

#include <string>

#include "platform/win_gdi.h"

#define MASS_FUND_NAME "MassFund.tmp"
#define MASS_FUND_RECORD_LEN 671
#define MASS_FUND_JK_AT 1
#define MASS_FUND_JX_AT 13
#define MASS_FUND_JZ_AT 17   // 300 characters in two fields
#define MASS_FUND_YW_AT 317  // 300 characters in two fields
#define MASS_FUND_CY_AT 617
#define MASS_FUND_CX_AT 657
#define MASS_FUND_YX_AT 667
#define MASS_FUND_KB_AT 669
#define MASS_FUND_YY_AT 670
#define MASS_FUND_MOST 100

#define MASS_LIST_NAME "MassList.tmp"
#define MASS_LIST_RECORD_LEN 166
#define MASS_LIST_WB_AT 1
#define MASS_LIST_WB_LEN 110
#define MASS_LIST_NX_AT 111
#define MASS_LIST_HK_AT 112
#define MASS_LIST_YX_AT 115
#define MASS_LIST_QC_AT 117
#define MASS_LIST_KB_AT 142
#define MASS_LIST_JH_AT 143
#define MASS_LIST_JK_AT 145
#define MASS_LIST_JX_AT 157
#define MASS_LIST_YZB_AT 161
#define MASS_LIST_YY_AT 165

#define MASS_PAGE_X 352
#define MASS_PAGE_Y 227
#define MASS_PAGE_WIDTH 419
#define MASS_PAGE_HEIGHT 287
#define MASS_PAGE_ROWS 12
#define MASS_KEY_RED RGB(156, 0, 0)

int MassRank_Ready(HDC dc);
int MassRank_Locate(int* first, int* last);
int MassRankFund_Ready(int first, int last);
int MassRankList_Ready(HDC dc, int* count);
int MassRankList_Tidy(HDC dc, std::string* lines);
int MassRankKey_Ready();
int MassRankPage_Paint(HDC dc, int first);
void MassRankKey_Show(HDC dc);
void MassRankSentInfo_Show(HDC dc);
void MassRankOpenPush_Show(HDC dc, int index, int up);
void MassRank_Paint(HDC dc);
void MassRankPage_Renew(HDC dc);
int MassRankOpenPush_Echo(HDC dc, int button);
int MassRankOpenFund_Update(int button, int* row);
int MassRankKeyPush_Echo(HDC dc);
int MassRankBar_Scroll(HDC dc, HWND bar, int code, int position);
int MassRankLife_Rect(HDC dc);
int MassWordTempXATTo_Text();
// Every line of "MassList.tmp" into lines; 0 when it is missing.
int MassRankList_Load(std::string* lines);
// The y of line l of lines on the page whose first line is top.
int MassRankLine_Y(const std::string& lines, int l, int top);
// 1 when example s has a translation clip.
int MassRankSentChin_Has(int s);
// The line of clickable rectangle k (gPageLifeRect); -1 when none.
int MassRankLife_Line(int k);
