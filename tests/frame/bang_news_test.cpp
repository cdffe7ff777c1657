// The report card: its figures, its slides and its pictures.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/bang_news.h"
#include "frame/host_frame.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "platform/backend.h"
#include "platform/win.h"
#include "platform/headless/headless.h"
#include "core/base_sys.h"
#include "records/loon_config.h"
#include "records/loon_diet.h"
#include "records/loon_user.h"
#include "tests/app/app_fixture.h"

TEST(BangStar, TheHighestThresholdReachedWins) {
    const struct {
        uint32_t projection;
        const char* stars;
    } rows[] = {{0, "□□□□□"},     {1, "☆□□□□"},     {1499, "☆□□□□"},  {1500, "★□□□□"},
                {2500, "★☆□□□"},  {3000, "★★□□□"},  {5000, "★★☆□□"},  {6000, "★★★□□"},
                {10000, "★★★☆□"}, {12000, "★★★★□"}, {20000, "★★★★☆"}, {23999, "★★★★☆"},
                {24000, "★★★★★"}, {900000, "★★★★★"}};
    for (const auto& row : rows) {
        char stars[16];
        BangStar_Text(row.projection, stars);
        EXPECT_STREQ(stars, row.stars) << row.projection;
    }
}

TEST(BangLevel, LevelsUpToTheWholeSyllabusAreWritten) {
    const struct {
        uint32_t count;
        int ok;
        const char* level;
    } rows[] = {{0, 1, "0.000"}, {7, 1, "0.007"}, {9999, 1, "9.999"}, {10000, 1, "10.000"},
                {14646, 1, "14.646"}, {14647, 0, ""}};
    for (const auto& row : rows) {
        char level[8];
        EXPECT_EQ(BangLevel_Text(row.count, level), row.ok) << row.count;
        EXPECT_STREQ(level, row.level);
    }
}

class BangNewsTest : public AppTest {};

static std::string AppSetting_Read(const char* key) {
    char value[32] = "";
    std::string path = TestProgram_Path("User", APP_USER_FILE);
    LoonConfigPath_Read(path.c_str(), key, value);
    return value;
}

TEST_F(BangNewsTest, ANewLearnerSeesZeroFiguresAndTheCardSlidesShutAndOpen) {
    HWND wnd = AppQiv_Start();
    ASSERT_EQ(gBangOpen, 1);
    EXPECT_EQ(AppSetting_Read("[成绩单本月得分]"), "0");
    EXPECT_EQ(AppSetting_Read("[成绩单刻苦指数]"), "□□□□□");
    EXPECT_EQ(AppSetting_Read("[成绩单啃完书数]"), "0");
    EXPECT_EQ(AppSetting_Read("[成绩单总用时]"), "0");
    EXPECT_EQ(AppSetting_Read("[成绩单段位数]"), "0.000");
    EXPECT_EQ(AppSetting_Read("[成绩单段位强弱]"), "面");
    EXPECT_EQ(gScreenPush[1].Enabled, 1);
    EXPECT_EQ(gScreenPush[2].Enabled, 0);
    // The close chevron: the panel slides shut to its tab.
    PlatHeadless_Click(wnd, 768, 402);
    EXPECT_EQ(gBangOpen, 0);
    EXPECT_EQ(AppSetting_Read("[成绩单开闭]"), "Off");
    EXPECT_EQ(gScreenPush[1].Enabled, 0);
    EXPECT_EQ(gScreenPush[2].Enabled, 1);
    EXPECT_EQ(gScreenPush[3].Enabled, 0);
    EXPECT_EQ(PlatHeadless_Pixel(wnd, 530, 400), AppBack_Pixel(530, 400));
    EXPECT_TRUE(PlatHeadless_SavePng(wnd, QIV_TEST_OUT "/home_demo_closed.png"));
    // A screen and back keeps it shut (the word summary's box on finding
    // no words is answered).
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    PlatHeadless_Click(wnd, 50, 220 + 42 * 3);
    HDC dc = GetDC(wnd);
    ASSERT_TRUE(QivScreen_End(wnd, dc, 1));  // as a screen's return button does
    ReleaseDC(wnd, dc);
    PlatHeadless_Pump();
    EXPECT_EQ(gBangOpen, 0);
    // Open again from the tab.
    PlatHeadless_Click(wnd, 768, 490);
    EXPECT_EQ(gBangOpen, 1);
    EXPECT_EQ(AppSetting_Read("[成绩单开闭]"), "On");
}

