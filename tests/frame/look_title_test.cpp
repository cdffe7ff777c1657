// The title edits of the library under maintenance, each with the library
// changed by another program while the edit field stands (the shared
// changes of tests/frame/look_write_fixture.h): Enter stores nothing and
// the run ends with the look's one box.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/ui/drum_edit.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "tests/app/app_fixture.h"
#include "tests/frame/look_write_fixture.h"

namespace {

// A title's field of screen 5 (its click area's index) and the text typed.
struct LookTitle {
    const char* name;
    int entry;
};
const LookTitle kLookTitles[] = {{"EnglishTitle", 0}, {"ChineseTitle", 1}};

void PrintTo(const LookTitle& t, std::ostream* out) { *out << t.name; }

class LookTitleTest : public AppTest, public ::testing::WithParamInterface<std::tuple<LookChange, LookTitle>> {
protected:
    void SetUp() override {
        AppTest::SetUp();
        folder_.host = dir_.host;
        folder_.library = TestProgram_Path("Sentence", APP_LIBRARY);
        folder_.screen = "句库制作";
        ASSERT_NO_FATAL_FAILURE(LookClips_Make(folder_.library, 0, &folder_.blocks));
    }
    void TearDown() override {
        PlatModalHook_Set(nullptr);
        AppTest::TearDown();
    }
    // Screen 5 on the chosen library, the title's field opened by a double
    // click and a new title typed; another lesson made to be renamed in.
    void Ready(int entry) {
        wnd_ = AppQiv_Start();
        ASSERT_NE(wnd_, nullptr);
        PlatHeadless_Click(wnd_, 50, 220 + 42 * 4, false);
        PlatHeadless_Pump();
        ASSERT_EQ(gHostCurrScreen, 5);
        folder_.other = AppLibrary_Make("Other.vub", 3, 9, 7);
        ASSERT_FALSE(folder_.other.empty());
        const InclusiveRect r = gScreenHitRect[entry];
        PlatHeadless_Click(wnd_, r.left + 3, r.top + 4, true);
        PlatHeadless_Pump();
        ASSERT_EQ(gDrumEditSlot[0].active, 1);
        PlatHeadless_TypeText("New");
        PlatHeadless_Pump();
    }
    HWND wnd_ = nullptr;
    LookWriteFolder folder_;
};

TEST_P(LookTitleTest, EnterStoresNothingAndSaysTheLooksOneBox) {
    const LookChange& c = std::get<0>(GetParam());
    const LookTitle& t = std::get<1>(GetParam());
    LookWrite_Check({t.name, [&]() { Ready(t.entry); }, [&]() { PlatHeadless_PressKey(VK_RETURN); }, 0, false}, c,
                    folder_);
}

INSTANTIATE_TEST_SUITE_P(ChangesAndTitles, LookTitleTest,
                         ::testing::Combine(::testing::ValuesIn(kLookChanges), ::testing::ValuesIn(kLookTitles)),
                         [](const ::testing::TestParamInfo<std::tuple<LookChange, LookTitle>>& info) {
                             return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
