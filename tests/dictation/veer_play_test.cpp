// Playback on the dictation screen: the sentence at Start and its replays
// after the interval, the play button, a word's voice, listen-through and
// the idle pause, on the virtual clock with the recording sound backend.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_file.h"
#include "library/play_clip.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/loon_config.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_move.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_play.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "tests/dictation/veer_fixture.h"

class VeerPlayTest : public VeerTest {
protected:
    // Opens the screen on a library with clips.
    void OpenWithClips() {
        ASSERT_TRUE(Clips());
        ASSERT_TRUE(Open());
    }
    // Runs the clock until a new clip starts (at most limit ms); its start.
    DWORD NextClip(DWORD after, DWORD limit = 20000) {
        for (DWORD waited = 0; waited < limit; waited += 20) {
            if (gPlayClipBusy && gPlayClipStart > after) return gPlayClipStart;
            Run(20);
        }
        return 0;
    }
    void ClickButton(int index) {
        const InclusiveRect r = gScreenPush[index].Rect;
        Click(r.left + 2, r.top + 2);
    }
    // Whether the play button shows its raised look while a sentence clip
    // plays (the sheet's cell under the idle one).
    bool ReadShowsPlaying() {
        const InclusiveRect r = gScreenPush[VEER_PUSH_READ].Rect;
        HDC memory = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(memory, gVeerSpriteBmp);
        bool same = true;
        for (int y = 0; y <= 32 && same; y++)
            for (int x = 0; x <= 37 && same; x++)
                same = GetPixel(memory, 519 + x, 2 + 68 + y) == PlatHeadless_Pixel(wnd_, r.left + x, r.top + y);
        SelectObject(memory, old);
        DeleteDC(memory);
        return same;
    }
    void MoveTo(int x, int y) {
        PlatHeadless_MouseMove(wnd_, x, y);
        PlatHeadless_Pump();
    }
};

TEST_F(VeerPlayTest, AfterTheSentenceAWordAndATranslationLinePlayWhenClicked) {
    OpenWithClips();
    ASSERT_TRUE(Enter(0));  // "Hello world.": its first word has a clip
    ASSERT_GT(gPageLifeCount, 0);
    const InclusiveRect line = gPageLifeRect[0];
    const int lineX = line.left + 4, lineY = (line.top + line.bottom) / 2;
    const int wordX = (std::stoi(Field(0, VEER_SPOT_XXQ_AT, 3)) + std::stoi(Field(0, VEER_SPOT_XXZ_AT, 3))) / 2;
    const int wordY = gScreenTextRect.top + 10;
    MoveTo(lineX, lineY);
    EXPECT_NE(PlatHeadless_CursorShape(), IDC_HAND) << "the masked translation does not react";
    Start();
    WriteSentence();
    ASSERT_EQ(gVeerSentDone, 1);
    Run(3000);  // the translation voice that follows the sentence
    ASSERT_EQ(gPlayClipBusy, 0);

    size_t from = PlatSoundRequests_Get().size();
    Click(wordX, wordY);
    EXPECT_EQ(gListTwoCurr, 0);
    ASSERT_EQ(gPlayClipBusy, 1) << "the revealed word is heard";
    EXPECT_EQ(gPlayClipKind, PLAY_KIND_WORD);
    EXPECT_NEAR((int)gPlayClipLength, 500, 1) << "the word's own clip (whole samples)";
    std::vector<std::string> sounds = SoundsFrom(from);
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0], "IDW_BUDN");
    EXPECT_EQ(sounds[1], "IDW_BUUP");
    Run(1000);
    ASSERT_EQ(gPlayClipBusy, 0);

    MoveTo(lineX, lineY);
    EXPECT_EQ(PlatHeadless_CursorShape(), IDC_HAND);
    from = PlatSoundRequests_Get().size();
    Click(lineX, lineY);
    ASSERT_EQ(gPlayClipBusy, 1) << "the translation is heard";
    EXPECT_EQ(gPlayClipKind, PLAY_KIND_VOICE3);
    EXPECT_EQ(gPlayClipLength, 1000u);
    sounds = SoundsFrom(from);
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0], "IDW_BUDN");
    EXPECT_EQ(sounds[1], "IDW_BUUP");
    EXPECT_TRUE(ReadShowsPlaying());
    Run(1500);

    // In translation mode the line gives no clip of its own.
    gScreenPush[VEER_PUSH_CHIN_MODE].On = 1;
    MoveTo(lineX, lineY);
    EXPECT_NE(PlatHeadless_CursorShape(), IDC_HAND);
    Click(lineX, lineY);
    EXPECT_EQ(gPlayClipBusy, 0);
}

