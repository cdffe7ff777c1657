// The program's art as built into the executable: bitmaps 130 and 141 have
// their sizes, the sheet repeats the home page where the frame expects it,
// the sprites the frame cuts are drawn (no blank cell, looks that differ),
// and both pictures are saved for a person to look at
// (samples/bitmap130.png and samples/bitmap141.png in the build folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "library/gnaw_opus.h"
#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "platform/win_res.h"
#include "platform/win_window.h"
#include "resources/resources.h"

namespace {

LRESULT ArtSample_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

struct Picture {
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    int width = 0, height = 0;
};

class ArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        Resources_Install();
        Load(130, &home_);
        Load(141, &sheet_);
    }
    void TearDown() override {
        for (Picture* p : {&home_, &sheet_}) {
            if (p->dc) DeleteDC(p->dc);
            if (p->bitmap) DeleteObject(p->bitmap);
        }
    }
    static void Load(int id, Picture* p) {
        p->bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
        ASSERT_NE(p->bitmap, nullptr) << id;
        BITMAP info = {};
        GetObjectA(p->bitmap, sizeof info, &info);
        p->width = info.bmWidth;
        p->height = info.bmHeight;
        p->dc = CreateCompatibleDC(nullptr);
        SelectObject(p->dc, p->bitmap);
    }
    // Distinct colours in an inclusive rectangle of the sheet.
    int Colours(int left, int top, int right, int bottom) const {
        COLORREF first = GetPixel(sheet_.dc, left, top);
        int other = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) other += GetPixel(sheet_.dc, x, y) != first;
        return other;
    }
    bool SameAsSheet(int left, int top, int right, int bottom, int dx, int dy) const {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (GetPixel(sheet_.dc, x, y) != GetPixel(sheet_.dc, x + dx, y + dy)) return false;
        return true;
    }
    Picture home_, sheet_;
};

}  // namespace

TEST_F(ArtTest, PicturesHaveTheSizesTheFrameCopiesFrom) {
    EXPECT_EQ(home_.width, 800);
    EXPECT_EQ(home_.height, 600);
    EXPECT_EQ(sheet_.width, 1215);
    EXPECT_EQ(sheet_.height, 2219);
}

// The title pieces stand in for the home page over the screens' own
// backgrounds, so they must be the home page's pixels exactly.
TEST_F(ArtTest, TitlePiecesRepeatTheHomePage) {
    struct Piece {
        int left, top, right, bottom, atX, atY;
    };
    for (const Piece& p : {Piece{818, 35, 1058, 49, 29, 4}, Piece{1164, 35, 1212, 61, 41, 59},
                           Piece{1139, 62, 1212, 85, 16, 86}}) {
        int differ = 0;
        for (int y = p.top; y <= p.bottom; ++y)
            for (int x = p.left; x <= p.right; ++x)
                differ += GetPixel(sheet_.dc, x, y) != GetPixel(home_.dc, p.atX + x - p.left, p.atY + y - p.top);
        EXPECT_EQ(differ, 0) << p.left << "," << p.top;
    }
}

// Each look the frame, the login window, the report card and the entry
// dialog cut out holds a drawing, and a state's look differs from the
// normal one (a press or a disabled button must show).
TEST_F(ArtTest, EverySpriteLookIsDrawnAndLooksDiffer) {
    struct Look {
        const char* what;
        int left, top, right, bottom, dx, dy;  // normal look and the offset of another
    };
    const Look looks[] = {
        {"menu hover", 2, 2, 93, 41, 93, 0},          {"menu held", 2, 44, 93, 83, 186, 0},
        {"menu current", 2, 86, 93, 125, 279, 0},     {"menu disabled", 2, 170, 93, 209, 372, 0},
        {"exit held", 467, 2, 537, 34, 72, 0},        {"exit disabled", 467, 2, 537, 34, 144, 0},
        {"OK default", 467, 36, 538, 63, 0, 29},      {"Cancel pressed", 540, 36, 611, 63, 0, 58},
        {"close held", 274, 436, 290, 452, 0, 18},    {"help held", 292, 436, 303, 448, 0, 14},
        {"buy disabled", 344, 436, 355, 448, 0, 28},  {"logo moves", 818, 2, 849, 33, 33, 0},
        {"mark failed", 649, 311, 653, 319, 0, 10},   {"login Enter pressed", 355, 211, 409, 235, 0, 26},
        {"next user off", 486, 199, 503, 213, 0, 32}, {"login state", 505, 225, 529, 234, 0, 11},
        {"card close hover", 35, 404, 51, 419, 18, 0}, {"card open pressed", 35, 421, 51, 436, 36, 0},
        {"results disabled", 2, 404, 33, 416, 0, 42}, {"star half", 79, 438, 88, 449, 0, 13},
        {"digit 7 vs 8", 361, 373, 373, 392, 14, 0},  {"covers differ", 2, 478, 101, 621, 102, 0},
    };
    for (const Look& l : looks) {
        EXPECT_GT(Colours(l.left, l.top, l.right, l.bottom), 0) << l.what;
        EXPECT_FALSE(SameAsSheet(l.left, l.top, l.right, l.bottom, l.dx, l.dy)) << l.what;
    }
    // Faces of the small windows and the open and closed report card.
    EXPECT_GT(Colours(417, 325, 646, 492), 0);
    EXPECT_GT(Colours(2, 211, 262, 285), 0);
    EXPECT_GT(Colours(2, 286, 261, 381), 0);
    EXPECT_GT(Colours(2, 383, 87, 402), 0);
}

