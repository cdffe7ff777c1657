#include "app/launch/launch_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/launch/launch_entry.h"
#include "app/launch/launch_quote.h"

static const char kLaunchLock_Setup[] = ".run.lock";
static const char kLaunchLock_Program[] = "Qiv.lock";

// How long a start waits for another run's set-up, in seconds.
static const int kLaunchLock_Wait = 60;

// What a look at a lock's holder found.
// Kept: a process of the user's keeps a lock its taker handed on.
enum LaunchHolder { kLaunchHolder_None, kLaunchHolder_Mine, kLaunchHolder_Kept, kLaunchHolder_Refused };

bool LaunchLock_Dots(int data, const std::string& shown, std::string* refusal) {
    static const struct {
        const char* name;
        bool lock;  // made the user's alone
    } kDots[] = {{kLaunchLock_Setup, true},
                 {".copied-once", false},
                 {kLaunchLock_Program, true},
                 {".run.xauth", false},
                 {".run.xvfb.log", false}};
    for (const auto& dot : kDots) {
        const char* name = dot.name;
        struct stat st;
        int look = LaunchEntry_Look(data, name, &st);
        if (look < 0) {
            if (errno == ENOENT) continue;
            *refusal = "could not look at " + LaunchQuote_Name(shown + "/" + name) + " (" + std::strerror(errno) + ")";
            return false;
        }
        if (!S_ISREG(st.st_mode))
            *refusal = LaunchQuote_Name(shown + "/" + name) + " is a " + LaunchEntry_Kind(st) +
                       ", not a file run.sh made: remove it";
        else if (st.st_uid != geteuid())
            *refusal = LaunchEntry_Owner(shown, name, st, data);
        else if (st.st_nlink != 1)
            *refusal = LaunchQuote_Name(shown + "/" + name) + " has " + std::to_string(st.st_nlink) +
                       " names, not a file run.sh made: remove it";
        else if (dot.lock && (st.st_mode & 07777) != 0600) {
            // Through the descriptor looked at, never by its name again.
            if (chmod(LaunchEntry_Link(look).c_str(), 0600) != 0)
                *refusal = "could not make " + LaunchQuote_Name(shown + "/" + name) +
                           " yours alone (chmod 600: " + std::strerror(errno) + ")";
        }
        close(look);
        if (!refusal->empty()) return false;
    }
    return true;
}

// The owner of process `pid`, or false when it is gone.
static bool LaunchLock_Owner(pid_t pid, uid_t* uid) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d", (int)pid);
    struct stat st;
    if (stat(path, &st) != 0) return false;
    *uid = st.st_uid;
    return true;
}

// Whether the descriptor `fd` of process `pid` holds a lock: its fdinfo
// lists the locks taken through its open file description alone.
static bool LaunchLock_Holds(pid_t pid, const char* fd) {
    char path[320];
    std::snprintf(path, sizeof path, "/proc/%d/fdinfo/%s", (int)pid, fd);
    FILE* info = std::fopen(path, "re");
    if (info == nullptr) return false;
    char line[256];
    bool holds = false;
    while (!holds && std::fgets(line, sizeof line, info) != nullptr) holds = std::strncmp(line, "lock:", 5) == 0;
    std::fclose(info);
    return holds;
}

// Whether process `pid` holds a lock on the file `lock` (dev, inode)
// through one of its descriptors, which only the user's own processes let
// the user look at.
static bool LaunchLock_Opens(pid_t pid, const struct stat& lock) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/fd", (int)pid);
    DIR* fds = opendir(path);
    if (fds == nullptr) return false;
    bool opens = false;
    while (const struct dirent* fd = readdir(fds)) {
        struct stat st;
        if (fd->d_name[0] != '.' && fstatat(dirfd(fds), fd->d_name, &st, 0) == 0 && st.st_dev == lock.st_dev &&
            st.st_ino == lock.st_ino && LaunchLock_Holds(pid, fd->d_name)) {
            opens = true;
            break;
        }
    }
    closedir(fds);
    return opens;
}

// A process of the user's other than this one that holds a lock on the
// file `lock`, or 0: the holder of a lock whose taker handed it on (a
// program started by a set-up that ended holds the set-up's lock).
static pid_t LaunchLock_Keeper(const struct stat& lock) {
    DIR* processes = opendir("/proc");
    if (processes == nullptr) return 0;
    pid_t found = 0;
    while (const struct dirent* entry = readdir(processes)) {
        char* end = nullptr;
        long pid = std::strtol(entry->d_name, &end, 10);
        uid_t uid = 0;
        if (*end != 0 || pid <= 0 || pid == getpid() || !LaunchLock_Owner((pid_t)pid, &uid) || uid != geteuid())
            continue;
        if (LaunchLock_Opens((pid_t)pid, lock)) {
            found = (pid_t)pid;
            break;
        }
    }
    closedir(processes);
    return found;
}

