// The library maintenance screen: start, end, handlers, buttons and keys.
#include "screens/maintenance/keep_shell.h"

#include <cstdio>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/host_home.h"
#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "screens/maintenance/wave_window.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/drag_bar.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_util.h"
#include "library/gnaw_face.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_text.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "platform/win_ctrl.h"
#include "records/loon_config.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_drag.h"
#include "screens/maintenance/keep_list.h"
#include "screens/maintenance/keep_menu.h"
#include "screens/maintenance/keep_para.h"
#include "screens/maintenance/keep_play.h"

// Runs the library maintenance screen from start to end and turns the main window's messages into
// its actions. A press goes through KeepPush_Down, which notes the entry in gScreenPushDown, and
// then KeepPush_Up, which settles the looks and hands the entry to KeepPush_Act; shortcut keys
// feed the same pair. Looks and hit tests both read gScreenPush, so KeepPushTable_Ready has to
// fill it first. Actions that read the library pass KeepGnawWork_Sure before they start.
// Keep_Start loads the bitmaps and creates the scroll bar, and Keep_End releases them once the
// chosen library is back.
HBITMAP gKeepBackBmp = nullptr, gKeepSpriteBmp = nullptr;
// While this is set, Esc and the right button close the drag window instead of leaving the screen
// or cancelling a title edit.
int gKeepDragOpen = 0;

// 1 while the edit field's own notice already acted on the key (Esc
// cancelled the title edit), so the same key does not leave the screen.
static int gKeepKeyTaken = 0;

#define KEEP_BAR_ID 401
// This and the next are the Windows virtual key codes of Insert and Delete.
#define KEEP_KEY_INSERT 45
#define KEEP_KEY_DELETE 46

// ---------------------------------------------------------------------------
// Background, sprites and the library

void KeepBack_Paint(HDC dc) {
    if (gKeepBackBmp != nullptr) BaseDrawBmp_Out(dc, gKeepBackBmp, 0, 0);
}

void KeepBack_Restore(HDC dc, int left, int top, int right, int bottom) {
    // A rectangle with right below left or bottom below top is empty and draws nothing. Only the
    // left and top edges are clamped: left -5 becomes 0 while right stays as given.
    if (gKeepBackBmp == nullptr || left > right || top > bottom) return;
    int l = left < 0 ? 0 : left, t = top < 0 ? 0 : top;
    BaseDrawBmpPart_Out(dc, gKeepBackBmp, l, t, l, t, right, bottom);
}

void KeepSprite_Draw(HDC dc, int x, int y, int left, int top, int right, int bottom) {
    if (gKeepSpriteBmp != nullptr) BaseDrawBmpPart_Out(dc, gKeepSpriteBmp, x, y, left, top, right, bottom);
}

int KeepGnaw_Path(char* path) {
    // The name may come from a setting or a working table: only a bare
    // library name becomes a path.
    return BodyGnawPath_Take(gScreenGnawFile, path) && BaseFile_Exist(path);
}

// Returns 0 and says nothing when no store failure is recorded, so callers may use it after a
// failure of another kind. A null path names the library list's mark in "\Temp\" instead.
int KeepStoreFail_Say(const char* title, const char* path) {
    if (BaseStoreFail_Cause() == BASE_STORE_NONE) return 0;
    char mark[MAX_PATH];
    if (path == nullptr) path = LinkCurr_Dir(mark, "\\Temp\\", GNAW_FOOD_MARK_NAME);
    return BaseStoreFail_Say(title, path);
}

// The index of the radio that is on serves directly as the voice number; voice 1 is the answer
// when none is on.
int KeepVoice_Take() {
    for (int v = KEEP_PUSH_VOICE_MAIN; v <= KEEP_PUSH_VOICE_CHIN; v++)
        if (gScreenPush[v].On) return v;
    return 1;
}

// ---------------------------------------------------------------------------
// Module state and the button table

