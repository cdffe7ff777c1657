/*
 * Builds bitmap, icon, cursor and sound files as byte vectors in memory; a separate call puts a
 * finished vector on disk. Header numbers go through Put16 and Put32, so the output is
 * little-endian on any host. Sizes are written before the data they describe, so each size formula
 * must match the loop that follows it.
 */
#include "resources/art/art_file.h"

#include <cmath>
#include <cstdio>

#include "platform/win_gdi.h"

static void Put16(ArtBytes* b, uint32_t v) {
    b->push_back((uint8_t)v);
    b->push_back((uint8_t)(v >> 8));
}

static void Put32(ArtBytes* b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

static void PutText(ArtBytes* b, const char* text) {
    while (*text) b->push_back((uint8_t)*text++);
}

bool ArtFile_Write(const std::string& path, const ArtBytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and a failed close counts as failure because
    // buffered bytes may be lost there.
    return std::fclose(f) == 0 && ok;
}

static void Info_Header(ArtBytes* b, int width, int height, int bits, uint32_t imageSize) {
    Put32(b, 40);
    Put32(b, (uint32_t)width);
    Put32(b, (uint32_t)height);
    Put16(b, 1);
    Put16(b, (uint32_t)bits);
    Put32(b, 0);
    Put32(b, imageSize);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
}

ArtBytes ArtBmp_FromDc(HDC dc, int width, int height) {
    // Rows are padded to a multiple of four bytes: width 5 gives 15, rounded up to 16.
    uint32_t rowBytes = ((uint32_t)width * 3 + 3) & ~3u, imageSize = rowBytes * (uint32_t)height;
    ArtBytes b = {'B', 'M'};
    Put32(&b, 54 + imageSize);
    Put32(&b, 0);
    Put32(&b, 54);
    Info_Header(&b, width, height, 24, imageSize);
    for (int y = height - 1; y >= 0; --y) {
        size_t start = b.size();
        for (int x = 0; x < width; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            // COLORREF keeps red in its low byte, while the file wants blue first.
            b.push_back((uint8_t)(c >> 16));
            b.push_back((uint8_t)(c >> 8));
            b.push_back((uint8_t)c);
        }
        b.resize(start + rowBytes, 0);
    }
    return b;
}

ArtBytes ArtIco_Make(int type, int size, int hotX, int hotY, const ArtPixelFunc& pixel) {
    uint32_t maskRow = (((uint32_t)size + 31) / 32) * 4;
    uint32_t imageSize = 40 + (uint32_t)size * size * 4 + maskRow * size;
    ArtBytes b;
    Put16(&b, 0);
    Put16(&b, (uint32_t)type);
    Put16(&b, 1);
    // A size of 256 wraps to 0, which the format reads as 256.
    b.push_back((uint8_t)size);
    b.push_back((uint8_t)size);
    b.push_back(0);
    b.push_back(0);
    Put16(&b, type == 2 ? (uint32_t)hotX : 1);
    Put16(&b, type == 2 ? (uint32_t)hotY : 32);
    Put32(&b, imageSize);
    Put32(&b, 22);
    // The doubled height covers the colour rows plus the mask rows.
    Info_Header(&b, size, size * 2, 32, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) Put32(&b, pixel(x, y));
    for (int y = size - 1; y >= 0; --y) {
        ArtBytes row(maskRow, 0);
        // This calls pixel a second time for each point, so it must give the same answer both
        // times.
        for (int x = 0; x < size; ++x)
            if ((pixel(x, y) >> 24) == 0) row[x / 8] |= (uint8_t)(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

ArtBytes ArtWave_Make(const std::vector<double>& samples, int rate) {
    uint32_t bytes = (uint32_t)samples.size() * 2;
    ArtBytes b;
    PutText(&b, "RIFF");
    Put32(&b, 36 + bytes);
    PutText(&b, "WAVEfmt ");
    Put32(&b, 16);
    Put16(&b, 1);
    Put16(&b, 1);
    Put32(&b, (uint32_t)rate);
    Put32(&b, (uint32_t)rate * 2);
    Put16(&b, 2);
    Put16(&b, 16);
    PutText(&b, "data");
    Put32(&b, bytes);
    for (double s : samples) {
        double v = std::fmax(-1.0, std::fmin(1.0, s));
        // Negative samples keep their two's complement bits: -1.0 becomes -32000, stored as
        // 0x8300.
        Put16(&b, (uint32_t)(uint16_t)(int16_t)std::lround(v * 32000));
    }
    return b;
}
