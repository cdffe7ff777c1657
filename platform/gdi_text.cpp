// Text in the layer's system font: colours, background mode, TextOutA and
// the size of a text.
#include "platform/gdi_core.h"

// Advance of a single-byte character; a double-byte one takes two.
static const int kCellWidth = 8;

// The character at text[*at] as a glyph code, and its cell width; moves
// *at past it. A GBK pair is a lead byte 0x81..0xFE and a trail byte
// 0x40..0xFE other than 0x7F; a lone lead byte is a cell of its own.
static unsigned Text_Next(const unsigned char* text, int length, int* at, int* width) {
    unsigned lead = text[*at];
    if (lead >= 0x81 && lead <= 0xFE && *at + 1 < length) {
        unsigned trail = text[*at + 1];
        if (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) {
            *at += 2;
            *width = 2 * kCellWidth;
            return lead << 8 | trail;
        }
    }
    *at += 1;
    *width = kCellWidth;
    return lead;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    PlatDc* d = PlatDc_Find(dc);
    if (d == nullptr) return CLR_INVALID;
    COLORREF old = d->textColor;
    d->textColor = color & 0xFFFFFFu;
    return old;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    PlatDc* d = PlatDc_Find(dc);
    if (d == nullptr) return CLR_INVALID;
    COLORREF old = d->bkColor;
    d->bkColor = color & 0xFFFFFFu;
    return old;
}

int SetBkMode(HDC dc, int mode) {
    PlatDc* d = PlatDc_Find(dc);
    if (d == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int old = d->bkMode;
    d->bkMode = mode;
    return old;
}

static void Glyph_Draw(std::vector<PlatTarget>& targets, const uint8_t* glyph, int glyphWidth, int x, int y,
                       uint32_t pixel) {
    int rowBytes = glyphWidth / 8;
    for (int row = 0; row < PLAT_SYSFONT_HEIGHT; ++row) {
        for (int col = 0; col < glyphWidth; ++col) {
            if ((glyph[row * rowBytes + col / 8] & (0x80 >> (col % 8))) == 0) continue;
            for (PlatTarget& t : targets) PlatTarget_Put(t, x + col, y + row, pixel);
        }
    }
}

BOOL TextOutA(HDC dc, int x, int y, const char* text, int length) {
    PlatDc* d = PlatDc_Find(dc);
    std::vector<PlatTarget>* targets = PlatDc_Targets(dc);
    if (d == nullptr || targets == nullptr || text == nullptr) return FALSE;
    const unsigned char* bytes = (const unsigned char*)text;
    uint32_t ink = PlatColor_Pixel(d->textColor), paper = PlatColor_Pixel(d->bkColor);
    for (int at = 0, cx = x; at < length;) {
        int width;
        unsigned code = Text_Next(bytes, length, &at, &width);
        if (d->bkMode == OPAQUE) {
            for (PlatTarget& t : *targets) PlatTarget_Fill(t, RECT{cx, y, cx + width, y + PLAT_SYSFONT_HEIGHT}, paper);
        }
        int glyphWidth;
        const uint8_t* glyph = PlatSysFont_Glyph(code, &glyphWidth);
        if (glyph != nullptr) Glyph_Draw(*targets, glyph, glyphWidth, cx, y, ink);
        cx += width;
    }
    PlatTargets_Touch(*targets);
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size) {
    if (size == nullptr) return FALSE;
    *size = SIZE{0, 0};
    if (PlatDc_Find(dc) == nullptr || text == nullptr) return FALSE;
    const unsigned char* bytes = (const unsigned char*)text;
    int total = 0;
    for (int at = 0; at < length;) {
        int width;
        Text_Next(bytes, length, &at, &width);
        total += width;
    }
    *size = SIZE{total, PLAT_SYSFONT_HEIGHT};
    return TRUE;
}
