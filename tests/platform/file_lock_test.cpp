// One program per folder: the lock file is refused while another process
// holds it (which is then asked to raise its window) and taken once that
// process has ended, however it ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win_file.h"
#include "tests/platform/file_test_folder.h"

struct FileLock : FileTestFolder {
    // A child process that takes the lock and then waits for a raise
    // request (exit 5) for up to five seconds (exit 6); 0 when it could not
    // take the lock (exit 7).
    pid_t HolderStart(const std::string& path) {
        int ready[2];
        if (pipe(ready) != 0) return 0;
        fflush(nullptr);
        pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            bool held = PlatFolderLock_Take(path.c_str());
            char mark = held ? 'y' : 'n';
            if (write(ready[1], &mark, 1) != 1 || !held) _exit(7);
            for (int i = 0; i < 500; i++) {
                if (PlatRaise_Taken()) _exit(5);
                usleep(10000);
            }
            _exit(6);
        }
        close(ready[1]);
        char mark = 0;
        bool held = read(ready[0], &mark, 1) == 1 && mark == 'y';
        close(ready[0]);
        return held ? child : 0;
    }
    static int ExitCode(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
};

TEST_F(FileLock, ASecondStartIsRefusedAndAsksTheFirstToRaise) {
    std::string path = Program("Qiv.lock");
    pid_t first = HolderStart(path);
    ASSERT_GT(first, 0);
    EXPECT_FALSE(PlatFolderLock_Take(path.c_str()));
    EXPECT_EQ(ExitCode(first), 5);
    // The first one ended: the folder is free again, and stays this one's.
    EXPECT_TRUE(PlatFolderLock_Take(path.c_str()));
    EXPECT_TRUE(PlatFolderLock_Take(path.c_str()));
    EXPECT_FALSE(PlatRaise_Taken());
}

TEST_F(FileLock, AHelperIsRefusedWithoutAskingTheHolderToRaise) {
    std::string path = Program("Qiv.lock");
    pid_t first = HolderStart(path);
    ASSERT_GT(first, 0);
    EXPECT_FALSE(PlatFolderLock_Hold(path.c_str()));
    EXPECT_EQ(ExitCode(first), 6);  // waited its five seconds unasked
    EXPECT_TRUE(PlatFolderLock_Hold(path.c_str()));
    EXPECT_TRUE(PlatFolderLock_Take(path.c_str()));  // the same process takes it again
}

TEST_F(FileLock, AKilledHolderBlocksNoLaterStart) {
    std::string path = Program("Qiv.lock");
    pid_t first = HolderStart(path);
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
