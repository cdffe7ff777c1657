// Text-file lines, range copies, file comparisons and size texts.
#include "core/file/file_text.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"

// A working buffer of up to `wanted` bytes (and one for the zero byte),
// halved while the memory cannot be had, down to 256.
static char* FileBuffer_Take(DWORD wanted, DWORD* size) {
    // For 32000 wanted the sizes tried are 32000, 16000, 8000 and so on to 500, because 250 falls
    // below the limit. A wanted size under 256 gets no buffer at all.
    for (DWORD n = wanted; n >= 256; n /= 2) {
        // The nothrow form of new gives null instead of an exception, which lets the loop go on to
        // a smaller size.
        char* buffer = new (std::nothrow) char[n + 1];
        if (buffer != nullptr) {
            *size = n;
            // The caller owns the buffer and frees it with delete[]; *size leaves out the extra
            // byte.
            return buffer;
        }
    }
    *size = 0;
    return nullptr;
}

// On 1 the caller must close *file; on 0 nothing is left open and *file must not be used.
static int FileOpenSize_Take(const char* path, HANDLE* file, DWORD* size) {
    *size = 0;
    if (!BaseFileOpen_READ(path, file)) return 0;
    if (BaseGetFile_Size(*file, size)) return 1;
    BaseFile_Close(*file);
    return 0;
}

// ---- lines ----

static DWORD FilePairs_Count(const char* bytes, DWORD n) {
    DWORD pairs = 0;
    // The test i + 1 < n keeps the look-ahead inside the buffer, and with n = 0 it does not wrap
    // around as the unsigned n - 1 would.
    for (DWORD i = 0; i + 1 < n; i++) pairs += bytes[i] == '\r' && bytes[i + 1] == '\n';
    return pairs;
}

// The result is the number of CR LF pairs plus one, so "a", CR LF, "b" gives 2, and so does "a",
// CR LF with nothing after it. Blank lines count here, while FileLineRead_Line skips them. An
// empty file fails with a count of 0.
int FileLine_Count(const char* path, DWORD* count) {
    *count = 0;
    HANDLE file;
    DWORD size = 0;
    int ok = FileOpenSize_Take(path, &file, &size);
    if (!ok) return FuncFail_Flag(0, "FileLine_Count");
    DWORD chunk = 0;
    char* buffer = FileBuffer_Take(32000, &chunk);
    TraceText_Show(300, (int)chunk, "FileLine_Count");
    ok = size > 0 && buffer != nullptr;
    DWORD pairs = 0;
    for (DWORD at = 0; ok && at < size;) {
        DWORD n = size - at < chunk ? size - at : chunk;
        ok = BaseFileBYTE_Read(file, at, buffer, n);
        // A CR at the end of a chunk goes to the next one, so that no pair is split.
        if (ok && n > 1 && at + n < size && buffer[n - 1] == '\r') n--;
        if (ok) pairs += FilePairs_Count(buffer, n);
        // n may be one less than was read: with a chunk of 32000 and a CR at offset 31999, the
        // next read starts at 31999 and sees the CR together with its LF.
        at += n;
    }
    delete[] buffer;
    // The close stands first in the condition so that it also happens after a failed read.
    ok = BaseFile_Close(file) && ok;
    if (ok) *count = pairs + 1;
    return FuncFail_Flag(ok, "FileLine_Count");
}

// The line's bytes below 32 as blanks, its trailing blanks cut.
static void FileLine_Clean(char* line, DWORD n) {
    // The unsigned comparison keeps bytes from 128 up, which a signed char would make negative and
    // so turn into blanks. Zero bytes become blanks too and cannot end the line early.
    for (DWORD i = 0; i < n; i++)
        if ((unsigned char)line[i] < 32) line[i] = ' ';
    // Index n is written, so line must have room for n + 1 bytes.
    line[n] = 0;
    for (DWORD i = n; i > 0 && line[i - 1] == ' '; i--) line[i - 1] = 0;
}

