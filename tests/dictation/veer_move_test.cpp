// Going through the library on the dictation screen: the stretch warning,
// the number field, the step buttons and their auto-repeat, Ctrl+Home and
// Ctrl+End, translation mode, the ways on after a sentence and the progress
// records each judged word leaves.
#include <gtest/gtest.h>

#include <string>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/drum_edit.h"
#include "core/ui/list_scroll.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"
#include "records/loon_bead.h"
#include "records/loon_diet.h"
#include "records/loon_rope.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"
#include "records/loon_yard.h"
#include "screens/dictation/over_window.h"
#include "screens/dictation/veer_come.h"
#include "screens/dictation/veer_move.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_yard.h"
#include "tests/dictation/veer_fixture.h"

static const char* const kWarnTitle = "[提示]课文进度无法记录啃过外的这句";

class VeerMoveTest : public VeerTest {
protected:
    void ClickButton(int index) {
        const InclusiveRect r = gScreenPush[index].Rect;
        Click(r.left + 2, r.top + 2);
    }
    // The written stretch first .. last of the chosen library.
    void Stretch(int first, int last) {
        for (int s = first; s <= last; s++) ASSERT_TRUE(LoonRushVeerSent_Save(gBodyJKname, s));
    }
    // Types text into the number field and ends it with Enter.
    void Number(const char* text) {
        Click(300, 100);
        Type(text);
        Press(VK_RETURN);
    }
    void Answer(int button) { PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, button); }
};

TEST_F(VeerMoveTest, WithoutAStretchOnlyTheFirstSentenceIsFreeToReach) {
    ASSERT_TRUE(Open());
    size_t boxes = PlatBoxRecords_Get().size(), sounds = PlatSoundRequests_Get().size();
    int go = 0;
    ASSERT_TRUE(VeerSentAtomPass_Warn(0, &go));
    EXPECT_EQ(go, 1);
    EXPECT_TRUE(BoxesFrom(boxes).empty());
    Answer(IDNO);
    Number("3");
    ASSERT_EQ(BoxesFrom(boxes), std::vector<std::string>{std::string(kWarnTitle) + "|真的要跳到第3句？"});
    EXPECT_EQ(SoundsFrom(sounds), std::vector<std::string>{"VubDing.wav"});
    EXPECT_EQ(gScreenSentCurr, 0);
    Answer(IDYES);
    Number("3");
    EXPECT_EQ(gScreenSentCurr, 2);
    EXPECT_EQ(gVeerStarted, 1);
}

TEST_F(VeerMoveTest, TheStretchDecidesWhichJumpsAsk) {
    ASSERT_TRUE(Sentences(10));
    ASSERT_TRUE(Open());
    Stretch(3, 7);
    const struct {
        int target;
        bool asks;
    } cases[] = {{2, false}, {8, false}, {5, false}, {1, true}, {9, true}, {0, true}};
    for (const auto& c : cases) {
        size_t boxes = PlatBoxRecords_Get().size();
        Answer(IDNO);
        int go = -1;
        ASSERT_TRUE(VeerSentAtomPass_Warn(c.target, &go));
        EXPECT_EQ(BoxesFrom(boxes).size(), c.asks ? 1u : 0u) << c.target;
        EXPECT_EQ(go, c.asks ? 0 : 1) << c.target;
        if (!c.asks) PlatScript_Reset();  // the answer stays unused
    }
    int go = 1;
    EXPECT_FALSE(VeerSentAtomPass_Warn(10, &go));
    EXPECT_EQ(go, 0);
}

TEST_F(VeerMoveTest, DecliningAStepKeepsTheSentenceAndHoldsTheKeysUntilStart) {
    ASSERT_TRUE(Sentences(10));
    ASSERT_TRUE(Open());
    Stretch(3, 7);
    ASSERT_TRUE(Enter(8));
    Start();
    ASSERT_EQ(gVeerStarted, 1);
    Answer(IDNO);
    ClickButton(VEER_PUSH_NEXT);  // to 9: out of the stretch
    EXPECT_EQ(gScreenSentCurr, 8);
    EXPECT_EQ(gVeerStarted, 0);
    EXPECT_EQ(gVeerKeyHold, 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_NEXT].Enabled, 1);
    Start();  // Ctrl+S is a key too
    EXPECT_EQ(gVeerStarted, 0);
    ClickButton(VEER_PUSH_START);
    EXPECT_EQ(gVeerStarted, 1);
    EXPECT_EQ(gVeerKeyHold, 0);
}

