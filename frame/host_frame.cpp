// Frame controls and screen switching.
#include "frame/host_frame.h"

#include <cstring>

#include "frame/bang_news.h"
#include "frame/body_jkname.h"
#include "frame/host_home.h"
#include "frame/host_start.h"
#include "frame/host_timer.h"
#include "frame/qiv_frame.h"
#include "library/dogs_jkname.h"
#include "library/gnaw_face.h"
#include "library/gnaw_upgrade.h"
#include "records/dawn_level.h"
#include "records/gate_window.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_yard.h"
#include "core/ui/base_draw.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/ui/drag_bar.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_chin.h"
#include "core/func.h"
#include "library/play_voice.h"
#include "records/loon_user.h"
#include "tools/book/tale.h"
#include "dictionary/dage_tool.h"
#include "frame/shop_window.h"
#include "frame/with_window.h"
#include "records/feat_window.h"
#include "tools/release/temp_prod.h"
#include "tools/release/temp_sale.h"

// Draws the frame's menu, system and roof buttons and the home page's buttons, and turns mouse,
// key and command messages into screen changes and windows. The three Ready functions of the frame
// fill the button tables, which drawing and hit tests then read. A press is remembered in
// gHostPushDown or gScreenPushDown, dropped if the pointer leaves the button, and acted on only at
// the release. Choosing a menu item ends the running screen and starts another; a roof item closes
// the open windows and opens its own.
WinPush gHostMenuPush[HOST_MENU_MAX];
int gHostMenuCount = HOST_MENU_COUNT;
int gHostMenuCurr = -1;
WinPush gHostSysPush[HOST_SYS_COUNT];
int gHostSysCount = HOST_SYS_COUNT;
WinPush gHostRoofPush[HOST_ROOF_MAX];
int gHostRoofCount = 0;
// One number for all three tables: menu items count from 0, system buttons from HOST_PUSH_SYS,
// roof items from HOST_PUSH_ROOF, and -1 means nothing is held. Code that decodes it tests the
// highest base first.
int gHostPushDown = -1;
ScreenPush gScreenPush[SCREEN_PUSH_MAX];
int gScreenPushCount = 0;
int gScreenPushDown = -1;
int gScreenPushFixed = 0, gScreenPushPage = 0;

#define HOST_ROOF_GREY RGB(128, 128, 128)

// Topics of the help window by current screen (home page first).
static const char* const gHostHelpTopic[] = {"首页", "选定课程", "逆向听写", "读来读去", "单词汇总", "句库制作"};

static void HostPush_Set(WinPush* push, int left, int top, int right, int bottom, int on) {
    *push = {};
    push->Rect = {left, top, right, bottom};
    push->Enabled = 1;
    push->Up = 1;
    push->On = on;
}

static int HostPush_In(const WinPush& push, int x, int y) {
    return DrawPointIn_Rect(push.Rect.left, push.Rect.top, push.Rect.right, push.Rect.bottom, x, y);
}

void HostMenuPush_Ready() {
    // Items lie 42 pixels apart and are 40 high with both edges counted: item 0 covers rows 202 to
    // 241, item 1 rows 244 to 283. The size matches the sprite part cut out in HostMenuPush_Show.
    for (int i = 0; i < HOST_MENU_MAX; i++) HostPush_Set(&gHostMenuPush[i], 6, 202 + 42 * i, 97, 241 + 42 * i, 0);
    gHostMenuCount = HOST_MENU_COUNT;
    gHostMenuCurr = -1;
}

void HostSysPush_Ready() {
    // Button 0 is the exit button, 1 minimizes and 2 closes; HostPush_Up and HostModal_Test rely
    // on these positions.
    HostPush_Set(&gHostSysPush[0], 14, 548, 84, 580, 1);
    HostPush_Set(&gHostSysPush[1], 760, 2, 776, 18, 1);
    HostPush_Set(&gHostSysPush[2], 779, 2, 795, 18, 1);
}

int HostRoofText_Take(char* list) {
    strcpy(list, HOST_ROOF_TEXT);
    return 1;
}

// Captions are four bytes each with one separator byte between them, so n captions take 5n - 1
// bytes. Five captions make 24 bytes, and (24 + 1) / 5 gives 5. The result is 0 for a list outside
// one to five captions.
int HostRoofCount_Take(int* count) {
    char list[32];
    HostRoofText_Take(list);
    int length = (int)strlen(list);
    *count = 0;
    if (length < 4 || length > 29) return 0;
    *count = (length + 1) / 5;
    return *count >= 1 && *count <= 5;
}

