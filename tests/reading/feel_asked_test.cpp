// The reading screen's writes into its library, each with the library
// changed by another program after the action's last question or window
// (the shared changes of tests/frame/look_write_fixture.h): the note
// editor's 保存 and the word window's while they stand, Ctrl+D on a new
// word while its question stands, and the word pop-up's new-word mark.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "core/ui/list_scroll.h"
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_spot.h"
#include "screens/reading/mean_window.h"
#include "screens/reading/note_window.h"
#include "tests/frame/look_write_fixture.h"
#include "tests/reading/feel_wins_fixture.h"

namespace {

class FeelAskedTest;

// A row: what opens first and the act, each a step of the test.
struct FeelAskedAction {
    const char* name;
    void (FeelAskedTest::*ready)();
    void (FeelAskedTest::*act)();
    int at;
    bool box;
};

class FeelAskedTest : public FeelWinsTest,
                      public ::testing::WithParamInterface<std::tuple<LookChange, FeelAskedAction>> {
protected:
    void SetUp() override {
        FeelWinsTest::SetUp();
        ASSERT_TRUE(Sentences({{"Hello world.", "你好，世界。"}, {"Please sit down.", "请坐。"}}));
        ASSERT_TRUE(Words({{0, 0, "hello", "he'lou", "你好", 'N', 'N'},
                           {0, 1, "world", "w3:ld", "世界", 'N', 'N'},
                           {1, 0, "please", "pli:z", "请", 'N', 'N'}}));
        ASSERT_NO_FATAL_FAILURE(LookClips_Make(Library(), 3, &folder_.blocks));
        folder_.other = AppLibrary_Make("Other.vub", 3, 9, 7);
        ASSERT_FALSE(folder_.other.empty());
        folder_.host = dir_.host;
        folder_.library = Library();
        folder_.screen = "读来读去";
    }
    void TearDown() override {
        PlatModalHook_Set(nullptr);
        FeelWinsTest::TearDown();
    }
    // The word's pop-up, shown by a click on the word.
    void Pop(int sentence, int place) {
        ASSERT_TRUE(OpenScreen());
        Current(sentence);
        const POINT p = SpotAt(sentence, place);
        ASSERT_GE(p.x, 0);
        Click(p.x, p.y);
        ASSERT_TRUE(gFeelPopShown);
    }
    LookWriteFolder folder_;

public:
    // The note editor of sentence 2, a text typed; its 保存.
    void Note_Ready() {
        ASSERT_TRUE(OpenScreen());
        Current(1);
        Click(671, 53);
        ASSERT_TRUE(gNoteOpen);
        Type("abc");
    }
    void Note_Act() { ClickIn(gNoteWnd, 470, 34); }
    // The word window of "please", its core mark changed; its save.
    void Mean_Ready() {
        ASSERT_TRUE(OpenScreen());
        const POINT p = SpotAt(1, 0);
        ASSERT_GE(p.x, 0);
        RightClick(p.x, p.y);
        ASSERT_TRUE(gMeanOpen);
        ClickIn(gMeanWnd, 10, 18);
        ASSERT_EQ(gMeanPush[MEAN_PUSH_SAVE].Enabled, 1);
    }
    void Mean_Act() { ClickIn(gMeanWnd, 235, 16); }
    // "world" in the new-word list, current; Ctrl+D.
    void Tyro_Ready() {
        ASSERT_NO_FATAL_FAILURE(Mark_Ready());
        Mark_Act();
        ASSERT_EQ(gListTwoCurr, 0);
    }
    void Tyro_Delete() {
        PlatHeadless_Key(VK_CONTROL, true);
        Press('D');
        PlatHeadless_Key(VK_CONTROL, false);
    }
    // The pop-up of "world"; its new-word button.
    void Mark_Ready() { ASSERT_NO_FATAL_FAILURE(Pop(0, 1)); }
    void Mark_Act() {
        const InclusiveRect& r = gScreenPush[FEEL_PUSH_POP_TYRO].Rect;
        ASSERT_EQ(gScreenPush[FEEL_PUSH_POP_TYRO].Enabled, 1);
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

const FeelAskedAction kFeelAskedActions[] = {
    {"NoteEditorSave", &FeelAskedTest::Note_Ready, &FeelAskedTest::Note_Act, 0, false},
    {"WordWindowSave", &FeelAskedTest::Mean_Ready, &FeelAskedTest::Mean_Act, 0, false},
    {"NewWordDeleteQuestion", &FeelAskedTest::Tyro_Ready, &FeelAskedTest::Tyro_Delete, 1, true},
    {"NewWordMark", &FeelAskedTest::Mark_Ready, &FeelAskedTest::Mark_Act, 0, false},
};

void PrintTo(const FeelAskedAction& a, std::ostream* out) { *out << a.name; }

TEST_P(FeelAskedTest, StoresNothingAndSaysTheLooksOneBox) {
    const LookChange& c = std::get<0>(GetParam());
    const FeelAskedAction& a = std::get<1>(GetParam());
    LookWrite_Check({a.name, [&]() { (this->*a.ready)(); }, [&]() { (this->*a.act)(); }, a.at, a.box}, c, folder_);
    if (!c.none) {
        EXPECT_FALSE(gNoteOpen || gMeanOpen) << "the windows closed with the run";
    }
}

INSTANTIATE_TEST_SUITE_P(ChangesAndActions, FeelAskedTest,
                         ::testing::Combine(::testing::ValuesIn(kLookChanges), ::testing::ValuesIn(kFeelAskedActions)),
                         [](const ::testing::TestParamInfo<std::tuple<LookChange, FeelAskedAction>>& info) {
                             return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
