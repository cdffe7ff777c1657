// The help window on the headless backend, driven as a learner would: opened
// at a topic, its tree clicked and keyed, its page scrolled, closed by Esc,
// the exit button and the close box; the tree's working table read back
// byte by byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/base_sys.h"
#include "core/dogs_dev_test.h"
#include "core/ui/dupe_chin.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/ui/sys_coor.h"
#include "help/help_book.h"
#include "help/help_menu.h"
#include "help/help_page.h"
#include "help/help_text.h"
#include "help/help_window.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "resources/resources.h"
#include "tests/core/fixture.h"
#include "tests/help/help_fixture.h"

// Drives the real help window through the headless platform layer and checks what it leaves
// behind. The fixture puts up a bare main window, registers the help window's class and two small
// bitmaps, and each window test opens the help at a topic. Simulated keys and clicks are queued,
// so a test pumps messages before it reads the program's globals (current line, page scroll
// values, open flag) or the tree's table in Temp. Closing the help sends the main window a
// WM_COMMAND, which is kept in a list and counted. The tests without the fixture check the
// outline, the page heights and the book's texts alone.
static std::vector<int> gHelpNotices;
static HWND gHelpTestMain = nullptr;
static HWND HelpTestMain_Take() { return gHelpTestMain; }

// Stands in for the program's frame: keeps the low word of each WM_COMMAND, which carries the
// notice id, so that Notices can count how often the help reported its closing.
static LRESULT HelpTestMain_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        gHelpNotices.push_back(LOWORD(wParam));
        return 0;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// Runs again in each SetUp, so a name may already be registered from the test before; the result
// is not looked at for that reason.
static void HelpTestClass_Register(const char* name, WNDPROC proc) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

// A 24-bit BMP of w by h white pixels.
static std::string HelpBmp_Bytes(int w, int h) {
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and become 16, while
    // the 8 pixels used here take 24 and need no padding.
    int row = (w * 3 + 3) / 4 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header. Filling everything with FF makes
    // the pixels white at once, so only the headers remain to be written.
    std::string b(54 + row * h, '\xFF');
    // Writes n bytes, low byte first. Beyond the fourth byte it writes zeros, since a 32-bit value
    // cannot be shifted by 32 or more; the 16-byte run at offset 38 relies on this.
    auto put = [&](int at, uint32_t v, int n) {
        for (int i = 0; i < n; i++) b[at + i] = i < 4 ? (char)((v >> (8 * i)) & 0xFF) : 0;
    };
    b[0] = 'B', b[1] = 'M';
    // File size, reserved field, start of the pixels and info header size, then width and height;
    // the next line adds one plane, 24 bits, no compression and the image size. An 8 by 8 picture
    // gives 54 + 192 = 246 bytes.
    put(2, (uint32_t)b.size(), 4), put(6, 0, 4), put(10, 54, 4), put(14, 40, 4), put(18, w, 4), put(22, h, 4);
    put(26, 1, 2), put(28, 24, 2), put(30, 0, 4), put(34, row * h, 4), put(38, 0, 16);
    return b;
}

// The window's two bitmaps as a test's own resources (the later table
// wins); with bad set, bitmap 158 cannot be loaded.
static void HelpBitmaps_Register(bool bad) {
    // Static because the registered rows hold pointers into these bytes, which must live as long
    // as the tables do.
    static const std::string face = HelpBmp_Bytes(8, 8), pict = HelpBmp_Bytes(8, 8);
    static const char junk[] = "not a bitmap";
    // The layer keeps every table for the process's life and the later one
    // wins, so each call registers a table of its own, kept here.
    static std::vector<std::unique_ptr<PlatResource[]>> tables;
    // The vector may move its unique_ptrs when it grows, but the arrays they own stay where they
    // are, so addresses registered earlier remain valid.
    tables.push_back(std::make_unique<PlatResource[]>(2));
    PlatResource* table = tables.back().get();
    PlatResource rows[2] = {
        {RT_BITMAP, HELP_FACE_BITMAP, nullptr, (const BYTE*)face.data(), (DWORD)face.size()},
        bad ? PlatResource{RT_BITMAP, HELP_PICT_BITMAP, nullptr, (const BYTE*)junk, (DWORD)sizeof junk}
            : PlatResource{RT_BITMAP, HELP_PICT_BITMAP, nullptr, (const BYTE*)pict.data(), (DWORD)pict.size()}};
    table[0] = rows[0], table[1] = rows[1];
    PlatResources_Register(table, 2);
}

