/*
 * Draws filled boxes, soft-edged shapes and bitmap-font text straight into a device context. Each
 * soft shape supplies an inside test; the test is sampled at sixteen points per pixel, and the
 * resulting share of the colour is blended over the pixel already there, so what lies under a
 * shape must be painted first. Text goes either to the Chin fonts or to the named English fonts,
 * and drawn and measured widths both pass one check that sets a flag shared by the whole process.
 * Nothing here clears that flag.
 */
#include "resources/art/art_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "platform/win_gdi.h"

COLORREF Art_Ref(ArtRgb c) { return RGB(c.r, c.g, c.b); }

// The clamp keeps a t outside 0 to 1 from leaving the two colours' range. Rounding is to nearest:
// 0 to 255 at 0.5 gives 128.
ArtRgb Art_Mix(ArtRgb a, ArtRgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {(int)std::lround(a.r + (b.r - a.r) * t), (int)std::lround(a.g + (b.g - a.g) * t),
            (int)std::lround(a.b + (b.b - a.b) * t)};
}

// A COLORREF keeps red in its low byte, then green, then blue.
static ArtRgb Art_Get(HDC dc, int x, int y) {
    COLORREF p = GetPixel(dc, x, y);
    return {(int)GetRValue(p), (int)((p >> 8) & 0xFF), (int)((p >> 16) & 0xFF)};
}

// Blends c over the pixel by coverage (0 to 1).
static void Art_Blend(HDC dc, int x, int y, ArtRgb c, double cover) {
    // Uncovered pixels return before any read or write, so the empty corners of a shape's box keep
    // their background.
    if (cover <= 0) return;
    SetPixel(dc, x, y, Art_Ref(cover >= 1 ? c : Art_Mix(Art_Get(dc, x, y), c, cover)));
}

void Art_Fill(HDC dc, int left, int top, int right, int bottom, ArtRgb c) {
    // FillRect leaves out the right and bottom edges, so one is added to make the caller's box
    // inclusive; left equal to right still fills one column.
    RECT r = {left, top, right + 1, bottom + 1};
    HBRUSH brush = CreateSolidBrush(Art_Ref(c));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Art_Gradient(HDC dc, int left, int top, int right, int bottom, ArtRgb from, ArtRgb to) {
    // A single-row gradient would divide by zero, so it takes the from colour.
    for (int y = top; y <= bottom; ++y)
        Art_Fill(dc, left, y, right, y, Art_Mix(from, to, bottom == top ? 0 : (double)(y - top) / (bottom - top)));
}

// Coverage of a pixel by a shape, from 4 x 4 samples.
template <typename Inside>
static double Art_Cover(int x, int y, Inside inside) {
    // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel each way; 8 hits of 16 give a coverage
    // of 0.5.
    int hits = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) hits += inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4) ? 1 : 0;
    return hits / 16.0;
}

static bool Round_Inside(double px, double py, double l, double t, double r, double b, double radius) {
    if (px < l || px > r || py < t || py > b) return false;
    // Clamping finds the nearest point of the inner box that is inset by radius. Beside a straight
    // side only one axis differs, so the point passes; in a corner both differ, which makes the
    // arc. The box must measure at least twice the radius each way, since std::clamp needs its low
    // bound not above its high one.
    double cx = std::clamp(px, l + radius, r - radius), cy = std::clamp(py, t + radius, b - radius);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
}

void Art_Round(HDC dc, int left, int top, int right, int bottom, double radius, ArtRgb c) {
    // Pixel x spans x to x + 1, so the far edges lie one beyond the last inclusive pixel.
    double l = left, t = top, r = right + 1, b = bottom + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            Art_Blend(dc, x, y, c, Art_Cover(x, y, [&](double px, double py) { return Round_Inside(px, py, l, t, r, b, radius); }));
}

void Art_RoundEdge(HDC dc, int left, int top, int right, int bottom, double radius, ArtRgb c) {
    double l = left, t = top, r = right + 1, b = bottom + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            Art_Blend(dc, x, y, c, Art_Cover(x, y, [&](double px, double py) {
                          // The inner shape is inset by one and its radius is one less, so both
                          // arcs share centres and the rim stays one pixel thick round the
                          // corners.
                          return Round_Inside(px, py, l, t, r, b, radius) &&
                                 !Round_Inside(px, py, l + 1, t + 1, r - 1, b - 1, std::max(radius - 1, 0.0));
                      }));
}

