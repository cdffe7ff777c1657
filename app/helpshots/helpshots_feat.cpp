// The screenshot tool's shots of the study-results window.
//
// A fresh demo user has no history, so every shot first lives through the
// same two months of a learner: on each study day (the clock set to that
// evening) he opens the dictation screen, writes the day's sentences of a
// demo lesson word by word, now and then misspelling a word first, takes
// the next pass when a lesson is done and leaves; between the lessons he
// changes the course on the course screen. The records take their dates
// from the clock, so the log, the months, the passes and the vocabulary
// fill as they would over those days.
#include "app/helpshots/helpshots.h"

#include <cstdio>
#include <string>

#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "platform/headless/headless.h"
#include "platform/win_window.h"
#include "frame/host_frame.h"
#include "records/feat_window.h"
#include "records/loon_hono.h"
#include "screens/dictation/idea_window.h"
#include "screens/dictation/over_window.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"

static std::string ShotFeat_Word(int index) {
    char record[VEER_SPOT_RECORD_LEN + 1], text[VEER_SPOT_YC_LEN + 1];
    if (index < 0 || !VeerSpotRecord_Read(index, record)) return "";
    return VeerTempField_Take(record, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN, text);
}

static bool ShotFeat_Fail(const char* what) {
    std::fprintf(stderr, "qiv_helpshots: %s\n", what);
    return false;
}

// One study day of the learner: the library, the sentences written and the
// seconds he takes for a word.
struct ShotFeatDay {
    int month, day, library, sentences, seconds;
};

static const ShotFeatDay kShotFeatDays[] = {
    {3, 5, 0, 10, 18},  {3, 6, 0, 8, 17},  {3, 8, 0, 6, 16},  {3, 10, 0, 12, 14}, {3, 12, 0, 12, 14}, {3, 15, 0, 14, 12},
    {3, 17, 0, 10, 12}, {3, 20, 1, 9, 18}, {3, 23, 1, 8, 17}, {3, 26, 1, 7, 16},  {3, 29, 0, 16, 10}, {4, 2, 0, 8, 10},
    {4, 6, 0, 24, 8},   {4, 9, 1, 6, 12},  {4, 13, 1, 5, 12}, {5, 4, 1, 4, 11},   {5, 7, 1, 3, 11},
};

static int gShotFeatWords = 0;  // words written so far: every seventh is misspelt first

// The word as a hurried learner writes it: a letter left out.
static std::string ShotFeat_Slip(const std::string& word) {
    return word.size() < 4 ? word + word.back() : word.substr(0, 2) + word.substr(3);
}

// The learner listens and thinks before he types: the study clock counts
// by the tick, so the clock is moved on rather than run through the
// screen's timers, which would make every capture slow.
static void ShotFeat_Key(const std::string& text, int thinkMs) {
    PlatHeadless_Advance((DWORD)thinkMs);
    PlatHeadless_TypeText(text.c_str());
    Shot_Settle(60);
}

// Writes the sentence word by word in the order the screen offers them.
static bool ShotFeat_Sentence(int seconds) {
    for (int guard = 0; guard < 60 && !gVeerSentDone && gListTwoCurr >= 0; guard++) {
        std::string word = ShotFeat_Word(gListTwoCurr);
        if (word.empty()) return ShotFeat_Fail("a word of the dictation has no text");
        if (++gShotFeatWords % 7 == 0) {
            ShotFeat_Key(ShotFeat_Slip(word) + " ", seconds * 1000);
            if (!gVeerSentDone && gVeerWordJudged) ShotFeat_Key(" ", 800);
        }
        ShotFeat_Key(word + " ", seconds * 1000);
        if (!gVeerSentDone && gVeerWordJudged) ShotFeat_Key(" ", 300);
    }
    return gVeerSentDone || ShotFeat_Fail("a sentence of the dictation was not finished");
}

// The dictation screen; the advice window that opens with it takes the
// keys, so it is closed with its button.
static bool ShotFeat_Dictation() {
    if (!Shot_ScreenOpen(1, 2)) return false;
    if (gIdeaOpen) {
        PlatHeadless_Click(gIdeaWnd, 300, 218);
        Shot_Settle(300);
    }
    return !gIdeaOpen || ShotFeat_Fail("the dictation's advice window stays open");
}

// Ctrl+S, as the hint line asks.
static bool ShotFeat_Start() {
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_PressKey('S');
    PlatHeadless_Key(VK_CONTROL, false);
    Shot_Settle(500);
    return gVeerStarted || ShotFeat_Fail("the dictation did not start");
}

// Goes on after a sentence; at the library's end the pass result window
// offers to start the next pass at the first sentence.
static bool ShotFeat_GoOn() {
    PlatHeadless_PressKey(VK_RETURN);
    Shot_Settle(600);
    if (!gOverOpen) return true;
    PlatHeadless_Click(gOverWnd, 200, 108);
    Shot_Settle(600);
    return (!gOverOpen && gScreenSentCurr == 0) || ShotFeat_Fail("the pass result window did not start anew");
}

