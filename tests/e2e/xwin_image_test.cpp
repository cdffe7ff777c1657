// The pictures and checks of the real-window helper: every visual check of
// the real-window tests counts pixels through them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/xwin_check.h"
#include "tests/e2e/xwin_image.h"

namespace {

// The result of mkdir is ignored, so a directory left by an earlier test or run is fine; only the
// last level is made, so its parent must exist. Each test uses file names of its own, and
// missing.png and none.png must stay unwritten, since tests rely on their absence.
std::string ImagePath(const char* name) {
    mkdir(QIV_E2E_IMAGE_DIR, 0755);
    return std::string(QIV_E2E_IMAGE_DIR) + "/" + name;
}

// Puts the lowest byte first whatever the host's byte order: 78 in four bytes becomes 4E 00 00 00.
void Le_Put(std::string* out, uint32_t value, int size) {
    for (int i = 0; i < size; i++) out->push_back((char)(value >> (8 * i)));
}

// A BMP written byte by byte: pixel (x, y) from the top is colour(x, y).
std::string Bmp_Make(int width, int height, int bits, bool fromTop, uint32_t (*colour)(int, int)) {
    // BMP rows are padded to a multiple of four bytes. Three pixels take 9 bytes at 24 bits and
    // grow to 12, while at 32 bits they are 12 already, so the one width covers rows with and
    // without padding.
    int step = bits / 8, rowBytes = (width * step + 3) & ~3;
    std::string b = "BM";
    Le_Put(&b, 54 + rowBytes * height, 4);
    Le_Put(&b, 0, 4);
    // The pixels start at 54: 14 bytes of file header, then the 40 bytes of the info header whose
    // size comes next.
    Le_Put(&b, 54, 4);
    Le_Put(&b, 40, 4);
    Le_Put(&b, (uint32_t)width, 4);
    // A negative height marks rows stored from the top; the cast keeps its two's complement, so -2
    // is written as FE FF FF FF.
    Le_Put(&b, (uint32_t)(fromTop ? -height : height), 4);
    Le_Put(&b, 1, 2);
    Le_Put(&b, (uint32_t)bits, 2);
    // The first of these six zero fields is the compression, where 0 means plain uncompressed
    // pixels.
    for (int i = 0; i < 6; i++) Le_Put(&b, 0, 4);
    for (int row = 0; row < height; row++) {
        // In a bottom-up file the first stored row is the picture's last: with height 2, row 0
        // holds y = 1.
        int y = fromTop ? row : height - 1 - row;
        size_t start = b.size();
        for (int x = 0; x < width; x++) {
            uint32_t c = colour(x, y);
            // BMP keeps a pixel as blue, green, red, the reverse of the order in XwinPicture.
            b.push_back((char)c);
            b.push_back((char)(c >> 8));
            b.push_back((char)(c >> 16));
            if (step == 4) b.push_back('\xff');
        }
        // Fills the row up to rowBytes from its own start, which adds three zero bytes at 24 bits
        // and none at 32.
        b.resize(start + rowBytes, '\0');
    }
    return b;
}

// Red tells the column and blue the row, so a swapped channel, a flipped row or a padding slip
// shows as a wrong value: (0, 0) is 0x100007 and (2, 1) is 0x300037. Red stays within its byte
// only for x up to 14.
uint32_t Colour_OfPlace(int x, int y) { return (uint32_t)(0x100000 * (x + 1) + 0x30 * y + 7); }

XwinPicture Picture_Plain(int width, int height, uint32_t colour) {
    XwinPicture p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < width * height; i++) {
        p.rgb.push_back((unsigned char)(colour >> 16));
        p.rgb.push_back((unsigned char)(colour >> 8));
        p.rgb.push_back((unsigned char)colour);
    }
    return p;
}

// Nothing checks the place: x and y must lie inside the picture, or the write lands on another
// pixel or past the buffer.
void Pixel_Set(XwinPicture* p, int x, int y, uint32_t colour) {
    unsigned char* at = p->rgb.data() + ((size_t)y * p->width + x) * 3;
    at[0] = (unsigned char)(colour >> 16);
    at[1] = (unsigned char)(colour >> 8);
    at[2] = (unsigned char)colour;
}

