// The page catalogue: one form per tree line (74), each a list of line
// slots with their roles and the page's pictures, drawn by
// HelpPageForm_Paint in the layouts of help_page.cpp.
//
// Slot roles, one letter a slot ('b' when roles is null):
//   b body text, size 13        h heading, bold 13, 3 pixels higher
//   u underlined heading        d body with a bullet before it
//   n side note, size 11        s side heading, bold 11
//   c caption on the grid       C caption of a program-folder picture (ox + 46, y - 5)
// Slots s to s + 11 of a figure are its side notes (n or s) and slot s + 12
// its caption, whatever their letters say about size.
#pragma once

#include "core/ui/base_draw.h"
#include "platform/win_types.h"

struct HelpFigure {
    int start;  // -1: none
    InclusiveRect src;
};
struct HelpPict {  // a picture off the grid, at page-bitmap (x, y)
    InclusiveRect src;
    int x, y;
};
struct HelpMark {  // a text off the grid
    int x, y;
    int font;  // 11, 13, 14 (bold), 113 (size 13 centred on x)
    COLORREF ink;
    const char* text;
};

struct HelpRule {  // a one-pixel line off the grid, 0 length: none
    int x1, y, x2;
};

struct HelpPageForm {
    int head;  // 1: the page head is drawn
    int count;  // the slot count n
    const char* roles;
    const char* const* texts;  // count texts, or null while none are written
    int besideFirst, besideCount, besideDx;  // these slots stand right of a picture
    HelpFigure figures[2];
    HelpPict picts[3];
    HelpMark marks[8];
    int keySlot;  // the middle empty slot above a key list, -1 none
    HelpRule rule;
};

// The form of tree line n; null outside 0 to 73.
// 1 when the page of tree line n has its text written.
int HelpPageText_Ready(int n);
const HelpPageForm* HelpPageForm_Take(int n);
int HelpPageForm_Paint(HDC dc, const HelpPageForm& form);
