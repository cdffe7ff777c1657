// Screen 2, reverse dictation: its start and end, the module state the
// screen's other modules share, the handlers the main window reaches it by,
// the 41-entry button table with its looks, the keys and the switches kept
// in the learner's settings.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"
#include "platform/win_window.h"

// The button table.
enum {
    VEER_PUSH_COUNT = 41,
    VEER_PUSH_LEAVE = 0,
    VEER_PUSH_START = 1,
    VEER_PUSH_PAUSE = 2,
    VEER_PUSH_VOICE_MAIN = 3,
    VEER_PUSH_VOICE_SECOND = 4,
    VEER_PUSH_GUESS = 5,
    VEER_PUSH_MATCH = 6,
    VEER_PUSH_CHIN = 7,
    VEER_PUSH_MEAN = 8,
    VEER_PUSH_CHIN_MODE = 9,
    VEER_PUSH_FIRST = 10,
    VEER_PUSH_BACK = 11,
    VEER_PUSH_NEXT = 12,
    VEER_PUSH_TAPE = 13,
    VEER_PUSH_SAKE_WORD = 14,
    VEER_PUSH_SAKE_PHONE = 15,
    VEER_PUSH_SAKE_VOICE = 16,
    VEER_PUSH_SAKE_MEAN = 17,
    VEER_PUSH_READ = 20,
    VEER_PUSH_IDEA = 21,
    VEER_PUSH_SOUND = 22,
    VEER_PUSH_FEAT = 23,
    VEER_PUSH_RED = 24,
    VEER_PUSH_COME_NEXT = 25,
    VEER_PUSH_COME_CRAM = 26,
    VEER_PUSH_COME_ECHO = 27,
    VEER_PUSH_CASE = 28,
    VEER_PUSH_PHRASE = 29,
    VEER_PUSH_CHIN_VOICE = 33,
    VEER_PUSH_WORD_VOICE = 34,
    VEER_PUSH_CORE = 35,
    VEER_PUSH_TYRO = 36,
};

#define VEER_SKIN_BMP 162
#define VEER_SPRITE_BMP 161
#define VEER_HINT_SIZE 80  // 79 characters and the end byte

extern HBITMAP gVeerSkinBmp, gVeerSpriteBmp;
extern int gVeerStarted;     // the dictation runs
extern int gVeerKeyHold;     // keys and characters ignored until Start
extern int gVeerWordJudged;  // the current word is judged, waiting to go on
extern int gVeerWordRight;   // the word last judged was right
extern int gVeerSentDone;    // no goal word left in the sentence
extern char gVeerHintText[VEER_HINT_SIZE];
extern int gVeerInfoKind;  // word info line: 0 none, 1 word and meaning, 2 phonetic, 4 meaning
extern uint32_t gVeerActiveTick;  // the learner's last activity

// ---- the handlers the main window calls ----
int Veer_Start(HWND wnd, HDC dc);
int Veer_End(HWND wnd, HDC dc);
void Veer_On_Paint(HDC dc);
void Veer_On_Command(HWND wnd, HDC dc, int id, int high);
void Veer_On_LButtonDown(HWND wnd, HDC dc, int x, int y, int twice);
void Veer_On_LButtonUp(HWND wnd, HDC dc, int x, int y);
void Veer_On_RButtonDown(HWND wnd, HDC dc, int x, int y);
void Veer_On_RButtonUp(HWND wnd, HDC dc, int x, int y);
void Veer_On_MouseMove(HWND wnd, HDC dc, int x, int y, int keys);
int Veer_On_SetCursor(HWND wnd, int x, int y);
void Veer_On_Char(HWND wnd, HDC dc, int character);
void Veer_On_Key(HWND wnd, HDC dc, int key, int down);
void Veer_On_Timer(HWND wnd, HDC dc);
void Veer_On_VScroll(HWND wnd, HWND bar, HDC dc, int code, int position);
void VeerBack_Paint(HDC dc);
void VeerBack_Restore(HDC dc, int left, int top, int right, int bottom);

// ---- module state and buttons ----
void VeerGlobal_Init();
// The table's rectangles and start states, then the stored switches.
void VeerPush_Init();
void VeerPushConfig_Read();
int VeerPush_Find(int x, int y, int* index);
void VeerPushOne_Draw(HDC dc, int index);
void VeerPushAll_Draw(HDC dc);
int VeerPush_Press(HDC dc, int x, int y);
int VeerPush_Release(HWND wnd, HDC dc, int x, int y);
void VeerPush_Hover(HDC dc, int x, int y);
int VeerPushKey_Press(HWND wnd, HDC dc, int index);
int VeerPushKey_Release(HWND wnd, HDC dc, int index);
// Draws entry index by its family with Up = up.
void VeerPushLook_Draw(HDC dc, int index, int up);
// Sets Enabled of an entry and redraws it when that changed.
void VeerPushEnable_Set(HDC dc, int index, int enabled);
// The peek buttons for the current word: unlit, enabled by its data.
void VeerSakePush_Valid(HDC dc);
// Lights peek button index (14 to 17) and enables the first peek after it
// whose data the current word has; 1 when one was enabled (nothing in the
// program calls it).
int VeerSakePush_Next(HDC dc, int index);
void VeerKey_Echo(HWND wnd, HDC dc, int key, int down);
void VeerSentRank_Scroll(HDC dc, int code, int position);
void VeerSentRankLine_Renew(HDC dc);
// Copies a cell of the sprite sheet to (x, y).
void VeerSprite_Draw(HDC dc, int x, int y, int left, int top, int right, int bottom);
// The chosen library's path in "\Sentence\" (MAX_PATH bytes); 0 when none.
int VeerGnaw_Path(char* path);
// Notes the time of the learner's activity.
void VeerActive_Note();
// Opens the advice window at the screen's start unless the learner ticked
// it off.
int VeerIdeaAuto_Open(HWND wnd, HDC dc);
