/*
 * Reads BMP and PNG files into one plain form, writes that form as PNG, and counts or compares its
 * pixels. A picture holds three bytes a pixel, red first, in rows from the top with no padding,
 * and the measuring code depends on that layout. XwinPart_Parse turns a part's text into a
 * rectangle cut to a given picture. The functions that take a rectangle do not test its bounds, so
 * it must come from XwinPart_Parse with that picture, or with one of the same size.
 */
#include "tests/e2e/xwin_image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_set>

// Puts the number together from its last byte down, lowest byte first in the file, whatever the
// machine's own byte order: 36 00 00 00 in hexadecimal gives 54. The caller has to know that the
// bytes are there.
static unsigned XwinLe_Get(const std::vector<unsigned char>& bytes, size_t at, int size) {
    unsigned value = 0;
    for (int i = size - 1; i >= 0; i--) value = value << 8 | bytes[at + i];
    return value;
}

// An uncompressed BMP: rows from the bottom (from the top when the height
// is negative), each padded to four bytes, blue first.
static bool XwinBmp_Decode(const std::vector<unsigned char>& bytes, XwinPicture* picture, std::string* why) {
    // The file header takes 14 bytes and the usual info header 40; the fields read below all lie
    // within them.
    if (bytes.size() < 54) {
        *why = "a BMP file shorter than its headers";
        return false;
    }
    unsigned offset = XwinLe_Get(bytes, 10, 4), bits = XwinLe_Get(bytes, 28, 2), packing = XwinLe_Get(bytes, 30, 4);
    int width = (int)XwinLe_Get(bytes, 18, 4), height = (int)XwinLe_Get(bytes, 22, 4);
    bool fromTop = height < 0;
    if (fromTop) height = -height;
    if ((bits != 24 && bits != 32) || packing != 0 || width <= 0 || height == 0) {
        *why = "a BMP file that is not of uncompressed 24- or 32-bit pixels";
        return false;
    }
    // Rounds a row up to a multiple of four: 5 pixels of 24 bits are 15 bytes and take 16, while 5
    // of 32 bits take 20 as they are.
    size_t step = bits / 8, rowBytes = ((size_t)width * step + 3) & ~(size_t)3;
    // Comes before the resize, so a header that promises more pixels than the file has is turned
    // down before memory is taken for them. A 2 by 2 picture of 24 bits has rows of 8 bytes and
    // needs 16 after the offset.
    if (offset + rowBytes * height > bytes.size()) {
        *why = "a BMP file shorter than its pixels";
        return false;
    }
    picture->width = width;
    picture->height = height;
    picture->rgb.resize((size_t)width * height * 3);
    for (int y = 0; y < height; y++) {
        // In a file stored from the bottom with height 3, the top row y = 0 is stored row 2.
        const unsigned char* row = bytes.data() + offset + rowBytes * (fromTop ? y : height - 1 - y);
        unsigned char* to = picture->rgb.data() + (size_t)y * width * 3;
        for (int x = 0; x < width; x++, row += step, to += 3) {
            // Swaps blue and red into the picture's order. The fourth byte of a 32-bit pixel is
            // stepped over.
            to[0] = row[2];
            to[1] = row[1];
            to[2] = row[0];
        }
    }
    return true;
}

static bool XwinPng_Decode(const std::vector<unsigned char>& bytes, XwinPicture* picture, std::string* why) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng refuses an image structure whose version is not set; the other fields must start at
    // zero.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        *why = image.message;
        return false;
    }
    // Asks libpng to convert whatever the file holds to 8-bit RGB. It must be set before
    // PNG_IMAGE_SIZE, which works out the buffer from the format.
    image.format = PNG_FORMAT_RGB;
    picture->width = (int)image.width;
    picture->height = (int)image.height;
    picture->rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture->rgb.data(), 0, nullptr)) {
        *why = image.message;
        // Needed only on this path, since a read that succeeds releases libpng's state by itself.
        png_image_free(&image);
        return false;
    }
    return true;
}

bool XwinPicture_Read(const char* path, XwinPicture* picture, std::string* why) {
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that could not be opened stops here; one that opened but is empty goes on to the last
    // message.
    if (!file.good() && !file.eof()) {
        *why = std::string("cannot read ") + path;
        return false;
    }
    // The first bytes decide the format, so the file's extension plays no part.
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return XwinBmp_Decode(bytes, picture, why);
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return XwinPng_Decode(bytes, picture, why);
    *why = std::string(path) + (bytes.empty() ? " is missing or empty" : " is neither a PNG nor a BMP file");
    return false;
}

// Written under a working name and renamed: a file that a test reads while
// the helper writes is never half a picture.
bool XwinPicture_Write(const char* path, const XwinPicture& picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)picture.width;
    image.height = (png_uint_32)picture.height;
    image.format = PNG_FORMAT_RGB;
    // The working file lies in the same directory, so the rename stays within one file system and
    // replaces an older picture in one step.
    std::string working = std::string(path) + ".new";
    bool written = png_image_write_to_file(&image, working.c_str(), 0, picture.rgb.data(), 0, nullptr) != 0;
    if (written && std::rename(working.c_str(), path) == 0) return true;
    std::remove(working.c_str());
    return false;
}