// Copies the four bytes at 5 * index and ends them, so caption needs room for five bytes. A bad
// index leaves it empty and returns 0.
int HostRoofItem_Take(int index, char* caption) {
    caption[0] = 0;
    int count = 0;
    if (!HostRoofCount_Take(&count) || index < 0 || index >= count) return 0;
    char list[32];
    HostRoofText_Take(list);
    memcpy(caption, list + 5 * index, 4);
    caption[4] = 0;
    return 1;
}

int HostRoofItem_Find(const char* caption, int* index) {
    *index = -1;
    char list[32];
    HostRoofText_Take(list);
    const char* at = strstr(list, caption);
    // A match counts only where a caption starts, at a multiple of 5; one that straddles two
    // captions is refused. A match at offset 10 is item 2.
    if (at == nullptr || strlen(caption) != 4 || (at - list) % 5 != 0) return 0;
    *index = (int)(at - list) / 5;
    return 1;
}

void HostRoofPush_Ready() {
    HostRoofCount_Take(&gHostRoofCount);
    // The row is aligned to the right: the last item starts at x 704 whatever the count. With five
    // items x0 is 704 - 176 = 528, and the last one ends at 740, left of the minimize button at
    // 760.
    int x0 = 704 - 44 * (gHostRoofCount - 1);
    for (int i = 0; i < HOST_ROOF_MAX; i++) HostPush_Set(&gHostRoofPush[i], x0 + 44 * i, 4, x0 + 44 * i + 36, 16, 1);
}

int HostMenuPush_Show(HDC dc, int item, int up) {
    // Callers may pass -1 for "no current item", as HostMenuPush_Up does from the home page; it is
    // refused here without drawing.
    if (item < 0 || item >= gHostMenuCount) return 0;
    WinPush& push = gHostMenuPush[item];
    push.Up = up;
    int shift = 0;
    // The looks lie side by side in the sprite sheet, 93 pixels apart, and the order of the tests
    // decides which wins: current, disabled, pressed, hovered, plain. A current item therefore
    // looks the same whether it is up or down.
    if (item == gHostMenuCurr)
        shift = 279;
    else if (!push.Enabled)
        shift = 372;
    else if (up == 0)
        shift = 186;
    else if (push.On == 1)
        shift = 93;
    return BaseDrawBmpPart_Out(dc, gHostSpriteBmp, push.Rect.left, push.Rect.top, 2 + shift, 2 + 42 * item,
                               93 + shift, 41 + 42 * item);
}

int HostSysPush_Show(HDC dc, int button, int up) {
    if (button < 0 || button >= gHostSysCount) return 0;
    WinPush& push = gHostSysPush[button];
    push.Up = up;
    if (button == 0) {
        // Pressed wins over disabled here, unlike in the menu.
        int shift = up == 0 ? 72 : (!push.Enabled ? 144 : 0);
        return BaseDrawBmpPart_Out(dc, gHostSpriteBmp, push.Rect.left, push.Rect.top, 467 + shift, 2, 537 + shift, 34);
    }
    // Buttons 1 and 2 are cut from columns 256 and 274, with the pressed look 18 rows lower. They
    // have no disabled look.
    int left = 256 + 18 * (button - 1), down = up == 0 ? 18 : 0;
    return BaseDrawBmpPart_Out(dc, gHostSpriteBmp, push.Rect.left, push.Rect.top, left, 436 + down, left + 16,
                               452 + down);
}

int HostRoofPush_Show(HDC dc, int item, int up) {
    char caption[5];
    if (item < 0 || item >= gHostRoofCount || !HostRoofItem_Take(item, caption)) return 0;
    WinPush& push = gHostRoofPush[item];
    push.Up = up;
    int down = up == 0 ? 14 : (!push.Enabled ? 28 : 0);
    int left = 292 + 13 * item;
    // The background is put back first, so that the new icon and caption do not land on the
    // earlier ones.
    QivCurrBack_Restore(dc, push.Rect.left, push.Rect.top, push.Rect.right, push.Rect.bottom);
    BaseDrawBmpPart_Out(dc, gHostSpriteBmp, push.Rect.left, push.Rect.top, left, 436 + down, left + 11, 448 + down);
    DupeChin11Text_Out(dc, push.Rect.left + 13, push.Rect.top + 1, caption,
                       push.Enabled ? RGB(0, 0, 0) : HOST_ROOF_GREY);
    return 1;
}

