// Stand-ins of later screens and windows.
#include "app/stand_screens.h"

#include "app/host_home.h"
#include "app/qiv_main.h"
#include "core/base_draw.h"
#include "core/dupe_chin.h"

int gWaveOpen = 0;
int gWaveDragReady = 0;

#define STAND_PAGE RGB(236, 240, 244)
#define STAND_INK RGB(64, 64, 64)

// A screen's page: the home background with its screen area cleared.
static void StandBack_Paint(HDC dc, const char* caption) {
    HostBack_Paint(dc);
    DrawFourSolid_Bar(dc, 100, 21, 796, 595, STAND_PAGE);
    DupeChin16Text_Out(dc, 400, 290, caption, STAND_INK);
}

static void StandBack_Restore(HDC dc, int left, int top, int right, int bottom) {
    HostBack_Restore(dc, left, top, right, bottom);
    int l = left > 100 ? left : 100, t = top > 21 ? top : 21;
    int r = right < 796 ? right : 796, b = bottom < 595 ? bottom : 595;
    if (l <= r && t <= b) DrawFourSolid_Bar(dc, l, t, r, b, STAND_PAGE);
}

#define STAND_SCREEN_DEFINE(Word, caption)                                                        \
    int Word##_Start(HWND wnd, HDC dc) {                                                          \
        HostScreenArea_Invalidate(wnd, 0);                                                        \
        return 1;                                                                                 \
    }                                                                                             \
    int Word##_End(HWND wnd, HDC dc) { return 1; }                                                \
    void Word##_On_Paint(HDC dc) {}                                                               \
    void Word##_On_LButtonUp(HWND wnd, HDC dc, int x, int y) {}                                   \
    void Word##_On_RButtonDown(HWND wnd, HDC dc, int x, int y) {}                                 \
    void Word##_On_RButtonUp(HWND wnd, HDC dc, int x, int y) {}                                   \
    void Word##_On_MouseMove(HWND wnd, HDC dc, int x, int y, int keys) {}                         \
    int Word##_On_SetCursor(HWND wnd, int x, int y) { return 0; }                                 \
    void Word##_On_Key(HWND wnd, HDC dc, int key, int down) {}                                    \
    void Word##_On_Timer(HWND wnd, HDC dc) {}                                                     \
    void Word##_On_VScroll(HWND wnd, HWND bar, HDC dc, int code, int position) {}                 \
    void Word##Back_Paint(HDC dc) { StandBack_Paint(dc, caption); }                               \
    void Word##Back_Restore(HDC dc, int left, int top, int right, int bottom) {                   \
        StandBack_Restore(dc, left, top, right, bottom);                                          \
    }


int BodyEditEnd_Echo(HWND wnd, HDC dc) { return 0; }
int BodyEdit_End(HDC dc) { return 0; }
void BodyEditFrame_Paint(HDC dc) {}
int BodyEditMouse_Down(HDC dc, int x, int y) { return 0; }

int TempCodeBak_Copy() { return 1; }
int TempCountSale_Data() { return 1; }
int TempCountProd_Sale() { return 1; }
int DageTemp_SS() { return 0; }
