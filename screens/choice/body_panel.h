// The panels of the library choice screen that describe the highlighted
// library and the current title: cover, credits and publisher line on the
// left (painted when the volume changes), the information line and the
// path line at the bottom (painted on every change of the title).
#pragma once

#include "platform/win_gdi.h"

#define BODY_PANEL_INK RGB(38, 38, 38)

void BodySuitSortInfo_Paint(HDC dc);
int BodyCurrBookEdit_Show(HDC dc);
int BodyCurrBookPres_Show(HDC dc);
int BodyCurrGnawInfo_Paint(HDC dc);
int BodyCurrGnawPath_Paint(HDC dc);
// A name of the credits: Chinese in the size-11 font at (x, y), other
// text in Roman17T 4 pixels higher; cut to 104 pixels. The width drawn.
int BodyBookCredit_Out(HDC dc, int x, int y, const char* name);
// A credit field "name [caption]" split into its name and its own caption
// (both 31 bytes); 1 when it carries a caption of at least one character.
int BodyCredit_Split(const char* field, char* name, char* caption);
// An audio length in milliseconds as the information line shows it:
// 3'05" from a minute on, 59" below, 0 for none.
#define BODY_LENGTH_SIZE 32
char* BodyLength_Text(long ms, char* text);
// The caption of a stamp's kind letter S, N or X; empty for others.
const char* BodyKind_Caption(char letter);
