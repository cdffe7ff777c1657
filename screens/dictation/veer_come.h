// The end of a dictation sentence seen from the learner: the three ways on
// (next sentence, review the hard words, write it again) with their keys,
// the pass result at the end of the library, translation mode, and the
// progress records every judged word leaves in the personal file.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_types.h"

void VeerComePush_Valid(HDC dc);
void VeerComePush_Hide(HDC dc);
int VeerComePush_Echo(HWND wnd, HDC dc, int button);
// A word of the goal kind with difficulty 10 or more (26); any word of the
// goal kind (27).
int VeerComeCramPush_Valid(int* valid);
int VeerComeEchoPush_Valid(int* valid);
int VeerComeEnter_Echo(HWND wnd, HDC dc, int down);
int VeerComeTab_Echo(HDC dc);
void VeerChinMode_Echo(HDC dc);
// A judged word's records of the day, its list and its sentence; step is
// the sentence's step as LoonYardVeerStep_Read gave it (-1: not read, and
// nothing is stored).
int VeerSpellLoonRush_Save(int step);
