// The study-results window on the headless backend, driven as a learner
// would: opened, its tabs clicked, Tab and Shift+Tab, scrolling keys,
// Ctrl+C, Ctrl+X and Esc, over a personal file written by the tests; the
// working tables and the text exports read back byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/base_sys.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/hooks.h"
#include "core/link.h"
#include "library/gnaw_sent.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "platform/win_text.h"
#include "records/feat_window.h"
#include "records/loon_config.h"
#include "records/loon_hono.h"
#include "records/loon_study.h"
#include "tests/records/study_fixture.h"

// The low words of the WM_COMMAND messages the test's main window received, in order of arrival.
// It outlives a test, so SetUp empties it, and a test that compares it after several openings
// empties it before each.
static std::vector<int> gFeatNotices;
// The hook takes a plain function without arguments, so the window handle has to reach it through
// a global instead of the fixture's member.
static HWND gFeatTestMain = nullptr;
static HWND FeatTestMain_Take() { return gFeatTestMain; }

static LRESULT FeatTestMain_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        gFeatNotices.push_back(LOWORD(wParam));
        return 0;
    }
    // The main window's timer is what drives the copy status line. SetUp starts it at 20 ms, and
    // without this branch the line would not be told that time passes, so the tests that run 3100
    // ms and expect it gone would fail.
    if (msg == WM_TIMER) {
        FeatCopyLine_Timer();
        return 0;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// The result is not checked. SetUp comes here before every test, so when several tests share a
// process the same class names are registered again, and a refusal then must not fail the test.
static void FeatTestClass_Register(const char* name, WNDPROC proc) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

// A copy of the program's fonts: the pages are looked at in pictures.
static bool FeatFont_Share(const char* name) {
    // With an error code the copy reports failure by its return value instead of throwing, so
    // SetUp can turn it into a failed assertion. An existing copy is overwritten.
    std::error_code error;
    std::filesystem::copy_file(std::string(QIV_MODULE_DIR) + "/" + name, TestHost_Path(TestProgram_Path("Module", name)),
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

class FeatWindowTest : public StudyTest {
protected:
    // The base SetUp goes first because it prepares the program folder the fonts are copied into.
    // The classes must be registered before the window is created, and the hook is set once the
    // handle it returns is valid. A failed assertion here ends SetUp early and skips the test
    // body, but TearDown still runs.
    void SetUp() override {
        StudyTest::SetUp();
        ASSERT_TRUE(FeatFont_Share("VubHChar.fon") && FeatFont_Share("VubEChar.fon"));
        FeatTestClass_Register("FeatTestMain", FeatTestMain_Proc);
        FeatTestClass_Register(FEAT_CLASS_NAME, FeatWindow_Proc);
        main_ = CreateWindowExA(0, "FeatTestMain", "main", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ShowWindow(main_, SW_SHOW);
        SetTimer(main_, 20, 20, nullptr);
        gFeatTestMain = main_;
        HookMainWnd_Set(FeatTestMain_Take);
        gFeatNotices.clear();
        // These globals are shared by the whole process, so what one test leaves in them, such as
        // a key held down, must not reach the next.
        gPlaySoundOn = 1;
        gPlayClipBusy = 0;
        gBaseShiftUp = gBaseCtrlUp = 1;
        // The date the tests take as today. It is the one in the export titles, and the daily log
        // lights its row; a test that needs another month sets it again before opening.
        StudyDate_Set(2024, 3, 5);
    }
    void TearDown() override {
        // A test may end with the window still open, also after a failed assertion. It is closed
        // while the main window and the hook still exist, and only then are those taken away.
        if (gFeatOpen) FeatExit_Echo();
        HookMainWnd_Set(nullptr);
        DestroyWindow(main_);
        gFeatTestMain = nullptr;
        StudyTest::TearDown();
    }
    // The assertions return from Open alone, not from the test that called it; a test goes on
    // after a failed opening, with the failure recorded.
    void Open() {
        ASSERT_TRUE(Feat_Start(main_));
        PlatHeadless_Pump();
        ASSERT_TRUE(gFeatOpen);
    }
    // The tabs stand 37 pixels apart. Page 8 gives y = 90 + 296 = 386, inside the last tab's
    // place, which runs from 378 to 405.
    void Tab(int page) { PlatHeadless_Click(gFeatWnd, 20, 90 + 37 * page); }
    // Control stays down over the whole press and release of the key, so the window sees the
    // combination whichever of the two it acts on.
    void Ctrl(int key) {
        PlatHeadless_Key(VK_CONTROL, true);
        PlatHeadless_PressKey(key);
        PlatHeadless_Key(VK_CONTROL, false);
    }
    // The export of the current page through Ctrl+C.
    std::string Export() {
        std::string path = TestProgram_Path("User", "Temp.txt");
        // The file of an earlier export is removed first; otherwise a copy that wrote nothing
        // would be taken for a good one, with the old text read back.
        std::filesystem::remove(TestHost_Path(path));
        Ctrl('C');
        return TestHostFile_Read(path);
    }
    HWND main_ = nullptr;
};

// Counts over the whole list of sound requests, which may hold sounds from before the step under
// test. Callers therefore take the count before and after and compare the two.
static int Voice_Count(const char* name) {
    int n = 0;
    for (const PlatSoundRequest& sound : PlatSoundRequests_Get()) n += sound.name.find(name) != std::string::npos;
    return n;
}

static std::string Pad(std::string text, size_t n) {
    text.resize(n, ' ');
    return text;
}

// A decoded Diet record.
static std::string DietRecord(const char* date, int seconds, int words, int newWords = 0, int sentences = 0,
                              int newSentences = 0, const char* library = "a.vub", int first = 0, int last = 0,
                              char other = ' ') {
    char text[128];
    // Sentences and new sentences are written before words and new words, the reverse of the
    // parameters. The date starts at byte 1, seconds at 11, the library at 16, the range at 28 and
    // 32, the other-library flag at 36 and the four counts from 37 on.
    snprintf(text, sizeof text, " %s%5d%-12s%4d%4d%c%4d%4d%5d%4d", date, seconds, library, first, last, other,
             sentences, newSentences, words, newWords);
    return Pad(text, 100);
}

static std::string Date(int year, int month, int day) {
    char text[16];
    snprintf(text, sizeof text, "%04d.%02d.%02d", year, month, day);
    return text;
}

// Only text closed by CR LF becomes a line, and a tail without it is dropped: "a\r\nb" gives one
// line, "a". An empty line is kept, so the indexes used by the tests count blank lines too.
static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) lines.push_back(text.substr(at, end - at));
    return lines;
}

// Gives an empty string when the part is found, to be compared with "", so that a failure prints
// the missing part instead of a bare false.
static std::string Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos ? "" : "missing: " + part;
}

// ---------------------------------------------------------------------------

TEST_F(FeatWindowTest, TheStoredPageOpensSilentlyAndOnlyZeroToEightCount) {
    struct Case {
        const char* stored;
        int page;
    };
    for (const Case& c : {Case{"7", 7}, Case{"9", 0}, Case{"-1", 0}, Case{"x", 0}}) {
        // The page is stored before opening because the window reads it then. "9" is the honours
        // page's number, yet it falls back to page 0 like a negative number or a word.
        ASSERT_TRUE(LoonConfig_Save("[成绩子菜单当前项]", c.stored));
        int up = Voice_Count("IDW_BUUP");
        gFeatNotices.clear();
        Open();
        EXPECT_EQ(gFeatPop.gPopPageCurr, c.page) << c.stored;
        EXPECT_EQ(Voice_Count("IDW_BUUP"), up) << c.stored;
        // The tab of the current page is disabled while its page is shown.
        EXPECT_EQ(gFeatPop.gPopPush[c.page].Enabled, 0);
        // Esc closes on the press, before its release.
        PlatHeadless_Key(VK_ESCAPE, true);
        EXPECT_FALSE(gFeatOpen);
        PlatHeadless_Key(VK_ESCAPE, false);
        // One opening and one closing send exactly these two notices in this order. The list was
        // emptied just before Open, so nothing from the previous case is counted.
        EXPECT_EQ(gFeatNotices, (std::vector<int>{217, 207})) << c.stored;
        EXPECT_FALSE(std::filesystem::exists(TestHost_Path(TestProgram_Path("Temp", "FeatGage.tmp"))));
    }
}

TEST_F(FeatWindowTest, TheHonoursTabIsNeverEnabledAndSharesTheLastTabsPlace) {
    Open();
    const WinPush& honours = gFeatPop.gPopPush[9];
    EXPECT_EQ(honours.Enabled, 0);
    // The same place as tab 8: with the first tab's top at 82 and a step of 37, 82 + 8 * 37 = 378.
    EXPECT_EQ(honours.Rect.left, 11);
    EXPECT_EQ(honours.Rect.top, 378);
    EXPECT_EQ(honours.Rect.right, 91);
    EXPECT_EQ(honours.Rect.bottom, 405);
    // A click there is the last tab's.
    PlatHeadless_Click(gFeatWnd, 50, 390);
    EXPECT_EQ(gFeatPop.gPopPageCurr, 8);
}

TEST_F(FeatWindowTest, TabAndShiftTabCycleOnTheRelease) {
    Open();
    // Shift is held until Tab has been released, since the page changes on that release. Going
    // back from page 0 wraps to 8, and the plain Tab that follows wraps from 8 to 0.
    PlatHeadless_Key(VK_SHIFT, true);
    PlatHeadless_Key(VK_TAB, true);
    EXPECT_EQ(gFeatPop.gPopPageCurr, 0);
    PlatHeadless_Key(VK_TAB, false);
    PlatHeadless_Key(VK_SHIFT, false);
    EXPECT_EQ(gFeatPop.gPopPageCurr, 8);
    PlatHeadless_PressKey(VK_TAB);
    EXPECT_EQ(gFeatPop.gPopPageCurr, 0);
    Tab(3);
    EXPECT_EQ(gFeatPop.gPopPageCurr, 3);
    char value[31];
    // The page is stored as soon as the tab is changed, not when the window closes; it is still
    // open here.
    LoonConfig_Read("[成绩子菜单当前项]", value);
    EXPECT_STREQ(value, "3");
    // A press on a tab left before the release does nothing.
    PlatHeadless_MouseButton(gFeatWnd, 20, 90 + 37 * 5, 1, true);
    PlatHeadless_MouseMove(gFeatWnd, 300, 300);
    PlatHeadless_MouseButton(gFeatWnd, 300, 300, 1, false);
    EXPECT_EQ(gFeatPop.gPopPageCurr, 3);
}

TEST_F(FeatWindowTest, KeysScrollTheDailyLog) {
    std::vector<std::string> days;
    // Months of 28 days keep every date valid and in rising order: i = 27 is 2023.01.28, i = 28 is
    // 2023.02.01, and i = 99 is 2023.04.16.
    for (int i = 0; i < 100; i++) days.push_back(DietRecord(Date(2023, 1 + i / 28, 1 + i % 28).c_str(), 60, 1));
    StudyRecords_Put(user_, "Diet", days);
    Open();
    Tab(1);
    EXPECT_EQ(FeatList_Total(), 100);
    // The log opens at its end, with the last eight rows from 92 on. Ctrl+End later returns to the
    // same place, while Page Down from the top moves by nine rows.
    EXPECT_EQ(FeatList_Top(), 92);
    Ctrl(VK_HOME);
    EXPECT_EQ(FeatList_Top(), 0);
    PlatHeadless_PressKey(VK_NEXT);
    EXPECT_EQ(FeatList_Top(), 9);
    PlatHeadless_PressKey(VK_UP);
    EXPECT_EQ(FeatList_Top(), 8);
    Ctrl(VK_END);
    EXPECT_EQ(FeatList_Top(), 92);
    SendMessageA(gFeatWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40), (LPARAM)gFeatPop.gPopScrollBar);
    EXPECT_EQ(FeatList_Top(), 40);
    // Seventy steps from row 40 would reach 110, so this also checks that the list stops at its
    // last row, 99.
    for (int i = 0; i < 70; i++) PlatHeadless_PressKey(VK_DOWN);
    EXPECT_EQ(FeatList_Top(), 99);  // the last row may be the first visible one
}

