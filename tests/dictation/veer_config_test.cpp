// The settings the dictation screen's timer reads: from memory while the
// screen runs, never from the personal file on a tick, and those of the
// user logged in last.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/qiv_frame.h"
#include "library/play_clip.h"
#include "platform/file_tally.h"
#include "platform/headless/headless.h"
#include "records/gate_window.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "screens/dictation/veer_shell.h"
#include "tests/core/stamp_settle.h"
#include "tests/dictation/veer_fixture.h"

class VeerConfigTest : public VeerTest {
protected:
    // The wait from the end of the clip playing to the start of the next.
    DWORD ReplayWait() {
        DWORD start = gPlayClipStart, end = gPlayClipStart + gPlayClipLength;
        for (DWORD waited = 0; waited < 30000; waited += 20) {
            if (gPlayClipBusy && gPlayClipStart > start) return gPlayClipStart - end;
            Run(20);
        }
        return 0;
    }
};

// With the dictation running and no key, the ticks read no file of
// "\User\": the interval comes from memory, as its own save left it, the
// copy trusted with one look of the personal file's stamp a tick at most.
TEST_F(VeerConfigTest, TheTicksOfARunningDictationReadNoPersonalFile) {
    ASSERT_TRUE(Clips());
    ASSERT_TRUE(Open());
    ASSERT_TRUE(LoonConfig_Save("[逆向计划间隔秒数]", "3"));
    Start();
    ASSERT_EQ(gPlayClipBusy, 1);
    TestFileStamp_Settle(TestProgram_Path("User", APP_USER_FILE));
    Run(20);  // the copy read again after the save, once
    const DWORD clip = gPlayClipLength;  // at most what is left of it
    PlatFileTally_Watch("\\User\\");
    PlatFileTally before = PlatFileTally_Take();
    DWORD wait = ReplayWait();
    PlatFileTally after = PlatFileTally_Take();
    PlatFileTally_Watch(nullptr);
    EXPECT_GE(wait, 3000u);
    EXPECT_LE(wait, 3020u);
    EXPECT_LE(after.watched - before.watched, (clip + wait) / 20 + 1) << "one look a tick";
    EXPECT_GT(after.calls, before.calls) << "the replay's clip is read";
}

// Another user logs in through the login window while the dictation
// screen is open: the replays follow the new user's interval, not the
// interval the screen read at its start.
TEST_F(VeerConfigTest, AfterAnotherUsersLoginTheNewUsersIntervalIsUsed) {
    ASSERT_TRUE(Clips());
    ASSERT_TRUE(Open());
    ASSERT_TRUE(LoonConfig_Save("[逆向计划间隔秒数]", "7"));
    std::string other = TestProgram_Path("User", "QivUse05.dat");
    ASSERT_TRUE(LoonUserNamed_Create("QivUse05.dat", "Li", "li123"));
    ASSERT_TRUE(LoonConfig_Rank(other.c_str(), "[逆向计划间隔秒数]", "2"));
    Start();
    ASSERT_EQ(ReplayWait(), 7000u);

    ASSERT_TRUE(Gate_Start(wnd_));
    PlatHeadless_Pump();
    ASSERT_TRUE(gGateOpen);
    PlatHeadless_TypeText("Li");
    Run(60);
    PlatHeadless_PressKey(VK_RETURN);
    PlatHeadless_TypeText("li123");
    Run(60);
    PlatHeadless_PressKey(VK_F3);
    PlatHeadless_Pump();
    ASSERT_FALSE(gGateOpen);
    ASSERT_STREQ(gLoonUserFile, "QivUse05.dat");
    ASSERT_EQ(gHostCurrScreen, 2);

    if (!gVeerStarted) Start();
    ASSERT_EQ(gPlayClipBusy, 1);
    DWORD wait = ReplayWait();
    EXPECT_GE(wait, 2000u);
    EXPECT_LE(wait, 2020u);
}
