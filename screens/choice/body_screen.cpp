// Library choice screen.
#include "screens/choice/body_screen.h"

#include <cstdio>
#include <cstring>

#include "screens/choice/body_head.h"
#include "frame/body_jkname.h"
#include "screens/choice/body_sure.h"
#include "screens/choice/body_panel.h"
#include "screens/choice/body_sort.h"
#include "frame/host_face.h"
#include "frame/host_frame.h"
#include "frame/host_home.h"
#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "screens/choice/body_edit.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_util.h"
#include "library/gnaw_food.h"
#include "library/play_voice.h"
#include "platform/win_ctrl.h"
#include "records/loon_config.h"

// Runs the library choice screen: it loads the bitmaps, sets up the shared list and button state,
// and passes mouse, key, scroll and command events on to the buttons and the two lists. Body_Start
// resets the state, makes buttons and scroll bars, builds the tables behind the lists and paints
// last; Body_End puts the home page's cover right before it frees anything. Button state lives in
// gScreenPush, and gScreenPushDown holds the index of the pressed button or -1. Mouse and Return
// key share that index, so a press begun by either is finished or dropped through the same field.
#define BODY_SUIT_KEY "[选课本册]"
#define BODY_HEAD_BAR_ID 401
#define BODY_SORT_BAR_ID 402
#define BODY_HIT_RECT_COUNT 6  // the rectangles this screen tests

HBITMAP gBodyBackBmp = nullptr;
HBITMAP gBodySpriteBmp = nullptr;

// A failed first load skips the second. Body_Start then calls BodyFree_Resource, which passes over
// handles that are still null.
int BodyLoad_Resource() {
    int ok = BaseLoad_Bitmap(BODY_BACK_BMP, &gBodyBackBmp) && BaseLoad_Bitmap(BODY_SPRITE_BMP, &gBodySpriteBmp);
    return FuncFail_Flag(ok, "BodyLoad_Resource");
}

// Deletes what BodyLoad_Resource loaded; 1 when both deletions succeed.
static int BodyFree_Resource() {
    int ok = 1;
    // DeleteObject stands left of the && so that it runs even when an earlier deletion has failed.
    if (gBodySpriteBmp != nullptr) ok = DeleteObject(gBodySpriteBmp) && ok;
    if (gBodyBackBmp != nullptr) ok = DeleteObject(gBodyBackBmp) && ok;
    // With both handles null again, a repeated call deletes nothing and returns 1.
    gBodySpriteBmp = gBodyBackBmp = nullptr;
    return ok;
}

int BodyState_Reset() {
    gListOneCount = gListOneTop = 0;
    gScreenPageRows = BODY_HEAD_ROWS;
    gListTwoCurr = 0;
    // -1 means that no title row is pressed. Body_On_LButtonUp tests for >= 0, so a 0 here would
    // pass for a press on the first row.
    gListOneDown = -1;
    gListTwoCount = gListTwoTop = 0;
    gListTwoRows = BODY_SORT_ROWS;
    gScreenSentCurr = 0;
    gPageLifeDown = -1;
    gListTwoArea = {127, 325, 333, 341};
    gScreenTextRect = {404, 147, 781, 163};
    gScreenPageX = 677;
    gScreenPageY = 117;
    gScreenGnawFile[0] = 0;
    gPageLifeCount = 0;
    // The hit rectangles serve an edit of developer tools only: empty,
    // no point lies in any of them.
    for (InclusiveRect& rect : gScreenHitRect) rect = {0, 0, -1, -1};
    return 1;
}

// *ticked is written even when the read fails, from whatever the buffer holds then. The comparison
// is case-sensitive: "off" ticks the filter.
int BodySuitConfig_Read(int* ticked) {
    char value[LOON_CONFIG_TEXT_LEN + 1] = "";
    int ok = LoonConfig_Read(BODY_SUIT_KEY, value);
    *ticked = strcmp(value, "Off") != 0;
    return FuncFail_Flag(ok, "BodySuitConfig_Read");
}

int BodySuitConfig_Save(int ticked) {
    return FuncFail_Flag(LoonConfig_Save(BODY_SUIT_KEY, ticked ? "On" : "Off"), "BodySuitConfig_Save");
}

