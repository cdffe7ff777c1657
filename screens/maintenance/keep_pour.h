// The sentence text import of the maintenance screen (menu row 9): the
// sentences of a plain text file appended to the library under
// maintenance. The whole file is checked first; a file with a bad line
// writes nothing.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define KEEP_POUR_PATH_MOST 128  // the longest path the open dialog returns
#define KEEP_POUR_LINE_MOST 300
#define KEEP_POUR_WORD_MOST 100
#define KEEP_POUR_WIDTH_MOST 2400
#define KEEP_POUR_SENT_MOST 1000

// The open-file dialog for a sentence text; path holds MAX_PATH bytes. 1
// with the chosen path, 0 with the empty text.
int KeepPourFile_Open(HWND owner, char* path);
#define KEEP_POUR_UNREAD (-1)  // *good of a text that could not be read

// The next line from *position into gShareText. 1 with a line; 0 at the end
// of the file or at a "////" line (*good 1), at a bad line (*good 0, the
// learner told why and the line's beginning on the clipboard) or when the
// file could not be read (*good KEEP_POUR_UNREAD, nothing said). A line
// ends at CR LF or at a lone LF.
int KeepPourLine_Read(HDC dc, HANDLE file, DWORD* position, int* good, int* english);
// Appends the collected current sentence as record *r and advances *r;
// nothing when its English is empty or *r is above 1000.
int KeepPourSentSave_One(const char* file, int* r);
// Checks the text, then imports it into the library file (in
// "\Sentence\"). 1 when the text had no bad line and the import ran. A
// UTF-8 text is read through a GB2312 copy in "\Temp\". A text that cannot
// be read and a failed store are each said in one message, the text file
// named for the one, the library for the other.
int KeepPourSentText_Execute(HDC dc, const char* textPath, const char* file);
