// The book manuscript Book\<list>.txt of a cook table: the title, each
// sentence with its source, pick mark, new and review words, next-level
// words and over-hard words, the word indexes of the list and of its next
// level, the coverage line and the book's statistics; and its pieces: the
// display form of a head word, the cook table's duplicate check, its live
// and saturated slot states and the parameter line of one of its records.
// Operations report with their own name; out-values are cleared on entry.
#pragma once

#include <string>

#include "platform/win_types.h"

#define BOOK_COOK_SHOW_MOST 30  // a longer head word is shown empty
#define BOOK_COOK_INDEX_WIDTH 36 // an index line's word, dots and numbers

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

// Writes the manuscript of the list's cook table (built beside it as
// "<list>.new" and put in place whole).
int BookMakeCook_Open(const char* listName);
// "《Orvanta--" + the list's title label + "词汇%ld句》". 1.
int BookMakeCookTitle_Take(const char* listName, long count, std::string* title);
// "　·" + the new-word label (pass 0; kind 1: the next level's description)
// or the review label (pass 1); 0 when the label is empty.
int BookMakeGoalHead_Take(const char* listName, int pass, int kind, std::string* heading);
// Writes the header and the sentence (its edited form where there is one)
// of cook record index (from 0); *state is the pick state of the sentence,
// *problem the length problem when the sentence is not JC bytes long.
int BookMakeCookCite_Open(HANDLE out, const char* cookPath, long index, const char* listName, int* state,
                          std::string* problem);
// Writes the new (and, for kind 0, review) word blocks of record index of
// the cook table (kind 0) or of the next level's table (kind 1); *problem
// when their counts differ from CHC or YGC.
int BookMakeGoalWord_Open(HANDLE out, const char* listName, int kind, long index, std::string* problem);
// Writes the word index of the list (kind 0: "索引" and "补遗") or of its
// next level with its summary (kind 1), the hits refreshed first.
int BookMakeRubyWord_Give(HANDLE out, const char* listName, int kind);
// Writes the coverage line of the syllabus.
int BookMakeCookCover_Line(HANDLE out, const char* listName, const char* cookPath);
// Writes the statistics of the cook table.
int BookMakeCookCast_Test(HANDLE out, const char* listName);
