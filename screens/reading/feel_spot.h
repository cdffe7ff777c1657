// The words of the reading page: "WordSpot.tmp" with one record per word
// of the page's English lines (its place and what the library's Word
// records know of it), the page's words drawn in the colours of their
// flags, the word under the pointer, the small word pop-up of a left click
// and the word handed to the word-meaning window by a right click.
#pragma once

#include <vector>

#include "library/gnaw_file.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "screens/dictation/veer_temp.h"

#define FEEL_SPOT_NAME "WordSpot.tmp"
#define FEEL_SPOT_RECORD_LEN 149

// Record offsets of "WordSpot.tmp" (byte 0 is the deletion flag).
enum {
    FEEL_SPOT_JS = 1,
    FEEL_SPOT_CS = 5,
    FEEL_SPOT_DQ = 7,
    FEEL_SPOT_YC = 8,
    FEEL_SPOT_XXQ = 28,
    FEEL_SPOT_XXZ = 31,
    FEEL_SPOT_YY = 34,
    FEEL_SPOT_DC = 37,
    FEEL_SPOT_YB = 67,
    FEEL_SPOT_CY = 97,
    FEEL_SPOT_YQ = 137,
    FEEL_SPOT_YZ = 141,
    FEEL_SPOT_SC = 145,
    FEEL_SPOT_KC = 146,
    FEEL_SPOT_HX = 147,
    FEEL_SPOT_DY = 148,
};

// The word handed to the word-meaning window.
struct FeelMeanWord {
    int row;       // spot row
    int sentence;  // 0-based
    int place;     // position in the sentence
    char orig[21];      // as written
    char word[31];      // dictionary form
    char phonetic[33];  // with its brackets
    char meaning[41];
    int core;
};
extern FeelMeanWord gFeelMeanWord;

// The word pop-up.
extern int gFeelPopShown;
extern int gFeelPopPhone;  // the phonetic is shown
extern int gFeelPopX, gFeelPopY, gFeelPopWidth;
// The word book of the personal new-word list: its file name in "\Word\"
// and its category.
extern char gFeelWordBookName[16];
extern char gFeelWordBookKind[16];

int FeelSpotCreate_File();
// Every spot record (FEEL_SPOT_RECORD_LEN bytes each); the table made to
// hold exactly the records given.
int FeelSpotAll_Load(std::vector<char>* records);
int FeelSpotAll_Save(const std::vector<char>& records);
int FeelSpotPage_Fill(HDC dc);
// FeelSpotPage_Fill through the open library of the page's layout (one
// opening for the page's Sent and Word records).
int FeelSpotPageFile_Fill(HDC dc, HANDLE library);
// The first Word record (from 1) of the sentences first to last, over a run
// of the open library's Word records (sent 0).
int FeelSpotGnawFirst_Find(GnawRun* words, int first, int last, int* out);
// Copies the Word records from firstRecord on, up to the last sentence, into
// the spots.
int FeelSpotGnaw_Fill(GnawRun* words, int firstRecord, int lastSentence, std::vector<char>* spots);
int FeelSpotPage_Show(HDC dc, int all);
int FeelSpotOneWord_Show(HDC dc, const VeerTable* table, int row, int all);
int FeelSpotOneWord_Paint(HDC dc, int row);
int FeelSpotOneWest_Show(HDC dc, int sentence);
int FeelSpotPoint_Find(int x, int y, int* row, char* kc);
int FeelSpotGetOne_Word(int row);
// The DQ marks of the words for the current sentence.
int FeelSpotCurr_Modify();
// Copies the English marks (two bytes per sentence, the English first)
// into DY of every word of a sentence below count.
int FeelSpotWestMark_Copy(const char* marks, int count);
// The same into spot records in memory; 1 when one changed.
int FeelSpotWestMark_Put(std::vector<char>* records, const char* marks, int count);
int FeelSpotLeft_Down(int x, int y);
int FeelSpotLeft_Up(HDC dc, int x, int y);
int FeelSpotRight_Down(int x, int y);
int FeelSpotRight_Up(HWND wnd, HDC dc, int x, int y);
int FeelWordMean_Coor(int sentence, int* x, int* y);
void FeelWordPop_Init();
int FeelWordPop_Start(HDC dc);
void FeelWordPop_Show(HDC dc);
void FeelWordPopBack_Show(HDC dc, int x, int y, int width);
int FeelWordPop_Close(HWND wnd, HDC dc);
int FeelWordPopOut_Close(HWND wnd, HDC dc, int x, int y);
void FeelWordPopTyro_Echo(HDC dc);
// Developer dump of the page's words into "zzzSpot.txt" (nothing in the
// program calls it).
int ZzzzFeelWordSpotTo_Text();
