// The raise handshake: a request is taken only when queued by its asker
// itself, of the holder's user, with the asker's own start time, and the
// answer goes through a descriptor of the very process that asked: one
// whose asker has gone (its id given to another process) reaches nobody. A
// holder that ends while it is asked lets the start take the lock.
#include <gtest/gtest.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/file_raise.h"
#include "platform/stop_signal.h"
#include "platform/win_file.h"
#include "tests/platform/file_test_folder.h"

struct FileRaise : FileTestFolder {};

namespace {

int Status_Code(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// A first program on the folder, in a child (the learner when learner is
// set): it takes the lock, says 'y' on *said, and for each byte on
// *command serves the raises asked so far as the message queue does,
// saying 't' when one was taken, else 'f'; it ends with 0 when *command
// closes. Its id, or 0 when it could not take the lock.
pid_t Holder_Start(const std::string& path, bool learner, int* command, int* said) {
    int up[2], down[2];
    if (pipe2(up, O_CLOEXEC) != 0 || pipe2(down, O_CLOEXEC) != 0) return 0;
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(up[0]);
        close(down[1]);
        if ((learner && !FileTestLearner_Become()) || !PlatFolderLock_Take(path.c_str()) || write(up[1], "y", 1) != 1)
            _exit(7);
        char byte;
        while (read(down[0], &byte, 1) > 0) {
            bool taken = PlatRaise_Taken();
            if (taken) PlatRaise_Done();
            if (write(up[1], taken ? "t" : "f", 1) != 1) _exit(8);
        }
        _exit(0);
    }
    close(up[1]);
    close(down[0]);
    *command = down[1];
    *said = up[0];
    char mark = 0;
    return read(*said, &mark, 1) == 1 && mark == 'y' ? child : 0;
}

// Whether the holder took a raise request when told to serve.
char Holder_Serve(int command, int said) {
    char mark = 0;
    if (write(command, "s", 1) != 1 || read(said, &mark, 1) != 1) return 0;
    return mark;
}

// The start time of this process (field 22 of its stat line).
unsigned long long Self_StartTime() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    std::string rest = line.substr(line.rfind(')') + 2);
    std::istringstream fields(rest);
    std::string field;
    for (int number = 3; number < 22; number++) fields >> field;
    unsigned long long start = 0;
    fields >> start;
    return start;
}

}  // namespace

