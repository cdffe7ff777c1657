// The treasury texts: the hand-kept fixed-column form of a treasury list
// (marks, head word, meaning, full meaning), its import into the list's
// table, the export of a table and the copy filled from an older list.
#pragma once

#include "platform/win_types.h"

#define BOOK_TEXT_END_LINE "///// //////////////////////////////"

// The next line of a treasury text from *position (line: FILE_LINE_SIZE
// bytes): 0 at its end or at "////"; *overlong when a line too long for the
// reader ended it.
int BookRubyTextLine_Next(HANDLE text, DWORD* position, char* line, int* overlong);

// Rebuilds the list's table from its text into a new table, which replaces
// the old one only when the whole text was read.
int BookRubyDataText_Read(const char* listName);
// Writes the table as a new text; an earlier export is never overwritten.
int BookRubyDataSave_Text(const char* listName);
// The text of "公共十级" filled from the table of "公共一级".
int BookRubyTextAuto_Chin(const char* listName);