TEST_F(VeerMoveTest, ANumberOutsideTheLibraryIsRefused) {
    ASSERT_TRUE(Open());
    for (const char* text : {"0", "6"}) {
        size_t boxes = PlatBoxRecords_Get().size();
        Answer(IDOK);
        Number(text);
        EXPECT_EQ(BoxesFrom(boxes), std::vector<std::string>{"[提示]填写的新句数有误|句数应在1～5之内。"}) << text;
        EXPECT_EQ(gScreenSentCurr, 0);
    }
}

// How the learner closes the box shown inside the key that ended the field:
// it runs in the box's own loop, with real key and mouse events.
static void (*gVeerBoxClose)(HWND box) = nullptr;
static void VeerBox_Close(HWND box) {
    if (gVeerBoxClose != nullptr) gVeerBoxClose(box);
}

// A key held on as the host's auto-repeat sends it: further key-downs
// marked as repeats, the first after 500 ms and then every 33 ms, for ms in
// all; then its release.
static void VeerKey_Hold(int vk, DWORD ms) {
    PlatHeadless_Run(500);
    for (DWORD held = 500; held < ms; held += 33) {
        PlatHeadless_Input(PlatInput{PLAT_IN_KEY_DOWN, nullptr, 0, 0, 0, 0, vk, 1, 0, {}});
        PlatHeadless_Run(33);
    }
    PlatHeadless_Key(vk, false);
}

// At a done sentence with 下句 lit the number field's own ending key, and
// the box that refuses a wrong number, act on the field alone: the key is
// not also the screen's Enter for the way on (nor its Esc, which leaves),
// and the box, closed as a learner closes it (its Enter held on too), leaves
// the sentence, the ways on and the number drawn as they were.
TEST_F(VeerMoveTest, AtADoneSentenceTheNumberFieldsKeysActOnTheFieldAlone) {
    ASSERT_TRUE(Open());
    const struct {
        const char* what;
        const char* text;
        int key;                  // that ends the field
        void (*close)(HWND box);  // in the box's loop; null: no box is awaited
        void (*after)();          // once the box has gone
    } cases[] = {
        {"Enter on the box, released once it is gone", "9", VK_RETURN,
         [](HWND) { PlatHeadless_Key(VK_RETURN, true); }, [] { PlatHeadless_Key(VK_RETURN, false); }},
        {"Enter on the box held 2 s, past the host's repeat delay", "9", VK_RETURN,
         [](HWND) { PlatHeadless_Key(VK_RETURN, true); }, [] { VeerKey_Hold(VK_RETURN, 2000); }},
        {"a click on its OK button", "0", VK_RETURN,
         [](HWND box) {
             RECT client;
             GetClientRect(box, &client);  // its one button centred 24 pixels above the bottom
             PlatHeadless_MouseButton(box, client.right / 2, client.bottom - 24, 1, true);
             PlatHeadless_MouseButton(box, client.right / 2, client.bottom - 24, 1, false);
         },
         [] {}},
        {"Esc in the field", "3", VK_ESCAPE, nullptr, [] {}},
    };
    PlatModalHook_Set(VeerBox_Close);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Enter(0));
        Start();
        WriteSentence();
        ASSERT_EQ(gVeerSentDone, 1);
        ASSERT_EQ(gScreenPush[VEER_PUSH_COME_NEXT].On, 1);
        size_t boxes = PlatBoxRecords_Get().size();
        gVeerBoxClose = c.close;
        Click(300, 100);
        Type(c.text);
        Press(c.key);
        gVeerBoxClose = nullptr;
        c.after();
        Run(500);
        std::vector<std::string> shown;
        if (c.close != nullptr) shown.push_back("[提示]填写的新句数有误|句数应在1～5之内。");
        EXPECT_EQ(BoxesFrom(boxes), shown);
        EXPECT_EQ(gHostCurrScreen, 2);
        EXPECT_EQ(gScreenSentCurr, 0);
        EXPECT_EQ(gVeerSentDone, 1);
        EXPECT_EQ(gOverOpen, 0);
        EXPECT_EQ(gScreenPush[VEER_PUSH_COME_NEXT].On, 1);
        EXPECT_EQ(gScreenPush[VEER_PUSH_COME_NEXT].Up, 1);
        EXPECT_FALSE(gDrumEditSlot[0].active);
        EXPECT_TRUE(BoxShows(286, 94, 321, 110, [&] { VeerSentNum_Draw(dc_); }));
    }
    PlatModalHook_Set(nullptr);
    Number("2");  // next to the written stretch: no warning
    EXPECT_EQ(gScreenSentCurr, 1);
    EXPECT_EQ(gVeerStarted, 1);
}

