// Another user's hold on names of Linux's abstract socket space, in the
// tests of the launcher's X server: each name given bound and listened on,
// "held" on standard output once all are; it stays until it is ended.
//
//   socket_hold NAME...   (a NAME without its leading zero byte, as
//                         /proc/net/unix shows it after the "@")
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "socket_hold: takes the names to hold\n");
        return 2;
    }
    for (int at = 1; at < argc; at++) {
        struct sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const size_t size = std::strlen(argv[at]);
        if (size + 1 > sizeof address.sun_path) {
            std::fprintf(stderr, "socket_hold: %s is too long\n", argv[at]);
            return 2;
        }
        std::memcpy(address.sun_path + 1, argv[at], size);
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 ||
            bind(fd, (struct sockaddr*)&address, (socklen_t)(offsetof(sockaddr_un, sun_path) + 1 + size)) != 0 ||
            listen(fd, 1) != 0) {
            std::perror("socket_hold");
            return 1;
        }
    }
    std::printf("held\n");
    std::fflush(stdout);
    for (;;) pause();
}
