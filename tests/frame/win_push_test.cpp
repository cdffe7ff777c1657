// The editor windows' shared button table: press, move, release, cursor and
// enabling rules, with a painter that records what it was asked to draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/host_start.h"
#include "frame/win_push.h"
#include "core/ui/hooks_ui.h"
#include "library/play_voice.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"

namespace {

// A snapshot of one entry taken inside the painter call, so a test can tell that the entry's state
// had already changed when the redraw was asked for.
struct Drawn {
    int entry;
    int up;
    int enabled;
};
std::vector<Drawn> gDrawn;

// Stands in for a window's painter. It ignores the device context, which is why the tests can pass
// nullptr for it.
int Record_Paint(HDC, int entry) {
    gDrawn.push_back(Drawn{entry, gWinPush[entry].Up, gWinPush[entry].Enabled});
    return 1;
}

// Names the sounds requested since the last PlatScript_Reset, so a test resets first to leave out
// the sounds of its own preparation.
std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    for (const PlatSoundRequest& r : PlatSoundRequests_Get()) names.push_back(r.name);
    return names;
}

// Three entries in use: 0 at (10,10)-(20,20), 1 overlapping it at
// (15,15)-(30,30), 2 disabled at (40,10)-(50,20).
class WinPushTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        PlatScript_Reset();
        gPlaySoundOn = 1;
        gDrawn.clear();
        // Must come before entry 2 is disabled below, because it enables every entry again.
        WinPush_Init();
        gWinPush[0].Rect = InclusiveRect{10, 10, 20, 20};
        gWinPush[1].Rect = InclusiveRect{15, 15, 30, 30};
        gWinPush[2].Rect = InclusiveRect{40, 10, 50, 20};
        gWinPush[2].Enabled = 0;
    }
};

}  // namespace

TEST_F(WinPushTest, InitSetsEveryEntryEnabledUpAndOnWithNoneHeld) {
    gWinPushDown = 4;
    gWinPush[9].Up = 0;
    WinPush_Init();
    EXPECT_EQ(gWinPushDown, -1);
    for (const WinPush& push : gWinPush) {
        // With flags of 0 or 1, a sum of 3 means all three are set.
        EXPECT_EQ(push.Enabled + push.Up + push.On, 3);
    }
}

TEST_F(WinPushTest, PressTakesTheFirstEnabledEntryInIndexOrderAndSounds) {
    struct Case {
        int x, y, used;
        int held;
    } cases[] = {
        {16, 16, 3, 0},   // both 0 and 1 hold it: the first wins
        {25, 25, 3, 1},
        {45, 15, 3, -1},  // disabled
        {25, 25, 1, -1},  // entry 1 is not in use
        {5, 5, 3, -1},
        {20, 20, 3, 0},   // the right column and bottom row belong to it
    };
    for (const Case& c : cases) {
        PlatScript_Reset();
        gDrawn.clear();
        gWinPushDown = 2;  // a stale hold is cleared by every press
        // The cases press without releasing, so the entry held by the previous case would
        // otherwise still be down.
        for (WinPush& push : gWinPush) push.Up = 1;
        EXPECT_EQ(WinPush_Down(nullptr, c.used, c.x, c.y, Record_Paint), c.held >= 0 ? 1 : 0);
        EXPECT_EQ(gWinPushDown, c.held) << c.x << "," << c.y;
        if (c.held < 0) {
            EXPECT_TRUE(gDrawn.empty());
            EXPECT_TRUE(Sounds().empty());
            continue;
        }
        ASSERT_EQ(gDrawn.size(), 1u);
        EXPECT_EQ(gDrawn[0].entry, c.held);
        // The entry is already marked down when the painter runs.
        EXPECT_EQ(gDrawn[0].up, 0);
        EXPECT_EQ(Sounds(), std::vector<std::string>{"IDW_BUDN"});
    }
}

TEST_F(WinPushTest, LeavingTheHeldEntryRaisesItAndTheReleaseThenDoesNothing) {
    WinPush_Down(nullptr, 3, 12, 12, Record_Paint);
    gDrawn.clear();
    // (18,18) also lies in entry 1, but the hold stays with entry 0 and nothing is redrawn.
    EXPECT_EQ(WinPush_Move(nullptr, 18, 18, Record_Paint), 0);  // still inside
    EXPECT_TRUE(gDrawn.empty());
    EXPECT_EQ(WinPush_Move(nullptr, 60, 61, Record_Paint), 1);
    EXPECT_EQ(gQivMousePos.x, 60);
    EXPECT_EQ(gQivMousePos.y, 61);
    ASSERT_EQ(gDrawn.size(), 1u);
    EXPECT_EQ(gDrawn[0].up, 1);
    EXPECT_EQ(gWinPushDown, -1);
    // Drops the sound of the press, so that only the release is judged.
    PlatScript_Reset();
    EXPECT_EQ(WinPush_Up(nullptr, Record_Paint), -1);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(WinPushTest, ReleaseRaisesSoundsAndNamesTheEntryWithoutTestingThePointer) {
    WinPush_Down(nullptr, 3, 25, 25, Record_Paint);
    PlatScript_Reset();
    gDrawn.clear();
    // No move came: the release acts wherever the pointer is now.
    EXPECT_EQ(WinPush_Up(nullptr, Record_Paint), 1);
    EXPECT_EQ(gWinPushDown, -1);
    EXPECT_EQ(gWinPush[1].Up, 1);
    ASSERT_EQ(gDrawn.size(), 1u);
    EXPECT_EQ(gDrawn[0].up, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"IDW_BUUP"});
}

TEST_F(WinPushTest, HandOnlyOverAnEnabledEntryThatTakesPart) {
    HCURSOR hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_HAND));
    gHostHandCursor = hand;
    struct Case {
        int x, y;
        unsigned mask;
        bool hand;
    } cases[] = {
        {12, 12, 0x7, true}, {45, 15, 0x7, false}, {25, 25, 0x1, false}, {25, 25, 0x2, true}, {0, 0, 0x7, false},
    };
    for (const Case& c : cases) {
        // The cursor check takes no point of its own; it reads the position that WinPush_Move
        // stores.
        gQivMousePos = QivMousePos{c.x, c.y};
        // Bit n of the mask admits entry n. (25,25) lies only in entry 1, so 0x1 gives no hand and
        // 0x2 does.
        EXPECT_EQ(WinPushCursor_Set(c.mask), c.hand ? 1 : 0);
        // The hand set by the first case must be gone in the second, so a miss has to replace the
        // cursor, not just leave it.
        EXPECT_EQ(GetCursor() == hand, c.hand) << c.x << "," << c.y << " mask " << c.mask;
    }
}

TEST_F(WinPushTest, EnablingRedrawsOnlyOnAChange) {
    // Entry 2 is already disabled by SetUp, so this is no change.
    EXPECT_EQ(WinPushEnable_Set(nullptr, 2, 0, Record_Paint), 0);
    EXPECT_TRUE(gDrawn.empty());
    // Any nonzero value enables: the 5 is stored as 1, as the painter sees below.
    EXPECT_EQ(WinPushEnable_Set(nullptr, 2, 5, Record_Paint), 1);
    ASSERT_EQ(gDrawn.size(), 1u);
    EXPECT_EQ(gDrawn[0].enabled, 1);
    EXPECT_EQ(WinPushEnable_Set(nullptr, 10, 1, Record_Paint), 0);
}
