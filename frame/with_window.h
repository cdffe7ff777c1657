// The About window "关于软件" (class "WithWindow", 344 by 266, fixed size):
// one picture, bitmap 142, with the program's version digits drawn into it,
// a copy button that puts the edition's web address on the clipboard and
// an exit button. Opened from the top bar's "关于" (and F4 on the home
// page); closing sends WM_COMMAND 210 to the main window. Its buttons and
// held entry live in a popup record of its own (not the shared one, which
// the dictation screen's popups keep while the frame closes this window).
#pragma once

#include "platform/win_types.h"
#include "records/hooks_rec.h"

#define WITH_CLASS_NAME "WithWindow"
#define WITH_TITLE "关于软件"
#define WITH_BITMAP 142
#define WITH_WIDTH 344
#define WITH_HEIGHT 266
#define WITH_LEFT 230  // main-window point of the window's top left
#define WITH_TOP 140
#define WITH_NOTIFY_CLOSED 210

enum { WITH_PUSH_COPY = 0, WITH_PUSH_EXIT = 1, WITH_PUSH_COUNT = 2 };

extern int gWithOpen;      // 1 while the window is open; the frame's start-up clears it
extern HWND gWithWnd;
extern HBITMAP gWithBmp;   // bitmap 142 while the window is open
extern PopShare gWithPop;  // the window's buttons (gPopPush, count, held entry)

// Creates, shows and updates the window owned by owner; 0 when it is open
// already or cannot be made (bitmap 142 missing). Reports "With_Start".
int With_Start(HWND owner);
// WithExit_Echo when the window is open; 0 when it is not.
int With_End();
// Frees the picture, destroys the window, clears gWithOpen and sends 210.
int WithExit_Echo();
LRESULT WithWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

// The edition's web address, which the copy button copies (text holds 64
// bytes); 0 with an empty text when the owner text cannot be read.
int WithSoftAddr_Take(char* text);

int WithPush_Ready();
int WithPush_Show(HDC dc, int entry, int up);
int WithPush_Down(HDC dc, int x, int y);
int WithPush_Up(HDC dc);
int WithPush_Leave(HDC dc, int x, int y);
int WithPushCopy_Echo(HDC dc);
int WithSoftVexe_Paint(HDC dc);
