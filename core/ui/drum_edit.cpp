// The two edit slots of the program's own edit field.
//
// Index of this file:
// [SECTION] Fonts
// [SECTION] The life of a slot
// [SECTION] Painting
// [SECTION] The caret
// [SECTION] Selection
// [SECTION] Typing and deleting
// [SECTION] Keys and characters
// [SECTION] The clipboard
// [SECTION] The mouse
#include "core/ui/drum_edit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base_sys.h"
#include "core/ui/cursor_caret.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "core/meet_text.h"
#include "core/ui/sys_util.h"
#include "platform/win.h"

DrumEditSlot gDrumEditSlot[DRUM_SLOT_COUNT] = {};

static const COLORREF kDrumInk = RGB(0, 0, 0);
static const COLORREF kDrumSelectInk = RGB(255, 255, 255);
static const COLORREF kDrumSelectBack = RGB(0, 0, 128);
static const char kDrumRefuseVoice[] = "QivChord.wav";
static const int kDrumClickSlack = 5;  // a release this close to its press is a click

// ---------------------------------------------------------------------------
// [SECTION] Fonts

typedef int (*DrumEngDrawFunc)(HDC dc, int x, int y, const char* text, COLORREF colour);

// A DrumFontName code and the field geometry it gives: the height of the
// field and caret and the rectangle's top against y.
struct DrumFontForm {
    const char* name;
    int height;
    int topShift;
    int chinSize;          // the Chinese font size, 0 for an English font
    DrumEngDrawFunc draw;  // the English font's draw
    int phonetic;
    int cipher;
};

static const DrumFontForm kDrumFontTable[] = {
    {"MyChin11", 13, -1, 11, nullptr, 0, 0},
    {"MyChin12", 14, -1, 12, nullptr, 0, 0},
    {"MyChin13", 15, -1, 13, nullptr, 0, 0},
    {"Cipher", 15, -1, 13, nullptr, 0, 1},
    {"MyChin14", 16, -1, 14, nullptr, 0, 0},
    {"MyChin15", 17, -1, 15, nullptr, 0, 0},
    {"MyChin16", 18, -1, 16, nullptr, 0, 0},
    {"Roman17M", 16, 1, 0, DupeRoman17MText_Out, 0, 0},
    {"Roman17T", 16, 1, 0, DupeRoman17TText_Out, 0, 0},
    {"Roman24", 21, -1, 0, DupeRoman24Text_Out, 0, 0},
    {"Roman33", 27, 0, 0, DupeRoman33Text_Out, 0, 0},
    {"Arial33", 29, 0, 0, DupeArial33Text_Out, 0, 0},
    {"System20", 18, 0, 0, DupeSystem20Text_Out, 0, 0},
    {"System16", 15, 1, 0, DupeSystem16Text_Out, 0, 0},
    {"Phone17", 16, 0, 0, DupePhone17Text_Out, 1, 0},
    {"Phone24", 22, 0, 0, DupePhone24Text_Out, 1, 0},
};

static const DrumFontForm* DrumFont_Find(const char* name) {
    for (const DrumFontForm& form : kDrumFontTable)
        if (strncmp(form.name, name, DRUM_FONT_NAME_SIZE) == 0) return &form;
    return nullptr;
}

static int DrumSlot_Valid(int slot) { return slot >= 0 && slot < DRUM_SLOT_COUNT; }

static const DrumFontForm* DrumSlotFont_Find(int slot) {
    if (!DrumSlot_Valid(slot)) return nullptr;
    gDrumEditSlot[slot].fontName[DRUM_FONT_NAME_SIZE - 1] = 0;
    return DrumFont_Find(gDrumEditSlot[slot].fontName);
}

static int DrumByte_High(char c) { return (unsigned char)c >= 0xA1; }

// Bytes of 0xA1 or above among the first n bytes: odd means that position n
// lies inside a double-byte character.
static int DrumHigh_Count(const char* text, int n) {
    int high = 0;
    for (int i = 0; i < n && text[i] != 0; i++) high += DrumByte_High(text[i]);
    return high;
}

int DrumEditText_Width(HDC dc, const char* text, int slot) {
    const DrumFontForm* form = DrumSlotFont_Find(slot);
    if (form == nullptr) return 0;
    // A masked field holds single bytes only, so the text measures as its stars.
    if (form->chinSize != 0) return DupeChinText_Width(dc, text, form->chinSize);
    return DupeFontText_Width(dc, text, form->name);
}

