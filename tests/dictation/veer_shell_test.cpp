// The screen's start and end, its buttons, keys and stored switches.
#include <gtest/gtest.h>

#include <string>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "screens/dictation/idea_window.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "platform/file_tally.h"
#include "records/loon_yard.h"
#include "platform/headless/headless.h"
#include "records/loon_config.h"
#include "records/loon_study.h"
#include "screens/dictation/veer_shell.h"
#include "core/ui/drum_edit.h"
#include "screens/dictation/veer_paint.h"
#include "screens/dictation/veer_spot.h"
#include "tests/core/stamp_settle.h"
#include "tests/dictation/veer_fixture.h"

// Drives the dictation screen with clicks, keys and window messages, then checks the state it
// leaves in globals, stored settings and work files. Open brings the screen up, Pump lets waiting
// messages be handled, and the checks read the button table gScreenPush and the running flag
// gVeerStarted. Some tests save a setting and run VeerPush_Init again instead of reopening the
// screen. The helper here tells whether a work file exists by its content, so an empty file counts
// as missing.
static bool VeerTemp_Exists(const char* name) {
    return !TestHostFile_Read(TestProgram_Path("Temp", name)).empty();
}

TEST_F(VeerTest, OpensOnTheStoredSentenceAndCleansUpAtTheEnd) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(gListOneCount, 5);
    EXPECT_EQ(gScreenSentCurr, 0);
    // The first sentence is "Hello world.", hence two words.
    EXPECT_EQ(gListThreeCount, 2);
    EXPECT_EQ(gListTwoCurr, 0);
    EXPECT_EQ(gScreenVoiceBoth, 0) << "a library without two voices";
    EXPECT_STREQ(gVeerHintText, "点击[开始]钮或按Ctrl-S开始听写");
    EXPECT_NE(gListTwoBar, nullptr);
    EXPECT_TRUE(VeerTemp_Exists("VeerSpot.tmp"));
    Png("veer_start.png");
    // The bar and the work file were just seen to exist, so their absence after this key shows
    // that the end of the screen removed them.
    Press(VK_ESCAPE);  // leaves the screen
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_EQ(gListTwoBar, nullptr);
    EXPECT_EQ(gVeerSkinBmp, nullptr);
    EXPECT_FALSE(VeerTemp_Exists("VeerSpot.tmp"));
    EXPECT_FALSE(VeerTemp_Exists("VeerRank.tmp"));
}

// The chosen library's key is held from the screen's start to its end while
// the library is unchanged: a library the maintenance screen changes
// afterwards is read anew.
TEST_F(VeerTest, TheLibraryKeyIsHeldOnlyWhileTheScreenRuns) {
    ASSERT_TRUE(Open());
    const std::string path = TestProgram_Path("Sentence", APP_LIBRARY);
    // One place more than the key's length, for the closing zero.
    char stored[LOON_KEY_LEN + 1], key[LOON_KEY_LEN + 1];
    ASSERT_TRUE(GnawGwjmOpusGust_Read(path.c_str(), stored));
    TestFileStamp_Settle(path);
    // This first take may have to read the library; the tally is noted only after it, so that just
    // the second take is measured.
    ASSERT_TRUE(LoonLibraryKey_Take(gBodyJKname, key));
    const unsigned long long calls = PlatFileTally_Take().calls;
    ASSERT_TRUE(LoonLibraryKey_Take(gBodyJKname, key));
    EXPECT_STREQ(key, stored);
    EXPECT_EQ(PlatFileTally_Take().calls, calls + 1) << "held: one look of the library's stamp";
    Press(VK_ESCAPE);
    ASSERT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    int lesson = -1;
    ASSERT_TRUE(GnawSingGust_Read(path.c_str(), &lesson));
    // The lesson number is changed after the screen has closed. A key still held from its run
    // would then differ from the one read straight from the file.
    ASSERT_TRUE(GnawSingGust_Save(path.c_str(), lesson + 1));
    ASSERT_TRUE(GnawGwjmOpusGust_Read(path.c_str(), stored));
    ASSERT_TRUE(LoonLibraryKey_Take(gBodyJKname, key));
    EXPECT_STREQ(key, stored);
}

