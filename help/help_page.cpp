// Page painting: the page frame (banner, head, foot, height), the three
// layouts every page is drawn in, the copy to the window and scrolling.
#include "help/help_page.h"

#include <cstring>

#include "core/ui/base_draw.h"
#include "core/ui/dupe_chin.h"
#include "core/func.h"
#include "core/trace.h"
#include "help/help_book.h"
#include "help/help_menu.h"
#include "help/help_window.h"
#include "platform/win_ctrl.h"
#include "platform/win_gdi.h"

// Draws the current help page into an off-screen bitmap and copies the visible part to the window.
// HelpPage_Paint clears the bitmap, has HelpPageForm_Paint lay out pictures, marks and text slots,
// then adds the foot at the height that step stored and sets the scroll bar. HelpPage_Blit and
// HelpPage_Scroll reuse the finished bitmap without a new layout. Height, span and offset pass
// between these steps in gHelpPop.gPopList, so a paint has to come before a copy.
HDC gHelpPageDC = nullptr;
HBITMAP gHelpPageBmp = nullptr;
RECT gHelpPageSize = {0, 0, HELP_PAGE_BMP_WIDE, HELP_PAGE_BMP_HIGH};
int gHelpLineLeft = 19, gHelpLineTop = 60;

static int& HelpList(int index) { return gHelpPop.gPopList[index]; }

static int HelpPict_Copy(HDC dc, int x, int y, const InclusiveRect& src) {
    return DrawMemBmpPart_Copy(dc, gHelpPageDC, x, y, gHelpPictBmp, src.left, src.top, src.right, src.bottom);
}

// Source and target corner are the same because Help_On_Paint draws the face bitmap at the
// window's origin.
int HelpFace_Restore(HDC dc, int left, int top, int right, int bottom) {
    BaseDrawBmpPart_Out(dc, gHelpFaceBmp, left, top, left, top, right, bottom);
    return 1;
}

int HelpPageHigh_Take(int n, int* height) {
    *height = 0;
    if (n < 0) return 0;
    // Each slot after the first adds 21 to a base of 120, and the result is at least one full
    // view: 10 slots give 309, raised to 450; 30 slots give 729.
    int h = 120 + 21 * (n - 1);
    if (h < HELP_PAGE_VIEW) h = HELP_PAGE_VIEW;
    // A page the bitmap cannot hold is the page writer's fault: it is shown
    // to the developer and the height stays, so the page is not scrolled.
    if (h > HELP_PAGE_BMP_HIGH) TraceText_Show(320, h, "lSubMax有问题！");
    *height = h;
    return 1;
}

int HelpPageHead_Paint(HDC dc) {
    char title[41];
    if (!HelpMenuCurrHead_Take(title)) return FuncFail_Flag(0, "HelpPageHead_Paint");
    HelpPict_Copy(dc, 18, 17, InclusiveRect{884, 2, 906, 22});
    DupeChin16Text_Out(gHelpPageDC, 46, 21, title, HELP_TITLE_INK);
    return 1;
}

// ---------------------------------------------------------------------------
// The layouts

// Where slot i of the page stands and how it is drawn.
struct HelpSlotPlace {
    int x, y;
    int size;  // 13 body, 11 notes and captions
    int bold;
    COLORREF ink;
};

// Finds the figure that owns slot i: its start slot and the 12 after it. A negative start marks an
// unused entry, while 0 is a real slot. If ranges overlap, the first entry wins.
static const HelpFigure* HelpFigure_Of(const HelpPageForm& form, int i) {
    for (const HelpFigure& figure : form.figures)
        if (figure.start >= 0 && i >= figure.start && i <= figure.start + 12) return &figure;
    return nullptr;
}

