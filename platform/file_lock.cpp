// One program per folder: a lock file held for the life of the process.
//
// The lock is a POSIX record lock on the whole file, so the system drops it
// when the process ends in any way (a kill included) and a later start is
// never blocked by a dead one; and a second start learns the holder's
// process id from the lock itself, to ask it to raise its window
// (file_raise.cpp).
//
// Only a lock that is held counts as taken: the lock file is opened without
// following a link and must be the user's own regular file with no other
// name (else the start is refused: it is not a file the program made); the
// user's own file with modes that keep it from being opened is made 600
// and opened again; one that is another user's refuses the start. The one
// exception is a folder on a read-only file system, where no lock file can
// be made and no other start can write either.
//
// A lock held by another user's process (which needs only a read
// descriptor, taken while the file was readable) is never taken for the
// program running: the holder is found by the platform's finder
// (lock_holder.h), its owner read before anything is sent to it, and
// another user's process is never signalled. A holder that is ending when
// it is found (its lock not yet dropped, its window gone or going) is
// waited for, and the lock taken once it has ended; so is it when the
// holder ends right after it answered that its window is raised. A helper
// without windows (the developer runner) is said as what holds the folder.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/file_host.h"
#include "platform/file_raise.h"

// How many times the lock is tried when each try finds its holder gone
// (several starts racing for a folder whose program ends).
static const int kFileLockTries = 4;
// How long a start waits for the end of a holder that said it has no
// window (its close has begun, or its window has not shown yet).
static const int kFileLockEndWaitMs = 10000;
static int gFileLockEndWaitMs = kFileLockEndWaitMs;

static int gFileLockFd = -1;
static std::string gFileLockHost;
// The process that took it: a child forked since holds no lock of it.
static pid_t gFileLockPid = 0;
static int gFileLockRefusal = 0;

static struct flock FileLock_Whole(short type) {
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

// What the holder of the descriptor `holder` (process pid, the user's)
// answers when asked to raise its window, as the refusal it makes of the
// start (0: it has ended, try again). One without a window is waited for:
// a start is never told that a program runs whose window is not there.
static int FileLock_AskRefusal(int holder, pid_t pid) {
    switch (PlatRaise_Ask(holder, pid)) {
    case PLAT_RAISE_ANSWERED:
        // One that ended after its answer (its close right after the raise)
        // has left the folder free: the start goes on, no box saying it runs.
        return PlatPid_Ended(holder) ? 0 : PLAT_LOCK_RAISED;
    case PLAT_RAISE_UNANSWERED:
        return PLAT_LOCK_RUNS;
    case PLAT_RAISE_HELPER:
        return PLAT_LOCK_HELPER;
    case PLAT_RAISE_WINDOWLESS: {
        struct pollfd end = {holder, POLLIN, 0};
        return poll(&end, 1, gFileLockEndWaitMs) > 0 ? 0 : PLAT_LOCK_WINDOWLESS;
    }
    default:
        return 0;
    }
}

// What the holder of the lock on fd is, as the refusal it makes of the
// start (0: the lock is free again, or its holder has gone: try again), by
// the platform's finder (lock_holder.h): a process of the user's is asked
// only once found to hold the lock, through the descriptor it was found
// by; another user's is never sent anything. A lock no process of the
// user's named by it holds (another pid namespace's, an open file's, one
// kept by a process that is not the program) is none this start can ask.
static int FileLock_HolderRefusal(int fd, bool ask) {
    const PlatLockHolder holder = PlatLockHolder_Find(fd, PLAT_LOCK_KIND_RECORD);
    int refusal = PLAT_LOCK_UNNAMED_HOLDER;
    if (holder.found == PLAT_LOCK_FOUND_NONE)
        refusal = 0;
    else if (holder.found == PLAT_LOCK_FOUND_FOREIGN || holder.found == PLAT_LOCK_FOUND_NAMED)
        refusal = PLAT_LOCK_FOREIGN_HOLDER;
    else if (holder.found == PLAT_LOCK_FOUND_MINE)
        refusal = ask ? FileLock_AskRefusal(holder.pidfd, holder.pid) : PLAT_LOCK_RUNS;
    if (holder.pidfd >= 0) close(holder.pidfd);
    return refusal;
}

// The refusal an entry that is not a lock file of the user's makes:
// another user's, or something else of the user's (a folder, a link, a file
// with other names); 0 for the user's own regular file of one name.
static int FileLock_EntryRefusal(const struct stat& st) {
    if (st.st_uid != geteuid()) return PLAT_LOCK_FOREIGN_FILE;
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1) return PLAT_LOCK_STRANGE_FILE;
    return 0;
}

