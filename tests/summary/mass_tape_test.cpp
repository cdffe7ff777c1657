// The clips and the tape: which objects the switches play in which order,
// the pacing on the virtual clock, the buttons that stop it and Tab, the
// step after the library changed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "library/play_clip.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/loon_config.h"
#include "screens/summary/mass_shell.h"
#include "tests/summary/mass_fixture.h"

class MassTapeTest : public MassTest {
protected:
    // The switches stored before the start ("On" or "Off": word, sentence,
    // translation), the interval 0.
    void Switches(const char* word, const char* sent, const char* chin) {
        std::string path = TestProgram_Path("User", APP_USER_FILE);
        ASSERT_TRUE(LoonConfig_Rank(path.c_str(), "[汇总单词读音]", word));
        ASSERT_TRUE(LoonConfig_Rank(path.c_str(), "[汇总句子读音]", sent));
        ASSERT_TRUE(LoonConfig_Rank(path.c_str(), "[汇总译文读音]", chin));
        ASSERT_TRUE(LoonConfig_Rank(path.c_str(), "[汇总间隔秒数]", "0"));
    }
    // Words a (no clip of its own), b and c (clips); sentence 0 holds a and
    // b and has both clips, sentence 1 holds b and only its English clip.
    void Make(int wordClips = 1) {
        ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1,
                                      {{"a b", "甲乙", 1, 1}, {"b c", "乙丙", 1, 0}, {"x", "无", 0, 0},
                                       {"y", "无", 0, 0}, {"z", "无", 0, 0}},
                                      {{0, 0, "a", "n. 甲", 0, 0, 0},
                                       {0, 1, "b", "n. 乙", 0, 0, wordClips},
                                       {1, 0, "b", "n. 乙", 0, 0, 0},
                                       {1, 1, "c", "n. 丙", 0, 0, wordClips}})
                         .empty());
    }
    void Tape() { Click(146, 539); }
    // Runs the tape to its end: each clip as "word:kind:example" (kind 4
    // a word, 1 English, 3 translation).
    std::string Run() {
        std::string played;
        int sounds = -1;
        for (int t = 0; t < 2000 && gTapeOn; t++) {
            if (PlatHeadless_SoundCount() != sounds) {
                sounds = PlatHeadless_SoundCount();
                played += std::string(played.empty() ? "" : " ") + std::to_string(gListTwoCurr) + ":" +
                          std::to_string(gPlayClipKind) + ":" + std::to_string(gScreenSentCurr);
            }
            Tick(20);
        }
        return played;
    }
};

