// Message routing: the frame is asked first, the current screen after it.
#include "app/qiv_window.h"

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "screens/choice/body_screen.h"
#include "frame/host_frame.h"
#include "frame/host_home.h"
#include "frame/host_start.h"
#include "frame/host_timer.h"
#include "frame/screen_slots.h"
#include "help/help_window.h"
#include "screens/dictation/idea_window.h"
#include "screens/dictation/yoke_window.h"
#include "screens/reading/dais_window.h"
#include "screens/reading/mean_window.h"
#include "screens/reading/mine_book.h"
#include "screens/maintenance/dupe_window.h"
#include "library/hooks_lib.h"
#include "screens/dictation/veer_shell.h"
#include "screens/maintenance/wave_window.h"
#include "screens/summary/mass_shell.h"
#include "screens/maintenance/cram_dialog.h"
#include "screens/maintenance/keep_drag.h"
#include "screens/maintenance/keep_menu.h"
#include "screens/maintenance/keep_shell.h"
#include "screens/maintenance/keep_tidy.h"
#include "screens/reading/feel_shell.h"
#include "core/base_sys.h"
#include "core/file/base_file.h"
#include "core/ui/book_progress.h"
#include "core/ui/drum_edit.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/hooks_mine.h"
#include "core/ui/hooks_ui.h"
#include "dictionary/book_dict.h"
#include "dictionary/dage_pack.h"
#include "dictionary/dage_seek.h"
#include "dictionary/hooks_dict.h"
#include "dictionary/hooks_know.h"
#include "platform/win_dialog.h"
#include "library/hooks_book.h"
#include "library/play_voice.h"
#include "frame/host_face.h"
#include "records/hooks_rec.h"
#include "records/hooks_study.h"
#include "records/loon_config.h"
#include "records/loon_whole.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_ruby.h"

// The one timer id that Qiv_On_Timer acts on.
#define QIV_TIMER_ID 20

// These wrappers bring the screens' handlers to the one signature the table needs. Body, Mass and
// Keep do without the command's high word.
static void VeerCommand(HWND w, HDC dc, int id, int high) { Veer_On_Command(w, dc, id, high); }
static void FeelCommand(HWND w, HDC dc, int id, int high) { Feel_On_Command(w, dc, id, high); }
static void BodyCommand(HWND w, HDC dc, int id, int) { Body_On_Command(w, dc, id); }
static void MassCommand(HWND w, HDC dc, int id, int) { Mass_On_Command(w, dc, id); }
static void KeepCommand(HWND w, HDC dc, int id, int) { Keep_On_Command(w, dc, id); }
// Drops the double-click flag, so on this screen the second press of a double click acts like a
// single one.
static void FeelLButtonDown(HWND w, HDC dc, int x, int y, int) { Feel_On_LButtonDown(w, dc, x, y); }

// The screens' handlers, copied into the frame's table at start-up.
static const ScreenHandlerSet gQivScreenRows[QIV_SCREEN_LAST + 1] = {
    {},
    {Body_Start, Body_End, Body_On_Paint, BodyCommand, Body_On_LButtonDown, Body_On_LButtonUp,
     Body_On_RButtonDown, Body_On_RButtonUp, Body_On_MouseMove, Body_On_SetCursor, nullptr, Body_On_Key,
     Body_On_Timer, Body_On_VScroll, BodyBack_Paint, BodyBack_Restore},
    {Veer_Start, Veer_End, Veer_On_Paint, VeerCommand, Veer_On_LButtonDown, Veer_On_LButtonUp,
     Veer_On_RButtonDown, Veer_On_RButtonUp, Veer_On_MouseMove, Veer_On_SetCursor, Veer_On_Char, Veer_On_Key,
     Veer_On_Timer, Veer_On_VScroll, VeerBack_Paint, VeerBack_Restore},
    {Feel_Start, Feel_End, Feel_On_Paint, FeelCommand, FeelLButtonDown, Feel_On_LButtonUp, Feel_On_RButtonDown,
     Feel_On_RButtonUp, Feel_On_MouseMove, Feel_On_SetCursor, Feel_On_Char, Feel_On_Key, Feel_On_Timer,
     Feel_On_VScroll, FeelBack_Paint, FeelBack_Restore},
    {Mass_Start, Mass_End, Mass_On_Paint, MassCommand, Mass_On_LButtonDown, Mass_On_LButtonUp,
     Mass_On_RButtonDown, Mass_On_RButtonUp, Mass_On_MouseMove, Mass_On_SetCursor, nullptr, Mass_On_Key,
     Mass_On_Timer, Mass_On_VScroll, MassBack_Paint, MassBack_Restore},
    {Keep_Start, Keep_End, Keep_On_Paint, KeepCommand, Keep_On_LButtonDown, Keep_On_LButtonUp,
     Keep_On_RButtonDown, Keep_On_RButtonUp, Keep_On_MouseMove, Keep_On_SetCursor, Keep_On_Char, Keep_On_Key,
     Keep_On_Timer, Keep_On_VScroll, KeepBack_Paint, KeepBack_Restore},
};

