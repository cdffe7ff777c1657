// The Chinese bitmap font (see dupe_chin.h). The layout of the font file is
// in dupe_table.h.
#include "core/ui/dupe_chin.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/dupe_keep.h"
#include "core/ui/dupe_table.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "platform/win_gdi.h"

// The largest glyph record (size 16, double-byte) and its unpacked bits.
static const int DUPE_CHIN_RECORD_MOST = 37;
static const int DUPE_CHIN_BITS_MOST = DUPE_CHIN_RECORD_MOST * 8;

static char* DupeChinFile_Path(char* path) { return LinkCurr_Dir(path, "\\Module\\", "VubHChar.fon"); }

// The font file as the drawing and measuring calls read it.
static DupeKeptFile gDupeChinKept;

int DupeChinFile_Whole() {
    char path[80];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(DupeChinFile_Path(path)) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD size = 0;
    unsigned char head[DUPE_CHIN_BANNER_LENGTH + 1], last[2];
    int ok = BaseGetFile_Size(file, &size) && size == DUPE_CHIN_FILE_LENGTH &&
             BaseFileBYTE_Read(file, 0, head, DUPE_CHIN_BANNER_LENGTH) &&
             BaseFileBYTE_Read(file, size - 1, last, 1);
    BaseFile_Close(file);
    // The marks of the banner (its title is free) and the end byte.
    return ok && head[0] == 0x01 && head[41] == 0x07 && head[42] == 0x1A && std::memcmp(head + 43, " Char", 5) == 0 &&
           last[0] == 0x1A;
}

int DupeFontMoldCoor_Take(int size, int* base) {
    *base = 0;
    const DupeChinFontSize* fs = DupeChinSize_Find(size);
    if (fs != nullptr) *base = fs->base;
    FuncFail_Report(fs != nullptr, "DupeFontMoldCoor_Take");
    return fs != nullptr;
}

int DupeFontMoldByte_Take(int size, int wide, int* bytes, int* columns) {
    *bytes = 0;
    *columns = 0;
    const DupeChinFontSize* fs = DupeChinSize_Find(size);
    if (fs != nullptr) {
        *bytes = wide == 1 ? fs->wideBytes : fs->narrowBytes;
        *columns = wide == 1 ? fs->wideCols : fs->narrowCols;
    }
    FuncFail_Report(fs != nullptr, "DupeFontMoldByte_Take");
    return fs != nullptr;
}

// Whether [offset, offset + bytes) lies inside the glyph area of the size:
// a record is never read out of the next size's area or past the last one.
static int DupeChinArea_Holds(int size, DWORD offset, int bytes) {
    const DupeChinFontSize* fs = DupeChinSize_Find(size);
    if (fs == nullptr) return 0;
    const DupeChinFontSize* next = DupeChinSize_Find(size + 1);
    const DWORD end = next != nullptr ? (DWORD)next->base : (DWORD)DUPE_CHIN_FILE_LENGTH - 1;
    return offset >= (DWORD)fs->base && offset <= end && (DWORD)bytes <= end - offset;
}

int DupeFontMold_Read(HANDLE file, DWORD offset, unsigned char* bits, int size, int bytes) {
    std::memset(bits, 0, (size_t)(bytes > 0 ? bytes : 0) * 8);
    unsigned char record[DUPE_CHIN_RECORD_MOST + 1];
    int ok = file != nullptr && file != INVALID_HANDLE_VALUE && bytes > 0 && bytes <= DUPE_CHIN_RECORD_MOST &&
             DupeChinArea_Holds(size, offset, bytes) && BaseFileBYTE_Read(file, offset, record, (DWORD)bytes);
    if (ok) DupeKeptGlyph_Unpack(record, bytes, bits);
    FuncFail_Report(ok, "DupeFontMold_Read");
    return ok;
}

int DupeFontMold_Show(HDC dc, int x, int y, const unsigned char* bits, int size, int bytes, int columns,
                      COLORREF colour) {
    if (bytes == 0 || columns == 0) return 0;
    const int rows = size + 1;
    const int pixels = rows * columns < bytes * 8 ? rows * columns : bytes * 8;
    for (int p = 0; p < pixels; p++) {
        if (bits[p]) SetPixel(dc, x + p / rows, y + p % rows, colour);
    }
    return 1;
}