// Returns 0 and changes nothing when the caption is not in the roof list, so callers can name an
// item without knowing whether this list holds it.
int HostRoofItem_Enable(HDC dc, const char* caption, int enabled) {
    int index = -1;
    if (!HostRoofItem_Find(caption, &index) || index >= gHostRoofCount) return 0;
    gHostRoofPush[index].Enabled = enabled;
    return HostRoofPush_Show(dc, index, 1);
}

// True while the login window is open, no user file is set and the help item is enabled. Opening
// help disables that item, which lifts the state until command 208 enables it again.
int HostModal_Test() {
    int help = -1;
    HostRoofItem_Find("帮助", &help);
    return help >= 0 && gHostRoofPush[help].Enabled && gGateOpen && gLoonUserFile[0] == 0;
}

// Draws the held frame item in the look of up.
static void HostPushHeld_Show(HDC dc, int held, int up) {
    if (held >= HOST_PUSH_ROOF)
        HostRoofPush_Show(dc, held - HOST_PUSH_ROOF, up);
    else if (held >= HOST_PUSH_SYS)
        HostSysPush_Show(dc, held - HOST_PUSH_SYS, up);
    else if (held >= 0)
        HostMenuPush_Show(dc, held, up);
}

static const WinPush* HostPushHeld_Take(int held) {
    if (held >= HOST_PUSH_ROOF) return &gHostRoofPush[held - HOST_PUSH_ROOF];
    if (held >= HOST_PUSH_SYS) return &gHostSysPush[held - HOST_PUSH_SYS];
    return held >= 0 ? &gHostMenuPush[held] : nullptr;
}

// The first enabled item of a table under the point, or -1.
static int HostPushTable_Find(const WinPush* table, int count, int skip, int x, int y) {
    for (int i = 0; i < count; i++)
        if (i != skip && table[i].Enabled && HostPush_In(table[i], x, y)) return i;
    return -1;
}

// Finds what was pressed, shows it pressed and remembers it for HostPush_Up. The menu is closed to
// presses whenever the login window is open, modal or not, while system and roof buttons are shut
// off only in the modal state.
int HostPush_Down(HDC dc, int x, int y) {
    gHostPushDown = -1;
    if (HostModal_Test()) {
        if (HostPush_In(gHostSysPush[0], x, y)) gHostPushDown = HOST_PUSH_SYS;
    } else {
        int item = gGateOpen ? -1 : HostPushTable_Find(gHostMenuPush, gHostMenuCount, gHostMenuCurr, x, y);
        if (item >= 0) {
            gHostPushDown = item;
        } else if ((item = HostPushTable_Find(gHostSysPush, gHostSysCount, -1, x, y)) >= 0) {
            gHostPushDown = HOST_PUSH_SYS + item;
        } else if ((item = HostPushTable_Find(gHostRoofPush, gHostRoofCount, -1, x, y)) >= 0) {
            gHostPushDown = HOST_PUSH_ROOF + item;
        }
    }
    if (gHostPushDown >= 0) {
        HostPushHeld_Show(dc, gHostPushDown, 0);
        PlayBack_Voice("IDW_BUDN");
        return 1;
    }
    // A press that hits no frame button hands the focus back to the login window. The result is
    // still 0, so Host_On_LButtonDown goes on to its other handlers.
    if (gGateOpen) {
        SetFocus(gGateWnd);
        PlayBack_Voice("VubDing.wav");
    }
    return 0;
}

void HostPush_Hover(HDC dc, int x, int y) {
    for (int i = 0; i < gHostMenuCount; i++) {
        if (i == gHostMenuCurr) continue;
        WinPush& push = gHostMenuPush[i];
        int in = HostPush_In(push, x, y);
        // On remembers the last hover state, so an item is redrawn, and the sound played, only
        // when the pointer crosses its edge. Passing push.Up keeps a held item in its pressed
        // look.
        if (!in && push.On == 1) {
            push.On = 0;
            HostMenuPush_Show(dc, i, push.Up);
        } else if (in && push.On == 0) {
            push.On = 1;
            HostMenuPush_Show(dc, i, push.Up);
            PlayBack_Voice("IDW_MENU");
        }
    }
    const WinPush* held = HostPushHeld_Take(gHostPushDown);
    // Sliding off a held button cancels the press: with gHostPushDown at -1 the later release does
    // nothing.
    if (held != nullptr && !HostPush_In(*held, x, y)) {
        HostPushHeld_Show(dc, gHostPushDown, 1);
        gHostPushDown = -1;
    }
}

