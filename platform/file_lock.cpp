// One program per folder: a lock file held for the life of the process.
//
// The lock is a POSIX record lock on the whole file, so the system drops it
// when the process ends in any way (a kill included) and a later start is
// never blocked by a dead one; and a second start learns the holder's
// process id from the lock itself, to ask it to raise its window.
//
// Only the user's own lock counts: the lock file is made 600, one found
// with other modes is made so, one that is another user's refuses the
// start, and a lock held by another user's process (which needs only a
// read descriptor, taken while the file was readable) is never taken for
// the program running, and that process is never signalled.
//
// The asker asks by a real-time signal and waits, bounded, for the holder
// to say its window is raised (SIGUSR2 back to the asker) before it goes on
// to show its refusal: a box shown after the raise is mapped above the
// raised window. Both ends name
// the other by a process descriptor, taken while the other is known to
// run, so that a late answer never reaches a process that got the id
// meanwhile.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "platform/file_host.h"

// How long a refused start waits for the holder's raise (a holder still in
// its late start-up serves it once that is over), and how often it looks
// whether the holder still runs meanwhile.
static const long kFileRaiseWaitMs = 10000;
static const long kFileRaiseLookMs = 50;

static int gFileLockFd = -1;
static std::string gFileLockHost;
static int gFileLockRefusal = 0;
static volatile sig_atomic_t gFileRaiseAsked = 0;
// The askers to tell once raised, by process descriptor (-1: a free slot):
// a few starts at once each get their answer.
static std::atomic<int> gFileRaiseAskers[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler takes a slot");
// Whether this process has windows to raise (it took the lock with
// PlatFolderLock_Take); a helper answers at once, having none.
static volatile sig_atomic_t gFileRaiseWindows = 0;

// The asking signal: a real-time one, so that the asks of a few starts at
// once are each delivered (a second SIGUSR1 pending beside the first would
// be lost).
static int FileRaise_AskSignal() { return SIGRTMIN + 1; }

static int FilePid_Open(pid_t pid) { return (int)syscall(SYS_pidfd_open, pid, 0); }

static bool FilePid_Signal(int pidfd, int signal) {
    return syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0) == 0;
}

static void FileRaise_Signal(int, siginfo_t* info, void*) {
    int saved = errno;
    int asker = FilePid_Open(info->si_pid);
    if (asker >= 0 && !gFileRaiseWindows) {
        FilePid_Signal(asker, SIGUSR2);
        close(asker);
    } else if (asker >= 0) {
        bool kept = false;
        for (std::atomic<int>& slot : gFileRaiseAskers) {
            int free = -1;
            if ((kept = slot.compare_exchange_strong(free, asker))) break;
        }
        // More askers than slots: the others wait out their bound.
        if (!kept) close(asker);
        gFileRaiseAsked = 1;
    }
    errno = saved;
}

// The holder's answer, when another thread of this process takes it (or
// after the asker stopped waiting: it then ends nothing).
static volatile sig_atomic_t gFileRaiseAnswered = 0;

static void FileRaise_Answered(int) { gFileRaiseAnswered = 1; }

static void FileRaise_Listen(bool windows) {
    gFileRaiseWindows = windows;
    struct sigaction action = {};
    action.sa_sigaction = FileRaise_Signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    sigaction(FileRaise_AskSignal(), &action, nullptr);
    struct sigaction answered = {};
    answered.sa_handler = FileRaise_Answered;
    sigemptyset(&answered.sa_mask);
    answered.sa_flags = SA_RESTART;
    sigaction(SIGUSR2, &answered, nullptr);
}

// Waits for the holder's answer (SIGUSR2, blocked by the caller) for at
// most kFileRaiseWaitMs, and no longer than the holder lives; true when it
// came.
static bool FileRaise_AnswerWait(int holder) {
    sigset_t answer;
    sigemptyset(&answer);
    sigaddset(&answer, SIGUSR2);
    const struct timespec look = {0, kFileRaiseLookMs * 1000000L};
    for (long waited = 0; waited < kFileRaiseWaitMs; waited += kFileRaiseLookMs) {
        if (sigtimedwait(&answer, nullptr, &look) == SIGUSR2 || gFileRaiseAnswered) return true;
        if (!FilePid_Signal(holder, 0)) return false;
    }
    return false;
}

