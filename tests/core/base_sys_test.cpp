// System services: date and time texts, keys and mouse, message boxes, the
// clipboard, the drive check, coordinates, and the failure reporter's
// trace rows on the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/dogs_dev_test.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/link.h"
#include "core/ui/sys_coor.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/core/fixture.h"

namespace {

// Drives the system services on the headless platform, where the clock, keys, mouse, clipboard,
// drive type and screen size are set by hand, and checks return values, out-parameters and drawn
// pixels. Services that need the main window get it through a hook. MakeMain creates a window,
// keeps it in gTestMainWnd and installs TestMainWnd_Take, and TearDown undoes both. Tests that
// never call MakeMain run as if the program had no main window yet. Message boxes need their
// answer queued before they open, which Ask does.
HWND gTestMainWnd = nullptr;
HWND TestMainWnd_Take() { return gTestMainWnd; }

class BaseSysTest : public ProgramDirTest {
protected:
    // The window goes before the base class tears down. A test that destroys the window itself
    // must also null gTestMainWnd, or it would be destroyed twice here.
    void TearDown() override {
        if (gTestMainWnd != nullptr) DestroyWindow(gTestMainWnd);
        gTestMainWnd = nullptr;
        HookMainWnd_Set(nullptr);
        ProgramDirTest::TearDown();
    }
    // An 800 by 600 popup standing in for the main window, installed in the
    // hook.
    HWND MakeMain(int x, int y) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "BaseSysTestMain";
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        RegisterClassExA(&wc);  // already there after the first test
        // WS_POPUP gives neither caption nor border, so the client area begins exactly at x, y and
        // tests can compare coordinates without a frame offset.
        gTestMainWnd = CreateWindowExA(0, "BaseSysTestMain", "main", WS_POPUP | WS_VISIBLE, x, y, 800, 600, nullptr,
                                       nullptr, nullptr, nullptr);
        EXPECT_NE(gTestMainWnd, nullptr);
        HookMainWnd_Set(TestMainWnd_Take);
        PlatHeadless_Pump();
        return gTestMainWnd;
    }
    // Answers the next message box with button and returns what was asked.
    int Ask(int (*ask)(const char*, const char*), int button) {
        // The box is modal: ask does not return until it is answered, so the answer has to be
        // waiting beforehand.
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, button);
        return ask("Title", "Question?");
    }
};

TEST_F(BaseSysTest, DateAndTimeTexts) {
    SYSTEMTIME when = {};
    when.wYear = 2024;
    when.wMonth = 3;
    when.wDay = 5;
    when.wHour = 9;
    when.wMinute = 5;
    when.wSecond = 7;
    PlatHeadless_SetLocalTime(when);
    // Both buffers fit exactly: "2024.03.05" is 10 characters and "09:05'07\"" is 9, each plus the
    // closing zero. A longer format would overrun them.
    char date[11], time[10];
    EXPECT_EQ(BaseGetCurr_Date(date), 1);
    EXPECT_STREQ(date, "2024.03.05");
    EXPECT_EQ(BaseGetCurr_Time(time), 1);
    EXPECT_STREQ(time, "09:05'07\"");
    DWORD ticks = 0;
    PlatHeadless_SetTick(123456);
    EXPECT_EQ(BaseGetTick_Count(&ticks), 1);
    EXPECT_EQ(ticks, 123456u);
}

// The flags are inverted: 1 means the key is up, 0 that it is held. BaseShiftCtrl_Key returns 1
// for Shift or Ctrl; for another key such as 'A' it returns 0 and leaves the flags as they were.
TEST_F(BaseSysTest, ShiftAndCtrlFlags) {
    gBaseShiftUp = gBaseCtrlUp = 1;
    EXPECT_EQ(BaseShiftCtrl_Key('A', 1), 0);
    EXPECT_EQ(gBaseShiftUp, 1);
    PlatHeadless_Key(VK_SHIFT, true);
    EXPECT_EQ(BaseShiftCtrl_Key(VK_SHIFT, 1), 1);
    EXPECT_EQ(gBaseShiftUp, 0);
    EXPECT_EQ(gBaseCtrlUp, 1);
    PlatHeadless_Key(VK_CONTROL, true);
    EXPECT_EQ(BaseShiftCtrl_Sync(), 1);
    EXPECT_EQ(gBaseCtrlUp, 0);
    PlatHeadless_Key(VK_SHIFT, false);
    PlatHeadless_Key(VK_CONTROL, false);
    // Both keys were released on the platform without telling the flags. This one call about Ctrl
    // brings the Shift flag back to 1 too, so it refreshes both flags and not just the one of its
    // key.
    EXPECT_EQ(BaseShiftCtrl_Key(VK_CONTROL, 0), 1);
    EXPECT_EQ(gBaseShiftUp, 1);
    EXPECT_EQ(gBaseCtrlUp, 1);
}

