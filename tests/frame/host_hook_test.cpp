// Ctrl+M on the home page runs every module's developer hook on developer
// machine 1; the hooks report success, so no failure is shown.
#include <gtest/gtest.h>

#include "core/dogs_dev_test.h"
#include "core/func.h"
#include "core/ui/progress.h"
#include "platform/headless/headless.h"
#include "tests/app/app_fixture.h"

namespace {

class HostHookTest : public AppTest {};

TEST_F(HostHookTest, CtrlMRunsTheDeveloperHooksWithoutAFailure) {
    DogsDevFlags_TestSet(1);
    HWND wnd = AppQiv_Start();
    PlatHeadless_PressKey(VK_ESCAPE);
    SetFocus(wnd);
    PlatHeadless_Pump();
    uint32_t before = gFuncFailCount;
    gProgressScale = 0;  // the book module's hook sets it: the hooks ran
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_PressKey('M');
    PlatHeadless_Key(VK_CONTROL, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gProgressScale, 100u);
    EXPECT_EQ(gFuncFailCount, before);
}

}  // namespace