static struct flock FileLock_Whole(short type) {
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

// The process holding the lock on fd, or 0 when it is free or its holder
// cannot be named (another namespace's).
static pid_t FileLock_Holder(int fd) {
    struct flock lock = FileLock_Whole(F_WRLCK);
    if (fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK || lock.l_pid <= 0) return 0;
    return lock.l_pid;
}

// A descriptor of the process holding the lock on fd when that process is
// this user's (-1 otherwise, *foreign set when it is another user's). The
// lock is looked at again once the descriptor is open, and the process
// once its owner is read: the descriptor is the holder's, and the owner
// read is the descriptor's process.
static int FileLock_OwnHolder(int fd, bool* foreign) {
    *foreign = false;
    pid_t pid = FileLock_Holder(fd);
    if (pid == 0 || pid == getpid()) return -1;
    int holder = FilePid_Open(pid);
    if (holder < 0) return -1;
    struct stat process;
    const std::string proc = "/proc/" + std::to_string(pid);
    if (FileLock_Holder(fd) != pid || stat(proc.c_str(), &process) != 0 || !FilePid_Signal(holder, 0)) {
        close(holder);
        return -1;
    }
    if (process.st_uid != geteuid()) {
        *foreign = true;
        close(holder);
        return -1;
    }
    return holder;
}

// Asks the process that holds the lock on fd to raise its window, and
// waits for it to have done so; the refusal it makes of the start.
static int FileLock_AskHolder(int fd, bool ask) {
    bool foreign = false;
    int holder = FileLock_OwnHolder(fd, &foreign);
    if (foreign) return PLAT_LOCK_FOREIGN_HOLDER;
    if (holder < 0 || !ask) {
        if (holder >= 0) close(holder);
        return PLAT_LOCK_RUNS;
    }
    sigset_t answer, before;
    sigemptyset(&answer);
    sigaddset(&answer, SIGUSR2);
    sigprocmask(SIG_BLOCK, &answer, &before);
    gFileRaiseAnswered = 0;
    bool raised = FilePid_Signal(holder, FileRaise_AskSignal()) && FileRaise_AnswerWait(holder);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    close(holder);
    return raised ? PLAT_LOCK_RAISED : PLAT_LOCK_RUNS;
}

// The lock file open on fd is the user's, with no access for others (made
// so when found otherwise); false when it is another user's.
static bool FileLock_Own(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_uid != geteuid()) return false;
    return (st.st_mode & 07777) == 0600 || fchmod(fd, 0600) == 0;
}

static bool FileLock_Take(const char* path, bool askHolder) {
    gFileLockRefusal = 0;
    std::string host;
    if (!FileHost_Path(path, &host)) return true;
    if (gFileLockFd >= 0 && host == gFileLockHost) return true;
    // Listening before the lock is held: a later start may ask the moment
    // it finds the lock taken, and the request must not end this process.
    FileRaise_Listen(askHolder);
    int fd = open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A folder where no lock file can be made (a read-only medium) is one
    // where no other start can write either; a lock file this user may not
    // open is another user's.
    struct stat found;
    if (fd < 0 && (lstat(host.c_str(), &found) != 0 || found.st_uid == geteuid())) return true;
    if (fd < 0 || !FileLock_Own(fd)) {
        if (fd >= 0) close(fd);
        gFileLockRefusal = PLAT_LOCK_FOREIGN_FILE;
        return false;
    }
    struct flock lock = FileLock_Whole(F_WRLCK);
    if (fcntl(fd, F_SETLK, &lock) != 0) {
        gFileLockRefusal = FileLock_AskHolder(fd, askHolder);
        close(fd);
        return false;
    }
    if (gFileLockFd >= 0) close(gFileLockFd);
    gFileLockFd = fd;
    gFileLockHost = host;
    return true;
}

bool PlatFolderLock_Take(const char* path) { return FileLock_Take(path, true); }

bool PlatFolderLock_Hold(const char* path) { return FileLock_Take(path, false); }

int PlatFolderLock_Refusal() { return gFileLockRefusal; }

void PlatFolderLock_Drop() {
    if (gFileLockFd >= 0) close(gFileLockFd);
    gFileLockFd = -1;
    gFileLockHost.clear();
}

bool PlatRaise_Taken() {
    if (!gFileRaiseAsked) return false;
    gFileRaiseAsked = 0;
    return true;
}

void PlatRaise_Done() {
    for (std::atomic<int>& slot : gFileRaiseAskers) {
        int asker = slot.exchange(-1);
        if (asker < 0) continue;
        FilePid_Signal(asker, SIGUSR2);
        close(asker);
    }
}
