// Screen 4, word summary: its start and end, the module state the screen's
// other modules share, the handlers the main window reaches it by, the
// button table with its looks, press, hover and release, the keys, the
// four switches kept in the learner's settings and the play/stop button.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

// The button table: 18 fixed buttons, 13 word-row buttons, then the entry
// buttons of the example page.
enum {
    MASS_PUSH_LEAVE = 0,
    MASS_PUSH_PILE = 1,
    MASS_PUSH_ALL = 2,  // word kinds 2 to 4
    MASS_PUSH_CORE = 3,
    MASS_PUSH_NEW = 4,
    MASS_PUSH_BY_WORD = 5,  // word orders 5 to 8
    MASS_PUSH_BY_END = 6,
    MASS_PUSH_BY_PLACE = 7,
    MASS_PUSH_BY_FREQ = 8,
    MASS_PUSH_KEY = 9,
    MASS_PUSH_SENT_VOICE = 10,
    MASS_PUSH_WORD_VOICE = 11,
    MASS_PUSH_TAPE = 12,
    MASS_PUSH_EARS = 13,
    MASS_PUSH_SUCK = 14,  // 14 to 16: the word-audio panel
    MASS_PUSH_CHIN_VOICE = 17,
    MASS_PUSH_ROW = 18,  // 18 to 30: the harvest buttons of the word rows
    MASS_PUSH_FIXED = 31,
};

#define MASS_SKIN_BMP 151
#define MASS_SPRITE_BMP 152
#define MASS_SEEK_LEN 30

extern HBITMAP gMassBackBmp, gMassSpriteBmp;
extern int gMassPileStale;  // 1 while the library choice differs from the one last aggregated
extern int gMassEditDown;   // edit box under a press: 0, 1 range, 2 search, -1 none
extern char gMassSeekText[MASS_SEEK_LEN + 1];

// ---- the handlers the main window calls ----
int Mass_Start(HWND wnd, HDC dc);
int Mass_End(HWND wnd, HDC dc);
void Mass_On_Paint(HDC dc);
void Mass_On_Command(HWND wnd, HDC dc, int id);
void Mass_On_LButtonDown(HWND wnd, HDC dc, int x, int y, int twice);
void Mass_On_LButtonUp(HWND wnd, HDC dc, int x, int y);
void Mass_On_RButtonDown(HWND wnd, HDC dc, int x, int y);
void Mass_On_RButtonUp(HWND wnd, HDC dc, int x, int y);
void Mass_On_MouseMove(HWND wnd, HDC dc, int x, int y, int keys);
int Mass_On_SetCursor(HWND wnd, int x, int y);
void Mass_On_Key(HWND wnd, HDC dc, int key, int down);
void Mass_On_Timer(HWND wnd, HDC dc);
void Mass_On_VScroll(HWND wnd, HWND bar, HDC dc, int code, int position);
void MassBack_Paint(HDC dc);
void MassBack_Restore(HDC dc, int left, int top, int right, int bottom);

// ---- state, buttons and looks ----
void MassSite_Init();
void MassPush_Init();
void MassPushVcfg_Init();
int MassScrollBar_Create(HWND wnd);
// Copies a cell of the sprite sheet to (x, y).
void MassSprite_Draw(HDC dc, int x, int y, int left, int top, int right, int bottom);
void MassPushOne_Show(HDC dc, int index);
// Draws button index with Up = up.
void MassPushLook_Show(HDC dc, int index, int up);
// Sets Enabled of a button and redraws it when that changed.
void MassPushEnable_Set(HDC dc, int index, int enabled);
// Makes button index the selected one of its radio group (2-4 or 5-8).
void MassPushRadio_Pick(HDC dc, int index);
int MassPush_Down(HDC dc, int x, int y);
int MassPush_Up(HWND wnd, HDC dc);
void MassPush_Move(HDC dc, int x, int y);
int MassPushKey_Down(HWND wnd, HDC dc, int index);
int MassPushKey_Up(HWND wnd, HDC dc, int index);
void MassKey_Echo(HWND wnd, HDC dc, int key, int down);
void MassCursor_Renew(HWND wnd);
// "\Sentence\" + name (MAX_PATH bytes); 0 when it cannot be built or the
// name is not a bare library name (no folder, no "..").
int MassGnaw_Path(const char* name, char* path);

// ---- clips and the play button ----
void MassWave_Stop(HDC dc);
int MassEarsPush_Echo(HDC dc);
int MassEarsPushSet_Valid(HDC dc);
int MassSentWavePush_Echo(HDC dc);
int MassWordWavePush_Echo(HDC dc);
int MassChinWavePush_Echo(HDC dc);
// 1 while a sentence clip (voice 1 to 3) plays: the play button's playing look.
int MassEars_Playing();