void KeepState_Init() {
    // -1 means that no library has been counted yet; Keep_On_SetCursor offers no title edit until
    // the count is 0 or more.
    gListOneCount = -1;
    gListOneTop = 0;
    gScreenPageX = 312;
    gScreenPageY = 117;
    gScreenPageRows = 4;
    gScreenSentCurr = 0;
    gPageLineCount = gPageLifeCount = 0;
    gPageLifeDown = -1;
    gScreenListX = 485;
    gScreenListY = 60;
    gListTwoCount = gListTwoTop = 0;
    gListTwoRows = 4;
    gListTwoCurr = gListTwoDown = -1;
    gKeepDragOpen = 0;
    gTapeOn = gTapeFrame = 0;
    gPlayClipBusy = 0;
    gScreenPushPage = 0;
    // Right and bottom belong to an InclusiveRect, so an empty one needs them below left and top;
    // all zeros would still hold the point 0,0.
    for (InclusiveRect& r : gScreenHitRect) r = {0, 0, -1, -1};
    KeepDragBar_Ready();
}

// The start state of one fixed button. The rows stand in the order of the button indexes, because
// KeepPushTable_Ready copies them by position. A radio with enabled 0 and on 1 is the chosen one,
// as KeepPush_Up leaves it.
struct KeepPushStart {
    InclusiveRect rect;
    int enabled;
    int on;
};

// clang-format off
static const KeepPushStart kKeepPush[KEEP_PUSH_MENU_FIRST] = {
    {{707, 535, 763, 560}, 1, 0}, {{290, 536, 333, 551}, 0, 1}, {{340, 536, 383, 551}, 1, 0},
    {{390, 536, 433, 551}, 1, 0}, {{593, 527, 624, 559}, 1, 1}, {{523, 527, 557, 558}, 1, 1},
    {{745, 41, 762, 58}, 1, 1},   {{226, 480, 251, 503}, 0, 1},
};
// clang-format on

void KeepPushTable_Ready() {
    // Every entry starts enabled, up and on; the two loops below then correct the fixed buttons
    // and menu rows, and entries beyond those keep these values.
    for (int i = 0; i < SCREEN_PUSH_MAX; i++) gScreenPush[i].Enabled = gScreenPush[i].Up = gScreenPush[i].On = 1;
    for (int i = 0; i < KEEP_PUSH_MENU_FIRST; i++) {
        gScreenPush[i].Rect = kKeepPush[i].rect;
        gScreenPush[i].Enabled = kKeepPush[i].enabled;
        gScreenPush[i].On = kKeepPush[i].on;
    }
    for (int i = KEEP_PUSH_MENU_FIRST; i <= KEEP_PUSH_MENU_LAST; i++) {
        int k = i - KEEP_PUSH_MENU_FIRST;
        // Rows are 22 apart: row 0 takes y 262 to 280 and row 1 takes 284 to 302, so the three
        // pixels between them belong to no row.
        gScreenPush[i].Rect = {130, 262 + 22 * k, 236, 280 + 22 * k};
        gScreenPush[i].On = 0;
    }
    gScreenPushFixed = KEEP_PUSH_FIXED;
    gScreenPushPage = 0;
    // Drawing and hit tests stop at this count, so the clip buttons after the fixed ones stay out
    // of reach until the count is raised.
    gScreenPushCount = KEEP_PUSH_FIXED;
    gScreenPushDown = -1;
}

// The bar is a child of the main window; its handle is what Keep_On_VScroll compares and what
// Keep_End destroys.
int KeepListBar_Create(HWND wnd) {
    gListOneBar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 782, 116, 14, 368, wnd,
                                  (void*)(intptr_t)KEEP_BAR_ID, gQivInstance, nullptr);
    return FuncFail_Flag(gListOneBar != nullptr, "KeepListBar_Create");
}

// ---------------------------------------------------------------------------
// Looks

