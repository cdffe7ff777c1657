// Status panels and the study clock of the dictation screen.
#include "screens/dictation/veer_clock.h"

#include <cstdio>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/file/base_copy.h"
#include "core/base_sys.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "library/gnaw_para.h"
#include "platform/win_file.h"
#include "records/loon_diet.h"
#include "records/loon_maint.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"
#include "screens/dictation/veer_flow.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_yard.h"

// Draws the status panels of the dictation screen and keeps the study clock. A panel restores its
// box from the background before it writes, so a short text leaves nothing of a longer one behind.
// The clock's time is gVeerClockTotal plus, while it runs, the ticks since gVeerClockStart.
// VeerClock_Init loads the stored seconds, VeerClock_Start marks the tick, VeerClock_Timer turns
// the day and redraws what changed, and VeerClock_Stop adds the run to the total and stores it.
// Both the timer and the stop turn the day before they use the total.
int gVeerClockOn = 0, gVeerClockColon = 1, gVeerClockMinutes = 0;
uint32_t gVeerClockTotal = 0, gVeerClockStart = 0, gVeerRushStart = 0;
char gVeerClockDay[LOON_DATE_LEN + 1] = "";

#define CLOCK_GREY RGB(64, 64, 64)
#define CLOCK_BLACK RGB(0, 0, 0)
#define CLOCK_MOST_MINUTES 599
// The hint line's box; the ways on of a done sentence start right of x 413.
#define CLOCK_HINT_LEFT 272
#define CLOCK_HINT_TOP 541
#define CLOCK_HINT_RIGHT 543
#define CLOCK_HINT_NARROW 413
#define CLOCK_HINT_BOTTOM 559

static DWORD Clock_Now() {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    return now;
}

// A number right-aligned to the figure column of width digits (at least 4).
static void Clock_Figure(HDC dc, int digits, int y, uint32_t n) {
    char text[16];
    snprintf(text, sizeof text, "%lu", (unsigned long)n);
    // Three digits end the column at 154 + 8 * 4 = 186, five at 194, the right edge of the boxes
    // the callers restore.
    int right = 154 + 8 * (digits > 4 ? digits : 4);
    DupeSystem16Text_Out(dc, right - DupeSystem16Text_Width(dc, text), y, text, CLOCK_BLACK);
}

// A title cut to 318 pixels, "..." after it when it was cut.
static void Clock_Title(char* text, int chinese, HDC dc) {
    // The cut works in place, so a shorter length afterwards is the sign that something was
    // dropped. The callers' buffers have 8 bytes to spare, which hold the dots and the final zero.
    size_t before = strlen(text);
    if (chinese)
        DupeChin11Text_Cut(text, 318, dc);
    else
        DupeFontText_Cut(text, 318, dc, "System20");
    if (strlen(text) < before) strcat(text, "...");
}

int VeerGnawTitle_Draw(HDC dc) {
    QivCurrBack_Restore(dc, 250, 47, 581, 81);
    char path[MAX_PATH], english[GNAW_PARA_VALUE_MAX + 8], chinese[GNAW_PARA_VALUE_MAX + 8];
    // The reads stop at the first failure. The old titles are already wiped by then, so a failure
    // leaves the box empty rather than showing another library's titles.
    int ok = VeerGnaw_Path(path) && GnawGwjmBasePara_Read(path, "英文标题", english) &&
             GnawGwjmBasePara_Read(path, "中文标题", chinese);
    if (ok) {
        Clock_Title(english, 0, dc);
        DupeSystem20Text_Out(dc, 251, 48, english, CLOCK_GREY);
        Clock_Title(chinese, 1, dc);
        DupeChin11Text_Out(dc, 253, 69, chinese, CLOCK_GREY);
    }
    return FuncFail_Flag(ok, "VeerGnawTitle_Draw");
}

int VeerGnawSentNum_Draw(HDC dc) {
    QivCurrBack_Restore(dc, 327, 95, 377, 107);
    // An empty list leaves the box blank and gives 0.
    if (gListOneCount <= 0) return 0;
    char text[16];
    snprintf(text, sizeof text, "1-%d", gListOneCount);
    int x = 327 + DupeChin11Text_Out(dc, 327, 95, "(", CLOCK_GREY);
    x += DupeChin11Text_Out(dc, x, 96, text, CLOCK_GREY);
    DupeChin11Text_Out(dc, x, 95, ")", CLOCK_GREY);
    return 1;
}

