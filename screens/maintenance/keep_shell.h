// Screen 5, library maintenance: its start and end, the handlers the main
// window reaches it by, the 19 fixed entries of the button table with their
// looks, press, release and hover, the keys and the commands it hears.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

// The button table.
enum {
    KEEP_PUSH_LEAVE = 0,
    KEEP_PUSH_VOICE_MAIN = 1,
    KEEP_PUSH_VOICE_SECOND = 2,
    KEEP_PUSH_VOICE_CHIN = 3,
    KEEP_PUSH_TAPE = 4,
    KEEP_PUSH_READ = 5,
    KEEP_PUSH_DRAG = 6,
    KEEP_PUSH_SPARE = 7,  // never enabled, never drawn
    KEEP_PUSH_MENU_FIRST = 8,
    KEEP_PUSH_MENU_BORN = 8,
    KEEP_PUSH_MENU_POUR = 9,
    KEEP_PUSH_MENU_INSE = 10,
    KEEP_PUSH_MENU_EDIT = 11,
    KEEP_PUSH_MENU_DELE = 12,
    KEEP_PUSH_MENU_WAVE = 13,
    KEEP_PUSH_MENU_TONE = 14,
    KEEP_PUSH_MENU_DECK = 15,
    KEEP_PUSH_MENU_HINT = 16,
    KEEP_PUSH_MENU_TIDY = 17,
    KEEP_PUSH_MENU_KILL = 18,
    KEEP_PUSH_MENU_LAST = 18,
    KEEP_PUSH_FIXED = 19,  // the wave buttons of the page follow
};

#define KEEP_BACK_BMP 155
#define KEEP_SPRITE_BMP 154

extern HBITMAP gKeepBackBmp, gKeepSpriteBmp;
extern int gKeepDragOpen;  // the library picker is open

// ---- the handlers the main window calls ----
int Keep_Start(HWND wnd, HDC dc);
int Keep_End(HWND wnd, HDC dc);
void Keep_On_Paint(HDC dc);
void Keep_On_Command(HWND wnd, HDC dc, int id);
void Keep_On_LButtonDown(HWND wnd, HDC dc, int x, int y, int twice);
void Keep_On_LButtonUp(HWND wnd, HDC dc, int x, int y);
void Keep_On_RButtonDown(HWND wnd, HDC dc, int x, int y);
void Keep_On_RButtonUp(HWND wnd, HDC dc, int x, int y);
void Keep_On_MouseMove(HWND wnd, HDC dc, int x, int y, int keys);
int Keep_On_SetCursor(HWND wnd, int x, int y);
void Keep_On_Char(HWND wnd, HDC dc, int character);
void Keep_On_Key(HWND wnd, HDC dc, int key, int down);
void Keep_On_Timer(HWND wnd, HDC dc);
void Keep_On_VScroll(HWND wnd, HWND bar, HDC dc, int code, int position);
void KeepBack_Paint(HDC dc);
void KeepBack_Restore(HDC dc, int left, int top, int right, int bottom);

// ---- module state and buttons ----
// The start values of the screen's slots and the picker's scroll bar.
void KeepState_Init();
void KeepPushTable_Ready();
int KeepListBar_Create(HWND wnd);
// Draws entry index in its look with Up set; entry 7 draws nothing.
int KeepPushOne_Draw(HDC dc, int index);
// Sets Enabled of an entry and redraws it when that changed.
int KeepPushValid_Set(HDC dc, int index, int enabled);
// A menu row back from its open look to normal.
int KeepPushMenu_Restore(HDC dc, int index);
int KeepPushKey_Down(HWND wnd, HDC dc, int index);
int KeepPushKey_Up(HWND wnd, HDC dc, int index);
int KeepPush_Down(HWND wnd, HDC dc, int x, int y);
int KeepPush_Up(HWND wnd, HDC dc);
void KeepPush_Move(HDC dc, int x, int y);
int KeepKey_Echo(HWND wnd, HDC dc, int key, int down);
// Copies a cell of the sprite sheet with its top left at (x, y).
void KeepSprite_Draw(HDC dc, int x, int y, int left, int top, int right, int bottom);
// The full path of the library under maintenance (MAX_PATH bytes); 0 when
// no such file exists.
int KeepGnaw_Path(char* path);
// Before an action that reads the library under maintenance: 1 when it is
// there and whole, else it is refused as the screen's start refuses a
// damaged chosen library (library/gnaw_face.h, GnawJKname_Sure), its totals
// line drawn again (without figures), and 0.
int KeepGnawWork_Sure(HDC dc);
// After a question or window an action opened, before the read or write
// that follows it: the library changed while it stood ends the screen's
// run (BodyLook_Held: the look's box once the action is over) and 0, the
// action to store nothing; else KeepGnawWork_Sure.
int KeepGnawAsked_Sure(HDC dc);
// After a change of a library that failed: when a store of the file layer
// failed, one message says that the change could not be saved into path
// (the library list's stale mark when nullptr), why, and that the file was
// left as it was; 1 when it was said. Refusals that are not a failed store
// have said their own.
int KeepStoreFail_Say(const char* title, const char* path);
// The chosen voice: the lit radio, 1 when none is.
int KeepVoice_Take();
