// Word lists of the word-drill format (".gds": a table whose records hold
// the word in bytes 1 to 30, the phonetic in 31 to 60, the meaning in 61 to
// 100 and a three-character code in 101 to 103): the words without a
// phonetic of a list of the word-drill list folder (setting "drill") into
// "\Temp\zzzBMeet.txt", and "F:\ck-YM.gds" turned into the text
// "F:\ck-YM.txt"; and the trial fill of a treasury table's meanings from
// three target lists and the lore dictionary, with the source in mark 1.
// Each reports with its own name.
#pragma once

#define BOOK_XAT_FOLDER "drill"  // the developer setting of the word-drill list folder
#define BOOK_XAT_MEET_REPORT "zzzBMeet.txt"
#define BOOK_XAT_SOURCE "F:\\ck-YM.gds"
#define BOOK_XAT_TEXT "F:\\ck-YM.txt"

// Field positions of a word-drill record (byte 0 is the deletion flag).
enum { BOOK_XAT_DC = 1, BOOK_XAT_YB = 31, BOOK_XAT_CY = 61, BOOK_XAT_DM = 101 };

int BookXatPmsTestMeet_ZZZZ(const char* listFile);
int BookXatPmsTo_Text();
int BookRubyFillChin_Test(const char* listName);
