// The three shared scrolled lists of a screen (their meaning is the
// screen's) and the arrow and page keys of lists.
#pragma once

#include "core/ui/base_draw.h"
#include "platform/win_types.h"

// For lists one, two and three: the item count, the first visible item and
// the standard vertical scroll-bar control that scrolls the list.
extern int gListOneCount;
extern int gListTwoCount;
extern int gListThreeCount;
extern int gListOneTop;
extern int gListTwoTop;
extern int gListThreeTop;
extern HWND gListOneBar;
extern HWND gListTwoBar;
extern HWND gListThreeBar;
// The current item of lists one and two, the row under a left press (-1
// none), and the area and visible rows of lists two and three.
extern int gListOneCurr;
extern int gListTwoCurr;
extern int gListOneDown;
extern int gListTwoDown;
extern InclusiveRect gListTwoArea;
extern InclusiveRect gListThreeArea;
extern int gListTwoRows;
extern int gListThreeRows;

// The bar's range becomes 0 to max(count - 1, 0) (not redrawn), the top is
// held in it, and the bar's position becomes the top (redrawn). 1.
int ListScrollTop_Set();
int ListScrollTopTwo_Set();
int ListScrollTopThree_Set();
// The Page Up (33), Page Down (34), Up (38) and Down (40) move of a list
// with a current item among count items, rows of them visible. 1 when the
// current item or the top moved (both written back), else 0. The top may
// come back outside 0 to count - 1: the caller holds it in range.
int ListKey_Move(int key, int* current, int* top, int count, int rows);
// The same four keys as WM_VSCROLL (SB_PAGEUP, SB_PAGEDOWN, SB_LINEUP,
// SB_LINEDOWN) from the scroll bar to wnd: 1 when sent (a non-empty list).
int ListKey_Scroll(HWND wnd, int key, int count, HWND scrollBar);
