// The help window's chapter tree: 74 outline lines in 8 chapters, kept in
// the working table "\Temp\HelpMenu.tmp" while the window is open (written
// afresh at every opening, so open nodes are not remembered), drawn into an
// off-screen tree bitmap and shown 144 by 398 pixels of it at a time.
//
// A record is the deletion flag and the fields ZS C2, JS C2, DS C2 (the
// marker of a level-0, level-1 or level-2 line: " +" closed node, " -" open
// node, " " and a digit a page), XS C1 ("Y" shown, "N" hidden) and BT C40
// (the title). Every operation opens the table and closes it before it
// returns.
#pragma once

#include "platform/win_types.h"

#define HELP_MENU_FILE "HelpMenu.tmp"
#define HELP_MENU_RECORD_LEN 48
#define HELP_MENU_LINES 74
#define HELP_MENU_ROW 19  // row height of a tree line
// The tree area (2, 56)-(145, 453): 143 wide and 397 high for the scroll
// arithmetic.
#define HELP_TREE_LEFT 2
#define HELP_TREE_TOP 56
#define HELP_TREE_RIGHT 145
#define HELP_TREE_BOTTOM 453
#define HELP_TREE_WIDE 143
#define HELP_TREE_HIGH 397
#define HELP_TREE_BAR_ID 407
#define HELP_TREE_HBAR_ID 408

// The kinds of a line (HelpMenuMark_Parse).
enum { HELP_KIND_CLOSED = 0, HELP_KIND_OPEN = 1, HELP_KIND_PAGE = 2 };

extern int gHelpMenuCurr;  // the current line, from 0: the page shown
// Vertical state: content height (19 x visible lines, 0 until drawn), span
// and top offset; horizontal: tree width, span and left offset.
extern int gHelpTreeHigh, gHelpTreeSpan, gHelpTreeTop;
extern int gHelpTreeWide, gHelpTreeHSpan, gHelpTreeLeft;
extern HWND gHelpTreeBar, gHelpTreeHBar;
// The tree bitmap in its memory device context, holding every line of the
// outline; its size rectangle (0, 0, width, height) is gHelpPop.gPopMemoRect.
extern HDC gHelpMemoDC;
extern HBITMAP gHelpMemoBmp;

// Outline line n as written into the table (7 marker bytes and the title);
// the empty text past the outline. HelpMenuChapLine_Take serves one
// chapter (0 to 7) and gives the empty text for a line outside it.
const char* HelpMenuLine_Take(int n);
const char* HelpMenuChapLine_Take(int chapter, int n);
// The first line of each chapter and one past the last chapter.
extern const int kHelpChapFirst[9];

char* HelpMenuFile_Path(char* out);
int HelpMenuMark_Parse(const char* marks, int* level, int* kind);

int HelpMenuFile_Prep();
int HelpMenuPageSift_Show();
int HelpMemoBmp_Make(HDC dc);
int HelpMenuLineChar_Take(HDC dc, int* width, int* height);
int HelpMenuPageMemo_Prep(HDC dc);
int HelpMenu_Blit(HDC dc);
int HelpMenu_MouseIn(HDC dc, int x, int y, int* line, int* onIcon);
int HelpMenuPageMouse_Down(HDC dc, int x, int y);
int HelpMenuPageMouse_Up(HDC dc, int x, int y);
int HelpMenuLineClick_Echo(int line, int onIcon);
int HelpMenuTab_Echo(HDC dc);
int HelpMenuEnter_Echo(HDC dc);
int HelpMenuPageCurr_Show();
int HelpMenuCurrHead_Take(char* title);  // title: 41 bytes
int HelpMenuTopic_Open(const char* topic);
int HelpMenuPageSite_Cock(const char* text);
int HelpMenuPageCurr_Take(const char* title, int* line);
int HelpMenuVert_Scroll(HWND bar, HDC dc, int code, int thumb);
int HelpMenuHorz_Scroll(HWND bar, HDC dc, int code, int thumb);

// One record's fields as read (for the window and its tests): the three
// marker columns, the visible flag and the title with trailing blanks cut.
struct HelpMenuRec {
    char marks[7];
    char shown;
    char title[41];
};
int HelpMenuRec_Take(int n, HelpMenuRec* rec);
int HelpMenuRec_Count(int* count);
