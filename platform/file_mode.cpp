// The modes of the files and folders the layer makes. The host system the
// program was written for gives a new file the rights of its folder, never
// those of a process setting; here the mode is chosen for each entry, so a
// umask of 002 or 000 cannot leave a file that others may write, and a
// learner's own records are readable by nobody else whatever the umask,
// nor a file moved among them from a folder of the program's.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_mode.h"

static PlatFilePrivate gFileModePrivate = nullptr;

void PlatFilePrivate_Set(PlatFilePrivate test) { gFileModePrivate = test; }

mode_t FileMode_New(const char* path, bool folder) {
    bool own = gFileModePrivate != nullptr && gFileModePrivate(path);
    if (folder) return own ? 0700 : 0755;
    return own ? 0600 : 0644;
}

bool FileMode_Moving(const char* path, const char* host) {
    if (gFileModePrivate == nullptr || !gFileModePrivate(path)) return true;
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
