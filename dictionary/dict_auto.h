// The automatic meaning and phrase lookups that fill the word records of a
// library: a word's dictionary form and meaning from the syllabus pack (or
// the developer dictionary supplement), a phrase's meaning from the phrase
// table "\Module\ZevTeam.dat", and a word's meaning from the developer name
// list, the lore dictionary or the book tools. The developer tables live in
// the "DBF" folder of the dictionary source (core/dogs_path.h); where they
// are missing every lookup in them finds nothing. Outputs are cleared on
// entry.
#pragma once

#include "platform/win_types.h"

#define DICT_TEAM_NAME "ZevTeam.dat"
#define DICT_NAME_TABLE "人名大全.dbf"
#define DICT_ADDS_TABLE "词典添油.dbf"
#define DICT_CHIN_RESULT_SIZE 71   // form 30, meaning 40
#define DICT_TEAM_RESULT_SIZE 61   // CY and ZX
#define DICT_NAME_CHIN_SIZE 41

// The 70-character form and meaning of a word for the automatic filling;
// 0 for an empty word or when nothing is found.
int DictWordChinAuto_Take(const char* word, char* out);
// CY and ZX of the phrase's record in the open phrase table, trailing
// blanks removed (empty when the phrase is not there); 0, reported, for a
// text that is no phrase.
int DictTeamChin_Take(HANDLE team, const char* phrase, char* out);
// The 70-character form and meaning from the name list, the lore
// dictionary or the book tools; empty when no meaning is known (also when
// the lore dictionary knows the word with a blank meaning). 0 for an empty
// word.
int DictWordChinLore_Take(const char* word, char* out);
// The supplement's result for the word or its form with a small first
// letter (empty when none); 0 for an empty word.
int DictAddsFormChin_Take(const char* word, char* out);
// 1 and the 70-character result when the supplement gives the word a meaning.
int DictAddsChin_Take(const char* word, char* out);
// 1 and the 40-character rendering of the word in the name list.
int DictNameChin_Take(const char* word, char* out);
// 1 and the 40-character CY of the record whose DC is the word, in an open
// two-field table sorted byte by byte (out: DICT_NAME_CHIN_SIZE bytes, the
// read writes all of them).
int DictNameListChin_Seek(HANDLE table, const char* word, char* out);
// *flag = 1 when the word holds only "0123456789.,-"; 0 for an empty word.
int DictWordDigits_Test(const char* word, int* flag);
