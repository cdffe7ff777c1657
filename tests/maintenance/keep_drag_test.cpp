// The library picker of the maintenance screen: opening on the library
// under maintenance, its keys, its button and the switch to another
// library.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/ui/drag_bar.h"
#include "core/ui/list_scroll.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/keep_drag.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

class KeepDragTest : public KeepTest {
protected:
    // Libraries of lessons 3 to last beside the two of the fixture.
    void More(int last) {
        for (int n = 3; n <= last; n++) {
            char name[16];
            snprintf(name, sizeof name, "Lesson%02d.vub", n);
            ASSERT_FALSE(AppLibrary_Make(name, 1, n, 0).empty());
        }
    }
    void OpenPicker() { PushClick(KEEP_PUSH_DRAG); }
    void RowClick(int row) { Click(gScreenListX + 20, gScreenListY + 17 * row + 8); }
};

TEST_F(KeepDragTest, OpensOnTheLibraryUnderMaintenanceInTheSecondRow) {
    More(5);
    ASSERT_TRUE(Open());
    KeepDrag_Enter(wnd_, dc_, 0);  // closed: nothing
    EXPECT_STREQ(gScreenGnawFile, APP_LIBRARY);
    // Lesson 1 is the first library: it shows in the first row.
    OpenPicker();
    ASSERT_EQ(gKeepDragOpen, 1);
    EXPECT_EQ(gListTwoCount, 5);
    EXPECT_EQ(gListTwoCurr, 0);
    EXPECT_EQ(gListTwoTop, 0);
    EXPECT_EQ(gDragBar.shown, 1);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_READ].Enabled, 0);
    Press(VK_ESCAPE);
    EXPECT_EQ(gKeepDragOpen, 0);
    EXPECT_EQ(gHostCurrScreen, 5);  // Esc with the picker open only closes it
    // Another library under maintenance: it shows in the second row.
    OpenPicker();
    Press(VK_DOWN);
    Press(VK_DOWN);
    Answer(IDOK);
    Press(VK_RETURN);
    ASSERT_STREQ(gScreenGnawFile, "Lesson03.vub");
    EXPECT_EQ(gKeepDragOpen, 0);
    OpenPicker();
    EXPECT_EQ(gListTwoCurr, 2);
    EXPECT_EQ(gListTwoTop, 1);
}

TEST_F(KeepDragTest, KeysScrollTheRowsAsTheHighlightMoves) {
    More(9);
    ASSERT_TRUE(Open());
    OpenPicker();
    ASSERT_EQ(gListTwoCount, 9);
    // Page Down on the last shown row moves the highlight and the top by
    // three rows.
    for (int i = 0; i < 3; i++) Press(VK_DOWN);
    ASSERT_EQ(gListTwoCurr, 3);
    ASSERT_EQ(gListTwoTop, 0);
    Press(VK_NEXT);
    EXPECT_EQ(gListTwoCurr, 6);
    EXPECT_EQ(gListTwoTop, 3);
    EXPECT_EQ(gDragBar.position, 3);
    // Down on the last library scrolls it up to the top row, then stops.
    for (int i = 0; i < 2; i++) Press(VK_DOWN);
    ASSERT_EQ(gListTwoCurr, 8);
    for (int i = 0; i < 10; i++) Press(VK_DOWN);
    EXPECT_EQ(gListTwoCurr, 8);
    EXPECT_EQ(gListTwoTop, 8);
}

TEST_F(KeepDragTest, ItsButtonWhileOpenOnlyClosesIt) {
    ASSERT_TRUE(Open());
    OpenPicker();
    ASSERT_EQ(gKeepDragOpen, 1);
    OpenPicker();
    EXPECT_EQ(gKeepDragOpen, 0);
    EXPECT_EQ(gScreenPushDown, -1);
    EXPECT_EQ(gDragBar.shown, 0);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_READ].Enabled, 1);  // sentence 0 has a clip
}