int BodySuit_Ticked() { return gScreenPush[BODY_PUSH_CHECK].On != 0; }

// Must run before the first button is painted or hit-tested, because rectangles, looks and the
// button count are all set here.
int BodyPush_Ready() {
    for (ScreenPush& push : gScreenPush) push.Enabled = push.Up = push.On = 1;
    // The rectangles stand in the order of the BODY_PUSH_ enum, so a new button needs its entry at
    // the matching place.
    const InclusiveRect rects[BODY_PUSH_COUNT] = {
        {647, 535, 703, 560}, {707, 535, 763, 560}, {141, 523, 167, 553}, {385, 114, 427, 129}};
    for (int i = 0; i < BODY_PUSH_COUNT; i++) gScreenPush[i].Rect = rects[i];
    // On has two meanings: for confirm and cancel it says that the pointer is over the button, for
    // the check box that it is ticked.
    gScreenPush[BODY_PUSH_SURE].On = gScreenPush[BODY_PUSH_BACK].On = 0;
    int ticked = 1;
    BodySuitConfig_Read(&ticked);
    gScreenPush[BODY_PUSH_CHECK].On = ticked;
    gScreenPushCount = BODY_PUSH_COUNT;
    gScreenPushDown = -1;
    return 1;
}

// For a child window the menu argument of CreateWindowExA carries the control's id, hence the cast
// of id to a pointer.
static HWND BodyScroll_Make(HWND wnd, int x, int y, int height, int id) {
    return CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, x, y, 14, height, wnd,
                           (void*)(intptr_t)id, gQivInstance, nullptr);
}

// After a failure one of the two bars may still exist; BodyScroll_Free tests each handle by itself
// and so copes with that.
int BodyReady_Scroll(HWND wnd) {
    gListTwoBar = BodyScroll_Make(wnd, 337, 316, 188, BODY_SORT_BAR_ID);
    gListOneBar = BodyScroll_Make(wnd, 782, 104, 400, BODY_HEAD_BAR_ID);
    int ok = gListOneBar != nullptr && gListTwoBar != nullptr;
    if (ok) {
        ListScrollTop_Set();
        ListScrollTopTwo_Set();
    }
    return FuncFail_Flag(ok, "BodyReady_Scroll");
}

static void BodyScroll_Free() {
    if (gListOneBar != nullptr) DestroyWindow(gListOneBar);
    if (gListTwoBar != nullptr) DestroyWindow(gListTwoBar);
    gListOneBar = gListTwoBar = nullptr;
}

// The volume table is made anew by BodySortCreate_File at the next start, so deleting it loses
// nothing lasting.
static void BodyTable_Free() {
    char path[MAX_PATH];
    if (BodyHeadFile_Path(path)) FileExist_Delete(path);
    if (BodySortFile_Path(path)) FileExist_Delete(path);
}

// ---- buttons ----

static void BodySprite_Out(HDC dc, int x, int y, int left, int top, int right, int bottom) {
    BaseDrawBmpPart_Out(dc, gBodySpriteBmp, x, y, left, top, right, bottom);
}

// Picks one of four looks stacked 30 pixels apart in the sprite bitmap. Disabled wins over held,
// and held over pointed at. A held cancel button has left 267 and look 60, so the part from (267,
// 62) to (326, 90) is drawn.
void BodyPushSure_Paint(HDC dc, int index) {
    const ScreenPush& push = gScreenPush[index];
    int left = index == BODY_PUSH_SURE ? 206 : 267;
    int look = !push.Enabled ? 90 : !push.Up ? 60 : push.On ? 30 : 0;
    BodySprite_Out(dc, push.Rect.left, push.Rect.top, left, 2 + look, left + 59, 30 + look);
}

// Unlike confirm and cancel, held wins over disabled here, and there is no look for the pointer
// being over the button.
void BodyPushAnew_Paint(HDC dc) {
    const ScreenPush& push = gScreenPush[BODY_PUSH_ANEW];
    int look = !push.Up ? 35 : !push.Enabled ? 70 : 0;
    BodySprite_Out(dc, push.Rect.left - 2, push.Rect.top, 342, 2 + look, 373, 35 + look);
}

