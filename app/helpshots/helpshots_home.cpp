// The screenshot tool's shots of the home page, the login window over it
// and the course screen.
#include "app/helpshots/helpshots.h"

#include <cstdio>

#include "frame/host_frame.h"
#include "app/qiv_main.h"
#include "core/ui/list_scroll.h"
#include "platform/headless/headless.h"
#include "records/gate_window.h"

// The middle of a top-bar item, found by its caption as the frame lays
// the bar out; false with a message when the bar has no such item.
static bool ShotRoof_Point(const char* caption, int* x, int* y) {
    int index = -1;
    if (!HostRoofItem_Find(caption, &index) || index >= gHostRoofCount) {
        std::fprintf(stderr, "qiv_helpshots: the top bar has no item %s\n", caption);
        return false;
    }
    const InclusiveRect& r = gHostRoofPush[index].Rect;
    *x = (r.left + r.right) / 2, *y = (r.top + r.bottom) / 2;
    return true;
}

// The quick start's home page is about the whole page: each step is a part
// of it. The lines start where a learner looks: the top bar's login and
// results items, the cover of the chosen library, the menu's dictation
// item (its course item, named by the note, is left without a line that
// would cross both cards).
static bool ShotHome_Stage(ShotPlan* plan) {
    int loginX = 0, loginY = 0, markX = 0, markY = 0;
    if (!ShotRoof_Point("登录", &loginX, &loginY) || !ShotRoof_Point("成绩", &markX, &markY)) return false;
    // From under the top-bar items, clear of their neighbours' captions.
    ShotPlan_Call(plan, loginX, loginY + 7, 0);
    ShotPlan_Call(plan, markX, markY + 7, 3);
    ShotPlan_Call(plan, 722, 312, 6);  // the chosen library's cover
    ShotPlan_Call(plan, 94, 262, 10);  // the menu's "逆向听写"
    return true;
}

// The login window opened from the top bar, as the learner opens it. The
// window (left) is shown near its own size; the right half holds the top
// bar's login item and, below it, the current user on the report card.
static bool ShotHomeLogin_Stage(ShotPlan* plan) {
    int loginX = 0, loginY = 0;
    if (!ShotRoof_Point("登录", &loginX, &loginY)) return false;
    PlatHeadless_Click(gQivMainWnd, loginX, loginY);
    Shot_Settle(500);
    if (!gGateOpen) {
        std::fprintf(stderr, "qiv_helpshots: the top bar's login item opened no login window\n");
        return false;
    }
    ShotPlan_Over(plan, gGateWnd);
    RECT outer{};
    GetWindowRect(gGateWnd, &outer);
    POINT origin{0, 0};
    ClientToScreen(gQivMainWnd, &origin);
    int left = outer.left - origin.x, top = outer.top - origin.y;
    int width = outer.right - outer.left, height = outer.bottom - outer.top;
    // The window at 1.5 : 1 in its half, low enough that little of the
    // report card under it shows.
    ShotPlan_View(plan, left + width / 2 - 116, top + height + 40 - 336, 232, 336);
    // From the window's right edge to the card's title row: a little
    // narrower than its half, so slightly squeezed across.
    ShotPlan_View(plan, left + width + 1, 0, 799 - (left + width), 412);
    ShotPlan_Call(plan, loginX, loginY + 7, 0);                    // under the item, clear of its neighbours
    ShotPlan_Call(plan, left + width - 12, top + height / 2, 3);  // beside the name and password fields
    ShotPlan_Call(plan, 730, 397, 8);                              // over the current user's name
    return true;
}

// Screen 1 with a second lesson title clicked: its frame moves there while
// the chosen library keeps its red title, the two marks the page explains.
// The view, from the screen's instruction line down to the book names,
// leaves out the footer, which shows the library's folder (here the
// capture's temporary one); the lesson titles run on past its right edge.
static bool ShotCourse_Stage(ShotPlan* plan) {
    if (!Shot_ScreenOpen(0, 1)) return false;
    // The second title row of the list (rows 33 pixels apart from 147).
    PlatHeadless_Click(gQivMainWnd, 560, 190);
    Shot_Settle(300);
    if (gListOneTop + 1 != gListTwoCurr) {
        std::fprintf(stderr, "qiv_helpshots: the click on the second title left title %d current\n", gListTwoCurr);
        return false;
    }
    ShotPlan_View(plan, 108, 62, 500, 360);
    ShotPlan_Call(plan, 224, 124, 0);  // the cover's corner beside its details, the line above them
    ShotPlan_Call(plan, 600, 143, 2);  // the first title, the chosen library's
    ShotPlan_Call(plan, 260, 331, 8);  // the book names' list
    return true;
}

static const ShotScreen kShotsHome[] = {
    {"home", ShotHome_Stage},
    {"home_login", ShotHomeLogin_Stage},
    {"course", ShotCourse_Stage},
};

int ShotsHome_Take(const ShotScreen** table) {
    *table = kShotsHome;
    return (int)(sizeof kShotsHome / sizeof kShotsHome[0]);
}
