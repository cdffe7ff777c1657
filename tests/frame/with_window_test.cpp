// The About window as a learner meets it: opened from the top bar or F4,
// its picture with the version digits, the copy button and the exit.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/host_frame.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "frame/shop_window.h"
#include "help/help_window.h"
#include "frame/with_window.h"
#include "core/ui/base_draw.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/sys_coor.h"
#include "platform/backend.h"
#include "platform/win.h"
#include "platform/headless/headless.h"
#include "platform/win_clip.h"
#include "platform/win_gdi.h"
#include "tests/frame/info_fixture.h"

#define WITH_ADDRESS "www.orvanta.example.org"

class WithWindowTest : public InfoTest {
protected:
    void SetUp() override {
        InfoTest::SetUp();
        ASSERT_TRUE(BaseLoad_Bitmap(WITH_BITMAP, &picture_));
    }
    void TearDown() override {
        DeleteObject(picture_);
        InfoTest::TearDown();
    }
    // Opens the window from the top bar of a started program.
    HWND Open() {
        if (main_ == nullptr && Start() == nullptr) return nullptr;
        InfoRoof_Click(main_, 3);
        return gWithOpen ? gWithWnd : nullptr;
    }
    // The copy button shows the look at (left, 266) of the picture.
    int CopyLook_Differ(HWND wnd, int left) { return InfoBmp_Differ(wnd, 195, 181, 30, 13, picture_, left, 266); }
    HBITMAP picture_ = nullptr;
};

enum { WITH_COPY_NORMAL = 86, WITH_COPY_COPIED = 117 };

TEST_F(WithWindowTest, OpensFromTheTopBarAtItsPlaceAndSize) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    InfoWindow_Check(main_, wnd, {WithWindow_Proc, "关于软件", 230, 140, 344, 266});
    EXPECT_EQ(gHostRoofPush[3].Enabled, 0);
    // A second opening is refused while it is open.
    EXPECT_EQ(With_Start(main_), 0);
    EXPECT_EQ(gWithWnd, wnd);
}

TEST_F(WithWindowTest, ThePictureCarriesTheVersionDigitsInTheSmallFont) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    // What the window must show: the face with "3" at (290, 53) and "01"
    // at (301, 53) in MyChin11, black.
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP expected = CreateCompatibleBitmap(memory, 344, 266);
    SelectObject(memory, expected);
    BaseDrawBmpPart_Out(memory, picture_, 0, 0, 0, 0, 343, 265);
    DupeChin11Text_Out(memory, 290, 53, "3", RGB(0, 0, 0));
    DupeChin11Text_Out(memory, 301, 53, "01", RGB(0, 0, 0));
    int drawn = 0, differ = 0;
    for (int y = 48; y < 70; y++)
        for (int x = 250; x < 330; x++) {
            drawn += GetPixel(memory, x, y) != InfoBmp_Pixel(picture_, x, y);
            differ += PlatHeadless_Pixel(wnd, x, y) != GetPixel(memory, x, y);
        }
    DeleteDC(memory);
    DeleteObject(expected);
    EXPECT_GT(drawn, 10);
    EXPECT_EQ(differ, 0);
    // Elsewhere the face is the picture's, and both buttons show at rest.
    EXPECT_EQ(InfoBmp_Differ(wnd, 0, 0, 250, 180, picture_, 0, 0), 0);
    EXPECT_EQ(CopyLook_Differ(wnd, WITH_COPY_NORMAL), 0);
    EXPECT_EQ(InfoBmp_Differ(wnd, 267, 197, 40, 15, picture_, 2, 266), 0);
    InfoPng_Save(wnd, "with_window.png");
}

TEST_F(WithWindowTest, ACopyNeedsPressAndReleaseOverTheButton) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    PlatHeadless_SetClipboard("before");
    // Pressed, then left before the release: nothing is copied.
    PlatHeadless_MouseMove(wnd, 200, 186);
    PlatHeadless_MouseButton(wnd, 200, 186, 1, true);
    EXPECT_EQ(gWithPop.gPopPushDown, WITH_PUSH_COPY);
    PlatHeadless_MouseMove(wnd, 120, 120);
    PlatHeadless_MouseButton(wnd, 120, 120, 1, false);
    EXPECT_EQ(InfoClip_Take(), "before");
    EXPECT_EQ(CopyLook_Differ(wnd, WITH_COPY_NORMAL), 0);
    EXPECT_EQ(InfoSound_Count("VubCard.wav"), 0);

    // Released over it: the address, the copied look and the sound.
    PlatHeadless_Click(wnd, 200, 186);
    EXPECT_EQ(InfoClip_Take(), WITH_ADDRESS);
    EXPECT_EQ(CopyLook_Differ(wnd, WITH_COPY_COPIED), 0);
    EXPECT_EQ(InfoSound_Count("VubCard.wav"), 1);
    EXPECT_GE(InfoSound_Count("IDW_BUDN"), 1);
    EXPECT_GE(InfoSound_Count("IDW_BUUP"), 1);

    // A second copy keeps the copied look, and a repaint shows it too.
    PlatHeadless_SetClipboard("again");
    PlatHeadless_Click(wnd, 224, 193);
    EXPECT_EQ(InfoClip_Take(), WITH_ADDRESS);
    InvalidateRect(wnd, nullptr, TRUE);
    PlatHeadless_Pump();
    EXPECT_EQ(CopyLook_Differ(wnd, WITH_COPY_COPIED), 0);
    EXPECT_EQ(InfoSound_Count("VubCard.wav"), 2);
}

