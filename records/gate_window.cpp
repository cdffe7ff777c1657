// The login window: opening and closing, painting, fields, validity of the
// buttons, mouse and keys. The button actions are in gate_push.cpp.
//
// Index of this file:
// [SECTION] State, layout and the fields' look
// [SECTION] Painting
// [SECTION] Fields
// [SECTION] Validity
// [SECTION] Opening and closing
// [SECTION] The window's messages
#include "records/gate_window.h"

#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/cursor_caret.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/ui/hooks_ui.h"
#include "core/ui/sys_coor.h"
#include "core/text.h"
#include "library/play_voice.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/gate_user.h"
#include "records/hooks_rec.h"
#include "records/loon_user.h"

// ---------------------------------------------------------------------------
// [SECTION] State, layout and the fields' look

HWND gGateWnd = nullptr;
int gGateOpen = 0;
int gGateModify = 0;
// Doubles as an index into kGateField, so the other field is 1 - gGateEdit; test it for -1 before
// indexing with it.
int gGateEdit = -1;

#define GATE_SLOT 1
#define GATE_WIDTH 229
#define GATE_HEIGHT 167
#define GATE_PUSH_COUNT 5

static const COLORREF kGateText = RGB(0, 0, 0);
static const COLORREF kGateEditBack = 0xFFFFFF;

// In the order of the GATE_PUSH_ values, because GatePush_Init copies entry i to button i of the
// shared table.
static const InclusiveRect kGatePushRect[GATE_PUSH_COUNT] = {
    {24, 101, 75, 122}, {86, 101, 137, 122}, {148, 101, 199, 122}, {191, 16, 207, 29}, {191, 31, 207, 44}};

struct GateField {
    const char* flux;  // its field of the buffer
    int id;
    int y;  // text row
    InclusiveRect hit;
    const char* font;
    int chinese;
};

// The order is fixed: index 0 must stay the name and 1 the password, since the masking with "*",
// the mouse handling and the choice in GateCurrName_Code test the bare index.
static const GateField kGateField[2] = {{"Name", GATE_FIELD_NAME, 21, {86, 19, 184, 35}, "MyChin13", 1},
                                        {"Code", GATE_FIELD_CODE, 49, {86, 47, 184, 63}, "Cipher", 0}};

static WinPush* GatePush_Table() { return HookPopShare_Take()->gPopPush; }

// Returned by reference, so an assignment to the call writes straight into the shared list, as
// Gate_On_Start does.
static int& GateUser_Count() { return HookPopShare_Take()->gPopList[POP_LIST_TOTAL]; }
static int& GateUser_Curr() { return HookPopShare_Take()->gPopList[POP_LIST_CURR]; }

static int GatePoint_In(const InclusiveRect& r, int x, int y) {
    return DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y);
}

// ---------------------------------------------------------------------------
// [SECTION] Painting

// Any part of the face: the same part of the sheet, offset by 417, 325.
static int GateFace_Restore(HDC dc, int left, int top, int right, int bottom) {
    // The file line's area 85, 73 to 183, 90, for example, comes from 502, 398 to 600, 415 of the
    // sheet.
    return BaseDrawBmpPart_Out(dc, HookHostSprite_Take(), left, top, 417 + left, 325 + top, 417 + right,
                               325 + bottom);
}

int GatePush_Paint(HDC dc, int index) {
    const WinPush& push = GatePush_Table()[index];
    // The first three buttons use the large pictures, 56 apart on the sheet; Previous and Next use
    // small ones, 19 apart. The states of a button lie below each other: up, pressed, disabled.
    int big = index <= GATE_PUSH_EXIT;
    int left = big ? 299 + 56 * index : 467 + 19 * (index - GATE_PUSH_PREV);
    int top = big ? 211 : 199;
    int width = big ? 54 : 17, height = big ? 24 : 14;
    // Disabled wins over pressed. Enter held down is taken from 355, 211 + 26 = 237; Previous when
    // disabled from 467, 199 + 32 = 231.
    int shift = !push.Enabled ? (big ? 52 : 32) : !push.Up ? (big ? 26 : 16) : 0;
    return BaseDrawBmpPart_Out(dc, HookHostSprite_Take(), push.Rect.left, push.Rect.top, left, top + shift,
                               left + width, top + shift + height);
}

