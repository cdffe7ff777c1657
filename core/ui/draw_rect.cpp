// The inclusive point-in-rectangle test.
#include "core/ui/draw_rect.h"

int DrawPointIn_Rect(int left, int top, int right, int bottom, int x, int y) {
    return left <= x && x <= right && top <= y && y <= bottom;
}
