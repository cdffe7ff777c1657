// The syllabus word pack "\Module\QivDG.dat": one pre-sized file of
// 17,764,000 bytes holding four embedded tables. Unit merges variants into
// head words, Well leads variants to their normal forms, List holds one
// record per syllabus word (marks, display word, meaning, head word) and
// Find leads every form of a List word to its record number. Records are
// stored whole through a length-keeping scrambler (Unit and List through
// FieldTableThree, Well and Find through FieldTableTwo), which maps each
// byte by itself, so a field read alone decodes to its text.
#pragma once

#include "dictionary/dict_key.h"
#include "platform/win_types.h"

#define DAGE_PACK_NAME "QivDG.dat"
#define DAGE_PACK_SIZE 17764000u
#define DAGE_FILLER_LEN 100

// Record layouts (offsets inside a record; byte 0 is the deletion flag).
#define DAGE_PAIR_RECORD_LEN 61  // Unit and Well
#define DAGE_PAIR_HEAD_AT 1      // Unit GBC, Well ZXC
#define DAGE_PAIR_FORM_AT 31     // Unit and Well BXC, the key
#define DAGE_LIST_RECORD_LEN 121
#define DAGE_LIST_BJ_AT 1
#define DAGE_LIST_BJ_LEN 20
#define DAGE_LIST_MARK_LEN 10    // the used columns of BJ
#define DAGE_LIST_DC_AT 21
#define DAGE_LIST_CY_AT 51
#define DAGE_LIST_CY_LEN 40
#define DAGE_LIST_ZXC_AT 91      // the key
#define DAGE_FIND_RECORD_LEN 37
#define DAGE_FIND_DC_AT 1        // the key
#define DAGE_FIND_JL_AT 31
#define DAGE_FIND_JL_LEN 6

// Where a table lives, its record and its order.
struct DageTableInfo {
    const char* name;
    DWORD headAt;
    DWORD dataAt;
    DWORD recordLength;
    DWORD capacity;
    DWORD keyAt;
    int foldCase;            // List: ignoring letter case; the others byte by byte
    char* (*code)(char*);
    char* (*decode)(char*);
    const char* fields[4];
    int fieldCount;
};

// The header and first-record offsets of a table ("Unit", "Well", "List",
// "Find", letter case ignored); another name fails and leaves both outputs
// as they were. Reported.
int DageStruData_Take(const char* name, DWORD* headAt, DWORD* dataAt);
// The whole description of a table; null for another name.
const DageTableInfo* DageTable_Info(const char* name);
// path (MAX_PATH bytes) = "\Module\QivDG.dat" of the program folder.
char* DagePack_Path(char* path);
// The record count of a table of the open pack; 0 when its header is not
// the layout's (a foreign first-record offset or record length, records
// outside the file). Not reported.
int DageTable_Count(HANDLE pack, const DageTableInfo* table, DWORD* count);
// The same for a lookup: a header not of the layout is a damaged pack, said
// once (file_harm.h) before the lookup finds nothing. Not reported.
int DageTable_Sure(HANDLE pack, const DageTableInfo* table, DWORD* count);
// The key field of the table for the key searches.
DictKeyTable DageTable_Key(HANDLE pack, const DageTableInfo* table);
// Reads a field of record r (from 1), decoded, trailing blanks kept
// (text: width + 1 bytes).
int DageField_Read(HANDLE pack, const DageTableInfo* table, DWORD r, DWORD at, int width, char* text);

// The developer dumps of the pack: creates "\Temp\" name anew and opens it
// for writing (path: MAX_PATH bytes).
int DageDumpFile_Create(const char* name, HANDLE* dump, char* path);
// Writes a line without its trailing blanks, then CR LF.
int DageDumpLine_Write(HANDLE dump, const char* line);
