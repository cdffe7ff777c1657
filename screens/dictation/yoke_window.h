// The new-word difficulty window "[逆向听写]生词难度调控", opened by a right
// click on a word of the dictation sentence, under the word: the word (bars
// until it is revealed), the new-word and core-word boxes, a difficulty
// slider in tenths, the switch that turns a word new by itself and the
// new-word line at which that happens. Every change goes into "YokeReal.tmp"
// and is announced by WM_COMMAND 304; OK (code 4) keeps the changes, cancel
// (code 5) gives back the opening values; both close with WM_COMMAND 214.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/hooks_rec.h"

#define YOKE_CLASS_NAME "YokeWindow"
#define YOKE_TITLE "[逆向听写]生词难度调控"
#define YOKE_WIDTH 256
#define YOKE_HEIGHT 156
#define YOKE_NAME "YokeReal.tmp"
#define YOKE_RECORD_LEN 39
#define YOKE_NOTIFY 214
#define YOKE_CHANGE 304
#define YOKE_SETUP 109

// The entries of the window's button table.
enum { YOKE_PUSH_NEW, YOKE_PUSH_CORE, YOKE_PUSH_TURN, YOKE_PUSH_SPARE, YOKE_PUSH_OK, YOKE_PUSH_CANCEL, YOKE_PUSH_COUNT };
// Slider parts under a press.
enum {
    YOKE_PART_HARD_KNOB = 100, YOKE_PART_HARD_LEFT = 101, YOKE_PART_HARD_RIGHT = 102,
    YOKE_PART_LINE_KNOB = 200, YOKE_PART_LINE_LEFT = 201, YOKE_PART_LINE_RIGHT = 202,
};

extern HWND gYokeWnd;
extern int gYokeOpen;
extern int gYokePart;
extern PopShare gYokePop;

int Yoke_Start(HWND owner, int x, int y, int index);
int Yoke_End();
int YokeExit_Echo(int code);
int YokeReal_Ready(int index);
int YokeRealCreate_File();
// Developer dump of the table into "zzzYoke.txt", its lines also shown as
// developer traces (nothing in the program calls it).
int ZzzzYokeRealTo_Text();
// which: "Old" (as the window opened) or "New" (as the values are now).
int YokeVeerData_Take(const char* which, int* index, int* fresh, int* core, int* level);
int YokeVeerTyro_Take(int* line, int* turn);
int YokeRealHard_Take(int* level);
int YokeRealHard_Save(int level);
int YokeRealGoTyro_Take(int* line);
int YokeRealGoTyro_Save(int line);
int YokeCockPush_Init();
int YokeCockPush_Save(int entry);
// Level and line from a pointer x on their sliders.
int YokeHardLevel_Of(int x);
int YokeTyroLine_Of(int x);
LRESULT YokeWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
