// Byte checks of the generated font files in the program folder's
// "Module": their sizes and banners, glyph records at the offsets the font
// layout computes, every GB2312 character inked, and every glyph inside its
// cell and advance.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ui/dupe_table.h"

namespace {

std::string FontTest_Read(const char* name) {
    std::ifstream in(std::string(QIV_MODULE_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string& FontTest_Chin() {
    static const std::string file = FontTest_Read("VubHChar.fon");
    return file;
}

const std::string& FontTest_Eng() {
    static const std::string file = FontTest_Read("VubEChar.fon");
    return file;
}

// The bit of pixel (col, row) in a record at offset, rows bits to a column.
bool FontTest_Bit(const std::string& file, int offset, int rows, int col, int row) {
    const int p = col * rows + row;
    return ((unsigned char)file[offset + p / 8] >> (p % 8)) & 1;
}

// The number of ink pixels in columns [fromCol, toCol) of a record.
int FontTest_Ink(const std::string& file, int offset, int rows, int fromCol, int toCol) {
    int ink = 0;
    for (int col = fromCol; col < toCol; col++) {
        for (int row = 0; row < rows; row++) ink += FontTest_Bit(file, offset, rows, col, row);
    }
    return ink;
}

// The bits of a record from bit p on, to its end, are all clear.
bool FontTest_ClearFrom(const std::string& file, int offset, int bytes, int p) {
    for (; p < bytes * 8; p++) {
        if (((unsigned char)file[offset + p / 8] >> (p % 8)) & 1) return false;
    }
    return true;
}

struct ChinSize {
    int size, base, rows, wideBytes, narrowCols, narrowBytes;
};

const ChinSize kChinSizes[] = {
    {11, 100000, 12, 18, 6, 9},  {12, 300000, 13, 22, 7, 12},  {13, 500000, 14, 25, 7, 13},
    {14, 800000, 15, 29, 8, 15}, {15, 1100000, 16, 32, 8, 16}, {16, 1400000, 17, 37, 9, 20},
};

int FontTest_WideOffset(const ChinSize& s, int b1, int b2) {
    return s.base + ((b1 - 160) * 94 + (b2 - 160) - 1) * s.wideBytes;
}

// The assigned positions of GB2312, zone by zone: first and last trail byte
// of each run.
struct GbRun {
    int lead, first, last;
};

std::vector<GbRun> FontTest_Gb2312() {
    std::vector<GbRun> runs = {
        {0xA1, 0xA1, 0xFE}, {0xA2, 0xB1, 0xE2}, {0xA2, 0xE5, 0xEE}, {0xA2, 0xF1, 0xFC}, {0xA3, 0xA1, 0xFE},
        {0xA4, 0xA1, 0xF3}, {0xA5, 0xA1, 0xF6}, {0xA6, 0xA1, 0xB8}, {0xA6, 0xC1, 0xD8}, {0xA7, 0xA1, 0xC1},
        {0xA7, 0xD1, 0xF1}, {0xA8, 0xA1, 0xBA}, {0xA8, 0xC5, 0xE9}, {0xA9, 0xA4, 0xEF},
    };
    for (int lead = 0xB0; lead <= 0xF7; lead++) runs.push_back({lead, 0xA1, lead == 0xD7 ? 0xF9 : 0xFE});
    return runs;
}

}  // namespace

TEST(FontFilesTest, TheChineseFontHasItsLengthBannerAndEndMark) {
    const std::string& f = FontTest_Chin();
    ASSERT_EQ(f.size(), 1740801u);
    EXPECT_EQ(f[0], '\x01');
    EXPECT_EQ(f[41], '\x07');
    EXPECT_EQ(f[42], '\x1A');
    EXPECT_EQ(f.substr(43, 5), " Char");
    EXPECT_EQ(f.substr(48, 100000 - 48), std::string(100000 - 48, ' '));
    EXPECT_EQ(f[1740800], '\x1A');
}

TEST(FontFilesTest, NamedGlyphsLieWhereTheLayoutComputesThem) {
    const std::string& f = FontTest_Chin();
    ASSERT_EQ(f.size(), 1740801u);
    // "中" (D6 D0) is record 5123: in size 16 at 1,400,000 + 5123 x 37.
    EXPECT_GT(FontTest_Ink(f, 1589551, 17, 0, 17), 20);
    // The vertical stroke of "中" runs down the middle of its size-13 cell.
    EXPECT_GT(FontTest_Ink(f, 500000 + 5123 * 25, 14, 6, 8), 10);
    // "啊" (B0 A1), the first Chinese character, record 1504 in size 11.
    EXPECT_GT(FontTest_Ink(f, 127072, 12, 0, 12), 10);
    // "A" is single-byte record 33: in size 11 at 100,000 + 33 x 9.
    EXPECT_GT(FontTest_Ink(f, 100297, 12, 0, 6), 5);
    // The ideographic space (A1 A1) is record 94 and blank, not filler.
    EXPECT_EQ(f.substr(500000 + 94 * 25, 25), std::string(25, '\0'));
    // The blank is single-byte record 0.
    EXPECT_EQ(f.substr(1400000, 20), std::string(20, '\0'));
    // The last GB2312 character, F7 FE, record 8271 of size 16.
    EXPECT_GT(FontTest_Ink(f, 1400000 + 8271 * 37, 17, 0, 17), 10);
    // An unassigned position (zone 10) keeps the filler blanks.
    EXPECT_EQ(f.substr(FontTest_WideOffset(kChinSizes[2], 0xAA, 0xA1), 25), std::string(25, ' '));
}

TEST(FontFilesTest, EveryGb2312CharacterButTheBlankHasInkInEverySize) {
    const std::string& f = FontTest_Chin();
    ASSERT_EQ(f.size(), 1740801u);
    for (const ChinSize& s : kChinSizes) {
        int checked = 0;
        std::vector<std::string> empty;
        for (const GbRun& run : FontTest_Gb2312()) {
            for (int b2 = run.first; b2 <= run.last; b2++) {
                if (run.lead == 0xA1 && b2 == 0xA1) continue;  // the ideographic space
                const int offset = FontTest_WideOffset(s, run.lead, b2);
                checked++;
                // Filler blanks would show as ink: a glyph is a written record.
                const bool filler = f.substr(offset, s.wideBytes) == std::string(s.wideBytes, ' ');
                if (filler || FontTest_Ink(f, offset, s.rows, 0, s.rows) == 0) {
                    char code[8];
                    std::snprintf(code, sizeof code, "%02X%02X", run.lead, b2);
                    empty.push_back(code);
                }
            }
        }
        EXPECT_EQ(checked, 7444);
        EXPECT_EQ(empty, std::vector<std::string>()) << "size " << s.size;
    }
}

TEST(FontFilesTest, ChineseGlyphsLeaveTheirSpacingInsideTheCell) {
    const std::string& f = FontTest_Chin();
    ASSERT_EQ(f.size(), 1740801u);
    for (const ChinSize& s : kChinSizes) {
        SCOPED_TRACE(s.size);
        // The advance is the cell, so the glyph keeps its last column blank;
        // size 16 has one more pixel of advance for that.
        // The box-drawing lines of zone 9 join their neighbours instead.
        int faults = 0;
        for (const GbRun& run : FontTest_Gb2312()) {
            const int spacing = s.size == 16 || run.lead == 0xA9 ? 0 : 1;
            for (int b2 = run.first; b2 <= run.last && faults < 5; b2++) {
                const int offset = FontTest_WideOffset(s, run.lead, b2);
                const bool ok = FontTest_Ink(f, offset, s.rows, s.rows - spacing, s.rows) == 0 &&
                                FontTest_ClearFrom(f, offset, s.wideBytes, s.rows * s.rows);
                if (!ok) faults++;
                EXPECT_TRUE(ok) << std::hex << run.lead << b2;
            }
        }
        for (int c = 32; c <= 126; c++) {
            const int offset = s.base + (c - 32) * s.narrowBytes;
            EXPECT_EQ(FontTest_Ink(f, offset, s.rows, s.narrowCols - 1, s.narrowCols), 0) << (char)c;
            EXPECT_TRUE(FontTest_ClearFrom(f, offset, s.narrowBytes, s.rows * s.narrowCols)) << (char)c;
            EXPECT_EQ(FontTest_Ink(f, offset, s.rows, 0, s.narrowCols) > 0, c != 32) << (char)c;
        }
    }
}

namespace {

struct EngFont {
    const char* name;
    int base, bytes, rows, widest;
    bool phonetic;
    bool topRowBlank;  // its edit field starts one row below the text's top
};

const EngFont kEngFonts[] = {
    {"Roman17M", 0, 30, 16, 15, false, true},      {"Roman17T", 3000, 28, 16, 14, false, true},
    {"Roman24", 5800, 46, 19, 19, false, false},   {"Roman33", 10400, 101, 26, 31, false, false},
    {"Arial33", 20500, 105, 28, 30, false, false}, {"System20", 31000, 34, 17, 16, false, false},
    {"System16", 34400, 28, 16, 14, false, true},  {"Phone17", 37200, 22, 16, 11, true, false},
    {"Phone24", 39400, 42, 21, 16, true, false},
};

const char kPhoneSet[] = "i:e516u23ao4jpbtdkgmn9lfv08sz7=rhw[';]-(),/ ";

}  // namespace

TEST(FontFilesTest, TheEnglishFontHasItsLengthAndEveryGlyphWithinItsAdvance) {
    const std::string& f = FontTest_Eng();
    ASSERT_EQ(f.size(), 43390u);
    for (const EngFont& font : kEngFonts) {
        SCOPED_TRACE(font.name);
        for (int c = 32; c <= 126; c++) {
            const int offset = font.base + (c - 32) * font.bytes;
            const int advance = DupeEngWidth_Take(DupeEngFont_Find(font.name), (unsigned char)c);
            const bool taken = !font.phonetic || std::string(kPhoneSet).find((char)c) != std::string::npos;
            const std::string ch(1, (char)c);
            ASSERT_LE(advance, font.widest) << ch;
            EXPECT_EQ(FontTest_Ink(f, offset, font.rows, advance, font.widest), 0) << ch;
            EXPECT_TRUE(FontTest_ClearFrom(f, offset, font.bytes, font.rows * font.widest)) << ch;
            EXPECT_EQ(FontTest_Ink(f, offset, font.rows, 0, advance) > 0, taken && c != 32) << ch;
            if (font.topRowBlank) {
                int top = 0;
                for (int col = 0; col < font.widest; col++) top += FontTest_Bit(f, offset, font.rows, col, 0);
                EXPECT_EQ(top, 0) << ch;
            }
        }
    }
}

TEST(FontFilesTest, TheUnreadChineseFontFileCarriesTheBanner) {
    const std::string f = FontTest_Read("VubCChar.fon");
    ASSERT_GE(f.size(), 48u);
    EXPECT_EQ(f[0], '\x01');
    EXPECT_EQ(f[41], '\x07');
    EXPECT_EQ(f[42], '\x1A');
    EXPECT_EQ(f.substr(43, 5), " Char");
}
