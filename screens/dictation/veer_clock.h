// The status panels of the dictation screen: the library's titles, its
// sentence count, the month's planned score, the word counter, today's
// figures and the hint line; and the study clock, which counts today's
// study time while the dictation or listen-through runs and books it into
// the personal file when it stops.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"

extern int gVeerClockOn;          // the clock runs
extern int gVeerClockColon;       // the colon is shown
extern uint32_t gVeerClockTotal;  // today's study time up to the last start, ms
extern uint32_t gVeerClockStart;  // tick of the last start
extern int gVeerClockMinutes;     // minutes shown, at most 599
extern uint32_t gVeerRushStart;   // tick from which the library's time counts
extern char gVeerClockDay[11];    // the day the clock and today's figures count on

int VeerGnawTitle_Draw(HDC dc);
int VeerGnawSentNum_Draw(HDC dc);
int VeerPlanMonth_Draw(HDC dc);
int VeerWordNum_Draw(HDC dc);
int VeerTodayNum_Draw(HDC dc);
// Trims and keeps a hint of fewer than 80 characters and draws it; a longer
// one is refused and the old hint stays.
int VeerHint_Set(HDC dc, const char* text);
// Restores the box of the hint line from the background; while the ways
// on of a done sentence stand to its right, only its left part is the
// hint's.
int VeerHint_Draw(HDC dc);
// The whole box restored, the part the ways on cover too: a hint drawn
// before the sentence was done may reach into it.
void VeerHintAll_Erase(HDC dc);

// Sets the clock stopped at today's stored seconds; today becomes the
// clock's day.
void VeerClock_Init(uint32_t seconds);
// After midnight (the date differs from the clock's day), before the next
// write: a running clock books its time up to midnight into the old day's
// record; the new day gets its record and the clock goes on from the new
// day's stored time (0 for a new record). 1 also when the day is the same.
int VeerClockDay_Turn(HDC dc);
int VeerClock_Start();
int VeerClock_Stop(HDC dc);
void VeerClock_Timer(HDC dc);
void VeerClock_Draw(HDC dc);
void VeerClockChar_Draw(HDC dc, int place, char character);
void VeerClockColon_Blink(HDC dc, uint32_t ms);
void VeerClockMinute_Draw(HDC dc, uint32_t ms);
