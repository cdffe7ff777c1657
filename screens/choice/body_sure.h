// The confirmation and highlighting of the library choice screen: the
// highlighted library becomes the chosen one, or moves with the lists.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

// The confirmation of the library choice screen: the highlighted library
// becomes the chosen one (at least 5 sentences, else a message and no
// change), its cover is loaded, "VubBody.wav" plays and the screen ends.
// Reports "BodyCurrGnaw_Sure" (not for the too-few-sentences refusal).
int BodyCurrGnaw_Sure(HWND wnd, HDC dc);
// Highlights the library name on the library choice screen; a library of
// another volume than the one highlighted before brings its cover into the
// home page's cover picture. Fails without change while the highlighted
// or the new library cannot be read. Reports "BodyJKcurr_Change".
int BodyJKcurr_Change(HDC dc, const char* name);
// Highlights the current title's library. Reports "BodyCurrHead_JKcurr".
int BodyCurrHead_JKcurr(HDC dc);