// Four looks lie side by side, 17 pixels apart: ticked, ticked and held, unticked, unticked and
// held. Unticked and held gives 34 + 17 = 51, so the part starts at x 53.
void BodyPushCheck_Paint(HDC dc) {
    const ScreenPush& push = gScreenPush[BODY_PUSH_CHECK];
    int look = (push.On ? 0 : 34) + (push.Up ? 0 : 17);
    BodySprite_Out(dc, push.Rect.left, push.Rect.top, 2 + look, 2, 17 + look, 17);
}

static void BodyPushLook_Paint(HDC dc, int index) {
    if (index == BODY_PUSH_ANEW)
        BodyPushAnew_Paint(dc);
    else if (index == BODY_PUSH_CHECK)
        BodyPushCheck_Paint(dc);
    else
        BodyPushSure_Paint(dc, index);
}

// Draws the button released even during a press. Up is put back afterwards, so the press itself
// goes on and its release still acts.
void BodyPush_Paint(HDC dc, int index) {
    ScreenPush& push = gScreenPush[index];
    int up = push.Up;
    push.Up = 1;
    BodyPushLook_Paint(dc, index);
    push.Up = up;
}

void BodyPushSure_Enable(HDC dc) {
    int enabled = BodyHeadCurr_Exist();
    if (enabled == gScreenPush[BODY_PUSH_SURE].Enabled) return;
    gScreenPush[BODY_PUSH_SURE].Enabled = enabled;
    BodyPushSure_Paint(dc, BODY_PUSH_SURE);
}

void BodyPushAnew_Enable(HDC dc, int enabled) {
    gScreenPush[BODY_PUSH_ANEW].Enabled = enabled;
    BodyPushAnew_Paint(dc);
}

void BodyMoreMark_Show(HDC dc, int x, int y, int up) {
    if (up)
        BodySprite_Out(dc, x, y, 328, 107, 341, 114);
    else
        BodySprite_Out(dc, x, y, 328, 116, 341, 123);
}

static int BodyPush_In(int index, int x, int y) {
    const InclusiveRect& r = gScreenPush[index].Rect;
    return DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y);
}

// Takes the first enabled button under the pointer. A disabled one is passed over, and the 0
// returned then lets Body_On_LButtonDown offer the click to the lists.
int BodyPush_Down(HDC dc, int x, int y) {
    gScreenPushDown = -1;
    for (int i = 0; i < gScreenPushCount; i++) {
        if (!gScreenPush[i].Enabled || !BodyPush_In(i, x, y)) continue;
        gScreenPushDown = i;
        gScreenPush[i].Up = 0;
        BodyPushLook_Paint(dc, i);
        PlayBack_Voice("IDW_BUDN");
        return 1;
    }
    return 0;
}

// While a button is held, only that button is looked at and the highlights of the others rest.
// Returns 0 just when the pointer is still inside the held button.
int BodyPush_Hover(HDC dc, int x, int y) {
    int held = gScreenPushDown;
    if (held >= 0) {
        if (BodyPush_In(held, x, y)) return 0;
        // Leaving a held button lets it go without its action.
        gScreenPush[held].Up = 1;
        BodyPushLook_Paint(dc, held);
        gScreenPushDown = -1;
        return 1;
    }
    // Confirm and cancel are the buttons with a pointed-at look, and this loop relies on their
    // being neighbours in the enum. Repainting only when On changes keeps mouse moves from
    // redrawing them again and again.
    for (int i = BODY_PUSH_SURE; i <= BODY_PUSH_BACK; i++) {
        int in = gScreenPush[i].Enabled && BodyPush_In(i, x, y);
        if (!gScreenPush[i].Enabled || in == gScreenPush[i].On) continue;
        gScreenPush[i].On = in;
        BodyPushSure_Paint(dc, i);
    }
    return 1;
}

