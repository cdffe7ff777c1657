#include "tests/devtool/devtool_fixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>

#include "platform/win_text.h"

extern char** environ;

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

DevtoolRun Devtool_Run(const std::string& folder, const std::vector<std::string>& args) {
    std::vector<std::string> all = {QIV_DEVTOOL, "--time=2026-03-05T09:05:07", "--tick=1000"};
    for (const std::string& a : args) all.push_back(PlatGbk_ToUtf8(a));
    if (!args.empty() && args[0] != "-") all.insert(all.begin() + 3, folder);
    else if (!args.empty()) all.erase(all.begin() + 3);
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Beside the folder, so that the tool sees only its own files.
    std::string outPath = folder + ".out", errPath = folder + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    DevtoolRun run{-1, "", ""};
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = PlatUtf8_ToGb(HostText_Read(outPath));
    run.err = PlatUtf8_ToGb(HostText_Read(errPath));
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}