TEST_F(FeatWindowTest, MonthlyStatisticsMarksTotalsAndExport) {
    std::vector<std::string> days = {DietRecord("1980.05.01", 600, 50)};
    for (int m = 0; m < 25; m++) {
        // Starts in March 2022 and runs to March 2024: m = 0 gives 2 / 12 = 0 and month 3, m = 10
        // gives 2022 + 1 and month 1, m = 24 gives 2022 + 2 and month 3.
        int year = 2022 + (m + 2) / 12, month = 1 + (m + 2) % 12;
        // Values on the edges of rounding to a tenth of an hour: 5399 s is 1.4997 h and shows as
        // 1.5, 179 s is 0.0497 h and shows as 0.0, 180 s is exactly 0.05 h and shows as 0.1.
        int seconds = m == 0 ? 5399 : m == 1 ? 179 : m == 2 ? 180 : 3600;
        days.push_back(DietRecord(Date(year, month, 3).c_str(), seconds, 10, 1, 2));
        // A second day for 2022.08 and 2022.12 makes two months tie for the most days, which is
        // what decides where the mark goes. It adds no time, so the hours stay as they were.
        if (m == 5 || m == 9) days.push_back(DietRecord(Date(year, month, 4).c_str(), 0, 10));
    }
    StudyRecords_Put(user_, "Diet", days);
    Open();
    // One more than the 25 months; the day of 1980 gives no row of its own.
    EXPECT_EQ(FeatList_Total(), 26);
    EXPECT_EQ(FeatList_Top(), 17);
    std::string rows;
    DWORD length = 0, count = 0;
    ASSERT_TRUE(FeatTable_Load("FeatCast.tmp", &rows, &length, &count));
    // The rows lie end to end without separators, so byte c of row k is at k * 57 + c. Byte 0 of a
    // row comes before its text, hence the month is read from 1.
    ASSERT_EQ(length, 57u);
    EXPECT_EQ(rows.substr(1, 7), "2022.03");  // no row before 1981
    // Two months of two days: the earlier carries the mark; new sentences
    // are all 0 and unmarked.
    EXPECT_EQ(rows[5 * 57 + 12], 'Y');
    EXPECT_EQ(rows[9 * 57 + 12], '-');
    for (DWORD k = 0; k < count; k++) EXPECT_EQ(rows[k * 57 + 35], '-') << k;
    std::vector<std::string> lines = Lines(Export());
    ASSERT_GE(lines.size(), 32u);
    EXPECT_EQ(lines[0], "●Tester同学“Lexamo”学习成绩 按月统计（2024.03.05）");
    EXPECT_EQ(lines[3], std::string(74, '-'));
    EXPECT_EQ(lines[4].substr(0, 24), "  2022.03     1      1.5");
    EXPECT_EQ(lines[5].substr(19, 5), "  0.0");
    EXPECT_EQ(lines[6].substr(19, 5), "  0.1");
    EXPECT_EQ(lines[29], std::string(74, '-'));
    const std::string& total = lines[30];
    for (const char* unit : {"天  ", "小时", "句  ", "词  "}) EXPECT_EQ(Holds(total, unit), "");
    EXPECT_EQ(total.find('*'), std::string::npos);
    EXPECT_EQ(lines.back(), "　" + TestProgram_Path("User", "Temp.txt"));
}

