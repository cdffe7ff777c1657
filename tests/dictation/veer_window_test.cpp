// The dictation screen's three windows: the pass result, the advice and the
// new-word difficulty window, opened and used as a learner does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_window.h"
#include "core/file/base_file.h"
#include "records/loon_config.h"
#include "records/loon_rush.h"
#include "screens/dictation/idea_window.h"
#include "screens/dictation/over_window.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"
#include "screens/dictation/veer_yard.h"
#include "screens/dictation/yoke_window.h"
#include "tests/dictation/veer_fixture.h"

// Each test opens the screen itself, because some settings, such as advice_, have to be in place
// before Open.
class VeerWindowTest : public VeerTest {
protected:
    void ClickIn(HWND wnd, int x, int y) {
        // Input is followed at once by a pump, so its effects can be checked as soon as the helper
        // returns.
        PlatHeadless_Click(wnd, x, y);
        PlatHeadless_Pump();
    }
    void KeyIn(int vk) {
        PlatHeadless_PressKey(vk);
        PlatHeadless_Pump();
    }
    // The pass record: passes, and the slot of the last pass.
    void Passes(const char* passes, const char* date, const char* seconds) {
        ASSERT_TRUE(RecordWrite("Rush", LOON_RUSH_RECORD_LEN, LOON_RUSH_NXZW_AT, passes));
        // The count may have a leading blank, which atoi skips. Pass 3 goes to the third slot, at
        // 2 * LOON_RUSH_SLOT_LEN from the first, with the date in its first 10 bytes and the
        // seconds behind it. A count of 0 or beyond the slots writes the count alone.
        int n = atoi(passes);
        if (n >= 1 && n <= LOON_RUSH_SLOTS) {
            int at = LOON_RUSH_NXJD_AT + (n - 1) * LOON_RUSH_SLOT_LEN;
            ASSERT_TRUE(RecordWrite("Rush", LOON_RUSH_RECORD_LEN, at, date));
            ASSERT_TRUE(RecordWrite("Rush", LOON_RUSH_RECORD_LEN, at + 10, seconds));
        }
    }
    std::string Setting(const char* key) {
        char value[64] = "";
        LoonConfig_Read(key, value);
        return value;
    }
    // The middle of word index on the screen.
    int WordX(int index) {
        // The right edge lies one past the word, hence the - 1: edges 248 and 310 give 278. The
        // word must exist, since stoi throws on an empty field.
        return (std::stoi(Field(index, VEER_SPOT_XXQ_AT, 3)) + std::stoi(Field(index, VEER_SPOT_XXZ_AT, 3)) - 1) / 2;
    }
    void RightClickWord(int index) {
        // Ten pixels below the top of the text area, so the helper is meant for words on the first
        // line.
        PlatHeadless_RightClick(wnd_, WordX(index), gScreenTextRect.top + 10);
        PlatHeadless_Pump();
    }
    RECT Place(HWND wnd) {
        RECT r = {};
        GetWindowRect(wnd, &r);
        return r;
    }
};

// ---------------------------------------------------------------------------
// The pass result

TEST_F(VeerWindowTest, ThePassTextNamesThePassItsTimeAndDate) {
    ASSERT_TRUE(Open());
    const struct {
        const char *passes, *date, *seconds, *line1, *line2, *line3;
    } cases[] = {
        {" 3", "2024.03.15", "  754", "第三遍", "12分34秒", "2024.03.15"},
        {" 1", "2024.01.02", "   59", "第一遍", "59秒", "2024.01.02"},
        {"10", "", "", "第十遍", "0秒", "--"},
        {"12", "", "", "第12遍", "0秒", "--"},
    };
    for (const auto& c : cases) {
        Passes(c.passes, c.date, c.seconds);
        char pass[32], time[32], date[32];
        ASSERT_TRUE(OverRife_Text(pass, time, date)) << c.passes;
        EXPECT_STREQ(pass, c.line1);
        EXPECT_STREQ(time, c.line2);
        EXPECT_STREQ(date, c.line3);
    }
    // With no pass recorded there is nothing to show, and the function says so by returning false.
    Passes(" 0", "", "");
    char pass[32], time[32], date[32];
    EXPECT_FALSE(OverRife_Text(pass, time, date));
}

