#include "app/launch/launch_lease.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/launch/launch_copy.h"
#include "platform/lock_holder.h"

// The file systems whose leases see only this machine's opens, while other
// machines (or a server process) may hold the file too.
static const struct {
    unsigned long magic;
    const char* name;
} kLaunchLease_Network[] = {
    {NFS_SUPER_MAGIC, "nfs"},   {SMB_SUPER_MAGIC, "smb"},   {CIFS_SUPER_MAGIC, "cifs"}, {SMB2_SUPER_MAGIC, "smb2"},
    {V9FS_MAGIC, "9p"},         {CEPH_SUPER_MAGIC, "ceph"}, {AFS_SUPER_MAGIC, "afs"}, {AFS_FS_MAGIC, "afs"},
    {CODA_SUPER_MAGIC, "coda"}, {NCP_SUPER_MAGIC, "ncp"},   {FUSE_SUPER_MAGIC, "fuse"}, {0x7461636f, "ocfs2"},
    {0x01161970, "gfs2"},
};

// More than any fdinfo of a file the set-up asks of holds.
static const size_t kLaunchLease_Info = 1 << 16;

static struct sigaction gLaunchLeaseSigio;

void LaunchLease_Begin() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGIO, &ignore, &gLaunchLeaseSigio);
}

void LaunchLease_End() { sigaction(SIGIO, &gLaunchLeaseSigio, nullptr); }

// The network file system the file open as `fd` lies on, nullptr for
// another.
static const char* LaunchLease_Remote(int fd) {
    struct statfs fs;
    if (fstatfs(fd, &fs) != 0) return nullptr;
    for (const auto& network : kLaunchLease_Network)
        if ((unsigned long)fs.f_type == network.magic) return network.name;
    return nullptr;
}

LaunchLeaseAnswer LaunchLease_Ask(int fd, std::string* why) {
    const char* remote = LaunchLease_Remote(fd);
    if (remote != nullptr) {
        *why = std::string("a network file system, ") + remote + ", whose leases see only this machine";
        return kLaunchLease_Silent;
    }
    if (fcntl(fd, F_SETLEASE, F_WRLCK) != 0) {
        if (errno == EAGAIN) return kLaunchLease_Held;
        if (errno != EINVAL) return kLaunchLease_Fault;
        *why = "leases are switched off, or its file system keeps none";
        return kLaunchLease_Silent;
    }
    if (fcntl(fd, F_SETLEASE, F_UNLCK) != 0) return kLaunchLease_Fault;
    return kLaunchLease_Free;
}

// An open file's place as its fdinfo gives it: its mount, its inode and
// the flags it was opened with.
struct LaunchLeaseOpen {
    long mount;
    unsigned long inode;
    long flags;
};

// The fdinfo at `path` read into *open; false when it cannot be read.
static bool LaunchLease_Info(const char* path, LaunchLeaseOpen* open) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    std::string text;
    bool read = fd >= 0 && LaunchCopy_Read(fd, &text, kLaunchLease_Info);
    if (fd >= 0) close(fd);
    const char* flags = read ? std::strstr(text.c_str(), "flags:") : nullptr;
    const char* mount = read ? std::strstr(text.c_str(), "mnt_id:") : nullptr;
    const char* inode = read ? std::strstr(text.c_str(), "\nino:") : nullptr;
    return flags != nullptr && mount != nullptr && inode != nullptr && std::sscanf(flags + 6, "%lo", &open->flags) == 1 &&
           std::sscanf(mount + 7, "%ld", &open->mount) == 1 && std::sscanf(inode + 5, "%lu", &open->inode) == 1;
}

// Whether one of the descriptors of process pid is opened for writing on
// the file at `file`.
static bool LaunchLease_WritesBy(pid_t pid, const LaunchLeaseOpen& file) {
    char path[48];
    std::snprintf(path, sizeof path, "/proc/%d/fdinfo", (int)pid);
    DIR* fds = opendir(path);
    if (fds == nullptr) return false;
    bool writes = false;
    for (const struct dirent* fd = readdir(fds); fd != nullptr && !writes; fd = readdir(fds)) {
        if (fd->d_name[0] == '.') continue;
        char info[320];
        std::snprintf(info, sizeof info, "/proc/%d/fdinfo/%s", (int)pid, fd->d_name);
        LaunchLeaseOpen open;
        writes = LaunchLease_Info(info, &open) && open.mount == file.mount && open.inode == file.inode &&
                 (open.flags & O_ACCMODE) != O_RDONLY;
    }
    closedir(fds);
    return writes;
}

// Whether process pid maps the file (looked at: `st`) shared and writable.
static bool LaunchLease_MapsBy(pid_t pid, const struct stat& st) {
    char path[48];
    std::snprintf(path, sizeof path, "/proc/%d/maps", (int)pid);
    FILE* maps = std::fopen(path, "re");
    if (maps == nullptr) return false;
    char* line = nullptr;
    size_t room = 0;
    bool mapped = false;
    while (!mapped && getline(&line, &room, maps) > 0) {
        char perms[8];
        unsigned major = 0, minor = 0;
        unsigned long inode = 0;
        mapped = std::sscanf(line, "%*s %7s %*s %x:%x %lu", perms, &major, &minor, &inode) == 4 && perms[1] == 'w' &&
                perms[3] == 's' && major == major(st.st_dev) && minor == minor(st.st_dev) && inode == st.st_ino;
    }
    std::free(line);
    std::fclose(maps);
    return mapped;
}

// The command of process pid, as /proc gives it.
static std::string LaunchLease_Command(pid_t pid) {
    char path[48];
    std::snprintf(path, sizeof path, "/proc/%d/comm", (int)pid);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    std::string name;
    if (fd >= 0 && !LaunchCopy_Read(fd, &name, 64)) name.clear();
    if (fd >= 0) close(fd);
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

pid_t LaunchLease_Writer(int fd, std::string* name) {
    char self[48];
    std::snprintf(self, sizeof self, "/proc/self/fdinfo/%d", fd);
    LaunchLeaseOpen file;
    struct stat st;
    if (!LaunchLease_Info(self, &file) || fstat(fd, &st) != 0) return 0;
    DIR* processes = opendir("/proc");
    if (processes == nullptr) return 0;
    pid_t found = 0;
    for (const struct dirent* entry = readdir(processes); entry != nullptr && found == 0; entry = readdir(processes)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        uid_t owner = 0;
        if (*end != 0 || pid <= 0 || pid == getpid() || !PlatPid_Owner((pid_t)pid, &owner) || owner != geteuid())
            continue;
        if (LaunchLease_WritesBy((pid_t)pid, file) || LaunchLease_MapsBy((pid_t)pid, st)) found = (pid_t)pid;
    }
    closedir(processes);
    if (found != 0) *name = LaunchLease_Command(found);
    return found;
}
