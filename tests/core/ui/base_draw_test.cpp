// The drawing primitives: inclusive rectangles, pixel-exact lines and
// dashes, and bitmap parts cut to their source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/base_draw.h"
#include "core/dogs_dev_test.h"
#include "core/func.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/core/ui/dupe_test_util.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// Gives each test a white canvas of 140 x 40. Ink lists the pixels that are no longer white as
// "x,y", so a test can compare exactly what was drawn, or just count it when the shape is large.
class BaseDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        // The developer flags are global; they are cleared here and in TearDown, so a test that
        // sets them does not affect the next.
        DogsDevFlags_TestSet(0);
        ASSERT_TRUE(DupeTestCanvas_Make(&canvas_, 140, 40, kWhite));
    }
    void TearDown() override {
        for (HBITMAP b : bitmaps_) DeleteObject(b);
        DupeTestCanvas_Free(&canvas_);
        DogsDevFlags_TestSet(0);
    }
    std::vector<std::string> Ink() const { return DupeTestCanvas_Ink(canvas_, kWhite); }
    // A width x height bitmap whose every pixel is red.
    HBITMAP RedBitmap(int width, int height) {
        // Made from the canvas and not from the memory DC: a new memory DC holds a monochrome
        // bitmap, and a bitmap compatible with it would have no colours.
        HBITMAP bitmap = CreateCompatibleBitmap(canvas_.dc, width, height);
        HDC memory = CreateCompatibleDC(canvas_.dc);
        HGDIOBJ old = SelectObject(memory, bitmap);
        // FillRect leaves out the right and bottom edges, so width and height cover the whole
        // bitmap, unlike the inclusive rectangles of the routines under test.
        RECT all = {0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(kRed);
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        // The bitmap must leave this DC before it can be selected into another one, as the drawing
        // routines need.
        SelectObject(memory, old);
        DeleteDC(memory);
        // The fixture owns the bitmap from here on and deletes it in TearDown; tests must not
        // delete it.
        bitmaps_.push_back(bitmap);
        return bitmap;
    }
    int InkCount() const { return (int)Ink().size(); }
    DupeTestCanvas canvas_;
    std::vector<HBITMAP> bitmaps_;
};

using Pixels = std::vector<std::string>;

}  // namespace

// Equal corners are a valid rectangle of one pixel. A right edge left of the left one (19 < 20),
// or a bottom above the top (9 < 10), gives 0 and adds no ink.
TEST_F(BaseDrawTest, FrameOfOnePixelIsOnePixel) {
    EXPECT_EQ(1, BaseDrawFrame_Rect(canvas_.dc, 10, 10, 10, 10, kRed, kRed));
    EXPECT_EQ(Pixels({"10,10"}), Ink());
    EXPECT_EQ(0, BaseDrawFrame_Rect(canvas_.dc, 20, 10, 19, 12, kRed, kRed));
    EXPECT_EQ(0, BaseDrawFrame_Rect(canvas_.dc, 20, 10, 22, 9, kRed, kRed));
    EXPECT_EQ(1u, Ink().size());
}

TEST_F(BaseDrawTest, FrameAndFillCoverTheInclusiveRectangle) {
    // Columns 2 to 6 and rows 3 to 6: the first colour is the one-pixel border, the second the
    // inside, columns 3 to 5 and rows 4 to 5.
    DrawFourPen_Bar(canvas_.dc, 2, 3, 6, 6, kRed, kBlue);
    EXPECT_EQ(20, InkCount());  // 5 x 4
    EXPECT_EQ(kRed, GetPixel(canvas_.dc, 6, 6));
    EXPECT_EQ(kRed, GetPixel(canvas_.dc, 2, 4));
    EXPECT_EQ(kBlue, GetPixel(canvas_.dc, 3, 4));
    EXPECT_EQ(kBlue, GetPixel(canvas_.dc, 5, 5));
    EXPECT_EQ(kWhite, GetPixel(canvas_.dc, 7, 6));
}

// The two bars differ in their result for a reversed rectangle: DrawFourSolid_Bar reports 1 and
// DrawFour_Bar 0. Neither draws.
TEST_F(BaseDrawTest, BarsRefuseOrIgnoreReversedRectangles) {
    EXPECT_EQ(1, DrawFourSolid_Bar(canvas_.dc, 5, 5, 4, 5, kRed));
    EXPECT_EQ(0, DrawFour_Bar(canvas_.dc, 5, 5, 4, 5, kRed));
    EXPECT_EQ(0, InkCount());
    EXPECT_EQ(1, DrawFour_Bar(canvas_.dc, 0, 0, 1, 1, kRed));
    EXPECT_EQ(4, InkCount());
}

