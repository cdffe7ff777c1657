// The corpus list: the sentence libraries of the fixed corpus collections
// that are present below the program folder, written as the small working
// table "\Temp\TempGnaw.dbf" that the raw sentence harvest walks and then
// deletes. Two collections are album series whose six-letter file-name
// prefixes are the developer settings "albumA" and "albumB" (empty: the
// series is not looked for).
#pragma once

#define BOOK_YELL_LJ 1           // LJ C 30: the sub-folder below the program folder
#define BOOK_YELL_JK 31          // JK C 15: the library's file name
#define BOOK_YELL_RECORD_LEN 46
#define BOOK_YELL_FILE "TempGnaw.dbf"
#define BOOK_YELL_ALBUM_A "albumA"
#define BOOK_YELL_ALBUM_B "albumB"

// Creates (replacing) the corpus list at path and fills it in the order of
// discovery, each file name once (compared ignoring case). An empty list
// is a success.
int BookYellGnawPath_Take(const char* path);
