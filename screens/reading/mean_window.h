// The word-meaning window of the reading screen: the learner fills in or
// corrects the dictionary form, phonetic, meaning and core flag of the word
// the screen handed over (gFeelMeanWord) from candidate meanings, those of
// other occurrences of the word in the library first, then the
// dictionary's ("ChinList.tmp"), and saves them as the word's Word record.
// It edits one field at a time with edit slot 1 and keeps its three
// buttons (save, close, core check box) in a table of its own.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/hooks_rec.h"

#define MEAN_CHIN_NAME "ChinList.tmp"
#define MEAN_WIDTH 356
#define MEAN_HEIGHT 263
#define MEAN_ROWS 5
#define MEAN_BAR_ID 404
#define MEAN_SAVED_ID 703  // WM_COMMAND to the main window after a save
#define MEAN_CLOSE_ID 201  // WM_COMMAND to the main window when the window closes
#define MEAN_SLOT 1

enum {
    MEAN_CHIN_CY = 1,
    MEAN_CHIN_SW = 41,
    MEAN_CHIN_RECORD_LEN = 42,
};

// The fields and their edit ids.
enum {
    MEAN_FIELD_WORD = 3101,
    MEAN_FIELD_PHONE = 3102,
    MEAN_FIELD_CHIN = 3103,
};

enum {
    MEAN_PUSH_SAVE = 0,
    MEAN_PUSH_CLOSE = 1,
    MEAN_PUSH_CORE = 2,
    MEAN_PUSH_COUNT = 3,
};

// What the library held of the word when the window took it.
struct MeanStored {
    char word[31];
    char phonetic[33];
    char meaning[41];
    int core;
    int fresh;
    uint32_t waveFrom, waveTo;
};

extern int gMeanOpen;
extern HWND gMeanWnd;
extern WinPush gMeanPush[MEAN_PUSH_COUNT];
extern int gMeanPushDown;  // held entry: buttons, then 3 + row, then 8 + field; -1 none
extern int gMeanChinCount, gMeanChinTop, gMeanChinCurr;
extern int gMeanEditField;  // the field in edit (its id), 0 none
extern MeanStored gMeanStored;

int Mean_Start(HWND main, int x, int y);
int Mean_End();
int MeanCursor_Timer();
LRESULT MeanWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

int MeanState_Init();
int MeanCreateChin_Temp();
int MeanDict_Ready(HDC dc);
int MeanGnawWord_Find(const char* key);
int MeanSyncFind_Dict(const char* key);
int MeanSavePush_Valid(HDC dc);
int MeanEditWord_Start(HDC dc, int x);
int MeanEditPhone_Start(HDC dc, int x);
int MeanEditChin_Start(HDC dc, int x);
int MeanEdit_Change(HDC dc);
int MeanEdit_End(HDC dc);
int MeanSave_Execute(HWND wnd);
int MeanGnawWord_Save();
int MeanWordSpot_Save();
int MeanExit_Echo();
int MeanTemp_SS();
int MeanPushKey_Down(HDC dc, int entry);
int MeanPushKey_Up(HWND wnd, HDC dc, int entry);
