// The drawn sliders with the reading screen's two tracks: the knob's place
// and value both ways, press, drag, gutter jumps and key steps, and what is
// drawn and erased on a small surface.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "screens/reading/screen_slider.h"

namespace {

std::vector<InclusiveRect> gErased;

void SliderTest_Restore(HDC, int left, int top, int right, int bottom) { gErased.push_back({left, top, right, bottom}); }

const COLORREF kRaised = RGB(10, 20, 30), kHeld = RGB(200, 100, 50);

class ScreenSliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        gErased.clear();
        dc_ = CreateCompatibleDC(nullptr);
        SelectObject(dc_, CreateCompatibleBitmap(dc_, 800, 600));
        // The sprite: the raised knob's cell at (0,0), the held one 13 lower.
        HDC sheet = CreateCompatibleDC(nullptr);
        sprite_ = CreateCompatibleBitmap(sheet, 12, 25);
        SelectObject(sheet, sprite_);
        for (int y = 0; y < 25; y++)
            for (int x = 0; x < 12; x++) SetPixel(sheet, x, y, y < 13 ? kRaised : kHeld);
        DeleteDC(sheet);
        look_ = {sprite_, 0, 0, SliderTest_Restore};
        ASSERT_TRUE(ScreenSlider_Init(0, 2, 0, 99, 578, 624, 457));
        ASSERT_TRUE(ScreenSlider_Init(1, 1, 0, 9, 718, 748, 457));
    }
    void TearDown() override { DeleteDC(dc_); }
    // Press, drag to x and release there; the changes the drag reported.
    int Drag(int index, int x) {
        const ScreenSlider& s = gScreenSlider[index];
        EXPECT_TRUE(ScreenSliderMouse_Down(dc_, index, &look_, s.KnobX + 5, s.Y + 5));
        int changes = ScreenSliderMouse_Move(dc_, index, &look_, x);
        int changed = 0;
        EXPECT_TRUE(ScreenSliderMouse_Up(dc_, index, &look_, x, s.Y + 5, &changed));
        EXPECT_EQ(changed, 0);  // a knob's release changes nothing more
        return changes;
    }
    HDC dc_ = nullptr;
    HBITMAP sprite_ = nullptr;
    ScreenSliderLook look_{};
};

TEST_F(ScreenSliderTest, KnobPlaceFollowsTheValueAndOutOfBoundsLeavesIt) {
    struct Row {
        int index, value, knobX;
    } rows[] = {{0, 0, 578}, {0, 2, 578}, {0, 50, 601}, {0, 99, 624}, {1, 0, 718}, {1, 1, 721}, {1, 9, 748}};
    for (const Row& r : rows) {
        gScreenSlider[r.index].Value = r.value;
        EXPECT_TRUE(ScreenSlider_Place(r.index));
        EXPECT_EQ(gScreenSlider[r.index].KnobX, r.knobX) << r.index << " " << r.value;
    }
    gScreenSlider[1].Value = 10;
    EXPECT_FALSE(ScreenSlider_Place(1));
    EXPECT_EQ(gScreenSlider[1].KnobX, 748);
    EXPECT_FALSE(ScreenSlider_Init(1, 0, 5, 5, 718, 748, 457));  // bounds that do not rise
}

TEST_F(ScreenSliderTest, DragToTheEndsGivesTheBoundsAndReportsOnlyChanges) {
    EXPECT_EQ(Drag(0, 700), 1);
    EXPECT_EQ(gScreenSlider[0].Value, 99);
    EXPECT_EQ(gScreenSlider[0].KnobX, 624);
    EXPECT_EQ(Drag(0, 700), 0);  // already there: no change to save
    EXPECT_EQ(Drag(0, 500), 1);
    EXPECT_EQ(gScreenSlider[0].Value, 0);
    EXPECT_EQ(gScreenSlider[1].Value, 1);
    EXPECT_EQ(Drag(1, 760), 1);
    EXPECT_EQ(gScreenSlider[1].Value, 9);
    // A move without a held knob does nothing.
    EXPECT_EQ(ScreenSliderMouse_Move(dc_, 1, &look_, 720), 0);
    EXPECT_EQ(gScreenSlider[1].Value, 9);
}

