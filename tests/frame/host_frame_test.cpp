// The frame first, then the current screen: routing, screen switching,
// the top bar and function keys, the logo on the virtual clock, the exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "frame/bang_news.h"
#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/host_start.h"
#include "frame/host_timer.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "frame/shop_window.h"
#include "frame/with_window.h"
#include "help/help_window.h"
#include "records/feat_window.h"
#include "core/ui/base_draw.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "records/gate_window.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "tests/app/app_fixture.h"
#include "tests/library/lib_fixture.h"

// What a screen was given.
struct SpyCount {
    // The counters show how often a handler ran, not with what arguments. They cover whichever
    // screens have the spies, so two spied screens add to the same numbers.
    int start, end, lDown, lUp, rDown, rUp, move, key, chars, command, timer, scroll;
    int lastCommand;
};
// Static because the handlers are plain functions with no object to write to. SetUp zeroes it
// before each test, and a test that needs the count of one action alone zeroes the field itself.
static SpyCount gSpy;

// The comma expression counts the call and then returns 1, which the frame takes as a successful
// start. A start that returns 0 sends the frame back to the home page.
static int SpyStart(HWND, HDC) { return ++gSpy.start, 1; }
static int SpyEnd(HWND, HDC) { return ++gSpy.end, 1; }
static void SpyCommand(HWND, HDC, int id, int) { gSpy.command++, gSpy.lastCommand = id; }
static void SpyLDown(HWND, HDC, int, int, int) { gSpy.lDown++; }
static void SpyLUp(HWND, HDC, int, int) { gSpy.lUp++; }
static void SpyRDown(HWND, HDC, int, int) { gSpy.rDown++; }
static void SpyRUp(HWND, HDC, int, int) { gSpy.rUp++; }
static void SpyMove(HWND, HDC, int, int, int) { gSpy.move++; }
static void SpyChar(HWND, HDC, int) { gSpy.chars++; }
static void SpyKey(HWND, HDC, int, int) { gSpy.key++; }
static void SpyTimer(HWND, HDC) { gSpy.timer++; }
static void SpyScroll(HWND, HWND, HDC, int, int) { gSpy.scroll++; }

// Replaces entries of the frame's own screen table with counting handlers, so a test can tell what
// the frame passed on from what it kept. The table is global and outlives a test, so it is copied
// in SetUp and put back in TearDown.
class HostFrameTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The copy must come before the first Spy call, or the spies themselves would be saved and
        // then restored into the next test.
        memcpy(saved_, gQivScreenSet, sizeof saved_);
        gSpy = {};
    }
    void TearDown() override {
        AppTest::TearDown();
        // Restored after the base teardown, so a screen handler called during that teardown is
        // still the one the test installed.
        memcpy(gQivScreenSet, saved_, sizeof saved_);
    }
    // Screen n counts what reaches it; withChar gives it a character handler.
    void Spy(int n, bool withChar) {
        // A reference, so the assignments below change the frame's table in place. Call this
        // before the screen is opened, or its start goes uncounted.
        ScreenHandlerSet& set = gQivScreenSet[n];
        set.Start = SpyStart;
        set.End = SpyEnd;
        set.Command = SpyCommand;
        set.LButtonDown = SpyLDown;
        set.LButtonUp = SpyLUp;
        set.RButtonDown = SpyRDown;
        set.RButtonUp = SpyRUp;
        set.MouseMove = SpyMove;
        // The null pointer stands for a screen that takes no characters. The frame has to test for
        // it before passing a WM_CHAR on.
        set.Char = withChar ? SpyChar : nullptr;
        set.Key = SpyKey;
        set.Timer = SpyTimer;
        set.VScroll = SpyScroll;
    }
    // Indexed by screen number up to and including QIV_SCREEN_LAST, hence the extra element.
    ScreenHandlerSet saved_[QIV_SCREEN_LAST + 1];
};

// Items count from 0 and lie 42 pixels apart: item 3 is clicked at y = 220 + 126 = 346. In these
// tests item n opens screen n + 1, so item 3 opens screen 4.
static void AppMenu_Click(HWND wnd, int item) { PlatHeadless_Click(wnd, 50, 220 + 42 * item); }
// Top-bar items lie 44 pixels apart: item 3 is clicked at x = 533 + 132 = 665.
static void AppRoof_Click(HWND wnd, int item) { PlatHeadless_Click(wnd, 533 + 44 * item, 10); }

