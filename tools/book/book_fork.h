// The meaning cross-check: the Chinese meanings of one treasury list
// compared, character by character, with the meanings every other list
// gives the same head word, through the check table "\Temp\zzzSTest.dbf"
// (head word, meaning, a mask of one mark per byte of the meaning, which
// lists knew the word); the words whose meaning shares almost nothing with
// the others are reported in "\Temp\zzzCTest.txt".
#pragma once

#define BOOK_FORK_TABLE "zzzSTest.dbf"
#define BOOK_FORK_REPORT "zzzCTest.txt"
#define BOOK_FORK_RECORD_LEN 338
#define BOOK_FORK_SHARE_MOST 20  // a share of confirmed characters up to this is reported

// Field positions of a check record (byte 0 is the deletion flag).
enum { BOOK_FORK_DC = 1, BOOK_FORK_CY = 31, BOOK_FORK_CD = 182, BOOK_FORK_DG = 333 };

// The whole check of a list against every other numbered list. 1.
int BookRubyChinFork_Test(const char* listName);
// The check table at tablePath from the list's treasury table.
int BookRubyChinFork_Copy(const char* listName, const char* tablePath);
// The characters the other list's meanings also use, confirmed.
int BookRubyChinFork_Work(const char* otherList, const char* tablePath);
// The report of the words whose share of confirmed characters is small.
int BookRubyChinFork_Text(const char* tablePath);
// The next double-byte character of text from *position (character: 3
// bytes); 0 when there is none or *position lies inside a character.
int BookRubyChinChar_Next(const char* text, int* position, char* character);
// 1 for the separators and particles left out of the comparison.
int BookRubyChinLink_Test(const char* character);