TEST_F(ScreenSliderTest, HeldKnobIsDrawnFromTheLowerCellAndMovingErasesTheOldPlace) {
    ScreenSliderKnob_Show(dc_, 1, &look_);
    EXPECT_EQ(GetPixel(dc_, 721, 457), kRaised);
    EXPECT_EQ(GetPixel(dc_, 732, 468), kRaised);  // 12 by 12
    EXPECT_NE(GetPixel(dc_, 733, 468), kRaised);
    ASSERT_TRUE(ScreenSliderMouse_Down(dc_, 1, &look_, 726, 462));
    EXPECT_EQ(GetPixel(dc_, 721, 457), kHeld);
    ScreenSliderMouse_Move(dc_, 1, &look_, 745);
    ASSERT_EQ(gErased.size(), 1u);
    EXPECT_EQ(gErased[0].left, 721);
    EXPECT_EQ(gErased[0].right, 732);
    EXPECT_EQ(gErased[0].bottom, 468);
    EXPECT_EQ(GetPixel(dc_, 740, 457), kHeld);
    int changed = 0;
    ScreenSliderMouse_Up(dc_, 1, &look_, 745, 462, &changed);
    EXPECT_EQ(GetPixel(dc_, 740, 457), kRaised);
}

TEST_F(ScreenSliderTest, GutterClickJumpsToThePointerOnlyWhenReleasedInTheSameGutter) {
    ScreenSliderKnob_Show(dc_, 1, &look_);
    int changed = 0;
    // Right of the knob at 740: the knob's left edge goes to 735, value 5.
    ASSERT_TRUE(ScreenSliderMouse_Down(dc_, 1, &look_, 740, 460));
    EXPECT_EQ(gScreenSlider[1].PartDown, SCREEN_SLIDER_PART_RIGHT);
    EXPECT_TRUE(ScreenSliderMouse_Up(dc_, 1, &look_, 740, 460, &changed));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(gScreenSlider[1].KnobX, 735);
    EXPECT_EQ(gScreenSlider[1].Value, 5);
    // A press left of the knob released to its right: nothing moves.
    ASSERT_TRUE(ScreenSliderMouse_Down(dc_, 1, &look_, 712, 460));
    EXPECT_TRUE(ScreenSliderMouse_Up(dc_, 1, &look_, 758, 460, &changed));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(gScreenSlider[1].Value, 5);
    // Past the gutter's reach, or a release with nothing pressed.
    EXPECT_FALSE(ScreenSliderMouse_Down(dc_, 1, &look_, 759, 460));
    EXPECT_FALSE(ScreenSliderMouse_Down(dc_, 1, &look_, 740, 470));
    EXPECT_FALSE(ScreenSliderMouse_Up(dc_, 1, &look_, 740, 460, &changed));
}

TEST_F(ScreenSliderTest, StepsStopAtTheBounds) {
    gScreenSlider[0].Value = 98;
    ScreenSlider_Place(0);
    EXPECT_TRUE(ScreenSlider_Step(dc_, 0, &look_, 1));
    EXPECT_EQ(gScreenSlider[0].Value, 99);
    EXPECT_EQ(gScreenSlider[0].KnobX, 624);
    gErased.clear();
    EXPECT_FALSE(ScreenSlider_Step(dc_, 0, &look_, 1));
    EXPECT_TRUE(gErased.empty());  // a refused step draws nothing
    gScreenSlider[1].Value = 0;
    EXPECT_FALSE(ScreenSlider_Step(dc_, 1, &look_, 0));
    EXPECT_TRUE(ScreenSlider_Step(dc_, 1, &look_, 1));
    EXPECT_EQ(gScreenSlider[1].Value, 1);
}

TEST_F(ScreenSliderTest, TrackTestCoversTheTrackAndTheRightGutter) {
    struct Row {
        int x, y, over;
    } rows[] = {{718, 457, 1}, {758, 468, 1}, {717, 460, 0}, {759, 460, 0}, {730, 456, 0}, {730, 469, 0}};
    for (const Row& r : rows) EXPECT_EQ(ScreenSlider_IsOver(1, r.x, r.y), r.over) << r.x << "," << r.y;
}

}  // namespace
