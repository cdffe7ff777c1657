// The reading screen's one edit field in its three uses: the scratch line
// (field 301), where the learner types freely while listening, and the two
// boxes of the sentence range (302 the first sentence, 303 the last),
// with the range's four arrow buttons and their auto-repeat.
#pragma once

#include "platform/win_gdi.h"

enum {
    FEEL_FIELD_DAUB = 301,
    FEEL_FIELD_RANGE_TOP = 302,
    FEEL_FIELD_RANGE_END = 303,
};

int FeelDaub_Start(HDC dc);
void FeelDaub_End(HDC dc);
void FeelDaubAgain_Start(HDC dc);
void FeelDaubChar_Echo(HDC dc, int character);
void FeelRange_Ready(HDC dc);
void FeelRangeTop_Paint(HDC dc);
void FeelRangeEnd_Paint(HDC dc);
void FeelRangeAll_Paint(HDC dc);
void FeelRangePush_Paint(HDC dc, int entry, int up);
void FeelRangePushSet_Valid(HDC dc);
void FeelRangePush_Echo(HDC dc, int entry);
void FeelRangePush_Timer(HDC dc);
int FeelRangeConfig_Save();
int FeelRangeBox_Which(int x, int y, int* box);
int FeelRangeBoxPress_Down(int x, int y);
int FeelRangeBoxPress_Up(HDC dc, int x, int y);
int FeelRangeTopEdit_Start(HDC dc);
int FeelRangeEndEdit_Start(HDC dc);
int FeelRangeTopEdit_End(HDC dc);
int FeelRangeEndEdit_End(HDC dc);
void FeelRangeSent_Show(HDC dc);
// Closes an open range box as Esc does.
void FeelRangeEdit_Cancel(HDC dc);
