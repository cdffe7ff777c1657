// Screen 1 of the main window, where the learner chooses the sentence
// library to study: its start and end, its handler set, its background
// and sprite bitmaps, the buttons confirm, cancel, rebuild and the filter
// check box, and the mouse, cursor, key and scroll dispatch.
//
// The chosen library is gBodyJKname (body_jkname.h); the highlighted
// library, whose panels show, is gScreenGnawFile (screen_slots.h).
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define BODY_BACK_BMP 137    // 800 by 600, the whole window
#define BODY_SPRITE_BMP 148  // 640 by 480, the screen's sprites

enum { BODY_PUSH_SURE, BODY_PUSH_BACK, BODY_PUSH_ANEW, BODY_PUSH_CHECK, BODY_PUSH_COUNT };

extern HBITMAP gBodyBackBmp;
extern HBITMAP gBodySpriteBmp;

int BodyLoad_Resource();
int BodyState_Reset();
int BodyPush_Ready();
// The setting "[选课本册]": "Off" unticks the filter, anything else ticks it.
int BodySuitConfig_Read(int* ticked);
int BodySuitConfig_Save(int ticked);
int BodyReady_Scroll(HWND wnd);
// 1 while the filter check box is ticked.
int BodySuit_Ticked();

void BodyPush_Paint(HDC dc, int index);
void BodyPushSure_Paint(HDC dc, int index);
void BodyPushAnew_Paint(HDC dc);
void BodyPushCheck_Paint(HDC dc);
// The confirm button is enabled exactly while a current title exists;
// redrawn only when that changes.
void BodyPushSure_Enable(HDC dc);
void BodyPushAnew_Enable(HDC dc, int enabled);
// The blue triangle above (up 1) or below a list.
void BodyMoreMark_Show(HDC dc, int x, int y, int up);

int BodyPush_Down(HDC dc, int x, int y);
int BodyPush_Hover(HDC dc, int x, int y);
int BodyPush_Up(HWND wnd, HDC dc);
int BodyPushKey_Down(HDC dc);
int BodyPushKey_Up(HWND wnd, HDC dc);
int BodyKey_Execute(HWND wnd, HDC dc, int key, int down);
int BodyHeadScroll_Move(HDC dc, int code, int position);
int BodySortScroll_Move(HDC dc, int code, int position);
// The volume panels, both lists, the current title's number, the
// information and path lines.
void BodyLists_Paint(HDC dc);
// The cursor for where the mouse is now (after the wait cursor).
void BodyCursor_Refresh(HWND wnd);

// The handler set of screen 1.
int Body_Start(HWND wnd, HDC dc);
int Body_End(HWND wnd, HDC dc);
void Body_On_Paint(HDC dc);
void Body_On_Command(HWND wnd, HDC dc, int id);
void Body_On_LButtonDown(HWND wnd, HDC dc, int x, int y, int twice);
void Body_On_LButtonUp(HWND wnd, HDC dc, int x, int y);
void Body_On_RButtonDown(HWND wnd, HDC dc, int x, int y);
void Body_On_RButtonUp(HWND wnd, HDC dc, int x, int y);
void Body_On_MouseMove(HWND wnd, HDC dc, int x, int y, int keys);
int Body_On_SetCursor(HWND wnd, int x, int y);
void Body_On_Key(HWND wnd, HDC dc, int key, int down);
void Body_On_Timer(HWND wnd, HDC dc);
void Body_On_VScroll(HWND wnd, HWND bar, HDC dc, int code, int position);
void BodyBack_Paint(HDC dc);
void BodyBack_Restore(HDC dc, int left, int top, int right, int bottom);
