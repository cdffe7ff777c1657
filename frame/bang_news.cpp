// Report card panel.
#include "frame/bang_news.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/host_frame.h"
#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "library/dogs_jkname.h"
#include "library/gnaw_face.h"
#include "library/gnaw_upgrade.h"
#include "records/dawn_level.h"
#include "records/gate_window.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_yard.h"
#include "records/feat_window.h"
#include "core/ui/base_draw.h"
#include "core/base_sys.h"
#include "core/dogs_conf.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/ui/sys_util.h"
#include "core/text.h"
#include "records/loon_config.h"
#include "records/loon_user.h"

// Turns study figures into a small sliding card on the home screen. BangDate_Init works the
// figures out and saves them as setting texts; BangNews_Paint reads those texts back and hands
// them to one drawing method per line of the card. Each of these first puts back its strip of the
// panel's background, so a line can be redrawn alone. gBangOpen decides between panel and tab for
// painting, buttons and slides alike, and BangPush_Valid has to follow each change of it.
int gBangOpen = 0;

#define BANG_LABEL RGB(25, 25, 25)
#define BANG_RED RGB(166, 0, 0)
#define BANG_NAME RGB(204, 204, 204)
#define BANG_LEVEL_MOST 14646u  // the syllabus holds that many words

// Panel and closed tab (inclusive).
#define BANG_PANEL_L 524
#define BANG_PANEL_T 392
#define BANG_PANEL_R 783
#define BANG_PANEL_B 487
#define BANG_TAB_L 698
#define BANG_TAB_T 481
#define BANG_TAB_R 783
#define BANG_TAB_B 500

// The order must match the enum below, which indexes this table. The key of the stars is kept
// apart: BangNews_Paint refuses to draw the open panel when a key listed here has an empty text,
// while missing stars only leave their place blank.
static const char* const gBangKeys[] = {"[成绩单段位词数]", "[成绩单段位数]", "[成绩单段位强弱]",
                                        "[成绩单水平描述]", "[成绩单总用时]", "[成绩单总逆向写词]",
                                        "[成绩单啃完书数]", "[成绩单啃完遍数]", "[成绩单本月得分]"};
enum { BANG_COUNT, BANG_LEVEL, BANG_FACE, BANG_LEVEL_NAME, BANG_TIME, BANG_WORDS, BANG_BOOKS, BANG_PASSES,
       BANG_SCORE, BANG_KEYS };

static int BangHome_Test() { return gHostCurrScreen == QIV_SCREEN_HOME; }

// The format must hold a single conversion, for an unsigned long.
static int BangKey_Save(const char* key, const char* format, unsigned long value) {
    char text[32];
    snprintf(text, sizeof text, format, value);
    return LoonConfig_Save(key, text);
}

// The bands run from high to low and the first one reached wins: 4286 misses 5000, meets 3000 and
// gives two full stars. The band of 0 ends the search for every value. Each text is five two-byte
// characters, hence 11 bytes with the end byte.
void BangStar_Text(uint32_t p, char* stars) {
    static const struct {
        uint32_t least;
        const char* stars;
    } bands[] = {{24000, "★★★★★"}, {20000, "★★★★☆"}, {12000, "★★★★□"}, {10000, "★★★☆□"},
                 {6000, "★★★□□"},  {5000, "★★☆□□"},  {3000, "★★□□□"},  {2500, "★☆□□□"},
                 {1500, "★□□□□"},  {1, "☆□□□□"},     {0, "□□□□□"}};
    for (const auto& band : bands)
        if (p >= band.least) {
            strcpy(stars, band.stars);
            return;
        }
}

// The thousandths are padded to three digits, so 3050 gives "3.050" and BangNewsDuanLevel_Show can
// split the text by its length alone. The highest count gives "14.646", 7 bytes with the end byte.
int BangLevel_Text(uint32_t count, char* level) {
    level[0] = 0;
    if (count > BANG_LEVEL_MOST) return 0;
    snprintf(level, 8, "%lu.%03lu", (unsigned long)(count / 1000), (unsigned long)(count % 1000));
    return 1;
}

