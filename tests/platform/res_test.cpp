// Resources: lookup by id and by name, BMP pictures decoded pixel by
// pixel, and the program's own table (placeholder bitmaps, icons, the hand
// cursor, the WAVE clicks).
#include <cstdio>
#include <string>

#include "platform/gdi_core.h"  // PlatBmp_Decode, the decoder behind LoadBitmapA
#include "platform/win_res.h"
#include "resources/resources.h"
#include "tests/platform/file_test_folder.h"
#include "tests/platform/window_test_log.h"

// A BMP file of `bits` per pixel (1, 4, 8 or 24), rows given top first;
// each entry of `rows` is a palette index or, for 24 bits, 0x00RRGGBB.
static std::string Bmp_Bytes(int bits, const std::vector<std::vector<uint32_t>>& rows, bool topDown,
                             const std::vector<uint32_t>& palette = {}) {
    // Width comes from the first row alone, so there must be at least one row, and every row must
    // be as long as the first.
    int width = (int)rows[0].size(), height = (int)rows.size();
    // BMP rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits are 72 bits, (72 + 31) /
    // 32 = 3 words, so 12 bytes of which 9 carry colour.
    int rowBytes = ((width * bits + 31) / 32) * 4;
    // Writes the low byte first whatever the host's own byte order, as the BMP format wants.
    auto put32 = [](std::string* s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s->push_back((char)(v >> (8 * i)));
    };
    std::string info;
    put32(&info, 40);
    put32(&info, (uint32_t)width);
    // A negative height is how the header says that the first stored row is the top one.
    put32(&info, (uint32_t)(topDown ? -height : height));
    // The length is given because the second byte is zero and would otherwise end the string; the
    // two bytes are the plane count, 1.
    info += std::string("\x01\x00", 2);
    info += std::string(1, (char)bits) + '\0';
    // Compression, 0 for plain pixels. It lands at file offset 14 + 16 = 30, the byte
    // BrokenFilesAreRefused overwrites.
    put32(&info, 0);
    put32(&info, (uint32_t)(rowBytes * height));
    put32(&info, 0);
    put32(&info, 0);
    put32(&info, (uint32_t)palette.size());  // colours used
    put32(&info, 0);
    std::string colours;
    // Low byte first turns 0x00RRGGBB into blue, green, red, zero, the order of a BMP palette
    // entry.
    for (uint32_t c : palette) put32(&colours, c);
    std::string pixels;
    for (int r = 0; r < height; ++r) {
        // Callers give the top row first, so a bottom-up file takes its rows from the end.
        const std::vector<uint32_t>& row = rows[topDown ? r : height - 1 - r];
        std::string line(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            uint32_t v = row[x];
            if (bits == 24) {
                line[x * 3] = (char)v;
                line[x * 3 + 1] = (char)(v >> 8);
                line[x * 3 + 2] = (char)(v >> 16);
            } else {
                // The leftmost pixel takes the highest bits of its byte. At 4 bits, pixel 0 is
                // shifted by 4 and pixel 1 by 0; at 1 bit, pixel 8 goes to byte 1 shifted by 7.
                // The value is ORed in unmasked, so it must fit in `bits` or it spoils its
                // neighbour.
                int bit = x * bits;
                line[bit / 8] = (char)(line[bit / 8] | (v << (8 - bits - bit % 8)));
            }
        }
        pixels += line;
    }
    std::string file = "BM";
    // The pixels start after the 14-byte file header, the 40-byte info header and the palette: 54
    // without a palette, 78 with six colours.
    uint32_t offset = 14 + (uint32_t)info.size() + (uint32_t)colours.size();
    put32(&file, offset + (uint32_t)pixels.size());
    put32(&file, 0);
    put32(&file, offset);
    return file + info + colours + pixels;
}

