// Bitmap 147, the study-results window: its face (0, 0)-(620, 465) and,
// below it, the tabs, page titles, buttons, check boxes and the pieces of
// the pages, at the places the window's code cuts them.
#pragma once

#include "platform/win_types.h"

#define ART_FEAT_WIDTH 638
#define ART_FEAT_HEIGHT 803

void ArtFeat_Paint(HDC dc);
