// The sentence page of the reading screen: from the page's first sentence
// on, each sentence's number, its English in one or more lines and its
// translation in one or more lines, as many sentences as fit into 327
// pixels; laid out into the working table "FeelList.tmp" (one record per
// display line), drawn (hidden parts behind a grey bar), asked about its
// lines; and the line counts of every sentence cached in the library so
// that the fit test needs no layout.
#pragma once

#include "platform/win_gdi.h"

#define FEEL_RANK_NAME "FeelList.tmp"
#define FEEL_RANK_RECORD_LEN 120
#define FEEL_RANK_TEXT_LEN 100
#define FEEL_RANK_MOST 18

// Page geometry.
#define FEEL_PAGE_X 183
#define FEEL_PAGE_Y 107
#define FEEL_PAGE_HIGH 327
#define FEEL_WEST_WIDTH 557   // English line width in "Roman24"
#define FEEL_WEST_PIECE 140   // characters looked at for one English line
#define FEEL_WEST_STEP 26
#define FEEL_EAST_WIDTH 525   // translation line width in "MyChin15"
#define FEEL_EAST_PIECE 100   // bytes looked at for one translation line
#define FEEL_EAST_STEP 22
#define FEEL_WEST_FONT "Roman24"

// Record offsets of "FeelList.tmp" (byte 0 is the deletion flag).
enum {
    FEEL_RANK_JS = 1,
    FEEL_RANK_YH = 5,
    FEEL_RANK_DQ = 6,
    FEEL_RANK_YY = 7,
    FEEL_RANK_HQ = 10,
    FEEL_RANK_SQ = 13,
    FEEL_RANK_CS = 14,
    FEEL_RANK_DY = 16,
    FEEL_RANK_DZ = 17,
    FEEL_RANK_JJ = 18,
    FEEL_RANK_BJ = 19,
    FEEL_RANK_WB = 20,
};

// One display line as read from the table.
struct FeelRankLine {
    int sent;       // JS
    int west;       // YH 'Y'
    int curr;       // DQ 'Y'
    int y, width;   // YY, HQ
    char edge;      // SQ: 'S', 'E' or ' '
    int words;      // CS
    char westShown, eastShown;  // DY, DZ
    int explain, note;          // JJ, BJ 'Y'
    char text[FEEL_RANK_TEXT_LEN + 1];
};

int FeelSentRankCreate_File();
// Lays out the page that starts at sentence first; 1 or 0. The current
// sentence's record is read last, so that the library module's current
// sentence describes it.
int FeelSentRank_Ready(HDC dc, int first);
// The same, the page's last whole sentence made current (DQ marks and all)
// before the page's tables are written; a page that could not be laid out
// whole leaves the current sentence as it was.
int FeelSentRankLast_Ready(HDC dc, int first);
// When the last layout could not read the library: says so, naming the
// library, and 1.
int FeelRankUnread_Say();
// Every line of the page (lines holds FEEL_RANK_MOST); 0 when the table
// cannot be read.
int FeelRank_Load(FeelRankLine* lines, int* count);
// The DQ marks of the lines for the current sentence (only differing bytes
// are written).
int FeelRankCurr_Modify();
// Writes one byte at offset at of line index of the table.
int FeelRankByte_Save(int line, int at, char byte);
// Draws every line with its band, the underline, the word marks and the
// icons; 0 when the page has no lines.
int FeelPage_Show(HDC dc);
// Draws one line; full 1 restores its whole band first.
int FeelSentOneLine_Show(HDC dc, int line, int full);
// Redraws every translation line without its band, then the icons.
void FeelPageEast_Show(HDC dc);
void FeelSentRankValid_Rect();
int FeelSentOneLine_IsWest(int line, int* out);
int FeelSentOneLine_IsEast(int line, int* out);
int FeelSentOneLine_Num(int line, int* out);
int FeelSentTop_Botttom(int sentence, int* top, int* bottom);
int FeelSentPageGet_Bottom(int* out);
// Whether the sentence lies wholly on a page that starts at first, from
// the line-count cache.
int FeelSentPage_IsIn(int first, int sentence);
// Brings the line-count cache of every sentence of the library up to date.
int FeelSentPage_Scan(HDC dc, const char* path);
// The display lines of an English (english 1) or translation text.
int FeelSentLine_Count(HDC dc, const char* text, int english);
// The cached English and translation line counts of a sentence (from 1).
int FeelSentLines_Take(int sentence, int* west, int* east);
// Forgets the in-memory cache (at the screen's end).
void FeelSentLines_Free();
// Developer dumps (nothing in the program calls them): the page's lines
// into "zzzzList.txt"; the line-count cache of every sentence of a library
// (a bare name in "\Sentence\") into "zzzzPage.txt".
int ZzzzSentRankTo_Text();
int zzzzSentPageTo_Text(const char* name);