TEST_F(VeerTest, AFailedStartLeavesNothingBehind) {
    // The window is started by hand instead of through Open, because the library has to be emptied
    // between the start of the program and the entry into the screen.
    wnd_ = AppQiv_Start();
    ASSERT_NE(wnd_, nullptr);
    dc_ = GetDC(wnd_);
    // The library lost its sentences after it was chosen.
    ASSERT_TRUE(GnawFillRec_Num(TestProgram_Path("Sentence", APP_LIBRARY).c_str(), "Sent", 0));
    // The entry of the home page at y = 220 + 42 = 262 leads to the dictation. With no sentence to
    // show, the start must fail and land on the home page again.
    Click(50, 220 + 42 * 1);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    // The list bar, both bitmaps and the work file have to be gone, just as after a normal end.
    EXPECT_EQ(gListTwoBar, nullptr);
    EXPECT_EQ(gVeerSkinBmp, nullptr);
    EXPECT_EQ(gVeerSpriteBmp, nullptr);
    EXPECT_FALSE(VeerTemp_Exists("VeerSpot.tmp"));
}

TEST_F(VeerTest, SwitchesFollowTheStoredSettings) {
    struct Case {
        const char* key;
        int button;
    };
    // All of these switches start on; the one that starts off has its own loop below.
    const Case cases[] = {
        {"[逆向猜词]", VEER_PUSH_GUESS},       {"[逆向对出]", VEER_PUSH_MATCH},     {"[逆向译文显示]", VEER_PUSH_CHIN},
        {"[逆向词义显示]", VEER_PUSH_MEAN},    {"[逆向音效]", VEER_PUSH_SOUND},     {"[逆向渐红]", VEER_PUSH_RED},
        {"[逆向词组显示]", VEER_PUSH_PHRASE},  {"[逆向译音打开]", VEER_PUSH_CHIN_VOICE},
        {"[逆向词音打开]", VEER_PUSH_WORD_VOICE}, {"[逆向核心词显示]", VEER_PUSH_CORE},
        {"[逆向生词显示]", VEER_PUSH_TYRO},
    };
    ASSERT_TRUE(Open());
    for (const Case& c : cases) {
        struct Value {
            const char* text;
            int on;
        };
        // Only the exact text "Off" turns such a switch off. "off" in small letters and "No" both
        // leave it on, so the comparison minds the case and unknown text falls back to the
        // starting state.
        for (const Value& v : {Value{"Off", 0}, Value{"off", 1}, Value{"On", 1}, Value{"No", 1}}) {
            ASSERT_TRUE(LoonConfig_Save(c.key, v.text));
            // Reads the stored settings into the buttons again, so each value can be tried without
            // leaving the screen.
            VeerPush_Init();
            EXPECT_EQ(gScreenPush[c.button].On, v.on) << c.key << " " << v.text;
        }
    }
    // The case switch is the one that starts off: only "On" turns it on.
    struct Value {
        const char* text;
        int on;
    };
    // The mirror of the rule above: "on" and "Yes" are not the exact text "On" and leave the
    // switch off.
    for (const Value& v : {Value{"On", 1}, Value{"on", 0}, Value{"Off", 0}, Value{"Yes", 0}}) {
        ASSERT_TRUE(LoonConfig_Save("[逆向大小]", v.text));
        VeerPush_Init();
        EXPECT_EQ(gScreenPush[VEER_PUSH_CASE].On, v.on) << v.text;
    }
}

