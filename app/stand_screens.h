// Stand-ins of what the program does not build yet: the developer tools'
// hooks, screen 1's in-place edit and the clip editor's drag flags; and the
// headers of the built screens' windows, which the frame reaches through here.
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
