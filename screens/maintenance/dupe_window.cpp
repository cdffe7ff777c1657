// The sentence editor window.
#include "screens/maintenance/dupe_window.h"

#include <cstdio>
#include <cstring>

#include "frame/body_look.h"
#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "frame/win_push.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_coor.h"
#include "core/text.h"
#include "core/text_tidy.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/play_voice.h"
#include "platform/win_ctrl.h"
#include "records/loon_config.h"
#include "screens/dictation/veer_temp.h"
#include "screens/maintenance/dupe_save.h"
#include "screens/maintenance/keep_shell.h"

// Runs the small window in which the learner edits one sentence or types a new one to insert. A
// two-record working table carries the data: record 1 keeps the text as it was, record 2 takes
// what is typed, and the save button is enabled by comparing the two. The edit box shows one
// language of record 2 at a time, and each change notification writes the box back into the table,
// so switching language needs no save first. Saving itself is handed to the functions of
// dupe_save, which read record 2. Opening, closing and the button code share the gDupe globals and
// the common gWinPush array.
int gDupeOpen = 0;
int gDupeInsert = 0;
// Set by a save that failed and cleared when an editor opens. While it is 1, closing by the
// learner asks first, and closing by the screen tells that the change was dropped.
int gDupeUnsaved = 0;
HWND gDupeWnd = nullptr, gDupeEditWnd = nullptr;

#define DUPE_COMMAND_READY 105
#define DUPE_ALL_PUSH 0x3Fu  // every entry takes part in the cursor rule
#define DUPE_OPEN_TITLE "[提示]句子编辑窗口打不开"

// The first field holds the English and the second the translation. Elsewhere a "which" of 0 or 1
// picks between them.
static const DataCharField kDupeTempField[] = {{"JZ", DUPE_TEXT_LEN}, {"YW", DUPE_TEXT_LEN}};

// An option of the learner's settings: "On" unless exactly "Off".
static int DupeOption_Read(const char* key) {
    char value[64] = "";
    LoonConfig_Read(key, value);
    return strcmp(value, "Off") != 0;
}

static void DupeOption_Save(const char* key, int on) { LoonConfig_Save(key, on ? "On" : "Off"); }

// ---------------------------------------------------------------------------
// The working table

int DupeTemp_Create() {
    // The two blank records must exist before any text is written, because DupeTempText_Write only
    // overwrites records in place. An insert starts from them as they are, with an empty text to
    // compare against.
    char path[MAX_PATH];
    int ok = VeerTemp_Create(DUPE_TEMP_NAME, kDupeTempField, 2) && VeerTemp_Path(DUPE_TEMP_NAME, path) &&
             DataAppendSome_Blank(path, 0, 2);
    return FuncFail_Flag(ok, "DupeTemp_Create");
}

int DupeTempText_Take(int record, int which, char* text) {
    // text needs room for DUPE_TEXT_LEN + 1 bytes. It is emptied first, so a caller that ignores a
    // result of 0 still holds a valid empty string.
    text[0] = 0;
    VeerTable table;
    if (record < 1 || record > 2 || !VeerTemp_Open(DUPE_TEMP_NAME, 0, DUPE_TEMP_RECORD_LEN, &table)) return 0;
    char bytes[DUPE_TEMP_RECORD_LEN + 1];
    int ok = VeerTempRecord_Read(&table, (DWORD)record - 1, bytes);
    VeerTemp_Close(&table);
    if (!ok) return 0;
    memcpy(text, bytes + (which ? DUPE_TEMP_YW_AT : DUPE_TEMP_JZ_AT), DUPE_TEXT_LEN);
    text[DUPE_TEXT_LEN] = 0;
    // The field is stored padded with blanks, so the padding is cut again here. Blanks typed at
    // the very end therefore do not count as a change in DupeSentIs_Change.
    TextTailBlank_Cut(text);
    return 1;
}

