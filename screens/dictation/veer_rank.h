// The display lines of the current sentence in the sentence area: the
// English sentence cut into lines at blanks, then its translation cut by
// width, kept in the working table "VeerRank.tmp" (one record per line, the
// English lines first). Tells the other modules where each line lies and
// how high it is, and draws what of the lines is not a word: the
// translation (masked until revealed) and the marks between the words.
#pragma once

#include "platform/win_gdi.h"
#include "screens/dictation/veer_temp.h"

#define VEER_RANK_NAME "VeerRank.tmp"
#define VEER_RANK_RECORD_LEN 105
#define VEER_RANK_TEXT_LEN 100
#define VEER_RANK_WIDTH 532        // right - left of the sentence area
#define VEER_RANK_LINE_HIGH 43     // an English line followed by another
#define VEER_RANK_LAST_HIGH 32     // the last English line
#define VEER_RANK_CHIN_HIGH 22     // a translation line
#define VEER_RANK_ENGLISH_FONT "Roman24"

// The table with its three fields and no records.
int VeerSentRankCreate_File();
// Fills the table from the current sentence (gGnawSentText, gGnawSentChin).
int VeerSentRank_Ready(HDC dc);
// Writes record n (from 1, at most the count + 1) from a 5-character head
// (flag, YH, HQ) and the text; the count becomes n.
int VeerSentRankFill_One(VeerTable* table, int n, const char* head, const char* text);
// The lines to show: the English ones, and the translation's while the
// translation switch is on.
int VeerSentRankLine_Max(int* count);
// Width, height and text (VEER_RANK_TEXT_LEN + 1 bytes) of shown row row.
int VeerSentRank_Para(int row, int* width, int* height, char* text);
// 1 while the translation lines are shown unmasked: while listening
// through, for the sentences before the dictated one and a done dictated
// one; else for a done sentence or in translation mode.
int VeerSentChin_Revealed();
void VeerSentChinAll_Draw(HDC dc);
void VeerSentChinOne_Draw(HDC dc, int y, int width, const char* text);
void VeerSentMark_Draw(HDC dc, int y, const char* text);
// The marks of every English line shown, from the top of the area while
// the lines fit (nothing in the program calls it).
void VeerSentMarkAll_Draw(HDC dc);
