// The treasury word-list tables: one table per syllabus or textbook list in
// the treasury folder's "DBF", the numbered list names and level notes, the
// path rule of the lists that share a table, the syllabus marking and the
// out-of-syllabus rule on the five marks, and the phrase listing by centre
// word. Operations that can fail report with their own name.
#pragma once

#include "platform/win_types.h"

#define BOOK_RUBY_RECORD_LEN 606
#define BOOK_RUBY_NAME_SIZE 32
#define BOOK_RUBY_LIST_MOST 39  // list numbers 0 to 39 are walked

// Field positions of a record (byte 0 is the deletion flag).
enum {
    BOOK_RUBY_BJ = 1, BOOK_RUBY_DC = 6, BOOK_RUBY_YB = 36, BOOK_RUBY_CY = 66, BOOK_RUBY_ZX = 126,
    BOOK_RUBY_YLCP = 146, BOOK_RUBY_XGCP = 151, BOOK_RUBY_MZ = 156, BOOK_RUBY_SY = 158, BOOK_RUBY_QW = 198,
    BOOK_RUBY_BY = 353, BOOK_RUBY_TT = 356,
};

int BookRubyDataCreate_File(const char* path);
// path: BOOK_PATH_SIZE bytes. 1.
int BookRubyDataPath_Take(const char* listName, char* path);
// The text or table name of a list: the shared name of the college lists.
const char* BookRubyShared_Name(const char* listName);
// name: BOOK_RUBY_NAME_SIZE bytes.
int BookRubyListName_Take(int number, char* name);
int BookRubyListNote_Take(const char* listName, char* note);  // note: 64 bytes
// marks: the five characters of BJ. 1 when the list has a rule.
int BookRubyWordOver_Test(const char* listName, const char* marks, const char* headWord, int* over);
// column 0 to 4; flag 1 marks the words the other list holds, 0 the others.
int BookRubySyllMark_Work(const char* listName, const char* otherList, int column, char mark, int flag);
int BookRubySyllMark_All(const char* listName);
// Writes to the open file the phrases of the list whose centre word is word.
int BookMakeGoalPhrase_Open(HANDLE file, const char* listName, const char* word);