// Writes text, padded to 300, into the field of record (1 or 2).
static int DupeTempText_Write(int record, int which, const char* text) {
    VeerTable table;
    if (!VeerTemp_Open(DUPE_TEMP_NAME, 1, DUPE_TEMP_RECORD_LEN, &table)) return 0;
    char field[DUPE_TEXT_LEN + 1];
    snprintf(field, sizeof field, "%s", text);
    TextBlankTo_Len(field, DUPE_TEXT_LEN);
    // Records count from 1 but offsets from 0: for record 2 and which 1 the place is table.start +
    // 1 * table.length + DUPE_TEMP_YW_AT.
    DWORD at = table.start + (DWORD)(record - 1) * table.length + (which ? DUPE_TEMP_YW_AT : DUPE_TEMP_JZ_AT);
    int ok = (DWORD)record <= table.count && BaseFileWrite_BYTE(table.file, at, field, DUPE_TEXT_LEN);
    VeerTemp_Close(&table);
    return ok;
}

int DupeTemp_Ready(const char* file) {
    char path[MAX_PATH], temp[MAX_PATH];
    LinkCurr_Dir(path, "\\Sentence\\", file);
    DWORD count = 0;
    // gScreenSentCurr counts from 0 and the library's records from 1, so a current sentence of 4
    // is read as record 5. The range is checked against the count in the file, not against the
    // list on the screen.
    int ok = BaseFile_Exist(path) && VeerTemp_Path(DUPE_TEMP_NAME, temp) && BaseFile_Exist(temp) &&
             GnawReadRec_Num(path, "Sent", &count) && gScreenSentCurr >= 0 && (DWORD)gScreenSentCurr < count &&
             GnawReadOne_Sent(path, gScreenSentCurr + 1);
    // Both records get the same texts, so a freshly opened edit compares as unchanged.
    for (int record = 1; ok && record <= 2; record++)
        ok = DupeTempText_Write(record, 0, gGnawSentText) && DupeTempText_Write(record, 1, gGnawSentChin);
    return FuncFail_Flag(ok, "DupeTemp_Ready");
}

// The result also serves as the "which" of the working-table functions: 1 the translation, 0 the
// English.
int DupeLang_Take() { return gWinPush[DUPE_PUSH_CHIN].On ? 1 : 0; }

int DupeTempText_Load() {
    char text[DUPE_TEXT_LEN + 1];
    int ok = gDupeEditWnd != nullptr && DupeTempText_Take(2, DupeLang_Take(), text);
    // A multiline edit box sends no EN_CHANGE for text set this way, so loading does not run
    // DupeEdit_Change and write the text straight back.
    if (ok) SetWindowTextA(gDupeEditWnd, text);
    return FuncFail_Flag(ok, "DupeTempText_Load");
}

int DupeTempText_Save(int which) {
    char text[DUPE_TEXT_LEN + 1] = "";
    if (gDupeEditWnd == nullptr) return FuncFail_Flag(0, "DupeTempText_Save");
    GetWindowTextA(gDupeEditWnd, text, sizeof text);
    // Only the copy for the table is tidied; the box keeps what was typed. The language passed
    // must be the one now shown, or the text lands in the other field.
    if (which == 0)
        TextEnglLine_Tidy(text);
    else if (gWinPush[DUPE_PUSH_BLANK].On)
        TextChinBlank_Tidy(text);
    else
        TextChinLine_Tidy(text);
    return FuncFail_Flag(DupeTempText_Write(2, which, text), "DupeTempText_Save");
}

int DupeSentIs_Change(int* english, int* chinese) {
    *english = *chinese = 0;
    char a[DUPE_TEXT_LEN + 1], b[DUPE_TEXT_LEN + 1], c[DUPE_TEXT_LEN + 1], d[DUPE_TEXT_LEN + 1];
    int ok = DupeTempText_Take(1, 0, a) && DupeTempText_Take(2, 0, b) && DupeTempText_Take(1, 1, c) &&
             DupeTempText_Take(2, 1, d);
    if (ok) {
        *english = strcmp(a, b) != 0;
        *chinese = strcmp(c, d) != 0;
    }
    return FuncFail_Flag(ok, "DupeSentIs_Change");
}

