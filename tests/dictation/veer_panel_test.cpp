// The side and status panels of the dictation screen and its study clock.
// Drawn panels are checked against the same pieces drawn by hand at their
// places over the restored background.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/host_frame.h"
#include "app/qiv_window.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_sing.h"
#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/loon_config.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_flow.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "tests/dictation/veer_fixture.h"

// Reads pixels back from the window's dc_ to check what the panels draw. The usual path is to keep
// the drawn box with Strip, restore the background over it, draw the expected pieces by hand and
// compare a second Strip. Other tests call the rules behind a panel directly or look for ink of
// one colour. Stored settings go into settings_ before Open. The list counts are globals shared
// with the screen, so a test that overwrites one puts it back at its end.
class VeerPanelTest : public VeerTest {
protected:
    // Goes row by row with both edges included, so two strips of the same box are equal only if
    // each pixel matches in place. The box 154..194 by 394..408 gives 41 * 15 = 615 colours.
    std::vector<COLORREF> Strip(int left, int top, int right, int bottom) {
        std::vector<COLORREF> out;
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++) out.push_back(GetPixel(dc_, x, y));
        return out;
    }
    // Whether a box holds ink of the colour and none of another.
    bool Inked(int left, int top, int right, int bottom, COLORREF ink, COLORREF not_ink) {
        bool found = false;
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++) {
                COLORREF c = GetPixel(dc_, x, y);
                // One pixel of the barred colour fails the box even after ink was found. A box
                // with neither colour also gives false, because found is never set.
                if (c == not_ink) return false;
                found = found || c == ink;
            }
        return found;
    }
    void ClickButton(int index) {
        // Rect includes its edges, and 2 pixels in from the top left corner is inside the button.
        const InclusiveRect r = gScreenPush[index].Rect;
        Click(r.left + 2, r.top + 2);
    }
};

TEST_F(VeerPanelTest, ThePassBarPlacesEachSentence) {
    // Sentences count from 0, so the last of 59 is 58 and the place is a share of 58: 29 * 100 /
    // 58 = 50.
    EXPECT_EQ(VeerPassBar_Place(29, 59), 50);
    EXPECT_EQ(VeerPassBar_Place(0, 59), 0);
    EXPECT_EQ(VeerPassBar_Place(58, 59), 100);
    // With one sentence there are 0 steps to divide by; the place must still come out as 0.
    EXPECT_EQ(VeerPassBar_Place(0, 1), 0);
    ASSERT_TRUE(Open());
    // A library of one sentence: only the bar's background.
    gListOneCount = 1;
    VeerPassBar_Paint(dc_);
    std::vector<COLORREF> drawn = Strip(421, 96, 530, 107);
    // Without this restore, pixels left by the paint under test could make the comparison pass.
    QivCurrBack_Restore(dc_, 421, 96, 530, 107);
    // The sheet's piece 467..576 by 172..183 is 110 by 12, exactly the size of the box.
    VeerSprite_Draw(dc_, 421, 96, 467, 172, 576, 183);
    EXPECT_EQ(Strip(421, 96, 530, 107), drawn);
    // The library of this fixture has five sentences; the screen must not be closed with the false
    // count.
    gListOneCount = 5;
}

