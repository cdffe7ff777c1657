// The personal file "QivUse??.dat" in "\User\": one pre-sized container per
// learner holding the name, the password verifier, the per-user settings and
// every study record as nine embedded tables at fixed offsets. This module
// fixes the container, creates new files, finds the tables, keeps the name
// and password fields and the logged-in user's file name.
//
// Every operation takes a bare file name (joined to "\User\") or, where
// said, a full path; returns 1 or 0, clears its outputs on entry and opens
// and closes the file within the call.
#pragma once

#include "core/file/data_table.h"

#include "platform/win_types.h"

#define LOON_FILE_SIZE 7731000u     // a container of the current version
#define LOON_NAME_AT 1024u          // user name, 20 bytes through FieldSubtract_Code
#define LOON_CODE_AT 1044u          // password verifier, 20 bytes (loon_code.h)
#define LOON_HEAD_FIELD_LEN 20
#define LOON_FILE_NAME_SIZE 16      // "QivUse07.dat" and its end byte, with room

// The logged-in user's personal file name ("QivUse07.dat"), empty while
// nobody is logged in. Every operation on the current file reads it.
extern char gLoonUserFile[LOON_FILE_NAME_SIZE];

// 1 when name is exactly a personal file name the program writes: "QivUse",
// two decimal digits, ".dat" (letters in any case). Every name read from
// data (the configuration's last login, the login list) is checked with it
// before a path is built from it. Does not report.
int LoonUserFile_Valid(const char* name);

// The full path of a personal file in "\User\" (path holds MAX_PATH
// bytes) when fileName passes LoonUserFile_Valid; else empty and 0. Does
// not report.
int LoonUserPath_Take(char* path, const char* fileName);

// The header offset and first-record offset of a table by its name
// ("Config", "Rush", "Rope", "Bead", "Diet", "Hono", "Rare", "Yard",
// "Dawn"), letter case ignored. The one place that knows the positions; an
// unknown name fails, reports and leaves the outputs as they were.
int LoonStruData_Take(const char* table, DWORD* headerAt, DWORD* dataAt);

// One field of a table; every field of a personal-file table is text.
typedef DataCharField LoonFieldSpec;
// Writes the empty header of the named table with these fields at its fixed
// position of the file at path (record count 0). Does not report.
int LoonTableHead_Write(const char* path, const char* table, const LoonFieldSpec* fields, int count);

// Creates the personal file of that bare name in "\User\": the container is
// built under a temporary name (the name with the extension ".new") and
// renamed into place only when every step succeeded, so a failure leaves no
// file of its own under that name (the partial one is deleted; one another
// program put there meanwhile stays) and returns 0. An existing file of
// that name is refused. The new file has no user name and password
// yet: LoonGateInfo_Save writes them next. Does not report.
int LoonUser_Create(const char* fileName);
// The same with the user name and password (as LoonGateInfo_Save writes
// them) inside the creation's transaction, before the file takes its name:
// a registration interrupted anywhere leaves no file of that name, or the
// whole file with its user. Does not report.
int LoonUserNamed_Create(const char* fileName, const char* name, const char* password);
// The bare container at path: an existing file is replaced, the filler
// written to LOON_FILE_SIZE bytes (last byte 0x1A), the banner and its three
// marks written. 1 when the file has its full size and the banner was
// written. Does not report.
int LoonUserHead_Write(const char* path);
// The eight table creators (path each): an empty header with the table's
// fields at its fixed position. All but LoonConfig_Create first require the
// file to exist. Each reports with its own name.
int LoonConfig_Create(const char* path);
int LoonRush_Create(const char* path);
int LoonRope_Create(const char* path);
int LoonBead_Create(const char* path);
int LoonDiet_Create(const char* path);
int LoonHono_Create(const char* path);
int LoonRare_Create(const char* path);
int LoonYard_Create(const char* path);

// Writes the user name (leading blanks cut, padded or cut to 20, through
// FieldSubtract_Code) and a fresh verifier of the password (loon_code.h) as
// one transaction. The file must exist. Reports "LoonGateInfo_Save".
int LoonGateInfo_Save(const char* fileName, const char* name, const char* password);
// The user name (name holds 21 bytes; trailing blanks cut). The password
// cannot be read back: only LoonGateCode_Test (loon_code.h) checks one.
// Reports "LoonGateInfo_Read".
int LoonGateInfo_Read(const char* fileName, char* name);
// The same for the file at path. Does not report.
int LoonGateInfoPath_Read(const char* path, char* name);
// 1 when a name read from a file reads as a name a learner could have
// typed: not empty, printable ASCII and GB2312 pairs only. The name field
// of a file that never got its user is filler. Does not report.
int LoonUserName_Valid(const char* name);

// After every login: stores today's date under "[本文件创建日期]" when its
// value is not 10 characters long and the daily log is empty, and the chosen
// library (gBodyJKname, through the records hooks) under "[当前选中句库]"
// when that key is empty. 1 when the file of gLoonUserFile exists. Does not
// report.
int LoonUserStart_Sure();
// The first "QivUse%02d.dat" (00 to 99) with no file in "\User\"
// (name holds LOON_FILE_NAME_SIZE bytes); empty and 0 when all exist. Does
// not report.
int LoonUserNewFile_Name(char* name);
// The module's developer hook: the first developer flag.
int LoonTemp_SS();

// ---- crash-safe writes of a personal file ----
// A write that changes more than one place of a personal file runs between
// these two: Begin starts a transaction of the file layer on path (the file
// must exist and be closed), End commits it when ok is 1 and drops every
// held write otherwise. End returns 1 only when ok was 1 and the commit
// made every write; the file is then either wholly old or wholly new.
int LoonTrans_Begin(const char* path);
int LoonTrans_End(const char* path, int ok);

// ---- developer dumps (developer mode; no caller in the shipped program) ----
// Each writes the decoded records of one table of a file (a bare name, or a
// path holding a backslash) to "zz<Table>.txt" in "\Temp\" and opens it.
int LoonTempConfigTo_Text(const char* file);
int LoonTempRushTo_Text(const char* file);
int LoonTempRopeTo_Text(const char* file);
int LoonTempBeadTo_Text(const char* file);
int LoonTempDietTo_Text(const char* file);
int LoonTempHonoTo_Text(const char* file);
int LoonTempRareTo_Text(const char* file);
int LoonTempYardTo_Text(const char* file);
// The user name of a file into "zzGate.txt" (never anything of the password).
int LoonTempGateTo_Text(const char* file);
// Appends one fixed test record to an empty Bead table.
int LoonTempBeadTest_Save(const char* file);
