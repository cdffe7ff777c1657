// A key held on after it closed a box in the clip editor: its repeats and
// release are not the editor's keys.
#include <gtest/gtest.h>

#include <string>

#include "frame/win_push.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/wave_window.h"
#include "tests/maintenance/wave_fixture.h"

namespace {

// The learner answers the refusal with Space and keeps it down.
void WaveBox_Space(HWND) { PlatHeadless_Key(VK_SPACE, true); }

}  // namespace

// While the span plays, an unsupported file is refused by a box the learner
// closes with Space held 1.5 s past the host's repeat delay: the repeats do
// not press 停止 and the release does not stop the span, which plays on.
TEST_F(WaveTest, ASpaceHeldOnAfterClosingTheRefusalLeavesThePlayingSpan) {
    Load(Sound("p.wav", WaveTest_Bytes(11025, 8, 1, WaveTest_Constant(11025, 8, 1, 5000, 128))));
    Drag(0, 190);
    Key(VK_TAB);
    ASSERT_EQ(gWavePlayOn, 1);
    size_t boxes = PlatBoxRecords_Get().size();
    PlatModalHook_Set(WaveBox_Space);
    Load(Sound("bad.wav", "a text, not a sound file at all, longer than fifty bytes..."));
    PlatModalHook_Set(nullptr);
    ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]语音文件格式有误或不支持");
    PlatHeadless_Run(500);
    for (int i = 0; i < 30; i++) {
        PlatHeadless_Input(PlatInput{PLAT_IN_KEY_DOWN, nullptr, 0, 0, 0, 0, VK_SPACE, 1, 0, {}});
        PlatHeadless_Run(33);
        EXPECT_EQ(gWinPush[WAVE_PUSH_STOP].Up, 1) << i;
    }
    PlatHeadless_Key(VK_SPACE, false);
    EXPECT_EQ(gWavePlayOn, 1);
    Key(VK_SPACE);  // a new press stops it
    EXPECT_EQ(gWavePlayOn, 0);
}