// The words as a command line hands them over.
std::vector<char*> Words_Argv(const std::vector<std::string>& words) {
    // The pointers go into the strings of words, which must outlive the result and stay unchanged.
    // No null pointer ends the list, so callers pass its size along.
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    return argv;
}

}  // namespace

TEST(XwinImageTest, BmpFilesAreReadTopRowFirstWhateverTheirRowOrderAndPadding) {
    struct Case {
        const char* name;
        int bits;
        bool fromTop;
    } cases[] = {{"bottom_up24.bmp", 24, false}, {"top_down24.bmp", 24, true}, {"bottom_up32.bmp", 32, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = ImagePath(c.name);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read.
        std::ofstream(path, std::ios::binary) << Bmp_Make(3, 2, c.bits, c.fromTop, Colour_OfPlace);
        XwinPicture picture;
        std::string why;
        ASSERT_TRUE(XwinPicture_Read(path.c_str(), &picture, &why)) << why;
        ASSERT_EQ(picture.width, 3);
        ASSERT_EQ(picture.height, 2);
        for (int y = 0; y < 2; y++) {
            for (int x = 0; x < 3; x++) EXPECT_EQ(XwinPicture_Pixel(picture, x, y), (long)Colour_OfPlace(x, y));
        }
    }
}

TEST(XwinImageTest, AScreenshotWrittenAsPngReadsBackPixelForPixel) {
    XwinPicture picture = Picture_Plain(5, 4, 0x204060);
    // The odd pixel sits in the last corner, with three unequal channels, so a flipped picture or
    // swapped colours could not compare equal.
    Pixel_Set(&picture, 4, 3, 0xff0001);
    std::string path = ImagePath("round.png");
    ASSERT_TRUE(XwinPicture_Write(path.c_str(), picture));
    XwinPicture back;
    std::string why;
    ASSERT_TRUE(XwinPicture_Read(path.c_str(), &back, &why)) << why;
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 4);
    EXPECT_EQ(back.rgb, picture.rgb);
    EXPECT_FALSE(std::ifstream(path + ".new").good()) << "the working name was left";
}

TEST(XwinImageTest, FilesOfAnotherKindAreRefusedWithTheReason) {
    std::string text = ImagePath("text.png"), shortBmp = ImagePath("short.bmp");
    std::ofstream(text) << "not a picture";
    // 60 bytes keep the whole 54-byte header but only 6 of the 24 pixel bytes, so the size it
    // declares is valid and the data falls short.
    std::ofstream(shortBmp, std::ios::binary) << Bmp_Make(3, 2, 24, false, Colour_OfPlace).substr(0, 60);
    for (const std::string& path : {text, shortBmp, ImagePath("missing.png")}) {
        XwinPicture picture;
        std::string why;
        EXPECT_FALSE(XwinPicture_Read(path.c_str(), &picture, &why)) << path;
        EXPECT_FALSE(why.empty()) << path;
    }
}