// Gives the next line that is not blank and moves *position behind it. For "ab", CR LF, CR LF,
// "cd" (8 bytes) the first call gives "ab" and position 4; the second passes the blank line and
// gives "cd" and position 9.
int FileLineRead_Line(HANDLE file, DWORD* position, char* line) {
    line[0] = 0;
    DWORD size = 0;
    if (!BaseGetFile_Size(file, &size)) return FuncFail_Flag(0, "FileLineRead_Line");
    char bytes[FILE_LINE_SIZE + 1];
    const DWORD most = FILE_LINE_SIZE;
    while (*position < size) {
        DWORD n = size - *position < most ? size - *position : most;
        if (!BaseFileBYTE_Read(file, *position, bytes, n)) return FuncFail_Flag(0, "FileLineRead_Line");
        DWORD j = 0;
        while (j + 1 < n && !(bytes[j] == '\r' && bytes[j + 1] == '\n')) j++;
        // The scan stops either on a pair or at j + 1 == n, so this test alone tells the two
        // apart. A CR as the last byte read does not count as a line end.
        int found = j + 1 < n;
        int last = !found && *position + n == size;  // the file ends without CR LF
        if (!found && !(last && n <= FILE_LINE_MOST)) {
            // An overlong line: callers stop their import on it.
            memcpy(line, bytes, FILE_LINE_MOST + 1);
            FileLine_Clean(line, FILE_LINE_MOST + 1);
            *position += FILE_LINE_MOST + 1;
            // The position has already moved past the bytes handed out, so a further call would go
            // on in the rest of the same line instead of meeting it again.
            return FuncFail_Flag(0, "FileLineRead_Line");
        }
        DWORD length = found ? j : n;
        memcpy(line, bytes, length);
        FileLine_Clean(line, length);
        *position = found ? *position + j + 2 : size + 1;
        // A line that cleaning left empty is passed over; *position has moved, so the loop gets
        // on.
        if (line[0] != 0) break;
    }
    // Running out of file is a success with an empty line, which is how a caller recognises the
    // end.
    return FuncFail_Flag(1, "FileLineRead_Line");
}

// ---- copies ----

int FileSomeCopy_Tail(HANDLE source, HANDLE destination, DWORD first, DWORD last, DWORD dstPosition,
                      DWORD* lastDst) {
    *lastDst = 0;
    DWORD sourceSize = 0, destinationSize = 0;
    // Both ends of the range are included. The copy may start right at the destination's end but
    // not beyond it, so no gap arises, and a refused range fails before anything is written.
    int ok = BaseGetFile_Size(source, &sourceSize) && BaseGetFile_Size(destination, &destinationSize) &&
             first <= last && last < sourceSize && dstPosition <= destinationSize;
    DWORD chunk = 0;
    char* buffer = ok ? FileBuffer_Take(16384, &chunk) : nullptr;
    ok = ok && buffer != nullptr;
    DWORD to = dstPosition;
    for (DWORD at = first; ok && at <= last;) {
        DWORD n = last - at + 1 < chunk ? last - at + 1 : chunk;
        ok = BaseFileBYTE_Read(source, at, buffer, n) && BaseFileWrite_BYTE(destination, to, buffer, n);
        to += n;
        at += n;
        if (at == 0) break;  // the last byte of a 4 GB file was copied
    }
    delete[] buffer;
    // The end mark goes right behind the copy, over whatever byte was there. Copying 100 to 299 to
    // position 50 fills 50 to 249, puts the mark at 250 and sets *lastDst to 249.
    if (ok) ok = BaseFileWrite_BYTE(destination, to, "\x1A", 1);
    if (ok) *lastDst = dstPosition + (last - first);
    return FuncFail_Flag(ok, "FileSomeCopy_Tail");
}

// ---- comparisons ----

// The offset of the first byte in which two open files of the same size
// differ, or size when they are equal; 0 when a read failed.
static int FileFirst_Differ(HANDLE a, HANDLE b, DWORD size, DWORD* at) {
    char blockA[201], blockB[201];
    // After a failed read *at stays at the start of that block, which is below size.
    for (*at = 0; *at < size;) {
        DWORD n = size - *at < 200 ? size - *at : 200;
        if (!BaseFileBYTE_Read(a, *at, blockA, n) || !BaseFileBYTE_Read(b, *at, blockB, n)) return 0;
        for (DWORD i = 0; i < n; i++)
            if (blockA[i] != blockB[i]) {
                *at += i;
                // A difference also returns 1: the result only says that the reads worked, and
                // callers compare *at with size to learn whether the files differ.
                return 1;
            }
        *at += n;
    }
    return 1;
}

