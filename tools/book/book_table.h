// The table helpers shared by the book tools: tables of their own (header at
// offset 0) created from their field declarations, fields of a record read
// and written as text, and the sorted tables (target lists, the phonetic and
// the phrase table) whose 30-character key is compared ignoring letter case,
// with the five-record window that places a new key among its case variants,
// and the tables whose key is compared byte for byte.
#pragma once

#include <string>

#include "platform/win_types.h"

#define BOOK_KEY_LEN 30
#define BOOK_LINE_SIZE 512
#define BOOK_PATH_SIZE 260

// Creates (replacing) an empty table of its own at path with the fields
// declared ("DC       C  30" ...). Not reported.
int BookTable_Create(const char* path, const char* const* declarations, int count);

// An open table of its own and its structure.
struct BookTable {
    HANDLE file;
    DWORD count;
    DWORD recordLength;
    DWORD dataStart;
};
// Opens path (for writing when write) and reads its structure. Not reported.
int BookTable_Open(const char* path, int write, BookTable* table);
int BookTable_Close(BookTable* table);
// width bytes at byte at of record r (from 1), as text (no blanks cut).
std::string BookField_Read(const BookTable* table, DWORD r, DWORD at, int width);
// text blank-filled or cut to width, written at byte at of record r.
int BookField_Write(const BookTable* table, DWORD r, DWORD at, const std::string& text, int width);

// text blank-filled or cut to width, double-byte characters kept whole.
std::string BookText_Fit(const std::string& text, int width);
// text with leading and trailing blanks cut.
std::string BookText_Trim(const std::string& text);
// text with trailing blanks cut.
std::string BookText_TrimTail(const std::string& text);

// The sorted key of a table: 30 characters at byte keyAt of each record.
// The search every reader uses (halving ignoring case, then the exact-case
// pass): *found the record, 0 when the key is not there.
int BookSortKey_Find(const BookTable* table, DWORD keyAt, const char* key, DWORD* found);
// Where a new key goes: the halving search ignoring case, then the window
// of five records from the one before its last probe. *same is the first
// record of the window whose key equals key exactly (then nothing is to be
// inserted), else 0 and *place the record number the new record takes.
int BookSortKey_Place(const BookTable* table, DWORD keyAt, const char* key, DWORD* place, DWORD* same);
// Inserts the record text (the record length) at place: the records from
// there move up, the count and the end mark are written.
int BookSortRecord_Insert(BookTable* table, DWORD place, const std::string& text);

// Where a key compared byte for byte goes in a table sorted by it: the key
// is keyLength bytes at byte keyAt of each of the count records of
// recordLength bytes from dataStart (records from 0). The halving search;
// *found the record whose key equals key, else -1 and *place the record the
// new one takes, from the scan of the record before the last probe to the
// one after it. 0 when a read fails.
int BookByteKey_Place(HANDLE file, DWORD dataStart, DWORD count, DWORD recordLength, DWORD keyAt, int keyLength,
                      const char* key, long* found, DWORD* place);

// Writes text as the whole new content of path (created anew). Not reported.
int BookText_Save(const char* path, const std::string& text);
// The whole content of path; 0 with an empty text when it cannot be read.
int BookText_Load(const char* path, std::string* text);
// A file of the treasury folder (its sub-folder may be empty); an empty
// path when no developer settings name the folder.
std::string BookSource_Path(const char* subFolder, const char* name);
// A file of the book folder (setting "book") under its sub-folder (may be
// empty), in its Windows form and without a length check; an empty path
// when no developer settings name the folder.
std::string BookFolder_Path(const char* subFolder, const char* name);
// The structure of a table the caller opened (table->file = file).
int BookTable_Take(HANDLE file, BookTable* table);
