// The book tools' meaning lookup, with its default.
#include "dictionary/hooks_dict.h"

#include <cstdio>

#include "core/text.h"
#include "dictionary/dict_lore.h"

// Columns 61 to 100 of the lore lookup.
static int HookBookRubyChin_Lore(const char* word, const char* listName, char* out) {
    // listName plays no part here, and a word the lore dictionary does not know leaves out empty
    // while the result stays 1.
    out[0] = 0;
    char result[DICT_LORE_RESULT_LEN + 1];
    if (DictLoreWord_Take(word, result)) {
        // Skipping 60 characters brings the copy to column 61. The limit of 61 counts the final
        // zero, so at most 60 characters reach out.
        snprintf(out, 61, "%s", result + 60);
        TextTailBlank_Cut(out);
    }
    return 1;
}

// Starts on the default and goes back to it on null, so the call through it needs no null test.
static HookBookRubyChinFunc gHookBookRubyChin = HookBookRubyChin_Lore;

void HookBookRubyChin_Set(HookBookRubyChinFunc func) {
    gHookBookRubyChin = func != nullptr ? func : HookBookRubyChin_Lore;
}

int HookBookRubyChin_Take(const char* word, const char* listName, char* out) {
    out[0] = 0;
    return gHookBookRubyChin(word, listName, out);
}

static int HookLoreListName_None(int, char* name) {
    name[0] = 0;
    return 0;
}

static int HookLoreGoalPath_None(const char*, char* path) {
    path[0] = 0;
    return 0;
}

static HookLoreListNameFunc gHookLoreListName = HookLoreListName_None;
static HookLoreGoalPathFunc gHookLoreGoalPath = HookLoreGoalPath_None;

// The two fall back separately: a null name with a real path restores the name default alone.
void HookLoreList_Set(HookLoreListNameFunc name, HookLoreGoalPathFunc path) {
    gHookLoreListName = name != nullptr ? name : HookLoreListName_None;
    gHookLoreGoalPath = path != nullptr ? path : HookLoreGoalPath_None;
}

int HookLoreListName_Take(int number, char* name) {
    name[0] = 0;
    return gHookLoreListName(number, name);
}

int HookLoreGoalPath_Take(const char* listName, char* path) {
    path[0] = 0;
    return gHookLoreGoalPath(listName, path);
}
