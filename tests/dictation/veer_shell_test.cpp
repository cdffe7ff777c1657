// The screen's start and end, its buttons, keys and stored switches.
#include <gtest/gtest.h>

#include "app/host_frame.h"
#include "app/qiv_window.h"
#include "app/screen_slots.h"
#include "core/list_scroll.h"
#include "screens/dictation/veer_shell.h"
#include "tests/dictation/veer_fixture.h"

TEST_F(VeerTest, OpensOnTheStoredSentence) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(gListOneCount, 5);
    EXPECT_EQ(gScreenSentCurr, 0);
    EXPECT_EQ(gListThreeCount, 2);
    EXPECT_EQ(gListTwoCurr, 0);
    Png("veer_start.png");
}
