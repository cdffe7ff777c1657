// The word books' hook.
#include "core/hooks_mine.h"

// Keeps a copied table of book operations and hands it out only when every pointer in it is set.
static HookMineBook gHookMineBook = {};

void HookMineBook_Set(const HookMineBook& book) { gHookMineBook = book; }

const HookMineBook* HookMineBook_Take() {
    const HookMineBook& b = gHookMineBook;
    int whole = b.create && b.nameSave && b.sortSave && b.peepRead && b.peepSave && b.path && b.findMeet;
    return whole ? &gHookMineBook : nullptr;
}
