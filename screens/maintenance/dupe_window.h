// The sentence editor of the maintenance screen: the popup "DupeWindow" in
// which a new sentence is written (mode 0, insert) or the current one is
// changed (mode 1, edit), its texts kept in the working table
// "SentEdit.tmp" (record 1 as opened, record 2 as edited), its six buttons
// in the shared editor button table and its options in the learner's
// settings.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define DUPE_TEMP_NAME "SentEdit.tmp"
#define DUPE_TEMP_RECORD_LEN 601
#define DUPE_TEMP_JZ_AT 1
#define DUPE_TEMP_YW_AT 301
#define DUPE_TEXT_LEN 300
#define DUPE_WIDTH 450
#define DUPE_HEIGHT 168
#define DUPE_EDIT_ID 1

// The six buttons.
enum {
    DUPE_PUSH_ENGL = 0,
    DUPE_PUSH_CHIN = 1,
    DUPE_PUSH_BLANK = 2,
    DUPE_PUSH_AFTER = 3,
    DUPE_PUSH_SAVE = 4,
    DUPE_PUSH_EXIT = 5,
    DUPE_PUSH_COUNT = 6,
};

extern int gDupeOpen;    // the window is open
extern int gDupeInsert;  // 1 inserting (mode 0), 0 editing (mode 1)
extern HWND gDupeWnd, gDupeEditWnd;
extern int gDupeUnsaved;  // the last save failed: the text shown is not in the library

// Opens the window at (x, y) of the main window in mode 0 or 1; 0 when it
// is open already, the library is missing or no sentence is current
// (inserting into an empty library is allowed).
int KeepDupe_Start(HWND parent, int x, int y, int mode);
// Closes an open window (1), else 0: the screen's close, which does not
// ask; after a failed save it then says that the change is dropped.
int KeepDupe_End();
int DupeExit_Echo();
// The learner's close (the close button or box): after a failed save it
// first asks whether the text may be dropped; 0 when the learner keeps the
// editor open.
int DupeClose_Echo();
LRESULT DupeWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- the working table ----
int DupeTemp_Create();
int DupeTemp_Ready(const char* file);
int DupeTempText_Load();
// which: 0 the English, 1 the translation.
int DupeTempText_Save(int which);
int DupeSentIs_Change(int* english, int* chinese);
// Record 1 or 2's English (which 0) or translation (1), trailing blanks
// cut (text: DUPE_TEXT_LEN + 1 bytes).
int DupeTempText_Take(int record, int which, char* text);

// ---- the buttons ----
int DupePush_Init();
int DupePush_Paint(HDC dc, int entry);
int DupePush_Up(HDC dc);
int DupeEdit_Change();
// The language being edited: 0 English, 1 translation.
int DupeLang_Take();
