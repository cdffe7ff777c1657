// The program's own single-line edit field: a text drawn in one of the
// bitmap fonts with a blinking caret (cursor_caret.h), a whole-text
// selection, clipboard copy and paste, and checks on length, width and the
// characters allowed. Slot 0 serves the main window, slot 1 the secondary
// window that edits text. The owner fills a slot, starts it, passes its
// key, character, mouse and paint messages to it, hears WM_COMMAND 302 when
// a key ends the editing and 303 when the text changed, and ends the slot
// keeping or dropping the new text. Nothing here writes a file.
//
// A byte of 0xA1 or above is a byte of a Chinese character; the field keeps
// such characters whole.
#pragma once

#include <cstdint>

#include "core/ui/base_draw.h"
#include "platform/win_types.h"

enum {
    DRUM_SLOT_COUNT = 2,
    DRUM_TEXT_SIZE = 100,  // 99 bytes of text and the zero byte
    DRUM_FONT_NAME_SIZE = 16,
    DRUM_NOTIFY_END = 302,     // a key ended the editing (sent)
    DRUM_NOTIFY_CHANGE = 303,  // the text changed (posted after typing and deleting, sent after a paste)
};

// DrumKeyCode: what the key and character handlers ask of DrumEdit_Execute.
enum {
    DRUM_KEY_HOME = 1,
    DRUM_KEY_PAGE_DOWN = 3,
    DRUM_KEY_RIGHT = 4,
    DRUM_KEY_UP = 5,
    DRUM_KEY_END = 6,
    DRUM_KEY_DELETE = 7,
    DRUM_KEY_BACKSPACE = 8,
    DRUM_KEY_TAB = 9,
    DRUM_KEY_ENTER = 13,
    DRUM_KEY_SHIFT_TAB = 15,
    DRUM_KEY_PAGE_UP = 18,
    DRUM_KEY_LEFT = 19,
    DRUM_KEY_DOWN = 24,
    DRUM_KEY_ESC = 27,
    // 32 and above: a typed byte
};

struct DrumEditSlot {
    int32_t active;
    int32_t x;  // left pixel of the text in the owner's window
    int32_t y;  // top pixel of the text
    char text[DRUM_TEXT_SIZE];
    char savedText[DRUM_TEXT_SIZE];  // the text at start, for an end that drops the changes
    int32_t maxLength;   // at most 99
    int32_t pixelWidth;
    int32_t caret;        // byte index, 0 to the text length
    int32_t caretPixels;  // offset of the caret from x
    int32_t selStart;     // first selected byte, -1 for none
    int32_t selEnd;       // last selected byte (inclusive)
    int32_t chineseAllowed;
    int32_t digitsOnly;  // only "1234567890 "
    int32_t phonetic;    // set by DrumEdit_Start for the phonetic fonts
    char fontName[DRUM_FONT_NAME_SIZE];  // a DrumFontName code
    COLORREF background;
    InclusiveRect rect;  // set by DrumEdit_Start
    int32_t pressX;      // where the left button went down inside, -1 for none
    int32_t pressY;
    int32_t fieldId;  // the owner's own number for the field
    int32_t lastKey;  // the DrumKeyCode that last moved, changed or ended
};

extern DrumEditSlot gDrumEditSlot[DRUM_SLOT_COUNT];

// In all operations wnd is the owner's window (the receiver of the
// notices), dc a device context of it and slot 0 or 1.

// Both slots inactive without selection, both carets off.
void DrumEdit_Init();
// Starts a slot the owner has filled: 0 without a report while it is
// active, a reported failure for a bad slot or font name. Derives the
// rectangle, caret height and phonetic flag from the font, shows a
// preselected text highlighted and switches the caret on.
int DrumEdit_Start(HDC dc, int slot);
// Fills slot 0 for a field of the main window and starts it as
// DrumEdit_Start does (the slot is filled even when it is active): no
// Chinese, the caret at the end of the text and, with select, the whole
// text selected.
int DrumEditField_Start(HDC dc, int field, int x, int y, int most, int width, int digits, COLORREF back,
                        const char* font, const char* text, int select);
// Ends an active slot: keep = 0 puts back the text of the start when it
// changed; any selection is dropped; the field is repainted when either
// happened and the mouse pointer shown again. 0 when not active.
int DrumEdit_End(HDC dc, int slot, int keep);
// A key message (pressed 1, released 0). Ctrl+C and Ctrl+V go to the
// clipboard and set *handled; with Ctrl up the editing keys act and
// *handled stays 0, so the owner sees them too.
int DrumEdit_Key(HWND wnd, HDC dc, int virtualKey, int pressed, int slot, int* handled);
// A character message; *handled is always 0. Enter, Esc, Tab, Ctrl+C and
// Ctrl+V characters and every character while Ctrl is held are ignored.
int DrumEdit_Char(HWND wnd, HDC dc, int character, int slot, int* handled);
// The keyboard gave characters the program cannot hold (they arrived as
// nothing, PLAT_WM_CHAR_LOST): an active field refuses them aloud as it
// refuses any character it cannot take. 1 when the slot is active.
int DrumEditChar_Lost(int slot);
// Performs one DrumKeyCode.
int DrumEdit_Execute(HWND wnd, HDC dc, int code, int slot);
// Ctrl+C (67) copies the selection, except from a "Cipher" field; Ctrl+V
// (86) pastes the clipboard text when all of it fits. Any other key fails.
int DrumEdit_Clipboard(HWND wnd, HDC dc, int key, int slot);
// The whole field; 0 when the slot is not active.
int DrumEdit_Paint(HDC dc, int slot);
// Moves the caret to the width of the text before it; fails when the caret
// index lies beyond the text.
int DrumEdit_Cursor(HDC dc, int slot);
// A press inside the rectangle: noted, any selection cleared, 1.
int DrumEditMouse_Down(HDC dc, int x, int y, int slot);
// A release inside the rectangle within 5 pixels of the press on both axes
// places the caret at the click: 1.
int DrumEditMouse_Up(HDC dc, int x, int y, int slot);
// A double click inside selects the whole text (a phonetic field: what is
// inside its brackets): 1.
int DrumEditClick_Start(HDC dc, int x, int y, int slot);
// Over an active field the pointer becomes the text beam: 1.
int DrumEditBeam_Show(int x, int y, int slot);
// Draws or measures a text at (x, the slot's y) in the slot's font; a
// "Cipher" field shows one "*" per byte in the Chinese font size 13.
int DrumEditText_Out(HDC dc, int x, const char* text, int slot, COLORREF colour);
int DrumEditText_Width(HDC dc, const char* text, int slot);

// ---- the parts of the operations above ----
int DrumEditCursor_Move(int code, int slot);  // 1 when the caret moved
int DrumEditGet_Char(HDC dc, int character, int slot, int* changed);
int DrumEditIs_Valid(int character, int slot, int* accepted);
int DrumEdit_Del(int code, int slot, int* changed);
int DrumEditDrag_Exist(int slot);
int DrumEditDrag_Clear(HDC dc, int slot);
// Removes the selected bytes and puts the caret at the selection start; the
// selection fields are left for the caller to reset.
int DrumEditDrag_Cut(int slot, int* changed);
// The caret index nearest to pixelOffset (from the field's x).
int DrumEditCursor_Locate(HDC dc, int pixelOffset, int slot);
int DrumEditTail_Paint(HDC dc, int slot);
int DrumEditTailChin_Paint(HDC dc, int slot);
