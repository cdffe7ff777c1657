// The demo generator run as its own process, as the build runs it: its
// espeak-ng runs side by side make the files that one run after another
// makes, and a run that fails fails the generator, at most as many runs
// alive at once as it was given and every one of them waited for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/demo/demo_files.h"
#include "data/demo/demo_text.h"
#include "records/loon_code.h"
#include "records/loon_user.h"
#include "tests/core/fixture.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string HostRead(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> LentNames() {
    std::vector<std::string> names;
    std::stringstream list(QIV_DEMO_LENT);
    for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    return names;
}

// Every file in a folder but the links (the lent dictionaries), by its
// name in the folder; the personal file without its password verifier and
// salt, which are fresh random bytes at every run.
std::map<std::string, std::string> MadeFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_symlink() || !entry.is_regular_file()) continue;
        std::string name = entry.path().lexically_relative(folder).string();
        std::string bytes = HostRead(entry.path().string());
        if (name == std::string("User/") + DEMO_USER_FILE && bytes.size() >= LOON_SALT_AT + LOON_SALT_LEN) {
            bytes.replace(LOON_CODE_AT, LOON_HEAD_FIELD_LEN, LOON_HEAD_FIELD_LEN, '\0');
            bytes.replace(LOON_SALT_AT, LOON_SALT_LEN, LOON_SALT_LEN, '\0');
        }
        files[name] = bytes;
    }
    return files;
}

size_t FirstDifference(const std::string& a, const std::string& b) {
    auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return (size_t)(at.first - a.begin());
}

void ExpectSameFiles(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b,
                     const char* what) {
    std::vector<std::string> namesA, namesB;
    for (const auto& [name, bytes] : a) namesA.push_back(name);
    for (const auto& [name, bytes] : b) namesB.push_back(name);
    ASSERT_EQ(namesA, namesB) << what;
    for (const auto& [name, bytes] : a)
        EXPECT_TRUE(bytes == b.at(name)) << what << ": " << name << " (" << bytes.size() << " and " << b.at(name).size()
                                         << " bytes) differs from byte " << FirstDifference(bytes, b.at(name));
}

class DemoVoiceTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        runtime_ = dir_.host + "/runtime";
        ASSERT_EQ(mkdir(runtime_.c_str(), 0700), 0);
    }

    // A folder for the generator to write, lent the dictionaries as the
    // build lends them.
    std::string Folder(const char* name) {
        std::string folder = dir_.host + "/" + name;
        for (const char* sub : {"", "/Module", "/Source"}) EXPECT_EQ(mkdir((folder + sub).c_str(), 0700), 0);
        for (const std::string& lent : LentNames())
            fs::create_symlink(std::string(QIV_DEMO_LENDER) + "/" + lent, folder + "/" + lent);
        return folder;
    }

    // Runs the generator with that many runs of espeak-ng at once (0: as
    // the build runs it, without the option), the sound server kept in the
    // test's folder as the build keeps it in its own; path, when given, is
    // the children's PATH. The exit code, -1 when
    // it did not exit; its error output in err_.
    int Generate(const std::string& folder, int workers, const std::string& path = "") {
        std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtime_, "PULSE_SERVER=unix:" + runtime_ + "/none"};
        if (!path.empty()) env.push_back("PATH=" + path);
        for (char** e = environ; *e != nullptr; e++) {
            std::string var = *e;
            std::string key = var.substr(0, var.find('=') + 1);
            if (key != "XDG_RUNTIME_DIR=" && key != "PULSE_SERVER=" && (path.empty() || key != "PATH=")) env.push_back(var);
        }
        std::vector<char*> envp;
        for (std::string& var : env) envp.push_back(var.data());
        envp.push_back(nullptr);
        std::string count = std::to_string(workers), password = QIV_DEMO_PASSWORD, errFile = dir_.host + "/err.txt";
        std::string generator = QIV_DEMOGEN, option = "--workers", out = folder;
        std::vector<char*> argv = {generator.data(), option.data(), count.data(), out.data(), password.data(), nullptr};
        if (workers == 0) argv.erase(argv.begin() + 1, argv.begin() + 3);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t child = -1;
        int started = posix_spawn(&child, generator.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0) return -1;
        int status = 0;
        if (waitpid(child, &status, 0) != child) return -1;
        err_ = HostRead(errFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string runtime_;
    std::string err_;
};

