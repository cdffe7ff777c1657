// The advice window of the dictation screen, drawn with lines and fills.
#include "screens/dictation/idea_window.h"

#include <cstdio>
#include <cstring>

#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "core/ui/base_draw.h"
#include "core/base_sys.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "core/ui/sys_coor.h"
#include "library/play_voice.h"
#include "records/loon_config.h"

// Shows a fixed page of study advice in a small popup with a tick and a close button, both drawn
// by hand. Idea_Start creates the window, whose WM_CREATE sets up the buttons through
// IdeaPush_Init, and the window procedure then passes painting, mouse and keys on. A press is
// remembered in gIdeaPop.gPopPushDown, dropped when the pointer leaves the button, and carried out
// on release as either a settings change or the closing. IdeaExit_Echo is the one way out: it
// destroys the window, clears the open flag and notifies the main window.
HWND gIdeaWnd = nullptr;
int gIdeaOpen = 0;
// Name of the page that opened the window; it decides whether the tick is stored.
char gIdeaOwner[IDEA_OWNER_SIZE] = "";
PopShare gIdeaPop = {};

#define IDEA_FACE RGB(218, 215, 208)
#define IDEA_FRAME RGB(143, 143, 143)
#define IDEA_WHITE RGB(255, 255, 255)
#define IDEA_DARK RGB(80, 80, 80)
#define IDEA_PRESSED RGB(128, 128, 128)
#define IDEA_HOLLOW RGB(243, 243, 243)
#define IDEA_BLUE RGB(0, 0, 255)
#define IDEA_BLACK RGB(0, 0, 0)

// Entry 0 is the tick together with its label, so a click on the text also toggles it. Entry 1 is
// the close button, whose 57 by 25 span is repeated in IdeaPush_Draw; change both together.
static const InclusiveRect kIdeaPushRect[2] = {{30, 212, 190, 225}, {280, 206, 337, 231}};

struct IdeaLine {
    int y;
    const char* text;
};
// Lines within a paragraph are 16 apart and paragraphs 26 apart, as from 65 to 91. Each line is
// broken by hand to fit the frame, since nothing wraps it.
static const IdeaLine kIdeaText[9] = {
    {33, "听不懂的词先空着！新学一句较难的句子，您可以先写最简"},
    {49, "单、最容易听懂的词，之后是难点儿的，最后再竖着耳朵听"},
    {65, "剩下那几个最难的，这时，全句的意思差不多已经懂了。"},
    {91, "听写中遇到不会的词，您就大大方方地看提示，没关系的。"},
    {107, "经过“强化”，再“重复”或“啃”下一遍时，您会发现需"},
    {123, "要看提示的词越来越少了，这就是实实在在在进步。"},
    {149, "学英语起码要达到一定的强度效果才明显。这里，建议您每"},
    {165, "个月最好“啃”上3000分，初学者酌减。如果是突击，一个"},
    {181, "月“啃”10000分也不算多。参见我们学习模范的成绩。"},
};

void IdeaPush_Init() {
    for (WinPush& push : gIdeaPop.gPopPush) push.Enabled = push.Up = push.On = 1;
    for (int i = 0; i < 2; i++) gIdeaPop.gPopPush[i].Rect = kIdeaPushRect[i];
    char value[LOON_CONFIG_TEXT_LEN + 1] = "";
    // The setting says whether the window shows, the tick says that it should not, so "Off" means
    // ticked. A setting that cannot be read leaves the tick empty.
    gIdeaPop.gPopPush[0].On = LoonConfig_Read(IDEA_KEY, value) && strcmp(value, "Off") == 0;
    // On would draw the dotted inner frame of the close button, so it is cleared after the loop
    // that set it.
    gIdeaPop.gPopPush[1].On = 0;
    gIdeaPop.gPopPushCount = 2;
    gIdeaPop.gPopPushDown = -1;
}

