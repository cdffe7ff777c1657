// One program per folder: a lock file held for the life of the process.
//
// The lock is a POSIX record lock on the whole file, so the system drops it
// when the process ends in any way (a kill included) and a later start is
// never blocked by a dead one; and a second start learns the holder's
// process id from the lock itself, to ask it to raise its window.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "platform/file_host.h"

static int gFileLockFd = -1;
static std::string gFileLockHost;
static volatile sig_atomic_t gFileRaiseAsked = 0;

static void FileRaise_Signal(int) { gFileRaiseAsked = 1; }

static void FileRaise_Listen() {
    struct sigaction action = {};
    action.sa_handler = FileRaise_Signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

static struct flock FileLock_Whole(short type) {
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

// Asks the process that holds the lock on fd to raise its window.
static void FileLock_AskHolder(int fd) {
    struct flock lock = FileLock_Whole(F_WRLCK);
    if (fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK && lock.l_pid > 0 && lock.l_pid != getpid())
        kill(lock.l_pid, SIGUSR1);
}

static bool FileLock_Take(const char* path, bool askHolder) {
    std::string host;
    if (!FileHost_Path(path, &host)) return true;
    if (gFileLockFd >= 0 && host == gFileLockHost) return true;
    // Listening before the lock is held: a later start may ask the moment
    // it finds the lock taken, and the request must not end this process.
    FileRaise_Listen();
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
