// Screen 1, the library choice screen, driven as a learner drives it: the
// left menu opens it; rows, buttons, keys and scroll bars move through the
// volumes and titles; the check box filters; a confirmation chooses the
// highlighted library and a cancellation leaves the chosen one alone.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "screens/choice/body_head.h"
#include "frame/body_jkname.h"
#include "screens/choice/body_panel.h"
#include "screens/choice/body_screen.h"
#include "screens/choice/body_sort.h"
#include "frame/host_frame.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/dogs_dev_test.h"
#include "core/ui/dupe_chin.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_face.h"
#include "library/gnaw_food.h"
#include "platform/headless/headless.h"
#include "platform/win_ctrl.h"
#include "platform/win_dialog.h"
#include "platform/win_gdi.h"
#include "records/loon_config.h"
#include "tests/choice/body_fixture.h"

#define BODY_BLACK RGB(0, 0, 0)

static int BodyTitle_Y(int row) { return 147 + 33 * row; }
static int BodyVolume_Y(int row) { return 325 + 30 * row; }
static void BodyTitle_Click(HWND wnd, int row, bool twice = false) {
    PlatHeadless_Click(wnd, 520, BodyTitle_Y(row) + 5, twice);
}
static void BodyVolume_Click(HWND wnd, int row) { PlatHeadless_Click(wnd, 200, BodyVolume_Y(row) + 5); }
static void BodyCheck_Click(HWND wnd) { PlatHeadless_Click(wnd, 390, 120); }

static std::string BodySetting(const char* key) {
    char value[LOON_CONFIG_TEXT_LEN + 1] = "";
    LoonConfig_Read(key, value);
    return value;
}

// The number drawn left of a title row ("2." and the like), in its ink.
static bool BodyNumber_Shown(HWND wnd, int row, const char* number, COLORREF ink) {
    return BodyText_Find(wnd, 370, 402, BodyTitle_Y(row) + 2, number, DupeChin11Text_Out, ink, 12) >= 0;
}

// The volume mark of a title row: the current volume's form or the other.
static bool BodyMark_Shown(HWND wnd, int row, bool current) {
    int top = current ? 84 : 72;
    return BodySprite_Shown(wnd, 370, BodyTitle_Y(row) + 2, 328, top, 338, top + 10);
}

static void BodyKey_Press(int key, bool ctrl = false) {
    if (ctrl) PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_PressKey(key);
    if (ctrl) PlatHeadless_Key(VK_CONTROL, false);
}

static bool BodySuit_Set(const char* value) {
    return LoonConfig_Rank(TestProgram_Path("User", APP_USER_FILE).c_str(), "[选课本册]", value);
}

static const BodyBook kThree[] = {
    {"A1.vub", 101, 1, 5, "甲类", "Alpha One", "甲一"},
    {"A2.vub", 101, 2, 5, "乙类", "Alpha Two", "甲二"},
    {"B1.vub", 102, 1, 5, "丙类", "Beta One", "乙一"},
};

