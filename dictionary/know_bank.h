// The knowledge-bank file: short explanations filed under an English and a
// Chinese keyword, one ".zsk" file a bank in "\Know\". A 304-byte banner
// and information block (five coded fields, the first the bank's book
// name), then an embedded table at 304 (first record 433) of 421-byte
// records: YW (60, English keyword), ZW (60, Chinese keyword), NR (300,
// the explanation, CR LF allowed), stored as plain text. At most 32000
// records. Nothing else reads or writes these files.
#pragma once

#include "core/file/data_table.h"
#include "platform/win_types.h"

#define KNOW_BANK_BASE 304
#define KNOW_BANK_DATA_AT 433
#define KNOW_BANK_RECORD_LEN 421
#define KNOW_BANK_HEAD_LEN 129
#define KNOW_BANK_MAX 32000
#define KNOW_YW_AT 1
#define KNOW_ZW_AT 61
#define KNOW_NR_AT 121
#define KNOW_KEY_LEN 60
#define KNOW_NR_LEN 300
#define KNOW_INFO_FIELDS 4

// The name rule, ignoring letter case: "Vub" first, ".zsk" last, 5 to 12
// characters, and every character one a file name may hold (so a typed
// name can never leave "\Know\"). Does not report.
int KnowBankName_Valid(const char* name);
// path (MAX_PATH bytes) = "\Know\" + name; empty for an invalid name.
int KnowBank_Path(const char* name, char* path);
// A new empty bank of 433 bytes (an existing file is replaced), book name
// "(未知书名)". Fails for an invalid name and when the file cannot be
// created, opened or written.
int KnowBankCreate_File(const char* name);
// Information field 0 to 3 (widths 60, 30, 30, 40), coded. The fill cuts
// text in place to the field's width.
int KnowBankFill_Info(const char* name, char* text, int field);
int KnowBankRead_Info(const char* name, char* out, int field);
// Appends one record to the open bank (read and write); 0 at 32000
// records. Does not report.
int KnowBankRecord_Append(HANDLE file, const char* english, const char* chinese, const char* explanation);
// Writes the header parameters of the embedded table again (first record
// 433, three fields, 421 bytes a record; the count kept).
int KnowBankHead_Repair(HANDLE file);

// A table file of its own at path, made afresh with text fields and blank
// records; one in "\Temp\" is marked a working table (version byte 0x07).
int KnowTable_Create(const char* path, const DataCharField* fields, int count, int blanks);
// text padded with blanks or cut to width into a record field (no zero).
void KnowField_Put(char* record, int at, int width, const char* text);
// A field of a record (width bytes) into out (width + 1 bytes), trailing
// blanks cut.
char* KnowField_Take(const char* record, int at, int width, char* out);