TEST_F(VeerPlayTest, StartPlaysTheVoiceAndItReplaysAfterTheInterval) {
    OpenWithClips();
    struct Case {
        const char* setting;
        DWORD wait;  // from the clip's end to the replay
    };
    // Missing and out of range give the default 5 s; a text that is no
    // number counts 0.
    const Case cases[] = {{"", 5000}, {"0", 0}, {"150", 5000}, {"abc", 0}, {"7", 7000}};
    for (const Case& c : cases) {
        if (c.setting[0] != 0) {
            ASSERT_TRUE(LoonConfig_Save("[逆向计划间隔秒数]", c.setting));
        }
        Start();
        ASSERT_EQ(gPlayClipBusy, 1) << c.setting;
        EXPECT_EQ(gPlayClipKind, PLAY_KIND_VOICE1);
        DWORD first = gPlayClipStart, end = first + gPlayClipLength;
        EXPECT_EQ(gPlayClipLength, 2000u);
        DWORD next = NextClip(first);
        ASSERT_NE(next, 0u) << c.setting;
        EXPECT_GE(next, end + c.wait) << c.setting;
        EXPECT_LE(next, end + c.wait + 20) << c.setting;  // the first tick after
        Press(VK_F8);  // stops it
        PlatHeadless_Key(VK_CONTROL, true);
        Press('P');
        PlatHeadless_Key(VK_CONTROL, false);
        Run(20);
        ASSERT_EQ(gVeerStarted, 0);
    }
}

TEST_F(VeerPlayTest, ThePlayButtonAndF8StopAndRestartTheSentence) {
    OpenWithClips();
    Start();
    Run(1000);
    ASSERT_EQ(gPlayClipBusy, 1);
    Press(VK_F8);
    EXPECT_EQ(gPlayClipBusy, 0);
    Run(3100);  // two seconds past the stopped clip's end
    EXPECT_EQ(gTapeSecond, 2);
    DWORD now = PlatHeadless_Tick();
    ClickButton(VEER_PUSH_READ);
    ASSERT_EQ(gPlayClipBusy, 1);
    EXPECT_GE(gPlayClipStart, now);
    EXPECT_EQ(gTapeSecond, 0);
    // The waiting seconds count again from the end of this hearing.
    DWORD start = gPlayClipStart, end = start + gPlayClipLength;
    DWORD next = NextClip(start);
    EXPECT_GE(next, end + 5000);
    EXPECT_LE(next, end + 5020);
}

TEST_F(VeerPlayTest, AWordsVoiceRestartsTheWaitFromTheInterruption) {
    OpenWithClips();
    Start();
    DWORD first = gPlayClipStart;
    Run(600);
    ASSERT_EQ(gPlayClipKind, PLAY_KIND_VOICE1);
    Press(VK_F3);  // hear the current word, "Hello"
    ASSERT_EQ(gPlayClipKind, PLAY_KIND_WORD);
    DWORD cut = gPlayClipStart;
    EXPECT_LT(cut, first + 2000);
    DWORD next = NextClip(cut);
    ASSERT_NE(next, 0u);
    EXPECT_GE(next, cut + 5000);
    EXPECT_LE(next, cut + 5020);
}

TEST_F(VeerPlayTest, ListenThroughShowsEarlierTranslationsAndBooksTheDayOnly) {
    OpenWithClips();
    ASSERT_TRUE(Enter(2));
    uint32_t dayBefore = 0;
    ASSERT_TRUE(LoonDietTodayTime_Read(&dayBefore));
    std::string rush = Record("Rush", LOON_RUSH_RECORD_LEN);
    ClickButton(VEER_PUSH_TAPE);
    ASSERT_EQ(gTapeOn, 1);
    EXPECT_EQ(gPageLifeDown, 0);
    EXPECT_EQ(gScreenPush[VEER_PUSH_READ].Enabled, 0);
    EXPECT_EQ(gPlayClipKind, PLAY_KIND_VOICE1);
    EXPECT_STREQ(gVeerHintText, "认真听，“打通”耳朵");
    int shown[5] = {-1, -1, -1, -1, -1};
    for (int guard = 0; gTapeOn && guard < 3000; guard++) {
        if (gPageLifeDown >= 0 && gPageLifeDown < 5 && shown[gPageLifeDown] < 0)
            shown[gPageLifeDown] = VeerSentChin_Revealed();
        Run(20);
    }
    EXPECT_EQ(gTapeOn, 0);  // stopped by itself after the last sentence
    // Sentences before the current one (3) show their translation.
    const int expected[5] = {1, 1, 0, 0, 0};
    for (int i = 0; i < 5; i++) EXPECT_EQ(shown[i], expected[i]) << i;
    EXPECT_EQ(gScreenSentCurr, 2);
    uint32_t dayAfter = 0;
    ASSERT_TRUE(LoonDietTodayTime_Read(&dayAfter));
    EXPECT_GT(dayAfter, dayBefore + 10);
    EXPECT_EQ(Record("Rush", LOON_RUSH_RECORD_LEN).substr(LOON_RUSH_NXYS_AT, 5), rush.substr(LOON_RUSH_NXYS_AT, 5));
}

