// The Chinese bitmap font against a fixture font file made here: a blank
// file of the real layout with a few glyphs of known pixels, so that glyph
// addressing, placement and advances are checked against the layout's own
// figures and not against any system font.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_table.h"
#include "platform/file_tally.h"
#include "platform/headless/headless.h"
#include "platform/win_dialog.h"
#include "tests/core/ui/dupe_test_util.h"
#include "tests/core/fixture.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const int kFileLength = 1740801;

// Offsets as the layout computes them: "中" is D6 D0, double-byte record
// (0xD6 - 160) x 94 + (0xD0 - 160) - 1 = 5123; "A" is single-byte record 33.
const int kZhongSize13 = 500000 + 5123 * 25;
const int kZhongSize16 = 1400000 + 5123 * 37;
const int kA_Size13 = 500000 + 33 * 13;
const int kIdeoSpaceSize11 = 100000 + 94 * 18;  // A1 A1, the first GB2312 record
const int kByte81Size13 = 500000 + 97 * 13;     // 0x81 is single-byte record 97

std::string DupeChinTest_Blank() {
    std::string file(kFileLength, ' ');
    file.replace(0, 48, DupeChinFontBanner, 48);
    file[kFileLength - 1] = 0x1A;
    return file;
}

// The fixture font: "中" in sizes 13 and 16, "A" and byte 0x81 in size 13,
// the ideographic space in size 11, each with a few marked pixels.
std::string DupeChinTest_Fixture() {
    std::string file = DupeChinTest_Blank();
    file.replace(kZhongSize13, 25, DupeTestRecord_Make(25, 14, {{0, 0}, {1, 3}, {13, 13}}));
    file.replace(kA_Size13, 13, DupeTestRecord_Make(13, 14, {{0, 0}, {6, 13}}));
    file.replace(kByte81Size13, 13, DupeTestRecord_Make(13, 14, {{2, 2}}));
    file.replace(kZhongSize16, 37, DupeTestRecord_Make(37, 17, {{16, 16}}));
    file.replace(kIdeoSpaceSize11, 18, DupeTestRecord_Make(18, 12, {{11, 11}}));
    return file;
}

class DupeChinTest : public ProgramDirTest {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        ProgramDirTest::SetUp();
        ASSERT_TRUE(DupeTestCanvas_Make(&canvas_, 80, 48, kWhite));
    }
    void TearDown() override {
        DupeTestCanvas_Free(&canvas_);
        ProgramDirTest::TearDown();
    }
    void WriteFont(const std::string& bytes) {
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "VubHChar.fon"), bytes));
    }
    std::vector<std::string> Ink() const { return DupeTestCanvas_Ink(canvas_, kWhite); }
    DupeTestCanvas canvas_;
};

}  // namespace