// A request sent by plain kill, or queued with a start time or a user not
// the sender's, is not taken and gets no answer; the sender's own queued
// request, filled as the lock fills it, is taken and answered.
TEST_F(FileRaise, OnlyTheAskersOwnQueuedRequestIsTakenAndAnswered) {
    int command = -1, said = -1;
    pid_t holder = Holder_Start(Program("Qiv.lock"), false, &command, &said);
    ASSERT_GT(holder, 0);
    const struct {
        const char* what;
        int code;                 // 0: sent by kill
        unsigned long long more;  // added to the start time
        uid_t user;               // the sender's, else another's
        char taken;
    } cases[] = {
        {"kill", 0, 0, getuid(), 'f'},
        {"another start time", SI_QUEUE, 1, getuid(), 'f'},
        {"another user", SI_QUEUE, 0, getuid() + 1, 'f'},
        {"the asker's own", SI_QUEUE, 0, getuid(), 't'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int go[2], sent[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(sent), 0);
        fflush(nullptr);
        pid_t sender = fork();
        if (sender == 0) {
            close(go[1]);
            close(sent[0]);
            sigset_t answer;
            sigemptyset(&answer);
            sigaddset(&answer, SIGUSR2);
            sigprocmask(SIG_BLOCK, &answer, nullptr);
            siginfo_t info = {};
            info.si_signo = SIGRTMIN + 1;
            info.si_code = c.code;
            info.si_pid = getpid();
            info.si_uid = c.user;
            info.si_value.sival_ptr = (void*)(uintptr_t)(Self_StartTime() + c.more);
            int fd = (int)syscall(SYS_pidfd_open, holder, 0);
            bool asked = c.code == 0 ? kill(holder, SIGRTMIN + 1) == 0
                                     : syscall(SYS_pidfd_send_signal, fd, SIGRTMIN + 1, &info, 0) == 0;
            char byte;
            if (!asked || write(sent[1], "s", 1) != 1 || read(go[0], &byte, 1) != 0) _exit(3);
            sigset_t pending;
            sigpending(&pending);
            _exit(sigismember(&pending, SIGUSR2) ? 1 : 0);
        }
        close(go[0]);
        close(sent[1]);
        // Once sent, the request is with the holder before it serves: a
        // signal sent to a process blocked in its read is handled before
        // the read returns.
        char byte = 0;
        ASSERT_EQ(read(sent[0], &byte, 1), 1);
        close(sent[0]);
        EXPECT_EQ(Holder_Serve(command, said), c.taken);
        close(go[1]);
        EXPECT_EQ(Status_Code(sender), c.taken == 't' ? 1 : 0) << "1: answered";
    }
    close(command);
    EXPECT_EQ(Status_Code(holder), 0);
    close(said);
}

// The holder is stopped (Ctrl+Z) past its asker's wait; the asker is gone
// and its process id given to a new process of the same user; the holder,
// continued, serves the request it kept: the new process gets nothing. Run
// as pid 1 of a pid namespace of the test's own (with its own /proc), which
// may choose the next id through ns_last_pid.
TEST_F(FileRaise, ALateAnswerReachesNoProcessThatGotTheAskersId) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for a pid namespace and another user";
    ASSERT_EQ(chown(host.c_str(), kFileTestLearner, kFileTestLearner), 0);
    const std::string path = Program("Qiv.lock");
    fflush(nullptr);
    pid_t outer = fork();
    if (outer == 0) {
        if (unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) _exit(77);
        pid_t init = fork();
        if (init != 0) _exit(init > 0 ? Status_Code(init) : 77);
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
            _exit(77);
        int command = -1, said = -1;
        pid_t holder = Holder_Start(path, true, &command, &said);
        if (holder <= 0) _exit(10);
        kill(holder, SIGSTOP);
        int status = 0;
        if (waitpid(holder, &status, WUNTRACED) != holder || !WIFSTOPPED(status)) _exit(11);
        pid_t asker = fork();
        if (asker == 0) _exit(FileTestLearner_Become() && !PlatFolderLock_Take(path.c_str()) ? 0 : 1);
        if (!FileTestProcess_WaitForSignal(asker)) _exit(12);
        kill(asker, SIGKILL);
        Status_Code(asker);
        // Start times count in clock ticks (10 ms): the new process comes
        // a tick later at least, as it does after a wait of seconds.
        usleep(30000);
        std::ofstream("/proc/sys/kernel/ns_last_pid") << asker - 1;
        int hold[2], become[2];
        if (pipe(hold) != 0 || pipe(become) != 0) _exit(13);
        pid_t reused = fork();
        if (reused == 0) {
            close(hold[1]);
            close(become[0]);
            signal(SIGUSR2, SIG_DFL);
            char byte;
            // The learner's, so that the holder could signal it.
            bool ready = FileTestLearner_Become() && write(become[1], "y", 1) == 1;
            _exit(ready && read(hold[0], &byte, 1) == 0 ? 0 : 1);
        }
        close(hold[0]);
        close(become[1]);
        char mark = 0;
        if (reused != asker) _exit(78);
        if (read(become[0], &mark, 1) != 1) _exit(14);
        kill(holder, SIGCONT);
        char served = Holder_Serve(command, said);
        close(hold[1]);
        int code = Status_Code(reused);
        if (code != 0) _exit(code == -SIGUSR2 ? 20 : 21);
        _exit(served == 'f' ? 0 : 22);
    }
    int code = Status_Code(outer);
    if (code == 77) GTEST_SKIP() << "no pid namespace of the test's own";
    if (code == 78) GTEST_SKIP() << "the asker's id could not be given again";
    EXPECT_EQ(code, 0) << "20: the new process was ended by the answer; 22: the request was taken";
}

// A request wakes the host signals' pipe that the backend's wait for input
// watches, so the holder serves it at once, not at its next tick; taken, the
// pipe sleeps again.
TEST_F(FileRaise, ARequestWakesTheWaitForInput) {
    const std::string path = Program("Qiv.lock");
    ASSERT_TRUE(PlatFolderLock_Take(path.c_str()));
    fflush(nullptr);
    pid_t asker = fork();
    if (asker == 0) _exit(PlatFolderLock_Take(path.c_str()) ? 2 : PlatFolderLock_Refusal() == PLAT_LOCK_RAISED ? 0 : 1);
    struct pollfd look = {PlatStopSignal_Fd(), POLLIN, 0};
    ASSERT_GE(look.fd, 0);
    int woken = -1;
    // The handler interrupts the wait it wakes.
    while ((woken = poll(&look, 1, 5000)) < 0 && errno == EINTR) {
    }
    EXPECT_EQ(woken, 1);
    EXPECT_TRUE(PlatRaise_Taken());
    PlatRaise_Done();
    EXPECT_EQ(poll(&look, 1, 0), 0);
    EXPECT_EQ(Status_Code(asker), 0);
    PlatFolderLock_Drop();
}

