// The mouse pointer's show counter.
#include <gtest/gtest.h>

#include "core/ui/sys_util.h"
#include "platform/headless/headless.h"
#include "platform/win.h"

TEST(SysUtil, PointerCounterStaysBetweenHiddenOnceAndShown) {
    PlatHeadless_Reset();
    SysCursorCount_Reset();
    SysMouseCursor_Hide();
    SysMouseCursor_Hide();
    EXPECT_EQ(-1, gSysCursorCount);
    EXPECT_FALSE(PlatHeadless_CursorVisible());
    SysMouseCursor_Show();
    EXPECT_EQ(0, gSysCursorCount);
    EXPECT_TRUE(PlatHeadless_CursorVisible());
    SysMouseCursor_Show();
    EXPECT_EQ(0, gSysCursorCount);
    EXPECT_EQ(0, ShowCursor(TRUE) - 1);  // the platform's own counter did not drift either
    ShowCursor(FALSE);
}

TEST(SysUtil, WaitOfNothingReturnsAtOnce) { EXPECT_EQ(0, SysWait_Tick(0)); }

// The report card's pause must end on the virtual clock too, and no sooner
// than asked.
TEST(SysUtil, WaitEndsAfterItsTimeOnTheVirtualClock) {
    PlatHeadless_Reset();
    PlatHeadless_SetTick(0xFFFFFFF0u);  // across the wrap of the tick count
    EXPECT_EQ(1, SysWait_Tick(40));
    EXPECT_EQ(40u, (DWORD)(GetTickCount() - 0xFFFFFFF0u));
}
