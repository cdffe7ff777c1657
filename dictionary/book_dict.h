// The notation of dictionary head-words: several forms packed into one
// entry ("a(b)c" optional parts, "a/b" alternatives, "a <b,c>" inflected
// forms, "a([pl.]b)" plurals, "a=b" equal forms, notes from "{"), phrases
// with placeholder words ("...", "sb.", "sth.", "one's", "sb.'s", "sb's"),
// and the cutting of such a phrase into its parts. Pure text operations;
// results are cleared on entry and hold BOOK_DICT_RESULT_SIZE bytes.
#pragma once

// Head-words longer than this count as empty.
#define BOOK_DICT_WORD_MOST 30
#define BOOK_DICT_RESULT_SIZE 31
// The parts of a placeholder phrase in gShareText: fields of this width.
#define BOOK_TEAM_PART_LEN 20
#define BOOK_TEAM_PARTS_MOST 6

// Above 30 characters the text becomes empty (0); otherwise everything from
// the first "{" is dropped and the rest trimmed (1). text is changed in place.
int BookDictWordBrace_Cut(char* text);
// 1 when the head-word is a phrase: holds a blank or "..." once cut at
// "([pl.]" or "([pl]", "<" and "=" and cleaned, unless it is "according to",
// "according (to)" or "per cent".
int BookDictWordIsTeam_Test(const char* text);
// 1 when the text holds one of the notation characters ( ) < > = / ,
int BookDictWordHasMark_Test(const char* text);
// counts[0..6]: the numbers of ( ) < > = / , in that order. 1.
int BookDictWordMark_Count(const char* text, int counts[7]);
// Form number selector (0 to 3) of a head-word; 0 for another selector,
// else 1 (an empty result: the head-word has no such form).
int BookDictWordVary_Take(int selector, const char* headWord, char* result);
// The three expanders BookDictWordVary_Take hands a head-word to: equal
// written forms, phrases, single words. 1 with a form, else 0 and empty.
int BookDictWordEqual_Take(int selector, const char* headWord, char* result);
int BookDictTeamVary_Take(int selector, const char* headWord, char* result);
int BookDictWordForm_Take(int selector, const char* headWord, char* result);
// The piece the phrase expander removes at slash 1 or 2 (alternative 0
// keeps the first word, 1 the second), or group 1 or 2 in parentheses:
// start and length, both -1 and 0 when there is none.
int BookDictTeamSlash_Seek(const char* headWord, int slash, int alternative, int* start, int* length);
int BookDictTeamParen_Seek(const char* headWord, int group, int* start, int* length);
// Rewrites the brackets of a word's inflections into a slash list
// ("index([pl.]indexes/indices)" to "index/indexes/indices"); 1 when it
// applies, else 0 with the result equal to the head-word (cut to 30).
int BookDictWordSlash_Fold(const char* headWord, char* result);
// *flag = 1 when the word is exactly one of the six placeholder words. 1.
int BookTeamIs_Omit(const char* word, int* flag);
// Cuts a phrase with placeholders into parts, written to gShareText as
// consecutive 20-character fields; *count = the number of parts (at most 6).
// 0 with count 0 and gShareText empty for a phrase without placeholders.
// Longer texts are taken like others, within bounded buffers.
int BookTeamOmit_Split(const char* phrase, int* count);
