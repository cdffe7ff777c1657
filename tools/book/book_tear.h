// The corpus libraries ticked in the word summary screen's library table
// "\Temp\MassGnaw.tmp": the automatic word splitting run over all of them
// with each library's sentence count checked against the corpus's own
// table ("\Temp\zzzATear.tmp"), the lost words (word records the splitting
// left without a dictionary form) gathered with their frequencies into the
// table "\Temp\TearLose.dbf" and listed in "\Temp\TearLose.txt", and that
// table sorted by frequency. The libraries lie in "\Sentence\". Each run
// reports with its own name.
#pragma once

#include <string>

#include "platform/win_types.h"

#define BOOK_TEAR_CHOICE "MassGnaw.tmp"
#define BOOK_TEAR_REPORT "zzzATear.tmp"
#define BOOK_TEAR_LOSE_TABLE "TearLose.dbf"
#define BOOK_TEAR_LOSE_REPORT "TearLose.txt"
#define BOOK_TEAR_LOSE_RECORD_LEN 35
#define BOOK_TEAR_LIBRARY_MOST 253  // library numbers with an expected count

// Field positions of a lost-word record (byte 0 is the deletion flag).
enum { BOOK_TEAR_CP = 1, BOOK_TEAR_DC = 5 };

// 1 for a corpus library's file name ("YLVOA", "Easy", "YLBNC" or "YLCNN"
// at its start, in any letter case).
int BookYellName_Test(const char* fileName);
// The expected sentence count of a corpus library by the number in its
// name; 0 with *count 1000 for a number outside the table or without one.
int BookYellSentNum_Take(const char* fileName, long* count);
// An elapsed time in milliseconds as the splitting summary writes it:
// hours split off ("%ld:") only above 60 minutes, then "%ld'%02d\"".
std::string BookYellTime_Text(DWORD spent);

int BookYellAutoTear_Word();
int BookYellTearLose_Come();
// Adds the lost words of the library (file name in "\Sentence\") to the
// open lost-word table.
int BookYellTearTemp_Save(const char* fileName, HANDLE table);
int BookYellTearTemp_Sort(const char* path);
