// The library menu of the maintenance screen: the actions of its eleven
// rows (buttons 8 to 18), the switch of the library under maintenance and
// the cover.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "screens/maintenance/keep_wave.h"
#include "screens/maintenance/wave_window.h"

// The action of menu row index (8 to 18).
int KeepMenuPush_Echo(HWND wnd, HDC dc, int index);
int KeepMenuPushBorn_Echo(HWND wnd, HDC dc, int index);
int KeepMenuPushPour_Echo(HWND wnd, HDC dc, int index);
int KeepMenuPushInse_Echo(HWND wnd, HDC dc, int index);
int KeepMenuPushEdit_Echo(HWND wnd, HDC dc, int index);
int KeepMenuPushDele_Echo(HWND wnd, HDC dc, int index);
int KeepMenuPushWave_Echo(HWND wnd, HDC dc, int index);
int KeepMenuPushTone_Echo(HWND wnd, HDC dc, int index);
int KeepMenuPushDeck_Echo(HWND wnd, HDC dc, int index);
int KeepMenuPushHint_Echo(HWND wnd, HDC dc, int index);
int KeepMenuPushTidy_Echo(HWND wnd, HDC dc, int index);
int KeepMenuPushKill_Echo(HWND wnd, HDC dc, int index);
int KeepCurrBookFace_Show(HDC dc);
// Makes name the library under maintenance as BodyJKcurr_Change does; while
// the library under maintenance has lost its file (deleted from the menu),
// its volume counts as -1, so the new library's cover is loaded. The run
// goes on on the library as the screen found it before reading it
// (BodyLook_Take, BodyLook_Move).
int KeepGnawCurr_Change(HDC dc, const char* name);
// After a switch: the cover, titles, totals, path and the page.
int KeepGnawAll_Show(HDC dc);

// One message box, with the caller's title, saying that the file named
// (as the learner knows it: "\Temp\KeepGnaw.tmp", or the path of a file
// the learner chose) could not be read and that nothing was changed: a
// read that fails outside a commit, said as a failed store is. Returns 1.
int KeepReadFail_Say(const char* title, const char* name);
// The same for the library `file` of "\Sentence\". Returns 1.
int KeepLibraryReadFail_Say(const char* title, const char* file);
// The stores of one action into the logged-in learner's personal file,
// made by store (given text), in one commit: a stop leaves the file all old
// or all new. A failed commit is told to the personal file's own message,
// and so is a transaction that cannot begin: then nothing is stored.
int KeepUserStore_Commit(int (*store)(const char* text), const char* text);

// The identity stamp and the two parameters of a new library: kind "S",
// volume 350, the first lesson of that volume no picker row holds.
int KeepGnawNew_Stamp(const char* path);
// The developer hook of the home page's developer key: developer flag one.
int KeepTemp_SS();
