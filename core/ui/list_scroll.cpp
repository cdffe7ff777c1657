// Shared list slots and list keys.
#include "core/ui/list_scroll.h"

#include "platform/win.h"

// Holds the shared slots of three scrolled lists and turns navigation keys into moves. The
// ListScrollTop functions hold a list's top within its count and then bring its scroll bar into
// line. ListKey_Move works only on the values its caller passes in and touches neither these slots
// nor a bar, so the caller still has to fit the top afterwards. ListKey_Scroll changes no position
// itself but leaves the move to the window's WM_VSCROLL handler.
int gListOneCount = 0;
int gListTwoCount = 0;
int gListThreeCount = 0;
int gListOneTop = 0;
int gListTwoTop = 0;
int gListThreeTop = 0;
HWND gListOneBar = nullptr;
HWND gListTwoBar = nullptr;
HWND gListThreeBar = nullptr;
int gListOneCurr = 0;
int gListTwoCurr = -1;
int gListOneDown = -1;
int gListTwoDown = -1;
InclusiveRect gListTwoArea = {};
InclusiveRect gListThreeArea = {};
int gListTwoRows = 0;
int gListThreeRows = 0;

static int ListScroll_Fit(HWND bar, int count, int* top) {
    int last = count - 1 > 0 ? count - 1 : 0;
    // The range goes in before the position, because the control holds a position within its
    // current range. With 3 items and a top of 7 the range becomes 0 to 2 and the top 2.
    SetScrollRange(bar, SB_CTL, 0, last, FALSE);
    if (*top > last) *top = last;
    if (*top < 0) *top = 0;
    SetScrollPos(bar, SB_CTL, *top, TRUE);
    return 1;
}

int ListScrollTop_Set() { return ListScroll_Fit(gListOneBar, gListOneCount, &gListOneTop); }
int ListScrollTopTwo_Set() { return ListScroll_Fit(gListTwoBar, gListTwoCount, &gListTwoTop); }
int ListScrollTopThree_Set() { return ListScroll_Fit(gListThreeBar, gListThreeCount, &gListThreeTop); }

static int ListIndex_Hold(int value, int count) {
    // The upper limit is applied first, so an empty list gives 0 and not -1.
    if (value > count - 1) value = count - 1;
    return value < 0 ? 0 : value;
}

static void ListPage_Up(int* c, int* t, int n, int v) {
    int d = *c - *t;
    if (*c == 0 && *t == 0) return;
    // Inside the view the first press only goes to the top row. With 5 rows, top 10 and current
    // 12, it gives current 10; the next press gives 6 for both, keeping item 10 visible as the
    // last row.
    if (d > 0 && d < v) {
        *c = *t;
        return;
    }
    *c = *t = ListIndex_Hold(*c - v + 1, n);
}

static void ListPage_Down(int* c, int* t, int n, int v) {
    int d = *c - *t;
    if (*c == n - 1 && *t == *c) return;
    // An item outside the view moves a page and lands on the bottom row; in a short list this can
    // make the top negative. On the bottom row both values move by rows - 1: with 20 items, 5
    // rows, top 0 and current 4, they become 4 and 8.
    if (d < 0 || d >= v) {
        *c = ListIndex_Hold(*c + v - 1, n);
        *t = *c - v + 1;
    } else if (*c == n - 1) {
        *t = n - 1;
    } else if (d >= v - 1) {
        *c = ListIndex_Hold(*c + v - 1, n);
        *t = ListIndex_Hold(*t + v - 1, n);
    } else {
        *c = ListIndex_Hold(*t + v - 1, n);
    }
}

static void ListLine_Up(int* c, int* t, int n, int v) {
    int d = *c - *t;
    if (*c == 0 && *t == 0) return;
    if (d >= 0 && d < v) {
        if (*c > 0) (*c)--;
        if (d == 0) (*t)--;
        return;
    }
    // An item above the view is brought to the top row, one below it to the bottom row.
    if (*c > 0) (*c)--;
    *t = d < 0 ? *c : *c - v + 1;
}

static void ListLine_Down(int* c, int* t, int n, int v) {
    int d = *c - *t;
    if (*c == n - 1 && *t == *c) return;
    if (d < 0 || d >= v) {
        if (*c < n - 1) (*c)++;
        *t = d < 0 ? *c : *c - v + 1;
    } else if (*c < n - 1) {
        (*c)++;
        // The view follows only when the item stood on the bottom row. Once the last item is
        // current, further presses raise the top alone until that item is the first row.
        if (d >= v - 1) (*t)++;
    } else {
        (*t)++;
    }
}

int ListKey_Move(int key, int* current, int* top, int count, int rows) {
    int c = *current, t = *top;
    // This also refuses an empty list, since no index passes with a count of 0.
    if (c < 0 || c > count - 1) return 0;
    switch (key) {
    case VK_PRIOR: ListPage_Up(&c, &t, count, rows); break;
    case VK_NEXT: ListPage_Down(&c, &t, count, rows); break;
    case VK_UP: ListLine_Up(&c, &t, count, rows); break;
    case VK_DOWN: ListLine_Down(&c, &t, count, rows); break;
    default: return 0;
    }
    if (c == *current && t == *top) return 0;
    *current = c;
    *top = t;
    return 1;
}

int ListKey_Scroll(HWND wnd, int key, int count, HWND scrollBar) {
    int code;
    switch (key) {
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_UP: code = SB_LINEUP; break;
    case VK_DOWN: code = SB_LINEDOWN; break;
    default: return 0;
    }
    if (count <= 0) return 0;
    SendMessageA(wnd, WM_VSCROLL, MAKEWPARAM(code, 0), (LPARAM)scrollBar);
    return 1;
}