// In the modal state only the exit button can be pressed, so only it shows
// the hand.
int HostPush_Cursor(HWND wnd, int x, int y) {
    int hand;
    if (HostModal_Test()) {
        hand = HostPush_In(gHostSysPush[0], x, y);
    } else {
        int entry = -1;
        hand = (!gGateOpen && HostPushTable_Find(gHostMenuPush, gHostMenuCount, gHostMenuCurr, x, y) >= 0) ||
               HostPushTable_Find(gHostRoofPush, gHostRoofCount, -1, x, y) >= 0 || HostScreenPush_Find(x, y, &entry);
    }
    if (hand) SetCursor(gHostHandCursor);
    return hand;
}

int HostPush_Up(HWND wnd, HDC dc, int x, int y) {
    if (gHostPushDown < 0) return 0;
    int held = gHostPushDown;
    PlayBack_Voice("IDW_BUUP");
    if (held < HOST_PUSH_SYS) {
        // HostMenuPush_Up reads the item from gHostPushDown, so that must not be cleared before
        // this call. Once a screen has started, the login window is closed and its roof item
        // disabled; command 701 enables it again.
        if (HostMenuPush_Up(wnd, dc)) {
            if (gGateOpen) Gate_End();
            HostRoofItem_Enable(dc, "登录", 0);
        }
    } else if (held < HOST_PUSH_ROOF) {
        int button = held - HOST_PUSH_SYS;
        HostSysPush_Show(dc, button, 1);
        // Cleared before the message is sent, because SendMessageA returns only after WM_CLOSE has
        // been handled and nothing should count as held meanwhile.
        gHostPushDown = -1;
        if (button == 1) {
            if (IsWindowVisible(wnd)) ShowWindow(wnd, SW_MINIMIZE);
        } else {
            SendMessageA(wnd, WM_CLOSE, 0, 0);
        }
    } else {
        HostRoofPush_Up(wnd, dc, held - HOST_PUSH_ROOF);
    }
    gHostPushDown = -1;
    return 1;
}

int HostMenuPush_Up(HWND wnd, HDC dc) {
    int old = gHostMenuCurr, item = gHostPushDown;
    // The current item changes before the two redraws, since HostMenuPush_Show picks the look from
    // gHostMenuCurr: the old item turns plain and the new one current.
    gHostMenuCurr = item;
    gHostMenuPush[item].On = 0;
    HostMenuPush_Show(dc, old, 1);
    HostMenuPush_Show(dc, item, 1);
    // Items 1 and 2 work on a chosen library. Without one the learner is told to choose first, the
    // old item becomes current again and the running screen goes on, because nothing has been
    // ended yet.
    if (gBodyJKname[0] == 0 && (item == 1 || item == 2)) {
        BaseMessage_Show("[Lexamo]提示信息", "请先“选定课程”。");
        gHostMenuCurr = old;
        HostMenuPush_Show(dc, old, 1);
        HostMenuPush_Show(dc, item, 1);
        return 0;
    }
    QivScreen_End(wnd, dc, 0);
    // Screens are numbered one above their menu items: item 0 opens screen 1.
    gHostCurrScreen = item + 1;
    gHostMenuCurr = item;
    if (QivScreen_Start(wnd, dc, gHostCurrScreen)) return 1;
    // The old screen is already over, so a failed start falls back to the home page. The screen
    // number must be set before HostScreenPush_Ready, which makes no buttons for any other screen.
    gHostCurrScreen = QIV_SCREEN_HOME;
    gHostMenuCurr = -1;
    HostMenuPush_Show(dc, item, 1);
    HostScreenPush_Ready();
    BangNewsFirst_Init();
    HostWhole_Invalidate(wnd, 0);
    return 0;
}

