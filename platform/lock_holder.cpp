#include "platform/lock_holder.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The name of a file's locks as the kernel writes it: "MAJOR:MINOR:INODE"
// (the device in hex).
typedef char LockHolderKey[64];

int PlatPid_Open(pid_t pid) { return (int)syscall(SYS_pidfd_open, pid, 0); }

bool PlatPid_Ended(int pidfd) {
    struct pollfd look = {pidfd, POLLIN, 0};
    return poll(&look, 1, 0) != 0;
}

// The first bytes of a file of /proc, as many as `text` holds less one,
// ended by a zero; false when it cannot be read.
static bool LockHolder_Read(const char* path, char* text, size_t size) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    size_t got = 0;
    ssize_t part = 0;
    while (got < size - 1 && (part = read(fd, text + got, size - 1 - got)) > 0) got += (size_t)part;
    close(fd);
    text[got] = 0;
    return part >= 0;
}

// The device of the mount `mount` as /proc/self/mountinfo gives it: the
// file system's own, which the kernel names its locks by (a stat may give
// another, as a subvolume's).
static bool LockHolder_MountDevice(int mount, unsigned* major, unsigned* minor) {
    FILE* mounts = std::fopen("/proc/self/mountinfo", "re");
    if (mounts == nullptr) return false;
    char* line = nullptr;
    size_t room = 0;
    bool found = false;
    while (!found && getline(&line, &room, mounts) > 0) {
        int id = 0;
        found = std::sscanf(line, "%d %*d %u:%u", &id, major, minor) == 3 && id == mount;
    }
    std::free(line);
    std::fclose(mounts);
    return found;
}

// The key of the file open as `fd`: its mount and inode from its own
// fdinfo, the mount's device from the mount table; else from its fstat.
static bool LockHolder_Key(int fd, LockHolderKey key) {
    char path[48], text[512];
    std::snprintf(path, sizeof path, "/proc/self/fdinfo/%d", fd);
    const char *mountLine = nullptr, *inodeLine = nullptr;
    if (LockHolder_Read(path, text, sizeof text)) {
        mountLine = std::strstr(text, "mnt_id:");
        inodeLine = std::strstr(text, "\nino:");
    }
    int mount = 0;
    unsigned long inode = 0;
    unsigned major = 0, minor = 0;
    if (mountLine != nullptr && inodeLine != nullptr && std::sscanf(mountLine + 7, "%d", &mount) == 1 &&
        std::sscanf(inodeLine + 5, "%lu", &inode) == 1 && LockHolder_MountDevice(mount, &major, &minor)) {
        std::snprintf(key, sizeof(LockHolderKey), "%02x:%02x:%lu", major, minor, inode);
        return true;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    std::snprintf(key, sizeof(LockHolderKey), "%02x:%02x:%lu", major(st.st_dev), minor(st.st_dev),
                  (unsigned long)st.st_ino);
    return true;
}

// Whether a lock's line (of /proc/locks, or of an fdinfo after "lock:")
// is one of `kind` on the file `key`, with *pid the process it names. A
// record lock is refused by an open file's lock too. A waiter's line
// ("-> FLOCK ...") holds nothing.
static bool LockHolder_Line(const char* line, PlatLockKind kind, const char* key, pid_t* pid) {
    char name[16], where[64];
    int named = 0;
    if (std::sscanf(line, "%*s %15s %*s %*s %d %63s", name, &named, where) != 3 || std::strcmp(where, key) != 0)
        return false;
    const bool kindOf = kind == PLAT_LOCK_KIND_FLOCK
                            ? std::strcmp(name, "FLOCK") == 0
                            : std::strcmp(name, "POSIX") == 0 || std::strcmp(name, "OFDLCK") == 0;
    if (kindOf) *pid = named;
    return kindOf;
}

// The process a flock on `key` names in the kernel's list of locks; false
// when the list shows none (the lock free, or its taker in a pid namespace
// this process cannot see, whose locks the list leaves out).
static bool LockHolder_FlockTaker(const char* key, pid_t* pid) {
    FILE* locks = std::fopen("/proc/locks", "re");
    if (locks == nullptr) return false;
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, locks) != nullptr) found = LockHolder_Line(line, PLAT_LOCK_KIND_FLOCK, key, pid);
    std::fclose(locks);
    return found;
}

