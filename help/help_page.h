// The page side of the help window: the page of the current tree line drawn
// once into a 680 by 1500 page bitmap (top banner, page head, the page's
// pictures and line slots, foot), of which 485 by 450 pixels are shown in
// the page area (171, 18)-(655, 467) at the offset of the page scroll bar.
//
// The page values live in gHelpPop.gPopList: POP_LIST_ROWS the page height
// H (0 while none is drawn), POP_LIST_TOTAL the scroll span T, POP_LIST_TOP
// the offset.
#pragma once

#include "platform/win_types.h"

#define HELP_PAGE_LEFT 171
#define HELP_PAGE_TOP 18
#define HELP_PAGE_RIGHT 655
#define HELP_PAGE_BOTTOM 467
#define HELP_PAGE_VIEW 450
#define HELP_PAGE_BMP_WIDE 680
#define HELP_PAGE_BMP_HIGH 1500
#define HELP_INK RGB(64, 64, 64)         // body text, notes and headings
#define HELP_CAPTION_INK RGB(104, 78, 70)  // captions
#define HELP_TITLE_INK RGB(128, 0, 0)      // the page title

extern HDC gHelpPageDC;
extern HBITMAP gHelpPageBmp;
extern RECT gHelpPageSize;  // (0, 0, 680, 1500)
extern int gHelpLineLeft, gHelpLineTop;  // the page origin (19, 60)

int HelpPage_Paint(HDC dc);
int HelpPage_Blit(HDC dc);
int HelpPageHead_Paint(HDC dc);
int HelpPageHigh_Take(int n, int* height);
int HelpPage_Scroll(HWND bar, HDC dc, int code, int thumb);
int HelpFace_Restore(HDC dc, int left, int top, int right, int bottom);
// The step arithmetic shared by the tree's and the page's scroll bars.
int HelpScroll_Step(int offset, int span, int code, int thumb, int line, int page);
