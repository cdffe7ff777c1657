// Table engine, part two: insertion, deletion, packing, copies, swaps and
// sort indexes. Every record moves through one fixed buffer in pieces, so
// any record length works without allocation.
#include "core/file/data_edit.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/func.h"
#include "core/link.h"

// The sort-index shift moves whole runs of entries, in larger pieces.
#define DATA_SORT_PIECE_LEN 250

// Copies length bytes from one place to another (the same file or two
// files) through one piece buffer. The ranges must not overlap unless the
// target lies below the source.
static int DataBytes_Move(HANDLE from, DWORD fromAt, HANDLE to, DWORD toAt, DWORD length)
{
    unsigned char piece[DATA_PIECE_LEN + 1];
    while (length > 0) {
        DWORD n = length < DATA_PIECE_LEN ? length : DATA_PIECE_LEN;
        if (!BaseFileBYTE_Read(from, fromAt, piece, n) || !BaseFileWrite_BYTE(to, toAt, piece, n)) {
            return 0;
        }
        fromAt += n;
        toAt += n;
        length -= n;
    }
    return 1;
}

// Copies record i of one table over slot j of another (or the same) table.
static int DataRecord_Move(HANDLE from, DWORD fromStart, DWORD i, HANDLE to, DWORD toStart, DWORD j, DWORD length)
{
    DWORD fromAt = 0, toAt = 0;
    return DataRecord_Offset(fromStart, i, length, &fromAt) && DataRecord_Offset(toStart, j, length, &toAt) &&
           DataBytes_Move(from, fromAt, to, toAt, length);
}

// Ends the transaction of an edit: commits what succeeded, drops what
// failed, so that the file is either wholly old or wholly new.
static int DataTrans_End(const char* path, int ok)
{
    if (!ok) {
        BaseFileTrans_Abort(path);
        return 0;
    }
    return BaseFileTrans_Commit(path);
}

// Runs one edit of an open table inside a transaction of its file. The
// edit may leave a new file size in *cutSize (0 for none), set once the
// file is closed.
typedef int (*DataEditFunc)(HANDLE file, DWORD base, DWORD n, DWORD* cutSize);

static int DataTransEdit_Run(const char* path, DWORD base, DWORD n, DataEditFunc edit)
{
    if (!BaseFileTrans_Begin(path)) {
        return 0;
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD cutSize = 0;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = edit(file, base, n, &cutSize);
        BaseFile_Close(file);
    }
    if (ok && cutSize != 0) {
        ok = BaseFileChange_Size(path, cutSize);
    }
    return DataTrans_End(path, ok);
}

// A table of its own ends with its end mark right after its last record;
// *cutSize is the file size that keeps nothing behind it.
static int DataOwnEnd_Mark(HANDLE file, DWORD base, DWORD count, DWORD length, DWORD start, DWORD* cutSize)
{
    if (base != 0) {
        return 1;
    }
    DWORD end = 0;
    if (!DataRecord_Offset(start, count, length, &end) || end == 0xFFFFFFFFu || !Data_End(file, count, length, start)) {
        return 0;
    }
    *cutSize = end + 1;
    return 1;
}

static int DataInsertOpen_Run(HANDLE file, DWORD base, DWORD n, DWORD* cutSize)
{
    DWORD count = 0, length = 0, start = 0, at = 0;
    if (!Data_Stru(file, base, &count, &length, &start) || n == 0 || n > count + 1 || count >= DATA_COUNT_MAX) {
        return 0;
    }
    // From the top down, so no record is overwritten before it has moved.
    for (DWORD k = count; k >= n; k--) {
        if (!DataRecord_Move(file, start, k - 1, file, start, k, length)) {
            return 0;
        }
    }
    DWORD ignored = 0;
    return DataRecord_Offset(start, n - 1, length, &at) && DataBlank_Write(file, at, length) &&
           DataFillRec_Num(file, base, count + 1) && DataOwnEnd_Mark(file, base, count + 1, length, start, &ignored);
}

int DataInsert_Blank(const char* path, DWORD base, DWORD n)
{
    int ok = DataTransEdit_Run(path, base, n, DataInsertOpen_Run);
    FuncFail_Report(ok, "DataInsert_Blank");
    return ok;
}

static int DataDeleteOpen_Run(HANDLE file, DWORD base, DWORD n, DWORD* cutSize)
{
    DWORD count = 0, length = 0, start = 0;
    if (!Data_Stru(file, base, &count, &length, &start) || n == 0 || n > count ||
        !DataFillRec_Num(file, base, count - 1)) {
        return 0;
    }
    for (DWORD k = n; k < count; k++) {
        if (!DataRecord_Move(file, start, k, file, start, k - 1, length)) {
            return 0;
        }
    }
    return DataOwnEnd_Mark(file, base, count - 1, length, start, cutSize);
}

