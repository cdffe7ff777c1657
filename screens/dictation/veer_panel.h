// The side panels of the dictation screen: the current word's difficulty,
// exams and syllabus progress; the sentence's pass bar, reading speed, step,
// passes and interval; the month's plan, today's score with its thumb, the
// expected and projected scores and the days ahead or behind; the learner's
// level; the library's cover caption. Also the small buttons behind them:
// the plan, interval and planned-pass arrows with their auto-repeat, the two
// voices, the translation-voice and word-voice switches and the results
// button.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"

#define VEER_PLAN_KEY "[成绩单计划每月得分]"
#define VEER_GAP_KEY "[逆向计划间隔秒数]"
#define VEER_GAP_TAPE_KEY "[逆向通听间隔秒数]"
#define VEER_ROUND_KEY "[逆向计划听写遍数]"

extern int gVeerThumbOn, gVeerThumbFrame;
extern uint32_t gVeerThumbTick;

// ---- panels ----
void VeerWordHard_Paint(HDC dc);
void VeerWordExam_Paint(HDC dc);
void VeerWordDawn_Paint(HDC dc);
void VeerLevelPanel_Paint(HDC dc);
void VeerPassBar_Paint(HDC dc);
void VeerWordRate_Paint(HDC dc);
void VeerStepMark_Paint(HDC dc);
void VeerBitePanel_Paint(HDC dc);
void VeerRoundPanel_Paint(HDC dc);
void VeerGapLabel_Paint(HDC dc);
void VeerGapSecond_Paint(HDC dc);
void VeerPlanDay_Paint(HDC dc);
void VeerPlanMonth_Paint(HDC dc);
void VeerPlanGuess_Paint(HDC dc, uint32_t guess, uint32_t plan);
void VeerPlanToday_Paint(HDC dc, uint32_t expected);
void VeerPlanGauge_Paint(HDC dc, int ahead);
void VeerFeatPush_Paint(HDC dc);
void VeerYawnName_Paint(HDC dc);
void VeerCaption_Paint(HDC dc);
void VeerPlanDoneThumb_Paint(HDC dc);

// ---- groups ----
void VeerCurrWordPanels_Paint(HDC dc);
void VeerSentPanels_Paint(HDC dc);
void VeerPlanPanels_Paint(HDC dc);
void VeerBookFace_Paint(HDC dc);

// ---- buttons ----
void VeerPlanPush_Echo(HDC dc, int button);
void VeerPlanPush_Valid(HDC dc);
void VeerPlanPush_Timer(HDC dc);
int VeerPlanMark_Save(uint32_t score);
void VeerGapPush_Echo(HDC dc, int button);
void VeerGapPush_Valid(HDC dc);
void VeerGapPush_Timer(HDC dc);
// The interval in force (listen-through or dictation): a text that is no
// number counts 0; none, or one outside 0 to 99, gives the default.
int VeerGapSecond_Read(int* seconds);
int VeerGapSecond_Save(int seconds);
void VeerRoundPush_Echo(HDC dc, int button);
void VeerRoundPush_Valid(HDC dc);
void VeerRoundPush_Timer(HDC dc);
int VeerRound_Read(int* passes);
int VeerRound_Save(int passes);
void VeerYawnPush_Echo(HDC dc, int button);
void VeerChinYawnPush_Echo(HDC dc);
void VeerWordYawnPush_Echo(HDC dc);
void VeerFeatPush_Echo(HWND wnd);

// 1 when the held button index (a spin or step button) is due its next
// repeat: the first 230 ms after its press, then every 35 ms.
int VeerPushRepeat_Due(int index);

// ---- the thumb of a day's share reached ----
void VeerPlanDoneThumb_Start(HDC dc);
void VeerPlanDoneThumb_Timer(HDC dc);
void VeerPlanDoneThumb_Clear(HDC dc);

// ---- digits and arithmetic ----
// Draws 1 to 6 digits; returns the width (0 for any other text).
int VeerDigitBig_Paint(HDC dc, int x, int y, const char* text);
int VeerDigitSmall_Paint(HDC dc, int x, int y, const char* text);
int VeerCaptionText_Paint(HDC dc, int x, int y, const char* text);
// Days the month's score m is ahead of (above 0) or behind the plan p on
// day d of a month of n days.
int VeerPlanDays_Count(int n, int d, uint32_t p, uint32_t m, int* ahead);
// Today's share of the month's plan: at least 100.
uint32_t VeerPlanShare_Count(uint32_t plan, int days);
// Starts the thumb when today's score reaches the share, else clears it.
void VeerPlanThumb_Decide(HDC dc, uint32_t today, uint32_t share);
// Position 0 to 100 of sentence i of n on the pass bar (n above 1).
int VeerPassBar_Place(int i, int n);
// Developer dump "zzzVTemp.txt": the places of the 59 sentences of a
// library on the 100-pixel pass bar (nothing in the program calls it).
int Veer_ZZZZ();
// Today's year, month and day.
int VeerToday_Take(int* year, int* month, int* day);