TEST_F(BodyTest, VolumesAndTitlesAreBuiltFromTheLibraryList) {
    ASSERT_TRUE(BodyBooks_Make(kThree, 3));
    ASSERT_TRUE(BodyUser_Choose("B1.vub"));
    ASSERT_TRUE(BodySuit_Set("Off"));
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);

    // One row per volume, with the category of its first library.
    std::string sort = BodyTemp_Bytes(BODY_SORT_FILE);
    ASSERT_GE(sort.size(), 97u + 2 * 34);
    EXPECT_EQ((unsigned char)sort[0], 0x07);
    EXPECT_EQ(sort[4], 2);
    EXPECT_EQ(sort.substr(32, 3), std::string("ZP\0", 3));
    EXPECT_EQ(sort[32 + 11], 'C');
    EXPECT_EQ(sort[32 + 16], 3);
    EXPECT_EQ(sort.substr(64, 3), std::string("FL\0", 3));
    EXPECT_EQ(sort[64 + 16], 30);
    EXPECT_EQ(sort.substr(97, 8), " 101甲类");
    EXPECT_EQ(sort.substr(97 + 34, 8), " 102丙类");

    // The titles: the library list byte for byte but for the number within
    // the volume and the mark of the current volume.
    std::string list = BodyTemp_Bytes(GNAW_FOOD_NAME), head = BodyTemp_Bytes(BODY_HEAD_FILE);
    ASSERT_EQ(head.size(), list.size());
    const char* numbers[] = {"  1", "  2", "  1"};
    const char marks[] = {'N', 'N', 'D'};
    for (int i = 0; i < 3; i++) {
        size_t at = GNAW_FOOD_HEAD_LEN + i * GNAW_FOOD_RECORD_LEN;
        EXPECT_EQ(head.substr(at + BODY_HEAD_NUMB_AT, 3), numbers[i]);
        EXPECT_EQ(head[at + BODY_HEAD_MARK_AT], marks[i]);
        head.replace(at + BODY_HEAD_NUMB_AT, 5, list.substr(at + BODY_HEAD_NUMB_AT, 5));
    }
    EXPECT_EQ(head, list);
    EXPECT_EQ(gListOneCount, 3);
    EXPECT_EQ(gListTwoCurr, 2);
    EXPECT_EQ(gScreenSentCurr, 1);

    // Unfiltered, the first title of the second volume is its number 1; the
    // chosen library's title is dark red.
    EXPECT_TRUE(BodyNumber_Shown(wnd, 0, "1.", BODY_BLACK));
    EXPECT_TRUE(BodyNumber_Shown(wnd, 1, "2.", BODY_BLACK));
    EXPECT_TRUE(BodyNumber_Shown(wnd, 2, "1.", BODY_DARK_RED));
    EXPECT_TRUE(BodyMark_Shown(wnd, 0, false) && BodyMark_Shown(wnd, 1, false) && BodyMark_Shown(wnd, 2, true));

    // Up and Down across the border of two volumes move the current volume
    // and draw both volumes' marks again.
    BodyKey_Press(VK_UP);
    EXPECT_EQ(gListTwoCurr, 1);
    EXPECT_EQ(gScreenSentCurr, 0);
    EXPECT_STREQ(gScreenGnawFile, "A2.vub");
    EXPECT_TRUE(BodyMark_Shown(wnd, 0, true) && BodyMark_Shown(wnd, 1, true) && BodyMark_Shown(wnd, 2, false));
    BodyKey_Press(VK_DOWN);
    EXPECT_EQ(gScreenSentCurr, 1);
    EXPECT_STREQ(gScreenGnawFile, "B1.vub");
    EXPECT_TRUE(BodyMark_Shown(wnd, 0, false) && BodyMark_Shown(wnd, 1, false) && BodyMark_Shown(wnd, 2, true));

    // Ticked, only the current volume's titles remain, numbered as before.
    BodyCheck_Click(wnd);
    EXPECT_EQ(BodySetting("[选课本册]"), "On");
    EXPECT_EQ(gListOneCount, 1);
    EXPECT_EQ(BodyTemp_Bytes(BODY_HEAD_FILE).substr(GNAW_FOOD_HEAD_LEN + GNAW_FOOD_JK_AT, 6), "B1.vub");
    EXPECT_TRUE(BodyNumber_Shown(wnd, 0, "1.", BODY_DARK_RED));

    // The working tables live exactly as long as the screen.
    PlatHeadless_PressKey(VK_ESCAPE);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_EQ(BodyTemp_Bytes(BODY_SORT_FILE), "");
    EXPECT_EQ(BodyTemp_Bytes(BODY_HEAD_FILE), "");
    EXPECT_STREQ(gBodyJKname, "B1.vub");
}

// The frame of title row r: white, dark red on the current title, drawn on
// the rows without a title as well.
static bool BodyFrame_Shown(HWND wnd, int row, COLORREF ink) {
    const int y = 147 + 33 * row, top = y - 9, bottom = y + 20, left = 364, right = 772;
    const POINT sides[] = {{left + 3, top}, {570, top}, {right - 3, top}, {left, top + 3}, {left, y},
                           {right, y},      {570, bottom}, {left + 1, top + 1}, {right - 1, bottom - 1}};
    for (const POINT& p : sides)
        if (PlatHeadless_Pixel(wnd, p.x, p.y) != ink) return false;
    return true;
}