// Whether the lock on `fd` is still held as it was looked at, naming
// `pid`: a holder that ended meanwhile, or another that took it since,
// is no fault to refuse.
typedef bool (*LaunchLockStill)(int fd, pid_t pid);

// The holder of the lock file `name` (open as `fd`) whose lock names the
// process `pid` (0: a process this system cannot name, or a taker gone
// whose id is free again; -1: an open file description's lock, which
// names none): the user's own, *holder the process (the named one, else
// one of the user's that keeps the file open: a program started by a
// set-up that ended holds the set-up's lock); none, when the lock is no
// longer as it was (`still`); or refused in one line.
static LaunchHolder LaunchLock_Whose(int fd, pid_t pid, const std::string& shown, const char* name,
                                     LaunchLockStill still, pid_t* holder, std::string* refusal) {
    const std::string path = LaunchQuote_Name(shown + "/" + name);
    uid_t uid = 0;
    struct stat st;
    if (pid > 0 && LaunchLock_Owner(pid, &uid)) {
        if (uid == geteuid()) {
            *holder = pid;
            return kLaunchHolder_Mine;
        }
        *refusal = path + " is locked by another user's process (process " + std::to_string(pid) + ", uid " +
                   std::to_string(uid) + "): remove " + path + " and start again (the one made then is yours alone)";
        return kLaunchHolder_Refused;
    }
    // A keeper is one the lock's taker handed it on to only when that
    // taker is still the one the lock names: else the lock changed hands
    // meanwhile (a set-up that took it just then), to be looked at again.
    const bool kept = fstat(fd, &st) == 0 && (*holder = LaunchLock_Keeper(st)) != 0;
    if (!still(fd, pid)) return kLaunchHolder_None;
    if (kept) return kLaunchHolder_Kept;
    if (pid > 0)
        *refusal = path + " is held by no process of yours: its taker (process " + std::to_string(pid) +
                   ") has ended and another user's process keeps it: remove " + path + " and start again";
    else if (pid < 0)
        *refusal = path + " is locked through an open file that no process of yours keeps, another user's: remove " +
                   path + " and start again";
    else
        *refusal = path + " is held by a process this system cannot name: a run of yours in a container or on " +
                   "another machine, or another user's process that kept it after its taker ended; end such a run, " +
                   "and only if none runs, remove " + path + " and start again";
    return kLaunchHolder_Refused;
}

// Whether the program's lock on `fd` still names `pid`.
static bool LaunchLock_ProgramStill(int fd, pid_t pid) {
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK && lock.l_pid == pid;
}

// The program's lock's holder, by the record lock's own query.
static LaunchHolder LaunchLock_Program(int data, const std::string& shown, pid_t* holder, std::string* refusal) {
    int fd = openat(data, kLaunchLock_Program, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return kLaunchHolder_None;
        *refusal =
            "could not open " + LaunchQuote_Name(shown + "/" + kLaunchLock_Program) + " (" + std::strerror(errno) + ")";
        return kLaunchHolder_Refused;
    }
    struct stat st;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    bool looked =
        fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && fcntl(fd, F_GETLK, &lock) == 0;
    LaunchHolder found = kLaunchHolder_None;
    if (!looked) {
        *refusal = "could not look at the lock " + LaunchQuote_Name(shown + "/" + kLaunchLock_Program) + " (" +
                   std::strerror(errno) + ")";
        found = kLaunchHolder_Refused;
    } else if (lock.l_type != F_UNLCK) {
        found = LaunchLock_Whose(fd, lock.l_pid, shown, kLaunchLock_Program, LaunchLock_ProgramStill, holder, refusal);
    }
    close(fd);
    return found;
}

// The process that took the set-up lock on `fd`, from the kernel's list of
// locks (a flock has no query of its own); false when the list shows none
// (the lock free, or its taker one this process cannot see, in a pid
// namespace of its own, whose locks the list leaves out).
static bool LaunchLock_SetupTaker(int fd, pid_t* pid) {
    struct stat st;
    FILE* locks = std::fopen("/proc/locks", "re");
    if (locks == nullptr || fstat(fd, &st) != 0) {
        if (locks != nullptr) std::fclose(locks);
        return false;
    }
    char key[64];
    std::snprintf(key, sizeof key, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev), (unsigned long long)st.st_ino);
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, locks) != nullptr) {
        char kind[16], where[64];
        int taker = 0;
        found = std::sscanf(line, "%*s %15s %*s %*s %d %63s", kind, &taker, where) == 3 &&
                std::strcmp(kind, "FLOCK") == 0 && std::strcmp(where, key) == 0;
        if (found) *pid = taker;
    }
    std::fclose(locks);
    return found;
}