TEST_F(HostFrameTest, TheScreenSeesOnlyWhatTheFrameDeclines) {
    Spy(4, false);
    HWND wnd = AppQiv_Start();
    ASSERT_NE(wnd, nullptr);
    AppMenu_Click(wnd, 3);
    ASSERT_EQ(gHostCurrScreen, 4);
    EXPECT_EQ(gSpy.start, 1);
    // This holds the menu item, not the screen number, so it is 3 while screen 4 runs. On the home
    // page it is -1.
    EXPECT_EQ(gHostMenuCurr, 3);
    EXPECT_EQ(gHostRoofPush[2].Enabled, 0);  // "登录" only on the home page

    struct Row {
        const char* what;
        std::function<void()> act;
        // A pointer to member, so each row names the one counter it checks and a single loop
        // serves them all.
        int SpyCount::*counter;
        // A lower limit when above 0, and an exact count when 0, where one stray call is already a
        // failure. Keys expect 2 because one PlatHeadless_PressKey reaches the key handler twice.
        int reached;
    } rows[] = {
        {"a click on an empty place", [&] { PlatHeadless_Click(wnd, 400, 300); }, &SpyCount::lDown, 1},
        {"its release", [&] { PlatHeadless_Click(wnd, 400, 300); }, &SpyCount::lUp, 1},
        {"a click on a top-bar item", [&] { AppRoof_Click(wnd, 3); }, &SpyCount::lDown, 0},
        {"a click on a menu item", [&] { AppMenu_Click(wnd, 0); }, &SpyCount::lUp, 0},
        {"mouse moves", [&] { PlatHeadless_MouseMove(wnd, 300, 300); }, &SpyCount::move, 1},
        {"right press", [&] { PlatHeadless_MouseButton(wnd, 300, 300, 2, true); PlatHeadless_Pump(); },
         &SpyCount::rDown, 1},
        {"right release", [&] { PlatHeadless_MouseButton(wnd, 300, 300, 2, false); PlatHeadless_Pump(); },
         &SpyCount::rUp, 1},
        {"keys", [&] { PlatHeadless_PressKey(VK_F1); }, &SpyCount::key, 2},
        {"a clip's end after the progress display", [&] { SendMessageA(wnd, WM_COMMAND, 301, 0); },
         &SpyCount::command, 1},
        {"a closing notice the frame takes", [&] { SendMessageA(wnd, WM_COMMAND, 210, 0); }, &SpyCount::command,
         0},
        {"another timer", [&] { SendMessageA(wnd, WM_TIMER, 21, 0); }, &SpyCount::timer, 0},
        {"timer 20", [&] { SendMessageA(wnd, WM_TIMER, 20, 0); }, &SpyCount::timer, 1},
        {"scrolling", [&] { SendMessageA(wnd, WM_VSCROLL, 0, 0); }, &SpyCount::scroll, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The menu click switches screens: put screen 4 back for the next rows.
        if (gHostCurrScreen != 4) AppMenu_Click(wnd, 3);
        // Zeroed after the return to screen 4 and just before the action, so the clicks that
        // reopen the screen are not counted.
        gSpy.*row.counter = 0;
        row.act();
        EXPECT_GE(gSpy.*row.counter, row.reached);
        if (row.reached == 0) {
            EXPECT_EQ(gSpy.*row.counter, 0);
        }
        // The top-bar row opens this window. Left open, it could change how the frame treats the
        // input of the rows after it.
        if (gWithOpen) With_End();
    }
    // lastCommand is not reset between rows. Notice 210 is sent after 301, so finding 301 here
    // also shows that 210 did not get through.
    EXPECT_EQ(gSpy.lastCommand, 301);
}

TEST_F(HostFrameTest, CharactersReachOnlyScreensThatTakeThem) {
    Spy(4, false);
    Spy(5, true);
    HWND wnd = AppQiv_Start();
    AppMenu_Click(wnd, 4);
    ASSERT_EQ(gHostCurrScreen, 5);
    SendMessageA(wnd, WM_CHAR, 'a', 0);
    EXPECT_EQ(gSpy.chars, 1);
    AppMenu_Click(wnd, 3);
    ASSERT_EQ(gHostCurrScreen, 4);
    SendMessageA(wnd, WM_CHAR, 'a', 0);
    // The count runs on from screen 5, so 1 means that screen 4 added nothing and that its null
    // handler was not called.
    EXPECT_EQ(gSpy.chars, 1);
}

TEST_F(HostFrameTest, SwitchingEndsTheOldScreenThroughTheHomePage) {
    Spy(3, true);
    Spy(4, false);
    HWND wnd = AppQiv_Start();
    AppMenu_Click(wnd, 2);
    ASSERT_EQ(gHostCurrScreen, 3);
    AppMenu_Click(wnd, 3);
    EXPECT_EQ(gHostCurrScreen, 4);
    EXPECT_EQ(gSpy.end, 1);
    // Both screens share the counter: one start for screen 3 and one for screen 4. The single end
    // above is screen 3's.
    EXPECT_EQ(gSpy.start, 2);
    // Pressing the current screen's item does nothing, not even a sound.
    int sounds = (int)PlatSoundRequests_Get().size();
    AppMenu_Click(wnd, 3);
    EXPECT_EQ((int)PlatSoundRequests_Get().size(), sounds);
    EXPECT_EQ(gSpy.start, 2);
    // Press, leave, release: no switch.
    PlatHeadless_MouseMove(wnd, 50, 220);
    PlatHeadless_MouseButton(wnd, 50, 220, 1, true);
    // Leaving the item cancels the press, so coming back before the release must not revive it.
    // The pointer is on item 0, which would otherwise open screen 1.
    PlatHeadless_MouseMove(wnd, 300, 300);
    PlatHeadless_MouseMove(wnd, 50, 220);
    PlatHeadless_MouseButton(wnd, 50, 220, 1, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gHostCurrScreen, 4);
}

TEST_F(HostFrameTest, DictationAndReadingNeedAChosenLibrary) {
    HWND wnd = AppQiv_Start();
    // Cleared after the start, because the start fills in the chosen library from the test user's
    // settings.
    gBodyJKname[0] = 0;
    for (int item : {1, 2}) {
        // Queued before the click, since the message box opens inside the click's handling and
        // needs its answer there.
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        AppMenu_Click(wnd, item);
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        EXPECT_EQ(gHostMenuCurr, -1);
        std::string title, text;
        ASSERT_TRUE(AppBox_Last(&title, &text));
        EXPECT_EQ(title, "[Lexamo]提示信息");
        EXPECT_EQ(text, "请先“选定课程”。");
    }
    AppMenu_Click(wnd, 0);  // library choice needs none
    EXPECT_EQ(gHostCurrScreen, 1);
}

TEST_F(HostFrameTest, AFailedStartFallsBackToTheHomePage) {
    Spy(4, false);
    // Replaces Start alone, after Spy has filled the other handlers. The lambda captures nothing,
    // so it converts to the plain function pointer the table holds.
    gQivScreenSet[4].Start = [](HWND, HDC) { return 0; };
    HWND wnd = AppQiv_Start();
    AppMenu_Click(wnd, 3);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_EQ(gHostMenuCurr, -1);
    // The button count must be the home page's again, or the failed screen would leave its own set
    // of buttons behind.
    EXPECT_EQ(gScreenPushCount, HOST_HOME_PUSH_COUNT);
}

TEST_F(HostFrameTest, FunctionKeysOpenTheTopBarWindowsOnTheHomePage) {
    HWND wnd = AppQiv_Start();
    // The first runs open the quick-start help, which takes the keyboard.
    ASSERT_EQ(gHelpOpen, 1);
    PlatHeadless_PressKey(VK_ESCAPE);
    ASSERT_EQ(gHelpOpen, 0);
    // Each row ties a key to the window's open flag and its top-bar item, which is the key's
    // distance from F1: F5 gives item 4. F3 and item 2, the login, are tested with the exit below.
    struct Row {
        int key;
        int* open;
        int item;
    } rows[] = {{VK_F1, &gHelpOpen, 0}, {VK_F2, &gFeatOpen, 1}, {VK_F4, &gWithOpen, 3}, {VK_F5, &gShopOpen, 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        // Keys go to the window with the focus, and the window closed in the last round had it, so
        // the main window takes it back first.
        SetFocus(wnd);
        PlatHeadless_PressKey(row.key);
        EXPECT_EQ(*row.open, 1);
        EXPECT_EQ(gHostRoofPush[row.item].Enabled, 0);
        PlatHeadless_PressKey(VK_ESCAPE);  // the new window has the keyboard
        EXPECT_EQ(*row.open, 0);
        EXPECT_EQ(gHostRoofPush[row.item].Enabled, 1);
    }
    // With Ctrl held, and on a screen, the keys are not the frame's.
    SetFocus(wnd);
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_PressKey(VK_F4);
    PlatHeadless_Key(VK_CONTROL, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gWithOpen, 0);
    Spy(4, false);
    AppMenu_Click(wnd, 3);
    gSpy.key = 0;
    PlatHeadless_PressKey(VK_F4);
    EXPECT_EQ(gWithOpen, 0);
    // Both calls of the one key press reach the screen, so the frame kept neither of them.
    EXPECT_EQ(gSpy.key, 2);
}

TEST_F(HostFrameTest, TheResultsWindowDisablesItsItemAndTheCardButton) {
    HWND wnd = AppQiv_Start();
    ASSERT_EQ(gScreenPush[3].Enabled, 1);
    AppRoof_Click(wnd, 1);
    EXPECT_EQ(gFeatOpen, 1);
    EXPECT_EQ(gHostRoofPush[1].Enabled, 0);
    EXPECT_EQ(gScreenPush[3].Enabled, 0);
    // Closed by a direct call rather than by a key, so the two buttons must come back through the
    // window's own end.
    Feat_End();
    EXPECT_EQ(gHostRoofPush[1].Enabled, 1);
    EXPECT_EQ(gScreenPush[3].Enabled, 1);
}

// The logo picture shown now: frame k of the sprite sheet at (9, 55).
static int AppLogo_Frame(HWND wnd) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, gHostSpriteBmp);
    // Stays -1 when no frame matches, so a half-drawn or missing logo fails the comparison in the
    // caller.
    int found = -1;
    for (int k = 0; k < HOST_LOGO_FRAMES && found < 0; k++) {
        bool same = true;
        // Every third pixel is compared, 11 by 11 points of the 32 by 32 picture. Frames lie 33
        // pixels apart on the sheet, so frame 1 starts at x = 851.
        for (int y = 0; y < 32 && same; y += 3)
            for (int x = 0; x < 32 && same; x += 3)
                same = PlatHeadless_Pixel(wnd, 9 + x, 55 + y) == GetPixel(memory, 818 + 33 * k + x, 2 + y);
        if (same) found = k;
    }
    // The bitmap belongs to the frame, so it is taken out of the memory context before that is
    // deleted. While selected there, it could not be deleted by its owner.
    SelectObject(memory, old);
    DeleteDC(memory);
    return found;
}

