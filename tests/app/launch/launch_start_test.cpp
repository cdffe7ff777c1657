// The program's start whatever the launcher's parent left it: ignored
// signals and the mask outlive an exec, so a parent that ignores SIGCHLD
// would lose the program's status to the kernel's own reap, and one that
// ignored or blocked a stop signal would start a program that cannot be
// closed by it. The launcher runs as the user running the test, with a
// display named (the stand-in opens none), on a build tree whose Qiv is a
// stand-in that says its SigIgn and SigBlk and ends with status 7.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The launcher started on the data folder `xdg`/orvanta from the build
// tree `build`, its parent's signals as `how`, with a display named and
// not the set-up alone: all it and the program said, and its status.
int LaunchStart_Launch(const std::string& build, const std::string& xdg, const LaunchStartParent& how,
                       std::string* said) {
    return LaunchFixture_SetUp(build, xdg,
                               [&] {
                                   setenv("DISPLAY", ":none", 1);
                                   unsetenv("QIV_RUN_SETUP_ONLY");
                                   LaunchStart_Leave(how);
                               },
                               said);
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