// The course screen: the other lesson of the demo course is the next title.
static bool ShotFeat_Library(int library) {
    if (!Shot_ScreenOpen(0, 1)) return false;
    PlatHeadless_PressKey(library == 0 ? VK_UP : VK_DOWN);
    Shot_Settle(200);
    PlatHeadless_PressKey(VK_RETURN);
    Shot_Settle(600);
    return gHostCurrScreen == QIV_SCREEN_HOME || ShotFeat_Fail("the course screen did not take the lesson");
}

static bool ShotFeat_Day(const ShotFeatDay& day) {
    SYSTEMTIME now{};
    now.wYear = 2026, now.wMonth = (WORD)day.month, now.wDay = (WORD)day.day, now.wHour = 19, now.wMinute = 30;
    PlatHeadless_SetLocalTime(now);
    if (!ShotFeat_Dictation() || !ShotFeat_Start()) return false;
    for (int i = 0; i < day.sentences; i++) {
        if (!gVeerStarted && !ShotFeat_Start()) return false;
        if (!ShotFeat_Sentence(day.seconds) || !ShotFeat_GoOn()) return false;
    }
    PlatHeadless_PressKey(VK_ESCAPE);
    Shot_Settle(500);
    if (gHostCurrScreen != QIV_SCREEN_HOME) {
        PlatHeadless_PressKey(VK_ESCAPE);
        Shot_Settle(500);
    }
    return gHostCurrScreen == QIV_SCREEN_HOME || ShotFeat_Fail("the dictation screen did not close");
}

// Each shot runs in a process of its own: each lives the history anew.
static bool ShotFeat_History() {
    int library = 0;
    for (const ShotFeatDay& day : kShotFeatDays) {
        if (day.library != library && !ShotFeat_Library(day.library)) return false;
        library = day.library;
        if (!ShotFeat_Day(day)) return false;
    }
    return true;
}

// The honours: no screen of the program fills them, so they are filled
// here from the history through the personal file's own fills, as a
// maintenance run would.
static bool ShotFeat_Honours() {
    int ok = LoonHonoCodeZero_Fill() && LoonHonoCodeOne_Fill() && LoonHonoCodeTwo_Fill() && LoonHonoCodeThree_Fill() &&
             LoonHonoCodeFour_Fill() && LoonHonoCodeFive_Fill() && LoonHonoCodeSix_Fill() && LoonHonoCodeSix_Pack();
    return ok || ShotFeat_Fail("the honours could not be filled");
}

// The results window from the top bar's button "成绩" over the home page,
// or from the dictation screen's results button.
static bool ShotFeat_Open(bool dictation, POINT* button) {
    if (dictation) {
        if (!ShotFeat_Dictation()) return false;
        const InclusiveRect& r = gScreenPush[VEER_PUSH_FEAT].Rect;
        *button = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    } else {
        *button = POINT{577, 10};
    }
    PlatHeadless_Click(gQivMainWnd, button->x, button->y);
    Shot_Settle(1000);
    return gFeatOpen || ShotFeat_Fail("the results window did not open");
}

// A point of the results window's client area in the main window's.
static POINT ShotFeat_At(int x, int y) {
    bool shown = false;
    std::string title;
    RECT main{}, feat{};
    PlatHeadless_HostWindow(gQivMainWnd, &shown, &title, &main);
    PlatHeadless_HostWindow(gFeatWnd, &shown, &title, &feat);
    return POINT{x + feat.left - main.left, y + feat.top - main.top};
}