TEST_F(VeerWindowTest, StartAgainRestartsAtTheFirstSentenceRunning) {
    ASSERT_TRUE(Open());
    // Starting from the last sentence makes the jump back to sentence 0 visible.
    ASSERT_TRUE(Enter(4));
    ASSERT_TRUE(Over_Start(wnd_));
    PlatHeadless_Pump();
    Png("over_window.png");
    PlatHeadless_SavePng(gOverWnd, (std::string(QIV_TEST_OUT) + "/png/over.png").c_str());
    // This lands on the upper choice, start again; the one below it is at y 134.
    ClickIn(gOverWnd, 200, 108);
    EXPECT_EQ(gOverOpen, 0);
    EXPECT_EQ(gScreenSentCurr, 0);
    EXPECT_EQ(gVeerStarted, 1);
}

TEST_F(VeerWindowTest, EscOrTheCloseBoxLeaveTheLearnerOnTheLastSentence) {
    ASSERT_TRUE(Open());
    for (int close : {0, 1}) {
        // Entered afresh for each way of closing, so the second round does not depend on what the
        // first left behind.
        ASSERT_TRUE(Enter(4));
        ASSERT_TRUE(Over_Start(wnd_));
        PlatHeadless_Pump();
        if (close)
            PlatHeadless_CloseWindow(gOverWnd);
        else
            KeyIn(VK_ESCAPE);
        PlatHeadless_Pump();
        EXPECT_EQ(gOverOpen, 0) << close;
        EXPECT_EQ(gScreenSentCurr, 4) << close;
        // Unlike start again, closing leaves the dictation not started.
        EXPECT_EQ(gVeerStarted, 0) << close;
    }
}

TEST_F(VeerWindowTest, TheChoicesMoveByTabAndArrowsAndTheFrameTurns) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Over_Start(wnd_));
    PlatHeadless_Pump();
    EXPECT_EQ(gOverPop.gPopPush[0].On, 1);
    KeyIn(VK_DOWN);
    EXPECT_EQ(gOverPop.gPopPush[1].On, 1);
    // The arrows stop at either end, while Tab goes round from the last choice to the first.
    KeyIn(VK_DOWN);  // the go-on choice is the last: nothing
    EXPECT_EQ(gOverPop.gPopPush[1].On, 1);
    KeyIn(VK_TAB);  // wraps to start again
    EXPECT_EQ(gOverPop.gPopPush[0].On, 1);
    EXPECT_EQ(gOverPop.gPopPush[1].On, 0);
    KeyIn(VK_UP);
    EXPECT_EQ(gOverPop.gPopPush[0].On, 1);
    // A press on the unlit choice lights it; moving off chooses nothing.
    PlatHeadless_MouseButton(gOverWnd, 200, 134, 1, true);
    PlatHeadless_Pump();
    EXPECT_EQ(gOverPop.gPopPush[1].On, 1);
    // The button is released away from the choice, so the press only moves the light and the
    // window stays open.
    PlatHeadless_MouseMove(gOverWnd, 20, 20);
    PlatHeadless_MouseButton(gOverWnd, 20, 20, 1, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gOverOpen, 1);
    // The picture must hold for 300 and change once within the next 40. The remainder by 4 covers
    // the step from frame 3 back to 0.
    int frame = gOverFrame;
    Run(300);
    EXPECT_EQ(gOverFrame, frame);
    Run(40);
    EXPECT_EQ(gOverFrame, (frame + 1) % 4);
    // Return takes the lit choice, which is the second one since the press above.
    KeyIn(VK_RETURN);  // go on
    EXPECT_EQ(gOverOpen, 0);
}

// ---------------------------------------------------------------------------
// The advice window

TEST_F(VeerWindowTest, TheAdviceTickKeepsTheWindowShutNextTime) {
    // Has to be set before Open, as the window is expected to come up with the screen.
    advice_ = true;
    ASSERT_TRUE(Open());
    ASSERT_EQ(gIdeaOpen, 1);
    // The button that opens the advice is disabled while the window is open and enabled again once
    // it closes.
    EXPECT_EQ(gScreenPush[VEER_PUSH_IDEA].Enabled, 0);
    PlatHeadless_SavePng(gIdeaWnd, (std::string(QIV_TEST_OUT) + "/png/idea.png").c_str());
    // Pressing the tick and moving off changes nothing.
    PlatHeadless_MouseButton(gIdeaWnd, 36, 218, 1, true);
    PlatHeadless_MouseMove(gIdeaWnd, 250, 100);
    PlatHeadless_MouseButton(gIdeaWnd, 250, 100, 1, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gIdeaPop.gPopPush[0].On, 0);
    ClickIn(gIdeaWnd, 36, 218);
    // The tick means "do not show again", so ticked is stored as Off and unticked as On. The
    // setting is already saved here, before the window closes.
    EXPECT_EQ(Setting(IDEA_KEY), "Off");
    ClickIn(gIdeaWnd, 300, 218);
    EXPECT_EQ(gIdeaOpen, 0);
    EXPECT_EQ(gScreenPush[VEER_PUSH_IDEA].Enabled, 1);
    Press(VK_ESCAPE);  // leave the screen and come back
    Click(50, 220 + 42 * 1);
    ASSERT_EQ(gHostCurrScreen, 2);
    // The stored Off keeps the window shut on the way in, but the button can still open it, and
    // the tick then shows the stored choice.
    EXPECT_EQ(gIdeaOpen, 0);
    const InclusiveRect r = gScreenPush[VEER_PUSH_IDEA].Rect;
    Click(r.left + 2, r.top + 2);
    ASSERT_EQ(gIdeaOpen, 1);
    EXPECT_EQ(gIdeaPop.gPopPush[0].On, 1);
    ClickIn(gIdeaWnd, 36, 218);
    EXPECT_EQ(Setting(IDEA_KEY), "On");
    KeyIn(VK_ESCAPE);
    EXPECT_EQ(gIdeaOpen, 0);
}

