// The side panels of the dictation screen and the small buttons behind them.
//
// Index of this file:
// [SECTION] State, colours and small helpers
// [SECTION] The current word
// [SECTION] The sentence
// [SECTION] The month's plan
// [SECTION] Digits and captions
// [SECTION] The plan-done thumb
// [SECTION] Other panels
// [SECTION] Panel groups
// [SECTION] The small buttons and their settings
#include "platform/win_file.h"
#include "screens/dictation/veer_panel.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "frame/host_face.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/file/base_copy.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/ui/drag_bar.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "dictionary/dage_seek.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_word.h"
#include "library/play_clip.h"
#include "records/dawn_level.h"
#include "records/feat_window.h"
#include "records/loon_config.h"
#include "records/loon_diet.h"
#include "records/loon_maint.h"
#include "records/loon_rush.h"
#include "records/loon_yard.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_move.h"
#include "screens/dictation/veer_paint.h"
#include "screens/dictation/veer_play.h"
#include "resources/veer_sheet.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spell.h"
#include "screens/dictation/veer_yard.h"

// ---------------------------------------------------------------------------
// [SECTION] State, colours and small helpers

int gVeerThumbOn = 0, gVeerThumbFrame = 0;
// Time the thumb last changed picture. VeerPlanDoneThumb_Start sets it, and
// VeerPlanDoneThumb_Timer moves it on at each change, so the blink is paced from here.
uint32_t gVeerThumbTick = 0;

#define PANEL_GREY RGB(64, 64, 64)
#define PANEL_PALE RGB(128, 128, 128)
#define PANEL_BLACK RGB(0, 0, 0)
#define PANEL_RED RGB(166, 0, 0)

static DWORD Panel_Now() {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    return now;
}

// Counts decimal digits by dividing by ten until one digit is left. 0 counts as one digit because
// the loop never runs, 3000 gives 4.
static int Panel_Digits(uint32_t n) {
    int k = 1;
    while (n >= 10) n /= 10, k++;
    return k;
}

// The right edge of a figure column as wide as the larger of n digits and 4.
static int Panel_Column(int digits) { return 154 + 8 * (digits > 4 ? digits : 4); }

static void Panel_Arrow() { SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW))); }

// The current word's text as written, empty without one.
static const char* Panel_Word() { return gListTwoCurr >= 0 && gListTwoCurr < gListThreeCount ? gGnawWordOrig : ""; }

// ---------------------------------------------------------------------------
// [SECTION] The current word

void VeerWordHard_Paint(HDC dc) {
    // The old figure is wiped before the checks, so moving to a word without a difficulty leaves
    // the place blank instead of showing the last word's figure.
    QivCurrBack_Restore(dc, 434, 350, 455, 366);
    int difficulty = 0;
    if (gListTwoCurr < 0 || !VeerCurrWordHard_Read(&difficulty)) return;
    char text[16];
    // The difficulty is held in tenths and split with whole-number arithmetic: 37 is drawn as
    // "3.7".
    snprintf(text, sizeof text, "%d.%01d", difficulty / 10, difficulty % 10);
    DupeChin11Text_Out(dc, 435, 353, text, PANEL_BLACK);
}

// The syllabus record of the current word: 0 when it has none.
static DWORD Panel_Syllabus() {
    DWORD record = 0;
    char form[DAGE_FORM_SIZE];
    const char* word = Panel_Word();
    if (word[0] == 0 || !DageFindWordShot_Seek(word, &record, form)) return 0;
    return record;
}

void VeerWordExam_Paint(HDC dc) {
    static const char* const kLabel[5] = {"中考", "高考", "考研", "专八", "其他"};
    int marked[5] = {};
    char marks[DAGE_MARK_SIZE] = "";
    DWORD record = Panel_Syllabus();
    // Five characters are read from marks below, so a shorter text is treated like a word without
    // a record and all five labels are drawn unmarked.
    if (record > 0 && DageRecoMark_Take(record, marks) && strlen(marks) >= 5) {
        marked[0] = marks[0] == 'C';
        marked[1] = marks[1] == 'G';
        marked[2] = marks[2] == 'Y';
        marked[3] = marks[3] == 'Z';
        // The last label is marked only when none of the four exams is and the fifth mark is not a
        // blank. "C   X" marks the first label alone, "    X" marks the last.
        marked[4] = !marked[0] && !marked[1] && !marked[2] && !marked[3] && marks[4] != ' ';
    }
    for (int i = 0; i < 5; i++) {
        int left = marked[i] ? 467 : 479;
        VeerSprite_Draw(dc, 288 + 41 * i, 464, left, 143, left + 10, 153);
        DupeChin11Text_Out(dc, 300 + 41 * i, 464, kLabel[i], marked[i] ? PANEL_GREY : PANEL_PALE);
    }
}