static POINT ShotFeat_Tab(int tab) {
    const InclusiveRect& r = gFeatPop.gPopPush[tab].Rect;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

static bool ShotFeat_Page(int tab) {
    POINT at = ShotFeat_Tab(tab);
    if (gFeatPop.gPopPageCurr != tab) {
        PlatHeadless_Click(gFeatWnd, at.x, at.y);
        Shot_Settle(500);
    }
    return gFeatPop.gPopPageCurr == tab || ShotFeat_Fail("the results window did not turn to its page");
}

static void ShotFeat_Call(ShotPlan* plan, int x, int y, int note) {
    POINT at = ShotFeat_At(x, y);
    ShotPlan_Call(plan, at.x, at.y, note);
}

static bool ShotFeatLog_Stage(ShotPlan* plan) {
    POINT button{};
    if (!ShotFeat_History() || !ShotFeat_Open(false, &button) || !ShotFeat_Page(1)) return false;
    ShotPlan_Over(plan, gFeatWnd);
    ShotPlan_View(plan, 150, 0, 450, 324);
    ShotPlan_Call(plan, button.x, button.y, 1);
    POINT tab = ShotFeat_Tab(1);
    ShotFeat_Call(plan, tab.x, tab.y, 4);
    // The first day shown: its study time, and the words written.
    ShotFeat_Call(plan, FEAT_L + 140, 118, 8);
    ShotFeat_Call(plan, FEAT_L + 280, 118, 9);
    return true;
}

static bool ShotFeatMonth_Stage(ShotPlan* plan) {
    POINT button{};
    if (!ShotFeat_History() || !ShotFeat_Open(false, &button) || !ShotFeat_Page(0)) return false;
    ShotPlan_Over(plan, gFeatWnd);
    ShotPlan_View(plan, 118, 125, 232, 336);
    ShotPlan_View(plan, 458, 125, 232, 336);
    POINT tab = ShotFeat_Tab(0);
    ShotFeat_Call(plan, tab.x, tab.y, 0);
    // April's days and score; March's words written, a record in yellow.
    ShotFeat_Call(plan, FEAT_L + 88, 143, 4);
    ShotFeat_Call(plan, FEAT_L + 420, 143, 6);
    ShotFeat_Call(plan, FEAT_L + 300, 116, 10);
    return true;
}

static bool ShotFeatLesson_Stage(ShotPlan* plan) {
    POINT button{};
    if (!ShotFeat_History() || !ShotFeat_Open(true, &button) || !ShotFeat_Page(2)) return false;
    ShotPlan_Over(plan, gFeatWnd);
    ShotPlan_View(plan, 118, 150, 232, 336);
    ShotPlan_View(plan, 466, 150, 232, 336);
    POINT tab = ShotFeat_Tab(2);
    ShotFeat_Call(plan, tab.x, tab.y, 0);
    // The first lesson's passes, its sentence count, the fifth pass's tick.
    ShotFeat_Call(plan, 147, 147, 4);
    ShotFeat_Call(plan, 520, 120, 7);
    ShotFeat_Call(plan, 548, 140, 9);
    return true;
}

static bool ShotFeatWords_Stage(ShotPlan* plan) {
    POINT button{};
    if (!ShotFeat_History() || !ShotFeat_Open(false, &button) || !ShotFeat_Page(8)) return false;
    // The page opens on the last words learned; the first ones, written
    // over several passes, show more of the counts.
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_PressKey(VK_HOME);
    PlatHeadless_Key(VK_CONTROL, false);
    Shot_Settle(300);
    ShotPlan_Over(plan, gFeatWnd);
    ShotPlan_View(plan, 118, 158, 460, 332);
    POINT tab = ShotFeat_Tab(8);
    ShotFeat_Call(plan, tab.x, tab.y, 0);
    // The vocabulary's size, and the heading of the right and wrong counts.
    ShotFeat_Call(plan, 200, 86, 4);
    ShotFeat_Call(plan, 253, 115, 8);
    return true;
}

// The window lays out the honours page's entry but never enables it, so
// no click of a learner opens the page: the entry is enabled here and
// clicked, which runs the window's own path to the page; the tab that
// shares its place is disabled for that click. The page has no tab to
// mark, so the tabs are all shown as not current.
static bool ShotFeatHonour_Stage(ShotPlan* plan) {
    POINT button{};
    if (!ShotFeat_History() || !ShotFeat_Honours() || !ShotFeat_Open(false, &button)) return false;
    POINT at = ShotFeat_Tab(9);
    for (int tab = 0; tab < FEAT_TABS; tab++) {
        const InclusiveRect& r = gFeatPop.gPopPush[tab].Rect;
        if (at.x >= r.left && at.x <= r.right && at.y >= r.top && at.y <= r.bottom) gFeatPop.gPopPush[tab].Enabled = 0;
    }
    gFeatPop.gPopPush[9].Enabled = 1;
    PlatHeadless_Click(gFeatWnd, at.x, at.y);
    Shot_Settle(500);
    if (gFeatPop.gPopPageCurr != 9) return ShotFeat_Fail("the results window did not show the honours");
    for (int tab = 0; tab < FEAT_TABS; tab++) gFeatPop.gPopPush[tab].Enabled = 1;
    InvalidateRect(gFeatWnd, nullptr, TRUE);
    Shot_Settle(200);
    // The page opens on its last eight: the first honour is a line up.
    PlatHeadless_PressKey(VK_UP);
    Shot_Settle(300);
    ShotPlan_Over(plan, gFeatWnd);
    ShotPlan_View(plan, 118, 158, 460, 332);
    // The window has no entry of the page to point at: the first callout
    // points at the page's list, at its first honour; then a milestone, a
    // broken record and the number of honours.
    ShotFeat_Call(plan, FEAT_L + 200, 118, 0);
    ShotFeat_Call(plan, 330, 145, 4);
    ShotFeat_Call(plan, 360, 226, 8);
    ShotFeat_Call(plan, 196, 384, 10);
    return true;
}

static const ShotScreen kShotsFeat[] = {
    {"feat_log", ShotFeatLog_Stage},       {"feat_month", ShotFeatMonth_Stage}, {"feat_lesson", ShotFeatLesson_Stage},
    {"feat_words", ShotFeatWords_Stage},   {"feat_honour", ShotFeatHonour_Stage},
};

int ShotsFeat_Take(const ShotScreen** table) {
    *table = kShotsFeat;
    return (int)(sizeof kShotsFeat / sizeof kShotsFeat[0]);
}
