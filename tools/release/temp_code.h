// The developer's own source files, on developer machine 1 only: the
// day-by-day line counts of the sources "Qiv*.cpp" in the table
// "QivLine.dbf" of the program folder, drawn at the bottom left of the main
// window, and the start-up backup of the year's source once a day.
//
// The table: RQ C10 (date), ZHS C6 (total lines), CX01 to CX80 C12. Record
// 1 names the sources (right-aligned, in the order first met); records 2
// on are the days, newest first, each slot the lines of the source its
// name row's slot names.
//
// Developer settings (QivDev.ini):
//   codefolder = F:\Qiv         the sources (default: the program folder
//                               less its last six characters, "F:\Qiv\Debug" -> "F:\Qiv")
//   codeyear = F:\Vub\Qiv%04d.cpp   the year's source ("%04d" the year; this is the default)
//   codeback = F:\Vub           the folder whose "TempBak" holds the backups (default F:\Vub)
//   codeprefix = QB             the backups' two-letter prefix (default QB)
#pragma once

#include <string>

#include "platform/win_types.h"
#include "tools/book/book_table.h"

#define TEMP_CODE_SLOTS 80
#define TEMP_CODE_NAME_LEN 12
#define TEMP_CODE_X 108  // the drawn texts' origin in the main window
#define TEMP_CODE_Y 580

// Counts the sources' lines into today's row and draws them on the main
// window's device context; 1 also when there is no source; 0 on other
// machines and without the table.
int SelfVubCodeAll_Line(HDC dc);
// Makes record 2 today's row (created, or blanked on a second count of the
// day); the table is created when missing.
int TempCodeLineToday_Sure(const char* path);
// Creates the table with its empty name row.
int TempCodeLineCreate_File(const char* path);
// Gives the source name a slot of the name row (already there, or the
// first empty one); 0 when all 80 hold other names. Not reported.
int TempCodeLineName_Save(BookTable* table, const char* name);
// Counts each named source of the folder into record 2 and draws each
// count and the closing totals at (108, 580).
int TempCodeLine_Save(HDC dc, const char* path, const char* folder);
// The closing text: total lines, bytes with a comma before the last three
// digits, the size in ten thousands of two-byte characters.
std::string TempCodeTotal_Text(long lines, DWORD bytes);
// Copies the year's source to "<codeback>\TempBak\QByymmdd.cpp" unless
// today's backup exists; 1 when a backup was made. Not reported.
int TempCodeBak_Copy();
