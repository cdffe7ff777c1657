// The pass result window "[逆向听写]练习完成" of the dictation screen: the
// latest completed pass through the library (which pass, its time, its
// date) with a small animation, and the choice to start again at the first
// sentence or to go on. The choice goes back as WM_COMMAND 212.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/hooks_rec.h"

#define OVER_CLASS_NAME "OverWindow"
#define OVER_TITLE "[逆向听写]练习完成"
#define OVER_WIDTH 300
#define OVER_HEIGHT 225
#define OVER_NOTIFY 212
#define OVER_FRAME_MS 320

extern HWND gOverWnd;
extern int gOverOpen;
extern int gOverFrame;
extern uint32_t gOverFrameTick;
extern PopShare gOverPop;

int Over_Start(HWND owner);
int Over_End();
int OverExit_Echo(int choice);
void OverPush_Init();
void OverFrame_Timer();
void Over_On_Paint(HWND wnd);
void OverPush_Draw(HDC dc, int entry, int up);
void OverRadio_Draw(HDC dc);
int OverRife_Draw(HDC dc);
void OverFrame_Draw(HDC dc);
int OverPush_Press(HDC dc, int x, int y);
int OverPush_Release();
void OverPush_Hover(HDC dc, int x, int y);
void OverKey_Echo(int key, int down);
// The three lines of the pass text (each 32 bytes); 0 without a pass.
int OverRife_Text(char* pass, char* time, char* date);
LRESULT OverWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