// These read the globals at the time of the call, not at installation. That matters because main
// installs the hooks before WinMain, when the main window does not exist yet.
static HWND QivMainWnd_Take() { return gQivMainWnd; }
static HBITMAP QivSprite_Take() { return gHostSpriteBmp; }
static HCURSOR QivHand_Take() { return gHostHandCursor; }
static const char* QivJKname_Take() { return gBodyJKname; }
static const char* QivWaveDragFile_Take() { return gWaveDragFile; }
// The knowledge-bank window's new bank name: the entry dialog as owner 211.
static int QivKnowCram_Run(HWND owner) {
    gCramDialogId = CRAM_OWNER_KNOW;
    return CramKnow_Run(owner);
}

// Runs once in main before WinMain: messages that arrive while the window is being created already
// go through these tables and hooks.
void QivHooks_Install() {
    // The row's index is the screen's number, so the order of gQivScreenRows must not change. Row
    // 0 is empty, with null handlers throughout.
    for (int screen = 0; screen <= QIV_SCREEN_LAST; screen++) gQivScreenSet[screen] = gQivScreenRows[screen];
    // Filled by position, so the order here must match the members of the set exactly. The flags
    // go in as addresses, which lets the frame read their current state at any time instead of a
    // copy from start-up.
    gQivWindowSet = {Help_Start,       HelpIfOpen_Exit, &gHelpOpen,  &gIdeaOpen,   Idea_End,
                     &gYokeOpen,       Yoke_End,        &gMeanOpen,  MeanCursor_Timer, &gDupeOpen,
                     &gCramEditOn,     Cram_Timer,      &gWaveOpen,  &gWaveDragReady,  Wave_Timer,
                     DaisTemp_SS,      WaveTemp_SS,     KeepTemp_SS, KeepDragBarPart_Paint,
                     KeepTidyCopyAll_Delete};
    HookMainWnd_Set(QivMainWnd_Take);
    HookCurrBack_Set(QivCurrBack_Restore);
    HookDragBarPart_Set(QivDragBarPart_Paint);
    HookPlayVoice_Set(PlayBack_Voice);
    HookHostSprite_Set(QivSprite_Take);
    HookHostHand_Set(QivHand_Take);
    HookBodyJKname_Set(QivJKname_Take);
    HookScreenSentCurr_Set(ScreenSentCurr_Take);
    HookBodyJKnameSave_Set(BodyJKname_Save);
    HookHostLoadBookFace_Set(HostLoadBook_Face);
    HookHostBookFaceHead_Set(HostBookFaceHead_Paint);
    LoonConfigHook_Install();
    HookBookDictWordVary_Set(BookDictWordVary_Take);
    HookDageStru_Set(DageStruData_Take);
    HookDageFindWord_Set(DageFindWordShot_Seek);
    HookBookRubyChin_Set(BookRubyChin_Take);
    HookLoreList_Set(BookRubyListName_Take, BookGoalPath_Take);
    HookStoreFail_Set(LoonStoreFail_Note);
    HookWaveDragFile_Set(QivWaveDragFile_Take);
    HookDictConfigSave_Set(LoonConfig_Save);
    HookDictJKname_Set(QivJKname_Take);
    HookDictHand_Set(QivHand_Take);
    HookKnowCram_Set(QivKnowCram_Run);
    HookCramEditFrame_Set(CramEditFrame_Draw);
    HookMineBook_Set({MineCreate_Book, MineBookName_Save, MineBookSort_Save, MinePeep_Read, MinePeep_Save,
                      MineBookFile_Path, MineFindMeet_Chin});
}

