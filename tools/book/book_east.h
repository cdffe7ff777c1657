// The checks of a book's final copy and manuscript in the final-copy folder
// (setting "final"): the translations of a final copy against half-width
// punctuation and the copy's own numbering ("\Temp\zzzETest.txt"), the
// sentence references of a final copy with every library sentence used
// twice marked ("\Temp\zzzTSure.txt" and the table "\Temp\zzzTSort.dbf"),
// and the character count of a manuscript text with the lines holding a
// broken double-byte character ("\Temp\zzzTChar.txt"). Each reports with
// its own name.
#pragma once

#define BOOK_EAST_FOLDER "final"  // the developer setting of the final-copy folder
#define BOOK_EAST_REPORT "zzzETest.txt"
#define BOOK_EAST_SURE_REPORT "zzzTSure.txt"
#define BOOK_EAST_SORT_TABLE "zzzTSort.dbf"
#define BOOK_EAST_CHAR_REPORT "zzzTChar.txt"
#define BOOK_EAST_SORT_RECORD_LEN 18

// Field positions of a record of the duplicate table (byte 0 is the
// deletion flag).
enum { BOOK_EAST_JK = 1, BOOK_EAST_JX = 13, BOOK_EAST_CF = 17 };

// The counts of a line (its blanks at both ends cut): bytes 33 to 160,
// Chinese characters (pairs of bytes above 160 in reading order, the
// full-width space left out), bytes above 160, and whether a byte 127 to
// 159 is among them.
struct BookEastCount {
    int ascii;
    int chinese;
    int doubleBytes;
    int control;
};
int BookEastLine_Count(const char* line, BookEastCount* count);

// The final copy of a list (path: 260 bytes): "四级终稿.txt", "六级终稿.txt"
// or "考研终稿.txt"; 0 with an empty path for a list without one.
int BookEastCopy_Path(const char* listName, char* path);

int BookEast_Test(const char* listName);
int BookTemp_Sure(const char* listName);
// The manuscript text name + ".yyy".
int BookWordTextChar_Cast(const char* textName);
