// The text export of a library, "VubSent.txt" in the program folder itself
// (GBK text, CR LF line ends, made anew by every export): a head block with
// the titles and counts, then every sentence with its translation,
// explanation, note and word lines. And the developer dumps of a library's
// Word and Sent tables.
//
// Operations return 1 or 0 and report their own name unless said otherwise.
#pragma once

#include "platform/win_types.h"

#define GNAW_TEXT_EXPORT_NAME "VubSent.txt"

// Writes the export of the library (full path). The export is made under
// another name and put in place of the old one only when it is complete.
// Plays "VubCard.wav" when done.
int GnawTakeOutText_Echo(const char* path);
// Appends the head block to the export file (both files must exist).
int GnawTakeOut_Head(const char* path, const char* exportPath);
// Appends the word lines of sentence i at the export's current position.
// Always 1; does not report.
int GnawTakeOutSent_Word(HANDLE library, HANDLE exportFile, int i);

// Developer dumps into "\Temp\": "zzzGWord.txt" and "zzzGSent.txt".
int GnawTempWordTo_Text(const char* path);
int GnawTempSentTo_Text(const char* path);
