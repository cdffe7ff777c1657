// The finder of a lock's holder, as the learner runs it: the process a
// lock names is said only where it holds the lock, else the learner's own
// process that keeps it; another user's process is never taken for one of
// the learner's, and a flock's taker whose id another user's process got
// is never named as the holder. A descriptor on a mount that does not
// answer holds the search up for no time.
//
// As root the learner and the other user are raw uids (the other-user rows
// and the hung mount need it; skipped, said, as an ordinary user, who is
// the learner of the rest).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/lock_holder.h"
#include "tests/platform/file_test_folder.h"
#include "tests/platform/lock_test_process.h"

namespace {

// What the finder says of the lock `kind` on `path`, run as `uid` in a
// child; found -1 when the child gave no answer.
PlatLockHolder Finder_Run(const std::string& path, uid_t uid, PlatLockKind kind) {
    PlatLockHolder said = {(PlatLockFound)-1, 0, 0, -1};
    int answer[2];
    if (pipe(answer) != 0) return said;
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        LockTestChild_Begin();
        close(answer[0]);
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || !LockTestUid_Become(uid)) _exit(1);
        PlatLockHolder found = PlatLockHolder_Find(fd, kind);
        _exit(write(answer[1], &found, sizeof found) == (ssize_t)sizeof found ? 0 : 1);
    }
    close(answer[1]);
    if (child > 0 && read(answer[0], &said, sizeof said) != (ssize_t)sizeof said) said.found = (PlatLockFound)-1;
    close(answer[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return said;
}

}  // namespace

struct LockHolderTest : FileTestFolder {
    bool root = geteuid() == 0;
    uid_t learner = root ? kFileTestLearner : geteuid();
    std::string lock;

    void SetUp() override {
        FileTestFolder::SetUp();
        lock = Host("Qiv.lock");
        HostWrite("Qiv.lock", "");
        // As an older run left it: readable by all.
        ASSERT_EQ(chmod(lock.c_str(), 0644), 0);
        ASSERT_EQ(chmod(host.c_str(), 0755), 0);
        if (root) {
            ASSERT_EQ(chown(lock.c_str(), learner, learner), 0);
        }
    }
};

TEST_F(LockHolderTest, EachLockIsSaidByTheProcessThatHoldsIt) {
    const uid_t other = kFileTestOtherUser;
    // Who takes the lock and how; whether the taker hands it on and ends;
    // whether another user's process gets the ended taker's id; what the
    // learner's finder says (pid: the taker, the keeper, or a number).
    enum Expect { kTaker, kKeeper, kOpenFileId };
    const struct {
        const char* what;
        bool others;  // needs another user: root only
        uid_t by;
        LockTestHow how;
        bool handOn, reuse;
        PlatLockFound found;
        Expect pid;
    } rows[] = {
        {"the learner's record lock", false, learner, kLockTestRecord, false, false, PLAT_LOCK_FOUND_MINE, kTaker},
        {"the learner's open file's lock", false, learner, kLockTestOpenFile, false, false, PLAT_LOCK_FOUND_KEPT, kTaker},
        {"the learner's flock", false, learner, kLockTestFlock, false, false, PLAT_LOCK_FOUND_MINE, kTaker},
        {"the learner's flock handed on", false, learner, kLockTestFlock, true, false, PLAT_LOCK_FOUND_KEPT, kKeeper},
        {"the learner's record lock kept by a child sharing its descriptors", false, learner, kLockTestRecord, true,
         false, PLAT_LOCK_FOUND_KEPT, kKeeper},
        {"another user's record lock", true, other, kLockTestRecord, false, false, PLAT_LOCK_FOUND_FOREIGN, kTaker},
        {"another user's open file's lock", true, other, kLockTestOpenFile, false, false, PLAT_LOCK_FOUND_UNNAMED, kOpenFileId},
        {"another user's flock", true, other, kLockTestFlock, false, false, PLAT_LOCK_FOUND_NAMED, kTaker},
        {"another user's flock handed on", true, other, kLockTestFlock, true, false, PLAT_LOCK_FOUND_UNNAMED, kTaker},
        {"the learner's flock handed on, its taker's id another user's", true, learner, kLockTestFlock, true, true,
         PLAT_LOCK_FOUND_KEPT, kKeeper},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.others && !root) {
            std::printf("lock holder: \"%s\" skipped: it needs root to run as another user\n", row.what);
            continue;
        }
        LockTestRow processes;
        gLockTestKept = {processes.stop};
        pid_t taker = 0, keeper = 0;
        ASSERT_TRUE(LockTestHolder_Start(&processes, lock, row.by, row.how, row.handOn, &taker, &keeper));
        if (row.reuse && !LockTestId_Take(&processes, taker, other)) {
            std::printf("lock holder: \"%s\" skipped: no process is given a chosen id here\n", row.what);
            continue;
        }
        const PlatLockKind kind = row.how == kLockTestFlock ? PLAT_LOCK_KIND_FLOCK : PLAT_LOCK_KIND_RECORD;
        const PlatLockHolder found = Finder_Run(lock, learner, kind);
        EXPECT_EQ(found.found, row.found);
        const pid_t expected = row.pid == kTaker ? taker : row.pid == kKeeper ? keeper : -1;
        EXPECT_EQ(found.pid, expected) << "taker " << taker << ", keeper " << keeper;
        if (row.found == PLAT_LOCK_FOUND_FOREIGN || row.found == PLAT_LOCK_FOUND_NAMED) {
            EXPECT_EQ(found.uid, other);
        }
    }
}

