// Text utilities of the book tools: the head-word stripper, the line-by-line
// comparison of two texts (also run first by the card-box import), the
// split of a word-list text into words and phrases, the entry count by
// exam, and the module's developer hook. Each returns 1 or 0 and reports
// with its own name.
#pragma once

#define TALE_WORD_SIZE 52     // a head word: at most 51 bytes
#define TALE_COMP_REPORT "zzzPComp.txt"
#define TALE_COMP_MOST 100    // differences written at most

// The head word without its plural note, with its American form joined by
// "/", and without a parenthesised note on a single word (out:
// TALE_WORD_SIZE bytes). 1.
int TaleWordTail_Cut(const char* word, char* out);
// Compares the named text with its twin ("zz" in the 7th and 8th characters
// of the name), or with an empty name "Sent_A.txt" with "Sent_B.txt" of
// "\Sentence\" (a developer build only; otherwise 0 at once), into
// "\Temp\zzzPComp.txt", opened in the text viewer. 1 when both texts were
// found and the report was written.
int TaleRubyTextPair_Comp(const char* name);
// Lines of at most 100 bytes, then the longer ones, into a copy whose name
// ends in "aa".
int TaleSyllPartWord_Team(const char* name);
// The entries of a word-list text counted by exam into "\Temp\zzzPComp.txt".
int TaleTempCount_Word(const char* name);
// The developer hook: the progress meter's scale becomes 100. 1.
int TaleTemp_SS();