int BangMonthMarkAssi_Take(uint32_t* score, char* stars) {
    *score = 0;
    stars[0] = 0;
    char date[16] = "";
    BaseGetCurr_Date(date);
    // The parts are read by position, the month from offset 5 and the day from 8. A part that is
    // not a number becomes 0, which the range checks below refuse.
    int year = atoi(date), month = atoi(date + 5), day = atoi(date + 8), days = 0;
    int ok = year >= 1980 && year <= 2036 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
             FileMonthDays_Count(year, month, &days) && days >= 1 && days <= 31 && day <= days;
    uint32_t s = 0;
    ok = ok && LoonDietMonthMark_Take(year, month, &s);
    if (ok) {
        // Projects the score so far onto the whole month, rounding through one extra decimal: 1000
        // points by day 7 of 30 give 300000 / 7 = 42857, then (42857 + 5) / 10 = 4286. The checks
        // above keep day at 1 or more, so the division is defined.
        uint32_t p = ((s * (uint32_t)days * 10) / (uint32_t)day + 5) / 10;
        *score = s;
        BangStar_Text(p, stars);
    }
    FuncFail_Report(ok, "BangMonthMarkAssi_Take");
    return ok;
}

// Each step runs only while those before it succeeded. Texts saved before a failure stay saved, so
// the settings can then hold new and old figures side by side.
int BangDate_Init() {
    int ok = BangHome_Test() && gLoonUserFile[0] != 0;
    uint32_t score = 0;
    char stars[16] = "";
    ok = ok && BangMonthMarkAssi_Take(&score, stars) && BangKey_Save("[成绩单本月得分]", "%lu", score) &&
         LoonConfig_Save("[成绩单刻苦指数]", stars);
    int books = 0, passes = 0;
    ok = ok && LoonRushOverBook_Take(&books, &passes) &&
         BangKey_Save(gBangKeys[BANG_BOOKS], "%lu", (unsigned long)books) &&
         BangKey_Save(gBangKeys[BANG_PASSES], "%lu", (unsigned long)passes);
    uint32_t sums[6] = {};
    ok = ok && LoonDietBang_Read(0, 0, 0, sums) && BangKey_Save(gBangKeys[BANG_TIME], "%lu", sums[0]) &&
         BangKey_Save(gBangKeys[BANG_WORDS], "%lu", sums[3]);
    char text[32] = "";
    uint32_t count = 0;
    ok = ok && LoonConfig_Read(gBangKeys[BANG_COUNT], text);
    // A stored count is taken as it stands; the words are counted, and the result stored, only
    // when the text is empty. A change in the mastered words therefore shows here only once this
    // setting is rewritten or emptied.
    if (ok && text[0] != 0) {
        count = (uint32_t)strtoul(text, nullptr, 10);
    } else if (ok) {
        ok = DawnLoonHold_Count(&count) && BangKey_Save(gBangKeys[BANG_COUNT], "%lu", count);
    }
    char level[8] = "";
    // The BANG_FACE text is not drawn by BangNews_Paint, but it must not be empty, or the open
    // panel is not painted.
    ok = ok && BangLevel_Text(count, level) && LoonConfig_Save(gBangKeys[BANG_LEVEL], level) &&
         LoonConfig_Save(gBangKeys[BANG_FACE], "面");
    char name[32] = "";
    ok = ok && DawnLevel_Name(count, name) && LoonConfig_Save(gBangKeys[BANG_LEVEL_NAME], name);
    FuncFail_Report(ok, "BangDate_Init");
    return ok;
}

int BangNewsFirst_Init() {
    if (!BangHome_Test()) return 0;
    if (!BangDate_Init()) {
        FuncFail_Report(0, "BangNewsFirst_Init");
        return 0;
    }
    gBangOpen = 1;
    char value[32] = "";
    LoonConfig_Read("[成绩单开闭]", value);
    // Only the exact text "Off" closes the card; anything else, an empty text included, leaves it
    // open.
    if (strcmp(value, "Off") == 0) gBangOpen = 0;
    BangPush_Valid();
    FuncFail_Report(1, "BangNewsFirst_Init");
    return 1;
}