// Enables or disables a button, redrawing it only when that changed it.
static void GatePush_Enable(HDC dc, int index, int enabled) {
    WinPush& push = GatePush_Table()[index];
    // The values are compared as they are, so enabled must be exactly 0 or 1; another nonzero
    // value would redraw the button needlessly.
    if (push.Enabled == enabled) return;
    push.Enabled = enabled;
    GatePush_Paint(dc, index);
}

int GateFileLine_Paint(HDC dc) {
    char file[GATE_FILE_LEN + 1];
    GateFluxVary_Read(file, "File");
    // The background goes back first, or the end of a longer earlier text would stay visible
    // beside a shorter one.
    GateFace_Restore(dc, 85, 73, 183, 90);
    DupeRoman17TText_Out(dc, 86, 73, file[0] != 0 ? file : "--", kGateText);
    return 1;
}

int GateStateMark_Paint(HDC dc) {
    int top = gGateModify ? 225 : 236;
    return BaseDrawBmpPart_Out(dc, HookHostSprite_Take(), 185, 80, 505, top, 529, top + 9);
}

// The fields not being edited: the name as text, the password as one "*" a
// character, each on its restored background.
int GateEditOther_Paint(HDC dc) {
    for (int f = 0; f < 2; f++) {
        // The edited field is drawn from its slot by DrumEdit_Paint; the buffer may still hold its
        // older text. With gGateEdit at -1 both fields are drawn here.
        if (f == gGateEdit) continue;
        const GateField& field = kGateField[f];
        char text[GATE_FILE_LEN + 1];
        GateFluxVary_Read(text, field.flux);
        // Masked in the local copy before anything is drawn; the length stays, so a password of
        // five characters shows as "*****".
        if (f == 1) memset(text, '*', strlen(text));
        GateFace_Restore(dc, 86, field.y - 1, 184, field.y + 14);
        DupeChin13Text_Out(dc, 86, field.y, text, kGateText);
        sodium_memzero(text, sizeof text);
    }
    return 1;
}

static int Gate_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    // The whole face comes first because it covers everything; buttons, fields, file line and
    // state mark are then laid over it.
    BaseDrawBmpPart_Out(dc, HookHostSprite_Take(), 0, 0, 417, 325, 646, 492);
    for (int i = 0; i < GATE_PUSH_COUNT; i++) GatePush_Paint(dc, i);
    if (gGateEdit >= 0) DrumEdit_Paint(dc, GATE_SLOT);
    GateEditOther_Paint(dc);
    GateFileLine_Paint(dc);
    GateStateMark_Paint(dc);
    EndPaint(wnd, &ps);
    return 0;
}

// ---------------------------------------------------------------------------
// [SECTION] Fields

// Loads a field's text from the buffer into the edit slot with its settings:
// the whole text selected, the caret at its end.
static void GateEdit_Load(int f) {
    const GateField& field = kGateField[f];
    DrumEditSlot* slot = &gDrumEditSlot[GATE_SLOT];
    GateFluxVary_Read(slot->text, field.flux);
    int length = (int)strlen(slot->text);
    slot->x = 86;
    slot->y = field.y;
    slot->maxLength = GATE_NAME_LEN;
    slot->pixelWidth = 94;
    slot->caret = length;
    // Both ends of the selection are inclusive: five characters give 0 to 4 with the caret at 5,
    // while an empty text gives -1 to -1, no selection.
    slot->selStart = length > 0 ? 0 : -1;
    slot->selEnd = length - 1;
    slot->chineseAllowed = field.chinese;
    slot->digitsOnly = 0;
    snprintf(slot->fontName, sizeof slot->fontName, "%s", field.font);
    slot->background = kGateEditBack;
    slot->fieldId = field.id;
    slot->lastKey = 0;
}

