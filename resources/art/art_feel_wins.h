// The cells of the reading screen's windows in bitmap 149: the word-meaning
// window's face, buttons and core check box, the note editor's face and
// buttons, the page's two note icons and the export notice.
#pragma once

#include "platform/win_types.h"

// Draws them onto the finished sheet (ArtFeelSheet_Paint calls it last).
void ArtFeelWins_Paint(HDC sheet);