// The process the lock on `fd` names now (0: none this process can name,
// -1: an open file's lock); false when the lock shows as free. A record
// lock is asked of the kernel by F_GETLK, a flock read from its list.
static bool LockHolder_Named(int fd, PlatLockKind kind, const char* key, pid_t* pid) {
    *pid = 0;
    if (kind == PLAT_LOCK_KIND_FLOCK) return LockHolder_FlockTaker(key, pid);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK) return false;
    *pid = lock.l_pid;
    return true;
}

bool PlatPid_Owner(pid_t pid, uid_t* uid) {
    char path[32], text[2048];
    std::snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    if (!LockHolder_Read(path, text, sizeof text)) return false;
    const char* line = std::strstr(text, "\nUid:");
    unsigned long real = 0, effective = 0;
    if (line == nullptr || std::sscanf(line + 5, "%lu %lu", &real, &effective) != 2) return false;
    *uid = (uid_t)effective;
    return true;
}

// Whether the fdinfo at `path` lists a lock of `kind` on `key` among the
// locks taken through its descriptor.
static bool LockHolder_Listed(const char* path, PlatLockKind kind, const char* key) {
    char text[4096];
    if (!LockHolder_Read(path, text, sizeof text)) return false;
    pid_t named = 0;
    for (char* line = text; line != nullptr && *line != 0;) {
        char* end = std::strchr(line, '\n');
        if (end != nullptr) *end = 0;
        if (std::strncmp(line, "lock:", 5) == 0 && LockHolder_Line(line + 5, kind, key, &named)) return true;
        line = end != nullptr ? end + 1 : nullptr;
    }
    return false;
}

bool PlatPid_AnyFd(pid_t pid, bool (*test)(const char* fdinfo, const void* what), const void* what) {
    char path[48];
    std::snprintf(path, sizeof path, "/proc/%d/fd", (int)pid);
    DIR* fds = opendir(path);
    if (fds == nullptr) return false;
    bool found = false;
    for (const struct dirent* fd = readdir(fds); fd != nullptr && !found; fd = readdir(fds)) {
        if (fd->d_name[0] == '.') continue;
        char info[320];
        std::snprintf(info, sizeof info, "/proc/%d/fdinfo/%s", (int)pid, fd->d_name);
        found = test(info, what);
    }
    closedir(fds);
    return found;
}

// The lock a holder is looked for by: its kind and key.
struct LockHolderWant {
    PlatLockKind kind;
    const char* key;
};

static bool LockHolder_ListedBy(const char* fdinfo, const void* what) {
    const LockHolderWant* want = (const LockHolderWant*)what;
    return LockHolder_Listed(fdinfo, want->kind, want->key);
}

// Whether one of the descriptors of process pid holds the lock of `kind`
// on `key`, by their fdinfo alone.
static bool LockHolder_Holds(pid_t pid, PlatLockKind kind, const char* key) {
    const LockHolderWant want = {kind, key};
    return PlatPid_AnyFd(pid, LockHolder_ListedBy, &want);
}

// Whether process pid, opened as `pidfd`, is the user's and holds the lock,
// found alive after the look: what was read was that process's.
static bool LockHolder_Mine(pid_t pid, int pidfd, PlatLockKind kind, const char* key) {
    uid_t uid = 0;
    return PlatPid_Owner(pid, &uid) && uid == geteuid() && LockHolder_Holds(pid, kind, key) && !PlatPid_Ended(pidfd);
}

pid_t PlatPid_Find(bool (*is)(pid_t pid, void* what), void* what) {
    DIR* processes = opendir("/proc");
    if (processes == nullptr) return 0;
    pid_t found = 0;
    for (const struct dirent* entry = readdir(processes); entry != nullptr && found == 0; entry = readdir(processes)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (*end == 0 && pid > 0 && pid != getpid() && is((pid_t)pid, what)) found = (pid_t)pid;
    }
    closedir(processes);
    return found;
}