int Idea_Start(HWND owner, const char* page) {
    int ok = !gIdeaOpen;
    if (ok) {
        // Set only when the window is not yet open, so a refused second start keeps the first
        // owner. A null page becomes an empty name, and names are cut to 15 characters.
        snprintf(gIdeaOwner, sizeof gIdeaOwner, "%s", page != nullptr ? page : "");
        int x = 254, y = 150;
        // A popup is placed in screen coordinates, so the main window's position is converted
        // first.
        SysMainToScreen_Coor(&x, &y);
        HWND wnd = CreateWindowExA(0, IDEA_CLASS_NAME, IDEA_TITLE, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, x,
                                   y, IDEA_WIDTH, IDEA_HEIGHT, owner, nullptr, gQivInstance, nullptr);
        ok = wnd != nullptr;
        if (ok) {
            // CreateWindowExA has already run WM_CREATE by now, so IdeaPush_Init must not depend
            // on gIdeaWnd or gIdeaOpen.
            gIdeaWnd = wnd;
            gIdeaOpen = 1;
        }
    }
    return FuncFail_Flag(ok, "Idea_Start");
}

int Idea_End() {
    if (!gIdeaOpen) return 0;
    return IdeaExit_Echo();
}

int IdeaExit_Echo() {
    if (!gIdeaOpen) return 0;
    HWND wnd = gIdeaWnd;
    // The handle is taken out of the global before the window goes, so IdeaPush_Release finds null
    // and draws nothing on a destroyed window.
    gIdeaWnd = nullptr;
    gIdeaPop.gPopPushDown = -1;
    DestroyWindow(wnd);
    // Cleared before the notification, because SendMessageA runs the main window's handler before
    // it returns and that handler should find the window closed.
    gIdeaOpen = 0;
    SendMessageA(gQivMainWnd, WM_COMMAND, IDEA_NOTIFY, 0);
    return 1;
}

int IdeaConfig_Save() {
    // Only the page "Veer" owns this setting. For another owner the tick still changes on screen,
    // but nothing is stored and 0 is returned.
    if (strcmp(gIdeaOwner, "Veer") != 0) return 0;
    return LoonConfig_Save(IDEA_KEY, gIdeaPop.gPopPush[0].On ? "Off" : "On");
}

// ---------------------------------------------------------------------------
// Drawing

void IdeaBack_Draw(HDC dc, int width, int height) {
    if (width < 30 || height < 50) return;
    DrawFourSolid_Bar(dc, 0, 0, width, height, IDEA_FACE);
    // For the window's 380 by 285 the frame ends at 359 and 240, which leaves a margin on the
    // right and below for the caption and borders included in the window size.
    int right = width - 21, bottom = height - 45;
    DrawFourLine_Rect(dc, 12, 13, right, bottom, IDEA_FRAME);
    // White lines inside the left and top edges and outside the right and bottom ones make the
    // grey frame look engraved.
    BaseDrawLine_Pen(dc, 13, 14, 13, bottom - 1, IDEA_WHITE);
    BaseDrawLine_Pen(dc, 13, 14, right - 1, 14, IDEA_WHITE);
    BaseDrawLine_Pen(dc, right + 1, 13, right + 1, bottom + 2, IDEA_WHITE);
    BaseDrawLine_Pen(dc, 12, bottom + 1, right + 2, bottom + 1, IDEA_WHITE);
}

void IdeaText_Draw(HDC dc) {
    for (const IdeaLine& line : kIdeaText) DupeChin11Text_Out(dc, 30, line.y, line.text, IDEA_BLACK);
}

int IdeaTickPush_Draw(HDC dc, int x, int y, int up, int on) {
    DrawFourSolid_Bar(dc, x, y, x + 12, y + 12, up ? IDEA_WHITE : IDEA_HOLLOW);
    BaseDrawLine_Pen(dc, x, y, x + 12, y, IDEA_FRAME);
    BaseDrawLine_Pen(dc, x, y, x, y + 12, IDEA_FRAME);
    BaseDrawLine_Pen(dc, x + 1, y + 1, x + 11, y + 1, IDEA_DARK);
    BaseDrawLine_Pen(dc, x + 1, y + 1, x + 1, y + 11, IDEA_DARK);
    BaseDrawLine_Pen(dc, x + 1, y + 11, x + 11, y + 11, IDEA_FACE);
    BaseDrawLine_Pen(dc, x + 11, y + 1, x + 11, y + 11, IDEA_FACE);
    if (on) {
        // The tick is seven upright strokes side by side, each shifted down by its entry: it falls
        // to the third stroke, then rises. With the box at 30, 212 and not pressed, the first
        // stroke starts at 33, 217 and the third at 35, 219. A pressed box moves the tick one
        // pixel right and down.
        static const int kDrop[7] = {2, 3, 4, 3, 2, 1, 0};
        int s = up ? 0 : 1;
        for (int k = 0; k < 7; k++) {
            int sx = x + 3 + k + s, sy = y + 3 + kDrop[k] + s;
            BaseDrawLine_Pen(dc, sx, sy, sx, sy + 3, IDEA_BLACK);
        }
    }
    return FuncFail_Flag(1, "IdeaTickPush_Draw");
}