int VeerPlanMonth_Draw(HDC dc) {
    QivCurrBack_Restore(dc, 154, 394, 194, 408);
    uint32_t plan = 0;
    int ok = LoonPlanMonthMark_Take(&plan);
    if (ok) {
        // The number's own length sets the column here, so this figure need not line up with those
        // of today's panel.
        char text[16];
        snprintf(text, sizeof text, "%lu", (unsigned long)plan);
        Clock_Figure(dc, (int)strlen(text), 394, plan);
    }
    return FuncFail_Flag(ok, "VeerPlanMonth_Draw");
}

int VeerWordNum_Draw(HDC dc) {
    QivCurrBack_Restore(dc, 283, 499, 384, 515);
    char text[16] = "-";
    // gListTwoCurr counts from 0 and is negative without a current word. With 4 there, 12 in
    // gListThreeCount and 3 from VeerWordFinish_Get, the panel reads 5 (1-12)/3; with no current
    // word the 5 is a dash.
    if (gListTwoCurr >= 0) snprintf(text, sizeof text, "%d", gListTwoCurr + 1);
    int x = 284 + DupeSystem16Text_Out(dc, 284, 500, text, CLOCK_BLACK);
    if (gListThreeCount <= 0) return 1;
    int right = 0;
    VeerWordFinish_Get(&right);
    x += 3;
    x += DupeChin11Text_Out(dc, x, 501, "(", CLOCK_GREY);
    snprintf(text, sizeof text, "1-%d", gListThreeCount);
    x += DupeChin11Text_Out(dc, x, 502, text, CLOCK_GREY);
    x += DupeChin11Text_Out(dc, x, 501, ")/", CLOCK_GREY);
    snprintf(text, sizeof text, "%d", right);
    DupeChin11Text_Out(dc, x, 502, text, CLOCK_GREY);
    return 1;
}

int VeerTodayNum_Draw(HDC dc) {
    if (gScreenSentCurr < 0 || gScreenSentCurr >= gListOneCount) return 0;
    uint32_t values[LOON_DIET_SUMS] = {};
    // The figures are read before the box is restored, so a failed read leaves the old ones
    // standing.
    int ok = LoonDietToday_Read(values);
    if (ok) {
        QivCurrBack_Restore(dc, 154, 244, 194, 330);
        static const int kOrder[5] = {LOON_DIET_WORD, LOON_DIET_NEW_WORD, LOON_DIET_DAWN, LOON_DIET_SENT,
                                      LOON_DIET_NEW_SENT};
        char first[16];
        snprintf(first, sizeof first, "%lu", (unsigned long)values[kOrder[0]]);
        // The first figure's length sets the column for all five rows, which keeps them
        // right-aligned to one edge. The rows lie 18 pixels apart, from y 244 to 316.
        for (int i = 0; i < 5; i++) Clock_Figure(dc, (int)strlen(first), 244 + 18 * i, values[kOrder[i]]);
    }
    return FuncFail_Flag(ok, "VeerTodayNum_Draw");
}

// Blanks and control characters are trimmed at both ends. The bytes are compared as unsigned,
// because as signed chars those of Chinese text would be negative and be trimmed too.
int VeerHint_Set(HDC dc, const char* text) {
    size_t n = strlen(text);
    while (n > 0 && (unsigned char)text[n - 1] <= ' ') n--;
    while (n > 0 && (unsigned char)*text <= ' ') text++, n--;
    if (n >= VEER_HINT_SIZE) return FuncFail_Flag(0, "VeerHint_Set");
    // memmove allows text to point into gVeerHintText itself, where trimming at the front makes
    // source and target overlap.
    memmove(gVeerHintText, text, n);
    gVeerHintText[n] = 0;
    return VeerHint_Draw(dc);
}

void VeerHintAll_Erase(HDC dc) {
    QivCurrBack_Restore(dc, CLOCK_HINT_LEFT, CLOCK_HINT_TOP, CLOCK_HINT_RIGHT, CLOCK_HINT_BOTTOM);
}

