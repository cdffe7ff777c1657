// One program per folder: the lock file is refused while another process
// holds it (which is then asked to raise its window, and the refusal waits
// until it has) and taken once that process has ended, however it ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win_file.h"
#include "tests/platform/file_test_folder.h"

struct FileLock : FileTestFolder {
    static int ExitCode(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
};

TEST_F(FileLock, ASecondStartIsRefusedAndAsksTheFirstToRaise) {
    std::string path = Program("Qiv.lock");
    pid_t first = FileTestLockHolder_Start(path);
    ASSERT_GT(first, 0);
    EXPECT_FALSE(PlatFolderLock_Take(path.c_str()));
    // The refusal comes once the window is raised: a box shown now is
    // mapped above it.
    EXPECT_TRUE(FileTestLockHolder_Raised());
    EXPECT_EQ(ExitCode(first), 5);
    // The first one ended: the folder is free again, and stays this one's.
    EXPECT_TRUE(PlatFolderLock_Take(path.c_str()));
    EXPECT_TRUE(PlatFolderLock_Take(path.c_str()));
    EXPECT_FALSE(PlatRaise_Taken());
}

TEST_F(FileLock, AHelperIsRefusedWithoutAskingTheHolderToRaise) {
    std::string path = Program("Qiv.lock");
    pid_t first = FileTestLockHolder_Start(path);
    ASSERT_GT(first, 0);
    EXPECT_FALSE(PlatFolderLock_Hold(path.c_str()));
    ASSERT_TRUE(FileTestLockHolder_Ask());
    EXPECT_EQ(ExitCode(first), 6);  // never asked to raise
    EXPECT_TRUE(PlatFolderLock_Hold(path.c_str()));
    EXPECT_TRUE(PlatFolderLock_Take(path.c_str()));  // the same process takes it again
}

TEST_F(FileLock, AKilledHolderBlocksNoLaterStart) {
    std::string path = Program("Qiv.lock");
    pid_t first = FileTestLockHolder_Start(path);
    ASSERT_GT(first, 0);
    kill(first, SIGKILL);
    EXPECT_EQ(ExitCode(first), -SIGKILL);
    EXPECT_TRUE(HostExists("Qiv.lock"));
    EXPECT_TRUE(PlatFolderLock_Take(path.c_str()));
}

TEST_F(FileLock, AFolderWhereNoLockCanBeMadeIsNoHindrance) {
    EXPECT_TRUE(PlatFolderLock_Take(Program("Missing\\Qiv.lock").c_str()));
    EXPECT_FALSE(HostExists("Missing"));
}
