// Table engine, part one: layout, creation, structure, appended and blanked
// records. The engine never interprets field contents: callers read and
// write the fields themselves at offsets computed from the structure.
#include "core/file/data_table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/func.h"
#include "core/link.h"
#include "platform/win_file.h"

// Blanks for appended and blanked records, moved in pieces of this size so
// that any record length works without allocation.
static constexpr char gDataBlank[] =
    "                                                                                "
    "                                                                                "
    "                                        ";
static_assert(sizeof(gDataBlank) == DATA_PIECE_LEN + 1, "one piece of blanks");

static void DataNumber_Put(unsigned char* bytes, DWORD value, int size)
{
    for (int i = 0; i < size; i++) {
        bytes[i] = (unsigned char)(value >> (8 * i));
    }
}

static DWORD DataNumber_Get(const unsigned char* bytes, int size)
{
    DWORD value = 0;
    for (int i = size - 1; i >= 0; i--) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

int DataRecord_Offset(DWORD dataStart, DWORD index, DWORD recordLength, DWORD* offset)
{
    *offset = 0;
    uint64_t at = (uint64_t)dataStart + (uint64_t)index * recordLength;
    if (at > 0xFFFFFFFFull) {
        return 0;
    }
    *offset = (DWORD)at;
    return 1;
}

int DataBlank_Write(HANDLE file, DWORD offset, DWORD length)
{
    while (length > 0) {
        DWORD piece = length < DATA_PIECE_LEN ? length : DATA_PIECE_LEN;
        if (!BaseFile_Write(file, offset, gDataBlank, piece)) {
            return 0;
        }
        offset += piece;
        length -= piece;
    }
    return 1;
}

int DataPathCase_Same(const char* a, const char* b)
{
    for (;; a++, b++) {
        unsigned char ca = (unsigned char)*a;
        unsigned char cb = (unsigned char)*b;
        if (ca >= 'A' && ca <= 'Z') {
            ca = (unsigned char)(ca - 'A' + 'a');
        }
        if (cb >= 'A' && cb <= 'Z') {
            cb = (unsigned char)(cb - 'A' + 'a');
        }
        if (ca != cb) {
            return 0;
        }
        if (ca == 0) {
            return 1;
        }
    }
}

int DataHeader_Empty(HANDLE file, DWORD base)
{
    unsigned char head[DATA_HEAD_LEN] = {DATA_VERSION_NEW};
    int ok = BaseFileSet_Point(file, base) && BaseFileWriteCurr_BYTE(file, head, DATA_HEAD_LEN);
    FuncFail_Report(ok, "DataHeader_Empty");
    return ok;
}

// The length in columns 12 to 14 of a declaration; 0 when there is none.
static DWORD DataDeclLength_Take(const char* declaration)
{
    char digits[4] = {0};
    memcpy(digits, declaration + 11, 3);
    char* end = nullptr;
    long length = strtol(digits, &end, 10);
    if (end == digits || length < 1 || length > 999) {
        return 0;
    }
    return (DWORD)length;
}

int Data_Field(HANDLE file, const char* declaration, int* fieldCount, DWORD* recordOffset)
{
    int ok = 0;
    DWORD length = strlen(declaration) >= DATA_DECL_LEN ? DataDeclLength_Take(declaration) : 0;
    if (length > 0 && *recordOffset + length <= DATA_RECORD_LEN_MAX) {
        unsigned char field[DATA_FIELD_LEN] = {0};
        int nameLen = 8;
        while (nameLen > 0 && declaration[nameLen - 1] == ' ') {
            nameLen--;
        }
        memcpy(field, declaration, nameLen);
        field[11] = (unsigned char)declaration[9];
        DataNumber_Put(field + 12, *recordOffset, 2);
        // Fields longer than 255 bytes keep the high byte of their length in
        // byte 17, as the dBase family does; readers use their own layouts.
        DataNumber_Put(field + 16, length, 2);
        ok = BaseFileWriteCurr_BYTE(file, field, DATA_FIELD_LEN);
    }
    if (ok) {
        *fieldCount += 1;
        *recordOffset += length;
    }
    FuncFail_Report(ok, "Data_Field");
    return ok;
}

int DataHeader_Para(HANDLE file, DWORD base, DWORD dataStart, int fieldCount, DWORD recordLength)
{
    DWORD headLen = 32 * (DWORD)fieldCount + 33;
    int ok = fieldCount >= 0 && headLen <= 0xFFFF && recordLength <= DATA_RECORD_LEN_MAX;
    char date[11] = {0};
    if (ok) {
        ok = BaseGetCurr_Date(date);
    }
    if (ok) {
        unsigned char day[3] = {(unsigned char)(atoi(date) % 100), (unsigned char)atoi(date + 5),
                                (unsigned char)atoi(date + 8)};
        unsigned char lengths[4];
        DataNumber_Put(lengths, headLen, 2);
        DataNumber_Put(lengths + 2, recordLength, 2);
        unsigned char terminator = DATA_HEAD_END;
        ok = BaseFileWrite_BYTE(file, base + 1, day, 3) && BaseFileWrite_BYTE(file, base + 8, lengths, 4) &&
             BaseFileWrite_BYTE(file, base + headLen - 1, &terminator, 1);
    }
    if (ok && base != 0) {
        unsigned char start[3];
        DataNumber_Put(start, dataStart, 3);
        ok = dataStart <= DATA_24BIT_MAX && BaseFileWrite_BYTE(file, base + 12, start, 3);
    }
    FuncFail_Report(ok, "DataHeader_Para");
    return ok;
}

// The program's "\Temp\" path of the file name of path with ".tmp" in place
// of its extension (empty when that name is too long for a path).
static void DataTempPath_Take(const char* path, char* temp)
{
    char name[MAX_PATH + 8] = {0};
    FileNamePath_Take(path, name);
    char* dot = strrchr(name, '.');
    if (dot == nullptr) {
        dot = name + strlen(name);
    }
    strcpy(dot, ".tmp");
    // A longer name cannot be a working table, and asking for its path
    // would report a failure that is none.
    if (strlen(name) <= 12) {
        LinkCurr_Dir(temp, "\\Temp\\", name);
    }
}

int DataCharHead_Write(HANDLE file, DWORD base, DWORD dataStart, const DataCharField* fields, int count) {
    int ok = DataHeader_Empty(file, base);
    int fieldCount = 0;
    DWORD recordLength = 1;
    for (int i = 0; ok && i < count; i++) {
        char declaration[DATA_DECL_LEN + 8];
        snprintf(declaration, sizeof declaration, "%-8s C%4d", fields[i].name, fields[i].width);
        ok = Data_Field(file, declaration, &fieldCount, &recordLength);
    }
    return ok && DataHeader_Para(file, base, dataStart, fieldCount, recordLength);
}

int DataTempHard_Use(const char* path)
{
    char temp[80] = {0};
    DataTempPath_Take(path, temp);
    int ok = 1;
    if (temp[0] != 0 && DataPathCase_Same(temp, path)) {
        HANDLE file = INVALID_HANDLE_VALUE;
        unsigned char version = DATA_VERSION_HARD;
        ok = BaseFileOpen_READ_WRITE(path, &file);
        if (ok) {
            ok = BaseFileWrite_BYTE(file, 0, &version, 1);
            BaseFile_Close(file);
        }
    }
    FuncFail_Report(ok, "DataTempHard_Use");
    return ok;
}

// The 16 header bytes of the table at base (head holds 17) and the file's
// size; 0 when the file is too short for a header, which is no table:
// asking for the bytes would report a failure of the read.
static int DataHead_Read(HANDLE file, DWORD base, unsigned char* head, DWORD* size)
{
    return BaseGetFile_Size(file, size) && (uint64_t)base + 16 <= *size && BaseFileKeep_Read(file, base, head, 16);
}

static void DataHead_Take(const unsigned char* head, DWORD base, DWORD* count, DWORD* recordLength, DWORD* dataStart)
{
    *count = DataNumber_Get(head + 4, 3);
    *recordLength = DataNumber_Get(head + 10, 2);
    // An embedded table names where its records start; a table of its own
    // has them right after its header.
    *dataStart = base != 0 ? DataNumber_Get(head + 12, 3) : base + DataNumber_Get(head + 8, 2);
}

int DataStruPeek_Take(HANDLE file, DWORD base, DWORD* count, DWORD* recordLength, DWORD* dataStart)
{
    *count = 0;
    *recordLength = 0;
    *dataStart = 0;
    unsigned char head[17];
    DWORD size = 0;
    if (!DataHead_Read(file, base, head, &size)) {
        return 0;
    }
    DataHead_Take(head, base, count, recordLength, dataStart);
    return 1;
}

int Data_Stru(HANDLE file, DWORD base, DWORD* count, DWORD* recordLength, DWORD* dataStart)
{
    DWORD c = 0, length = 0, start = 0, size = 0;
    unsigned char head[17];
    int ok = DataHead_Read(file, base, head, &size);
    const DWORD headLen = ok ? DataNumber_Get(head + 8, 2) : 0;
    if (ok) {
        DataHead_Take(head, base, &c, &length, &start);
    }
    // A damaged header must not send a reader through millions of records
    // of no bytes: the header lies whole inside the file, a record holds its
    // flag byte and a byte at least of each field the header length counts,
    // and the records lie behind the header and inside the file (for an
    // embedded table, its container). The descriptors are not read: those of
    // older tables need not give their fields' offsets.
    const DWORD fields = headLen > DATA_HEAD_LEN ? (headLen - DATA_HEAD_LEN - 1) / DATA_FIELD_LEN : 0;
    ok = ok && headLen >= DATA_HEAD_LEN + 1 && (uint64_t)base + headLen <= size && length >= 1 + fields &&
         (uint64_t)start >= (uint64_t)base + headLen && (uint64_t)start + (uint64_t)c * length <= size;
    *count = ok ? c : 0;
    *recordLength = ok ? length : 0;
    *dataStart = ok ? start : 0;
    FuncFail_Report(ok, "Data_Stru");
    return ok;
}

int Data_Form(const char* path, DWORD base, DWORD* count, DWORD* recordLength, DWORD* dataStart)
{
    *count = 0;
    *recordLength = 0;
    *dataStart = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFileOpen_READ(path, &file);
    if (ok) {
        // A damaged table reads as empty, so that lists built from it are
        // simply empty.
        Data_Stru(file, base, count, recordLength, dataStart);
        BaseFile_Close(file);
    }
    FuncFail_Report(ok, "Data_Form");
    return ok;
}

int DataReadRec_Num(const char* path, DWORD base, DWORD* count)
{
    DWORD length = 0, start = 0;
    int ok = Data_Form(path, base, count, &length, &start);
    FuncFail_Report(ok, "DataReadRec_Num");
    return ok;
}

int DataFillRec_Num(HANDLE file, DWORD base, DWORD count)
{
    unsigned char bytes[3];
    DataNumber_Put(bytes, count, 3);
    int ok = count <= DATA_COUNT_MAX && BaseFileWrite_BYTE(file, base + 4, bytes, 3);
    FuncFail_Report(ok, "DataFillRec_Num");
    return ok;
}

int DataFillRecPath_Num(const char* path, DWORD base, DWORD count)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) {
        return 0;
    }
    DataFillRec_Num(file, base, count);
    BaseFile_Close(file);
    return 1;
}