// The sentence-number field names the sentence heard, and the dictation's
// own sentence again when listen-through stops.
TEST_F(VeerPlayTest, ListenThroughNumbersTheSentenceHeard) {
    OpenWithClips();
    ASSERT_TRUE(Enter(2));
    // Whether the field shows the number of sentence n (0-based).
    auto numberShows = [&](int n) {
        return BoxShows(286, 94, 321, 110, [&] {
            int curr = gScreenSentCurr, tape = gTapeOn;
            gScreenSentCurr = n;
            gTapeOn = 0;
            VeerSentNum_Draw(dc_);
            gScreenSentCurr = curr;
            gTapeOn = tape;
        });
    };
    ClickButton(VEER_PUSH_TAPE);
    ASSERT_EQ(gTapeOn, 1);
    int checked = 0;
    for (int heard = -1, guard = 0; gTapeOn && guard < 3000; guard++) {
        if (gPageLifeDown != heard) {
            heard = gPageLifeDown;
            EXPECT_TRUE(numberShows(heard)) << heard;
            checked++;
        }
        Run(20);
    }
    EXPECT_EQ(checked, 5);
    EXPECT_EQ(gTapeOn, 0);
    EXPECT_TRUE(numberShows(2));
}

TEST_F(VeerPlayTest, ALibraryWithoutClipsOfTheVoiceCannotListenThrough) {
    ASSERT_TRUE(Clips(0, 0, 1000));  // only the translation voice
    ASSERT_TRUE(Open());
    EXPECT_EQ(gScreenPush[VEER_PUSH_TAPE].Enabled, 0);
    EXPECT_EQ(gScreenPush[VEER_PUSH_READ].Enabled, 0);
}

// Cut inside its audio while the screen is open, the library is damaged:
// the next action ends the run with one box, and nothing plays.
TEST_F(VeerPlayTest, ALibraryCutInsideItsAudioEndsTheRunAtTheNextAction) {
    OpenWithClips();
    const std::string library = TestProgram_Path("Sentence", APP_LIBRARY);
    const std::string bytes = TestHostFile_Read(library);
    ASSERT_GT(bytes.size(), (size_t)GNAW_FILE_SIZE + 100);
    ASSERT_TRUE(TestHostFile_Write(library, bytes.substr(0, GNAW_FILE_SIZE + 100)));
    const size_t from = PlatBoxRecords_Get().size();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    Start();
    EXPECT_EQ(gPlayClipBusy, 0);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{"[提示]句库已损坏|句库 \\Sentence\\" APP_LIBRARY
                                                        " 已被截短或损坏。本次“逆向听写”在这之后的结果都没有记录。"});
}

// A library cut inside its audio while the dictation runs, no key pressed
// since: the clip in play sounds on, the interval field counts from 0 to
// its interval and no further and shows what the field draws (a count of
// two places drawn in its one place covered the "/" with a block); the
// replay's step then ends the run before it tries the cut clip: one box
// that the library was cut, no clip and no damage box of a try.
TEST_F(VeerPlayTest, ALibraryCutUnderTheReplayEndsTheRunAtItsNextStep) {
    OpenWithClips();
    Start();
    const DWORD clipEnd = gPlayClipStart + gPlayClipLength;
    const std::string library = TestProgram_Path("Sentence", APP_LIBRARY);
    ASSERT_TRUE(TestHostFile_Write(library, TestHostFile_Read(library).substr(0, GNAW_FILE_SIZE + 100)));
    const size_t from = PlatBoxRecords_Get().size();
    const int sounds = PlatHeadless_SoundCount();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    int interval = 0;
    ASSERT_TRUE(VeerGapSecond_Read(&interval));
    ASSERT_GT(interval, 0);
    ASSERT_LT(interval, 10);
    int most = 0;
    bool drawn = false;
    const InclusiveRect r = gScreenPush[39].Rect;  // the interval's spin buttons
    for (int step = 0; step < 1500 && gHostCurrScreen == 2; step++) {  // 30 s at most
        most = gTapeSecond > most ? gTapeSecond : most;
        if (!drawn && gTapeSecond == interval - 1) {
            drawn = true;
            EXPECT_TRUE(BoxShows(r.left - 95, r.top + 2, r.left - 2, r.top + 18, [&] {
                VeerGapLabel_Paint(dc_);
                VeerGapSecond_Paint(dc_);
            }));
        }
        Run(20);
    }
    const DWORD ended = PlatHeadless_Tick();
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_GE(ended, clipEnd + interval * 1000u);
    EXPECT_LE(ended, clipEnd + interval * 1000u + 40) << "at the step";
    EXPECT_GE(most, interval - 1);  // the step at the interval ends the run
    EXPECT_LE(most, interval);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(PlatHeadless_SoundCount(), sounds) << "the cut clip is not tried";
    EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{"[提示]句库已损坏|句库 \\Sentence\\" APP_LIBRARY
                                                        " 已被截短或损坏。本次“逆向听写”在这之后的结果都没有记录。"});
}

