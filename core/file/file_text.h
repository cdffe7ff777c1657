// Text-file and file-pair utilities: counting and reading the CR LF lines of
// text files, copying byte ranges between open files, comparing files and
// writing sizes as short texts. Unless said otherwise an operation returns 1
// or 0, clears its outputs on entry and reports with its own name.
#pragma once

#include "platform/win_types.h"

enum {
    FILE_LINE_MOST = 301,      // the longest line FileLineRead_Line reads whole
    FILE_LINE_SIZE = 303,      // the line buffer: an overlong line is cut to 302 characters
    FILE_MESSAGE_SIZE = 200,   // the message of FilePairComp_Text
    FILE_KILO_TEXT_SIZE = 16,  // the text of FileSizeKilo_Text
};

// The number of CR LF pairs in the file plus one; fails for a missing or
// empty file.
int FileLine_Count(const char* path, DWORD* count);
// The next line from *position that is not empty once its bytes below 32
// are blanks and its trailing blanks are cut; the empty line (success) at
// the end of the file. A line of 302 characters or more is cut to 302, the
// position moves 302 bytes on and the read fails. line holds FILE_LINE_SIZE bytes.
int FileLineRead_Line(HANDLE file, DWORD* position, char* line);
// Copies the source bytes first to last (inclusive) to dstPosition and
// writes 0x1A after them; *lastDst is the destination position of the last
// byte copied. Refused unless first <= last, the range lies in the source
// and dstPosition is not beyond the destination's end.
int FileSomeCopy_Tail(HANDLE source, HANDLE destination, DWORD first, DWORD last, DWORD dstPosition,
                      DWORD* lastDst);
// 1 with an empty message when both files exist and hold the same bytes;
// else 0 with the reason in message (FILE_MESSAGE_SIZE bytes). Not reported.
int FilePairComp_Text(const char* pathA, const char* pathB, char* message);
// 0 when FilePairComp_Text finds both files equal, else -1.
int FilePair_Comp(const char* pathA, const char* pathB);
// code 1: a missing, 2: b missing, 3: sizes differ, 4: last-write date or
// time differ, else 0. Always 1, not reported.
int FilePairStamp_Comp(const char* pathA, const char* pathB, int* code);
// "0KB", "%luKB" below 1024, "%luMB" below 1048576, else "%lu.%02luGB"
// (text: FILE_KILO_TEXT_SIZE bytes). Always 1, not reported.
int FileSizeKilo_Text(DWORD kilobytes, char* text);
// Developer reports in "\Temp\", opened in Notepad in developer mode: the
// first differing byte of two files ("zzzFComp.txt") and their differing
// lines ("zzzPComp.txt").
int FileComp_Report(const char* pathA, const char* pathB);
// Writes the file anew with the given bytes, whole or not at all: under the
// working name with the extension ".new" (swept at start-up), then put in
// place of the file.
int FileText_Save(const char* path, const char* text, DWORD size);
int FileTextPair_Comp(const char* pathA, const char* pathB);
