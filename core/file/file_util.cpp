// File, path and date utilities over the file layer.
#include "core/file/file_util.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/func.h"
#include "core/rand.h"
#include "platform/win_file.h"

int FileGet_Size(const char* path, DWORD* size) {
    *size = 0;
    HANDLE file;
    int ok = BaseFileOpen_READ(path, &file);
    if (ok) {
        ok = BaseGetFile_Size(file, size);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "FileGet_Size");
}

char* FilePathSlash_Fold(char* path) {
    char* to = path;
    for (const char* from = path; *from; from++)
        if (!(from[0] == '\\' && from[1] == '\\')) *to++ = *from;
    *to = 0;
    return path;
}

int FileNameChar_Valid(int c) {
    if (c < 32 || c > 126) return 0;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return 1;
    return strchr(" !#$%&'()-.^_`{}~@", c) != nullptr;
}

// The filler is one block of 100 bytes repeated; it goes out in pieces of
// as many whole blocks as one write carries, so that a new personal file
// takes about a hundred writes rather than tens of thousands.
#define FILE_PAD_BLOCK 100u
#define FILE_PAD_PIECE (FILE_PAD_BLOCK * 655u)
static unsigned char gFilePadPiece[FILE_PAD_PIECE];

int FileRandom_Pad(const char* path, DWORD size) {
    DWORD current = 0;
    if (!BaseFile_Exist(path) || !FileGet_Size(path, &current)) return 0;
    if (current >= size) return 1;
    uint32_t numbers[FILE_PAD_BLOCK];
    RandNumber_Fill(numbers, FILE_PAD_BLOCK);
    for (DWORD i = 0; i < FILE_PAD_PIECE; i++)
        gFilePadPiece[i] = (unsigned char)(numbers[i % FILE_PAD_BLOCK] % 255 + 1);
    HANDLE file;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 1;
    DWORD end = current + (size - current + FILE_PAD_BLOCK - 1) / FILE_PAD_BLOCK * FILE_PAD_BLOCK;
    int written = 1;
    while (written && current < end) {
        DWORD piece = end - current < FILE_PAD_PIECE ? end - current : FILE_PAD_PIECE;
        written = BaseFileWrite_BYTE(file, current, gFilePadPiece, piece);
        if (written) current += piece;
    }
    // The last byte becomes the end mark of the padded file. A padding cut
    // short by a failed write gets none: it would land on a byte already
    // there (the file's own last byte when the first piece failed).
    if (written) BaseFileWrite_BYTE(file, end - 1, "\x1A", 1);
    BaseFile_Close(file);
    return 1;
}

// Folder part (drive and folders, up to the last backslash) and name part.
static void FilePath_Split(const char* path, size_t* folderLength, const char** name) {
    const char* start = path;
    for (const char* p = path; *p; p++)
        if (*p == '\\' || *p == '/' || *p == ':') start = p + 1;
    *folderLength = (size_t)(start - path);
    *name = start;
}

int FilePathDepth_Valid(const char* path) {
    size_t folderLength;
    const char* name;
    FilePath_Split(path, &folderLength, &name);
    char text[400];
    if (folderLength > 52) {
        snprintf(text, sizeof text, "路径\"%.*s\"太深了。", (int)folderLength, path);
        BaseMessage_Show("[提示]这里不支持太深的路径", text);
        return 0;
    }
    if (strlen(name) > 12) {
        snprintf(text, sizeof text, "文件名\"%s\"太长了。", name);
        BaseMessage_Show("[提示]这里不支持长文件名", text);
        return 0;
    }
    return 1;
}

// The leading decimal digits of count characters, as a runtime number
// conversion reads them (no digit: 0).
static int FileText_Number(const char* text, int count) {
    int value = 0;
    for (int i = 0; i < count && text[i] >= '0' && text[i] <= '9'; i++) value = value * 10 + (text[i] - '0');
    return value;
}

// Days from 1970-01-01 of a calendar date; months and days out of range
// roll over into the next (or back into the previous) month and year.
static long FileCivil_Days(int year, int month, int day) {
    int monthIndex = month - 1;
    year += monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
    monthIndex = ((monthIndex % 12) + 12) % 12;
    int y = monthIndex < 2 ? year - 1 : year;
    int m = monthIndex + 1;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yearOfEra = y - era * 400;
    long dayOfYear = (153L * (m > 2 ? m - 3 : m + 9) + 2) / 5;
    long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + (day - 1);
}

int FileDateDays_Diff(const char* date1, const char* date2, long* days) {
    *days = 0;
    if (strlen(date1) != 10 || strlen(date2) != 10) return 0;
    int year1 = FileText_Number(date1, 4), year2 = FileText_Number(date2, 4);
    if (year1 < 1970 || year1 > 2037 || year2 < 1970 || year2 > 2037) return 0;
    // Calendar days, so that a change of daylight-saving time between the
    // two dates loses no day.
    long from = FileCivil_Days(year1, FileText_Number(date1 + 5, 2), FileText_Number(date1 + 8, 2));
    long to = FileCivil_Days(year2, FileText_Number(date2 + 5, 2), FileText_Number(date2 + 8, 2));
    *days = to - from;
    return 1;
}

int FileMonthDays_Count(int year, int month, int* days) {
    *days = 0;
    if (year < 1970 || year > 2036 || month < 1 || month > 12) return 0;
    char first[16], next[16];
    snprintf(first, sizeof first, "%04d.%02d.01", year, month);
    snprintf(next, sizeof next, "%04d.%02d.01", month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1);
    long count = 0;
    if (!FileDateDays_Diff(first, next, &count) || count < 28 || count > 31) return 0;
    *days = (int)count;
    return 1;
}

int FileSetNoneOnly_Read(const char* path) {
    return FuncFail_Flag(FileSureNoneRead_Only(path), "FileSetNoneOnly_Read");
}

// Sets an attribute bit of an existing file when it is clear.
static int FileAttrBit_Set(const char* path, DWORD bit) {
    DWORD attributes = 0;
    if (!BaseGetFile_Attr(path, &attributes)) return 0;
    return (attributes & bit) || BaseSetFile_Attr(path, attributes | bit);
}

int FileAttrSet_Archive(const char* path) {
    return FuncFail_Flag(FileAttrBit_Set(path, FILE_ATTRIBUTE_ARCHIVE), "FileAttrSet_Archive");
}

int FileAttrSet_Hidden(const char* path) {
    return FuncFail_Flag(FileAttrBit_Set(path, FILE_ATTRIBUTE_HIDDEN), "FileAttrSet_Hidden");
}

int FileGetLastDate_Time(const char* path, char* date, char* time) {
    date[0] = 0;
    time[0] = 0;
    int ok = BaseFile_Exist(path) && BaseFileGetDate_Time(path, date, time, 1);
    return FuncFail_Flag(ok, "FileGetLastDate_Time");
}

int FileSetLastDate_Time(const char* path, const char* date, const char* time) {
    HANDLE file;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = BaseFileSetLastDate_Time(file, date, time);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "FileSetLastDate_Time");
}

int FileDirGetDate_Time(const char* path, char* date, char* time) {
    date[0] = 0;
    time[0] = 0;
    int ok = BaseDir_Exist(path) && (BaseFileGetDate_Time(path, date, time, 0) || BaseFileGetDate_Time(path, date, time, 1));
    return FuncFail_Flag(ok, "FileDirGetDate_Time");
}