TEST_F(BodyTest, EveryRowOfTheTitlePageHasItsFrame) {
    ASSERT_TRUE(BodyBooks_Make(kThree, 3));
    ASSERT_TRUE(BodyUser_Choose("B1.vub"));
    ASSERT_TRUE(BodySuit_Set("Off"));
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);
    ASSERT_EQ(gListOneCount, 3);
    // The screen's background is white where the frames stand; grey, it
    // shows every frame drawn over it.
    HDC back = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(back, gBodyBackBmp);
    RECT titles = {358, 98, 781, 482};
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(back, &titles, grey);
    DeleteObject(grey);
    SelectObject(back, old);
    DeleteDC(back);
    HDC dc = GetDC(wnd);
    BodyHeadPage_Paint(dc);
    ReleaseDC(wnd, dc);
    for (int row = 0; row < BODY_HEAD_ROWS; row++)
        EXPECT_TRUE(BodyFrame_Shown(wnd, row, row == gListTwoCurr ? BODY_DARK_RED : RGB(255, 255, 255))) << row;
    // Moving the current title leaves the frames of the empty rows.
    BodyKey_Press(VK_UP);
    EXPECT_TRUE(BodyFrame_Shown(wnd, 1, BODY_DARK_RED));
    for (int row = 2; row < BODY_HEAD_ROWS; row++) EXPECT_TRUE(BodyFrame_Shown(wnd, row, RGB(255, 255, 255))) << row;
}

TEST_F(BodyTest, TheCheckBoxFollowsItsSetting) {
    ASSERT_TRUE(BodyBooks_Make(kThree, 3));
    ASSERT_TRUE(BodyUser_Choose(""));
    ASSERT_TRUE(BodyUser_Choose("A1.vub"));
    struct Case {
        const char* stored;  // nullptr: the key is absent
        bool ticked;
        const char* afterClick;
    };
    const Case cases[] = {{nullptr, true, "Off"}, {"x", true, "Off"}, {"Off", false, "On"}, {"On", true, "Off"}};
    HWND wnd = AppQiv_Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "absent");
        if (c.stored != nullptr) {
            ASSERT_TRUE(LoonConfig_Save("[选课本册]", c.stored));
        }
        BodyMenu_Click(wnd, 0);
        ASSERT_EQ(gHostCurrScreen, 1);
        EXPECT_EQ(BodySuit_Ticked(), c.ticked ? 1 : 0);
        EXPECT_TRUE(BodySprite_Shown(wnd, 385, 114, c.ticked ? 2 : 36, 2, c.ticked ? 17 : 51, 17));
        EXPECT_EQ(gListOneCount, c.ticked ? 2 : 3);
        BodyCheck_Click(wnd);
        EXPECT_EQ(BodySetting("[选课本册]"), c.afterClick);
        EXPECT_EQ(gListOneCount, c.ticked ? 3 : 2);
        EXPECT_TRUE(BodySprite_Shown(wnd, 385, 114, c.ticked ? 36 : 2, 2, c.ticked ? 51 : 17, 17));
        PlatHeadless_PressKey(VK_ESCAPE);
        ASSERT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    }
}

TEST(BodyListTop, TheFirstVisibleItemShowsTheCurrentOne) {
    struct Case {
        int count, top, current, expected;
    };
    // Titles: ten rows, the current one kept within the first eight.
    const Case titles[] = {{25, 0, 9, 8},  {25, 0, 24, 16}, {25, 0, 7, 0}, {25, 8, 7, 6},
                           {25, 20, 3, 2}, {12, 0, 11, 3},  {10, 0, 9, 0}, {10, 4, 0, 4}};
    for (const Case& c : titles) {
        gListOneCount = c.count, gListOneTop = c.top, gListTwoCurr = c.current;
        EXPECT_EQ(BodyHeadTop_Take(), c.expected) << c.count << " " << c.top << " " << c.current;
    }
    // Volumes: five rows, moved only when the current one is off the page.
    const Case volumes[] = {{7, 0, 5, 3}, {7, 0, 4, 0}, {7, 3, 1, 0}, {3, 0, 2, 0}, {7, 0, -1, -1}, {7, 2, 7, -1}};
    for (const Case& c : volumes) {
        gListTwoCount = c.count, gListTwoTop = c.top, gScreenSentCurr = c.current;
        EXPECT_EQ(BodySortTop_Take(), c.expected) << c.count << " " << c.top << " " << c.current;
    }
}

