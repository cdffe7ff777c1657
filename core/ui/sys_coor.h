// Conversion between main-window and screen coordinates. The offset is the
// main window's real origin on the screen (its client area's top left);
// before a main window exists, the origin an 800 by 600 main window placed
// as the start-up places it would have.
#pragma once

int SysMainToScreen_Coor(int* x, int* y);  // adds the origin; always 1
int SysScreenToMain_Coor(int* x, int* y);  // subtracts it; always 1
// The origin itself.
int SysMainOrigin_Take(int* x, int* y);  // always 1
