// The English and phonetic bitmap fonts against a fixture font file made
// here: every glyph of a few characters fully inked, so that what is drawn
// shows exactly the columns, shift and advance of each cell.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/ui/dupe_font.h"
#include "platform/file_tally.h"
#include "tests/core/ui/dupe_test_util.h"
#include "tests/core/fixture.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

struct FontArea {
    const char* name;
    int base, bytes, rows, widest;
};

// The areas of the nine fonts as the layout gives them.
const FontArea kAreas[] = {
    {"Roman17M", 0, 30, 16, 15},     {"Roman17T", 3000, 28, 16, 14},  {"Roman24", 5800, 46, 19, 19},
    {"Roman33", 10400, 101, 26, 31}, {"Arial33", 20500, 105, 28, 30}, {"System20", 31000, 34, 17, 16},
    {"System16", 34400, 28, 16, 14}, {"Phone17", 37200, 22, 16, 11},  {"Phone24", 39400, 42, 21, 16},
};

// A record with every pixel of its widest cell inked.
std::string DupeFontTest_Full(const FontArea& area) {
    std::vector<std::pair<int, int>> pixels;
    for (int col = 0; col < area.widest; col++) {
        for (int row = 0; row < area.rows; row++) pixels.push_back({col, row});
    }
    return DupeTestRecord_Make(area.bytes, area.rows, pixels);
}

// The fixture: in every font the letters a b j y N w f k and the digit 5
// fully inked; everything else blank.
std::string DupeFontTest_Fixture() {
    std::string file(43390, '\0');
    for (const FontArea& area : kAreas) {
        for (char c : std::string("abjyNwfk5"))
            file.replace(area.base + (c - 32) * area.bytes, area.bytes, DupeFontTest_Full(area));
    }
    return file;
}

// The columns of row 0 of the canvas that hold ink, as a range text
// "first-last" per run.
std::string DupeFontTest_Columns(const DupeTestCanvas& canvas, int row) {
    std::string runs;
    for (int x = 0; x < canvas.width; x++) {
        if (GetPixel(canvas.dc, x, row) == kWhite) continue;
        int last = x;
        while (last + 1 < canvas.width && GetPixel(canvas.dc, last + 1, row) != kWhite) last++;
        runs += (runs.empty() ? "" : " ") + std::to_string(x) + "-" + std::to_string(last);
        x = last;
    }
    return runs;
}

class DupeFontTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        ASSERT_TRUE(DupeTestCanvas_Make(&canvas_, 120, 40, kWhite));
    }
    void TearDown() override {
        DupeTestCanvas_Free(&canvas_);
        ProgramDirTest::TearDown();
    }
    void WriteFont(const std::string& bytes) {
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "VubEChar.fon"), bytes));
    }
    DupeTestCanvas canvas_;
};

}  // namespace

TEST_F(DupeFontTest, WidthsComeFromTheTableWithTheNarrowings) {
    struct Case {
        const char* font;
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"Roman17M", "b", 7}, {"Roman17M", "a", 7},       {"Roman17T", "f", 5},     {"Roman17T", "Hello", 31},
        {"Roman24", "j", 6},  {"Roman24", "y", 9},        {"Roman24", "N", 15},     {"Roman24", "f", 7},
        {"Roman33", "f", 10}, {"Roman33", "k", 15},       {"Roman33", "j", 10},     {"Arial33", "w", 21},
        {"Arial33", "f", 8},  {"System16", "The", 24},    {"System20", "jf", 10},   {"Phone17", "5", 11},
        {"Phone17", "c", 0},  {"Phone24", "q", 0},        {"Phone17", "[k5t]", 32}, {"Phone24", "xyz", 10},
        {"Roman24", "中", 0}, {"System16", "A\tB\n", 18}, {"Roman24", "", 0},       {"Roman24", "~\x7F", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + c.text);
        EXPECT_EQ(DupeFontText_Width(canvas_.dc, c.text, c.font), c.width);
    }
    EXPECT_EQ(DupeRoman17TText_Width(canvas_.dc, "Hello"), 31);
    EXPECT_EQ(DupePhone17Text_Width(canvas_.dc, "5"), 11);
}

TEST_F(DupeFontTest, AChineseCharacterMeasuresNothingInEveryFont) {
    for (const FontArea& area : kAreas) {
        SCOPED_TRACE(area.name);
        EXPECT_EQ(DupeFontText_Width(canvas_.dc, "中文", area.name), 0);
    }
}

TEST_F(DupeFontTest, NamesOutsideTheNineHaveNoWidths) {
    EXPECT_EQ(DupeFontText_Width(canvas_.dc, "abc", "MyChin13"), 0);
    EXPECT_EQ(DupeFontText_Width(canvas_.dc, "abc", "roman24"), 0);
    EXPECT_EQ(DupeFontWidth_Take('A', "Cipher"), 0);
    char text[] = "abc";
    EXPECT_STREQ(DupeFontText_Cut(text, 1, canvas_.dc, "Roman"), "abc");
}