void VeerWordDawn_Paint(HDC dc) {
    QivCurrBack_Restore(dc, 302, 345, 404, 366);
    if (Panel_Word()[0] == 0) return;
    DWORD record = Panel_Syllabus();
    uint32_t counter = 0;
    // A word without a syllabus record and a record without a counter end alike, with " --". Only
    // past this point is counter valid to show.
    if (record == 0 || !DawnLoonDawnGive_Take(record, &counter)) {
        DupeSystem16Text_Out(dc, 303, 351, " --", PANEL_BLACK);
        return;
    }
    char text[24];
    snprintf(text, sizeof text, "%lu.%0lu", (unsigned long)(counter / 10), (unsigned long)(counter % 10));
    // The counter is in tenths, but only its whole part is compared with gDawnHoldLine. With a
    // line of 5, 49 ("4.9") stays black and 50 ("5.0") turns red and gets the note behind it.
    if ((int)(counter / 10) < gDawnHoldLine) {
        DupeSystem16Text_Out(dc, 303, 351, text, PANEL_BLACK);
        return;
    }
    int x = 303 + DupeSystem16Text_Out(dc, 303, 351, text, PANEL_RED) + 2;
    x += DupeChin11Text_Out(dc, x, 353, "(入段)", PANEL_GREY);
    if (gGnawWordTick) VeerSprite_Draw(dc, x, 345, 491, 137, 513, 157);
}

void VeerLevelPanel_Paint(HDC dc) {
    QivCurrBack_Restore(dc, 649, 580, 789, 593);
    char value[LOON_CONFIG_TEXT_LEN + 1] = "";
    uint32_t n = 0;
    // The stored total is used when there is one. Only when it is missing or empty are the records
    // counted and the result stored, so later paints skip the count. Code that changes the total
    // must therefore update the value under DAWN_WORD_KEY, or this panel goes on showing the old
    // one.
    if (LoonConfig_Read(DAWN_WORD_KEY, value) && value[0] != 0) {
        n = (uint32_t)strtoul(value, nullptr, 10);
    } else if (DawnLoonHold_Count(&n)) {
        snprintf(value, sizeof value, "%lu", (unsigned long)n);
        LoonConfig_Save(DAWN_WORD_KEY, value);
    }
    char text[32], name[DAWN_LEVEL_LEN], bracket[DAWN_LEVEL_LEN + 8];
    // The total is shown in thousands with three places: 12345 gives "12.345", and 40 gives
    // "0.040" thanks to the zero padding.
    snprintf(text, sizeof text, "%lu.%03lu", (unsigned long)(n / 1000), (unsigned long)(n % 1000));
    int x = 649 + DupeSystem16Text_Out(dc, 649, 580, text, PANEL_BLACK) + 2;
    x += DupeChin11Text_Out(dc, x, 581, "段", PANEL_BLACK) - 2;
    DawnLevel_Name(n, name);
    snprintf(bracket, sizeof bracket, "（%s）", name);
    DupeChin11Text_Out(dc, x, 581, bracket, PANEL_GREY);
}

// ---------------------------------------------------------------------------
// [SECTION] The sentence

int VeerPassBar_Place(int i, int n) {
    if (n <= 1) return 0;
    // Works in tenths of a pixel and adds 5 before the last division, which rounds to the nearest
    // pixel. For i = 1 of n = 59: 1000 / 58 = 17, plus 5 is 22, so place 2. For i = 29: 500, plus
    // 5 is 505, so place 50. The next line holds an i outside the list to 0 to 100.
    int p = (100 * i * 10 / (n - 1) + 5) / 10;
    return p < 0 ? 0 : p > 100 ? 100 : p;
}

int Veer_ZZZZ() {
    const unsigned long width = 100;
    const int sentences = 59;
    char line[128];
    snprintf(line, sizeof line, "xMaxLong=%lu\r\nFWin_max=%d\r\n", width, sentences);
    std::string text = line;
    // Each sentence's place rounded (xHigh) and cut (zHigh), the bar's parts
    // between the first and the last sentence (nAll) and the place in tenths
    // of a pixel (nPart).
    for (int i = 0; i < sentences; i++) {
        // The same tenths as in VeerPassBar_Place but without the rounding, so the two columns can
        // be compared: sentence 1 has 17 tenths, which gives xHigh 2 and zHigh 1.
        unsigned long tenths = width * (unsigned long)i * 10 / (unsigned long)(sentences - 1);
        snprintf(line, sizeof line, "SentCurr=%d  xHigh=%3d    zHigh=%3lu nAll=%lu nPart=%lu\r\n", i,
                 VeerPassBar_Place(i, sentences), tenths / 10, (unsigned long)(sentences - 1), tenths);
        text += line;
    }
    return FuncFail_Flag(DogsDevTemp_Write("zzzVTemp.txt", text), "Veer_ZZZZ");
}

