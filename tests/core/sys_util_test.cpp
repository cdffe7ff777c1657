// The mouse pointer's show counter.
#include <gtest/gtest.h>

#include "core/sys_util.h"
#include "platform/headless/headless.h"
#include "platform/win.h"

TEST(SysUtil, PointerCounterStaysBetweenHiddenOnceAndShown) {
    PlatHeadless_Reset();
    SysCursorCount_Reset();
    SysMouseCursor_Hide();
    SysMouseCursor_Hide();
    // The second hide must not count further: the counter stops at -1, so a single show brings the
    // pointer back.
    EXPECT_EQ(-1, gSysCursorCount);
    EXPECT_FALSE(PlatHeadless_CursorVisible());
    SysMouseCursor_Show();
    EXPECT_EQ(0, gSysCursorCount);
    EXPECT_TRUE(PlatHeadless_CursorVisible());
    SysMouseCursor_Show();
    EXPECT_EQ(0, gSysCursorCount);
    // ShowCursor returns the count after its change, so 1 here means it stood at 0; the next line
    // takes that step back.
    EXPECT_EQ(0, ShowCursor(TRUE) - 1);  // the platform's own counter did not drift either
    ShowCursor(FALSE);
}

TEST(SysUtil, WaitOfNothingReturnsAtOnce) { EXPECT_EQ(0, SysWait_Tick(0)); }
