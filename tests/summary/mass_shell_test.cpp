// The screen's shell: start and end, the stored switches, presses that are
// left or not pressable, the radio groups, and the working tables' life.
#include <gtest/gtest.h>

#include <string>

#include "frame/host_frame.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "library/play_clip.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "records/loon_config.h"
#include "screens/summary/mass_shell.h"
#include "tests/summary/mass_fixture.h"

// Drives the summary screen with simulated clicks and keys, then checks its globals, drawn
// sprites, working tables and stored settings. Make writes the library and has to come before the
// screen is opened; a test that needs other switches stores them before that too, because the
// screen takes them over at its start. Button finds its target in the screen's own button table,
// which is filled only once the screen is open. The path test at the end needs no screen and runs
// without the fixture.
class MassShellTest : public MassTest {
protected:
    void Make() {
        // The last number gives "cat" a clip of its own and leaves "dog" without one; the play
        // test depends on the first word having a sound.
        ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5),
                                      {{0, 0, "cat", "n. 猫", 0, 0, 1}, {1, 0, "dog", "n. 狗", 0, 0, 0}})
                         .empty());
    }
    std::string Setting(const char* key) {
        // Starts empty, so a setting that was not stored reads as "" and can be told from "On" and
        // "Off".
        char value[64] = "";
        LoonConfig_Read(key, value);
        return value;
    }
    void Button(int index) {
        const InclusiveRect& r = gScreenPush[index].Rect;
        Click(r.left + 3, r.top + 3);
    }
};

TEST_F(MassShellTest, WithoutItsChosenLibraryTheScreenDoesNotOpen) {
    Make();
    // The window is started step by step here instead of through Open, because the library must
    // disappear after the program has started and before the click that asks for the screen.
    wnd_ = AppQiv_Start();
    ASSERT_NE(wnd_, nullptr);
    dc_ = GetDC(wnd_);
    std::remove(TestHost_Path(TestProgram_Path("Sentence", APP_LIBRARY)).c_str());
    Click(50, 220 + 42 * 3);
    EXPECT_EQ(gHostCurrScreen, -1);
}

TEST_F(MassShellTest, TheEndDeletesTheWorkingTables) {
    Make();
    ASSERT_TRUE(Open());
    const char* const tables[] = {"MassGnaw.tmp", "MassSent.tmp", "MassWord.tmp", "MassFund.tmp", "MassList.tmp"};
    // Checked while the screen is open, so that their absence after Escape proves a deletion and
    // not that they were never made.
    for (const char* name : tables) EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Temp", name))) << name;
    Press(VK_ESCAPE);
    EXPECT_EQ(gHostCurrScreen, -1);
    for (const char* name : tables) EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", name))) << name;
}

TEST_F(MassShellTest, BothVoicesOffLeaveTheTapeOutOfReachFromTheStart) {
    std::string path = TestProgram_Path("User", APP_USER_FILE);
    ASSERT_TRUE(LoonConfig_Rank(path.c_str(), "[汇总句子读音]", "Off"));
    ASSERT_TRUE(LoonConfig_Rank(path.c_str(), "[汇总单词读音]", "Off"));
    Make();
    ASSERT_TRUE(Open());
    EXPECT_EQ(gScreenPush[MASS_PUSH_TAPE].Enabled, 0);
    EXPECT_EQ(gScreenPush[MASS_PUSH_SENT_VOICE].On, 0);
    // The translation switch is still on, yet the tape stays disabled: that switch alone gives it
    // nothing to play.
    EXPECT_EQ(gScreenPush[MASS_PUSH_CHIN_VOICE].On, 1);
    EXPECT_TRUE(Sprite(131, 523, 375, 76, 409, 111));
    EXPECT_TRUE(Sprite(444, 518, 36, 138, 51, 153));  // off
}