// The places the program draws on and clears by copying the home page
// back must be plain, or a restore would leave art half cleared: the
// report card and its tab, the start-up marks, the hint and the titles.
// The catalogue's cover of the demo course's volume and its default cover
// are real pictures, and not the same one.
TEST_F(ArtTest, CataloguedCoversAreDrawnWhereTheCatalogueSays) {
    InclusiveRect course = {}, other = {};
    ASSERT_TRUE(GnawOpusFaceRect_Take(&course, 101));
    GnawOpusFaceRect_Take(&other, 555);
    for (const InclusiveRect& r : {course, other}) {
        EXPECT_EQ(r.right - r.left, 99);
        EXPECT_EQ(r.bottom - r.top, 143);
        EXPECT_GT(Colours(r.left, r.top, r.right, r.bottom), 100 * 144 / 4);
    }
    EXPECT_FALSE(SameAsSheet(course.left, course.top, course.right, course.bottom, other.left - course.left,
                             other.top - course.top));
}

TEST_F(ArtTest, HomePageKeepsThePlacesTheProgramDrawsOnPlain) {
    struct Area {
        int left, top, right, bottom;
    };
    for (const Area& a : {Area{524, 392, 783, 500}, Area{709, 565, 790, 574}, Area{109, 578, 657, 595},
                          Area{379, 208, 620, 268}}) {
        COLORREF first = GetPixel(home_.dc, a.left, a.top);
        int other = 0;
        for (int y = a.top; y <= a.bottom; ++y)
            for (int x = a.left; x <= a.right; ++x) other += GetPixel(home_.dc, x, y) != first;
        EXPECT_EQ(other, 0) << a.left << "," << a.top;
    }
}

// The home page shows nothing that looks like a control and does nothing:
// below the tips card, left of the report card, only paper.
TEST_F(ArtTest, HomePageHasNoTilesThatDoNothing) {
    COLORREF paper = GetPixel(home_.dc, 105, 385);
    int other = 0;
    for (int y = 385; y <= 560; ++y)
        for (int x = 105; x <= 515; ++x) other += GetPixel(home_.dc, x, y) != paper;
    EXPECT_EQ(other, 0);
}

// An empty diligence star keeps an outline that shows on the white panel.
TEST_F(ArtTest, EmptyStarsShowOnTheWhitePanel) {
    for (int i = 0; i < 5; ++i) {
        int darkest = 255;
        for (int y = 464; y <= 475; ++y)
            for (int x = 35 + 11 * i; x <= 44 + 11 * i; ++x) {
                COLORREF c = GetPixel(sheet_.dc, x, y);
                darkest = std::min(darkest, (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3);
            }
        EXPECT_LE(darkest, 170) << "star " << i;
    }
}

TEST_F(ArtTest, PicturesAreSavedForAPersonToLookAt) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ArtSample_Proc;
    wc.lpszClassName = "ArtSample";
    RegisterClassExA(&wc);
    std::filesystem::create_directories(QIV_SAMPLE_DIR);
    for (const Picture* p : {&home_, &sheet_}) {
        HWND wnd = CreateWindowExA(0, "ArtSample", "ArtSample", WS_POPUP, 0, 0, p->width, p->height, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(wnd, nullptr);
        HDC dc = GetDC(wnd);
        BitBlt(dc, 0, 0, p->width, p->height, p->dc, 0, 0, SRCCOPY);
        ReleaseDC(wnd, dc);
        std::string path = std::string(QIV_SAMPLE_DIR) + (p == &home_ ? "/bitmap130.png" : "/bitmap141.png");
        EXPECT_TRUE(PlatHeadless_SavePng(wnd, path.c_str()));
        EXPECT_EQ(PlatHeadless_Pixel(wnd, p->width - 1, p->height - 1), GetPixel(p->dc, p->width - 1, p->height - 1));
        DestroyWindow(wnd);
    }
    UnregisterClassA("ArtSample", nullptr);
}
