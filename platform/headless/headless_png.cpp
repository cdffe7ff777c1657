// Snapshots of surfaces as PNG files, for a person to look at: 8-bit RGB,
// rows unfiltered, compressed with zlib.
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_mode.h"
#include "platform/headless/headless.h"
#include "platform/window_core.h"

// PNG stores its numbers high byte first: 300 goes out as 00 00 01 2C.
static void Be32_Put(std::string* out, uint32_t v) {
    out->push_back((char)(v >> 24));
    out->push_back((char)(v >> 16));
    out->push_back((char)(v >> 8));
    out->push_back((char)v);
}

// One chunk: length, type, data and the CRC of type and data.
static void Chunk_Put(std::string* out, const char* type, const std::string& data) {
    // The length counts the data alone, without the four letters of the type, while the CRC covers
    // both; IEND thus has length 0 but still a CRC.
    Be32_Put(out, (uint32_t)data.size());
    std::string body = std::string(type, 4) + data;
    out->append(body);
    Be32_Put(out, (uint32_t)crc32(0L, (const Bytef*)body.data(), (uInt)body.size()));
}

static bool Png_Encode(const std::vector<uint8_t>& rgb, int width, int height, std::string* out) {
    std::vector<uint8_t> raw;
    // Each row takes one filter byte and three bytes a pixel: 100 by 50 pixels make 50 * 301 =
    // 15050 bytes.
    raw.reserve((size_t)height * (1 + (size_t)width * 3));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), rgb.begin() + (size_t)y * width * 3, rgb.begin() + (size_t)(y + 1) * width * 3);
    }
    // Starts as the worst case and is set by compress2 to the size really used; without the resize
    // below, the unused tail would go into IDAT.
    uLongf packedSize = compressBound((uLong)raw.size());
    std::string packed(packedSize, '\0');
    if (compress2((Bytef*)packed.data(), &packedSize, raw.data(), (uLong)raw.size(), Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);
    std::string header;
    Be32_Put(&header, (uint32_t)width);
    Be32_Put(&header, (uint32_t)height);
    // The length is given because the zero bytes would otherwise end the string early.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter choice, no interlace
    *out = std::string("\x89PNG\r\n\x1a\n", 8);
    Chunk_Put(out, "IHDR", header);
    Chunk_Put(out, "IDAT", packed);
    Chunk_Put(out, "IEND", std::string());
    return true;
}

bool PlatHeadless_SavePng(HWND wnd, const char* hostPath) {
    RECT area;
    if (hostPath == nullptr || !GetClientRect(wnd, &area) || area.right <= 0 || area.bottom <= 0) return false;
    int width = area.right, height = area.bottom;
    std::vector<uint8_t> rgb;
    rgb.reserve((size_t)width * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            COLORREF c = PlatHeadless_Pixel(wnd, x, y);
            // Pixels outside the surface become black, so the picture keeps the size of the client
            // area.
            if (c == CLR_INVALID) c = 0;
            rgb.push_back(GetRValue(c));
            rgb.push_back(GetGValue(c));
            rgb.push_back(GetBValue(c));
        }
    }
    std::string png;
    // Encoded before the file is opened, so a failure here does not touch the path.
    if (!Png_Encode(rgb, width, height, &png)) return false;
    FILE* f = FileMode_Stream(hostPath, false);
    if (f == nullptr) return false;
    bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Buffered bytes may fail to reach the disk only at the close, so its result counts too; it
    // stands first so that the file is closed even after a short write.
    return std::fclose(f) == 0 && written;
}
