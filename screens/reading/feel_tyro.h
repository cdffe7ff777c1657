// The learner's new words of the current library at the reading screen's
// lower left: every word whose Word record carries the new-word flag SC
// (kept in the library file itself), listed in "TyroList.tmp" in the order
// of the Word table, shown five rows at a time in the screen's second list
// (gListTwo*), added from the word pop-up, deleted with Ctrl+D after a
// question, and exported as "\User\Temp.txt" with a notice for 3 seconds.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define FEEL_TYRO_NAME "TyroList.tmp"
#define FEEL_TYRO_ROWS 5
#define FEEL_TYRO_EXPORT "Temp.txt"  // in "\User\"
#define FEEL_NOTICE_MS 3000

// Record offsets of "TyroList.tmp" (byte 0 is the deletion flag).
enum {
    FEEL_TYRO_DC = 1,
    FEEL_TYRO_YB = 31,
    FEEL_TYRO_CY = 61,
    FEEL_TYRO_JS = 101,
    FEEL_TYRO_CS = 105,
    FEEL_TYRO_RECORD_LEN = 107,
};

extern int gFeelTyroDown;  // the visible row under a left press, -1 none

int FeelTyroCreate_File();
int FeelTyroGnaw_List(int* count);
int FeelTyro_Ready(HDC dc);
void FeelTyroList_Show(HDC dc);
void FeelTyroOne_Show(HDC dc, int row);
void FeelTyroScroll_Echo(HDC dc, HWND bar, int code, int pos);
int FeelTyroRow_Which(int x, int y, int* row);
int FeelTyroPress_Down(int x, int y);
int FeelTyroPress_Up(HDC dc, int x, int y);
int FeelTyroCurr_Which(int* index, int* found);
int FeelTyroGnawSet_Mark(int sentence, int position, const char* word, int mark);
void FeelTyroSyncSet_Curr(HDC dc);
void FeelTyroCurrSet_Row(HDC dc, int index);
void FeelTyroCurr_Clear(HDC dc);
void FeelTyro_Add(HDC dc);
void FeelTyro_Delete(HDC dc);
int FeelSpotTyroModify_Show(HDC dc, int sentence, int position, char mark);
void FeelTyroGive_Echo(HWND main, HDC dc);
int FeelTyroGive_Text(const char* path);
// The learner's word book: the current word inserted in order of volume,
// sentence and position (the book made first when missing). Nothing calls
// it; it stays for the book tools.
int FeelTyroFillTo_Xat();

void FeelNotice_Init();
void FeelNotice_Show(HDC dc, int show);
void FeelNotice_Paint(HDC dc);
void FeelNotice_Timer(HDC dc);