// The entry at host that could not be opened for writing, said as what it
// is; the user's own lock file whose modes kept it shut (a folder copied
// from a read-only medium keeps 0444) is made 600 and opened again. The
// entry is held by an O_PATH descriptor, looked at, changed and reopened
// through that descriptor, never by its name again. The descriptor, or -1
// with *refusal set.
static int FileLock_Mend(const std::string& host, int* refusal) {
    *refusal = PLAT_LOCK_UNOPENED;
    int entry = open(host.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (entry < 0) return -1;
    struct stat st;
    char self[32];
    snprintf(self, sizeof self, "/proc/self/fd/%d", entry);
    int fd = -1;
    if (fstat(entry, &st) != 0) {
        // *refusal stays: the entry cannot be looked at.
    } else if ((*refusal = FileLock_EntryRefusal(st)) != 0) {
        // Not the user's lock file: left as it is.
    } else if ((st.st_mode & 0600) == 0600 || chmod(self, 0600) != 0) {
        // Its modes did not keep it shut (the folder does), or cannot change.
        *refusal = PLAT_LOCK_UNOPENED;
    } else {
        fd = open(self, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) *refusal = PLAT_LOCK_UNOPENED;
    }
    close(entry);
    return fd;
}

// The lock file at host opened for writing (made 600 when missing), the
// user's own regular file with one name and mode 600. The descriptor, or -1
// with *refusal set (0: a read-only file system, where the lock counts as
// held).
static int FileLock_Open(const std::string& host, int* refusal) {
    *refusal = 0;
    int fd = open(host.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EROFS) return -1;
    if (fd < 0 && (fd = FileLock_Mend(host, refusal)) < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        *refusal = PLAT_LOCK_UNOPENED;
    } else if ((*refusal = FileLock_EntryRefusal(st)) != 0) {
        // Another user's file, or the user's file under another name too.
    } else if ((st.st_mode & 07777) != 0600 && fchmod(fd, 0600) != 0) {
        *refusal = PLAT_LOCK_UNOPENED;
    }
    if (*refusal == 0) return fd;
    close(fd);
    return -1;
}

// Takes the lock on fd, or finds the refusal its holder makes; a holder
// that was gone when looked at, or ended while asked, lets the lock be
// tried again.
static int FileLock_Hold(int fd, bool askHolder) {
    for (int tries = 0; tries < kFileLockTries; tries++) {
        struct flock lock = FileLock_Whole(F_WRLCK);
        if (fcntl(fd, F_SETLK, &lock) == 0) return 0;
        if (errno != EAGAIN && errno != EACCES) return PLAT_LOCK_UNOPENED;
        int refusal = FileLock_HolderRefusal(fd, askHolder);
        if (refusal != 0) return refusal;
    }
    // Taken each time by another start the moment it was free.
    return PLAT_LOCK_RUNS;
}

static bool FileLock_Take(const char* path, bool askHolder) {
    gFileLockRefusal = 0;
    std::string host;
    if (!FileHost_Path(path, &host)) {
        gFileLockRefusal = PLAT_LOCK_UNOPENED;
        return false;
    }
    if (gFileLockFd >= 0 && host == gFileLockHost && gFileLockPid == getpid()) return true;
    PlatRaise_Listen(askHolder);
    int refusal = 0;
    int fd = FileLock_Open(host, &refusal);
    if (fd < 0) {
        gFileLockRefusal = refusal;
        return refusal == 0;
    }
    if ((gFileLockRefusal = FileLock_Hold(fd, askHolder)) != 0) {
        close(fd);
        return false;
    }
    if (gFileLockFd >= 0) close(gFileLockFd);
    gFileLockFd = fd;
    gFileLockHost = host;
    gFileLockPid = getpid();
    return true;
}

bool PlatFolderLock_Take(const char* path) { return FileLock_Take(path, true); }

bool PlatFolderLock_Hold(const char* path) { return FileLock_Take(path, false); }

int PlatFolderLock_Refusal() { return gFileLockRefusal; }

void PlatFolderLockEndWait_Set(int milliseconds) {
    gFileLockEndWaitMs = milliseconds > 0 ? milliseconds : kFileLockEndWaitMs;
}

void PlatFolderLock_Drop() {
    if (gFileLockFd >= 0) close(gFileLockFd);
    gFileLockFd = -1;
    gFileLockHost.clear();
}
