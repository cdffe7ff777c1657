// Target word lists: the lookup form of a treasury list in the treasury
// folder's "Goal", one record per form of every word inside the list's
// syllabus sorted by form ignoring case, with the exact and the reducing
// lookups, the meaning lookup over several lists, the build from a treasury
// table and two developer reports. Operations that can fail report with
// their own name unless said otherwise.
#pragma once

#include <string>

#include "platform/win_types.h"

#define BOOK_GOAL_RECORD_LEN 161
#define BOOK_GOAL_LINE_LEN 125
#define BOOK_GOAL_MEANING_SIZE 61

enum { BOOK_GOAL_BJ = 1, BOOK_GOAL_DC = 6, BOOK_GOAL_YB = 36, BOOK_GOAL_CY = 66, BOOK_GOAL_CP = 126, BOOK_GOAL_YC = 131 };

int BookGoalPath_Take(const char* listName, char* path);  // path: BOOK_PATH_SIZE bytes; 1
int BookGoalCreate_File(const char* path);
// Inserts the record text (161 characters) of word in order; 1 also when
// the word is there written exactly alike. Not reported.
int BookGoalWordSort_Add(HANDLE file, const char* word, const char* recordText);
// Exact lookup (the word padded to 30); *record from 1, else 0. Not reported.
int BookGoalWord_Find(HANDLE file, const char* word, DWORD* record);
// Lookup with inflection reduction; word (at least 31 bytes) is rewritten
// trimmed and tidied. Not reported.
int BookGoalWordForm_Find(HANDLE file, char* word, DWORD* record);
// marks: 6 bytes; line: BOOK_GOAL_LINE_LEN + 1 bytes. Not reported.
int BookGoalWordRec_Take(HANDLE file, const char* word, char* marks, char* line);
// A target list read whole, for a run that looks up many words in a list
// that does not change while it runs; its lookups give what the file's do.
struct BookGoalImage {
    DWORD count, recordLength;
    std::string bytes;
};
// 0 (an empty copy) when the open list cannot be read. Not reported.
int BookGoalImage_Load(HANDLE file, BookGoalImage* image);
// BookGoalWordForm_Find, BookGoalWordRec_Take and BookGoalWordRuby_Take in
// the copy; a field (width bytes at at) of record r (from 1). Not reported.
int BookGoalImageForm_Find(const BookGoalImage* image, char* word, DWORD* record);
int BookGoalImageRec_Take(const BookGoalImage* image, const char* word, char* marks, char* line);
int BookGoalImageRuby_Take(const BookGoalImage* image, const char* word, char* headWord, char* meaning);
std::string BookGoalImageField_Read(const BookGoalImage* image, DWORD r, DWORD at, int width);
// headWord: 31 bytes, meaning: 61 bytes. Not reported.
int BookGoalWordRuby_Take(HANDLE file, const char* word, char* headWord, char* meaning);
// meaning: BOOK_GOAL_MEANING_SIZE bytes.
int BookGoalChin_Take(const char* word, const char* listName, char* meaning);
int BookRubyChin_Take(const char* word, const char* listName, char* meaning);
int BookGoalSaveRuby_Data(const char* listName, const char* source);
int BookGoalTempSave_Text(const char* listName);
int BookGoalWordLore_Test();