// The pixels of a bitmap as 0x00RRGGBB rows, read back through a memory DC.
static std::vector<std::vector<uint32_t>> Bitmap_Rows(HBITMAP bmp) {
    BITMAP bm;
    std::vector<std::vector<uint32_t>> rows;
    // A bitmap that cannot be described gives no rows, so a failed load shows up as an unequal
    // comparison in the caller.
    if (GetObjectA(bmp, sizeof bm, &bm) == 0) return rows;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    for (int y = 0; y < bm.bmHeight; ++y) {
        rows.emplace_back();
        for (int x = 0; x < bm.bmWidth; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            // A COLORREF keeps red in its low byte, so the channels are put together anew to match
            // the 0x00RRGGBB of Bmp_Bytes.
            rows.back().push_back((uint32_t)GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
        }
    }
    // The bitmap is taken out of the DC before the DC goes; it stays the caller's to delete.
    SelectObject(dc, old);
    DeleteDC(dc);
    return rows;
}

class Pictures : public HeadlessTest {};

TEST_F(Pictures, EveryDepthAndRowOrderDecodesToTheSamePixels) {
    // Six different colours in two unlike rows, so a swapped channel, a flipped picture or a wrong
    // palette index each changes the result. The odd width also leaves padding at 24 bits and a
    // half-used byte at 4 bits.
    const std::vector<std::vector<uint32_t>> colours = {{0xFF0000, 0x00FF00, 0x0000FF}, {0x000000, 0xFFFFFF, 0x123456}};
    const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFFFFFF, 0x123456};
    const std::vector<std::vector<uint32_t>> indexes = {{0, 1, 2}, {3, 4, 5}};
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"24 bits, bottom up (rows padded)", Bmp_Bytes(24, colours, false)},
        {"24 bits, top down", Bmp_Bytes(24, colours, true)},
        {"8 bits with a palette", Bmp_Bytes(8, indexes, false, palette)},
        {"4 bits with a palette", Bmp_Bytes(4, indexes, false, palette)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HBITMAP bmp = PlatBmp_Decode((const uint8_t*)c.bytes.data(), c.bytes.size());
        ASSERT_NE(bmp, nullptr);
        EXPECT_EQ(Bitmap_Rows(bmp), colours);
        BITMAP bm;
        GetObjectA(bmp, sizeof bm, &bm);
        // Pictures with a palette come out at 24 bits too.
        EXPECT_EQ(bm.bmBitsPixel, 24);
        DeleteObject(bmp);
    }
    // Nine pixels run over into a second byte: the bits are 10110000 and then 1 at the top of the
    // next byte.
    std::string mono = Bmp_Bytes(1, {{1, 0, 1, 1, 0, 0, 0, 0, 1}}, false, {0x000000, 0xFFFFFF});
    EXPECT_EQ(Bitmap_Rows(PlatBmp_Decode((const uint8_t*)mono.data(), mono.size())),
              (std::vector<std::vector<uint32_t>>{{0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0, 0xFFFFFF}}));
}

TEST_F(Pictures, BrokenFilesAreRefused) {
    // Each row is 6 bytes padded to 8, so the file is 54 + 16 = 70 bytes. Cutting the last byte
    // loses only padding, and the file must still be refused.
    std::string good = Bmp_Bytes(24, {{1, 2}, {3, 4}}, false);
    std::string compressed = good;
    compressed[30] = 1;  // run-length coded
    std::string wrongMagic = good;
    wrongMagic[0] = 'X';
    for (const std::string& bytes : {good.substr(0, good.size() - 1), compressed, wrongMagic, std::string("BM")}) {
        EXPECT_EQ(PlatBmp_Decode((const uint8_t*)bytes.data(), bytes.size()), nullptr);
    }
}

TEST_F(Pictures, LookupByIdByNameAndLaterTablesFirst) {
    // The table entries hold bare pointers to these bytes, so the pictures, the wave and the
    // tables are static and outlive the test body.
    static const std::string picture = Bmp_Bytes(24, {{0xABCDEF}}, false);
    static const std::string other = Bmp_Bytes(24, {{0x010203}, {0x040506}}, false);
    static const BYTE wave[] = {1, 2, 3};
    static const PlatResource first[] = {
        {RT_BITMAP, 901, nullptr, (const BYTE*)picture.data(), (DWORD)picture.size()},
        {RT_WAVE, 0, "IDW_TEST", wave, sizeof wave},
    };
    static const PlatResource second[] = {{RT_BITMAP, 901, nullptr, (const BYTE*)other.data(), (DWORD)other.size()}};
    PlatResources_Register(first, 2);
    DWORD size;
    // Names match without regard to case, and the pointer returned is the registered data itself.
    EXPECT_EQ(PlatResource_Find(RT_WAVE, "idw_test", &size), wave);
    EXPECT_EQ(size, 3u);
    // The type is part of the key: the same name under another type is a miss, which sets the size
    // to 0.
    EXPECT_EQ(PlatResource_Find(RT_BITMAP, "IDW_TEST", &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(Bitmap_Rows(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(901))),
              (std::vector<std::vector<uint32_t>>{{0xABCDEF}}));
    // "#901" is the text form of the numeric id 901.
    EXPECT_NE(PlatResource_Find(RT_BITMAP, "#901", &size), nullptr);
    // The same type and id again, now with a picture two rows high instead of one, so the row
    // count tells which table answered.
    PlatResources_Register(second, 1);
    EXPECT_EQ(Bitmap_Rows(LoadBitmapA(nullptr, MAKEINTRESOURCEA(901))).size(), 2u);
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(902)), nullptr);
}