// The close chevron is part of every paint of the open panel, whatever the
// pointer does: after the login, after the panel is opened again, and
// after a repaint of the whole window.
TEST_F(BangNewsTest, TheOpenPanelAlwaysShowsItsCloseButton) {
    HWND wnd = AppQiv_Start();
    ASSERT_EQ(gBangOpen, 1);
    PlatHeadless_MouseMove(wnd, 300, 300);
    const auto close_shown = [wnd] { return AppSprite_Shown(wnd, 761, 396, 35, 404, 51, 419); };
    EXPECT_TRUE(close_shown()) << "after the login";
    PlatHeadless_Click(wnd, 768, 402);
    ASSERT_EQ(gBangOpen, 0);
    EXPECT_TRUE(AppSprite_Shown(wnd, 761, 484, 35, 421, 51, 436)) << "the open button on the tab";
    PlatHeadless_Click(wnd, 768, 491);
    ASSERT_EQ(gBangOpen, 1);
    PlatHeadless_MouseMove(wnd, 300, 300);
    EXPECT_TRUE(close_shown()) << "after opening again";
    InvalidateRect(wnd, nullptr, TRUE);
    PlatHeadless_Pump();
    EXPECT_TRUE(close_shown()) << "after a repaint";
    EXPECT_TRUE(AppSprite_Shown(wnd, 738, 466, 2, 404, 33, 416)) << "the results button";
}

// The lowest row of a rectangle holding a pixel that passes ink, -1 none.
static int AppInk_Bottom(HWND wnd, int left, int top, int right, int bottom, bool (*ink)(COLORREF)) {
    for (int y = bottom; y >= top; --y)
        for (int x = left; x <= right; ++x)
            if (ink(PlatHeadless_Pixel(wnd, x, y))) return y;
    return -1;
}

// The month's score in big red digits stands on the baseline of its label.
TEST_F(BangNewsTest, TheMonthScoreStandsOnTheBaselineOfItsLabel) {
    HWND wnd = AppQiv_Start();
    ASSERT_EQ(gBangOpen, 1);
    auto red = [](COLORREF c) { return GetRValue(c) > 120 && GetGValue(c) < 60 && GetBValue(c) < 60; };
    auto dark = [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; };
    int label = AppInk_Bottom(wnd, 539, 420, 586, 445, dark);
    ASSERT_GT(label, 0);
    EXPECT_EQ(AppInk_Bottom(wnd, 592, 415, 660, 445, red), label);
}

TEST_F(BangNewsTest, WithNobodyLoggedInTheSetUpFailsAndTheCardStaysShut) {
    HWND wnd = AppQiv_Start();
    gLoonUserFile[0] = 0;
    gBangOpen = 0;
    EXPECT_EQ(BangNewsFirst_Init(), 0);
    EXPECT_EQ(gBangOpen, 0);
    (void)wnd;
}

// A learner who studied every day of March up to the 28th: half an hour
// and 120 words written a day.
static void AppMonth_Study() {
    for (WORD day = 1; day <= 28; day++) {
        SYSTEMTIME time = {2026, 3, 0, day, 20, 0, 0, 0};
        PlatHeadless_SetLocalTime(time);
        int appended = 0;
        ASSERT_TRUE(LoonDietTodayLine_Sure(&appended));
        ASSERT_TRUE(LoonDietTodayTime_Save(1800));
        for (int w = 0; w < 120; w++) ASSERT_TRUE(LoonDietTodayPenWord_Plus());
        for (int s = 0; s < 12; s++) ASSERT_TRUE(LoonDietTodayPenSent_Plus());
        ASSERT_TRUE(LoonDietTodaySent_Save(10));
        ASSERT_TRUE(LoonDietTodayWord_Save(40));
    }
}

TEST_F(BangNewsTest, AMonthOfStudyShowsItsScoreStarsTimeAndWords) {
    HWND wnd = AppQiv_Start();
    ASSERT_STREQ(gLoonUserFile, APP_USER_FILE);
    AppMonth_Study();
    HDC dc = GetDC(wnd);
    ASSERT_TRUE(BangNewsFirst_Init());
    InvalidateRect(wnd, nullptr, FALSE);
    ReleaseDC(wnd, dc);
    PlatHeadless_Pump();
    EXPECT_EQ(AppSetting_Read("[成绩单总用时]"), "50400");
    EXPECT_EQ(AppSetting_Read("[成绩单总逆向写词]"), "3360");
    uint32_t score = 0;
    char stars[16];
    ASSERT_TRUE(BangMonthMarkAssi_Take(&score, stars));
    EXPECT_GT(score, 0u);
    EXPECT_EQ(AppSetting_Read("[成绩单本月得分]"), std::to_string(score));
    EXPECT_NE(std::string(stars), "□□□□□");
    EXPECT_TRUE(PlatHeadless_SavePng(wnd, QIV_TEST_OUT "/home_month_open.png"));
    PlatHeadless_Click(wnd, 768, 402);
    EXPECT_TRUE(PlatHeadless_SavePng(wnd, QIV_TEST_OUT "/home_month_closed.png"));
}
