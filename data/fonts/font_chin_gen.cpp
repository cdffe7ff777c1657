// VubHChar.fon: every GB2312 character and the single-byte glyphs 32 to 126
// in the six sizes of the Chinese font, laid out as DupeChinFontTable says.
//
// The double-byte glyphs come from the WenQuanYi bitmap strikes whose pixel
// size equals the cell (12 to 16 pixels), which are drawn for exactly these
// cells and keep their own spacing column; the 17-pixel cell, and any
// character a strike lacks, take the hinted outline of WenQuanYi Zen Hei.
// The single-byte glyphs come from DejaVu Sans Mono, crisply hinted at small
// sizes, at the largest size at which every one fits the single-byte cell.
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/ui/dupe_table.h"
#include "data/fonts/font_gen.h"

namespace {

struct ChinSource {
    int size;
    const char* strike;  // bitmap face in the WenQuanYi bitmap folder, or null
    int ppem;            // pixel size of the strike (the cell)
};

const ChinSource kChinSources[DUPE_CHIN_SIZE_COUNT] = {
    {11, "wenquanyi_9pt.pcf", 12},  {12, "wenquanyi_10pt.pcf", 13}, {13, "wenquanyi_13px.pcf", 14},
    {14, "wenquanyi_11pt.pcf", 15}, {15, "wenquanyi_12pt.pcf", 16}, {16, nullptr, 17},
};

const int kZenheiIndex = 0;
const char kMonoFile[] = "DejaVuSansMono.ttf";
const int kSmallestPpem = 6;
const int kBoxDrawingLead = 0xA9;

struct ChinCounts {
    int strike = 0;
    int outline = 0;
    int missing = 0;
};

// A GB2312 character by its two bytes; 0 for an unassigned position.
uint32_t ChinGb_Unicode(iconv_t cd, unsigned char b1, unsigned char b2) {
    char in[2] = {(char)b1, (char)b2};
    uint32_t out = 0;
    char* ip = in;
    size_t il = sizeof in;
    char* op = (char*)&out;
    size_t ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == (size_t)-1 || ol != 0) return 0;
    return out;
}

// The Chinese characters proper (zones 16 to 87), which set the baseline.
std::vector<uint32_t> ChinHanzi_List(iconv_t cd) {
    std::vector<uint32_t> list;
    for (int b1 = 0xB0; b1 <= 0xF7; b1++) {
        for (int b2 = 0xA1; b2 <= 0xFE; b2++) {
            if (uint32_t cp = ChinGb_Unicode(cd, (unsigned char)b1, (unsigned char)b2)) list.push_back(cp);
        }
    }
    return list;
}

std::vector<uint32_t> ChinAscii_List() {
    std::vector<uint32_t> list;
    for (uint32_t c = 33; c <= 126; c++) list.push_back(c);
    return list;
}

// Writes one glyph into its record when it fits the box at the pixel size;
// an outline face is tried at smaller sizes too, down to kSmallestPpem.
bool ChinGlyph_Fit(const FontFace& face, uint32_t cp, int ppem, const FontBox& box, uint8_t* record, int recordBytes) {
    const int smallest = FontFace_Scalable(face) ? kSmallestPpem : ppem;
    for (int p = ppem; p >= smallest; p--) {
        FontInk ink;
        if (!FontInk_Render(face, cp, p, &ink)) return false;
        int col = 0, row = 0;
        if (!FontInk_Place(ink, box, 0, &col, &row)) continue;
        std::memset(record, 0, recordBytes);
        FontInk_Pack(ink, col, row, box.rows, record);
        return true;
    }
    return false;
}

struct ChinFaces {
    FontFace strike;  // none for the outline-only size
    FontFace zenhei;
    FontFace mono;
};

// The double-byte glyphs of one size. The ink keeps one blank column of the
// advance to its right (size 16 has its extra advance pixel for that), but
// for the box-drawing lines of zone 9, which join their neighbours.
void ChinWide_Fill(iconv_t cd, const DupeChinFontSize& fs, const ChinSource& src, const ChinFaces& faces,
                   std::string* file, ChinCounts* counts) {
    const int advance = fs.wideCols + (fs.size == DUPE_CHIN_SIZE_LAST ? 1 : 0);
    const std::vector<uint32_t> hanzi = ChinHanzi_List(cd);
    const int strikeTop = faces.strike.face ? FontInk_CommonTop(faces.strike, hanzi, src.ppem) : 0;
    const int outlineTop = FontInk_CommonTop(faces.zenhei, hanzi, fs.rows);
    std::vector<uint8_t> record(fs.wideBytes);
    for (int b1 = 0xA1; b1 <= 0xF7; b1++) {
        const int cols = b1 == kBoxDrawingLead ? fs.wideCols : std::min(fs.wideCols, advance - 1);
        const FontBox strikeBox = {cols, fs.rows, strikeTop};
        const FontBox outlineBox = {cols, fs.rows, outlineTop};
        for (int b2 = 0xA1; b2 <= 0xFE; b2++) {
            const uint32_t cp = ChinGb_Unicode(cd, (unsigned char)b1, (unsigned char)b2);
            if (cp == 0) continue;
            bool done = faces.strike.face && FontFace_Has(faces.strike, cp) &&
                        ChinGlyph_Fit(faces.strike, cp, src.ppem, strikeBox, record.data(), fs.wideBytes);
            if (done) {
                counts->strike++;
            } else if (ChinGlyph_Fit(faces.zenhei, cp, fs.rows, outlineBox, record.data(), fs.wideBytes)) {
                counts->outline++;
                done = true;
            } else {
                counts->missing++;
                std::fprintf(stderr, "fontgen: size %d: no glyph for U+%04X\n", fs.size, cp);
            }
            if (!done) continue;
            const int offset = fs.base + DupeChinWide_Record((unsigned char)b1, (unsigned char)b2) * fs.wideBytes;
            file->replace(offset, fs.wideBytes, (const char*)record.data(), fs.wideBytes);
        }
    }
}

