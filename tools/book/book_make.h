// The book-making sentence table MakeSentTable: the one layout of every
// stage of the sentence-book pipeline (raw, pot, cook and pick tables and
// the next-level table), the files of one book in the book folder, the
// source mark that ties a sentence to its corpus library, the reset of the
// selection states and the lookups in the pick table. Each operation
// returns 1 or 0 and reports with its own name; a missing table fails
// without a message of its own.
#pragma once

#include <string>

#include "tools/book/book_table.h"

#define BOOK_MAKE_RECORD_LEN 887
#define BOOK_MAKE_FIELD_COUNT 31
#define BOOK_MAKE_SENT_LEN 300   // the English sentence, JZ1 and JZ2 in one run
#define BOOK_MAKE_SLOT_MOST 15
#define BOOK_MAKE_SLOT_LEN 35    // a slot: head word (30) and frequency (5)
#define BOOK_MAKE_MARK_SIZE 32   // a source mark such as "(YLBNC001-12)"
#define BOOK_MAKE_FILE_SIZE 64   // a source library's file name read from a mark
#define BOOK_MAKE_PICK_SCORE 500000

// Field positions of a record (byte 0 is the deletion flag).
enum {
    BOOK_MAKE_YX = 1, BOOK_MAKE_JK = 4, BOOK_MAKE_JX = 16, BOOK_MAKE_DGC = 20, BOOK_MAKE_CHC = 22,
    BOOK_MAKE_YGC = 24, BOOK_MAKE_CGC = 26, BOOK_MAKE_JC = 28, BOOK_MAKE_CN = 31, BOOK_MAKE_BY = 32,
    BOOK_MAKE_JY = 34, BOOK_MAKE_JZ1 = 35, BOOK_MAKE_JZ2 = 235, BOOK_MAKE_CL = 335, BOOK_MAKE_SY = 337,
    BOOK_MAKE_XS = 352, BOOK_MAKE_C01 = 362,
};

// The files of one book, each in the book folder's sub-folder, in their
// Windows form (no length check).
#define BOOK_MAKE_RAW_FOLDER "Sent"        // <list>.dat, the raw table
#define BOOK_MAKE_POT_FOLDER "Sent\\Drop"  // <list>.dop, the pot table
#define BOOK_MAKE_COOK_FOLDER "Cook"       // <list>.dbf, the cook table
#define BOOK_MAKE_TEXT_FOLDER "Book"       // <list>.txt, the manuscript text
#define BOOK_MAKE_EDIT_FOLDER "Book\\Edit" // <list>.Edt, the edits text
#define BOOK_MAKE_PICK_FOLDER "Book\\Pick" // <list>.cpp finalized text, <list>.Sur pick table
// Book folder + sub-folder + list name + extension (".dat" ...).
std::string BookMake_Path(const char* subFolder, const char* listName, const char* extension);

// Creates (replacing) an empty table of the 31 fields.
int BookMakeSentCreate_File(const char* path);
// Cook\<list>.dbf. 1.
int BookMakeCookPath_Take(const char* listName, std::string* path);
// "(" + the library name without ".vub" + "-" + number + ")"; a name
// beginning "VOAyl" is cited as "YLVOA..." (mark: BOOK_MAKE_MARK_SIZE).
int BookMakeCiteMark_Take(const char* file, int number, char* mark);
// The source of the first mark in text: file (BOOK_MAKE_FILE_SIZE) with
// ".vub" and the sentence number.
int BookMakeCiteMark_Read(const char* text, char* file, int* number);
// Resets the selection states of a pot or cook table.
int BookMakeDrop_Init(const char* path);
// The sentence (file, number) in the pick table Book\Pick\<list>.Sur:
// *state 1 kept ('D'), 2 struck out ('K'), 3 not there, 4 another mark
// (trace "tPick有问题！"), 0 when the table is missing; *index the first
// matching record, from 0.
int BookMakeSurePick_Take(const char* listName, const char* file, int number, int* state, long* index);
// The record (from 0) of the open table table whose source is that of the
// n-th (from 0) kept record of the pick table, and the score 500000.
int BookMakeSurePick_Sent(HANDLE table, const char* listName, long n, long* index, long* score);
// The number of kept records of the pick table.
int BookMakeSureSent_Take(const char* listName, long* count);

// The English sentence of record r (from 1) of an open table: written as
// one run of up to 300 bytes from JZ1 on, read back with trailing blanks cut.
int BookMakeSent_Write(const BookTable* table, DWORD r, const std::string& sentence);
std::string BookMakeSent_Read(const BookTable* table, DWORD r);