class ProgramResources : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Resources_Install();
    }
};

TEST_F(ProgramResources, StartUpBitmapsLoadAsPictures) {
    struct Case {
        int id;
        int width, height;  // 0: any size
    };
    // Picture 141 has no fixed size and is held only to the minimums below.
    for (Case c : {Case{130, 800, 600}, Case{141, 0, 0}}) {
        SCOPED_TRACE(c.id);
        HBITMAP bmp = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id));
        ASSERT_NE(bmp, nullptr);
        BITMAP bm;
        GetObjectA(bmp, sizeof bm, &bm);
        if (c.width != 0) {
            EXPECT_EQ(bm.bmWidth, c.width);
            EXPECT_EQ(bm.bmHeight, c.height);
        }
        EXPECT_GE(bm.bmWidth, 100);  // large enough to hold a default library cover
        EXPECT_GE(bm.bmHeight, 144);
        EXPECT_EQ(bm.bmBitsPixel, 24);
        DeleteObject(bmp);
    }
}

TEST_F(ProgramResources, IconsAndTheHandCursor) {
    EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(107)), nullptr);
    EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(108)), nullptr);
    HCURSOR hand = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(143));
    ASSERT_NE(hand, nullptr);
    // The shape can be read back only once the cursor has been set.
    SetCursor(hand);
    EXPECT_EQ(PlatHeadless_CursorShape(), IDC_HAND);
    EXPECT_TRUE(DestroyCursor(hand));
    DWORD size;
    const BYTE* cur = PlatResource_Find(RT_CURSOR, MAKEINTRESOURCEA(143), &size);
    ASSERT_NE(cur, nullptr);
    EXPECT_EQ(cur[2], 2);  // a cursor file, not an icon
}

TEST_F(ProgramResources, ClicksArePlayableShortWaves) {
    for (const char* name : {"IDW_BUDN", "IDW_BUUP", "IDW_MENU"}) {
        SCOPED_TRACE(name);
        DWORD size;
        const BYTE* wave = PlatResource_Find(RT_WAVE, name, &size);
        ASSERT_NE(wave, nullptr);
        // 44 bytes is a plain WAVE header; more means there are samples, and the header reads
        // below stay inside the data.
        ASSERT_GT(size, 44u);
        EXPECT_EQ(std::string((const char*)wave, 4), "RIFF");
        EXPECT_EQ(wave[22], 1);                                        // mono
        EXPECT_EQ(wave[24] | wave[25] << 8, 22050);                    // rate
        EXPECT_EQ(wave[34], 16);                                       // bits
        ASSERT_TRUE(PlatBackend_Get()->soundPlay(wave, size, 0));
        PlatHeadlessSound played;
        PlatHeadless_SoundLast(&played);
        // At 22050 mono samples of 2 bytes a second, 3 ms is about 66 samples and 100 ms is 2205.
        EXPECT_GE(played.lengthMs, 3u);
        EXPECT_LE(played.lengthMs, 100u);  // a click, not a tune
    }
}

class PictureFiles : public FileTestFolder {
protected:
    void SetUp() override {
        FileTestFolder::SetUp();
        PlatHeadless_Reset();
    }
};

TEST_F(PictureFiles, AFileIsStretchedToTheSizeAsked) {
    HostWrite("Cover.bmp", Bmp_Bytes(24, {{0x110000, 0x220000}, {0x330000, 0x440000}}, false));
    // Sizes of 0 keep the picture's own size; the name's case differs from the file's on purpose.
    HBITMAP same = LoadBitmapFileA(Program("cover.BMP").c_str(), 0, 0);
    EXPECT_EQ(Bitmap_Rows(same), (std::vector<std::vector<uint32_t>>{{0x110000, 0x220000}, {0x330000, 0x440000}}));
    HBITMAP big = LoadBitmapFileA(Program("Cover.bmp").c_str(), 4, 2);
    // Going from 2 to 4 columns doubles each pixel with no blending between neighbours, and the
    // two rows stay as they are.
    EXPECT_EQ(Bitmap_Rows(big), (std::vector<std::vector<uint32_t>>{{0x110000, 0x110000, 0x220000, 0x220000},
                                                                     {0x330000, 0x330000, 0x440000, 0x440000}}));
    EXPECT_EQ(LoadBitmapFileA(Program("none.bmp").c_str(), 4, 2), nullptr);
}
