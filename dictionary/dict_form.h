// The candidate forms of the syllabus search: the operations that turn a
// word met in a sentence into the forms its syllabus word may take (first
// letter small, plural, possessive, past, -ing, comparative endings, a
// number word). Each copies the word, removes its leading and trailing
// blanks, applies its rule and writes the copy, changed or not, to out
// (the word's length + 1 bytes; 13 for DictFormNumber_Word, which writes
// only its number word). Endings are tested in lower case exactly as
// written. The callers search a form that is not empty and differs from
// the word, whatever the flag.
#pragma once

#define DICT_FORM_NUMBER_SIZE 13

int DictFormFirstLower_Take(const char* word, char* out);  // 1 when not empty
int DictFormTailS_Cut(const char* word, char* out);        // "s", "'s", "s'"
int DictFormTailEs_Cut(const char* word, char* out);       // "ves", "ies", "es"
int DictFormTailMen_Turn(const char* word, char* out);     // "men" to "man"
int DictFormTailD_Cut(const char* word, char* out);        // "ed" to "e"
int DictFormTailEd_Cut(const char* word, char* out);       // "ed", "ied", doubled
int DictFormTailIng_Cut(const char* word, char* out);      // "ing", doubled
int DictFormTailIngE_Turn(const char* word, char* out);    // "ing" to "e"
int DictFormTailEstEr_Cut(const char* word, char* out);    // "est", "er", "iest", "ier", doubled
int DictFormTailEstErE_Cut(const char* word, char* out);   // "est" or "er" to "e"
int DictFormNumber_Word(const char* word, char* out);      // "12" to "twelve"

// The letter sets of the ending rules, shared with the lore reducers.
int DictConsonant17_Test(int c);  // bdfghjklmnprstvwz
int DictConsonant18_Test(int c);  // the same and c
int DictVowel_Test(int c);        // eiaou