// ---- the handlers ----

static void Qiv_On_Create(HWND wnd) {
    int ok = Host_Start(wnd);
    // Posted rather than sent, so that command 101 is handled from the message loop, after
    // creation and the first paint are over. Nothing is posted when Host_Start fails.
    if (ok) PostMessageA(wnd, WM_COMMAND, 101, 0);
    FuncFail_Report(ok, "Qiv_On_Create");
}

static void Qiv_On_Destroy(HWND wnd) {
    HDC dc = GetDC(wnd);
    // The current screen ends before the frame does, while what Host_Start set up is still there,
    // and both run before the DC is released.
    QivScreen_End(wnd, dc, 0);
    int ok = Host_End(wnd);
    ReleaseDC(wnd, dc);
    // Posted whether or not Host_End succeeded; without it the loop in WinMain would go on after
    // the window is gone.
    PostQuitMessage(0);
    FuncFail_Report(ok, "Qiv_On_Destroy");
}

// Paints from back to front: the background, the frame, the current screen, then what lies over
// them. Changing the order would hide the earlier layers or bury the last one. BeginPaint also
// clears the update region, without which WM_PAINT would come again and again.
static void Qiv_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    QivCurrBack_Paint(dc);
    Host_On_Paint(dc);
    const ScreenHandlerSet* set = QivCurrScreen_Set();
    if (set != nullptr) set->Paint(dc);
    HostOver_Paint(dc);
    EndPaint(wnd, &ps);
}

static void Qiv_On_SetCursor(HWND wnd) {
    // WM_SETCURSOR carries no coordinates, so the place stored by the last Qiv_On_MouseMove is
    // used. The frame chooses first, then the screen, and the arrow is set only when neither did.
    int x = gQivMousePos.x, y = gQivMousePos.y;
    if (Host_On_SetCursor(wnd, x, y)) return;
    const ScreenHandlerSet* set = QivCurrScreen_Set();
    if (set != nullptr && set->SetCursor(wnd, x, y)) return;
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
}

static void Qiv_On_LButtonDown(HWND wnd, int twice, int x, int y) {
    HDC dc = GetDC(wnd);
    // Noted before the look at the library, so the button's state stays right even when the click
    // itself is dropped below.
    BaseMouseLeft_State(0, 1);
    // The order of the tests matters: when BodyLook_Sure answers 0, neither the frame nor the
    // screen sees the click. The screen gets it only when the frame did not take it.
    if (BodyLook_Sure(wnd, dc) && !Host_On_LButtonDown(wnd, dc, x, y, twice)) {
        // Fetched after the frame has had its turn, so the click goes to the screen that is
        // current at this moment.
        const ScreenHandlerSet* set = QivCurrScreen_Set();
        if (set != nullptr) set->LButtonDown(wnd, dc, x, y, twice);
    }
    ReleaseDC(wnd, dc);
}

static void Qiv_On_LButtonUp(HWND wnd, int x, int y) {
    HDC dc = GetDC(wnd);
    // The release is noted first for the same reason as the press: a dropped message must not
    // leave the button marked as down.
    BaseMouseLeft_State(0, 0);
    if (BodyLook_Sure(wnd, dc) && !Host_On_LButtonUp(wnd, dc, x, y)) {
        const ScreenHandlerSet* set = QivCurrScreen_Set();
        if (set != nullptr) set->LButtonUp(wnd, dc, x, y);
    }
    ReleaseDC(wnd, dc);
}