TEST_F(VeerMoveTest, HoldingNextStepsAfter230MsThenEvery35AndStopsAtTheLast) {
    ASSERT_TRUE(Sentences(10));
    ASSERT_TRUE(Open());
    Stretch(0, 8);
    const InclusiveRect r = gScreenPush[VEER_PUSH_NEXT].Rect;
    PlatHeadless_MouseButton(wnd_, r.left + 2, r.top + 2, 1, true);
    PlatHeadless_Pump();
    Run(200);
    EXPECT_EQ(gScreenSentCurr, 0);
    Run(60);
    EXPECT_EQ(gScreenSentCurr, 1);
    Run(160);  // four ticks of 40 ms: a repeat is due 35 ms after the last
    EXPECT_EQ(gScreenSentCurr, 5);
    Run(1000);
    EXPECT_EQ(gScreenSentCurr, 9);
    EXPECT_EQ(gScreenPush[VEER_PUSH_NEXT].Enabled, 0);
    PlatHeadless_MouseButton(wnd_, r.left + 2, r.top + 2, 1, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gScreenSentCurr, 9);
    EXPECT_TRUE(PlatBoxRecords_Get().empty());
}

TEST_F(VeerMoveTest, CtrlHomeAndCtrlEndGoToTheStretchsEndsWithoutAsking) {
    ASSERT_TRUE(Open());
    Stretch(1, 2);
    ASSERT_TRUE(Enter(2));
    auto ctrl = [&](int key) {
        PlatHeadless_Key(VK_CONTROL, true);
        Press(key);
        PlatHeadless_Key(VK_CONTROL, false);
        PlatHeadless_Pump();
    };
    ctrl(VK_END);
    EXPECT_EQ(gScreenSentCurr, 3);
    ctrl(VK_HOME);
    EXPECT_EQ(gScreenSentCurr, 1);
    Press(VK_END);  // without Ctrl: nothing
    EXPECT_EQ(gScreenSentCurr, 1);
    EXPECT_TRUE(PlatBoxRecords_Get().empty());
}

TEST_F(VeerMoveTest, TranslationModeAsksFirst) {
    ASSERT_TRUE(Open());
    Answer(IDNO);
    ClickButton(VEER_PUSH_CHIN_MODE);
    ASSERT_EQ(BoxesFrom(0), std::vector<std::string>{"[提示]即将显示译文关闭自动朗读|真的要进入翻译状态？"});
    EXPECT_EQ(gScreenPush[VEER_PUSH_CHIN_MODE].On, 0);
    Answer(IDYES);
    ClickButton(VEER_PUSH_CHIN_MODE);
    EXPECT_EQ(gScreenPush[VEER_PUSH_CHIN_MODE].On, 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_CHIN].On, 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_CHIN].Enabled, 0);
    EXPECT_STREQ(gVeerHintText, "点击“开始”钮开始练习");
    ClickButton(VEER_PUSH_CHIN_MODE);
    EXPECT_EQ(gScreenPush[VEER_PUSH_CHIN].Enabled, 1);
    EXPECT_STREQ(gVeerHintText, "点击“开始”钮开始听写");
}