TEST_F(BaseSysTest, LeftButtonState) {
    HWND main = MakeMain(0, 0);
    PlatHeadless_MouseButton(main, 5, 5, 1, true);
    EXPECT_EQ(BaseMouseLeftDown_Test(), 1);
    // With a first argument of 1 the flag follows the real button and the second argument is
    // ignored: pressed gives 1 here although 0 is passed.
    EXPECT_EQ(BaseMouseLeft_State(1, 0), 1);
    EXPECT_EQ(gBaseMouseLeftDown, 1);
    PlatHeadless_MouseButton(main, 5, 5, 1, false);
    BaseMouseLeft_State(1, 0);
    EXPECT_EQ(gBaseMouseLeftDown, 0);
    // With a first argument of 0 the second is stored as it is: the button is up, yet the flag
    // becomes 1.
    BaseMouseLeft_State(0, 1);
    EXPECT_EQ(gBaseMouseLeftDown, 1);
}

TEST_F(BaseSysTest, QuestionsAnswerByTheirButtons) {
    EXPECT_EQ(Ask(BaseMessageYesNo_Ask, IDYES), 1);
    EXPECT_EQ(Ask(BaseMessageYesNo_Ask, IDNO), 0);
    EXPECT_EQ(Ask(BaseMessageOkCancel_Ask, IDOK), 1);
    EXPECT_EQ(Ask(BaseMessageOkCancel_Ask, IDCANCEL), 0);
    EXPECT_EQ(Ask(BaseMessage_Show, IDOK), 1);
    // The last box is the one from BaseMessage_Show, so caption and text are checked for that call
    // alone.
    PlatHeadlessModal box = {};
    ASSERT_TRUE(PlatHeadless_ModalLast(&box));
    EXPECT_EQ(box.caption, "Title");
    EXPECT_EQ(box.text, "Question?");
}

// A box that cannot be opened (its owner is gone) answers each question
// with the button that changes nothing, and each failure is reported.
TEST_F(BaseSysTest, AQuestionWhoseBoxCannotOpenAnswersNo) {
    HWND gone = MakeMain(0, 0);
    DestroyWindow(gone);
    gTestMainWnd = nullptr;
    // Failures are counted only in developer mode; with the flags at 0 the count would stay 0 and
    // the check for two reports would fail.
    DogsDevFlags_TestSet(1);
    gFuncFailCount = 0;
    EXPECT_EQ(BaseMessageYesNoWin_Ask(gone, "Title", "Delete?"), 0);
    EXPECT_EQ(BaseMessageOkCancelWin_Ask(gone, "Title", "Delete?"), 0);
    EXPECT_EQ(gFuncFailCount, 2u);
    DogsDevFlags_TestSet(0);
}

