// The lore dictionary "\Source\QivLore.dat" (head word, phonetic, meaning
// and list letter of every word, sorted ignoring letter case) and its
// lookup with the reduction of inflected forms; the phonetic lookup in
// "\Module\ZevMeet.dbf"; the word tests, reducers, irregular-form tables
// and the small glossary they use. Texts are zero-terminated; outputs are
// cleared on entry. Only DictMeet_Take reports.
#pragma once

#include "platform/win_types.h"

#define DICT_LORE_NAME "QivLore.dat"
#define DICT_MEET_NAME "ZevMeet.dbf"
#define DICT_LORE_RESULT_LEN 100   // form 30, phonetic 30, meaning 40
#define DICT_LORE_RECORD_LEN 102
#define DICT_LORE_HEAD_LEN 161
#define DICT_MEET_SIZE 31

// The 100-character result for a word: found in the dictionary or through
// a reduced form, or answered by itself (numbers, capitals) or by the
// glossary. 0 with an empty output when the dictionary file is missing (for
// every word), for an empty word, and when nothing answers (out:
// DICT_LORE_RESULT_LEN + 1 bytes).
int DictLoreWord_Take(const char* word, char* out);
// Bytes 1 to 100 of the record of key in the open dictionary, else 0 (out:
// DICT_LORE_RESULT_LEN + 1 bytes, the read writes all of them).
int DictLoreWordFind_Take(HANDLE lore, const char* key, char* out);
// The phonetic of a word (trailing blanks removed; empty when not in the
// table). 0 only when the table is missing or cannot be opened. Reported.
int DictMeet_Take(const char* word, char* out);

int DictWordNumber_Test(const char* word);      // a number expression
int DictWordNumberUnit_Test(const char* text);  // a number token
int DictTextDigits_Test(const char* text);      // only "0123456789.,$#-/%'[] "
int DictTextLetters_Test(const char* text);     // only letters, "-" and blanks
int DictWordAllCaps_Test(const char* word);     // written in capitals
int DictWordTailDigit_Test(const char* word);   // letters and one or two digits

// Reducers: 1 and the reduced form when the rule applies, else 0 and empty
// (out: the word's length + 1 bytes).
int DictWordTailS_Cut(const char* word, char* out);
int DictWordTailVes_Turn(const char* word, char* out);
int DictWordTailEs_Cut(const char* word, char* out);
int DictWordTailD_Cut(const char* word, char* out);
int DictWordTailEd_Cut(const char* word, char* out);
int DictWordTailEdTwin_Cut(const char* word, char* out);
int DictWordTailIng_Cut(const char* word, char* out);
int DictWordTailIngE_Turn(const char* word, char* out);
int DictWordTailIngTwin_Cut(const char* word, char* out);
int DictWordMarkTidy_Cut(const char* word, char* out);
// Irregular forms: 1 and the base form (at most 20 characters) when the word
// is a key of the table, else 0 and empty.
int DictWordPlural_Stem(const char* word, char* out);
int DictWordPast_Stem(const char* word, char* out);
int DictWordPastPart_Stem(const char* word, char* out);
int DictWordMoreMost_Stem(const char* word, char* out);
// Forms kept in the program's string table: it holds none, so both find
// nothing (0, empty).
int DictWordResString_Find(const char* word, char* out);
int DictWordResStringAll_Take(const char* word, char* out);
// The 100-character glossary result for a few names and rare words.
int DictWordGloss_Take(const char* word, char* out);
