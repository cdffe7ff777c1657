// The one-line entry dialog. The dialog manager asks it WM_GETDLGCODE
// before the navigation keys (the layer's pattern, platform/README.md): it
// acts there on Tab, Enter and Esc, and on the first of the two queries of
// each Right or Down, so that every key acts once.
#include "screens/maintenance/cram_dialog.h"

#include <cstring>

#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "core/ui/base_draw.h"
#include "core/base_sys.h"
#include "core/ui/cursor_caret.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/func.h"
#include "core/ui/sys_util.h"
#include "dictionary/know_window.h"
#include "library/play_voice.h"
#include "screens/maintenance/cram_owner.h"

// Runs a modal dialog with one edit line, OK and Cancel on behalf of one of four owners, chosen by
// gCramDialogId. CramWin_Run puts the initial text into gShareText and opens the dialog, whose
// setup posts a command that lets the owner start its edit in slot 1. Keys and mouse are then
// passed to that edit or to the two buttons. Cram_Enter copies the text back to gShareText and
// ends with 1; Cram_Close empties it and ends with 2. The owner id and the text must therefore be
// set before the dialog opens.
int gCramDialogId = 0;
// Set once an owner has started its edit for this dialog; without it Cram_Enter neither copies
// text nor ends the dialog.
int gCramEditOn = 0;
HWND gCramWnd = nullptr;
WinPush gCramPush[CRAM_PUSH_MAX];
int gCramPushCount = 0;
int gCramPushDown = -1;
// The Right or Down key already acted on in the first of its two queries, 0 when the next query
// starts a new press.
int gCramArrowLast = 0;
static POINT gCramMousePos = {0, 0};

static const int kCramEditSlot = 1;
// Longest text exchanged, in bytes; with the terminator gShareText has to hold 251.
static const int kCramShareMax = 250;

enum { CRAM_PUSH_OK = 0, CRAM_PUSH_CANCEL = 1 };

// ---- buttons ----

static void CramPush_Ready() {
    for (WinPush& push : gCramPush) {
        push = WinPush{};
        // On marks the button that Enter triggers. Exactly one of the two must have it, because
        // Tab swaps both flags.
        push.Enabled = push.Up = push.On = 1;
    }
    gCramPush[CRAM_PUSH_OK].Rect = InclusiveRect{55, 86, 126, 113};
    gCramPush[CRAM_PUSH_CANCEL].Rect = InclusiveRect{138, 86, 209, 113};
    gCramPush[CRAM_PUSH_CANCEL].On = 0;  // OK is the default at the start
    gCramPushCount = 2;
    gCramPushDown = -1;
}

int CramPush_Draw(HDC dc, int index, int up) {
    if (index < 0 || index >= gCramPushCount) return 0;
    WinPush& push = gCramPush[index];
    push.Up = up;
    // The pictures are 73 apart across and 29 apart down: Cancel starts at 467 + 73 = 540, with
    // row 36 for normal, 65 for the default button and 94 for pressed.
    int left = 467 + 73 * index, top = 36;
    if (push.Enabled && !push.Up) {
        top += 58;
    } else if (push.Enabled && push.On) {
        top += 29;
    }
    return BaseDrawBmpPart_Out(dc, gHostSpriteBmp, push.Rect.left, push.Rect.top, left, top, left + 71, top + 27);
}

static int CramPush_At(int x, int y) {
    for (int i = 0; i < gCramPushCount; i++) {
        const WinPush& push = gCramPush[i];
        if (push.Enabled && DrawPointIn_Rect(push.Rect.left, push.Rect.top, push.Rect.right, push.Rect.bottom, x, y))
            return i;
    }
    return -1;
}

// ---- the edit and its owner ----

static int CramSlot_Open() { return gDrumEditSlot[kCramEditSlot].active; }

