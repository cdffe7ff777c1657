// The main window's services that the frame, the screens and their windows
// use: the instance and the main window, the current screen, the table of
// the screens' handlers and the table of the higher folders' windows (both
// filled by the entry at start-up: the frame reaches a screen or a window
// only through them), the screen start and end, and the back-picture paint
// and restore of the current screen.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

extern HINSTANCE gQivInstance;  // every resource is loaded from it
// The main window, stored only once creation has returned: null while
// WM_CREATE runs, so a message box of the start-up has no owner then.
extern HWND gQivMainWnd;

// The current screen: 0 before the frame has started, -1 the home page,
// 1 library choice, 2 reverse dictation, 3 reading, 4 word summary, 5
// library maintenance. Written only by Host_Start, the screen switcher and
// QivScreen_End.
extern int gHostCurrScreen;

#define QIV_SCREEN_HOME -1
#define QIV_SCREEN_LAST 5

// The sixteen handlers of a screen, in one uniform shape: Feel's left
// press takes no double-click flag and only screens 2 and 3 take the high
// word of a command; the rows of the table adapt them.
struct ScreenHandlerSet {
    int (*Start)(HWND wnd, HDC dc);
    int (*End)(HWND wnd, HDC dc);
    void (*Paint)(HDC dc);
    void (*Command)(HWND wnd, HDC dc, int id, int high);
    void (*LButtonDown)(HWND wnd, HDC dc, int x, int y, int twice);
    void (*LButtonUp)(HWND wnd, HDC dc, int x, int y);
    void (*RButtonDown)(HWND wnd, HDC dc, int x, int y);
    void (*RButtonUp)(HWND wnd, HDC dc, int x, int y);
    void (*MouseMove)(HWND wnd, HDC dc, int x, int y, int keys);
    int (*SetCursor)(HWND wnd, int x, int y);
    void (*Char)(HWND wnd, HDC dc, int character);  // null on screens 1 and 4
    void (*Key)(HWND wnd, HDC dc, int key, int down);
    void (*Timer)(HWND wnd, HDC dc);
    void (*VScroll)(HWND wnd, HWND bar, HDC dc, int code, int position);
    void (*BackPaint)(HDC dc);
    void (*BackRestore)(HDC dc, int left, int top, int right, int bottom);
};

// The handlers of screens 1 to 5 by number (row 0 unused), filled by the
// entry (QivHooks_Install).
extern ScreenHandlerSet gQivScreenSet[QIV_SCREEN_LAST + 1];

// What the frame asks of the windows and developer hooks of the folders
// above it (the help window, the screens' windows): their open flags, the
// closes, timer steps and developer hooks it calls. Filled by the entry
// (QivHooks_Install).
struct QivWindowSet {
    int (*HelpStart)(HWND owner, const char* topic);
    int (*HelpIfOpenExit)();
    int* HelpOpen;
    int* IdeaOpen;
    int (*IdeaEnd)();
    int* YokeOpen;
    int (*YokeEnd)();
    int* MeanOpen;
    int (*MeanCursorTimer)();
    int* DupeOpen;
    int* CramEditOn;  // the one-line entry dialog's edit field
    int (*CramTimer)();
    int* WaveOpen;  // the clip editor
    int* WaveDragReady;
    int (*WaveTimer)();
    int (*DaisTempSS)();
    int (*WaveTempSS)();
    int (*KeepTempSS)();
    int (*KeepDragBarPartPaint)(HDC dc, int part, int released);
    int (*KeepTidyCopyAllDelete)();  // the copies a cut-short audio tidy left in "\Sentence\"
};
extern QivWindowSet gQivWindowSet;

// The handlers of the current screen; null on the home page and before
// the start.
const ScreenHandlerSet* QivCurrScreen_Set();
// Starts screen 1 to 5 under the wait cursor; any other number fails.
// Does not change gHostCurrScreen (the switcher sets it first).
int QivScreen_Start(HWND wnd, HDC dc, int screen);
// Ends the current screen: fails on the home page or when End fails (the
// screen stays current); else the home page becomes current, 701 is sent
// and, with repaint 1, the whole window is invalidated.
int QivScreen_End(HWND wnd, HDC dc, int repaint);
void QivCurrBack_Paint(HDC dc);
int QivCurrBack_Restore(HDC dc, int left, int top, int right, int bottom);
int QivDragBarPart_Paint(HDC dc, int part, int released);
// Clears gQivMousePos (before the one-line entry dialog opens).
void HostMousePos_Clear();
// The main module's developer hook: developer flag 1.
int QivDevFlag_Take();
