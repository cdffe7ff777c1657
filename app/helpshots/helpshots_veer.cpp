// The screenshot tool's shots of the dictation screen and its windows.
#include "app/helpshots/helpshots.h"

#include <cstdio>
#include <string>

#include "frame/host_frame.h"
#include "app/qiv_main.h"
#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "platform/headless/headless.h"
#include "screens/dictation/idea_window.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"
#include "screens/dictation/yoke_window.h"

// Screen 2 as the learner finds it: the advice window that opens at its
// start takes the keys, so it is closed with its button.
static bool ShotVeer_Open() {
    if (!Shot_ScreenOpen(1, 2)) return false;
    if (gIdeaOpen) {
        PlatHeadless_Click(gIdeaWnd, 300, 218);
        Shot_Settle(300);
    }
    if (!gIdeaOpen) return true;
    std::fprintf(stderr, "qiv_helpshots: the dictation's advice window stays open\n");
    return false;
}

// Ctrl+S, as the hint line asks.
static bool ShotVeer_Start() {
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_PressKey('S');
    PlatHeadless_Key(VK_CONTROL, false);
    Shot_Settle(1000);
    if (gVeerStarted) return true;
    std::fprintf(stderr, "qiv_helpshots: the dictation did not start\n");
    return false;
}

// Typing at a learner's pace: the study clock counts the time between keys.
static void ShotVeer_Type(const char* text, int ms) {
    PlatHeadless_TypeText(text);
    Shot_Settle(ms);
}

static std::string ShotVeer_Word(int index) {
    char record[VEER_SPOT_RECORD_LEN + 1], text[VEER_SPOT_YC_LEN + 1];
    if (index < 0 || !VeerSpotRecord_Read(index, record)) return "";
    return VeerTempField_Take(record, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN, text);
}

// Where word index stands on the screen: its middle and its line's top.
static bool ShotVeer_WordAt(int index, int* x, int* y) {
    char record[VEER_SPOT_RECORD_LEN + 1];
    if (!VeerSpotRecord_Read(index, record)) return false;
    *x = (VeerTempField_Number(record, VEER_SPOT_XXQ_AT, 3) + VeerTempField_Number(record, VEER_SPOT_XXZ_AT, 3)) / 2;
    *y = gScreenTextRect.top + (VeerTempField_Number(record, VEER_SPOT_HS_AT, 2) - gListTwoTop) * VEER_RANK_LINE_HIGH;
    return true;
}

// Writes the rest of the sentence right, word by word in order.
static bool ShotVeer_Sentence(int ms) {
    for (int guard = 0; guard < 40 && !gVeerSentDone && gListTwoCurr >= 0; guard++) {
        ShotVeer_Type((ShotVeer_Word(gListTwoCurr) + " ").c_str(), ms);
        if (!gVeerSentDone && gVeerWordJudged) ShotVeer_Type(" ", 100);
    }
    if (!gVeerSentDone) {
        std::fprintf(stderr, "qiv_helpshots: the dictation's sentence was not finished\n");
        return false;
    }
    return true;
}

// Enter takes the way on the screen offers: the next sentence, all written
// right.
static bool ShotVeer_GoOn() {
    int sentence = gScreenSentCurr;
    PlatHeadless_PressKey(VK_RETURN);
    Shot_Settle(1000);
    if (gScreenSentCurr == sentence + 1) return true;
    std::fprintf(stderr, "qiv_helpshots: the dictation stays at sentence %d\n", gScreenSentCurr);
    return false;
}

// Writes word index wrong: the space judges the text, another goes on.
// The guess may take the text for another word: the state tells.
static bool ShotVeer_Wrong(int index, const char* text) {
    ShotVeer_Type(text, 3000);
    ShotVeer_Type(" ", 500);
    char record[VEER_SPOT_RECORD_LEN + 1];
    bool judged = gListTwoCurr == index && VeerSpotRecord_Read(index, record) && record[VEER_SPOT_CZ_AT] == 'C';
    ShotVeer_Type(" ", 500);
    if (judged) return true;
    std::fprintf(stderr, "qiv_helpshots: \"%s\" was not judged a wrong %s\n", text, ShotVeer_Word(index).c_str());
    return false;
}

