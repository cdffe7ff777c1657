// Another user's hold on a lock file it may only read, in the tests of
// run.sh's locks: the file opened read-only and a lock taken on it, a
// shared record lock (posix, as the program takes its own; ofd, of the
// open file description, which names no process) or a whole-file one
// (flock, as the set-up takes its own), shared or, with flock-ex,
// exclusive. With flock-child the shared flock is taken by a child that
// hands it to a grandchild and ends, reaped: its taker gone, the lock kept
// by a process the lock does not name. "held" on standard output once it
// is held; it stays until it is ended (the grandchild with it).
//
//   lock_hold FILE posix|ofd|flock|flock-ex|flock-child
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

// Takes the lock of `kind` on the file `name`, opened read-only: the
// descriptor, or -1.
static int LockHold_Take(const char* name, const char* kind) {
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror("lock_hold: open");
        return -1;
    }
    int held;
    if (std::strcmp(kind, "posix") == 0 || std::strcmp(kind, "ofd") == 0) {
        struct flock lock = {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        held = fcntl(fd, std::strcmp(kind, "posix") == 0 ? F_SETLK : F_OFD_SETLK, &lock);
    } else {
        held = flock(fd, (std::strcmp(kind, "flock-ex") == 0 ? LOCK_EX : LOCK_SH) | LOCK_NB);
    }
    if (held != 0) {
        std::perror("lock_hold: lock");
        close(fd);
        return -1;
    }
    return fd;
}

// The flock taken by a child, kept by its child once it has ended: the
// grandchild ends when this process does (its pipe's end closes).
static bool LockHold_HandOn(const char* name) {
    int alive[2];
    if (pipe(alive) != 0) return false;
    pid_t taker = fork();
    if (taker == 0) {
        close(alive[1]);
        int fd = LockHold_Take(name, "flock");
        if (fd < 0) _exit(1);
        if (fork() == 0) {
            char byte;
            while (read(alive[0], &byte, 1) > 0) {
            }
            _exit(0);
        }
        _exit(0);
    }
    close(alive[0]);
    int status = 1;
    return taker > 0 && waitpid(taker, &status, 0) == taker && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int main(int argc, char** argv) {
    static const char* const kKinds[] = {"posix", "ofd", "flock", "flock-ex", "flock-child"};
    const char* kind = argc == 3 ? argv[2] : "";
    bool known = false;
    for (const char* one : kKinds) known = known || std::strcmp(kind, one) == 0;
    if (!known) {
        std::fprintf(stderr, "lock_hold: takes a file and posix, ofd, flock, flock-ex or flock-child\n");
        return 2;
    }
    if (std::strcmp(kind, "flock-child") == 0 ? !LockHold_HandOn(argv[1]) : LockHold_Take(argv[1], kind) < 0) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    for (;;) pause();
}