static HelpSlotPlace HelpSlot_Place(const HelpPageForm& form, int i) {
    int ox = gHelpLineLeft, oy = gHelpLineTop;
    // The role string is indexed by slot, so it needs a character for each one; without it every
    // slot is 'b'. A role with no branch below, such as 'd', keeps the body defaults.
    char role = form.roles != nullptr ? form.roles[i] : 'b';
    HelpSlotPlace place = {ox, oy + 21 * i, 13, 0, HELP_INK};
    if (i >= form.besideFirst && i < form.besideFirst + form.besideCount) place.x += form.besideDx;
    const HelpFigure* figure = HelpFigure_Of(form, i);
    // A figure's range is tested before the roles. For a figure at slot 5 with the origin at 60,
    // slot 7 is a note at 60 + 105 + 36 + 18 = 219, in a column 316 to the right, and slot 17 is
    // the caption at 60 + 357 - 8 = 409.
    if (figure != nullptr && i < figure->start + 12) {
        place.x = ox + 316;
        place.y = oy + 21 * figure->start + 18 * (i - figure->start) + 18;
        place.size = 11;
        place.bold = role == 's';
    } else if (figure != nullptr) {
        place.y = oy + 21 * i - 8;
        place.size = 11;
        place.ink = HELP_CAPTION_INK;
    } else if (role == 'c') {
        place.size = 11;
        place.ink = HELP_CAPTION_INK;
    } else if (role == 'C') {
        place.x += 46;
        place.y -= 5;
        place.size = 11;
        place.ink = HELP_CAPTION_INK;
    } else if (role == 'h' || role == 'u') {
        place.y -= 3;
        place.bold = 1;
    } else if (role == 'n' || role == 's') {
        place.size = 11;
        place.bold = role == 's';
    }
    return place;
}

// Draws one slot; its drawn width, 0 for an empty slot.
static int HelpSlot_Paint(HDC dc, const HelpPageForm& form, int i) {
    const char* text = form.texts != nullptr ? form.texts[i] : nullptr;
    // An empty slot still takes up its row, since positions come from the index and not from what
    // was drawn before.
    if (text == nullptr || text[0] == 0) return 0;
    char role = form.roles != nullptr ? form.roles[i] : 'b';
    HelpSlotPlace at = HelpSlot_Place(form, i);
    if (role == 'd') HelpPict_Copy(dc, gHelpLineLeft + 31, at.y + 3, InclusiveRect{687, 2, 693, 8});
    int width = 0;
    if (at.size == 13) {
        width = at.bold ? DupeChin13ReelText_Width(gHelpPageDC, text) : DupeChin13Text_Width(gHelpPageDC, text);
        if (at.bold) DupeChin13ReelText_Out(gHelpPageDC, at.x, at.y, text, at.ink);
        else DupeChin13Text_Out(gHelpPageDC, at.x, at.y, text, at.ink);
    } else {
        width = at.bold ? DupeChin11ReelText_Width(gHelpPageDC, text) : DupeChin11Text_Width(gHelpPageDC, text);
        if (at.bold) DupeChin11ReelText_Out(gHelpPageDC, at.x, at.y, text, at.ink);
        else DupeChin11Text_Out(gHelpPageDC, at.x, at.y, text, at.ink);
    }
    if (role == 'u') BaseDrawLine_Pen(gHelpPageDC, at.x, at.y + 12, at.x + width, at.y + 12, HELP_INK);
    return width;
}

static void HelpMark_Paint(const HelpMark& mark) {
    COLORREF ink = mark.ink;
    switch (mark.font) {
    case 11: DupeChin11Text_Out(gHelpPageDC, mark.x, mark.y, mark.text, ink); break;
    case 13: DupeChin13Text_Out(gHelpPageDC, mark.x, mark.y, mark.text, ink); break;
    case 14: DupeChin14ReelText_Out(gHelpPageDC, mark.x, mark.y, mark.text, ink); break;
    case 113: {  // centred on x
        int w = DupeChin13Text_Width(gHelpPageDC, mark.text);
        DupeChin13Text_Out(gHelpPageDC, mark.x - w / 2, mark.y, mark.text, ink);
        break;
    }
    default: break;
    }
}