// ---------------------------------------------------------------------------
// The new-word window

TEST_F(VeerWindowTest, ARightClickOpensTheWindowUnderTheWordAndAnotherMovesIt) {
    ASSERT_TRUE(Open());
    RightClickWord(0);
    ASSERT_EQ(gYokeOpen, 1);
    // Kept to prove that the second click moves the same window instead of creating another.
    HWND first = gYokeWnd;
    RECT a = Place(first);
    PlatHeadless_SavePng(gYokeWnd, (std::string(QIV_TEST_OUT) + "/png/yoke.png").c_str());
    RightClickWord(1);
    ASSERT_EQ(gYokeOpen, 1);
    EXPECT_EQ(gYokeWnd, first);
    RECT b = Place(gYokeWnd);
    EXPECT_GT(b.left, a.left);
    // Both words stand on the same line, so only the left edge may change.
    EXPECT_EQ(b.top, a.top);
    int index = -1, fresh = 0, core = 0, level = 0;
    // The data must follow the window to word 1. It is given out for the name "New" and refused
    // for another.
    ASSERT_TRUE(YokeVeerData_Take("New", &index, &fresh, &core, &level));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(YokeVeerData_Take("Other", &index, &fresh, &core, &level));
}

TEST_F(VeerWindowTest, OkFollowsTheDifferenceAndTheLineTurnsAWordNew) {
    ASSERT_TRUE(Open());
    RightClickWord(1);
    ASSERT_EQ(gYokeOpen, 1);
    PlatHeadless_Pump();
    // OK is enabled only while the level differs from the one the window opened with, so going
    // right and back left disables it again.
    EXPECT_EQ(gYokePop.gPopPush[YOKE_PUSH_OK].Enabled, 0);
    KeyIn(VK_RIGHT);  // level 1
    EXPECT_EQ(gYokePop.gPopPush[YOKE_PUSH_OK].Enabled, 1);
    // A level counts ten points of difficulty, so level 1 is 10 and level 9 is 90.
    EXPECT_EQ(Difficulty(1), 10);  // shown in the sentence at once
    KeyIn(VK_LEFT);  // back to 0
    EXPECT_EQ(gYokePop.gPopPush[YOKE_PUSH_OK].Enabled, 0);
    // Switch on, line 3: dragging the knob to level 3 ticks the new-word box.
    int line = 0;
    ASSERT_TRUE(YokeRealGoTyro_Take(&line));
    // The drag below depends on this: level 3 is exactly where the line stands, so reaching it is
    // enough to make the word new.
    ASSERT_EQ(line, 3);
    PlatHeadless_MouseButton(gYokeWnd, 64, 78, 1, true);
    // From x 64 to 100 is 36 pixels for three levels, 12 for each.
    PlatHeadless_MouseMove(gYokeWnd, 100, 78);
    PlatHeadless_Pump();
    int level = -1;
    ASSERT_TRUE(YokeRealHard_Take(&level));
    EXPECT_EQ(level, 3);
    EXPECT_EQ(gYokePop.gPopPush[YOKE_PUSH_NEW].On, 1);
    PlatHeadless_MouseButton(gYokeWnd, 100, 78, 1, false);
    PlatHeadless_Pump();
    ClickIn(gYokeWnd, 20, 50);  // untick
    EXPECT_EQ(gYokePop.gPopPush[YOKE_PUSH_NEW].On, 0);
    ASSERT_TRUE(YokeRealHard_Take(&level));
    // Taking the tick off moves the level to one below the line, from 3 to 2, so that box and
    // level agree.
    EXPECT_EQ(level, 2);
    ClickIn(gYokeWnd, 178, 78);  // the track's far right at level 2
    ASSERT_TRUE(YokeRealHard_Take(&level));
    // A click on the track jumps straight to the place clicked, not one step towards it.
    EXPECT_EQ(level, 9);
    ClickIn(gYokeWnd, 200, 55);  // OK
    EXPECT_EQ(gYokeOpen, 0);
    EXPECT_EQ(Difficulty(1), 90);
}