int FilePairComp_Text(const char* pathA, const char* pathB, char* message) {
    message[0] = 0;
    int haveA = BaseFile_Exist(pathA), haveB = BaseFile_Exist(pathB);
    if (!haveA || !haveB) {
        // When both files are missing, the second one is named.
        snprintf(message, FILE_MESSAGE_SIZE, "文件%s没找到？", haveB ? pathA : pathB);
        return 0;
    }
    // The same file twice is equal to itself (and cannot be opened twice).
    if (DataPathCase_Same(pathA, pathB)) return 1;
    HANDLE a, b;
    DWORD sizeA = 0, sizeB = 0;
    if (!FileOpenSize_Take(pathA, &a, &sizeA)) {
        snprintf(message, FILE_MESSAGE_SIZE, "文件%s没找到？", pathA);
        return 0;
    }
    if (!FileOpenSize_Take(pathB, &b, &sizeB)) {
        // The first file is already open here and would otherwise stay open.
        BaseFile_Close(a);
        snprintf(message, FILE_MESSAGE_SIZE, "文件%s没找到？", pathB);
        return 0;
    }
    int equal = 0;
    DWORD at = 0;
    if (sizeA != sizeB) {
        snprintf(message, FILE_MESSAGE_SIZE, "文件大小不等？(%lu %lu)", (unsigned long)sizeA, (unsigned long)sizeB);
    } else if (!FileFirst_Differ(a, b, sizeA, &at) || at < sizeA) {
        // The offset counts from 0, so a difference in the very first byte is shown as byte 0.
        snprintf(message, FILE_MESSAGE_SIZE, "第%lu字节不同？", (unsigned long)at);
    } else {
        equal = 1;
    }
    BaseFile_Close(a);
    BaseFile_Close(b);
    return equal;
}

// Turns the result round: 0 for equal files, -1 for everything else, a missing file included. The
// message is dropped.
int FilePair_Comp(const char* pathA, const char* pathB) {
    char message[FILE_MESSAGE_SIZE];
    return FilePairComp_Text(pathA, pathB, message) ? 0 : -1;
}

// Returns 1 in every case; the answer is in *code: 0 alike, 1 first file missing, 2 second
// missing, 3 sizes differ, 4 date or time differ. The first finding wins, and the contents are not
// read, so 0 does not prove equal bytes.
int FilePairStamp_Comp(const char* pathA, const char* pathB, int* code) {
    *code = 0;
    if (!BaseFile_Exist(pathA)) return *code = 1, 1;
    if (!BaseFile_Exist(pathB)) return *code = 2, 1;
    DWORD sizeA = 0, sizeB = 0;
    FileGet_Size(pathA, &sizeA);
    FileGet_Size(pathB, &sizeB);
    if (sizeA != sizeB) return *code = 3, 1;
    char dateA[11], timeA[9], dateB[11], timeB[9];
    FileGetLastDate_Time(pathA, dateA, timeA);
    FileGetLastDate_Time(pathB, dateB, timeB);
    if (strcmp(dateA, dateB) != 0 || strcmp(timeA, timeB) != 0) *code = 4;
    return 1;
}

// Megabytes are cut to whole numbers, so 1500 gives "1MB" and 1048575 gives "1023MB". Gigabytes
// get two decimals: 1572864 leaves 524288 over, which divided by 10485 is 50, giving "1.50GB".
int FileSizeKilo_Text(DWORD kilobytes, char* text) {
    const DWORD kMega = 1024, kGiga = 1048576;
    if (kilobytes == 0) {
        snprintf(text, FILE_KILO_TEXT_SIZE, "0KB");
    } else if (kilobytes < kMega) {
        snprintf(text, FILE_KILO_TEXT_SIZE, "%luKB", (unsigned long)kilobytes);
    } else if (kilobytes < kGiga) {
        snprintf(text, FILE_KILO_TEXT_SIZE, "%luMB", (unsigned long)(kilobytes / kMega));
    } else {
        // Hundredths of 10485 KB each: the last 76 KB of a gigabyte would
        // make a hundredth "100", shown as 99.
        DWORD hundredths = (kilobytes % kGiga) / 10485;
        if (hundredths > 99) hundredths = 99;
        snprintf(text, FILE_KILO_TEXT_SIZE, "%lu.%02luGB", (unsigned long)(kilobytes / kGiga),
                 (unsigned long)hundredths);
    }
    return 1;
}

// ---- developer reports ----

static int FileDump_Open(const char* name, HANDLE* file, char* path) {
    LinkCurr_Dir(path, "\\Temp\\", name);
    // The order matters: without a path nothing is created, and the file must exist before it is
    // opened for writing.
    return path[0] != 0 && BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, file);
}

