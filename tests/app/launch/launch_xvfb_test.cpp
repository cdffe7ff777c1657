// The launcher's own X server with a stand-in for Xvfb first on the PATH:
// the server runs under umask 077 whatever the caller's; one that never
// answers is killed, with what it started, at the bound the test sets and
// refused in one line; and when no display number takes a server, the
// refusal names what stood in the way (entries in /tmp, sockets bound to
// the numbers' abstract names, servers that ended at once) and asks the
// machine's administrator only for what another user holds.
#include "app/launch/launch_xvfb.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/app/launch/launch_fixture.h"

namespace {

const uid_t U = kLaunchLearner;
const uid_t V = kLaunchOther;

// A folder of the test's: the stand-in as bin/Xvfb, a data folder of the
// learner's (`owner`) for the server's key and log.
struct XvfbFolder {
    std::string root, data;
    int dataFd = -1;

    bool Make(const std::string& script, uid_t owner) {
        if (!LaunchFixture_Folder(&root)) return false;
        data = root + "/data";
        const std::string bin = root + "/bin";
        if (mkdir(bin.c_str(), 0755) != 0 || mkdir(data.c_str(), 0700) != 0 ||
            !LaunchFixture_Write(bin + "/Xvfb", "#!/bin/sh\nPATH=/usr/bin:/bin\n" + script) ||
            chmod((bin + "/Xvfb").c_str(), 0755) != 0 || (owner != geteuid() && chown(data.c_str(), owner, owner) != 0))
            return false;
        dataFd = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return dataFd >= 0;
    }
    ~XvfbFolder() {
        if (dataFd >= 0) close(dataFd);
        if (!root.empty()) LaunchFixture_Remove(root);
    }
};

// The PATH of this process the stand-in's folder alone, while it lives.
struct XvfbPath {
    std::string before;
    explicit XvfbPath(const XvfbFolder& folder) : before(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "") {
        setenv("PATH", (folder.root + "/bin").c_str(), 1);
    }
    ~XvfbPath() { setenv("PATH", before.c_str(), 1); }
};

// The server started as the launcher starts it: the refusal ("(up)" when it
// started, then stopped at once), and how many starts its log tells of.
std::string Started(const XvfbFolder& folder) {
    LaunchXvfb server = {};
    std::string refusal;
    if (LaunchXvfb_Start(folder.dataFd, folder.data, &server, &refusal)) {
        LaunchXvfb_Stop(folder.dataFd, server);
        refusal = "(up)";
    }
    const std::string log = LaunchFixture_Read(folder.data + "/" + kLaunchXvfb_Log);
    int tried = 0;
    for (size_t at = 0; (at = log.find("--- Xvfb on :", at)) != std::string::npos; at++) tried++;
    return refusal + "\n#tried " + std::to_string(tried);
}

// The processes whose command line holds `mark` (a zombie's holds none).
int Marked(const std::string& mark) {
    DIR* dir = opendir("/proc");
    int count = 0;
    while (struct dirent* entry = dir != nullptr ? readdir(dir) : nullptr) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        std::string line = LaunchFixture_Read(std::string("/proc/") + entry->d_name + "/cmdline");
        if (line != "(none)" && line.find(mark) != std::string::npos) count++;
    }
    if (dir != nullptr) closedir(dir);
    return count;
}

// The children of this process named `name` (its command's name, which a
// child not yet reaped keeps).
int ChildrenNamed(const std::string& name) {
    const std::string pids = LaunchFixture_Read("/proc/self/task/" + std::to_string(getpid()) + "/children");
    int count = 0;
    for (size_t at = 0, end; (end = pids.find(' ', at)) != std::string::npos; at = end + 1)
        if (LaunchFixture_Read("/proc/" + pids.substr(at, end - at) + "/comm") == name + "\n") count++;
    return count;
}