int IdeaGrayPush_Draw(HDC dc, int left, int top, int right, int bottom, const char* label, int up, int on) {
    // An empty or reversed rectangle, or one left of or above the window, draws nothing and
    // returns 0.
    int ok = left >= 0 && left < right && top >= 0 && top < bottom;
    if (ok) {
        DrawFourPen_Bar(dc, left, top, right, bottom, IDEA_BLACK, IDEA_FACE);
        // Centres the label, taking the text as 11 high: between 206 and 231 it starts at y = 213.
        // A label 22 wide between 280 and 337 starts at x = 298.
        int x = (left + right - DupeChin11Text_Width(dc, label)) / 2 + 1, y = (top + bottom - 11) / 2;
        if (up) {
            BaseDrawLine_Pen(dc, left + 1, top + 1, right - 1, top + 1, IDEA_WHITE);
            BaseDrawLine_Pen(dc, left + 1, top + 1, left + 1, bottom - 1, IDEA_WHITE);
            BaseDrawLine_Pen(dc, left + 2, bottom - 2, right - 2, bottom - 2, IDEA_FRAME);
            BaseDrawLine_Pen(dc, right - 2, top + 2, right - 2, bottom - 2, IDEA_FRAME);
            BaseDrawLine_Pen(dc, left + 1, bottom - 1, right - 1, bottom - 1, IDEA_DARK);
            BaseDrawLine_Pen(dc, right - 1, top + 1, right - 1, bottom - 1, IDEA_DARK);
        } else {
            DrawFourLine_Rect(dc, left + 1, top + 1, right - 1, bottom - 1, IDEA_PRESSED);
            // The label moves with the face by one pixel, which makes the button look pushed in.
            x++, y++;
        }
        DupeChin11Text_Out(dc, x, y, label, IDEA_BLACK);
        if (on) {
            // Every second pixel is set, four pixels inside the edges, which gives a dotted frame.
            for (int px = left + 4; px <= right - 4; px += 2) {
                SetPixel(dc, px, top + 4, IDEA_BLACK);
                SetPixel(dc, px, bottom - 4, IDEA_BLACK);
            }
            for (int py = top + 4; py <= bottom - 4; py += 2) {
                SetPixel(dc, left + 4, py, IDEA_BLACK);
                SetPixel(dc, right - 4, py, IDEA_BLACK);
            }
        }
    }
    return FuncFail_Flag(ok, "IdeaGrayPush_Draw");
}

void IdeaPush_Draw(HDC dc, int entry, int up) {
    if (entry < 0 || entry > 1) return;
    WinPush& push = gIdeaPop.gPopPush[entry];
    // The state is stored with the drawing, so Up matches what the screen shows.
    push.Up = up;
    const InclusiveRect& r = push.Rect;
    if (entry == 0) {
        IdeaTickPush_Draw(dc, r.left, r.top, up, push.On);
        DupeChin11Text_Out(dc, r.left + 17, r.top + 1, "下次进入时不再显示此建议", IDEA_BLUE);
    } else {
        IdeaGrayPush_Draw(dc, r.left, r.top, r.left + 57, r.top + 25, "关闭", up, push.On);
    }
}

static void Idea_On_Paint(HWND wnd) {
    // BeginPaint also marks the area as painted; without it Windows would go on sending WM_PAINT.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    IdeaBack_Draw(dc, IDEA_WIDTH, IDEA_HEIGHT);
    IdeaText_Draw(dc);
    for (int i = 0; i < 2; i++) IdeaPush_Draw(dc, i, 1);
    EndPaint(wnd, &ps);
}

// ---------------------------------------------------------------------------
// Mouse

static int Idea_Find(int x, int y) {
    for (int i = 0; i < gIdeaPop.gPopPushCount; i++) {
        const WinPush& push = gIdeaPop.gPopPush[i];
        if (push.Enabled && DrawPointIn_Rect(push.Rect.left, push.Rect.top, push.Rect.right, push.Rect.bottom, x, y))
            return i;
    }
    return -1;
}