static int FileDumpLine_Write(HANDLE file, const std::string& line) {
    if (!line.empty() && !BaseFileCurr_Write(file, line.c_str(), (DWORD)line.size())) return 0;
    return FileCurrWrite_Enter(file);
}

// Up to 10 bytes of an open file from offset, CR shown as "<", LF as "/" and
// other bytes below 32 as ".".
static std::string FileBytes_Show(HANDLE file, DWORD size, DWORD offset, DWORD n) {
    // This test comes first because size - offset below would wrap around for an offset past the
    // end.
    if (offset >= size) return std::string();
    if (n > size - offset) n = size - offset;
    char bytes[11];
    if (n > 10 || !BaseFileBYTE_Read(file, offset, bytes, n)) return std::string();
    std::string shown;
    for (DWORD i = 0; i < n; i++) {
        unsigned char c = (unsigned char)bytes[i];
        shown += c == '\r' ? '<' : c == '\n' ? '/' : c < 32 ? '.' : (char)c;
    }
    return shown;
}

// The bytes around a difference, from each file, and a marker under it.
static void FileDiffer_Write(HANDLE out, HANDLE a, DWORD sizeA, HANDLE b, DWORD sizeB, DWORD at) {
    // Near the start there are fewer than ten bytes to show: a difference at 25 shows from 15, one
    // at 4 shows from 0.
    DWORD from = at > 10 ? at - 10 : 0;
    std::string before = FileBytes_Show(a, sizeA, from, at - from);
    FileDumpLine_Write(out, before + " | " + FileBytes_Show(a, sizeA, at, 10));
    FileDumpLine_Write(out, FileBytes_Show(b, sizeB, from, at - from) + " | " + FileBytes_Show(b, sizeB, at, 10));
    // Each byte is shown as one character, so the marker falls under the differing byte: ten bytes
    // before it and the 3 of " | " make 13 dashes.
    FileDumpLine_Write(out, std::string(before.size() + 3, '-') + "^");
}

int FileComp_Report(const char* pathA, const char* pathB) {
    char path[80], line[200];
    HANDLE out, a, b;
    DWORD sizeA = 0, sizeB = 0;
    if (!FileDump_Open("zzzFComp.txt", &out, path)) return FuncFail_Flag(0, "FileComp_Report");
    FileDumpLine_Write(out, "●文件比较");
    FileDumpLine_Write(out, std::string("C:\\>comp ") + pathA + " " + pathB);
    // A file compared with itself is equal to itself (and cannot be opened twice).
    int same = DataPathCase_Same(pathA, pathB);
    int openA = FileOpenSize_Take(pathA, &a, &sizeA);
    // b is set only when this open succeeds, so each later use and close of it depends on openB.
    int openB = !same && FileOpenSize_Take(pathB, &b, &sizeB);
    int equal = same && openA;
    if (openA && openB) {
        if (sizeA != sizeB) {
            FileDumpLine_Write(out, "　·大小不等！");
            snprintf(line, sizeof line, "　　%lu  %s", (unsigned long)sizeA, pathA);
            FileDumpLine_Write(out, line);
            snprintf(line, sizeof line, "　　%lu  %s", (unsigned long)sizeB, pathB);
            FileDumpLine_Write(out, line);
        }
        // Files of different sizes are still compared over the shorter length, so the report can
        // also name the first differing byte.
        DWORD common = sizeA < sizeB ? sizeA : sizeB, at = 0;
        if (FileFirst_Differ(a, b, common, &at) && at < common) {
            snprintf(line, sizeof line, "　·第%lu字节不同！", (unsigned long)at);
            FileDumpLine_Write(out, line);
            FileDiffer_Write(out, a, sizeA, b, sizeB, at);
        }
        // Both parts are needed: a file that merely continues the other has at == common but
        // another size. After a failed read at stays below common, so the files are not called
        // equal.
        equal = sizeA == sizeB && at == common;
    }
    if (openA) BaseFile_Close(a);
    if (openB) BaseFile_Close(b);
    FileDumpLine_Write(out, equal ? "C:\\>文件内容完全一致！√" : "C:\\>文件内容不完全一致。×");
    // The report is closed before it is opened for display. The function's result speaks of the
    // report, not of whether the files are equal.
    int ok = BaseFile_Close(out);
    if (ok) DogsDevText_Open(path);
    return FuncFail_Flag(ok, "FileComp_Report");
}