// The open panel's picture lies in the sprite sheet at 2, 286 and on the screen at 524, 392, so
// taking off 522 and 106 finds the matching background. The area must lie within the panel.
int BangBack_Restore(HDC dc, int left, int top, int right, int bottom) {
    BaseDrawBmpPart_Out(dc, gHostSpriteBmp, left, top, left - 522, top - 106, right - 522, bottom - 106);
    return 1;
}

// Returns the width drawn, 14 a digit less the last gap: 40 for "523". A text that is empty or
// longer than 5 draws nothing and gives 0; a wrong character leaves a gap and also makes the
// result 0.
int BangTempBigRed_Out(HDC dc, int x, int y, const char* digits) {
    int length = (int)strlen(digits);
    if (length < 1 || length > 5) return 0;
    int all = 1;
    for (int i = 0; i < length; i++) {
        if (digits[i] < '0' || digits[i] > '9') {
            all = 0;
            continue;
        }
        int d = digits[i] - '0';
        // The digit picks the column and its place in the number picks the row of the sheet: a 2
        // in second place comes from 291, 310 and lands at x + 14.
        BaseDrawBmpPart_Out(dc, gHostSpriteBmp, x + 14 * i, y, 263 + 14 * d, 289 + 21 * i, 275 + 14 * d,
                            308 + 21 * i);
    }
    return all ? 14 * length - 2 : 0;
}

int BangNewsName_Show(HDC dc) {
    if (!BangHome_Test() || !gBangOpen || gLoonUserFile[0] == 0) return 0;
    BangBack_Restore(dc, 626, 397, 756, 413);
    char name[64] = "";
    if (!DogsVcfgEntry_Take(DOGS_VCFG_LOGIN_NAME, name)) return 0;
    TextTailBlank_Cut(name);
    int latin = 1;
    // A single byte above 160 marks the name as Chinese text, and the whole name is then drawn in
    // the Chinese font.
    for (const char* c = name; *c; c++)
        if ((unsigned char)*c > 160) latin = 0;
    if (latin) {
        // The name ends at 726, so a cut to 100 pixels keeps it from starting left of 626, the
        // edge of the strip restored above.
        DupeRoman17TText_Cut(name, 100, dc);
        int width = DupeRoman17TText_Width(dc, name);
        DupeRoman17TText_Out(dc, 726 - width, 396, name, BANG_NAME);
    } else {
        int width = DupeChin11Text_Width(dc, name);
        DupeChin11Text_Out(dc, 726 - width, 399, name, BANG_NAME);
    }
    DupeChin11Text_Out(dc, 728, 399, "同学", BANG_NAME);
    return 1;
}

int BangNewsMonthMark_Show(HDC dc, const char* score) {
    if (!BangHome_Test() || !gBangOpen) return 0;
    // This strip also covers the cells of the stars, 716 to 771, so the stars must be drawn after
    // the score.
    BangBack_Restore(dc, 538, 419, 772, 439);
    DupeChin11Text_Out(dc, 539, 427, "本月得分", BANG_LABEL);
    DupeRoman17TText_Out(dc, 587, 424, ":", BANG_LABEL);
    DupeChin11Text_Out(dc, 663, 427, "刻苦指数", BANG_LABEL);
    DupeRoman17TText_Out(dc, 711, 424, ":", BANG_LABEL);
    return BangTempBigRed_Out(dc, 592, 419, score) > 0;
}

int BangNewsAssiStar_Show(HDC dc, const char* stars) {
    // Five two-byte characters make 10 bytes; an empty or shorter text draws no star at all.
    if (!BangHome_Test() || !gBangOpen || strlen(stars) != 10) return 0;
    BangBack_Restore(dc, 716, 425, 771, 438);
    int ok = 1;
    for (int i = 0; i < 5; i++) {
        int look;
        if (strncmp(stars + 2 * i, "★", 2) == 0)
            look = 0;
        else if (strncmp(stars + 2 * i, "☆", 2) == 0)
            look = 13;
        else if (strncmp(stars + 2 * i, "□", 2) == 0)
            look = 26;
        else {
            ok = 0;
            continue;
        }
        // The place picks the column and the kind of star the row, 13 pixels apart. An unknown
        // character is skipped above, and the other stars are still drawn.
        BaseDrawBmpPart_Out(dc, gHostSpriteBmp, 717 + 11 * i, 426, 35 + 11 * i, 438 + look, 44 + 11 * i, 449 + look);
    }
    return ok;
}

