// BMP pictures: the bytes of a ".bmp" file (from the resources or from
// disk) made into a 24-bit bitmap.
#include <vector>

#include "platform/gdi_core.h"
#include "platform/win_file.h"

// Turns the bytes of an uncompressed BMP into a bitmap object, optionally resized. Bmp_Layout
// checks the header and that the palette and all rows lie within the bytes; Bmp_Pixel and
// PlatBmp_Decode rely on that and index without further range checks on the file. The layout only
// points into the caller's bytes, which must therefore outlive the decoding. LoadBitmapFileA reads
// a whole file, decodes it and, when another size is asked for, swaps the result for a stretched
// copy.
static const uint32_t kBmpFileHeader = 14;
static const uint32_t kBmpInfoHeader = 40;
static const uint32_t kBiRgb = 0;

// Builds the little-endian value byte by byte, so `p` needs no alignment. The cast keeps a high
// top byte from being shifted into the sign of an int.
static uint32_t Bytes_U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
static uint16_t Bytes_U16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }

struct BmpLayout {
    int width;
    int height;
    bool topDown;
    int bits;
    // Four bytes an entry: blue, green, red and one that is ignored.
    const uint8_t* palette;
    uint32_t paletteCount;
    const uint8_t* rows;
    size_t rowBytes;
};

static bool Bmp_Layout(const uint8_t* b, size_t size, BmpLayout* out) {
    // The size test comes first because the header reads below go as far as byte 49.
    if (b == nullptr || size < kBmpFileHeader + kBmpInfoHeader || b[0] != 'B' || b[1] != 'M') return false;
    uint32_t offBits = Bytes_U32(b + 10), infoSize = Bytes_U32(b + 14);
    int32_t width = (int32_t)Bytes_U32(b + 18), height = (int32_t)Bytes_U32(b + 22);
    int bits = Bytes_U16(b + 28);
    uint32_t compression = Bytes_U32(b + 30), used = Bytes_U32(b + 46);
    // INT32_MIN is refused because negating it for a top-down picture would overflow.
    if (infoSize < kBmpInfoHeader || compression != kBiRgb || width <= 0 || height == 0 || height == INT32_MIN)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    out->width = width;
    out->height = height < 0 ? -height : height;
    out->topDown = height < 0;
    out->bits = bits;
    // A stored count of 0 means the full palette, 16 entries at 4 bits.
    out->paletteCount = bits <= 8 ? (used != 0 ? used : 1u << bits) : 0;
    // Summed in 64 bits, so a huge header size can't wrap round and pass the test.
    uint64_t paletteAt = (uint64_t)kBmpFileHeader + infoSize;
    if (paletteAt + (uint64_t)out->paletteCount * 4 > size) return false;
    out->palette = b + paletteAt;
    // Rows are padded to four bytes: 5 pixels at 24 bits need 15 bytes and take 16.
    out->rowBytes = (((size_t)width * bits + 31) / 32) * 4;
    if ((uint64_t)offBits + (uint64_t)out->rowBytes * out->height > size) return false;
    out->rows = b + offBits;
    return true;
}

static uint32_t Bmp_Pixel(const BmpLayout& l, const uint8_t* row, int x) {
    uint32_t index;
    switch (l.bits) {
    case 24:
    case 32: {
        const uint8_t* p = row + (size_t)x * (l.bits / 8);
        return (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
    }
    case 8:
        index = row[x];
        break;
    case 4:
        // The high half of the byte is the left pixel: 0x3A gives index 3, then 10.
        index = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
        break;
    default:
        // The highest bit is leftmost, so x = 10 is bit 5 of the second byte.
        index = (row[x / 8] >> (7 - x % 8)) & 1;
        break;
    }
    // The palette may hold fewer colours than the bit depth can index; such pixels become black.
    if (index >= l.paletteCount) return 0;
    const uint8_t* c = l.palette + (size_t)index * 4;
    return (uint32_t)c[2] << 16 | (uint32_t)c[1] << 8 | c[0];
}

HBITMAP PlatBmp_Decode(const uint8_t* bytes, size_t size) {
    BmpLayout l;
    if (!Bmp_Layout(bytes, size, &l)) return nullptr;
    HBITMAP bmp = PlatBitmap_New(l.width, l.height, 24);
    PlatSurface* s = PlatBitmap_Surface(bmp);
    if (s == nullptr) return nullptr;
    for (int y = 0; y < l.height; ++y) {
        const uint8_t* row = l.rows + (size_t)y * l.rowBytes;
        // A bottom-up file stores its last row first, so file row 0 lands on surface row height -
        // 1.
        uint32_t* out = s->pixels.data() + (size_t)(l.topDown ? y : l.height - 1 - y) * l.width;
        for (int x = 0; x < l.width; ++x) out[x] = Bmp_Pixel(l, row, x);
    }
    return bmp;
}

static bool File_ReadAll(const char* path, std::vector<uint8_t>* bytes) {
    HANDLE f = CreateFileA(path, GENERIC_READ, OPEN_EXISTING);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD size = GetFileSize(f);
    bool ok = size != INVALID_FILE_SIZE;
    if (ok) {
        bytes->resize(size);
        DWORD read = 0;
        // A short read counts as failure. An empty file succeeds here and is turned down later by
        // the size test in Bmp_Layout.
        ok = size == 0 || (ReadFile(f, bytes->data(), size, &read) && read == size);
    }
    CloseHandle(f);
    return ok;
}

// A copy of a bitmap at another size, each pixel the nearest of the source.
static HBITMAP Bitmap_Stretch(HBITMAP from, int width, int height) {
    HBITMAP to = PlatBitmap_New(width, height, 24);
    // Looked up after the new object, which may move the table.
    PlatSurface* src = PlatBitmap_Surface(from);
    PlatSurface* dst = PlatBitmap_Surface(to);
    if (src == nullptr || dst == nullptr) {
        DeleteObject(to);
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        // Stays below src->height: 10 rows brought to 4 are read as 0, 2, 5 and 7.
        int sy = (int)((int64_t)y * src->height / height);
        for (int x = 0; x < width; ++x) {
            int sx = (int)((int64_t)x * src->width / width);
            dst->pixels[(size_t)y * width + x] = src->pixels[(size_t)sy * src->width + sx];
        }
    }
    return to;
}

HBITMAP LoadBitmapFileA(const char* path, int width, int height) {
    std::vector<uint8_t> bytes;
    if (path == nullptr || !File_ReadAll(path, &bytes)) return nullptr;
    HBITMAP bmp = PlatBmp_Decode(bytes.data(), bytes.size());
    PlatSurface* s = PlatBitmap_Surface(bmp);
    // Unless both requested sizes are positive, the picture keeps its own size.
    if (s == nullptr || width <= 0 || height <= 0 || (s->width == width && s->height == height)) return bmp;
    HBITMAP stretched = Bitmap_Stretch(bmp, width, height);
    // The original goes whether or not the stretch worked, so a failed stretch gives null; `s`
    // must not be used after this.
    DeleteObject(bmp);
    return stretched;
}