TEST_F(FeatWindowTest, DailyLogExportsRangesAndOtherLibraries) {
    // The first day has the flag 'e', which the export shows as "etc" after the range. The second
    // has time but no words and is still listed; the third, empty and later than today's date, is
    // not, so the total is 2.
    StudyRecords_Put(user_, "Diet", {DietRecord("2024.03.04", 59, 3, 1, 1, 1, "lesson.vub", 7, 7, 'e'),
                                     DietRecord("2024.03.05", 61, 0, 0, 0, 0, "lesson.vub", 0, 0),
                                     DietRecord("2024.03.06", 0, 0)});
    Open();
    Tab(1);
    EXPECT_EQ(FeatList_Total(), 2);
    std::vector<std::string> lines = Lines(Export());
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "●Tester同学“Lexamo”学习成绩 日志（2024.03.05）");
    EXPECT_EQ(lines[3], std::string(76, '-'));
    // Under a minute the time is seconds alone; from a minute on it is minutes and two-digit
    // seconds, so 61 becomes 1'01". The export writes the range as 7-7 even for one lesson, unlike
    // the page on the screen.
    EXPECT_EQ(lines[4], "  2024.03.04      59\"      1     1       3     1   lesson.vub(7-7)etc");
    EXPECT_EQ(lines[5], "  2024.03.05    1'01\"      0     0       0     0   lesson.vub(0-0)");
    EXPECT_EQ(lines[8], "　" + TestProgram_Path("User", "Temp.txt"));
}

// A decoded Rush record of a library (volume, lesson).
static std::string RushRecord(int volume, int lesson, int sentences, int passes, int first, int last, int seconds,
                              const std::string& slots = "") {
    char text[160];
    // These fields fill 72 bytes, and the slots of finished passes follow directly. Each slot is
    // 15 bytes, a date in 10 and seconds in 5; padding them to 75 leaves room for five, blank
    // where no pass was finished.
    snprintf(text, sizeof text, " %03d%03d%-12s%-30s%4d%4d%2d%4d%4d%5d", volume, lesson,
             ("L" + std::to_string(lesson) + ".vub").c_str(), ("Lesson " + std::to_string(lesson)).c_str(), sentences,
             0, passes, first, last, seconds);
    return Pad(text + Pad(slots, 75), 300);
}

