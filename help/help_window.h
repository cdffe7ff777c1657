// The help window (class "HelpWindow", title "[Orvanta]帮助", 680 by 510 at
// the main-window point (60, 45), fixed size, minimisable): the chapter
// tree on the left (help_menu.h), the page of the current tree line on the
// right (help_page.h) and an exit button. Opened by the frame at a topic
// (the current screen's name, or "快速入门" at start-up); ending it sends
// WM_COMMAND 208 to the main window.
//
// Its popup state (button, page values, scroll bar, tree press, tree
// bitmap's size) is a record of its own, so the study-results window and
// the dictation screen's popups opened meanwhile cannot disturb it.
#pragma once

#include "platform/win_types.h"
#include "records/hooks_rec.h"

#define HELP_CLASS_NAME "HelpWindow"
#define HELP_TITLE "[Orvanta]帮助"
#define HELP_WIDTH 680
#define HELP_HEIGHT 510
#define HELP_LEFT 60  // main-window point of the window's top left
#define HELP_TOP 45
#define HELP_NOTIFY_CLOSED 208
#define HELP_COMMAND_START 107
#define HELP_PICT_BITMAP 158  // the pictures: icons, buttons, banner, screenshots
#define HELP_FACE_BITMAP 159  // the window face
#define HELP_PAGE_BAR_ID 406

// The edition's texts of the standard edition (neutral names of ours).
#define HELP_OTHER_PRODUCT "词汇小径"
#define HELP_MAKER_NAME "青枝学社"

extern int gHelpOpen;  // 1 while the window is open; the frame's start-up clears it
extern HWND gHelpWnd;
extern PopShare gHelpPop;
extern HBITMAP gHelpFaceBmp, gHelpPictBmp;

int Help_Start(HWND owner, const char* topic);
int HelpIfOpen_Exit();
int HelpExit_Echo();
LRESULT HelpWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

int HelpPush_Prep();
int HelpPush_Draw(HDC dc, int entry, int up);
int HelpPush_Down(HDC dc, int x, int y);
int HelpPush_Up(HDC dc, int x, int y);
int HelpPush_Move(HDC dc, int x, int y);