static int KeepMenuRow_Draw(HDC dc, int index) {
    const ScreenPush& p = gScreenPush[index];
    int k = index - KEEP_PUSH_MENU_FIRST;
    // Disabled and on together mean an open menu row, one whose action is still under way;
    // disabled alone is the grey look.
    if (!p.Enabled && p.On) {
        // The open look reaches beyond the row's rectangle on the left.
        int x = index % 2 == 0 ? 530 : 662;
        // The open looks are 24 high but only 22 apart in the sprite, so neighbours would overlap
        // there: row 0 spans 138 to 162 and row 1 starts at 160. Even and odd rows therefore have
        // a column each. The second draw adds the small piece below the left corner.
        KeepSprite_Draw(dc, p.Rect.left - 17, p.Rect.top - 3, x, 138 + 22 * k, x + 130, 162 + 22 * k);
        KeepSprite_Draw(dc, p.Rect.left - 17, p.Rect.top + 22, x, 163 + 22 * k, x + 5, 168 + 22 * k);
        return 1;
    }
    // Disabled outranks pressed, and pressed outranks hover. Row 2 under the mouse has shift 132
    // and is taken from x 148 to 260, y 184 to 204.
    int shift = !p.Enabled ? 396 : !p.Up ? 264 : p.On ? 132 : 0;
    KeepSprite_Draw(dc, p.Rect.left - 3, p.Rect.top - 1, 16 + shift, 140 + 22 * k, 128 + shift, 160 + 22 * k);
    return 1;
}

int KeepPushOne_Draw(HDC dc, int index) {
    // The limit is the current count, so a clip button that is not on the present page is refused
    // rather than drawn from a stale entry.
    if (index < 0 || index >= gScreenPushCount) return FuncFail_Flag(0, "KeepPushOne_Draw");
    const ScreenPush& p = gScreenPush[index];
    int x = p.Rect.left, y = p.Rect.top;
    switch (index) {
        case KEEP_PUSH_LEAVE: {
            // For this button On means that the mouse is over it, not that it is chosen.
            int down = !p.Enabled ? 90 : !p.Up ? 60 : p.On ? 30 : 0;
            KeepSprite_Draw(dc, x, y, 70, 2 + down, 129, 30 + down);
            break;
        }
        case KEEP_PUSH_VOICE_MAIN:
        case KEEP_PUSH_VOICE_SECOND:
        case KEEP_PUSH_VOICE_CHIN: {
            // The four looks start at x 2 (on), 19 (on, pressed), 36 (off) and 53 (off, pressed).
            // Enabled plays no part, so the chosen radio is not greyed although it is disabled.
            int n = index - 1, right = (p.On ? 0 : 34) + (p.Up ? 0 : 17);
            KeepSprite_Draw(dc, x, y, 2 + right, 2 + 17 * n, 17 + right, 17 + 17 * n);
            break;
        }
        case KEEP_PUSH_TAPE: {
            // The tape frame picks the column and the button state the row: frame 3 while pressed
            // starts at x 372, y 39.
            int right = 36 * gTapeFrame, down = !p.Up ? 37 : !p.Enabled ? 74 : 0;
            KeepSprite_Draw(dc, x, y, 264 + right, 2 + down, 298 + right, 37 + down);
            break;
        }
        case KEEP_PUSH_READ: {
            // The playing look shows only for a sentence played on its own; during the tape the
            // tape button carries the motion. It outranks the disabled look, so a sounding clip
            // stays visible.
            int down = !p.Up ? 34 : (gPlayClipBusy && !gTapeOn) ? 68 : !p.Enabled ? 102 : 0;
            KeepSprite_Draw(dc, x, y, 225, 2 + down, 262, 34 + down);
            break;
        }
        case KEEP_PUSH_DRAG: {
            int down = !p.Up ? 19 : !p.Enabled ? 38 : 0;
            KeepSprite_Draw(dc, x, y, 131, 59 + down, 148, 76 + down);
            break;
        }
        case KEEP_PUSH_SPARE: break;
        default:
            if (index <= KEEP_PUSH_MENU_LAST) return KeepMenuRow_Draw(dc, index);
            return KeepPushWave_Draw(dc, index, p.Up);
    }
    return 1;
}

// Draws entry index with up set first.
static void KeepPushLook_Draw(HDC dc, int index, int up) {
    gScreenPush[index].Up = up;
    KeepPushOne_Draw(dc, index);
}

int KeepPushValid_Set(HDC dc, int index, int enabled) {
    if (index < 0 || index >= gScreenPushCount) return 0;
    // An unchanged state counts as success and draws nothing, so callers can repeat the check
    // freely without flicker.
    if (gScreenPush[index].Enabled == enabled) return 1;
    gScreenPush[index].Enabled = enabled;
    return KeepPushOne_Draw(dc, index);
}