// The box of the single-byte glyphs at a pixel size: the printable ASCII
// set centred on the rows, one blank column to the right of each glyph; false
// when a glyph of the set does not fit it.
bool ChinNarrow_Box(const DupeChinFontSize& fs, const FontFace& mono, int ppem, FontBox* box) {
    const std::vector<uint32_t> ascii = ChinAscii_List();
    int top = 0, bottom = 0;
    if (!FontInk_Extent(mono, ascii, ppem, &top, &bottom)) return false;
    const int spare = fs.rows - (top - bottom);
    if (spare < 0) return false;
    *box = {fs.narrowCols - 1, fs.rows, top + spare / 2};
    for (uint32_t cp : ascii) {
        FontInk ink;
        int col = 0, row = 0;
        if (!FontInk_Render(mono, cp, ppem, &ink) || !FontInk_Place(ink, *box, 0, &col, &row)) return false;
    }
    return true;
}

// The single-byte glyphs 32 to 126 of one size, all at one pixel size.
void ChinNarrow_Fill(const DupeChinFontSize& fs, const ChinFaces& faces, std::string* file, ChinCounts* counts) {
    FontBox box;
    int ppem = fs.rows;
    while (ppem >= kSmallestPpem && !ChinNarrow_Box(fs, faces.mono, ppem, &box)) ppem--;
    if (ppem < kSmallestPpem) {
        counts->missing++;
        std::fprintf(stderr, "fontgen: size %d: no size of %s fits the single-byte cell\n", fs.size, kMonoFile);
        return;
    }
    std::vector<uint8_t> record(fs.narrowBytes);
    for (uint32_t c = 32; c <= 126; c++) {
        ChinGlyph_Fit(faces.mono, c, ppem, box, record.data(), fs.narrowBytes);
        counts->outline++;
        const int offset = fs.base + (int)(c - DUPE_CHIN_NARROW_FIRST) * fs.narrowBytes;
        file->replace(offset, fs.narrowBytes, (const char*)record.data(), fs.narrowBytes);
    }
}

// An empty font file: blanks, the banner at the start, 0x1A as last byte.
std::string ChinFile_Blank(int length) {
    std::string file(length, ' ');
    file.replace(0, DUPE_CHIN_BANNER_LENGTH, DupeChinFontBanner, DUPE_CHIN_BANNER_LENGTH);
    file[length - 1] = 0x1A;
    return file;
}

bool ChinFaces_Open(FT_Library library, const FontSources& sources, const ChinSource& src, ChinFaces* faces) {
    bool ok = FontFace_Open(library, sources.zenhei, kZenheiIndex, &faces->zenhei) &&
              FontFace_Open(library, sources.dejavuDir + "/" + kMonoFile, 0, &faces->mono);
    if (ok && src.strike != nullptr)
        ok = FontFace_Open(library, sources.wqyBitmapDir + "/" + src.strike, 0, &faces->strike);
    if (!ok) std::fprintf(stderr, "fontgen: cannot open the fonts of size %d\n", src.size);
    return ok;
}

void ChinFaces_Close(ChinFaces* faces) {
    FontFace_Close(&faces->strike);
    FontFace_Close(&faces->zenhei);
    FontFace_Close(&faces->mono);
}

}  // namespace

bool FontChin_Generate(FT_Library library, const FontSources& sources, const std::string& outPath) {
    iconv_t cd = iconv_open("UCS-4LE", "GB2312");
    if (cd == (iconv_t)-1) {
        std::fprintf(stderr, "fontgen: no GB2312 conversion\n");
        return false;
    }
    std::string file = ChinFile_Blank(DUPE_CHIN_FILE_LENGTH);
    bool ok = true;
    for (int i = 0; i < DUPE_CHIN_SIZE_COUNT && ok; i++) {
        ChinFaces faces;
        ok = ChinFaces_Open(library, sources, kChinSources[i], &faces);
        ChinCounts counts;
        if (ok) {
            ChinWide_Fill(cd, DupeChinFontTable[i], kChinSources[i], faces, &file, &counts);
            ChinNarrow_Fill(DupeChinFontTable[i], faces, &file, &counts);
            ok = counts.missing == 0;
            std::printf("fontgen: VubHChar size %d: %d glyphs from the bitmap strike, %d from outlines\n",
                        DupeChinFontTable[i].size, counts.strike, counts.outline);
        }
        ChinFaces_Close(&faces);
    }
    iconv_close(cd);
    return ok && FontFile_Write(outPath, file);
}

// Nothing reads VubCChar.fon; the start-up check only asks that it exists.
bool FontChinStub_Generate(const std::string& outPath) {
    return FontFile_Write(outPath, ChinFile_Blank(DUPE_CHIN_BANNER_LENGTH + 1));
}