int Data_Delete(const char* path, DWORD base, DWORD n)
{
    int ok = DataTransEdit_Run(path, base, n, DataDeleteOpen_Run);
    FuncFail_Report(ok, "Data_Delete");
    return ok;
}

int DataPackRecord_Move(HANDLE file, DWORD count, DWORD recordLength, DWORD dataStart, DWORD* kept)
{
    *kept = 0;
    DWORD w = 0;
    for (DWORD r = 0; r < count; r++) {
        DWORD at = 0;
        char flag[2];
        if (!DataRecord_Offset(dataStart, r, recordLength, &at) || !BaseFileBYTE_Read(file, at, flag, 1)) {
            return 0;
        }
        if (flag[0] == '*') {
            continue;
        }
        if (r > w && !DataRecord_Move(file, dataStart, r, file, dataStart, w, recordLength)) {
            return 0;
        }
        w++;
    }
    *kept = w;
    return 1;
}

static int DataPackOpen_Run(HANDLE file, DWORD base, DWORD unused, DWORD* cutSize)
{
    DWORD count = 0, length = 0, start = 0, kept = 0;
    if (!Data_Stru(file, base, &count, &length, &start) || !DataPackRecord_Move(file, count, length, start, &kept)) {
        return 0;
    }
    if (kept == count) {
        return 1;
    }
    return DataFillRec_Num(file, base, kept) && DataOwnEnd_Mark(file, base, kept, length, start, cutSize);
}

int Data_Pack(const char* path, DWORD base)
{
    int ok = DataTransEdit_Run(path, base, 0, DataPackOpen_Run);
    FuncFail_Report(ok, "Data_Pack");
    return ok;
}

int DataCopy_Record(HANDLE source, DWORD sourceBase, DWORD i, HANDLE target, DWORD targetBase, DWORD* newIndex)
{
    *newIndex = 0;
    DWORD sCount = 0, sLength = 0, sStart = 0, tCount = 0, tLength = 0, tStart = 0, ignored = 0;
    int ok = Data_Stru(source, sourceBase, &sCount, &sLength, &sStart) &&
             Data_Stru(target, targetBase, &tCount, &tLength, &tStart) && sLength == tLength && sStart == tStart &&
             i < sCount && tCount < DATA_COUNT_MAX &&
             DataRecord_Move(source, sStart, i, target, tStart, tCount, sLength) &&
             DataFillRec_Num(target, targetBase, tCount + 1) &&
             DataOwnEnd_Mark(target, targetBase, tCount + 1, tLength, tStart, &ignored);
    if (ok) {
        *newIndex = tCount;
    }
    FuncFail_Report(ok, "DataCopy_Record");
    return ok;
}

int DataInCopy_Record(HANDLE file, DWORD base, DWORD i, DWORD j)
{
    DWORD count = 0, length = 0, start = 0;
    int ok = Data_Stru(file, base, &count, &length, &start) && i < count && j <= count &&
             DataRecord_Move(file, start, i, file, start, j, length);
    FuncFail_Report(ok, "DataInCopy_Record");
    return ok;
}

// Swaps two records piece by piece through two buffers.
static int DataRecord_Swap(HANDLE file, DWORD atI, DWORD atJ, DWORD length)
{
    unsigned char pieceI[DATA_PIECE_LEN + 1];
    unsigned char pieceJ[DATA_PIECE_LEN + 1];
    while (length > 0) {
        DWORD n = length < DATA_PIECE_LEN ? length : DATA_PIECE_LEN;
        if (!BaseFileBYTE_Read(file, atI, pieceI, n) || !BaseFileBYTE_Read(file, atJ, pieceJ, n) ||
            !BaseFileWrite_BYTE(file, atI, pieceJ, n) || !BaseFileWrite_BYTE(file, atJ, pieceI, n)) {
            return 0;
        }
        atI += n;
        atJ += n;
        length -= n;
    }
    return 1;
}

int DataChange_Record(HANDLE file, DWORD base, DWORD i, DWORD j)
{
    DWORD count = 0, length = 0, start = 0, atI = 0, atJ = 0;
    int ok = Data_Stru(file, base, &count, &length, &start) && i < count && j < count &&
             DataRecord_Offset(start, i, length, &atI) && DataRecord_Offset(start, j, length, &atJ) &&
             DataRecord_Swap(file, atI, atJ, length);
    FuncFail_Report(ok, "DataChange_Record");
    return ok;
}

