#include "app/launch/launch_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/launch/launch_entry.h"
#include "app/launch/launch_quote.h"
#include "platform/lock_holder.h"

static const char kLaunchLock_Setup[] = ".run.lock";
static const char kLaunchLock_Program[] = "Qiv.lock";

// How long a start waits for another run's set-up, in seconds.
static const int kLaunchLock_Wait = 60;
// How many more times a refusal of the set-up's lock is looked at before
// it is said.
static const int kLaunchLock_Looks = 2;

// What a look at a lock's holder found.
// Kept: a process of the user's keeps a lock its taker handed on.
enum LaunchHolder { kLaunchHolder_None, kLaunchHolder_Mine, kLaunchHolder_Kept, kLaunchHolder_Refused };

bool LaunchLock_Dots(int data, const std::string& shown, std::string* refusal) {
    static const char* const kDots[] = {kLaunchLock_Setup, ".copied-once", ".program-made", ".made-whole",
                                        kLaunchLock_Program, ".run.xauth", ".run.xvfb.log"};
    for (const char* name : kDots) {
        struct stat st;
        int look = LaunchEntry_Look(data, name, &st);
        if (look < 0) {
            if (errno == ENOENT) continue;
            *refusal = "could not look at " + LaunchQuote_Name(shown + "/" + name) + " (" + std::strerror(errno) + ")";
            return false;
        }
        close(look);
        if (!S_ISREG(st.st_mode))
            *refusal = LaunchQuote_Name(shown + "/" + name) + " is a " + LaunchEntry_Kind(st) +
                       ", not a file run.sh made: remove it";
        else if (st.st_uid != geteuid())
            *refusal = LaunchEntry_Owner(shown, name, st, data);
        else if (st.st_nlink != 1)
            *refusal = LaunchQuote_Name(shown + "/" + name) + " has " + std::to_string(st.st_nlink) +
                       " names, not a file run.sh made: remove it";
        if (!refusal->empty()) return false;
    }
    return true;
}

// The holder of the lock file `name` (open as `fd`), by the platform's
// finder: the user's own, *holder the process (the one the lock names,
// else one of the user's that keeps it: a program started by a set-up that
// ended holds the set-up's lock); none, when the lock is free or no longer
// as it was looked at; or refused in one line.
static LaunchHolder LaunchLock_Whose(int fd, PlatLockKind kind, const std::string& shown, const char* name,
                                     pid_t* holder, std::string* refusal) {
    const PlatLockHolder found = PlatLockHolder_Find(fd, kind);
    if (found.pidfd >= 0) close(found.pidfd);
    const std::string path = LaunchQuote_Name(shown + "/" + name);
    const std::string pid = std::to_string(found.pid), uid = std::to_string(found.uid);
    const std::string remake = ": remove " + path + " and start again (the one made then is yours alone)";
    switch (found.found) {
    case PLAT_LOCK_FOUND_NONE:
        return kLaunchHolder_None;
    case PLAT_LOCK_FOUND_MINE:
        *holder = found.pid;
        return kLaunchHolder_Mine;
    case PLAT_LOCK_FOUND_KEPT:
        *holder = found.pid;
        return kLaunchHolder_Kept;
    case PLAT_LOCK_FOUND_FOREIGN:
        *refusal = path + " is locked by another user's process (process " + pid + ", uid " + uid + ")" + remake;
        break;
    case PLAT_LOCK_FOUND_NAMED:
        // Its descriptors are that user's to look at: whether it or another
        // process it handed the lock to keeps it, none is the user's.
        *refusal = path + " is held by no process of yours: the lock names process " + pid +
                   ", another user's (uid " + uid + ")" + remake;
        break;
    case PLAT_LOCK_FOUND_UNNAMED:
        if (found.pid > 0)
            *refusal = path + " is held by no process of yours: its taker (process " + pid +
                       ") has ended and another user's process keeps it: remove " + path + " and start again";
        else if (found.pid < 0)
            *refusal = path + " is locked through an open file that no process of yours keeps, another user's: remove " +
                       path + " and start again";
        else
            *refusal = path + " is held by a process this system cannot name: a run of yours in a container or on " +
                       "another machine, or another user's process that kept it after its taker ended; end such a run, " +
                       "and only if none runs, remove " + path + " and start again";
        break;
    }
    return kLaunchHolder_Refused;
}

