// One program per folder: the lock file is refused while another process
// holds it (which is then asked to raise its window, and the refusal waits
// until it has) and taken once that process has ended, however it ended.
// Only the user's own lock counts: the file is kept 600, and another user's
// file or process refuses the start without that process being signalled.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/file_raise.h"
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

// What a start of the learner's on the folder gets, as an exit code: 100
// when it took the lock, else its refusal (99: it could not become the
// learner).
int Learner_Start(const std::string& path, bool(take)(const char*)) {
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (!FileTestLearner_Become()) _exit(99);
        _exit(take(path.c_str()) ? 100 : PlatFolderLock_Refusal());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The process holding the lock on the file at host, as a third process
// sees it (0: none).
pid_t Lock_Holder(const std::string& host) {
    int fd = open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    bool looked = fd >= 0 && fcntl(fd, F_GETLK, &lock) == 0;
    if (fd >= 0) close(fd);
    return looked && lock.l_type != F_UNLCK ? lock.l_pid : 0;
}

// Runs what() in a child with a mount namespace of its own: its exit code,
// or 77 when the namespace cannot be made.
int Mounts_Own(const std::function<int()>& what) {
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
        _exit(what());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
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
    ASSERT_TRUE(FileTestLockHolder_Ask());
    EXPECT_EQ(ExitCode(first), 5);
    // The first one ended: the folder is free again, and stays this one's.
    EXPECT_TRUE(PlatFolderLock_Take(path.c_str()));
    EXPECT_TRUE(PlatFolderLock_Take(path.c_str()));
    EXPECT_FALSE(PlatRaise_Taken());
}

// The first program answers that its window is raised, and ends before
// the start that asked has looked again (its close came right after the
// raise): that start takes the lock, never told that a program runs.
static pid_t gFileLockEnding = 0;

static void Holder_EndAfterAnswer() {
    if (FileTestLockHolder_Ask()) waitpid(gFileLockEnding, nullptr, 0);
}

TEST_F(FileLock, AHolderThatEndsRightAfterItsRaiseLeavesTheLockToTheStart) {
    std::string path = Program("Qiv.lock");
    gFileLockEnding = FileTestLockHolder_Start(path);
    ASSERT_GT(gFileLockEnding, 0);
    PlatRaiseAnswered_HookSet(Holder_EndAfterAnswer);
    EXPECT_TRUE(PlatFolderLock_Take(path.c_str()));
    PlatRaiseAnswered_HookSet(nullptr);
    EXPECT_EQ(PlatFolderLock_Refusal(), 0);
    EXPECT_TRUE(FileTestLockHolder_Raised()) << "the first program was not asked to raise its window";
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

// A lock file that cannot be made is no lock: the start is refused. Only
// a read-only file system, where no other start can write either, lets the
// start go on without one.
TEST_F(FileLock, AFolderWhereNoLockCanBeMadeRefusesTheStartUnlessReadOnly) {
    EXPECT_FALSE(PlatFolderLock_Take(Program("Missing\\Qiv.lock").c_str()));
    EXPECT_EQ(PlatFolderLock_Refusal(), PLAT_LOCK_UNOPENED);
    EXPECT_FALSE(HostExists("Missing"));
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount the folder read-only";
    HostFolder("ro");
    HostFolder("ro/kept");
    HostWrite("ro/kept/Qiv.lock", "");
    for (const char* folder : {"ro", "ro/kept"}) {
        SCOPED_TRACE(folder);
        const std::string host = Host(folder), path = Program(folder) + "\\Qiv.lock";
        int code = Mounts_Own([&] {
            if (mount(host.c_str(), host.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                mount(nullptr, host.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return 77;
            return PlatFolderLock_Take(path.c_str()) && PlatFolderLock_Refusal() == 0 ? 0 : 1;
        });
        if (code == 77) GTEST_SKIP() << "no mount namespace of the test's own";
        EXPECT_EQ(code, 0);
    }
    EXPECT_FALSE(HostExists("ro/Qiv.lock"));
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

// As a learner who is not root (whose opens and signals the modes and
// owners hold back), a lock file the learner cannot open is made 600 and
// locked, and one that is not a file the program made refuses the start
// and is left as it is: never a start taken without a lock.
TEST_F(FileLock, ALockFileTheLearnerCannotOpenIsMendedOrRefusedNeverTakenWithoutALock) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
    HostWrite("target", "");
    HostWrite("others", "");
    ASSERT_EQ(chmod(Host("target").c_str(), 0644), 0);
    ASSERT_EQ(chmod(Host("others").c_str(), 0644), 0);
    ASSERT_EQ(chown(host.c_str(), kFileTestLearner, kFileTestLearner), 0);
    ASSERT_EQ(chown(Host("target").c_str(), kFileTestLearner, kFileTestLearner), 0);
    ASSERT_EQ(chown(Host("others").c_str(), kFileTestOtherUser, kFileTestOtherUser), 0);
    const struct {
        const char* what;
        std::function<int(const std::string&)> make;  // 0 when made
        int refusal;                                   // 0: the lock taken
        mode_t mode;                                   // of Qiv.lock (or of its link's target) after
    } cases[] = {
        {"mode 0400", [](const std::string& h) { return close(open(h.c_str(), O_CREAT | O_WRONLY, 0400)); }, 0, 0600},
        {"mode 0000", [](const std::string& h) { return close(open(h.c_str(), O_CREAT | O_WRONLY, 0)); }, 0, 0600},
        {"a folder", [](const std::string& h) { return mkdir(h.c_str(), 0700); }, PLAT_LOCK_STRANGE_FILE, 0700},
        {"a link to the learner's file", [&](const std::string& h) { return symlink(Host("target").c_str(), h.c_str()); },
         PLAT_LOCK_STRANGE_FILE, 0644},
        {"a link to another's file", [&](const std::string& h) { return symlink(Host("others").c_str(), h.c_str()); },
         PLAT_LOCK_STRANGE_FILE, 0644},
        {"a second name of the learner's file", [&](const std::string& h) { return link(Host("target").c_str(), h.c_str()); },
         PLAT_LOCK_STRANGE_FILE, 0644},
    };
    mode_t mask = umask(0);
    const std::string lock = Host("Qiv.lock"), path = Program("Qiv.lock");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rmdir(lock.c_str());
        unlink(lock.c_str());
        ASSERT_EQ(c.make(lock), 0);
        lchown(lock.c_str(), kFileTestLearner, kFileTestLearner);
        if (c.refusal != 0) {
            EXPECT_EQ(Learner_Start(path, PlatFolderLock_Take), c.refusal);
            EXPECT_EQ(Mode("Qiv.lock"), c.mode);  // the entry, or the file its link names, as it was
            EXPECT_EQ(Lock_Holder(lock), 0);
            continue;
        }
        int command = -1;
        pid_t first = FileTestChild_Start([&] { return FileTestLearner_Become() && PlatFolderLock_Take(path.c_str()); },
                                          Nothing_Done, &command);
        ASSERT_GT(first, 0);
        EXPECT_EQ(Mode("Qiv.lock"), c.mode);
        // A second start is refused, and a third process sees the first hold it.
        EXPECT_EQ(Learner_Start(path, PlatFolderLock_Hold), PLAT_LOCK_RUNS);
        EXPECT_EQ(Lock_Holder(lock), first);
        close(command);
        EXPECT_EQ(ExitCode(first), 0);
    }
    umask(mask);
}

// Another user's read lock on the learner's lock file, through a descriptor
// that user opened while the file was 644: the start is refused as another
// user's lock, and that process is never signalled (a test of the holder by
// a signal would only find that the learner may not signal it).
TEST_F(FileLock, ALockHeldByAnotherUsersProcessIsNotTheProgramAndIsNeverSignalled) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
    HostWrite("Qiv.lock", "");
    ASSERT_EQ(chmod(Host("Qiv.lock").c_str(), 0644), 0);
    ASSERT_EQ(chown(host.c_str(), kFileTestLearner, kFileTestLearner), 0);
    ASSERT_EQ(chown(Host("Qiv.lock").c_str(), kFileTestLearner, kFileTestLearner), 0);
    int stop = -1;
    pid_t other = FileTestChild_Start([&] { return FileTestForeignHolder_Ready(Host("Qiv.lock")); }, Nothing_Done, &stop);
    ASSERT_GT(other, 0);
    EXPECT_EQ(Learner_Start(Program("Qiv.lock"), PlatFolderLock_Take), PLAT_LOCK_FOREIGN_HOLDER);
    EXPECT_EQ(Learner_Start(Program("Qiv.lock"), PlatFolderLock_Hold), PLAT_LOCK_FOREIGN_HOLDER);
    close(stop);
    EXPECT_EQ(ExitCode(other), 0) << "the other user's process was signalled";
    EXPECT_EQ(Mode("Qiv.lock"), 0600u);  // the file is the learner's: made 600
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
    for (pid_t asker : askers) ASSERT_TRUE(FileTestProcess_WaitForSignal(asker));
    ASSERT_EQ(write(command, "r", 1), 1);
    for (pid_t asker : askers) EXPECT_EQ(ExitCode(asker), 0) << "asker " << asker;
    close(command);
    EXPECT_EQ(ExitCode(holder), 0);
}
