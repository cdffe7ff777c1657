// Drawing read back pixel by pixel: lines, rectangles, fills, block copies
// and their clipping, memory DCs, painting cut to the update region, child
// windows, the screen DC, and presents.
#include "tests/platform/window_test_log.h"

// The tests draw with GDI calls on a white 100 by 80 popup and compare the resulting pixels, read
// through a DC with GetPixel or from a window with PlatHeadless_Pixel. Drawing holds the popup and
// its DC for the length of a test, and MemoryDrawing adds a patterned bitmap in a memory DC as a
// source for copies. Row and Column turn a run of pixels into text, so a failed comparison shows
// the shape. Painting tests invalidate first and then call PlatHeadless_Pump or UpdateWindow;
// present counts are compared with a count taken earlier in the same test.
static const COLORREF kRed = RGB(255, 0, 0);
static const COLORREF kBlue = RGB(0, 0, 255);
static const COLORREF kWhite = RGB(255, 255, 255);

class Drawing : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        wnd_ = Popup_Make(0, 0, 100, 80);
        dc_ = GetDC(wnd_);
        // The '.' and kWhite expectations rest on this fill. It also leaves the window with
        // drawing not yet presented, which DrawingEndsPresentOnlyWhatChanged counts.
        Fill(dc_, 0, 0, 100, 80, kWhite);
    }
    void TearDown() override {
        ReleaseDC(wnd_, dc_);
        HeadlessTest::TearDown();
    }
    // Right and bottom are left out: Fill(dc, 2, 2, 5, 4, c) sets x 2..4 and y 2..3. The brush is
    // passed to FillRect and not selected into the DC, so it can be deleted at once.
    static void Fill(HDC dc, int l, int t, int r, int b, COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        RECT rect = {l, t, r, b};
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    // One row of the window as text: '#' where the pixel is `ink`, '.' elsewhere.
    std::string Row(int y, int x0, int x1, COLORREF ink) {
        std::string out;
        // Both ends are included, so x0 = 0 and x1 = 5 give six characters. The pixel is read by
        // window coordinates, which a viewport origin set on dc_ does not shift.
        for (int x = x0; x <= x1; ++x) out += PlatHeadless_Pixel(wnd_, x, y) == ink ? '#' : '.';
        return out;
    }
    std::string Column(int x, int y0, int y1, COLORREF ink) {
        std::string out;
        for (int y = y0; y <= y1; ++y) out += PlatHeadless_Pixel(wnd_, x, y) == ink ? '#' : '.';
        return out;
    }
    HWND wnd_ = nullptr;
    HDC dc_ = nullptr;
};

TEST_F(Drawing, LinesLeaveOutTheirEndPoint) {
    struct Case {
        int x0, y0, x1, y1;
        std::vector<POINT> set;
        POINT unset;
    };
    // The second case runs from right to left and leaves out x = 0, not x = 4: what is dropped is
    // the end point, not the larger coordinate. The last case ends where it starts and so sets
    // nothing.
    const Case cases[] = {
        {0, 2, 4, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}, {4, 2}},
        {4, 3, 0, 3, {{4, 3}, {3, 3}, {2, 3}, {1, 3}}, {0, 3}},
        {6, 0, 6, 3, {{6, 0}, {6, 1}, {6, 2}}, {6, 3}},
        {10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}}, {13, 13}},
        {20, 20, 20, 20, {}, {20, 20}},
    };
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ old = SelectObject(dc_, pen);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
        MoveToEx(dc_, c.x0, c.y0, nullptr);
        LineTo(dc_, c.x1, c.y1);
        for (POINT p : c.set) EXPECT_EQ(GetPixel(dc_, p.x, p.y), kRed) << p.x << "," << p.y;
        EXPECT_EQ(GetPixel(dc_, c.unset.x, c.unset.y), kWhite);
    }
    // The row is read only up to x = 5 because the vertical line of the third case has set (6, 2).
    EXPECT_EQ(Row(2, 0, 5, kRed), "####..");
    // The old pen goes back first, so that the new one is no longer selected when it is deleted.
    SelectObject(dc_, old);
    DeleteObject(pen);
}

TEST_F(Drawing, DashedPensLeaveGaps) {
    HPEN pen = CreatePen(PS_DOT, 1, kRed);
    HGDIOBJ old = SelectObject(dc_, pen);
    MoveToEx(dc_, 0, 5, nullptr);
    LineTo(dc_, 13, 5);
    // The pattern is three pixels on and three off: 0..2, 6..8, then 12 begins the third dash.
    // Pixel 13 is the line's end point and would stay white with a solid pen too.
    EXPECT_EQ(Row(5, 0, 13, kRed), "###...###...#.");
    SelectObject(dc_, old);
    DeleteObject(pen);
}