int HostRoofPush_Up(HWND wnd, HDC dc, int item) {
    HostRoofPush_Show(dc, item, 1);
    // Every roof window is closed before the new one opens, so two of them are not opened side by
    // side from here.
    HostWindowAll_Close(wnd);
    char caption[5];
    HostRoofItem_Take(item, caption);
    int ok = 0;
    if (strcmp(caption, "帮助") == 0) {
        // Screens outside 1 to QIV_SCREEN_LAST use topic 0, the home page's.
        int screen = gHostCurrScreen >= 1 && gHostCurrScreen <= QIV_SCREEN_LAST ? gHostCurrScreen : 0;
        ok = gQivWindowSet.HelpStart(wnd, gHostHelpTopic[screen]);
        // Help, login, about and purchase are disabled once their window is open and enabled again
        // by commands 208, 701, 210 and 211. The results item is switched by commands 217 and 207
        // instead.
        if (ok) HostRoofItem_Enable(dc, caption, 0);
    } else if (strcmp(caption, "成绩") == 0) {
        ok = Feat_Start(wnd);
    } else if (strcmp(caption, "登录") == 0) {
        ok = Gate_Start(wnd);
        if (ok) HostRoofItem_Enable(dc, caption, 0);
    } else if (strcmp(caption, "关于") == 0) {
        ok = With_Start(wnd);
        if (ok) HostRoofItem_Enable(dc, caption, 0);
    } else if (strcmp(caption, "购买") == 0) {
        ok = Shop_Start(wnd);
        if (ok) HostRoofItem_Enable(dc, caption, 0);
    }
    FuncFail_Report(ok, "HostRoofPush_Up");
    return ok;
}

int HostWindowAll_Close(HWND wnd) {
    if (gGateOpen) Gate_End();
    if (gFeatOpen) Feat_End();
    gQivWindowSet.HelpIfOpenExit();
    if (gWithOpen) With_End();
    if (gShopOpen) Shop_End();
    gQivWindowSet.IdeaEnd();
    // Repaints at once whatever the closed windows left invalid, before another window opens over
    // it.
    UpdateWindow(wnd);
    return 1;
}

// F1 to F5 stand for roof items 0 to 4, on the home page only, with Ctrl and Shift up and when
// down is 0. F3 gives item 2, the login window.
int HostFunKey_Execute(HWND wnd, HDC dc, int key, int down) {
    if (gHostCurrScreen != QIV_SCREEN_HOME || down || !gBaseCtrlUp || !gBaseShiftUp) return 0;
    if (key < VK_F1 || key > VK_F5) return 0;
    // The order must match the captions in HOST_ROOF_TEXT, as the same index picks the flag here
    // and the item in HostRoofPush_Up. A window that is already open is left alone.
    const int* open[] = {gQivWindowSet.HelpOpen, &gFeatOpen, &gGateOpen, &gWithOpen, &gShopOpen};
    int item = key - VK_F1;
    if (*open[item]) return 0;
    return HostRoofPush_Up(wnd, dc, item);
}

// Ctrl+M: the developer hooks of every module, in their fixed order.
static void HostDevHook_Run() {
    if (!QivDevFlag_Take()) return;
    DogsDevUserFile_Take();
    QivDevFlag_Take();
    LoonTemp_SS();
    TaleTemp_SS();
    DawnTemp_SS();
    DageTemp_SS();
    gQivWindowSet.DaisTempSS();
    gQivWindowSet.WaveTempSS();
    GnawTemp_SS();
    gQivWindowSet.KeepTempSS();
}

int HostKey_Execute(HWND wnd, HDC dc, int key, int down) {
    // Needs Ctrl held, while HostFunKey_Execute needs it up, so Ctrl+Shift+F5 cannot also act as
    // plain F5.
    if (gHostCurrScreen != QIV_SCREEN_HOME || down || gBaseCtrlUp) return 0;
    if (key == 'M') {
        // The key counts as handled even when the developer flag is off and no hook runs.
        HostDevHook_Run();
        return 1;
    }
    if (!gBaseShiftUp && key == VK_F5) {
        TempCountSale_Data();
        return 1;
    }
    if (!gBaseShiftUp && key == VK_F6) {
        TempCountProd_Sale();
        return 1;
    }
    return 0;
}

// ---- home page buttons ----

