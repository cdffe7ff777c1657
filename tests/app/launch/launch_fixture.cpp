#include "tests/app/launch/launch_fixture.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sched.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "app/launch/launch_build.h"
#include "app/launch/launch_refresh.h"
#include "app/launch/launch_scan.h"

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

bool LaunchFixture_Write(const std::string& path, const std::string& text) {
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

// The namespace of a child: its mounts its own, the test's /etc bound over
// the machine's, and with `privateTmp` an empty /tmp of its own with
// `root` (a folder right in /tmp) bound back into it. "" once made, else
// the fault.
static std::string LaunchFixture_Namespace(const std::string& root, bool privateTmp) {
    if (unshare(CLONE_NEWNS) != 0) return std::string("unshare(CLONE_NEWNS): ") + strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mount of / private: ") + strerror(errno);
    if (mount((root + "/etc").c_str(), "/etc", nullptr, MS_BIND, nullptr) != 0)
        return std::string("bind of the test's /etc: ") + strerror(errno);
    if (!privateTmp) return "";
    // The test's folder is held by a descriptor while the new /tmp covers
    // it, then bound back at its own path.
    int held = open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (held < 0) return std::string("open of the test's folder: ") + strerror(errno);
    std::string fault;
    if (mount("qivtmp", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777,size=64m") != 0)
        fault = std::string("tmpfs on /tmp: ") + strerror(errno);
    else if (mkdir(root.c_str(), 0755) != 0)
        fault = std::string("the test's folder in the new /tmp: ") + strerror(errno);
    else if (mount(("/proc/self/fd/" + std::to_string(held)).c_str(), root.c_str(), nullptr, MS_BIND | MS_REC,
                   nullptr) != 0)
        fault = std::string("bind of the test's folder: ") + strerror(errno);
    close(held);
    return fault;
}

bool LaunchFixture_Become(uid_t uid, gid_t gid) {
    return setgroups(0, nullptr) == 0 && setresgid(gid, gid, gid) == 0 && setresuid(uid, uid, uid) == 0;
}

// Runs `job` in a forked child; its end as a letter (r, s, f) and its text,
// or "f..." when it gave none.
static std::string LaunchFixture_Fork(const std::function<std::string()>& job) {
    int pipes[2];
    if (pipe2(pipes, O_CLOEXEC) != 0) return std::string("fpipe: ") + strerror(errno);
    pid_t pid = fork();
    if (pid == 0) {
        close(pipes[0]);
        std::string said = job();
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
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.empty())
        return "fthe child ended without its answer (status " + std::to_string(status) + "): " + said;
    return said;
}

static LaunchChildEnd LaunchFixture_End(const std::string& said, std::string* out) {
    *out = said.substr(1);
    return said[0] == 'r' ? kLaunchChild_Ran : said[0] == 's' ? kLaunchChild_Skipped : kLaunchChild_Failed;
}

LaunchChildEnd LaunchFixture_Child(const std::string& root, const LaunchEtc& etc, uid_t uid, gid_t gid,
                                   const std::function<std::string()>& job, std::string* out) {
    if (!LaunchFixture_Etc(root, etc)) {
        *out = "could not write the test's /etc in " + root;
        return kLaunchChild_Failed;
    }
    return LaunchFixture_End(LaunchFixture_Fork([&] {
                                 std::string fault = LaunchFixture_Namespace(root, false);
                                 if (!fault.empty()) return "s" + fault;
                                 if (!LaunchFixture_Become(uid, gid))
                                     return "fbecoming uid " + std::to_string(uid) + ": " + strerror(errno);
                                 return "r" + job();
                             }),
                             out);
}

LaunchChildEnd LaunchFixture_Private(const std::string& root, const LaunchEtc& etc,
                                     const std::function<std::string(const LaunchAsUser& asUser)>& job,
                                     std::string* out) {
    if (!LaunchFixture_Etc(root, etc)) {
        *out = "could not write the test's /etc in " + root;
        return kLaunchChild_Failed;
    }
    const LaunchAsUser asUser = [](uid_t uid, gid_t gid, const std::function<std::string()>& part) {
        std::string said = LaunchFixture_Fork([&] {
            if (!LaunchFixture_Become(uid, gid)) return "fbecoming uid " + std::to_string(uid) + ": " + strerror(errno);
            return "r" + part();
        });
        return said[0] == 'r' ? said.substr(1) : "failed: " + said.substr(1);
    };
    return LaunchFixture_End(LaunchFixture_Fork([&] {
                                 std::string fault = LaunchFixture_Namespace(root, true);
                                 return fault.empty() ? "r" + job(asUser) : "s" + fault;
                             }),
                             out);
}

// The ACL's entries as the kernel keeps them in its extended attribute
// (little-endian): a version, then tag, perms and id of each, by tag.
static void LaunchFixture_AclEntry(std::string* bytes, unsigned tag, unsigned perms, uint32_t id) {
    const unsigned char entry[8] = {(unsigned char)tag, (unsigned char)(tag >> 8), (unsigned char)perms, 0,
                                    (unsigned char)id, (unsigned char)(id >> 8), (unsigned char)(id >> 16),
                                    (unsigned char)(id >> 24)};
    bytes->append((const char*)entry, sizeof entry);
}

bool LaunchFixture_Acl(const std::string& path, bool defaults, uid_t named, unsigned perms) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return false;
    const uint32_t none = 0xffffffffu;
    std::string bytes("\x02\x00\x00\x00", 4);
    LaunchFixture_AclEntry(&bytes, 0x01, (st.st_mode >> 6) & 7, none);  // the owner
    LaunchFixture_AclEntry(&bytes, 0x02, perms, named);                  // the named user
    LaunchFixture_AclEntry(&bytes, 0x04, (st.st_mode >> 3) & 7, none);  // the group
    LaunchFixture_AclEntry(&bytes, 0x10, 7, none);                      // the mask
    LaunchFixture_AclEntry(&bytes, 0x20, st.st_mode & 7, none);         // others
    const char* name = defaults ? "system.posix_acl_default" : "system.posix_acl_access";
    return setxattr(path.c_str(), name, bytes.data(), bytes.size(), 0) == 0;
}

int LaunchFixture_AclOf(const std::string& path, uid_t named) {
    unsigned char bytes[512];
    ssize_t size = getxattr(path.c_str(), "system.posix_acl_access", bytes, sizeof bytes);
    int perms = -1, mask = 7;
    for (ssize_t at = 4; size > 0 && at + 8 <= size; at += 8) {
        const unsigned tag = bytes[at] | (bytes[at + 1] << 8);
        const uint32_t id = bytes[at + 4] | (bytes[at + 5] << 8) | (bytes[at + 6] << 16) | ((uint32_t)bytes[at + 7] << 24);
        if (tag == 0x02 && id == named) perms = bytes[at + 2];
        if (tag == 0x10) mask = bytes[at + 2];
    }
    return perms < 0 ? -1 : perms & mask;
}

std::string LaunchFixture_Sum(const std::string& path) {
    const std::string command = "cd '" + path +
                                "' 2>/dev/null && { find . -printf '%p %y %m %U %G %l\\n' | LC_ALL=C sort; "
                                "find . -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum; } | sha256sum";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "(no sum)";
    char line[128] = {};
    std::string sum = std::fgets(line, sizeof line, pipe) != nullptr ? std::string(line, 64) : "(no sum)";
    return pclose(pipe) == 0 ? sum : "(no sum of " + path + ")";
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

std::string LaunchFixture_Read(const std::string& path) {
    std::string text;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return "(none)";
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
    return text;
}

bool LaunchBuildTree::Make(const std::string& below) {
    if (!LaunchFixture_Folder(&root)) return false;
    build = root + "/" + below + "b";
    data = root + "/data";
    if (!below.empty() && mkdir((root + "/" + below).c_str(), 0755) != 0) return false;
    for (const char* folder : {"", "/program", "/program/Module", "/data", "/data/demo", "/data/demo/pristine",
                               "/data/demo/pristine/User", "/data/demo/pristine/Sentence"})
        if (mkdir((build + folder).c_str(), 0755) != 0) return false;
    if (mkdir(data.c_str(), 0755) != 0) return false;
    dataFd = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return dataFd >= 0 && LaunchFixture_Write(build + "/program_files.txt", "Qiv\nModule/Font.fnt\n") &&
           LaunchFixture_Write(build + "/program/Qiv", "the program") && chmod((build + "/program/Qiv").c_str(), 0755) == 0 &&
           LaunchFixture_Write(build + "/program/Module/Font.fnt", "a font") &&
           LaunchFixture_Write(build + "/data/demo/pristine/User/QivUse00.dat", "the demo user") &&
           LaunchFixture_Write(build + "/data/demo/pristine/Sentence/Daily01.vub", "a demo library");
}

// What the pass says before its copying, which these tests do not look at.
static void LaunchBuildTree_Say(const std::string&) {}

bool LaunchBuildTree::Refresh(std::string* refusal) {
    LaunchBuild tree;
    if (!LaunchBuild_Open(build.c_str(), &tree, refusal)) return false;
    // The set-up's pass first, as a start makes it, but for its whole
    // making once (the launcher's own tests try that).
    LaunchFree free;
    std::vector<std::string> said;
    bool done = LaunchScan_Check(dataFd, data, refusal) &&
                LaunchNarrow_Run(dataFd, data, tree.own, false, LaunchBuildTree_Say, &free, &said, refusal) &&
                LaunchRefresh_Run(tree, dataFd, data, free, refusal);
    LaunchFree_Close(&free);
    close(tree.dir);
    close(tree.program);
    close(tree.pristine);
    return done;
}

LaunchBuildTree::~LaunchBuildTree() {
    if (dataFd >= 0) close(dataFd);
    if (!root.empty()) LaunchFixture_Remove(root);
}

int LaunchFixture_SetUp(const std::string& build, const std::string& xdg, const std::function<void()>& child,
                        std::string* said) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return -1;
    std::fflush(nullptr);
    pid_t start = fork();
    if (start == 0) {
        // A group of its own, for the end of all it started if it hangs.
        setpgid(0, 0);
        if (dup2(out[1], 1) != 1 || dup2(out[1], 2) != 2) _exit(125);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("QIV_RUN_SETUP_ONLY", "1", 1);
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        setenv("HOME", xdg.c_str(), 1);
        if (child) child();
        execl(QIV_LAUNCH_PATH, "qiv_launch", build.c_str(), (char*)nullptr);
        _exit(126);
    }
    close(out[1]);
    const time_t until = time(nullptr) + 60;
    bool ended = false;
    char part[256];
    while (start > 0) {
        struct pollfd ready = {out[0], POLLIN, 0};
        const int polled = poll(&ready, 1, 1000);
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0 && time(nullptr) < until) continue;
        if (polled <= 0) break;
        const ssize_t got = read(out[0], part, sizeof part);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ended = got == 0;
            break;
        }
        said->append(part, (size_t)got);
    }
    close(out[0]);
    if (start < 0) return -1;
    if (!ended) kill(-start, SIGKILL);
    int status = 0;
    if (waitpid(start, &status, 0) != start || !ended || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void LaunchFixture_Preload(const char* shim) {
    setenv("LD_PRELOAD", shim, 1);
    const char* asan = getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
}