static void ShotVeer_Right(const char* text) {
    ShotVeer_Type(text, 3000);
    ShotVeer_Type(" ", 500);
}

static bool ShotVeer_Through(int sentences) {
    for (int i = 0; i < sentences; i++)
        if (!ShotVeer_Sentence(8000) || !ShotVeer_GoOn()) return false;
    return true;
}

// The middle of a button of the screen.
static void ShotVeer_CallPush(ShotPlan* plan, int button, int note) {
    const InclusiveRect& r = gScreenPush[button].Rect;
    ShotPlan_Call(plan, (r.left + r.right) / 2, (r.top + r.bottom) / 2, note);
}

// The knob of a switch, left of its name.
static void ShotVeer_CallSwitch(ShotPlan* plan, int button, int note) {
    const InclusiveRect& r = gScreenPush[button].Rect;
    ShotPlan_Call(plan, r.left + 7, (r.top + r.bottom) / 2, note);
}

// The place of a window's client area in the main window's.
static bool ShotVeer_Within(HWND wnd, int* left, int* top) {
    bool shown = false;
    std::string title;
    RECT frame{}, client{};
    if (!PlatHeadless_HostWindow(gQivMainWnd, &shown, &title, &frame) ||
        !PlatHeadless_HostWindow(wnd, &shown, &title, &client))
        return false;
    *left = client.left - frame.left, *top = client.top - frame.top;
    return true;
}

// Sentence 8, "I get up at seven every day.": "I", then "seven" and
// "every" out of order, and "da" typed, which the guess takes for the last
// word.
static bool ShotVeerWrite_Stage(ShotPlan* plan) {
    if (!ShotVeer_Open() || !ShotVeer_Start() || !ShotVeer_Through(7)) return false;
    ShotVeer_Right("I");
    ShotVeer_Right("seven");
    ShotVeer_Right("every");
    ShotVeer_Type("da", 2000);
    int x = 0, y = 0;
    if (ShotVeer_Word(gListTwoCurr) != "day" || !ShotVeer_WordAt(gListTwoCurr, &x, &y)) {
        std::fprintf(stderr, "qiv_helpshots: the guess did not take \"da\" for \"day\"\n");
        return false;
    }
    ShotPlan_View(plan, 244, 134, 400, 288);
    ShotPlan_Call(plan, x, y + 3, 0);
    ShotPlan_Call(plan, gListTwoArea.left + 40, gListTwoArea.top + 14, 10);
    ShotVeer_CallSwitch(plan, VEER_PUSH_GUESS, 6);
    return true;
}

static bool ShotVeerSwitch_Stage(ShotPlan* plan) {
    if (!ShotVeer_Open() || !ShotVeer_Start() || !ShotVeer_Through(7)) return false;
    for (const char* word : {"I", "get", "up", "at"}) ShotVeer_Right(word);
    ShotVeer_Type("seve", 2000);
    if (ShotVeer_Word(gListTwoCurr) != "seven") {
        std::fprintf(stderr, "qiv_helpshots: \"seve\" is not typed for \"seven\"\n");
        return false;
    }
    // The square at the left of the screen, the switches at the right,
    // whose half stands lower, so that the square's line runs above them.
    ShotPlan_View(plan, 244, 138, 196, 284);
    ShotPlan_View(plan, 590, 180, 186, 270);
    ShotPlan_Call(plan, 263, 352, 0);
    ShotVeer_CallSwitch(plan, VEER_PUSH_RED, 3);
    ShotVeer_CallSwitch(plan, VEER_PUSH_MATCH, 5);
    ShotVeer_CallSwitch(plan, VEER_PUSH_CASE, 9);
    return true;
}

