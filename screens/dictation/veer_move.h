// Moving the dictation through the library: the first, previous and next
// sentence buttons with their auto-repeat, Ctrl+Home and Ctrl+End over the
// written stretch, the sentence-number field, and the warning before a jump
// out of the stretch.
#pragma once

#include "platform/win_gdi.h"

#define VEER_NUM_FIELD 502

// Asks before a jump out of the written stretch; 0 for a target outside
// the library (go 0).
int VeerSentAtomPass_Warn(int target, int* go);
int VeerFirstPush_Echo(HDC dc);
int VeerStepPush_Echo(HDC dc, int button);
void VeerStepPush_Timer(HDC dc);
void VeerStepPush_Valid(HDC dc);
int VeerSentSpan_Jump(HDC dc, int key);
void VeerSentNum_Draw(HDC dc);
int VeerSentNum_Hit(int x, int y);
int VeerSentNum_Press(HDC dc, int x, int y);
int VeerSentNum_Release(HDC dc, int x, int y);
int VeerSentNumEdit_Start(HDC dc);
// Whether the number field is being edited.
int VeerSentNumEdit_IsOn();
int VeerSentNumEdit_End(HDC dc);
