// The shared set-up of the About and product window tests.
#include "tests/frame/info_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_gdi.h"
#include "platform/win_res.h"
#include "platform/win_text.h"
#include "platform/win_window.h"

// Helpers with which the window tests drive the program and measure what it shows. The pixel
// helpers count differing pixels, so 0 means a full match, while InfoWindow_Check reports through
// EXPECT itself and lets the test go on. InfoTest's SetUp has to run before Start, because it
// links the copy sound into the program's test folder. Top bar items lie 44 pixels apart from x =
// 533, so item 3 is clicked at x = 665.
void InfoRoof_Click(HWND main, int item) { PlatHeadless_Click(main, 533 + 44 * item, 10); }

COLORREF InfoBmp_Pixel(HBITMAP bitmap, int x, int y) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    COLORREF colour = GetPixel(memory, x, y);
    // The bitmap is deselected before the DC goes, since GDI lets a bitmap be selected into one
    // memory DC at a time and the caller still uses it.
    SelectObject(memory, old);
    DeleteDC(memory);
    return colour;
}

int InfoBmp_Differ(HWND wnd, int x, int y, int width, int height, HBITMAP bitmap, int left, int top) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    int differ = 0;
    for (int j = 0; j < height; j++)
        for (int i = 0; i < width; i++)
            differ += PlatHeadless_Pixel(wnd, x + i, y + j) != GetPixel(memory, left + i, top + j);
    SelectObject(memory, old);
    DeleteDC(memory);
    return differ;
}

int InfoColour_Differ(HWND wnd, int x, int y, int width, int height, COLORREF colour) {
    int differ = 0;
    for (int j = 0; j < height; j++)
        for (int i = 0; i < width; i++) differ += PlatHeadless_Pixel(wnd, x + i, y + j) != colour;
    return differ;
}

int InfoSound_Count(const char* name) {
    int count = 0;
    // A request matches when its name ends in name, in the same case, so a full path to
    // "VubCard.wav" counts for "VubCard.wav". The length test comes first because size() - n would
    // wrap round for a shorter name.
    size_t n = strlen(name);
    for (const PlatSoundRequest& sound : PlatSoundRequests_Get())
        if (sound.played && sound.name.size() >= n && sound.name.compare(sound.name.size() - n, n, name) == 0) count++;
    return count;
}

std::string InfoClip_Take() {
    std::string utf8;
    if (!PlatHeadless_Clipboard(&utf8)) return std::string();
    return PlatUtf8_ToGb(utf8);
}

void InfoWindow_Check(HWND main, HWND wnd, const InfoWindowLook& look) {
    EXPECT_EQ(GetWindowLongPtrA(wnd, GWLP_WNDPROC), (LONG_PTR)look.proc);
    char title[64];
    GetWindowTextA(wnd, title, sizeof title);
    EXPECT_STREQ(title, look.title);
    RECT r;
    GetWindowRect(wnd, &r);
    POINT at = {look.x, look.y};
    // GetWindowRect answers in screen coordinates, so the expected client point is converted
    // before the two are compared.
    ClientToScreen(main, &at);
    EXPECT_EQ(r.left, at.x);
    EXPECT_EQ(r.top, at.y);
    EXPECT_EQ(r.right - r.left, look.width);
    EXPECT_EQ(r.bottom - r.top, look.height);
    // Zeroed first, so that a size the window leaves unanswered stays 0 and fails against the
    // look.
    MINMAXINFO info = {};
    SendMessageA(wnd, WM_GETMINMAXINFO, 0, (LPARAM)&info);
    for (POINT p : {info.ptMaxSize, info.ptMinTrackSize, info.ptMaxTrackSize}) {
        EXPECT_EQ(p.x, look.width);
        EXPECT_EQ(p.y, look.height);
    }
}

void InfoPng_Save(HWND wnd, const char* name) {
    std::string folder = std::string(QIV_TEST_OUT) + "/png";
    // The result is ignored because the folder may exist from an earlier save; a folder that could
    // not be made shows as a failed save below.
    mkdir(folder.c_str(), 0755);
    EXPECT_TRUE(PlatHeadless_SavePng(wnd, (folder + "/" + name).c_str())) << name;
}

// A resource table whose bitmap is no bitmap; its entry is switched off
// (another type) when the test ends, since tables stay registered.
static const BYTE kInfoNotBmp[] = {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'};
static PlatResource gInfoBroken[] = {{0, 0, nullptr, kInfoNotBmp, sizeof kInfoNotBmp}};

// There is one entry for all calls, so a second call in the same test moves the breakage to the
// new id.
void InfoTest::BitmapBreak(int id) {
    gInfoBroken[0].type = RT_BITMAP;
    gInfoBroken[0].id = id;
    PlatResources_Register(gInfoBroken, 1);
}

void InfoTest::SetUp() {
    // The sounds, boxes and clipboard uses recorded by earlier tests of
    // this process would count as this test's own.
    PlatScript_Reset();
    AppTest::SetUp();
    // The copy sound is a file of "\Module\" (the build's own).
    std::string sound = std::string(QIV_MODULE_DIR) + "/VubCard.wav";
    ASSERT_EQ(symlink(sound.c_str(), TestHost_Path(TestProgram_Path("Module", "VubCard.wav")).c_str()), 0);
}

void InfoTest::TearDown() {
    gInfoBroken[0].type = 0;
    AppTest::TearDown();
}

HWND InfoTest::Start() {
    main_ = AppQiv_Start();
    return main_;
}
