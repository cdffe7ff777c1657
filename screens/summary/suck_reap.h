// The word-audio harvesting panel of the word summary screen: with the
// clip editor open beside the word list, the row button of a word stores
// the editor's span as the word's clip in the word-audio store (or plays
// the stored clip), the sift button drops the words the store already
// holds, the tint button writes the stored clips into the one ticked
// library as the voices of its words. Ctrl+P writes the list as
// "WordList.txt" in "\User\", Ctrl+Delete removes the ticked library's
// word voices, F2 goes to the first word without a stored clip.
//
// The harvest button (14) is disabled and undrawn when the screen starts;
// a close notice of the clip editor (202) enables and draws it. Buttons
// 15, 16 and the row buttons are drawn while the editor is open (after a
// close, 15 and 16 keep their closed look).
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define SUCK_WORD_LIST_NAME "WordList.txt"
#define SUCK_WORD_LIST_BOX_FROM 3000  // more words than this: a box, not the viewer

// The panel's share of the screen's commands (202, 601), keys (on release)
// and released buttons (after the screen's own release handling).
int MassSuck_Command(HWND wnd, HDC dc, int id);
int MassSuck_Key(HWND wnd, HDC dc, int key, int down);
int MassSuckPush_Echo(HWND wnd, HDC dc, int index);
// Draws panel button index (14 to 16, or a row button) with Up = up.
void MassSuckPush_Show(HDC dc, int index, int up);
void MassSuckPushAuto_Show(HDC dc, int up);
void MassSuckPushSift_Show(HDC dc, int up);
void MassSuckPushTint_Show(HDC dc, int up);
// The row button of visible row (0 to 12); sets its On and Enabled.
void MassSuckPush_Suck(HDC dc, int row, int up);

// Opens the panel: the store made when missing, its marks written, the
// clip editor opened beside the word list.
int SuckAutoPush_Echo(HWND wnd, HDC dc);
int SuckAutoPlay_Wave(int row);
int SuckWaveReap_Drag(HWND wnd, HDC dc, int row);
int SuckSiftPushSet_Valid(HDC dc);
int SuckSift_Execute(HDC dc);
// 1 when tinting can change something: a current list, one ticked library,
// a word stored but without a clip in its library.
int SuckTint_Valid();
int SuckTint_Execute(HDC dc);
void SuckInfo_Show(HDC dc);
int SuckWordTo_Text();
int SuckSkipFirst_None(HDC dc);
int SuckGnawWordWave_Zap(HDC dc);
// The ticked library of "MassGnaw.tmp" when exactly one is ticked (name:
// 13 bytes).
int SuckGnawPick_Single(char* name);
