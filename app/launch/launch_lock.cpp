#include "app/launch/launch_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/launch/launch_entry.h"

static const char kLaunchLock_Setup[] = ".run.lock";
static const char kLaunchLock_Program[] = "Qiv.lock";

// How long a start waits for another run's set-up, in seconds.
static const int kLaunchLock_Wait = 60;

// What a look at a lock's holder found.
enum LaunchHolder { kLaunchHolder_None, kLaunchHolder_Mine, kLaunchHolder_Refused };

bool LaunchLock_Dots(int data, const std::string& shown, std::string* refusal) {
    static const struct {
        const char* name;
        bool lock;  // made the user's alone
    } kDots[] = {{kLaunchLock_Setup, true}, {".copied-once", false}, {kLaunchLock_Program, true}, {".run.xauth", false}};
    for (const auto& dot : kDots) {
        const char* name = dot.name;
        struct stat st;
        int look = LaunchEntry_Look(data, name, &st);
        if (look < 0) {
            if (errno == ENOENT) continue;
            *refusal = "could not look at " + shown + "/" + name + " (" + std::strerror(errno) + ")";
            return false;
        }
        if (!S_ISREG(st.st_mode))
            *refusal = shown + "/" + name + " is a " + LaunchEntry_Kind(st) + ", not a file run.sh made: remove it";
        else if (st.st_uid != geteuid())
            *refusal = LaunchEntry_Owner(shown, name, st, data);
        else if (st.st_nlink != 1)
            *refusal = shown + "/" + name + " has " + std::to_string(st.st_nlink) + " names, not a file run.sh made: remove it";
        else if (dot.lock && (st.st_mode & 07777) != 0600) {
            // Through the descriptor looked at, never by its name again.
            if (chmod(LaunchEntry_Link(look).c_str(), 0600) != 0)
                *refusal = "could not make " + shown + "/" + name + " yours alone (chmod 600: " + std::strerror(errno) + ")";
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

// The holder `pid` of the lock `name`: the user's, or refused in one line.
static LaunchHolder LaunchLock_Whose(pid_t pid, const std::string& shown, const char* name, std::string* refusal) {
    uid_t uid = 0;
    if (pid == 0) {
        *refusal = shown + "/" + name + " is locked by a process of another pid namespace, which cannot be named here: " +
                   "end the program that holds it there, then start again";
        return kLaunchHolder_Refused;
    }
    if (pid < 0) {
        *refusal = shown + "/" + name + " is locked through an open file description, whose process cannot be named: " +
                   "end the program that holds it, then start again";
        return kLaunchHolder_Refused;
    }
    if (!LaunchLock_Owner(pid, &uid)) return kLaunchHolder_None;
    if (uid == geteuid()) return kLaunchHolder_Mine;
    *refusal = shown + "/" + name + " is locked by another user's process (process " + std::to_string(pid) + ", uid " +
               std::to_string(uid) + "): remove " + name + " and start again (the one made then is yours alone)";
    return kLaunchHolder_Refused;
}

// The program's lock's holder, by the record lock's own query.
static LaunchHolder LaunchLock_Program(int data, const std::string& shown, pid_t* holder, std::string* refusal) {
    int fd = openat(data, kLaunchLock_Program, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return kLaunchHolder_None;
        *refusal = "could not open " + shown + "/" + kLaunchLock_Program + " (" + std::strerror(errno) + ")";
        return kLaunchHolder_Refused;
    }
    struct stat st;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    bool looked = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && fcntl(fd, F_GETLK, &lock) == 0;
    int error = errno;
    close(fd);
    if (!looked) {
        *refusal = "could not look at the lock " + shown + "/" + kLaunchLock_Program + " (" + std::strerror(error) + ")";
        return kLaunchHolder_Refused;
    }
    if (lock.l_type == F_UNLCK) return kLaunchHolder_None;
    *holder = lock.l_pid;
    return LaunchLock_Whose(lock.l_pid, shown, kLaunchLock_Program, refusal);
}

// The set-up lock's holder, from the kernel's list of locks (a flock has
// no query of its own).
static LaunchHolder LaunchLock_Setup(int lockFd, const std::string& shown, std::string* refusal) {
    struct stat st;
    FILE* locks = std::fopen("/proc/locks", "re");
    if (locks == nullptr || fstat(lockFd, &st) != 0) {
        if (locks != nullptr) std::fclose(locks);
        return kLaunchHolder_None;
    }
    char key[64];
    std::snprintf(key, sizeof key, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev), (unsigned long long)st.st_ino);
    char line[256];
    LaunchHolder found = kLaunchHolder_None;
    while (found == kLaunchHolder_None && std::fgets(line, sizeof line, locks) != nullptr) {
        char kind[16], where[64];
        int pid = 0;
        if (std::sscanf(line, "%*s %15s %*s %*s %d %63s", kind, &pid, where) == 3 && std::strcmp(kind, "FLOCK") == 0 &&
            std::strcmp(where, key) == 0)
            found = LaunchLock_Whose(pid, shown, kLaunchLock_Setup, refusal);
    }
    std::fclose(locks);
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
    }
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_nlink == 1) return fd;
    *refusal = "could not open " + shown + "/" + kLaunchLock_Setup + " (" +
               std::strerror(fd < 0 ? errno : EPERM) + "): remove it and start again";
    if (fd >= 0) close(fd);
    return -1;
}

static double LaunchLock_Now() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

// Another run holds the set-up lock: waits until its program holds the
// program's lock or the set-up lock is free (then taken).
static bool LaunchLock_Wait(int data, const std::string& shown, int fd, pid_t* running, std::string* refusal) {
    const double until = LaunchLock_Now() + kLaunchLock_Wait;
    while (LaunchLock_Now() <= until) {
        pid_t holder = 0;
        LaunchHolder program = LaunchLock_Program(data, shown, &holder, refusal);
        if (program == kLaunchHolder_Refused) return false;
        if (program == kLaunchHolder_Mine) {
            *running = holder;
            return true;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (LaunchLock_Setup(fd, shown, refusal) == kLaunchHolder_Refused) return false;
        const struct timespec pause = {0, 100 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    *refusal = "another run is still setting up " + shown + ": start again once its program shows";
    return false;
}

bool LaunchLock_Take(int data, const std::string& shown, int* lock, pid_t* running, std::string* refusal) {
    *lock = -1;
    *running = 0;
    int fd = LaunchLock_Open(data, shown, refusal);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            *refusal = "could not lock " + shown + "/" + kLaunchLock_Setup + " (" + std::strerror(errno) + ")";
        if (!refusal->empty() || !LaunchLock_Wait(data, shown, fd, running, refusal)) {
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
        if (program == kLaunchHolder_Mine) *running = holder;
    }
    if (*running != 0) {
        close(fd);
        return true;
    }
    *lock = fd;
    return true;
}
