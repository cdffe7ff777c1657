// The inclusive point-in-rectangle test of every mouse handler.
#pragma once

// 1 when left <= x <= right and top <= y <= bottom.
int DrawPointIn_Rect(int left, int top, int right, int bottom, int x, int y);
