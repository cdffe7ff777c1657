// The pictures of screen 5, library maintenance: bitmap 155 (its whole
// window, 800 by 600) and bitmap 154 (its sprite sheet, 800 by 560, which
// also holds the sentence editor's face and buttons). The cells lie where
// the screen's code cuts them; the places the screen draws on stay plain so
// that restoring them from bitmap 155 clears them.
#pragma once

#include "platform/win_types.h"

#define ART_KEEP_WIDTH 800
#define ART_KEEP_HEIGHT 600
#define ART_KEEP_SHEET_WIDTH 800
#define ART_KEEP_SHEET_HEIGHT 560

// The screen's background over the frame of the home page (home: the
// finished bitmap 130).
void ArtKeep_Paint(HDC dc, HDC home);
void ArtKeepSheet_Paint(HDC dc);