TEST_F(VeerWindowTest, OkOnADoneSentenceOffersTheReviewOfAWordMadeHard) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Enter(0));
    Start();
    WriteSentence();
    ASSERT_EQ(gVeerSentDone, 1);
    // The review choice must be off and the next sentence lit beforehand, or the checks at the end
    // would prove nothing.
    ASSERT_EQ(gScreenPush[VEER_PUSH_COME_CRAM].Enabled, 0) << "no hard word yet";
    ASSERT_EQ(gScreenPush[VEER_PUSH_COME_NEXT].On, 1);
    RightClickWord(1);
    ASSERT_EQ(gYokeOpen, 1);
    PlatHeadless_Pump();
    KeyIn(VK_RIGHT);  // level 1: difficulty 10
    ClickIn(gYokeWnd, 200, 55);  // OK
    ASSERT_EQ(gYokeOpen, 0);
    // OK works out the choices of the finished sentence again: word 1 now has difficulty 10,
    // enough to offer the review.
    EXPECT_EQ(gScreenPush[VEER_PUSH_COME_CRAM].Enabled, 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_COME_CRAM].On, 1) << "lit in place of the next sentence";
    EXPECT_EQ(gScreenPush[VEER_PUSH_COME_NEXT].On, 0);
}

TEST_F(VeerWindowTest, WithTheSwitchOffTheLineStaysPut) {
    ASSERT_TRUE(Open());
    RightClickWord(1);
    ASSERT_EQ(gYokeOpen, 1);
    PlatHeadless_Pump();
    ClickIn(gYokeWnd, 20, 100);  // the switch off
    ASSERT_EQ(gYokePop.gPopPush[YOKE_PUSH_TURN].On, 0);
    int line = 0;
    ClickIn(gYokeWnd, 160, 103);  // right of the line knob
    // Shift stays held while the arrow is pressed, which aims the arrow at the line instead of the
    // level. It is released afterwards so that later keys arrive without it.
    PlatHeadless_Key(VK_SHIFT, true);
    KeyIn(VK_RIGHT);
    PlatHeadless_Key(VK_SHIFT, false);
    PlatHeadless_Key(VK_CONTROL, true);
    KeyIn(VK_LEFT);
    PlatHeadless_Key(VK_CONTROL, false);
    ASSERT_TRUE(YokeRealGoTyro_Take(&line));
    EXPECT_EQ(line, 3);
    ClickIn(gYokeWnd, 20, 100);  // on again: the arrows with Shift move it
    PlatHeadless_Key(VK_SHIFT, true);
    KeyIn(VK_RIGHT);
    PlatHeadless_Key(VK_SHIFT, false);
    ASSERT_TRUE(YokeRealGoTyro_Take(&line));
    // With the switch back on, the same keys take the line from 3 to 4.
    EXPECT_EQ(line, 4);
}

TEST_F(VeerWindowTest, CancelGivesBackTheExactDifficulty) {
    ASSERT_TRUE(Open());
    // 47 is no multiple of ten, so the window can only show it as level 4. One step right gives
    // level 5, or 50, and cancel must bring back 47, not 40.
    ASSERT_TRUE(VeerSpotField_Write(1, VEER_SPOT_CC_AT, 2, "47"));
    RightClickWord(1);
    ASSERT_EQ(gYokeOpen, 1);
    PlatHeadless_Pump();
    KeyIn(VK_RIGHT);
    EXPECT_EQ(Difficulty(1), 50);
    ClickIn(gYokeWnd, 200, 90);  // cancel
    EXPECT_EQ(gYokeOpen, 0);
    EXPECT_EQ(Difficulty(1), 47);
    char path[MAX_PATH];
    ASSERT_TRUE(VeerTemp_Path(YOKE_NAME, path));
    // The window's own working table is gone from the disk once it has closed.
    EXPECT_FALSE(BaseFile_Exist(path));
}

TEST_F(VeerWindowTest, TheNewWordWindowDoesNotOpenOverThePassResult) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Over_Start(wnd_));
    // With the pass result open the right click on a word is ignored.
    RightClickWord(0);
    EXPECT_EQ(gYokeOpen, 0);
    // Closes the pass result again, as nothing else in this test does.
    Over_End();
}
