// Another user's hold on a lock file it may only read, in the tests of
// run.sh's locks: the file opened read-only and a lock taken on it, a
// shared record lock (posix, as the program takes its own) or a whole-file
// one (flock, as the set-up takes its own), shared or, with flock-ex,
// exclusive. "held" on standard output once it is held; it stays until it
// is ended.
//
//   lock_hold FILE posix|flock|flock-ex
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const char* kind = argc == 3 ? argv[2] : "";
    if (std::strcmp(kind, "posix") != 0 && std::strcmp(kind, "flock") != 0 && std::strcmp(kind, "flock-ex") != 0) {
        std::fprintf(stderr, "lock_hold: takes a file and posix, flock or flock-ex\n");
        return 2;
    }
    int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror("lock_hold: open");
        return 1;
    }
    int held;
    if (std::strcmp(kind, "posix") == 0) {
        struct flock lock = {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        held = fcntl(fd, F_SETLK, &lock);
    } else {
        held = flock(fd, (std::strcmp(kind, "flock") == 0 ? LOCK_SH : LOCK_EX) | LOCK_NB);
    }
    if (held != 0) {
        std::perror("lock_hold: lock");
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    for (;;) pause();
}
