// The library rows of screen 5's menu stopped at every point: a new
// library, the deletion of the chosen one and a text import, each stopped
// cleanly or cut by the power right after each of its points and once it
// returned, leave the library and the personal file each as they were
// before or as the whole action leaves them, byte for byte, once the
// start-up's sweeps ran.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/body_jkname.h"
#include "frame/screen_slots.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/keep_drag.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

// The entry dialog takes the name it proposes; every question is answered
// with its first button.
void Box_Enter(HWND) {
    PlatHeadless_Pump();  // the posted start of the dialog's edit
    PlatHeadless_PressKey(VK_RETURN);
}

class KeepBookTest : public KeepTest {
protected:
    void SetUp() override {
        KeepTest::SetUp();
        PlatModalHook_Set(Box_Enter);
    }
    void TearDown() override {
        PlatModalHook_Set(nullptr);
        KeepTest::TearDown();
    }
};

}  // namespace

// Each sweep is split in two tests, the clean stops and the power cuts, so
// that they run side by side.
TEST_F(KeepBookTest, ANewLibraryStoppedAnywhereIsThereWholeOrNotAtAll) {
    ASSERT_TRUE(Open());
    EveryStopCheck(KEEP_PUSH_MENU_BORN, {TestProgram_Path("Sentence", "New001.vub")}, false);
}

TEST_F(KeepBookTest, ANewLibraryCutAnywhereIsThereWholeOrNotAtAll) {
    ASSERT_TRUE(Open());
    EveryStopCheck(KEEP_PUSH_MENU_BORN, {TestProgram_Path("Sentence", "New001.vub")}, true);
}

// The chosen library deleted: the library gone or there, the personal
// file naming the library shown next with the records that follow it, or
// as it was; after the restart the library is listed exactly when it is
// there, and the start says the chosen one is gone only when it is.
class KeepBookKillTest : public KeepBookTest {
protected:
    void Check(bool cuts) {
        ASSERT_FALSE(AppLibrary_Make(KEEP_OTHER_LIBRARY, 1, 2, BODY_SENT_LEAST).empty());
        ASSERT_TRUE(Open());
        ASSERT_STREQ(gBodyJKname, APP_LIBRARY);
        EveryStopCheck(KEEP_PUSH_MENU_KILL,
                       {TestProgram_Path("Sentence", APP_LIBRARY), TestProgram_Path("User", APP_USER_FILE)}, cuts,
                       [this] { RestartLibraries_Check({APP_LIBRARY, KEEP_OTHER_LIBRARY}); });
    }
};

TEST_F(KeepBookKillTest, TheChosenLibraryDeletedAndStoppedAnywhereLeavesEachFileOldOrNew) { Check(false); }
TEST_F(KeepBookKillTest, TheChosenLibraryDeletedAndCutAnywhereLeavesEachFileOldOrNew) { Check(true); }

// A text imported by menu row 9: the library with its new sentences and
// the personal file with the positions on the first of them, each old or
// new byte for byte, the positions in one commit; after the restart the
// library is listed and the start says nothing of it.
class KeepBookPourTest : public KeepBookTest {
protected:
    void Check(bool cuts) {
        const std::string text = TestProgram_Path("Temp", "Pour.txt");
        ASSERT_TRUE(TestHostFile_Write(text, "Imported one.\r\n一\r\nImported two words.\r\n二\r\n"));
        ASSERT_TRUE(Open());
        PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, text);  // taken by each run's own copy
        EveryStopCheck(KEEP_PUSH_MENU_POUR,
                       {TestProgram_Path("Sentence", APP_LIBRARY), TestProgram_Path("User", APP_USER_FILE)}, cuts,
                       [this] { RestartLibraries_Check({APP_LIBRARY}); });
    }
};

TEST_F(KeepBookPourTest, ATextImportStoppedAnywhereLeavesEachFileOldOrNew) { Check(false); }
TEST_F(KeepBookPourTest, ATextImportCutAnywhereLeavesEachFileOldOrNew) { Check(true); }
