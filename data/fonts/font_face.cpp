// FreeType glyphs reduced to ink boxes and packed into glyph records.
#include "data/fonts/font_face.h"

#include <algorithm>
#include <map>

bool FontFace_Open(FT_Library library, const std::string& path, int index, FontFace* out) {
    *out = FontFace{};
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &face) != 0) return false;
    out->path = path;
    out->face = face;
    return true;
}

void FontFace_Close(FontFace* face) {
    if (face->face != nullptr) FT_Done_Face(face->face);
    face->face = nullptr;
}

bool FontFace_Has(const FontFace& face, uint32_t codepoint) { return FT_Get_Char_Index(face.face, codepoint) != 0; }

bool FontFace_Scalable(const FontFace& face) { return FT_IS_SCALABLE(face.face); }

// Chooses the pixel size: any size of an outline face, only an existing
// strike of a bitmap face.
static bool FontFace_Size(const FontFace& face, int ppem) {
    FT_Face f = face.face;
    if (FT_IS_SCALABLE(f)) return FT_Set_Pixel_Sizes(f, 0, ppem) == 0;
    for (int i = 0; i < f->num_fixed_sizes; i++) {
        if ((f->available_sizes[i].y_ppem + 32) / 64 == ppem) return FT_Select_Size(f, i) == 0;
    }
    return false;
}

// One bit per pixel in FreeType's mono bitmaps (most significant first);
// a grey bitmap (an embedded strike of another depth) counts half as ink.
static bool FontBitmap_Ink(const FT_Bitmap& bm, int x, int y) {
    const unsigned char* row = bm.buffer + y * bm.pitch;
    if (bm.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] & (0x80 >> (x & 7))) != 0;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) return row[x] >= 128;
    return false;
}

// The ink box of a rendered bitmap: pixels counted as ink by the test.
template <typename InkTest>
static void FontBitmap_Box(const FT_GlyphSlot slot, InkTest ink, FontInk* out) {
    const FT_Bitmap& bm = slot->bitmap;
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    for (int y = 0; y < (int)bm.rows; y++) {
        for (int x = 0; x < (int)bm.width; x++) {
            if (!ink(x, y)) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    *out = FontInk{};
    if (maxX < 0) return;  // a blank glyph: no ink
    out->width = maxX - minX + 1;
    out->height = maxY - minY + 1;
    out->left = slot->bitmap_left + minX;
    out->top = slot->bitmap_top - minY;
    out->pixels.assign(out->width * out->height, 0);
    for (int y = 0; y < out->height; y++) {
        for (int x = 0; x < out->width; x++) out->pixels[y * out->width + x] = ink(minX + x, minY + y);
    }
}

// A hairline of an outline (a dash, a macron) can fall between the pixel
// centres and vanish in one bit per pixel; grey rendering then keeps the
// pixels of at least half the strongest coverage.
static bool FontInk_Grey(const FontFace& face, FT_UInt index, FontInk* out) {
    if (FT_Load_Glyph(face.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
    const FT_Bitmap& bm = face.face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    int strongest = 0;
    for (int y = 0; y < (int)bm.rows; y++) {
        for (int x = 0; x < (int)bm.width; x++) strongest = std::max(strongest, (int)bm.buffer[y * bm.pitch + x]);
    }
    const int threshold = std::max(1, strongest / 2);
    FontBitmap_Box(
        face.face->glyph, [&](int x, int y) { return bm.buffer[y * bm.pitch + x] >= threshold; }, out);
    return true;
}

bool FontInk_Render(const FontFace& face, uint32_t codepoint, int ppem, FontInk* out) {
    *out = FontInk{};
    FT_UInt index = FT_Get_Char_Index(face.face, codepoint);
    if (index == 0 || !FontFace_Size(face, ppem)) return false;
    if (FT_Load_Glyph(face.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
    const FT_GlyphSlot slot = face.face->glyph;
    FontBitmap_Box(
        slot, [&](int x, int y) { return FontBitmap_Ink(slot->bitmap, x, y); }, out);
    if (out->width > 0 || !FontFace_Scalable(face)) return true;
    // No ink: a blank glyph has no contours, a vanished hairline has.
    if (FT_Load_Glyph(face.face, index, FT_LOAD_NO_BITMAP) != 0) return false;
    return face.face->glyph->outline.n_contours == 0 || FontInk_Grey(face, index, out);
}

// Moves a start position the least so that [start, start + length) lies in
// [0, limit); false when the length exceeds the limit.
static bool FontSpan_Fit(int length, int limit, int* start) {
    if (length > limit) return false;
    *start = std::clamp(*start, 0, limit - length);
    return true;
}

bool FontInk_Place(const FontInk& ink, const FontBox& box, int pen, int* col, int* row) {
    *col = pen + ink.left;
    *row = box.baseline - ink.top;
    if (ink.width == 0) return true;
    return FontSpan_Fit(ink.width, box.cols, col) && FontSpan_Fit(ink.height, box.rows, row);
}

void FontInk_Pack(const FontInk& ink, int col, int row, int rows, uint8_t* record) {
    for (int y = 0; y < ink.height; y++) {
        for (int x = 0; x < ink.width; x++) {
            if (!ink.pixels[y * ink.width + x]) continue;
            const int p = (col + x) * rows + (row + y);
            record[p >> 3] |= (uint8_t)(1u << (p & 7));
        }
    }
}

int FontInk_CommonTop(const FontFace& face, const std::vector<uint32_t>& codepoints, int ppem) {
    std::map<int, int> tops;
    FontInk ink;
    for (uint32_t cp : codepoints) {
        if (FontInk_Render(face, cp, ppem, &ink) && ink.width > 0) tops[ink.top]++;
    }
    int best = 0, count = -1;
    for (const auto& [top, n] : tops) {
        if (n > count) {
            best = top;
            count = n;
        }
    }
    return best;
}

bool FontInk_Extent(const FontFace& face, const std::vector<uint32_t>& codepoints, int ppem, int* top, int* bottom) {
    *top = -(1 << 20);
    *bottom = 1 << 20;
    FontInk ink;
    for (uint32_t cp : codepoints) {
        if (!FontInk_Render(face, cp, ppem, &ink) || ink.width == 0) continue;
        *top = std::max(*top, ink.top);
        *bottom = std::min(*bottom, ink.top - ink.height);
    }
    return *bottom != (1 << 20);
}
