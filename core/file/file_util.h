// File, path and date utilities over the file layer.
#pragma once

#include "platform/win_types.h"

int FileGet_Size(const char* path, DWORD* size);
char* FilePathSlash_Fold(char* path);
int FileNameChar_Valid(int c);
int FileRandom_Pad(const char* path, DWORD size);
int FilePathDepth_Valid(const char* path);
// Whole calendar days from date1 to date2 ("YYYY.MM.DD", years 1970-2037).
int FileDateDays_Diff(const char* date1, const char* date2, long* days);
int FileMonthDays_Count(int year, int month, int* days);
int FileSetNoneOnly_Read(const char* path);
int FileAttrSet_Archive(const char* path);
int FileAttrSet_Hidden(const char* path);
int FileGetLastDate_Time(const char* path, char* date, char* time);  // 11 and 9 bytes
int FileSetLastDate_Time(const char* path, const char* date, const char* time);
int FileDirGetDate_Time(const char* path, char* date, char* time);
