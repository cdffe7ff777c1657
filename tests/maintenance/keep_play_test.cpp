// Play and tape of the maintenance screen: the read button, the tape and
// its pacing over sentences with and without a clip.
#include <gtest/gtest.h>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "library/play_clip.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "screens/maintenance/keep_play.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

using KeepPlayTest = KeepTest;

// Sounds of the clip player started so far (temporary WAVE files).
int Clips_Started() {
    int n = 0;
    for (const PlatSoundRequest& r : PlatSoundRequests_Get())
        n += r.kind == PLAT_SOUND_FILE && r.played && r.name.find("Temp") != std::string::npos &&
             r.name.find(".wav") != std::string::npos;
    return n;
}

TEST_F(KeepPlayTest, ReadTwiceStopsAndReadDuringTheTapeEndsItAndPlaysOnce) {
    ASSERT_TRUE(Open());
    ASSERT_EQ(gScreenPush[KEEP_PUSH_READ].Enabled, 1);  // sentence 0 has a clip
    PushClick(KEEP_PUSH_READ);
    EXPECT_EQ(gPlayClipBusy, 1);
    EXPECT_EQ(Clips_Started(), 1);
    PushClick(KEEP_PUSH_READ);
    EXPECT_EQ(gPlayClipBusy, 0);
    EXPECT_EQ(Clips_Started(), 1);
    // The tape runs; read ends it and plays the current sentence once.
    PushClick(KEEP_PUSH_TAPE);
    EXPECT_EQ(gTapeOn, 1);
    EXPECT_EQ(Clips_Started(), 2);
    PushClick(KEEP_PUSH_READ);
    EXPECT_EQ(gTapeOn, 0);
    EXPECT_EQ(gPlayClipBusy, 1);
    EXPECT_EQ(Clips_Started(), 3);
    PlatHeadless_Run(3000);
    EXPECT_EQ(Clips_Started(), 3);
    EXPECT_EQ(gScreenSentCurr, 0);
}

TEST_F(KeepPlayTest, TheTapePassesOverSentencesWithoutAClipAndEndsAfterTheLast) {
    // Sentences 0, 2 and 4 of the six have clips; from sentence 1 the tape
    // plays 2 and 4 and ends 750 ms after the last clip's time.
    ASSERT_TRUE(Open());
    Press(VK_DOWN);
    ASSERT_EQ(gScreenSentCurr, 1);
    PushClick(KEEP_PUSH_TAPE);
    ASSERT_EQ(gTapeOn, 1);
    EXPECT_EQ(Clips_Started(), 0);  // sentence 1 has none
    PlatHeadless_Run(100);
    EXPECT_EQ(gScreenSentCurr, 2);
    EXPECT_EQ(Clips_Started(), 1);
    PlatHeadless_Run(3000);
    EXPECT_EQ(Clips_Started(), 2);
    EXPECT_EQ(gScreenSentCurr, 5);
    EXPECT_EQ(gTapeOn, 0);
}

TEST_F(KeepPlayTest, TheTapeFromTheLastSentenceEnds750msAfterItsPlayTime) {
    ASSERT_TRUE(Fill({{"One.", "一。", 0}, {"Two.", "二。", 0}, {"Three.", "三。", 0}, {"Four.", "四。", 0},
                      {"Five.", "五。", 1}},
                     {}));
    ASSERT_TRUE(Open());
    for (int i = 0; i < 4; i++) Press(VK_DOWN);
    ASSERT_EQ(gScreenSentCurr, 4);
    PushClick(KEEP_PUSH_TAPE);
    ASSERT_EQ(gTapeOn, 1);
    DWORD end = gPlayClipStart + gPlayClipLength;
    // Still on 729 ms after the clip's end; off from 750 ms (ticks of 20).
    PlatHeadless_Run(end + 729 - PlatHeadless_Tick());
    EXPECT_EQ(gTapeOn, 1);
    PlatHeadless_Run(40);
    EXPECT_EQ(gTapeOn, 0);
    EXPECT_EQ(Clips_Started(), 1);
    EXPECT_EQ(gScreenSentCurr, 4);
}

TEST_F(KeepPlayTest, AVoiceWithoutClipsDisablesReadAndTape) {
    ASSERT_TRUE(Open());
    ASSERT_EQ(gScreenPush[KEEP_PUSH_TAPE].Enabled, 1);
    PushClick(KEEP_PUSH_VOICE_SECOND);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_VOICE_SECOND].On, 1);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_VOICE_SECOND].Enabled, 0);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_VOICE_MAIN].On, 0);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_VOICE_MAIN].Enabled, 1);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_TAPE].Enabled, 0);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_READ].Enabled, 0);
    // The wave buttons show the voice: no clip lit now.
    for (int i = KEEP_PUSH_FIXED; i < gScreenPushCount; i++) EXPECT_EQ(gScreenPush[i].On, 0) << i;
}

}  // namespace