TEST_F(KeepDragTest, ChoosingAnotherLibraryAsksAndCancelKeepsThePickerOpen) {
    ASSERT_TRUE(Open());
    gScreenSentCurr = 5;
    OpenPicker();
    int boxes = AppBox_Count();
    Answer(IDCANCEL);
    RowClick(1);
    EXPECT_EQ(AppBox_Count(), boxes + 1);
    EXPECT_EQ(BoxTitle(), "[提示]更换当前句库文件");
    EXPECT_EQ(BoxText(), "打开Lesson02.vub文件？");
    EXPECT_EQ(gKeepDragOpen, 1);
    EXPECT_EQ(gListTwoCurr, 1);
    EXPECT_STREQ(gScreenGnawFile, APP_LIBRARY);
    // OK opens it; its three sentences are on the page and the current
    // sentence lies among them.
    Answer(IDOK);
    RowClick(1);
    EXPECT_STREQ(gScreenGnawFile, KEEP_OTHER_LIBRARY);
    EXPECT_EQ(gKeepDragOpen, 0);
    EXPECT_EQ(gListOneCount, 3);
    EXPECT_GE(gScreenSentCurr, 0);
    EXPECT_LT(gScreenSentCurr, 3);
    EXPECT_EQ(std::string(Line(0).text), "One.");
    // The chosen library stays; leaving the screen brings it back.
    EXPECT_STREQ(gBodyJKname, APP_LIBRARY);
    Press(VK_ESCAPE);
    EXPECT_EQ(gHostCurrScreen, -1);
    EXPECT_STREQ(gScreenGnawFile, APP_LIBRARY);
}

// The library under maintenance removed by another program: a click on a
// picker row is the run's next action and ends it, as any action does
// (said once, the home page back, nothing switched); the screen's end goes
// back to the chosen library, on which the next entry opens.
TEST_F(KeepDragTest, AnotherLibraryOpensAfterTheMaintainedOneHasGone) {
    ASSERT_TRUE(Open());
    OpenPicker();
    Answer(IDOK);
    RowClick(1);
    ASSERT_STREQ(gScreenGnawFile, KEEP_OTHER_LIBRARY);
    OpenPicker();
    ASSERT_EQ(remove(TestHost_Path(Library()).c_str()), 0);
    const size_t from = PlatBoxRecords_Get().size();
    Answer(IDOK);
    RowClick(0);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    std::vector<std::string> boxes;
    for (size_t i = from; i < PlatBoxRecords_Get().size(); i++)
        boxes.push_back(PlatBoxRecords_Get()[i].title + "|" + PlatBoxRecords_Get()[i].text);
    EXPECT_EQ(boxes, std::vector<std::string>{"[提示]句库不见了|句库 \\Sentence\\" KEEP_OTHER_LIBRARY
                                              " 已被删除或移走。本次“句库制作”在这之后的结果都没有记录。"});
    EXPECT_STREQ(gScreenGnawFile, APP_LIBRARY);
    Click(50, 220 + 42 * 4);
    ASSERT_EQ(gHostCurrScreen, 5);
    EXPECT_STREQ(gScreenGnawFile, APP_LIBRARY);
    EXPECT_EQ(gListOneCount, 6);
}

TEST_F(KeepDragTest, TheSameLibraryReopensWithoutAQuestion) {
    ASSERT_TRUE(Open());
    Press(VK_DOWN);
    ASSERT_EQ(gScreenSentCurr, 1);
    OpenPicker();
    int boxes = AppBox_Count();
    // Enter pressed and released on the highlighted row opens it; a release
    // after the highlight moved does nothing.
    PlatHeadless_Key(VK_RETURN, true);
    PlatHeadless_Pump();
    Press(VK_DOWN);
    PlatHeadless_Key(VK_RETURN, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gKeepDragOpen, 1);
    Press(VK_UP);
    Press(VK_RETURN);
    EXPECT_EQ(AppBox_Count(), boxes);
    EXPECT_EQ(gKeepDragOpen, 0);
    EXPECT_STREQ(gScreenGnawFile, APP_LIBRARY);
    EXPECT_EQ(gScreenSentCurr, 1);  // its remembered position
}

// A row's name comes from a file: one that reaches out of "\Sentence\"
// ("..\x.vub", a library there) is refused, never opened.
TEST_F(KeepDragTest, ARowNameThatLeavesTheLibraryFolderIsRefused) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("", "x.vub"), TestHostFile_Read(Library())));
    OpenPicker();
    ASSERT_EQ(gListTwoCount, 2);
    std::string table = TestProgram_Path("Temp", KEEP_GNAW_NAME), bytes = TestHostFile_Read(table);
    size_t at = bytes.find(KEEP_OTHER_LIBRARY);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 12, "..\\x.vub    ");
    ASSERT_TRUE(TestHostFile_Write(table, bytes));
    Answer(IDOK);
    EXPECT_EQ(KeepDrag_Enter(wnd_, dc_, 1), 0);
    EXPECT_STREQ(gScreenGnawFile, APP_LIBRARY);
}

}  // namespace