// Whether the set-up lock on `fd` is still held and its taker `pid`; a
// lock found free is taken through `fd`.
static bool LaunchLock_SetupStill(int fd, pid_t pid) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return false;
    pid_t taker = 0;
    LaunchLock_SetupTaker(fd, &taker);
    return taker == pid;
}

// The set-up lock's holder; a lock found free meanwhile is taken through
// `lockFd`.
static LaunchHolder LaunchLock_Setup(int lockFd, const std::string& shown, pid_t* holder, std::string* refusal) {
    pid_t taker = 0;
    if (!LaunchLock_SetupTaker(lockFd, &taker) && flock(lockFd, LOCK_EX | LOCK_NB) == 0) return kLaunchHolder_None;
    return LaunchLock_Whose(lockFd, taker, shown, kLaunchLock_Setup, LaunchLock_SetupStill, holder, refusal);
}

// The set-up lock opened, made for the user alone when missing.
static int LaunchLock_Open(int data, const std::string& shown, std::string* refusal) {
    const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = openat(data, kLaunchLock_Setup, flags);
    if (fd < 0 && errno == ENOENT) {
        mode_t mask = umask(077);
        fd = openat(data, kLaunchLock_Setup, flags | O_CREAT | O_EXCL, 0600);
        umask(mask);
    }
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_nlink == 1) return fd;
    *refusal = "could not open " + LaunchQuote_Name(shown + "/" + kLaunchLock_Setup) + " (" +
               std::strerror(fd < 0 ? errno : EPERM) + "): remove it and start again";
    if (fd >= 0) close(fd);
    return -1;
}

static double LaunchLock_Now() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

// The process `pid` of the user's that keeps the set-up's lock, as the
// wait for it says it: the program is the one whose executable is a Qiv.
static std::string LaunchLock_Keeping(pid_t pid, const std::string& shown) {
    char path[32], exe[PATH_MAX];
    std::snprintf(path, sizeof path, "/proc/%d/exe", (int)pid);
    ssize_t size = readlink(path, exe, sizeof exe - 1);
    exe[size > 0 ? size : 0] = 0;
    const char* name = std::strrchr(exe, '/');
    if (name != nullptr && std::strcmp(name, "/Qiv") == 0)
        return "your program, process " + std::to_string(pid) + ", is still starting";
    return "your process " + std::to_string(pid) + " keeps " + LaunchQuote_Name(shown + "/" + kLaunchLock_Setup) +
           " after its set-up ended";
}

// Another run holds the set-up lock: waits until its program holds the
// program's lock or the set-up lock is free (then taken). A process of the
// user's that keeps the lock its set-up handed on is named once.
static bool LaunchLock_Wait(int data, const std::string& shown, int fd, pid_t* running, LaunchLockSay say,
                            std::string* refusal) {
    const double until = LaunchLock_Now() + kLaunchLock_Wait;
    pid_t named = 0;
    while (LaunchLock_Now() <= until) {
        pid_t holder = 0;
        LaunchHolder program = LaunchLock_Program(data, shown, &holder, refusal);
        if (program == kLaunchHolder_Refused) return false;
        if (program != kLaunchHolder_None) {
            *running = holder;
            return true;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        LaunchHolder setup = LaunchLock_Setup(fd, shown, &holder, refusal);
        if (setup == kLaunchHolder_Refused) return false;
        if (setup == kLaunchHolder_Kept && holder != named) {
            named = holder;
            say(LaunchLock_Keeping(holder, shown) + ": waiting for it");
        }
        const struct timespec pause = {0, 100 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    if (named != 0)
        *refusal = LaunchLock_Keeping(named, shown) + " a minute later: start again once its window shows, or end it";
    else
        *refusal =
            "another run is still setting up " + LaunchQuote_Name(shown) + ": start again once its program shows";
    return false;
}

bool LaunchLock_Take(int data, const std::string& shown, int* lock, pid_t* running, LaunchLockSay say,
                     std::string* refusal) {
    *lock = -1;
    *running = 0;
    int fd = LaunchLock_Open(data, shown, refusal);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            *refusal = "could not lock " + LaunchQuote_Name(shown + "/" + kLaunchLock_Setup) + " (" +
                       std::strerror(errno) + ")";
        if (!refusal->empty() || !LaunchLock_Wait(data, shown, fd, running, say, refusal)) {
            close(fd);
            return false;
        }
    }
    if (*running == 0) {
        pid_t holder = 0;
        LaunchHolder program = LaunchLock_Program(data, shown, &holder, refusal);
        if (program == kLaunchHolder_Refused) {
            close(fd);
            return false;
        }
        if (program != kLaunchHolder_None) *running = holder;
    }
    if (*running != 0) {
        close(fd);
        return true;
    }
    *lock = fd;
    return true;
}