TEST_F(FeatWindowTest, ProgressPerLibraryCentresTheChosenOneAndExportsPasses) {
    std::vector<std::string> records;
    for (int i = 0; i < 10; i++) records.push_back(RushRecord(1, i + 1, 40, 0, 0, 3, 30));
    // Index 6 is lesson 7, the library chosen below. Two passes are finished, and the third has
    // reached sentences 0 to 9, counted from 0: the export shows 1-10, and 10 of 40 is the 25 per
    // cent.
    records[6] = RushRecord(1, 7, 40, 2, 0, 9, 61, "2024.03.01   592024.03.02   61");
    StudyRecords_Put(user_, "Rush", records);
    ASSERT_FALSE(StudyLibraryCount_Make("L7.vub", 1, 7, 40).empty());
    StudyChosen_Set("L7.vub");
    Open();
    Tab(2);
    EXPECT_EQ(FeatList_Total(), 10);
    // The chosen row, index 6, has one row above it when the list starts at 5. Page Down on this
    // page moves two rows, so two presses from the top give 4.
    EXPECT_EQ(FeatList_Top(), 5);
    // The chosen library's third pass: 25 per cent of the bar's 67 pixels.
    int barLeft = FEAT_L + 81 * 2 + 33 - 4, barY = FEAT_T + 89 + 68;
    EXPECT_EQ(PlatHeadless_Pixel(gFeatWnd, barLeft + 16, barY), RGB(244, 160, 12));
    EXPECT_EQ(PlatHeadless_Pixel(gFeatWnd, barLeft + 17, barY), RGB(255, 255, 255));
    std::string text = Export();
    EXPECT_EQ(Holds(text, "  第一遍：听写完成，用时59秒（2024.03.01）\r\n"), "");
    EXPECT_EQ(Holds(text, "  第二遍：听写完成，用时1分01秒（2024.03.02）\r\n"), "");
    EXPECT_EQ(Holds(text, "  第三遍：正在练习，已写出1-10句（25％），用时1分01秒\r\n"), "");
    EXPECT_EQ(Holds(text, std::string(66, '-')), "");
    // Ctrl+Home and Ctrl+End go to the first and the last library, as in
    // every list of the window, after the page keys too; the bar follows.
    auto topShown = [](int first) {
        return FeatList_Top() == first && GetScrollPos(gFeatPop.gPopScrollBar, SB_CTL) == first;
    };
    Ctrl(VK_HOME);
    EXPECT_TRUE(topShown(0));
    PlatHeadless_PressKey(VK_NEXT);
    PlatHeadless_PressKey(VK_NEXT);
    EXPECT_TRUE(topShown(4));
    Ctrl(VK_HOME);
    EXPECT_TRUE(topShown(0));
    Ctrl(VK_END);
    EXPECT_TRUE(topShown(9));
    PlatHeadless_PressKey(VK_PRIOR);
    Ctrl(VK_END);
    EXPECT_TRUE(topShown(9));
    // Home without Ctrl leaves the page.
    PlatHeadless_PressKey(VK_HOME);
    EXPECT_TRUE(topShown(9));
}

// A decoded Dawn record: marks, counter in tenths, word and meaning.
static std::string DawnRecord(const char* marks, int counter, const char* word, const char* meaning = "词义") {
    char text[128];
    // Marks start at byte 1, the counter at 21, the word at 31 and the meaning at 61. The counter
    // is in tenths, so 200 stands for 20 times.
    snprintf(text, sizeof text, " %-20s%7d   %-30s%-40s", marks, counter, word, meaning);
    return text;
}

// The first words get a counter of 200, the least that counts as mastered, and the others 199, one
// tenth short. A count that is off by one at that limit therefore changes the result for the whole
// list.
static std::vector<std::string> Outline(int words, int mastered, const char* marks = "C") {
    std::vector<std::string> records;
    for (int i = 0; i < words; i++)
        records.push_back(DawnRecord(marks, i < mastered ? 200 : 199, ("w" + std::to_string(i)).c_str()));
    return records;
}

TEST_F(FeatWindowTest, OutlinePagesShareCopyCheckAndXat) {
    struct Case {
        int mastered;
        int copy;
        const char* share;
    };
    // The share is taken of 1600 although 1650 words are stored, and is cut, not rounded: 825 /
    // 1600 is 51.56 and shows as 51.5. Copying is allowed from 165 mastered words, a tenth of the
    // 1650 rows, and refused at 164.
    for (const Case& c : {Case{825, 1, "占51.5％"}, Case{165, 1, "占10.3％"}, Case{164, 0, "占10.3％"}}) {
        StudyRecords_Put(user_, "Dawn", Outline(1650, c.mastered));
        ASSERT_TRUE(LoonConfig_Save("[成绩子菜单当前项]", "3"));
        Open();
        EXPECT_EQ(FeatList_Total(), 1650);
        EXPECT_EQ(gFeatPop.gPopPush[FEAT_PUSH_COPY].Enabled, c.copy) << c.mastered;
        EXPECT_EQ(FeatConfig_Number("[成绩中考掌握词数]"), (unsigned long)c.mastered);
        // With 164 the copy button is disabled, so there is no export to look at, and the share
        // given in that case is not compared.
        if (c.mastered != 164) {
            EXPECT_EQ(Holds(Export(), c.share), "");
        }
        // Closed so that the next case can open the window again over its own records.
        FeatExit_Echo();
    }
    std::vector<std::string> words = Outline(3600, 3600, "CG");
    // Makes 3601 mastered words. Against the 3500 of the share that is more than the whole, and
    // the export must stop at 100.0.
    words.push_back(DawnRecord("CG", 400, "colour/color", "颜色"));
    StudyRecords_Put(user_, "Dawn", words);
    Open();
    Tab(4);
    EXPECT_EQ(Holds(Export(), "占100.0％(以3500计)"), "");
    PlatHeadless_Click(gFeatWnd, 540, 385);  // Xat
    EXPECT_EQ(gFeatPop.gPopPush[FEAT_PUSH_XAT].On, 1);
    std::string text = Export();
    // In this format a word with two spellings is written up to the slash, and its meaning stands
    // on the next line.
    EXPECT_EQ(Holds(text, "\r\ncolour\r\n颜色\r\n"), "");
    EXPECT_EQ(Holds(text, ">>本清单为Xat单词表文本格式"), "");
}