TEST_F(WithWindowTest, ARefusedClipboardShowsNoCopy) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    PlatHeadless_SetClipboard("kept");
    ASSERT_TRUE(OpenClipboard(nullptr));  // held: the program cannot open it
    PlatHeadless_Click(wnd, 200, 186);
    CloseClipboard();
    EXPECT_EQ(InfoClip_Take(), "kept");
    EXPECT_EQ(CopyLook_Differ(wnd, WITH_COPY_NORMAL), 0);
    EXPECT_EQ(InfoSound_Count("VubCard.wav"), 0);
    EXPECT_EQ(gWithOpen, 1);
}

TEST_F(WithWindowTest, EscapeClosesItAndOtherKeysDoNothing) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    for (int key : {(int)'A', VK_RETURN, VK_TAB, VK_SPACE, VK_F4, VK_DOWN}) {
        SendMessageA(wnd, WM_KEYDOWN, key, 0);
        SendMessageA(wnd, WM_KEYUP, key, 0);
        EXPECT_EQ(gWithOpen, 1) << key;
    }
    EXPECT_EQ(gHostRoofPush[3].Enabled, 0);
    PlatHeadless_PressKey(VK_ESCAPE);
    EXPECT_EQ(gWithOpen, 0);
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(gHostRoofPush[3].Enabled, 1);  // notice 210
}

TEST_F(WithWindowTest, EveryWayOutClosesItAndEnablesTheItem) {
    struct Row {
        const char* way;
        void (*close)(HWND main, HWND wnd);
        int* other;  // the window that opens instead, if any
    } rows[] = {
        {"the exit button", [](HWND, HWND wnd) { PlatHeadless_Click(wnd, 280, 204); }, nullptr},
        {"the close box", [](HWND, HWND wnd) { PlatHeadless_CloseWindow(wnd); }, nullptr},
        {"the product window", [](HWND main, HWND) { InfoRoof_Click(main, 4); }, &gShopOpen},
        {"the help", [](HWND main, HWND) { InfoRoof_Click(main, 0); }, &gHelpOpen},
    };
    ASSERT_NE(Start(), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        HWND wnd = Open();
        ASSERT_NE(wnd, nullptr);
        row.close(main_, wnd);
        EXPECT_EQ(gWithOpen, 0);
        EXPECT_EQ(gWithWnd, nullptr);
        EXPECT_FALSE(IsWindow(wnd));
        EXPECT_EQ(gHostRoofPush[3].Enabled, 1);
        if (row.other != nullptr) {
            EXPECT_EQ(*row.other, 1);
        }
    }
}

TEST_F(WithWindowTest, F4OpensItOnTheHomePageAndTheTopBarOnAScreen) {
    ASSERT_NE(Start(), nullptr);
    // The first runs open the quick-start help, which takes the keyboard.
    PlatHeadless_PressKey(VK_ESCAPE);
    SetFocus(main_);
    PlatHeadless_PressKey(VK_F4);
    ASSERT_EQ(gWithOpen, 1);
    With_End();
    // On a screen the top bar still opens it. The word summary finds no
    // words in the test library and says so in a box.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    PlatHeadless_Click(main_, 50, 220 + 42 * 3);
    ASSERT_EQ(gHostCurrScreen, 4);
    InfoRoof_Click(main_, 3);
    EXPECT_EQ(gWithOpen, 1);
    EXPECT_EQ(gHostRoofPush[3].Enabled, 0);
    With_End();
    EXPECT_EQ(gHostRoofPush[3].Enabled, 1);
}

TEST_F(WithWindowTest, TheHandShowsOverItsButtonsOnly) {
    HWND wnd = Open();
    ASSERT_NE(wnd, nullptr);
    PlatHeadless_MouseMove(wnd, 200, 186);
    PlatHeadless_MouseMove(wnd, 201, 186);  // the cursor follows the last stored point
    EXPECT_NE(PlatHeadless_CursorShape(), IDC_ARROW);
    PlatHeadless_MouseMove(wnd, 100, 100);
    PlatHeadless_MouseMove(wnd, 101, 100);
    EXPECT_EQ(PlatHeadless_CursorShape(), IDC_ARROW);
}

TEST_F(WithWindowTest, WithoutItsPictureItDoesNotOpen) {
    BitmapBreak(WITH_BITMAP);
    ASSERT_NE(Start(), nullptr);
    InfoRoof_Click(main_, 3);
    EXPECT_EQ(gWithOpen, 0);
    EXPECT_EQ(gWithWnd, nullptr);
    EXPECT_EQ(gHostRoofPush[3].Enabled, 1);
}
