// VubEChar.fon: the nine English and phonetic fonts at the areas of
// DupeEngFontTable, each glyph fitted into its table advance after the
// font's left shift.
//
// The Roman fonts are Liberation Serif and the sans fonts Liberation Sans,
// whose hinted advances at the pixel sizes below agree with the width table
// almost everywhere; the phonetic fonts are DejaVu Serif, which has every
// symbol of the notation table. A glyph too large for its cell is drawn at
// the largest smaller pixel size that fits.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/ui/dupe_table.h"
#include "data/fonts/font_gen.h"
#include "data/fonts/phone_table.h"

namespace {

struct EngSource {
    const char* file;  // face file in its package's folder
    bool dejavu;       // in the DejaVu folder, else in the Liberation folder
    int ppem;
    int topRows;  // blank rows kept above the tallest glyph
};

// In the order of DupeEngFontTable. The fonts whose edit field starts one
// row below the text keep their top row blank.
const EngSource kEngSources[DUPE_ENG_FONT_COUNT] = {
    {"LiberationSerif-Bold.ttf", false, 14, 1},     // Roman17M
    {"LiberationSerif-Regular.ttf", false, 15, 1},  // Roman17T
    {"LiberationSerif-Regular.ttf", false, 21, 0},  // Roman24
    {"LiberationSerif-Bold.ttf", false, 29, 0},     // Roman33
    {"LiberationSans-Regular.ttf", false, 29, 0},   // Arial33
    {"LiberationSans-Bold.ttf", false, 16, 0},      // System20
    {"LiberationSans-Regular.ttf", false, 14, 1},   // System16
    {"DejaVuSerif.ttf", true, 13, 0},               // Phone17
    {"DejaVuSerif.ttf", true, 18, 0},               // Phone24
};

const int kSmallestPpem = 6;

// The code point drawn at a byte of a font: the byte itself, or for a
// phonetic font the symbol the notation table gives it (0: none).
uint32_t EngGlyph_Codepoint(int font, unsigned char c, const std::vector<PhoneEntry>& phones) {
    if (!DupeEngFontTable[font].phonetic) return c;
    for (const PhoneEntry& entry : phones) {
        if ((unsigned char)entry.code == c) return entry.symbol;
    }
    return 0;
}

// The bytes a font draws, with a table width.
std::vector<unsigned char> EngFont_Chars(int font) {
    std::vector<unsigned char> chars;
    for (int c = DUPE_ENG_CODE_FIRST; c <= DUPE_ENG_CODE_LAST; c++) {
        if (DupeEngChar_Taken(font, (unsigned char)c) && DupeEngWidth_Take(font, (unsigned char)c) > 0) {
            chars.push_back((unsigned char)c);
        }
    }
    return chars;
}

// Rows above the baseline: the font's glyph set centred on the rows below
// its blank top rows (an overflow is shared between top and bottom).
int EngFont_Baseline(const FontFace& face, const std::vector<uint32_t>& cps, const EngSource& src, int rows) {
    int top = 0, bottom = 0;
    if (!FontInk_Extent(face, cps, src.ppem, &top, &bottom)) return rows;
    const int spare = rows - src.topRows - (top - bottom);
    return src.topRows + top + (spare >= 0 ? spare / 2 : -((1 - spare) / 2));
}

// One glyph into its record; false when the face lacks it or no size fits.
bool EngGlyph_Fit(const FontFace& face, uint32_t cp, int ppem, const FontBox& box, int pen, uint8_t* record, int bytes,
                  int* usedPpem) {
    for (int p = ppem; p >= kSmallestPpem; p--) {
        FontInk ink;
        if (!FontInk_Render(face, cp, p, &ink)) return false;
        int col = 0, row = 0;
        if (!FontInk_Place(ink, box, pen, &col, &row)) continue;
        std::memset(record, 0, bytes);
        FontInk_Pack(ink, col, row, box.rows, record);
        *usedPpem = p;
        return true;
    }
    return false;
}

bool EngFont_Fill(FT_Library library, const FontSources& sources, int font, const std::vector<PhoneEntry>& phones,
                  std::string* file) {
    const DupeEngFont& ef = DupeEngFontTable[font];
    const EngSource& src = kEngSources[font];
    FontFace face;
    const std::string path = (src.dejavu ? sources.dejavuDir : sources.liberationDir) + "/" + src.file;
    if (!FontFace_Open(library, path, 0, &face)) {
        std::fprintf(stderr, "fontgen: cannot open %s\n", path.c_str());
        return false;
    }
    const std::vector<unsigned char> chars = EngFont_Chars(font);
    std::vector<uint32_t> cps;
    for (unsigned char c : chars) cps.push_back(EngGlyph_Codepoint(font, c, phones));
    const int baseline = EngFont_Baseline(face, cps, src, ef.rows);
    bool ok = true;
    int smaller = 0;
    std::vector<uint8_t> record(ef.bytes);
    for (size_t i = 0; i < chars.size(); i++) {
        const unsigned char c = chars[i];
        const FontBox box = {DupeEngWidth_Take(font, c), ef.rows, baseline};
        int used = 0;
        if (cps[i] == 0 ||
            !EngGlyph_Fit(face, cps[i], src.ppem, box, DupeEngShift_Take(font, c), record.data(), ef.bytes, &used)) {
            std::fprintf(stderr, "fontgen: %s: no glyph for '%c'\n", ef.name, c);
            ok = false;
            continue;
        }
        if (used < src.ppem) smaller++;
        file->replace(ef.base + (c - DUPE_ENG_CODE_FIRST) * ef.bytes, ef.bytes, (const char*)record.data(), ef.bytes);
    }
    std::printf("fontgen: VubEChar %s: %zu glyphs, %d drawn smaller to fit\n", ef.name, chars.size(), smaller);
    FontFace_Close(&face);
    return ok;
}

// The notation table must name exactly the characters of the phonetic set.
bool EngPhones_Check(const std::vector<PhoneEntry>& phones) {
    bool ok = phones.size() == DUPE_PHONE_SET_LENGTH;
    for (const PhoneEntry& entry : phones) {
        ok = ok && std::memchr(DupePhoneCharSet, entry.code, DUPE_PHONE_SET_LENGTH) != nullptr;
    }
    if (!ok)
        std::fprintf(stderr, "fontgen: the phonetic table does not hold the %d codes of the fonts\n",
                     (int)DUPE_PHONE_SET_LENGTH);
    return ok;
}

}  // namespace

bool FontEng_Generate(FT_Library library, const FontSources& sources, const std::string& phoneTablePath,
                      const std::string& outPath) {
    std::vector<PhoneEntry> phones;
    std::string error;
    if (!PhoneTable_Read(phoneTablePath, &phones, &error)) {
        std::fprintf(stderr, "fontgen: %s\n", error.c_str());
        return false;
    }
    if (!EngPhones_Check(phones)) return false;
    std::string file(DUPE_ENG_FILE_LENGTH, '\0');
    bool ok = true;
    for (int font = 0; font < DUPE_ENG_FONT_COUNT; font++)
        ok = EngFont_Fill(library, sources, font, phones, &file) && ok;
    return ok && FontFile_Write(outPath, file);
}