void Art_Disc(HDC dc, double cx, double cy, double radius, ArtRgb c, int clipLeft, int clipTop, int clipRight,
              int clipBottom) {
    // The disc's bounding box is cut to the inclusive clip box; if they don't overlap, the loops
    // run zero times.
    int l = std::max(clipLeft, (int)std::floor(cx - radius)), r = std::min(clipRight, (int)std::ceil(cx + radius));
    int t = std::max(clipTop, (int)std::floor(cy - radius)), b = std::min(clipBottom, (int)std::ceil(cy + radius));
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x)
            Art_Blend(dc, x, y, c, Art_Cover(x, y, [&](double px, double py) {
                          return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
                      }));
}

void Art_Ring(HDC dc, double cx, double cy, double radius, double width, ArtRgb c) {
    for (int y = (int)std::floor(cy - radius); y <= (int)std::ceil(cy + radius); ++y)
        for (int x = (int)std::floor(cx - radius); x <= (int)std::ceil(cx + radius); ++x)
            Art_Blend(dc, x, y, c, Art_Cover(x, y, [&](double px, double py) {
                          double d = std::hypot(px - cx, py - cy);
                          return d <= radius && d >= radius - width;
                      }));
}

void Art_Stroke(HDC dc, double x0, double y0, double x1, double y1, double width, ArtRgb c) {
    double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    // A margin of the full width is more than the half width the stroke reaches, so its round ends
    // are not cut off.
    int l = (int)std::floor(std::min(x0, x1) - width), r = (int)std::ceil(std::max(x0, x1) + width);
    int t = (int)std::floor(std::min(y0, y1) - width), b = (int)std::ceil(std::max(y0, y1) + width);
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x)
            Art_Blend(dc, x, y, c, Art_Cover(x, y, [&](double px, double py) {
                          // s is the nearest place along the line, held to its ends, which rounds
                          // them. From (0, 0) to (10, 0), the point (12, 0) gets s = 1 and
                          // distance 2. A zero-length stroke becomes a dot.
                          double s = len2 == 0 ? 0 : std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0);
                          return std::hypot(px - (x0 + s * dx), py - (y0 + s * dy)) <= width / 2;
                      }));
}

// Point inside a five-pointed star centred at (cx, cy): the even-odd test
// over its ten corners.
static bool Star_Inside(double px, double py, double cx, double cy, double outer) {
    double xs[10], ys[10];
    for (int k = 0; k < 10; ++k) {
        // Even corners are tips and odd ones notches, 36 degrees apart; corner 0 points straight
        // up because y grows downward.
        double r = k % 2 == 0 ? outer : outer * 0.45, a = M_PI * k / 5;
        xs[k] = cx + r * std::sin(a);
        ys[k] = cy - r * std::cos(a);
    }
    bool in = false;
    // j trails i, so the first edge joins corner 9 to corner 0. The first comparison is true only
    // when the two y values differ, which keeps the division from meeting zero.
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((ys[i] > py) != (ys[j] > py) && px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i]) in = !in;
    return in;
}

void Art_Star(HDC dc, int left, int top, int right, int bottom, double fill, ArtRgb ink, ArtRgb edge) {
    double cx = (left + right + 1) / 2.0, cy = (top + bottom + 1) / 2.0 + 0.5;
    double outer = std::min(right - left + 1, bottom - top + 1) / 2.0 + 0.3;
    // The split is a position within a pixel, not a whole column: a 10 wide box at 0 with fill
    // 0.55 splits at 5.5, and column 5 is half covered.
    double split = left + fill * (right - left + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            double solid = Art_Cover(x, y, [&](double px, double py) { return px < split && Star_Inside(px, py, cx, cy, outer); });
            double rim = Art_Cover(x, y, [&](double px, double py) {
                return Star_Inside(px, py, cx, cy, outer) && !Star_Inside(px, py, cx, cy, outer - 1.2);
            });
            // The rim goes first so that the ink covers it left of the split; right of it only the
            // rim shows.
            Art_Blend(dc, x, y, edge, rim);
            Art_Blend(dc, x, y, ink, solid);
        }
}

