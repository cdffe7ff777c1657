// The library rows of screen 5's menu stopped at every point: a new
// library and the deletion of the chosen one, each stopped cleanly or cut
// by the power right after each of its points and once it returned, leave
// the library and the personal file each as they were before or as the
// whole action leaves them, byte for byte, once the start-up's sweeps ran.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "frame/body_jkname.h"
#include "frame/screen_slots.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/keep_drag.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/core/fault_sweep.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

// The entry dialog takes the name it proposes; every question is answered
// with its first button.
void Box_Enter(HWND) {
    PlatHeadless_Pump();  // the posted start of the dialog's edit
    PlatHeadless_PressKey(VK_RETURN);
}

// A file's bytes, or that it is not there.
std::string Bytes(const std::string& path) {
    return TestHostFile_Exists(path) ? "is:" + TestHostFile_Read(path) : "absent";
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
    // Runs the menu row in a child process stopped at point n by seed
    // (FaultStop_Set; n 0: not stopped, the points it made come back).
    int RowRun(int row, int n, unsigned seed) {
        int pipe_[2];
        if (pipe(pipe_) != 0) return -1;
        fflush(nullptr);
        pid_t child = fork();
        if (child == 0) {
            close(pipe_[0]);
            if (n == 0)
                BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
            else
                FaultStop_Set(n, seed);
            PushClick(row);
            int points = BaseFileFault_TestCount();
            if (n == 0 && write(pipe_[1], &points, sizeof points) != sizeof points) _exit(1);
            FaultStop_End();
        }
        close(pipe_[1]);
        int points = -1;
        if (read(pipe_[0], &points, sizeof points) != sizeof points) points = -1;
        close(pipe_[0]);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? points : -1;
    }
    // The row stopped at every point, cleanly (cuts false) or by a power
    // cut there and once it returned (cuts true): after the start-up's
    // sweeps each of files holds its bytes from before or those of the
    // whole row. Before each run the files and the picker's table, which
    // the row reads, are as before.
    void EveryStopCheck(int row, std::vector<std::string> files, bool cuts) {
        const size_t checked = files.size();
        files.push_back(TestProgram_Path("Temp", KEEP_GNAW_NAME));
        std::vector<std::string> before;
        for (const std::string& f : files) before.push_back(Bytes(f));
        auto restore = [&] {
            for (size_t i = 0; i < files.size(); i++) {
                if (before[i] == "absent")
                    std::remove(TestHost_Path(files[i]).c_str());
                else
                    ASSERT_TRUE(TestHostFile_Write(files[i], before[i].substr(3)));
            }
        };
        const int points = RowRun(row, 0, 0);
        ASSERT_GT(points, 0);
        std::vector<std::string> after;
        for (const std::string& f : files) after.push_back(Bytes(f));
        for (size_t i = 0; i < checked; i++) ASSERT_FALSE(after[i] == before[i]) << files[i] << " unchanged";
        for (auto [n, seed] : FaultStop_Ways(points)) {
            if ((seed != 0) != cuts) continue;
            SCOPED_TRACE(testing::Message() << "stopped at point " << n << " of " << points << " by seed " << seed);
            restore();
            RowRun(row, n, seed);
            // The start-up's sweeps.
            BaseFileNewAll_Delete();
            EXPECT_EQ(BaseFileJournalAll_Recover(), 1);
            for (size_t i = 0; i < checked; i++) {
                const std::string now = Bytes(files[i]);
                EXPECT_TRUE(now == before[i] || now == after[i]) << files[i];
                if (n > points) {
                    EXPECT_EQ(now == after[i], true) << files[i] << " lost once the row returned";
                }
                EXPECT_FALSE(TestHostFile_Exists(files[i] + ".new")) << files[i];
            }
        }
        restore();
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
// as it was.
class KeepBookKillTest : public KeepBookTest {
protected:
    void Check(bool cuts) {
        ASSERT_FALSE(AppLibrary_Make(KEEP_OTHER_LIBRARY, 1, 2, BODY_SENT_LEAST).empty());
        ASSERT_TRUE(Open());
        ASSERT_STREQ(gBodyJKname, APP_LIBRARY);
        EveryStopCheck(KEEP_PUSH_MENU_KILL,
                       {TestProgram_Path("Sentence", APP_LIBRARY), TestProgram_Path("User", APP_USER_FILE)}, cuts);
    }
};

TEST_F(KeepBookKillTest, TheChosenLibraryDeletedAndStoppedAnywhereLeavesEachFileOldOrNew) { Check(false); }
TEST_F(KeepBookKillTest, TheChosenLibraryDeletedAndCutAnywhereLeavesEachFileOldOrNew) { Check(true); }
