// Small routines on meaning and phonetic texts: the check of phonetic
// keyboard text, the part of speech at the head of a meaning, the word
// count of a phrase with "..." placeholders and the punctuation clean-up of
// Chinese meaning text. A byte of 0xA1 or above is a byte of a Chinese
// character.
#pragma once

#include <cstddef>

enum {
    MEET_MEANING_MOST = 71,  // the meanings split by MeetPartSpeech_Take
    MEET_PART_MOST = 40,
    MEET_PHRASE_MOST = 55,
};

// 1 when every byte is one of the 41 phonetic keyboard characters
// "abdefghijklmnoprstuvwz: 1234567890=';()-," (an empty text passes); 0,
// without a report, at the first that is not.
int MeetCharIs_Valid(const char* text);
// Splits an abbreviation such as "adj." off the head of a meaning: part
// (41 bytes) takes it, rest (72 bytes) what follows, both trimmed. A meaning
// without a known abbreviation gives an empty part and the meaning itself.
// Only the first 71 bytes of a meaning are looked at. 1.
int MeetPartSpeech_Take(const char* meaning, char* part, char* rest);
// The number of words of an English phrase, "..." placeholders not counted;
// an empty phrase counts 1. Only its first 55 bytes are looked at. 1.
int MeetPhraseWord_Count(const char* phrase, int* count);
// The punctuation clean-up of a Chinese meaning, in place within size bytes
// (the zero byte included): ASCII marks between Chinese characters become
// full-width ones, a few full-width ones ASCII, blanks between Chinese
// characters go. Returns the text.
char* MeetChinPunct_Tidy(char* text, size_t size);
// Replaces each occurrence of find, searching again from the start after
// each. With needBefore (needAfter) the occurrence must have a Chinese byte
// just before (after) it; the first that does not stops the replacing. A
// replacement that would not fit in size bytes stops it too.
char* MeetText_Replace(char* text, size_t size, const char* find, const char* replacement, int needBefore,
                       int needAfter);
// Removes every blank between two bytes of 0xA0 or above, until none is left.
char* MeetChinBlank_Cut(char* text);
