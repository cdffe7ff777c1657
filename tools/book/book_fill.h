// The treasury fills: derived columns written into a list's treasury table
// in place (the part of speech of words without a meaning, the manuscript
// sentences each word occurs in, the phonetics from the phonetic table),
// and the reader of old-style sentence references. Each fill reports with
// its own name.
#pragma once

#define BOOK_FILL_MEET_REPORT "zzzFMeet.txt"
#define BOOK_FILL_HIT_MOST 10      // sentence numbers kept per word
#define BOOK_FILL_REF_SIZE 17      // a reference: file name (12) and number "%4d"

// CY of the words whose meaning is empty or "-": the part of speech of the
// target lists' meaning, "_" without one; the first of two records of one
// head word gets "①②" before it.
int BookRubyDataFill_Kind(const char* listName);
// SY and MZ: the first ten sentences (numbers from 1) of the cook table
// (next 0) or of the next level's table (next 1) that use each word, and
// their number. Records in scope are cleared first; the others keep theirs.
int BookRubyMakeWord_Fill(const char* listName, int next);
// YB from the phonetic table, for the list or (all not 0) every numbered
// list, with the report "\Temp\zzzFMeet.txt" of the words left without one.
int BookRubyWordMeet_Fill(const char* listName, int all);
// The reference in a text line ">>No. ... (<name>.vub<number>)" as the file
// name in 12 characters and the number as "%4d" (reference:
// BOOK_FILL_REF_SIZE bytes); 0 and an empty reference without one.
int BookRubySentRef_Take(const char* text, char* reference);