// ---------------------------------------------------------------------------
// The buttons

int DupePush_Init() {
    WinPush_Init();
    // An insert starts in English whatever the stored option says, since it cannot be saved
    // without an English text. An edit starts in the language last chosen.
    int chinese = !gDupeInsert && !DupeOption_Read("[维护改句英文]");
    const InclusiveRect rects[DUPE_PUSH_COUNT] = {{33, 8, 73, 23},   {88, 8, 128, 23},  {157, 9, 219, 21},
                                                  {157, 9, 219, 21}, {287, 4, 338, 24}, {356, 4, 407, 24}};
    for (int i = 0; i < DUPE_PUSH_COUNT; i++) gWinPush[i].Rect = rects[i];
    // For the two language buttons Enabled is the opposite of On: the chosen language cannot be
    // chosen again, and exactly one is on.
    gWinPush[DUPE_PUSH_ENGL].On = !chinese;
    gWinPush[DUPE_PUSH_ENGL].Enabled = chinese;
    gWinPush[DUPE_PUSH_CHIN].On = chinese;
    gWinPush[DUPE_PUSH_CHIN].Enabled = !chinese;
    gWinPush[DUPE_PUSH_BLANK].On = DupeOption_Read("[维护改句滤空格]");
    gWinPush[DUPE_PUSH_BLANK].Enabled = chinese;
    gWinPush[DUPE_PUSH_AFTER].On = DupeOption_Read("[维护改句插本句后]");
    gWinPush[DUPE_PUSH_AFTER].Enabled = gDupeInsert && !chinese;
    gWinPush[DUPE_PUSH_SAVE].Enabled = 0;
    gWinPushDown = -1;
    return 1;
}

// Draws one toggle of the shared place in its look.
static void DupeToggle_Draw(HDC dc, int entry) {
    const WinPush& p = gWinPush[entry];
    int left = entry == DUPE_PUSH_BLANK ? 456 : 520;
    // The rows of the sprite step by 14: on and up 0, on and pressed 14, off and up 28, off and
    // pressed 28 + 14 = 42, disabled 56.
    int down = !p.Enabled ? 56 : (!p.On ? 28 : 0) + (!p.Up ? 14 : 0);
    KeepSprite_Draw(dc, p.Rect.left, p.Rect.top, left, 465 + down, left + 62, 477 + down);
}

int DupePush_Paint(HDC dc, int entry) {
    if (entry < 0 || entry >= DUPE_PUSH_COUNT) return 0;
    const WinPush& p = gWinPush[entry];
    int x = p.Rect.left, y = p.Rect.top;
    if (entry <= DUPE_PUSH_CHIN) {
        // The four looks lie side by side, 17 apart: on and up 0, on and pressed 17, off and up
        // 34, off and pressed 51.
        int right = (p.On ? 0 : 34) + (p.Up ? 0 : 17), top = entry == DUPE_PUSH_ENGL ? 53 : 70;
        KeepSprite_Draw(dc, x, y, 2 + right, top, 17 + right, top + 15);
    } else if (entry <= DUPE_PUSH_AFTER) {
        // The two toggles share a place: each shows only while the other is
        // disabled, the insert-after toggle last.
        if (!gWinPush[DUPE_PUSH_AFTER].Enabled) DupeToggle_Draw(dc, DUPE_PUSH_BLANK);
        // With both disabled, as when editing English, both are drawn and this one stays visible.
        // The two are not enabled together: one needs the translation shown, the other the
        // English.
        if (!gWinPush[DUPE_PUSH_BLANK].Enabled) DupeToggle_Draw(dc, DUPE_PUSH_AFTER);
    } else {
        int left = entry == DUPE_PUSH_SAVE ? 456 : 512, down = !p.Up ? 25 : !p.Enabled ? 50 : 0;
        KeepSprite_Draw(dc, x, y, left, 390 + down, left + 54, 413 + down);
    }
    return 1;
}