static int GateEditField_Start(HDC dc, int f) {
    if (gGateEdit == f) return 1;
    if (gGateEdit >= 0) {
        // The field being left is redrawn from the buffer below, so its typed text must be stored
        // there first.
        GateFluxVary_Save(gDrumEditSlot[GATE_SLOT].text, kGateField[gGateEdit].flux);
        DrumEdit_End(dc, GATE_SLOT, 1);
        // Cleared before the repaint, because GateEditOther_Paint skips the field that gGateEdit
        // names and would leave out the one just left.
        gGateEdit = -1;
        GateEditOther_Paint(dc);
    }
    GateEdit_Load(f);
    GateFace_Restore(dc, 86, kGateField[f].y - 1, 184, kGateField[f].y + 14);
    // gGateEdit is set only on success. After a failure it stays -1, so later code reads both
    // fields from the buffer.
    int ok = DrumEdit_Start(dc, GATE_SLOT);
    if (ok) {
        gGateEdit = f;
        DrumEdit_Paint(dc, GATE_SLOT);
    }
    return ok;
}

int GateEditName_Start(HDC dc) { return GateEditField_Start(dc, 0); }
int GateEditCode_Start(HDC dc) { return GateEditField_Start(dc, 1); }

int GateEditNext_Field(HDC dc) {
    int next = 0;
    if (gGateEdit >= 0) {
        GateFluxVary_Save(gDrumEditSlot[GATE_SLOT].text, kGateField[gGateEdit].flux);
        // Name (0) leads to Code (1) and Code back to Name; when nothing is edited the name comes
        // first.
        next = 1 - gGateEdit;
    }
    return GateEditField_Start(dc, next);
}

int GateEdit_End(HDC dc) {
    if (gGateEdit < 0) return 1;
    // This stores the slot's savedText, where a change of field stores text. A caller that wants
    // the text being typed must take it with GateCurrName_Code before ending the edit.
    GateFluxVary_Save(gDrumEditSlot[GATE_SLOT].savedText, kGateField[gGateEdit].flux);
    DrumEdit_End(dc, GATE_SLOT, 0);
    gGateEdit = -1;
    GateEditOther_Paint(dc);
    return 1;
}

