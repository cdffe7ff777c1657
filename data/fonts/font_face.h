// Glyphs of system fonts through FreeType, reduced to their ink and fitted
// into the fixed cells of the program's bitmap font records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

// A face of a font file: a bitmap face offers only its strikes, an outline
// face any pixel size (hinted, rendered in one bit per pixel).
struct FontFace {
    std::string path;
    FT_Face face = nullptr;
};

// The ink of one glyph: the smallest box holding every set pixel. left is
// the column of the box against the pen, top the height of the box's top
// edge above the baseline (FreeType's sense: rows run downwards from it).
struct FontInk {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> pixels;  // width x height, row by row, 1 for ink
};

// Where a glyph may go in a record: ink columns 0 to cols - 1 and rows 0 to
// rows - 1; baseline is the number of cell rows above the baseline.
struct FontBox {
    int cols = 0;
    int rows = 0;
    int baseline = 0;
};

bool FontFace_Open(FT_Library library, const std::string& path, int index, FontFace* out);
void FontFace_Close(FontFace* face);
bool FontFace_Has(const FontFace& face, uint32_t codepoint);
bool FontFace_Scalable(const FontFace& face);
// The glyph of a code point at a pixel size (for a bitmap face: its strike
// of that size). False when the face lacks the glyph or the size.
bool FontInk_Render(const FontFace& face, uint32_t codepoint, int ppem, FontInk* out);

// The cell position of the ink's top-left pixel when the glyph's pen stands
// at column pen: its own place, moved the least into the box. False when the
// ink is larger than the box.
bool FontInk_Place(const FontInk& ink, const FontBox& box, int pen, int* col, int* row);
// Sets the ink's bits in a glyph record stored column by column, each column
// top to bottom, least significant bit first, rows bits to a column.
void FontInk_Pack(const FontInk& ink, int col, int row, int rows, uint8_t* record);

// The most common ink top over a set of glyphs of a face at a size: the
// baseline that puts the run of those glyphs at the top of their cell.
int FontInk_CommonTop(const FontFace& face, const std::vector<uint32_t>& codepoints, int ppem);
// The highest ink top and the lowest ink bottom (both against the baseline)
// over a set of glyphs; false when none of them has ink.
bool FontInk_Extent(const FontFace& face, const std::vector<uint32_t>& codepoints, int ppem, int* top, int* bottom);
