// Pixels, lines and rectangles, clipped to each target of the DC.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi_core.h"

// Dash patterns of the styled pens, in pixels along the line.
static const int kDashOn = 18, kDashPeriod = 24;
// Steps 0 to 2 are drawn and 3 to 5 left blank, then the pattern repeats.
static const int kDotOn = 3, kDotPeriod = 6;

// Clip rectangles are in surface pixels, so the rectangle is moved by the origin before it is cut.
// Nothing compares it with the surface size; the clip has to lie within the surface.
void PlatTarget_Fill(PlatTarget& t, const RECT& logical, uint32_t pixel) {
    RECT r = {logical.left + t.ox, logical.top + t.oy, logical.right + t.ox, logical.bottom + t.oy};
    for (const RECT& c : t.clip.rects) {
        RECT part;
        if (!PlatRect_Intersect(&part, r, c)) continue;
        for (int y = part.top; y < part.bottom; ++y) {
            std::fill_n(t.pixels + (size_t)y * t.width + part.left, part.right - part.left, pixel);
        }
    }
}

bool PlatTarget_Put(PlatTarget& t, int x, int y, uint32_t pixel) {
    int sx = x + t.ox, sy = y + t.oy;
    if (!PlatRegion_Contains(t.clip, sx, sy)) return false;
    t.pixels[(size_t)sy * t.width + sx] = pixel;
    return true;
}

// Looks up the targets itself and marks them as changed, so callers such as FillRect need do
// neither. An empty rectangle marks nothing.
static void Dc_Fill(HDC dc, const RECT& rect, COLORREF color) {
    std::vector<PlatTarget>* targets = PlatDc_Targets(dc);
    if (targets == nullptr || PlatRect_IsEmpty(rect)) return;
    uint32_t pixel = PlatColor_Pixel(color);
    for (PlatTarget& t : *targets) PlatTarget_Fill(t, rect, pixel);
    PlatTargets_Touch(*targets);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    std::vector<PlatTarget>* targets = PlatDc_Targets(dc);
    if (targets == nullptr) return CLR_INVALID;
    bool drawn = false;
    uint32_t pixel = PlatColor_Pixel(color);
    // The call stands left of `||` on purpose: the other way round, the first target hit would
    // stop the rest from being drawn.
    for (PlatTarget& t : *targets) drawn = PlatTarget_Put(t, x, y, pixel) || drawn;
    if (!drawn) return CLR_INVALID;
    PlatTargets_Touch(*targets);
    return color & 0xFFFFFFu;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    std::vector<PlatTarget>* targets = PlatDc_Targets(dc);
    if (targets == nullptr) return CLR_INVALID;
    // The first target whose clip holds the point answers; a point in none of them gives
    // CLR_INVALID.
    for (const PlatTarget& t : *targets) {
        int sx = x + t.ox, sy = y + t.oy;
        if (PlatRegion_Contains(t.clip, sx, sy)) return PlatPixel_Color(t.pixels[(size_t)sy * t.width + sx]);
    }
    return CLR_INVALID;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* old) {
    PlatDc* d = PlatDc_Find(dc);
    // Set before the DC is checked, so the caller gets a defined value even when the call fails.
    if (old != nullptr) *old = POINT{0, 0};
    if (d == nullptr) return FALSE;
    if (old != nullptr) *old = d->pos;
    d->pos = POINT{x, y};
    return TRUE;
}

struct PenLook {
    int style;
    int width;
    uint32_t pixel;
};

// The selected pen; a pen whose handle went stale draws as the black pen.
static PenLook Dc_Pen(const PlatDc* d) {
    const PlatGdiObj* pen = PlatGdi_Find(d->pen);
    if (pen == nullptr || pen->kind != PLAT_GDI_PEN) return PenLook{PS_SOLID, 1, 0};
    return PenLook{pen->style, pen->width, PlatColor_Pixel(pen->color)};
}

// Dashes are counted in steps of the line: step 20 falls in a gap, step 24 starts the next dash.
// Styles other than these two count as solid here; Pen_Line deals with PS_NULL itself.
static bool Pen_IsOn(const PenLook& pen, int step) {
    if (pen.style == PS_DASH) return step % kDashPeriod < kDashOn;
    if (pen.style == PS_DOT) return step % kDotPeriod < kDotOn;
    return true;
}

