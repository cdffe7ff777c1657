// Over-hard words: the words of a book's sentence that lie beyond the
// book's chain of target lists ("普高课标", "大学一般", "大学较高",
// "人名地名" for the two college books), their line in the manuscript, and
// their count per sentence in the CN column of the raw table with the
// distribution report "\Temp\zzzFKnot.txt". Operations report with their
// own name.
#pragma once

#include <string>

#include "platform/win_types.h"

#define BOOK_KNOT_REPORT "zzzFKnot.txt"
#define BOOK_KNOT_BEYOND "大学更高"  // marks the over-hard words beyond the sixth level
#define BOOK_KNOT_MOST 9

// *knot for the word of a sentence of the book; the word is rewritten in
// its normal form ("Mr" -> "Mr."). 0 (knot 0) when a list of the chain is
// missing.
int BookCiteWordIs_Knot(const char* book, std::string* word, int* knot);
// Writes to the open file, at its current position, the line of over-hard
// words of cook record index (from 0); 1 with *count when there was one.
int BookMakeCookKnot_Open(HANDLE out, const char* cookPath, long index, const char* book, int* count);
// Fills CN of the book's raw table with each sentence's over-hard count
// (9 at most) and writes the report.
int BookMakeFuelKnot_Fill(const char* book);
