// Drawing helpers of the art generator: soft shapes blended into a memory
// device context of the platform layer, and text in the program's own
// bitmap fonts, so the shipped pictures use exactly the glyphs the program
// draws with.
#pragma once

#include "platform/win_types.h"

struct ArtRgb {
    int r, g, b;
};

COLORREF Art_Ref(ArtRgb c);
// a mixed toward b by t (0 keeps a, 1 gives b).
ArtRgb Art_Mix(ArtRgb a, ArtRgb b, double t);

// Inclusive rectangles, as the program gives its sprites.
void Art_Fill(HDC dc, int left, int top, int right, int bottom, ArtRgb c);
// Vertical gradient from top colour to bottom colour.
void Art_Gradient(HDC dc, int left, int top, int right, int bottom, ArtRgb from, ArtRgb to);
// A rounded rectangle with anti-aliased corners, blended over what is there.
void Art_Round(HDC dc, int left, int top, int right, int bottom, double radius, ArtRgb c);
// Its outline of one pixel.
void Art_RoundEdge(HDC dc, int left, int top, int right, int bottom, double radius, ArtRgb c);
void Art_Disc(HDC dc, double cx, double cy, double radius, ArtRgb c, int clipLeft, int clipTop, int clipRight,
              int clipBottom);
// A ring between radius - width and radius.
void Art_Ring(HDC dc, double cx, double cy, double radius, double width, ArtRgb c);
// A straight stroke of the given width from (x0, y0) to (x1, y1).
void Art_Stroke(HDC dc, double x0, double y0, double x1, double y1, double width, ArtRgb c);
// A five-pointed star filling the box; fill 0 to 1 is the share, from the
// left, that is filled (the rest shows only the outline).
void Art_Star(HDC dc, int left, int top, int right, int bottom, double fill, ArtRgb ink, ArtRgb edge);
// A picture of '#' cells (others transparent) at (x, y).
void Art_Pattern(HDC dc, int x, int y, const char* const* rows, int count, ArtRgb c);

// Text in the program's fonts: "Chin11" to "Chin16" (bold adds the reel
// form) or an English font name of core/ui/dupe_font.h. Returns the width.
int Art_Text(HDC dc, int x, int y, const char* text, const char* font, ArtRgb c, int bold = 0);
// The "Orvanta" wordmark: bold "Roman17T" letter by letter, each letter one
// pixel further on than the font's advance, since the doubled strokes of
// bold would otherwise join the serifs of neighbours ("nt"). Returns the
// width.
int Art_Wordmark(HDC dc, int x, int y, ArtRgb c);
int Art_TextWidth(HDC dc, const char* text, const char* font, int bold = 0);
// Whether a text drawn or measured since the start came out with no width:
// its font file could not be read (the file layer lets one process at a
// time open it), so the picture lacks letters and must not be kept.
int Art_TextLost();
// Centred in the box horizontally at row y.
int Art_TextCentre(HDC dc, int left, int right, int y, const char* text, const char* font, ArtRgb c, int bold = 0);