int KeepPushMenu_Restore(HDC dc, int index) {
    if (index < KEEP_PUSH_MENU_FIRST || index > KEEP_PUSH_MENU_LAST) return 0;
    ScreenPush& p = gScreenPush[index];
    // The open look reaches beyond the row's rectangle, so the background has to come back before
    // the smaller closed look is drawn. For row 0 this restores x 113 to 243, y 259 to 283, and
    // then the small piece below. The test must precede the flag changes, which erase the open
    // state.
    if (!p.Enabled && p.On) {
        QivCurrBack_Restore(dc, p.Rect.left - 17, p.Rect.top - 3, p.Rect.left + 113, p.Rect.top + 21);
        QivCurrBack_Restore(dc, p.Rect.left - 17, p.Rect.top + 22, p.Rect.left - 12, p.Rect.top + 27);
    }
    p.Enabled = 1;
    p.On = 0;
    p.Up = 1;
    return KeepPushOne_Draw(dc, index);
}

// ---------------------------------------------------------------------------
// Press, release and hover

int KeepPush_Down(HWND wnd, HDC dc, int x, int y) {
    gScreenPushDown = -1;
    for (int i = 0; i < gScreenPushCount; i++) {
        const InclusiveRect& r = gScreenPush[i].Rect;
        if (gScreenPush[i].Enabled && DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) {
            gScreenPushDown = i;
            break;
        }
    }
    if (gScreenPushDown < 0) return 0;
    KeepPushLook_Draw(dc, gScreenPushDown, 0);
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

static int KeepPushRadio_Is(int index) { return index >= KEEP_PUSH_VOICE_MAIN && index <= KEEP_PUSH_VOICE_CHIN; }
static int KeepPushMenu_Is(int index) { return index >= KEEP_PUSH_MENU_FIRST && index <= KEEP_PUSH_MENU_LAST; }

// The buttons whose action reads the library under maintenance: all but
// leaving, the voice radios, the picker and the menu rows that make a new
// library, give the hint or delete the library.
static int KeepPushGnaw_Reads(int index) {
    return index == KEEP_PUSH_TAPE || index == KEEP_PUSH_READ || index >= KEEP_PUSH_FIXED ||
           (KeepPushMenu_Is(index) && index != KEEP_PUSH_MENU_BORN && index != KEEP_PUSH_MENU_DECK &&
            index != KEEP_PUSH_MENU_HINT && index != KEEP_PUSH_MENU_KILL);
}

// On 0 the caller must drop its action, as the library can no longer be worked on.
int KeepGnawWork_Sure(HDC dc) {
    char path[MAX_PATH];
    if (GnawJKname_Sure(gScreenGnawFile, path)) return 1;
    // The totals line drawn from the library as it is: none of the whole
    // file's figures stay.
    KeepBasePara_Show(dc);
    return 0;
}

// For use after a question or a file dialog, during which the library may have changed. The
// cheaper order matters too: if BodyLook_Held fails, the second check and its redraw are not run.
int KeepGnawAsked_Sure(HDC dc) { return BodyLook_Held() && KeepGnawWork_Sure(dc); }

// The action of a released entry.
static void KeepPush_Act(HWND wnd, HDC dc, int index) {
    // The check comes after KeepPush_Up has redrawn the button, so a refused action still leaves
    // it looking released.
    if (KeepPushGnaw_Reads(index) && !KeepGnawWork_Sure(dc)) return;
    if (index == KEEP_PUSH_LEAVE)
        QivScreen_End(wnd, dc, 1);
    else if (KeepPushRadio_Is(index))
        KeepVoicePush_Echo(dc);
    else if (index == KEEP_PUSH_TAPE)
        KeepTapePush_Echo(dc);
    else if (index == KEEP_PUSH_READ)
        KeepReadPush_Echo(dc);
    else if (index == KEEP_PUSH_DRAG)
        KeepDragWin_Open(dc);
    else if (KeepPushMenu_Is(index))
        KeepMenuPush_Echo(wnd, dc, index);
    else if (index >= KEEP_PUSH_FIXED)
        KeepReceWavePush_Echo(wnd, dc, index - KEEP_PUSH_FIXED);
}

int KeepPush_Up(HWND wnd, HDC dc) {
    int index = gScreenPushDown;
    if (index < 0 || index >= gScreenPushCount) return 0;
    PlayBack_Voice("IDW_BUUP");
    ScreenPush& p = gScreenPush[index];
    // The chosen radio is disabled and cannot be pressed, so this flip turns a radio on. It has to
    // precede the draw, which reads On.
    if (KeepPushRadio_Is(index)) p.On = !p.On;
    KeepPushLook_Draw(dc, index, 1);
    if (KeepPushRadio_Is(index) && p.On) {
        // A radio group: the chosen one cannot be pressed again.
        p.Enabled = 0;
        // If voice 1 was chosen and 2 is pressed, 2 ends on and disabled while 1 ends off and
        // enabled. This must be done before KeepPush_Act, whose voice action asks KeepVoice_Take
        // for the radio that is on.
        for (int v = KEEP_PUSH_VOICE_MAIN; v <= KEEP_PUSH_VOICE_CHIN; v++) {
            if (v == index || !gScreenPush[v].On) continue;
            gScreenPush[v].On = 0;
            gScreenPush[v].Enabled = 1;
            KeepPushOne_Draw(dc, v);
        }
        // The button under the mouse has just become disabled, so the hand is replaced at once
        // instead of at the next mouse move.
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    }
    if (gPlayClipBusy && (KeepPushRadio_Is(index) || KeepPushMenu_Is(index))) KeepPlay_Stop(dc);
    // Each menu row starts with the clip window and the sentence window closed, whichever of them
    // was open.
    if (KeepPushMenu_Is(index)) {
        if (gWaveOpen) Wave_End();
        KeepDupe_End();
    }
    KeepPush_Act(wnd, dc, index);
    gScreenPushDown = -1;
    return 1;
}

void KeepPush_Move(HDC dc, int x, int y) {
    // Sliding off a pressed button lets go of it: it is drawn up and forgotten, so the later
    // release starts no action.
    if (gScreenPushDown >= 0) {
        const InclusiveRect& r = gScreenPush[gScreenPushDown].Rect;
        if (!DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) {
            KeepPushLook_Draw(dc, gScreenPushDown, 1);
            gScreenPushDown = -1;
        }
        return;
    }
    for (int i = 0; i <= KEEP_PUSH_MENU_LAST; i++) {
        // Only these entries use On as a hover flag. For a radio it is the choice itself, which a
        // passing mouse must not change.
        if (i != KEEP_PUSH_LEAVE && !KeepPushMenu_Is(i)) continue;
        ScreenPush& p = gScreenPush[i];
        // An open menu row is disabled with On set; skipping it here keeps the hover code from
        // clearing its open look.
        if (!p.Enabled) continue;
        int over = DrawPointIn_Rect(p.Rect.left, p.Rect.top, p.Rect.right, p.Rect.bottom, x, y);
        if (p.On == over) continue;
        p.On = over;
        KeepPushOne_Draw(dc, i);
    }
}

int KeepPushKey_Down(HWND wnd, HDC dc, int index) {
    // The Up test ignores the automatic repeats of a held key, as the button is already down.
    if (index < 0 || index >= gScreenPushCount || !gScreenPush[index].Enabled || !gScreenPush[index].Up) return 0;
    gScreenPushDown = index;
    // The key goes the mouse's way with a point just inside the rectangle, so it gets the same
    // look and sound.
    return KeepPush_Down(wnd, dc, gScreenPush[index].Rect.left + 1, gScreenPush[index].Rect.top + 1);
}

int KeepPushKey_Up(HWND wnd, HDC dc, int index) {
    if (index < 0 || index >= gScreenPushCount || !gScreenPush[index].Enabled) return 0;
    gScreenPushDown = index;
    return KeepPush_Up(wnd, dc);
}

// ---------------------------------------------------------------------------
// Start and end

static void KeepTemp_Delete() {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\Temp\\", KEEP_LIST_NAME);
    FileExist_Delete(path);
    LinkCurr_Dir(path, "\\Temp\\", KEEP_GNAW_NAME);
    FileExist_Delete(path);
    LinkCurr_Dir(path, "", "VubSent.txt");
    FileExist_Delete(path);
}

static int KeepBitmaps_Free() {
    int ok = 1;
    if (gKeepBackBmp != nullptr) ok = DeleteObject(gKeepBackBmp) && ok;
    // DeleteObject stands before ok so that the second bitmap is deleted even when the first
    // deletion failed.
    if (gKeepSpriteBmp != nullptr) ok = DeleteObject(gKeepSpriteBmp) && ok;
    gKeepBackBmp = gKeepSpriteBmp = nullptr;
    return ok;
}

int Keep_Start(HWND wnd, HDC dc) {
    char path[MAX_PATH];
    // Without a usable chosen library the learner is told so, as on screens
    // 2 and 3; one damaged since it was chosen is said first (once a run).
    if (!GnawJKname_Sure(gBodyJKname, path)) return 0;
    // The second load may fail after the first succeeded; KeepBitmaps_Free skips null handles and
    // so releases just what was loaded.
    if (!BaseLoad_Bitmap(KEEP_BACK_BMP, &gKeepBackBmp) || !BaseLoad_Bitmap(KEEP_SPRITE_BMP, &gKeepSpriteBmp)) {
        KeepBitmaps_Free();
        return FuncFail_Flag(0, "Keep_Start");
    }
    KeepState_Init();
    KeepPushTable_Ready();
    KeepListBar_Create(wnd);
    // The name has to be set before the list is shown, because KeepGnaw_Path builds the library's
    // path from it.
    snprintf(gScreenGnawFile, sizeof gScreenGnawFile, "%s", gBodyJKname);
    HostScreenArea_Invalidate(wnd, 1);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    KeepListFirst_Show(dc);
    GnawFood_Sure(0);
    KeepGnawFood_Copy();
    LoonConfig_Save("[维护当前句库]", gScreenGnawFile);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    // Every action first looks that the library under maintenance is still
    // the one opened (frame/body_look.h); one the screen opens itself is
    // looked at from then on.
    BodyLook_Start(gScreenGnawFile, "句库制作");
    return FuncFail_Flag(1, "Keep_Start");
}

// The chosen library becomes the screen's library again. A chosen library
// whose file has gone (or none at all) cannot be opened: the screen then
// leaves without it rather than trapping the learner.
static int KeepGnawBack_Change(HDC dc) {
    if (BodyGnawName_Same(gScreenGnawFile, gBodyJKname)) return 1;
    char path[MAX_PATH];
    int usable = 0;
    GnawJKname_Ready(gBodyJKname, path, &usable);
    if (!usable) {
        // Only the name is put back and nothing is opened; the 1 lets Keep_End go on.
        snprintf(gScreenGnawFile, sizeof gScreenGnawFile, "%s", gBodyJKname);
        return 1;
    }
    return KeepGnawCurr_Change(dc, gBodyJKname);
}

int Keep_End(HWND wnd, HDC dc) {
    KeepEdit_Cancel(dc);
    KeepPlay_Stop(dc);
    // This stands before the releases below: if the change fails, the screen stays and still has
    // its bar, bitmaps and windows.
    if (!KeepGnawBack_Change(dc)) return FuncFail_Flag(0, "Keep_End");
    if (gListOneBar != nullptr) DestroyWindow(gListOneBar);
    gListOneBar = nullptr;
    DragBar_Hide(dc, 0);
    gKeepDragOpen = 0;
    // Pending painting is carried out now, while the background and sprite bitmaps still exist.
    UpdateWindow(wnd);
    KeepTemp_Delete();
    KeepBitmaps_Free();
    if (gWaveOpen) Wave_End();
    KeepDupe_End();
    PlayTemp_Delete();
    // With no entries left, a late press, release or draw finds no button to work on.
    gScreenPushCount = 0;
    return FuncFail_Flag(1, "Keep_End");
}

// ---------------------------------------------------------------------------
// The main window's messages

void Keep_On_Paint(HDC dc) {
    KeepCurrBookFace_Show(dc);
    for (int i = 0; i < gScreenPushCount; i++) KeepPushOne_Draw(dc, i);
    KeepTitleEng_Show(dc);
    KeepTitleChin_Show(dc);
    KeepBasePara_Show(dc);
    KeepFilePath_Show(dc);
    KeepListPage_Show(dc);
    if (gKeepDragOpen) {
        KeepDragFrame_Show(dc);
        KeepDragPage_Show(dc);
    }
    KeepVoiceName_Show(dc);
    KeepWaveRest_Show(dc);
    KeepEditFrame_Show(dc);
}

void Keep_On_Command(HWND wnd, HDC dc, int id) {
    switch (id) {
        case 202:
            KeepPushMenu_Restore(dc, KEEP_PUSH_MENU_WAVE);
            KeepWaveRest_Show(dc);
            break;
        // One window serves both inserting and editing, so gDupeInsert tells which menu row has to
        // be closed again.
        case 203: KeepPushMenu_Restore(dc, gDupeInsert ? KEEP_PUSH_MENU_INSE : KEEP_PUSH_MENU_EDIT); break;
        case PLAY_END_NOTIFY:
            // During the tape the read button has no playing look, so the end of a clip changes
            // nothing on it.
            if (!gTapeOn && (gPlayClipKind == PLAY_KIND_VOICE1 || gPlayClipKind == PLAY_KIND_VOICE3))
                KeepPushOne_Draw(dc, KEEP_PUSH_READ);
            break;
        case DRUM_NOTIFY_END:
            // Enter saves the title only while the library passes its check; otherwise the edit is
            // dropped. Either way the key is used up, while Esc counts as used only if
            // KeepEdit_Cancel returns nonzero.
            if (gDrumEditSlot[0].lastKey == DRUM_KEY_ENTER) {
                if (KeepGnawWork_Sure(dc))
                    KeepEdit_Save(dc);
                else
                    KeepEdit_Cancel(dc);
                gKeepKeyTaken = 1;
            } else if (gDrumEditSlot[0].lastKey == DRUM_KEY_ESC)
                gKeepKeyTaken = KeepEdit_Cancel(dc);
            break;
        case DRAG_NOTIFY_UP:
        case DRAG_NOTIFY_DOWN:
        case DRAG_NOTIFY_PAGE_UP:
        case DRAG_NOTIFY_PAGE_DOWN:
        case DRAG_NOTIFY_THUMB: KeepDragBar_Echo(dc, id); break;
        case 601:
            if (!gWaveOpen) break;
            KeepPushWavePage_Ready();
            KeepPushWavePage_Show(dc);
            break;
        case 702:
            KeepListPage_Fill(dc, gListOneTop);
            KeepListPage_Show(dc);
            // After an insert the current index may stand for another sentence, so whether it has
            // a clip is asked again.
            if (gDupeInsert) KeepReadPushSet_Valid(dc);
            // The totals line follows the recounted words and sentences.
            KeepBasePara_Show(dc);
            break;
        default: break;
    }
}

void Keep_On_LButtonDown(HWND wnd, HDC dc, int x, int y, int twice) {
    gPushHoldTick = gPushRepeatTick = 0;
    // A double click outside the edit places goes on as an ordinary press, so quick clicks on a
    // button are not lost.
    if (twice && KeepEdit_Click(dc, x, y)) return;
    // The drag window is asked first, then the buttons and last the list; the first to take the
    // press ends the search.
    if (KeepDragMouse_Down(wnd, dc, x, y)) return;
    if (KeepPush_Down(wnd, dc, x, y)) return;
    KeepListMouse_Down(x, y);
}

void Keep_On_LButtonUp(HWND wnd, HDC dc, int x, int y) {
    // The release goes to whoever holds the press: a button, then a line of the drag window, and
    // otherwise the list.
    if (gScreenPushDown >= 0) {
        KeepPush_Up(wnd, dc);
        return;
    }
    if (gListTwoDown >= 0) {
        KeepDragMouse_Up(wnd, dc, x, y);
        return;
    }
    KeepListMouse_Up(wnd, dc, x, y);
}

void Keep_On_RButtonDown(HWND wnd, HDC dc, int x, int y) {
    if (gKeepDragOpen)
        KeepDragWin_Close(wnd, dc);
    else
        KeepEdit_Cancel(dc);
}

void Keep_On_RButtonUp(HWND wnd, HDC dc, int x, int y) {}
void Keep_On_Char(HWND wnd, HDC dc, int character) {}

void Keep_On_MouseMove(HWND wnd, HDC dc, int x, int y, int keys) {
    SysMouseCursor_Show();
    KeepPush_Move(dc, x, y);
}

int Keep_On_SetCursor(HWND wnd, int x, int y) {
    int index = -1;
    int hand = 0;
    for (int i = 0; i < gScreenPushCount && !hand; i++) {
        const ScreenPush& p = gScreenPush[i];
        hand = p.Enabled && DrawPointIn_Rect(p.Rect.left, p.Rect.top, p.Rect.right, p.Rect.bottom, x, y);
    }
    // The hand is tried before the text cursor, so a button or list line wins where places
    // overlap. The index found is not used here, and 0 leaves the cursor to the caller.
    if (hand || KeepListLine_Find(x, y, &index) || (gKeepDragOpen && KeepDragLine_Find(x, y, &index))) {
        SetCursor(gHostHandCursor);
        return 1;
    }
    if (gListOneCount >= 0 && KeepEditRect_Find(x, y, &index)) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_IBEAM)));
        return 1;
    }
    return 0;
}