// Under the caller's umask 000, every start of a stand-in that ends at
// once runs under 077; a stand-in that never answers, nor heeds a TERM,
// is killed with the process it started in its session once the bound
// (1 s here) is past, and reaped, the start refused in one line without a
// try on the next number.
TEST(LaunchXvfbTest, AServerRunsUnderItsOwnUmaskAndOneThatNeverAnswersIsKilledAtTheBound) {
    const mode_t umaskBefore = umask(0);
    alarm(120);  // a wait with no bound would hold the test for ever
    {
        XvfbFolder folder;
        ASSERT_TRUE(folder.Make("umask >>\"$0.umask\"\nexit 1\n", geteuid()));
        XvfbPath path(folder);
        const std::string said = Started(folder);
        EXPECT_NE(said.find("Xvfb ended at once"), std::string::npos) << said;
        const std::string umasks = LaunchFixture_Read(folder.root + "/bin/Xvfb.umask");
        EXPECT_FALSE(umasks.empty());
        for (size_t at = 0; at < umasks.size(); at += 5) EXPECT_EQ(umasks.substr(at, 5), "0077\n") << umasks;
    }
    {
        XvfbFolder folder;
        // It and its child (sleep, by a name of the test's folder) heed no
        // TERM: only a KILL of its session ends them.
        ASSERT_TRUE(folder.Make("trap '' TERM\n\"${0%/*}/nap\" 600 &\nwait\n", geteuid()));
        ASSERT_EQ(symlink("/bin/sleep", (folder.root + "/bin/nap").c_str()), 0);
        XvfbPath path(folder);
        ASSERT_EQ(ChildrenNamed("Xvfb"), 0);
        LaunchXvfb_SetWait(1);
        const std::string said = Started(folder);
        LaunchXvfb_SetWait(30);
        const std::string tail = " did not answer within 1 s and was ended; its words are in " + folder.data +
                                 "/.run.xvfb.log: start again, or run on a display\n#tried 1";
        EXPECT_EQ(said.rfind("the X server (Xvfb) on :", 0), 0u) << said;
        ASSERT_GT(said.size(), tail.size());
        EXPECT_EQ(said.substr(said.size() - tail.size()), tail);
        EXPECT_EQ(said.find('\n'), said.rfind('\n')) << "more than one line: " << said;
        // The child, not the launcher's, ends once the kill reaches it.
        int left = Marked(folder.root + "/bin/");
        for (int tries = 0; left > 0 && tries < 100; tries++) {
            usleep(100 * 1000);
            left = Marked(folder.root + "/bin/");
        }
        EXPECT_EQ(left, 0) << "the stand-in or its child outlived the refusal";
        EXPECT_EQ(ChildrenNamed("Xvfb"), 0) << "the stand-in left unreaped";
        EXPECT_NE(access((folder.data + "/.run.xauth").c_str(), F_OK), 0) << "the key was left";
    }
    alarm(0);
    umask(umaskBefore);
}

