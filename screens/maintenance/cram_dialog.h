// The one-line entry dialog: a modal dialog without controls of its own that
// asks for a file name or a folder path. It draws its face through the
// owner's paint callback, its OK and Cancel buttons from the frame's sprite
// sheet, and edits in slot 1 of the shared edit field. The owner is chosen
// by gCramDialogId; the initial text goes in and the entered text comes back
// through gShareText (OK: the text, Cancel: empty).
#pragma once

#include <cstdint>

#include "platform/win_dialog.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/hooks_rec.h"

// The owners (gCramDialogId).
enum {
    CRAM_OWNER_DECK = 903,  // card-box path, template 166
    CRAM_OWNER_BORN = 901,  // new library file name, template 163
    CRAM_OWNER_TONE = 906,  // word-voice library path, template 165
    CRAM_OWNER_KNOW = 211,  // new knowledge-bank name, template 167
    CRAM_FIELD_ID = 8801,   // the edit field's id of the maintenance owners
    CRAM_START_COMMAND = 103,
    CRAM_PUSH_MAX = 5,
    CRAM_WIDTH = 270,
    CRAM_HEIGHT = 160,
};

extern int gCramDialogId;
extern int gCramEditOn;  // slot 1 opened by the owner's edit start, until Enter or Cancel
extern HWND gCramWnd;
extern WinPush gCramPush[CRAM_PUSH_MAX];  // 0 OK, 1 Cancel
extern int gCramPushCount;
extern int gCramPushDown;  // -1 none
extern int gCramArrowLast;  // the right or down arrow acted on at the last query, 0 none

INT_PTR CramDialog_Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the dialog of the owner id from its template (the openers' common
// steps): the result is set to 2; the main window's mouse position is
// cleared; the initial text goes into gShareText. 1 with the result when the
// dialog ended with 1 and a text, or with 2 and none; otherwise 0 and the
// result stays 2. Reported under the opener's name.
int CramWin_Run(HWND owner, const char* initial, int ownerId, int templateId, int* result, const char* name);

// The knowledge-bank owner's dialog (template 167), its caller having set
// gShareText and gCramDialogId: the dialog's end, 1 OK or 2 Cancel.
int CramKnow_Run(HWND owner);

int Cram_Enter(HWND dialog);
int Cram_Close(HWND dialog);
// The main window's timer step while gCramEditOn: the caret of slot 1 blinks.
int Cram_Timer();
int CramEditFrame_Draw(HDC dc, int left, int top, int right, int bottom);
// The character a key gives by the US layout and the Shift state: letters,
// digits, punctuation, the number pad's digits, point and operators,
// Backspace and Space; 0 for a key that gives none (function keys, Insert,
// Pause, Shift, Ctrl, Caps Lock), which so types nothing and sounds no
// refusal.
int CramKeyChar_Take(int key);
int CramPush_Draw(HDC dc, int index, int up);
int CramOwner_Paint(HDC dc);
int CramOwnerEdit_Start(HDC dc);
int Cram_On_Key(HWND dialog, int key, int down);
int Cram_On_LButtonDown(HWND dialog, int x, int y, int twice);
int Cram_On_LButtonUp(HWND dialog, int x, int y);