TEST_F(FeatWindowTest, LevelWordsAreTheMasteredOnes) {
    // Just below and just at the limit for a mastered word: 199 leaves grey out, 200 lets red in,
    // shown as 20 because the counter is in tenths.
    StudyRecords_Put(user_, "Dawn", {DawnRecord("C", 199, "grey"), DawnRecord("    X", 200, "red")});
    Open();
    Tab(6);
    EXPECT_EQ(FeatList_Total(), 1);
    // Showing the page stores the number of its words under this key, the one the level standard
    // page takes its count from.
    EXPECT_EQ(FeatConfig_Number("[成绩单段位词数]"), 1u);
    std::string text = Export();
    EXPECT_EQ(Holds(text, "   1.    20   red"), "");
    EXPECT_EQ(text.find("grey"), std::string::npos);
}

TEST_F(FeatWindowTest, LevelStandardTableAndMarkedBand) {
    ASSERT_TRUE(LoonConfig_Save("[成绩单段位词数]", "1234"));
    Open();
    Tab(7);
    std::string rows;
    DWORD length = 0, count = 0;
    ASSERT_TRUE(FeatTable_Load("FeatGage.tmp", &rows, &length, &count));
    EXPECT_EQ(count, 29u);
    EXPECT_EQ(length, 101u);
    // The row is read from byte 1 and its trailing blanks are cut. One row holds two bands side by
    // side, here the one from 0 words and the one from 2900.
    EXPECT_EQ(FeatTail_Cut(rows.substr(1, 100)), " 0.000  没水平          0      2.900  高中二年级   2900");
    EXPECT_EQ(Holds(rows, "掌握单词的标准暂定为用Orvanta软件听写对20次以上。"), "");
    struct Case {
        const char* m;
        const char* band;
    };
    for (const Case& c : {Case{"2899", "高中一年级"}, Case{"2900", "高中二年级"}, Case{"12500", "专业八级"}}) {
        // The count is changed while the page is open, and the next export must already use it.
        // 2899 and 2900 lie on both sides of a limit, which belongs to the higher band.
        ASSERT_TRUE(LoonConfig_Save("[成绩单段位词数]", c.m));
        std::string text = Export();
        size_t at = text.find("您的水平->");
        ASSERT_NE(at, std::string::npos) << c.m;
        // The band's name is a field of ten bytes that starts twenty bytes before the end of the
        // marked line. Pad fills a shorter name to the field's width.
        EXPECT_EQ(text.substr(text.find("\r\n", at) - 20, 10), Pad(c.band, 10)) << c.m;
    }
}

// A decoded Bead record of a word.
static std::string BeadRecord(const char* date, const char* word, int right, int wrong) {
    char text[200];
    snprintf(text, sizeof text, " %s%4d%-30s%-30s%-40s%-10s%4d%3d", date, 0, word, "", "意思", "", right, wrong);
    return Pad(text, 150);
}

TEST_F(FeatWindowTest, GrossVocabularyNumbersTheDaysWordsAndStoresTheBoxes) {
    Open();
    Tab(8);
    EXPECT_EQ(FeatList_Total(), 0);
    // An empty list can still be exported: eight lines of frame with the column heads. The three
    // words and their date line later make it twelve.
    std::vector<std::string> lines = Lines(Export());
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2], "      单词                         对/错次数   词义");
    FeatExit_Echo();

    StudyRecords_Put(user_, "Bead", {BeadRecord("2024.03.05", "one", 2, 1), BeadRecord("2024.03.05", "two", 1, 0),
                                     BeadRecord("2024.03.05", "three", 1, 0)});
    Open();
    // Page 8 comes back by itself because the click on its tab, before the window was closed,
    // stored it.
    EXPECT_EQ(gFeatPop.gPopPageCurr, 8);
    // Three words and one line for their date, which also carries the number of words of that day.
    EXPECT_EQ(FeatList_Total(), 4);
    lines = Lines(Export());
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[4], "2024.03.05（3）");
    EXPECT_EQ(lines[5], "   1. one                              2/  1   意思");
    EXPECT_EQ(lines[7].substr(0, 6), "   3. ");
    // Clicks on the two boxes above the list. Each one changes its setting to Off and stores it at
    // once, with the window still open.
    PlatHeadless_Click(gFeatWnd, 460, 115);
    PlatHeadless_Click(gFeatWnd, 510, 115);
    char value[31];
    LoonConfig_Read("[成绩音标]", value);
    EXPECT_STREQ(value, "Off");
    LoonConfig_Read("[成绩词义]", value);
    EXPECT_STREQ(value, "Off");
}

TEST_F(FeatWindowTest, CopyStatusLineShowsTheCutPathForThreeSeconds) {
    StudyRecords_Put(user_, "Diet", {DietRecord("2024.03.05", 60, 1)});
    Open();
    int viewers = PlatHeadless_ViewerCount();
    Ctrl('C');
    EXPECT_EQ(PlatHeadless_ViewerCount(), viewers + 1);
    EXPECT_EQ(gFeatPop.gPopPush[FEAT_PUSH_COPY].On, 1);
    // A little over the three seconds. The run lets the main window's 20 ms timer fire, and
    // through it the status line ends and the copy button is released.
    PlatHeadless_Run(3100);
    EXPECT_EQ(gFeatPop.gPopPush[FEAT_PUSH_COPY].On, 0);
}