int HelpPageForm_Paint(HDC dc, const HelpPageForm& form) {
    if (form.head) HelpPageHead_Paint(dc);
    int ox = gHelpLineLeft, oy = gHelpLineTop;
    // Pictures go first so that text drawn later lies over them. A source right edge of 0 marks an
    // unused entry.
    for (const HelpPict& pict : form.picts)
        if (pict.src.right > 0) HelpPict_Copy(dc, pict.x, pict.y, pict.src);
    for (const HelpFigure& figure : form.figures)
        if (figure.start >= 0) HelpPict_Copy(dc, ox, oy + 21 * figure.start + 10, figure.src);
    if (form.keySlot >= 0) HelpPict_Copy(dc, ox, oy + 21 * form.keySlot + 15, InclusiveRect{919, 2, 986, 20});
    if (form.rule.x2 > form.rule.x1) BaseDrawLine_Pen(gHelpPageDC, form.rule.x1, form.rule.y, form.rule.x2, form.rule.y, HELP_INK);
    for (const HelpMark& mark : form.marks)
        if (mark.text != nullptr) HelpMark_Paint(mark);
    for (int i = 0; i < form.count; i++) HelpSlot_Paint(dc, form, i);
    // The height comes from the slot count alone. Pictures and marks do not lengthen the page, so
    // the count has to cover them.
    return HelpPageHigh_Take(form.count, &HelpList(POP_LIST_ROWS));
}

// ---------------------------------------------------------------------------
// The page frame

int HelpPage_Paint(HDC dc) {
    // Reset first, so a new page starts at its top; when no form is found the height stays 0 and
    // HelpPage_Blit copies nothing.
    HelpList(POP_LIST_ROWS) = HelpList(POP_LIST_TOTAL) = HelpList(POP_LIST_TOP) = 0;
    if (gHelpPageDC == nullptr) return FuncFail_Flag(0, "HelpPage_Paint");
    DrawFourSolid_Bar(gHelpPageDC, 0, 0, HELP_PAGE_BMP_WIDE, HELP_PAGE_BMP_HIGH, RGB(255, 255, 255));
    HelpPict_Copy(dc, 0, 0, InclusiveRect{630, 24, 1114, 195});
    const HelpPageForm* form = HelpPageForm_Take(gHelpMenuCurr);
    if (form != nullptr) HelpPageForm_Paint(dc, *form);
    int height = HelpList(POP_LIST_ROWS);
    HelpPict_Copy(dc, 0, height, InclusiveRect{630, 197, 1114, 247});
    if (height > HELP_PAGE_BMP_HIGH) return FuncFail_Flag(0, "HelpPage_Paint");
    // The foot lies below the content height, so 50 is added to let it scroll into view: height
    // 450 gives span 50 and bar positions 0 to 49, height 729 gives span 329.
    int span = height - HELP_PAGE_VIEW + 50;
    HelpList(POP_LIST_TOTAL) = span > 0 ? span : 0;
    HWND bar = gHelpPop.gPopScrollBar;
    SetScrollRange(bar, SB_CTL, 0, span > 0 ? span - 1 : 0, FALSE);
    SetScrollPos(bar, SB_CTL, HelpList(POP_LIST_TOP), TRUE);
    return 1;
}

int HelpPage_Blit(HDC dc) {
    if (HelpList(POP_LIST_ROWS) < 1 || gHelpPageDC == nullptr) return 0;
    int top = HelpList(POP_LIST_TOP), next = HELP_PAGE_TOP;
    if (top < gHelpPageSize.bottom)
        BaseDrawMemBmp_Out(dc, gHelpPageDC, HELP_PAGE_LEFT, HELP_PAGE_TOP, 0, top, 484, top + 449, &gHelpPageSize,
                           &next);
    // When the copy above is skipped, next is still the area's top and the whole area is refilled
    // from the face bitmap.
    if (next < HELP_PAGE_BOTTOM) HelpFace_Restore(dc, HELP_PAGE_LEFT, next, HELP_PAGE_RIGHT, HELP_PAGE_BOTTOM);
    return 1;
}

int HelpPage_Scroll(HWND bar, HDC dc, int code, int thumb) {
    // Help_On_Input offers each vertical scroll message to the tree and to the page; the bar
    // handle decides whose it is.
    if (bar == nullptr || bar != gHelpPop.gPopScrollBar) return 0;
    // A line step is 21, one slot; a page step is 428, which keeps 22 of the 450 visible rows on
    // screen.
    int top = HelpScroll_Step(HelpList(POP_LIST_TOP), HelpList(POP_LIST_TOTAL), code, thumb, 21, 428);
    HelpList(POP_LIST_TOP) = top;
    if (top != GetScrollPos(bar, SB_CTL)) {
        SetScrollPos(bar, SB_CTL, top, TRUE);
        HelpPage_Blit(dc);
    }
    return 1;
}