TEST_F(VeerPanelTest, APlanOffTheHundredsIsStoredRoundedAndTheArrowsStopAtTheLimits) {
    // 3050 must come back as 3000, so this half hundred goes down, not up to 3100.
    settings_ = {{VEER_PLAN_KEY, "3050"}};
    ASSERT_TRUE(Open());
    char value[64] = "";
    ASSERT_TRUE(LoonConfig_Read(VEER_PLAN_KEY, value));
    EXPECT_STREQ(value, "3000");
    std::vector<COLORREF> drawn = Strip(154, 394, 194, 408);
    QivCurrBack_Restore(dc_, 154, 394, 194, 408);
    // The number is right-aligned: its width is taken off x = 186, so it ends there whatever its
    // digits.
    DupeSystem16Text_Out(dc_, 154 + 32 - DupeSystem16Text_Width(dc_, "3000"), 394, "3000", RGB(0, 0, 0));
    EXPECT_EQ(Strip(154, 394, 194, 408), drawn);
    // Button 18 raises the plan and 19 lowers it. Each row stands at a limit, names the arrow that
    // would pass it and gives the enabled state expected of both.
    const struct {
        const char* plan;
        int button, enabled18, enabled19;
    } cases[] = {{"99900", 18, 0, 1}, {"100", 19, 1, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(LoonConfig_Save(VEER_PLAN_KEY, c.plan));
        // The plan was saved behind the screen's back, so the arrows have to be brought in line
        // with it by hand.
        VeerPlanPush_Valid(dc_);
        EXPECT_EQ(gScreenPush[18].Enabled, c.enabled18) << c.plan;
        EXPECT_EQ(gScreenPush[19].Enabled, c.enabled19) << c.plan;
        // Calling the echo directly goes past the disabled button, so the limit must also hold
        // inside the step itself.
        VeerPlanPush_Echo(dc_, c.button);
        ASSERT_TRUE(LoonConfig_Read(VEER_PLAN_KEY, value));
        EXPECT_STREQ(value, c.plan);
    }
    // This relies on the last row above having left the plan at 100 with button 18 enabled;
    // reordering the rows breaks it.
    ClickButton(18);  // from 100 up to 200
    ASSERT_TRUE(LoonConfig_Read(VEER_PLAN_KEY, value));
    EXPECT_STREQ(value, "200");
}

TEST_F(VeerPanelTest, TheDaysShareAndTheThumb) {
    // The share is the plan over the days: 3000 / 30 = 100 and 4500 / 30 = 150, while 1000 / 30
    // would be only 33.
    EXPECT_EQ(VeerPlanShare_Count(3000, 30), 100u);
    EXPECT_EQ(VeerPlanShare_Count(1000, 30), 100u);  // never below 100
    EXPECT_EQ(VeerPlanShare_Count(4500, 30), 150u);
    ASSERT_TRUE(Open());
    // With a share of 100 the lower edge is fixed exactly, off at 99 and on at 100. The upper edge
    // is fixed only to lie between 999 and 1234.
    const struct {
        uint32_t today;
        int thumb;
    } cases[] = {{99, 0}, {100, 1}, {999, 1}, {1234, 0}};
    for (const auto& c : cases) {
        VeerPlanThumb_Decide(dc_, c.today, 100);
        EXPECT_EQ(gVeerThumbOn, c.thumb) << c.today;
    }
    // The last case left the thumb off, so it is lit again before its frames are watched.
    VeerPlanThumb_Decide(dc_, 150, 100);
    int frame = gVeerThumbFrame;
    Run(300);
    EXPECT_NE(gVeerThumbFrame, frame);
}

TEST_F(VeerPanelTest, TheGaugeLightsByTheDaysAheadOfThePlan) {
    // No case expects -99, so a result that was never written would show.
    int ahead = -99;
    // Day 10 of 30 with a plan of 3000: 1000 is on plan.
    ASSERT_TRUE(VeerPlanDays_Count(30, 10, 3000, 1000, &ahead));
    EXPECT_EQ(ahead, 0);
    // The plan is 3000 / 30 = 100 a day, so 1300 on day 10 is 300 over the 1000 due, or 3 days
    // ahead.
    ASSERT_TRUE(VeerPlanDays_Count(30, 10, 3000, 1300, &ahead));
    EXPECT_EQ(ahead, 3);
    // The result is -9, not the -10 that (0 - 1000) / 100 would give; it matches the nine full
    // days before day 10.
    ASSERT_TRUE(VeerPlanDays_Count(30, 10, 3000, 0, &ahead));
    EXPECT_EQ(ahead, -9);
    // A day past the last one and a plan below 100 are refused through the return value.
    EXPECT_FALSE(VeerPlanDays_Count(30, 31, 3000, 0, &ahead));
    EXPECT_FALSE(VeerPlanDays_Count(30, 10, 99, 0, &ahead));
    ASSERT_TRUE(Open());
    // Columns of the seven pieces in the sprite sheet: the two end pieces are 3 pixels wide, the
    // five between them 5.
    static const int kLeft[7] = {404, 408, 414, 420, 426, 432, 438};
    static const int kRight[7] = {406, 412, 418, 424, 430, 436, 440};
    for (int a : {0, 3, 9, -3}) {
        VeerPlanGauge_Paint(dc_, a);
        std::vector<COLORREF> drawn = Strip(156, 445, 196, 449);
        // Days are held to -3..3 and moved to 0..6. So 0 gives 3 and lights pieces 0 to 3, 9 gives
        // 6 and lights all seven, and -3 lights only the first.
        int lit = (a > 3 ? 3 : a < -3 ? -3 : a) + 3;
        for (int j = 0; j < 7; j++) {
            // After the narrow first piece the others start every 6 pixels from 160, so j = 2 is
            // at 166. The lit look lies 8 rows lower in the sheet.
            int x = j == 0 ? 156 : 156 + 6 * j - 2, dy = lit >= j ? 8 : 0;
            VeerSprite_Draw(dc_, x, 445, kLeft[j], 165 + dy, kRight[j], 169 + dy);
        }
        EXPECT_EQ(Strip(156, 445, 196, 449), drawn) << a;
    }
}

TEST_F(VeerPanelTest, TheLevelPanelReadsTheMasteredWords) {
    settings_ = {{"[成绩单段位词数]", "1234"}};
    ASSERT_TRUE(Open());
    VeerLevelPanel_Paint(dc_);
    std::vector<COLORREF> drawn = Strip(649, 580, 789, 593);
    QivCurrBack_Restore(dc_, 649, 580, 789, 593);
    // 1234 is shown with a point after the thousands. Each text call returns how far to move x for
    // the next piece, with 2 pixels added after the number and 2 taken back before the grey name.
    int x = 649 + DupeSystem16Text_Out(dc_, 649, 580, "1.234", RGB(0, 0, 0)) + 2;
    x += DupeChin11Text_Out(dc_, x, 581, "段", RGB(0, 0, 0)) - 2;
    DupeChin11Text_Out(dc_, x, 581, "（初中一年级）", RGB(64, 64, 64));
    EXPECT_EQ(Strip(649, 580, 789, 593), drawn);
}

TEST_F(VeerPanelTest, TheWordCounterNamesTheWordTheWordsAndTheRightOnes) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Enter(3));
    ASSERT_GE(gListThreeCount, 8);
    // The true count is kept because the next line cuts it to 8, which fixes the range drawn as
    // "1-8".
    int words = gListThreeCount;
    gListThreeCount = 8;
    // The current word counts from 0, so 2 is drawn as "3".
    gListTwoCurr = 2;
    // Words 0 and 5 are marked "Y"; these two are the "2" drawn after the slash.
    ASSERT_TRUE(VeerSpotField_Write(0, VEER_SPOT_CZ_AT, 1, "Y"));
    ASSERT_TRUE(VeerSpotField_Write(5, VEER_SPOT_CZ_AT, 1, "Y"));
    VeerWordNum_Draw(dc_);
    std::vector<COLORREF> drawn = Strip(283, 499, 384, 515);
    QivCurrBack_Restore(dc_, 283, 499, 384, 515);
    int x = 284 + DupeSystem16Text_Out(dc_, 284, 500, "3", RGB(0, 0, 0)) + 3;
    x += DupeChin11Text_Out(dc_, x, 501, "(", RGB(64, 64, 64));
    x += DupeChin11Text_Out(dc_, x, 502, "1-8", RGB(64, 64, 64));
    x += DupeChin11Text_Out(dc_, x, 501, ")/", RGB(64, 64, 64));
    DupeChin11Text_Out(dc_, x, 502, "2", RGB(64, 64, 64));
    EXPECT_EQ(Strip(283, 499, 384, 515), drawn);
    gListThreeCount = words;
}

