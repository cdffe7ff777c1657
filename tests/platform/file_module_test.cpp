// The executable's path as the program sees it when it was started through
// a link: a folder link on the way is kept (the run script starts the
// program through a short link into a folder whose path is too long), a
// link to the executable itself or a relative start gives the resolved one.
// The test starts its own executable again, which then only reports.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win_file.h"

namespace {

const char* const kModuleOut = "QIV_TEST_MODULE_OUT";

std::string ProgramForm(std::string host) {
    for (char& c : host)
        if (c == '/') c = '\\';
    return host;
}

// What GetModuleFileNameA answers in this executable started as path
// (relative ones from folder).
std::string StartedAs(const std::string& folder, const std::string& path, const std::string& out) {
    pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        setenv(kModuleOut, out.c_str(), 1);
        if (freopen("/dev/null", "w", stdout) == nullptr) _exit(125);
        execl(path.c_str(), path.c_str(), "--gtest_filter=FileModule.ThePathItWasStartedBy", (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "(the start failed)";
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(out.c_str());
    return text.str();
}

}  // namespace

TEST(FileModule, ThePathItWasStartedBy) {
    if (const char* out = getenv(kModuleOut)) {
        char path[PATH_MAX];
        ASSERT_GT(GetModuleFileNameA(path, sizeof path), 0u);
        std::ofstream(out) << path;
        return;
    }
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    exe[n] = 0;
    std::string real = exe, folder = real.substr(0, real.rfind('/')), name = real.substr(real.rfind('/') + 1);
    char scratch[] = "/tmp/qfmXXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    std::string dir = scratch, out = dir + "/out";
    ASSERT_EQ(symlink(folder.c_str(), (dir + "/s").c_str()), 0);
    ASSERT_EQ(symlink(real.c_str(), (dir + "/q").c_str()), 0);

    const struct {
        std::string path, expected;
    } cases[] = {
        {dir + "/s/" + name, ProgramForm(dir + "/s/" + name)},  // through a linked folder: kept
        {real, ProgramForm(real)},
        {dir + "/q", ProgramForm(real)},                    // a link to the file itself
        {"s/" + name, ProgramForm(real)},                   // relative
        {dir + "/s/./" + name, ProgramForm(real)},          // not plain
        {dir + "//s/" + name, ProgramForm(real)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(StartedAs(dir, c.path, out), c.expected);
    }
    std::string cleanup = "rm -rf '" + dir + "'";
    EXPECT_EQ(system(cleanup.c_str()), 0);
}