int GateCurrName_Code(char* name, char* code) {
    GateFluxVary_Read(name, "Name");
    GateFluxVary_Read(code, "Code");
    // Without an edited field the buffer is already the whole answer; otherwise the slot's text
    // replaces one half of the pair below, as the buffer does not follow each keystroke.
    if (gGateEdit < 0) return 1;
    char typed[DRUM_TEXT_SIZE];
    snprintf(typed, sizeof typed, "%s", gDrumEditSlot[GATE_SLOT].text);
    TextTailBlank_Cut(typed);
    TextHeadBlank_Cut(typed);
    // Brings the text to the same width the buffer uses, so a pair reads alike whether typed or
    // stored: "  Anna " becomes "Anna", then ten characters with padding, then "Anna" again. The
    // limit of ten also lets the copy fit the caller's 11 bytes.
    TextBlankTo_Len(typed, GATE_NAME_LEN);
    TextTailBlank_Cut(typed);
    strcpy(gGateEdit == 0 ? name : code, typed);
    sodium_memzero(typed, sizeof typed);
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Validity

// A keystroke never waits for a password hash (one takes tens of ms): the
// buttons and the file line are answered from the checks made so far, and
// a pair not checked yet is checked by the window's timer step once typing
// pauses (a step with no key since the one before).
static int gGatePairPending = 0;  // a typed pair waits for its check
static int gGatePairTyped = 0;    // the pair changed since the last step

// The file of the user with the typed pair, empty when none, from the
// checks made so far; 0 when the list cannot be read or the pair is not
// checked yet (then the timer step checks it).
static int GatePair_File(char* file) {
    char name[GATE_NAME_LEN + 1], code[GATE_NAME_LEN + 1];
    GateCurrName_Code(name, code);
    int known = 0;
    int ok = GateUserKept_File(name, code, file, &known);
    sodium_memzero(code, sizeof code);
    // This is how a keystroke orders a check: the mark stays until the timer step takes it. A list
    // that cannot be read sets no mark, so it is not tried again at each step.
    if (ok && !known) gGatePairPending = 1;
    return ok && known;
}

// The timer step's check of a pending pair, then everything it decides.
static void GatePair_Check(HDC dc) {
    // Cleared before the calls below, since they ask GatePair_File again and may set it anew;
    // clearing it afterwards would lose that request.
    gGatePairPending = 0;
    char name[GATE_NAME_LEN + 1], code[GATE_NAME_LEN + 1], file[GATE_FILE_LEN + 1];
    GateCurrName_Code(name, code);
    // The file found is not used here. The call is made for its check, after which
    // GateUserKept_File can answer for this pair and the three refreshes below get their result.
    GateUserFind_File(name, code, file);
    sodium_memzero(code, sizeof code);
    GateUserFileName_Sync(dc);
    GatePushLogin_Valid(dc);
    GatePushEntry_Valid(dc);
}

// 1 when the typed name is not empty and the password has 3 characters.
static int GatePair_Complete() {
    char name[GATE_NAME_LEN + 1], code[GATE_NAME_LEN + 1];
    GateCurrName_Code(name, code);
    // Counted after trimming, so "ab " has only two characters and is not enough.
    int complete = name[0] != 0 && strlen(code) >= 3;
    sodium_memzero(code, sizeof code);
    return complete;
}

int GateUserFileName_Sync(HDC dc) {
    // In the change state the line keeps the file shown when it began, although the typed pair no
    // longer leads to that file.
    if (gGateEdit < 0 || gGateModify) return 1;
    char file[GATE_FILE_LEN + 1], shown[GATE_FILE_LEN + 1];
    // The result is not needed: a pair not checked yet gives an empty name, so the line shows "--"
    // until the timer step has checked it.
    GatePair_File(file);
    GateFluxVary_Read(shown, "File");
    if (strcmp(file, shown) != 0) {
        GateFluxVary_Save(file, "File");
        GateFileLine_Paint(dc);
    }
    return 1;
}

int GatePushLogin_Valid(HDC dc) {
    char path[MAX_PATH], file[GATE_FILE_LEN + 1];
    // The order matters: path is filled before it is tested, and file before its first character
    // is read. Register needs a pair that no user has and fewer than 99 users; an unchecked pair
    // counts as not free and keeps the button disabled.
    int enabled = !gGateModify && GateUserList_Path(path) && BaseFile_Exist(path) &&
                  GateUser_Count() < GATE_USER_MOST && GatePair_Complete() && GatePair_File(file) && file[0] == 0;
    GatePush_Enable(dc, GATE_PUSH_REGISTER, enabled);
    return 1;
}

int GatePushEntry_Valid(HDC dc) {
    char file[GATE_FILE_LEN + 1];
    int enabled = GatePair_Complete() && GatePair_File(file);
    // In the change state the new pair must belong to nobody. Otherwise it must belong to a user
    // other than the one logged in: with gLoonUserFile "QivUse07.dat", the pair of that same file
    // leaves Enter disabled. file is read only after GatePair_File succeeded.
    if (enabled) enabled = gGateModify ? file[0] == 0 : file[0] != 0 && strcasecmp(file, gLoonUserFile) != 0;
    GatePush_Enable(dc, GATE_PUSH_ENTER, enabled);
    return 1;
}

int GatePushFine_Valid(HDC dc) {
    int count = GateUser_Count(), curr = GateUser_Curr();
    // With three users, entry 0 allows only Next, entry 1 both and entry 2 only Previous; with one
    // user or none both are disabled.
    GatePush_Enable(dc, GATE_PUSH_PREV, count >= 1 && curr >= 1 && curr < count);
    GatePush_Enable(dc, GATE_PUSH_NEXT, count >= 1 && curr >= 0 && curr < count - 1);
    return 1;
}

static void GatePush_Valid(HDC dc) {
    GatePushLogin_Valid(dc);
    GatePushEntry_Valid(dc);
    GatePushFine_Valid(dc);
}

int GateUserEdit_Start(HDC dc) {
    int count = GateUser_Count(), curr = GateUser_Curr();
    char name[GATE_NAME_LEN + 1] = "";
    // An empty list is valid with current entry 0 and gives an empty name. Any other index outside
    // the list fails before the fields are touched.
    int ok = (count >= 1 && curr >= 0 && curr < count) || (count == 0 && curr == 0);
    if (ok && count >= 1) ok = GateUserName_Code(curr, name);
    if (ok) {
        // Must come before the buffer is filled: it writes the slot's text into the buffer and
        // would overwrite the new name or the emptied password.
        GateEdit_End(dc);
        // A stored password is never shown: the typed one starts empty.
        GateFluxVary_Save(name, "Name");
        GateFluxVary_Save("", "Code");
        GateFluxVary_Save("", "File");
        GateEditOther_Paint(dc);
        GateFileLine_Paint(dc);
        // Starts only now because the slot loads its text from the buffer; the buttons follow
        // last, since they judge the pair from that slot.
        GateEditName_Start(dc);
        GatePush_Valid(dc);
    }
    return FuncFail_Flag(ok, "GateUserEdit_Start");
}

// ---------------------------------------------------------------------------
// [SECTION] Opening and closing

int Gate_Start(HWND owner) {
    if (gGateOpen) return FuncFail_Flag(0, "Gate_Start");
    int x = 300, y = 225;
    SysMainToScreen_Coor(&x, &y);
    HWND wnd = CreateWindowExA(0, GATE_CLASS_NAME, "用户登录",
                               WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, x,
                               y, GATE_WIDTH, GATE_HEIGHT, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (wnd == nullptr) return FuncFail_Flag(0, "Gate_Start");
    gGateWnd = wnd;
    // Gate_On_Create has already run inside CreateWindowExA. The start command it posted is
    // handled later, from the message queue, and so finds this set.
    gGateOpen = 1;
    // Marks left from an earlier window would make the timer check a pair that belongs to that
    // one.
    gGatePairPending = gGatePairTyped = 0;
    SetFocus(wnd);
    return FuncFail_Flag(1, "Gate_Start");
}

int Gate_End() {
    // Kept aside because GateExit_Echo clears gGateOpen; with no open window the call reports
    // failure.
    int open = gGateOpen;
    if (open) GateExit_Echo();
    return FuncFail_Flag(open, "Gate_End");
}

int Gate_Timer() {
    if (!gGateOpen) return 1;
    HDC dc = GetDC(gGateWnd);
    // A key typed at 5 ms sets the mark, the step at 20 ms only clears it, and the step at 40 ms
    // does the check. Another key in between sets it again and puts the check off.
    if (gGatePairTyped) {
        gGatePairTyped = 0;
    } else if (gGatePairPending) {
        GatePair_Check(dc);
    }
    if (gGateEdit >= 0) Cursor_Timer(dc, GATE_SLOT);
    ReleaseDC(gGateWnd, dc);
    return 1;
}

int GateExit_Echo() {
    if (!gGateOpen) return 1;
    HWND wnd = gGateWnd;
    HDC dc = GetDC(wnd);
    // Needs the window for painting and the buffer for storing, so it comes before both are gone;
    // the text it stores is then wiped along with the buffer.
    GateEdit_End(dc);
    ReleaseDC(wnd, dc);
    char path[MAX_PATH];
    if (GateUserList_Path(path)) FileExist_Delete(path);
    GateFluxDelete_File();
    // The slot held what was typed, the password too.
    sodium_memzero(gDrumEditSlot[GATE_SLOT].text, sizeof gDrumEditSlot[GATE_SLOT].text);
    sodium_memzero(gDrumEditSlot[GATE_SLOT].savedText, sizeof gDrumEditSlot[GATE_SLOT].savedText);
    // The state is cleared before the window is destroyed, so a further call during the
    // destruction returns at once. The local wnd keeps the handle for DestroyWindow.
    gGateOpen = 0;
    gGateModify = 0;
    gGateWnd = nullptr;
    DestroyWindow(wnd);
    HWND main = HookMainWnd_Take();
    // Sent last and handled before the call returns, so the main window already finds gGateOpen at
    // 0 and the list file deleted.
    if (main != nullptr) SendMessageA(main, WM_COMMAND, GATE_NOTIFY_CLOSED, 0);
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] The window's messages

static void GatePush_Init() {
    PopShare* pop = HookPopShare_Take();
    // The table is shared with other popups, so each entry is reset, not only the five used here.
    // Up = 1 means not pressed.
    for (WinPush& push : pop->gPopPush) push.Enabled = push.Up = push.On = 1;
    for (int i = 0; i < GATE_PUSH_COUNT; i++) pop->gPopPush[i].Rect = kGatePushRect[i];
    pop->gPopPush[GATE_PUSH_REGISTER].Enabled = 0;
    pop->gPopPush[GATE_PUSH_ENTER].Enabled = 0;
    // Bounds the searches for a button under the pointer, so entries beyond the fifth are not hit.
    pop->gPopPushCount = GATE_PUSH_COUNT;
    pop->gPopPushDown = -1;
}

static int Gate_On_Create(HWND wnd) {
    // Set here as well as in Gate_Start, since messages arrive before CreateWindowExA returns.
    gGateWnd = wnd;
    GatePush_Init();
    gGateEdit = -1;
    gGateModify = 0;
    // Posted, not sent: the slow listing of the users must wait until the window exists and
    // Gate_Start has finished.
    PostMessageA(wnd, WM_COMMAND, GATE_COMMAND_START, 0);
    return 0;
}

static void Gate_On_Start(HWND wnd, HDC dc) {
    // Paints the face now, so the window does not stay blank while the personal files are read.
    UpdateWindow(wnd);
    int count = 0, curr = 0;
    GateUserCreate_File(&count);
    // The count and the current entry must be in the shared list before GateUserEdit_Start, which
    // takes the name and the state of the buttons from them.
    GateUser_Count() = count;
    GateFluxCreate_File();
    // Opens on the user logged in, or on the first entry when there is none or the file is not
    // listed.
    if (gLoonUserFile[0] == 0 || !GateUserSure_Curr(gLoonUserFile, &curr)) curr = 0;
    GateUser_Curr() = curr;
    GateUserEdit_Start(dc);
}

static LRESULT Gate_On_Command(HWND wnd, int id) {
    HDC dc = GetDC(wnd);
    if (id == GATE_COMMAND_START) {
        Gate_On_Start(wnd, dc);
    } else if (id == DRUM_NOTIFY_CHANGE) {
        gGatePairTyped = 1;
        GateUserFileName_Sync(dc);
        GatePushLogin_Valid(dc);
        GatePushEntry_Valid(dc);
    }
    ReleaseDC(wnd, dc);
    return 0;
}

static int GatePush_Down(HDC dc, int x, int y) {
    PopShare* pop = HookPopShare_Take();
    for (int i = 0; i < pop->gPopPushCount; i++) {
        WinPush& push = pop->gPopPush[i];
        // A press on a disabled button is not taken here and goes on to the fields.
        if (!push.Enabled || !GatePoint_In(push.Rect, x, y)) continue;
        pop->gPopPushDown = i;
        push.Up = 0;
        GatePush_Paint(dc, i);
        PlayBack_Voice("IDW_BUDN");
        return 1;
    }
    return 0;
}

// A press on the field not being edited holds it as pseudo-button 5 + its
// index; one on the edited name goes to the edit field.
static int GateEdit_Down(HDC dc, int x, int y) {
    for (int f = 0; f < 2; f++) {
        if (!GatePoint_In(kGateField[f].hit, x, y)) continue;
        if (f != gGateEdit) {
            // Name gives 5 and Code 6, past the real buttons, so the code that paints or releases
            // a button leaves them alone.
            HookPopShare_Take()->gPopPushDown = GATE_PUSH_COUNT + f;
            PlayBack_Voice("IDW_BUDN");
        } else if (f == 0) {
            DrumEditMouse_Down(dc, x, y, GATE_SLOT);
        }
        return 1;
    }
    return 0;
}

static LRESULT Gate_On_LButtonDown(HWND wnd, int x, int y, int twice) {
    HDC dc = GetDC(wnd);
    // A double click goes to the edit field first and, if not taken there, counts as a plain
    // press. Without that, the second of two quick presses on a button would be lost, as it
    // arrives as a double click.
    if (!(gGateEdit >= 0 && twice && DrumEditClick_Start(dc, x, y, GATE_SLOT)) && !GatePush_Down(dc, x, y))
        GateEdit_Down(dc, x, y);
    ReleaseDC(wnd, dc);
    return 0;
}

// The action of a released button; it may close the window.
static void GatePush_Act(HDC dc, int index) {
    switch (index) {
    case GATE_PUSH_REGISTER: GatePushLogin_Echo(dc); break;
    case GATE_PUSH_ENTER: GatePushEntry_Echo(dc); break;
    case GATE_PUSH_EXIT: GateExit_Echo(); break;
    default: GatePushFine_Echo(dc, index); break;
    }
}

static LRESULT Gate_On_LButtonUp(HWND wnd, int x, int y) {
    PopShare* pop = HookPopShare_Take();
    int down = pop->gPopPushDown;
    // Cleared before the action runs, so the press is over whatever the action does, even when it
    // closes the window.
    pop->gPopPushDown = -1;
    HDC dc = GetDC(wnd);
    if (down >= 0 && down < GATE_PUSH_COUNT) {
        pop->gPopPush[down].Up = 1;
        GatePush_Paint(dc, down);
        PlayBack_Voice("IDW_BUUP");
        // The release point needs no test: Gate_On_MouseMove drops the press as soon as the
        // pointer leaves the button.
        GatePush_Act(dc, down);
    } else {
        if (gGateEdit == 0) DrumEditMouse_Up(dc, x, y, GATE_SLOT);
        // A field reacts only when the release is on the same field: 6 - 5 = 1 tests the
        // password's area. While one field is edited the pressed one is the other, so moving to
        // the next field reaches it.
        if (down >= GATE_PUSH_COUNT && GatePoint_In(kGateField[down - GATE_PUSH_COUNT].hit, x, y)) {
            PlayBack_Voice("IDW_BUUP");
            GateEditNext_Field(dc);
        }
    }
    ReleaseDC(wnd, dc);
    return 0;
}

static LRESULT Gate_On_MouseMove(HWND wnd, int x, int y) {
    gQivMousePos.x = x;
    gQivMousePos.y = y;
    PopShare* pop = HookPopShare_Take();
    int down = pop->gPopPushDown;
    if (down >= 0 && down < GATE_PUSH_COUNT && !GatePoint_In(pop->gPopPush[down].Rect, x, y)) {
        HDC dc = GetDC(wnd);
        pop->gPopPush[down].Up = 1;
        GatePush_Paint(dc, down);
        // Leaving the button cancels the press for good; coming back with the mouse button held
        // does not press it again.
        pop->gPopPushDown = -1;
        ReleaseDC(wnd, dc);
    }
    return 0;
}

static LRESULT Gate_On_SetCursor(HWND wnd) {
    POINT at = {0, 0};
    GetCursorPos(&at);
    ScreenToClient(wnd, &at);
    const char* shape = MAKEINTRESOURCEA(IDC_ARROW);
    for (const GateField& field : kGateField)
        if (GatePoint_In(field.hit, at.x, at.y)) shape = MAKEINTRESOURCEA(IDC_IBEAM);
    PopShare* pop = HookPopShare_Take();
    for (int i = 0; i < pop->gPopPushCount; i++)
        if (pop->gPopPush[i].Enabled && GatePoint_In(pop->gPopPush[i].Rect, at.x, at.y)) {
            HCURSOR hand = HookHostHand_Take();
            // Without a hand cursor the search goes on and the shape chosen above is set.
            if (hand != nullptr) {
                SetCursor(hand);
                return 1;
            }
        }
    SetCursor(LoadCursorA(nullptr, shape));
    // Tells Windows the cursor is set; passing the message on would let the default handling
    // replace it.
    return 1;
}

// Esc in the change state leaves it; otherwise it closes the window.
static void GateEsc_Echo(HDC dc) {
    if (!gGateModify) {
        GateExit_Echo();
        return;
    }
    // Cleared before the refreshes, which read it: the file line would not follow the typed pair
    // while it is set.
    gGateModify = 0;
    GateStateMark_Paint(dc);
    GateUserFileName_Sync(dc);
    GatePushLogin_Valid(dc);
    GatePushEntry_Valid(dc);
}

static LRESULT Gate_On_Key(HWND wnd, int key, int pressed) {
    // Comes first because the Ctrl tests below read gBaseCtrlUp, which is 0 while Ctrl is held.
    BaseShiftCtrl_Key(key, pressed);
    HDC dc = GetDC(wnd);
    int handled = 0;
    // The edit field sees each key first, but handled is not consulted, so the window's own keys
    // are still examined afterwards.
    if (gGateEdit >= 0) DrumEdit_Key(wnd, dc, key, pressed, GATE_SLOT, &handled);
    const WinPush* push = GatePush_Table();
    // The keys act on release and only while their button is enabled, so they follow the same
    // conditions as the mouse.
    if (!pressed && key == VK_F2 && push[GATE_PUSH_REGISTER].Enabled) {
        GatePushLogin_Echo(dc);
    } else if (!pressed && key == VK_F3 && push[GATE_PUSH_ENTER].Enabled) {
        GatePushEntry_Echo(dc);
    } else if (!pressed && key == 'E' && !gBaseCtrlUp) {
        GateModify_Start(dc);
    } else if (!pressed && key == 'D' && !gBaseCtrlUp) {
        GateDeleteSelf_Echo(dc);
        BaseShiftCtrl_Sync();
    } else if (key != VK_ESCAPE) {
        // Tab changes the field from either one, Return only from the name; in the password Return
        // does nothing here.
        if (pressed && (key == VK_TAB || (key == VK_RETURN && gGateEdit == 0))) GateEditNext_Field(dc);
    } else if (pressed) {
        GateEsc_Echo(dc);
    }
    ReleaseDC(wnd, dc);
    return 0;
}

static LRESULT Gate_On_Char(HWND wnd, int character) {
    BaseShiftCtrl_Sync();
    if (gGateEdit < 0) return 0;
    HDC dc = GetDC(wnd);
    int handled = 0;
    DrumEdit_Char(wnd, dc, character & 0xFF, GATE_SLOT, &handled);
    ReleaseDC(wnd, dc);
    return 0;
}

static LRESULT Gate_On_MinMax(LPARAM lParam) {
    MINMAXINFO* info = (MINMAXINFO*)lParam;
    info->ptMaxSize = {GATE_WIDTH, GATE_HEIGHT};
    info->ptMaxPosition = {285, 216};
    // Smallest and largest size are equal, so the window cannot be resized although its style has
    // a sizing frame; maximizing keeps the size too.
    info->ptMinTrackSize = {GATE_WIDTH, GATE_HEIGHT};
    info->ptMaxTrackSize = {GATE_WIDTH, GATE_HEIGHT};
    return 0;
}

LRESULT GateWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Meaningful only for the mouse messages; the other cases ignore both. The macros keep the
    // sign, so a point left of or above the client area stays negative.
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_CREATE: return Gate_On_Create(wnd);
    case WM_COMMAND: return Gate_On_Command(wnd, LOWORD(wParam));
    case WM_PAINT: return Gate_On_Paint(wnd);
    case WM_GETMINMAXINFO: return Gate_On_MinMax(lParam);
    case WM_SETCURSOR: return Gate_On_SetCursor(wnd);
    case WM_MOUSEMOVE: return Gate_On_MouseMove(wnd, x, y);
    case WM_LBUTTONDOWN: return Gate_On_LButtonDown(wnd, x, y, 0);
    case WM_LBUTTONDBLCLK: return Gate_On_LButtonDown(wnd, x, y, 1);
    case WM_LBUTTONUP: return Gate_On_LButtonUp(wnd, x, y);
    case WM_KEYDOWN: return Gate_On_Key(wnd, (int)wParam, 1);
    case WM_KEYUP: return Gate_On_Key(wnd, (int)wParam, 0);
    case WM_CHAR: return Gate_On_Char(wnd, (int)wParam);
    case PLAT_WM_CHAR_LOST: DrumEditChar_Lost(GATE_SLOT); return 0;
    // Returns without the default handling, which would destroy the window but leave out the
    // wiping, the deletion of the list and the notice to the main window.
    case WM_CLOSE: GateExit_Echo(); return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_VSCROLL: return 0;
    default: return DefWindowProcA(wnd, message, wParam, lParam);
    }
}