TEST_F(MassShellTest, EachSwitchStoresItsSetting) {
    Make();
    ASSERT_TRUE(Open());
    struct Case {
        int button;
        const char* key;
    } cases[] = {{MASS_PUSH_KEY, "[汇总关键词]"},
                 {MASS_PUSH_SENT_VOICE, "[汇总句子读音]"},
                 {MASS_PUSH_WORD_VOICE, "[汇总单词读音]"},
                 {MASS_PUSH_CHIN_VOICE, "[汇总译文读音]"}};
    // The switches start on without a stored value, so the first press stores "Off" and the second
    // "On".
    for (const Case& c : cases) {
        Button(c.button);
        EXPECT_EQ(Setting(c.key), "Off") << c.key;
        Button(c.button);
        EXPECT_EQ(Setting(c.key), "On") << c.key;
    }
}

TEST_F(MassShellTest, APressLeftBeforeTheReleaseDoesNothing) {
    Make();
    ASSERT_TRUE(Open());
    // Press and release are sent separately, since Button does both at one point. The pointer
    // moves 18 pixels down in between, which takes it off the button.
    PlatHeadless_MouseButton(wnd_, 460, 522, 1, true);
    PlatHeadless_MouseMove(wnd_, 460, 540);
    PlatHeadless_MouseButton(wnd_, 460, 540, 1, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gScreenPush[MASS_PUSH_SENT_VOICE].On, 1);
    // Empty, not "On": the abandoned press must not even store the unchanged value.
    EXPECT_EQ(Setting("[汇总句子读音]"), "");
    EXPECT_TRUE(Sprite(444, 518, 2, 138, 17, 153));  // drawn released and on
}

TEST_F(MassShellTest, TheSelectedRadioButtonIsNotPressableAndAnotherTakesItsPlace) {
    Make();
    ASSERT_TRUE(Open());
    // A copy of the word table, to show that pressing the selected button does not sort or write
    // it anew.
    std::string words = Records("MassWord.tmp", 64);
    Button(MASS_PUSH_BY_WORD);  // selected: not pressable
    EXPECT_EQ(gScreenPush[MASS_PUSH_BY_WORD].On, 1);
    EXPECT_EQ(Records("MassWord.tmp", 64), words);
    Button(MASS_PUSH_BY_FREQ);
    EXPECT_EQ(gScreenPush[MASS_PUSH_BY_FREQ].On, 1);
    // The chosen button of the group is on and disabled, the other one off and enabled, so a
    // choice can be left only by pressing another button.
    EXPECT_EQ(gScreenPush[MASS_PUSH_BY_FREQ].Enabled, 0);
    EXPECT_EQ(gScreenPush[MASS_PUSH_BY_WORD].On, 0);
    EXPECT_EQ(gScreenPush[MASS_PUSH_BY_WORD].Enabled, 1);
}

TEST_F(MassShellTest, ThePlayButtonPlaysTheCurrentObjectAndARightClickStopsIt) {
    Make();
    ASSERT_TRUE(Open());
    Click(360, 198);  // the word itself
    ASSERT_EQ(gScreenSentCurr, -1);
    EXPECT_EQ(gPlayClipBusy, 1);  // its clip, with the word voice on
    // Gives the first clip time to end, so that the busy flag after the button speaks for a new
    // one.
    Tick(2000);
    Button(MASS_PUSH_EARS);
    EXPECT_EQ(gPlayClipBusy, 1);
    PlatHeadless_RightClick(wnd_, 600, 300);
    PlatHeadless_Pump();
    EXPECT_EQ(gPlayClipBusy, 0);
}

TEST(MassGnawPathTest, OnlyABareLibraryNameFromATableBecomesAPath) {
    struct Case {
        const char* name;
        int made;
    } cases[] = {{"Lesson01.vub", 1}, {"..\\Les1.vub", 0}, {"..", 0},       {"a..b.vub", 0},
                 {"\\tmp\\a.vub", 0}, {"Sub\\a.vub", 0},  {"Lesson01.txt", 0}, {"", 0}};
    for (const Case& c : cases) {
        // Filled beforehand, so a refused name passes only if the function itself empties the
        // path. "a..b.vub" has no folder in it and is refused all the same: two dots inside the
        // name are enough.
        char path[MAX_PATH] = "x";
        EXPECT_EQ(MassGnaw_Path(c.name, path), c.made) << c.name;
        if (!c.made) {
            EXPECT_STREQ(path, "") << c.name;
        }
    }
}
