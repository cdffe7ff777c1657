// Builds the executable's resources.
//
//   resgen art <folder>
//       writes the placeholder art that stands in until the screens bring
//       their own: bitmaps 130 (home page) and 141 (frame sprites), icons
//       107 and 108, cursor 143 (a hand) and the WAVE clicks IDW_BUDN,
//       IDW_BUUP and IDW_MENU (22050 Hz, 16-bit, mono, a few ms).
//   resgen table <out.cpp> <kind>:<id or name>:<file> ...
//       writes the resource table gResourcesTable that embeds the files;
//       kind is bitmap, icon, cursor, wave or dialog.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "resources/tools/embed.h"

typedef std::vector<uint8_t> Bytes;
typedef std::function<uint32_t(int x, int y)> PixelFunc;  // 0xAARRGGBB; alpha 0 is transparent

static void Put16(Bytes* b, uint32_t v) {
    b->push_back((uint8_t)v);
    b->push_back((uint8_t)(v >> 8));
}

static void Put32(Bytes* b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

static bool File_Write(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

static void Info_Header(Bytes* b, int width, int height, int bits, uint32_t imageSize) {
    Put32(b, 40);
    Put32(b, (uint32_t)width);
    Put32(b, (uint32_t)height);
    Put16(b, 1);
    Put16(b, (uint32_t)bits);
    Put32(b, 0);  // uncompressed
    Put32(b, imageSize);
    Put32(b, 2835);  // 72 dots per inch
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
}

// A 24-bit BMP file, rows bottom up, each padded to 4 bytes.
static Bytes Bmp_Make(int width, int height, const PixelFunc& pixel) {
    uint32_t rowBytes = ((uint32_t)width * 3 + 3) & ~3u;
    uint32_t imageSize = rowBytes * (uint32_t)height;
    Bytes b = {'B', 'M'};
    Put32(&b, 54 + imageSize);
    Put32(&b, 0);
    Put32(&b, 54);
    Info_Header(&b, width, height, 24, imageSize);
    for (int y = height - 1; y >= 0; --y) {
        size_t start = b.size();
        for (int x = 0; x < width; ++x) {
            uint32_t c = pixel(x, y);
            b.push_back((uint8_t)c);
            b.push_back((uint8_t)(c >> 8));
            b.push_back((uint8_t)(c >> 16));
        }
        b.resize(start + rowBytes, 0);
    }
    return b;
}

// An icon (type 1) or cursor (type 2) file with one 32-bit image and its mask.
static Bytes Ico_Make(int type, int size, int hotX, int hotY, const PixelFunc& pixel) {
    uint32_t maskRow = (((uint32_t)size + 31) / 32) * 4;
    uint32_t imageSize = 40 + (uint32_t)size * size * 4 + maskRow * size;
    Bytes b;
    Put16(&b, 0);
    Put16(&b, (uint32_t)type);
    Put16(&b, 1);
    b.push_back((uint8_t)size);
    b.push_back((uint8_t)size);
    b.push_back(0);
    b.push_back(0);
    Put16(&b, type == 2 ? (uint32_t)hotX : 1);
    Put16(&b, type == 2 ? (uint32_t)hotY : 32);
    Put32(&b, imageSize);
    Put32(&b, 22);
    Info_Header(&b, size, size * 2, 32, 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) Put32(&b, pixel(x, y));
    }
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(maskRow, 0);
        for (int x = 0; x < size; ++x) {
            if ((pixel(x, y) >> 24) == 0) row[x / 8] |= (uint8_t)(0x80 >> (x % 8));
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// A short decaying tone as a canonical PCM WAVE file.
static Bytes Wave_Make(int ms, double hertz) {
    const int rate = 22050;
    int samples = rate * ms / 1000;
    Bytes b = {'R', 'I', 'F', 'F'};
    Put32(&b, 36 + (uint32_t)samples * 2);
    for (char c : std::string("WAVEfmt ")) b.push_back((uint8_t)c);
    Put32(&b, 16);
    Put16(&b, 1);  // PCM
    Put16(&b, 1);  // mono
    Put32(&b, rate);
    Put32(&b, rate * 2);
    Put16(&b, 2);
    Put16(&b, 16);
    for (char c : std::string("data")) b.push_back((uint8_t)c);
    Put32(&b, (uint32_t)samples * 2);
    for (int i = 0; i < samples; ++i) {
        double t = (double)i / rate;
        double v = 9000.0 * std::sin(2 * M_PI * hertz * t) * std::exp(-t * 1000.0 / ms * 3);
        Put16(&b, (uint32_t)(uint16_t)(int16_t)std::lround(v));
    }
    return b;
}

static uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | (uint32_t)r << 16 | (uint32_t)g << 8 | (uint32_t)b; }

// The home page placeholder: a blue gradient in a dark frame.
static uint32_t Home_Pixel(int x, int y) {
    if (x == 0 || y == 0 || x == 799 || y == 599) return Rgb(20, 30, 50);
    return Rgb(60 + 130 * y / 600, 90 + 115 * y / 600, 140 + 90 * y / 600);
}

// The sprite sheet placeholder: a grey checkerboard of 25-pixel cells.
static uint32_t Sprite_Pixel(int x, int y) { return (x / 25 + y / 25) % 2 == 0 ? Rgb(200, 200, 200) : Rgb(150, 150, 150); }

// The program icon: a white ring on blue.
static PixelFunc Icon_Pixel(int size) {
    return [size](int x, int y) {
        double c = (size - 1) / 2.0, d = std::hypot(x - c, y - c);
        return d > size * 0.28 && d < size * 0.42 ? Rgb(255, 255, 255) : Rgb(30, 80, 160);
    };
}

// The hand cursor: '#' outline, '.' fill, blank transparent; the tip of the
// finger at (5, 0) is the hot spot.
static const char* const kHand[] = {
    "     ##         ", "    #..#        ", "    #..#        ", "    #..#        ", "    #..###      ",
    "    #..#..###   ", "    #..#..#..## ", " ## #..#..#..#.#", "#..##........#.#", "#...#..........#",
    " #.............#", "  #............#", "  #...........# ", "   #..........# ", "   #.........#  ",
    "    #........#  ", "    #........#  ", "    ##########  ",
};

static uint32_t Hand_Pixel(int x, int y) {
    if (y >= (int)(sizeof kHand / sizeof kHand[0]) || x >= 16) return 0;
    char c = kHand[y][x];
    return c == '#' ? Rgb(0, 0, 0) : c == '.' ? Rgb(255, 255, 255) : 0;
}

static int Art_Write(const std::string& dir) {
    struct Piece {
        const char* name;
        Bytes bytes;
    };
    Piece pieces[] = {
        {"bitmap130.bmp", Bmp_Make(800, 600, Home_Pixel)},
        {"bitmap141.bmp", Bmp_Make(800, 600, Sprite_Pixel)},
        {"icon107.ico", Ico_Make(1, 32, 0, 0, Icon_Pixel(32))},
        {"icon108.ico", Ico_Make(1, 16, 0, 0, Icon_Pixel(16))},
        {"cursor143.cur", Ico_Make(2, 32, 5, 0, Hand_Pixel)},
        {"IDW_BUDN.wav", Wave_Make(8, 1800)},
        {"IDW_BUUP.wav", Wave_Make(6, 1200)},
        {"IDW_MENU.wav", Wave_Make(12, 900)},
    };
    for (const Piece& p : pieces) {
        if (!File_Write(dir + "/" + p.name, p.bytes)) {
            std::fprintf(stderr, "resgen: cannot write %s/%s\n", dir.c_str(), p.name);
            return 1;
        }
    }
    return 0;
}

struct Entry {
    std::string type;
    std::string key;
    std::string path;
    long size;
};

static const char* Kind_Type(const std::string& kind) {
    if (kind == "bitmap") return "RT_BITMAP";
    if (kind == "icon") return "RT_ICON";
    if (kind == "cursor") return "RT_CURSOR";
    if (kind == "wave") return "RT_WAVE";
    if (kind == "dialog") return "RT_DIALOG";
    return nullptr;
}

static bool Entry_Parse(const char* arg, Entry* e) {
    std::string s = arg;
    size_t a = s.find(':'), b = a == std::string::npos ? a : s.find(':', a + 1);
    if (b == std::string::npos) return false;
    const char* type = Kind_Type(s.substr(0, a));
    struct stat st;
    if (type == nullptr || stat(s.c_str() + b + 1, &st) != 0) return false;
    *e = Entry{type, s.substr(a + 1, b - a - 1), s.substr(b + 1), (long)st.st_size};
    return !e->key.empty();
}

static bool Key_IsNumber(const std::string& key) { return key.find_first_not_of("0123456789") == std::string::npos; }

static int Table_Write(const char* out, int count, char** args) {
    std::vector<Entry> entries(count);
    for (int i = 0; i < count; ++i) {
        if (!Entry_Parse(args[i], &entries[i])) {
            std::fprintf(stderr, "resgen: bad resource %s\n", args[i]);
            return 1;
        }
    }
    FILE* f = std::fopen(out, "w");
    if (f == nullptr) return 1;
    std::fprintf(f, "// Generated by resources/tools/resgen from resources/CMakeLists.txt: do not edit.\n");
    std::fprintf(f, "#include \"platform/win_res.h\"\n\n__asm__(\".section .rodata\\n\"\n");
    for (int i = 0; i < count; ++i) {
        std::fprintf(f, "        \".global gQivRes%d\\n.hidden gQivRes%d\\n.balign 16\\ngQivRes%d:\\n.incbin %s\\n\"\n", i,
                     i, i, Embed_Quote(entries[i].path).c_str());
    }
    std::fprintf(f, "        \".previous\\n\");\n\n");
    for (int i = 0; i < count; ++i) std::fprintf(f, "extern \"C\" const BYTE gQivRes%d[];\n", i);
    std::fprintf(f, "\nextern const PlatResource gResourcesTable[] = {\n");
    for (int i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        if (Key_IsNumber(e.key))
            std::fprintf(f, "    {%s, %s, nullptr, gQivRes%d, %ld},\n", e.type.c_str(), e.key.c_str(), i, e.size);
        else
            std::fprintf(f, "    {%s, 0, \"%s\", gQivRes%d, %ld},\n", e.type.c_str(), e.key.c_str(), i, e.size);
    }
    std::fprintf(f, "};\nextern const int gResourcesCount = %d;\n", count);
    return std::fclose(f) == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "art") == 0) return Art_Write(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "table") == 0) return Table_Write(argv[2], argc - 3, argv + 3);
    std::fprintf(stderr, "usage: resgen art <folder> | resgen table <out.cpp> <kind>:<key>:<file> ...\n");
    return 2;
}