int IdeaPush_Press(HDC dc, int x, int y) {
    int entry = Idea_Find(x, y);
    // A press beside the buttons stores -1, which also clears an older press, so the following
    // release does nothing.
    gIdeaPop.gPopPushDown = entry;
    if (entry < 0) return 0;
    IdeaPush_Draw(dc, entry, 0);
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

// Carries out the remembered press without looking at the pointer: IdeaPush_Hover has already
// cancelled it if the pointer left the button.
int IdeaPush_Release() {
    int entry = gIdeaPop.gPopPushDown;
    gIdeaPop.gPopPushDown = -1;
    if (entry < 0 || gIdeaWnd == nullptr) return 0;
    // Toggled before the redraw, so the released box already shows its new state.
    if (entry == 0) gIdeaPop.gPopPush[0].On = !gIdeaPop.gPopPush[0].On;
    HDC dc = GetDC(gIdeaWnd);
    IdeaPush_Draw(dc, entry, 1);
    // The device context is given back before the last line, since IdeaExit_Echo destroys the
    // window and clears gIdeaWnd.
    ReleaseDC(gIdeaWnd, dc);
    PlayBack_Voice("IDW_BUUP");
    return entry == 0 ? IdeaConfig_Save() : IdeaExit_Echo();
}

void IdeaPush_Hover(HDC dc, int x, int y) {
    int entry = gIdeaPop.gPopPushDown;
    if (entry < 0) return;
    const InclusiveRect& r = gIdeaPop.gPopPush[entry].Rect;
    if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) return;
    IdeaPush_Draw(dc, entry, 1);
    // The press is dropped for good: moving back onto the button with the mouse still down does
    // not press it again.
    gIdeaPop.gPopPushDown = -1;
}

static void Idea_On_Mouse(HWND wnd, UINT message, int x, int y) {
    // Handled before GetDC, because the release may destroy wnd and would leave this function
    // holding its device context.
    if (message == WM_LBUTTONUP) {
        IdeaPush_Release();
        return;
    }
    HDC dc = GetDC(wnd);
    if (message == WM_MOUSEMOVE) {
        // Kept for WM_SETCURSOR, whose parameters carry no pointer position.
        gQivMousePos.x = x;
        gQivMousePos.y = y;
        IdeaPush_Hover(dc, x, y);
    } else {
        IdeaPush_Press(dc, x, y);
    }
    ReleaseDC(wnd, dc);
}

LRESULT IdeaWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: IdeaPush_Init(); return 0;
    case WM_PAINT: Idea_On_Paint(wnd); return 0;
    // Handled here instead of by DefWindowProcA, which would destroy the window without clearing
    // the globals or notifying the main window.
    case WM_CLOSE: IdeaExit_Echo(); return 0;
    case WM_SETCURSOR:
        SetCursor(Idea_Find(gQivMousePos.x, gQivMousePos.y) >= 0 ? gHostHandCursor
                                                                 : LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
        // A non-zero result stops further handling, which could replace the cursor just set.
        return 1;
    case WM_GETMINMAXINFO: {
        MINMAXINFO* info = (MINMAXINFO*)lParam;
        info->ptMaxSize = POINT{IDEA_WIDTH, IDEA_HEIGHT};
        info->ptMaxPosition = POINT{210, 157};
        // Equal smallest and largest sizes keep the window from being resized.
        info->ptMinTrackSize = POINT{IDEA_WIDTH, IDEA_HEIGHT};
        info->ptMaxTrackSize = POINT{IDEA_WIDTH, IDEA_HEIGHT};
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) IdeaExit_Echo();
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    // The casts to short keep the sign: left of the client area x arrives as 0xFFFF and must be
    // read as -1, not 65535. A double click counts as a press, because Windows sends it in place
    // of the second button-down.
    case WM_LBUTTONUP: Idea_On_Mouse(wnd, message, (short)LOWORD(lParam), (short)HIWORD(lParam)); return 0;
    case WM_CHAR:
    case WM_COMMAND:
    case WM_VSCROLL:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 0;
    default: return DefWindowProcA(wnd, message, wParam, lParam);
    }
}
