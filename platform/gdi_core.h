// Inside the drawing half of the layer: surfaces, clip regions, the table
// of GDI objects and the drawing target of a device context. Only the
// layer's own sources and its backends include this header.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_gdi.h"

// Pixels are 0x00RRGGBB, rows top to bottom, pitch = width: the form a
// backend presents, and the byte order of a 24-bit BMP row read as words.
struct PlatSurface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Keeps the overlap of the old content; new pixels are black.
void PlatSurface_Resize(PlatSurface* surface, int width, int height);

inline uint32_t PlatColor_Pixel(COLORREF color) {
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}
inline COLORREF PlatPixel_Color(uint32_t pixel) {
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

// ---- regions: disjoint rectangles (right and bottom exclusive) ----
struct PlatRegion {
    std::vector<RECT> rects;
};

bool PlatRect_Intersect(RECT* out, const RECT& a, const RECT& b);  // false when empty
bool PlatRect_IsEmpty(const RECT& r);
void PlatRegion_Clear(PlatRegion* region);
bool PlatRegion_IsEmpty(const PlatRegion& region);
void PlatRegion_Set(PlatRegion* region, const RECT& rect);
void PlatRegion_Add(PlatRegion* region, const RECT& rect);
void PlatRegion_AddRegion(PlatRegion* region, const PlatRegion& other);
void PlatRegion_Subtract(PlatRegion* region, const RECT& rect);
void PlatRegion_Intersect(PlatRegion* region, const RECT& rect);
void PlatRegion_IntersectRegion(PlatRegion* region, const PlatRegion& other);
void PlatRegion_Offset(PlatRegion* region, int dx, int dy);
RECT PlatRegion_Bounds(const PlatRegion& region);  // all 0 when empty
bool PlatRegion_Contains(const PlatRegion& region, int x, int y);

// ---- GDI objects ----
enum PlatGdiKind {
    PLAT_GDI_FREE = 0,
    PLAT_GDI_DC,
    PLAT_GDI_BITMAP,
    PLAT_GDI_PEN,
    PLAT_GDI_BRUSH,
    PLAT_GDI_FONT,
};

enum PlatDcKind {
    PLAT_DC_WINDOW = 1,  // GetDC of a window: its client area
    PLAT_DC_PAINT,       // BeginPaint: the client area cut to the update region
    PLAT_DC_MEMORY,      // CreateCompatibleDC: the selected bitmap
    PLAT_DC_SCREEN,      // GetDC(0): every visible top-level window
};

// Where one drawing call lands: a surface, the DC's origin on it and the
// clip, all in surface pixels.
struct PlatTarget {
    uint32_t* pixels;
    int width;
    int height;
    int ox;
    int oy;
    PlatRegion clip;
    HWND top;  // the top-level window owning the surface, null for a bitmap
};

struct PlatDc {
    int kind;
    HWND wnd;
    HGDIOBJ bitmap;  // memory DC
    HGDIOBJ pen;
    HGDIOBJ brush;
    HGDIOBJ font;
    COLORREF textColor;
    COLORREF bkColor;
    int bkMode;
    POINT pos;
    POINT viewport;
    PlatRegion paintClip;  // paint DC: the update region taken, client coordinates
    DWORD cacheGen;        // targets valid while equal to the geometry generation
    std::vector<PlatTarget> targets;
};

struct PlatGdiObj {
    uintptr_t handle;  // 0 while the slot is free
    int kind;
    bool stock;
    bool deletePending;  // deleted while selected: freed when no DC holds it
    // pen, brush and font
    int style;
    int width;
    COLORREF color;
    // bitmap
    PlatSurface surface;
    int bitsPixel;
    HDC selectedIn;
    // device context
    PlatDc dc;
};

PlatGdiObj* PlatGdi_Find(HGDIOBJ object);  // null for a stale or unknown handle
PlatDc* PlatDc_Find(HDC dc);
// Null when the DC is unknown; valid until the next call that creates or
// deletes a GDI object or changes a window.
std::vector<PlatTarget>* PlatDc_Targets(HDC dc);
// A paint DC of a window, clipped to `region` (client coordinates).
HDC PlatDc_NewPaint(HWND wnd, const PlatRegion& region);
// Frees a DC of any kind.
void PlatDc_Free(HDC dc);
// Fills a rectangle / sets a pixel given in the DC's logical coordinates,
// within the target's clip; the pixel answers whether it was inside.
void PlatTarget_Fill(PlatTarget& target, const RECT& rect, uint32_t pixel);
bool PlatTarget_Put(PlatTarget& target, int x, int y, uint32_t pixel);
// Marks the top-level surfaces a drawing call changed as needing a present.
void PlatTargets_Touch(const std::vector<PlatTarget>& targets);
// A new bitmap object of that size and depth (24 for pictures, 32 for
// compatible bitmaps), black; null when the size is refused.
HBITMAP PlatBitmap_New(int width, int height, int bitsPixel);
// Any bitmap object's pixels, for the layer's own loaders and tests.
PlatSurface* PlatBitmap_Surface(HBITMAP bitmap);
// Colour of a brush handle (a system colour index + 1 is allowed); false
// for a hollow or unknown brush.
bool PlatBrush_Color(HBRUSH brush, COLORREF* color);
// Frees every object but the stock ones (the headless reset).
void PlatGdi_Reset();

// ---- pictures ----
// A BMP file's bytes (1, 4, 8, 24 or 32 bits, uncompressed, either row
// order) as a 24-bit bitmap; null when the bytes are not such a file.
HBITMAP PlatBmp_Decode(const uint8_t* bytes, size_t size);

// ---- the system font ----
// Glyph of one character: 16 rows of `width` pixels (8: one byte a row,
// 16: two bytes a row, high bit leftmost). code is a byte below 0x80 or a
// GBK pair (lead << 8 | trail); null for a control character.
const uint8_t* PlatSysFont_Glyph(unsigned code, int* width);
#define PLAT_SYSFONT_HEIGHT 16
