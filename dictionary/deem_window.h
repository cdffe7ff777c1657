// The word-recognition window "[Lexamo]自动识别拆分单词" (class
// "DeemWindow", 440 by 330): fills the word records of the chosen library
// in one run (the automatic passes, then forms and meanings from one of
// three word lists the user picks by tab) and shows the chosen list. A
// popup of the main window; when it closes it sends WM_COMMAND 215 to the
// main window, with 1 in the high word after a run. Nothing in the program
// opens it.
#pragma once

#include "dictionary/dict_push.h"
#include "platform/win_types.h"

#define DEEM_CLASS_NAME "DeemWindow"
#define DEEM_NOTIFY_CLOSED 215
#define DEEM_COMMAND_START 108
#define DEEM_PUSH_COUNT 6
#define DEEM_ROWS 6

enum { DEEM_PUSH_RUN = 4, DEEM_PUSH_CLOSE = 5 };

extern int gDeemWinOpen;
extern HWND gDeemWnd;
extern DictPush gDeemPush[DEEM_PUSH_COUNT];
extern int gDeemPushDown;              // the held entry, -1 for none
extern int gDeemPoolCount, gDeemPoolTop;  // the chosen list's entries, the first visible one
extern HWND gDeemScrollBar;

// Opens the window at (180, 135) of the main window; 0 while it is open.
int Deem_Start(HWND owner);
// Closes an open window with result 0; 1 when it was open.
int DeemIfOpen_Exit();
// Deletes "DeemData.tmp", the bitmap, the scroll bar and the window, clears
// the flag and sends 215 with the result. Always completes.
int DeemExit_Echo(int result);
LRESULT DeemWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- the parts, for the window's own use and its tests ----
// The tab that is on (0 to 2), -1 when none is.
int DeemPoolTab_Take();
int DeemPool_Load();
int DeemPoolTab_Choose(HDC dc, int tab);
int DeemPoolWordList_Show(HDC dc);
int DeemDataTemp_Create();
int DeemSetDeemPush_Valid(HDC dc);
int DeemLeadInfo_Anew(HDC dc, const char* text);
int DeemLeadInfo_Read(char* text);  // 71 bytes
int DeemAutoAll_Run(HWND wnd, HDC dc);
int DeemAutoFillPole_Chin(HWND wnd, const char* path);
// The 1-based record of word (or of its first reduced form found) in the
// open word list; 0 when none is found.
int DeemWordPoolForm_Seek(HANDLE pool, int fieldAt, const char* word, DWORD* record);
int DeemWordPool_Seek(HANDLE pool, int fieldAt, const char* key, DWORD* record);