TEST_F(DupeChinTest, AdvancesFollowTheCellsOfEachSize) {
    WriteFont(DupeChinTest_Blank());
    struct Case {
        int size, zhong, letter;
    };
    // "中" advances its columns (one more in size 16), "A" its half cell.
    const Case cases[] = {{11, 12, 6}, {12, 13, 7}, {13, 14, 7}, {14, 15, 8}, {15, 16, 8}, {16, 18, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(DupeChinText_Width(canvas_.dc, "中", c.size), c.zhong);
        EXPECT_EQ(DupeChinText_Width(canvas_.dc, "A", c.size), c.letter);
        EXPECT_EQ(DupeChinReelText_Width(canvas_.dc, "中", c.size), c.zhong + 1);
        EXPECT_EQ(DupeChinReelText_Width(canvas_.dc, "A", c.size), c.letter + 1);
    }
    EXPECT_EQ(DupeChin16Text_Width(canvas_.dc, "中中"), 36);
    EXPECT_EQ(DupeChin15Text_Width(canvas_.dc, "中"), 16);
    EXPECT_EQ(DupeChin11Text_Width(canvas_.dc, "A"), 6);
    EXPECT_EQ(DupeChin16ReelText_Width(canvas_.dc, "A"), 10);
}

TEST_F(DupeChinTest, TheWalkSkipsControlBytesAndHalfCharacters) {
    WriteFont(DupeChinTest_Blank());
    struct Case {
        const char* text;
        int width;  // size 13: single byte 7, double byte 14
    };
    const Case cases[] = {
        {"", 0},
        {"\tA\r\n", 7},  // bytes below 32 take no width
        {"A\xD6", 7},    // a lead byte at the end stops the walk
        {"\xD6"
         "A",
         7},                   // a lead byte before ASCII is dropped alone
        {"\x81\x40", 14},      // 0x81 to 0xA0 are single-byte glyphs
        {"\xA0\xA1\xA1", 21},  // 0xA0 single, then A1 A1 double
        {"中\x01中", 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DupeChin13Text_Width(canvas_.dc, c.text), c.width);
    }
}

TEST_F(DupeChinTest, GlyphsAreAddressedAndStoredColumnByColumn) {
    WriteFont(DupeChinTest_Fixture());
    EXPECT_EQ(DupeChin13Text_Out(canvas_.dc, 10, 20, "A中", kRed), 21);
    // "A" at its cell, "中" seven pixels on; each bit p is column p / 14,
    // row p % 14.
    const std::vector<std::string> expected = {"10,20", "17,20", "18,23", "16,33", "30,33"};
    EXPECT_EQ(Ink(), expected);
    EXPECT_EQ(GetPixel(canvas_.dc, 18, 23), kRed);
}

TEST_F(DupeChinTest, SingleBytesAboveAsciiAndTheFirstZoneHaveTheirRecords) {
    WriteFont(DupeChinTest_Fixture());
    EXPECT_EQ(DupeChin13Text_Out(canvas_.dc, 0, 0, "\x81", kRed), 7);
    EXPECT_EQ(DupeChin11Text_Out(canvas_.dc, 20, 0, "\xA1\xA1", kRed), 12);
    EXPECT_EQ(Ink(), (std::vector<std::string>{"2,2", "31,11"}));
}

TEST_F(DupeChinTest, SizeSixteenAddsOnePixelAfterEachDoubleByteCharacter) {
    WriteFont(DupeChinTest_Fixture());
    EXPECT_EQ(DupeChin16Text_Out(canvas_.dc, 0, 0, "中中", kRed), 36);
    EXPECT_EQ(Ink(), (std::vector<std::string>{"16,16", "34,16"}));
}

TEST_F(DupeChinTest, ReelTextShowsEachGlyphTwiceOnePixelApart) {
    WriteFont(DupeChinTest_Fixture());
    EXPECT_EQ(DupeChin13ReelText_Out(canvas_.dc, 10, 20, "AA", kRed), 16);
    EXPECT_EQ(Ink(),
              (std::vector<std::string>{"10,20", "11,20", "18,20", "19,20", "16,33", "17,33", "24,33", "25,33"}));
}

TEST_F(DupeChinTest, NothingUnderTheTextIsCleared) {
    WriteFont(DupeChinTest_Fixture());
    const COLORREF blue = RGB(0, 0, 200);
    DupeTestCanvas_Fill(&canvas_, blue);
    DupeChin13Text_Out(canvas_.dc, 10, 20, "A", kRed);
    EXPECT_EQ(DupeTestCanvas_Ink(canvas_, blue), (std::vector<std::string>{"10,20", "16,33"}));
}

TEST_F(DupeChinTest, AGlyphThatCannotBeReadStillTakesItsWidth) {
    // Cut short after "A" of size 13: the record of "中" lies past the end.
    WriteFont(DupeChinTest_Fixture().substr(0, kA_Size13 + 13));
    EXPECT_EQ(DupeChin13Text_Out(canvas_.dc, 10, 20, "中A", kRed), 21);
    EXPECT_EQ(Ink(), (std::vector<std::string>{"24,20", "30,33"}));
}

TEST_F(DupeChinTest, WithoutTheFontFileNothingIsDrawnOrMeasured) {
    EXPECT_EQ(DupeChin13Text_Out(canvas_.dc, 10, 20, "A中", kRed), 0);
    EXPECT_EQ(DupeChin13ReelText_Out(canvas_.dc, 10, 20, "A中", kRed), 0);
    EXPECT_EQ(DupeChin13Text_Width(canvas_.dc, "A中"), 0);
    EXPECT_TRUE(Ink().empty());
    char text[] = "AB中";
    EXPECT_STREQ(DupeChin11Text_Cut(text, 5, canvas_.dc), "AB中");
}

// The font file is the program's own: once read it is kept for the run,
// so a later draw makes no file call and a file removed meanwhile still
// draws; a glyph the developer builder saves is drawn at the next call.
TEST_F(DupeChinTest, AFontFileReadOnceIsKeptUntilTheGlyphBuilderWritesIt) {
    WriteFont(DupeChinTest_Fixture());
    EXPECT_EQ(DupeChin13Text_Out(canvas_.dc, 10, 20, "中A", kRed), 21);
    const std::vector<std::string> first = Ink();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(std::remove(TestHost_Path(TestProgram_Path("Module", "VubHChar.fon")).c_str()), 0);
    DupeTestCanvas_Fill(&canvas_, kWhite);
    const PlatFileTally before = PlatFileTally_Take();
    EXPECT_EQ(DupeChin13Text_Out(canvas_.dc, 10, 20, "中A", kRed), 21);
    EXPECT_EQ(DupeChin13Text_Width(canvas_.dc, "中A"), 21);
    EXPECT_EQ(PlatFileTally_Take().calls, before.calls);
    EXPECT_EQ(Ink(), first);
    // Back, and "A" of size 13 saved blank by the builder: only "中" draws.
    WriteFont(DupeChinTest_Fixture());
    const unsigned char blank[13 * 8] = {0};
    ASSERT_EQ(DupeFontMoldGlyph_Save(kA_Size13, blank, 13, 13), 1);
    DupeTestCanvas_Fill(&canvas_, kWhite);
    EXPECT_EQ(DupeChin13Text_Out(canvas_.dc, 10, 20, "中A", kRed), 21);
    EXPECT_EQ(Ink(), (std::vector<std::string>{"10,20", "11,23", "23,33"}));
}

TEST_F(DupeChinTest, SizesOutsideElevenToSixteenHaveNoFont) {
    WriteFont(DupeChinTest_Fixture());
    EXPECT_EQ(DupeChinText_Width(canvas_.dc, "A", 10), 0);
    EXPECT_EQ(DupeChinReelText_Width(canvas_.dc, "A", 17), 0);
    EXPECT_EQ(DupeFontMoldText_Out(canvas_.dc, 0, 0, "A", 17, kRed, 1), 0);
    EXPECT_TRUE(Ink().empty());
    int base = -1, bytes = -1, columns = -1;
    EXPECT_EQ(DupeFontMoldCoor_Take(10, &base), 0);
    EXPECT_EQ(base, 0);
    EXPECT_EQ(DupeFontMoldByte_Take(17, 1, &bytes, &columns), 0);
    EXPECT_EQ(bytes, 0);
    EXPECT_EQ(columns, 0);
}

TEST_F(DupeChinTest, SizeTableGivesAreasRecordsAndColumns) {
    struct Case {
        int size, base, wideBytes, wideCols, narrowBytes, narrowCols;
    };
    const Case cases[] = {{11, 100000, 18, 12, 9, 6},  {12, 300000, 22, 13, 12, 7},  {13, 500000, 25, 14, 13, 7},
                          {14, 800000, 29, 15, 15, 8}, {15, 1100000, 32, 16, 16, 8}, {16, 1400000, 37, 17, 20, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        int base = 0, bytes = 0, columns = 0;
        EXPECT_EQ(DupeFontMoldCoor_Take(c.size, &base), 1);
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(DupeFontMoldByte_Take(c.size, 1, &bytes, &columns), 1);
        EXPECT_EQ(bytes, c.wideBytes);
        EXPECT_EQ(columns, c.wideCols);
        EXPECT_EQ(DupeFontMoldByte_Take(c.size, 0, &bytes, &columns), 1);
        EXPECT_EQ(bytes, c.narrowBytes);
        EXPECT_EQ(columns, c.narrowCols);
    }
}

TEST_F(DupeChinTest, CuttingDropsBytesAndNeverLeavesHalfACharacter) {
    WriteFont(DupeChinTest_Blank());
    struct Case {
        const char* text;
        int width;
        const char* expected;  // size 11: letters 6, "中" 12
    };
    const Case cases[] = {
        {"AB中", 18, "AB"},    // room for the letters and half of "中"
        {"AB中", 24, "AB中"},  // fits whole
        {"中文", 20, "中"},   {"AB", 0, ""}, {"", 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char text[32];
        std::strcpy(text, c.text);
        EXPECT_EQ(DupeChin11Text_Cut(text, c.width, canvas_.dc), text);
        EXPECT_STREQ(text, c.expected);
    }
}

TEST_F(DupeChinTest, LongTextsAreMeasuredAndCutWhole) {
    WriteFont(DupeChinTest_Blank());
    std::string line;
    for (int i = 0; i < 500; i++) line += "中";  // 1,000 bytes
    EXPECT_EQ(DupeChin13Text_Width(canvas_.dc, line.c_str()), 500 * 14);
    std::vector<char> text(line.begin(), line.end());
    text.push_back(0);
    EXPECT_STREQ(DupeChin13Text_Cut(text.data(), 100, canvas_.dc), "中中中中中中中");
}

TEST_F(DupeChinTest, GlyphRecordsUnpackToOneValuePerBit) {
    WriteFont(DupeChinTest_Fixture());
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_EQ(BaseFileOpen_READ(TestProgram_Path("Module", "VubHChar.fon").c_str(), &file), 1);
    unsigned char bits[13 * 8];
    EXPECT_EQ(DupeFontMold_Read(file, kA_Size13, bits, 13, 13), 1);
    BaseFile_Close(file);
    std::vector<int> set;
    for (int p = 0; p < 13 * 8; p++) {
        EXPECT_LE(bits[p], 1);
        if (bits[p]) set.push_back(p);
    }
    EXPECT_EQ(set, (std::vector<int>{0, 6 * 14 + 13}));
    std::memset(bits, 7, sizeof bits);
    EXPECT_EQ(DupeFontMold_Read(INVALID_HANDLE_VALUE, 0, bits, 13, 13), 0);
    EXPECT_EQ(bits[0], 0);
    EXPECT_EQ(DupeFontMold_Show(canvas_.dc, 0, 0, bits, 13, 0, 7, kRed), 0);
    EXPECT_EQ(DupeFontMold_Show(canvas_.dc, 0, 0, bits, 13, 13, 0, kRed), 0);
}

TEST_F(DupeChinTest, ARecordIsReadOnlyInsideTheAreaOfItsSize) {
    WriteFont(DupeChinTest_Fixture());
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_EQ(BaseFileOpen_READ(TestProgram_Path("Module", "VubHChar.fon").c_str(), &file), 1);
    unsigned char bits[37 * 8];
    const struct {
        DWORD offset;
        int size, bytes, ok;
    } rows[] = {
        {100000, 11, 18, 1},            // the first record of size 11
        {99999, 11, 18, 0},             // starts before its area
        {300000 - 18, 11, 18, 1},       // ends at the next area
        {300000 - 17, 11, 18, 0},       // reaches into size 12's area
        {1740800 - 37, 16, 37, 1},      // the last record before the end byte
        {1740800 - 36, 16, 37, 0},      // would read the end byte and past it
        {500000, 12, 22, 0},            // size 13's area read as size 12
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.offset);
        EXPECT_EQ(DupeFontMold_Read(file, row.offset, bits, row.size, row.bytes), row.ok);
    }
    BaseFile_Close(file);
}

TEST_F(DupeChinTest, TheFontFileIsWholeOnlyWithItsLengthMarksAndEndByte) {
    const std::string whole = DupeChinTest_Fixture();
    const struct {
        const char* what;
        std::string bytes;
        int ok;
    } rows[] = {
        {"whole", whole, 1},
        {"empty", "", 0},
        {"cut", whole.substr(0, 1740800), 0},
        {"longer", whole + "x", 0},
        {"no marks", std::string(43, ' ') + whole.substr(43), 0},
        {"no end byte", whole.substr(0, 1740800) + " ", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        WriteFont(row.bytes);
        EXPECT_EQ(DupeChinFile_Whole(), row.ok);
    }
    std::remove(TestHost_Path(TestProgram_Path("Module", "VubHChar.fon")).c_str());
    EXPECT_EQ(DupeChinFile_Whole(), 0);
}

namespace {

// A 24-bit bottom-up ".bmp" file of a white picture with the given pixels
// in their colours.
struct BmpPixel {
    int x, y;
    COLORREF colour;
};

std::string DupeChinTest_Bmp(int width, int height, const std::vector<BmpPixel>& pixels) {
    const int pitch = (width * 3 + 3) / 4 * 4;
    std::string data((size_t)pitch * height, '\xFF');
    for (const BmpPixel& p : pixels) {
        const size_t at = (size_t)(height - 1 - p.y) * pitch + p.x * 3;
        data[at] = (char)GetBValue(p.colour);
        data[at + 1] = (char)GetGValue(p.colour);
        data[at + 2] = (char)GetRValue(p.colour);
    }
    auto le = [](std::string* s, uint32_t v, int n) {
        for (int i = 0; i < n; i++) s->push_back((char)((v >> (8 * i)) & 0xFF));
    };
    std::string file = "BM";
    le(&file, (uint32_t)(54 + data.size()), 4);
    le(&file, 0, 4);
    le(&file, 54, 4);
    le(&file, 40, 4);
    le(&file, (uint32_t)width, 4);
    le(&file, (uint32_t)height, 4);
    le(&file, 1, 2);
    le(&file, 24, 2);
    le(&file, 0, 4);
    le(&file, (uint32_t)data.size(), 4);
    le(&file, 2835, 4);
    le(&file, 2835, 4);
    le(&file, 0, 4);
    le(&file, 0, 4);
    return file + data;
}

}  // namespace

// The grid: 16 cells of 12 by 12 pixels to a line, six lines to a GB2312
// zone, zones 1 to 88, then six lines of single-byte glyphs 32 to 127.
TEST_F(DupeChinTest, TheGlyphBuilderFillsSizeElevenFromTheDeveloperBitmap) {
    const int zone16 = 15 * 72;  // the band of zone 16 (B0 A1 ...)
    const int narrow = 88 * 72;
    const COLORREF nearBlack = RGB(10, 10, 10), notInk = RGB(11, 0, 0);
    const std::vector<BmpPixel> pixels = {
        {0, zone16, nearBlack},           // B0 A1: column 0, row 0
        {11, zone16 + 11, RGB(0, 0, 0)},  // B0 A1: column 11, row 11
        {3, zone16 + 4, notInk},          // not dark enough on red
        {12 + 3, zone16 + 12 + 4, 0},     // cell 17 (B0 B2): column 3, row 4
        {12 + 5, narrow + 24 + 11, 0},    // "A" (cell 33): column 5, row 11
        {12 + 6, narrow + 24, 0},         // beyond the six columns of "A"
    };
    std::filesystem::create_directory(dir_.host + "/Develop");
    ASSERT_TRUE(
        TestHostFile_Write(TestProgram_Path("Develop", "MyFont11.bmp"), DupeChinTest_Bmp(192, 89 * 72, pixels)));
    DupeTestCanvas wide;
    ASSERT_TRUE(DupeTestCanvas_Make(&wide, 400, 80, kWhite));
    EXPECT_EQ(DupeFontMoldGlyph_Make(wide.dc), 1);

    const std::string font = TestHostFile_Read(TestProgram_Path("Module", "VubHChar.fon"));
    ASSERT_EQ(font.size(), (size_t)kFileLength);
    EXPECT_EQ(font.substr(0, 48), std::string(DupeChinFontBanner, 48));
    EXPECT_EQ(font[0], '\x01');
    EXPECT_EQ(font[41], '\x07');
    EXPECT_EQ(font[42], '\x1A');
    EXPECT_EQ(font.substr(43, 5), " Char");
    EXPECT_EQ(font[kFileLength - 1], '\x1A');
    EXPECT_EQ(font[50000], ' ');
    // B0 A1 is record (0xB0 - 160) x 94 = 1504.
    EXPECT_EQ(font.substr(100000 + 1504 * 18, 18), DupeTestRecord_Make(18, 12, {{0, 0}, {11, 11}}));
    EXPECT_EQ(font.substr(100000 + 1521 * 18, 18), DupeTestRecord_Make(18, 12, {{3, 4}}));
    EXPECT_EQ(font.substr(kIdeoSpaceSize11, 18), std::string(18, '\0'));
    EXPECT_EQ(font.substr(100000 + 33 * 9, 9), DupeTestRecord_Make(9, 12, {{5, 11}}));
    // The last line of single bytes ("@" to "O") is drawn in red beside the
    // grid: "A" is its second character.
    EXPECT_EQ(GetPixel(wide.dc, 200 + 6 + 5, 24 + 11), kRed);
    DupeTestCanvas_Free(&wide);
}

TEST_F(DupeChinTest, TheGlyphBuilderStopsOnABitmapItCannotLoad) {
    std::filesystem::create_directory(dir_.host + "/Develop");
    EXPECT_EQ(DupeFontMoldGlyph_Make(canvas_.dc), 0);  // no bitmap: nothing happens
    EXPECT_EQ(PlatHeadless_ModalCount(), 0);
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Develop", "MyFont11.bmp"), "not a bitmap"));
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(DupeFontMoldGlyph_Make(canvas_.dc), 0);
    PlatHeadlessModal box;
    ASSERT_EQ(PlatHeadless_ModalCount(), 1);
    ASSERT_TRUE(PlatHeadless_ModalLast(&box));
    EXPECT_EQ(box.caption, "[Lexamo]错误信息");
    EXPECT_EQ(box.text, "没找到[标字11点.bmp]文件");
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Module", "VubHChar.fon")));
}