// Finishes a press that BodyPush_Hover has not let go. The tick is turned before the repaint so
// that the new state is drawn, and is saved after it.
int BodyPush_Up(HWND wnd, HDC dc) {
    int held = gScreenPushDown;
    if (held < 0) return 0;
    PlayBack_Voice("IDW_BUUP");
    ScreenPush& push = gScreenPush[held];
    if (held == BODY_PUSH_CHECK) push.On = !push.On;
    push.Up = 1;
    BodyPushLook_Paint(dc, held);
    if (held == BODY_PUSH_CHECK) BodySuitConfig_Save(push.On);
    // The press is cleared before the action runs, because the action can end the screen and must
    // not leave a held button behind.
    gScreenPushDown = -1;
    switch (held) {
    case BODY_PUSH_SURE: BodyCurrGnaw_Sure(wnd, dc); break;
    case BODY_PUSH_BACK: QivScreen_End(wnd, dc, 1); break;
    case BODY_PUSH_ANEW: BodyAnewPush_Echo(wnd, dc); break;
    default: BodySuitPush_Echo(dc); break;
    }
    return 1;
}

int BodyPushKey_Down(HDC dc) {
    ScreenPush& push = gScreenPush[BODY_PUSH_SURE];
    // A key kept down sends repeated key-down messages; the second test stops them from repainting
    // and sounding again.
    if (!push.Enabled || gScreenPushDown == BODY_PUSH_SURE) return 0;
    gScreenPushDown = BODY_PUSH_SURE;
    push.Up = 0;
    BodyPushSure_Paint(dc, BODY_PUSH_SURE);
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

// Confirms only when the press is still pending. If the pointer moved outside the button in the
// meantime, BodyPush_Hover has let it go and the release of the key does nothing.
int BodyPushKey_Up(HWND wnd, HDC dc) {
    if (gScreenPushDown != BODY_PUSH_SURE) return 0;
    PlayBack_Voice("IDW_BUUP");
    gScreenPush[BODY_PUSH_SURE].Up = 1;
    BodyPushSure_Paint(dc, BODY_PUSH_SURE);
    gScreenPushDown = -1;
    BodyCurrGnaw_Sure(wnd, dc);
    return 1;
}

// ---- keys and scroll bars ----

int BodyKey_Execute(HWND wnd, HDC dc, int key, int down) {
    // Escape and the arrow and page keys act when pressed, F5 when released, and Return shows the
    // button held on the press and confirms on the release.
    switch (key) {
    case VK_ESCAPE: return down && QivScreen_End(wnd, dc, 1);
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        if (!down) return 0;
        // With Ctrl up the key moves through the titles, with Ctrl held through the volumes.
        return gBaseCtrlUp ? BodyHeadKey_Move(dc, key) : BodySortKey_Move(dc, key);
    case VK_RETURN:
        // While this edit slot is active, Return is kept from the confirm button.
        if (gDrumEditSlot[0].active) return 0;
        return down ? BodyPushKey_Down(dc) : BodyPushKey_Up(wnd, dc);
    case VK_F5: return !down && BodyAnewPush_Echo(wnd, dc);
    default: return 0;
    }
}

// The first visible item after a scroll-bar request; -1 for a code that
// moves nothing.
static int BodyScroll_Top(int top, int count, int rows, int code, int position) {
    // A page step is one row less than the page, so one row stays in view. With 9 items, 5 rows
    // and top 3, page down gives 7, and the next gives 11, which is held at 8. An empty list gives
    // -1 at first and then 0, so -1 comes back for unknown codes alone.
    switch (code) {
    case SB_LINEUP: top -= top > 0; break;
    case SB_LINEDOWN: top += top < count - 1; break;
    case SB_PAGEUP: top -= rows - 1; break;
    case SB_PAGEDOWN: top += rows - 1; break;
    case SB_THUMBTRACK: top = position; break;
    default: return -1;
    }
    if (top > count - 1) top = count - 1;
    return top < 0 ? 0 : top;
}

// Moves a list's first visible item as the bar asks and repaints the list
// when the bar's position changes.
static int BodyScroll_Move(HDC dc, int* top, int count, int rows, HWND bar, void (*paint)(HDC), int code,
                           int position) {
    int moved = BodyScroll_Top(*top, count, rows, code, position);
    // The bar keeps its old position during a drag until SetScrollPos is called, so repeated
    // tracking messages for one position cause a single repaint.
    if (moved < 0 || moved == GetScrollPos(bar, SB_CTL)) return 0;
    *top = moved;
    SetScrollPos(bar, SB_CTL, moved, TRUE);
    paint(dc);
    return 1;
}

int BodyHeadScroll_Move(HDC dc, int code, int position) {
    return BodyScroll_Move(dc, &gListOneTop, gListOneCount, BODY_HEAD_ROWS, gListOneBar, BodyHeadPage_Paint, code,
                           position);
}

// gScreenSentCurr is left alone, so the current volume can scroll out of view; BodySortLine_Show
// frames it again when its row returns.
int BodySortScroll_Move(HDC dc, int code, int position) {
    return BodyScroll_Move(dc, &gListTwoTop, gListTwoCount, BODY_SORT_ROWS, gListTwoBar, BodySortList_Paint, code,
                           position);
}

// ---- start and end ----

// Without a chosen library the first library of the list whose file
// exists is highlighted, with its cover.
static int BodyHighFirst_Take(HDC dc) {
    // A chosen library is taken over without testing its file or loading a cover. If the file is
    // gone, BodySortCurrGnaw_Take finds out later and makes BodySortList_Ready fail.
    if (gBodyJKname[0] != 0) {
        snprintf(gScreenGnawFile, sizeof gScreenGnawFile, "%s", gBodyJKname);
        return 1;
    }
    return BodyFoodFirst_Take(nullptr, gScreenGnawFile) && HostLoadBook_Face(dc, gScreenGnawFile);
}

void BodyLists_Paint(HDC dc) {
    BodySuitSortInfo_Paint(dc);
    BodySortList_Paint(dc);
    BodyHeadCurr_Paint(dc);
    BodyHeadPage_Paint(dc);
    BodyCurrGnawInfo_Paint(dc);
    BodyCurrGnawPath_Paint(dc);
}

int Body_Start(HWND wnd, HDC dc) {
    int ok = BodyLoad_Resource();
    if (ok) {
        BodyState_Reset();
        BodyPush_Ready();
        BodyReady_Scroll(wnd);
        HostScreenArea_Invalidate(wnd, 1);
        // The library list has to be in place here because the next two steps read its file.
        // BodyHighFirst_Take must in turn fill gScreenGnawFile before BodySortList_Ready looks up
        // that library's volume.
        GnawFood_Sure(0);
        BodyHighFirst_Take(dc);
        ok = BodySortList_Ready() && BodyHeadList_Ready();
    }
    if (ok) {
        // Writes the current volume's category into the table before the lists are painted from
        // it.
        BodySortCurrMust_Anew();
        BodyLists_Paint(dc);
        BodyPushSure_Enable(dc);
    } else {
        // What the start made goes again before the home page returns.
        BodyTable_Free();
        BodyScroll_Free();
        BodyFree_Resource();
    }
    return FuncFail_Flag(ok, "Body_Start");
}

// The home page's cover is the chosen library's again; without one (or
// with its file gone) the home page shows none. The picture is loaded even
// when the chosen library is the highlighted one: a highlight that moved
// within its volume kept the cover of another library of that volume.
static int BodyCover_Return(HDC dc) {
    char path[MAX_PATH];
    if (gBodyJKname[0] == 0 || !BodyGnawPath_Take(gBodyJKname, path) || !BaseFile_Exist(path))
        return HostCreateBook_Face(dc);
    // A picture that cannot be loaded is accepted when the highlighted library is the chosen one;
    // otherwise Body_End fails.
    return HostLoadBook_Face(dc, gBodyJKname) || BodyGnawName_Same(gScreenGnawFile, gBodyJKname);
}

int Body_End(HWND wnd, HDC dc) {
    BodyEdit_End(dc);
    // This step can fail, so it comes before any freeing: on failure the scroll bars, tables and
    // bitmaps are still there.
    if (!BodyCover_Return(dc)) return FuncFail_Flag(0, "Body_End");
    BodyScroll_Free();
    // Carries out pending painting now, while the tables and bitmaps that the painting reads still
    // exist.
    UpdateWindow(wnd);
    BodyTable_Free();
    return FuncFail_Flag(BodyFree_Resource(), "Body_End");
}

// ---- the handlers ----

void Body_On_Paint(HDC dc) {
    for (int i = 0; i < BODY_PUSH_COUNT; i++) BodyPush_Paint(dc, i);
    BodyLists_Paint(dc);
    BodyEditFrame_Paint(dc);
}

void Body_On_Command(HWND wnd, HDC dc, int id) {
    if (id == 302) BodyEditEnd_Echo(wnd, dc);
}

void Body_On_LButtonDown(HWND wnd, HDC dc, int x, int y, int twice) {
    // A double click that neither the titles nor the edit take falls through and counts as an
    // ordinary press, so fast clicks on a button are not lost.
    if (twice && (BodyHeadDouble_Click(wnd, dc, x, y) || BodyEditMouse_Down(dc, x, y))) return;
    if (BodyPush_Down(dc, x, y) || BodyHeadMouse_Down(dc, x, y)) return;
    BodySortMouse_Down(dc, x, y);
}

void Body_On_LButtonUp(HWND wnd, HDC dc, int x, int y) {
    // The release goes to whichever press is pending. BodySortMouse_Up is the last choice and
    // ignores the call itself when no volume row is pressed.
    if (gScreenPushDown >= 0)
        BodyPush_Up(wnd, dc);
    else if (gListOneDown >= 0)
        BodyHeadMouse_Up(dc, x, y);
    else
        BodySortMouse_Up(dc, x, y);
}

void Body_On_RButtonDown(HWND wnd, HDC dc, int x, int y) { BodyEdit_End(dc); }

void Body_On_RButtonUp(HWND wnd, HDC dc, int x, int y) {}

void Body_On_MouseMove(HWND wnd, HDC dc, int x, int y, int keys) {
    SysMouseCursor_Show();
    BodyPush_Hover(dc, x, y);
}

int Body_On_SetCursor(HWND wnd, int x, int y) {
    int row = -1, over = 0;
    for (int i = 0; i < gScreenPushCount && !over; i++) over = gScreenPush[i].Enabled && BodyPush_In(i, x, y);
    // BodySortLine_Find leaves out the current volume, so the hand does not appear over a row that
    // a click would not change.
    if (over || BodyHeadLine_Find(x, y, &row) || BodySortLine_Find(x, y, &row)) {
        SetCursor(gHostHandCursor);
        return 1;
    }
    for (int i = 0; i < BODY_HIT_RECT_COUNT; i++) {
        const InclusiveRect& r = gScreenHitRect[i];
        if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) {
            SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_IBEAM)));
            return 1;
        }
    }
    return 0;
}

