// Starting and pausing the dictation, taking up the sentence where the
// learner left it, the end of a sentence and Tab among the goal words.
#pragma once

#include "platform/win_gdi.h"

int VeerStartPush_Echo(HDC dc);
int VeerStopPush_Echo(HDC dc);
int VeerRushYard_Ready(HDC dc);
int VeerWordFinish_Get(int* count);
int VeerSpellSent_IsOver();
void VeerSentDone_Set(HDC dc);
int VeerSpellSentThen_Finish(HDC dc);
int VeerGoalTab_Echo(HDC dc);
// 1 when exactly one word of the goal kind is not yet written right.
int VeerSpellLast_Is();