void VeerPassBar_Paint(HDC dc) {
    // The empty bar is drawn first and covers the old band and marker. A library of one sentence
    // stops after it, since a place needs at least two sentences.
    VeerSprite_Draw(dc, 421, 96, 467, 172, 576, 183);
    int n = gListOneCount, c = gScreenSentCurr;
    if (n <= 1) return;
    int first = -1, last = -1;
    LoonRushVeerSpan_Read(gBodyJKname, &first, &last);
    if (first >= 0 && last >= first) {
        // When the current sentence directly follows the span, the band is drawn on to it so that
        // it meets the marker. A span of 3 to 7 with sentence 8 current ends at 8. With sentence
        // 12 current it ends at 7.
        int e = c == last + 1 ? c : last;
        DrawFourSolid_Bar(dc, 422 + VeerPassBar_Place(first, n), 101, 422 + VeerPassBar_Place(e, n), 103,
                          RGB(211, 163, 163));
    }
    // The marker has three pictures: one for the left end, one for the right end and one for
    // everywhere between. The choice is made on the rounded place, so in a long library a sentence
    // next to an end can get the end picture too.
    int p = VeerPassBar_Place(c, n), left = p == 0 ? 467 : p == 100 ? 567 : 517;
    VeerSprite_Draw(dc, 421 + p, 97, left, 186, left + 9, 195);
}

void VeerWordRate_Paint(HDC dc) {
    QivCurrBack_Restore(dc, 604, 95, 675, 108);
    // The clip length in milliseconds of the voice that is on, the second voice asked first. It
    // stays 0 when neither is on, and then " --" is shown and the division below is not reached.
    // 12 words in 4000 ms give 12 * 60000 / 4000 = 180 words a minute.
    uint32_t t = gScreenPush[VEER_PUSH_VOICE_SECOND].On ? gGnawSentWave2Time
                 : gScreenPush[VEER_PUSH_VOICE_MAIN].On ? gGnawSentWave1Time
                                                        : 0;
    char text[24] = " --";
    if (t > 0) snprintf(text, sizeof text, "%lu", (unsigned long)((uint64_t)gGnawSentWordCount * 60000 / t));
    int x = 605 + DupeChin11Text_Out(dc, 605, 96, text, PANEL_GREY) + 1;
    DupeChin11Text_Out(dc, x, 96, "词/分钟", PANEL_GREY);
}

// Draws the three step marks beside button 37, with the mark of the current step taken from the
// picture row 12 pixels lower. A step outside 1 to 3 leaves all three plain. The places are taken
// from the button's Rect, so the marks move with it.
void VeerStepMark_Paint(HDC dc) {
    const InclusiveRect& r = gScreenPush[37].Rect;
    int step = 0;
    LoonYardVeerStep_Read(&step);
    for (int k = 0; k < 3; k++) {
        int dy = step == k + 1 ? 12 : 0;
        VeerSprite_Draw(dc, r.left + 17 + 10 * k, r.top + 5, 483 + 10 * k, 113 + dy, 493 + 10 * k, 123 + dy);
    }
}

void VeerBitePanel_Paint(HDC dc) {
    const InclusiveRect& r = gScreenPush[37].Rect;
    // Wiped before the read, so when there is no number of passes to show the place stays blank.
    QivCurrBack_Restore(dc, r.left - 24, r.top + 4, r.left - 17, r.top + 17);
    int passes = 0;
    if (!LoonYardVeerBite_Read(&passes)) return;
    char text[12];
    snprintf(text, sizeof text, "%d", passes);
    DupeSystem16Text_Out(dc, r.left - 24, r.top + 4, text, PANEL_GREY);
}

void VeerRoundPanel_Paint(HDC dc) {
    const InclusiveRect& r = gScreenPush[37].Rect;
    QivCurrBack_Restore(dc, r.left - 9, r.top + 3, r.left - 3, r.top + 17);
    int passes = 1;
    // VeerRound_Read keeps the number within 1 to 9, so the text is a single digit and fits the
    // narrow strip wiped above.
    VeerRound_Read(&passes);
    char text[12];
    snprintf(text, sizeof text, "%d", passes);
    DupeRoman17TText_Out(dc, r.left - 9, r.top + 3, text, PANEL_GREY);
}

void VeerGapLabel_Paint(HDC dc) {
    const InclusiveRect& r = gScreenPush[39].Rect;
    int L = r.left, T = r.top, v = 0;
    VeerGapSecond_Read(&v);
    // This wipes the whole strip, including the place of the running seconds. VeerGapSecond_Paint
    // must therefore be called after this method, as its callers do, or the count disappears until
    // its next change.
    QivCurrBack_Restore(dc, L - 95, T + 2, L - 2, T + 18);
    // An interval of two digits moves the caption and colon 15 pixels and the slash 7 pixels to
    // the left, which makes room for two digits on both sides of the slash. VeerGapSecond_Paint
    // picks its place by the same limit of 10, so the two must be changed together.
    int wide = v >= 10;
    DupeChin11Text_Out(dc, wide ? L - 94 : L - 79, T + 5, "间隔秒数", PANEL_GREY);
    DupeRoman17TText_Out(dc, wide ? L - 45 : L - 30, T + 2, ":", PANEL_GREY);
    DupeChin11Text_Out(dc, wide ? L - 22 : L - 15, T + 5, "/", PANEL_GREY);
    char text[8];
    snprintf(text, sizeof text, "%d", v);
    DupeRoman17TText_Out(dc, L - 2 - DupeRoman17TText_Width(dc, text), T + 3, text, PANEL_GREY);
}

