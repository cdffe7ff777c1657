// Another user's holds on files of a learner's data folder, taken while
// their modes let it open them, or the learner's own, in the tests of the
// set-up: each FILE held the way the word before it says,
//   read    opened for reading, the descriptor kept
//   map     mapped shared for reading, the descriptor closed
//   map-write  mapped shared for reading and writing (opened so), the
//           descriptor closed: as a program that writes through a mapping
//   path    opened O_PATH, the descriptor kept
//   splice  its first two pages spliced into a pipe that is kept, the
//           descriptor closed (the pipe holds the page cache's pages)
// "held" on standard output once all are. Then at each line of standard
// input one line a file, "FILE SIZE HASH" of what the hold reads now from
// the file's start (the descriptor read from offset 0, the mapping over
// the size it had, a reopen of /proc/self/fd/N for reading, the pipe's
// pages copied by tee, which leaves them in it), or "FILE refused ERROR"
// where a reopen is refused; then "looked". It ends at the end of its
// input.
//
//   kept_hold WORD FILE... [WORD FILE...]...
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// What a pipe is given of a file spliced into it: its first pages.
static const size_t kKeptHold_Spliced = 2 * 4096;

enum KeptHow { kKept_Read, kKept_Map, kKept_Path, kKept_Splice, kKept_MapWrite };

struct KeptHold {
    std::string name;
    KeptHow how;
    int fd;          // the descriptor kept (read, path), the pipe's reading end (splice)
    void* map;       // the mapping (map)
    size_t size;     // the mapping's size, what the pipe holds
};

// FNV-1a, 64 bits: enough to tell two readings apart.
static uint64_t KeptHold_Hash(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

static bool KeptHold_ReadAll(int fd, bool fromStart, std::string* bytes) {
    char buffer[65536];
    off_t at = 0;
    for (;;) {
        ssize_t got = fromStart ? pread(fd, buffer, sizeof buffer, at) : read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes->append(buffer, (size_t)got);
        at += got;
    }
}

// The pipe's first pages of the file open as `fd`: what it holds.
static size_t KeptHold_Splice(int fd, int into) {
    loff_t from = 0;
    size_t size = 0;
    while (size < kKeptHold_Spliced) {
        ssize_t moved = splice(fd, &from, into, nullptr, kKeptHold_Spliced - size, 0);
        if (moved <= 0) break;
        size += (size_t)moved;
    }
    return size;
}

static bool KeptHold_Take(KeptHold* hold, std::string* fault) {
    const bool path = hold->how == kKept_Path, write = hold->how == kKept_MapWrite;
    int fd = open(hold->name.c_str(), (path ? O_PATH : write ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) {
        *fault = std::strerror(errno);
        return false;
    }
    if (hold->how == kKept_Read || path) {
        hold->fd = fd;
        return true;
    }
    struct stat st;
    int pipes[2];
    bool held = fstat(fd, &st) == 0;
    if (!held) {
        *fault = std::strerror(errno);
    } else if (hold->how == kKept_Map || write) {
        hold->size = (size_t)st.st_size;
        hold->map = hold->size > 0 ? mmap(nullptr, hold->size, PROT_READ | (write ? PROT_WRITE : 0), MAP_SHARED, fd, 0)
                                   : MAP_FAILED;
        held = hold->map != MAP_FAILED;
        if (!held) *fault = hold->size == 0 ? "empty" : std::strerror(errno);
    } else if (pipe2(pipes, O_CLOEXEC) != 0) {
        held = false;
        *fault = std::strerror(errno);
    } else {
        hold->fd = pipes[0];
        hold->size = KeptHold_Splice(fd, pipes[1]);
        held = hold->size > 0;
        if (!held) *fault = "nothing spliced";
    }
    close(fd);
    return held;
}

// What the hold reads now; false with `fault` where a reopen is refused.
static bool KeptHold_Look(const KeptHold& hold, std::string* bytes, std::string* fault) {
    int fd = hold.fd, pipes[2] = {-1, -1};
    bool read = true;
    if (hold.how == kKept_Map || hold.how == kKept_MapWrite) {
        bytes->assign(static_cast<const char*>(hold.map), hold.size);
        return true;
    }
    if (hold.how == kKept_Path) {
        fd = open(("/proc/self/fd/" + std::to_string(hold.fd)).c_str(), O_RDONLY | O_CLOEXEC);
        read = fd >= 0;
    }
    if (hold.how == kKept_Splice) {
        read = pipe2(pipes, O_CLOEXEC) == 0 && tee(hold.fd, pipes[1], hold.size, SPLICE_F_NONBLOCK) >= 0;
        if (pipes[1] >= 0) close(pipes[1]);
        fd = pipes[0];
    }
    read = read && KeptHold_ReadAll(fd, hold.how != kKept_Splice, bytes);
    if (!read) *fault = std::strerror(errno);
    if (fd >= 0 && fd != hold.fd) close(fd);
    return read;
}

static bool KeptHold_How(const char* word, KeptHow* how) {
    static const char* const kWords[] = {"read", "map", "path", "splice", "map-write"};
    for (int i = 0; i < 5; ++i)
        if (std::strcmp(word, kWords[i]) == 0) {
            *how = (KeptHow)i;
            return true;
        }
    return false;
}

int main(int argc, char** argv) {
    std::vector<KeptHold> holds;
    KeptHow how;
    if (argc < 3 || !KeptHold_How(argv[1], &how)) {
        std::fprintf(stderr, "kept_hold: takes read, map, map-write, path or splice, each before its files\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        if (KeptHold_How(argv[i], &how)) continue;
        KeptHold hold = {argv[i], how, -1, nullptr, 0};
        std::string fault;
        if (!KeptHold_Take(&hold, &fault)) {
            std::printf("could not hold %s (%s)\n", argv[i], fault.c_str());
            return 1;
        }
        holds.push_back(hold);
    }
    std::printf("held\n");
    std::fflush(stdout);
    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        for (const KeptHold& hold : holds) {
            std::string bytes, fault;
            if (KeptHold_Look(hold, &bytes, &fault))
                std::printf("%s %zu %016llx\n", hold.name.c_str(), bytes.size(),
                            (unsigned long long)KeptHold_Hash(bytes));
            else
                std::printf("%s refused %s\n", hold.name.c_str(), fault.c_str());
        }
        std::printf("looked\n");
        std::fflush(stdout);
    }
    return 0;
}