int DrumEditText_Out(HDC dc, int x, const char* text, int slot, COLORREF colour) {
    if (!DrumSlot_Valid(slot)) return 0;
    const DrumFontForm* form = DrumSlotFont_Find(slot);
    if (form == nullptr) return 1;
    int y = gDrumEditSlot[slot].y;
    if (form->cipher) {
        char stars[DRUM_TEXT_SIZE];
        size_t n = strnlen(text, sizeof stars - 1);
        memset(stars, '*', n);
        stars[n] = 0;
        DupeFontMoldText_Out(dc, x, y, stars, form->chinSize, colour, 1);
    } else if (form->chinSize != 0) {
        DupeFontMoldText_Out(dc, x, y, text, form->chinSize, colour, 1);
    } else {
        form->draw(dc, x, y, text, colour);
    }
    return 1;
}

// The width of the slot's first n bytes.
static int DrumPrefix_Width(HDC dc, int slot, int n) {
    char before[DRUM_TEXT_SIZE];
    if (n < 0) n = 0;
    if (n > DRUM_TEXT_SIZE - 1) n = DRUM_TEXT_SIZE - 1;
    memcpy(before, gDrumEditSlot[slot].text, (size_t)n);
    before[n] = 0;
    return DrumEditText_Width(dc, before, slot);
}

// Draws the slot's bytes from..to - 1 at their place in the text.
static void DrumPiece_Draw(HDC dc, int slot, int from, int to, COLORREF colour) {
    char piece[DRUM_TEXT_SIZE];
    int n = to - from;
    if (n <= 0) return;
    memcpy(piece, gDrumEditSlot[slot].text + from, (size_t)n);
    piece[n] = 0;
    DrumEditText_Out(dc, gDrumEditSlot[slot].x + DrumPrefix_Width(dc, slot, from), piece, slot, colour);
}

// ---------------------------------------------------------------------------
// [SECTION] The life of a slot

void DrumEdit_Init() {
    for (int slot = 0; slot < DRUM_SLOT_COUNT; slot++) {
        DrumEditSlot* s = &gDrumEditSlot[slot];
        *s = DrumEditSlot{};
        s->selStart = -1;
        s->pressX = s->pressY = -1;
        gCursorCaret[slot].on = 0;
    }
}

int DrumEdit_Start(HDC dc, int slot) {
    if (DrumSlot_Valid(slot) && gDrumEditSlot[slot].active) return 0;
    const DrumFontForm* form = DrumSlotFont_Find(slot);
    if (form == nullptr) return FuncFail_Flag(0, "DrumEdit_Start");
    DrumEditSlot* s = &gDrumEditSlot[slot];
    // Whatever the owner filled in, the text stays inside its buffer and the
    // caret inside the text.
    s->text[DRUM_TEXT_SIZE - 1] = 0;
    if (s->maxLength > DRUM_TEXT_SIZE - 1) s->maxLength = DRUM_TEXT_SIZE - 1;
    if (s->maxLength < 0) s->maxLength = 0;
    int length = (int)strlen(s->text);
    if (s->caret < 0) s->caret = 0;
    if (s->caret > length) s->caret = length;
    memcpy(s->savedText, s->text, sizeof s->text);
    s->phonetic = form->phonetic;
    s->rect.left = s->x;
    s->rect.top = s->y + form->topShift;
    s->rect.right = s->x + s->pixelWidth + 2;
    s->rect.bottom = s->rect.top + form->height;
    s->pressX = s->pressY = -1;
    Cursor_High(form->height, slot);
    s->active = 1;
    if (DrumEditDrag_Exist(slot)) DrumEdit_Paint(dc, slot);
    DrumEdit_Cursor(dc, slot);
    Cursor_On(dc, slot);
    return FuncFail_Flag(1, "DrumEdit_Start");
}

int DrumEditField_Start(HDC dc, int field, int x, int y, int most, int width, int digits, COLORREF back,
                        const char* font, const char* text, int select) {
    DrumEditSlot* s = &gDrumEditSlot[0];
    s->x = x;
    s->y = y;
    snprintf(s->text, sizeof s->text, "%s", text);
    s->maxLength = most;
    s->pixelWidth = width;
    s->chineseAllowed = 0;
    s->digitsOnly = digits;
    s->phonetic = 0;
    snprintf(s->fontName, sizeof s->fontName, "%s", font);
    s->background = back;
    int length = (int)strlen(s->text);
    s->selStart = select && length > 0 ? 0 : -1;
    s->selEnd = select && length > 0 ? length - 1 : -1;
    s->caret = length;
    s->fieldId = field;
    return DrumEdit_Start(dc, 0);
}

