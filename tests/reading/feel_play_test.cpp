// Reading playback: continuous reading over a range by read count,
// translation voice and loop, the pause after each clip, parts without a
// clip, line clicks and their effect on a playing clip, the voices and the
// footer's clip time.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_sent.h"
#include "library/play_clip.h"
#include "platform/headless/headless.h"
#include "platform/win_window.h"
#include "screens/reading/feel_play.h"
#include "screens/reading/feel_shell.h"
#include "tests/reading/feel_fixture.h"

namespace {

struct Play {
    int sentence, kind;
    DWORD tick;
};

class FeelPlayTest : public FeelTest {
protected:
    // The clip in play, then every clip that starts in ms of time.
    std::vector<Play> Record(DWORD ms) {
        std::vector<Play> plays;
        DWORD start = gPlayClipStart;
        if (gPlayClipBusy) plays.push_back({gPlayClipSent, gPlayClipKind, gPlayClipStart});
        for (DWORD t = 0; t < ms; t += 20) {
            Run(20);
            if (gPlayClipBusy && gPlayClipStart != start) {
                start = gPlayClipStart;
                plays.push_back({gPlayClipSent, gPlayClipKind, gPlayClipStart});
            }
        }
        return plays;
    }
    // The range from first to last (1-based) as stored for this library.
    bool Range(int first, int last) {
        return Set("[初习句库]", APP_LIBRARY) && Set("[初习句起]", std::to_string(first - 1).c_str()) &&
               Set("[初习句止]", std::to_string(last).c_str());
    }
    // The page line of a sentence's part: its middle.
    void ClickPart(int sentence, int west) {
        FeelRankLine l = Lines()[LineOf(sentence, west)];
        Click(FEEL_PAGE_X + 40, l.y + 6);
    }
};

TEST_F(FeelPlayTest, ContinuousReadingByReadCountTranslationVoiceAndLoop) {
    struct Row {
        int read, east, loop;
        std::vector<std::pair<int, int>> first;  // the first plays: sentence, kind
    };
    const std::vector<Row> rows = {
        {0, 0, 0, {}},
        {0, 1, 1, {}},
        {1, 0, 0, {{1, 1}, {2, 1}}},
        {1, 0, 1, {{1, 1}, {2, 1}, {1, 1}, {2, 1}}},
        {1, 1, 0, {{1, 1}, {1, 3}, {2, 1}, {2, 3}}},
        {2, 0, 0, {{1, 1}, {1, 1}, {2, 1}, {2, 1}}},
        {2, 1, 1, {{1, 1}, {1, 1}, {1, 3}, {1, 3}, {2, 1}, {2, 1}, {2, 3}, {2, 3}, {1, 1}}},
    };
    ASSERT_TRUE(Clips(300, 0, 200));
    for (const Row& r : rows) {
        SCOPED_TRACE("read " + std::to_string(r.read) + " east " + std::to_string(r.east) + " loop " + std::to_string(r.loop));
        ASSERT_TRUE(Range(2, 3));
        ASSERT_TRUE(Set("[初习间隔秒数]", "0"));
        ASSERT_TRUE(Set("[初习朗读遍数]", std::to_string(r.read).c_str()));
        ASSERT_TRUE(Set("[初习译文读音]", r.east ? "On" : "Off"));
        ASSERT_TRUE(Set("[初习循环播放]", r.loop ? "On" : "Off"));
        ASSERT_TRUE(Set("[初习当前句数]", "0"));
        ASSERT_TRUE(Open());
        Click(675, 547);  // start: sentence 1 lies before the range
        ASSERT_EQ(gTapeOn, 1);
        EXPECT_EQ(gScreenSentCurr, 1);
        std::vector<Play> plays = Record(5000);
        ASSERT_GE(plays.size(), r.first.size());
        for (size_t i = 0; i < r.first.size(); i++) {
            EXPECT_EQ(plays[i].sentence, r.first[i].first) << i;
            EXPECT_EQ(plays[i].kind, r.first[i].second) << i;
        }
        if (!r.loop) {
            EXPECT_EQ(plays.size(), r.first.size());
        }
        EXPECT_EQ(gTapeOn, r.loop);  // without loop it stops at the range's end
        EXPECT_GE(gScreenSentCurr, 1);  // inside the range
        EXPECT_LE(gScreenSentCurr, 2);
        DestroyWindow(wnd_);
        PlatHeadless_Pump();
    }
}

TEST_F(FeelPlayTest, IntervalCountsFromTheClipsEndAndZeroMovesOnAtTheFirstTick) {
    ASSERT_TRUE(Clips(300, 0, 0));
    for (int gap : {0, 2}) {
        ASSERT_TRUE(Set("[初习间隔秒数]", std::to_string(gap).c_str()));
        ASSERT_TRUE(Set("[初习当前句数]", "0"));
        ASSERT_TRUE(Open());
        Click(675, 547);
        std::vector<Play> plays = Record(6000);
        ASSERT_GE(plays.size(), 2u);
        DWORD end = plays[0].tick + gPlayClipLength;
        EXPECT_GE(plays[1].tick, end + 1000 * gap);
        EXPECT_LT(plays[1].tick, end + 1000 * gap + 40) << "gap " << gap;  // the next 20 ms tick
        DestroyWindow(wnd_);
        PlatHeadless_Pump();
    }
}

TEST_F(FeelPlayTest, PartWithoutItsClipIsPassedOver) {
    ASSERT_TRUE(Clips(300, 0, 0));
    std::string path = Library();
    ASSERT_TRUE(GnawReadOne_Sent(path.c_str(), 2));
    gGnawSentWave1From = gGnawSentWave1To = 0;
    ASSERT_TRUE(GnawFillOne_Sent(path.c_str(), 2));
    ASSERT_TRUE(Set("[初习间隔秒数]", "0"));
    ASSERT_TRUE(Open());
    Click(675, 547);
    std::vector<Play> plays = Record(4000);
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[0].sentence, 0);
    EXPECT_EQ(plays[1].sentence, 2);  // sentence 2 counted without sound
    EXPECT_EQ(plays[3].sentence, 4);
    EXPECT_EQ(gTapeOn, 0);
}

