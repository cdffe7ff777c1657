// The progress window: its place and face, the 23 blocks of its bar as
// counts are reported, refusals, and the jobs that open it.
#include <gtest/gtest.h>

#include <cstring>

#include "core/base_sys.h"
#include "core/hooks.h"
#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/dawn_level.h"
#include "records/hooks_rec.h"
#include "records/hooks_study.h"
#include "records/inch_window.h"
#include "tests/records/study_fixture.h"

#define INCH_GREEN RGB(61, 217, 64)
#define INCH_FACE RGB(10, 20, 30)

// At file level because the hooks and the window procedure are plain functions that can carry no
// fixture pointer; SetUp gives them fresh values for each test.
static HWND gInchTestMain = nullptr;
static int gInchTestClosed = 0;
static HBITMAP gInchTestSheet = nullptr;

static LRESULT InchTestMain_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && LOWORD(wParam) == INCH_COMMAND_CLOSED) gInchTestClosed++;
    return DefWindowProcA(wnd, msg, wParam, lParam);
}
static HWND InchTestMain_Take() { return gInchTestMain; }
static HBITMAP InchTestSheet_Take() { return gInchTestSheet; }

static void InchTestClass_Register(const char* name, WNDPROC proc) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

// The main window stand-in: the owner that hears 216, the sprite sheet
// (one colour where the face lies) and the "InchWindow" class it
// registers.
class InchTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        InchTestClass_Register("InchTestMain", InchTestMain_Proc);
        InchTestClass_Register("InchWindow", InchWindow_Proc);
        // 112 and 84 centre 800 by 600 on a 1024 by 768 screen: (1024 - 800) / 2 and (768 - 600) /
        // 2. The position test adds its offsets to these.
        gInchTestMain = CreateWindowExA(0, "InchTestMain", "main", WS_POPUP | WS_VISIBLE, 112, 84, 800, 600, nullptr,
                                        nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(gInchTestMain, nullptr);
        HookMainWnd_Set(InchTestMain_Take);
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap
        // compatible with that would lose the face colour.
        gInchTestSheet = CreateCompatibleBitmap(screen, 300, 300);
        HGDIOBJ old = SelectObject(memory, gInchTestSheet);
        RECT all = {0, 0, 300, 300};
        HBRUSH brush = CreateSolidBrush(INCH_FACE);
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        // The sheet must leave this DC before others can draw from it, as a bitmap can be selected
        // into only one DC at a time.
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        HookHostSprite_Set(InchTestSheet_Take);
        gInchTestClosed = 0;
        gInchOpen = 0;
        PlatHeadless_Pump();
    }
    void TearDown() override {
        // A window left open by a test is closed first, while its owner and the hooks still stand;
        // a class cannot be unregistered while a window of it exists.
        if (gInchOpen) Inch_End();
        HookMainWnd_Set(nullptr);
        HookHostSprite_Set(nullptr);
        DestroyWindow(gInchTestMain);
        UnregisterClassA("InchWindow", GetModuleHandleA(nullptr));
        UnregisterClassA("InchTestMain", GetModuleHandleA(nullptr));
        StudyTest::TearDown();
    }
    // Blocks drawn green in the window, counted from the left.
    int Green() {
        int n = 0;
        // Block n covers x from 27 + 9n to 34 + 9n and y from 44 to 55, with a one-pixel gap after
        // it: block 0 is 27 to 34 with its gap at 35. Two opposite corners must be green and the
        // gap not. The limit is 24, one more than a full bar, so that a block too many is counted
        // and fails the test.
        while (n < 24 && PlatHeadless_Pixel(gInchWnd, 27 + 9 * n, 44) == INCH_GREEN &&
               PlatHeadless_Pixel(gInchWnd, 34 + 9 * n, 55) == INCH_GREEN &&
               PlatHeadless_Pixel(gInchWnd, 35 + 9 * n, 50) != INCH_GREEN)
            n++;
        return n;
    }
};

TEST_F(InchTest, OpensCentredWithItsFaceAndAnEmptyBar) {
    ASSERT_EQ(Inch_Start("准备个人文件里的大纲词表", 100), 1);
    EXPECT_EQ(gInchOpen, 1);
    EXPECT_STREQ(gShareText, "准备个人文件里的大纲词表");
    bool shown = false;
    std::string title;
    RECT client = {};
    ASSERT_TRUE(PlatHeadless_HostWindow(gInchWnd, &shown, &title, &client));
    EXPECT_TRUE(shown);
    EXPECT_EQ(title, std::string((const char*)u8"[Lexamo]进度"));  // the host sees UTF-8
    // (270, 263) of an 800 by 600 main window centred on 1024 by 768.
    EXPECT_EQ(client.left, 112 + 270);
    EXPECT_EQ(client.top, 84 + 263);
    EXPECT_EQ(client.right - client.left, INCH_WIDTH);
    EXPECT_EQ(client.bottom - client.top, INCH_HEIGHT);
    EXPECT_EQ(PlatHeadless_Pixel(gInchWnd, 0, 0), INCH_FACE);
    EXPECT_EQ(PlatHeadless_Pixel(gInchWnd, 259, 73), INCH_FACE);
    EXPECT_EQ(Green(), 0);
    EXPECT_EQ(PlatHeadless_Pixel(gInchWnd, 27, 44), INCH_FACE);
}

