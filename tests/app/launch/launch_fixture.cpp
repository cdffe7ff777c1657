#include "tests/app/launch/launch_fixture.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <sched.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

LaunchEtc LaunchEtc_Base() {
    return {
        "root:x:0:0:root:/root:/bin/sh\n"
        "qivu:x:4000:4000::/nonexistent:/bin/sh\n"
        "qivv:x:4001:4001::/nonexistent:/bin/sh\n"
        "qivn:x:4002:4002::/nonexistent:/bin/sh\n",
        "root:x:0:\n"
        "nogroup:x:65534:\n"
        "qivu:x:4000:\n"
        "qivv:x:4001:qivn\n"
        "qivn:x:4002:\n",
        "passwd: files\n"
        "group: files\n"
        "shadow: files\n",
    };
}

bool LaunchFixture_Folder(std::string* root) {
    char name[] = "/tmp/qlwXXXXXX";
    if (mkdtemp(name) == nullptr || chmod(name, 0755) != 0) return false;
    *root = name;
    return true;
}

static int LaunchFixture_RemoveOne(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path) == 0 ? 0 : -1;
}

void LaunchFixture_Remove(const std::string& root) {
    nftw(root.c_str(), LaunchFixture_RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

static bool LaunchFixture_Write(const std::string& path, const std::string& text) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = write(fd, text.data(), text.size()) == (ssize_t)text.size();
    return close(fd) == 0 && written;
}

// The test's own /etc, written into `root`/etc.
static bool LaunchFixture_Etc(const std::string& root, const LaunchEtc& etc) {
    std::string dir = root + "/etc";
    if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    unlink((dir + "/nsswitch.conf").c_str());
    return LaunchFixture_Write(dir + "/passwd", etc.passwd) && LaunchFixture_Write(dir + "/group", etc.group) &&
           (etc.nsswitch.empty() || LaunchFixture_Write(dir + "/nsswitch.conf", etc.nsswitch));
}

// The child's side: the namespace, the bind, the user, the job; its end as
// one letter (r, s, f) and the text.
static std::string LaunchFixture_ChildRun(const std::string& root, uid_t uid, gid_t gid,
                                          const std::function<std::string()>& job) {
    if (unshare(CLONE_NEWNS) != 0) return std::string("sunshare(CLONE_NEWNS): ") + strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("smount of / private: ") + strerror(errno);
    if (mount((root + "/etc").c_str(), "/etc", nullptr, MS_BIND, nullptr) != 0)
        return std::string("sbind of the test's /etc: ") + strerror(errno);
    if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0)
        return std::string("fbecoming uid ") + std::to_string(uid) + ": " + strerror(errno);
    return "r" + job();
}

LaunchChildEnd LaunchFixture_Child(const std::string& root, const LaunchEtc& etc, uid_t uid, gid_t gid,
                                   const std::function<std::string()>& job, std::string* out) {
    if (!LaunchFixture_Etc(root, etc)) {
        *out = "could not write the test's /etc in " + root;
        return kLaunchChild_Failed;
    }
    int pipes[2];
    if (pipe2(pipes, O_CLOEXEC) != 0) {
        *out = std::string("pipe: ") + strerror(errno);
        return kLaunchChild_Failed;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(pipes[0]);
        std::string said = LaunchFixture_ChildRun(root, uid, gid, job);
        _exit(write(pipes[1], said.data(), said.size()) == (ssize_t)said.size() ? 0 : 1);
    }
    close(pipes[1]);
    std::string said;
    char buf[4096];
    ssize_t got;
    while ((got = read(pipes[0], buf, sizeof buf)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) said.append(buf, (size_t)got);
    }
    close(pipes[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        said.empty()) {
        *out = "the child ended without its answer (status " + std::to_string(status) + "): " + said;
        return kLaunchChild_Failed;
    }
    *out = said.substr(1);
    return said[0] == 'r' ? kLaunchChild_Ran : said[0] == 's' ? kLaunchChild_Skipped : kLaunchChild_Failed;
}

int LaunchFixture_Fds() {
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) return -1;
    int count = 0;
    while (readdir(dir) != nullptr) count++;
    closedir(dir);
    // ".", ".." and the listing's own descriptor.
    return count - 3;
}
