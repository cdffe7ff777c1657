// The English and phonetic bitmap fonts (see dupe_font.h). The font areas,
// width table and letter shifts are in dupe_table.h.
#include "core/ui/dupe_font.h"

#include <cstring>

#include "core/file/base_file.h"
#include "core/ui/dupe_keep.h"
#include "core/ui/dupe_table.h"
#include "core/func.h"
#include "core/link.h"
#include "platform/win_gdi.h"

// The largest glyph record (Arial33) and its unpacked bits.
static const int DUPE_ENG_RECORD_MOST = 105;
static const int DUPE_ENG_BITS_MOST = DUPE_ENG_RECORD_MOST * 8;

// The advance of a byte that the font takes: its table width less the
// font's narrowing; 0 for a byte the font skips.
static int DupeEngChar_Advance(int font, unsigned char c) {
    if (!DupeEngChar_Taken(font, c)) return 0;
    return DupeEngWidth_Take(font, c) - DupeEngNarrow_Take(font, c);
}

static int DupeEngText_Measure(int font, const char* text) {
    int w = 0;
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) w += DupeEngChar_Advance(font, *p);
    return w;
}

static int DupeEngOne_Read(int font, HANDLE file, int character, unsigned char* bits, const char* name) {
    const DupeEngFont& ef = DupeEngFontTable[font];
    std::memset(bits, 0, (size_t)ef.bytes * 8);
    unsigned char record[DUPE_ENG_RECORD_MOST + 1];
    const int ok = file != nullptr && file != INVALID_HANDLE_VALUE && character >= DUPE_ENG_CODE_FIRST &&
                   character <= DUPE_ENG_CODE_LAST &&
                   BaseFileBYTE_Read(file, (DWORD)(ef.base + (character - DUPE_ENG_CODE_FIRST) * ef.bytes), record,
                                     (DWORD)ef.bytes);
    if (ok) DupeKeptGlyph_Unpack(record, ef.bytes, bits);
    FuncFail_Report(ok, name);
    return ok;
}

static void DupeEng_Show(int font, HDC dc, int x, int y, const unsigned char* bits, int advance, COLORREF colour) {
    const DupeEngFont& ef = DupeEngFontTable[font];
    const int columns = advance < ef.widest ? advance : ef.widest;
    for (int p = 0; p < ef.rows * columns; p++) {
        if (bits[p]) SetPixel(dc, x + p / ef.rows, y + p % ef.rows, colour);
    }
}

// The font file as the drawing calls read it.
static DupeKeptFile gDupeEngKept;

// Draws every glyph of the text from the font file's bytes; returns the
// width. A record past the end of the file draws nothing, as a failed read
// did, and is reported under the family's read.
static int DupeEngText_Draw(int font, const unsigned char* bytes, DWORD size, HDC dc, int x, int y, const char* text,
                            COLORREF colour, const char* readName) {
    const DupeEngFont& ef = DupeEngFontTable[font];
    unsigned char bits[DUPE_ENG_BITS_MOST];
    int w = 0;
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
        if (!DupeEngChar_Taken(font, *p)) continue;
        const int width = DupeEngWidth_Take(font, *p);
        const DWORD offset = (DWORD)(ef.base + (*p - DUPE_ENG_CODE_FIRST) * ef.bytes);
        const int inside = (uint64_t)offset + ef.bytes <= size;
        // The glyph is drawn before the narrowing, so it may reach into the
        // next cell by the narrowed pixels.
        if (inside) {
            DupeKeptGlyph_Unpack(bytes + offset, ef.bytes, bits);
            DupeEng_Show(font, dc, x + w - DupeEngShift_Take(font, *p), y, bits, width, colour);
        }
        FuncFail_Report(inside, readName);
        w += width - DupeEngNarrow_Take(font, *p);
    }
    return w;
}

int DupeEngFile_Whole() {
    char path[80];
    HANDLE file = INVALID_HANDLE_VALUE;
    LinkCurr_Dir(path, "\\Module\\", "VubEChar.fon");
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD size = 0;
    int ok = BaseGetFile_Size(file, &size) && size == DUPE_ENG_FILE_LENGTH;
    BaseFile_Close(file);
    return ok;
}

