// Word books (the word summary screen's format, reached through the hook
// the entry installs, core/hooks_mine.h) to and from the developer's
// tables: the recorded-phrase manuscript's words as a word book, and a
// developer word book's words listed with their lesson numbers.
#pragma once

#define TEMP_MINE_SOURCE "F:\\Vub\\z\\Temp\\aaCZ.dbf"  // word C30 at byte 1, meaning C40 at 31
#define TEMP_MINE_BOOK "ck-CZ.gds"                    // in the program's "\Word\"
#define TEMP_MINE_TITLE "录音短语手稿"
#define TEMP_MINE_SORT "录音单词"
#define TEMP_MINE_LIST_BOOK "F:\\Xat\\z\\Word\\ck-N8.gds"
#define TEMP_MINE_LIST "zzzTemp.txt"

// The word book "ck-CZ.gds" from the developer table, phonetics from the
// program's dictionary table, numbered from 1 (a record without a word
// skipped); never over an existing book. 1 when the book was built.
int TempWordDBFto_GDS();
// "\Temp\zzzTemp.txt": each word of the developer word book with its
// lesson number, opened in developer mode. 1 when written.
int TempMineWordTo_Text();