TEST_F(VeerPanelTest, TheClockStopsAt959AndBlinksOnlyWhileItRuns) {
    ASSERT_TRUE(Open());
    // 35910 seconds are 598 whole minutes and 30 seconds, half a minute short of 9:59.
    VeerClock_Init(9 * 3600 + 58 * 60 + 30);
    VeerClock_Draw(dc_);
    EXPECT_EQ(gVeerClockMinutes, 598);
    ASSERT_TRUE(VeerClock_Start());
    int seen[2] = {0, 0};
    // 100 looks 20 ms apart cover two seconds, in which the colon must be seen both on and off.
    for (int i = 0; i < 100; i++) {
        Run(20);
        seen[gVeerClockColon]++;
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    // Three more minutes would bring the count to 601; it must stay at 599, which is 9:59.
    Run(180000);
    EXPECT_EQ(gVeerClockMinutes, 599);
    ASSERT_TRUE(VeerClock_Stop(dc_));
    EXPECT_EQ(gVeerClockMinutes, 599);
    // Stopping leaves the colon on, whichever half of its blink it was in, and it must still be on
    // 1.2 seconds later.
    EXPECT_EQ(gVeerClockColon, 1);
    std::vector<COLORREF> face = Strip(154, 334, 190, 346);
    Run(1200);
    EXPECT_EQ(gVeerClockColon, 1);
    EXPECT_EQ(Strip(154, 334, 190, 346), face);
    QivCurrBack_Restore(dc_, 154, 334, 190, 346);
    const char* shown = "9:59'";
    // The index is the character's place on the face, so the five calls rebuild it whole.
    for (int i = 0; i < 5; i++) VeerClockChar_Draw(dc_, i, shown[i]);
    EXPECT_EQ(Strip(154, 334, 190, 346), face);
}

TEST_F(VeerPanelTest, AHintOf80CharactersIsIgnored) {
    ASSERT_TRUE(Open());
    std::string long_hint(80, 'a'), fits(79, 'b');
    // Blanks at both ends are dropped before the text is kept.
    ASSERT_TRUE(VeerHint_Set(dc_, "  first  "));
    EXPECT_STREQ(gVeerHintText, "first");
    EXPECT_FALSE(VeerHint_Set(dc_, long_hint.c_str()));
    EXPECT_STREQ(gVeerHintText, "first");
    EXPECT_TRUE(VeerHint_Set(dc_, fits.c_str()));
    EXPECT_EQ(std::string(gVeerHintText), fits);
}

TEST_F(VeerPanelTest, ADoneSentenceLeavesNothingOfAnEarlierLongerHint) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Enter(0));  // "Hello world."
    Start();
    Type("world");  // guessed and judged
    Type(" ");
    ASSERT_EQ(gListTwoCurr, 0);
    Type("hello");  // right but for the case: the long hint, the sentence done
    ASSERT_EQ(gVeerSentDone, 1);
    ASSERT_STREQ(gVeerHintText, "注意大小写。按空格键或回车键继续");
    const COLORREF grey = RGB(64, 64, 64);
    // The second colour is only a filler for the barred one; what matters here is that grey ink is
    // found.
    ASSERT_TRUE(Inked(414, 541, 543, 559, grey, RGB(1, 2, 3))) << "the hint reaches where the ways on come";
    Type(" ");
    ASSERT_EQ(gScreenPush[VEER_PUSH_COME_NEXT].Enabled, 1);
    // The box as a whole repaint of the window draws it: the ways on, the
    // short hint, the background between them.
    std::vector<COLORREF> shown = Strip(272, 541, 543, 559);
    // FALSE asks for no erasing, and Pump then handles the paint message.
    InvalidateRect(wnd_, nullptr, FALSE);
    PlatHeadless_Pump();
    EXPECT_TRUE(Strip(272, 541, 543, 559) == shown) << "pieces of the long hint stay";
    // Hints from now on restore only the part left of the ways on.
    std::vector<COLORREF> ways = Strip(414, 541, 543, 559);
    ASSERT_TRUE(VeerHint_Set(dc_, "a"));
    EXPECT_TRUE(Strip(414, 541, 543, 559) == ways) << "the ways on stay whole";
}

