// Word frequencies of a book: how often each head word of the list's
// treasury table stands in the slots of the raw ("原料") or the pot ("下锅")
// table, counted in the word sort table "\Temp\zzzWSort.dbf", stored in the
// treasury's YLCP or XGCP, carried into the rebuilt target list and written
// back into each slot's frequency part. Operations report with their own
// name.
#pragma once

#define BOOK_RANK_FILE "zzzWSort.dbf"
#define BOOK_RANK_DUMP "zzzGSort.txt"
#define BOOK_RANK_CP 1   // CP C 5: occurrences, at most 32000
#define BOOK_RANK_DC 6   // DC C 30: the word
#define BOOK_RANK_RECORD_LEN 36
#define BOOK_RANK_MOST 32000

int BookMakeFuelDrop_Odds(const char* listName, const char* which);
// Creates (replacing) an empty word sort table.
int BookWordSortCreate_File(const char* path);
// Counts one occurrence of word, inserting it in its sorted place with 1.
int BookWordSortWord_Rank(const char* path, const char* word);
// "\Temp\zzzGSort.txt" from "\Temp\zzzWSort.dbf".
int BookWordSort_ZZZZ();