// The program's lock's holder.
static LaunchHolder LaunchLock_Program(int data, const std::string& shown, pid_t* holder, std::string* refusal) {
    int fd = openat(data, kLaunchLock_Program, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return kLaunchHolder_None;
        *refusal =
            "could not open " + LaunchQuote_Name(shown + "/" + kLaunchLock_Program) + " (" + std::strerror(errno) + ")";
        return kLaunchHolder_Refused;
    }
    struct stat st;
    LaunchHolder found = kLaunchHolder_Refused;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid())
        *refusal = "could not look at the lock " + LaunchQuote_Name(shown + "/" + kLaunchLock_Program) + " (" +
                   std::strerror(errno) + ")";
    else
        found = LaunchLock_Whose(fd, PLAT_LOCK_KIND_RECORD, shown, kLaunchLock_Program, holder, refusal);
    close(fd);
    return found;
}

// The set-up lock's holder. A refusal stands only when the lock, tried
// again and still held, is found so each time: a lock let go meanwhile is
// taken through `lockFd` (none holds it), and one another run took since
// is looked at anew next time round (a flock the kernel's list does not
// show, as when it was free at that look, would else be said as held by a
// process this system cannot name).
static LaunchHolder LaunchLock_Setup(int lockFd, const std::string& shown, pid_t* holder, std::string* refusal) {
    LaunchHolder found = LaunchLock_Whose(lockFd, PLAT_LOCK_KIND_FLOCK, shown, kLaunchLock_Setup, holder, refusal);
    for (int look = 0; found == kLaunchHolder_Refused && look < kLaunchLock_Looks; look++) {
        std::string again;
        if (flock(lockFd, LOCK_EX | LOCK_NB) == 0 ||
            LaunchLock_Whose(lockFd, PLAT_LOCK_KIND_FLOCK, shown, kLaunchLock_Setup, holder, &again) !=
                kLaunchHolder_Refused ||
            again != *refusal)
            found = kLaunchHolder_None;
    }
    if (found == kLaunchHolder_None) refusal->clear();
    return found;
}

// The set-up lock opened, made for the user alone when missing.
static int LaunchLock_Open(int data, const std::string& shown, std::string* refusal) {
    const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = openat(data, kLaunchLock_Setup, flags);
    if (fd < 0 && errno == ENOENT) {
        mode_t mask = umask(077);
        fd = openat(data, kLaunchLock_Setup, flags | O_CREAT | O_EXCL, 0600);
        umask(mask);
        // Another run started beside this one made it meanwhile: its own.
        if (fd < 0 && errno == EEXIST) fd = openat(data, kLaunchLock_Setup, flags);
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

// The two locks made the user's alone once the set-up's is taken and no
// program runs (a refused start, or one beside a running program, changes
// no mode): the set-up's through the descriptor that holds it, the
// program's through the descriptor it is looked at by (O_PATH, never by
// its name again).
static bool LaunchLock_Narrow(int data, const std::string& shown, int setup, std::string* refusal) {
    auto unnarrowed = [&](const char* name) {
        *refusal = "could not make " + LaunchQuote_Name(shown + "/" + name) + " yours alone (chmod 600: " +
                   std::strerror(errno) + ")";
        return false;
    };
    struct stat st;
    if (fstat(setup, &st) != 0 || ((st.st_mode & 07777) != 0600 && fchmod(setup, 0600) != 0))
        return unnarrowed(kLaunchLock_Setup);
    int look = LaunchEntry_Look(data, kLaunchLock_Program, &st);
    if (look < 0) {
        if (errno == ENOENT) return true;
        *refusal = "could not look at " + LaunchQuote_Name(shown + "/" + kLaunchLock_Program) + " (" +
                   std::strerror(errno) + ")";
        return false;
    }
    // Only the user changes the folder (the walk saw to it): what is there
    // is the file LaunchLock_Dots looked at, or one the user put since.
    const bool narrowed = !S_ISREG(st.st_mode) || (st.st_mode & 07777) == 0600 ||
                          chmod(LaunchEntry_Link(look).c_str(), 0600) == 0 || unnarrowed(kLaunchLock_Program);
    close(look);
    return narrowed;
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
    if (*running != 0 || !LaunchLock_Narrow(data, shown, fd, refusal)) {
        close(fd);
        return refusal->empty();
    }
    *lock = fd;
    return true;
}