// A first program that is ending when asked (its close under way, its lock
// not yet dropped) answers nothing; the start waits for its end and then
// takes the lock, never saying that a gone program runs.
TEST_F(FileRaise, AStartWaitsForAnEndingHolderAndThenTakesTheLock) {
    const std::string path = Program("Qiv.lock");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    fflush(nullptr);
    pid_t first = fork();
    if (first == 0) {
        close(ready[0]);
        if (!PlatFolderLock_Take(path.c_str()) || write(ready[1], "y", 1) != 1) _exit(7);
        for (int i = 0; i < 500 && !PlatRaise_Taken(); i++) usleep(10000);
        usleep(300000);
        _exit(0);
    }
    close(ready[1]);
    char mark = 0;
    ASSERT_EQ(read(ready[0], &mark, 1), 1);
    close(ready[0]);
    EXPECT_TRUE(PlatFolderLock_Take(path.c_str()));
    EXPECT_EQ(PlatFolderLock_Refusal(), 0);
    EXPECT_EQ(Status_Code(first), 0);
    PlatFolderLock_Drop();
}

namespace {

// How a first program on the folder meets a start's raise request.
enum HolderWay {
    HOLDER_HELPER,      // a helper without windows (the developer runner), on until told
    HOLDER_ENDING,      // its window is going (PlatRaise_Ending), ends once asked
    HOLDER_ASKED_ENDS,  // asked while its window was there, then it goes: ends
    HOLDER_WINDOWLESS,  // its queue finds no window (PlatRaise_Windowless), ends then
    HOLDER_RAISES,      // its queue raises its window (PlatRaise_Done), on until told
};

// The first program, in a child that says 'y' once it holds the lock and
// ends with 0 when it met a request its way (0 too for the helper, which
// is asked nothing it could count), 9 when none came within 5 s; one
// that stays on ends when *stop closes.
pid_t HolderWay_Start(const std::string& path, HolderWay way, int* stop) {
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe2(hold, O_CLOEXEC) != 0) return 0;
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        close(hold[1]);
        bool held = way == HOLDER_HELPER ? PlatFolderLock_Hold(path.c_str()) : PlatFolderLock_Take(path.c_str());
        // Its window goes before the start may ask.
        if (held && way == HOLDER_ENDING) PlatRaise_Ending();
        if (!held || write(ready[1], "y", 1) != 1) _exit(7);
        bool met = way == HOLDER_HELPER;
        for (int i = 0; i < 500 && !met; i++) {
            if (way == HOLDER_ENDING) met = PlatRaise_EndingAsks() > 0;
            if (way != HOLDER_ENDING && PlatRaise_Taken()) {
                met = true;
                if (way == HOLDER_RAISES) PlatRaise_Done();
                if (way == HOLDER_WINDOWLESS) PlatRaise_Windowless();
                // The start kept unanswered is told, and counted, by the end.
                if (way == HOLDER_ASKED_ENDS) PlatRaise_Ending();
                if (way == HOLDER_ASKED_ENDS) met = PlatRaise_EndingAsks() == 1;
            }
            if (!met) usleep(10000);
        }
        if (!met) _exit(9);
        // An ending holder's end comes a little after the start asked.
        if (way == HOLDER_ENDING || way == HOLDER_WINDOWLESS || way == HOLDER_ASKED_ENDS) {
            usleep(300000);
            _exit(0);
        }
        char byte;
        while (read(hold[0], &byte, 1) > 0) {
        }
        _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    *stop = hold[1];
    char mark = 0;
    bool held = read(ready[0], &mark, 1) == 1 && mark == 'y';
    close(ready[0]);
    return held ? child : 0;
}

}  // namespace

// A start is told that a program runs only by a holder that raised its
// window: a helper without windows is said as what holds the folder; a
// holder whose window is going (before the start asked, or after: that
// start counted as told), or whose queue finds none, is waited for and the
// lock taken at its end.
TEST_F(FileRaise, AStartIsToldThatTheProgramRunsOnlyWhenItsWindowCameUp) {
    const struct {
        const char* what;
        HolderWay way;
        bool taken;   // the start takes the lock (after the holder's end)
        int refusal;  // else its refusal
    } cases[] = {
        {"the developer runner holds the folder", HOLDER_HELPER, false, PLAT_LOCK_HELPER},
        {"the program's window is going", HOLDER_ENDING, true, 0},
        {"the program's window goes after the start asked", HOLDER_ASKED_ENDS, true, 0},
        {"the program's queue finds no window", HOLDER_WINDOWLESS, true, 0},
        {"the program raises its window", HOLDER_RAISES, false, PLAT_LOCK_RAISED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Program("Qiv.lock");
        int stop = -1;
        pid_t holder = HolderWay_Start(path, c.way, &stop);
        ASSERT_GT(holder, 0);
        EXPECT_EQ(PlatFolderLock_Take(path.c_str()), c.taken);
        EXPECT_EQ(PlatFolderLock_Refusal(), c.refusal);
        PlatFolderLock_Drop();
        close(stop);
        EXPECT_EQ(Status_Code(holder), 0);
    }
}
