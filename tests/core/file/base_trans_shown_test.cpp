// What the windows show while a store waits on the disk: the pixels drawn
// before a commit are presented by its first sync, whatever device context
// drew them and whether it is still held; what is drawn after the commit
// waits for its own end of drawing. A file put in place whole, renamed or
// deleted presents them before its first sync too.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/file/base_file.h"
#include "core/file/file_text.h"
#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "tests/core/fixture.h"
#include "tests/core/shown.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(200, 0, 0);
const COLORREF kGreen = RGB(0, 160, 0);
// The pixel of each window whose presented colour is looked at.
const int kProbe = 5;

class BaseTransShownTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        TestShown_Start();
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "ShownTest";
        ASSERT_NE(RegisterClassExA(&wc), 0);
        left_ = Window_Make(0, nullptr);
        right_ = Window_Make(200, nullptr);
        child_ = Window_Make(0, left_);
        PlatHeadless_Pump();
        path_ = TestProgram_Path("User", "QivUse01.dat");
        ASSERT_TRUE(TestHostFile_Write(path_, std::string(600, 'o')));
        Whiten();
    }
    void TearDown() override {
        TestShown_Stop();
        ProgramDirTest::TearDown();
    }
    // A shown popup at x, or a child of parent over its first 50 by 50 pixels.
    static HWND Window_Make(int x, HWND parent) {
        DWORD style = parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
        int size = parent != nullptr ? 50 : 100;
        return CreateWindowExA(0, "ShownTest", "", style, x, 0, size, size, parent, nullptr, nullptr, nullptr);
    }
    static void Fill(HDC dc, int left, int right, COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        RECT rect = {left, 0, right, 50};
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    // Both windows white again and shown so, no sync seen yet.
    void Whiten() {
        HDC screen = GetDC(nullptr);
        Fill(screen, 0, 300, kWhite);
        ReleaseDC(nullptr, screen);
        ASSERT_EQ(TestShown_Pixel(left_, kProbe, kProbe), kWhite);
        ASSERT_EQ(TestShown_Pixel(right_, kProbe, kProbe), kWhite);
        TestShownSync_Again();
    }
    // One commit of a change to the personal file.
    bool Store() {
        HANDLE file;
        if (!BaseFileTrans_Begin(path_.c_str())) return false;
        bool written = BaseFileOpen_READ_WRITE(path_.c_str(), &file) && BaseFileWrite_BYTE(file, 10, "new", 3);
        if (written) BaseFile_Close(file);
        return BaseFileTrans_Commit(path_.c_str()) && written;
    }
    HWND left_ = nullptr, right_ = nullptr, child_ = nullptr;
    std::string path_;
};

TEST_F(BaseTransShownTest, WhatIsDrawnBeforeAStoreIsShownAtItsFirstSync) {
    enum Dc { SCREEN, WINDOW, CHILD };
    struct Case {
        const char* what;
        Dc dc;
        int left, right;  // drawn, in the DC's coordinates
        COLORREF leftShown, rightShown;
    };
    const Case cases[] = {
        {"the window's own DC", WINDOW, 0, 50, kRed, kWhite},
        {"a child's DC: its window shows it", CHILD, 0, 50, kRed, kWhite},
        {"the screen's DC over both windows", SCREEN, 0, 250, kRed, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Whiten();
        HWND drawn = c.dc == SCREEN ? nullptr : c.dc == WINDOW ? left_ : child_;
        HDC dc = GetDC(drawn);
        Fill(dc, c.left, c.right, kRed);
        int presents = PlatHeadless_PresentCount(nullptr);
        EXPECT_TRUE(Store());
        ASSERT_TRUE(TestShownSync_Seen());
        EXPECT_EQ(TestShownSync_Pixel(left_, kProbe, kProbe), c.leftShown);
        EXPECT_EQ(TestShownSync_Pixel(right_, kProbe, kProbe), c.rightShown);
        // One present for each window drawn on, none for the other, and
        // none again when the drawing ends.
        EXPECT_EQ(TestShownSync_Presents() - presents, c.rightShown == kRed ? 2 : 1);
        ReleaseDC(drawn, dc);
        EXPECT_EQ(PlatHeadless_PresentCount(nullptr), TestShownSync_Presents());
    }
}

TEST_F(BaseTransShownTest, WhatIsDrawnAfterTheStoreWaitsForTheEndOfItsDrawing) {
    HDC dc = GetDC(left_);
    Fill(dc, 0, 50, kRed);
    EXPECT_TRUE(Store());
    Fill(dc, 0, 50, kGreen);
    EXPECT_EQ(TestShownSync_Pixel(left_, kProbe, kProbe), kRed);
    EXPECT_EQ(TestShown_Pixel(left_, kProbe, kProbe), kRed);
    ReleaseDC(left_, dc);
    EXPECT_EQ(TestShown_Pixel(left_, kProbe, kProbe), kGreen);

    // Nothing drawn since: the next store presents nothing.
    TestShownSync_Again();
    int presents = PlatHeadless_PresentCount(nullptr);
    EXPECT_TRUE(Store());
    ASSERT_TRUE(TestShownSync_Seen());
    EXPECT_EQ(TestShownSync_Presents(), presents);
}

// The file layer's other syncing calls, each with the window's own DC
// still held: the window shows what it drew by their first sync.
TEST_F(BaseTransShownTest, WhatIsDrawnBeforeAFilesEndIsShownAtItsFirstSync) {
    std::string other = TestProgram_Path("User", "Other.txt");
    const struct {
        const char* what;
        std::function<int()> act;
    } cases[] = {
        {"a text saved whole", [&] { return FileText_Save(path_.c_str(), "text", 4); }},
        {"a file renamed", [&] { return BaseFile_Rename(other.c_str(), TestProgram_Path("User", "Renamed.txt").c_str()); }},
        {"a file put in another's place", [&] { return BaseFile_Replace(other.c_str(), path_.c_str()); }},
        {"a file deleted", [&] { return BaseFile_Delete(other.c_str()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TestHostFile_Write(other, "other"));
        Whiten();
        HDC dc = GetDC(left_);
        Fill(dc, 0, 50, kRed);
        EXPECT_EQ(c.act(), 1);
        ASSERT_TRUE(TestShownSync_Seen());
        EXPECT_EQ(TestShownSync_Pixel(left_, kProbe, kProbe), kRed);
        EXPECT_EQ(TestShownSync_Pixel(right_, kProbe, kProbe), kWhite);
        ReleaseDC(left_, dc);
    }
}

}  // namespace
