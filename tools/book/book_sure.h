// The finalized text and the pick table: the editor's finalized text
// Book\Pick\<list>.cpp (header lines ">>No." kept, "//No." struck out, each
// followed by its sentence) is read into the temporary library
// "\Sentence\BookSure.vub", harvested from there into the pick table
// Book\Pick\<list>.Sur with each sentence's source and mark, and written
// back as text into the report "\Temp\zzzMSure.txt"; and the similarity of
// two sentences. Operations return 1 or 0 and report with their own name.
#pragma once

#include "platform/win_types.h"

#define BOOK_SURE_REPORT "zzzMSure.txt"
#define BOOK_SURE_LIBRARY "BookSure.vub"

// The whole step; 1 when the report was written, whatever the reading gave.
int BookMakeSureText_Cook(const char* listName);
// Reads the finalized text into the temporary library, writing the
// problems into the open report; 0 when the text is missing, the library
// cannot be made or a problem was found.
int BookMakeSureText_Read(HANDLE report, const char* listName);
// Writes the pick table as text and its counts into the open report; 0
// when the pick table or the raw table Sent\<list>.dat is missing or
// cannot be opened.
int BookMakeSureSave_Text(HANDLE report, const char* listName);
// *percent = matches x 50 / words of a + matches x 50 / words of b, where
// each word of a counts every equal word (ignoring case) of b after the
// last match; 0 with percent 0 when either sentence has no word.
int BookMakeSentLike_Test(const char* a, const char* b, int* percent);