TEST_F(BodyTest, TheTitlePageScrollsAndPages) {
    BodyBook books[12];
    static char names[12][16], english[12][16];
    for (int i = 0; i < 12; i++) {
        snprintf(names[i], sizeof names[i], "T%02d.vub", i + 1);
        snprintf(english[i], sizeof english[i], "Title %d", i + 1);
        books[i] = {names[i], 101, i + 1, 5, "日常", english[i], ""};
    }
    ASSERT_TRUE(BodyBooks_Make(books, 12));
    ASSERT_TRUE(BodyUser_Choose("T03.vub"));
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);
    // The header and the current title's number read 3(1/12).
    EXPECT_TRUE(BodyText_Shown(wnd, 677, 117, "(", DupeChin11Text_Out, BODY_BLACK, 12));
    EXPECT_TRUE(BodyText_Shown(wnd, 684, 117, "1/12", DupeChin11Text_Out, BODY_BLACK, 12));
    EXPECT_GE(BodyText_Find(wnd, 660, 674, 117, "3", DupeChin11Text_Out, BODY_BLACK, 12), 0);

    // The bar's lower arrow moves the page by one row.
    PlatHeadless_Click(wnd, 789, 497);
    EXPECT_EQ(gListOneTop, 1);
    EXPECT_TRUE(BodyText_Shown(wnd, 684, 117, "2/12", DupeChin11Text_Out, BODY_BLACK, 12));
    EXPECT_TRUE(BodyNumber_Shown(wnd, 0, "2.", BODY_BLACK));

    // Dragged to its end, the bar leaves the last title alone at the top.
    SendMessageA(wnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 11), (LPARAM)gListOneBar);
    PlatHeadless_Pump();
    EXPECT_EQ(gListOneTop, 11);
    EXPECT_EQ(GetScrollPos(gListOneBar, SB_CTL), 11);
    EXPECT_TRUE(BodyNumber_Shown(wnd, 0, "12.", BODY_BLACK));
    EXPECT_EQ(BodyText_Find(wnd, 370, 402, BodyTitle_Y(1) + 2, "1", DupeChin11Text_Out, BODY_BLACK, 12), -1);

    // Down runs to the last title and then scrolls it to the top; Page
    // Down there moves nothing.
    for (int i = 0; i < 30; i++) BodyKey_Press(VK_DOWN);
    EXPECT_EQ(gListTwoCurr, 11);
    EXPECT_EQ(gListOneTop, 11);
    BodyKey_Press(VK_NEXT);
    EXPECT_EQ(gListTwoCurr, 11);
    EXPECT_EQ(gListOneTop, 11);
    EXPECT_STREQ(gScreenGnawFile, "T12.vub");
    // Page Up brings the page back by nine rows.
    BodyKey_Press(VK_PRIOR);
    EXPECT_EQ(gListOneTop, 2);
    EXPECT_EQ(gListTwoCurr, 2);
}

// The sound effect "VubBody.wav" of the program's folder.
static DWORD BodySound_Size() {
    std::string target = TestHost_Path(TestProgram_Path("Module", "VubBody.wav"));
    std::filesystem::copy_file(std::string(QIV_MODULE_DIR) + "/VubBody.wav", target,
                               std::filesystem::copy_options::overwrite_existing);
    return (DWORD)std::filesystem::file_size(target);
}

static const BodyBook kChoice[] = {
    {"Five.vub", 101, 1, 5, "五句", "Five Sentences", ""},
    {"Four.vub", 101, 2, 4, "五句", "Four Sentences", ""},
    {"Six.vub", 102, 1, 6, "六句", "Six Sentences", ""},
};

TEST_F(BodyTest, EachWayOfConfirmingChoosesTheHighlightedLibrary) {
    ASSERT_TRUE(BodyBooks_Make(kChoice, 3));
    ASSERT_TRUE(BodyUser_Choose("Five.vub"));
    ASSERT_TRUE(BodySuit_Set("Off"));
    DWORD sound = BodySound_Size();
    HWND wnd = AppQiv_Start();
    enum Way { BUTTON, ENTER, DOUBLE };
    for (Way way : {BUTTON, ENTER, DOUBLE}) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(BodyJKname_Save("Five.vub"));
        ASSERT_TRUE(LoonConfig_Save("[初习音名钮数]", "3"));
        BodyMenu_Click(wnd, 0);
        ASSERT_EQ(gHostCurrScreen, 1);
        if (way == DOUBLE) {
            BodyTitle_Click(wnd, 2, true);
        } else {
            BodyTitle_Click(wnd, 2);
            EXPECT_STREQ(gScreenGnawFile, "Six.vub");
            if (way == BUTTON) PlatHeadless_Click(wnd, 660, 545);
            if (way == ENTER) PlatHeadless_PressKey(VK_RETURN);
        }
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        EXPECT_STREQ(gBodyJKname, "Six.vub");
        EXPECT_EQ(BodySetting("[当前选中句库]"), "Six.vub");
        EXPECT_EQ(BodySetting("[初习音名钮数]"), "7");
        PlatHeadlessSound last = {};
        ASSERT_TRUE(PlatHeadless_SoundLast(&last));
        EXPECT_EQ(last.bytes, sound);
        // The home page shows the new library's cover.
        EXPECT_TRUE(BodyCover_Shown(wnd, 631, 208, 102));
    }
}