// Today's score counts the study time the clock books when it stops: at a
// sentence's end and at Pause, the day panel shows the score the home page
// then reads (two minutes of study are one point).
TEST_F(VeerPanelTest, TodaysScoreCountsTheTimeBookedWhenTheClockStops) {
    ASSERT_TRUE(Open());
    for (int sentence : {0, 1}) {
        ASSERT_TRUE(Enter(sentence));
        Start();
        // Two idle minutes would pause the dictation, so the 200 seconds are split by typing into
        // two runs of 100. Together they pass the two minutes that make a point.
        Run(100000);
        Type("world ");
        Run(100000);
        if (sentence == 0) {
            Type("hello");
            ASSERT_EQ(gVeerSentDone, 1);
        } else {
            ASSERT_TRUE(VeerStopPush_Echo(dc_));
        }
        SCOPED_TRACE(sentence == 0 ? "the sentence's end" : "Pause");
        EXPECT_TRUE(BoxShows(154, 219, 224, 240, [&] { VeerPlanDay_Paint(dc_); }));
    }
}

// Writes two pictures for the eye and compares no pixels. Clips comes before Open so that the
// screen opens on a library with sound.
TEST_F(VeerPanelTest, PicturesOfTheScreenWithEveryPanel) {
    ASSERT_TRUE(Clips());
    ASSERT_TRUE(Open());
    Start();
    Type("Hello ");
    Run(400);
    Png("veer_panels.png");
    Type(" ");
    Type("world ");
    Type(" ");
    ASSERT_EQ(gScreenPush[VEER_PUSH_COME_NEXT].Enabled, 1);
    Png("veer_ways.png");
}

