// The product window "获取更多课程" (class "ShopWindow", 640 by 480, fixed
// size): one picture, bitmap 145, with four page tabs and a larger page-4
// button on the left, an advert strip that changes every 5 seconds, an exit
// button, and a white page area with a scroll bar (control 407). Each of
// the five pages is drawn once into an off-screen page bitmap when it is
// chosen; scrolling copies its visible rows. On page 4 each web address has
// a copy mark. Opened from the top bar's "购买" (and F5 on the home page);
// closing sends WM_COMMAND 211 to the main window. Its popup state is a
// record of its own (see frame/with_window.h for why).
#pragma once

#include "core/ui/base_draw.h"
#include "platform/win_types.h"
#include "records/hooks_rec.h"

#define SHOP_CLASS_NAME "ShopWindow"
#define SHOP_TITLE "获取更多课程"
#define SHOP_BITMAP 145
#define SHOP_WIDTH 640
#define SHOP_HEIGHT 480
#define SHOP_LEFT 80  // main-window point of the window's top left
#define SHOP_TOP 60
#define SHOP_NOTIFY_CLOSED 211
#define SHOP_COMMAND_START 109
#define SHOP_SCROLL_ID 407
#define SHOP_FACE_DX 4  // the face's top left in the picture
#define SHOP_FACE_DY 27
#define SHOP_PAGE_LEFT 134  // the page area (134, 41)-(605, 420)
#define SHOP_PAGE_TOP 41
#define SHOP_PAGE_RIGHT 605
#define SHOP_PAGE_BOTTOM 420
#define SHOP_PAGE_WIDTH 471
#define SHOP_PAGE_VIEW 379  // rows f to f + 379 are shown
#define SHOP_BLOCK_ROWS 127
#define SHOP_ADVERT_MS 5000
#define SHOP_RECT_MAX 5

// Entries of the button table; entries 0 to 4 choose the page of their number.
enum { SHOP_PUSH_BUY = 4, SHOP_PUSH_EXIT = 5, SHOP_PUSH_COUNT = 6 };
// The page values of gPopList, by index.
enum { SHOP_LIST_HEIGHT = 0, SHOP_LIST_MARK = 1, SHOP_LIST_SPAN = 2, SHOP_LIST_TOP = 3 };

extern int gShopOpen;  // 1 while the window is open; the frame's start-up clears it
extern HWND gShopWnd;
extern HBITMAP gShopBmp;     // bitmap 145 while the window is open
extern PopShare gShopPop;    // buttons, page area, page values, scroll bar, press point
extern HDC gShopMemoDC;      // the page bitmap, 471 by 127 x gShopBlockCount
extern HBITMAP gShopMemoBmp;
extern int gShopBlockCount;  // 7
extern int gShopPageCount;   // 5
// The rectangle list: entry 0 the page area, entries 1 to gShopRectCount - 1
// the copy marks of page 4 in page-bitmap coordinates.
extern InclusiveRect gShopRect[SHOP_RECT_MAX];
extern int gShopRectCount;
extern int gShopAdvert;  // the strip shown, 0 to 2
extern DWORD gShopAdvertTick;

int Shop_Start(HWND owner);
int Shop_End();
int ShopExit_Echo();
// The frame's step while the window is open: the next strip after 5000 ms.
int ShopAdvert_Timer();
LRESULT ShopWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

int ShopPush_Ready();
int ShopPush_Show(HDC dc, int entry, int up);
int ShopPush_Down(HDC dc, int x, int y);
int ShopPush_Up(HDC dc);
int ShopPush_Leave(HDC dc, int x, int y);
int ShopLink_Find(int x, int y, int* mark);
int ShopLinkPush_Down(HDC dc, int x, int y);
int ShopLinkPush_Up(HDC dc, int x, int y);
int ShopPageMemo_Scroll(HWND control, HDC dc, int code, int position);
int ShopMemBmp_Create(HDC dc);
int ShopDrawBitmap_Part(HDC dc, int left, int top, int right, int bottom);
int ShopMainPageMemo_Paint(HDC dc);
int ShopMainPageFoot_Paint(HDC dc);
int ShopMemoPart_Show(HDC dc, int left, int top, int right, int bottom);
int ShopAdvert_Paint(HDC dc);