TEST_F(MassTapeTest, TheSwitchesChooseWhatTheTapePlays) {
    struct Case {
        const char *word, *sent, *chin;
        const char* played;
    } cases[] = {
        // Each word with a clip, then the end.
        {"On", "Off", "Off", "1:4:-1 2:4:-1"},
        // With the word switch the translation follows no example either.
        {"On", "Off", "On", "1:4:-1 2:4:-1"},
        // Each example's English, its translation when it has a clip, then
        // the next word's first example.
        {"Off", "On", "On", "0:1:0 0:3:0 1:1:0 1:1:1 1:3:1 2:1:0"},
        {"On", "On", "Off", "0:1:0 1:4:-1 1:1:0 1:1:1 2:4:-1 2:1:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + c.sent + c.chin);
        TearDown();
        SetUp();
        Switches(c.word, c.sent, c.chin);
        Make();
        ASSERT_TRUE(Open());
        Tape();
        EXPECT_EQ(Run(), c.played);
        EXPECT_EQ(gTapeOn, 0);
    }
}

TEST_F(MassTapeTest, TheWordSwitchAloneLeavesTheTapeDisabledWithoutAWordClip) {
    Switches("On", "Off", "Off");
    Make(0);
    ASSERT_TRUE(Open());
    EXPECT_EQ(gScreenPush[MASS_PUSH_TAPE].Enabled, 0);
    EXPECT_TRUE(Sprite(131, 523, 375, 76, 409, 111));
}

TEST_F(MassTapeTest, AnIntervalOfNoughtPlaysOnTheFirstTickAfterTheClip) {
    Switches("Off", "On", "Off");
    Make();
    ASSERT_TRUE(Open());
    Tape();
    ASSERT_EQ(gTapeOn, 1);
    DWORD start = gPlayClipStart, length = gPlayClipLength;
    int sounds = PlatHeadless_SoundCount();
    while (PlatHeadless_SoundCount() == sounds && PlatHeadless_Tick() < start + length + 1000) Tick(20);
    EXPECT_GE(gPlayClipStart, start + length);
    EXPECT_LT(gPlayClipStart, start + length + 20);
}

TEST_F(MassTapeTest, TheWaitedSecondsCountUpToTheInterval) {
    Switches("Off", "On", "Off");
    ASSERT_TRUE(LoonConfig_Rank(TestProgram_Path("User", APP_USER_FILE).c_str(), "[汇总间隔秒数]", "3"));
    Make();
    ASSERT_TRUE(Open());
    Tape();
    DWORD start = gPlayClipStart, length = gPlayClipLength;
    Tick(length + 2100);
    EXPECT_EQ(gTapeSecond, 2);
    EXPECT_EQ(gPlayClipStart, start);
    Tick(1000);
    EXPECT_GT(gPlayClipStart, start);
    EXPECT_EQ(gTapeSecond, 0);
}

TEST_F(MassTapeTest, SomeButtonsLeaveTheTapeRunningAndOthersStopIt) {
    struct Case {
        int button;
        bool runs;
    } cases[] = {{MASS_PUSH_CORE, true},  {MASS_PUSH_KEY, true},         {MASS_PUSH_EARS, false},
                 {MASS_PUSH_SENT_VOICE, false}, {MASS_PUSH_CHIN_VOICE, false}, {MASS_PUSH_TAPE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        Switches("On", "On", "On");
        ASSERT_TRUE(LoonConfig_Rank(TestProgram_Path("User", APP_USER_FILE).c_str(), "[汇总间隔秒数]", "9"));
        Make();
        ASSERT_TRUE(Open());
        Tape();
        ASSERT_EQ(gTapeOn, 1);
        // The play button is out of reach while the tape runs: press it as
        // it would be if it were enabled.
        const InclusiveRect& r = gScreenPush[c.button].Rect;
        gScreenPush[c.button].Enabled = 1;
        Click(r.left + 2, r.top + 2);
        EXPECT_EQ(gTapeOn, c.runs ? 1 : 0);
    }
}

TEST_F(MassTapeTest, TabPlaysOnlyWhileThePlayButtonIsEnabled) {
    Switches("On", "On", "On");
    Make();
    ASSERT_TRUE(Open());
    ASSERT_EQ(gScreenPush[MASS_PUSH_EARS].Enabled, 1);
    Press(VK_TAB);
    EXPECT_EQ(gPlayClipBusy, 1);
    EXPECT_EQ(gPlayClipKind, PLAY_KIND_VOICE1);
    Press(VK_TAB);  // a second press stops it
    EXPECT_EQ(gPlayClipBusy, 0);
    // A pointer moving between the press and the release lets the button go;
    // the release plays all the same.
    PlatHeadless_Key(VK_TAB, true);
    PlatHeadless_Pump();
    PlatHeadless_MouseMove(wnd_, 400, 300);
    PlatHeadless_Pump();
    ASSERT_EQ(gScreenPushDown, -1);
    PlatHeadless_Key(VK_TAB, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gPlayClipBusy, 1);
    Press(VK_TAB);
    ASSERT_EQ(gPlayClipBusy, 0);
    Tape();
    ASSERT_EQ(gScreenPush[MASS_PUSH_EARS].Enabled, 0);
    int sounds = PlatHeadless_SoundCount(), stops = PlatHeadless_SoundStops();
    Press(VK_TAB);
    EXPECT_EQ(PlatHeadless_SoundCount(), sounds);
    EXPECT_EQ(PlatHeadless_SoundStops(), stops);
    EXPECT_EQ(gTapeOn, 1);
}

// The chosen library replaced by another lesson, or cut to half, while the
// tape waits out its interval: the next step ends the run before it sounds
// anything, with the box once and the home page; the switches stored stay.
TEST_F(MassTapeTest, ALibraryChangedWhileTheTapeRunsEndsTheRunAtTheNextStep) {
    const struct {
        const char* what;
        bool cut;
        const char* box;
    } kRows[] = {{"replaced", false, "[提示]句库已被替换"}, {"cut to half", true, "[提示]句库已损坏"}};
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        Switches("Off", "On", "On");
        const std::string user = TestProgram_Path("User", APP_USER_FILE);
        ASSERT_TRUE(LoonConfig_Rank(user.c_str(), "[汇总间隔秒数]", "1"));
        Make();
        ASSERT_TRUE(Open());
        Tape();
        ASSERT_EQ(gTapeOn, 1);
        const int first = PlatHeadless_SoundCount();
        for (int t = 0; t < 300 && PlatHeadless_SoundCount() == first; t++) Tick(20);
        ASSERT_GT(PlatHeadless_SoundCount(), first) << "the tape steps to its second clip";
        const std::string library = TestProgram_Path("Sentence", APP_LIBRARY);
        if (r.cut) {
            const std::string bytes = TestHostFile_Read(library);
            ASSERT_TRUE(TestHostFile_Write(library, bytes.substr(0, bytes.size() / 2)));
        } else {
            const std::string other = AppLibrary_Make("Other.vub", 3, 9, 7);
            ASSERT_FALSE(other.empty());
            ASSERT_EQ(rename(TestHost_Path(other).c_str(), TestHost_Path(library).c_str()), 0);
        }
        const std::vector<std::string> config = AppTest::Records("Config", 61);
        const int sounds = PlatHeadless_SoundCount();
        const int boxes = Boxes();
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        for (int t = 0; t < 300 && gHostCurrScreen == 4; t++) Tick(20);
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        Tick(3000);
        std::string title;
        EXPECT_EQ(Boxes(&title), boxes + 1);
        EXPECT_EQ(title, r.box);
        EXPECT_EQ(PlatHeadless_SoundCount(), sounds) << "no clip started after the change";
        EXPECT_EQ(AppTest::Records("Config", 61), config);
    }
}