TEST_F(DemoVoiceTest, RunsSideBySideMakeTheBytesOfRunsOneAfterAnother) {
    std::string one = Folder("one"), four = Folder("four");
    ASSERT_EQ(Generate(one, 1), 0) << err_;
    ASSERT_EQ(Generate(four, 4), 0) << err_;
    std::map<std::string, std::string> made = MadeFiles(one);
    ASSERT_EQ(made.count("Sentence/Daily01.vub"), 1u);
    EXPECT_GT(made["Sentence/Daily01.vub"].size(), 1000000u) << "a lesson with its clips";
    ExpectSameFiles(made, MadeFiles(four), "four runs at once");
    // The build's own run, with one run for each processor.
    std::map<std::string, std::string> pristine = MadeFiles(QIV_PROGRAM_FOLDER), built;
    for (const auto& [name, bytes] : made) built[name] = pristine[name];
    ExpectSameFiles(made, built, "the build's demo");
}

// A stand-in for espeak-ng that notes how many of its runs are alive with
// it, and fails as the case says for the one sentence named.
struct FailCase {
    const char* name;
    const char* fail;  // the stand-in's action on the sentence; none: no espeak-ng at all
    int lesson, sentence;
    const char* said;  // in the generator's error output
    int workers;       // the generator's option, 0 none
    int processors;    // the processors it may run on, 0 the test's own
};

// The first count of the processors the process may run on; false when
// it has fewer.
bool Processors_Keep(int count, cpu_set_t* kept) {
    cpu_set_t all;
    if (sched_getaffinity(0, sizeof all, &all) != 0) return false;
    CPU_ZERO(kept);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(kept) < count; cpu++)
        if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, kept);
    return CPU_COUNT(kept) == count;
}

TEST_F(DemoVoiceTest, AFailedRunFailsTheGeneratorWithEveryRunWaitedFor) {
    const FailCase cases[] = {
        {"a run that ends with a status", "exit 3", 0, 10, "ended with status 3", 3, 0},
        {"a run killed by a signal", "kill -KILL $$", 1, 0, "was killed by signal 9", 3, 0},
        {"no espeak-ng to run", nullptr, 0, 0, "could not start", 3, 0},
        {"as many runs as the processors it may run on", "exit 3", 0, 12, "ended with status 3", 0, 2},
    };
    cpu_set_t own;
    ASSERT_EQ(sched_getaffinity(0, sizeof own, &own), 0);
    // The generator's runs that outlive it come to the test.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        cpu_set_t kept;
        if (c.processors > 0 && !Processors_Keep(c.processors, &kept)) {
            std::fprintf(stderr, "%s: not tried, the test may run on fewer processors\n", c.name);
            continue;
        }
        std::string root = dir_.host + "/" + std::to_string(&c - cases), bin = root + "/bin";
        ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
        ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
        ASSERT_EQ(mkdir((root + "/live").c_str(), 0700), 0);
        const char* text = gDemoLessons[c.lesson].sentences[c.sentence].english;
        std::ofstream(root + "/fail.txt") << text;
        if (c.fail != nullptr) {
            std::ofstream(bin + "/espeak-ng") << "#!/bin/sh\n"
                                              << "mkdir '" << root << "/live/'$$\n"
                                              << "ls '" << root << "/live' | wc -l >> '" << root << "/counts'\n"
                                              << "sleep 0.05\n"
                                              << "rmdir '" << root << "/live/'$$\n"
                                              << "[ \"$9\" = \"$(cat '" << root << "/fail.txt')\" ] && " << c.fail << "\n"
                                              << "exit 0\n";
            ASSERT_EQ(chmod((bin + "/espeak-ng").c_str(), 0700), 0);
        }
        std::string folder = Folder(("out" + std::to_string(&c - cases)).c_str());
        int workers = c.workers;
        if (c.processors > 0) {
            ASSERT_EQ(sched_setaffinity(0, sizeof kept, &kept), 0);
            workers = c.processors;
        }
        EXPECT_EQ(Generate(folder, c.workers, c.fail != nullptr ? bin + ":/usr/bin:/bin" : bin), 1);
        ASSERT_EQ(sched_setaffinity(0, sizeof own, &own), 0);
        EXPECT_NE(err_.find(c.said), std::string::npos) << err_;
        EXPECT_NE(err_.find(text), std::string::npos) << "the failed take named: " << err_;
        EXPECT_FALSE(fs::exists(folder + "/Sentence/Daily01.vub")) << "nothing delivered";
        int status = 0;
        errno = 0;
        EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1) << "a run the generator left behind";
        EXPECT_EQ(errno, ECHILD);
        std::ifstream counts(root + "/counts");
        int alive = 0, runs = 0;
        for (int n = 0; counts >> n; runs++) alive = std::max(alive, n);
        EXPECT_LE(alive, workers) << "runs alive at once";
        if (c.fail != nullptr) {
            EXPECT_GE(alive, 2) << "runs side by side: each stand-in stays a while";
        }
        // The failed take's runs before it, and at most a run for each one
        // alive with it; none of the rest of the batch.
        int before = 2 * (c.lesson * gDemoLessons[0].count + c.sentence);
        if (c.fail != nullptr) {
            EXPECT_LE(runs, before + 2 * workers) << "runs started after the failure";
        }
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