// ---------------------------------------------------------------------------
// The ways on

TEST_F(VeerMoveTest, TheWayOnLitFollowsHardWordsAndPlannedPasses) {
    ASSERT_TRUE(Open());
    Start();
    WriteSentence();
    ASSERT_EQ(gVeerSentDone, 1);
    ASSERT_EQ(gScreenPush[VEER_PUSH_COME_NEXT].Enabled, 1);
    struct Case {
        const char* difficulty;  // of word 0
        const char* planned;
        int lit;
    };
    const Case cases[] = {
        {"10", "1", VEER_PUSH_COME_CRAM},
        {" 9", "2", VEER_PUSH_COME_ECHO},  // passed once, planned twice
        {" 9", "1", VEER_PUSH_COME_NEXT},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(VeerSpotField_Write(0, VEER_SPOT_CC_AT, 2, c.difficulty));
        ASSERT_TRUE(VeerRound_Save(c.planned[0] - '0'));
        VeerComePush_Valid(dc_);
        for (int b = VEER_PUSH_COME_NEXT; b <= VEER_PUSH_COME_ECHO; b++)
            EXPECT_EQ(gScreenPush[b].On, b == c.lit) << c.difficulty << " " << c.planned << " " << b;
        EXPECT_EQ(gScreenPush[VEER_PUSH_COME_CRAM].Enabled, c.lit == VEER_PUSH_COME_CRAM);
        EXPECT_EQ(gScreenPush[VEER_PUSH_COME_ECHO].Enabled, 1);
    }
    EXPECT_STREQ(gVeerHintText, "点击[下句]等钮继续");
    Press(VK_RETURN);  // the lit one: next sentence
    EXPECT_EQ(gScreenSentCurr, 1);
    EXPECT_EQ(gVeerStarted, 1);
}

TEST_F(VeerMoveTest, ASentenceWithoutGoalWordsOffersOnlyTheNextSentence) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(LoonRushVeerForm_Save(gBodyJKname, 2));  // core words, none here
    ASSERT_TRUE(Enter(1));
    ASSERT_EQ(gVeerSentDone, 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_COME_NEXT].Enabled, 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_COME_NEXT].On, 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_COME_CRAM].Enabled, 0);
    EXPECT_EQ(gScreenPush[VEER_PUSH_COME_ECHO].Enabled, 0);
}

TEST_F(VeerMoveTest, NextOnTheLastSentenceOpensThePassResult) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Enter(4));
    Start();
    WriteSentence();
    ASSERT_EQ(gScreenPush[VEER_PUSH_COME_NEXT].On, 1);
    size_t sounds = PlatSoundRequests_Get().size();
    ClickButton(VEER_PUSH_COME_NEXT);
    ASSERT_EQ(gOverOpen, 1);
    std::vector<std::string> played = SoundsFrom(sounds);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "VubVeOv.wav");
    EXPECT_EQ(gScreenSentCurr, 4);
    // Only the leave button reacts now.
    ClickButton(VEER_PUSH_FIRST);
    EXPECT_EQ(gScreenSentCurr, 4);
    Over_End();
    EXPECT_EQ(gOverOpen, 0);
}

// ---------------------------------------------------------------------------
// Progress records

class VeerRecordTest : public VeerMoveTest {
protected:
    std::string Today() {
        char date[16];
        LoonToday_Take(date);
        return date;
    }
    // The learned-word record of word (its DC field), empty when none.
    std::string Bead(const std::string& word) {
        for (const std::string& r : Records("Bead", LOON_BEAD_RECORD_LEN)) {
            std::string dc = r.substr(LOON_BEAD_DC_AT, LOON_BEAD_DC_LEN);
            if (dc.substr(0, dc.find_last_not_of(' ') + 1) == word) return r;
        }
        return "";
    }
    uint32_t Diet(int which) {
        uint32_t values[LOON_DIET_SUMS] = {};
        LoonDietToday_Read(values);
        return values[which];
    }
};