TEST(XwinImageTest, PartsAreCutToThePictureAsAnImageToolCropsThem) {
    // The size gives the cuts in the table: 50% of 338 is 169, a part 60 wide from x = 300 keeps
    // 38, and one starting at 338 is just past the last column. Starting at -5, a part of 20 keeps
    // 15 and moves to 0.
    XwinPicture picture = Picture_Plain(338, 240, 0);
    struct Case {
        const char* text;
        bool parsed;
        XwinRect part;
    } cases[] = {
        {"30x14+289+52", true, {289, 52, 30, 14}},  {"100%x100%+0+0", true, {0, 0, 338, 240}},
        {"50%x10+0+0", true, {0, 0, 169, 10}},      {"60x20+300+230", true, {300, 230, 38, 10}},
        {"20x20-5-5", true, {0, 0, 15, 15}},        {"10x10+338+0", false, {}},
        {"30x14", false, {}},                       {"30x14+1", false, {}},
        {"ax14+1+1", false, {}},                    {"30x14+1+1junk", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XwinRect part{};
        ASSERT_EQ(XwinPart_Parse(c.text, picture, &part), c.parsed);
        if (!c.parsed) continue;
        EXPECT_EQ(part.x, c.part.x);
        EXPECT_EQ(part.y, c.part.y);
        EXPECT_EQ(part.width, c.part.width);
        EXPECT_EQ(part.height, c.part.height);
    }
}

TEST(XwinImageTest, DifferCountsPixelsThatDifferInAnyColourBetweenTwoPlaces) {
    XwinPicture shot = Picture_Plain(20, 10, 0x808080), picture = Picture_Plain(30, 30, 0x808080);
    Pixel_Set(&shot, 2, 3, 0x808081);   // blue only, by one
    Pixel_Set(&shot, 5, 5, 0x000000);
    Pixel_Set(&shot, 15, 5, 0xffffff);  // outside the part
    Pixel_Set(&picture, 12, 13, 0x808081);  // the same place as (2, 3) in the picture's part
    EXPECT_EQ(XwinParts_Differ(shot, XwinRect{0, 0, 10, 10}, picture, XwinRect{0, 0, 10, 10}), 2);
    // Here (2, 3) is set against (12, 13), which holds the same colour, so only (5, 5) still
    // differs.
    EXPECT_EQ(XwinParts_Differ(shot, XwinRect{0, 0, 10, 10}, picture, XwinRect{10, 10, 10, 10}), 1);
    EXPECT_EQ(XwinParts_Differ(shot, XwinRect{0, 0, 10, 10}, picture, XwinRect{0, 0, 10, 9}), -1);
}

TEST(XwinImageTest, TheBoxOfTheDifferenceLiesInThePartAndInThePicturesPlaces) {
    XwinPicture before = Picture_Plain(40, 30, 0xffffff), after = before;
    Pixel_Set(&after, 12, 8, 0);
    Pixel_Set(&after, 20, 15, 0);
    Pixel_Set(&after, 35, 25, 0);  // outside the part
    // Both edge pixels count: columns 12 to 20 make a width of 9, rows 8 to 15 a height of 8.
    XwinRect box = XwinParts_DifferBox(after, before, XwinRect{10, 5, 20, 20});
    EXPECT_EQ(box.x, 12);
    EXPECT_EQ(box.y, 8);
    EXPECT_EQ(box.width, 9);
    EXPECT_EQ(box.height, 8);
    EXPECT_EQ(XwinParts_DifferBox(before, before, XwinRect{0, 0, 40, 30}).width, 0);
    EXPECT_EQ(XwinParts_DifferBox(after, Picture_Plain(40, 29, 0xffffff), XwinRect{0, 0, 40, 29}).width, 0);
}

TEST(XwinImageTest, ColoursPixelsAndInkAreMeasuredOnTheShot) {
    // A fifth of white is 51, so 0x20 (32) is ink and 0x40 (64) is not; pure green has a luma near
    // 150. The background and the three pixels set make the four colours.
    XwinPicture shot = Picture_Plain(8, 8, 0xf0f0f0);
    Pixel_Set(&shot, 1, 1, 0x202020);
    Pixel_Set(&shot, 6, 6, 0x404040);  // intensity above a fifth of white: not ink
    Pixel_Set(&shot, 7, 7, 0x00ff00);
    EXPECT_EQ(XwinPicture_Colours(shot), 4);
    EXPECT_EQ(XwinPicture_Pixel(shot, 7, 7), 0x00ff00);
    EXPECT_EQ(XwinPicture_Pixel(shot, 8, 0), -1);
    EXPECT_EQ(XwinPart_Dark(shot, XwinRect{0, 0, 8, 8}), 1);
    // The part starts at (2, 2), which leaves out the only ink pixel at (1, 1).
    EXPECT_EQ(XwinPart_Dark(shot, XwinRect{2, 2, 6, 6}), 0);
}

TEST(XwinCheckTest, WordsOfAnotherShapeAreRefusedBeforeAnyScreenshot) {
    std::string picture = ImagePath("check_picture.png");
    // The picture must be there and readable, so that the first "differ" row is refused for its
    // part "4x4" and not for a missing file.
    ASSERT_TRUE(XwinPicture_Write(picture.c_str(), Picture_Plain(4, 4, 0)));
    std::vector<std::vector<std::string>> refused = {
        {},
        {"nothing", "1"},
        {"colours"},
        {"colours", "many"},
        {"differ", picture, "4x4+0+0", "4x4", "0", "0"},
        {"differ", ImagePath("none.png"), "4x4+0+0", "4x4+0+0", "0", "0"},
        {"pixel", "1", "1", "GG0000"},
        {"steady", "4x4+0+0", "200"},  // no screenshots follow a file's check
    };
    for (const std::vector<std::string>& words : refused) {
        std::vector<char*> argv = Words_Argv(words);
        std::vector<XwinCheck> checks;
        std::string why;
        // With false here "steady" is refused, while the last test passes true and has it
        // accepted.
        EXPECT_FALSE(XwinChecks_Parse(argv.data(), (int)argv.size(), false, &checks, &why))
            << (words.empty() ? "(none)" : words[0]);
        EXPECT_FALSE(why.empty());
    }
}

TEST(XwinCheckTest, ChecksHoldTogetherAndTheFirstThatFailsIsNamed) {
    std::string picture = ImagePath("check_face.png");
    XwinPicture face = Picture_Plain(10, 10, 0x112233);
    ASSERT_TRUE(XwinPicture_Write(picture.c_str(), face));
    XwinPicture shot = face;
    Pixel_Set(&shot, 9, 9, 0xff0000);
    // The red corner at (9, 9) lies outside the 5x5 part, hence 0 there and 1 over the whole
    // picture. The shot has two colours, so asking for 3 makes the fifth check the one that fails.
    std::vector<std::string> words = {"size", "10", "10", "10", "10", "differ", picture, "5x5+0+0", "5x5+0+0", "0", "0",
                                      "differ", picture, "100%x100%+0+0", "100%x100%+0+0", "1", "1",
                                      "pixel", "9", "9", "FF0000", "colours", "3"};
    std::vector<char*> argv = Words_Argv(words);
    std::vector<XwinCheck> checks;
    std::vector<std::string> values;
    std::string why;
    ASSERT_TRUE(XwinChecks_Parse(argv.data(), (int)argv.size(), false, &checks, &why)) << why;
    EXPECT_FALSE(XwinChecks_Hold(&checks, shot, 0, &values, &why));
    EXPECT_EQ(values, (std::vector<std::string>{"10x10", "0", "1", "FF0000", "2"}));
    EXPECT_NE(why.find("check 5 (colours) measured 2"), std::string::npos) << why;
    // Without the failing check the same shot passes, which shows that the other four held.
    checks.pop_back();
    EXPECT_TRUE(XwinChecks_Hold(&checks, shot, 0, &values, &why)) << why;
}

// The change at 1250 starts the wait again, though 250 have passed since the first shot. At 1400
// the part has been the same for 150, at 1460 for 210, which reaches the 200 asked; the pixel lit
// at (6, 6) by then is outside the 4x4 part and does not count.
TEST(XwinCheckTest, APartIsSteadyOnlyOnceItStayedTheSameForTheTimeAsked) {
    std::vector<std::string> words = {"steady", "4x4+0+0", "200"};
    std::vector<char*> argv = Words_Argv(words);
    std::vector<XwinCheck> checks;
    std::vector<std::string> values;
    std::string why;
    ASSERT_TRUE(XwinChecks_Parse(argv.data(), (int)argv.size(), true, &checks, &why)) << why;
    XwinPicture plain = Picture_Plain(8, 8, 0), lit = plain;
    Pixel_Set(&lit, 1, 1, 0xffffff);
    XwinPicture litOutside = lit;
    Pixel_Set(&litOutside, 6, 6, 0xffffff);
    struct Shot {
        const XwinPicture* picture;
        long at;
        bool steady;
    } shots[] = {{&plain, 1000, false}, {&plain, 1100, false}, {&lit, 1250, false}, {&lit, 1400, false},
                 {&litOutside, 1460, true}};
    // The shots go through one checks vector in order of time, because what was seen before is
    // carried from call to call.
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.at);
        EXPECT_EQ(XwinChecks_Hold(&checks, *s.picture, s.at, &values, &why), s.steady);
    }
}
