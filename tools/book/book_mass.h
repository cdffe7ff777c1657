// The raw sentence harvest, the first step of a book: every sentence of the
// corpus libraries that holds 2 to 15 words of the book's target list goes
// into the raw table Sent\<list>.dat of the book folder, with the target
// head words of its syllabus in its slots. The same per-library step fills
// a pick table (a path holding "Pick") from a temporary library, taking
// each sentence's source and mark from the library's note. Operations
// return 1 or 0 and report with their own name.
#pragma once

#include <string>

#include "platform/win_types.h"

#define BOOK_MASS_HITS_LEAST 2
#define BOOK_MASS_NOTE_LEN 20  // mark, number in the finalized text, file (12), number (4)
#define BOOK_MASS_REPORT "zzzSSent.tmp"

// Appends to the sentence table at table the qualifying sentences of the
// library file in the sub-folder folder ("\Sentence\Yell\CNN98w\") below
// the program folder, against the target list of listName. Fails without
// touching the table when it, the library or the target list is missing.
int BookMakeMassSent_Into(const char* table, const char* folder, const char* file, const char* listName);
// Builds the raw table of a target list from every corpus library, with the
// report "\Temp\zzzSSent.tmp"; the corpus list is deleted at the end.
int BookMakeGnawMass_Fuel(const char* listName);

// The time since start (a tick count) as "%ld'%02d\"" (minutes, seconds).
std::string BookMakeTime_Text(DWORD start);
