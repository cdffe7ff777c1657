// One program per folder: a lock file held for the life of the process.
//
// The lock is a POSIX record lock on the whole file, so the system drops it
// when the process ends in any way (a kill included) and a later start is
// never blocked by a dead one; and a second start learns the holder's
// process id from the lock itself, to ask it to raise its window.
//
// The asker waits, bounded, for the holder to say its window is raised
// (SIGUSR2 back to the asker) before it goes on to show its refusal: a box
// shown after the raise is mapped above the raised window.
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "platform/file_host.h"

// How long a refused start waits for the holder's raise (a holder still in
// its late start-up serves it once that is over), and how often it looks
// whether the holder still runs meanwhile.
static const long kFileRaiseWaitMs = 10000;
static const long kFileRaiseLookMs = 50;

static int gFileLockFd = -1;
static std::string gFileLockHost;
static volatile sig_atomic_t gFileRaiseAsked = 0;
static volatile sig_atomic_t gFileRaiseAsker = 0;  // the process to tell once raised
// Whether this process has windows to raise (it took the lock with
// PlatFolderLock_Take); a helper answers at once, having none.
static volatile sig_atomic_t gFileRaiseWindows = 0;

static void FileRaise_Signal(int, siginfo_t* info, void*) {
    if (!gFileRaiseWindows) {
        kill(info->si_pid, SIGUSR2);
        return;
    }
    gFileRaiseAsker = info->si_pid;
    gFileRaiseAsked = 1;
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
    sigaction(SIGUSR1, &action, nullptr);
    struct sigaction answered = {};
    answered.sa_handler = FileRaise_Answered;
    sigemptyset(&answered.sa_mask);
    answered.sa_flags = SA_RESTART;
    sigaction(SIGUSR2, &answered, nullptr);
}

// Waits for the holder's answer (SIGUSR2, blocked by the caller) for at
// most kFileRaiseWaitMs, and no longer than the holder lives.
static void FileRaise_AnswerWait(pid_t holder) {
    sigset_t answer;
    sigemptyset(&answer);
    sigaddset(&answer, SIGUSR2);
    const struct timespec look = {0, kFileRaiseLookMs * 1000000L};
    for (long waited = 0; waited < kFileRaiseWaitMs; waited += kFileRaiseLookMs) {
        if (sigtimedwait(&answer, nullptr, &look) == SIGUSR2 || gFileRaiseAnswered || kill(holder, 0) != 0) return;
    }
}

static struct flock FileLock_Whole(short type) {
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

// Asks the process that holds the lock on fd to raise its window, and
// waits for it to have done so.
static void FileLock_AskHolder(int fd) {
    struct flock lock = FileLock_Whole(F_WRLCK);
    if (fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK || lock.l_pid <= 0 || lock.l_pid == getpid()) return;
    sigset_t answer, before;
    sigemptyset(&answer);
    sigaddset(&answer, SIGUSR2);
    sigprocmask(SIG_BLOCK, &answer, &before);
    gFileRaiseAnswered = 0;
    if (kill(lock.l_pid, SIGUSR1) == 0) FileRaise_AnswerWait(lock.l_pid);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

static bool FileLock_Take(const char* path, bool askHolder) {
    std::string host;
    if (!FileHost_Path(path, &host)) return true;
    if (gFileLockFd >= 0 && host == gFileLockHost) return true;
    // Listening before the lock is held: a later start may ask the moment
    // it finds the lock taken, and the request must not end this process.
    FileRaise_Listen(askHolder);
    int fd = open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A folder where no lock file can be made (a read-only medium) is one
    // where no other start can write either.
    if (fd < 0) return true;
    struct flock lock = FileLock_Whole(F_WRLCK);
    if (fcntl(fd, F_SETLK, &lock) != 0) {
        if (askHolder) FileLock_AskHolder(fd);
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
    pid_t asker = gFileRaiseAsker;
    gFileRaiseAsker = 0;
    if (asker > 0) kill(asker, SIGUSR2);
}