static void Pen_Point(std::vector<PlatTarget>& targets, const PenLook& pen, int x, int y) {
    if (pen.width <= 1) {
        for (PlatTarget& t : targets) PlatTarget_Put(t, x, y, pen.pixel);
        return;
    }
    // The square is centred on the point, with an even width's extra pixel to the right and below:
    // at x = 10, width 3 covers 9 to 11 and width 4 covers 9 to 12.
    int x0 = x - (pen.width - 1) / 2, y0 = y - (pen.width - 1) / 2;
    RECT square = {x0, y0, x0 + pen.width, y0 + pen.width};
    for (PlatTarget& t : targets) PlatTarget_Fill(t, square, pen.pixel);
}

// Every point from (x0, y0) towards (x1, y1), the last one left out.
static void Pen_Line(std::vector<PlatTarget>& targets, const PenLook& pen, int x0, int y0, int x1, int y1) {
    if (pen.style == PS_NULL) return;
    // Bresenham's line with `dy` held negative, so one error term serves every direction. From (0,
    // 0) to (3, 1) it starts at 2 and draws (0, 0), (1, 0) and (2, 1).
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // The end is tested before drawing, so a line of no length draws nothing. The dash pattern
    // starts afresh with each line.
    for (int step = 0; x0 != x1 || y0 != y1; ++step) {
        if (Pen_IsOn(pen, step)) Pen_Point(targets, pen, x0, y0);
        // Taken before either change to `err`, so both tests judge the same value; when both pass,
        // the step is diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

BOOL LineTo(HDC dc, int x, int y) {
    PlatDc* d = PlatDc_Find(dc);
    std::vector<PlatTarget>* targets = PlatDc_Targets(dc);
    if (d == nullptr || targets == nullptr) return FALSE;
    Pen_Line(*targets, Dc_Pen(d), d->pos.x, d->pos.y, x, y);
    // The end point becomes the position although it was not drawn; a following LineTo starts by
    // drawing it, so joined lines paint the joint once.
    d->pos = POINT{x, y};
    PlatTargets_Touch(*targets);
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    PlatDc* d = PlatDc_Find(dc);
    std::vector<PlatTarget>* targets = PlatDc_Targets(dc);
    if (d == nullptr || targets == nullptr) return FALSE;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    // Checked after the swaps, so corners given in any order draw the same rectangle and only a
    // truly empty one stops here.
    if (right == left || bottom == top) return TRUE;
    PenLook pen = Dc_Pen(d);
    COLORREF fill;
    bool filled = PlatBrush_Color((HBRUSH)d->brush, &fill);
    if (pen.style == PS_NULL) {
        // Without a frame the fill stops one pixel short on the right and
        // at the bottom, where the frame's inner edge would have been.
        if (filled) Dc_Fill(dc, RECT{left, top, right - 1, bottom - 1}, fill);
        return TRUE;
    }
    // The fill leaves the outermost pixels to the frame and goes first, so a wide pen paints over
    // it. `targets` stays valid across the call because filling creates or deletes no GDI object.
    if (filled) Dc_Fill(dc, RECT{left + 1, top + 1, right - 1, bottom - 1}, fill);
    // Four edges, each leaving out its last point, go once round the frame.
    if (right - left == 1 && bottom - top == 1) {
        // With a single pixel all four edges have no length and would draw nothing.
        Pen_Point(*targets, pen, left, top);
    } else {
        // Leaving out each end point paints every corner once. For left 0, top 0, right 4, bottom
        // 3 the edges draw 3, 2, 3 and 2 points, the 10 pixels of the border.
        Pen_Line(*targets, pen, left, top, right - 1, top);
        Pen_Line(*targets, pen, right - 1, top, right - 1, bottom - 1);
        Pen_Line(*targets, pen, right - 1, bottom - 1, left, bottom - 1);
        Pen_Line(*targets, pen, left, bottom - 1, left, top);
    }
    PlatTargets_Touch(*targets);
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    COLORREF color;
    if (rect == nullptr || PlatDc_Find(dc) == nullptr) return 0;
    // A hollow or unknown brush paints nothing but still reports success; only a null rectangle or
    // an unknown DC gives 0.
    if (!PlatBrush_Color(brush, &color)) return 1;
    Dc_Fill(dc, *rect, color);
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    COLORREF color;
    if (rect == nullptr || PlatDc_Find(dc) == nullptr) return 0;
    if (!PlatBrush_Color(brush, &color) || PlatRect_IsEmpty(*rect)) return 1;
    const RECT& r = *rect;
    // Four strips one pixel thick, all inside the rectangle. They overlap at the corners, which
    // does no harm because each writes the same colour.
    Dc_Fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, color);
    Dc_Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
    Dc_Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
    Dc_Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
    return 1;
}
