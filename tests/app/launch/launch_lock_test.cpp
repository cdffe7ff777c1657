// The set-up's lock whose taker ended while a child of its keeps it, the
// taker's id then another user's live process: the start names the child
// and waits for it, never saying that the other user's process holds the
// lock, and takes the lock once the child has ended. Either lock kept by
// another user's process after its taker ended, the taker's id then the
// learner's process or another user's: the start without a display is
// refused in the line of a lock no process of the learner's holds, and
// the process given the id gets no signal. As root (raw uids and a chosen
// process id), else skipped, said.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

namespace {

// What a process's status says of the signals waiting for it (SigPnd,
// ShdPnd).
std::string LaunchLock_Pending(pid_t pid) {
    const std::string status = LaunchFixture_Read("/proc/" + std::to_string(pid) + "/status");
    std::string said;
    for (const char* name : {"\nSigPnd:", "\nShdPnd:"}) {
        const size_t at = status.find(name);
        if (at != std::string::npos) said += status.substr(at + 1, status.find('\n', at + 1) - at);
    }
    return said;
}

// Whether process pid, a child of this one, has neither ended nor stopped.
bool LaunchLock_Alive(pid_t pid) {
    siginfo_t info = {};
    return waitid(P_PID, pid, &info, WEXITED | WSTOPPED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// `text` with every `from` replaced by `to`.
std::string LaunchLock_Put(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The launcher started by the learner on the data folder `xdg`/orvanta from
// the build tree `build`, without a display: all it said, and its status
// (-1 when it did not start, or a signal ended it).
int LaunchLock_Start(const std::string& build, const std::string& xdg, std::string* said) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return -1;
    fflush(nullptr);
    pid_t start = fork();
    if (start == 0) {
        LockTestChild_Begin();
        if (dup2(out[1], 1) != 1 || dup2(out[1], 2) != 2 || !LaunchFixture_Become(kLaunchLearner, kLaunchLearner))
            _exit(125);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QIV_RUN_SETUP_ONLY");
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        setenv("HOME", xdg.c_str(), 1);
        execl(QIV_LAUNCH_PATH, "qiv_launch", build.c_str(), (char*)nullptr);
        _exit(126);
    }
    close(out[1]);
    char part[256];
    ssize_t got = 0;
    while ((got = read(out[0], part, sizeof part)) > 0) said->append(part, (size_t)got);
    close(out[0]);
    int status = 0;
    if (start < 0 || waitpid(start, &status, 0) != start || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TEST(LaunchLock, ALockKeptByAnotherUserAfterItsTakerEndedIsRefusedAndTheIdsNewOwnerLeftAlone) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run as raw uids and give a process a chosen id";
    // LOCK: the lock's path; PID: the taker's id, since the process's the
    // row gives it to.
    const char* const kNoneOfYours =
        "LOCK is held by no process of yours: its taker (process PID) has ended and another user's process keeps it: "
        "remove LOCK and start again";
    const struct {
        const char* what;
        const char* name;
        LockTestHow how;
        uid_t given;  // whose process gets the taker's id
        const char* line;
    } rows[] = {
        {"a flock kept by a forked child, the taker's id the learner's", ".run.lock", kLockTestFlock, kLaunchLearner,
         kNoneOfYours},
        {"a flock kept by a forked child, the taker's id another user's", ".run.lock", kLockTestFlock, kLaunchOther,
         "LOCK is held by no process of yours: the lock names process PID, another user's (uid 4001): remove LOCK and "
         "start again (the one made then is yours alone)"},
        {"a record lock kept by a child sharing its descriptors, the taker's id the learner's", "Qiv.lock",
         kLockTestRecord, kLaunchLearner, kNoneOfYours},
        {"a record lock kept by a child sharing its descriptors, the taker's id another user's", "Qiv.lock",
         kLockTestRecord, kLaunchOther,
         "LOCK is locked by another user's process (process PID, uid 4001): remove LOCK and start again (the one made "
         "then is yours alone)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        LaunchBuildTree tree;
        ASSERT_TRUE(tree.Make(""));
        const std::string data = tree.root + "/orvanta", lock = data + "/" + row.name;
        ASSERT_EQ(mkdir(data.c_str(), 0700), 0);
        ASSERT_EQ(chown(data.c_str(), kLaunchLearner, kLaunchLearner), 0);
        // As an older run left it: readable by all, so another user could
        // open it then.
        ASSERT_TRUE(LaunchFixture_Write(lock, ""));
        ASSERT_EQ(chmod(lock.c_str(), 0644), 0);
        ASSERT_EQ(chown(lock.c_str(), kLaunchLearner, kLaunchLearner), 0);
        LockTestRow processes;
        gLockTestKept = {processes.stop};
        pid_t taker = 0, keeper = 0;
        ASSERT_TRUE(LockTestHolder_Start(&processes, lock, kLaunchOther, row.how, true, &taker, &keeper));
        // The process given the id holds every signal back, so that any
        // sent to it shows as waiting (but SIGKILL and SIGSTOP, which end or
        // stop it).
        sigset_t all, before;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &before);
        const bool given = LockTestId_Take(&processes, taker, row.given);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        if (!given) {
            std::printf("launch lock: \"%s\" skipped: no process is given a chosen id here\n", row.what);
            continue;
        }
        const std::string none = "SigPnd:\t0000000000000000\nShdPnd:\t0000000000000000\n";
        ASSERT_EQ(LaunchLock_Pending(taker), none);
        std::string said;
        EXPECT_EQ(LaunchLock_Start(tree.build, tree.root, &said), 1) << said;
        const std::string line = LaunchLock_Put(LaunchLock_Put(row.line, "LOCK", lock), "PID", std::to_string(taker));
        EXPECT_EQ(said, "run: " + line + "\n") << "the keeper is process " << keeper;
        struct stat st = {};
        EXPECT_EQ(stat(lock.c_str(), &st) == 0 ? st.st_mode & 07777 : 0, 0644u) << "the refused start changed its mode";
        EXPECT_TRUE(LaunchLock_Alive(taker)) << "the process given the taker's id ended or stopped";
        EXPECT_EQ(LaunchLock_Pending(taker), none) << "a signal went to the process given the taker's id";
    }
}