// The core of every font: measures from the table, or draws from the font
// file held in memory.
static int DupeEng_Execute(int font, HDC dc, int x, int y, const char* text, COLORREF colour, int draw,
                           const char* name, const char* readName) {
    if (text[0] == 0) return 0;
    if (draw != 1) {
        FuncFail_Report(1, name);
        return DupeEngText_Measure(font, text);
    }
    char path[80];
    LinkCurr_Dir(path, "\\Module\\", "VubEChar.fon");
    DWORD size = 0;
    const unsigned char* bytes = DupeKeptFile_Take(&gDupeEngKept, path, &size);
    if (bytes == nullptr) {
        FuncFail_Report(0, name);
        return 0;
    }
    const int w = DupeEngText_Draw(font, bytes, size, dc, x, y, text, colour, readName);
    FuncFail_Report(1, name);
    return w;
}

// ---- the family of each font ----
#define DUPE_FONT_FAMILY(F, index)                                                                               \
    int Dupe##F##_Execute(HDC dc, int x, int y, const char* text, COLORREF colour, int draw) {                   \
        return DupeEng_Execute(index, dc, x, y, text, colour, draw, "Dupe" #F "_Execute", "Dupe" #F "One_Read"); \
    }                                                                                                            \
    int Dupe##F##Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour) {                             \
        return Dupe##F##_Execute(dc, x, y, text, colour, 1);                                                     \
    }                                                                                                            \
    int Dupe##F##Text_Width(HDC dc, const char* text) { return Dupe##F##_Execute(dc, 0, 0, text, 0, 0); }        \
    int Dupe##F##One_Read(HANDLE file, int character, unsigned char* bits) {                                     \
        return DupeEngOne_Read(index, file, character, bits, "Dupe" #F "One_Read");                              \
    }                                                                                                            \
    char* Dupe##F##Text_Cut(char* text, int maxWidth, HDC dc) { return DupeFontText_Cut(text, maxWidth, dc, #F); }
#define DUPE_FONT_SHOW(F, index)                                                                         \
    void Dupe##F##_Show(HDC dc, int x, int y, const unsigned char* bits, int advance, COLORREF colour) { \
        DupeEng_Show(index, dc, x, y, bits, advance, colour);                                            \
    }

DUPE_FONT_FAMILY(Roman17M, DUPE_ROMAN17M)
DUPE_FONT_FAMILY(Roman17T, DUPE_ROMAN17T)
DUPE_FONT_FAMILY(Roman24, DUPE_ROMAN24)
DUPE_FONT_FAMILY(Roman33, DUPE_ROMAN33)
DUPE_FONT_FAMILY(Arial33, DUPE_ARIAL33)
DUPE_FONT_FAMILY(System20, DUPE_SYSTEM20)
DUPE_FONT_FAMILY(System16, DUPE_SYSTEM16)
DUPE_FONT_FAMILY(Phone17, DUPE_PHONE17)
DUPE_FONT_FAMILY(Phone24, DUPE_PHONE24)
// Roman17T shares the show of Roman17M: both are 16 rows high.
DUPE_FONT_SHOW(Roman17M, DUPE_ROMAN17M)
DUPE_FONT_SHOW(Roman24, DUPE_ROMAN24)
DUPE_FONT_SHOW(Roman33, DUPE_ROMAN33)
DUPE_FONT_SHOW(Arial33, DUPE_ARIAL33)
DUPE_FONT_SHOW(System20, DUPE_SYSTEM20)
DUPE_FONT_SHOW(System16, DUPE_SYSTEM16)
DUPE_FONT_SHOW(Phone17, DUPE_PHONE17)
DUPE_FONT_SHOW(Phone24, DUPE_PHONE24)

// The measures in the order of DupeEngFontTable.
static int (*const DupeEngWidthFunc[DUPE_ENG_FONT_COUNT])(HDC, const char*) = {
    DupeRoman17MText_Width, DupeRoman17TText_Width, DupeRoman24Text_Width, DupeRoman33Text_Width, DupeArial33Text_Width,
    DupeSystem20Text_Width, DupeSystem16Text_Width, DupePhone17Text_Width, DupePhone24Text_Width,
};

int DupeFontWidth_Take(int character, const char* fontName) {
    if (character < DUPE_ENG_CODE_FIRST || character > DUPE_ENG_CODE_LAST) return 0;
    return DupeEngWidth_Take(DupeEngFont_Find(fontName), (unsigned char)character);
}

int DupeFontText_Width(HDC dc, const char* text, const char* fontName) {
    const int font = DupeEngFont_Find(fontName);
    return font < 0 ? 0 : DupeEngWidthFunc[font](dc, text);
}

char* DupeFontText_Cut(char* text, int maxWidth, HDC dc, const char* fontName) {
    size_t length = std::strlen(text);
    while (length > 0 && DupeFontText_Width(dc, text, fontName) > maxWidth) text[--length] = 0;
    return text;
}
