#include "app/launch/launch_lease.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// Whether the open file whose fdinfo is at `fdinfo` is opened for writing
// on the file `what` (a LaunchLeaseOpen).
static bool LaunchLease_Writes(const char* fdinfo, const void* what) {
    const LaunchLeaseOpen* file = (const LaunchLeaseOpen*)what;
    LaunchLeaseOpen open;
    return LaunchLease_Info(fdinfo, &open) && open.mount == file->mount && open.inode == file->inode &&
           (open.flags & O_ACCMODE) != O_RDONLY;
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

// The file a writer is looked for by: its place as fdinfo gives it, and
// its look.
struct LaunchLeaseFile {
    LaunchLeaseOpen open;
    struct stat st;
};

// Whether process pid is the user's and writes the file `what`.
static bool LaunchLease_WritesIt(pid_t pid, void* what) {
    const LaunchLeaseFile* file = (const LaunchLeaseFile*)what;
    uid_t owner = 0;
    return PlatPid_Owner(pid, &owner) && owner == geteuid() &&
           (PlatPid_AnyFd(pid, LaunchLease_Writes, &file->open) || LaunchLease_MapsBy(pid, file->st));
}

pid_t LaunchLease_Writer(int fd, std::string* name) {
    char self[48];
    std::snprintf(self, sizeof self, "/proc/self/fdinfo/%d", fd);
    LaunchLeaseFile file;
    if (!LaunchLease_Info(self, &file.open) || fstat(fd, &file.st) != 0) return 0;
    const pid_t found = PlatPid_Find(LaunchLease_WritesIt, &file);
    if (found != 0) *name = LaunchLease_Command(found);
    return found;
}