TEST_F(Drawing, RectangleFramesWithThePenAndFillsWithTheBrush) {
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kBlue);
    HGDIOBJ oldPen = SelectObject(dc_, pen), oldBrush = SelectObject(dc_, brush);
    // The frame takes x 2..6 and y 2..5, which leaves x 3..5 and y 3..4 to the brush.
    Rectangle(dc_, 2, 2, 7, 6);
    EXPECT_EQ(Row(1, 1, 7, kRed), ".......");
    EXPECT_EQ(Row(2, 1, 7, kRed), ".#####.");
    EXPECT_EQ(Row(3, 1, 7, kRed), ".#...#.");
    EXPECT_EQ(Row(3, 1, 7, kBlue), "..###..");
    EXPECT_EQ(Row(5, 1, 7, kRed), ".#####.");
    EXPECT_EQ(Row(6, 1, 7, kRed), ".......");
    // A one-pixel rectangle is one pixel of frame.
    Rectangle(dc_, 20, 20, 21, 21);
    EXPECT_EQ(Row(20, 19, 21, kRed), ".#.");
    EXPECT_EQ(Column(20, 19, 21, kRed), ".#.");
    // Without a pen the fill stops short of the right and bottom edge.
    SelectObject(dc_, GetStockObject(NULL_PEN));
    // With a pen this box would cover x 30..33 and y 30..32; without one the brush fills only x
    // 30..32 and y 30..31, one pixel less each way.
    Rectangle(dc_, 30, 30, 34, 33);
    EXPECT_EQ(Row(30, 29, 34, kBlue), ".###..");
    EXPECT_EQ(Column(30, 29, 33, kBlue), ".##..");
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST_F(Drawing, FillRectAndFrameRectStopBeforeRightAndBottom) {
    Fill(dc_, 2, 2, 5, 4, kBlue);
    EXPECT_EQ(Row(2, 1, 5, kBlue), ".###.");
    EXPECT_EQ(Column(2, 1, 4, kBlue), ".##.");
    // The frame covers x 10..13 and y 10..12 and is one pixel thick, so row 11 is the only one
    // with an unpainted inside.
    RECT frame = {10, 10, 14, 13};
    HBRUSH red = CreateSolidBrush(kRed);
    FrameRect(dc_, &frame, red);
    DeleteObject(red);
    EXPECT_EQ(Row(10, 9, 14, kRed), ".####.");
    EXPECT_EQ(Row(11, 9, 14, kRed), ".#..#.");
    EXPECT_EQ(Row(12, 9, 14, kRed), ".####.");
    // A class-style brush: a system colour index + 1.
    RECT r = {40, 40, 41, 41};
    FillRect(dc_, &r, (HBRUSH)(uintptr_t)(COLOR_INACTIVECAPTION + 1));
    EXPECT_EQ(GetPixel(dc_, 40, 40), GetSysColor(COLOR_INACTIVECAPTION));
}

TEST_F(Drawing, PixelsOutsideTheClipAreInvalid) {
    EXPECT_EQ(SetPixel(dc_, 99, 79, kRed), kRed);
    EXPECT_EQ(GetPixel(dc_, 99, 79), kRed);
    // Each point lies one pixel beyond a different side: right, bottom, left, top.
    for (POINT p : {POINT{100, 0}, POINT{0, 80}, POINT{-1, 5}, POINT{5, -1}}) {
        EXPECT_EQ(SetPixel(dc_, p.x, p.y, kRed), CLR_INVALID);
        EXPECT_EQ(GetPixel(dc_, p.x, p.y), CLR_INVALID);
    }
}

// A memory DC holding a 20 by 20 bitmap whose pixel (x, y) is RGB(x, y, 7).
class MemoryDrawing : public Drawing {
protected:
    void SetUp() override {
        Drawing::SetUp();
        mem_ = CreateCompatibleDC(dc_);
        // Made from the window's DC, not from mem_: in Win32 a new memory DC holds a monochrome
        // bitmap, and a bitmap compatible with it would be monochrome too.
        bmp_ = CreateCompatibleBitmap(dc_, 20, 20);
        oldBmp_ = SelectObject(mem_, bmp_);
        // Red holds x and green holds y, so a copied pixel tells which source pixel it came from.
        // The constant blue of 7 keeps even pixel (0, 0) apart from black.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) SetPixel(mem_, x, y, RGB(x, y, 7));
    }
    void TearDown() override {
        // The bitmap must leave the DC before it is deleted: DeleteObject refuses one that is
        // still selected.
        SelectObject(mem_, oldBmp_);
        DeleteDC(mem_);
        DeleteObject(bmp_);
        Drawing::TearDown();
    }
    HDC mem_ = nullptr;
    HBITMAP bmp_ = nullptr;
    HGDIOBJ oldBmp_ = nullptr;
};

