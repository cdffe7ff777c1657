// The frame's controls: the left menu of the five screens, the three system
// buttons, the top bar of five window items and the home page's button
// table; their press, hover, pointer and release rules, the screen switch,
// the top-bar actions, the keys the frame takes, its modal state while a
// login is pending, and the frame's paint.
#pragma once

#include <cstdint>

#include "core/ui/base_draw.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/hooks_rec.h"

#define HOST_MENU_MAX 12
#define HOST_MENU_COUNT 5
#define HOST_SYS_COUNT 3
#define HOST_ROOF_MAX 6
#define HOST_ROOF_TEXT "帮助 成绩 登录 关于 购买"
#define HOST_PUSH_SYS 5   // gHostPushDown of system button 0
#define HOST_PUSH_ROOF 8  // gHostPushDown of top-bar item 0

// One button of a full-window page.
struct ScreenPush {
    InclusiveRect Rect;
    int32_t Enabled;
    int32_t Up;
    int32_t On;
};
#define SCREEN_PUSH_MAX 42
#define HOST_HOME_PUSH_COUNT 9

extern WinPush gHostMenuPush[HOST_MENU_MAX];
extern int gHostMenuCount;
extern int gHostMenuCurr;  // item of the current screen, -1 on the home page
extern WinPush gHostSysPush[HOST_SYS_COUNT];
extern int gHostSysCount;
extern WinPush gHostRoofPush[HOST_ROOF_MAX];
extern int gHostRoofCount;
extern int gHostPushDown;  // -1, menu 0-4, system 5-7, top bar 8-12
extern ScreenPush gScreenPush[SCREEN_PUSH_MAX];
extern int gScreenPushCount;
extern int gScreenPushDown;
// Screens with buttons placed on their page: the fixed part of the table
// and the page's own buttons behind it.
extern int gScreenPushFixed, gScreenPushPage;

void HostMenuPush_Ready();
void HostSysPush_Ready();
void HostRoofPush_Ready();
int HostMenuPush_Show(HDC dc, int item, int up);
int HostSysPush_Show(HDC dc, int button, int up);
int HostRoofPush_Show(HDC dc, int item, int up);
int HostRoofText_Take(char* list);  // list holds 32 bytes
int HostRoofCount_Take(int* count);
int HostRoofItem_Take(int index, char* caption);  // caption holds 5 bytes
int HostRoofItem_Find(const char* caption, int* index);
int HostRoofItem_Enable(HDC dc, const char* caption, int enabled);

int HostPush_Down(HDC dc, int x, int y);
void HostPush_Hover(HDC dc, int x, int y);
int HostPush_Cursor(HWND wnd, int x, int y);
int HostPush_Up(HWND wnd, HDC dc, int x, int y);
int HostModal_Test();
int HostMenuPush_Up(HWND wnd, HDC dc);
int HostRoofPush_Up(HWND wnd, HDC dc, int item);
int HostWindowAll_Close(HWND wnd);
int HostFunKey_Execute(HWND wnd, HDC dc, int key, int down);
int HostKey_Execute(HWND wnd, HDC dc, int key, int down);

int HostScreenPush_Ready();
int HostScreenPush_Show(HDC dc, int entry, int up);
int HostScreenPush_Find(int x, int y, int* entry);
int HostScreenPush_Down(HDC dc, int x, int y);
int HostScreenPush_Hover(HDC dc, int x, int y);
int HostScreenPush_Up(HWND wnd, HDC dc);

// The frame's message handlers (the main window asks them first).
int Host_On_LButtonDown(HWND wnd, HDC dc, int x, int y, int twice);
int Host_On_LButtonUp(HWND wnd, HDC dc, int x, int y);
void Host_On_MouseMove(HWND wnd, HDC dc, int x, int y);
int Host_On_RButtonDown(HWND wnd, HDC dc, int x, int y);  // 0
int Host_On_SetCursor(HWND wnd, int x, int y);
int Host_On_Char(HWND wnd, HDC dc, int character, int* handled);
int Host_On_Key(HWND wnd, HDC dc, int key, int down, int* handled);
int Host_On_Command(HWND wnd, HDC dc, int id);
void Host_On_Paint(HDC dc);
// The overlay painted after the screen: edit slot 0 and the drawn scroll bar.
void HostOver_Paint(HDC dc);