// Each row ends at its own null character, so rows may differ in length.
void Art_Pattern(HDC dc, int x, int y, const char* const* rows, int count, ArtRgb c) {
    for (int j = 0; j < count; ++j)
        for (int i = 0; rows[j][i] != 0; ++i)
            if (rows[j][i] == '#') SetPixel(dc, x + i, y + j, Art_Ref(c));
}

// "Chin14" gives 14. Zero means that the name is looked up among the English fonts.
static int Chin_Size(const char* font) { return std::strncmp(font, "Chin", 4) == 0 ? std::atoi(font + 4) : 0; }

static int gArtTextLost = 0;

// A text's width, noted when a text with letters has none.
static int Art_Width(const char* text, int width) {
    // Empty text may rightly have no width, so it doesn't set the flag.
    if (text[0] != 0 && width <= 0) gArtTextLost = 1;
    return width;
}

int Art_TextLost() { return gArtTextLost; }

static int Art_TextAt(HDC dc, int x, int y, const char* text, const char* font, ArtRgb c, int bold) {
    int size = Chin_Size(font);
    if (size == 0) {
        int w = 0;
        // A name that matches none of these draws nothing and leaves w at 0, which Art_Text then
        // records as lost text.
        if (std::strcmp(font, "System20") == 0) w = DupeSystem20Text_Out(dc, x, y, text, Art_Ref(c));
        else if (std::strcmp(font, "System16") == 0) w = DupeSystem16Text_Out(dc, x, y, text, Art_Ref(c));
        else if (std::strcmp(font, "Roman17T") == 0) w = DupeRoman17TText_Out(dc, x, y, text, Art_Ref(c));
        else if (std::strcmp(font, "Roman17M") == 0) w = DupeRoman17MText_Out(dc, x, y, text, Art_Ref(c));
        else if (std::strcmp(font, "Roman24") == 0) w = DupeRoman24Text_Out(dc, x, y, text, Art_Ref(c));
        else if (std::strcmp(font, "Arial33") == 0) w = DupeArial33Text_Out(dc, x, y, text, Art_Ref(c));
        // The English fonts have no reel form: bold is the text drawn twice.
        if (bold && w > 0) Art_TextAt(dc, x + 1, y, text, font, c, 0);
        // The second copy reaches one pixel further right, so the width grows by one, but only if
        // something was drawn.
        return w + (bold && w > 0 ? 1 : 0);
    }
    if (bold) return DupeFontMoldReelText_Out(dc, x, y, text, size, Art_Ref(c), 1);
    return DupeFontMoldText_Out(dc, x, y, text, size, Art_Ref(c), 1);
}

int Art_Text(HDC dc, int x, int y, const char* text, const char* font, ArtRgb c, int bold) {
    return Art_Width(text, Art_TextAt(dc, x, y, text, font, c, bold));
}

int Art_Wordmark(HDC dc, int x, int y, ArtRgb c) {
    int width = 0;
    for (const char* letter = "Orvanta"; *letter != 0; ++letter) {
        // Art_Text takes a null-terminated string, so each letter gets its own.
        const char one[2] = {*letter, 0};
        width += Art_Text(dc, x + width, y, one, "Roman17T", c, 1);  // the advance and the bold pixel
    }
    return width;
}

int Art_TextWidth(HDC dc, const char* text, const char* font, int bold) {
    int size = Chin_Size(font);
    // The check sees the font's width before the bold pixel is added; otherwise a failed bold
    // measurement would return 1 and go unnoticed.
    if (size == 0) return Art_Width(text, DupeFontText_Width(dc, text, font)) + (bold ? 1 : 0);
    return Art_Width(text, bold ? DupeChinReelText_Width(dc, text, size) : DupeChinText_Width(dc, text, size));
}

int Art_TextCentre(HDC dc, int left, int right, int y, const char* text, const char* font, ArtRgb c, int bold) {
    int w = Art_TextWidth(dc, text, font, bold);
    // In a box from 10 to 29, text 8 wide starts at 10 + (20 - 8) / 2 = 16. Text wider than the
    // box starts left of it and is not clipped here.
    return Art_Text(dc, left + (right - left + 1 - w) / 2, y, text, font, c, bold);
}