// One size: a number of pixels, or a percentage of the whole.
static bool XwinSize_Parse(const char** text, int whole, int* size) {
    char* end = nullptr;
    long value = std::strtol(*text, &end, 10);
    if (end == *text || value < 0) return false;
    if (*end == '%') {
        // The fraction is dropped: 50% of 801 is 400.
        value = value * whole / 100;
        end++;
    }
    *size = (int)value;
    *text = end;
    return true;
}

static bool XwinPlace_Parse(const char** text, int* place) {
    // The sign is required, as it is what parts a place from the number before it. It is read as
    // part of the number, so "-10" lies ten pixels left of or above the picture.
    if (**text != '+' && **text != '-') return false;
    char* end = nullptr;
    long value = std::strtol(*text, &end, 10);
    if (end == *text + 1) return false;
    *place = (int)value;
    *text = end;
    return true;
}

bool XwinPart_Parse(const char* text, const XwinPicture& picture, XwinRect* part) {
    XwinRect r{};
    // Each step moves text past what it has read, so the order of these tests is the grammar:
    // width, x, height, then the two places and the end.
    if (!XwinSize_Parse(&text, picture.width, &r.width) || *text++ != 'x' ||
        !XwinSize_Parse(&text, picture.height, &r.height) || !XwinPlace_Parse(&text, &r.x) ||
        !XwinPlace_Parse(&text, &r.y) || *text != '\0')
        return false;
    // The far edges are taken before x and y are raised to 0, or a part hanging over the left edge
    // would keep its full width. In a picture 800 wide, "100x50-20+10" ends at 80 and becomes 80
    // wide at x 0.
    int right = std::min(r.x + r.width, picture.width), bottom = std::min(r.y + r.height, picture.height);
    r.x = std::max(r.x, 0);
    r.y = std::max(r.y, 0);
    r.width = right - r.x;
    r.height = bottom - r.y;
    // Refuses a part of no size as well as one wholly outside, so an accepted part has at least
    // one pixel.
    if (r.width <= 0 || r.height <= 0) return false;
    *part = r;
    return true;
}

static const unsigned char* XwinPicture_At(const XwinPicture& picture, int x, int y) {
    // With a width of 4, the pixel at x 1, y 2 starts at byte (2 * 4 + 1) * 3 = 27.
    return picture.rgb.data() + ((size_t)y * picture.width + x) * 3;
}

long XwinParts_Differ(const XwinPicture& one, XwinRect a, const XwinPicture& other, XwinRect b) {
    if (a.width != b.width || a.height != b.height) return -1;
    long count = 0;
    for (int y = 0; y < a.height; y++) {
        for (int x = 0; x < a.width; x++) {
            // A pixel counts once however much it differs; one step in one colour is enough.
            count += std::memcmp(XwinPicture_At(one, a.x + x, a.y + y), XwinPicture_At(other, b.x + x, b.y + y), 3) != 0;
        }
    }
    return count;
}

XwinRect XwinParts_DifferBox(const XwinPicture& one, const XwinPicture& other, XwinRect part) {
    XwinRect box{0, 0, 0, 0};
    if (one.width != other.width || one.height != other.height) return box;
    // The edges start outside the part on the wrong sides, so the first differing pixel sets all
    // four. A right edge still at -1 then means that none was found.
    int left = part.x + part.width, top = part.y + part.height, right = -1, bottom = -1;
    for (int y = part.y; y < part.y + part.height; y++) {
        for (int x = part.x; x < part.x + part.width; x++) {
            if (std::memcmp(XwinPicture_At(one, x, y), XwinPicture_At(other, x, y), 3) == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    // Both edges belong to the box, hence the 1: differing columns 3 to 7 are 5 wide.
    if (right >= 0) box = XwinRect{left, top, right - left + 1, bottom - top + 1};
    return box;
}

long XwinPicture_Colours(const XwinPicture& picture) {
    std::unordered_set<unsigned> colours;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        // Packs the three bytes into one number, so that equal colours fall together in the set.
        colours.insert((unsigned)picture.rgb[i] << 16 | (unsigned)picture.rgb[i + 1] << 8 | picture.rgb[i + 2]);
    }
    return (long)colours.size();
}

long XwinPicture_Pixel(const XwinPicture& picture, int x, int y) {
    // A colour lies between 0 and FFFFFF in hexadecimal, so -1 cannot be mistaken for one.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return -1;
    const unsigned char* p = XwinPicture_At(picture, x, y);
    return (long)p[0] << 16 | (long)p[1] << 8 | p[2];
}

long XwinPart_Dark(const XwinPicture& picture, XwinRect part) {
    long count = 0;
    for (int y = part.y; y < part.y + part.height; y++) {
        for (int x = part.x; x < part.x + part.width; x++) {
            const unsigned char* p = XwinPicture_At(picture, x, y);
            // Weighs the colours by how bright they look and counts what is below 51 of 255. Grey
            // 50 counts and grey 60 does not; pure blue, about 29, counts, while pure red, about
            // 76, does not.
            count += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2] < 0.2 * 255;
        }
    }
    return count;
}
