// The constant layout of the bitmap font files (see dupe_table.h).
#include "core/ui/dupe_table.h"

#include <cstring>

// Turns a font and a character into the numbers the drawing code needs: where a glyph record lies,
// how wide it is, and how far it moves left or narrows. Chinese sizes are looked up by size and
// double-byte characters by record number. English and phonetic fonts go from a name to an index,
// which then selects the row of the font table and the column of the width table. Everything here
// is constant data or a pure lookup, so no call order matters. An unknown size gives null, and a
// font index out of range gives 0.
const DupeChinFontSize DupeChinFontTable[DUPE_CHIN_SIZE_COUNT] = {
    {11, 100000, 12, 12, 18, 6, 9},  {12, 300000, 13, 13, 22, 7, 12},  {13, 500000, 14, 14, 25, 7, 13},
    {14, 800000, 15, 15, 29, 8, 15}, {15, 1100000, 16, 16, 32, 8, 16}, {16, 1400000, 17, 17, 37, 9, 20},
};

// 0x01, the title padded with blanks to offset 41, 0x07, 0x1A, " Char".
const char DupeChinFontBanner[DUPE_CHIN_BANNER_LENGTH + 1] =
    "\x01"
    "Bitmap Chinese font, sizes 11 to 16     "
    "\x07\x1A Char";

// The table is indexed by size less the first size, so its rows must stay in ascending order
// without gaps. Callers have to test for null before using the row.
const DupeChinFontSize* DupeChinSize_Find(int size) {
    if (size < DUPE_CHIN_SIZE_FIRST || size > DUPE_CHIN_SIZE_LAST) return nullptr;
    // In the size 11 row, a wide record of 18 bytes holds 144 bits, exactly 12 rows by 12 columns,
    // and a narrow one of 9 bytes holds 72, or 12 by 6. Other sizes may leave spare bits at the
    // end, as size 12 does with 176 bits for 169 pixels.
    return &DupeChinFontTable[size - DUPE_CHIN_SIZE_FIRST];
}

// Each lead byte covers 94 records, so 0xA1 0xA1 gives 94, 0xA1 0xFE gives 187 and 0xA2 0xA1 gives
// 188. Both bytes must be 0xA1 or above; nothing is checked here, and a smaller second byte would
// land in the records of the lead byte before.
int DupeChinWide_Record(unsigned char b1, unsigned char b2) { return (b1 - 160) * 94 + (b2 - 160) - 1; }

// Row order is shared with the font index constants, the columns of the width table and the list
// of measuring functions, so a font must be moved in all of them together. Areas follow one
// another with room for 100 records: 100 x 30 bytes puts Roman17T at 3000, and its 'A' at 3000 +
// 33 x 28 = 3924. A letter's shift or narrowing is the place of its list, counted from 1.
const DupeEngFont DupeEngFontTable[DUPE_ENG_FONT_COUNT] = {
    {"Roman17M", 0, 30, 16, 15, 0, {"bjpvw", "", ""}, {"bfjpvw", "", ""}},
    {"Roman17T", 3000, 28, 16, 14, 0, {"j", "", ""}, {"fj", "", ""}},
    {"Roman24", 5800, 46, 19, 19, 0, {"Ny", "j", ""}, {"Ny", "fj", ""}},
    {"Roman33", 10400, 101, 26, 31, 0, {"", "j", ""}, {"k", "j", "f"}},
    {"Arial33", 20500, 105, 28, 30, 0, {"jw", "", ""}, {"fj", "w", ""}},
    {"System20", 31000, 34, 17, 16, 0, {"", "", ""}, {"", "", ""}},
    {"System16", 34400, 28, 16, 14, 0, {"", "", ""}, {"", "", ""}},
    {"Phone17", 37200, 22, 16, 11, 1, {"j", "", ""}, {"fj", "", ""}},
    {"Phone24", 39400, 42, 21, 16, 1, {"", "", ""}, {"", "", ""}},
};

