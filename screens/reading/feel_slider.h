// The reading screen's two sliders over the shared slider records: 0 the
// interval in seconds between parts of continuous reading (0 to 99), 1 the
// number of times each part is read (0 to 9); their knob from bitmap 149,
// value texts and settings.
#pragma once

#include "platform/win_gdi.h"

#define FEEL_SLIDER_GAP 0
#define FEEL_SLIDER_READ 1

void FeelSliderGap_Init();
int FeelSliderGap_Place();
void FeelSliderGapKnob_Show(HDC dc);
void FeelSliderGapNum_Show(HDC dc);
int FeelSliderGapMouse_Down(HDC dc, int x, int y);
int FeelSliderGapMouse_Up(HDC dc, int x, int y);
void FeelSliderGapMouse_Move(HDC dc, int x, int y);
int FeelSliderGap_IsOver(int x, int y);
int FeelSliderGap_Step(HDC dc, int up);

void FeelSliderRead_Init();
int FeelSliderRead_Place();
void FeelSliderReadKnob_Show(HDC dc);
void FeelSliderReadNum_Show(HDC dc);
int FeelSliderReadMouse_Down(HDC dc, int x, int y);
int FeelSliderReadMouse_Up(HDC dc, int x, int y);
void FeelSliderReadMouse_Move(HDC dc, int x, int y);
int FeelSliderRead_IsOver(int x, int y);
int FeelSliderRead_Step(HDC dc, int up);

// The interval and the read count as the sliders hold them.
int FeelGap_Take();
int FeelRead_Take();