TEST_F(BodyTest, TooFewSentencesAreRefusedAndTheChosenOneStaysChosen) {
    ASSERT_TRUE(BodyBooks_Make(kChoice, 3));
    ASSERT_TRUE(BodyUser_Choose("Five.vub"));
    DWORD sound = BodySound_Size();
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);
    BodyTitle_Click(wnd, 1);
    ASSERT_STREQ(gScreenGnawFile, "Four.vub");
    std::string before = BodyUser_Bytes();
    int boxes = AppBox_Count();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    PlatHeadless_Click(wnd, 660, 545);
    ASSERT_EQ(AppBox_Count(), boxes + 1);
    std::string title, text;
    AppBox_Last(&title, &text);
    EXPECT_EQ(title, "[提示]不能选用该句库");
    EXPECT_EQ(text, "该句库中的句子太少了(<5)。");
    EXPECT_EQ(gHostCurrScreen, 1);
    EXPECT_STREQ(gBodyJKname, "Five.vub");
    EXPECT_EQ(BodyUser_Bytes(), before);

    // Confirming the library already chosen stores it again, resets the
    // reading screen's voice and goes home with its cover and titles.
    ASSERT_TRUE(LoonConfig_Save("[初习音名钮数]", "2"));
    BodyTitle_Click(wnd, 0);
    ASSERT_STREQ(gScreenGnawFile, "Five.vub");
    PlatHeadless_PressKey(VK_RETURN);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_STREQ(gBodyJKname, "Five.vub");
    EXPECT_EQ(BodySetting("[当前选中句库]"), "Five.vub");
    EXPECT_EQ(BodySetting("[初习音名钮数]"), "7");
    PlatHeadlessSound last = {};
    ASSERT_TRUE(PlatHeadless_SoundLast(&last));
    EXPECT_EQ(last.bytes, sound);
    EXPECT_TRUE(BodyCover_Shown(wnd, 631, 208, 101));
}

TEST_F(BodyTest, AButtonActsOnlyWhenReleasedOverIt) {
    ASSERT_TRUE(BodyBooks_Make(kThree, 3));
    ASSERT_TRUE(BodyUser_Choose("A1.vub"));
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);
    // Hovering gives the confirm button its hover look, leaving takes it away.
    PlatHeadless_MouseMove(wnd, 660, 545);
    EXPECT_TRUE(BodySprite_Shown(wnd, 647, 535, 206, 32, 265, 60));
    PlatHeadless_MouseMove(wnd, 500, 300);
    EXPECT_TRUE(BodySprite_Shown(wnd, 647, 535, 206, 2, 265, 30));

    // Cancel held, left and released elsewhere or back over it: nothing.
    for (bool back : {false, true}) {
        PlatHeadless_MouseMove(wnd, 720, 545);
        PlatHeadless_MouseButton(wnd, 720, 545, 1, true);
        PlatHeadless_Pump();
        EXPECT_EQ(gScreenPushDown, BODY_PUSH_BACK);
        EXPECT_TRUE(BodySprite_Shown(wnd, 707, 535, 267, 62, 326, 90));
        PlatHeadless_MouseMove(wnd, 500, 300);
        EXPECT_EQ(gScreenPushDown, -1);
        if (back) PlatHeadless_MouseMove(wnd, 720, 545);
        PlatHeadless_MouseButton(wnd, back ? 720 : 500, back ? 545 : 300, 1, false);
        PlatHeadless_Pump();
        EXPECT_EQ(gHostCurrScreen, 1);
    }

    // Esc leaves at once on key down, even with a title row pressed.
    PlatHeadless_MouseMove(wnd, 520, BodyTitle_Y(1) + 5);
    PlatHeadless_MouseButton(wnd, 520, BodyTitle_Y(1) + 5, 1, true);
    PlatHeadless_Pump();
    EXPECT_EQ(gListOneDown, 1);
    PlatHeadless_Key(VK_ESCAPE, true);
    PlatHeadless_Pump();
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    PlatHeadless_Key(VK_ESCAPE, false);
    PlatHeadless_MouseButton(wnd, 520, BodyTitle_Y(1) + 5, 1, false);
    PlatHeadless_Pump();
    EXPECT_STREQ(gBodyJKname, "A1.vub");

    // The cancel button leaves the chosen library as it was.
    BodyMenu_Click(wnd, 0);
    BodyTitle_Click(wnd, 1);
    PlatHeadless_Click(wnd, 720, 545);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_STREQ(gBodyJKname, "A1.vub");
}