static int DupePushLang_Echo(HDC dc, int entry) {
    int other = entry == DUPE_PUSH_ENGL ? DUPE_PUSH_CHIN : DUPE_PUSH_ENGL;
    // DupePush_Up has already turned the clicked language on, so DupeLang_Take below is right only
    // once the other is off.
    gWinPush[other].On = 0;
    gWinPush[other].Enabled = 1;
    DupePush_Paint(dc, other);
    int chinese = DupeLang_Take();
    gWinPush[DUPE_PUSH_BLANK].Enabled = chinese;
    gWinPush[DUPE_PUSH_AFTER].Enabled = !chinese && gDupeInsert;
    // Painting either toggle redraws their shared place, so one call is enough, but both Enabled
    // values must be set before it.
    DupePush_Paint(dc, DUPE_PUSH_BLANK);
    DupeOption_Save("[维护改句英文]", !chinese);
    return DupeTempText_Load();
}

int DupePush_Up(HDC dc) {
    int entry = WinPushUp_Take();
    if (entry < 0 || entry >= DUPE_PUSH_COUNT) return 0;
    // The enabled language button is the one that is off, so this flip selects it. The save and
    // close buttons have no lasting state and are not flipped.
    if (entry <= DUPE_PUSH_AFTER) gWinPush[entry].On = !gWinPush[entry].On;
    if (entry <= DUPE_PUSH_CHIN) {
        gWinPush[entry].Enabled = 0;
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    }
    // The button is painted before its action, because saving or closing may destroy the window
    // that dc belongs to.
    DupePush_Paint(dc, entry);
    switch (entry) {
        case DUPE_PUSH_ENGL:
        case DUPE_PUSH_CHIN: return DupePushLang_Echo(dc, entry);
        // Only the option is stored here; the new rule is applied to the text at the next change
        // in the edit box.
        case DUPE_PUSH_BLANK: DupeOption_Save("[维护改句滤空格]", gWinPush[entry].On); return 1;
        case DUPE_PUSH_AFTER: DupeOption_Save("[维护改句插本句后]", gWinPush[entry].On); return 1;
        case DUPE_PUSH_SAVE:
            // An edit of a library replaced, cut or removed since the screen
            // opened is stored nowhere: the screen's run ends.
            if (!BodyLook_Held()) return 0;
            return gDupeInsert ? DupeSentInseSave_Echo(gScreenGnawFile, gScreenSentCurr)
                               : DupeSentEditSave_Echo(gScreenGnawFile, gScreenSentCurr);
        default: return DupeClose_Echo();
    }
}

int DupeEdit_Change() {
    int english = 0, chinese = 0;
    DupeTempText_Save(DupeLang_Take());
    DupeSentIs_Change(&english, &chinese);
    // Record 1 is blank for an insert, so english means that some English was typed; a translation
    // alone does not enable the save. Typing a text back to its old form disables the button
    // again.
    int valid = gDupeInsert ? english : (english || chinese);
    HDC dc = GetDC(gDupeWnd);
    WinPushEnable_Set(dc, DUPE_PUSH_SAVE, valid, DupePush_Paint);
    ReleaseDC(gDupeWnd, dc);
    return 1;
}

// ---------------------------------------------------------------------------
// Opening and closing

