// Stand-ins of the screens and secondary windows that later parts of the
// program build: screens 2 to 5 (a plain page naming the screen), the
// steps the frame's timer calls and the developer hooks.
// Each later module replaces its own part of this file.
#pragma once

#include "app/shop_window.h"  // the About and product windows, built
#include "app/with_window.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "dictionary/know_window.h"  // the knowledge-bank window, built
#include "help/help_window.h"  // the help window, built
#include "records/feat_window.h"  // the study-results window, built
#include "screens/dictation/idea_window.h"  // the dictation screen's windows, built
#include "screens/dictation/yoke_window.h"
#include "screens/reading/dais_window.h"  // the reading screen's windows, built
#include "screens/reading/mean_window.h"

// ---- screens ----
#define STAND_SCREEN_DECLARE(Word)                                                  \
    int Word##_Start(HWND wnd, HDC dc);                                             \
    int Word##_End(HWND wnd, HDC dc);                                               \
    void Word##_On_Paint(HDC dc);                                                   \
    void Word##_On_LButtonUp(HWND wnd, HDC dc, int x, int y);                       \
    void Word##_On_RButtonDown(HWND wnd, HDC dc, int x, int y);                     \
    void Word##_On_RButtonUp(HWND wnd, HDC dc, int x, int y);                       \
    void Word##_On_MouseMove(HWND wnd, HDC dc, int x, int y, int keys);             \
    int Word##_On_SetCursor(HWND wnd, int x, int y);                                \
    void Word##_On_Key(HWND wnd, HDC dc, int key, int down);                        \
    void Word##_On_Timer(HWND wnd, HDC dc);                                         \
    void Word##_On_VScroll(HWND wnd, HWND bar, HDC dc, int code, int position);     \
    void Word##Back_Paint(HDC dc);                                                  \
    void Word##Back_Restore(HDC dc, int left, int top, int right, int bottom);

// ---- the in-place edit of screen 1 (developer tools): never opened, so
// these find the edit field closed and do nothing ----
int BodyEditEnd_Echo(HWND wnd, HDC dc);
int BodyEdit_End(HDC dc);
void BodyEditFrame_Paint(HDC dc);
int BodyEditMouse_Down(HDC dc, int x, int y);  // 0: the double click is not taken

// ---- window-open flags of windows not built yet ----
extern int gWaveOpen;
extern int gWaveDragReady;

// ---- timer steps of secondary windows ----

// ---- developer tools of later modules ----
int TempCodeBak_Copy();
int TempCountSale_Data();
int TempCountProd_Sale();
int DageTemp_SS();
