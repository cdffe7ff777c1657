// The generated fonts as the program draws them, saved as a picture for a
// person to judge (samples/fonts.png in the build folder): a line of
// Chinese in each size 11 to 16, the reel form, and each of the nine
// English and phonetic fonts with a sample. The test also checks that each
// line has the width its font gives it and that ink landed in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "tests/core/fixture.h"

namespace {

const int kWidth = 800;
const int kHeight = 600;
const COLORREF kPaper = RGB(255, 255, 255);
const COLORREF kInk = RGB(0, 0, 0);
const COLORREF kLabel = RGB(0, 0, 160);
const int kTextX = 80;

const char kChinese[] = "句库听写：先听句子，再逐词写出。Reverse dictation 123";
const char kEnglish[] = "The quick brown fox jumps over the lazy dog. 0123456789 (a, b; c!)";
// "phonetic", "English", "thought", "measure", "cat", "cup", "father",
// "there", "bird", "sing" in the program's phonetic notation.
const char kPhonetic[] = "[f1'netik] ['i9gli7] [02:t] ['me=1] [k5t] [k6p] ['f3:81] [841] [b1:d] [si9]";

LRESULT FontSample_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

class FontSampleTest : public ProgramDirTest {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        ProgramDirTest::SetUp();
        for (const char* name : {"VubHChar.fon", "VubEChar.fon"}) {
            std::filesystem::copy_file(std::string(QIV_MODULE_DIR) + "/" + name, dir_.host + "/Module/" + name);
        }
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = FontSample_Proc;
        wc.lpszClassName = "FontSample";
        RegisterClassExA(&wc);
        wnd_ = CreateWindowExA(0, "FontSample", "FontSample", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                               nullptr, nullptr);
        ASSERT_NE(wnd_, nullptr);
        dc_ = GetDC(wnd_);
        RECT all = {0, 0, kWidth, kHeight};
        HBRUSH paper = CreateSolidBrush(kPaper);
        FillRect(dc_, &all, paper);
        DeleteObject(paper);
    }
    void TearDown() override {
        ReleaseDC(wnd_, dc_);
        DestroyWindow(wnd_);
        UnregisterClassA("FontSample", nullptr);
        ProgramDirTest::TearDown();
    }
    // Ink pixels in a band of rows from x on.
    int Ink(int x, int top, int rows) const {
        int ink = 0;
        for (int y = top; y < top + rows; y++) {
            for (int px = x; px < kWidth; px++) ink += PlatHeadless_Pixel(wnd_, px, y) == kInk;
        }
        return ink;
    }
    HWND wnd_ = nullptr;
    HDC dc_ = nullptr;
};

}  // namespace

TEST_F(FontSampleTest, EveryFontDrawsItsSampleIntoThePicture) {
    int y = 6;
    typedef int (*ChinOut)(HDC, int, int, const char*, COLORREF);
    const ChinOut chinese[] = {DupeChin11Text_Out, DupeChin12Text_Out, DupeChin13Text_Out,
                               DupeChin14Text_Out, DupeChin15Text_Out, DupeChin16Text_Out};
    for (int size = 11; size <= 16; size++) {
        SCOPED_TRACE(size);
        DupeChin11Text_Out(dc_, 6, y, ("MyChin" + std::to_string(size)).c_str(), kLabel);
        const int width = chinese[size - 11](dc_, kTextX, y, kChinese, kInk);
        EXPECT_EQ(width, DupeChinText_Width(dc_, kChinese, size));
        EXPECT_GT(width, 300);
        EXPECT_GT(Ink(kTextX, y, size + 1), 200);
        y += size + 9;
    }
    typedef int (*ReelOut)(HDC, int, int, const char*, COLORREF);
    const struct {
        int size;
        ReelOut out;
    } reels[] = {{11, DupeChin11ReelText_Out}, {13, DupeChin13ReelText_Out}, {16, DupeChin16ReelText_Out}};
    for (const auto& reel : reels) {
        SCOPED_TRACE(reel.size);
        DupeChin11Text_Out(dc_, 6, y, ("Reel " + std::to_string(reel.size)).c_str(), kLabel);
        EXPECT_EQ(reel.out(dc_, kTextX, y, kChinese, kInk), DupeChinReelText_Width(dc_, kChinese, reel.size));
        EXPECT_GT(Ink(kTextX, y, reel.size + 1), 300);
        y += reel.size + 9;
    }
    const struct {
        const char* name;
        int rows;
        int (*out)(HDC, int, int, const char*, COLORREF);
    } fonts[] = {
        {"Roman17M", 16, DupeRoman17MText_Out}, {"Roman17T", 16, DupeRoman17TText_Out},
        {"Roman24", 19, DupeRoman24Text_Out},   {"Roman33", 26, DupeRoman33Text_Out},
        {"Arial33", 28, DupeArial33Text_Out},   {"System20", 17, DupeSystem20Text_Out},
        {"System16", 16, DupeSystem16Text_Out}, {"Phone17", 16, DupePhone17Text_Out},
        {"Phone24", 21, DupePhone24Text_Out},
    };
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.name);
        const bool phonetic = std::string(font.name).rfind("Phone", 0) == 0;
        // The large fonts hold only the beginning of the sample.
        char sample[100];
        std::snprintf(sample, sizeof sample, "%s", phonetic ? kPhonetic : kEnglish);
        DupeFontText_Cut(sample, kWidth - kTextX - 6, dc_, font.name);
        DupeChin11Text_Out(dc_, 6, y, font.name, kLabel);
        EXPECT_EQ(font.out(dc_, kTextX, y, sample, kInk), DupeFontText_Width(dc_, sample, font.name));
        EXPECT_GT(Ink(kTextX, y, font.rows), 300);
        y += font.rows + 6;
    }
    EXPECT_LE(y, kHeight);
    std::filesystem::create_directories(QIV_SAMPLE_DIR);
    EXPECT_TRUE(PlatHeadless_SavePng(wnd_, QIV_SAMPLE_DIR "/fonts.png"));
}