int CramOwner_Paint(HDC dc) {
    switch (gCramDialogId) {
    case CRAM_OWNER_DECK: return KeepDeckCram_Paint(dc);
    case CRAM_OWNER_BORN: return KeepBornCram_Paint(dc);
    case CRAM_OWNER_TONE: return KeepToneCram_Paint(dc);
    case CRAM_OWNER_KNOW: return KnowBornCram_Paint(dc);
    default: return 0;
    }
}

int CramOwnerEdit_Start(HDC dc) {
    // An edit already open in the slot is left alone, so a repeated start does not restart it. An
    // unknown owner id starts none and gives 0.
    if (CramSlot_Open()) return 0;
    int started = 0;
    switch (gCramDialogId) {
    case CRAM_OWNER_DECK: started = KeepDeckCramEdit_Start(dc); break;
    case CRAM_OWNER_BORN: started = KeepBornCramEdit_Start(dc); break;
    case CRAM_OWNER_TONE: started = KeepToneCramEdit_Start(dc); break;
    case CRAM_OWNER_KNOW: started = KnowBornCramEdit_Start(dc); break;
    default: break;
    }
    if (started) gCramEditOn = 1;
    return started;
}

int CramEditFrame_Draw(HDC dc, int left, int top, int right, int bottom) {
    struct FrameLine {
        int x1, y1, x2, y2;
        COLORREF colour;
    };
    const FrameLine lines[] = {
        {left, top, right - 1, top, RGB(128, 128, 128)},
        {left + 1, top + 1, right - 2, top + 1, RGB(0, 0, 0)},
        {left, top, left, bottom - 1, RGB(128, 128, 128)},
        {left + 1, top + 1, left + 1, bottom - 2, RGB(0, 0, 0)},
        {right - 2, top + 1, right - 2, bottom - 1, RGB(223, 223, 223)},
        {right - 1, top, right - 1, bottom, RGB(255, 255, 255)},
        {left + 1, bottom - 2, right - 1, bottom - 2, RGB(223, 223, 223)},
        {left, bottom - 1, right, bottom - 1, RGB(255, 255, 255)},
    };
    // The white field is filled first and the border drawn over it. Dark lines at the top and left
    // with light ones at the bottom and right make the field look sunken.
    DrawFourSolid_Bar(dc, left + 2, top + 2, right - 2, bottom - 2, RGB(255, 255, 255));
    for (const FrameLine& line : lines) BaseDrawLine_Pen(dc, line.x1, line.y1, line.x2, line.y2, line.colour);
    return 1;
}

// ---- ending ----

int Cram_Enter(HWND dialog) {
    int ok = 0;
    if (gCramEditOn) {
        if (CramSlot_Open()) {
            // The text is taken before DrumEdit_End closes the slot. strncpy adds no terminator
            // when it cuts at 250 bytes, so the next line sets one.
            std::strncpy(gShareText, gDrumEditSlot[kCramEditSlot].text, kCramShareMax);
            gShareText[kCramShareMax] = 0;
            HDC dc = GetDC(dialog);
            DrumEdit_End(dc, kCramEditSlot, 1);
            ReleaseDC(dialog, dc);
            ok = 1;
        }
        gCramEditOn = 0;
    }
    // With no open edit there is no text to give back, so the dialog stays open and the call
    // reports failure.
    if (ok) EndDialog(dialog, 1);
    return FuncFail_Flag(ok, "Cram_Enter");
}

int Cram_Close(HWND dialog) {
    if (gCramEditOn && CramSlot_Open()) {
        HDC dc = GetDC(dialog);
        DrumEdit_End(dc, kCramEditSlot, 0);
        ReleaseDC(dialog, dc);
    }
    // The edit ends with the dialog, whether or not its slot was still open.
    gCramEditOn = 0;
    // The empty text goes with ending code 2; CramWin_Run accepts a cancel only when both agree.
    gShareText[0] = 0;
    return FuncFail_Flag(EndDialog(dialog, 2) != 0, "Cram_Close");
}

