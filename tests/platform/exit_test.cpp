// The end of the process after the message loop: a host exit handler that
// never returns cannot keep the process alive past the bound.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <cstdlib>

#include "platform/backend.h"

static void ExitHandler_Hang() {
    for (;;) pause();
}

TEST(PlatExit, AHangingExitHandlerEndsAtTheBoundWithTheCode) {
    fflush(nullptr);
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t child = fork();
    if (child == 0) {
        atexit(ExitHandler_Hang);
        PlatExit_Bound(3, 200);
        exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    clock_gettime(CLOCK_MONOTONIC, &end);
    double seconds = (double)(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_LT(seconds, 5.0);  // far below any wait of the handler, whatever the load
}