int HostScreenPush_Ready() {
    // Away from the home page the count stays 0, so HostScreenPush_Find has nothing to hit.
    gScreenPushCount = 0;
    if (gHostCurrScreen != QIV_SCREEN_HOME) return 0;
    for (ScreenPush& push : gScreenPush) {
        push.Enabled = 1;
        push.Up = 1;
        push.On = 1;
    }
    // Entries 0 and 8 start disabled, and HostScreenPush_Find passes over disabled entries, so
    // they cannot be pressed.
    gScreenPush[0].Enabled = gScreenPush[0].On = 0;
    gScreenPush[8].Enabled = gScreenPush[8].On = 0;
    BangPushRect_Init();
    gScreenPushCount = HOST_HOME_PUSH_COUNT;
    gScreenPushDown = -1;
    return 1;
}

int HostScreenPush_Show(HDC dc, int entry, int up) {
    if (gHostCurrScreen != QIV_SCREEN_HOME || entry < 0 || entry >= gScreenPushCount) return 0;
    gScreenPush[entry].Up = up;
    // Only entries 1 to 3 are drawn as buttons; for the others just the Up state is kept and 0
    // returned.
    if (entry >= 1 && entry <= 3) return BangPush_Show(dc, entry, up);
    return 0;
}

static int HostScreenPush_In(int entry, int x, int y) {
    const InclusiveRect& r = gScreenPush[entry].Rect;
    return DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y);
}

int HostScreenPush_Find(int x, int y, int* entry) {
    *entry = -1;
    if (gHostCurrScreen != QIV_SCREEN_HOME) return 0;
    for (int i = 0; i < gScreenPushCount; i++)
        if (gScreenPush[i].Enabled && HostScreenPush_In(i, x, y)) {
            *entry = i;
            return 1;
        }
    return 0;
}

