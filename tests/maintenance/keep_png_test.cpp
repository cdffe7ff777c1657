// Pictures of the maintenance screen for a person to look at: the page,
// the picker open and the sentence editor open (build folder "png").
#include <gtest/gtest.h>

#include <string>

#include "frame/host_frame.h"
#include "platform/headless/headless.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

using KeepPngTest = KeepTest;

TEST_F(KeepPngTest, ThePageThePickerAndTheEditor) {
    ASSERT_TRUE(Open());
    Press(VK_DOWN);
    Move(180, 262 + 22 * 3 + 8);  // a menu row lit under the pointer
    Png("keep_page.png");
    PushClick(KEEP_PUSH_DRAG);
    ASSERT_EQ(gKeepDragOpen, 1);
    Png("keep_picker.png");
    PushClick(KEEP_PUSH_DRAG);
    ASSERT_TRUE(Editor(KEEP_PUSH_MENU_EDIT));
    Png("keep_editor_screen.png");
    std::string path = std::string(QIV_TEST_OUT) + "/png/keep_editor.png";
    EXPECT_TRUE(PlatHeadless_SavePng(gDupeWnd, path.c_str()));
}

}  // namespace