int Cram_Timer() {
    // Does nothing without an open edit or dialog window, so a tick may come before the dialog is
    // ready or after it has closed.
    if (!CramSlot_Open() || gCramWnd == nullptr) return 0;
    HDC dc = GetDC(gCramWnd);
    if (dc == nullptr) return 0;
    Cursor_Timer(dc, kCramEditSlot);
    ReleaseDC(gCramWnd, dc);
    return 1;
}

// ---- keys ----

int CramKeyChar_Take(int key) {
    static const char kShiftDigits[] = ")!@#$%^&*(";
    struct CharKey {
        int key;
        char plain, shifted;
    };
    static const CharKey kCharKeys[] = {
        {186, ';', ':'},         {187, '=', '+'},          {188, ',', '<'},        {189, '-', '_'},
        {190, '.', '>'},         {191, '/', '?'},          {192, '`', '~'},        {219, '[', '{'},
        {220, '\\', '|'},        {221, ']', '}'},          {222, '\'', '"'},       {VK_MULTIPLY, '*', '*'},
        {VK_ADD, '+', '+'},      {VK_SUBTRACT, '-', '-'},  {VK_DECIMAL, '.', '.'}, {VK_DIVIDE, '/', '/'},
        {VK_BACK, '\b', '\b'},   {VK_SPACE, ' ', ' '},
    };
    int shift = !gBaseShiftUp;
    if (key >= 'A' && key <= 'Z') return shift ? key : key + 32;
    if (key >= '0' && key <= '9') return shift ? kShiftDigits[key - '0'] : key;
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) return '0' + (key - VK_NUMPAD0);
    for (const CharKey& entry : kCharKeys)
        if (entry.key == key) return shift ? entry.shifted : entry.plain;
    return 0;
}

static int CramEdit_Key(HWND dialog, int key) {
    // A single line has nowhere to go up or down, so these keys are taken without effect.
    if (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) return 1;
    HDC dc = GetDC(dialog);
    int handled = 0;
    if (key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE) {
        DrumEdit_Key(dialog, dc, key, 1, kCramEditSlot, &handled);
    } else {
        int character = CramKeyChar_Take(key);
        if (character != 0) DrumEdit_Char(dialog, dc, character, kCramEditSlot, &handled);
    }
    ReleaseDC(dialog, dc);
    return 1;
}

static void CramPushBoth_Redraw(HWND dialog) {
    HDC dc = GetDC(dialog);
    CramPush_Draw(dc, CRAM_PUSH_OK, 1);
    CramPush_Draw(dc, CRAM_PUSH_CANCEL, 1);
    ReleaseDC(dialog, dc);
}

int Cram_On_Key(HWND dialog, int key, int down) {
    // Must see key-up as well as key-down, because CramKeyChar_Take relies on the Shift state kept
    // here.
    BaseShiftCtrl_Key(key, down);
    // Esc cancels whichever button is the default, while Enter follows the On flags. These tests
    // come before the edit, so neither key ever reaches it.
    if (down && (key == VK_ESCAPE || (key == VK_RETURN && gCramPush[CRAM_PUSH_CANCEL].On))) return Cram_Close(dialog);
    if (down && key == VK_RETURN && gCramPush[CRAM_PUSH_OK].On) return Cram_Enter(dialog);
    if (down && key == VK_TAB) {
        gCramPush[CRAM_PUSH_OK].On = !gCramPush[CRAM_PUSH_OK].On;
        gCramPush[CRAM_PUSH_CANCEL].On = !gCramPush[CRAM_PUSH_CANCEL].On;
        CramPushBoth_Redraw(dialog);
        return 1;
    }
    if (down && CramSlot_Open()) return CramEdit_Key(dialog, key);
    return 0;
}