TEST_F(FeatWindowTest, WithoutAViewerTheCopySaysWhereTheFileIsAndKeepsItsUtf8Copy) {
    StudyRecords_Put(user_, "Diet", {DietRecord("2024.03.05", 60, 1)});
    Open();
    PlatHeadless_ViewerNone(true);  // a host without a desktop
    size_t boxes = PlatBoxRecords_Get().size();
    // The answer is queued before the key because the message is modal: without it, Ctrl+C would
    // wait for someone to close the box.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    Ctrl('C');
    ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    const PlatBoxRecord& box = PlatBoxRecords_Get().back();
    EXPECT_EQ(box.title, "[提示]文本没能打开");
    std::filesystem::path file = TestHost_Path(TestProgram_Path("User", "Temp.txt"));
    // The box's text is in the program's GB encoding while the host path is UTF-8, so the path is
    // converted before it is looked for.
    EXPECT_NE(box.text.find(PlatUtf8_ToGb(file.string())), std::string::npos) << box.text;
    // The UTF-8 copy stands beside it, where the exit's clean-up of "\Temp\"
    // leaves it.
    std::filesystem::path copy = TestHost_Path(TestProgram_Path("User", "Temp-UTF8.txt"));
    EXPECT_NE(box.text.find(PlatUtf8_ToGb(copy.string())), std::string::npos) << box.text;
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("User", "Temp-UTF8.txt")),
              PlatGbk_ToUtf8(TestHostFile_Read(TestProgram_Path("User", "Temp.txt"))));
    EXPECT_EQ(PlatHeadless_ViewerCount(), 0);
}

TEST_F(FeatWindowTest, PreviousMonthDumpCoversTheMonthBefore) {
    struct Case {
        int year, month, day;
        const char* title;
    };
    StudyRecords_Put(user_, "Diet", {DietRecord("2010.12.03", 5400, 10, 2), DietRecord("2011.02.03", 36, 1)});
    // January must go back to December of the year before, and the first of March to February.
    // Each month has one day of study: 5400 seconds in December are the 1.5 hours looked for
    // below.
    for (const Case& c : {Case{2011, 1, 15, "(2010年12月)"}, Case{2011, 3, 1, "(2011年02月)"}}) {
        StudyDate_Set(c.year, c.month, c.day);
        Open();
        Ctrl('X');
        std::string text = TestHostFile_Read(TestProgram_Path("Temp", "zzzTType.txt"));
        EXPECT_EQ(Holds(text, std::string("    d.学习模范：") + c.title), "") << c.title;
        if (c.month == 1) {
            EXPECT_EQ(Holds(text, "Tester    "), "");
        }
        if (c.month == 1) {
            EXPECT_EQ(Holds(text, "    1.5 "), "");
        }
        FeatExit_Echo();
    }
}

TEST_F(FeatWindowTest, PicturesOfEveryPage) {
    std::vector<std::string> days;
    // Three days a month, on the 1st, 10th and 19th, for twelve months of 2021; from i = 36 on the
    // dates move to 2022. Dates stay in rising order.
    for (int i = 0; i < 40; i++)
        days.push_back(DietRecord(Date(2021 + i / 36, 1 + i / 3 % 12, 1 + i % 3 * 9).c_str(), 900 + 60 * i, 40 + i, 5, 8, 2,
                                  "lesson.vub", 1, 9));
    StudyRecords_Put(user_, "Diet", days);
    StudyRecords_Put(user_, "Rush", {RushRecord(1, 1, 40, 2, 0, 9, 61, "2024.03.01   592024.03.02   61"),
                                     RushRecord(1, 2, 20, 0, 0, 4, 300)});
    ASSERT_FALSE(StudyLibraryCount_Make("L1.vub", 1, 1, 40).empty());
    StudyChosen_Set("L1.vub");
    std::vector<std::string> dawn = Outline(60, 30, "CGY");
    dawn.push_back(DawnRecord("    X", 260, "colour/color", "颜色"));
    StudyRecords_Put(user_, "Dawn", dawn);
    StudyRecords_Put(user_, "Bead", {BeadRecord("2024.03.04", "apple", 2, 1), BeadRecord("2024.03.05", "orange", 1, 0),
                                     BeadRecord("2024.03.05", "banana", 3, 2)});
    Open();
    // Leaves out page 9, whose tab cannot be clicked. The test checks that each picture was
    // written, not what it shows; the folder's earlier pictures are overwritten by name.
    for (int page = 0; page < 9; page++) {
        Tab(page);
        PlatHeadless_Pump();
        char name[64];
        snprintf(name, sizeof name, "%s/feat_page%d.png", QIV_TEST_OUT, page);
        EXPECT_TRUE(PlatHeadless_SavePng(gFeatWnd, name)) << page;
    }
}

// ---------------------------------------------------------------------------
// Honours, run in the order zero, one to five, six, pack.

static std::string HonoKey(const std::string& record) { return record.substr(1, 14); }

