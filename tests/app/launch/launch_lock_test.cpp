// The set-up's lock whose taker ended while a child of its keeps it, the
// taker's id then another user's live process: the start names the child
// and waits for it, never saying that the other user's process holds the
// lock, and takes the lock once the child has ended. As root (raw uids and
// a chosen process id), else skipped, said.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/launch/launch_lock.h"
#include "tests/app/launch/launch_fixture.h"
#include "tests/platform/lock_test_process.h"

namespace {

// Where the start's lines go, one a line.
int gLaunchLockSaid = -1;

void LaunchLock_Told(const std::string& line) {
    const std::string said = line + "\n";
    if (write(gLaunchLockSaid, said.data(), said.size()) != (ssize_t)said.size()) _exit(3);
}

// The first line of what the start says (empty when it ends first).
std::string LaunchLock_FirstLine(int said) {
    std::string line;
    char c = 0;
    while (read(said, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

}  // namespace

TEST(LaunchLock, TheKeeperOfAHandedOnLockIsNamedNotTheProcessGivenItsTakersId) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run as raw uids and give a process a chosen id";
    std::string root;
    ASSERT_TRUE(LaunchFixture_Folder(&root));
    const std::string data = root + "/orvanta", lock = data + "/.run.lock";
    ASSERT_EQ(mkdir(data.c_str(), 0700), 0);
    ASSERT_EQ(chown(data.c_str(), kLaunchLearner, kLaunchLearner), 0);
    ASSERT_TRUE(LaunchFixture_Write(lock, ""));
    ASSERT_EQ(chmod(lock.c_str(), 0600), 0);
    ASSERT_EQ(chown(lock.c_str(), kLaunchLearner, kLaunchLearner), 0);
    {
        LockTestRow row;
        gLockTestKept = {row.stop};
        pid_t taker = 0, keeper = 0;
        ASSERT_TRUE(LockTestHolder_Start(&row, lock, kLaunchLearner, kLockTestFlock, true, &taker, &keeper));
        if (!LockTestId_Take(&row, taker, kLaunchOther)) {
            LaunchFixture_Remove(root);
            GTEST_SKIP() << "no process is given a chosen id here";
        }
        int said[2], ended[2];
        ASSERT_EQ(pipe(said), 0);
        ASSERT_EQ(pipe(ended), 0);
        fflush(nullptr);
        pid_t start = fork();
        if (start == 0) {
            LockTestChild_Begin();
            close(said[0]);
            close(ended[0]);
            gLaunchLockSaid = said[1];
            int folder = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder < 0 || !LockTestUid_Become(kLaunchLearner)) _exit(2);
            int held = -1;
            pid_t running = 0;
            std::string refusal;
            bool taken = LaunchLock_Take(folder, data, &held, &running, LaunchLock_Told, &refusal);
            const std::string end = taken && held >= 0 ? "taken" : "refused: " + refusal;
            _exit(write(ended[1], end.data(), end.size()) == (ssize_t)end.size() ? 0 : 3);
        }
        ASSERT_GT(start, 0);
        row.children.push_back(start);
        close(said[1]);
        close(ended[1]);
        EXPECT_EQ(LaunchLock_FirstLine(said[0]),
                  "your process " + std::to_string(keeper) + " keeps " + lock + " after its set-up ended: waiting for it")
            << "the lock's taker was process " << taker << ", now another user's";
        // The keeper (and the other user's process) end: the start goes on.
        close(row.stop);
        row.stop = -1;
        std::string end;
        char c = 0;
        while (read(ended[0], &c, 1) == 1) end += c;
        EXPECT_EQ(end, "taken");
        close(said[0]);
        close(ended[0]);
    }
    LaunchFixture_Remove(root);
}
