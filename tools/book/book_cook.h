// Pieces of the book manuscript: the display form of a head word, the
// duplicate check of a cook table, its live and saturated slot states and
// the parameter line of one of its records. Operations report with their
// own name.
#pragma once

#include <string>

#include "platform/win_types.h"

#define BOOK_COOK_SHOW_MOST 30  // a longer head word is shown empty

// The display form of a head word ("apple ([pl.]..." -> "apple([pl.]...",
// "<...>" and "{...}" as "(...)"), rewritten in place; 0 (empty) beyond
// 30 characters.
int BookMakeWordShow_Tidy(std::string* word);
// "句子重复！i=%ld  j=%ld" of the last pair of equal sentences found (for
// each i its first j); empty when none.
int BookMakeCookEcho_Test(const char* cookPath, std::string* text);
// Over every record's slots: live = new and counted states, cut = saturated.
int BookMakeGoalWord_Count(const char* tablePath, long* live, long* cut);
// Writes the parameter line of cook record index (from 0) at the open
// file's current position.
int BookMakeCookPara_Open(HANDLE out, const char* cookPath, long index);
