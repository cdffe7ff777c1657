// The modes of the files and folders made in the data folder. The host
// system the program was written for gives a new file the rights of its
// folder, never those of a process setting; here the mode is chosen for
// each entry, one for all, so a umask of 002 or 000 cannot leave a file
// that others may open, and no table of which files are the learner's is
// needed: all of the data folder is.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/file_mode.h"

// The program's executable, by the last name of its path.
static bool FileMode_Program(const char* path) {
    const char* base = path;
    for (const char* at = path; *at != 0; at++)
        if (*at == '/' || *at == '\\') base = at + 1;
    return std::strcmp(base, "Qiv") == 0;
}

mode_t FileMode_New(const char* path, bool folder) { return folder || FileMode_Program(path) ? 0700 : 0600; }

bool FileMode_Moving(const char* host) {
    int fd = open(host, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    // Through the descriptor: the entry looked at is the one changed.
    if (ok && !S_ISLNK(st.st_mode) && (st.st_mode & 077) != 0)
        ok = chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), st.st_mode & 07700) == 0;
    int cause = errno;
    close(fd);
    errno = cause;
    return ok;
}

FILE* FileMode_Stream(const char* host, bool append) {
    int fd = open(host, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : O_TRUNC), 0644);
    if (fd < 0) return nullptr;
    FILE* stream = fdopen(fd, append ? "a" : "w");
    if (stream == nullptr) close(fd);
    return stream;
}
