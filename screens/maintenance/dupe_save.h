// Saving the sentence editor's texts into the library under maintenance:
// an edited sentence written back with its word records carried to the
// new words, an inserted sentence put before or after the current one, and
// the logged-in learner's records kept on the same sentences and words.
#pragma once

#define DUPE_SENT_MOST 1000
#define DUPE_WORD_MOST 100

int DupeSentEditSave_Echo(const char* file, int sentence);
int DupeSentInseSave_Echo(const char* file, int sentence);
// The changed texts of record 2 into the current sentence; a changed
// English also gets its word count and its reading-page line counts
// cleared.
int DupeSentSave_Text(const char* file, int english, int chinese);
// The number of words of an English text, also beyond the 100 a sentence
// may hold.
int DupeWord_Count(const char* text);
