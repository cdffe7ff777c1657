// The syllabus developer tools: the developer tables of syllabus marks and
// meanings (tables of their own in the "DBF" sub-folder of the dictionary
// source, records plain, in ascending order of DC byte by byte, at most
// 100,000), their sorted inserts and lookups, the builders of the two
// tables from the syllabus lists, and the word pack's developer hook.
// Every tool returns 1 or 0 and reports with its own name. Texts are GBK.
#pragma once

#include <string>
#include <vector>

#include "core/file/data_table.h"
#include "dictionary/dict_key.h"
#include "platform/win_types.h"

#define DAGE_MARK_TABLE "大纲标记.dbf"  // BJ C20, DC C30, CY C40
#define DAGE_CHIN_TABLE "大纲词义.dbf"  // DC C30, CY C40
#define DAGE_FREQ_TABLE "高考词频.dbf"  // DC C30, CP C5
#define DAGE_TOOL_MOST 100000          // records of a developer table
#define DAGE_MARKS_SIZE 21             // marks as stored

// The word pack's developer hook (Ctrl+M on the home page): reports success.
int DageTemp_SS();

// A developer table's path ("DBF" of the dictionary source, Windows form;
// path: 260 bytes); 0 and empty without the setting.
int DageToolTable_Path(const char* name, char* path);

// Sorted inserts into an open developer table (header at offset 0). An
// equal key fills blanks (marks, a meaning that begins with a blank);
// after every insertion the count and the end mark are written.
// meaning: emptied when it holds no byte above 160 (a caller's text of at
// least 1 byte); the record still takes it as given.
int DageMarkWord_Rank(HANDLE table, const char* marks, const char* word, char* meaning);
int DageWordChin_Rank(HANDLE table, const char* word, const char* meaning);
// The frequency table: " " word (30) and "%5d"; an equal key writes nothing.
int DageGakaWordFreq_Rank(HANDLE table, const char* word, int frequency);

// Lookups in an open developer table by DC, byte by byte.
// The meaning (41 bytes, trailing blanks removed, empty when the word is
// missing); 1 whenever the table has records, 0 for an empty table.
int DageChinWord_Find(HANDLE table, const char* word, char* meaning);
// The 20 marks as stored (DAGE_MARKS_SIZE bytes); 1 only on a hit.
int DageMarkWord_Find(HANDLE table, const char* word, char* marks);
// The frequency CP as a number; 1 only on a hit (else 0).
int DageGakaWordFreq_Find(HANDLE table, const char* word, int* frequency);
// The meaning from "大纲词义.dbf" (41 bytes): 1 when the table could be
// opened (empty when the word is not in it), 0 for an empty word or a
// missing table.
int DageChinWordFile_Take(const char* word, char* meaning);

// Build "大纲标记.dbf" anew from the four syllabus lists, and "大纲词义.dbf"
// (refused when it exists) from three lists, every head-word form of a word.
int DageMarkData_Make();
int DageChinData_Make();

// Shared with the other syllabus developer tools (dage_mass.h, dage_ruby.h);
// none of these reports.
// The geometry of an open developer table and its key field DC at dcAt.
struct DageToolTable {
    HANDLE file;
    DWORD count;
    DWORD recordLength;
    DWORD dataAt;
    DictKeyTable key;
};
#define DAGE_MARK_DC_AT 21  // DC of the mark, 高考 and 中考 tables
#define DAGE_MARK_CY_AT 51
#define DAGE_CHIN_DC_AT 1   // DC of the meaning and frequency tables
#define DAGE_CHIN_CY_AT 31
#define DAGE_FREQ_CP_AT 31
int DageToolTable_Read(HANDLE file, DWORD dcAt, DageToolTable* t);
// Creates the table anew at path with the text fields given.
int DageToolTable_Create(const char* path, const DataCharField* fields, int count);
// A table built whole: Begin creates it anew under path + ".new" and opens
// it; End closes it and puts it in place when ok, else deletes it.
int DageToolTable_Begin(const char* path, const DataCharField* fields, int count, HANDLE* table);
int DageToolTable_End(const char* path, HANDLE table, int ok);
// Reads (out: width + 1 bytes) or writes a field at byte at of record r.
int DageToolField_Read(const DageToolTable* t, DWORD r, DWORD at, int width, char* out);
int DageToolField_Write(const DageToolTable* t, DWORD r, DWORD at, const std::string& text);
// The field at byte at (width bytes, out: width + 1) of the record whose DC
// (at dcAt) is the word; 1 only on a hit.
int DageToolWord_Find(HANDLE table, DWORD dcAt, const char* word, DWORD at, int width, char* out);
// text cut or blank-filled to width, characters kept whole; its trailing
// blanks removed; both ends trimmed.
std::string DageTool_Fit(const char* text, int width);
std::string DageTool_Trim(const char* text);
std::string DageToolBoth_Trim(const char* text);
// 1 when a byte is above 160 (a Chinese character).
bool DageTool_Chinese(const char* text);
// A developer trace line, and the start of the elapsed-time traces.
void DageTool_Trace(int n, const char* text);
void DageToolStart_Note();
// Opens a developer text for reading; *missing when it is not there.
int DageToolText_Open(const char* path, HANDLE* file, int* missing);
// Writes text as the whole file at path: under path + ".new" first, then
// put in place.
int DageToolText_Save(const char* path, const std::string& text);
// The closing of a developer text: an empty line, the ruler (none when
// empty) and two line ends, then each line with its line end.
std::string DageToolText_Close(const char* ruler, const std::vector<std::string>& lines);
// "nError=%d", with " ——有问题哦？" when above 0.
std::string DageToolError_Line(int errors);