TEST_F(BaseSysTest, ClipboardTakeJoinsLinesAndCutsWholeCharacters) {
    // Line ends and tabs are dropped, with no blank put in their place, so the words run together.
    PlatHeadless_SetClipboard("one\r\ntwo\tthree\n");
    EXPECT_EQ(BaseClipboardText_Take(nullptr), 1);
    EXPECT_STREQ(gShareText, "onetwothree");

    PlatHeadless_SetClipboard(std::string(300, 'x'));
    EXPECT_EQ(BaseClipboardText_Take(nullptr), 1);
    EXPECT_EQ(std::string(gShareText), std::string(250, 'x'));

    // 249 letters and a Chinese character: the cut at 250 would keep only
    // its first byte, so the character goes whole.
    PlatHeadless_SetClipboard(std::string(249, 'x') + "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(BaseClipboardText_Take(nullptr), 1);
    EXPECT_EQ(std::string(gShareText), std::string(249, 'x'));
    // After 248 letters two bytes are left up to the limit of 250. The first Chinese character
    // takes exactly these two, and the second is dropped.
    PlatHeadless_SetClipboard(std::string(248, 'x') + "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(BaseClipboardText_Take(nullptr), 1);
    EXPECT_EQ(std::string(gShareText), std::string(248, 'x') + "中");

}

TEST_F(BaseSysTest, ClipboardWithoutTextGivesNothing) {
    std::string utf8;
    ASSERT_FALSE(PlatHeadless_Clipboard(&utf8));  // the reset left it empty
    // The old text shows that a failed take empties gShareText and does not leave the previous
    // content behind.
    strcpy(gShareText, "old");
    EXPECT_EQ(BaseClipboardText_Take(nullptr), 0);
    EXPECT_STREQ(gShareText, "");
}

TEST_F(BaseSysTest, ClipboardPut) {
    EXPECT_EQ(BaseClipboardText_Put(nullptr, "课程 abc"), 1);
    std::string utf8;
    ASSERT_TRUE(PlatHeadless_Clipboard(&utf8));
    EXPECT_EQ(utf8, "\xE8\xAF\xBE\xE7\xA8\x8B abc");
    // An empty text is refused with 0 before the clipboard is touched: the earlier content can
    // still be read afterwards.
    EXPECT_EQ(BaseClipboardText_Put(nullptr, ""), 0);
    ASSERT_TRUE(PlatHeadless_Clipboard(&utf8));
    EXPECT_EQ(utf8, "\xE8\xAF\xBE\xE7\xA8\x8B abc");
}

TEST_F(BaseSysTest, DriveOfTheProgramFolder) {
    // Starts at -1, which is neither answer, so a call that writes nothing would be noticed.
    int hard = -1;
    EXPECT_EQ(BaseCurrDrive_IsHard(&hard), 1);
    EXPECT_EQ(hard, 1);  // a temporary folder on the test machine's disk
    PlatDriveType_Set(DRIVE_CDROM);
    EXPECT_EQ(BaseCurrDrive_IsHard(&hard), 1);
    EXPECT_EQ(hard, 0);
    PlatDriveType_Set(DRIVE_REMOVABLE);
    BaseCurrDrive_IsHard(&hard);
    EXPECT_EQ(hard, 0);
    // A drive without a root folder counts as a hard disk, unlike the CD and the removable drive
    // above.
    PlatDriveType_Set(DRIVE_NO_ROOT_DIR);
    BaseCurrDrive_IsHard(&hard);
    EXPECT_EQ(hard, 1);
    PlatDriveType_Set(DRIVE_UNKNOWN);
}

TEST_F(BaseSysTest, SoundsAndMemory) {
    int before = PlatHeadless_SoundCount();
    // A missing wave file gives 0 and starts no sound, while stopping with nothing playing still
    // counts as success.
    EXPECT_EQ(BasePlayWave_File(TestProgram_Path("Module", "None.wav").c_str()), 0);
    EXPECT_EQ(PlatHeadless_SoundCount(), before);
    EXPECT_EQ(BaseStopWave_Play(), 1);
    uint64_t total = 0, available = 0;
    EXPECT_EQ(BaseGetMemory_Space(&total, &available), 1);
    EXPECT_GT(total, 0u);
    EXPECT_LE(available, total);
}

// A screen size and the offset expected for it; x and y are the distance of the 800 by 600 main
// window from the screen's corner.
struct OffsetCase {
    int width, height, x, y;
};

TEST_F(BaseSysTest, OffsetBeforeTheMainWindowFollowsTheScreen) {
    // The offset centres 800 by 600: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84. Each axis
    // stands alone, and a screen smaller than the window gives 0, not the negative (640 - 800) / 2
    // = -80.
    const OffsetCase cases[] = {{1024, 768, 112, 84}, {800, 600, 0, 0}, {1024, 600, 112, 0}, {640, 480, 0, 0}};
    for (const OffsetCase& c : cases) {
        PlatHeadless_SetScreenSize(c.width, c.height);
        int x = 10, y = 20;
        EXPECT_EQ(SysMainToScreen_Coor(&x, &y), 1);
        EXPECT_EQ(x, 10 + c.x) << c.width << "x" << c.height;
        EXPECT_EQ(y, 20 + c.y) << c.width << "x" << c.height;
        EXPECT_EQ(SysScreenToMain_Coor(&x, &y), 1);
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, 20);
    }
}

TEST_F(BaseSysTest, CoordinatesUseTheMainWindowsRealOrigin) {
    HWND main = MakeMain(50, 40);  // not where centring would put it
    int x = 0, y = 0;
    SysMainToScreen_Coor(&x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 40);
    PlatHeadless_MouseMove(main, 123, 45);
    // The position comes back relative to the window, without the 50 and 40 of its origin added.
    EXPECT_EQ(BaseGetCursor_Pos(&x, &y), 1);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
}

// Whether the trace drew anything in the strip of rows y to y + 15 at the
// left of the screen.
bool RowInked(HWND main, int y) {
    // The background colour is read near the bottom right corner of the 800 by 600 window, so
    // nothing may be drawn there, and y + 15 must stay inside the window.
    COLORREF clean = PlatHeadless_Pixel(main, 790, 590);
    for (int row = y; row < y + 16; row++)
        for (int x = 10; x < 200; x++)
            if (PlatHeadless_Pixel(main, x, row) != clean) return true;
    return false;
}

TEST_F(BaseSysTest, FailureMessagesTakeOneRowEachUpTo480) {
    PlatHeadless_SetScreenSize(800, 600);
    HWND main = MakeMain(0, 0);
    DogsDevFlags_TestSet(1);
    FuncFail_Report(0, "First_Op");
    EXPECT_TRUE(RowInked(main, 80));
    EXPECT_FALSE(RowInked(main, 100));
    FuncFail_Report(0, "Second_Op");
    EXPECT_TRUE(RowInked(main, 100));
    // Message n, counted from 0, stands at 80 + 20 * n. These 18 calls make 20 messages in all,
    // the last at 80 + 20 * 19 = 460, so row 480 is still empty.
    for (int i = 2; i < 20; i++) FuncFail_Report(0, "More_Op");
    EXPECT_TRUE(RowInked(main, 460));
    EXPECT_FALSE(RowInked(main, 480));
    FuncFail_Report(0, "Late_Op");  // the 21st and later share row 480
    EXPECT_TRUE(RowInked(main, 480));
    EXPECT_FALSE(RowInked(main, 500));
    std::string utf8;
    ASSERT_TRUE(PlatHeadless_Clipboard(&utf8));
    // The clipboard holds the name of the first failure; the later ones do not replace it.
    EXPECT_EQ(utf8, "First_Op");
}

TEST_F(BaseSysTest, NothingDrawnOutsideDeveloperMode) {
    PlatHeadless_SetScreenSize(800, 600);
    HWND main = MakeMain(0, 0);
    char out[80];
    LinkCurr_Dir(out, "\\Sentences\\", "a.vub");
    FuncFail_Report(0, "Silent_Op");
    // Walks the 20-pixel row grid from 0 to 560, which covers all the rows the trace could use in
    // this window.
    for (int y = 0; y < 580; y += 20) EXPECT_FALSE(RowInked(main, y)) << y;
    std::string utf8;
    EXPECT_FALSE(PlatHeadless_Clipboard(&utf8));
    EXPECT_EQ(gFuncFailCount, 0u);
}

TEST_F(BaseSysTest, DeveloperDumpsOpenOnlyWithFlagOneOrTwo) {
    std::string dump = TestProgram_Path("Temp", "zzzTest.txt");
    ASSERT_TRUE(TestHostFile_Write(dump, "dump"));
    // Only bits 0 and 1 open the viewer; bits 2 to 4 are developer flags that must not.
    const struct {
        int mask, opened;
    } cases[] = {{0, 0}, {1 << 2, 0}, {1 << 3, 0}, {1 << 4, 0}, {1 << 0, 1}, {1 << 1, 1}};
    for (auto& c : cases) {
        DogsDevFlags_TestSet(c.mask);
        // The viewer count keeps growing over the cases, so each one compares the difference.
        int before = PlatHeadless_ViewerCount();
        EXPECT_EQ(DogsDevText_Open(dump.c_str()), c.opened) << c.mask;
        EXPECT_EQ(PlatHeadless_ViewerCount() - before, c.opened) << c.mask;
    }
    // The last case left bit 1 set, so the 0 here comes from the missing file and not from the
    // flags.
    EXPECT_EQ(BaseTextOut_NOTEPAD(TestProgram_Path("Temp", "none.txt").c_str()), 0);
}

}  // namespace
