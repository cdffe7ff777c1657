// The phonetic table "\Module\ZevMeet.dbf" (word and phonetic, sorted by the
// word ignoring case) built from the treasury folder's phonetic text
// "音标宝典.txt", its export, and the phonetic of a treasury head word.
#pragma once

#include "platform/win_types.h"

#define BOOK_MEET_TEXT "音标宝典.txt"
#define BOOK_MEET_EXPORT "音标宝AA.txt"
#define BOOK_MEET_RECORD_LEN 61

// Rebuilds the table from the text; a line that breaks the layout keeps
// the table there was (a first table stays as read). Reported.
int BookRubyMeetText_Read();
// Inserts word and phonetic in order into the open table. Not reported.
int BookRubyMeetSort_Add(HANDLE file, const char* word, const char* phonetic);
int BookRubyMeetSave_Text();
// phonetic: 31 bytes. 1.
int BookRubyMeet_Take(const char* headWord, char* phonetic);
