// The pictures of screen 3, reading: bitmap 150 (its whole window, 800 by
// 600) and bitmap 149 (its sprite sheet, 640 by 666). The cells lie where
// the screen's code cuts them; the places the screen draws on stay plain
// so that restoring them from bitmap 150 clears them.
#pragma once

#include "platform/win_types.h"

#define ART_FEEL_WIDTH 800
#define ART_FEEL_HEIGHT 600
#define ART_FEEL_SHEET_WIDTH 640
#define ART_FEEL_SHEET_HEIGHT 666

// The screen's background over the frame of the home page (home: the
// finished bitmap 130).
void ArtFeel_Paint(HDC dc, HDC home);
// The sprite sheet; the never-enabled spare button's look is the
// background under it (back: the finished bitmap 150).
void ArtFeelSheet_Paint(HDC dc, HDC back);