// GDI's LineTo leaves out its end point, so these cases pin down that the routine draws it, also
// for lines running left or up and for a line of a single point.
TEST_F(BaseDrawTest, SolidLinesIncludeBothEnds) {
    struct Case {
        int x1, y1, x2, y2;
        Pixels ink;
    };
    const Case cases[] = {
        {0, 0, 4, 0, {"0,0", "1,0", "2,0", "3,0", "4,0"}},
        {4, 1, 2, 1, {"2,1", "3,1", "4,1"}},
        {7, 5, 7, 3, {"7,3", "7,4", "7,5"}},
        {9, 9, 9, 9, {"9,9"}},
    };
    for (const Case& c : cases) {
        DupeTestCanvas_Fill(&canvas_, kWhite);
        EXPECT_EQ(1, BaseDrawLine_Pen(canvas_.dc, c.x1, c.y1, c.x2, c.y2, kRed));
        EXPECT_EQ(c.ink, Ink());
    }
}

TEST_F(BaseDrawTest, FourLinesArePixelExactAndOnlyStraight) {
    EXPECT_EQ(1, DrawFour_Line(canvas_.dc, 5, 9, 5, 2, kRed));
    // Rows 2 to 9 are 8 pixels, although the line is given from the bottom up.
    EXPECT_EQ(8, InkCount());
    EXPECT_EQ(kRed, GetPixel(canvas_.dc, 5, 2));
    EXPECT_EQ(kRed, GetPixel(canvas_.dc, 5, 9));
    // A slanted line is refused whole: the count stays at the 8 pixels of the line before.
    EXPECT_EQ(0, DrawFour_Line(canvas_.dc, 0, 0, 3, 3, kRed));
    EXPECT_EQ(8, InkCount());
    DupeTestCanvas_Fill(&canvas_, kWhite);
    EXPECT_EQ(1, DrawFour_Rect(canvas_.dc, 1, 1, 4, 3, kRed));
    // 4 x 3 is 12 pixels, less the 2 inside that stay white.
    EXPECT_EQ(10, InkCount());  // the outline of 4 x 3
    EXPECT_EQ(kWhite, GetPixel(canvas_.dc, 2, 2));
}

TEST_F(BaseDrawTest, ReversedOutlineIsAReportedFailure) {
    DogsDevFlags_TestSet(1);
    // The count is global, so it starts from zero here to show that this one call adds exactly one
    // failure.
    gFuncFailCount = 0;
    EXPECT_EQ(0, DrawFour_Rect(canvas_.dc, 1, 5, 4, 3, kRed));
    EXPECT_EQ(1u, gFuncFailCount);
    EXPECT_EQ(0, InkCount());
}

TEST_F(BaseDrawTest, DashesRepeatFromTheFirstPoint) {
    struct Case {
        int x2;
        Pixels ink;
    };
    // A dash of 3 and a gap of 2 repeat every 5 pixels, so dashes start at 0, 5 and 10. Ending at
    // 9 falls in a gap; ending at 10 shows the first pixel of a third dash, cut by the end of the
    // line.
    const Case cases[] = {
        {9, {"0,5", "1,5", "2,5", "5,5", "6,5", "7,5"}},
        {10, {"0,5", "1,5", "2,5", "5,5", "6,5", "7,5", "10,5"}},
    };
    for (const Case& c : cases) {
        DupeTestCanvas_Fill(&canvas_, kWhite);
        EXPECT_EQ(1, DrawDash_Line(canvas_.dc, 0, 5, c.x2, 5, 3, 2, kRed));
        EXPECT_EQ(c.ink, Ink());
    }
    DupeTestCanvas_Fill(&canvas_, kWhite);
    // The same rule downwards, with a dash of 2 and a gap of 3: rows 0 and 1, then 5 and 6.
    EXPECT_EQ(1, DrawDash_Line(canvas_.dc, 3, 0, 3, 6, 2, 3, kRed));
    EXPECT_EQ(Pixels({"3,0", "3,1", "3,5", "3,6"}), Ink());
}

// Both points must lie on one row or column in ascending order, and dash and gap must be above
// zero. Equal points pass and give one pixel.
TEST_F(BaseDrawTest, DashesRefuseDescendingPointsAndEmptyDashes) {
    EXPECT_EQ(0, DrawDash_Line(canvas_.dc, 9, 5, 0, 5, 3, 2, kRed));
    EXPECT_EQ(0, DrawDash_Line(canvas_.dc, 0, 5, 9, 5, 0, 2, kRed));
    EXPECT_EQ(0, DrawDash_Line(canvas_.dc, 0, 5, 9, 5, 3, 0, kRed));
    EXPECT_EQ(0, DrawDash_Line(canvas_.dc, 0, 0, 9, 5, 3, 2, kRed));
    EXPECT_EQ(0, InkCount());
    EXPECT_EQ(1, DrawDash_Line(canvas_.dc, 4, 4, 4, 4, 3, 2, kRed));
    EXPECT_EQ(Pixels({"4,4"}), Ink());
}