TEST_F(MemoryDrawing, TheSelectedBitmapKeepsWhatWasDrawn) {
    EXPECT_EQ(GetPixel(mem_, 19, 3), RGB(19, 3, 7));
    EXPECT_EQ(GetPixel(mem_, 20, 3), CLR_INVALID);
    EXPECT_EQ(GetCurrentBitmap(mem_), bmp_);
    BITMAP bm;
    ASSERT_EQ(GetObjectA(bmp_, sizeof bm, &bm), (int)sizeof bm);
    EXPECT_EQ(bm.bmWidth, 20);
    EXPECT_EQ(bm.bmHeight, 20);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // One DC at a time, and not deleted while selected.
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, bmp_), nullptr);
    // Unlike a pen, whose deletion while selected succeeds and is put off, a selected bitmap is
    // refused and stays usable for the fixture's TearDown.
    EXPECT_FALSE(DeleteObject(bmp_));
    DeleteDC(other);
}

TEST_F(MemoryDrawing, BitBltIsClippedAtTheSurfaceEdges) {
    struct Case {
        const char* what;
        int x, y, sx, sy;
        POINT dest;  // a destination pixel that must hold source pixel `src`
        POINT src;
        POINT untouched;
    };
    // The source pixel is the destination less the block's origin plus the source origin. At 90,
    // pixel 99 takes source 9; at -5, pixel 0 takes source 5, and the block ends at 14. In the
    // last case source 19 lands on 44, and 45 would need source column 20, which does not exist,
    // so it stays white.
    const Case cases[] = {
        {"over the right and bottom edge", 90, 70, 0, 0, {99, 79}, {9, 9}, {89, 69}},
        {"over the left and top edge", -5, -5, 0, 0, {0, 0}, {5, 5}, {15, 15}},
        {"source part past the bitmap", 40, 40, 15, 15, {44, 44}, {19, 19}, {45, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(dc_, 0, 0, 100, 80, kWhite);
        EXPECT_TRUE(BitBlt(dc_, c.x, c.y, 20, 20, mem_, c.sx, c.sy, SRCCOPY));
        EXPECT_EQ(PlatHeadless_Pixel(wnd_, c.dest.x, c.dest.y), RGB(c.src.x, c.src.y, 7));
        EXPECT_EQ(PlatHeadless_Pixel(wnd_, c.untouched.x, c.untouched.y), kWhite);
    }
}

TEST_F(MemoryDrawing, RasterOperationsCombineSourceAndDestination) {
    struct Case {
        DWORD rop;
        COLORREF dest;
        COLORREF expected;  // at source pixel (3, 5), RGB(3, 5, 7)
    };
    // Each channel is combined by itself. SRCPAINT gives 3 | 8 = 11 for red, SRCAND gives 5 & 4 =
    // 4 for green, and NOTSRCCOPY gives 255 - 3 = 252 for red.
    const Case cases[] = {
        {SRCCOPY, kWhite, RGB(3, 5, 7)},           {SRCPAINT, RGB(8, 0, 0), RGB(11, 5, 7)},
        {SRCAND, RGB(1, 4, 255), RGB(1, 4, 7)},    {SRCINVERT, RGB(3, 5, 7), RGB(0, 0, 0)},
        {NOTSRCCOPY, kWhite, RGB(252, 250, 248)},  {BLACKNESS, kWhite, RGB(0, 0, 0)},
        {WHITENESS, RGB(1, 2, 3), kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.rop);
        SetPixel(dc_, 0, 0, c.dest);
        // These two operations use no source, so they must work with a null source DC.
        HDC src = c.rop == BLACKNESS || c.rop == WHITENESS ? nullptr : mem_;
        EXPECT_TRUE(BitBlt(dc_, 0, 0, 1, 1, src, 3, 5, c.rop));
        EXPECT_EQ(GetPixel(dc_, 0, 0), c.expected);
    }
    EXPECT_FALSE(BitBlt(dc_, 0, 0, 1, 1, mem_, 0, 0, 0x00AA0029u));  // an operation the layer lacks
}

TEST_F(MemoryDrawing, ACopyWithinOneSurfaceMayOverlap) {
    BitBlt(dc_, 0, 0, 20, 20, mem_, 0, 0, SRCCOPY);
    // A plain left to right copy in place would read pixels it had just overwritten and spread
    // pixel 0 along the row.
    BitBlt(dc_, 1, 0, 19, 1, dc_, 0, 0, SRCCOPY);  // the first row right by one
    for (int x = 1; x < 20; ++x) EXPECT_EQ(GetPixel(dc_, x, 0), RGB(x - 1, 0, 7)) << x;
    // The same hazard downwards: copying from the top in place would repeat row 2 in all the rows
    // below it.
    BitBlt(dc_, 0, 3, 20, 16, dc_, 0, 2, SRCCOPY);  // rows 2..17 down by one
    for (int y = 3; y < 19; ++y) EXPECT_EQ(GetPixel(dc_, 5, y), RGB(5, y - 1, 7)) << y;
}

TEST_F(MemoryDrawing, StretchBltSamplesTheNearestPixel) {
    // Both directions double, so destination (39, 9) samples source (19, 4), and (1, 1) still
    // samples (0, 0).
    StretchBlt(dc_, 0, 0, 40, 10, mem_, 0, 0, 20, 5, SRCCOPY);
    EXPECT_EQ(GetPixel(dc_, 0, 0), RGB(0, 0, 7));
    EXPECT_EQ(GetPixel(dc_, 1, 1), RGB(0, 0, 7));
    EXPECT_EQ(GetPixel(dc_, 39, 9), RGB(19, 4, 7));
    EXPECT_EQ(GetPixel(dc_, 40, 9), kWhite);
    // A negative destination width mirrors.
    StretchBlt(dc_, 19, 20, -20, 1, mem_, 0, 0, 20, 1, SRCCOPY);
    EXPECT_EQ(GetPixel(dc_, 19, 20), RGB(0, 0, 7));
    EXPECT_EQ(GetPixel(dc_, 0, 20), RGB(19, 0, 7));
}

TEST_F(Drawing, PaintingIsCutToTheUpdateRegion) {
    RECT a = {10, 10, 20, 20}, b = {40, 10, 50, 20};
    RECT seen = {};
    gTestHook = [&](HWND w, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg != WM_PAINT) return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        seen = ps.rcPaint;
        Fill(dc, 0, 0, 100, 80, kBlue);  // the whole window, as the program paints
        EndPaint(w, &ps);
        return true;
    };
    InvalidateRect(wnd_, &a, FALSE);
    InvalidateRect(wnd_, &b, FALSE);
    PlatHeadless_Pump();
    // The handler fills the whole window, yet only the two invalid squares change, and the gap at
    // x 20..39 between them stays white.
    EXPECT_EQ(Row(15, 9, 50, kBlue), ".##########....................##########.");
    EXPECT_EQ(Column(15, 9, 20, kBlue), ".##########.");
    // rcPaint is one rectangle around both squares, so it runs from 10 to 50 and takes in the gap
    // that the clipping protects.
    EXPECT_EQ(seen.left, 10);
    EXPECT_EQ(seen.right, 50);
    RECT left;
    // BeginPaint has validated the region, so nothing is left to update.
    EXPECT_FALSE(GetUpdateRect(wnd_, &left, FALSE));
}

TEST_F(Drawing, EraseFillsWithTheClassBackground) {
    ASSERT_TRUE(TestClass_Register("GreyWindow", 0, (HBRUSH)(uintptr_t)(COLOR_INACTIVECAPTION + 1)));
    HWND grey = Popup_Make(200, 0, 10, 10, "GreyWindow");
    InvalidateRect(grey, nullptr, TRUE);
    PlatHeadless_Pump();
    EXPECT_EQ(PlatHeadless_Pixel(grey, 5, 5), GetSysColor(COLOR_INACTIVECAPTION));
}

TEST_F(Drawing, AChildDrawsIntoItsPlaceOnlyAndRepaintsWithItsParent) {
    HWND child = CreateWindowExA(0, "TestWindow", "c", WS_CHILD | WS_VISIBLE, 10, 20, 30, 25, wnd_, nullptr,
                                 nullptr, nullptr);
    PlatHeadless_Pump();
    HDC cdc = GetDC(child);
    // The fill reaches past the child on every side, but only its own area, x 10..39 and y 20..44
    // of the parent, may turn red.
    Fill(cdc, -50, -50, 500, 500, kRed);
    ReleaseDC(child, cdc);
    EXPECT_EQ(Row(20, 9, 40, kRed), ".##############################.");
    EXPECT_EQ(Column(10, 19, 45, kRed), ".#########################.");
    EXPECT_EQ(PlatHeadless_Pixel(child, 0, 0), kRed);
    // The parent's invalid part over the child is the child's too, and the
    // child paints after its parent.
    gTestLog.clear();
    // This meets the child in x 10..14 and y 20..24, enough for both windows to be due a WM_PAINT.
    RECT r = {0, 0, 15, 25};
    InvalidateRect(wnd_, &r, FALSE);
    PlatHeadless_Pump();
    std::vector<HWND> painted;
    for (const LoggedMessage& m : gTestLog) {
        if (m.msg == WM_PAINT) painted.push_back(m.wnd);
    }
    EXPECT_EQ(painted, (std::vector<HWND>{wnd_, child}));
}

TEST_F(Drawing, TheScreenLandsOnTheTopmostWindowAtEachPlace) {
    HWND above = Popup_Make(50, 0, 100, 80);
    HDC adc = GetDC(above);
    Fill(adc, 0, 0, 100, 80, kWhite);
    ReleaseDC(above, adc);
    HDC screen = GetDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ old = SelectObject(screen, pen);
    MoveToEx(screen, 40, 30, nullptr);
    // The line sets x 40..59. The upper window starts at x = 50, so 40..49 land on the lower
    // window and 50..59 become pixels 0..9 of the upper one.
    LineTo(screen, 60, 30);
    SelectObject(screen, old);
    DeleteObject(pen);
    // Counted after the drawing but before the release, which then adds two presents: the line
    // touched two windows.
    int before = PlatHeadless_PresentCount(nullptr);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(Row(30, 39, 51, kRed), ".##########..");  // the window below, up to where the other covers it
    EXPECT_EQ(PlatHeadless_Pixel(above, 0, 30), kRed);
    EXPECT_EQ(PlatHeadless_Pixel(above, 9, 30), kRed);
    EXPECT_EQ(PlatHeadless_Pixel(above, 10, 30), kWhite);
    EXPECT_EQ(PlatHeadless_PresentCount(nullptr), before + 2);
}

TEST_F(Drawing, DrawingEndsPresentOnlyWhatChanged) {
    int start = PlatHeadless_PresentCount(wnd_);
    HDC dc = GetDC(wnd_);
    ReleaseDC(wnd_, dc);
    EXPECT_EQ(PlatHeadless_PresentCount(wnd_), start + 1);  // the fixture's fill was still unshown
    dc = GetDC(wnd_);
    ReleaseDC(wnd_, dc);
    EXPECT_EQ(PlatHeadless_PresentCount(wnd_), start + 1);
    InvalidateRect(wnd_, nullptr, TRUE);
    UpdateWindow(wnd_);  // the default procedure paints; EndPaint presents
    EXPECT_EQ(PlatHeadless_PresentCount(wnd_), start + 1);  // nothing drawn: no background
    dc = GetDC(wnd_);
    SetPixel(dc, 1, 1, kRed);
    // The count rises although dc is still held: the drawn pixel need not wait for ReleaseDC to be
    // presented.
    UpdateWindow(wnd_);
    EXPECT_EQ(PlatHeadless_PresentCount(wnd_), start + 2);
    ReleaseDC(wnd_, dc);
}

TEST_F(Drawing, AViewportOriginMovesTheDrawing) {
    POINT old;
    SetViewportOrgEx(dc_, 10, 5, &old);
    SetPixel(dc_, 1, 1, kRed);
    EXPECT_EQ(PlatHeadless_Pixel(wnd_, 11, 6), kRed);
    RECT box;
    EXPECT_EQ(GetClipBox(dc_, &box), SIMPLEREGION);
    // The clip box is in logical coordinates: with the origin moved by 10, the window's 0..100
    // reads as -10..90.
    EXPECT_EQ(box.left, -10);
    EXPECT_EQ(box.right, 90);
}

TEST_F(Drawing, AStalePenDrawsUntilItIsReplaced) {
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ old = SelectObject(dc_, pen);
    EXPECT_TRUE(DeleteObject(pen));  // still selected: kept until let go
    MoveToEx(dc_, 0, 0, nullptr);
    LineTo(dc_, 3, 0);
    EXPECT_EQ(Row(0, 0, 3, kRed), "###.");
    // Letting go of the pen completes the delete asked for earlier, so its handle can no longer be
    // selected.
    SelectObject(dc_, old);
    EXPECT_EQ(SelectObject(dc_, pen), nullptr);  // gone now
}
