// Word books: stand-alone tables of words with phonetic, meaning and a few
// counters for word drilling, with a 62-character information text (book
// name, category, fixed settings) kept in reserved bytes of the table's
// header; their paths, and a word's phonetic and meaning from the
// dictionary table. Every book operation opens the book by its file name
// and closes it again.
#pragma once

#include "platform/win_types.h"

#define MINE_PEEP_LEN 62
#define MINE_NAME_LEN 28
#define MINE_SORT_LEN 12
#define MINE_RECORD_LEN 128
#define MINE_HEAD_LEN 289

// Creates the book at path with its eight fields and the default
// information text; never over an existing file.
int MineCreate_Book(const char* path);
// The information text of an open book, completed (text: 63 bytes).
char* MinePeep_Read(char* text, HANDLE file);
// Completes the text and writes its four pieces into the open book;
// refuses a text longer than 62 characters.
int MinePeep_Save(HANDLE file, const char* text);
// Completes an information text to exactly 62 characters (text: 63 bytes).
char* MinePeepLack_Fill(char* text);
int MineBookName_Save(const char* book, const char* name);
int MineBookSort_Save(const char* book, const char* category);
char* MineBookName_Read(char* text, const char* book);  // text: 29 bytes
char* MineBookSort_Read(char* text, const char* book);  // text: 13 bytes
// "\User\" for a name beginning with "my", else "\Word\", in the program
// folder (out: MAX_PATH bytes).
char* MineBookFile_Path(char* out, const char* book);
// The phonetic ("[" .. "]", 33 bytes) and meaning (41 bytes) of a word in
// "\Module\VubCD.dat": "[]" and empty for a word it lacks.
int MineFindMeet_Chin(const char* word, char* phonetic, char* meaning);
