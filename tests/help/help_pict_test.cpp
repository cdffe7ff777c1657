// The executable's bitmap 158: the captures of the program's screens in
// their screenshot cells, everything else as the tools' bitmap draws it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi_core.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "platform/win_res.h"
#include "resources/resources.h"

extern const PlatResource gHelpPictTable[];
extern const int gHelpPictCount;

namespace {

constexpr int kWidth = 1259, kHeight = 2037, kCellWidth = 312, kCellHeight = 225;

struct Picture {
    std::vector<COLORREF> pixels;
    int width = 0, height = 0;
    COLORREF At(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

Picture Picture_Read(const BYTE* data, DWORD size) {
    Picture picture;
    HBITMAP bitmap = PlatBmp_Decode(data, size);
    if (bitmap == nullptr) return picture;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    picture.width = info.bmWidth, picture.height = info.bmHeight;
    for (int y = 0; y < picture.height; y++)
        for (int x = 0; x < picture.width; x++) picture.pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return picture;
}

// The cells that hold a capture; both home-page cells show the same one.
struct CaptureCell {
    int left, top;
    const char* capture;
};
const CaptureCell kCaptureCells[] = {
    {2, 228, "home"},    {316, 228, "course"},   {2, 454, "dictation"},
    {316, 906, "reading"}, {316, 1358, "summary"}, {944, 1584, "home"},
};

bool InCapture(int x, int y) {
    for (const CaptureCell& cell : kCaptureCells)
        if (x >= cell.left && x < cell.left + kCellWidth && y >= cell.top && y < cell.top + kCellHeight) return true;
    return false;
}

class HelpPictTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        Resources_Install();
        DWORD size = 0;
        const BYTE* sketched = PlatResource_Find(RT_BITMAP, MAKEINTRESOURCEA(158), &size);
        ASSERT_NE(sketched, nullptr);
        sketched_ = Picture_Read(sketched, size);
        ASSERT_EQ(gHelpPictCount, 1);
        ASSERT_EQ(gHelpPictTable[0].id, 158);
        shown_ = Picture_Read(gHelpPictTable[0].data, gHelpPictTable[0].size);
    }
    Picture sketched_, shown_;
};

TEST_F(HelpPictTest, OnlyTheCaptureCellsDifferFromTheSketchedBitmap) {
    ASSERT_EQ(shown_.width, kWidth);
    ASSERT_EQ(shown_.height, kHeight);
    ASSERT_EQ(sketched_.width, kWidth);
    ASSERT_EQ(sketched_.height, kHeight);
    int outside = 0;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
            if (!InCapture(x, y) && shown_.At(x, y) != sketched_.At(x, y)) outside++;
    EXPECT_EQ(outside, 0);
    for (const CaptureCell& cell : kCaptureCells) {
        int differ = 0;
        for (int y = cell.top; y < cell.top + kCellHeight; y++)
            for (int x = cell.left; x < cell.left + kCellWidth; x++) differ += shown_.At(x, y) != sketched_.At(x, y);
        // A capture, not the sketch nor an empty cell.
        EXPECT_GT(differ, kCellWidth * kCellHeight / 3) << cell.capture << " at " << cell.left << "," << cell.top;
        // The callout dots stay where the side notes are.
        for (int dot : {10, 82, 154})
            EXPECT_EQ(shown_.At(cell.left + 306, cell.top + dot), sketched_.At(cell.left + 306, cell.top + dot))
                << cell.capture << " dot at " << dot;
    }
}

TEST_F(HelpPictTest, EachCellShowsItsOwnScreen) {
    auto same = [&](const CaptureCell& a, const CaptureCell& b) {
        for (int y = 0; y < kCellHeight; y++)
            for (int x = 0; x < kCellWidth; x++)
                if (shown_.At(a.left + x, a.top + y) != shown_.At(b.left + x, b.top + y)) return false;
        return true;
    };
    for (const CaptureCell& a : kCaptureCells)
        for (const CaptureCell& b : kCaptureCells) {
            if (&a >= &b) continue;
            EXPECT_EQ(same(a, b), std::string(a.capture) == b.capture) << a.capture << " / " << b.capture;
        }
}

}  // namespace