// Columns: Roman17M Roman17T Roman24 Roman33 Arial33 System20 System16
// Phone17 Phone24.
const unsigned char DupeEngWidthTable[DUPE_ENG_CODE_COUNT][DUPE_ENG_FONT_COUNT] = {
    {4, 4, 5, 7, 8, 4, 4, 4, 5},           // 32 blank
    {4, 5, 6, 9, 9, 5, 4, 0, 0},           // 33 !
    {8, 5, 8, 16, 10, 8, 6, 0, 0},         // 34 "
    {7, 8, 11, 15, 16, 9, 8, 0, 0},        // 35 #
    {7, 7, 11, 15, 16, 9, 8, 0, 0},        // 36 $
    {15, 13, 16, 31, 26, 13, 11, 0, 0},    // 37 %
    {12, 12, 16, 24, 19, 11, 9, 0, 0},     // 38 &
    {4, 3, 4, 8, 6, 4, 4, 3, 4},           // 39 '
    {5, 5, 7, 10, 10, 5, 4, 5, 8},         // 40 (
    {5, 5, 7, 10, 10, 5, 4, 5, 8},         // 41 )
    {7, 7, 10, 15, 11, 9, 6, 0, 0},        // 42 *
    {8, 8, 12, 17, 17, 9, 8, 0, 0},        // 43 +
    {4, 3, 5, 7, 8, 4, 4, 3, 7},           // 44 ,
    {5, 5, 7, 10, 10, 5, 4, 5, 7},         // 45 -
    {4, 4, 5, 7, 8, 4, 4, 0, 0},           // 46 .
    {4, 4, 6, 8, 8, 4, 4, 6, 6},           // 47 /
    {7, 7, 11, 15, 16, 9, 8, 7, 8},        // 48 0
    {7, 7, 11, 15, 16, 9, 8, 8, 10},       // 49 1
    {7, 7, 11, 15, 16, 9, 8, 7, 11},       // 50 2
    {7, 7, 11, 15, 16, 9, 8, 7, 9},        // 51 3
    {7, 7, 11, 15, 16, 9, 8, 7, 9},        // 52 4
    {7, 7, 11, 15, 16, 9, 8, 11, 15},      // 53 5
    {7, 7, 11, 15, 16, 9, 8, 7, 9},        // 54 6
    {7, 7, 11, 15, 16, 9, 8, 5, 8},        // 55 7
    {7, 7, 11, 15, 16, 9, 8, 7, 10},       // 56 8
    {7, 7, 11, 15, 16, 9, 8, 7, 10},       // 57 9
    {5, 3, 6, 10, 8, 4, 4, 3, 5},          // 58 :
    {5, 4, 5, 10, 8, 4, 4, 3, 4},          // 59 ;
    {8, 8, 12, 17, 17, 9, 8, 0, 0},        // 60 <
    {8, 8, 12, 17, 17, 9, 8, 7, 10},       // 61 =
    {8, 8, 12, 17, 17, 9, 8, 0, 0},        // 62 >
    {7, 7, 10, 15, 16, 10, 8, 0, 0},       // 63 ?
    {13, 14, 18, 27, 29, 16, 14, 0, 0},    // 64 @
    {10, 11, 14, 20, 19, 12, 8, 0, 0},     // 65 A
    {9, 10, 14, 20, 19, 12, 10, 0, 0},     // 66 B
    {10, 10, 14, 21, 21, 12, 9, 0, 0},     // 67 C
    {10, 11, 15, 21, 21, 12, 10, 0, 0},    // 68 D
    {8, 9, 13, 19, 19, 11, 9, 0, 0},       // 69 E
    {8, 8, 12, 18, 18, 10, 8, 0, 0},       // 70 F
    {10, 10, 15, 22, 23, 13, 10, 0, 0},    // 71 G
    {10, 11, 15, 23, 21, 12, 10, 0, 0},    // 72 H
    {6, 5, 6, 10, 7, 5, 4, 0, 0},          // 73 I
    {7, 6, 8, 15, 15, 9, 7, 0, 0},         // 74 J
    {10, 11, 15, 24, 19, 11, 9, 0, 0},     // 75 K
    {9, 9, 12, 19, 16, 10, 8, 0, 0},       // 76 L
    {12, 13, 18, 28, 23, 14, 12, 0, 0},    // 77 M
    {9, 11, 16, 21, 21, 12, 10, 0, 0},     // 78 N
    {11, 11, 15, 23, 23, 13, 10, 0, 0},    // 79 O
    {8, 9, 12, 18, 19, 11, 9, 0, 0},       // 80 P
    {11, 11, 15, 22, 23, 13, 10, 0, 0},    // 81 Q
    {10, 10, 14, 21, 21, 12, 10, 0, 0},    // 82 R
    {8, 8, 11, 16, 19, 11, 9, 0, 0},       // 83 S
    {8, 9, 12, 18, 19, 10, 8, 0, 0},       // 84 T
    {9, 11, 15, 21, 21, 12, 10, 0, 0},     // 85 U
    {10, 11, 15, 20, 19, 11, 8, 0, 0},     // 86 V
    {14, 14, 19, 27, 30, 15, 14, 0, 0},    // 87 W
    {10, 10, 14, 21, 19, 11, 9, 0, 0},     // 88 X
    {10, 11, 15, 21, 19, 11, 10, 0, 0},    // 89 Y
    {8, 9, 12, 17, 18, 10, 9, 0, 0},       // 90 Z
    {5, 5, 7, 10, 8, 5, 4, 5, 5},          // 91 [
    {4, 4, 6, 8, 8, 4, 4, 0, 0},           // 92 backslash
    {5, 5, 7, 10, 8, 5, 4, 5, 5},          // 93 ]
    {8, 6, 10, 17, 14, 5, 5, 0, 0},        // 94 ^
    {7, 8, 11, 15, 16, 9, 8, 0, 0},        // 95 _
    {5, 4, 6, 10, 10, 5, 5, 0, 0},         // 96 `
    {7, 7, 9, 14, 16, 10, 8, 7, 8},        // 97 a
    {8, 7, 10, 16, 16, 10, 8, 7, 11},      // 98 b
    {6, 7, 9, 13, 15, 9, 7, 0, 0},         // 99 c
    {7, 7, 10, 16, 16, 10, 8, 7, 10},      // 100 d
    {7, 7, 9, 13, 16, 10, 8, 7, 10},       // 101 e
    {6, 6, 9, 13, 9, 6, 4, 6, 9},          // 102 f
    {7, 7, 10, 15, 16, 10, 8, 7, 9},       // 103 g
    {8, 7, 10, 16, 16, 10, 8, 7, 10},      // 104 h
    {4, 3, 6, 8, 7, 4, 4, 3, 6},           // 105 i
    {5, 4, 8, 12, 8, 4, 4, 4, 8},          // 106 j
    {9, 7, 10, 16, 14, 9, 7, 7, 10},       // 107 k
    {4, 3, 6, 8, 7, 4, 4, 3, 5},           // 108 l
    {12, 11, 16, 24, 25, 14, 12, 11, 16},  // 109 m
    {8, 7, 10, 16, 16, 10, 8, 7, 10},      // 110 n
    {7, 7, 11, 14, 16, 10, 8, 7, 10},      // 111 o
    {8, 7, 10, 16, 16, 10, 8, 7, 11},      // 112 p
    {7, 7, 10, 16, 16, 10, 8, 0, 0},       // 113 q
    {6, 5, 7, 12, 10, 7, 5, 5, 8},         // 114 r
    {6, 6, 8, 11, 15, 9, 8, 6, 7},         // 115 s
    {5, 4, 6, 10, 8, 6, 4, 4, 6},          // 116 t
    {8, 7, 11, 16, 16, 10, 8, 7, 11},      // 117 u
    {8, 7, 10, 14, 13, 9, 8, 7, 10},       // 118 v
    {10, 11, 15, 20, 23, 14, 10, 11, 15},  // 119 w
    {7, 7, 10, 14, 13, 8, 8, 0, 0},        // 120 x
    {7, 7, 10, 14, 13, 9, 8, 0, 0},        // 121 y
    {6, 6, 9, 12, 14, 8, 8, 7, 10},        // 122 z
    {6, 7, 10, 11, 10, 6, 5, 0, 0},        // 123 {
    {3, 3, 3, 6, 8, 6, 4, 0, 0},           // 124 |
    {6, 7, 10, 11, 10, 6, 5, 0, 0},        // 125 }
    {7, 8, 11, 15, 17, 5, 5, 0, 0},        // 126 ~
};