int KeepDupe_Start(HWND parent, int x, int y, int mode) {
    char path[MAX_PATH];
    // A library without sentences has no current sentence to be in range, so it is let through for
    // an insert only. With a count of 0 and another mode, the test 0 >= 0 below refuses.
    int empty = gListOneCount == 0 && gScreenSentCurr == 0 && mode == 0;
    if (gDupeOpen || !KeepGnaw_Path(path) || (!empty && (gScreenSentCurr < 0 || gScreenSentCurr >= gListOneCount)))
        return 0;
    // Must be set before the window is created: WM_CREATE runs inside CreateWindowExA, and
    // DupePush_Init reads it there.
    gDupeInsert = mode == 0;
    SysMainToScreen_Coor(&x, &y);
    HWND wnd = CreateWindowExA(0, "DupeWindow", gDupeInsert ? "[Lexamo]编辑插入的句子" : "[Lexamo]编辑句子",
                               WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, x, y,
                               DUPE_WIDTH, DUPE_HEIGHT, parent, nullptr, gQivInstance, nullptr);
    if (wnd == nullptr) return FuncFail_Flag(0, "KeepDupe_Start");
    gDupeWnd = wnd;
    PlayBack_Voice("VubWind.wav");
    gDupeOpen = 1;
    gDupeUnsaved = 0;
    return FuncFail_Flag(1, "KeepDupe_Start");
}

int KeepDupe_End() {
    if (!gDupeOpen) return 0;
    int unsaved = gDupeUnsaved;
    DupeExit_Echo();
    // The screen closes the editor without asking: a change its last save
    // could not store goes with it, and the learner is told so.
    if (unsaved) BaseMessage_Show("[提示]内容没有保存", "句子编辑窗口已关闭，刚才没能保存的修改已丢弃。");
    return 1;
}

int DupeClose_Echo() {
    // The question comes only after a failed save; a change the learner never tried to save is
    // dropped without asking.
    if (gDupeUnsaved && !BaseMessageYesNo_Ask("[提示]内容没有保存", "刚才的修改没能保存，仍要关闭吗？")) {
        if (gDupeEditWnd != nullptr) SetFocus(gDupeEditWnd);
        return 0;
    }
    return DupeExit_Echo();
}

int DupeExit_Echo() {
    char path[MAX_PATH];
    if (VeerTemp_Path(DUPE_TEMP_NAME, path)) FileExist_Delete(path);
    HWND wnd = gDupeWnd, edit = gDupeEditWnd;
    // The globals are cleared before the windows are destroyed, so code that runs during the
    // destruction finds no handle to use.
    gDupeWnd = gDupeEditWnd = nullptr;
    if (edit != nullptr) DestroyWindow(edit);
    if (wnd != nullptr) DestroyWindow(wnd);
    // SendMessageA returns only after the main window has handled the command, so the editor must
    // already count as closed when it is sent.
    gDupeOpen = 0;
    SendMessageA(gQivMainWnd, WM_COMMAND, 203, 0);
    PlayBack_Voice("VubWind.wav");
    return 1;
}

// ---------------------------------------------------------------------------
// The window's messages

static LRESULT Dupe_On_Create(HWND wnd) {
    gDupeWnd = wnd;
    DupePush_Init();
    gDupeEditWnd = CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
                                   5, 33, 433, 100, wnd, (void*)(intptr_t)DUPE_EDIT_ID, gQivInstance, nullptr);
    // Returning -1 from WM_CREATE makes CreateWindowExA destroy the window and return null, which
    // KeepDupe_Start reports as a failure.
    if (gDupeEditWnd == nullptr) return -1;
    SendMessageA(gDupeEditWnd, EM_LIMITTEXT, DUPE_TEXT_LEN, 0);
    // Posted, not sent, so that the table is built after KeepDupe_Start has set gDupeOpen. A
    // failure that closed the editor during creation would otherwise be followed by marking it
    // open.
    PostMessageA(wnd, WM_COMMAND, DUPE_COMMAND_READY, 0);
    return 0;
}

