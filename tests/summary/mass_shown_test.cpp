// What the learner sees of the screen while its working tables are stored:
// what a click or a key drew before the tables' first sync is on the window
// by then, not once the disk is done.
#include <gtest/gtest.h>

#include <vector>

#include "core/ui/list_scroll.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/core/shown.h"
#include "tests/summary/mass_fixture.h"

namespace {

// The word list's rows and the words a summary says while it works.
const RECT kList = {100, 179, 300, 463};
const RECT kWait = {600, 470, 780, 490};

class MassShownTest : public MassTest {
protected:
    void SetUp() override {
        MassTest::SetUp();
        TestShown_Start();
    }
    void TearDown() override {
        TestShown_Stop();
        MassTest::TearDown();
    }
    // A part of the window as one of the readers gives it: drawn, shown
    // now or shown at the first sync.
    std::vector<COLORREF> Part(const RECT& part, COLORREF (*pixel)(HWND, int, int)) {
        std::vector<COLORREF> pixels;
        for (int y = part.top; y < part.bottom; y++)
            for (int x = part.left; x < part.right; x++) pixels.push_back(pixel(wnd_, x, y));
        return pixels;
    }
};

// 汇总 empties the list and says it works before it puts its tables in
// place: both are on the window at the tables' first sync, and all it drew
// once it is done.
TEST_F(MassShownTest, WhatASummaryDrewIsShownBeforeItsTablesArePut) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5),
                                  {{0, 0, "apple", "n. 苹果", 0, 0, 0},
                                   {1, 0, "cat", "n. 猫", 0, 0, 0},
                                   {2, 0, "dog", "n. 狗", 0, 0, 0}})
                     .empty());
    ASSERT_TRUE(Open());
    ASSERT_EQ(gListTwoCount, 3);
    const std::vector<COLORREF> list = Part(kList, TestShown_Pixel), wait = Part(kWait, TestShown_Pixel);
    TestShownSync_Again();
    Click(670, 545);
    ASSERT_TRUE(TestShownSync_Seen()) << "the tables were put in place";
    EXPECT_NE(Part(kList, TestShownSync_Pixel), list) << "the list emptied";
    EXPECT_NE(Part(kWait, TestShownSync_Pixel), wait) << "the words of the wait";
    EXPECT_EQ(gListTwoCount, 3);
    for (const RECT& part : {kList, kWait}) EXPECT_EQ(Part(part, TestShown_Pixel), Part(part, PlatHeadless_Pixel));
}

}  // namespace