namespace {

// In a child with a mount namespace of its own: a FUSE mount at `folder`
// whose server never answers (its device is held, nothing read from it),
// a process of the learner's holding a descriptor on it (O_PATH, which
// asks the server nothing) and the learner's flock handed on; then the
// finder. 0: it named the keeper; 77: no FUSE mount can be made here.
int HungMount_Row(const std::string& folder, const std::string& lock, uid_t learner) {
    int fuse = open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0 || unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return 77;
    const std::string options = "fd=" + std::to_string(fuse) + ",rootmode=40000,user_id=" + std::to_string(learner) +
                                ",group_id=" + std::to_string(learner) + ",allow_other";
    if (mount("qivhung", folder.c_str(), "fuse", MS_NOSUID | MS_NODEV, options.c_str()) != 0) return 77;
    LockTestRow processes;
    gLockTestKept = {fuse, processes.stop};
    int ready[2];
    if (pipe(ready) != 0) return 2;
    pid_t hung = fork();
    if (hung == 0) {
        LockTestChild_Begin();
        close(ready[0]);
        int fd = open(folder.c_str(), O_PATH | O_CLOEXEC);
        if (fd < 0 || !LockTestUid_Become(learner) || write(ready[1], "y", 1) != 1) _exit(1);
        LockTestRow_Wait(processes.wait);
    }
    close(ready[1]);
    char mark = 0;
    bool held = hung > 0 && read(ready[0], &mark, 1) == 1;
    close(ready[0]);
    if (hung > 0) processes.children.push_back(hung);
    pid_t taker = 0, keeper = 0;
    if (!held || !LockTestHolder_Start(&processes, lock, learner, kLockTestFlock, true, &taker, &keeper)) return 3;
    const PlatLockHolder found = Finder_Run(lock, learner, PLAT_LOCK_KIND_FLOCK);
    // Any request still waiting on the server fails once it is gone.
    close(fuse);
    umount2(folder.c_str(), MNT_DETACH);
    return found.found == PLAT_LOCK_FOUND_KEPT && found.pid == keeper ? 0 : 4;
}

}  // namespace

TEST_F(LockHolderTest, ADescriptorOnAMountThatDoesNotAnswerHoldsNothingUp) {
    if (!root) GTEST_SKIP() << "needs root to mount a file system that does not answer";
    HostFolder("hung");
    fflush(nullptr);
    pid_t row = fork();
    if (row == 0) _exit(HungMount_Row(Host("hung"), lock, learner));
    // The bound is for the fault alone: a search that looks at what the
    // descriptor names never returns, and is then ended.
    int status = 0;
    for (int waited = 0; waited < 300 && waitpid(row, &status, WNOHANG) == 0; waited++) usleep(100000);
    if (waitpid(row, &status, WNOHANG) == 0) {
        kill(row, SIGKILL);
        waitpid(row, &status, 0);
        FAIL() << "the search waited on the mount that does not answer";
    }
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no FUSE mount can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the finder did not name the keeper of the handed-on flock";
}