// A cover of one colour of the library's own.
static bool BodyCover_Give(const char* name, COLORREF colour) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 144);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all = {0, 0, 100, 144};
    FillRect(dc, &all, brush);
    bool ok = GnawBookFace_Save(dc, TestProgram_Path("Sentence", name).c_str(), 0, 0);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ok;
}

TEST_F(BodyTest, TheCoverChangesWithTheVolumeAndReturnsOnLeaving) {
    ASSERT_TRUE(BodyBooks_Make(kThree, 3));
    const COLORREF red = RGB(200, 30, 30);
    ASSERT_TRUE(BodyCover_Give("A2.vub", red));
    ASSERT_TRUE(BodyUser_Choose("A1.vub"));
    ASSERT_TRUE(BodySuit_Set("Off"));
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);
    EXPECT_TRUE(BodyCover_Shown(wnd, 128, 125, 101));
    // Another library of the same volume keeps the cover shown.
    BodyTitle_Click(wnd, 1);
    EXPECT_STREQ(gScreenGnawFile, "A2.vub");
    EXPECT_TRUE(BodyCover_Shown(wnd, 128, 125, 101));
    // One of another volume brings its own; leaving shows the chosen one's.
    BodyVolume_Click(wnd, 1);
    EXPECT_EQ(gScreenSentCurr, 1);
    EXPECT_STREQ(gScreenGnawFile, "B1.vub");
    EXPECT_TRUE(BodyCover_Shown(wnd, 128, 125, 102));
    PlatHeadless_Click(wnd, 720, 545);
    ASSERT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_TRUE(BodyCover_Shown(wnd, 631, 208, 101));

    // Back in volume 101 through Ctrl+Up, the volume's libraries are
    // highlighted again: the chosen one first.
    BodyMenu_Click(wnd, 0);
    BodyKey_Press(VK_DOWN, true);
    EXPECT_STREQ(gScreenGnawFile, "B1.vub");
    BodyTitle_Click(wnd, 1);
    EXPECT_STREQ(gScreenGnawFile, "A2.vub");
    EXPECT_EQ(PlatHeadless_Pixel(wnd, 178, 197), red);
    BodyKey_Press(VK_UP);
    EXPECT_EQ(PlatHeadless_Pixel(wnd, 178, 197), red) << "same volume, same cover";
    PlatHeadless_PressKey(VK_ESCAPE);
    EXPECT_TRUE(BodyCover_Shown(wnd, 631, 208, 101));
}

TEST_F(BodyTest, TheRebuildFollowsTheLibraryFiles) {
    ASSERT_TRUE(BodyBooks_Make(kThree, 2));
    ASSERT_TRUE(BodyUser_Choose("A1.vub"));
    ASSERT_TRUE(BodySuit_Set("Off"));
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);
    EXPECT_EQ(gListOneCount, 2);
    // A library added while the screen is open shows after the rebuild
    // button, another after F5.
    std::error_code e;
    for (const char* name : {"A3.vub", "A4.vub"}) {
        std::filesystem::copy_file(TestHost_Path(TestProgram_Path("Sentence", "A2.vub")),
                                   TestHost_Path(TestProgram_Path("Sentence", name)), e);
        if (strcmp(name, "A3.vub") == 0)
            PlatHeadless_Click(wnd, 150, 535);
        else
            PlatHeadless_PressKey(VK_F5);
        EXPECT_EQ(gListOneCount, name[1] - '0');
    }
    EXPECT_STREQ(gScreenGnawFile, "A1.vub");
    EXPECT_EQ(gScreenPush[BODY_PUSH_ANEW].Enabled, 1);

    // Without the library list the rebuild fails: the lists are empty, the
    // confirm button is disabled and Enter does nothing, but the rebuild
    // button and the pointer are usable again.
    std::filesystem::remove(TestHost_Path(TestProgram_Path("Temp", GNAW_FOOD_NAME)), e);
    PlatHeadless_MouseMove(wnd, 150, 535);
    PlatHeadless_PressKey(VK_F5);
    EXPECT_EQ(gListOneCount, 0);
    EXPECT_EQ(gScreenPush[BODY_PUSH_SURE].Enabled, 0);
    EXPECT_TRUE(BodySprite_Shown(wnd, 647, 535, 206, 92, 265, 120));
    EXPECT_EQ(gScreenPush[BODY_PUSH_ANEW].Enabled, 1);
    EXPECT_TRUE(BodySprite_Shown(wnd, 139, 523, 342, 2, 373, 35));
    EXPECT_NE(PlatHeadless_CursorShape(), IDC_WAIT);
    int sounds = PlatHeadless_SoundCount();
    PlatHeadless_PressKey(VK_RETURN);
    EXPECT_EQ(gHostCurrScreen, 1);
    EXPECT_EQ(PlatHeadless_SoundCount(), sounds);
}