// Only membership counts, so the order has no effect on the lookup. The blank at the end belongs
// to the set, which is why phonetic text can hold spaces.
const char DupePhoneCharSet[DUPE_PHONE_SET_LENGTH + 1] = "i:e516u23ao4jpbtdkgmn9lfv08sz7=rhw[';]-(),/ ";

// The match is exact, including case. The -1 for a null or unknown name can be passed on to the
// lookups below, which answer 0 for it, but must not index a table directly.
int DupeEngFont_Find(const char* name) {
    if (name == nullptr) return -1;
    for (int font = 0; font < DUPE_ENG_FONT_COUNT; font++) {
        if (std::strcmp(name, DupeEngFontTable[font].name) == 0) return font;
    }
    return -1;
}

// Gives the raw table width, before any narrowing: 'A' in Roman24 is row 33, column 2, which holds
// 14. Characters outside the phonetic set have width 0 in the phonetic columns.
int DupeEngWidth_Take(int font, unsigned char c) {
    if (font < 0 || font >= DUPE_ENG_FONT_COUNT) return 0;
    if (c < DUPE_ENG_CODE_FIRST || c > DUPE_ENG_CODE_LAST) return 0;
    return DupeEngWidthTable[c - DUPE_ENG_CODE_FIRST][font];
}