TEST_F(FeatWindowTest, HonoursFromTheLogAndTheBestMonths) {
    // The first day has neither time nor words, so it earns nothing. The new words add up to 180,
    // then 420, then 421, which puts three of the honours for hundreds on one day.
    StudyRecords_Put(user_, "Diet", {DietRecord("2024.01.10", 0, 0), DietRecord("2024.01.11", 600, 50, 180),
                                     DietRecord("2024.01.12", 600, 50, 240), DietRecord("2024.02.03", 900, 90, 1)});
    // The fills run in the order of their codes, and the pack comes after six, since it works on
    // the 6xxx records that six writes.
    ASSERT_TRUE(LoonHonoCodeZero_Fill());
    for (auto fill : {LoonHonoCodeOne_Fill, LoonHonoCodeTwo_Fill, LoonHonoCodeThree_Fill, LoonHonoCodeFour_Fill,
                      LoonHonoCodeFive_Fill})
        ASSERT_TRUE(fill());
    ASSERT_TRUE(LoonHonoCodeSix_Fill());
    std::vector<std::string> keys;
    for (const std::string& r : StudyRecords(user_, "Hono")) keys.push_back(HonoKey(r));
    // The first active day is the first use; new words going from 180 to
    // 420 on the second day give the 200th, 300th and 400th; January is
    // the best month of every column but the all-0 sentences.
    EXPECT_EQ(keys, (std::vector<std::string>{"2024.01.110001", "2024.01.111001", "2024.01.121002", "2024.01.121003",
                                              "2024.01.121004", "2024.01.126001", "2024.01.126002", "2024.01.126005",
                                              "2024.01.126006", "2024.01.126007"}));
    // Records are counted from 1 here: the fourth of the keys above is 1003, the honour for 300
    // words. Both sides are 14 bytes long, so the end of the text is not compared.
    EXPECT_EQ(StudyField(user_, "Hono", 4, 16, 14), Pad("单词量达到300个", 14));

    // A "6" honour of a stored date and code takes the new deed; a "1" does not.
    char path[LOON_PATH_SIZE];
    LoonTable table;
    ASSERT_TRUE(LoonCurrPath_Take(path) && LoonTable_Begin(path, "Hono", LOON_HONO_RECORD_LEN, &table));
    EXPECT_TRUE(LoonHonoStory_Rank(&table, "2024.01.12", "新的", "6001"));
    EXPECT_TRUE(LoonHonoStory_Rank(&table, "2024.01.12", "新的", "1002"));
    // The table has to be finished before the count and the fields are read from the file again.
    // The count is still 10, as neither call above added a record.
    ASSERT_TRUE(LoonTable_Finish(path, &table, 1));
    EXPECT_EQ(StudyCount(user_, "Hono"), 10u);
    EXPECT_EQ(StudyField(user_, "Hono", 6, 16, 4), "新的");
    EXPECT_EQ(StudyField(user_, "Hono", 3, 16, 4), Pad("单词", 4));

    // Another month's best days: after the pack only the later 6001 stays.
    ASSERT_TRUE(LoonTable_Begin(path, "Hono", LOON_HONO_RECORD_LEN, &table));
    // A new date with the same code adds a record, so two 6001 stand in the table until the pack
    // drops the one of January. Honours of the other kinds, such as the first one, are kept.
    EXPECT_TRUE(LoonHonoStory_Rank(&table, "2024.02.03", "本月创最高学习天数9天", "6001"));
    ASSERT_TRUE(LoonTable_Finish(path, &table, 1));
    ASSERT_TRUE(LoonHonoCodeSix_Pack());
    keys.clear();
    for (const std::string& r : StudyRecords(user_, "Hono")) keys.push_back(HonoKey(r));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "2024.01.126001"), 0);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "2024.02.036001"), 1);
    EXPECT_EQ(keys.front(), "2024.01.110001");
}

TEST_F(FeatWindowTest, HonoursPageListsAndExports) {
    StudyRecords_Put(user_, "Hono", {Pad(" 2024.01.110001 启用Orvanta软件，英语从此突飞猛进！", 100),
                                     Pad(" 2024.01.121003 单词量达到300个", 100)});
    Open();
    HDC dc = GetDC(gFeatWnd);
    // The page has no tab that can be clicked, so it is made current by hand, its table is built
    // and it is drawn directly. The export then goes by the current page number as usual.
    gFeatPop.gPopPageCurr = 9;
    ASSERT_TRUE(FeatHonoBank_Ready());
    ASSERT_TRUE(FeatHonoPage_Show(dc));
    ReleaseDC(gFeatWnd, dc);
    EXPECT_EQ(FeatList_Total(), 2);
    std::vector<std::string> lines = Lines(Export());
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "●Tester同学“Lexamo”学习成绩 光荣事迹（2024.03.05）");
    EXPECT_EQ(lines[5], "  2024.01.12  " + Pad("单词量达到300个", 50));
    EXPECT_EQ(lines[6], std::string(54, '-'));
}

// ---------------------------------------------------------------------------
// What the pages draw, compared pixel by pixel with the same text drawn by
// the program's fonts over the restored background.

static std::vector<COLORREF> Strip(HWND wnd, int left, int top, int right, int bottom) {
    // Both ends are included, and the pixels are listed row by row. Two strips can be compared
    // only when they were taken over the same rectangle.
    std::vector<COLORREF> pixels;
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) pixels.push_back(PlatHeadless_Pixel(wnd, x, y));
    return pixels;
}

// Moves the program folder into a sub-folder whose program path has the
// longest length a program folder may have, so the copy's path is long.
static std::string LongProgramDir_Make(std::string* user) {
    std::string old = gBaseProgramDir;
    // The old path, a backslash and the filler make 42 characters: a path of 11 gets a name of 30.
    // The old path must be shorter than 41, or nothing is left for the name.
    std::string program = old + "\\" + std::string(41 - old.size(), 'a');
    std::string host = TestHost_Path(old), moved = host + "/" + std::string(41 - old.size(), 'a');
    // The entries are listed before the new folder is made inside the same folder; listed
    // afterwards, it would be among them and be copied into itself.
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(host)) entries.push_back(entry.path());
    std::filesystem::create_directory(moved);
    for (const auto& entry : entries)
        std::filesystem::copy(entry, moved + "/" + entry.filename().string(), std::filesystem::copy_options::recursive);
    snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program.c_str());
    PlatViewerFolder_Set(gBaseProgramDir);
    *user = program + user->substr(old.size());
    return program;
}

TEST_F(FeatWindowTest, CopyStatusLineShowsTheFirst49CharactersOfTheTidiedPath) {
    // Comes before any record is written or the window opened, as it changes both the program
    // folder and user_, and what follows must use the new place.
    std::string program = LongProgramDir_Make(&user_);
    ASSERT_EQ(program.size(), 42u);
    StudyRecords_Put(user_, "Diet", {DietRecord("2024.03.05", 60, 1)});
    Open();
    const int top = 379, bottom = 392, right = 479;
    std::vector<COLORREF> blank = Strip(gFeatWnd, 0, top, right, bottom);
    Ctrl('C');
    std::string path = TestProgram_Path("User", "Temp.txt");
    // 42 for the folder and 14 for "\User\Temp.txt" make 56, so the line has to drop the last
    // seven characters.
    ASSERT_EQ(path.size(), 56u);
    ASSERT_TRUE(TestHostFile_Exists(path));
    std::vector<COLORREF> shown = Strip(gFeatWnd, 0, top, right, bottom);
    EXPECT_NE(shown, blank);
    PlatHeadless_Run(3100);
    // Nothing is left of it, also where the long text ran over the counters.
    EXPECT_EQ(Strip(gFeatWnd, 0, top, right, bottom), blank);

    char tidied[MAX_PATH];
    snprintf(tidied, sizeof tidied, "%s", path.c_str());
    GnawPathCase_Tidy(tidied);
    std::string expected = std::string(tidied).substr(0, 49);
    // The tidy capitalises the first folder ("\tmp\" gives "\Tmp\").
    std::string first = path.substr(0, path.find('\\', 1) + 1);
    first[1] = (char)toupper((unsigned char)first[1]);
    EXPECT_EQ(expected.substr(0, first.size()), first);
    // The expected picture is drawn into the window itself, over restored background, so the
    // strips to compare with were taken before. The comparison starts at x = 0, and so also shows
    // whether anything outside the restored part changed.
    HDC dc = GetDC(gFeatWnd);
    FeatBack_Restore(dc, 234, top, right, bottom);
    FeatChin11Right_Out(dc, right - 1, top + 1, expected.c_str(), FEAT_INK);
    ReleaseDC(gFeatWnd, dc);
    EXPECT_EQ(Strip(gFeatWnd, 0, top, right, bottom), shown);
}

