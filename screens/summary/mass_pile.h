// The word aggregation of the word summary screen: the ticked libraries of
// the library list, each with its sentence range and word kind, gathered
// into "MassSent.tmp" (one record per chosen word occurrence, sorted by
// word and meaning) and "MassWord.tmp" (one record per distinct word with
// its frequency).
//
// The tables come out as the insertion sort and merge of the libraries
// make them, record for record, but each library's words are read and
// sorted in memory and the sorted libraries are merged in one pass at the
// end, so that the counts come at once. The merge orders pointers to the
// libraries' records and the table is written from them piece by piece,
// so that the occurrences stand in memory once.
#pragma once

#include <string>
#include <vector>

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define MASS_SENT_NAME "MassSent.tmp"
#define MASS_SENT_RECORD_LEN 99
#define MASS_SENT_DC_AT 1
#define MASS_SENT_CY_AT 31
#define MASS_SENT_CH_AT 71
#define MASS_SENT_JX_AT 76
#define MASS_SENT_JK_AT 80
#define MASS_SENT_ZP_AT 92
#define MASS_SENT_XM_AT 95
#define MASS_SENT_YY_AT 98
#define MASS_SENT_KEY_LEN 71  // flag, word and meaning

#define MASS_WORD_NAME "MassWord.tmp"
#define MASS_WORD_RECORD_LEN 64
#define MASS_WORD_DC_AT 1
#define MASS_WORD_CP_AT 31
#define MASS_WORD_CH_AT 35
#define MASS_WORD_JX_AT 40
#define MASS_WORD_JK_AT 44
#define MASS_WORD_ZP_AT 56
#define MASS_WORD_XM_AT 59
#define MASS_WORD_YY_AT 62
#define MASS_WORD_KY_AT 63
#define MASS_WORD_MOST 32000
#define MASS_WORD_FREQ_MOST 9999

// Compares the key with the record an index entry points to: < 0, 0, > 0.
typedef int (*MassIndexCompare)(const std::string& records, int entry, const void* key);

// The aggregate button: gathers, lists and shows the words; a summary
// whose tables could not be written is said (BaseStoreFail_Say).
int MassPilePush_Echo(HWND wnd, HDC dc);
// Gathers the ticked libraries' words as "MassSent.tmp" records, one run
// per library sorted by its insertion sort, in library order (the
// aggregate button merges and writes them); the runs of an earlier call
// lend their memory. A new gathering of the look (BodyLookPile_Begin,
// frame/body_look.h), whose pictures the panel's writers look at. Always 1.
int MassPile_Execute(HDC dc, std::vector<std::string>* runs);
// The chosen words of the library in row gListOneCurr, appended as
// "MassSent.tmp" records; 0 when the row is not ticked, its range is empty
// or its library is missing, and when it is cut short (said,
// BodyLookWhole_Sure). A ticked library that is there is pictured as read
// (BodyLookPile_Take). words takes the library's Word records (a
// buffer the caller keeps from library to library).
int MassPileCopyWord_Back(std::string* words, std::string* records);
// The order of the records (length bytes each) by the comparison, built by
// insertion as the sort index is, with the progress row.
int MassPileMake_Index(HDC dc, const std::string& records, int length, MassIndexCompare compare,
                       std::vector<int>* index);
// The insertion position of key among the entries of index.
int MassPileIndex_Seek(const std::vector<int>& index, const std::string& records, const void* key,
                       MassIndexCompare compare, int* position);
// The records of the gathered runs (each sorted, in library order) in
// the order of "MassSent.tmp", as pointers into the runs: by key, equal
// keys in the order of their runs and within a run. Always 1.
int MassPile_Merge(const std::vector<std::string>& runs, std::vector<const char*>* merged);
// A table of the fields of "MassSent.tmp" in "\Temp\" + name holding the
// records in their order.
int MassPileSent_Save(const char* name, const std::vector<const char*>& records);
int MassWordMake_File(int* count);
int MassWordOne_Add(std::string* table, const char* word, int count, long ch, int jx, const char* key, int clips,
                    int bare);
int MassWordNumber_End();
int MassPilePush_Valid(HDC dc);
// Gives back the memory the summaries keep from one to the next (the
// screen's end).
void MassPileMemory_Free();
