// The developer's file compare.
#include "tools/release/file_comp.h"

#include <cstdio>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/trace.h"
#include "tools/release/soft_ripe.h"

// Compares two open files of the same size block by block: the number of
// differing bytes and the position of the first (from 0). Never holds more
// than a block of each file.
static int FileCompBlock_Count(HANDLE a, HANDLE b, DWORD size, DWORD start, DWORD* differ, DWORD* first) {
    char blockA[FILE_COMP_BLOCK + 1], blockB[FILE_COMP_BLOCK + 1];
    *differ = *first = 0;
    // A size of 450 is taken as blocks of 200, 200 and 50. With size 0 the loop is skipped and the
    // result is 1 with no differences, so two empty files count as the same.
    for (DWORD done = 0; done < size;) {
        DWORD n = size - done < FILE_COMP_BLOCK ? size - done : FILE_COMP_BLOCK;
        // Both reads go on from the handles' current positions, so the caller has to pass freshly
        // opened handles. A failed read ends the count at once, and the numbers gathered so far
        // cover just part of the files.
        if (!BaseFileReadCurr_BYTE(a, blockA, n) || !BaseFileReadCurr_BYTE(b, blockB, n)) return 0;
        for (DWORD i = 0; i < n; i++) {
            if (blockA[i] == blockB[i]) continue;
            // This has to run before the count below goes up, since a count of 0 is what marks the
            // first difference. Byte 7 of the block that starts at 400 gives 407.
            if (*differ == 0) *first = done + i;
            (*differ)++;
        }
        DWORD before = done;
        done += n;
        // True when this block reached or passed a multiple of FILE_COMP_TRACE: going from 999800
        // to 1000000 changes the quotient from 0 to 1, while 1000000 to 1000200 leaves it at 1 and
        // shows nothing.
        if (done / FILE_COMP_TRACE != before / FILE_COMP_TRACE) {
            DWORD now = 0;
            BaseGetTick_Count(&now);
            char text[64];
            snprintf(text, sizeof text, "kwz0=%luK  (%luK)", (unsigned long)(done / 1000),
                     (unsigned long)(size / 1000));
            TraceText_Show(FILE_COMP_TRACE_ROW, (int)((now - start) / 1000), text);
        }
    }
    return 1;
}

// The verdict line; 1 when the files are the same.
static int FileCompVerdict_Take(const char* first, const char* second, DWORD start, char* verdict, int size) {
    DWORD sizeA = 0, sizeB = 0;
    int hasA = BaseFile_Exist(first), hasB = BaseFile_Exist(second);
    if (!hasA || !hasB) {
        // With both files missing, hasB is 0 and the second is the one named.
        snprintf(verdict, size, "  >>文件%s没找到？", hasB ? first : second);
        return 0;
    }
    FileGet_Size(first, &sizeA);
    FileGet_Size(second, &sizeB);
    // Equal sizes are a precondition of the block compare, which takes one size for both files.
    if (sizeA != sizeB) {
        snprintf(verdict, size, "  >>文件大小不等？(%ld %ld)", (long)sizeA, (long)sizeB);
        return 0;
    }
    // A file compared with itself cannot be opened twice (no sharing).
    DWORD differ = 0, at = 0;
    int read = DataPathCase_Same(first, second);
    if (!read) {
        HANDLE a = INVALID_HANDLE_VALUE, b = INVALID_HANDLE_VALUE;
        // The chain stops at the first failure, so blocks are compared only with both files open.
        read = BaseFileOpen_READ(first, &a) && BaseFileOpen_READ(second, &b) &&
               FileCompBlock_Count(a, b, sizeA, start, &differ, &at);
        BaseFile_Close(a);
        BaseFile_Close(b);
    }
    if (!read) {
        snprintf(verdict, size, "  >>文件%s读不出？", first);
        return 0;
    }
    if (differ > 0) {
        snprintf(verdict, size, "C:\\>有 %lu 个字节不相同？(nFirErr=%lu>4917248)", (unsigned long)differ,
                 (unsigned long)at);
        return 0;
    }
    snprintf(verdict, size, "C:\\>文件内容完全一致！√");
    return 1;
}

int FileComp_Temp(const char* first, const char* second) {
    DWORD start = 0;
    BaseGetTick_Count(&start);
    HANDLE report = INVALID_HANDLE_VALUE;
    char path[SOFT_RIPE_PATH_SIZE], line[SOFT_RIPE_LINE_SIZE];
    // Without a report there is nowhere to put the verdict, so the files are not compared at all.
    if (!SoftRipeReport_Open("zzzFComp.txt", &report, path)) return FuncFail_Flag(0, "FileComp_Temp");
    snprintf(line, sizeof line, "C:\\>comp %s %s", first, second);
    int ok = SoftRipeLine_Write(report, "●文件比较") && SoftRipeLine_Write(report, line) &&
             SoftRipeLine_Write(report, "");
    int same = FileCompVerdict_Take(first, second, start, line, sizeof line);
    // The writes stand before ok in the condition, so the verdict is still attempted after a
    // failed heading line.
    ok = SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, "") && ok;
    // Closed whatever ok holds, and before Notepad is given the finished file.
    ok = BaseFile_Close(report) && ok;
    BaseTextOut_NOTEPAD(path);
    return FuncFail_Flag(ok && same, "FileComp_Temp");
}
