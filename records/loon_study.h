// The shared access of the study-record tables of a personal file: every
// record module opens its table here, reads and writes single fields and
// whole records through the table's scrambler, scans records in large
// pieces, finds keys and moves records for a sorted insert. A table is
// refused unless its header has the fixed first-record position, the record
// length its module expects and no more records than its region holds, so
// no write ever lands outside the table's region.
//
// Operations return 1 or 0 and clear their outputs on entry; none reports
// (the record operations that call them do).
#pragma once

#include "platform/win_types.h"

#define LOON_DATE_LEN 10   // "%04d.%02d.%02d", as BaseGetCurr_Date gives it
#define LOON_KEY_LEN 6     // library key: volume and lesson, "%03d%03d"
#define LOON_PATH_SIZE 260

// One table of a personal file, opened for one operation.
struct LoonTable {
    HANDLE file;
    DWORD headAt;  // header position
    DWORD dataAt;  // first record
    DWORD count;   // records
    DWORD length;  // record length
    DWORD room;    // records the table's region holds
    int three;     // 1: FieldTableThree scrambler, 0: FieldTableTwo
    int own;       // 1 when the file was opened by LoonTable_Open
};

// ---- the files of an operation ----
// "\User\" + gLoonUserFile when somebody is logged in (the opening of the
// file then fails when it is missing).
int LoonCurrPath_Take(char* path);
// "\Sentence\" + name when the name is a plain file name (whether the
// file exists is the caller's to ask, or its first reading's).
int LoonLibraryPath_Take(const char* name, char* path);
// The library key of a library file name (key: 7 bytes).
int LoonLibraryKey_Take(const char* name, char* key);
// The copy in memory of one library's key, for a screen that stores its
// records under the chosen library's key again and again: from
// LoonLibraryKeyCopy_Start (at the screen's start) to LoonLibraryKeyCopy_End,
// LoonLibraryKey_Take answers from it for the library (by its path, without
// regard to letter case) it was last read from while that file's stamp
// holds, looked at once per message handled (core/file/base_copy.h,
// BaseCopyMessage_Sure): a library changed, cut or replaced since is read
// again from the next message on (at once outside a message). Another
// library is read from its file and held instead, and a failed read holds
// nothing.
void LoonLibraryKeyCopy_Start();
void LoonLibraryKeyCopy_End();
// Today's date text (11 bytes) from the platform clock.
int LoonToday_Take(char* date);

// ---- opening a table ----
// Opens the file at path (write 1: for reading and writing) and reads the
// header of table name; length is the record length the caller works with.
int LoonTable_Open(const char* path, const char* name, DWORD length, int write, LoonTable* table);
// The same on a file the caller has open (and closes).
int LoonTable_Attach(HANDLE file, const char* name, DWORD length, LoonTable* table);
// Closes a file opened by LoonTable_Open; always 1.
int LoonTable_Close(LoonTable* table);
// A change of more than one place of the file: Begin starts a transaction
// of the file at path and opens the table for writing; Finish closes it and
// commits when ok is 1, drops every held write otherwise. Finish gives 1
// only when ok was 1 and every write was made.
int LoonTable_Begin(const char* path, const char* name, DWORD length, LoonTable* table);
int LoonTable_Finish(const char* path, LoonTable* table, int ok);
// Stores a new record count (at most the room) in the header and the table.
int LoonTableCount_Save(LoonTable* table, DWORD count);

// ---- fields and records (index counts from 0, below the count) ----
// Restores width stored bytes through the table's scrambler (text holds
// width + 1 bytes; not trimmed).
void LoonText_Decode(const LoonTable* table, const char* bytes, DWORD width, char* text);
// The stored form of width bytes of text through the table's scrambler
// (out: width + 1 bytes; text padded with blanks). The scramblers map each
// byte by itself, so a scan compares stored bytes with it without restoring
// every record.
void LoonText_Code(const LoonTable* table, const char* text, DWORD width, char* out);
// The width bytes at offset at of record index, restored (text holds
// width + 1 bytes; not trimmed).
int LoonField_Read(const LoonTable* table, DWORD index, DWORD at, DWORD width, char* text);
// The decimal value of a field (blanks read as 0).
int LoonFieldNum_Read(const LoonTable* table, DWORD index, DWORD at, DWORD width, long* value);
long LoonText_Number(const char* text, DWORD width);
// Writes text blank-padded or cut to width.
int LoonField_Write(const LoonTable* table, DWORD index, DWORD at, DWORD width, const char* text);
// Writes a number right-aligned in width; one above the largest the width
// holds (99, 999, ...) is written as that largest.
int LoonFieldNum_Write(const LoonTable* table, DWORD index, DWORD at, DWORD width, long value);
// The number right-aligned in width (text holds width + 1 bytes), capped
// as LoonFieldNum_Write caps it.
char* LoonNumber_Text(long value, DWORD width, char* text);
// A whole record, its flag byte first (record holds length + 1 bytes).
int LoonRecord_Read(const LoonTable* table, DWORD index, char* record);
// Writes a record text blank-padded to the record length (index may be the
// count: the slot after the last record, within the room).
int LoonRecord_Write(const LoonTable* table, DWORD index, const char* record);

// ---- scans ----
// Calls visit with the stored bytes of every record from first on, in table
// order, reading many records at once; visit returns 0 to stop the scan.
typedef int (*LoonVisitFunc)(const LoonTable* table, DWORD index, const char* bytes, void* data);
int LoonTable_Scan(const LoonTable* table, DWORD first, LoonVisitFunc visit, void* data);
// The same from the last record back to the first.
int LoonTable_ScanBack(const LoonTable* table, LoonVisitFunc visit, void* data);
// The first record in table order whose keyLen bytes from offset 1 are key;
// *found 0 when none.
int LoonKey_Scan(const LoonTable* table, const char* key, DWORD keyLen, DWORD* index, int* found);
// Binary search of a table kept in ascending byte order of its key at
// offset 1: the record holding key (*found 1), or the place where key
// belongs (*found 0).
int LoonKey_Seek(const LoonTable* table, const char* key, DWORD keyLen, DWORD* index, int* found);

// ---- moving records (inside a transaction) ----
// Inserts a record text at index (0 to count): the later records move up
// one place and the count rises. Refused when the region is full.
int LoonRecord_Insert(LoonTable* table, DWORD index, const char* record);
// Moves record index to the end: the later records move down one place.
int LoonRecordLast_Move(LoonTable* table, DWORD index);