int DataCopy_Full(HANDLE source, DWORD sourceBase, HANDLE target, DWORD targetBase)
{
    DWORD sCount = 0, sLength = 0, sStart = 0, tCount = 0, tLength = 0, tStart = 0;
    int ok = Data_Stru(source, sourceBase, &sCount, &sLength, &sStart) &&
             Data_Stru(target, targetBase, &tCount, &tLength, &tStart) && sLength == tLength &&
             (uint64_t)sCount + tCount <= DATA_COUNT_MAX;
    for (DWORD k = 0; ok && k < sCount; k++) {
        ok = DataRecord_Move(source, sStart, k, target, tStart, tCount + k, sLength);
    }
    ok = ok && DataFillRec_Num(target, targetBase, tCount + sCount);
    FuncFail_Report(ok, "DataCopy_Full");
    return ok;
}

int DataCopy_Structure(const char* sourcePath, const char* targetPath)
{
    // Creating the target deletes a file of its name first: the same path
    // would destroy the source before it is read.
    HANDLE source = INVALID_HANDLE_VALUE;
    int ok = !DataPathCase_Same(sourcePath, targetPath) && BaseFileOpen_READ(sourcePath, &source);
    if (ok) {
        DWORD count = 0, length = 0, start = 0;
        HANDLE target = INVALID_HANDLE_VALUE;
        ok = Data_Stru(source, 0, &count, &length, &start) && BaseFile_Create(targetPath) &&
             BaseFileOpen_READ_WRITE(targetPath, &target);
        if (ok) {
            ok = DataBytes_Move(source, 0, target, 0, start) && DataFillRec_Num(target, 0, 0) &&
                 Data_End(target, 0, length, start);
            BaseFile_Close(target);
        }
        BaseFile_Close(source);
    }
    FuncFail_Report(ok, "DataCopy_Structure");
    return ok;
}

int DataSortCreate_Index(const char* path)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        int fields = 0;
        DWORD recordLength = 1;
        ok = DataHeader_Empty(file, 0) && Data_Field(file, DATA_SORT_FIELD, &fields, &recordLength) &&
             DataHeader_Para(file, 0, 0, fields, recordLength);
        BaseFile_Close(file);
    }
    FuncFail_Report(ok, "DataSortCreate_Index");
    return ok;
}

// Moves the bytes [from, end) up by shift bytes, from the end backwards, so
// that no byte is overwritten before it has moved.
static int DataBytesUp_Move(HANDLE file, DWORD from, DWORD end, DWORD shift)
{
    unsigned char piece[DATA_SORT_PIECE_LEN + 1];
    while (end > from) {
        DWORD n = end - from < DATA_SORT_PIECE_LEN ? end - from : DATA_SORT_PIECE_LEN;
        end -= n;
        if (!BaseFileBYTE_Read(file, end, piece, n) || !BaseFileWrite_BYTE(file, end + shift, piece, n)) {
            return 0;
        }
    }
    return 1;
}

int DataSortMoveFollow_Fill(HANDLE index, DWORD position, DWORD recordNumber)
{
    DWORD count = 0, length = 0, start = 0, at = 0, end = 0;
    int ok = Data_Stru(index, 0, &count, &length, &start) && length == 3 && position <= count &&
             count < DATA_SORT_COUNT_MAX && recordNumber < DATA_SORT_COUNT_MAX &&
             DataRecord_Offset(start, position, length, &at) && DataRecord_Offset(start, count, length, &end) &&
             DataBytesUp_Move(index, at, end, length);
    if (ok) {
        unsigned char entry[3] = {' ', (unsigned char)(recordNumber & 0xFF), (unsigned char)(recordNumber >> 8)};
        ok = BaseFileWrite_BYTE(index, at, entry, 3);
    }
    FuncFail_Report(ok, "DataSortMoveFollow_Fill");
    return ok;
}

// Target record k = source record (entry k of the index), for every entry.
static int DataSortRecords_Copy(HANDLE source, HANDLE index, HANDLE target)
{
    DWORD sCount = 0, sLength = 0, sStart = 0, iCount = 0, iLength = 0, iStart = 0, tCount = 0, tLength = 0,
          tStart = 0;
    if (!Data_Stru(source, 0, &sCount, &sLength, &sStart) || !Data_Stru(index, 0, &iCount, &iLength, &iStart) ||
        !Data_Stru(target, 0, &tCount, &tLength, &tStart) || iCount != sCount || iLength != 3 ||
        sCount > DATA_SORT_COUNT_MAX) {
        return 0;
    }
    for (DWORD k = 0; k < iCount; k++) {
        unsigned char entry[4];
        DWORD at = 0;
        if (!DataRecord_Offset(iStart, k, iLength, &at) || !BaseFileBYTE_Read(index, at, entry, 3)) {
            return 0;
        }
        DWORD number = entry[1] | ((DWORD)entry[2] << 8);
        if (number >= sCount || !DataRecord_Move(source, sStart, number, target, tStart, k, sLength)) {
            return 0;
        }
    }
    return DataFillRec_Num(target, 0, iCount) && Data_End(target, iCount, tLength, tStart);
}

