// The reading screen's buttons and sliders as a learner uses them: drags to
// the ends, gutter clicks, arrow keys at the bounds, settings stored only
// on a change, a press that leaves its button, the switches' settings.
#include <gtest/gtest.h>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/drum_edit.h"
#include "library/play_clip.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_window.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_spot.h"
#include "screens/reading/screen_slider.h"
#include "tests/reading/feel_fixture.h"

namespace {

class FeelPushTest : public FeelTest {
protected:
    void Drag(int index, int to) {
        const ScreenSlider& s = gScreenSlider[index];
        int x = s.KnobX + 5, y = s.Y + 5;
        PlatHeadless_MouseMove(wnd_, x, y);
        PlatHeadless_MouseButton(wnd_, x, y, 1, true);
        PlatHeadless_MouseMove(wnd_, to, y);
        PlatHeadless_MouseButton(wnd_, to, y, 1, false);
        PlatHeadless_Pump();
    }
    void ShiftKey(int vk) {
        PlatHeadless_Key(VK_SHIFT, true);
        Press(vk);
        PlatHeadless_Key(VK_SHIFT, false);
        PlatHeadless_Pump();
    }
};

TEST_F(FeelPushTest, SlidersDraggedToTheEndsGiveTheBoundsAndStoreOnlyChanges) {
    ASSERT_TRUE(Open());
    Drag(0, 700);
    Drag(1, 790);
    EXPECT_EQ(gScreenSlider[0].Value, 99);
    EXPECT_EQ(gScreenSlider[1].Value, 9);
    EXPECT_EQ(Setting("[初习间隔秒数]"), "99");
    EXPECT_EQ(Setting("[初习朗读遍数]"), "9");
    // At the bounds the keys do nothing and store nothing.
    ASSERT_TRUE(Set("[初习间隔秒数]", "x"));
    ASSERT_TRUE(Set("[初习朗读遍数]", "y"));
    ShiftKey(VK_RIGHT);
    Press(VK_RIGHT);
    Drag(0, 700);  // already at the end: no change, nothing stored
    EXPECT_EQ(Setting("[初习间隔秒数]"), "x");
    EXPECT_EQ(Setting("[初习朗读遍数]"), "y");
    Drag(0, 500);
    EXPECT_EQ(gScreenSlider[0].Value, 0);
    EXPECT_EQ(Setting("[初习间隔秒数]"), "0");
    ShiftKey(VK_RIGHT);
    Press(VK_LEFT);
    EXPECT_EQ(gScreenSlider[0].Value, 1);
    EXPECT_EQ(gScreenSlider[1].Value, 8);
    EXPECT_EQ(Setting("[初习朗读遍数]"), "8");
}

TEST_F(FeelPushTest, GutterClickMovesTheKnobToThePointer) {
    ASSERT_TRUE(Open());
    Click(740, 462);  // right of the read-count knob at 721
    EXPECT_EQ(gScreenSlider[1].KnobX, 735);
    EXPECT_EQ(gScreenSlider[1].Value, 5);
    EXPECT_EQ(Setting("[初习朗读遍数]"), "5");
    Click(572, 462);  // left of the interval knob, inside its gutter
    EXPECT_EQ(gScreenSlider[0].KnobX, 578);
    EXPECT_EQ(gScreenSlider[0].Value, 0);
}

TEST_F(FeelPushTest, PressThatLeavesItsButtonDoesNothing) {
    ASSERT_TRUE(Open());
    const InclusiveRect r = gScreenPush[FEEL_PUSH_LOOP].Rect;
    size_t sounds = PlatSoundRequests_Get().size();
    PlatHeadless_MouseMove(wnd_, r.left + 3, r.top + 3);
    PlatHeadless_MouseButton(wnd_, r.left + 3, r.top + 3, 1, true);
    PlatHeadless_MouseMove(wnd_, r.left + 3, r.top - 30);
    PlatHeadless_MouseButton(wnd_, r.left + 3, r.top - 30, 1, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gScreenPush[FEEL_PUSH_LOOP].On, 0);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_LOOP].Up, 1);  // drawn raised again
    EXPECT_EQ(Setting("[初习循环播放]"), "");
    EXPECT_EQ(PlatSoundRequests_Get().size(), sounds + 1);  // the press only
}

TEST_F(FeelPushTest, SwitchesStoreTheirSettingEachTime) {
    ASSERT_TRUE(Open());
    const InclusiveRect r = gScreenPush[FEEL_PUSH_DAUB].Rect;
    Click(r.left + 3, r.top + 3);
    EXPECT_EQ(Setting("[初习写写]"), "On");
    EXPECT_EQ(gDrumEditSlot[0].active, 1);
    Click(r.left + 3, r.top + 3);
    EXPECT_EQ(Setting("[初习写写]"), "Off");
    EXPECT_EQ(gDrumEditSlot[0].active, 0);
    Press(VK_F4);  // loop
    EXPECT_EQ(Setting("[初习循环播放]"), "On");
    Press(VK_F4);
    EXPECT_EQ(Setting("[初习循环播放]"), "Off");
}

TEST_F(FeelPushTest, StartAndStopShareOnePlaceAndAPressFindsTheEnabledOne) {
    ASSERT_TRUE(Numbered(8));
    ASSERT_TRUE(Clips(2000, 0, 0));
    ASSERT_TRUE(Open());
    Click(675, 547);
    EXPECT_EQ(gTapeOn, 1);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_TAPE_START].Enabled, 0);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_TAPE_STOP].Enabled, 1);
    Click(675, 547);
    EXPECT_EQ(gTapeOn, 0);
    EXPECT_EQ(gPlayClipBusy, 0);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_TAPE_START].Enabled, 1);
}

}  // namespace