// One character of a text at byte i: its length in bytes (1 or 2), or 0
// for a byte that is skipped (below 32, or a lone lead byte), or -1 at the
// end of the walk (the text's end, or a lead byte that is the last byte).
static int DupeChinChar_Length(const unsigned char* text, int i) {
    if (text[i] == 0) return -1;
    if (text[i] < 0xA1) return text[i] < 32 ? 0 : 1;
    if (text[i + 1] == 0) return -1;
    return text[i + 1] < 0xA1 ? 0 : 2;
}

// Takes one glyph record from the font's bytes and sets its pixels copies
// times, one pixel apart; a record outside its area or the file draws
// nothing.
static void DupeChinGlyph_Draw(HDC dc, const unsigned char* font, DWORD fontSize, const unsigned char* c, int length,
                               int size, int base, int bytes, int columns, int x, int y, int copies, COLORREF colour) {
    const int record = length == 2 ? DupeChinWide_Record(c[0], c[1]) : c[0] - DUPE_CHIN_NARROW_FIRST;
    const DWORD offset = (DWORD)(base + record * bytes);
    if (bytes <= 0 || bytes > DUPE_CHIN_RECORD_MOST || !DupeChinArea_Holds(size, offset, bytes) ||
        (uint64_t)offset + bytes > fontSize)
        return;
    unsigned char bits[DUPE_CHIN_BITS_MOST];
    DupeKeptGlyph_Unpack(font + offset, bytes, bits);
    for (int k = 0; k < copies; k++) DupeFontMold_Show(dc, x + k, y, bits, size, bytes, columns, colour);
}

// The walk of both cores: reel text shows every glyph twice, one pixel
// apart, and adds one pixel to every advance.
static int DupeChinText_Walk(HDC dc, int x, int y, const char* text, int size, COLORREF colour, int draw, int reel,
                             const char* name) {
    int base = 0;
    if (!DupeFontMoldCoor_Take(size, &base)) return 0;
    char path[80];
    DWORD fontSize = 0;
    const unsigned char* font = DupeKeptFile_Take(&gDupeChinKept, DupeChinFile_Path(path), &fontSize);
    if (font == nullptr) {
        FuncFail_Report(0, name);
        return 0;
    }
    const unsigned char* bytes = (const unsigned char*)text;
    int w = 0;
    for (int i = 0;;) {
        const int length = DupeChinChar_Length(bytes, i);
        if (length < 0) break;
        if (length == 0) {
            i++;
            continue;
        }
        int glyphBytes = 0, columns = 0;
        DupeFontMoldByte_Take(size, length == 2, &glyphBytes, &columns);
        if (draw == 1) {
            DupeChinGlyph_Draw(dc, font, fontSize, bytes + i, length, size, base, glyphBytes, columns, x + w, y,
                               reel ? 2 : 1, colour);
        }
        if (length == 2 && size == DUPE_CHIN_SIZE_LAST) w++;
        w += columns + (reel ? 1 : 0);
        i += length;
    }
    FuncFail_Report(1, name);
    return w;
}

int DupeFontMoldText_Out(HDC dc, int x, int y, const char* text, int size, COLORREF colour, int draw) {
    return DupeChinText_Walk(dc, x, y, text, size, colour, draw, 0, "DupeFontMoldText_Out");
}

int DupeFontMoldReelText_Out(HDC dc, int x, int y, const char* text, int size, COLORREF colour, int draw) {
    return DupeChinText_Walk(dc, x, y, text, size, colour, draw, 1, "DupeFontMoldReelText_Out");
}

int DupeChinText_Width(HDC dc, const char* text, int size) {
    if (DupeChinSize_Find(size) == nullptr) return 0;
    return DupeFontMoldText_Out(dc, 0, 0, text, size, 0, 0);
}

int DupeChinReelText_Width(HDC dc, const char* text, int size) {
    if (DupeChinSize_Find(size) == nullptr) return 0;
    return DupeFontMoldReelText_Out(dc, 0, 0, text, size, 0, 0);
}

char* DupeChinText_Cut(char* text, int maxWidth, HDC dc, int size) {
    size_t length = std::strlen(text);
    while (length > 0 && DupeChinText_Width(dc, text, size) > maxWidth) text[--length] = 0;
    return TextDoubleByte_Cut(text);
}