// Windows asks for a cursor when the mouse moves, so after a wait cursor the right one has to be
// set here. The arrow is set by hand because Body_On_SetCursor sets nothing when it returns 0.
void BodyCursor_Refresh(HWND wnd) {
    int x = 0, y = 0;
    BaseGetCursor_Pos(&x, &y);
    gQivMousePos = {x, y};
    if (!Body_On_SetCursor(wnd, x, y)) SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
}

void Body_On_Key(HWND wnd, HDC dc, int key, int down) {
    // Brings the Shift and Ctrl state up to date first, since BodyKey_Execute chooses the list by
    // gBaseCtrlUp.
    BaseShiftCtrl_Sync();
    BodyKey_Execute(wnd, dc, key, down);
}

// Screen 1 owns no timer of its own.
void Body_On_Timer(HWND wnd, HDC dc) {}

void Body_On_VScroll(HWND wnd, HWND bar, HDC dc, int code, int position) {
    if (bar == gListOneBar)
        BodyHeadScroll_Move(dc, code, position);
    else if (bar == gListTwoBar)
        BodySortScroll_Move(dc, code, position);
}

void BodyBack_Paint(HDC dc) { BaseDrawBmp_Out(dc, gBodyBackBmp, 0, 0); }

// Source and target coordinates are the same because the background bitmap is as large as the
// window.
void BodyBack_Restore(HDC dc, int left, int top, int right, int bottom) {
    BaseDrawBmpPart_Out(dc, gBodyBackBmp, left, top, left, top, right, bottom);
}
