// Table engine, part one: the byte layout of a table, its creation, its
// structure and the records appended or blanked.
//
// A table is a 32-byte header (version byte, date of creation, 24-bit record
// count, header length, record length and, for a table embedded in a larger
// container, the absolute offset of its first record), one 32-byte
// descriptor per field, the terminator 0x0D and fixed-length records, each a
// flag byte (" " live, "*" deleted) and its fields as blank-padded text. A
// table file of its own (base 0) carries 0x1A after its last record; an
// embedded table never does, its container provides the space.
//
// A table is addressed by an open file, the base offset of its header and a
// record number. The header is read once per opening and kept by it (every
// write through that opening keeps it up to date, BaseFileKeep_Read), so a
// caller reading many records of one opening reads it once. Unless
// said otherwise an operation returns 1 or 0, clears its outputs on entry,
// sets them only on success and reports with its own name. A file argument
// is a handle the caller opened (for writing: BaseFileOpen_READ_WRITE); a
// path argument is opened and closed by the operation.
#pragma once

#include "platform/win_types.h"

// Limits of the layout.
#define DATA_HEAD_LEN 32
#define DATA_FIELD_LEN 32
#define DATA_DECL_LEN 14           // "BT       C  30"
#define DATA_24BIT_MAX 0xFFFFFFu
#define DATA_COUNT_MAX DATA_24BIT_MAX  // the record count has 24 bits
#define DATA_RECORD_LEN_MAX 0xFFFFu
#define DATA_PIECE_LEN 200         // records move through one buffer of this size

#define DATA_VERSION_NEW 0x03   // every table when created
#define DATA_VERSION_HARD 0x07  // working tables in "\Temp\" and the configuration table
#define DATA_END_MARK 0x1A
#define DATA_HEAD_END 0x0D

// ---- creating a table ----
// Writes 0x03 and 31 zero bytes at base; the position is left at base + 32,
// where the first field descriptor goes.
int DataHeader_Empty(HANDLE file, DWORD base);
// Writes the descriptor of one field at the current position from its
// 14-character declaration (name in columns 1-8, type letter in column 10,
// length right-aligned in 12-14) with *recordOffset as the field's offset
// in the record; then adds 1 to *fieldCount and the length to
// *recordOffset. A length above 255 stores its high byte in descriptor byte
// 17. Refuses a declaration without a length of 1 to 999 and a record that
// would grow past 65,535 bytes.
int Data_Field(HANDLE file, const char* declaration, int* fieldCount, DWORD* recordOffset);
// Completes the header: today's date, header length 32 * fields + 33,
// record length, the terminator and, for base other than 0, dataStart as
// the absolute offset of the first record. The count is not touched.
int DataHeader_Para(HANDLE file, DWORD base, DWORD dataStart, int fieldCount, DWORD recordLength);
// One text field of a table declared in code: name (at most 8
// characters) and width.
struct DataCharField {
    const char* name;
    int width;
};
// Writes the empty header of an embedded table of text fields at base, its
// first record at dataStart (DataHeader_Empty, Data_Field for each field,
// DataHeader_Para). Does not report.
int DataCharHead_Write(HANDLE file, DWORD base, DWORD dataStart, const DataCharField* fields, int count);
// Marks a working table: when path is, ignoring letter case, the program's
// "\Temp\" path of its own name with the extension ".tmp", writes 0x07 at
// offset 0; any other path is left alone. Fails only when such a file
// cannot be opened.
int DataTempHard_Use(const char* path);

// ---- structure ----
// Reads the header at base. Succeeds only when the header is whole (a header
// length of at least 33, inside the file), a record holds its flag byte and
// a byte of each field the header length counts, and every record lies
// behind the header and inside the file: a damaged or truncated table
// fails, before any record is read.
int Data_Stru(HANDLE file, DWORD base, DWORD* count, DWORD* recordLength, DWORD* dataStart);
// The same without the fit test and without reporting.
int DataStruPeek_Take(HANDLE file, DWORD base, DWORD* count, DWORD* recordLength, DWORD* dataStart);
// Data_Stru on a path. A table whose records do not fit counts as empty (all
// three 0) with success; fails only when the file is missing or cannot be
// opened.
int Data_Form(const char* path, DWORD base, DWORD* count, DWORD* recordLength, DWORD* dataStart);
int DataReadRec_Num(const char* path, DWORD base, DWORD* count);

// ---- count, end mark and records ----
int DataFillRec_Num(HANDLE file, DWORD base, DWORD count);
// As DataFillRec_Num, opening and closing the file; 1 when it could be
// opened. Does not report.
int DataFillRecPath_Num(const char* path, DWORD base, DWORD count);
// Writes 0x1A at dataStart + count * recordLength.
int Data_End(HANDLE file, DWORD count, DWORD recordLength, DWORD dataStart);
// Appends one record of blanks, raises the count and, for base 0, writes
// the end mark after it. *newCount is also the 1-based number of the new
// record.
int DataAppendOne_Blank(HANDLE file, DWORD base, DWORD* newCount);
// Opens the table and appends n blank records one at a time; refuses a
// negative n.
int DataAppendSome_Blank(const char* path, DWORD base, long n);
// Overwrites record n (1 to count) with blanks, its flag byte included.
int DataRecord_Space(HANDLE file, DWORD base, DWORD n);

// ---- helpers shared by the table engine's two halves ----
// Writes length blanks at offset, in pieces of DATA_PIECE_LEN. Does not
// report (its callers do).
int DataBlank_Write(HANDLE file, DWORD offset, DWORD length);
// dataStart + index * recordLength as a file offset; 0 when it does not fit
// in 32 bits (index counted from 0).
int DataRecord_Offset(DWORD dataStart, DWORD index, DWORD recordLength, DWORD* offset);
// 1 when the two paths are the same text ignoring the case of ASCII letters
// (the file system ignores it too).
int DataPathCase_Same(const char* a, const char* b);
