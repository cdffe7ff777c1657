// The two big pictures of the frame: bitmap 130 (the home page, 800 by 600)
// and bitmap 141 (the frame sprite sheet, 1215 by 2219).
//
// Every sprite of the sheet is one row of gArtSheet: where its first
// picture lies (inclusive, as the program copies it), how many items repeat
// it and how far apart, how many looks each item has and how far apart, and
// the painter that draws one look. The program's code cuts the sprites at
// exactly these places, so this table is the one place that fixes them.
#pragma once

#include "platform/win_types.h"

#define ART_HOME_WIDTH 800
#define ART_HOME_HEIGHT 600
#define ART_SHEET_WIDTH 1215
#define ART_SHEET_HEIGHT 2219

enum ArtPainter {
    ART_MENU_ITEM,      // left menu: normal, hover, held, current, disabled
    ART_EXIT_BUTTON,    // normal, held, disabled
    ART_CRAM_BUTTON,    // entry dialog OK and Cancel: base, default, pressed
    ART_SYS_BUTTON,     // minimise and close: normal, held
    ART_ROOF_ICON,      // top-bar icons: normal, held, disabled
    ART_LOGO_FRAME,     // the twelve logo pictures
    ART_HOME_COPY,      // a part of the home page, repeated for the screens
    ART_LATE_MARK,      // start-up marks 0 to 9: done, failed
    ART_GATE_FACE,      // login window face
    ART_GATE_BUTTON,    // login Register, Enter, Exit: normal, pressed, disabled
    ART_GATE_ARROW,     // previous and next user: normal, pressed, disabled
    ART_GATE_MARK,      // change state, normal state
    ART_INCH_FACE,      // progress window face
    ART_BANG_PANEL,     // report card, open
    ART_BANG_TAB,       // report card, closed
    ART_BANG_CHEVRON,   // close (down) and open (up): normal, hover, pressed
    ART_BANG_RESULTS,   // results button: normal, hover, pressed, disabled
    ART_BANG_STAR,      // full, half, empty
    ART_BANG_DIGIT,     // big red digits 0 to 9, one row per place
    ART_COVER,          // 100 by 144 default covers
};

struct ArtSprite {
    const char* what;
    int left, top, right, bottom;  // item 0, look 0
    int items, itemDx, itemDy;
    int looks, lookDx, lookDy;
    ArtPainter painter;
    const char* labels;  // item labels separated by '|', or a parameter
    int fromX, fromY;    // ART_HOME_COPY: the part's place on the home page
};

extern const ArtSprite gArtSheet[];
extern const int gArtSheetCount;

// The inclusive rectangle of one item and look of a sprite row.
RECT ArtSprite_Rect(const ArtSprite& s, int item, int look);

// Draws the home page into dc (800 by 600); the frame's sprites it shows
// (menu, exit button, logo) are copied from the finished sheet in sheet.
void ArtHome_Paint(HDC dc, HDC sheet);
// Draws every sprite but the home page copies into dc (1215 by 2219).
void ArtSheet_Paint(HDC dc);
// Copies the home page parts the sheet repeats.
void ArtSheetHome_Copy(HDC dc, HDC home);
