// The interval slider of the word summary screen: slider 0 of the shared
// drawn sliders (screens/reading/screen_slider.h) sets the tape's pause of
// 0 to 60 seconds, kept as the learner's "[汇总间隔秒数]"; the seconds the
// running tape has waited are shown beside it.
#pragma once

#include "platform/win_gdi.h"

#define MASS_LULL_KEY "[汇总间隔秒数]"

void MassLull_Init();
int MassLullVcfg_Init();
int MassLullVcfg_Save();
int MassLullThumb_Place();
int MassLullThumb_Show(HDC dc);
void MassLullThumb_Hide(HDC dc);
int MassLullValue_Show(HDC dc);
int MassLullSecond_Show(HDC dc);
int MassLull_Down(HDC dc, int x, int y);
int MassLull_Up(HDC dc, int x, int y);
int MassLull_Drag(HDC dc, int x);
int MassLull_Find(int x, int y);
int MassLullKey_Move(HDC dc, int up);
// The pause in seconds.
int MassLull_Value();
