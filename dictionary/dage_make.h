// The developer build of the syllabus word pack: the container, the empty
// tables, their filling from the developer word lists with sorted inserts
// (Unit and Well from the variant text, List from eight fixed entries and
// six syllabus lists, Find from the display words of List), and the dumps
// of the installed pack's tables. Every operation returns 1 or 0 and
// reports with its own name. The texts come from the developer syllabus
// folder (core/dogs_path.h).
#pragma once

#include "dictionary/dict_key.h"
#include "platform/win_types.h"

#define DAGE_VARIANT_TEXT "大纲变形.txt"
// The sixth syllabus list, of 3500 words.
#define DAGE_LIST_3500_TEXT "3500词汇.txt"

// Builds "\Module\QivDG.dat" under a temporary name and puts it in place
// only when every step succeeded.
int DagePackFile_Make();
// The container at path (an existing file is replaced).
int DagePackCreate_File(const char* path);
// The empty header of one table in an existing container.
int DageUnitData_Create(const char* path);
int DageWellData_Create(const char* path);
int DageListData_Create(const char* path);
int DageFindData_Create(const char* path);
// Fill one table of the container at path.
int DageUnitData_Make(const char* path);
int DageWellData_Make(const char* path);
int DageListData_Make(const char* path);
int DageFindData_Make(const char* path);
// Sorted inserts into the open pack. A key already there writes nothing
// (List merges marks and a missing meaning into it); a full table fails.
int DageUnitWord_Rank(HANDLE pack, const char* head, const char* variant);
int DageWellWord_Rank(HANDLE pack, const char* normal, const char* variant);
// marks: exactly 10 characters.
int DageListWord_Rank(HANDLE pack, const char* marks, const char* head, const char* meaning, const char* display);
int DageFindWord_Rank(HANDLE pack, const char* form, DWORD listRecord);
// The developer dumps of the installed pack: "zzzDUnit.txt", "zzzDWell.txt",
// "zzzDList.txt" and "zzzDFind.txt" in "\Temp\".
int DageUnitDataSave_Text();
int DageWellDataSave_Text();
int DageListDataSave_Text();
int DageFindDataSave_Text();

// Shared with the syllabus developer tools (dage_tool.h).
// Where a key that the search did not find goes: walking from the record
// before the last probe to the one after it, the first record with a
// greater key (ignoring case when foldCase) gives its place; else the place
// after the last walked. Not reported.
int DageInsertPlace_Take(const DictKeyTable* k, int foldCase, DWORD n, DWORD probe, const char* key, DWORD* place);
// Opens a developer text of the named developer folder; *missing when it
// is not there. Not reported.
int DageDevText_Open(const char* folder, const char* name, HANDLE* file, int* missing);
// The next line of a developer text; 0 at its end, at an empty line or a
// line that begins with "////", or after an overlong line.
int DageLine_Next(HANDLE file, DWORD* position, char* line);