TEST_F(BaseDrawTest, BitmapPartsAreCutToTheBitmap) {
    HBITMAP bitmap = RedBitmap(100, 30);
    // (90, 0)-(120, 20) of a 100-pixel-wide bitmap: 10 columns of 21 rows.
    EXPECT_EQ(1, BaseDrawBmpPart_Out(canvas_.dc, bitmap, 5, 2, 90, 0, 120, 20));
    // Columns 90 to 99 are 10 wide and rows 0 to 20 are 21 high, so 210 pixels land on columns 5
    // to 14 and rows 2 to 22.
    EXPECT_EQ(210, InkCount());
    EXPECT_EQ(kRed, GetPixel(canvas_.dc, 14, 22));
    EXPECT_EQ(kWhite, GetPixel(canvas_.dc, 15, 2));
    DupeTestCanvas_Fill(&canvas_, kWhite);
    // Column 100 and row 30 are one past the last of the bitmap, so nothing is left to draw. A
    // negative start is refused as well, not moved to 0.
    EXPECT_EQ(0, BaseDrawBmpPart_Out(canvas_.dc, bitmap, 0, 0, 100, 0, 120, 20));
    EXPECT_EQ(0, BaseDrawBmpPart_Out(canvas_.dc, bitmap, 0, 0, 0, 30, 10, 40));
    EXPECT_EQ(0, BaseDrawBmpPartRop_Out(canvas_.dc, canvas_.dc, 0, 0, bitmap, -1, 0, 10, 10, SRCCOPY));
    EXPECT_EQ(0, DrawMemBmpPart_Copy(canvas_.dc, canvas_.dc, 0, 0, bitmap, 100, 0, 120, 20));
    EXPECT_EQ(0, InkCount());
    EXPECT_EQ(1, BaseDrawBmp_Out(canvas_.dc, bitmap, 0, 0));
    EXPECT_EQ(100 * 30, InkCount());
}

TEST_F(BaseDrawTest, RasterOperationsCombineWithTheDestination) {
    HBITMAP bitmap = RedBitmap(4, 4);
    DrawFourSolid_Bar(canvas_.dc, 0, 0, 3, 3, kBlue);
    // SRCPAINT joins source and destination with OR, so red over blue gives (255, 0, 255). The
    // plain copy after it replaces that with red.
    EXPECT_EQ(1, BaseDrawBmpRop_Out(canvas_.dc, canvas_.dc, 0, 0, bitmap, SRCPAINT));
    EXPECT_EQ(RGB(255, 0, 255), GetPixel(canvas_.dc, 3, 3));
    EXPECT_EQ(1, BaseDrawMemBmp_Show(canvas_.dc, canvas_.dc, 0, 0, bitmap));
    EXPECT_EQ(kRed, GetPixel(canvas_.dc, 3, 3));
}

TEST_F(BaseDrawTest, MemoryPartGivesTheRowBelowWhatWasDrawn) {
    HBITMAP bitmap = RedBitmap(20, 30);
    HDC memory = CreateCompatibleDC(canvas_.dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT extent = {0, 0, 20, 30};
    int nextY = -1;
    // Rows 25 to 34 asked, 25 to 29 there.
    EXPECT_EQ(1, BaseDrawMemBmp_Out(canvas_.dc, memory, 0, 10, 0, 25, 19, 34, &extent, &nextY));
    // Five rows drawn from y 10 fill rows 10 to 14, so the next free row is 15; 20 columns of 5
    // rows make 100 pixels.
    EXPECT_EQ(15, nextY);
    EXPECT_EQ(100, InkCount());
    // Column 20 already lies outside the extent, whose right edge is exclusive. Nothing is drawn,
    // and the next row stays at the start, 10.
    EXPECT_EQ(0, BaseDrawMemBmp_Out(canvas_.dc, memory, 0, 10, 20, 0, 25, 5, &extent, &nextY));
    EXPECT_EQ(10, nextY);
    EXPECT_EQ(0, BaseDrawMemBmp_Out(canvas_.dc, memory, 0, 10, 0, 30, 5, 35, &extent, &nextY));
    // The bitmap has to be out of the DC before TearDown can delete it.
    SelectObject(memory, old);
    DeleteDC(memory);
}

TEST_F(BaseDrawTest, MissingResourcesAndFilesDrawNothing) {
    // A value other than null shows that a failed load itself clears the handle. It is never used
    // as a bitmap.
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(1);
    EXPECT_EQ(0, BaseLoad_Bitmap(9999, &bitmap));
    EXPECT_EQ(nullptr, bitmap);
    HCURSOR cursor = reinterpret_cast<HCURSOR>(1);
    EXPECT_EQ(0, BaseLoad_Cursor(9999, &cursor));
    EXPECT_EQ(nullptr, cursor);
    EXPECT_EQ(0, BaseDrawBmpFile_Out(canvas_.dc, "\\tmp\\no-such-folder\\cover.bmp", 0, 0));
    EXPECT_EQ(0, InkCount());
}