static int Cram_On_DlgCode(HWND dialog, int key) {
    if (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) {
        Cram_On_Key(dialog, key, 1);
    } else if (key == VK_RIGHT || key == VK_DOWN) {
        // The manager asks twice for each press of these: act on the first.
        if (key != gCramArrowLast) {
            Cram_On_Key(dialog, key, 1);
            // One press of Right asks twice: the first query moves and stores the key, the second
            // finds it stored and clears it, so the next press acts again.
            gCramArrowLast = key;
        } else {
            gCramArrowLast = 0;
        }
    }
    return 1;
}

// ---- mouse ----

int Cram_On_LButtonDown(HWND dialog, int x, int y, int twice) {
    HDC dc = GetDC(dialog);
    // A double click goes to the edit first; if the edit does not take it, it is handled as an
    // ordinary press.
    int taken = twice && CramSlot_Open() && DrumEditClick_Start(dc, x, y, kCramEditSlot);
    if (!taken) {
        int hit = CramPush_At(x, y);
        if (hit >= 0) {
            gCramPushDown = hit;
            gCramPush[hit].On = 1;
            // The pressed button also becomes the default for Enter. The index 1 - hit works only
            // while there are exactly two buttons.
            gCramPush[1 - hit].On = 0;
            CramPush_Draw(dc, hit, 0);
            CramPush_Draw(dc, 1 - hit, 1);
            PlayBack_Voice("IDW_BUDN");
        } else if (CramSlot_Open() && gDrumEditSlot[kCramEditSlot].fieldId == CRAM_FIELD_ID) {
            DrumEditMouse_Down(dc, x, y, kCramEditSlot);
        }
    }
    ReleaseDC(dialog, dc);
    return 1;
}

int Cram_On_LButtonUp(HWND dialog, int x, int y) {
    HDC dc = GetDC(dialog);
    int held = gCramPushDown;
    if (held >= 0) {
        PlayBack_Voice("IDW_BUUP");
        CramPush_Draw(dc, held, 1);
        // The hold is cleared here and the dialog ended further down from the local copy, after
        // the device context has been released.
        gCramPushDown = -1;
    } else if (CramSlot_Open() && gDrumEditSlot[kCramEditSlot].fieldId == CRAM_FIELD_ID) {
        DrumEditMouse_Up(dc, x, y, kCramEditSlot);
    }
    ReleaseDC(dialog, dc);
    if (held == CRAM_PUSH_OK) Cram_Enter(dialog);
    if (held == CRAM_PUSH_CANCEL) Cram_Close(dialog);
    return 1;
}

static int Cram_On_MouseMove(HWND dialog, int x, int y) {
    SysMouseCursor_Show();
    gCramMousePos = POINT{x, y};
    if (gCramPushDown < 0) return 1;
    const InclusiveRect& r = gCramPush[gCramPushDown].Rect;
    if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) return 1;
    HDC dc = GetDC(dialog);
    // Moving off the button cancels the press, but its On flag stays, so Enter still triggers that
    // button.
    CramPush_Draw(dc, gCramPushDown, 1);
    ReleaseDC(dialog, dc);
    gCramPushDown = -1;
    return 1;
}

static int Cram_On_SetCursor() {
    const DrumEditSlot& slot = gDrumEditSlot[kCramEditSlot];
    int x = gCramMousePos.x, y = gCramMousePos.y;
    // The edit area is tested before the buttons, using the position kept from the last mouse move
    // because the message brings none.
    if (slot.active && DrawPointIn_Rect(slot.rect.left, slot.rect.top, slot.rect.right, slot.rect.bottom, x, y)) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_IBEAM)));
    } else if (CramPush_At(x, y) >= 0) {
        SetCursor(gHostHandCursor);
    } else {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    }
    return 1;
}

// ---- the procedure ----

static int Cram_On_Init(HWND dialog) {
    CramPush_Ready();
    int width = 0, height = 0;
    BaseGetScreen_Size(&width, &height);
    MoveWindow(dialog, (width - CRAM_WIDTH) / 2 + 20, (height - CRAM_HEIGHT) / 2, CRAM_WIDTH, CRAM_HEIGHT, FALSE);
    // Posted, so the owner's edit starts after the rest of this setup, once the dialog is in
    // place.
    PostMessageA(dialog, WM_COMMAND, CRAM_START_COMMAND, 0);
    gCramWnd = dialog;
    gCramArrowLast = 0;
    return 1;
}