void VeerGapSecond_Paint(HDC dc) {
    const InclusiveRect& r = gScreenPush[39].Rect;
    int L = r.left, T = r.top, v = 0;
    VeerGapSecond_Read(&v);
    if (v < 10)
        QivCurrBack_Restore(dc, L - 24, T + 2, L - 16, T + 18);
    else
        QivCurrBack_Restore(dc, L - 39, T + 2, L - 23, T + 18);
    // Checked after the wipe, so a count outside 0 to 99 shows as blank rather than leaving the
    // old figure.
    if (gTapeSecond < 0 || gTapeSecond > 99) return;
    char text[8];
    snprintf(text, sizeof text, "%d", gTapeSecond);
    int x = v < 10 ? L - 24 : L - 23 - DupeSystem16Text_Width(dc, text);
    DupeSystem16Text_Out(dc, x, T + 4, text, PANEL_GREY);
}

// ---------------------------------------------------------------------------
// [SECTION] The month's plan

int VeerToday_Take(int* year, int* month, int* day) {
    char date[16];
    *year = *month = *day = 0;
    // Succeeds only when all three numbers are read from the date text. The outputs are set to 0
    // beforehand, but a text that breaks off can leave some of them filled, so callers that need a
    // real date must look at the result.
    if (!BaseGetCurr_Date(date) || sscanf(date, "%d.%d.%d", year, month, day) != 3) return 0;
    return 1;
}

int VeerPlanDays_Count(int n, int d, uint32_t p, uint32_t m, int* ahead) {
    *ahead = 0;
    if (n < 1 || n > 31 || d < 1 || d > 31 || d > n || p < 100) return 0;
    // Looks for the first day k whose rounded share of the plan reaches the score, then takes
    // today from it. With p = 3000, n = 30, m = 1000 and d = 8 each day is worth 100, so k stops
    // at 10 and ahead is 2. A score of 0 stops at k = 1, which is 7 days behind on day 8. k ends
    // at n + 3 at the latest, however high the score.
    int k = 1;
    while (k < n + 3 && ((uint64_t)p * k * 10 / n + 5) / 10 < m) k++;
    *ahead = k - d;
    return 1;
}

uint32_t VeerPlanShare_Count(uint32_t plan, int days) {
    if (days < 1) return 100;
    // Rounded to the nearest whole point through tenths: 5000 over 31 days is 1612 tenths, which
    // gives 161. A plan of 1000 over 31 days would give 32 and is raised to the least share of
    // 100.
    uint32_t share = (uint32_t)(((uint64_t)plan * 10 / days + 5) / 10);
    return share < 100 ? 100 : share;
}

// A score of four digits or more has no room for the thumb beside it.
void VeerPlanThumb_Decide(HDC dc, uint32_t today, uint32_t share) {
    if (today >= share && Panel_Digits(today) < 4)
        VeerPlanDoneThumb_Start(dc);
    else
        VeerPlanDoneThumb_Clear(dc);
}

void VeerPlanDay_Paint(HDC dc) {
    if (gScreenSentCurr < 0 || gScreenSentCurr >= gListOneCount) return;
    int year = 0, month = 0, day = 0, days = 0;
    uint32_t today = 0, month_score = 0, plan = 3000, figures[LOON_DIET_SUMS] = {};
    VeerToday_Take(&year, &month, &day);
    LoonDietDayMark_Take(year, month, day, &today);
    LoonDietToday_Read(figures);
    LoonDietMonthMark_Take(year, month, &month_score);
    LoonPlanMonthMark_Take(&plan);
    // A month whose length cannot be found, for example because the date could not be read, counts
    // as 30 days.
    if (!FileMonthDays_Count(year, month, &days) || days < 1) days = 30;
    // Must come before the wipe below, which depends on gVeerThumbOn: with the thumb on, only the
    // part up to 196 is wiped so the thumb at 197 survives. With it off, the full width up to 224
    // is free for the score.
    VeerPlanThumb_Decide(dc, today, VeerPlanShare_Count(plan, days));
    QivCurrBack_Restore(dc, 154, 219, gVeerThumbOn ? 196 : 224, 240);
    char text[16];
    snprintf(text, sizeof text, "%lu", (unsigned long)today);
    // The right edge the big score is set against: a column of at least four 8-pixel digits plus
    // 3, so 154 + 32 + 3 = 189. At 14 pixels a digit, "25" starts at 161. "125" would start at 147
    // and is held at 154 by the line after next.
    int end = 154 + 8 * (Panel_Digits(figures[LOON_DIET_WORD]) > 4 ? Panel_Digits(figures[LOON_DIET_WORD]) : 4) + 3;
    int x = end - 14 * (int)strlen(text);
    VeerDigitBig_Paint(dc, x < 154 ? 154 : x, 219, text);
    QivCurrBack_Restore(dc, 154, 375, 208, 389);
    snprintf(text, sizeof text, "%lu", (unsigned long)month_score);
    x = Panel_Column(Panel_Digits(plan)) - DupeSystem20Text_Width(dc, text);
    DupeSystem20Text_Out(dc, x < 154 ? 154 : x, 375, text, PANEL_RED);
}

