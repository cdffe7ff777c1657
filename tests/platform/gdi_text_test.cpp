// TextOutA in the system font generated from GNU Unifont.
#include "tests/platform/window_test_log.h"

// Draws text through GDI calls into a 200 by 40 popup and judges it by reading the pixels back
// with GetPixel. SetUp paints the window white before each test, so black pixels can be taken as
// ink. Count then tallies one colour inside or outside a rectangle, while Cell packs a 16 by 16
// cell into bit rows that tests compare with each other or with fixed masks.
class SystemFont : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        wnd_ = Popup_Make(0, 0, 200, 40);
        dc_ = GetDC(wnd_);
        RECT all = {0, 0, 200, 40};
        FillRect(dc_, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    }
    void TearDown() override {
        ReleaseDC(wnd_, dc_);
        HeadlessTest::TearDown();
    }
    // Pixels of `color` inside the rectangle, and outside it in the window.
    int Count(const RECT& r, COLORREF color, bool inside = true) {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x) {
                bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                n += in == inside && GetPixel(dc_, x, y) == color;
            }
        return n;
    }
    // The ink of one 16 by 16 cell at (x, 0) as rows of bits.
    std::vector<uint16_t> Cell(int x) {
        std::vector<uint16_t> rows;
        for (int y = 0; y < 16; ++y) {
            uint16_t bits = 0;
            // The leftmost pixel ends in bit 15. Exact black alone counts as ink, so the text
            // colour must still be the default.
            for (int i = 0; i < 16; ++i) bits = (uint16_t)(bits << 1 | (GetPixel(dc_, x + i, y) == 0 ? 1 : 0));
            rows.push_back(bits);
        }
        return rows;
    }
    HWND wnd_ = nullptr;
    HDC dc_ = nullptr;
};

TEST_F(SystemFont, CharactersDrawInkInsideTheirCells) {
    struct Case {
        const char* text;
        int width;
        int minInk;
    };
    for (Case c : {Case{"中", 16, 20}, Case{"A", 8, 10}, Case{"，", 16, 2}, Case{"α", 16, 10}}) {
        SCOPED_TRACE(c.text);
        RECT all = {0, 0, 200, 40};
        // Without this wipe, the 16-wide ink of one case would lie outside the 8-wide cell of the
        // next and fail the outside count.
        FillRect(dc_, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
        SetBkMode(dc_, TRANSPARENT);
        ASSERT_TRUE(TextOutA(dc_, 20, 10, c.text, (int)strlen(c.text)));
        RECT cell = {20, 10, 20 + c.width, 26};
        EXPECT_GE(Count(cell, RGB(0, 0, 0)), c.minInk);
        EXPECT_EQ(Count(cell, RGB(0, 0, 0), false), 0);
        SIZE size;
        GetTextExtentPoint32A(dc_, c.text, (int)strlen(c.text), &size);
        EXPECT_EQ(size.cx, c.width);
        EXPECT_EQ(size.cy, 16);
    }
}

TEST_F(SystemFont, DifferentCharactersHaveDifferentGlyphs) {
    // The length is in bytes: 6 for three characters, so the literals must compile to two bytes
    // each, not to UTF-8's three.
    TextOutA(dc_, 0, 0, "中文口", 6);
    std::vector<uint16_t> zhong = Cell(0), wen = Cell(16), kou = Cell(32);
    EXPECT_NE(zhong, wen);
    EXPECT_NE(zhong, kou);
    // 中 is the box of 口 with a stroke through it: its middle column is inked top to bottom.
    int middle = 0;
    // 0x0180 is bits 8 and 7, the two middle columns of 16.
    for (uint16_t row : zhong) middle += (row & 0x0180) != 0;
    EXPECT_GE(middle, 13);
}

TEST_F(SystemFont, OpaqueTextFillsItsCellsTransparentTextDoesNot) {
    SetTextColor(dc_, RGB(255, 0, 0));
    SetBkColor(dc_, RGB(0, 0, 255));
    TextOutA(dc_, 0, 0, "a中", 3);
    RECT cells = {0, 0, 24, 16};
    // The background mode is still the opaque default here, so the 8 + 16 pixels of the two cells
    // leave no white.
    EXPECT_EQ(Count(cells, RGB(255, 255, 255)), 0);
    EXPECT_GT(Count(cells, RGB(0, 0, 255)), 0);
    EXPECT_GT(Count(cells, RGB(255, 0, 0)), 0);
    SetBkMode(dc_, TRANSPARENT);
    TextOutA(dc_, 100, 0, "a", 1);
    RECT a = {100, 0, 108, 16};
    EXPECT_EQ(Count(a, RGB(0, 0, 255)), 0);
}

TEST_F(SystemFont, AGbkCharacterOutsideGb2312ShowsABox) {
    const char outside[] = "\x81\x40";  // GBK, not GB2312
    SetBkMode(dc_, TRANSPARENT);
    TextOutA(dc_, 0, 0, outside, 2);
    std::vector<uint16_t> box = Cell(0);
    // 0x7FFE inks columns 1 to 14, a horizontal edge; 0x4002 inks columns 1 and 14 alone, the two
    // sides.
    EXPECT_EQ(box[1], 0x7FFE);
    EXPECT_EQ(box[8], 0x4002);
    EXPECT_EQ(box[14], 0x7FFE);
}

TEST_F(SystemFont, TextIsClippedToTheWindow) {
    SetBkMode(dc_, TRANSPARENT);
    // The cell would reach x 208 and y 46; 8 columns and 10 rows of it fit.
    EXPECT_TRUE(TextOutA(dc_, 192, 30, "中", 2));
    RECT visible = {192, 30, 200, 40};
    EXPECT_GT(Count(visible, RGB(0, 0, 0)), 0);
}