int VeerHint_Draw(HDC dc) {
    int narrow = gVeerSentDone && !gTapeOn;
    QivCurrBack_Restore(dc, CLOCK_HINT_LEFT, CLOCK_HINT_TOP, narrow ? CLOCK_HINT_NARROW : CLOCK_HINT_RIGHT,
                        CLOCK_HINT_BOTTOM);
    char text[VEER_HINT_SIZE];
    // The cut shortens its text in place, so it works on a copy and the kept hint stays whole for
    // the next drawing.
    snprintf(text, sizeof text, "%s", gVeerHintText);
    if (text[0] == 0) return 1;
    int chinese = 0;
    // A single byte above 160 puts the whole line into the Chinese font; without one it is drawn
    // in System20.
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) chinese |= *p > 160;
    if (chinese) {
        DupeChin13Text_Cut(text, 270, dc);
        DupeChin13Text_Out(dc, 273, 542, text, CLOCK_GREY);
    } else {
        DupeFontText_Cut(text, 270, dc, "System20");
        DupeSystem20Text_Out(dc, 273, 541, text, CLOCK_GREY);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The study clock

static const int kClockX[5] = {154, 164, 169, 178, 188};

// Places 0 to 4 are hour, colon, two minute digits and the minute mark. Digit 3, for example,
// comes from x 100 to 108 of the sprite sheet. A character not handled by name draws the blank,
// which is as wide as the colon and so wipes it.
void VeerClockChar_Draw(HDC dc, int place, char character) {
    if (place < 0 || place > 4) return;
    int x = kClockX[place];
    if (character >= '0' && character <= '9') {
        int d = character - '0';
        VeerSprite_Draw(dc, x, 334, 70 + 10 * d, 122, 78 + 10 * d, 134);
    } else if (character == ':') {
        VeerSprite_Draw(dc, x, 334, 170, 122, 173, 134);
    } else if (character == '\'') {
        VeerSprite_Draw(dc, x, 334, 180, 122, 182, 134);
    } else {
        VeerSprite_Draw(dc, x, 334, 175, 122, 178, 134);
    }
}

void VeerClock_Draw(HDC dc) {
    // The limit of 599 minutes, 9:59, keeps the hour to one digit. The face then has exactly five
    // characters with the colon at index 1; 125 minutes give 2:05'.
    if (gVeerClockMinutes > CLOCK_MOST_MINUTES) gVeerClockMinutes = CLOCK_MOST_MINUTES;
    char face[16];
    snprintf(face, sizeof face, "%0d:%02d'", gVeerClockMinutes / 60, gVeerClockMinutes % 60);
    if (!gVeerClockColon) face[1] = ' ';
    for (int i = 0; i < 5 && face[i]; i++) VeerClockChar_Draw(dc, i, face[i]);
}

// The minutes shown for ms of study.
static int Clock_Minutes(uint32_t ms) {
    int minutes = (int)(ms / 60000);
    return minutes > CLOCK_MOST_MINUTES ? CLOCK_MOST_MINUTES : minutes;
}

void VeerClock_Init(uint32_t seconds) {
    gVeerClockOn = 0;
    gVeerClockColon = 1;
    gVeerClockTotal = seconds * 1000;
    gVeerClockMinutes = Clock_Minutes(gVeerClockTotal);
    BaseGetCurr_Date(gVeerClockDay);
}

// Milliseconds since the last midnight of the local clock.
static uint32_t Clock_SinceMidnight() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return ((now.wHour * 60u + now.wMinute) * 60u + now.wSecond) * 1000u + now.wMilliseconds;
}

