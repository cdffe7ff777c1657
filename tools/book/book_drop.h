// Sifting into the pot, the second step of a book: the raw sentences of a
// suitable word count, length, target-word load and number of over-hard
// words go from Sent\<list>.dat into the pot table Sent\Drop\<list>.dop;
// a sentence kept in the finalized text enters in its finalized form, one
// struck out there never; then the pot's selection states are reset and
// the statistics of both tables are written to "\Temp\zzzSDrop.txt".
// Operations report with their own name.
#pragma once

#include "platform/win_types.h"

#define BOOK_DROP_REPORT "zzzSDrop.txt"

// Builds the pot table. 0 when the raw table is missing or a table cannot
// be opened; a pick table that is there but cannot be opened stops the
// sift (the pot keeps what it had, its states reset) with a report saying so.
int BookMakeFuelSift_Drop(const char* listName);
// *skip for the one sentence every book of the list leaves out. 1.
int BookMakeFuelSkip_Test(const char* listName, const char* file, int number, int* skip);
// Appends to the open report the statistics of the raw and the pot table.
int BookMakeFuelCast_Test(HANDLE report, const char* listName);
