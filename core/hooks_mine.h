// The word books of the word summary screen, which developer tools build
// from their own tables; the entry installs the book operations at start.
// Until then there are none and a tool that needs them fails.
#pragma once

#include "platform/win_types.h"

struct HookMineBook {
    int (*create)(const char* path);                                   // a new empty book, never over a file
    int (*nameSave)(const char* book, const char* name);               // the book's name (28 characters)
    int (*sortSave)(const char* book, const char* sort);               // its category (12 characters)
    char* (*peepRead)(char* text, HANDLE file);                        // the 62-character information
    int (*peepSave)(HANDLE file, const char* text);
    char* (*path)(char* out, const char* book);                        // the book's path by its name
    int (*findMeet)(const char* word, char* phonetic, char* meaning);  // "[..]" (33 bytes), meaning (41)
};

void HookMineBook_Set(const HookMineBook& book);  // nulls: none
// The installed operations, or null when any is missing.
const HookMineBook* HookMineBook_Take();