TEST_F(DupeFontTest, CharacterWidthsByName) {
    EXPECT_EQ(DupeFontWidth_Take('A', "Roman24"), 14);
    EXPECT_EQ(DupeFontWidth_Take('b', "Roman17M"), 8);  // the table width, before narrowing
    EXPECT_EQ(DupeFontWidth_Take(' ', "Arial33"), 8);
    EXPECT_EQ(DupeFontWidth_Take('c', "Phone17"), 0);
    EXPECT_EQ(DupeFontWidth_Take(31, "Roman24"), 0);
    EXPECT_EQ(DupeFontWidth_Take(127, "Roman24"), 0);
    EXPECT_EQ(DupeFontWidth_Take(0xD6, "Roman24"), 0);
}

TEST_F(DupeFontTest, CuttingKeepsTheLongestBeginningThatFits) {
    struct Case {
        const char* font;
        const char* text;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {"Roman17T", "Hello", 20, "He"},  // 11 + 7 = 18; with the next "l" 21
        {"Roman17T", "Hello", 31, "Hello"}, {"Roman17T", "Hello", 0, ""},
        {"Phone17", "[5c5]", 20, "[5c"},  // the skipped "c" stays with what fits
        {"System16", "中A", 8, "中A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + c.text);
        char text[32];
        std::strcpy(text, c.text);
        EXPECT_EQ(DupeFontText_Cut(text, c.width, canvas_.dc, c.font), text);
        EXPECT_STREQ(text, c.expected);
    }
    char text[] = "Hello";
    EXPECT_STREQ(DupeRoman17TText_Cut(text, 20, canvas_.dc), "He");
}

TEST_F(DupeFontTest, OverlongTextsAreMeasuredAndCut) {
    std::string sentence;
    while (sentence.size() < 1000) sentence += "abc ";
    EXPECT_EQ(DupeSystem16Text_Width(canvas_.dc, sentence.c_str()), 250 * (8 + 8 + 7 + 4));
    std::vector<char> text(sentence.begin(), sentence.end());
    text.push_back(0);
    EXPECT_STREQ(DupeSystem16Text_Cut(text.data(), 30, canvas_.dc), "abc ");
}

TEST_F(DupeFontTest, TheFontFileIsWholeOnlyAtTheEndOfItsLastArea) {
    const std::string whole = DupeFontTest_Fixture();
    const struct {
        const char* what;
        std::string bytes;
        int ok;
    } rows[] = {
        {"whole", whole, 1},
        {"empty", "", 0},
        {"cut inside the last area", whole.substr(0, 43000), 0},
        {"longer", whole + std::string(5000, 'x'), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        WriteFont(row.bytes);
        EXPECT_EQ(DupeEngFile_Whole(), row.ok);
    }
}

TEST_F(DupeFontTest, GlyphsStandLeftByTheirShiftAndShowOnlyTheirTableWidth) {
    WriteFont(DupeFontTest_Fixture());
    struct Case {
        const char* font;
        const char* text;
        int width;
        const char* columns;  // inked columns of row 0 when drawn at x = 20
    };
    const Case cases[] = {
        // "b": table 8, one left, advance 7; "a" at its cell, 7 wide.
        {"Roman17M", "ab", 14, "20-33"},   {"Roman17M", "b", 7, "19-26"},
        {"Roman24", "j", 6, "18-25"},                                       // two left, 8 columns shown, advance 6
        {"Roman24", "y", 9, "19-28"},                                       // one left, 10 columns
        {"Roman24", "ja", 15, "18-34"},                                     // "a" follows at 26 and reaches 34
        {"Roman33", "f", 10, "20-32"},                                      // 13 columns shown, advance 10
        {"Roman33", "kk", 30, "20-50"},                                     // 16 columns each, 15 apart
        {"Arial33", "w", 21, "19-41"},                                      // one left, 23 columns
        {"Phone17", "5", 11, "20-30"},     {"Phone17", "c5", 11, "20-30"},  // "c" is not phonetic: no ink, no width
        {"System16", "a\tb", 16, "20-35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + c.text);
        DupeTestCanvas_Fill(&canvas_, kWhite);
        const std::string name = c.font;
        int width = -1;
        if (name == "Roman17M") width = DupeRoman17MText_Out(canvas_.dc, 20, 2, c.text, kBlack);
        if (name == "Roman24") width = DupeRoman24Text_Out(canvas_.dc, 20, 2, c.text, kBlack);
        if (name == "Roman33") width = DupeRoman33Text_Out(canvas_.dc, 20, 2, c.text, kBlack);
        if (name == "Arial33") width = DupeArial33Text_Out(canvas_.dc, 20, 2, c.text, kBlack);
        if (name == "Phone17") width = DupePhone17Text_Out(canvas_.dc, 20, 2, c.text, kBlack);
        if (name == "System16") width = DupeSystem16Text_Out(canvas_.dc, 20, 2, c.text, kBlack);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(DupeFontTest_Columns(canvas_, 2), c.columns);
        EXPECT_EQ(GetPixel(canvas_.dc, 20, 1), kWhite);  // nothing above the cell's top
    }
}

TEST_F(DupeFontTest, EachFontDrawsItsRowsFromItsOwnArea) {
    WriteFont(DupeFontTest_Fixture());
    const FontArea& roman17t = kAreas[1];
    EXPECT_EQ(DupeRoman17TText_Out(canvas_.dc, 10, 3, "a", kBlack), 7);
    EXPECT_EQ(GetPixel(canvas_.dc, 10, 3 + roman17t.rows - 1), kBlack);
    EXPECT_EQ(GetPixel(canvas_.dc, 10, 3 + roman17t.rows), kWhite);
    EXPECT_EQ(DupeTestCanvas_Ink(canvas_, kWhite).size(), 7u * 16u);
    // A character with a blank record takes its width and draws nothing.
    DupeTestCanvas_Fill(&canvas_, kWhite);
    EXPECT_EQ(DupeArial33Text_Out(canvas_.dc, 0, 0, "Q", kBlack), 23);
    EXPECT_TRUE(DupeTestCanvas_Ink(canvas_, kWhite).empty());
}

TEST_F(DupeFontTest, DrawingWithoutTheFontFileDrawsNothingButMeasuringWorks) {
    EXPECT_EQ(DupeRoman24Text_Out(canvas_.dc, 0, 0, "ab", kBlack), 0);
    EXPECT_EQ(DupePhone24_Execute(canvas_.dc, 0, 0, "ab", kBlack, 1), 0);
    EXPECT_TRUE(DupeTestCanvas_Ink(canvas_, kWhite).empty());
    EXPECT_EQ(DupeRoman24Text_Width(canvas_.dc, "ab"), 19);
    EXPECT_EQ(DupeRoman24_Execute(canvas_.dc, 0, 0, "ab", kBlack, 0), 19);
}

// Missing, the font file is looked for at every draw, so text shows again
// once it is back; read once, it is kept for the run without another look.
TEST_F(DupeFontTest, AFontFileIsLookedForUntilFoundThenKeptForTheRun) {
    EXPECT_EQ(DupeRoman24Text_Out(canvas_.dc, 20, 2, "ja", kBlack), 0);
    WriteFont(DupeFontTest_Fixture());
    EXPECT_EQ(DupeRoman24Text_Out(canvas_.dc, 20, 2, "ja", kBlack), 15);
    const std::vector<std::string> first = DupeTestCanvas_Ink(canvas_, kWhite);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(std::remove(TestHost_Path(TestProgram_Path("Module", "VubEChar.fon")).c_str()), 0);
    DupeTestCanvas_Fill(&canvas_, kWhite);
    const PlatFileTally before = PlatFileTally_Take();
    EXPECT_EQ(DupeRoman24Text_Out(canvas_.dc, 20, 2, "ja", kBlack), 15);
    EXPECT_EQ(PlatFileTally_Take().calls, before.calls);
    EXPECT_EQ(DupeTestCanvas_Ink(canvas_, kWhite), first);
}

TEST_F(DupeFontTest, AShortenedFontFileStillAdvancesEveryGlyph) {
    // Cut inside Roman24: its "j" record is missing, "a" is there.
    WriteFont(DupeFontTest_Fixture().substr(0, 5800 + ('b' - 32) * 46));
    EXPECT_EQ(DupeRoman24Text_Out(canvas_.dc, 20, 2, "ja", kBlack), 15);
    EXPECT_EQ(DupeFontTest_Columns(canvas_, 2), "26-34");
}

TEST_F(DupeFontTest, GlyphRecordsAreReadFromTheOpenFile) {
    WriteFont(DupeFontTest_Fixture());
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_EQ(BaseFileOpen_READ(TestProgram_Path("Module", "VubEChar.fon").c_str(), &file), 1);
    unsigned char bits[42 * 8];
    EXPECT_EQ(DupePhone24One_Read(file, '5', bits), 1);
    int ink = 0;
    for (unsigned char b : bits) ink += b;
    EXPECT_EQ(ink, 21 * 16);
    EXPECT_EQ(DupePhone24One_Read(file, 'q', bits), 1);
    ink = 0;
    for (unsigned char b : bits) ink += b;
    EXPECT_EQ(ink, 0);
    EXPECT_EQ(DupePhone24One_Read(file, 200, bits), 0);
    BaseFile_Close(file);
    EXPECT_EQ(DupePhone24One_Read(INVALID_HANDLE_VALUE, '5', bits), 0);
    // The show of Roman17M serves Roman17T: only the columns below the advance.
    std::memset(bits, 1, sizeof bits);
    DupeRoman17M_Show(canvas_.dc, 0, 0, bits, 3, kBlack);
    EXPECT_EQ(DupeTestCanvas_Ink(canvas_, kWhite).size(), 3u * 16u);
}
