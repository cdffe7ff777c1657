// The automatic word records of a library: five passes over the open
// library file that split every sentence into word records, fill their
// dictionary forms and meanings, mark phrases of adjacent words and phrases
// with placeholder words from the phrase table "\Module\ZevTeam.dat", and
// fill the phonetics from "\Module\ZevMeet.dbf"; the chain of all five on
// one library. Each pass takes the window that receives the progress
// notices (WM_COMMAND 801) and the library's full path, writes inside one
// transaction of the file layer and returns 1, or 0 with the library
// unchanged when it (or, for the phrase passes, the phrase table) is
// missing or cannot be opened. In this folder because it asks the
// dictionaries.
#pragma once

#include "platform/win_types.h"

// Gives word records to every sentence that has none, at their sorted
// places (so a second split changes nothing), and stores each sentence's
// word count.
int GnawAutoTearWild_Word(HWND wnd, const char* path);
int GnawAutoFillWord_Chin(HWND wnd, const char* path);
int GnawAutoSeekAbut_Team(HWND wnd, const char* path);
int GnawAutoSeekOmit_Team(HWND wnd, const char* path);
int GnawAutoSeekFill_Meet(HWND wnd, const char* path);
// The five passes and the word recount on a library of "\Sentence\",
// reporting to the main window; stops at the first failure.
int TaleAutoTearFill_Chin(const char* name);
// The dictionary form of word position of sentence number in the open
// library (form: 31 bytes; empty when there is no such record). 1.
int GnawWord_Take(HANDLE file, int sentence, int position, char* form);