// Holds the abstract names of displays `from` to `to` as `uid` (sockets
// bound and listening, as a server's) until killed: its pid, or -1.
pid_t Hold(int from, int to, uid_t uid) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        if (!LaunchFixture_Become(uid, uid)) _exit(1);
        for (int number = from; number <= to; number++) {
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
            struct sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, name.data(), name.size());
            int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0 || bind(fd, (struct sockaddr*)&address, (socklen_t)(offsetof(sockaddr_un, sun_path) + 1 + name.size())) != 0 ||
                listen(fd, 1) != 0)
                _exit(1);
        }
        if (write(ready[1], "h", 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    char held = 0;
    const bool holds = pid > 0 && read(ready[0], &held, 1) == 1;
    close(ready[0]);
    if (pid > 0 && !holds) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return holds ? pid : -1;
}

// Each row in a /tmp and a network namespace of its own (so no socket of
// the machine's counts): entries in /tmp naming displays `files` to
// `filesTo` (server-N.xkm) of `filesOwner`, the sockets of `heldFrom` to
// `heldTo` held by `holder`, a stand-in that ends at once, and the start
// as the learner.
TEST(LaunchXvfbTest, TheRefusalNamesWhatStoodInTheWayAndAsksTheAdministratorOnlyForAnotherUsers) {
    if (geteuid() != 0) GTEST_SKIP() << "the cases need root, for a /tmp of the test's own and users of its own";
    XvfbFolder folder;
    ASSERT_TRUE(folder.Make("exit 1\n", U));
    auto ended = [&](int count) {
        return "on " + std::to_string(count) + " Xvfb ended at once (its words are in " + folder.data + "/.run.xvfb.log)";
    };
    const std::string heldBy = " another process held the display's abstract socket (the first @/tmp/.X11-unix/X";
    const struct {
        const char* what;
        int files, filesTo;
        uid_t filesOwner;
        int held, heldTo;
        uid_t holder;
        std::string expected;
    } cases[] = {
        {"another user's entries in /tmp name every number", 0, 999, V, 0, -1, 0,
         ":999: 1000 were taken in /tmp (the first by /tmp/server-0.xkm (owner uid 4001)); run on a display, or ask "
         "the machine's administrator to clear /tmp\n#tried 0"},
        {"the learner's own entries name every number", 0, 999, U, 0, -1, 0,
         ":999: 1000 were taken in /tmp (the first by /tmp/server-0.xkm (owner uid 4000)); run on a display, or "
         "remove from /tmp what your ended X servers left\n#tried 0"},
        {"another user holds the sockets of every number tried", 0, -1, 0, 0, 15, V,
         ":15: on 16" + heldBy + "0 (owner uid 4001)); run on a display, or ask the machine's administrator to end "
         "the processes that hold those sockets\n#tried 16"},
        {"the learner holds them", 0, -1, 0, 0, 15, U,
         ":15: on 16" + heldBy + "0 (owner uid 4000)); run on a display, or end your processes that hold those "
         "sockets\n#tried 16"},
        {"nothing in the way, every server ends at once", 0, -1, 0, 0, -1, 0,
         ":15: " + ended(16) + "; run on a display\n#tried 16"},
        {"another user's entries and sockets, then servers that end at once", 0, 9, V, 10, 17, V,
         ":25: 10 were taken in /tmp (the first by /tmp/server-0.xkm (owner uid 4001)), on 8" + heldBy +
             "10 (owner uid 4001)), " + ended(8) +
             "; run on a display, or ask the machine's administrator to clear /tmp and end the processes that hold "
             "those sockets\n#tried 16"},
        {"the learner's entries, another user's sockets", 0, 9, U, 10, 25, V,
         ":25: 10 were taken in /tmp (the first by /tmp/server-0.xkm (owner uid 4000)), on 16" + heldBy +
             "10 (owner uid 4001)); run on a display, or remove from /tmp what your ended X servers left, and ask "
             "the machine's administrator to end the processes that hold those sockets\n#tried 16"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        std::string got;
        auto job = [&](const LaunchAsUser& asUser) {
            if (unshare(CLONE_NEWNET) != 0) return std::string("unshare(CLONE_NEWNET): ") + strerror(errno);
            const std::string planted = asUser(row.filesOwner, row.filesOwner, [&] {
                for (int number = row.files; number <= row.filesTo; number++) {
                    const std::string name = "/tmp/server-" + std::to_string(number) + ".xkm";
                    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                    if (fd < 0) return "could not plant " + name + ": " + strerror(errno);
                    close(fd);
                }
                return std::string("planted");
            });
            if (planted != "planted") return planted;
            const pid_t holder = row.held <= row.heldTo ? Hold(row.held, row.heldTo, row.holder) : 0;
            if (holder < 0) return std::string("could not hold the sockets");
            setenv("PATH", (folder.root + "/bin").c_str(), 1);
            const std::string said = asUser(U, U, [&] { return Started(folder); });
            if (holder > 0) {
                kill(holder, SIGKILL);
                waitpid(holder, nullptr, 0);
            }
            return said;
        };
        LaunchChildEnd end = LaunchFixture_Private(folder.root, LaunchEtc_Base(), job, &got);
        if (end == kLaunchChild_Skipped) GTEST_SKIP() << "no mount namespace of the test's own: " << got;
        ASSERT_EQ(end, kLaunchChild_Ran) << got;
        EXPECT_EQ(got, "the X server (Xvfb) did not start on any display from :0 to " + row.expected);
    }
}

}  // namespace