TEST_F(HostFrameTest, TheLogoRestsTwoSecondsThenRunsAtFourFramesASecond) {
    HWND wnd = AppQiv_Start();
    EXPECT_EQ(gHostLogoFrame, 0);
    PlatHeadless_Run(1980);
    EXPECT_EQ(gHostLogoFrame, 0);
    // The runs add up: 1980 ms is just short of the two seconds, and 2020 ms is just past them.
    PlatHeadless_Run(40);
    EXPECT_EQ(gHostLogoFrame, 1);
    // Compares the pixels on the window as well, since the counter could advance without a
    // repaint.
    EXPECT_EQ(AppLogo_Frame(wnd), 1);
    PlatHeadless_Run(230);
    EXPECT_EQ(gHostLogoFrame, 1);
    PlatHeadless_Run(40);
    EXPECT_EQ(gHostLogoFrame, 2);
    // A step comes on the first tick at or after its time, so each of the
    // 20 ms ticks makes a quarter second step take 260 ms.
    PlatHeadless_Run(260 * 9);
    // Nine steps of 260 ms lead from frame 2 to frame 11, the last one. The next step wraps to 0
    // and the two-second rest begins again, which is why 1700 ms later the logo has not moved.
    EXPECT_EQ(gHostLogoFrame, 11);
    PlatHeadless_Run(260);
    EXPECT_EQ(gHostLogoFrame, 0);
    EXPECT_EQ(AppLogo_Frame(wnd), 0);
    PlatHeadless_Run(1700);
    EXPECT_EQ(gHostLogoFrame, 0);
    PlatHeadless_Run(300);
    EXPECT_EQ(gHostLogoFrame, 1);
}

