// The pictures of screen 1, the library choice screen: bitmap 137 (its
// whole window, 800 by 600) and bitmap 148 (its sprite sheet, 640 by 480).
// The rectangles are the ones the screen's code cuts and restores.
#pragma once

#include "platform/win_types.h"

#define ART_BODY_WIDTH 800
#define ART_BODY_HEIGHT 600
#define ART_BODY_SHEET_WIDTH 640
#define ART_BODY_SHEET_HEIGHT 480

// The screen's background over the frame of the home page (home: the
// finished bitmap 130).
void ArtBody_Paint(HDC dc, HDC home);
void ArtBodySheet_Paint(HDC dc);
