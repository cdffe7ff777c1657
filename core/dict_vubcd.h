// The search of the English-Chinese dictionary table "VubCD.dat" in
// "\Module\" by word: a table of its own (header at 0) whose records hold
// the word (30 characters, at record byte 1), its phonetic (30, at 31) and
// a Chinese meaning (40, at 61), ordered by the word without regard to
// letter case, a word having one record per meaning. Only read.
#pragma once

#include "platform/win_types.h"

enum {
    DICT_VUBCD_WORD_LENGTH = 30,
    DICT_VUBCD_WORD_AT = 1,
    DICT_VUBCD_PHONETIC_AT = 31,
    DICT_VUBCD_MEANING_AT = 61,
};

// word is exactly 30 bytes, blank-padded by the caller. *record is the
// 1-based number of the word's first record, 0 when the table lacks it
// (still success). Fails for a missing table, a word of another length or
// a table that cannot be opened, read or closed.
int DictVubCDLocate_First(const char* word, DWORD* record);