void VeerPlanToday_Paint(HDC dc, uint32_t expected) {
    QivCurrBack_Restore(dc, 158, 429, 191, 440);
    QivCurrBack_Restore(dc, 147, 456, 202, 465);
    // An expected score of 0 is how VeerPlanMonth_Paint reports that no usable date was found.
    // Both places are already wiped, so the score and the date then stay blank.
    if (expected == 0) return;
    char text[16], date[16];
    snprintf(text, sizeof text, "%lu", (unsigned long)expected);
    // Small digits are 6 pixels each, and half the width is taken off to centre the number on 174:
    // "1500" is 24 wide and starts at 162.
    int w = 6 * (int)strlen(text);
    VeerDigitSmall_Paint(dc, 174 - w / 2, 430, text);
    if (BaseGetCurr_Date(date)) VeerDigitSmall_Paint(dc, 147, 456, date);
}

void VeerPlanGauge_Paint(HDC dc, int ahead) {
    if (ahead < -31 || ahead > 31) return;
    static const int kLeft[7] = {404, 408, 414, 420, 426, 432, 438};
    static const int kRight[7] = {406, 412, 418, 424, 430, 436, 440};
    // Seven segments stand for -3 to 3 days, and larger differences show as the end values.
    // Segments 0 to a + 3 take the lower picture row: one of them at -3, four when exactly on
    // plan, all seven at 3.
    int a = ahead < -3 ? -3 : ahead > 3 ? 3 : ahead;
    for (int j = 0; j < 7; j++) {
        int x = j == 0 ? 156 : 156 + 6 * j - 2, dy = a + 3 >= j ? 8 : 0;
        VeerSprite_Draw(dc, x, 445, kLeft[j], 165 + dy, kRight[j], 169 + dy);
    }
}

void VeerPlanGuess_Paint(HDC dc, uint32_t guess, uint32_t plan) {
    QivCurrBack_Restore(dc, 154, 412, 194, 426);
    char text[16];
    snprintf(text, sizeof text, "%lu", (unsigned long)guess);
    // Set against the same right edge as the month's score in VeerPlanDay_Paint, whose width comes
    // from the plan's digits, so the figures line up. A wider number starts at 154 and runs over
    // the edge to the right.
    int x = Panel_Column(Panel_Digits(plan)) - DupeSystem16Text_Width(dc, text);
    DupeSystem16Text_Out(dc, x < 154 ? 154 : x, 412, text, PANEL_PALE);
}

void VeerPlanMonth_Paint(HDC dc) {
    int year = 0, month = 0, d = 0, n = 0, ahead = 0;
    uint32_t plan = 3000, score = 0, expected = 0, guess = 0;
    LoonPlanMonthMark_Take(&plan);
    // The checks run from left to right and end with d between 1 and n, so neither division below
    // can be by 0. If one fails, the expected score, the projection and the days ahead keep their
    // 0.
    int ok = VeerToday_Take(&year, &month, &d) && year >= 1980 && year <= 2036 && month >= 1 && month <= 12 &&
             FileMonthDays_Count(year, month, &n) && d >= 1 && d <= n;
    if (ok) {
        LoonDietMonthMark_Take(year, month, &score);
        // Both figures are rounded through tenths. With a plan of 3000 on day 8 of 30 the expected
        // score is 800. A score of 1000 by then projects to 1000 * 30 / 8 = 3750 for the whole
        // month. The 64-bit products keep large scores from overflowing.
        expected = (uint32_t)(((uint64_t)plan * d * 10 / n + 5) / 10);
        guess = (uint32_t)(((uint64_t)score * n * 10 / d + 5) / 10);
        if (!VeerPlanDays_Count(n, d, plan, score, &ahead)) ahead = 0;
    }
    VeerPlanToday_Paint(dc, expected);
    VeerPlanGauge_Paint(dc, ahead);
    VeerPlanGuess_Paint(dc, guess, plan);
}

// ---------------------------------------------------------------------------
// [SECTION] Digits and captions

int VeerDigitBig_Paint(HDC dc, int x, int y, const char* text) {
    int n = (int)strlen(text);
    if (n < 1 || n > 6) return 0;
    // The whole text is checked before the first digit is drawn, so a text with any other
    // character draws nothing at all rather than a part of it.
    for (int i = 0; i < n; i++)
        if (!isdigit((unsigned char)text[i])) return 0;
    for (int i = 0; i < n; i++) {
        int d = text[i] - '0';
        VeerSprite_Draw(dc, x + 14 * i, y, 319 + 14 * d, 180, 331 + 14 * d, 199);
    }
    return 14 * n;
}

int VeerDigitSmall_Paint(HDC dc, int x, int y, const char* text) {
    int x0 = x;
    // A digit moves on 6 pixels and a dot 3. Other characters are skipped and take no room. "12.5"
    // returns 6 + 6 + 3 + 6 = 21.
    for (const char* p = text; *p; p++) {
        if (isdigit((unsigned char)*p)) {
            int d = *p - '0';
            VeerSprite_Draw(dc, x, y, 184 + 8 * d, 122, 190 + 8 * d, 130);
            x += 6;
        } else if (*p == '.') {
            VeerSprite_Draw(dc, x, y, 264, 122, 267, 130);
            x += 3;
        }
    }
    return x - x0;
}

