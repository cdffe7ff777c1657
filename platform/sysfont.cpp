// The layer's system font: ASCII and the GB2312 repertoire from GNU
// Unifont, generated at build time into one block of glyphs (see
// resources/tools/sysfontgen.cpp for its layout).
#include "platform/gdi_core.h"

extern "C" const unsigned char gPlatSysFontData[];
extern "C" const unsigned char gPlatSysFontDataEnd[];

static const unsigned kAsciiFirst = 0x20, kAsciiLast = 0x7E;
static const unsigned kAsciiBytes = 16;  // 8 by 16
static const unsigned kGbFirst = 0xA1, kGbLastLead = 0xF7, kGbLastTrail = 0xFE;
static const unsigned kGbRowCells = kGbLastTrail - kGbFirst + 1;
static const unsigned kGbBytes = 32;  // 16 by 16
static const size_t kAsciiBlock = (kAsciiLast - kAsciiFirst + 1) * kAsciiBytes;
static const size_t kFontBytes = kAsciiBlock + (size_t)(kGbLastLead - kGbFirst + 1) * kGbRowCells * kGbBytes;

// A GBK character that GB2312 lacks shows as a hollow box.
static const uint8_t kMissingGlyph[kGbBytes] = {
    0x00, 0x00, 0x7F, 0xFE, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02,
    0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x7F, 0xFE, 0x00, 0x00,
};

const uint8_t* PlatSysFont_Glyph(unsigned code, int* width) {
    *width = 8;
    bool complete = (size_t)(gPlatSysFontDataEnd - gPlatSysFontData) == kFontBytes;
    if (code < 0x100) {
        if (code < kAsciiFirst || code > kAsciiLast || !complete) return nullptr;
        return gPlatSysFontData + (code - kAsciiFirst) * kAsciiBytes;
    }
    *width = 16;
    unsigned lead = code >> 8, trail = code & 0xFF;
    if (!complete || lead < kGbFirst || lead > kGbLastLead || trail < kGbFirst || trail > kGbLastTrail)
        return kMissingGlyph;
    return gPlatSysFontData + kAsciiBlock + ((lead - kGbFirst) * kGbRowCells + (trail - kGbFirst)) * kGbBytes;
}