TEST_F(VeerTest, ASwitchStoresItsStateWhenReleasedOverIt) {
    ASSERT_TRUE(Open());
    const InclusiveRect r = gScreenPush[VEER_PUSH_GUESS].Rect;
    // Nothing was stored for this switch, so it starts on, and one click must turn it off and save
    // that.
    Click(r.left + 2, r.top + 2);
    EXPECT_EQ(gScreenPush[VEER_PUSH_GUESS].On, 0);
    char value[64] = "";
    ASSERT_TRUE(LoonConfig_Read("[逆向猜词]", value));
    EXPECT_STREQ(value, "Off");
    // Pressed, moved off, released elsewhere: nothing happens.
    PlatHeadless_MouseButton(wnd_, r.left + 2, r.top + 2, 0, true);
    // The pointer leaves before the button is let go. The state has to change on release and not
    // on press, or this would have turned the switch on again.
    PlatHeadless_MouseMove(wnd_, 400, 200);
    PlatHeadless_MouseButton(wnd_, 400, 200, 0, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gScreenPush[VEER_PUSH_GUESS].On, 0);
    ASSERT_TRUE(LoonConfig_Read("[逆向猜词]", value));
    EXPECT_STREQ(value, "Off");
    // -1 stands for no button held; a press that was given up must not stay behind as a held
    // button.
    EXPECT_EQ(gScreenPushDown, -1);
}

TEST_F(VeerTest, StartAndPauseKeysActOnlyWhenTheyCan) {
    ASSERT_TRUE(Open());
    // Ctrl is held by hand around the key and has to be let go afterwards, or later keys would
    // arrive as Ctrl combinations.
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_PressKey('P');  // stopped: nothing to pause
    PlatHeadless_Key(VK_CONTROL, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gVeerStarted, 0);
    Start();
    EXPECT_EQ(gVeerStarted, 1);
    // Start and Pause take turns: while the dictation runs, only Pause can be pressed.
    EXPECT_EQ(gScreenPush[VEER_PUSH_START].Enabled, 0);
    EXPECT_EQ(gScreenPush[VEER_PUSH_PAUSE].Enabled, 1);
    EXPECT_STREQ(gVeerHintText, "听懂的词写出来，听不懂的先空着");
    Start();  // running: Ctrl+S changes nothing
    EXPECT_EQ(gVeerStarted, 1);
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_PressKey('P');
    PlatHeadless_Key(VK_CONTROL, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gVeerStarted, 0);
    EXPECT_STREQ(gVeerHintText, "练习已暂停，点击[开始]钮继续");
}

TEST_F(VeerTest, ClickingTheInputLineStartsTheDictation) {
    ASSERT_TRUE(Open());
    // No key or button has started the dictation before, so this click alone must do it.
    Click(gListTwoArea.left + 20, gListTwoArea.top + 10);
    EXPECT_EQ(gVeerStarted, 1);
}

TEST_F(VeerTest, PausingDropsAnUntouchedWrongTextAndKeepsATypedOne) {
    ASSERT_TRUE(Open());
    Start();
    Type("hel");
    // The word is unfinished but was just typed, so the pause has to keep it.
    Click(660, 540);  // Pause
    ASSERT_EQ(gVeerStarted, 0);
    EXPECT_STREQ(gDrumEditSlot[0].text, "hel");
    Start();
    // Adds to the kept "hel", which makes "help"; this works only if the text outlived both the
    // pause and the new start.
    Type("p");  // "help": wrong
    Press(VK_RETURN);
    Press(VK_RETURN);  // on to "world"
    Press(VK_TAB);     // back to "Hello", its wrong text selected
    // Back on the first word, the wrong text must still be there, or the empty slot after the
    // pause would prove nothing.
    ASSERT_EQ(gListTwoCurr, 0);
    ASSERT_STREQ(gDrumEditSlot[0].text, "help");
    // Nothing was typed since the return to this word, so this pause clears its wrong text, unlike
    // the first pause.
    Click(660, 540);
    EXPECT_STREQ(gDrumEditSlot[0].text, "");
}

TEST_F(VeerTest, ThePeekButtonsFollowTheCurrentWordsData) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Enter(2));  // "Please look after the children."
    struct Case {
        int word;
        // One flag for each of the four peek buttons, in the order of their places from
        // VEER_PUSH_SAKE_WORD on.
        int enabled[4];
    };
    // "Please": no library data; "look": a word group with a meaning;
    // "children": phonetic and meaning.
    const Case cases[] = {{0, {1, 0, 0, 0}}, {1, {1, 1, 0, 1}}, {4, {1, 1, 0, 1}}};
    for (const Case& c : cases) {
        // Makes the word current without typing through the sentence; the buttons must follow from
        // this change alone.
        ASSERT_TRUE(VeerSpotCurr_Change(dc_, c.word, 0));
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(gScreenPush[VEER_PUSH_SAKE_WORD + k].Enabled, c.enabled[k]) << "word " << c.word << " peek " << k;
    }
}