TEST_F(VeerPanelTest, TheTitlesAndTheHintLineAreGrey) {
    ASSERT_TRUE(Open());
    const COLORREF grey = RGB(64, 64, 64), black = RGB(0, 0, 0);
    ASSERT_TRUE(VeerGnawTitle_Draw(dc_));
    EXPECT_TRUE(Inked(250, 47, 581, 64, grey, black)) << "English title";
    EXPECT_TRUE(Inked(250, 66, 581, 81, grey, black)) << "Chinese title";
    // One Latin and one Chinese hint, so the colour is checked for both kinds of text.
    for (const char* hint : {"Listen again", "继续写听懂的词"}) {
        ASSERT_TRUE(VeerHint_Set(dc_, hint));
        EXPECT_TRUE(Inked(272, 541, 543, 559, grey, black)) << hint;
    }
}

TEST_F(VeerPanelTest, TheCaptionNamesTheLibraryFileWithItsVolumeAndLesson) {
    ASSERT_TRUE(Open());
    std::string path = TestProgram_Path("Sentence", APP_LIBRARY);
    int volume = 0, lesson = 0;
    ASSERT_TRUE(GnawSingOpus_Read(path.c_str(), &volume));
    ASSERT_TRUE(GnawSingGust_Read(path.c_str(), &lesson));
    std::vector<COLORREF> shown = Strip(582, 74, 703, 87);
    char text[40];
    // Both numbers are padded to three digits, so 3 and 9 would read "003-009".
    snprintf(text, sizeof text, "LESSon01.vub %03d-%03d", volume, lesson);
    QivCurrBack_Restore(dc_, 582, 74, 703, 87);
    VeerCaptionText_Paint(dc_, 583, 75, text);
    EXPECT_EQ(Strip(582, 74, 703, 87), shown);
}
