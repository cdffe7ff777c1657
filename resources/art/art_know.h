// Bitmap 156, the word-recognition window (face (0, 0)-(440, 330), the tab
// strips, the three buttons in their looks and the progress frame below
// it), and bitmap 157, the knowledge-bank window (face (0, 0)-(530, 418),
// toggles, buttons and the row hand to its right), at the places the
// windows' code cuts them.
#pragma once

#include "platform/win_types.h"

#define ART_DEEM_WIDTH 450
#define ART_DEEM_HEIGHT 420
#define ART_KNOW_WIDTH 640
#define ART_KNOW_HEIGHT 480

void ArtDeem_Paint(HDC dc);
void ArtKnow_Paint(HDC dc);
