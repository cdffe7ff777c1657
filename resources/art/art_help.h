// The help window's pictures: bitmap 159, its face (the frames of the tree
// and page areas, the two tab labels above the tree), and bitmap 158, its
// pictures at the cells the window cuts (tree icons, bullet, the exit
// button in three looks, the page head's icon, the key-list label, the page
// banner and foot, the title picture, pictures of the program's folders and
// of the desktop launcher, and the screenshot cells).
#pragma once

#include "platform/win_types.h"

#define ART_HELP_FACE_WIDTH 685
#define ART_HELP_FACE_HEIGHT 510
#define ART_HELP_PICT_WIDTH 1259
#define ART_HELP_PICT_HEIGHT 2037
// A screenshot cell.
#define ART_HELP_SHOT_WIDTH 312
#define ART_HELP_SHOT_HEIGHT 225

void ArtHelpFace_Paint(HDC dc);
// captures: the folder of the screenshot tool's captures of the program's
// screens and windows (shots.txt, the names made; <name>.ppm, the cell;
// <name>.call, its callouts); the cells it has no capture of, and every cell
// when captures is null, are drawn as sketches, but the pictures of another
// program (the sound editor's dialogs), drawn the same either way. False
// when a capture listed is missing or damaged.
bool ArtHelpPict_Paint(HDC dc, const char* captures);
