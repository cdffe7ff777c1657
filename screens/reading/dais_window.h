// The note viewer of the reading screen and the page's note icons: a
// sentence with an explanation or a note shows an icon after its last line
// ("DaisIcon.tmp", one record per icon of the shown page); a click on an
// icon opens the viewer on that text ("DaisList.tmp" holds what it shows),
// a second click on it closes the viewer, a click on another icon shows
// that text instead.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define DAIS_LIST_NAME "DaisList.tmp"
#define DAIS_ICON_NAME "DaisIcon.tmp"
#define DAIS_ICON_MOST 10  // icons that react to clicks
#define DAIS_CLOSE_ID 205  // WM_COMMAND to the main window

// Record offsets of "DaisList.tmp" and "DaisIcon.tmp".
enum {
    DAIS_LIST_WB = 1,
    DAIS_LIST_JS = 301,
    DAIS_LIST_XM = 305,
    DAIS_LIST_RECORD_LEN = 306,
    DAIS_ICON_JS = 1,
    DAIS_ICON_XM = 5,
    DAIS_ICON_XX = 6,
    DAIS_ICON_YY = 9,
    DAIS_ICON_RECORD_LEN = 12,
};

extern int gDaisOpen;
extern HWND gDaisWnd;
extern int gDaisWidth, gDaisHeight;
extern int gDaisIconDown;   // the icon under a left press, -1 none
extern int gDaisIconCount;  // clickable icons, their rectangles in gScreenHitRect

int Dais_Start(HWND main, int sentence, int kind);
int Dais_End();
int DaisIfOpen_Exit();
int DaisClose_Echo();
LRESULT DaisWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
int DaisTempCreate_File();
int DaisTemp_Ready(int sentence, int kind, int* lines);
int DaisCurrTake_Para(int* sentence, int* kind);
// The developer hook: answers whether developer mode is on.
int DaisTemp_SS();

// ---- the page's icons ----
int DaisIconCreate_File();
int DaisIconPage_Ready();
void DaisIconPage_Paint(HDC dc);
int DaisIconOne_Paint(HDC dc, int x, int y, int kind);
void DaisIconOneSent_Show(HDC dc, int sentence);
int DaisIconOneSent_Clear(HDC dc, int sentence);
int DaisIconExplain_Find(int sentence);
int DaisIcon_Which(int x, int y, int* icon);
int DaisIconPress_Down(int x, int y);
int DaisIconPress_Up(HWND main, HDC dc, int x, int y);
int DaisIconGet_Para(int icon, int* sentence, int* kind);
