// The layout of the two bitmap font files, held as constants: the glyph
// areas and record sizes of the Chinese font "VubHChar.fon" (sizes 11 to
// 16) and of the nine English and phonetic fonts of "VubEChar.fon", with
// the English width table and letter shifts. Pure data with no
// dependencies, so that the build-time generator of the font files lays
// them out from the very same numbers the readers use.
#pragma once

// ---- Chinese font ----
// One size of the Chinese font. Rows are size + 1; a double-byte glyph is
// square; record bytes are ceil(rows x columns / 8).
struct DupeChinFontSize {
    int size;
    int base;  // offset of the size's glyph area in the file
    int rows;
    int wideCols;  // double-byte glyph
    int wideBytes;
    int narrowCols;  // single-byte glyph
    int narrowBytes;
};

enum {
    DUPE_CHIN_SIZE_FIRST = 11,
    DUPE_CHIN_SIZE_LAST = 16,
    DUPE_CHIN_SIZE_COUNT = 6,
    DUPE_CHIN_FILE_LENGTH = 1740801,  // the last byte is 0x1A
    DUPE_CHIN_BANNER_LENGTH = 48,
    DUPE_CHIN_NARROW_FIRST = 32,  // single-byte records run from 32 ...
    DUPE_CHIN_NARROW_LAST = 160,  // ... to 160
};

extern const DupeChinFontSize DupeChinFontTable[DUPE_CHIN_SIZE_COUNT];
// The first bytes of a Chinese font file: 0x01, a blank-padded title,
// 0x07 at 41, 0x1A at 42 and " Char" at 43. No reader looks at it.
extern const char DupeChinFontBanner[DUPE_CHIN_BANNER_LENGTH + 1];

// The size's row of DupeChinFontTable, null outside 11 to 16.
const DupeChinFontSize* DupeChinSize_Find(int size);
// Record number of a double-byte character (both bytes 0xA1 or above),
// counted in double-byte records from the area base.
int DupeChinWide_Record(unsigned char b1, unsigned char b2);

// ---- English and phonetic fonts ----
enum {
    DUPE_ENG_FONT_COUNT = 9,
    DUPE_ENG_CODE_FIRST = 32,
    DUPE_ENG_CODE_LAST = 126,
    DUPE_ENG_CODE_COUNT = 95,
    DUPE_ENG_SHIFT_MOST = 3,
    DUPE_ENG_FILE_LENGTH = 43390,  // the end of the last glyph area
    DUPE_PHONE_SET_LENGTH = 44,
};

// One English or phonetic font. shift[k] lists the letters drawn k + 1
// pixels left of their cell, narrow[k] those whose advance is k + 1 pixels
// narrower than their table width (case-sensitive).
struct DupeEngFont {
    const char* name;
    int base;
    int bytes;  // record bytes: ceil(rows x widest / 8)
    int rows;
    int widest;    // the widest advance of the font, the columns of a record
    int phonetic;  // 1: takes only the characters of DupePhoneCharSet
    const char* shift[DUPE_ENG_SHIFT_MOST];
    const char* narrow[DUPE_ENG_SHIFT_MOST];
};

// In the order the fonts are searched by name.
enum {
    DUPE_ROMAN17M,
    DUPE_ROMAN17T,
    DUPE_ROMAN24,
    DUPE_ROMAN33,
    DUPE_ARIAL33,
    DUPE_SYSTEM20,
    DUPE_SYSTEM16,
    DUPE_PHONE17,
    DUPE_PHONE24,
};

extern const DupeEngFont DupeEngFontTable[DUPE_ENG_FONT_COUNT];
// Advance in pixels of each character 32 to 126 in each font, 0 where the
// font has no glyph.
extern const unsigned char DupeEngWidthTable[DUPE_ENG_CODE_COUNT][DUPE_ENG_FONT_COUNT];
// The 44 characters the phonetic fonts know; the last one is a blank.
extern const char DupePhoneCharSet[DUPE_PHONE_SET_LENGTH + 1];

// Font index by exact name, -1 for a name outside the nine.
int DupeEngFont_Find(const char* name);
// The table width of a byte in a font (0 outside 32 to 126).
int DupeEngWidth_Take(int font, unsigned char c);
// 1 when the font draws the byte: 32 to 126 for an English font, one of
// the phonetic set for a phonetic font.
int DupeEngChar_Taken(int font, unsigned char c);
// Pixels by which the byte's glyph stands left of its cell, and by which
// its advance is narrowed.
int DupeEngShift_Take(int font, unsigned char c);
int DupeEngNarrow_Take(int font, unsigned char c);