TEST_F(BodyTest, ALearnerWithoutAChosenLibraryCanLookAndCancel) {
    ASSERT_TRUE(BodyBooks_Make(kThree, 3));
    ASSERT_TRUE(BodyUser_Choose(""));
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);
    EXPECT_STREQ(gBodyJKname, "");
    EXPECT_STREQ(gScreenGnawFile, "A1.vub");
    EXPECT_TRUE(BodyCover_Shown(wnd, 128, 125, 101));
    BodyKey_Press(VK_DOWN, true);
    EXPECT_EQ(gScreenSentCurr, 1);
    EXPECT_STREQ(gScreenGnawFile, "B1.vub");
    PlatHeadless_Click(wnd, 720, 545);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_STREQ(gBodyJKname, "");
    EXPECT_EQ(BodySetting("[当前选中句库]"), "");
}

// A library cut short cannot be chosen: the first confirmation says the
// file is damaged (said once a run), every later one says why it is refused.
TEST_F(BodyTest, EveryConfirmationOfADamagedLibrarySaysSo) {
    ASSERT_TRUE(BodyBooks_Make(kThree, 3));
    ASSERT_TRUE(BodyUser_Choose(""));
    const std::string path = TestProgram_Path("Sentence", "A1.vub");
    ASSERT_TRUE(TestHostFile_Write(path, TestHostFile_Read(path).substr(0, 100000)));
    ASSERT_NE(BodyScreen_Open(), nullptr);
    ASSERT_EQ(gHostCurrScreen, 1);
    ASSERT_STREQ(gScreenGnawFile, "A1.vub");
    const char* said[] = {"[提示]文件已损坏", "[提示]不能选用该句库", "[提示]不能选用该句库"};
    for (const char* title : said) {
        int boxes = AppBox_Count();
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        PlatHeadless_PressKey(VK_RETURN);
        ASSERT_EQ(AppBox_Count(), boxes + 1) << title;
        std::string shown, text;
        AppBox_Last(&shown, &text);
        EXPECT_EQ(shown, title);
        if (shown == "[提示]不能选用该句库") {
            EXPECT_EQ(text, "该句库的文件已损坏，读不出来。");
        }
        EXPECT_EQ(gHostCurrScreen, 1);
        EXPECT_STREQ(gBodyJKname, "");
    }
}

TEST_F(BodyTest, AFailedStartReleasesWhatItMade) {
    ASSERT_TRUE(BodyBooks_Make(kThree, 3));
    ASSERT_TRUE(BodyUser_Choose("A1.vub"));
    HWND wnd = AppQiv_Start();
    std::error_code e;
    std::filesystem::remove(TestHost_Path(TestProgram_Path("Temp", GNAW_FOOD_NAME)), e);
    BodyMenu_Click(wnd, 0);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_EQ(BodyTemp_Bytes(BODY_SORT_FILE), "");
    EXPECT_EQ(BodyTemp_Bytes(BODY_HEAD_FILE), "");
    EXPECT_EQ(gListOneBar, nullptr);
    EXPECT_EQ(gListTwoBar, nullptr);
    EXPECT_EQ(gBodyBackBmp, nullptr);
    EXPECT_EQ(gBodySpriteBmp, nullptr);
}