int VeerCaptionText_Paint(HDC dc, int x, int y, const char* text) {
    int x0 = x;
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
        // The glyph table starts at the blank, code 32, so the index below runs from 0 to 95.
        // Reading the text as unsigned bytes matters here: bytes of Chinese text come out as 128
        // or more and are skipped, instead of turning negative.
        if (*p < 32 || *p >= 128) continue;
        const VeerCaptionGlyph& g = kVeerCaptionGlyph[*p - 32];
        if (g.width <= 0) continue;
        VeerSprite_Draw(dc, x, y, g.x, VEER_SHEET_CAPTION_TOP, g.x + g.width - 1, VEER_SHEET_CAPTION_BOTTOM);
        x += g.width + 1;
    }
    return x - x0;
}

// ---------------------------------------------------------------------------
// [SECTION] The plan-done thumb

void VeerPlanDoneThumb_Paint(HDC dc) {
    if (!gVeerThumbOn) return;
    int dy = gVeerThumbFrame == 1 ? 18 : 0;
    VeerSprite_Draw(dc, 197, 222, 443, 144 + dy, 454, 160 + dy);
}

void VeerPlanDoneThumb_Start(HDC dc) {
    // VeerPlanDay_Paint reaches this on every paint while the share is met. Returning here keeps
    // the blink in step instead of restarting it each time.
    if (gVeerThumbOn) return;
    gVeerThumbFrame = 0;
    gVeerThumbOn = 1;
    VeerPlanDoneThumb_Paint(dc);
    gVeerThumbTick = Panel_Now();
}

void VeerPlanDoneThumb_Timer(HDC dc) {
    if (!gVeerThumbOn) return;
    DWORD now = Panel_Now();
    // The unsigned difference stays right when the tick count wraps round to 0.
    if (now - gVeerThumbTick <= 250) return;
    gVeerThumbFrame = !gVeerThumbFrame;
    gVeerThumbTick = now;
    VeerPlanDoneThumb_Paint(dc);
}

void VeerPlanDoneThumb_Clear(HDC dc) {
    gVeerThumbOn = 0;
    QivCurrBack_Restore(dc, 197, 222, 208, 238);
}

// ---------------------------------------------------------------------------
// [SECTION] Other panels

void VeerFeatPush_Paint(HDC dc) { VeerPushOne_Draw(dc, VEER_PUSH_FEAT); }

void VeerYawnName_Paint(HDC dc) {
    if (!gScreenVoiceBoth) return;
    char path[MAX_PATH], name[64];
    if (!VeerGnaw_Path(path)) return;
    const InclusiveRect& a = gScreenPush[VEER_PUSH_VOICE_MAIN].Rect;
    const InclusiveRect& b = gScreenPush[VEER_PUSH_VOICE_SECOND].Rect;
    if (GnawGwjmBasePara_Read(path, "正音名", name)) DupeChin11Text_Out(dc, a.left + 19, a.top + 2, name, PANEL_GREY);
    // Takes its height from the first voice's button, so both names stand on one line even if the
    // buttons differ in height.
    if (GnawGwjmBasePara_Read(path, "附音名", name)) DupeChin11Text_Out(dc, b.left + 19, a.top + 2, name, PANEL_GREY);
}

void VeerCaption_Paint(HDC dc) {
    QivCurrBack_Restore(dc, 582, 74, 703, 87);
    char path[MAX_PATH], name[MAX_PATH], text[MAX_PATH + 16];
    int volume = 0, lesson = 0;
    if (!VeerGnaw_Path(path) || !GnawSingOpus_Read(path, &volume) || !GnawSingGust_Read(path, &lesson)) return;
    snprintf(name, sizeof name, "%s", gBodyJKname);
    // The first four letters become capitals and the rest small: "abcdefg" gives "ABCDefg". With
    // volume 1 and lesson 12 the caption reads "ABCDefg 001-012".
    for (int i = 0; name[i]; i++) name[i] = (char)(i < 4 ? toupper((unsigned char)name[i]) : tolower((unsigned char)name[i]));
    snprintf(text, sizeof text, "%s %03d-%03d", name, volume, lesson);
    VeerCaptionText_Paint(dc, 583, 75, text);
}

// ---------------------------------------------------------------------------
// [SECTION] Panel groups

void VeerCurrWordPanels_Paint(HDC dc) {
    // Without a current word only the panels below are painted. They still have to run, because
    // they wipe or reset what the last word left there. VeerTape_Start relies on this after
    // setting gListTwoCurr to -1.
    if (gListTwoCurr >= 0) {
        VeerSpotMark_Paint(dc);
        VeerSpotCurr_Show(dc);
        VeerWordPeek_Show(dc);
        VeerSpellChin_Draw(dc);
        VeerLikeGauge_Paint(dc);
    }
    VeerWordDawn_Paint(dc);
    VeerWordHard_Paint(dc);
    VeerWordExam_Paint(dc);
    VeerWordNum_Draw(dc);
    VeerClock_Draw(dc);
}

