// Bitmap 153, the clip editor: its face (the client area from (0, 0)) and,
// from x 670, the looks of its open, play and stop buttons and of its
// prefix and suffix pairs.
#pragma once

#include "platform/win_types.h"

#define ART_WAVE_WIDTH 786
#define ART_WAVE_HEIGHT 163

void ArtWave_Paint(HDC dc);