int DataSortIndex_Copy(const char* sourcePath, const char* indexPath, const char* targetPath)
{
    HANDLE source = INVALID_HANDLE_VALUE, index = INVALID_HANDLE_VALUE, target = INVALID_HANDLE_VALUE;
    int ok = !DataPathCase_Same(indexPath, targetPath) && DataCopy_Structure(sourcePath, targetPath);
    if (ok && (ok = BaseFileOpen_READ(sourcePath, &source))) {
        if ((ok = BaseFileOpen_READ(indexPath, &index))) {
            if ((ok = BaseFileOpen_READ_WRITE(targetPath, &target))) {
                ok = DataSortRecords_Copy(source, index, target);
                BaseFile_Close(target);
            }
            BaseFile_Close(index);
        }
        BaseFile_Close(source);
    }
    FuncFail_Report(ok, "DataSortIndex_Copy");
    return ok;
}

// ---- developer comparison ----

static int DataCompLine_Write(HANDLE file, const char* text)
{
    DWORD n = (DWORD)strlen(text);
    return (n == 0 || BaseFileCurr_Write(file, text, n)) && FileCurrWrite_Enter(file);
}

// 1 when every record of the two open tables agrees, piece by piece, each
// piece compared as a text up to its first zero byte; at the first
// difference writes both pieces and the record's 1-based number.
static int DataCompRecords_Same(HANDLE a, HANDLE b, HANDLE report, DWORD count, DWORD length, DWORD start)
{
    char pieceA[DATA_PIECE_LEN + 1];
    char pieceB[DATA_PIECE_LEN + 1];
    for (DWORD r = 0; r < count; r++) {
        DWORD at = 0;
        DataRecord_Offset(start, r, length, &at);
        for (DWORD done = 0; done < length;) {
            DWORD n = length - done < DATA_PIECE_LEN ? length - done : DATA_PIECE_LEN;
            if (!BaseFileBYTE_Read(a, at + done, pieceA, n) || !BaseFileBYTE_Read(b, at + done, pieceB, n)) {
                return 0;
            }
            if (strcmp(pieceA, pieceB) != 0) {
                char line[80];
                snprintf(line, sizeof line, "第 rError=%ld 条记录不相同！", (long)r + 1);
                DataCompLine_Write(report, pieceA);
                DataCompLine_Write(report, pieceB);
                DataCompLine_Write(report, line);
                return 0;
            }
            done += n;
        }
    }
    return 1;
}

// Compares the structures, then the records; 1 when the tables agree.
static int DataCompTables_Same(HANDLE a, HANDLE b, HANDLE report)
{
    DWORD countA = 0, lengthA = 0, startA = 0, countB = 0, lengthB = 0, startB = 0;
    Data_Stru(a, 0, &countA, &lengthA, &startA);
    Data_Stru(b, 0, &countB, &lengthB, &startB);
    if (countA != countB || lengthA != lengthB || startA != startB) {
        DataCompLine_Write(report, "库结构不相同？");
        return 0;
    }
    return DataCompRecords_Same(a, b, report, countA, lengthA, startA);
}

int Data_Comp(const char* pathA, const char* pathB)
{
    char reportPath[80] = {0};
    LinkCurr_Dir(reportPath, "\\Temp\\", "zzzDComp.txt");
    HANDLE a = INVALID_HANDLE_VALUE, b = INVALID_HANDLE_VALUE, report = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(pathA) && BaseFile_Exist(pathB) && BaseFile_Create(reportPath) &&
             BaseFileOpen_READ_WRITE(reportPath, &report);
    if (ok) {
        char title[200];
        snprintf(title, sizeof title, "数据库比较：%s %s", pathA, pathB);
        ok = DataCompLine_Write(report, title) && DataCompLine_Write(report, "");
        if (ok && (ok = BaseFileOpen_READ(pathA, &a))) {
            if ((ok = BaseFileOpen_READ(pathB, &b))) {
                int same = DataCompTables_Same(a, b, report);
                ok = DataCompLine_Write(report, same ? "两库完全相同！" : "两库有点不同？");
                BaseFile_Close(b);
            }
            BaseFile_Close(a);
        }
        BaseFile_Close(report);
    }
    FuncFail_Report(ok, "Data_Comp");
    return ok;
}