// One label of the books and time line at x, which moves past it.
static void BangLabel_Out(HDC dc, int* x, const char* text) { *x += DupeChin11Text_Out(dc, *x, 449, text, BANG_LABEL); }

static void BangSmall_Out(HDC dc, int* x, const char* text) {
    *x += DupeSystem16Text_Out(dc, *x, 448, text, BANG_LABEL) + 1;
}

// Pieces are laid from left to right, each moving x by its own width, so the line needs no fixed
// columns.
int BangNewsBookTime_Show(HDC dc, uint32_t books, uint32_t passes, uint32_t t, uint32_t w) {
    if (!BangHome_Test() || !gBangOpen) return 0;
    BangBack_Restore(dc, 538, 447, 782, 460);
    int x = 539;
    char text[32];
    BangLabel_Out(dc, &x, "啃完");
    snprintf(text, sizeof text, "%lu", (unsigned long)books);
    x += DupeSystem20Text_Out(dc, x, 447, text, BANG_RED) + 1;
    BangLabel_Out(dc, &x, "本书");
    snprintf(text, sizeof text, "%lu", (unsigned long)passes);
    BangSmall_Out(dc, &x, text);
    BangLabel_Out(dc, &x, "遍，");
    x -= 3;
    const char* unit;
    // Times are cut, not rounded: 3599 seconds show 59 minutes, 5400 show 1.5 hours (1800 / 360 =
    // 5), and from 36000 the decimal is dropped.
    if (t < 3600) {
        snprintf(text, sizeof text, "%lu", (unsigned long)(t / 60));
        unit = "分钟";
    } else if (t < 36000) {
        snprintf(text, sizeof text, "%lu.%01lu", (unsigned long)(t / 3600), (unsigned long)((t % 3600) / 360));
        unit = "小时";
    } else {
        snprintf(text, sizeof text, "%lu", (unsigned long)(t / 3600));
        unit = "小时";
    }
    BangSmall_Out(dc, &x, text);
    BangLabel_Out(dc, &x, unit);
    // From 1000 hours or 10000000 words on, a number takes four digits, and the label gives up one
    // character for it.
    BangLabel_Out(dc, &x, t >= 3600000u || w >= 10000000u ? "听写" : "听写了");
    // Words follow the same pattern in units of ten thousand: 12345 shows 1.2, and 100000 shows a
    // plain 10.
    if (w < 10000) {
        snprintf(text, sizeof text, "%lu", (unsigned long)w);
        unit = "词";
    } else if (w < 100000) {
        snprintf(text, sizeof text, "%lu.%01lu", (unsigned long)(w / 10000), (unsigned long)((w % 10000) / 1000));
        unit = "万词";
    } else {
        snprintf(text, sizeof text, "%lu", (unsigned long)(w / 10000));
        unit = "万词";
    }
    BangSmall_Out(dc, &x, text);
    BangLabel_Out(dc, &x, unit);
    return 1;
}

// Levels of 10 and more carry one more digit before the point: everything
// after it moves right by that digit's width.
int BangNewsDuanLevel_Show(HDC dc, const char* level, const char* name) {
    if (!BangHome_Test() || !gBangOpen) return 0;
    BangBack_Restore(dc, 538, 465, 699, 478);
    int length = (int)strlen(level);
    if (length != 5 && length != 6) return 0;
    // Three digits always follow the point, so "3.250" splits into "3.", a large 2 and a small
    // "50", and "12.345" into "12.", 3 and "45".
    int head = length - 3;  // digits and point
    char part[8];
    memcpy(part, level, head);
    part[head] = 0;
    // The added leading digit can only be a 1, as BangLevel_Text stops at 14.646; hence the width
    // of "1".
    int shift = length == 6 ? DupeSystem20Text_Width(dc, "1") : 0;
    DupeChin11Text_Out(dc, 539, 467, "水平", BANG_LABEL);
    DupeRoman17TText_Out(dc, 563, 464, ":", BANG_LABEL);
    DupeSystem20Text_Out(dc, 568, 465, part, BANG_RED);
    char tenth[2] = {level[head], 0};
    DupeSystem20Text_Out(dc, 582 + shift, 465, tenth, BANG_RED);
    DupeSystem16Text_Out(dc, 592 + shift, 466, level + head + 1, BANG_LABEL);
    DupeChin11Text_Out(dc, 609 + shift, 467, "段", BANG_LABEL);
    int x = 618 + shift;
    x += DupeChin11Text_Out(dc, x, 467, "（", BANG_LABEL) - 1;
    x += DupeChin11Text_Out(dc, x, 467, name, BANG_LABEL) - 1;
    DupeChin11Text_Out(dc, x, 467, "）", BANG_LABEL);
    return 1;
}