// ---- the family of each size ----
#define DUPE_CHIN_FAMILY(n)                                                                                   \
    int DupeChin##n##Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour) {                      \
        return DupeFontMoldText_Out(dc, x, y, text, n, colour, 1);                                            \
    }                                                                                                         \
    int DupeChin##n##Text_Width(HDC dc, const char* text) { return DupeChinText_Width(dc, text, n); }         \
    int DupeChin##n##ReelText_Out(HDC dc, int x, int y, const char* text, COLORREF colour) {                  \
        return DupeFontMoldReelText_Out(dc, x, y, text, n, colour, 1);                                        \
    }                                                                                                         \
    int DupeChin##n##ReelText_Width(HDC dc, const char* text) { return DupeChinReelText_Width(dc, text, n); } \
    char* DupeChin##n##Text_Cut(char* text, int maxWidth, HDC dc) { return DupeChinText_Cut(text, maxWidth, dc, n); }

DUPE_CHIN_FAMILY(11)
DUPE_CHIN_FAMILY(12)
DUPE_CHIN_FAMILY(13)
DUPE_CHIN_FAMILY(14)
DUPE_CHIN_FAMILY(15)
DUPE_CHIN_FAMILY(16)

// ---- developer glyph builder ----

static const int DUPE_MOLD_SIZE = 11;
static const int DUPE_MOLD_CELL = 12;       // pixels of a grid cell
static const int DUPE_MOLD_PER_LINE = 16;   // cells to a line of the grid
static const int DUPE_MOLD_BAND_LINES = 6;  // lines of one zone (94 cells)
static const int DUPE_MOLD_ZONES = 88;
static const int DUPE_MOLD_PIECE = 20;  // bytes per write of a new file

int DupeFontMoldPixel_Grab(HDC dc, int x, int y, unsigned char* bits, int size, int bytes) {
    std::memset(bits, 0, (size_t)bytes * 8);
    const int rows = size + 1;
    const int columns = bytes * 8 / rows;
    for (int p = 0; p < rows * columns; p++) {
        const COLORREF c = GetPixel(dc, x + p / rows, y + p % rows);
        bits[p] = c != CLR_INVALID && GetRValue(c) < 11 && GetGValue(c) < 11 && GetBValue(c) < 11;
    }
    return 1;
}

// A font file of blanks with the banner in front and 0x1A as its last byte.
static int DupeFontMoldFile_Create(const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, &file);
    const char blanks[DUPE_MOLD_PIECE + 1] = "                    ";
    for (int at = 0; ok && at < DUPE_CHIN_FILE_LENGTH - 1; at += DUPE_MOLD_PIECE) {
        ok = BaseFileCurr_Write(file, blanks, DUPE_MOLD_PIECE);
    }
    const unsigned char end = 0x1A;
    ok = ok && BaseFileWrite_BYTE(file, DUPE_CHIN_FILE_LENGTH - 1, &end, 1) &&
         BaseFileWrite_BYTE(file, 0, DupeChinFontBanner, DUPE_CHIN_BANNER_LENGTH);
    if (file != INVALID_HANDLE_VALUE) ok = BaseFile_Close(file) && ok;
    return ok;
}