// "Good morning." with two errors on each word before they were right: a
// dot under each, and the review of the hard words offered first.
static bool ShotVeerDone_Stage(ShotPlan* plan) {
    if (!ShotVeer_Open() || !ShotVeer_Start()) return false;
    if (!ShotVeer_Wrong(0, "Goud") || !ShotVeer_Wrong(1, "mornin") || !ShotVeer_Wrong(0, "Goad") ||
        !ShotVeer_Wrong(1, "morni"))
        return false;
    ShotVeer_Right("Good");
    ShotVeer_Right("morning");
    int x = 0, y = 0;
    if (!gVeerSentDone || !ShotVeer_WordAt(1, &x, &y)) {
        std::fprintf(stderr, "qiv_helpshots: \"Good morning.\" was not finished\n");
        return false;
    }
    ShotPlan_View(plan, 240, 118, 186, 270);
    ShotPlan_View(plan, 426, 330, 186, 270);
    ShotPlan_Call(plan, x - 1, y + 24, 2);
    ShotVeer_CallPush(plan, VEER_PUSH_COME_NEXT, 3);
    ShotVeer_CallPush(plan, VEER_PUSH_COME_CRAM, 4);
    ShotVeer_CallPush(plan, VEER_PUSH_COME_ECHO, 9);
    return true;
}

// Seven sentences written: today's figures in the panel left of the sentence.
static bool ShotVeerFoot_Stage(ShotPlan* plan) {
    if (!ShotVeer_Open() || !ShotVeer_Start() || !ShotVeer_Through(7)) return false;
    ShotPlan_View(plan, 0, 190, 416, 300);
    const InclusiveRect& feat = gScreenPush[VEER_PUSH_FEAT].Rect;
    ShotPlan_Call(plan, feat.right, feat.top, 1);
    ShotPlan_Call(plan, 190, 304, 5);
    ShotPlan_Call(plan, 192, 341, 10);
    return true;
}

// "Good" written wrong three times, a new word of the learner's own, then
// right: its dots and pencil, and its window opened by a right click.
static bool ShotVeerYoke_Stage(ShotPlan* plan) {
    if (!ShotVeer_Open() || !ShotVeer_Start()) return false;
    if (!ShotVeer_Wrong(0, "Goud") || !ShotVeer_Wrong(1, "mornin") || !ShotVeer_Wrong(0, "Goad") ||
        !ShotVeer_Wrong(1, "morni") || !ShotVeer_Wrong(0, "Gold"))
        return false;
    int x = 0, y = 0;
    if (!ShotVeer_WordAt(0, &x, &y)) return false;
    PlatHeadless_Click(gQivMainWnd, x, y + 10);
    Shot_Settle(300);
    ShotVeer_Right("Good");
    char record[VEER_SPOT_RECORD_LEN + 1];
    if (!VeerSpotRecord_Read(0, record) || record[VEER_SPOT_SC_AT] != 'S') {
        std::fprintf(stderr, "qiv_helpshots: \"Good\" did not become a new word of the learner's own\n");
        return false;
    }
    PlatHeadless_RightClick(gQivMainWnd, x, y + 10);
    Shot_Settle(500);
    int left = 0, top = 0;
    if (!gYokeOpen || !ShotVeer_Within(gYokeWnd, &left, &top)) {
        std::fprintf(stderr, "qiv_helpshots: no new-word window after a right click on \"Good\"\n");
        return false;
    }
    ShotPlan_Over(plan, gYokeWnd);
    ShotPlan_View(plan, 236, 128, 312, 225);
    ShotPlan_Call(plan, x + 7, y + 22, 0);  // the pencil after two dots
    ShotPlan_Call(plan, left + 36, top + 51, 4);
    ShotPlan_Call(plan, left + 118, top + 78, 7);
    return true;
}

static const ShotScreen kShotsVeer[] = {
    {"veer_write", ShotVeerWrite_Stage}, {"veer_switch", ShotVeerSwitch_Stage}, {"veer_done", ShotVeerDone_Stage},
    {"veer_foot", ShotVeerFoot_Stage},   {"veer_yoke", ShotVeerYoke_Stage},
};

int ShotsVeer_Take(const ShotScreen** table) {
    *table = kShotsVeer;
    return (int)(sizeof kShotsVeer / sizeof kShotsVeer[0]);
}