TEST_F(VeerRecordTest, AWrongThenARightWordCountInTheWordList) {
    ASSERT_TRUE(Open());
    Start();
    Type("helo ");
    std::string bead = Bead("hello");
    ASSERT_FALSE(bead.empty());
    EXPECT_EQ(bead.substr(129, 3), "  1");          // wrong once
    EXPECT_EQ(bead.substr(LOON_BEAD_NXZD_AT, 4), "   0");
    EXPECT_EQ(Diet(LOON_DIET_WORD), 0u);
    Type(" ");
    Type("Hello ");
    bead = Bead("hello");
    EXPECT_EQ(bead.substr(LOON_BEAD_NXZD_AT, 4), "   1");
    EXPECT_EQ(bead.substr(1, 10), Today());
    EXPECT_EQ(Diet(LOON_DIET_WORD), 1u);
    EXPECT_EQ(Diet(LOON_DIET_NEW_WORD), 1u);
}

TEST_F(VeerRecordTest, AWholeSentenceRightAtTheFirstStepIsRecorded) {
    ASSERT_TRUE(Open());
    Start();
    WriteSentence();
    EXPECT_EQ(Diet(LOON_DIET_SENT), 1u);
    EXPECT_EQ(Diet(LOON_DIET_NEW_SENT), 1u);
    EXPECT_EQ(Diet(LOON_DIET_WORD), 2u);
    std::vector<std::string> diet = Records("Diet", LOON_DIET_RECORD_LEN);
    ASSERT_FALSE(diet.empty());
    EXPECT_EQ(diet.back().substr(28, 4), "   1");  // the day's range 1 .. 1
    EXPECT_EQ(diet.back().substr(32, 4), "   1");
    std::vector<std::string> rope = Records("Rope", LOON_ROPE_RECORD_LEN);
    ASSERT_EQ(rope.size(), 1u);
    EXPECT_EQ(rope[0].substr(11, 10), Today());
    EXPECT_EQ(rope[0].substr(21, 2), " 1");
    int first = -2, last = -2;
    ASSERT_TRUE(LoonRushVeerSpan_Read(gBodyJKname, &first, &last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
}

TEST_F(VeerRecordTest, ARightWordAfterAPeekAndAReviewAddNothing) {
    ASSERT_TRUE(Open());
    Start();
    Press(VK_F1);  // show the word
    Type("Hello ");
    EXPECT_EQ(Diet(LOON_DIET_WORD), 0u);
    EXPECT_TRUE(Bead("hello").empty() || Bead("hello").substr(LOON_BEAD_NXZD_AT, 4) == "   0");
    Type(" ");
    Type("world ");
    Type(" ");
    ASSERT_EQ(gVeerSentDone, 1);
    uint32_t sentences = Diet(LOON_DIET_SENT);
    // Review: make word 1 hard and write it again.
    ASSERT_TRUE(VeerSpotField_Write(1, VEER_SPOT_CC_AT, 2, "30"));
    ASSERT_TRUE(VeerYardSpot_Save());
    VeerComePush_Valid(dc_);
    ASSERT_EQ(gScreenPush[VEER_PUSH_COME_CRAM].On, 1);
    ClickButton(VEER_PUSH_COME_CRAM);
    int step = 0;
    ASSERT_TRUE(LoonYardVeerStep_Read(&step));
    ASSERT_EQ(step, 2);
    WriteSentence();
    EXPECT_EQ(Diet(LOON_DIET_SENT), sentences);
    EXPECT_EQ(Records("Rope", LOON_ROPE_RECORD_LEN).size(), 1u);
}

TEST_F(VeerRecordTest, TheLastSentenceOfTheStretchCompletesAPass) {
    ASSERT_TRUE(Open());
    Stretch(0, 3);
    ASSERT_TRUE(Enter(4));
    Start();
    WriteSentence();
    std::string rush = Record("Rush", LOON_RUSH_RECORD_LEN);
    EXPECT_EQ(rush.substr(LOON_RUSH_NXZW_AT, 2), " 1");
    int first = -2, last = -2;
    LoonRushVeerSpan_Read(gBodyJKname, &first, &last);
    EXPECT_EQ(first, -1);  // a new pass starts afresh
}