int KeepKey_Echo(HWND wnd, HDC dc, int key, int down) {
    if (KeepDragKey_Echo(wnd, dc, key, down)) return 1;
    if (down && (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT)) {
        // The key counts as handled even when the library check refuses the move.
        if (KeepGnawWork_Sure(dc)) KeepListKey_Move(dc, key);
        return 1;
    }
    // Ctrl+Insert works the delete row, Ctrl+Delete the clip editor's.
    int button = key == KEEP_KEY_INSERT ? KEEP_PUSH_MENU_DELE : key == KEEP_KEY_DELETE ? KEEP_PUSH_MENU_WAVE : -1;
    if (button >= 0) {
        if (down) {
            if (!gBaseCtrlUp) KeepPushKey_Down(wnd, dc, button);
        } else if (gScreenPushDown == button) {
            if (!gBaseCtrlUp)
                KeepPushKey_Up(wnd, dc, button);
            else {
                KeepPushLook_Draw(dc, button, 1);
                gScreenPushDown = -1;
            }
        }
        return 1;
    }
    // Ctrl+Shift+D acts on the release of D, so holding the key down does not repeat it.
    if (key == 'D' && !down && !gBaseCtrlUp && !gBaseShiftUp) {
        char path[MAX_PATH];
        if (KeepGnawWork_Sure(dc) && KeepGnaw_Path(path)) GnawTakeOutText_Echo(path);
        return 1;
    }
    return 0;
}

void Keep_On_Key(HWND wnd, HDC dc, int key, int down) {
    // The flag is read and cleared on every key message, so it swallows just the one that follows
    // the edit field's notice.
    int taken = gKeepKeyTaken;
    gKeepKeyTaken = 0;
    // While the title edit is active, Esc and Enter belong to it and must not close the drag
    // window or leave the screen.
    if (taken || (gDrumEditSlot[0].active && (key == VK_ESCAPE || key == VK_RETURN))) return;
    if (key == VK_ESCAPE && down) {
        if (gKeepDragOpen)
            KeepDragWin_Close(wnd, dc);
        else
            QivScreen_End(wnd, dc, 1);
        return;
    }
    KeepKey_Echo(wnd, dc, key, down);
}

void Keep_On_Timer(HWND wnd, HDC dc) {
    KeepTapeFrame_Step(dc);
    KeepTape_Timer(wnd, dc);
}

void Keep_On_VScroll(HWND wnd, HWND bar, HDC dc, int code, int position) {
    // A move of the bar lays out a page from the library.
    if (bar == gListOneBar && code != SB_ENDSCROLL && code != SB_THUMBPOSITION && KeepGnawWork_Sure(dc))
        KeepListBar_Scroll(bar, dc, code, position);
}