// Both lines padded to the longer one, and a row of "^" under the columns
// in which they differ.
static void FileLinePair_Write(HANDLE out, int number, std::string lineA, std::string lineB) {
    // Equal lengths let the loop index both lines. "abc" against "abxde" is padded to 5 columns
    // and marked "^^^" under columns 3 to 5; columns are bytes.
    size_t width = lineA.size() > lineB.size() ? lineA.size() : lineB.size();
    lineA.resize(width, ' ');
    lineB.resize(width, ' ');
    std::string marks(width, ' ');
    for (size_t i = 0; i < width; i++)
        if (lineA[i] != lineB[i]) marks[i] = '^';
    char head[32];
    snprintf(head, sizeof head, "第%d行：", number);
    FileDumpLine_Write(out, head);
    FileDumpLine_Write(out, lineA);
    FileDumpLine_Write(out, lineB);
    FileDumpLine_Write(out, marks);
}

// Lines come from FileLineRead_Line, so blank lines, trailing blanks and control bytes turned to
// blanks make no difference, and the line numbers in the report count only lines that are not
// blank.
int FileTextPair_Comp(const char* pathA, const char* pathB) {
    char path[80];
    HANDLE out, a, b;
    DWORD sizeA = 0, sizeB = 0;
    if (!FileDump_Open("zzzPComp.txt", &out, path)) return FuncFail_Flag(0, "FileTextPair_Comp");
    FileDumpLine_Write(out, std::string("C:\\>PairComp ") + pathA + " " + pathB);
    int errors = 0;
    int openA = FileOpenSize_Take(pathA, &a, &sizeA);
    int openB = !DataPathCase_Same(pathA, pathB) && FileOpenSize_Take(pathB, &b, &sizeB);
    if (openA && openB) {
        DWORD atA = 0, atB = 0;
        char lineA[FILE_LINE_SIZE], lineB[FILE_LINE_SIZE];
        // The loop runs until both files are used up. The shorter one then yields empty lines, so
        // each further line of the longer one counts as an error: 3 lines against 5 with the same
        // beginning gives 2.
        for (int number = 1; atA < sizeA || atB < sizeB; number++) {
            int readA = FileLineRead_Line(a, &atA, lineA);
            int readB = FileLineRead_Line(b, &atB, lineB);
            if (strcmp(lineA, lineB) != 0) {
                FileLinePair_Write(out, number, lineA, lineB);
                errors++;
            }
            // The test follows the comparison, so the beginning of an overlong line is still
            // compared before the loop stops.
            if (!readA || !readB) break;
        }
    }
    if (openA) BaseFile_Close(a);
    if (openB) BaseFile_Close(b);
    char tail[32];
    snprintf(tail, sizeof tail, "nError=%d", errors);
    FileDumpLine_Write(out, tail);
    int ok = BaseFile_Close(out);
    if (ok) DogsDevText_Open(path);
    return FuncFail_Flag(ok, "FileTextPair_Comp");
}

// The working name of a file written whole: its extension replaced by ".new".
static int FileTextWork_Path(const char* path, char* working) {
    // The dot is searched only behind the last backslash, so a dot in a folder name is not taken
    // for an extension: "C:\a.b\text" becomes "C:\a.b\text.new".
    const char* name = strrchr(path, '\\');
    const char* dot = strrchr(name != nullptr ? name : path, '.');
    size_t stem = dot != nullptr ? (size_t)(dot - path) : strlen(path);
    // The 5 are ".new" and the zero byte.
    if (stem + 5 > MAX_PATH - 1) return 0;
    snprintf(working, MAX_PATH, "%.*s.new", (int)stem, path);
    return 1;
}

// The text goes into a working file beside the target, which replaces the target only after
// writing and closing have succeeded; until then the old contents stay as they were.
int FileText_Save(const char* path, const char* text, DWORD size) {
    char working[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = FileTextWork_Path(path, working);
    // A working file left by an interrupted save is removed before a new one is created.
    if (ok) FileExist_Delete(working);
    ok = ok && BaseFile_Create(working) && BaseFileOpen_READ_WRITE(working, &file);
    if (!ok) return FuncFail_Flag(0, "FileText_Save");
    // A text, as every text write takes it: no zero byte inside.
    ok = size == 0 || (strnlen(text, size) >= size && BaseFileBlock_Write(file, 0, text, size));
    ok = BaseFile_Close(file) && ok;
    ok = ok && BaseFile_Replace(working, path);
    // Clears the working file away when the writing or the replacing failed.
    FileExist_Delete(working);
    return FuncFail_Flag(ok, "FileText_Save");
}
