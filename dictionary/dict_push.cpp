// The windows' button tables.
#include "dictionary/dict_push.h"

#include "core/ui/draw_rect.h"

// Hit-tests button tables: the first enabled entry whose inclusive rectangle holds the point wins,
// so overlaps follow table order.
int DictPoint_In(const InclusiveRect& r, int x, int y) { return DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y); }

int DictPush_Find(const DictPush* table, int count, int x, int y) {
    for (int i = 0; i < count; i++)
        if (table[i].Enabled && DictPoint_In(table[i].Rect, x, y)) return i;
    return -1;
}