int BangNews_Paint(HDC dc) {
    if (!BangHome_Test()) return 0;
    if (!gBangOpen) {
        // Panel and tab overlap in rows 481 to 487, so the background of the one going away is
        // restored before the other is drawn, here and in the open case below.
        QivCurrBack_Restore(dc, BANG_PANEL_L, BANG_PANEL_T, BANG_PANEL_R, BANG_PANEL_B);
        BaseDrawBmpPart_Out(dc, gHostSpriteBmp, BANG_TAB_L, BANG_TAB_T, 2, 383, 87, 402);
        BangPush_Show(dc, 2, 1);
        return 1;
    }
    char values[BANG_KEYS][32] = {};
    // All figures are read before anything is drawn: one missing text returns 0 and leaves the
    // screen as it was.
    for (int i = 0; i < BANG_KEYS; i++)
        if (!LoonConfig_Read(gBangKeys[i], values[i]) || values[i][0] == 0) return 0;
    char stars[32] = "";
    LoonConfig_Read("[成绩单刻苦指数]", stars);
    QivCurrBack_Restore(dc, BANG_TAB_L, BANG_TAB_T, BANG_TAB_R, BANG_TAB_B);
    BaseDrawBmpPart_Out(dc, gHostSpriteBmp, BANG_PANEL_L, BANG_PANEL_T, 2, 286, 261, 381);
    BangNewsName_Show(dc);
    BangNewsMonthMark_Show(dc, values[BANG_SCORE]);
    BangNewsAssiStar_Show(dc, stars);
    BangNewsBookTime_Show(dc, strtoul(values[BANG_BOOKS], nullptr, 10), strtoul(values[BANG_PASSES], nullptr, 10),
                          strtoul(values[BANG_TIME], nullptr, 10), strtoul(values[BANG_WORDS], nullptr, 10));
    BangNewsDuanLevel_Show(dc, values[BANG_LEVEL], values[BANG_LEVEL_NAME]);
    BangPush_Show(dc, 3, 1);
    return 1;
}

// The sizes must equal the sprites cut in BangPush_Draw, 17 by 16 for the first two buttons and 32
// by 13 for the third, because only left and top are used there.
int BangPushRect_Init() {
    gScreenPush[1].Rect = {761, 396, 777, 411};
    gScreenPush[2].Rect = {761, 484, 777, 499};
    gScreenPush[3].Rect = {738, 466, 769, 478};
    gScreenPush[3].On = 0;
    gScreenPush[7].Enabled = 0;
    BangPush_Valid();
    return 1;
}

// Buttons 1 and 2 take turns with gBangOpen, and the third also waits for the results window to be
// closed. Call this after changing gBangOpen or gFeatOpen, or clicks and picture disagree.
int BangPush_Valid() {
    if (!BangHome_Test()) return 0;
    gScreenPush[1].Enabled = gBangOpen;
    gScreenPush[2].Enabled = !gBangOpen;
    gScreenPush[3].Enabled = gBangOpen && !gFeatOpen;
    for (int i = 4; i <= 6; i++) gScreenPush[i].Enabled = 0;
    return 1;
}

