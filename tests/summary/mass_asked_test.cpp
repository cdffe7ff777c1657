// The word summary screen's writes into the chosen library, ticked alone,
// each with the library changed by another program after the action's last
// question (the shared changes of tests/frame/look_write_fixture.h):
// Ctrl+Delete while "真的要删除本句库的全部词音？" stands, and the harvesting
// panel's tinting, which asks nothing.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "frame/host_frame.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/wave_window.h"
#include "screens/summary/suck_auto.h"
#include "screens/summary/suck_reap.h"
#include "tests/frame/look_write_fixture.h"
#include "tests/summary/mass_fixture.h"

namespace {

class MassAskedTest;

struct MassAskedAction {
    const char* name;
    void (MassAskedTest::*act)();
    int at;
    bool box;
};

class MassAskedTest : public MassTest, public ::testing::WithParamInterface<std::tuple<LookChange, MassAskedAction>> {
protected:
    // "pear" has a clip of its own, the library's last block; "apple" has
    // none, and the store holds one for it, so that tinting is offered.
    void SetUp() override {
        MassTest::SetUp();
        ASSERT_TRUE(CreateDirectoryA(TestProgram_Path("Sound", "").c_str()));
        folder_.library = MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5, 1),
                                           {{0, 0, "apple", "n. 苹果", 0, 0, 0}, {0, 1, "pear", "n. 梨", 0, 0, 0}});
        ASSERT_FALSE(folder_.library.empty());
        ASSERT_NO_FATAL_FAILURE(LookClips_Make(folder_.library, 2, &folder_.blocks));
        const std::string wave = TestProgram_Path("Sound", "apple.wav");
        ASSERT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(900, 7))));
        ASSERT_TRUE(SuckAutoCreate_File());
        ASSERT_EQ(SuckAutoWordFile_Save("apple", wave.c_str()), 1);
        folder_.host = dir_.host;
        folder_.screen = "单词汇总";
    }
    void TearDown() override {
        PlatModalHook_Set(nullptr);
        MassTest::TearDown();
    }
    LookWriteFolder folder_;

public:
    // The summary of the chosen library, the one library of the list, and
    // the harvesting panel open; another lesson made to be renamed over it.
    void Ready() {
        ASSERT_TRUE(Open());
        Click(670, 545);
        folder_.other = AppLibrary_Make("Other.vub", 3, 9, 7);
        ASSERT_FALSE(folder_.other.empty());
        ASSERT_EQ(SuckAutoPush_Echo(wnd_, dc_), 1);
        PlatHeadless_Pump();
        ASSERT_EQ(gWaveOpen, 1);
        SetFocus(wnd_);  // the screen's keys, not the editor's
        AnswersSpend();
    }
    void ClipsDelete() { CtrlPress(VK_DELETE); }
    void Tint() {
        ASSERT_EQ(gScreenPush[16].Enabled, 1) << "tinting offered";
        Click(gScreenPush[16].Rect.left + 3, gScreenPush[16].Rect.top + 3);
    }
};

const MassAskedAction kMassAskedActions[] = {
    {"WordClipsDeleteQuestion", &MassAskedTest::ClipsDelete, 1, true},
    {"WordClipsTint", &MassAskedTest::Tint, 0, false},
};

void PrintTo(const MassAskedAction& a, std::ostream* out) { *out << a.name; }

TEST_P(MassAskedTest, StoresNothingAndSaysTheLooksOneBox) {
    const LookChange& c = std::get<0>(GetParam());
    const MassAskedAction& a = std::get<1>(GetParam());
    LookWrite_Check({a.name, [&]() { Ready(); }, [&]() { (this->*a.act)(); }, a.at, a.box}, c, folder_);
}

INSTANTIATE_TEST_SUITE_P(ChangesAndActions, MassAskedTest,
                         ::testing::Combine(::testing::ValuesIn(kLookChanges), ::testing::ValuesIn(kMassAskedActions)),
                         [](const ::testing::TestParamInfo<std::tuple<LookChange, MassAskedAction>>& info) {
                             return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
