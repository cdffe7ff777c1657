// The working tables of the dictation screen in "\Temp\" ("VeerRank.tmp",
// "VeerSpot.tmp"): created empty with their text fields, marked as working
// tables, and opened by path for one operation at a time, so nothing stays
// open between two calls.
#pragma once

#include <string>

#include "core/file/data_table.h"
#include "platform/win_types.h"

struct VeerTable {
    HANDLE file;   // INVALID_HANDLE_VALUE for a table opened from its copy
    DWORD count;   // records
    DWORD length;  // record length, the flag byte included
    DWORD start;   // first record
    int copy = 0;  // 1 + the place of the table's copy in memory, 0 for none
};

// The copies in memory of a screen's own working tables, for a screen that
// reads them again and again while only it writes them: from
// VeerTempCopy_Start(name) (at the screen's start; at most two names) to
// VeerTempCopy_End, the table is read whole at its first opening and its
// reads then come from memory, an opening for reading making no file call.
// Every write still goes to the file, and into the copy too when it
// succeeded; a failed write, or a header that no longer agrees at an
// opening for writing, has the table read again. VeerTemp_Create of the
// table starts its copy empty. 0 when the name does not fit or two are held.
int VeerTempCopy_Start(const char* name);
void VeerTempCopy_End();

// "\Temp\" + name; 0 when the path cannot be built.
int VeerTemp_Path(const char* name, char* path);
// Creates the table (over an old file) with the fields and no records and
// marks it as a working table.
int VeerTemp_Create(const char* name, const DataCharField* fields, int count);
// Opens the table for reading (write 0) or writing; refused unless its
// records are length bytes long.
int VeerTemp_Open(const char* name, int write, DWORD length, VeerTable* table);
int VeerTemp_Close(VeerTable* table);
// Record index (from 0, below the count) into record (length + 1 bytes).
int VeerTempRecord_Read(const VeerTable* table, DWORD index, char* record);
int VeerTempRecord_Write(const VeerTable* table, DWORD index, const char* record);
// Writes text blank-padded or cut to width at offset at of record index.
int VeerTempField_Write(const VeerTable* table, DWORD index, DWORD at, DWORD width, const char* text);
// The count becomes count, the end mark follows the last record.
int VeerTempCount_Save(VeerTable* table, DWORD count);
// width bytes at offset at of a record, without leading and trailing
// blanks (out holds width + 1 bytes).
char* VeerTempField_Take(const char* record, int at, int width, char* out);
// The number in width bytes at offset at of a record; blanks read 0 and a
// text that is no number reads -1.
int VeerTempField_Number(const char* record, int at, int width);
// One line of a developer dump of a table, from a record (flag byte first)
// and its index from 0.
typedef std::string (*VeerTempDumpLine)(const char* record, DWORD index);
// A developer dump of a table of records of length bytes: head, then a
// line per record, written as "\Temp\" + report (DogsDevTemp_Write);
// nothing is written when the table cannot be read.
int VeerTempTable_Dump(const char* name, DWORD length, const char* report, const std::string& head,
                       VeerTempDumpLine line);