int HostScreenPush_Down(HDC dc, int x, int y) {
    if (gHostCurrScreen != QIV_SCREEN_HOME) return 0;
    gScreenPushDown = -1;
    int entry = -1;
    if (!HostScreenPush_Find(x, y, &entry)) return 0;
    gScreenPushDown = entry;
    HostScreenPush_Show(dc, entry, 0);
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int HostScreenPush_Hover(HDC dc, int x, int y) {
    if (gHostCurrScreen != QIV_SCREEN_HOME) return 0;
    // Only the three drawn buttons have a hover look. Their On starts at 1, so the first move
    // outside a button turns it off.
    for (int i = 1; i <= 3 && i < gScreenPushCount; i++) {
        int in = HostScreenPush_In(i, x, y);
        if (in && gScreenPush[i].On == 0) {
            gScreenPush[i].On = 1;
            HostScreenPush_Show(dc, i, 1);
        } else if (!in && gScreenPush[i].On == 1) {
            gScreenPush[i].On = 0;
            HostScreenPush_Show(dc, i, 1);
        }
    }
    if (gScreenPushDown >= 0 && !HostScreenPush_In(gScreenPushDown, x, y)) {
        HostScreenPush_Show(dc, gScreenPushDown, 1);
        gScreenPushDown = -1;
    }
    return 1;
}

int HostScreenPush_Up(HWND wnd, HDC dc) {
    if (gHostCurrScreen != QIV_SCREEN_HOME || gScreenPushDown < 0) return 0;
    int entry = gScreenPushDown;
    PlayBack_Voice("IDW_BUUP");
    HostScreenPush_Show(dc, entry, 1);
    // The pointer is still the hand from hovering; it becomes the arrow before BangPush_Echo acts
    // on the click.
    if (entry == 1 || entry == 2) SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    if (entry >= 1 && entry <= 3) BangPush_Echo(wnd, dc, entry);
    gScreenPushDown = -1;
    return 1;
}

// ---- the frame's handlers ----

int Host_On_LButtonDown(HWND wnd, HDC dc, int x, int y, int twice) {
    if (*gQivWindowSet.YokeOpen) gQivWindowSet.YokeEnd();
    if (twice && DrumEditClick_Start(dc, x, y, 0)) return 1;
    if (HostPush_Down(dc, x, y)) return 1;
    if (HostScreenPush_Down(dc, x, y)) return 1;
    if (DrumEditMouse_Down(dc, x, y, 0) == 1) return 1;
    return DragBarMouse_Down(dc, x, y) == 1;
}

int Host_On_LButtonUp(HWND wnd, HDC dc, int x, int y) {
    if (HostPush_Up(wnd, dc, x, y)) return 1;
    if (HostScreenPush_Up(wnd, dc)) return 1;
    if (DrumEditMouse_Up(dc, x, y, 0) > 0) return 1;
    return DragBarMouse_Up(wnd, dc, x, y) == 1;
}

void Host_On_MouseMove(HWND wnd, HDC dc, int x, int y) {
    if (gGateOpen) return;
    HostPush_Hover(dc, x, y);
    HostScreenPush_Hover(dc, x, y);
    DragBarMouse_Move(wnd, dc, x, y);
}

int Host_On_RButtonDown(HWND wnd, HDC dc, int x, int y) { return 0; }

int Host_On_SetCursor(HWND wnd, int x, int y) {
    // The order is that of the press, and evaluation stops at the first that claims the pointer,
    // so a later one cannot replace its cursor.
    return HostPush_Cursor(wnd, x, y) || DrumEditBeam_Show(x, y, 0) || DragBarPush_MouseIn(wnd, x, y) > 0;
}

int Host_On_Char(HWND wnd, HDC dc, int character, int* handled) {
    *handled = 0;
    return DrumEdit_Char(wnd, dc, character, 0, handled) ? 1 : 0;
}

int Host_On_Key(HWND wnd, HDC dc, int key, int down, int* handled) {
    *handled = 0;
    // Ctrl shortcuts come before the edit field, while the plain function keys get only what the
    // edit field did not handle. The result is 1 either way; handled tells whether the key was
    // used.
    if (HostKey_Execute(wnd, dc, key, down)) {
        *handled = 1;
        return 1;
    }
    DrumEdit_Key(wnd, dc, key, down, 0, handled);
    if (!*handled && HostFunKey_Execute(wnd, dc, key, down)) *handled = 1;
    return 1;
}

// The results button of the report card follows the study-results window.
static void HostFeatPush_Enable(HDC dc, int enabled) {
    HostRoofItem_Enable(dc, "成绩", enabled);
    // Entry 3 is touched only on the home page; HostScreenPush_Ready enables it anew whenever the
    // page's buttons are made.
    if (gHostCurrScreen != QIV_SCREEN_HOME) return;
    gScreenPush[3].Enabled = enabled;
    BangPush_Show(dc, 3, 1);
}

int Host_On_Command(HWND wnd, HDC dc, int id) {
    switch (id) {
    case 101:
    case 206: return HostStart_Command(wnd, dc, id);
    case 207: HostFeatPush_Enable(dc, 1); return 1;
    case 217: HostFeatPush_Enable(dc, 0); return 1;
    case 208: HostRoofItem_Enable(dc, "帮助", 1); return 1;
    case 210: HostRoofItem_Enable(dc, "关于", 1); return 1;
    case 211: HostRoofItem_Enable(dc, "购买", 1); return 1;
    case 216: UpdateWindow(wnd); return 1;
    case 701:
        // No menu item is current on the home page. HostScreenPush_Ready makes the buttons only if
        // gHostCurrScreen already names that page.
        gHostMenuCurr = -1;
        HostRoofItem_Enable(dc, "登录", 1);
        HostScreenPush_Ready();
        BangNewsFirst_Init();
        return 1;
    default: return 0;
    }
}

void Host_On_Paint(HDC dc) {
    // Everything is drawn in its released look, which also sets each Up back to 1. The frame parts
    // are painted on every screen, the rest only on the home page.
    for (int i = 0; i < gHostMenuCount; i++) HostMenuPush_Show(dc, i, 1);
    for (int i = 0; i < gHostSysCount; i++) HostSysPush_Show(dc, i, 1);
    for (int i = 0; i < gHostRoofCount; i++) HostRoofPush_Show(dc, i, 1);
    HostBanner_Paint(dc);
    HostSoftVers_Paint(dc);
    HostLogo_Paint(dc);
    if (gHostCurrScreen != QIV_SCREEN_HOME) return;
    HostBookFaceHead_Paint(dc);
    BangNews_Paint(dc);
    HostHint_Paint(dc);
    HostDevLabel_Show(dc);
}

// Edit fields and drag bars are painted by this separate call, so they can be drawn after the page
// they lie on.
void HostOver_Paint(HDC dc) {
    DrumEdit_Paint(dc, 0);
    DragBarAll_Paint(dc);
}
