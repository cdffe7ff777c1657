// The splitting of an English sentence into its words: the program's one
// definition of what a word of a sentence is. Separating marks become
// blanks ("-", "'", "&" and "." stay only between word characters, ","
// only between digits, "/" unless it stands between two blanks; colons,
// semicolons, question and exclamation marks, parentheses, square brackets
// and double quotes always); the words are then the runs between blanks.
// Every other byte, Chinese ones included, belongs to the word it touches.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

enum {
    WORD_SPLIT_MOST = 100,       // words of one sentence
    WORD_SENTENCE_MOST = 300,    // characters of a sentence looked at
};

// One word of a sentence: where it stands in the sentence given, how many
// characters it has, and its x when the whole sentence is drawn from x = 0
// in the font of the split, marks included.
struct WordSplitEntry {
    uint32_t offset;
    uint32_t length;
    uint32_t x;
};

// 1 for a letter, a digit or "$".
int WordChar_Test(int c);
// Turns the separating marks of a text into blanks, in place.
char* WordSplitMark_Blank(char* text);
// The words of the sentence (only its first 300 characters), at most 100,
// measured in the English font fontName; entries holds WORD_SPLIT_MOST.
// 0 with *count 0 when the sentence holds no word, else 1. The sentence is
// not changed.
int WordSplit_Take(HDC dc, const char* sentence, WordSplitEntry* entries, int* count, const char* fontName);
// The number of words of the sentence (split in "Roman24"). 1.
int WordSplit_Count(const char* sentence, int* count);
// Offset and length of word n (from 0) of the sentence; 0 for n outside 0
// to 99 or beyond the last word. Reported.
int WordSplitOne_Take(const char* sentence, int n, int* offset, int* length);