void VeerSentPanels_Paint(HDC dc) {
    if (gScreenSentCurr < 0 || gScreenSentCurr >= gListOneCount) return;
    VeerSentNum_Draw(dc);
    VeerGnawSentNum_Draw(dc);
    VeerPassBar_Paint(dc);
    VeerWordRate_Paint(dc);
    VeerStepMark_Paint(dc);
    VeerBitePanel_Paint(dc);
    VeerRoundPanel_Paint(dc);
    VeerGapLabel_Paint(dc);
    VeerGapSecond_Paint(dc);
}

void VeerPlanPanels_Paint(HDC dc) {
    if (gScreenSentCurr < 0 || gScreenSentCurr >= gListOneCount) return;
    VeerPlanDay_Paint(dc);
    // VeerPlanDay_Paint does not redraw a thumb that is already on, because
    // VeerPlanDoneThumb_Start returns at once. This call puts it back when the whole screen is
    // painted anew.
    VeerPlanDoneThumb_Paint(dc);
    VeerTodayNum_Draw(dc);
    VeerPlanMonth_Draw(dc);
    VeerPlanMonth_Paint(dc);
    VeerLevelPanel_Paint(dc);
}

void VeerBookFace_Paint(HDC dc) {
    if (!DrawCurrBookFace_Show(dc, 112, 35)) return;
    VeerCaption_Paint(dc);
    VeerYawnName_Paint(dc);
    VeerGnawTitle_Draw(dc);
}

// ---------------------------------------------------------------------------
// [SECTION] The small buttons and their settings

// 1 when the held spin or step button index is due a repeat: the first 230
// ms after its press, then every 35 ms.
int VeerPushRepeat_Due(int index) {
    if (gScreenPushDown != index || !gScreenPush[index].Enabled || !gBaseMouseLeftDown) return 0;
    DWORD now = Panel_Now();
    // 0 stands for not started in both ticks. The first call that finds the button held with no
    // hold time only notes the time, and the first repeat is measured from there. Later repeats
    // are measured from the one before, in gPushRepeatTick.
    if (gPushHoldTick == 0) {
        gPushHoldTick = now;
        return 0;
    }
    if (gPushRepeatTick == 0 ? now - gPushHoldTick < DRAG_REPEAT_FIRST_MS : now - gPushRepeatTick < DRAG_REPEAT_NEXT_MS)
        return 0;
    gPushRepeatTick = now;
    // A repeat acts as the press it repeats, and may store: on a tick, the
    // copies it reads look first, and a run whose library changed does not
    // act (its next action ends it).
    BaseCopyMessage_Look();
    return BodyLook_Same();
}

int VeerPlanMark_Save(uint32_t score) {
    char text[16];
    snprintf(text, sizeof text, "%lu", (unsigned long)score);
    // The range is tested first, so a score outside 100 to 99900 is reported as a failure and
    // nothing is stored.
    return FuncFail_Flag(score >= 100 && score <= 99900 && LoonConfig_Save(VEER_PLAN_KEY, text), "VeerPlanMark_Save");
}

void VeerPlanPush_Valid(HDC dc) {
    uint32_t plan = 3000;
    LoonPlanMonthMark_Take(&plan);
    VeerPushEnable_Set(dc, 18, plan < 99900);
    VeerPushEnable_Set(dc, 19, plan >= 101);
}

void VeerPlanPush_Echo(HDC dc, int button) {
    uint32_t plan = 3000;
    LoonPlanMonthMark_Take(&plan);
    if (button == 18 && plan < 99900) plan += 100;
    else if (button == 19 && plan >= 101) plan -= 100;
    else return;
    VeerPlanMark_Save(plan);
    // The painters read the plan from the settings themselves, so they must run after the save.
    // The day's panel is among them because its share, and with it the thumb, depends on the plan.
    VeerPlanMonth_Draw(dc);
    VeerPlanPush_Valid(dc);
    VeerPlanDay_Paint(dc);
    VeerPlanMonth_Paint(dc);
    if (plan >= 99900 || plan < 101) Panel_Arrow();
}

void VeerPlanPush_Timer(HDC dc) {
    for (int b = 18; b <= 19; b++)
        if (VeerPushRepeat_Due(b)) VeerPlanPush_Echo(dc, b);
}

// A per-user number 0 to most; a text that is no number counts 0, none or
// one out of range gives the default.
static int Panel_Number(const char* key, int most, int fallback) {
    char value[LOON_CONFIG_TEXT_LEN + 1] = "";
    if (!LoonConfig_Read(key, value) || value[0] == 0) return fallback;
    char* end = nullptr;
    long n = strtol(value, &end, 10);
    // The text must be a number to its last character: "12x" gives 0. "120" with a limit of 99
    // passes this test and gets the default from the next line.
    if (end == value || *end != 0) return 0;
    return n < 0 || n > most ? fallback : (int)n;
}

int VeerGapSecond_Read(int* seconds) {
    *seconds = gTapeOn ? Panel_Number(VEER_GAP_TAPE_KEY, 99, 1) : Panel_Number(VEER_GAP_KEY, 99, 5);
    return 1;
}

