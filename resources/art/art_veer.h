// The pictures of screen 2, reverse dictation: bitmap 162 (its whole
// window, 800 by 600) and bitmap 161 (its sprite sheet, 640 by 586). The
// cells lie where the screen's code cuts them; the places the screen draws
// on stay plain so that restoring them from bitmap 162 clears them.
#pragma once

#include "platform/win_types.h"

#define ART_VEER_WIDTH 800
#define ART_VEER_HEIGHT 600
#define ART_VEER_SHEET_WIDTH 640
#define ART_VEER_SHEET_HEIGHT 586

// The screen's background over the frame of the home page (home: the
// finished bitmap 130).
void ArtVeer_Paint(HDC dc, HDC home);
// The sprite sheet; the look of the hidden end-of-sentence buttons is the
// background under them (back: the finished bitmap 162).
void ArtVeerSheet_Paint(HDC dc, HDC back);
