// The developer word gathering: over the libraries of every course release,
// the words the automatic meaning cannot answer, counted into
// "\Temp\zzzGWord.dbf" (CS C5, DC C30, ascending DC byte by byte, at most
// 10,000 records) and listed in "zzzGWord.txt"; and the test of the
// automatic meaning over sample words, "zzzDTemp.txt".
#pragma once

#include "dictionary/dict_cake.h"

// Developer settings ("QivDev.ini") naming the release folders, gain1 to
// gain31: each a folder on a developer drive that holds "Qiv\Sentence".
#define DICT_GAIN_FOLDER "gain"
#define DICT_GAIN_TABLE "zzzGWord.dbf"
#define DICT_GAIN_LIST "zzzGWord.txt"
#define DICT_CHIN_AUTO_DUMP "zzzDTemp.txt"

enum {
    DICT_GAIN_FOLDERS = 31,
    DICT_GAIN_MOST = 10000,  // records of the gathering table
};

// Gathers, writes the table and its listing (opened in the viewer).
int DictGainWordMass_Create();
// Counts the unanswered words of one library (a program or Windows path)
// into the gathering table; 0 for a missing or unreadable library.
int DictGainGnawWord_Take(DictCakeTable* table, const char* path);
// One more occurrence of the word (trailing blanks cut); 0 for an empty
// word or a full table.
int DictGainWord_Rank(DictCakeTable* table, const char* word);
// The automatic meaning of fifteen sample words, "zzzDTemp.txt".
int TempDictChinAuto_Text();