TEST_F(HostFrameTest, TheExitButtonCleansTheWorkingFolderAndCopiesThePersonalFile) {
    const char* doomed[] = {"Temp001.wav", "GateUser.tmp", "zzzTemp.txt"};
    for (const char* name : doomed) ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", name), "x"));
    // The control: the cleaning goes by file name, so a file it does not know must survive.
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", "keep.txt"), "x"));
    HWND wnd = AppQiv_Start();
    PlatHeadless_Click(wnd, 40, 560);
    // Starts at -1, so the 0 expected below has to come from the quit message.
    int code = -1;
    EXPECT_TRUE(PlatHeadless_QuitTaken(&code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(IsWindow(wnd));
    for (const char* name : doomed) EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", name))) << name;
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Temp", "keep.txt")));
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Temp", "VubBook.dat")));
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("User\\Bak", "U00_2603.dat")));
    char value[32] = "";
    std::string path = TestProgram_Path("User", APP_USER_FILE);
    EXPECT_TRUE(LoonConfigPath_Read(path.c_str(), "[成绩单开闭]", value));
    EXPECT_STREQ(value, "On");
    EXPECT_EQ(gHostSpriteBmp, nullptr);
    EXPECT_EQ(gHostHandCursor, nullptr);
}

// After a failed default login only the login window and the exit button
// react; closing the login window without a login ends the program.
TEST_F(HostFrameTest, AFailedDefaultLoginLeavesOnlyTheLoginWindowAndTheExit) {
    ASSERT_TRUE(AppVcfg_Make(APP_USER_NAME, "QivUse09.dat"));  // no such file
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    HWND wnd = AppQiv_Start();
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(gGateOpen, 1);
    EXPECT_EQ(gLoonUserFile[0], 0);
    // The frame counts as blocked by a modal window, which is why the menu and top-bar clicks
    // below do nothing.
    EXPECT_EQ(HostModal_Test(), 1);
    AppMenu_Click(wnd, 3);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    AppRoof_Click(wnd, 3);
    EXPECT_EQ(gWithOpen, 0);
    // A click on an empty place brings the login window forward.
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "VubDing.wav"),
                                   LibTestWave_Bytes(8000, 8, 1, LibTestSamples_Make(800))));
    PlatHeadless_Click(wnd, 400, 300);
    EXPECT_EQ(GetFocus(), gGateWnd);
    // An assertion, because back() on an empty list in the next line is undefined.
    ASSERT_FALSE(PlatSoundRequests_Get().empty());
    EXPECT_NE(PlatSoundRequests_Get().back().name.find("VubDing.wav"), std::string::npos);
    Gate_End();
    // Lets the main window handle what the closing of the login window has posted before the quit
    // is looked for.
    PlatHeadless_Pump();
    int code = -1;
    EXPECT_TRUE(PlatHeadless_QuitTaken(&code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(IsWindow(wnd));
}

// The exit closes an open login window; its notice during the exit
// neither logs in again nor closes twice.
TEST_F(HostFrameTest, TheExitClosesAnOpenLoginWindowOnce) {
    HWND wnd = AppQiv_Start();
    SetFocus(wnd);
    PlatHeadless_PressKey(VK_ESCAPE);  // the quick-start help
    SetFocus(wnd);
    PlatHeadless_PressKey(VK_F3);
    ASSERT_EQ(gGateOpen, 1);
    EXPECT_EQ(gHostRoofPush[2].Enabled, 0);
    // SendMessageA returns after the close has been handled, so both windows can be checked before
    // the queue is pumped.
    SendMessageA(wnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(gGateOpen, 0);
    EXPECT_FALSE(IsWindow(wnd));
    int code = -1;
    PlatHeadless_Pump();
    EXPECT_TRUE(PlatHeadless_QuitTaken(&code));
    EXPECT_EQ(code, 0);
}
