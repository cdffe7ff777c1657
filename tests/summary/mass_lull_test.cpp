// The interval slider: the stored setting, drags to the ends, a click on
// the track and the arrow keys at the bounds.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/win.h"
#include "records/loon_config.h"
#include "screens/reading/screen_slider.h"
#include "tests/summary/mass_fixture.h"

// Checks how the slider's thumb position, its value and the setting kept in the user's
// configuration agree. Each test opens the screen through OpenWith, drives the slider by mouse or
// key, then compares gScreenSlider[0] with what Stored reads back. The setting has to be written
// before Open, since opening places the thumb.
class MassLullTest : public MassTest {
protected:
    // Opens the screen with the stored setting (null: none).
    void OpenWith(const char* stored) {
        ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5), {{0, 0, "cat", "n. 猫", 0, 0, 0}}).empty());
        if (stored != nullptr) {
            ASSERT_TRUE(LoonConfig_Rank(TestProgram_Path("User", APP_USER_FILE).c_str(), "[汇总间隔秒数]", stored));
        }
        ASSERT_TRUE(Open());
    }
    std::string Stored() {
        char value[64] = "";
        LoonConfig_Read("[汇总间隔秒数]", value);
        return value;
    }
    const ScreenSlider& Slider() { return gScreenSlider[0]; }
    void Drag(int from, int to) {
        PlatHeadless_MouseButton(wnd_, from, 552, 1, true);
        PlatHeadless_MouseMove(wnd_, to, 552);
        PlatHeadless_MouseButton(wnd_, to, 552, 1, false);
        PlatHeadless_Pump();
    }
};

TEST_F(MassLullTest, TheStoredSettingPlacesTheThumb) {
    // The thumb travels 47 pixels from x 425 for 60 seconds, rounded down: 5 gives 425 + 5 * 47 /
    // 60 = 428. With no setting the value is 1, while 75 lies beyond 60 and gives 5.
    struct Case {
        const char* stored;
        int value, x;
    } cases[] = {{nullptr, 1, 425}, {"5", 5, 428}, {"60", 60, 472}, {"75", 5, 428}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored == nullptr ? "none" : c.stored);
        // Every case needs a fresh fixture; the last SetUp is paired with the framework's own
        // TearDown.
        TearDown();
        SetUp();
        OpenWith(c.stored);
        EXPECT_EQ(Slider().Value, c.value);
        EXPECT_EQ(Slider().KnobX, c.x);
        EXPECT_TRUE(Sprite(c.x, 547, 224, 66, 235, 77));
        // A refused setting stays stored until the slider moves.
        EXPECT_EQ(Stored(), c.stored == nullptr ? "" : c.stored);
    }
}

TEST_F(MassLullTest, DraggingToTheEndsGivesNoughtAndSixty) {
    OpenWith("5");
    Drag(432, 300);
    EXPECT_EQ(Slider().Value, 0);
    EXPECT_EQ(Stored(), "0");
    // The first drag left the thumb at 425, so 430 grabs it.
    Drag(430, 700);
    EXPECT_EQ(Slider().Value, 60);
    EXPECT_EQ(Slider().KnobX, 472);
    EXPECT_EQ(Stored(), "60");
}

TEST_F(MassLullTest, AClickOnTheTrackMovesTheThumbThere) {
    OpenWith("1");
    Click(460, 552);
    EXPECT_EQ(Slider().KnobX, 455);
    // The thumb's left edge lands 5 pixels left of the pointer, and 60 * 30 / 47 rounds down to
    // 38.
    EXPECT_EQ(Slider().Value, 60 * (455 - 425) / 47);
    EXPECT_EQ(Stored(), "38");
}

TEST_F(MassLullTest, TheArrowKeysStepAndStoreNothingAtTheBounds) {
    OpenWith("00");  // 0, written so that a store would show
    Press(VK_LEFT);
    EXPECT_EQ(Stored(), "00");
    Press(VK_RIGHT);
    EXPECT_EQ(Slider().Value, 1);
    EXPECT_EQ(Stored(), "1");
    ASSERT_TRUE(LoonConfig_Save("[汇总间隔秒数]", "060"));
    Drag(Slider().KnobX + 3, 700);
    // The drag stores its own spelling, so "060" is put back to make a store by the key visible.
    ASSERT_TRUE(LoonConfig_Save("[汇总间隔秒数]", "060"));
    Press(VK_RIGHT);
    EXPECT_EQ(Slider().Value, 60);
    EXPECT_EQ(Stored(), "060");
}