TEST_F(VeerPlayTest, TwoIdleMinutesPauseTheDictation) {
    OpenWithClips();
    Start();
    Run(119000);
    PlatHeadless_MouseMove(wnd_, 400, 200);  // still there
    Run(119000);
    ASSERT_EQ(gVeerStarted, 1);
    Run(1100);
    EXPECT_EQ(gVeerStarted, 0);
    EXPECT_STREQ(gVeerHintText, "你是不是睡着了？");
}

TEST_F(VeerPlayTest, AVoiceButtonReadsTheSentenceAgainOnlyOutsideListenThrough) {
    OpenWithClips();
    ASSERT_EQ(gScreenVoiceBoth, 1);
    Run(2500);  // the start's clip, if any, is over
    ClickButton(VEER_PUSH_VOICE_SECOND);
    ASSERT_EQ(gScreenPush[VEER_PUSH_VOICE_SECOND].On, 1);
    EXPECT_EQ(gPlayClipBusy, 1) << "the sentence is read with the voice chosen";
    EXPECT_EQ(gPlayClipKind, PLAY_KIND_VOICE2);
    Run(2500);
    ClickButton(VEER_PUSH_TAPE);
    ASSERT_EQ(gTapeOn, 1);
    ASSERT_EQ(gPlayClipBusy, 1);
    ASSERT_EQ(gScreenPush[VEER_PUSH_VOICE_MAIN].Enabled, 1);
    ClickButton(VEER_PUSH_VOICE_MAIN);
    ASSERT_EQ(gScreenPush[VEER_PUSH_VOICE_MAIN].On, 1);
    EXPECT_EQ(gPlayClipBusy, 0) << "the clip heard stops; the dictated sentence is not read";
    EXPECT_EQ(gTapeOn, 1);
    ASSERT_NE(NextClip(gPlayClipStart), 0u) << "listen-through goes on";
    EXPECT_EQ(gPlayClipKind, PLAY_KIND_VOICE1) << "in the voice chosen";
}

// The chosen library replaced by another lesson, or cut to half, while the
// sentence waits for its replay: the replay's step ends the run before it
// sounds anything, with the box once and the home page; the learner's
// settings stay as they were.
TEST_F(VeerPlayTest, TheReplayAfterTheLibraryChangedEndsTheRunSoundingNothing) {
    const struct {
        const char* what;
        bool cut;
        const char* box;
    } kRows[] = {{"replaced", false, "[提示]句库已被替换"}, {"cut to half", true, "[提示]句库已损坏"}};
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        OpenWithClips();
        ASSERT_TRUE(LoonConfig_Save("[逆向计划间隔秒数]", "1"));
        Start();
        ASSERT_EQ(gPlayClipBusy, 1);
        ASSERT_NE(NextClip(gPlayClipStart), 0u) << "the sentence is replayed";
        const std::string library = TestProgram_Path("Sentence", APP_LIBRARY);
        if (r.cut) {
            const std::string bytes = TestHostFile_Read(library);
            ASSERT_TRUE(TestHostFile_Write(library, bytes.substr(0, bytes.size() / 2)));
        } else {
            const std::string other = AppLibrary_Make("Other.vub", 3, 9, 5);
            ASSERT_FALSE(other.empty());
            ASSERT_EQ(rename(TestHost_Path(other).c_str(), TestHost_Path(library).c_str()), 0);
        }
        const std::vector<std::string> config = Records("Config", 61);
        const int sounds = PlatHeadless_SoundCount();
        const size_t boxes = PlatBoxRecords_Get().size();
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        for (int t = 0; t < 500 && gHostCurrScreen == 2; t++) Run(20);
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        Run(3000);
        ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
        EXPECT_EQ(PlatBoxRecords_Get().back().title, r.box);
        EXPECT_EQ(PlatHeadless_SoundCount(), sounds) << "no clip started after the change";
        EXPECT_EQ(Records("Config", 61), config);
    }
}