// Fixture for tests that need a window. Its helpers read the tree back from the records, not from
// pixels, and turn a line number into the point to click. A test may leave the help open: TearDown
// closes it.
class HelpTest : public ProgramDirTest {
protected:
    // The bitmaps and both window classes must be in place before any Open. The globals set at the
    // end are shared by the whole process, so they are reset here lest one test's keys, notices or
    // open window reach the next.
    void SetUp() override {
        ProgramDirTest::SetUp();
        PlatScript_Reset();
        ASSERT_TRUE(HelpFont_Share("VubHChar.fon") && HelpFont_Share("VubEChar.fon"));
        HelpBitmaps_Register(false);
        HelpTestClass_Register("HelpTestMain", HelpTestMain_Proc);
        HelpTestClass_Register(HELP_CLASS_NAME, HelpWindow_Proc);
        main_ = CreateWindowExA(0, "HelpTestMain", "main", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ShowWindow(main_, SW_SHOW);
        gHelpTestMain = main_;
        HookMainWnd_Set(HelpTestMain_Take);
        gHelpNotices.clear();
        gBaseShiftUp = gBaseCtrlUp = 1;
        gHelpOpen = 0;
    }
    // Closes the help first, while the main window and its hook can still receive the notice. The
    // hook goes before the window, so that it never hands out a destroyed handle.
    void TearDown() override {
        if (gHelpOpen) HelpExit_Echo();
        HookMainWnd_Set(nullptr);
        DestroyWindow(main_);
        gHelpTestMain = nullptr;
        ProgramDirTest::TearDown();
    }
    // A failed ASSERT leaves only this helper; the calling test runs on. Opening needs the help
    // closed, because Help_Start refuses a second window.
    void Open(const char* topic) {
        ASSERT_TRUE(Help_Start(main_, topic));
        PlatHeadless_Pump();
        ASSERT_TRUE(gHelpOpen);
    }
    // The visible lines in order.
    std::vector<int> Shown() {
        // Walks the records until HelpMenuRec_Take reports none left, and keeps those whose flag
        // is 'Y'. Opening or closing a node changes these flags, not the number of records.
        std::vector<int> shown;
        HelpMenuRec rec;
        for (int n = 0; HelpMenuRec_Take(n, &rec); n++)
            if (rec.shown == 'Y') shown.push_back(n);
        return shown;
    }
    int Row(int line) {
        std::vector<int> shown = Shown();
        for (size_t r = 0; r < shown.size(); r++)
            if (shown[r] == line) return (int)r;
        return -1;
    }
    int Level(int line) {
        HelpMenuRec rec;
        int level, kind;
        HelpMenuRec_Take(line, &rec);
        HelpMenuMark_Parse(rec.marks, &level, &kind);
        return level;
    }
    // Window points of a visible line's icon and title (tree offsets 0).
    POINT Icon(int line) { return POINT{2 + 12 * Level(line) + 5 + 8, 56 + 19 * Row(line) + 5 + 8}; }
    // A level indents by 12 pixels and a row is 19 high: a level-0 line in row 5 has its title
    // point at (33, 164) and its icon point at (15, 164). The line must be visible, since row -1
    // would give a point above the first line.
    POINT Title(int line) { return POINT{2 + 12 * Level(line) + 5 + 26, 56 + 19 * Row(line) + 5 + 8}; }
    void Click(POINT p) { PlatHeadless_Click(gHelpWnd, p.x, p.y); }
    int Notices(int id) {
        int n = 0;
        for (int notice : gHelpNotices) n += notice == id;
        return n;
    }
    std::string TablePath() { return TestProgram_Path("Temp", HELP_MENU_FILE); }
    HWND main_ = nullptr;
};

// ---------------------------------------------------------------------------
// The window

TEST_F(HelpTest, OpensOnceAtItsPlaceAndClosingTellsTheFrame) {
    Open("首页");
    bool shown = false;
    std::string title;
    RECT client;
    ASSERT_TRUE(PlatHeadless_HostWindow(gHelpWnd, &shown, &title, &client));
    EXPECT_TRUE(shown);
    EXPECT_EQ(title, "[Orvanta]\xE5\xB8\xAE\xE5\x8A\xA9");  // the host title is UTF-8
    RECT rect;
    GetWindowRect(gHelpWnd, &rect);
    int x = 60, y = 45;
    SysMainToScreen_Coor(&x, &y);
    EXPECT_EQ(rect.left, x);
    EXPECT_EQ(rect.top, y);
    EXPECT_EQ(rect.right - rect.left, HELP_WIDTH);
    EXPECT_EQ(rect.bottom - rect.top, HELP_HEIGHT);
    MINMAXINFO info = {};
    // Smallest and largest track size are both the window's own size, which keeps the learner from
    // resizing it.
    SendMessageA(gHelpWnd, WM_GETMINMAXINFO, 0, (LPARAM)&info);
    EXPECT_EQ(info.ptMinTrackSize.x, HELP_WIDTH);
    EXPECT_EQ(info.ptMaxTrackSize.y, HELP_HEIGHT);

    // A second opening changes nothing, not even the place.
    HWND first = gHelpWnd;
    // Asks for another topic on purpose: had the refused call still moved the tree, the current
    // line would be 22 instead of 0.
    EXPECT_FALSE(Help_Start(main_, "逆向听写"));
    EXPECT_EQ(gHelpWnd, first);
    EXPECT_EQ(gHelpMenuCurr, 0);

    PlatHeadless_CloseWindow(gHelpWnd);
    PlatHeadless_Pump();
    EXPECT_FALSE(gHelpOpen);
    EXPECT_EQ(Notices(HELP_NOTIFY_CLOSED), 1);
    EXPECT_FALSE(TestHostFile_Exists(TablePath()));
    Open("首页");  // a fresh window after the end
}

TEST_F(HelpTest, ABitmapThatCannotBeLoadedLeavesNoWindow) {
    // The failed start must leave neither a window nor the table file. Registering a good bitmap
    // afterwards and opening again shows that nothing of the failure lingers.
    HelpBitmaps_Register(true);
    EXPECT_FALSE(Help_Start(main_, "首页"));
    PlatHeadless_Pump();
    EXPECT_FALSE(gHelpOpen);
    EXPECT_EQ(gHelpWnd, nullptr);
    EXPECT_FALSE(TestHostFile_Exists(TablePath()));
    HelpBitmaps_Register(false);
    Open("首页");
}

TEST_F(HelpTest, TheTreeTableExistsWhileTheWindowIsOpen) {
    EXPECT_FALSE(TestHostFile_Exists(TablePath()));
    Open("xyz");
    std::string b = TestHostFile_Read(TablePath());
    // A dBase-style table: 32 bytes of header, five field descriptors of 32 and an end mark make
    // 193; a record is a deletion flag plus 2 + 2 + 2 + 1 + 40 = 48. With 74 records and the
    // closing byte that is 3746 bytes, and the assertion guards the fixed offsets read below.
    ASSERT_GE(b.size(), 193u + 74 * 48 + 1);
    EXPECT_EQ((unsigned char)b[0], 0x07);
    EXPECT_EQ((unsigned char)b[4] | (unsigned char)b[5] << 8 | (unsigned char)b[6] << 16, 74);
    EXPECT_EQ((unsigned char)b[8] | (unsigned char)b[9] << 8, 193);
    EXPECT_EQ((unsigned char)b[10] | (unsigned char)b[11] << 8, 48);
    const char* names[] = {"ZS", "JS", "DS", "XS", "BT"};
    const int lengths[] = {2, 2, 2, 1, 40};
    for (int f = 0; f < 5; f++) {
        EXPECT_EQ(b.substr(32 + 32 * f, 2), names[f]);
        EXPECT_EQ(b[32 + 32 * f + 11], 'C');
        EXPECT_EQ((unsigned char)b[32 + 32 * f + 16], lengths[f]);
    }
    EXPECT_EQ(b[192], '\x0D');
    // Record 0 as written, its visible flag set since.
    std::string rec0 = b.substr(193, 48);
    // One blank deletion flag and six bytes of marks come before the visible flag at 7. The title
    // starts at 8: two characters of two bytes each, then 36 blanks to fill its 40.
    EXPECT_EQ(rec0.substr(0, 7), "  0    ");
    EXPECT_EQ(rec0[7], 'Y');
    EXPECT_EQ(rec0.substr(8, 4), "首页");
    EXPECT_EQ(rec0.substr(12), std::string(36, ' '));
    EXPECT_EQ(b[193 + 74 * 48], '\x1A');
    HelpExit_Echo();
    EXPECT_FALSE(TestHostFile_Exists(TablePath()));
}

// ---------------------------------------------------------------------------
// The tree

TEST(HelpOutline, ChaptersHoldTheirLines) {
    // First line of each of the eight chapters, with 74, the number of lines, as the end of the
    // last. Each chapter must answer for its own first and last line and give an empty text just
    // outside them. The title starts at 7, after six marks and a blank.
    const int first[9] = {0, 6, 19, 22, 39, 50, 56, 67, 74};
    const char* heads[8] = {"首页", "软件安装及运行", "选定课程", "逆向听写", "读来读去", "单词汇总", "句库制作", "学习成绩"};
    for (int c = 0; c < 8; c++) {
        EXPECT_EQ(std::string(HelpMenuChapLine_Take(c, first[c])).substr(7), heads[c]) << c;
        EXPECT_STREQ(HelpMenuChapLine_Take(c, first[c] - 1), "") << c;
        EXPECT_STRNE(HelpMenuChapLine_Take(c, first[c + 1] - 1), "") << c;
        EXPECT_STREQ(HelpMenuChapLine_Take(c, first[c + 1]), "") << c;
    }
    EXPECT_STREQ(HelpMenuLine_Take(74), "");
    EXPECT_STREQ(HelpMenuLine_Take(0), " 0     首页");
}

TEST(HelpOutline, MarkersGiveLevelAndKind) {
    struct Row {
        const char* marks;
        int level, kind, ok;
    } rows[] = {
        {" 0    ", 0, 2, 1}, {" +    ", 0, 0, 1}, {" -    ", 0, 1, 1}, {"   +  ", 1, 0, 1},
        {"   3  ", 1, 2, 1}, {"     9", 2, 2, 1}, {" 0 0  ", 0, 2, 1}, {" 0   ", 0, 0, 0},
    };
    // The mark's place gives the level, two characters to each: a mark at index 3 is level 1, at
    // index 5 level 2. Its sign gives the kind: 0 for '+', 1 for '-', 2 for a digit. The first
    // mark counts, and a string shorter than six is refused with both results set to 0.
    for (const Row& r : rows) {
        int level = -1, kind = -1;
        EXPECT_EQ(HelpMenuMark_Parse(r.marks, &level, &kind), r.ok) << r.marks;
        EXPECT_EQ(level, r.level) << r.marks;
        EXPECT_EQ(kind, r.kind) << r.marks;
    }
}

// Spans include both ends, so {5, 6} gives two lines and {19, 19} one.
static std::vector<int> HelpRange(std::initializer_list<std::pair<int, int>> spans) {
    std::vector<int> v;
    for (auto [a, b] : spans)
        for (int i = a; i <= b; i++) v.push_back(i);
    return v;
}

TEST_F(HelpTest, TheTopicOpensItsNodes) {
    struct Case {
        const char* topic;
        int curr;
        std::vector<int> shown;
    } cases[] = {
        {"逆向听写", 22, HelpRange({{0, 1}, {5, 6}, {19, 19}, {22, 38}, {39, 39}, {50, 50}, {56, 56}, {67, 67}})},
        {"快速入门", 5, HelpRange({{0, 6}, {19, 19}, {22, 23}, {28, 28}, {39, 39}, {50, 50}, {56, 56}, {67, 67}})},
        {"句库制作", 56,
         HelpRange({{0, 1}, {5, 6}, {19, 19}, {22, 22}, {39, 39}, {50, 50}, {56, 67}})},
        {"xyz", 0, HelpRange({{0, 1}, {5, 6}, {19, 19}, {22, 22}, {39, 39}, {50, 50}, {56, 56}, {67, 67}})},
    };
    for (const Case& r : cases) {
        Open(r.topic);
        EXPECT_EQ(gHelpMenuCurr, r.curr) << r.topic;
        EXPECT_EQ(Shown(), r.shown) << r.topic;
        HelpExit_Echo();
    }
}

TEST_F(HelpTest, ClosingANodeOverTheCurrentLineMovesIt) {
    Open("快速入门");
    Click(Icon(1));  // 软件简介 closes while 快速入门 stays visible
    EXPECT_EQ(gHelpMenuCurr, 1);
    EXPECT_EQ(Row(5), 2);

    struct Case {
        int curr, after;
    } cases[] = {{63, 62}, {64, 62}, {65, 62}, {66, 62}, {57, 57}};  // the walk stops only at a node
    for (const Case& r : cases) {
        HelpExit_Echo();
        Open("句库制作");
        // Set directly, to start from lines without clicking to them. From 63 to 66 the walk
        // upwards meets the closed node 62 and stops there; 57 lies above that node and stays.
        // Each case reopens the window, since the one before left 62 closed.
        gHelpMenuCurr = r.curr;
        Click(Icon(62));
        EXPECT_EQ(gHelpMenuCurr, r.after) << r.curr;
        EXPECT_EQ(Row(63), -1);
    }
    // A page is found by its whole title; the first character of 首页 alone finds nothing.
    int line = -1;
    EXPECT_TRUE(HelpMenuPageCurr_Take("拆分单词填词义", &line));
    EXPECT_EQ(line, 45);
    EXPECT_FALSE(HelpMenuPageCurr_Take("首", &line));
}

TEST_F(HelpTest, APressAndReleaseOnDifferentPartsChangeNothing) {
    Open("逆向听写");
    std::vector<int> shown = Shown();
    // A click counts only when press and release fall on the same part of the same line. Here the
    // release lands on another line's title, and below on the title of the line whose icon was
    // pressed.
    PlatHeadless_MouseButton(gHelpWnd, Title(24).x, Title(24).y, 1, true);
    PlatHeadless_MouseButton(gHelpWnd, Title(25).x, Title(25).y, 1, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gHelpMenuCurr, 22);
    PlatHeadless_MouseButton(gHelpWnd, Icon(23).x, Icon(23).y, 1, true);
    PlatHeadless_MouseButton(gHelpWnd, Title(23).x, Title(23).y, 1, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gHelpMenuCurr, 22);
    EXPECT_EQ(Shown(), shown);
    // The current line's title is no target; a title elsewhere is.
    Click(Title(22));
    EXPECT_EQ(gHelpMenuCurr, 22);
    Click(Title(24));
    EXPECT_EQ(gHelpMenuCurr, 24);
    PlatHeadless_RightClick(gHelpWnd, Title(25).x, Title(25).y);
    PlatHeadless_Pump();
    EXPECT_EQ(gHelpMenuCurr, 24);
}

TEST_F(HelpTest, KeysActOnTheirPressOrRelease) {
    Open("xyz");  // visible: 0, 1, 5, 6, 19, 22, 39, 50, 56, 67
    PlatHeadless_Key(VK_TAB, true);
    PlatHeadless_Key(VK_TAB, true);  // held: repeats nothing
    PlatHeadless_Pump();
    EXPECT_EQ(gHelpMenuCurr, 0);
    PlatHeadless_Key(VK_TAB, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gHelpMenuCurr, 1);
    PlatHeadless_Key(VK_SHIFT, true);
    PlatHeadless_PressKey(VK_TAB);
    PlatHeadless_PressKey(VK_TAB);  // from the first line to the last
    PlatHeadless_Key(VK_SHIFT, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gHelpMenuCurr, 67);
    PlatHeadless_PressKey(VK_TAB);  // and back round
    PlatHeadless_Pump();
    EXPECT_EQ(gHelpMenuCurr, 0);

    PlatHeadless_PressKey(VK_TAB);
    PlatHeadless_Key(VK_RETURN, true);
    PlatHeadless_Pump();
    EXPECT_EQ(Row(2), -1);
    PlatHeadless_Key(VK_RETURN, false);
    PlatHeadless_Pump();
    EXPECT_EQ(Row(2), 2);  // 软件简介 opened
    PlatHeadless_PressKey(VK_RETURN);
    PlatHeadless_Pump();
    EXPECT_EQ(Row(2), -1);

    for (int key : {(int)VK_HOME, (int)VK_END, (int)'A'}) PlatHeadless_PressKey(key);
    PlatHeadless_TypeText("ab");
    PlatHeadless_Pump();
    EXPECT_EQ(gHelpMenuCurr, 1);
    EXPECT_TRUE(gHelpOpen);

    // Esc differs from Tab and Enter in closing on the press. Its release is sent after the window
    // has gone.
    PlatHeadless_Key(VK_ESCAPE, true);
    PlatHeadless_Pump();
    EXPECT_FALSE(gHelpOpen);
    EXPECT_EQ(Notices(HELP_NOTIFY_CLOSED), 1);
    PlatHeadless_Key(VK_ESCAPE, false);
}

TEST_F(HelpTest, TheExitButtonLeftBeforeReleaseDoesNotClose) {
    Open("首页");
    // Leaving the button while it is held cancels the press for good: coming back before the
    // release does not revive it. The full click afterwards shows that the button still works.
    PlatHeadless_MouseButton(gHelpWnd, 120, 30, 1, true);
    PlatHeadless_MouseMove(gHelpWnd, 300, 300);
    PlatHeadless_MouseMove(gHelpWnd, 120, 30);
    PlatHeadless_MouseButton(gHelpWnd, 120, 30, 1, false);
    PlatHeadless_Pump();
    EXPECT_TRUE(gHelpOpen);
    EXPECT_EQ(gHelpPop.gPopPush[0].On, 1);
    PlatHeadless_Click(gHelpWnd, 120, 30);
    PlatHeadless_Pump();
    EXPECT_FALSE(gHelpOpen);
    EXPECT_EQ(Notices(HELP_NOTIFY_CLOSED), 1);
}

// ---------------------------------------------------------------------------
// Pages

TEST(HelpPageHigh, FromTheSlotCount) {
    // A slot takes 21 pixels and the page 99 more, but never less than 450 in all: 16 slots would
    // make 435 and get 450, 17 make 456, 46 make 1065.
    const int rows[][2] = {{1, 450}, {16, 450}, {17, 456}, {19, 498}, {46, 1065}, {50, 1149}};
    for (const auto& r : rows) {
        int h = -1;
        EXPECT_TRUE(HelpPageHigh_Take(r[0], &h));
        EXPECT_EQ(h, r[1]) << r[0];
    }
    // Starts at 7 to show that a refused count also clears the result.
    int h = 7;
    EXPECT_FALSE(HelpPageHigh_Take(-1, &h));
    EXPECT_EQ(h, 0);
}

TEST_F(HelpTest, TheQuickStartPageScrollsToItsSpan) {
    Open("快速入门");
    // 46 slots give 1065 rows, and the scroll range is 400 less; its last position is 664. One
    // page down moves by 428, so the second would reach 856 and is held at 664.
    EXPECT_EQ(gHelpPop.gPopList[POP_LIST_ROWS], 1065);
    EXPECT_EQ(gHelpPop.gPopList[POP_LIST_TOTAL], 665);
    PlatHeadless_PressKey(VK_NEXT);
    PlatHeadless_Pump();
    EXPECT_EQ(gHelpPop.gPopList[POP_LIST_TOP], 428);
    PlatHeadless_PressKey(VK_NEXT);
    PlatHeadless_Pump();
    EXPECT_EQ(gHelpPop.gPopList[POP_LIST_TOP], 664);
    HDC dc = GetDC(gHelpWnd);
    // A line step is 21, so from 660 it would pass the end at 681 and must stop at 664. The Up key
    // later takes the same step back, to 643.
    gHelpPop.gPopList[POP_LIST_TOP] = 660;
    HelpPage_Scroll(gHelpPop.gPopScrollBar, dc, SB_LINEDOWN, 0);
    EXPECT_EQ(gHelpPop.gPopList[POP_LIST_TOP], 664);
    // A tree bar's message leaves the page alone.
    EXPECT_EQ(HelpPage_Scroll(gHelpTreeBar, dc, SB_LINEUP, 0), 0);
    EXPECT_EQ(gHelpPop.gPopList[POP_LIST_TOP], 664);
    ReleaseDC(gHelpWnd, dc);
    PlatHeadless_PressKey(VK_UP);
    PlatHeadless_Pump();
    EXPECT_EQ(gHelpPop.gPopList[POP_LIST_TOP], 643);
}

// Pixels of the main window's band at screen row 320 left of the help
// window, where the developer trace line is drawn.
static std::vector<COLORREF> HelpTraceBand_Pixels(HWND main) {
    std::vector<COLORREF> pixels;
    for (int y = 320; y < 336; y++)
        for (int x = 10; x < 58; x++) pixels.push_back(PlatHeadless_Pixel(main, x, y));
    return pixels;
}

// A page of 67 slots is 1,506 pixels high, more than the page bitmap holds:
// its height is kept as computed and, in developer mode only, the trace line
// says so on the screen.
TEST_F(HelpTest, APageTallerThanTheBitmapIsShownToTheDeveloper) {
    Open("首页");
    std::vector<const char*> texts(67, "　　一行");
    HelpPageForm form = {};
    form.head = 1;
    form.count = (int)texts.size();
    form.texts = texts.data();
    // Slot numbers start at 0, so a figure that is not there needs -1; the zeros of the empty form
    // would place it at the first slot.
    form.figures[0].start = form.figures[1].start = -1;
    form.keySlot = -1;
    PlatHeadless_SetTick(123456);  // the trace's colour comes from the tick
    HDC dc = GetDC(gHelpWnd);
    for (int developer = 0; developer <= 1; developer++) {
        SCOPED_TRACE(developer);
        DogsDevFlags_TestSet(developer ? 1 << 4 : 0);
        std::vector<COLORREF> before = HelpTraceBand_Pixels(main_);
        // Cleared before painting, so that 1506, which is 67 * 21 + 99, can only come from this
        // call. The band is read before and after, and must differ only in the round with the
        // developer flag set.
        gHelpPop.gPopList[POP_LIST_ROWS] = 0;
        EXPECT_EQ(HelpPageForm_Paint(dc, form), 1);
        EXPECT_EQ(gHelpPop.gPopList[POP_LIST_ROWS], 1506);
        int h = 0;
        EXPECT_EQ(HelpPageHigh_Take(66, &h), 1);
        EXPECT_EQ(h, 1485);  // the tallest page the bitmap holds
        PlatHeadless_Pump();
        EXPECT_EQ(HelpTraceBand_Pixels(main_) != before, developer == 1);
    }
    // The flags outlive the test, so they are cleared for those that follow.
    DogsDevFlags_TestSet(0);
    ReleaseDC(gHelpWnd, dc);
}

TEST(HelpBook, EveryLineHasItsPageWithItsSlotCount) {
    const int counts[74] = {5,  3,  32, 22, 7,  46, 19, 5,  10, 19, 20, 31, 5,  14, 10, 7,  21, 25, 6,
                            10, 3,  34, 40, 4,  13, 18, 17, 6,  10, 7,  28, 12, 30, 37, 33, 17, 25, 7,
                            21, 31, 2,  37, 4,  8,  26, 4,  8,  2,  26, 24, 23, 22, 23, 7,  23, 7,  28,
                            9,  3,  13, 8,  10, 10, 50, 42, 43, 30, 32, 17, 18, 17, 19, 21, 18};
    for (int n = 0; n < 74; n++) {
        const HelpPageForm* form = HelpPageForm_Take(n);
        ASSERT_NE(form, nullptr) << n;
        EXPECT_EQ(form->count, counts[n]) << n;
        // Roles are optional; where a page has them, the string holds one character per slot and
        // must match the count.
        if (form->roles != nullptr) {
            EXPECT_EQ((int)strlen(form->roles), form->count) << n;
        }
        EXPECT_EQ(form->head, n != 0) << n;
    }
    EXPECT_EQ(HelpPageForm_Take(74), nullptr);
    // The keys' slot on page 22 is 23: 23 * 21 + 15 = 498, using the same 21-pixel slot height as
    // the page.
    EXPECT_EQ(HelpPageForm_Take(22)->keySlot * 21 + 15, 498);
}

TEST(HelpBook, VerbatimLines) {
    const char* keys[] = {"本“帮助”的快捷键", "    Tab/Shift-Tab — 换目录项", "    Enter — 开关目录子项",
                          "    ↓、↑、PgDn、PgUp — 帮助正文滚动翻页", "    Esc — [退出]"};
    for (int i = 0; i < 5; i++) EXPECT_STREQ(kHelpText6[14 + i], keys[i]);
    EXPECT_STREQ(kHelpText16[17], "    本软件实现了真正的多用户使用");
    EXPECT_STREQ(kHelpText17[18], "    本软件实现了真正的多用户使用");
    // Joined from all seven slots of the page, so a phrase that breaks across two lines is still
    // found.
    std::string page15;
    for (int i = 0; i < 7; i++) page15 += kHelpText15[i];
    EXPECT_NE(page15.find("林间听风"), std::string::npos);
    EXPECT_NE(page15.find(QIV_DEMO_PASSWORD), std::string::npos);
    EXPECT_NE(page15.find("QivUse00.dat"), std::string::npos);
}

// Every written line fits the visible page: body lines and captions 465
// pixels in size 13 (less the picture beside them), side notes 149 in size 11.
TEST_F(HelpTest, EveryLineFitsItsWidth) {
    HDC dc = GetDC(main_);
    for (int n = 0; n < 74; n++) {
        const HelpPageForm* form = HelpPageForm_Take(n);
        if (form->texts == nullptr) continue;
        for (int i = 0; i < form->count; i++) {
            const char* text = form->texts[i];
            if (text == nullptr || text[0] == 0) continue;
            bool side = false;
            for (const HelpFigure& f : form->figures)
                side = side || (f.start >= 0 && i >= f.start && i < f.start + 12);
            // Side notes take the 12 slots from a figure's start: a start of 10 covers slots 10 to
            // 21. Slots beside a picture lose its width from the limit. The width must also be
            // above 0, which catches a line the font cannot measure.
            int limit = side ? 149 : 465;
            if (i >= form->besideFirst && i < form->besideFirst + form->besideCount) limit -= form->besideDx;
            int width = side ? DupeChin11Text_Width(dc, text) : DupeChin13Text_Width(dc, text);
            EXPECT_LE(width, limit) << "page " << n << " slot " << i;
            EXPECT_GT(width, 0) << "page " << n << " slot " << i;
        }
    }
    ReleaseDC(main_, dc);
}

// Pictures of the window with the program's own bitmaps: the tree opened at
// 逆向听写 and one page of each chapter, saved in the build folder.
TEST_F(HelpTest, PicturesOfEachChapter) {
    // Must come after SetUp and before Open: the later table wins, so the real bitmaps replace the
    // fixture's white squares before the window loads them.
    Resources_Install();
    Open("逆向听写");
    std::string out = std::string(QIV_TEST_OUT) + "/help_tree22.png";
    EXPECT_TRUE(PlatHeadless_SavePng(gHelpWnd, out.c_str()));
    for (int line : {0, 6, 19, 22, 39, 50, 56, 67}) {
        HDC dc = GetDC(gHelpWnd);
        // Makes the line current without a simulated click, then redraws by hand: the tree is
        // prepared and copied to the window, then the page. Painting must precede each copy, or
        // the saved picture would show the chapter before.
        HelpMenuLineClick_Echo(line, 0);
        HelpMenuPageMemo_Prep(dc);
        HelpMenu_Blit(dc);
        HelpPage_Paint(dc);
        HelpPage_Blit(dc);
        ReleaseDC(gHelpWnd, dc);
        EXPECT_GE(gHelpPop.gPopList[POP_LIST_ROWS], 450) << line;
        std::string path = std::string(QIV_TEST_OUT) + "/help_page" + std::to_string(line) + ".png";
        EXPECT_TRUE(PlatHeadless_SavePng(gHelpWnd, path.c_str())) << line;
    }
}