// Measuring and drawing both ask this first, so they skip the same bytes and their widths agree.
int DupeEngChar_Taken(int font, unsigned char c) {
    if (font < 0 || font >= DUPE_ENG_FONT_COUNT) return 0;
    if (c < DUPE_ENG_CODE_FIRST || c > DUPE_ENG_CODE_LAST) return 0;
    if (!DupeEngFontTable[font].phonetic) return 1;
    // The search covers the set's length without its terminator. In a phonetic font 'c' is not
    // found and is skipped, while 'e' is taken.
    return std::memchr(DupePhoneCharSet, c, DUPE_PHONE_SET_LENGTH) != nullptr;
}

// The k + 1 of the first list in which the byte stands, 0 when in none.
static int DupeEngList_Amount(const char* const lists[DUPE_ENG_SHIFT_MOST], unsigned char c) {
    // The first list that holds the byte wins, so a letter placed in two lists gets the smaller
    // amount.
    for (int k = 0; k < DUPE_ENG_SHIFT_MOST; k++) {
        // The test for 0 is needed because strchr also finds the terminator, which would make a
        // zero byte match even an empty list.
        if (c != 0 && std::strchr(lists[k], c) != nullptr) return k + 1;
    }
    return 0;
}

// Pixels by which the glyph is drawn left of its cell; the advance is not changed by this.
int DupeEngShift_Take(int font, unsigned char c) {
    if (font < 0 || font >= DUPE_ENG_FONT_COUNT) return 0;
    return DupeEngList_Amount(DupeEngFontTable[font].shift, c);
}

// Pixels taken off the advance after the glyph is drawn at full width. For 'j' in Roman33 the
// width is 12 and both amounts are 2, so it covers columns -2 to 9 and the next cell starts at 10.
int DupeEngNarrow_Take(int font, unsigned char c) {
    if (font < 0 || font >= DUPE_ENG_FONT_COUNT) return 0;
    return DupeEngList_Amount(DupeEngFontTable[font].narrow, c);
}