int Data_End(HANDLE file, DWORD count, DWORD recordLength, DWORD dataStart)
{
    DWORD at = 0;
    unsigned char mark = DATA_END_MARK;
    int ok = DataRecord_Offset(dataStart, count, recordLength, &at) && BaseFileWrite_BYTE(file, at, &mark, 1);
    FuncFail_Report(ok, "Data_End");
    return ok;
}

int DataAppendOne_Blank(HANDLE file, DWORD base, DWORD* newCount)
{
    *newCount = 0;
    DWORD count = 0, length = 0, start = 0, at = 0;
    int ok = Data_Stru(file, base, &count, &length, &start) && count < DATA_COUNT_MAX &&
             DataRecord_Offset(start, count, length, &at) && DataBlank_Write(file, at, length) && DataFillRec_Num(file, base, count + 1);
    // The new record overwrote the old end mark; a table of its own gets it
    // back after the new last record.
    if (ok && base == 0) {
        ok = Data_End(file, count + 1, length, start);
    }
    if (ok) {
        *newCount = count + 1;
    }
    FuncFail_Report(ok, "DataAppendOne_Blank");
    return ok;
}

int DataAppendSome_Blank(const char* path, DWORD base, long n)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = n >= 0 && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        DWORD count = 0;
        for (long i = 0; i < n && ok; i++) {
            ok = DataAppendOne_Blank(file, base, &count);
        }
        BaseFile_Close(file);
    }
    FuncFail_Report(ok, "DataAppendSome_Blank");
    return ok;
}

int DataRecord_Space(HANDLE file, DWORD base, DWORD n)
{
    DWORD count = 0, length = 0, start = 0, at = 0;
    int ok = Data_Stru(file, base, &count, &length, &start) && n >= 1 && n <= count &&
             DataRecord_Offset(start, n - 1, length, &at) && DataBlank_Write(file, at, length);
    FuncFail_Report(ok, "DataRecord_Space");
    return ok;
}
