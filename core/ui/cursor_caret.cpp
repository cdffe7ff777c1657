// The two blinking carets of the edit slots.
#include "core/ui/cursor_caret.h"

#include "core/base_sys.h"
#include "core/func.h"
#include "platform/win.h"

// Draws two blinking carets straight onto a device context and keeps, for each, the colours it
// covers. Cursor_On saves those colours and makes the first Cursor_Flash; Cursor_Timer calls it
// again for later blink steps, and Cursor_Off once more if the bar is showing. Place and height
// must stay unchanged while a caret is on, because the saved colours go back to wherever x, y and
// height point at that moment.
CursorCaret gCursorCaret[CURSOR_CARET_COUNT] = {};

static int CursorNumber_Valid(int caret) { return caret >= 0 && caret < CURSOR_CARET_COUNT; }

int Cursor_High(int height, int caret) {
    int ok = CursorNumber_Valid(caret);
    if (ok) {
        // The saved colours of a taller caret would not fit.
        if (height < 1) height = 1;
        if (height > CURSOR_HEIGHT_MOST) height = CURSOR_HEIGHT_MOST;
        gCursorCaret[caret].height = height;
        gCursorCaret[caret].on = 0;
    }
    return FuncFail_Flag(ok, "Cursor_High");
}

int CursorSet_Coor(int x, int y, int caret) {
    int ok = CursorNumber_Valid(caret);
    if (ok) {
        gCursorCaret[caret].x = x;
        gCursorCaret[caret].y = y;
    }
    return FuncFail_Flag(ok, "CursorSet_Coor");
}

static void CursorPixels_Save(HDC dc, CursorCaret* c) {
    for (int column = 0; column < 2; column++)
        for (int row = 0; row < c->height; row++) c->saved[column][row] = GetPixel(dc, c->x + column, c->y + row);
}

// The saved colours (hidden) or their inverse (shown) onto the screen.
static void CursorPixels_Put(HDC dc, const CursorCaret* c, int inverted) {
    for (int column = 0; column < 2; column++)
        for (int row = 0; row < c->height; row++) {
            COLORREF colour = c->saved[column][row];
            // Both looks come from the saved colours, not from the screen: white 255, 255, 255
            // shows as 0, 0, 0 and returns exactly.
            if (inverted)
                colour = RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
            SetPixel(dc, c->x + column, c->y + row, colour);
        }
}

int Cursor_Flash(HDC dc, int caret) {
    int ok = CursorNumber_Valid(caret);
    if (ok && gCursorCaret[caret].on) {
        CursorCaret* c = &gCursorCaret[caret];
        c->hidden = c->hidden ? 0 : 1;
        CursorPixels_Put(dc, c, c->hidden == 0);
        BaseGetTick_Count(&c->lastToggle);
    }
    return FuncFail_Flag(ok, "Cursor_Flash");
}

int Cursor_On(HDC dc, int caret) {
    int ok = CursorNumber_Valid(caret);
    if (ok && !gCursorCaret[caret].on) {
        CursorCaret* c = &gCursorCaret[caret];
        c->on = 1;
        // Starting as hidden makes Cursor_Flash turn the bar visible; the pixels must be saved
        // before that call, since it draws from them.
        c->hidden = 1;
        CursorPixels_Save(dc, c);
        Cursor_Flash(dc, caret);
    }
    return FuncFail_Flag(ok, "Cursor_On");
}

int Cursor_Off(HDC dc, int caret) {
    int ok = CursorNumber_Valid(caret);
    if (ok && gCursorCaret[caret].on) {
        // Cursor_Flash ignores a caret that is off, so this comes before the flag is cleared. A
        // hidden caret already has its pixels back.
        if (gCursorCaret[caret].hidden == 0) Cursor_Flash(dc, caret);
        gCursorCaret[caret].on = 0;
    }
    return FuncFail_Flag(ok, "Cursor_Off");
}

int Cursor_Timer(HDC dc, int caret) {
    if (!CursorNumber_Valid(caret)) return 0;
    CursorCaret* c = &gCursorCaret[caret];
    // For example, a last step at 0xFFFFFF00 and a count of 0x158 now differ by 0x258, which is
    // 600, so the caret blinks.
    DWORD now;
    BaseGetTick_Count(&now);
    // Unsigned difference: right across the wrap of the tick count.
    if (c->on && (DWORD)(now - c->lastToggle) >= CURSOR_BLINK_MS) Cursor_Flash(dc, caret);
    return FuncFail_Flag(1, "Cursor_Timer");
}

int CursorIs_On(int caret) { return CursorNumber_Valid(caret) && gCursorCaret[caret].on ? 1 : 0; }