TEST_F(VeerTest, ThePassResultsChoiceStartsAgainAtTheFirstSentence) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Enter(3));
    // The low half of the parameter is the sender's number 212, the high half the choice: 2 goes
    // on and 1 starts again.
    SendMessageA(wnd_, WM_COMMAND, MAKEWPARAM(212, 2), 0);  // "go on": nothing changes
    PlatHeadless_Pump();
    EXPECT_EQ(gScreenSentCurr, 3);
    SendMessageA(wnd_, WM_COMMAND, MAKEWPARAM(212, 1), 0);
    PlatHeadless_Pump();
    EXPECT_EQ(gScreenSentCurr, 0);
    // The dictation was not started by this test before, so starting again also has to set it
    // running.
    EXPECT_EQ(gVeerStarted, 1);
}

TEST_F(VeerTest, TheAdviceButtonWaitsForItsWindowToClose) {
    ASSERT_TRUE(Open());
    const InclusiveRect r = gScreenPush[VEER_PUSH_IDEA].Rect;
    Click(r.left + 2, r.top + 2);
    EXPECT_EQ(gIdeaOpen, 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_IDEA].Enabled, 0);
    Click(r.left + 2, r.top + 2);  // disabled: nothing opens again
    // Closing the window only sends a notice. The button stays disabled until Pump has let the
    // screen handle it.
    ASSERT_TRUE(Idea_End());
    PlatHeadless_Pump();
    EXPECT_EQ(gScreenPush[VEER_PUSH_IDEA].Enabled, 1) << "the close notice enables it again";
}

TEST_F(VeerTest, WithBothVoicesTheStoredOneIsLitAndTheOtherPressable) {
    // Sentence 2 has clips of both English voices (their places are enough).
    std::string path = TestProgram_Path("Sentence", APP_LIBRARY);
    // Reads the whole record into the globals, so that only the clip places change when it is
    // written back. This must come before Open, since the screen finds out at its start whether
    // both voices exist.
    ASSERT_TRUE(GnawReadOne_Sent(path.c_str(), 3));
    gGnawSentWave1From = 100, gGnawSentWave1To = 200;
    gGnawSentWave2From = 300, gGnawSentWave2To = 400;
    ASSERT_TRUE(GnawFillOne_Sent(path.c_str(), 3));
    ASSERT_TRUE(Open());
    ASSERT_EQ(gScreenVoiceBoth, 1);
    // With nothing stored the main voice is lit. The lit button is disabled, so a click can only
    // ever choose the other voice.
    EXPECT_EQ(gScreenPush[VEER_PUSH_VOICE_MAIN].On, 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_VOICE_MAIN].Enabled, 0);
    EXPECT_EQ(gScreenPush[VEER_PUSH_VOICE_SECOND].Enabled, 1);
    const InclusiveRect r = gScreenPush[VEER_PUSH_VOICE_SECOND].Rect;
    // One click has to swap all four states: the lit mark and the disabled state move together
    // from one button to the other.
    Click(r.left + 2, r.top + 2);
    EXPECT_EQ(gScreenPush[VEER_PUSH_VOICE_SECOND].On, 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_VOICE_SECOND].Enabled, 0);
    EXPECT_EQ(gScreenPush[VEER_PUSH_VOICE_MAIN].On, 0);
    EXPECT_EQ(gScreenPush[VEER_PUSH_VOICE_MAIN].Enabled, 1);
    char voice[4] = "";
    ASSERT_TRUE(LoonYardVeerYawn_Read(voice));
    // The choice is stored as a letter, "F" for the second voice, and the next visit must light
    // its button from that.
    EXPECT_STREQ(voice, "F");
    Press(VK_ESCAPE);
    Click(50, 220 + 42 * 1);  // the stored voice is lit at the next visit
    EXPECT_EQ(gScreenPush[VEER_PUSH_VOICE_SECOND].On, 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_VOICE_SECOND].Enabled, 0);
}