int DrumEdit_End(HDC dc, int slot, int keep) {
    if (!DrumSlot_Valid(slot) || !gDrumEditSlot[slot].active) return 0;
    DrumEditSlot* s = &gDrumEditSlot[slot];
    Cursor_Off(dc, slot);
    int repaint = 0;
    if (!keep && strcmp(s->text, s->savedText) != 0) {
        memcpy(s->text, s->savedText, sizeof s->text);
        int length = (int)strlen(s->text);
        if (s->caret > length) s->caret = length;
        repaint = 1;
    }
    if (repaint || DrumEditDrag_Exist(slot)) {
        s->selStart = -1;
        repaint = 1;
    }
    // The caret is off, so the repaint cannot switch it on again.
    if (repaint) DrumEdit_Paint(dc, slot);
    s->active = 0;
    SysMouseCursor_Show();
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Painting

int DrumEdit_Paint(HDC dc, int slot) {
    if (!DrumSlot_Valid(slot) || !gDrumEditSlot[slot].active) return 0;
    DrumEditSlot* s = &gDrumEditSlot[slot];
    // The caret keeps the pixels under it: it goes off around the repaint.
    int caretOn = CursorIs_On(slot);
    if (caretOn) Cursor_Off(dc, slot);
    DrawFourSolid_Bar(dc, s->rect.left - 1, s->rect.top, s->rect.right, s->rect.bottom, s->background);
    int length = (int)strlen(s->text);
    if (!DrumEditDrag_Exist(slot)) {
        DrumEditText_Out(dc, s->x, s->text, slot, kDrumInk);
    } else {
        int from = s->x + DrumPrefix_Width(dc, slot, s->selStart);
        int to = s->x + DrumPrefix_Width(dc, slot, s->selEnd + 1);
        DrawFourSolid_Bar(dc, from, s->rect.top, to, s->rect.bottom, kDrumSelectBack);
        DrumPiece_Draw(dc, slot, 0, s->selStart, kDrumInk);
        DrumPiece_Draw(dc, slot, s->selStart, s->selEnd + 1, kDrumSelectInk);
        DrumPiece_Draw(dc, slot, s->selEnd + 1, length, kDrumInk);
    }
    if (caretOn) Cursor_On(dc, slot);
    return 1;
}

int DrumEditTail_Paint(HDC dc, int slot) {
    if (!DrumSlot_Valid(slot) || !gDrumEditSlot[slot].active) return 0;
    DrumEditSlot* s = &gDrumEditSlot[slot];
    int c = s->caret;
    // The character before the changed one is drawn again: glyphs may stand
    // one or two pixels left of their cell. Neither point may split a
    // double-byte character.
    int fillFrom = c - 1 > 0 ? c - 1 : 0;
    int drawFrom = c - 2 > 0 ? c - 2 : 0;
    if (DrumHigh_Count(s->text, fillFrom) % 2 == 1) fillFrom--;
    if (DrumHigh_Count(s->text, drawFrom) % 2 == 1) drawFrom--;
    DrawFourSolid_Bar(dc, s->x + DrumPrefix_Width(dc, slot, fillFrom) - 1, s->rect.top, s->x + s->pixelWidth,
                      s->rect.bottom, s->background);
    DrumPiece_Draw(dc, slot, drawFrom, (int)strlen(s->text), kDrumInk);
    return 1;
}

int DrumEditTailChin_Paint(HDC dc, int slot) {
    if (!DrumSlot_Valid(slot) || !gDrumEditSlot[slot].active) return 0;
    DrumEditSlot* s = &gDrumEditSlot[slot];
    int m = 0;
    if (s->caret > 0) {
        m = s->caret - 1;
        int high = DrumHigh_Count(s->text, m);
        // The first byte of a character whose second byte is still to come:
        // nothing to show yet.
        if (high % 2 == 0 && DrumByte_High(s->text[m])) return 1;
        if (high % 2 == 1) m--;
    }
    DrawFourSolid_Bar(dc, s->x + DrumPrefix_Width(dc, slot, m), s->rect.top, s->x + s->pixelWidth, s->rect.bottom,
                      s->background);
    DrumPiece_Draw(dc, slot, m, (int)strlen(s->text), kDrumInk);
    return 1;
}

// The partial repaint after a change without selection. Only the Chinese
// fonts keep double-byte characters apart from the glyphs before them; the
// English fonts skip their bytes, so they repaint as any English field.
static void DrumChange_Paint(HDC dc, int slot) {
    const DrumFontForm* form = DrumSlotFont_Find(slot);
    if (form != nullptr && form->chinSize != 0 && gDrumEditSlot[slot].chineseAllowed)
        DrumEditTailChin_Paint(dc, slot);
    else
        DrumEditTail_Paint(dc, slot);
}

// ---------------------------------------------------------------------------
// [SECTION] The caret

int DrumEdit_Cursor(HDC dc, int slot) {
    int ok = DrumSlot_Valid(slot) && gDrumEditSlot[slot].caret >= 0 &&
             gDrumEditSlot[slot].caret <= (int)strlen(gDrumEditSlot[slot].text);
    if (ok) {
        DrumEditSlot* s = &gDrumEditSlot[slot];
        s->caretPixels = DrumPrefix_Width(dc, slot, s->caret);
        CursorSet_Coor(s->x + s->caretPixels, s->rect.top, slot);
    }
    return FuncFail_Flag(ok, "DrumEdit_Cursor");
}

int DrumEditCursor_Move(int code, int slot) {
    if (!DrumSlot_Valid(slot)) return 0;
    DrumEditSlot* s = &gDrumEditSlot[slot];
    int n = (int)strlen(s->text);
    int c = s->caret;
    switch (code) {
    case DRUM_KEY_HOME:
        if (n > 0 && c > 0) c = s->phonetic ? 1 : 0;
        break;
    case DRUM_KEY_END:
        if (n > 0 && c < n) c = s->phonetic ? n - 1 : n;
        break;
    case DRUM_KEY_RIGHT:
        if (s->phonetic && c == n - 1) break;
        if (c < n) {
            c++;
            if (DrumHigh_Count(s->text, c) % 2 == 1 && c < n) c++;
        }
        break;
    case DRUM_KEY_LEFT:
        if (s->phonetic && c == 1) break;
        if (c > 0) {
            c--;
            if (DrumHigh_Count(s->text, c) % 2 == 1) c--;
        }
        break;
    default:
        break;
    }
    int moved = c != s->caret;
    s->caret = c;
    return moved;
}

int DrumEditCursor_Locate(HDC dc, int pixelOffset, int slot) {
    if (!DrumSlot_Valid(slot)) return 0;
    DrumEditSlot* s = &gDrumEditSlot[slot];
    int n = (int)strlen(s->text);
    int kept = n;
    int best = s->pixelWidth;
    // From the end down, so that on a tie the earlier-found later position stays.
    for (int position = n; position >= 0; position--) {
        int distance = abs(DrumPrefix_Width(dc, slot, position) - pixelOffset);
        if (distance < best) {
            best = distance;
            kept = position;
        }
    }
    // Between the two bytes of a character (whose first byte alone measures
    // nothing, so this position ties with the one before the character).
    // A field that allows Chinese steps after the character for a click at
    // or right of its left edge and before it otherwise. Any other field may
    // still hold an owner's Chinese text: there the caret goes to the end
    // nearer to the click, the left one on a tie.
    if (DrumHigh_Count(s->text, kept) % 2 == 1 && kept < n) {
        if (s->chineseAllowed) {
            kept += DrumPrefix_Width(dc, slot, kept) - pixelOffset < 1 ? 1 : -1;
        } else {
            int before = abs(DrumPrefix_Width(dc, slot, kept - 1) - pixelOffset);
            int after = abs(DrumPrefix_Width(dc, slot, kept + 1) - pixelOffset);
            kept += after < before ? 1 : -1;
        }
    }
    if (s->phonetic) {
        if (kept <= 0) kept = 1;
        if (kept >= n) kept = n - 1;
        if (kept < 0) kept = 0;
    }
    s->caret = kept;
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Selection

int DrumEditDrag_Exist(int slot) {
    if (!DrumSlot_Valid(slot)) return 0;
    const DrumEditSlot* s = &gDrumEditSlot[slot];
    return s->active && s->selStart >= 0 && s->selStart <= s->selEnd && s->selEnd < (int)strlen(s->text);
}

int DrumEditDrag_Clear(HDC dc, int slot) {
    if (!DrumEditDrag_Exist(slot)) return 0;
    Cursor_Off(dc, slot);
    gDrumEditSlot[slot].selStart = -1;
    DrumEdit_Paint(dc, slot);
    Cursor_On(dc, slot);
    return 1;
}

int DrumEditDrag_Cut(int slot, int* changed) {
    *changed = 0;
    int ok = DrumEditDrag_Exist(slot);
    if (ok) {
        DrumEditSlot* s = &gDrumEditSlot[slot];
        char* from = s->text + s->selStart;
        char* rest = s->text + s->selEnd + 1;
        memmove(from, rest, strlen(rest) + 1);
        s->caret = s->selStart;
        *changed = 1;
    }
    return FuncFail_Flag(ok, "DrumEditDrag_Cut");
}

// ---------------------------------------------------------------------------
// [SECTION] Typing and deleting

int DrumEditIs_Valid(int character, int slot, int* accepted) {
    *accepted = 0;
    const DrumFontForm* form = DrumSlotFont_Find(slot);
    if (form == nullptr) return FuncFail_Flag(0, "DrumEditIs_Valid");
    const DrumEditSlot* s = &gDrumEditSlot[slot];
    int ok = character >= 32 && character <= 255;
    if (ok && character >= 0xA1 && (!s->chineseAllowed || form->cipher)) ok = 0;
    if (ok && s->digitsOnly && strchr("1234567890 ", character) == nullptr) ok = 0;
    if (ok && s->phonetic) {
        char one[2] = {(char)character, 0};
        ok = MeetCharIs_Valid(one);
    }
    *accepted = ok;
    return FuncFail_Flag(1, "DrumEditIs_Valid");
}

// Whether one more byte fits the slot's length and width. The first byte of
// a Chinese character keeps room for the whole character, so that its second
// byte always fits and a character is never left half typed.
static int DrumByte_Fits(HDC dc, int slot, int character) {
    const DrumEditSlot* s = &gDrumEditSlot[slot];
    int n = (int)strlen(s->text);
    if (n >= s->maxLength) return 0;
    int high = character >= 0xA1;
    int secondHalf = high && s->caret > 0 && DrumHigh_Count(s->text, s->caret) % 2 == 1;
    if (secondHalf) return 1;
    char added[3] = {(char)character, 0, 0};
    if (high) {
        if (n + 2 > s->maxLength) return 0;
        added[1] = (char)0xA1;  // any second byte: every character of a size is as wide
    }
    return DrumEditText_Width(dc, s->text, slot) + DrumEditText_Width(dc, added, slot) <= s->pixelWidth;
}

int DrumEditGet_Char(HDC dc, int character, int slot, int* changed) {
    *changed = 0;
    int accepted = 0;
    if (!DrumEditIs_Valid(character, slot, &accepted)) return FuncFail_Flag(0, "DrumEditGet_Char");
    if (accepted && DrumByte_Fits(dc, slot, character)) {
        DrumEditSlot* s = &gDrumEditSlot[slot];
        if (slot == 0) SysMouseCursor_Hide();
        char* at = s->text + s->caret;
        memmove(at + 1, at, strlen(at) + 1);
        *at = (char)character;
        s->caret++;
        *changed = 1;
    } else {
        HookPlayBack_Voice(kDrumRefuseVoice);
    }
    return FuncFail_Flag(1, "DrumEditGet_Char");
}

static void DrumBytes_Remove(DrumEditSlot* s, int at, int n) {
    char* rest = s->text + at + n;
    memmove(s->text + at, rest, strlen(rest) + 1);
}

static int DrumByte_Bracket(char c) { return c == '[' || c == ']'; }

int DrumEdit_Del(int code, int slot, int* changed) {
    *changed = 0;
    if (!DrumSlot_Valid(slot)) return FuncFail_Flag(0, "DrumEdit_Del");
    DrumEditSlot* s = &gDrumEditSlot[slot];
    int n = (int)strlen(s->text);
    int c = s->caret;
    if (code == DRUM_KEY_DELETE && n > 0 && c < n) {
        if (s->phonetic && DrumByte_Bracket(s->text[c])) {
            HookPlayBack_Voice(kDrumRefuseVoice);
        } else {
            int after = DrumHigh_Count(s->text + c + 1, n - c - 1);
            int two = DrumByte_High(s->text[c]) && after % 2 == 1 && c < n - 1;
            DrumBytes_Remove(s, c, two ? 2 : 1);
            *changed = 1;
        }
    } else if (code == DRUM_KEY_BACKSPACE && c > 0 && c <= n) {
        if (s->phonetic && DrumByte_Bracket(s->text[c - 1])) {
            HookPlayBack_Voice(kDrumRefuseVoice);
        } else {
            int two = DrumByte_High(s->text[c - 1]) && DrumHigh_Count(s->text, c - 1) % 2 == 1 && c >= 2;
            int count = two ? 2 : 1;
            DrumBytes_Remove(s, c - count, count);
            s->caret = c - count;
            *changed = 1;
        }
    }
    return FuncFail_Flag(1, "DrumEdit_Del");
}

// A typed byte in place of the selection, if there is one. A byte that is
// refused leaves the text and the selection as they were.
static void DrumChar_Replace(HDC dc, int character, int slot, int hadSelection, int* changed) {
    *changed = 0;
    DrumEditSlot before = gDrumEditSlot[slot];
    if (hadSelection) {
        int cut;
        DrumEditDrag_Cut(slot, &cut);
        gDrumEditSlot[slot].selStart = -1;
    }
    DrumEditGet_Char(dc, character, slot, changed);
    if (!*changed) gDrumEditSlot[slot] = before;
}

// Shows a change of caret or text: the repaint, the notice 303, the caret.
static void DrumChange_Show(HWND wnd, HDC dc, int code, int slot, int hadSelection, int changed) {
    DrumEditSlot* s = &gDrumEditSlot[slot];
    s->lastKey = code;
    Cursor_Off(dc, slot);
    if (changed && !hadSelection) DrumChange_Paint(dc, slot);
    if (hadSelection) {
        s->selStart = -1;
        DrumEdit_Paint(dc, slot);
    }
    if (changed) PostMessageA(wnd, WM_COMMAND, DRUM_NOTIFY_CHANGE, 0);
    DrumEdit_Cursor(dc, slot);
    Cursor_On(dc, slot);
}

static int DrumCode_Moves(int code) {
    return code == DRUM_KEY_HOME || code == DRUM_KEY_RIGHT || code == DRUM_KEY_END || code == DRUM_KEY_LEFT;
}

static int DrumCode_Ends(int code) {
    switch (code) {
    case DRUM_KEY_PAGE_DOWN:
    case DRUM_KEY_UP:
    case DRUM_KEY_TAB:
    case DRUM_KEY_ENTER:
    case DRUM_KEY_SHIFT_TAB:
    case DRUM_KEY_PAGE_UP:
    case DRUM_KEY_DOWN:
    case DRUM_KEY_ESC:
        return 1;
    default:
        return 0;
    }
}

int DrumEdit_Execute(HWND wnd, HDC dc, int code, int slot) {
    if (!DrumSlot_Valid(slot)) return FuncFail_Flag(0, "DrumEdit_Execute");
    DrumEditSlot* s = &gDrumEditSlot[slot];
    if (!s->active) return 0;
    int hadSelection = DrumEditDrag_Exist(slot);
    int moved = 0, changed = 0;
    if (DrumCode_Moves(code)) {
        DrumEditDrag_Clear(dc, slot);
        moved = DrumEditCursor_Move(code, slot);
    } else if (DrumCode_Ends(code)) {
        // Sent: the owner, which may end the slot, acts before we go on.
        s->lastKey = code;
        SendMessageA(wnd, WM_COMMAND, DRUM_NOTIFY_END, 0);
        return FuncFail_Flag(1, "DrumEdit_Execute");
    } else if (code == DRUM_KEY_DELETE || code == DRUM_KEY_BACKSPACE) {
        if (hadSelection) DrumEditDrag_Cut(slot, &changed);
        if (!changed) DrumEdit_Del(code, slot, &changed);
    } else {
        DrumChar_Replace(dc, code, slot, hadSelection, &changed);
    }
    if (moved || changed) DrumChange_Show(wnd, dc, code, slot, hadSelection, changed);
    return FuncFail_Flag(1, "DrumEdit_Execute");
}

// ---------------------------------------------------------------------------
// [SECTION] Keys and characters

static int DrumKey_Code(int virtualKey, int pressed) {
    if (pressed) {
        switch (virtualKey) {
        case VK_HOME: return DRUM_KEY_HOME;
        case VK_RIGHT: return DRUM_KEY_RIGHT;
        case VK_END: return DRUM_KEY_END;
        case VK_LEFT: return DRUM_KEY_LEFT;
        case VK_NEXT: return DRUM_KEY_PAGE_DOWN;
        case VK_UP: return DRUM_KEY_UP;
        case VK_PRIOR: return DRUM_KEY_PAGE_UP;
        case VK_DOWN: return DRUM_KEY_DOWN;
        case VK_ESCAPE: return DRUM_KEY_ESC;
        case VK_DELETE: return DRUM_KEY_DELETE;
        default: return 0;
        }
    }
    if (virtualKey == VK_RETURN) return DRUM_KEY_ENTER;
    if (virtualKey == VK_TAB) return gBaseShiftUp ? DRUM_KEY_TAB : DRUM_KEY_SHIFT_TAB;
    return 0;
}

int DrumEdit_Key(HWND wnd, HDC dc, int virtualKey, int pressed, int slot, int* handled) {
    *handled = 0;
    if (!DrumSlot_Valid(slot)) return FuncFail_Flag(0, "DrumEdit_Key");
    if (!gDrumEditSlot[slot].active) return 0;
    if (!gBaseCtrlUp) {
        if (pressed && (virtualKey == 'C' || virtualKey == 'V')) {
            DrumEdit_Clipboard(wnd, dc, virtualKey, slot);
            *handled = 1;
        }
        return FuncFail_Flag(1, "DrumEdit_Key");
    }
    int code = DrumKey_Code(virtualKey, pressed);
    if (code != 0) DrumEdit_Execute(wnd, dc, code, slot);
    return FuncFail_Flag(1, "DrumEdit_Key");
}

int DrumEdit_Char(HWND wnd, HDC dc, int character, int slot, int* handled) {
    *handled = 0;
    if (!DrumSlot_Valid(slot)) return FuncFail_Flag(0, "DrumEdit_Char");
    if (!gDrumEditSlot[slot].active) return 0;
    // Enter, Esc and Tab act as keys; Ctrl+C and Ctrl+V as the clipboard.
    int keyChar = character == 13 || character == 27 || character == 9 || character == 3 || character == 22;
    if (!keyChar && gBaseCtrlUp) DrumEdit_Execute(wnd, dc, character, slot);
    return FuncFail_Flag(1, "DrumEdit_Char");
}

int DrumEditChar_Lost(int slot) {
    if (!DrumSlot_Valid(slot) || !gDrumEditSlot[slot].active) return 0;
    HookPlayBack_Voice(kDrumRefuseVoice);
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] The clipboard

static void DrumSelection_Copy(HWND wnd, int slot) {
    const DrumFontForm* form = DrumSlotFont_Find(slot);
    // A masked text must never reach the clipboard.
    if (!DrumEditDrag_Exist(slot) || form == nullptr || form->cipher) return;
    const DrumEditSlot* s = &gDrumEditSlot[slot];
    char selected[DRUM_TEXT_SIZE];
    int n = s->selEnd - s->selStart + 1;
    memcpy(selected, s->text + s->selStart, (size_t)n);
    selected[n] = 0;
    BaseClipboardText_Put(wnd, selected);
}

// The clipboard text in place of the selection, or at the caret; 0 when it
// does not pass: empty, a byte the field refuses, too long or too wide.
static int DrumPaste_Build(HDC dc, int slot, const char* paste, char* result, int* caretAfter) {
    const DrumEditSlot* s = &gDrumEditSlot[slot];
    int pasteLength = (int)strlen(paste);
    if (pasteLength == 0 || pasteLength > s->maxLength) return 0;
    for (int i = 0; i < pasteLength; i++) {
        int accepted = 0;
        DrumEditIs_Valid((unsigned char)paste[i], slot, &accepted);
        if (!accepted) return 0;
    }
    int n = (int)strlen(s->text);
    int from = s->caret, to = s->caret;
    if (DrumEditDrag_Exist(slot)) {
        from = s->selStart;
        to = s->selEnd + 1;
    }
    if (n - (to - from) + pasteLength > s->maxLength) return 0;
    memcpy(result, s->text, (size_t)from);
    memcpy(result + from, paste, (size_t)pasteLength);
    strcpy(result + from + pasteLength, s->text + to);
    *caretAfter = from + pasteLength;
    return DrumEditText_Width(dc, result, slot) <= s->pixelWidth;
}

static void DrumClipboard_Paste(HWND wnd, HDC dc, int slot) {
    char paste[sizeof gShareText];
    BaseClipboardText_Take(wnd);
    memcpy(paste, gShareText, sizeof paste);
    paste[sizeof paste - 1] = 0;
    char result[DRUM_TEXT_SIZE];
    int caretAfter = 0;
    if (!DrumPaste_Build(dc, slot, paste, result, &caretAfter)) {
        HookPlayBack_Voice(kDrumRefuseVoice);
        return;
    }
    DrumEditSlot* s = &gDrumEditSlot[slot];
    memcpy(s->text, result, sizeof s->text);
    s->caret = caretAfter;
    Cursor_Off(dc, slot);
    s->selStart = -1;
    DrumEdit_Paint(dc, slot);
    SendMessageA(wnd, WM_COMMAND, DRUM_NOTIFY_CHANGE, 0);
    DrumEdit_Cursor(dc, slot);
    Cursor_On(dc, slot);
}

int DrumEdit_Clipboard(HWND wnd, HDC dc, int key, int slot) {
    int ok = DrumSlot_Valid(slot) && gDrumEditSlot[slot].active && (key == 'C' || key == 'V');
    if (ok && key == 'C') DrumSelection_Copy(wnd, slot);
    if (ok && key == 'V') DrumClipboard_Paste(wnd, dc, slot);
    return FuncFail_Flag(ok, "DrumEdit_Clipboard");
}

// ---------------------------------------------------------------------------
// [SECTION] The mouse

static int DrumPoint_Inside(int slot, int x, int y) {
    const InclusiveRect& r = gDrumEditSlot[slot].rect;
    return DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y);
}

int DrumEditMouse_Down(HDC dc, int x, int y, int slot) {
    if (!DrumSlot_Valid(slot)) return 0;
    DrumEditSlot* s = &gDrumEditSlot[slot];
    if (!s->active || !DrumPoint_Inside(slot, x, y)) {
        s->pressX = s->pressY = -1;
        return 0;
    }
    s->pressX = x;
    s->pressY = y;
    DrumEditDrag_Clear(dc, slot);
    return 1;
}

int DrumEditMouse_Up(HDC dc, int x, int y, int slot) {
    if (!DrumSlot_Valid(slot)) return 0;
    DrumEditSlot* s = &gDrumEditSlot[slot];
    int click = s->active && DrumPoint_Inside(slot, x, y) && s->pressX >= 0 && abs(x - s->pressX) <= kDrumClickSlack &&
                abs(y - s->pressY) <= kDrumClickSlack;
    s->pressX = s->pressY = -1;
    if (!click) return 0;
    Cursor_Off(dc, slot);
    DrumEditCursor_Locate(dc, x - s->x, slot);
    DrumEdit_Cursor(dc, slot);
    Cursor_On(dc, slot);
    return 1;
}

int DrumEditClick_Start(HDC dc, int x, int y, int slot) {
    if (!DrumSlot_Valid(slot)) return 0;
    DrumEditSlot* s = &gDrumEditSlot[slot];
    int n = (int)strlen(s->text);
    if (!s->active || DrumEditDrag_Exist(slot) || !DrumPoint_Inside(slot, x, y)) return 0;
    if (s->phonetic ? n < 3 : n < 1) return 0;
    s->selStart = s->phonetic ? 1 : 0;
    s->selEnd = s->phonetic ? n - 2 : n - 1;
    s->caret = s->phonetic ? n - 1 : n;
    Cursor_Off(dc, slot);
    DrumEdit_Paint(dc, slot);
    DrumEdit_Cursor(dc, slot);
    Cursor_On(dc, slot);
    // The release that follows a double click must not move the caret.
    s->pressX = s->pressY = -1;
    return 1;
}

int DrumEditBeam_Show(int x, int y, int slot) {
    if (!DrumSlot_Valid(slot) || !gDrumEditSlot[slot].active || !DrumPoint_Inside(slot, x, y)) return 0;
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_IBEAM)));
    return 1;
}