TEST_F(FeatWindowTest, DailyLogLightsTodayAndDrawsASingleLessonRange) {
    StudyRecords_Put(user_, "Diet", {DietRecord("2024.03.04", 59, 3, 1, 1, 1, "lesson.vub", 7, 7),
                                     DietRecord("2024.03.05", 61, 0, 0, 0, 0, "lesson.vub", 0, 0)});
    Open();
    Tab(1);
    PlatHeadless_Pump();
    const int L = FEAT_L, T = FEAT_T;
    // Rows are 27 pixels apart. The first is the day before and keeps the plain background; the
    // second is today and is lit from its left edge to its right.
    EXPECT_NE(PlatHeadless_Pixel(gFeatWnd, L - 8, T - 4), RGB(240, 240, 230));
    EXPECT_EQ(PlatHeadless_Pixel(gFeatWnd, L - 8, T + 27 - 4), RGB(240, 240, 230));
    EXPECT_EQ(PlatHeadless_Pixel(gFeatWnd, L + FEAT_W - 4, T + 27 + 20), RGB(240, 240, 230));

    // Taken before the cell is drawn over. For a range of one lesson the page shows "lesson(7)",
    // without the extension or the second number that the export writes.
    std::vector<COLORREF> drawn = Strip(gFeatWnd, L + 340, T - 5, L + FEAT_W, T + 21);
    HDC dc = GetDC(gFeatWnd);
    FeatBack_Restore(dc, L + 340, T - 5, L + FEAT_W, T + 21);
    DupeRoman17TText_Out(dc, L + 343, T - 1, "lesson(7)", FEAT_INK);
    ReleaseDC(gFeatWnd, dc);
    EXPECT_EQ(Strip(gFeatWnd, L + 340, T - 5, L + FEAT_W, T + 21), drawn);
}

// The filled length of the outline bar: columns from its start that have
// the colour of its first column, along its middle row.
static int OutlineBar_Length() {
    // The length is measured by colour, so an empty bar would count its own background. The limit
    // of 100 ends the loop if the colour goes on past the bar.
    const int x = FEAT_L + 343, y = FEAT_T - 21;
    COLORREF fill = PlatHeadless_Pixel(gFeatWnd, x, y);
    int n = 0;
    while (n < 100 && PlatHeadless_Pixel(gFeatWnd, x + n, y) == fill) n++;
    return n;
}

TEST_F(FeatWindowTest, OutlineBarIsFilledToTheShare) {
    struct Case {
        int page, words, mastered;
        const char* marks;
        int length;
    };
    // With all words mastered the bar is 86 columns long, though 3600 is more than the 3500 the
    // share is taken of; a little over half gives 44 and about a tenth gives 9.
    for (const Case& c : {Case{3, 1650, 825, "C", 44}, Case{3, 1650, 165, "C", 9}, Case{4, 3600, 3600, "CG", 86}}) {
        StudyRecords_Put(user_, "Dawn", Outline(c.words, c.mastered, c.marks));
        ASSERT_TRUE(LoonConfig_Save("[成绩子菜单当前项]", std::to_string(c.page).c_str()));
        Open();
        PlatHeadless_Pump();
        EXPECT_EQ(OutlineBar_Length(), c.length) << c.mastered;
        FeatExit_Echo();
    }
}

TEST_F(FeatWindowTest, LevelStandardHeaderReadsTheLevelAndTheCount) {
    ASSERT_TRUE(LoonConfig_Save("[成绩单段位词数]", "1234"));
    Open();
    Tab(7);
    PlatHeadless_Pump();
    const int left = FEAT_L, right = FEAT_L + 237, top = 76, bottom = 100;
    // Kept before the header is built again in the same place. The stored count 1234 is shown
    // twice, as the level 1.234 in red and as the plain number of words.
    std::vector<COLORREF> drawn = Strip(gFeatWnd, left, top, right, bottom);
    // 您的水平 1.234 段 (掌握 1234 词), each piece a few pixels after the last.
    HDC dc = GetDC(gFeatWnd);
    FeatBack_Restore(dc, left, top, right, bottom);
    int x = FEAT_L + 7;
    // Each call returns the width it drew, and the number added is the gap to the next piece. A
    // wrong width or gap moves everything after it, so the strip compares the layout as well as
    // the text.
    x += DupeChin11Text_Out(dc, x, 82, "您的水平", FEAT_INK) + 1;
    x += DupeSystem20Text_Out(dc, x, 80, "1.234", FEAT_RED) + 2;
    x += DupeChin11Text_Out(dc, x, 82, "段", FEAT_INK) + 3;
    x += DupeChin11Text_Out(dc, x, 82, "(", FEAT_INK) + 1;
    x += DupeChin11Text_Out(dc, x, 82, "掌握", FEAT_INK) + 2;
    x += DupeChin11Text_Out(dc, x, 82, "1234", FEAT_INK) + 2;
    x += DupeChin11Text_Out(dc, x, 82, "词", FEAT_INK) + 1;
    DupeChin11Text_Out(dc, x, 82, ")", FEAT_INK);
    ReleaseDC(gFeatWnd, dc);
    EXPECT_EQ(Strip(gFeatWnd, left, top, right, bottom), drawn);
}
