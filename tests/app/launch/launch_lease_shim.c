/* Preloaded into the launcher by launch_lease_test.cpp: every write lease
   asked for (fcntl's F_SETLEASE) refused with the errno that
   QIV_TEST_LEASE_ERRNO names, as a file system without leases, or a kernel
   that will not answer, would refuse it; every other fcntl passed on. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>

typedef int (*FcntlCall)(int fd, int cmd, ...);

static int LeaseShim_Call(const char* name, int fd, int cmd, void* arg) {
    const char* refused = getenv("QIV_TEST_LEASE_ERRNO");
    if (cmd == F_SETLEASE && refused != NULL && refused[0] != 0) {
        errno = atoi(refused);
        return -1;
    }
    FcntlCall real = (FcntlCall)dlsym(RTLD_NEXT, name);
    return real(fd, cmd, arg);
}

/* Every command's one argument is an int or a pointer, both passed in a
   register of a pointer's width. */
int fcntl(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    return LeaseShim_Call("fcntl", fd, cmd, arg);
}

int fcntl64(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    return LeaseShim_Call("fcntl64", fd, cmd, arg);
}
