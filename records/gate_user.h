// The working data of the login window: the user list "GateUser.tmp" in
// "\Temp\" and the field buffer.
//
// The list is a table of its own (working table, record length 36): a
// blank flag, XM the user name padded or cut to 10 through FieldTable_Code,
// MM always 10 blanks (the list carries no password: a typed pair is
// checked against the personal file's verifier), WJ the personal file name
// in the form "QivUse07.dat" padded to 15. It is rebuilt from "\User\" each
// time the window opens. The user count and the current entry are the total
// and current item of the shared list (PopShare.gPopList).
//
// The field buffer holds the texts of the window's three fields in memory
// while it is open ("Name" at 0, width 10; "Code" at 20, width 10; "File"
// at 40, width 15); it is never written to disk and is wiped when discarded.
//
// Each operation returns 1 or 0 and reports with its own name.
#pragma once

#define GATE_USER_RECORD_LEN 36
#define GATE_USER_MOST 99   // Register stays disabled from here on
#define GATE_NAME_LEN 10
#define GATE_FILE_LEN 15

// ---- the user list ----
// Creates the list anew and lists every readable "QivUse??.dat" of "\User\"
// (the wait cursor shows meanwhile); count is the number of entries.
int GateUserCreate_File(int* count);
// Appends the personal file fileName (its name read from it); count is the
// new number of entries.
int GateUserSelf_Info(const char* fileName, int* count);
// The lowest "QivUse%02d.dat" that no entry names and no file of "\User\"
// has (name holds 16 bytes); empty and 0 when all hundred are taken.
int GateUserNewFile_Name(char* name);
// The file of the first entry whose name equals name and whose personal
// file holds a verifier of password (both compared padded or cut to 10,
// letter case ignored); empty with success when none (file holds 16 bytes).
int GateUserFind_File(const char* name, const char* password, char* file);
// The same answered from earlier checks alone, never hashing (a keystroke
// must not wait for a hash): known = 0, file empty, when a user of that name
// was not yet checked with this password. Reports "GateUserKept_File".
int GateUserKept_File(const char* name, const char* password, char* file, int* known);
// The 0-based index of the entry of fileName (case ignored); 0 and failure
// when the name is empty or not listed.
int GateUserSure_Curr(const char* fileName, int* index);
// The name of entry index, padded to 10 (name holds 11 bytes); fails unless
// 0 <= index < the user count and the list has that record.
int GateUserName_Code(int index, char* name);
// Writes a new name into the entry of fileName.
int GateUserModifyName_Code(const char* fileName, const char* name);
// The program path of the list (path holds MAX_PATH bytes). Does not report.
int GateUserList_Path(char* path);

// ---- the field buffer ----
int GateFluxCreate_File();  // 100 blanks
int GateFluxDelete_File();  // wiped and gone
// The offset and width of "Name", "Code" or "File" (exact names).
int GateFluxVary_Site(const char* field, int* offset, int* width);
// Stores text, its leading blanks cut, padded or cut to the field's width.
int GateFluxVary_Save(const char* text, const char* field);
// The field's text without trailing blanks (text holds 16 bytes).
int GateFluxVary_Read(char* text, const char* field);