static void Dupe_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    KeepSprite_Draw(dc, 0, 0, 2, 390, 452, 558);
    for (int i = 0; i <= DUPE_PUSH_SAVE; i++) {
        gWinPush[i].Up = 1;
        DupePush_Paint(dc, i);
    }
    EndPaint(wnd, &ps);
    // The window itself ignores keys, so the focus is handed to the edit box.
    if (gDupeEditWnd != nullptr) SetFocus(gDupeEditWnd);
}

static void Dupe_On_Ready(HWND wnd) {
    // Paints the window now, before the file work below can delay it.
    UpdateWindow(wnd);
    // Older store failures are forgotten, so that a message below speaks of this opening.
    BaseStoreFail_Clear();
    // An insert skips DupeTemp_Ready and so keeps both records blank.
    if (DupeTemp_Create() && (gDupeInsert || DupeTemp_Ready(gScreenGnawFile)) && DupeTempText_Load()) return;
    // Without its working table the editor could save nothing: it says so
    // and closes, rather than stand open with a save that never enables.
    char temp[MAX_PATH];
    if (!VeerTemp_Path(DUPE_TEMP_NAME, temp) || !KeepStoreFail_Say(DUPE_OPEN_TITLE, temp))
        BaseMessage_Show(DUPE_OPEN_TITLE, "句子编辑窗口的工作表无法建立，不能编辑句子。");
    DupeExit_Echo();
}

static void Dupe_On_Command(HWND wnd, WPARAM wParam) {
    int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == DUPE_COMMAND_READY && code == 0) {
        Dupe_On_Ready(wnd);
    } else if (id == DUPE_EDIT_ID) {
        if (code == EN_CHANGE) DupeEdit_Change();
        if (code == EN_MAXTEXT) PlayBack_Voice("VubDing.wav");
    }
}

static void Dupe_On_MinMax(MINMAXINFO* info) {
    info->ptMaxSize = POINT{DUPE_WIDTH, DUPE_HEIGHT};
    info->ptMaxPosition = POINT{(800 - DUPE_WIDTH) / 2, (600 - DUPE_HEIGHT) / 2};
    // Equal smallest and largest sizes keep the window from being resized, although its style has
    // a sizing frame.
    info->ptMinTrackSize = POINT{DUPE_WIDTH, DUPE_HEIGHT};
    info->ptMaxTrackSize = POINT{DUPE_WIDTH, DUPE_HEIGHT};
}

static void Dupe_On_Mouse(HWND wnd, UINT msg, int x, int y) {
    HDC dc = GetDC(wnd);
    if (msg == WM_MOUSEMOVE)
        WinPush_Move(dc, x, y, DupePush_Paint);
    else if (msg == WM_LBUTTONUP)
        DupePush_Up(dc);
    else
        WinPush_Down(dc, DUPE_PUSH_COUNT, x, y, DupePush_Paint);
    // The release may have closed the window.
    ReleaseDC(wnd, dc);
}

LRESULT DupeWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: return Dupe_On_Create(wnd);
        case WM_PAINT: Dupe_On_Paint(wnd); return 0;
        case WM_COMMAND: Dupe_On_Command(wnd, wParam); return 0;
        case WM_GETMINMAXINFO: Dupe_On_MinMax((MINMAXINFO*)lParam); return 0;
        // Does not go on to DefWindowProcA, which would destroy the window even when the learner
        // chose to keep it open.
        case WM_CLOSE: DupeClose_Echo(); return 0;
        // Returning 1 stops further handling, so the cursor just chosen is not replaced by the
        // default one.
        case WM_SETCURSOR: WinPushCursor_Set(DUPE_ALL_PUSH); return 1;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        // A double click counts as a second press, so fast clicking loses none. The casts to short
        // keep coordinates left of or above the window negative: 0xFFFF is -1, not 65535.
        case WM_LBUTTONUP: Dupe_On_Mouse(wnd, msg, (short)LOWORD(lParam), (short)HIWORD(lParam)); return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_VSCROLL: return 0;
        default: return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}
