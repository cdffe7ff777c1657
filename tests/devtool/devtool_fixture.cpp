/*
 * Runs the developer tool as a child process and hands back its exit code and both output streams.
 * The arguments go out as UTF-8 and the streams come back as GBK, the encoding the tests use for
 * their strings. Standard output and standard error go to files that are read after the child has
 * ended, so it can't block on a full pipe while the parent only waits.
 */
#include "tests/devtool/devtool_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win_text.h"

extern char** environ;

// A file that can't be opened gives an empty string, the same as an empty file.
static std::string HostText_Read(const std::string& host) {
    std::string bytes;
    if (FILE* f = std::fopen(host.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// The process's own environment, changed as asked.
static std::vector<std::string> DevtoolEnv_Make(const std::vector<std::string>& unset, const std::vector<std::string>& set) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; e++) {
        std::string entry = *e, name = entry.substr(0, entry.find('='));
        bool dropped = false;
        for (const std::string& u : unset) dropped = dropped || u == name;
        // The old entry of a name about to be set is dropped, so the child doesn't get the name
        // twice.
        for (const std::string& s : set) dropped = dropped || s.substr(0, s.find('=')) == name;
        if (!dropped) env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

// Waits for the child for up to two minutes, woken by its end (its pidfd
// becomes readable); its exit code, or -1.
static int DevtoolChild_Wait(pid_t pid) {
    // The call gives a negative value where pidfds are not available; the poll is then skipped and
    // waitpid alone waits.
    int child = (int)syscall(SYS_pidfd_open, pid, 0);
    pollfd ended = {child, POLLIN, 0};
    int woken = 0;
    while (child >= 0 && (woken = poll(&ended, 1, 120000)) < 0 && errno == EINTR) {
    }
    // Without a pidfd the wait has no limit but the test runner's.
    bool done = child < 0 || woken == 1;
    if (child >= 0) close(child);
    // The kill must come before waitpid, which would otherwise wait on for a child that has not
    // ended. waitpid still runs, so that no zombie is left.
    if (!done) kill(pid, SIGKILL);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !done) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

DevtoolRun Devtool_RunIn(const std::string& folder, const std::vector<std::string>& args,
                         const std::vector<std::string>& unset, const std::vector<std::string>& set) {
    std::vector<std::string> all = {QIV_DEVTOOL, "--time=2026-03-05T09:05:07", "--tick=1000"};
    for (const std::string& a : args) all.push_back(PlatGbk_ToUtf8(a));
    // The folder goes in at index 3, after the program and its two options. A first argument of
    // "-" asks for a run without a folder and is itself removed.
    if (!args.empty() && args[0] != "-") all.insert(all.begin() + 3, folder);
    else if (!args.empty()) all.erase(all.begin() + 3);
    std::vector<char*> argv;
    // The pointers lead into the strings of all, so they are taken only after the last insert or
    // erase, which could move them.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = DevtoolEnv_Make(unset, set);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Beside the folder, so that the tool sees only its own files.
    std::string outPath = folder + ".out", errPath = folder + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    DevtoolRun run{-1, "", ""};
    // posix_spawn does not search PATH, so QIV_DEVTOOL has to be a path. If the start fails, the
    // code stays -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) run.code = DevtoolChild_Wait(pid);
    posix_spawn_file_actions_destroy(&actions);
    run.out = PlatUtf8_ToGb(HostText_Read(outPath));
    run.err = PlatUtf8_ToGb(HostText_Read(errPath));
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

DevtoolRun Devtool_Run(const std::string& folder, const std::vector<std::string>& args) {
    return Devtool_RunIn(folder, args, {}, {});
}
