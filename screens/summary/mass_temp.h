// The working tables of the word summary screen in "\Temp\" read and
// written in large pieces: a whole table's records into memory, and a new
// table written from memory (created over an old file, the records, the
// count and the end mark). The tables are those of the dictation screen's
// helpers (screens/dictation/veer_temp.h), by name in "\Temp\".
#pragma once

#include <string>
#include <vector>

#include "core/file/data_table.h"
#include "platform/win_types.h"

// Every record of the table (length bytes each, the flag included) into
// records, one after the other; 0 when the table is missing or its records
// have another length.
int MassTemp_Load(const char* name, DWORD length, std::string* records);
// Creates the table with the fields and writes the records (a multiple of
// the record length) behind its header.
int MassTemp_Save(const char* name, const DataCharField* fields, int count, const std::string& records);
// Creates the table with the fields and writes the records the pointers
// show (each the table's record length), in their order.
int MassTempRecords_Save(const char* name, const DataCharField* fields, int count,
                         const std::vector<const char*>& records);
// Writes records over the table's records from index on (the count is not
// changed); the table must already hold them.
int MassTemp_Rewrite(const char* name, DWORD length, DWORD index, const std::string& records);
// n bytes at offset of an open file into out, in pieces the file layer
// takes; 0 when they cannot all be read.
int MassFile_Load(HANDLE file, DWORD offset, DWORD n, std::string* out);
// width bytes at at of a record as a text without leading and trailing
// blanks (out: width + 1 bytes).
char* MassField_Take(const char* record, int at, int width, char* out);
// The number in width bytes at at; 0 for blanks or no number.
long MassField_Number(const char* record, int at, int width);
// text blank-padded or cut to width into record at at.
void MassField_Put(char* record, int at, int width, const char* text);
// Creates "\Temp\" + name anew with the bytes of text.
int MassText_Save(const char* name, const std::string& text);
// The first visible row of a list of count rows after a scroll-bar code
// (line by one, page by rows - 1, thumb to position), within 0 to count - 1.
int MassBarTop_Take(int code, int position, int top, int count, int rows);
// Developer dump of the screen's five tables into "zzzTemp.txt" (nothing in
// the program calls it): a section per table under its heading and a line
// of its column names; every record of "MassFund.tmp" (its library,
// sentence, meaning and key-word fields) and of "MassGnaw.tmp" (without
// trailing blanks), the first 50 of the others. A missing table leaves its
// section without records; 0 when none of them exists.
int ZzzzMassTempFileTo_Text();
