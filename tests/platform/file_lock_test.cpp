// One program per folder: the lock file is refused while another process
// holds it (which is then asked to raise its window, and the refusal waits
// until it has) and taken once that process has ended, however it ended.
// Only the user's own lock counts: the file is kept 600, and another user's
// file or process refuses the start without that process being signalled.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/win_file.h"
#include "tests/platform/file_test_folder.h"

struct FileLock : FileTestFolder {
    static int ExitCode(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    mode_t Mode(const std::string& relative) const {
        struct stat st;
        return stat(Host(relative).c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
};

namespace {

void Nothing_Done() {}

// A first program on the folder serves the raises asked so far when told,
// as the message queue does.
void Raise_Serve() {
    if (PlatRaise_Taken()) PlatRaise_Done();
}

// Whether the process waits for a signal (the asker's wait for the raise),
// by the system call it is in.
bool Process_WaitsForSignal(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    in >> number;
    return number == SYS_rt_sigtimedwait;
}

}  // namespace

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

TEST_F(FileLock, TheLockFileIsTheUsersAloneWhateverItsModeWas) {
    const struct {
        const char* what;
        mode_t found;  // 0: none
    } cases[] = {{"made", 0}, {"readable by all", 0644}, {"writable by all", 0666}};
    mode_t mask = umask(0);  // the mode asked for is the mode made
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlatFolderLock_Drop();
        unlink(Host("Qiv.lock").c_str());
        if (c.found != 0) {
            HostWrite("Qiv.lock", "");
            ASSERT_EQ(chmod(Host("Qiv.lock").c_str(), c.found), 0);
        }
        EXPECT_TRUE(PlatFolderLock_Take(Program("Qiv.lock").c_str()));
        EXPECT_EQ(Mode("Qiv.lock"), 0600u);
    }
    umask(mask);
    PlatFolderLock_Drop();
}

TEST_F(FileLock, AnotherUsersLockFileRefusesTheStartAndIsLeftAsItIs) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
    HostWrite("Qiv.lock", "");
    ASSERT_EQ(chmod(Host("Qiv.lock").c_str(), 0644), 0);
    ASSERT_EQ(chown(Host("Qiv.lock").c_str(), kFileTestOtherUser, kFileTestOtherUser), 0);
    EXPECT_FALSE(PlatFolderLock_Take(Program("Qiv.lock").c_str()));
    EXPECT_EQ(PlatFolderLock_Refusal(), PLAT_LOCK_FOREIGN_FILE);
    EXPECT_EQ(Mode("Qiv.lock"), 0644u);
    // One the user may not even open (another user's, 600) refuses as well.
    ASSERT_EQ(chmod(host.c_str(), 0755), 0);
    ASSERT_EQ(chmod(Host("Qiv.lock").c_str(), 0600), 0);
    const std::string path = Program("Qiv.lock");
    fflush(nullptr);
    pid_t learner = fork();
    if (learner == 0) {
        if (setresuid(1, 1, 1) != 0) _exit(3);  // daemon: a user other than the file's
        _exit(PlatFolderLock_Take(path.c_str()) ? 2 : PlatFolderLock_Refusal() == PLAT_LOCK_FOREIGN_FILE ? 0 : 1);
    }
    EXPECT_EQ(ExitCode(learner), 0);
}

TEST_F(FileLock, ALockHeldByAnotherUsersProcessIsNotTheProgramAndIsNeverSignalled) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
    HostWrite("Qiv.lock", "");
    ASSERT_EQ(chmod(Host("Qiv.lock").c_str(), 0644), 0);
    int stop = -1;
    pid_t other = FileTestChild_Start([&] { return FileTestForeignHolder_Ready(Host("Qiv.lock")); }, Nothing_Done, &stop);
    ASSERT_GT(other, 0);
    EXPECT_FALSE(PlatFolderLock_Take(Program("Qiv.lock").c_str()));
    EXPECT_EQ(PlatFolderLock_Refusal(), PLAT_LOCK_FOREIGN_HOLDER);
    close(stop);
    EXPECT_EQ(ExitCode(other), 0) << "the other user's process was signalled";
    EXPECT_EQ(Mode("Qiv.lock"), 0600u);  // the file is the user's: made 600
}

// Three starts at once each get the holder's answer: none waits out its
// bound, and each is told the window was raised.
TEST_F(FileLock, SeveralAskersAtOnceAreEachAnswered) {
    const std::string path = Program("Qiv.lock");
    int command = -1;
    pid_t holder = FileTestChild_Start([&] { return PlatFolderLock_Take(path.c_str()); }, Raise_Serve, &command);
    ASSERT_GT(holder, 0);
    pid_t askers[3];
    for (pid_t& asker : askers) {
        fflush(nullptr);
        asker = fork();
        if (asker == 0) _exit(PlatFolderLock_Take(path.c_str()) ? 2 : PlatFolderLock_Refusal() == PLAT_LOCK_RAISED ? 0 : 1);
        ASSERT_GT(asker, 0);
    }
    // Each has asked (its signal is with the holder) once it waits.
    for (pid_t asker : askers) {
        for (int i = 0; i < 2000 && !Process_WaitsForSignal(asker); i++) usleep(5000);
        ASSERT_TRUE(Process_WaitsForSignal(asker));
    }
    ASSERT_EQ(write(command, "r", 1), 1);
    for (pid_t asker : askers) EXPECT_EQ(ExitCode(asker), 0) << "asker " << asker;
    close(command);
    EXPECT_EQ(ExitCode(holder), 0);
}