TEST_F(InchTest, TheBarGrowsToTheNearestBlock) {
    ASSERT_EQ(Inch_Start("job", 100), 1);
    struct Step {
        DWORD count;
        int blocks;
    };
    // Of 23 blocks at a total of 100, a count of 1 gives 0.23, so none; 4 gives 0.92, so 1; 50
    // gives 11.5, so 12; 98 gives 22.54, so 23. A count of 30 alone would give 7, but the 12
    // already drawn stay.
    for (const Step& s : {Step{1, 0}, Step{4, 1}, Step{50, 12}, Step{30, 12}, Step{98, 23}, Step{100, 23}}) {
        ASSERT_EQ(InchMerc_Move(s.count), 1);
        EXPECT_EQ(Green(), s.blocks) << s.count;  // a smaller count draws nothing new
    }
    EXPECT_EQ(gInchShown, 23u);
    // A count above the total is refused and leaves the last accepted count in place.
    EXPECT_EQ(InchMerc_Move(101), 0);
    EXPECT_EQ(gInchCurr, 100u);
}

TEST_F(InchTest, ALongJobsLastRecordFillsTheBar) {
    ASSERT_EQ(Inch_Start("job", 14646), 1);
    DWORD blocks = 0;
    for (DWORD count = 1; count <= 14646; count++) {
        ASSERT_EQ(InchMerc_Move(count), 1);
        ASSERT_EQ(InchBarNum_Count(&blocks), 1);
        // 23 x count / total, rounded.
        ASSERT_EQ(blocks, (DWORD)((count * 230ull / 14646 + 5) / 10)) << count;
    }
    EXPECT_EQ(Green(), 23);
    EXPECT_EQ(InchMerc_Move(14647), 0);
    EXPECT_EQ(Green(), 23);
}

TEST_F(InchTest, ASecondJobIsRefusedAndClosingTellsTheMainWindow) {
    ASSERT_EQ(Inch_Start("first", 10), 1);
    HWND first = gInchWnd;
    EXPECT_EQ(Inch_Start("second", 20), 0);
    EXPECT_EQ(gInchWnd, first);
    EXPECT_EQ(gInchTotal, 10u);
    EXPECT_STREQ(gShareText, "first");
    // The window takes no input.
    PlatHeadless_Click(gInchWnd, 100, 50);
    PlatHeadless_PressKey(VK_ESCAPE);
    EXPECT_EQ(gInchOpen, 1);
    EXPECT_EQ(Inch_End(), 1);
    EXPECT_EQ(gInchOpen, 0);
    // No pump runs in between, so the notice has to reach the main window before Inch_End returns.
    EXPECT_EQ(gInchTestClosed, 1);
    EXPECT_FALSE(IsWindow(first));
    // With nothing open both calls return 0, and this extra Inch_End sends no notice: the count
    // after the third job is exactly 2.
    EXPECT_EQ(Inch_End(), 0);
    EXPECT_EQ(InchMerc_Move(1), 0);
    // The host's close button closes it the same way.
    ASSERT_EQ(Inch_Start("third", 5), 1);
    PlatHeadless_CloseWindow(gInchWnd);
    PlatHeadless_Pump();
    EXPECT_EQ(gInchOpen, 0);
    EXPECT_EQ(gInchTestClosed, 2);
}

TEST_F(InchTest, WithoutItsClassTheJobRunsOnWithoutAWindow) {
    // Takes away what SetUp registered, so the window cannot be created; TearDown's own attempt to
    // unregister it then fails without effect.
    UnregisterClassA("InchWindow", GetModuleHandleA(nullptr));
    EXPECT_EQ(Inch_Start("job", 10), 0);
    EXPECT_EQ(gInchOpen, 0);
    EXPECT_EQ(InchMerc_Move(1), 0);
}

// Learned words for the point transfer: n words, none a syllabus word.
static void InchBead_Put(const std::string& user, int n) {
    std::vector<std::string> records;
    for (int i = 0; i < n; i++) {
        char text[160];
        // Fixed columns: the word is "w" and its number, padded to 30 characters, so number 7
        // gives "w7" and 28 blanks. Different numbers keep the words distinct.
        snprintf(text, sizeof text, " 2026.03.01   1w%-29d%80s   1  0", i, "");
        records.push_back(text);
    }
    StudyRecords_Put(user, "Bead", records);
}

// Stands in for the word lookup: record 0 and an empty form tell the transfer that nothing
// matched, whatever the word.
static int InchNoWord(const char*, DWORD* record, char* form) {
    *record = 0;
    form[0] = 0;
    return 1;
}

TEST_F(InchTest, ThePointTransferShowsItselfFrom500LearnedWords) {
    HookDageFindWord_Set(InchNoWord);
    InchBead_Put(user_, 499);
    ASSERT_EQ(DawnLoonBead_Fill(user_.c_str()), 1);
    EXPECT_EQ(gInchTestClosed, 0);
    InchBead_Put(user_, 500);
    ASSERT_EQ(DawnLoonBead_Fill(user_.c_str()), 1);
    // The window has come and gone by the time the transfer returns, so its closing notice is the
    // evidence that it opened; 499 words brought none. The count and the text outlast the window
    // and show that the last record was reported.
    EXPECT_EQ(gInchTestClosed, 1);
    EXPECT_EQ(gInchOpen, 0);
    EXPECT_EQ(gInchCurr, 500u);
    EXPECT_STREQ(gShareText, "个人文件升级（补查大纲词）");
}