int DupeFontMoldGlyph_Save(DWORD offset, const unsigned char* bits, int size, int bytes) {
    unsigned char record[DUPE_CHIN_RECORD_MOST];
    int ok = bytes > 0 && bytes <= DUPE_CHIN_RECORD_MOST;
    if (ok) {
        std::memset(record, 0, sizeof record);
        for (int p = 0; p < bytes * 8; p++) record[p >> 3] |= (unsigned char)((bits[p] & 1) << (p & 7));
    }
    char path[80];
    DupeChinFile_Path(path);
    if (ok && !BaseFile_Exist(path)) ok = DupeFontMoldFile_Create(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    ok = ok && BaseFileOpen_READ_WRITE(path, &file);
    ok = ok && BaseFileWrite_BYTE(file, offset, record, (DWORD)bytes);
    if (file != INVALID_HANDLE_VALUE) ok = BaseFile_Close(file) && ok;
    // The drawing shows the glyph just saved, not the bytes kept before.
    DupeKeptFile_Drop(&gDupeChinKept);
    FuncFail_Report(ok, "DupeFontMoldGlyph_Save");
    return ok;
}

// Samples grid cell k of the band shown at (0, 0) and saves it as glyph
// record number record of the size-11 area.
static int DupeFontMoldCell_Save(HDC dc, int k, int wide, int base, int record) {
    int bytes = 0, columns = 0;
    DupeFontMoldByte_Take(DUPE_MOLD_SIZE, wide, &bytes, &columns);
    const DWORD offset = (DWORD)(base + record * bytes);
    unsigned char bits[DUPE_CHIN_BITS_MOST];
    DupeFontMoldPixel_Grab(dc, k % DUPE_MOLD_PER_LINE * DUPE_MOLD_CELL, k / DUPE_MOLD_PER_LINE * DUPE_MOLD_CELL, bits,
                           DUPE_MOLD_SIZE, bytes);
    return DupeFontMoldGlyph_Save(offset, bits, DUPE_MOLD_SIZE, bytes);
}

// Shows a band of the grid (its first line) at the top left of dc.
static void DupeFontMoldBand_Show(HDC dc, HDC grid, int line) {
    BitBlt(dc, 0, 0, DUPE_MOLD_PER_LINE * DUPE_MOLD_CELL, DUPE_MOLD_BAND_LINES * DUPE_MOLD_CELL, grid, 0,
           line * DUPE_MOLD_CELL, SRCCOPY);
}

// Draws the characters of the grid line just saved in red beside the grid.
static void DupeFontMoldLine_Compare(HDC dc, const char* saved, int k) {
    const int line = k / DUPE_MOLD_PER_LINE;
    DupeChin11Text_Out(dc, DUPE_MOLD_PER_LINE * DUPE_MOLD_CELL + 8, line * DUPE_MOLD_CELL, saved, RGB(255, 0, 0));
}

// The 94 glyphs of GB2312 zone z.
static int DupeFontMoldZone_Make(HDC dc, HDC grid, int z, int base) {
    DupeFontMoldBand_Show(dc, grid, (z - 1) * DUPE_MOLD_BAND_LINES);
    char saved[2 * DUPE_MOLD_PER_LINE + 1] = "";
    int ok = 1;
    for (int k = 0; k < 94 && ok; k++) {
        const unsigned char b1 = (unsigned char)(0xA0 + z), b2 = (unsigned char)(0xA1 + k);
        ok = DupeFontMoldCell_Save(dc, k, 1, base, DupeChinWide_Record(b1, b2));
        const size_t n = std::strlen(saved);
        saved[n] = (char)b1;
        saved[n + 1] = (char)b2;
        saved[n + 2] = 0;
        if ((k + 1) % DUPE_MOLD_PER_LINE == 0 || k == 93) {
            DupeFontMoldLine_Compare(dc, saved, k);
            saved[0] = 0;
        }
    }
    return ok;
}

// The single-byte glyphs 32 to 127 from the band below the zones.
static int DupeFontMoldNarrow_Make(HDC dc, HDC grid, int base) {
    DupeFontMoldBand_Show(dc, grid, DUPE_MOLD_ZONES * DUPE_MOLD_BAND_LINES);
    char saved[DUPE_MOLD_PER_LINE + 1] = "";
    int ok = 1;
    for (int c = 32; c <= 127 && ok; c++) {
        const int k = c - 32;
        ok = DupeFontMoldCell_Save(dc, k, 0, base, k);
        const size_t n = std::strlen(saved);
        saved[n] = (char)c;
        saved[n + 1] = 0;
        if ((k + 1) % DUPE_MOLD_PER_LINE == 0) {
            DupeFontMoldLine_Compare(dc, saved, k);
            saved[0] = 0;
        }
    }
    return ok;
}

int DupeFontMoldGlyph_Make(HDC dc) {
    char path[80];
    LinkCurr_Dir(path, "\\Develop\\", "MyFont11.bmp");
    if (!BaseFile_Exist(path)) return 0;
    HBITMAP bitmap = LoadBitmapFileA(path, 0, 0);
    if (bitmap == nullptr) {
        char text[60];
        std::snprintf(text, sizeof text, "没找到[标字%d点.bmp]文件", DUPE_MOLD_SIZE);
        BaseMessage_Show("[Lexamo]错误信息", text);
        return 0;
    }
    HDC grid = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(grid, bitmap);
    int base = 0;
    int ok = DupeFontMoldCoor_Take(DUPE_MOLD_SIZE, &base);
    for (int z = 1; z <= DUPE_MOLD_ZONES && ok; z++) ok = DupeFontMoldZone_Make(dc, grid, z, base);
    ok = ok && DupeFontMoldNarrow_Make(dc, grid, base);
    SelectObject(grid, old);
    DeleteDC(grid);
    DeleteObject(bitmap);
    FuncFail_Report(ok, "DupeFontMoldGlyph_Make");
    return ok;
}
