// Screen 3, reading: its start and end, the handlers the main window
// reaches it by, the module state its other modules share, the background
// and sprite bitmaps, the keys and the learner's settings of the screen.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"
#include "platform/win_window.h"

// The button table.
enum {
    FEEL_PUSH_COUNT = 27,
    FEEL_PUSH_WEST_VOICE = 0,  // switch: play the sentence
    FEEL_PUSH_WORD_VOICE = 1,  // switch: play a clicked word
    FEEL_PUSH_EAST_HIDE = 2,   // switch: translations hidden until clicked
    FEEL_PUSH_LOOP = 3,
    FEEL_PUSH_TYRO = 4,  // switch: mark personal new words
    FEEL_PUSH_NONE = 5,  // switch: mark words without a meaning
    FEEL_PUSH_CORE = 6,
    FEEL_PUSH_VOICE_MAIN = 7,
    FEEL_PUSH_VOICE_SECOND = 8,
    FEEL_PUSH_DAUB = 9,  // switch: the scratch line
    FEEL_PUSH_PLAY = 10,
    FEEL_PUSH_NOTE = 11,
    FEEL_PUSH_DAIS = 12,
    FEEL_PUSH_SPARE = 13,
    FEEL_PUSH_SPARE_TWO = 14,
    FEEL_PUSH_TAPE_START = 15,
    FEEL_PUSH_TAPE_STOP = 16,
    FEEL_PUSH_LEAVE = 17,
    FEEL_PUSH_POP_PHONE = 18,
    FEEL_PUSH_POP_TYRO = 19,
    FEEL_PUSH_EAST_VOICE = 20,  // switch: play the translation voice
    FEEL_PUSH_WEST_HIDE = 21,   // switch: English hidden until clicked
    FEEL_PUSH_RANGE_TOP_DOWN = 22,
    FEEL_PUSH_RANGE_TOP_UP = 23,
    FEEL_PUSH_RANGE_END_DOWN = 24,
    FEEL_PUSH_RANGE_END_UP = 25,
    FEEL_PUSH_EXPORT = 26,
};

// The setting indexes of FeelConfig_Save beside the switches' own.
enum {
    FEEL_SAVE_GAP = 30,
    FEEL_SAVE_READ = 31,
    FEEL_SAVE_SENT = 35,
    FEEL_SAVE_TOP = 36,
};

#define FEEL_SKIN_BMP 150
#define FEEL_SPRITE_BMP 149
#define FEEL_PAGE_BAR_ID 401
#define FEEL_LIST_BAR_ID 402

extern HBITMAP gFeelSkinBmp, gFeelSpriteBmp;
extern int gTapeReadCount;  // plays of the current part in continuous reading

// ---- the handlers the main window calls ----
int Feel_Start(HWND wnd, HDC dc);
int Feel_End(HWND wnd, HDC dc);
void Feel_On_Paint(HDC dc);
void Feel_On_Command(HWND wnd, HDC dc, int id, int high);
void Feel_On_LButtonDown(HWND wnd, HDC dc, int x, int y);
void Feel_On_LButtonUp(HWND wnd, HDC dc, int x, int y);
void Feel_On_RButtonDown(HWND wnd, HDC dc, int x, int y);
void Feel_On_RButtonUp(HWND wnd, HDC dc, int x, int y);
void Feel_On_MouseMove(HWND wnd, HDC dc, int x, int y, int keys);
int Feel_On_SetCursor(HWND wnd, int x, int y);
void Feel_On_Char(HWND wnd, HDC dc, int character);
void Feel_On_Key(HWND wnd, HDC dc, int key, int down);
void Feel_On_Timer(HWND wnd, HDC dc);
void Feel_On_VScroll(HWND wnd, HWND bar, HDC dc, int code, int position);
void FeelBack_Paint(HDC dc);
void FeelBack_Restore(HDC dc, int left, int top, int right, int bottom);

// ---- shared helpers ----
// Copies a cell of the sprite sheet to (x, y).
void FeelSprite_Draw(HDC dc, int x, int y, int left, int top, int right, int bottom);
// The current library's path in "\Sentence\" (MAX_PATH bytes); 0 when none
// or when its stored name is not a bare library name.
int FeelGnaw_Path(char* path);
// The path of the screen's library (`gScreenGnawFile`), 1 when it names an
// existing file; a name that is not a bare library name gives none.
int FeelScreenGnaw_Path(char* path);
// 1 when the current sentence lies in the library.
int FeelSentCurr_Inside();
// The arrow cursor.
void FeelArrow_Set();

// ---- settings ----
int FeelConfig_Read();
// A stored number within low..high; 0 when absent, empty or outside.
int FeelConfigNumber_Read(const char* key, int low, int high, int* out);
// Saves the setting of a released button (its index), a slider (30, 31),
// the current sentence (35) or the page's first sentence (36); every other
// index saves nothing (0).
int FeelConfig_Save(int index);

// ---- keys ----
int FeelKey_Echo(HWND wnd, HDC dc, int key, int down);
int FeelCtrlKey_Echo(HWND wnd, HDC dc, int key, int down);
// The library's English title at the foot of the screen.
void FeelTitle_Paint(HDC dc);