static int Cram_On_Paint(HWND dialog) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    if (dc != nullptr) {
        // The owner's picture goes first, then the buttons, and an open edit last, so that its
        // text is not painted over.
        CramOwner_Paint(dc);
        CramPush_Draw(dc, CRAM_PUSH_OK, 1);
        CramPush_Draw(dc, CRAM_PUSH_CANCEL, 1);
        if (CramSlot_Open()) DrumEdit_Paint(dc, kCramEditSlot);
    }
    EndPaint(dialog, &ps);
    return 1;
}

static int Cram_On_Command(HWND dialog, int id) {
    if (id != CRAM_START_COMMAND) return 1;  // the manager's OK and Cancel do nothing
    HDC dc = GetDC(dialog);
    CramOwnerEdit_Start(dc);
    ReleaseDC(dialog, dc);
    return 1;
}

INT_PTR CramDialog_Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Decoded for every message but meaningful just for the mouse ones; the macros keep negative
    // coordinates negative.
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_INITDIALOG: return Cram_On_Init(dialog);
    case WM_COMMAND: return Cram_On_Command(dialog, LOWORD(wParam));
    case WM_PAINT: return Cram_On_Paint(dialog);
    case WM_CLOSE: Cram_Close(dialog); return 1;
    case WM_SETCURSOR: return Cram_On_SetCursor();
    case WM_GETDLGCODE: return Cram_On_DlgCode(dialog, (int)wParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: Cram_On_Key(dialog, (int)wParam, 1); return 1;
    case WM_KEYUP:
    case WM_SYSKEYUP: Cram_On_Key(dialog, (int)wParam, 0); return 1;
    // Swallowed because the text comes from the key-down messages; handling both would type each
    // character twice.
    case WM_CHAR: return 1;
    case WM_MOUSEMOVE: return Cram_On_MouseMove(dialog, x, y);
    case WM_LBUTTONDOWN: return Cram_On_LButtonDown(dialog, x, y, 0);
    case WM_LBUTTONDBLCLK: return Cram_On_LButtonDown(dialog, x, y, 1);
    case WM_LBUTTONUP: return Cram_On_LButtonUp(dialog, x, y);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 1;
    // Clearing the handle stops Cram_Timer from drawing into a window that is gone.
    case WM_DESTROY: gCramWnd = nullptr; return 0;
    default: return 0;
    }
}

int CramWin_Run(HWND owner, const char* initial, int ownerId, int templateId, int* result, const char* name) {
    *result = 2;
    HostMousePos_Clear();
    // A null initial text counts as empty. The same buffer carries the answer back, so a caller
    // must read it before the next run overwrites it.
    std::strncpy(gShareText, initial != nullptr ? initial : "", kCramShareMax);
    gShareText[kCramShareMax] = 0;
    gCramDialogId = ownerId;
    INT_PTR ended = DialogBoxParamA(gQivInstance, MAKEINTRESOURCEA(templateId), owner, CramDialog_Proc, 0);
    // Accepts 1 with some text or 2 with none. Enter on an empty field ends with 1 and "", so the
    // call reports failure and *result stays 2; a dialog that could not be opened ends the same
    // way.
    int ok = (ended == 1 && gShareText[0] != 0) || (ended == 2 && gShareText[0] == 0);
    if (ok) *result = (int)ended;
    return FuncFail_Flag(ok, name);
}

// Uses gCramDialogId and gShareText as they stand, so the caller must set both first. It returns
// the raw ending code, without the check CramWin_Run makes.
int CramKnow_Run(HWND owner) {
    return (int)DialogBoxParamA(gQivInstance, MAKEINTRESOURCEA(167), owner, CramDialog_Proc, 0);
}
