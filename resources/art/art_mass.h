// The pictures of screen 4, word summary: bitmap 151 (its whole window,
// 800 by 600) and bitmap 152 (its sprite sheet, 560 by 240). The cells lie
// where the screen's code cuts them; the places the screen draws on stay
// plain so that restoring them from bitmap 151 clears them.
#pragma once

#include "platform/win_types.h"

#define ART_MASS_WIDTH 800
#define ART_MASS_HEIGHT 600
#define ART_MASS_SHEET_WIDTH 560
#define ART_MASS_SHEET_HEIGHT 240

// The screen's background over the frame of the home page (home: the
// finished bitmap 130).
void ArtMass_Paint(HDC dc, HDC home);
void ArtMassSheet_Paint(HDC dc);