int VeerGapSecond_Save(int seconds) {
    char text[8];
    snprintf(text, sizeof text, "%d", seconds);
    // The key follows gTapeOn just as in VeerGapSecond_Read, so listen-through and dictation each
    // keep their own interval. A number outside 0 to 99 is not stored.
    int ok = seconds >= 0 && seconds <= 99 && LoonConfig_Save(gTapeOn ? VEER_GAP_TAPE_KEY : VEER_GAP_KEY, text);
    return FuncFail_Flag(ok, "VeerGapSecond_Save");
}

void VeerGapPush_Valid(HDC dc) {
    int v = 0;
    VeerGapSecond_Read(&v);
    VeerPushEnable_Set(dc, 39, v < 99);
    VeerPushEnable_Set(dc, 40, v > 0);
}

void VeerGapPush_Echo(HDC dc, int button) {
    int v = 0;
    VeerGapSecond_Read(&v);
    if (button == 39 && v < 99) v++;
    else if (button == 40 && v > 0) v--;
    else return;
    VeerGapSecond_Save(v);
    VeerGapLabel_Paint(dc);
    VeerGapSecond_Paint(dc);
    VeerGapPush_Valid(dc);
    // At either limit VeerGapPush_Valid has just disabled the arrow that was pressed, so the
    // pointer over it goes back to the plain arrow.
    if (v == 99 || v == 0) Panel_Arrow();
}

void VeerGapPush_Timer(HDC dc) {
    for (int b = 39; b <= 40; b++)
        if (VeerPushRepeat_Due(b)) VeerGapPush_Echo(dc, b);
}

int VeerRound_Read(int* passes) {
    // A text that is no number comes back as 0, which is no valid count of passes, so the next
    // line raises it to 1. "12" is above 9 and gets the default of 1 directly.
    int n = Panel_Number(VEER_ROUND_KEY, 9, 1);
    *passes = n < 1 ? 1 : n;
    return 1;
}

int VeerRound_Save(int passes) {
    char text[8];
    snprintf(text, sizeof text, "%d", passes);
    return FuncFail_Flag(passes >= 1 && passes <= 9 && LoonConfig_Save(VEER_ROUND_KEY, text), "VeerRound_Save");
}

void VeerRoundPush_Valid(HDC dc) {
    int n = 1;
    VeerRound_Read(&n);
    VeerPushEnable_Set(dc, 37, n < 9);
    VeerPushEnable_Set(dc, 38, n > 1);
}

void VeerRoundPush_Echo(HDC dc, int button) {
    int n = 1;
    VeerRound_Read(&n);
    if (button == 37 && n < 9) n++;
    else if (button == 38 && n > 1) n--;
    else return;
    VeerRound_Save(n);
    VeerRoundPanel_Paint(dc);
    VeerRoundPush_Valid(dc);
    if (n == 9 || n == 1) Panel_Arrow();
}

void VeerRoundPush_Timer(HDC dc) {
    for (int b = 37; b <= 38; b++)
        if (VeerPushRepeat_Due(b)) VeerRoundPush_Echo(dc, b);
}

void VeerYawnPush_Echo(HDC dc, int button) {
    // Expects the button's On to be set already for the press, and does nothing when it is off.
    // The chosen voice is then disabled and the other enabled, so a voice can be left only by
    // choosing the other one.
    if (!gScreenPush[button].On) return;
    int other = button == VEER_PUSH_VOICE_MAIN ? VEER_PUSH_VOICE_SECOND : VEER_PUSH_VOICE_MAIN;
    gScreenPush[button].Enabled = 0;
    VeerPushOne_Draw(dc, button);
    if (gScreenPush[other].On) {
        gScreenPush[other].On = 0;
        gScreenPush[other].Enabled = 1;
        VeerPushOne_Draw(dc, other);
    }
    Panel_Arrow();
    LoonYardVeerYawn_Save(button == VEER_PUSH_VOICE_MAIN ? "Z" : "F");
    // The speed, the clip and the read button all go by which voice is On, so they come after the
    // switch. The old voice is stopped first. In listen-through no sentence is started here:
    // VeerReplay_Timer brings the next one.
    VeerWordRate_Paint(dc);
    VeerPlay_Stop(dc);
    if (!gTapeOn) VeerPlaySentWest_Wave(gScreenSentCurr);
    VeerReadPush_Valid(dc);
}

void VeerChinYawnPush_Echo(HDC dc) {
    int on = gScreenPush[VEER_PUSH_CHIN_VOICE].On;
    if (on) {
        VeerPlaySentChin_Wave();
        VeerPushOne_Draw(dc, VEER_PUSH_READ);
    } else if (gPlayClipBusy && gPlayClipKind == PLAY_KIND_VOICE3) {
        VeerPlay_Stop(dc);
    }
    // Turning the switch off stops a clip only when it is the translation, so an English sentence
    // goes on sounding. The choice is stored either way.
    LoonConfig_Save("[逆向译音打开]", on ? "On" : "Off");
}

void VeerWordYawnPush_Echo(HDC dc) {
    int on = gScreenPush[VEER_PUSH_WORD_VOICE].On;
    if (on) VeerPlayCurrWord_Wave(dc);
    LoonConfig_Save("[逆向词音打开]", on ? "On" : "Off");
}

void VeerFeatPush_Echo(HWND wnd) {
    if (!gFeatOpen) Feat_Start(wnd);
}