// One of the three buttons in its look of now; 1 also when it is not shown
// in this state (the close button on the tab, the other two on the panel).
static int BangPush_Draw(HDC dc, int entry) {
    const ScreenPush& push = gScreenPush[entry];
    const InclusiveRect& r = push.Rect;
    if (entry == 1 || entry == 2) {
        if ((entry == 1) != (gBangOpen == 1)) return 1;
        int shift = push.Up != 1 ? 36 : (push.On == 1 ? 18 : 0);
        int top = entry == 1 ? 404 : 421;
        return BaseDrawBmpPart_Out(dc, gHostSpriteBmp, r.left, r.top, 35 + shift, top, 51 + shift, top + 15);
    }
    if (!gBangOpen) return 1;
    // A disabled button looks so whatever its other states, and Up other than 1 goes before On.
    // The looks lie 14 rows apart, so the disabled one starts at row 446.
    int down = !push.Enabled ? 42 : (push.Up != 1 ? 28 : (push.On == 1 ? 14 : 0));
    return BaseDrawBmpPart_Out(dc, gHostSpriteBmp, r.left, r.top, 2, 404 + down, 33, 416 + down);
}

// Every call draws all three buttons: the painter of the open panel names
// only the results button, and the close button must come with it.
int BangPush_Show(HDC dc, int entry, int up) {
    if (!BangHome_Test() || entry < 1 || entry >= gScreenPushCount) return 0;
    gScreenPush[entry].Up = up;
    int ok = 1;
    for (int shown = 1; shown <= 3 && shown < gScreenPushCount; shown++) ok = BangPush_Draw(dc, shown) && ok;
    return ok;
}

void BangPush_Echo(HWND wnd, HDC dc, int entry) {
    if (entry == 1 || entry == 2) {
        if (entry == 1)
            BangNewsShut_Slide(dc);
        else
            BangNewsOpen_Slide(dc);
        // The slide has already switched gBangOpen, so the new state is stored, for
        // BangNewsFirst_Init to read.
        LoonConfig_Save("[成绩单开闭]", gBangOpen ? "On" : "Off");
    } else if (entry == 3) {
        BangFeatPush_Echo(wnd, dc);
    }
}

int BangNewsOpen_Slide(HDC dc) {
    if (gBangOpen) return 0;
    QivCurrBack_Restore(dc, BANG_TAB_L, BANG_TAB_T, BANG_TAB_R, BANG_TAB_B);
    for (int i = 0; i < 10; i++) {
        // The picture grows from the bottom right corner, from 100 by 15 to 235 by 87. Each frame
        // covers the one before, so no background is restored between them; BangNews_Paint then
        // draws the full size.
        int w = 100 + 15 * i, h = 15 + 8 * i;
        BaseDrawBmpPart_Out(dc, gHostSpriteBmp, BANG_PANEL_R - w, BANG_PANEL_B - h, 2, 286, 2 + w, 286 + h);
        SysWait_Tick(6);
    }
    gBangOpen = 1;
    BangPush_Valid();
    BangNews_Paint(dc);
    return 1;
}

int BangNewsShut_Slide(HDC dc) {
    if (!gBangOpen) return 0;
    for (int i = 0; i < 10; i++) {
        int w = 244 - 15 * i, h = 87 - 8 * i;
        // The frames shrink here, so the whole panel area is restored before each one, or the
        // edges of the larger frame would remain.
        QivCurrBack_Restore(dc, BANG_PANEL_L, BANG_PANEL_T, BANG_PANEL_R, BANG_PANEL_B);
        BaseDrawBmpPart_Out(dc, gHostSpriteBmp, BANG_PANEL_R - w, BANG_PANEL_B - h, 2, 286, 2 + w, 286 + h);
        SysWait_Tick(5);
    }
    QivCurrBack_Restore(dc, BANG_PANEL_L, BANG_PANEL_T, BANG_PANEL_R, BANG_PANEL_B);
    // The flag changes before the two calls below, since both read it to choose the tab.
    gBangOpen = 0;
    BangPush_Valid();
    BangNews_Paint(dc);
    return 1;
}

int BangFeatPush_Echo(HWND wnd, HDC dc) {
    if (gFeatOpen) return 1;
    // The button is drawn disabled before the window is asked for, and stays so until
    // BangPush_Valid runs with gFeatOpen at 0.
    gScreenPush[3].Enabled = 0;
    BangPush_Show(dc, 3, 1);
    int ok = HostRoofPush_Up(wnd, dc, 1);
    FuncFail_Report(ok, "BangFeatPush_Echo");
    return ok;
}