TEST_F(FeelPlayTest, PlainClickOnTheCurrentEnglishActsOnlyWhileItIsHidden) {
    ASSERT_TRUE(Clips(300, 0, 200));
    ASSERT_TRUE(Open());
    int sounds = PlatHeadless_SoundCount();
    ClickPart(0, 1);
    EXPECT_EQ(PlatHeadless_SoundCount(), sounds);  // nothing: not even a click sound
    EXPECT_EQ(gPlayClipBusy, 0);
    Click(675 - 100, 35);  // away
    DestroyWindow(wnd_);
    PlatHeadless_Pump();
    ASSERT_TRUE(Set("[初习点出英文]", "On"));
    ASSERT_TRUE(Open());
    ClickPart(0, 1);
    EXPECT_EQ(gPlayClipBusy, 1);
    EXPECT_EQ(gPlayClipKind, 1);
    ClickPart(0, 1);  // revealed now: a plain click does nothing more
    EXPECT_EQ(gPlayClipBusy, 1);
}

TEST_F(FeelPlayTest, HidingTheTranslationLetsThePlayingMainVoiceGoOn) {
    ASSERT_TRUE(Clips(2000, 0, 2000));
    ASSERT_TRUE(Set("[初习点出译文]", "On"));
    ASSERT_TRUE(Open());
    ClickPart(0, 0);  // reveals and plays the translation
    EXPECT_EQ(gPlayClipKind, 3);
    ClickPart(0, 1);  // the English of the current sentence: its part is not current
    EXPECT_EQ(gPlayClipKind, 1);
    DWORD started = gPlayClipStart;
    int stops = PlatHeadless_SoundStops();
    ClickPart(0, 0);  // hides the translation again
    EXPECT_EQ(gPageWestCurr, 0);
    EXPECT_EQ(gPlayClipBusy, 1);
    EXPECT_EQ(gPlayClipKind, 1);
    EXPECT_EQ(gPlayClipStart, started);
    EXPECT_EQ(PlatHeadless_SoundStops(), stops);
}

TEST_F(FeelPlayTest, AnotherVoiceRestartsThePartAndSecondVoiceOnlyLibrariesPlay) {
    ASSERT_TRUE(Clips(2000, 1500, 0));
    ASSERT_TRUE(Open());
    ASSERT_EQ(gScreenVoiceBoth, 1);
    Click(600, 55);  // play
    EXPECT_EQ(gPlayClipKind, 1);
    Click(520, 65);  // the second voice
    EXPECT_EQ(gScreenPush[FEEL_PUSH_VOICE_SECOND].On, 1);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_VOICE_MAIN].On, 0);
    EXPECT_EQ(gPlayClipBusy, 1);
    EXPECT_EQ(gPlayClipKind, 2);
    EXPECT_EQ(Setting("[初习音名钮数]"), "8");
    DestroyWindow(wnd_);
    PlatHeadless_Pump();
    // Screen 1's choice of another library sets the first voice again.
    EXPECT_TRUE(FeelWaveNameFirst_Save());
    EXPECT_EQ(Setting("[初习音名钮数]"), "7");

    ASSERT_TRUE(Sentences(kFeelShort));
    ASSERT_TRUE(Clips(0, 1500, 0));
    ASSERT_TRUE(Open());
    EXPECT_EQ(gScreenVoiceBoth, 0);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_VOICE_SECOND].On, 1);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_PLAY].Enabled, 1);
    Click(600, 55);
    EXPECT_EQ(gPlayClipKind, 2);
    EXPECT_EQ(gPlayClipBusy, 1);
}

TEST(FeelFootTest, ClipTimeText) {
    struct Row {
        unsigned long ms;
        const char* text;
    } rows[] = {{0, " --"}, {9, " --"}, {10, "0\"01"}, {5000, "5\"00"}, {59990, "59\"99"}, {60000, "1'00"}, {65000, "1'05"}};
    for (const Row& r : rows) {
        char text[32];
        EXPECT_STREQ(FeelFootTime_Text(r.ms, text), r.text) << r.ms;
    }
}

}  // namespace