static void Qiv_On_MouseMove(HWND wnd, int x, int y, int keys) {
    HDC dc = GetDC(wnd);
    // Kept for Qiv_On_SetCursor, and stored before the handlers run.
    gQivMousePos = {x, y};
    BaseMouseLeft_State(1, 0);
    // Unlike a click, a move cannot be taken by the frame: its result is not used and the screen
    // hears of each move too. No look at the library is made here.
    Host_On_MouseMove(wnd, dc, x, y);
    const ScreenHandlerSet* set = QivCurrScreen_Set();
    if (set != nullptr) set->MouseMove(wnd, dc, x, y, keys);
    ReleaseDC(wnd, dc);
}

static void Qiv_On_RButtonDown(HWND wnd, int x, int y) {
    HDC dc = GetDC(wnd);
    if (BodyLook_Sure(wnd, dc)) {
        // The frame's result is not used, so the screen gets the right press as well.
        Host_On_RButtonDown(wnd, dc, x, y);
        const ScreenHandlerSet* set = QivCurrScreen_Set();
        if (set != nullptr) set->RButtonDown(wnd, dc, x, y);
    }
    ReleaseDC(wnd, dc);
}

static void Qiv_On_RButtonUp(HWND wnd, int x, int y) {
    HDC dc = GetDC(wnd);
    const ScreenHandlerSet* set = QivCurrScreen_Set();
    // The frame has no part in a right release. With no current screen the library is not looked
    // at either.
    if (set != nullptr && BodyLook_Sure(wnd, dc)) set->RButtonUp(wnd, dc, x, y);
    ReleaseDC(wnd, dc);
}

static void Qiv_On_Char(HWND wnd, int character) {
    HDC dc = GetDC(wnd);
    // Brought up to date before the look, so a refused character does not leave Shift and Ctrl
    // stale.
    BaseShiftCtrl_Sync();
    if (!BodyLook_Sure(wnd, dc)) {
        ReleaseDC(wnd, dc);
        return;
    }
    int handled = 0;
    int taken = Host_On_Char(wnd, dc, character, &handled);
    const ScreenHandlerSet* set = QivCurrScreen_Set();
    // The frame stops a character only when it both took and handled it: taken 1 with handled 0
    // still reaches the screen. Char is tested for null because the Body and Mass rows have none.
    if (!(taken && handled) && set != nullptr && set->Char != nullptr) set->Char(wnd, dc, character);
    ReleaseDC(wnd, dc);
}

static void Qiv_On_Key(HWND wnd, int key, int down) {
    HDC dc = GetDC(wnd);
    // Each press and release is recorded before the early return below; a missed release would
    // leave Shift or Ctrl held.
    BaseShiftCtrl_Key(key, down);
    if (!BodyLook_Sure(wnd, dc)) {
        ReleaseDC(wnd, dc);
        return;
    }
    int handled = 0;
    int taken = Host_On_Key(wnd, dc, key, down, &handled);
    const ScreenHandlerSet* set = QivCurrScreen_Set();
    // Same rule as in Qiv_On_Char, but Key needs no null test, since every row from 1 on has one.
    if (!(taken && handled) && set != nullptr) set->Key(wnd, dc, key, down);
    ReleaseDC(wnd, dc);
}

static void Qiv_On_Command(HWND wnd, int id, LPARAM lParam, int high) {
    HDC dc = GetDC(wnd);
    // The frame's own commands run without a look at the library; only one it declines goes on to
    // the progress display and then the screen.
    if (!Host_On_Command(wnd, dc, id)) {
        BookProgressPercent_Show(wnd, dc, id);
        const ScreenHandlerSet* set = QivCurrScreen_Set();
        if (set != nullptr && BodyLook_Sure(wnd, dc)) set->Command(wnd, dc, id, high);
    }
    ReleaseDC(wnd, dc);
}