// The keeper a lock is looked for by, and the descriptor of the one found.
struct LockHolderKeep {
    PlatLockKind kind;
    const char* key;
    pid_t skip;
    int pidfd;
};

static bool LockHolder_Keeps(pid_t pid, void* what) {
    LockHolderKeep* keep = (LockHolderKeep*)what;
    if (pid == keep->skip) return false;
    const int fd = PlatPid_Open(pid);
    if (fd < 0) return false;
    if (LockHolder_Mine(pid, fd, keep->kind, keep->key)) {
        keep->pidfd = fd;
        return true;
    }
    close(fd);
    return false;
}

// A process of the user's, other than this one and `skip`, that holds the
// lock: its id, with *pidfd its descriptor; 0 when there is none.
static pid_t LockHolder_Keeper(PlatLockKind kind, const char* key, pid_t skip, int* pidfd) {
    LockHolderKeep keep = {kind, key, skip, -1};
    const pid_t found = PlatPid_Find(LockHolder_Keeps, &keep);
    if (found != 0) *pidfd = keep.pidfd;
    return found;
}

static void LockHolder_Close(int* fd) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
}

PlatLockHolder PlatLockHolder_Find(int fd, PlatLockKind kind) {
    PlatLockHolder holder = {PLAT_LOCK_FOUND_NONE, 0, 0, -1};
    LockHolderKey key;
    pid_t named = 0;
    const bool listed = LockHolder_Key(fd, key) && LockHolder_Named(fd, kind, key, &named);
    // A record lock that shows as free is free; a flock unlisted may be a
    // taker's this process cannot see, held on by one it can.
    if (!listed && kind == PLAT_LOCK_KIND_RECORD) return holder;
    int namedFd = named > 0 ? PlatPid_Open(named) : -1;
    uid_t owner = 0;
    const bool owned = namedFd >= 0 && PlatPid_Owner(named, &owner);
    // A process of the user's the lock names holds it only when its
    // descriptors hold that lock: a record lock's taker may have ended
    // while a child sharing its descriptors keeps it, a flock's may have
    // handed its descriptor on, its id since another process's. Another
    // user's, whose descriptors this one may not look at, holds a record
    // lock it is named by (the kernel's word).
    const bool foreignRecord = kind == PLAT_LOCK_KIND_RECORD && owner != geteuid();
    const bool holds = owned && (foreignRecord || LockHolder_Holds(named, kind, key)) && !PlatPid_Ended(namedFd);
    int keeperFd = -1;
    const pid_t keeper = holds ? 0 : LockHolder_Keeper(kind, key, named, &keeperFd);
    pid_t again = 0;
    const bool still = LockHolder_Named(fd, kind, key, &again) == listed && again == named;
    const bool alive = namedFd >= 0 && !PlatPid_Ended(namedFd);
    holder.pid = named;
    holder.uid = owner;
    // A keeper is found holding it before the lock was looked at again and
    // after: one that took it between two looks that found it free, and let
    // it go, keeps nothing.
    if (!still || (keeper != 0 && !LockHolder_Mine(keeper, keeperFd, kind, key))) {
        holder.found = PLAT_LOCK_FOUND_NONE;
    } else if (holds && owner == geteuid()) {
        holder.found = PLAT_LOCK_FOUND_MINE;
        holder.pidfd = namedFd;
        namedFd = -1;
    } else if (holds) {
        holder.found = PLAT_LOCK_FOUND_FOREIGN;
    } else if (keeper != 0) {
        holder.found = PLAT_LOCK_FOUND_KEPT;
        holder.pid = keeper;
        holder.pidfd = keeperFd;
        keeperFd = -1;
    } else if (owned && alive && owner != geteuid()) {
        holder.found = PLAT_LOCK_FOUND_NAMED;
    } else {
        holder.found = PLAT_LOCK_FOUND_UNNAMED;
    }
    LockHolder_Close(&namedFd);
    LockHolder_Close(&keeperFd);
    return holder;
}
