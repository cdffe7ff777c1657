// The frame's timer step: a box it opens by itself while the learner types
// (the session's one message of a failed store) is not answered by the
// keys typed right after, but by a key pressed once it could be read.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file_test.h"
#include "frame/qiv_frame.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "tests/app/app_fixture.h"

namespace {

class HostTimerTest : public AppTest {
protected:
    void TearDown() override {
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        PlatModalHook_Set(nullptr);
        PlatHeadless_SetIdle(nullptr);
        AppTest::TearDown();
    }
};

DWORD gBoxOpened = 0;
DWORD gReturnAt = 0;  // when Enter was pressed, 0 before
int gWaits = 0;       // waits of the box's loop for input

void Typing_Hook(HWND) {
    gBoxOpened = PlatHeadless_Tick();
    PlatHeadless_PressKey(VK_SPACE);  // the space typed after the word
}

// The box's loop waits: once it could be read, the learner presses Enter.
bool Reader_Idle(DWORD) {
    gWaits++;
    if (gReturnAt != 0 || PlatHeadless_Tick() - gBoxOpened < 500) return false;
    gReturnAt = PlatHeadless_Tick();
    PlatHeadless_Input(PlatInput{PLAT_IN_KEY_DOWN, nullptr, 0, 0, 0, 0, VK_RETURN, 0, 0, {}});
    PlatHeadless_Input(PlatInput{PLAT_IN_KEY_UP, nullptr, 0, 0, 0, 0, VK_RETURN, 0, 0, {}});
    return true;
}

}  // namespace

TEST_F(HostTimerTest, TheFailedStoreBoxIsNotAnsweredByTheTypingThatOpenedIt) {
    HWND wnd = AppQiv_Start();
    ASSERT_NE(wnd, nullptr);
    ASSERT_STREQ(gLoonUserFile, APP_USER_FILE);
    const size_t boxes = PlatBoxRecords_Get().size();
    BaseFileFault_TestSet(BASE_FAULT_FULL, 1);
    PlatHeadless_PressKey('D');
    EXPECT_EQ(LoonConfig_Save("[成绩单开闭]", "Off"), 0);  // the word's record, not stored
    gWaits = 0;
    gReturnAt = 0;
    PlatModalHook_Set(Typing_Hook);
    PlatHeadless_SetIdle(Reader_Idle);
    PlatHeadless_Run(40);  // the next timer step opens the box
    ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    const PlatBoxRecord& box = PlatBoxRecords_Get().back();
    EXPECT_EQ(box.title, "[提示]学习记录没有保存");
    EXPECT_GT(gWaits, 0);  // the space left it open
    EXPECT_NE(gReturnAt, 0u);
    EXPECT_EQ(box.answer, IDOK);
    EXPECT_EQ(LoonConfig_Save("[成绩单开闭]", "Off"), 0);
    PlatHeadless_Run(100);
    EXPECT_EQ(PlatBoxRecords_Get().size(), boxes + 1);  // said once
}
