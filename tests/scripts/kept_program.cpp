// Another user against the program of a learner's data folder DATA, with
// descriptors kept from a time the folder was open to all (a once-777
// one), in the tests of the set-up: DATA/Qiv opened for writing,
// DATA/.program-made for reading and writing and an inotify watch on
// DATA, then "opened" on standard output. At the line "record" (the
// learner's chmod done) it writes into .program-made, through its
// descriptor, Qiv's line as the set-up records a program file ("INODE
// SECONDS NANOSECONDS Qiv", the change time) with what fstat of its
// descriptor on Qiv says now, every other line kept, and says "recorded".
// Then once the inotify watch shows a record .program-made renamed into
// DATA (the set-up's, written after it judged every program file), or at
// the line "ended" (the launcher has ended), it writes PROGRAM's bytes
// over Qiv from its start through its descriptor, closes both
// descriptors (no "Text file busy" for the start) and says "wrote after
// the record" or "wrote after ended", or "could not ...". It ends at the end of its input, so that
// the test reads what it said before it is gone.
//
//   kept_program DATA PROGRAM
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

static int KeptProgram_Fail(const char* what) {
    std::printf("could not %s (%s)\n", what, std::strerror(errno));
    return 1;
}

static bool KeptProgram_Read(int fd, std::string* bytes) {
    char buffer[65536];
    for (off_t at = 0;;) {
        ssize_t got = pread(fd, buffer, sizeof buffer, at);
        if (got < 0) return false;
        if (got == 0) return true;
        bytes->append(buffer, (size_t)got);
        at += got;
    }
}

static bool KeptProgram_Write(int fd, const std::string& bytes) {
    return pwrite(fd, bytes.data(), bytes.size(), 0) == (ssize_t)bytes.size() && ftruncate(fd, (off_t)bytes.size()) == 0;
}

// The record with Qiv's line saying what `qiv` is now.
static bool KeptProgram_Record(int record, int qiv) {
    struct stat st;
    std::string old, text;
    if (fstat(qiv, &st) != 0 || !KeptProgram_Read(record, &old)) return false;
    for (size_t at = 0; at < old.size();) {
        size_t end = old.find('\n', at);
        if (end == std::string::npos) end = old.size();
        const std::string line = old.substr(at, end - at);
        if (line.size() < 4 || line.compare(line.size() - 4, 4, " Qiv") != 0) text += line + "\n";
        at = end + 1;
    }
    text += std::to_string((unsigned long long)st.st_ino) + " " + std::to_string((long long)st.st_ctim.tv_sec) + " " +
            std::to_string(st.st_ctim.tv_nsec) + " Qiv\n";
    return KeptProgram_Write(record, text);
}

// "the record" once .program-made is renamed into the watched folder, or
// "ended" at a line (or the end) of standard input.
static std::string KeptProgram_Wait(int watch) {
    alignas(struct inotify_event) char events[sizeof(struct inotify_event) + NAME_MAX + 1];
    for (;;) {
        struct pollfd polls[2] = {{watch, POLLIN, 0}, {0, POLLIN, 0}};
        if (poll(polls, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return "ended";
        }
        if (polls[1].revents != 0) return "ended";
        ssize_t got = read(watch, events, sizeof events);
        for (ssize_t at = 0; got > 0 && at < got;) {
            const struct inotify_event* event = reinterpret_cast<const struct inotify_event*>(events + at);
            if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0 && std::strcmp(event->name, ".program-made") == 0)
                return "the record";
            at += (ssize_t)(sizeof(struct inotify_event) + event->len);
        }
    }
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "kept_program: takes DATA and PROGRAM\n");
        return 2;
    }
    const std::string data = argv[1];
    std::string program;
    int built = open(argv[2], O_RDONLY | O_CLOEXEC);
    if (built < 0 || !KeptProgram_Read(built, &program)) return KeptProgram_Fail("read the program");
    close(built);
    int qiv = open((data + "/Qiv").c_str(), O_WRONLY | O_CLOEXEC);
    int record = open((data + "/.program-made").c_str(), O_RDWR | O_CLOEXEC);
    int watch = inotify_init1(IN_CLOEXEC);
    if (qiv < 0 || record < 0 || watch < 0 || inotify_add_watch(watch, data.c_str(), IN_MOVED_TO) < 0)
        return KeptProgram_Fail("open the learner's files");
    std::printf("opened\n");
    std::fflush(stdout);
    char line[64];
    if (std::fgets(line, sizeof line, stdin) == nullptr) return 1;
    if (!KeptProgram_Record(record, qiv)) return KeptProgram_Fail("write the record");
    std::printf("recorded\n");
    std::fflush(stdout);
    const std::string after = KeptProgram_Wait(watch);
    const bool wrote = KeptProgram_Write(qiv, program);
    if (!wrote) return KeptProgram_Fail("write over Qiv");
    close(qiv);
    close(record);
    std::printf("wrote after %s\n", after.c_str());
    std::fflush(stdout);
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
    }
    return 0;
}