TEST_F(BodyTest, AHighlightedLibraryWhoseFileIsGoneStaysHighlighted) {
    ASSERT_TRUE(BodyBooks_Make(kThree, 3));
    ASSERT_TRUE(BodyUser_Choose("A1.vub"));
    ASSERT_TRUE(BodySuit_Set("Off"));
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);
    std::error_code e;
    std::filesystem::remove(TestHost_Path(TestProgram_Path("Sentence", "A1.vub")), e);
    // Highlighting another title needs the highlighted library's volume.
    BodyTitle_Click(wnd, 1);
    EXPECT_EQ(gListTwoCurr, 1);
    EXPECT_STREQ(gScreenGnawFile, "A1.vub");
    // A volume change cannot find the chosen library: the new row is
    // current, the titles stay as they were.
    std::string head = BodyTemp_Bytes(BODY_HEAD_FILE);
    BodyVolume_Click(wnd, 1);
    EXPECT_EQ(gScreenSentCurr, 1);
    EXPECT_STREQ(gScreenGnawFile, "A1.vub");
    EXPECT_EQ(BodyTemp_Bytes(BODY_HEAD_FILE), head);
    // Leaving needs no cover of the gone file: the home page shows none.
    PlatHeadless_PressKey(VK_ESCAPE);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_FALSE(BodyCover_Shown(wnd, 631, 208, 101));
}

TEST_F(BodyTest, AnOrdinaryVisitReportsNoFailure) {
    ASSERT_TRUE(BodyBooks_Make(kThree, 3));
    ASSERT_TRUE(BodyUser_Choose("A1.vub"));
    ASSERT_TRUE(BodySuit_Set("Off"));
    HWND wnd = AppQiv_Start();
    // In developer mode every failure a part reports is counted, and the
    // first one's name goes to the clipboard.
    DogsDevFlags_TestSet(1);
    gFuncFailCount = 0;
    BodyMenu_Click(wnd, 0);
    ASSERT_EQ(gHostCurrScreen, 1);
    BodyKey_Press(VK_DOWN);
    BodyKey_Press(VK_DOWN);
    BodyKey_Press(VK_UP, true);
    BodyTitle_Click(wnd, 2);
    BodyCheck_Click(wnd);
    PlatHeadless_PressKey(VK_F5);
    InvalidateRect(wnd, nullptr, FALSE);
    PlatHeadless_Pump();
    PlatHeadless_PressKey(VK_ESCAPE);
    std::string first;
    PlatHeadless_Clipboard(&first);
    EXPECT_EQ(gFuncFailCount, 0u) << "first failure: " << first;
    DogsDevFlags_TestSet(0);
}

TEST_F(BodyTest, ARowActsOnlyWhenReleasedWhereItWasPressed) {
    ASSERT_TRUE(BodyBooks_Make(kThree, 3));
    ASSERT_TRUE(BodyUser_Choose("A1.vub"));
    ASSERT_TRUE(BodySuit_Set("Off"));
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);
    struct Case {
        int x, downY, upY;
        int sounds;  // press and release sounds
    };
    // The current title's row and the current volume's row take no press;
    // a release on another row than the pressed one only sounds.
    const Case cases[] = {{520, BodyTitle_Y(0) + 5, BodyTitle_Y(0) + 5, 0},
                          {520, BodyTitle_Y(1) + 5, BodyTitle_Y(2) + 5, 2},
                          {200, BodyVolume_Y(0) + 5, BodyVolume_Y(0) + 5, 0},
                          {200, BodyVolume_Y(1) + 5, BodyVolume_Y(2) + 5, 2}};
    for (const Case& c : cases) {
        int sounds = PlatHeadless_SoundCount();
        PlatHeadless_MouseMove(wnd, c.x, c.downY);
        PlatHeadless_MouseButton(wnd, c.x, c.downY, 1, true);
        PlatHeadless_MouseMove(wnd, c.x, c.upY);
        PlatHeadless_MouseButton(wnd, c.x, c.upY, 1, false);
        PlatHeadless_Pump();
        EXPECT_EQ(PlatHeadless_SoundCount() - sounds, c.sounds) << c.x << " " << c.downY;
        EXPECT_EQ(gListTwoCurr, 0);
        EXPECT_EQ(gScreenSentCurr, 0);
        EXPECT_STREQ(gScreenGnawFile, "A1.vub");
    }
}