// Gives 1 with nothing changed when the date cannot be had, the day is the same or the library has
// changed.
int VeerClockDay_Turn(HDC dc) {
    char today[LOON_DATE_LEN + 1];
    if (!BaseGetCurr_Date(today) || strcmp(today, gVeerClockDay) == 0) return 1;
    // The turn stores, on a tick too: the copies it reads look first. A run
    // whose library was replaced, cut or removed stores nothing more.
    BaseCopyMessage_Look();
    if (!BodyLook_Same()) return 1;
    DWORD now = Clock_Now();
    uint32_t since = 0;  // the part of the running time that is the new day's
    char user[LOON_PATH_SIZE];
    int held = VeerUserTrans_Begin(user), ok = 1, appended = 0;
    if (gVeerClockOn) {
        uint32_t run = now - gVeerClockStart, midnight = Clock_SinceMidnight();
        // Only the part of the run after midnight is the new day's. With 600 s stored, a start at
        // 23:50:00 and a tick at 00:00:02, the run is 602 s and since is 2 s, so the old day gets
        // 600 + 602 - 2 = 1200 s. A run begun after midnight belongs wholly to the new day.
        since = midnight < run ? midnight : run;
        ok = LoonDietDayTime_Save(gVeerClockDay, (gVeerClockTotal + run - since) / 1000);
    }
    // The call stands before && ok so that it is made even when the old day's save failed; the
    // same holds for the end of the transaction below.
    ok = LoonDietTodayLine_Sure(&appended) && ok;
    ok = VeerUserTrans_End(user, held) && ok;
    uint32_t seconds = 0;
    LoonDietTodayTime_Read(&seconds);
    // The day moves on even when a store failed, so the next tick does not try the turn again.
    memcpy(gVeerClockDay, today, sizeof gVeerClockDay);
    gVeerClockTotal = seconds * 1000;
    // The start is set back by the new day's share, so a running clock loses no time at the turn.
    gVeerClockStart = now - since;
    // Set directly, because VeerClockMinute_Draw only moves the minutes upward and a new day
    // usually begins lower.
    gVeerClockMinutes = Clock_Minutes(gVeerClockTotal + since);
    VeerClock_Draw(dc);
    // The new day's score, date, expected score and figures.
    VeerPlanPanels_Paint(dc);
    return FuncFail_Flag(ok, "VeerClockDay_Turn");
}

int VeerClock_Start() {
    // A second start must not move the start tick, or the time run so far would be lost.
    if (gVeerClockOn) return 0;
    gVeerClockStart = Clock_Now();
    if (!gTapeOn) gVeerRushStart = gVeerClockStart;
    gVeerClockOn = 1;
    return 1;
}

void VeerClockMinute_Draw(HDC dc, uint32_t ms) {
    int minutes = Clock_Minutes(ms);
    // The timer calls this on every tick; the face is redrawn only when a new minute is reached.
    if (minutes <= gVeerClockMinutes) return;
    gVeerClockMinutes = minutes;
    VeerClock_Draw(dc);
}

void VeerClockColon_Blink(HDC dc, uint32_t ms) {
    // The colon shows in the first half of each second of study time: at 1499 ms it is on, at 1500
    // ms off.
    int shown = ms % 1000 < 500;
    if (shown == gVeerClockColon) return;
    gVeerClockColon = shown;
    VeerClockChar_Draw(dc, 1, shown ? ':' : ' ');
}

void VeerClock_Timer(HDC dc) {
    if (!gVeerClockOn) return;
    // Must come before t is worked out, since the turn replaces both the total and the start tick.
    VeerClockDay_Turn(dc);
    uint32_t t = gVeerClockTotal + (Clock_Now() - gVeerClockStart);
    VeerClockMinute_Draw(dc, t);
    VeerClockColon_Blink(dc, t);
}

int VeerClock_Stop(HDC dc) {
    if (!gVeerClockOn) return 0;
    // The stop stores, on the tick that finds the learner idle too: the
    // copies it reads look first.
    BaseCopyMessage_Look();
    VeerClockDay_Turn(dc);
    // Taken after the turn, which may move gVeerClockStart to a later tick; an older reading could
    // lie before it and the unsigned difference would become huge.
    DWORD now = Clock_Now();
    gVeerClockTotal += now - gVeerClockStart;
    gVeerClockOn = 0;
    // The stop may fall in the dark half of a blink, so the colon is put back for the standing
    // clock.
    gVeerClockColon = 1;
    VeerClockChar_Draw(dc, 1, ':');
    // The time of a run whose library changed is not booked.
    if (!BodyLook_Same()) return 1;
    // Today's time and the library's are kept or lost together.
    char user[LOON_PATH_SIZE];
    int held = VeerUserTrans_Begin(user);
    // Today's record gets the whole day's total, while the library's gets only the seconds since
    // gVeerRushStart, and only outside gTapeOn.
    int ok = LoonDietTodayTime_Save(gVeerClockTotal / 1000);
    if (!gTapeOn) ok = LoonRushVeerTime_Save(gBodyJKname, (now - gVeerRushStart) / 1000) && ok;
    ok = VeerUserTrans_End(user, held) && ok;
    return FuncFail_Flag(ok, "VeerClock_Stop");
}
