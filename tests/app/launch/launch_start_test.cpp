// The program's start whatever the launcher's parent left it: ignored
// signals and the mask outlive an exec, so a parent that ignores SIGCHLD
// would lose the program's status to the kernel's own reap, and one that
// ignored or blocked a stop signal would start a program that cannot be
// closed by it. The launcher runs as the user running the test, with a
// display named (the stand-in opens none), on a build tree whose Qiv is a
// stand-in that says its SigIgn and SigBlk and ends with status 7.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <string>

#include "tests/app/launch/launch_fixture.h"

namespace {

// How the launcher's parent leaves its signals.
struct LaunchStartParent {
    const char* what;
    bool chldIgnored;  // SIGCHLD ignored
    bool allIgnored;   // every signal that can be ignored
    bool allBlocked;   // every signal that can be blocked
};

// In the launcher's child, before its exec: the parent's signals as `how`.
void LaunchStart_Leave(const LaunchStartParent& how) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    for (int signal = 1; signal < _NSIG; signal++)
        if (how.allIgnored || (how.chldIgnored && signal == SIGCHLD)) sigaction(signal, &ignore, nullptr);
    sigset_t all;
    sigfillset(&all);
    if (how.allBlocked) sigprocmask(SIG_SETMASK, &all, nullptr);
}

// The monotonic clock, in milliseconds.
long long LaunchStart_Now() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Reads `fd` to its end, a minute at most: false when it had not ended by
// then.
bool LaunchStart_ReadAll(int fd, std::string* said) {
    const long long until = LaunchStart_Now() + 60 * 1000;
    for (;;) {
        const long long left = until - LaunchStart_Now();
        if (left <= 0) return false;
        struct pollfd ready = {fd, POLLIN, 0};
        const int polled = poll(&ready, 1, (int)left);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        char part[256];
        const ssize_t got = read(fd, part, sizeof part);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got == 0;
        said->append(part, (size_t)got);
    }
}

// The launcher started on the data folder `xdg`/orvanta from the build
// tree `build`, its parent's signals as `how`: all it and the program said,
// and its status (-1 when it did not start, did not end within a minute,
// or a signal ended it).
int LaunchStart_Launch(const std::string& build, const std::string& xdg, const LaunchStartParent& how,
                       std::string* said) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return -1;
    std::fflush(nullptr);
    pid_t start = fork();
    if (start == 0) {
        // A group of its own, for the end of all it started if it hangs.
        setpgid(0, 0);
        if (dup2(out[1], 1) != 1 || dup2(out[1], 2) != 2) _exit(125);
        setenv("DISPLAY", ":none", 1);
        unsetenv("QIV_RUN_SETUP_ONLY");
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        setenv("HOME", xdg.c_str(), 1);
        LaunchStart_Leave(how);
        execl(QIV_LAUNCH_PATH, "qiv_launch", build.c_str(), (char*)nullptr);
        _exit(126);
    }
    close(out[1]);
    const bool ended = start > 0 && LaunchStart_ReadAll(out[0], said);
    close(out[0]);
    if (start < 0) return -1;
    if (!ended) kill(-start, SIGKILL);
    int status = 0;
    if (waitpid(start, &status, 0) != start || !ended || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(LaunchStartTest, TheProgramStartsWithEverySignalAtItsDefaultWhateverTheParentLeft) {
    const LaunchStartParent rows[] = {
        {"SIGCHLD ignored", true, false, false},
        {"every signal ignored", false, true, false},
        {"every signal blocked", false, false, true},
        {"every signal ignored and blocked", false, true, true},
    };
    const std::string standIn = LaunchFixture_Read(QIV_SIGNALS_QIV_PATH);
    ASSERT_NE(standIn, "(none)") << QIV_SIGNALS_QIV_PATH;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        LaunchBuildTree tree;
        ASSERT_TRUE(tree.Make(""));
        const std::string qiv = tree.build + "/program/Qiv";
        ASSERT_TRUE(LaunchFixture_Write(qiv, standIn));
        ASSERT_EQ(chmod(qiv.c_str(), 0755), 0);
        std::string said;
        EXPECT_EQ(LaunchStart_Launch(tree.build, tree.root, row, &said), 7) << said;
        EXPECT_EQ(said, "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
    }
}

}  // namespace
