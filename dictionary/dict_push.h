// The button tables of the word-recognition and knowledge-bank windows:
// one entry a button (rectangle, enabled, up, on), pressed on a left press
// over an enabled entry and acted on at the release.
#pragma once

#include "core/ui/base_draw.h"

struct DictPush {
    InclusiveRect Rect;
    int Enabled;
    int Up;
    int On;
};

// The enabled entry of the table under (x, y), -1 for none.
int DictPush_Find(const DictPush* table, int count, int x, int y);
// 1 when (x, y) lies in the inclusive rectangle.
int DictPoint_In(const InclusiveRect& r, int x, int y);