// A screen's timer steps look at its library themselves (BodyLook_Step),
// only when a step would read or store the run. A box a step opens, the
// look's among them, is one the learner did not ask for.
static void Qiv_On_Timer(HWND wnd, UINT_PTR id) {
    // Timers with another id are ignored.
    if (id != QIV_TIMER_ID) return;
    HDC dc = GetDC(wnd);
    Host_On_Timer(wnd, dc);
    const ScreenHandlerSet* set = QivCurrScreen_Set();
    // The pair encloses just the screen's step; the frame's timer has run before it. An early
    // return between the two would leave the mark on.
    PlatBoxUnbidden_Begin();
    if (set != nullptr) set->Timer(wnd, dc);
    PlatBoxUnbidden_End();
    ReleaseDC(wnd, dc);
}

// A bar's move lays out or stores a page of the library. The bar sends it
// from inside its own handling of the click or drag, so a changed library
// ends the run by the notice, after the bar's message is over: ending the
// screen here would destroy the bar under its own call.
static void Qiv_On_VScroll(HWND wnd, HWND bar, int code, int position) {
    HDC dc = GetDC(wnd);
    const ScreenHandlerSet* set = QivCurrScreen_Set();
    // When BodyLook_Held answers 0 the bar's move is dropped.
    if (set != nullptr && BodyLook_Held()) set->VScroll(wnd, bar, dc, code, position);
    ReleaseDC(wnd, dc);
}

// The coordinates are unpacked for every message but mean something only for the mouse ones. They
// are signed: a low word of 0xFFFB gives x = -5, as can happen left of the window.
LRESULT QivWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_CREATE: Qiv_On_Create(wnd); return 0;
    case WM_DESTROY: Qiv_On_Destroy(wnd); return 0;
    case WM_PAINT: Qiv_On_Paint(wnd); return 0;
    // Leads through WM_DESTROY to Qiv_On_Destroy, which ends the screen and the frame and then the
    // loop.
    case WM_CLOSE: DestroyWindow(wnd); return 0;
    case WM_SETCURSOR: Qiv_On_SetCursor(wnd); return 0;
    case WM_KEYDOWN: Qiv_On_Key(wnd, (int)wParam, 1); return 0;
    case WM_KEYUP: Qiv_On_Key(wnd, (int)wParam, 0); return 0;
    case WM_CHAR: Qiv_On_Char(wnd, (int)wParam); return 0;
    case PLAT_WM_CHAR_LOST: DrumEditChar_Lost(0); return 0;
    case WM_COMMAND: Qiv_On_Command(wnd, LOWORD(wParam), lParam, HIWORD(wParam)); return 0;
    case WM_TIMER: Qiv_On_Timer(wnd, wParam); return 0;
    // The position travels in 16 bits; the cast to short keeps its sign, so 0xFFFF arrives as -1
    // and 32767 is the largest value.
    case WM_VSCROLL: Qiv_On_VScroll(wnd, (HWND)lParam, LOWORD(wParam), (short)HIWORD(wParam)); return 0;
    case WM_MOUSEMOVE: Qiv_On_MouseMove(wnd, x, y, (int)wParam); return 0;
    case WM_LBUTTONDOWN: Qiv_On_LButtonDown(wnd, 0, x, y); return 0;
    // Replaces the second WM_LBUTTONDOWN of a double click: the handlers see down with twice 0,
    // up, down with twice 1, up.
    case WM_LBUTTONDBLCLK: Qiv_On_LButtonDown(wnd, 1, x, y); return 0;
    case WM_LBUTTONUP: Qiv_On_LButtonUp(wnd, x, y); return 0;
    case WM_RBUTTONDOWN: Qiv_On_RButtonDown(wnd, x, y); return 0;
    case WM_RBUTTONUP: Qiv_On_RButtonUp(wnd, x, y); return 0;
    default: return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}
