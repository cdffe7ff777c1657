#include "app/launch/launch_copy.h"
#include "app/launch/launch_quote.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

static std::string LaunchCopy_Fault(const char* what, const std::string& shown) {
    return std::string("could not ") + what + " " + LaunchQuote_Name(shown) + " (" + std::strerror(errno) + ")";
}

// The launcher's own working names: the prefix and 16 hex digits, never a
// name of the learner's.
static const char kLaunchCopy_Prefix[] = ".run.copy-";
static const size_t kLaunchCopy_Random = 16;
static const char kLaunchCopy_Hex[] = "0123456789abcdef";

bool LaunchCopy_Working(const std::string& name) {
    const size_t prefix = sizeof kLaunchCopy_Prefix - 1;
    if (name.size() != prefix + kLaunchCopy_Random || name.compare(0, prefix, kLaunchCopy_Prefix) != 0) return false;
    for (size_t at = prefix; at < name.size(); at++)
        if (name[at] == 0 || std::strchr(kLaunchCopy_Hex, name[at]) == nullptr) return false;
    return true;
}

// A fresh working name, "" when the system gives no random bytes.
static std::string LaunchCopy_Fresh() {
    unsigned char bytes[kLaunchCopy_Random / 2];
    if (getrandom(bytes, sizeof bytes, 0) != (ssize_t)sizeof bytes) return "";
    std::string name = kLaunchCopy_Prefix;
    for (unsigned char byte : bytes) {
        name += kLaunchCopy_Hex[byte >> 4];
        name += kLaunchCopy_Hex[byte & 15];
    }
    return name;
}

// How many fresh names are tried before a working copy is refused.
static const int kLaunchCopy_Tries = 8;

// A working copy for the folder `to`: an unnamed file (O_TMPFILE) that
// LaunchCopy_Name links once whole, else one made under a fresh working
// name (O_EXCL): its descriptor, or -1.
static int LaunchCopy_Begin(int to, LaunchCopyWork* work, const std::string& shown, std::string* fault) {
    work->name.clear();
    int fd = openat(to, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
        if (fd < 0) *fault = LaunchCopy_Fault("make the working copy of", shown);
        return fd;
    }
    for (int tries = 0; fd < 0 && tries < kLaunchCopy_Tries; tries++) {
        work->name = LaunchCopy_Fresh();
        fd = work->name.empty() ? -1
                                : openat(to, work->name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        *fault = LaunchCopy_Fault("make the working copy of", shown);
        work->name.clear();
    }
    return fd;
}

// The unnamed working copy `fd` linked under a fresh working name.
static bool LaunchCopy_Name(int fd, int to, LaunchCopyWork* work) {
    if (!work->name.empty()) return true;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int tries = 0; tries < kLaunchCopy_Tries; tries++) {
        work->name = LaunchCopy_Fresh();
        if (!work->name.empty() && linkat(AT_FDCWD, self.c_str(), to, work->name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (work->name.empty() || errno != EEXIST) break;
    }
    work->name.clear();
    return false;
}

void LaunchCopy_Drop(int to, const LaunchCopyWork& work) {
    if (LaunchCopy_Working(work.name)) unlinkat(to, work.name.c_str(), 0);
}

// The working copy `fd`, written, synced when `durable`, named and closed;
// removed when that fails.
static bool LaunchCopy_Close(int fd, int to, LaunchCopyWork* work, bool durable, const std::string& shown,
                             std::string* fault) {
    bool synced = (!durable || fsync(fd) == 0) && LaunchCopy_Name(fd, to, work);
    int error = errno;
    if (close(fd) != 0 && synced) synced = false, error = errno;
    if (synced) return true;
    errno = error;
    *fault = LaunchCopy_Fault("write the working copy of", shown);
    LaunchCopy_Drop(to, *work);
    return false;
}

// The closed working copy renamed over `name` (where `over`, else only to
// a name that is not there), the folder synced when `durable`.
static bool LaunchCopy_Rename(int to, const LaunchCopyWork& work, const std::string& name, bool over, bool durable,
                              const std::string& shown, std::string* fault) {
    if (renameat2(to, work.name.c_str(), to, name.c_str(), over ? 0 : RENAME_NOREPLACE) != 0) {
        *fault = LaunchCopy_Fault("replace", shown);
        LaunchCopy_Drop(to, work);
        return false;
    }
    if (durable && fsync(to) != 0) {
        *fault = LaunchCopy_Fault("write the folder of", shown);
        return false;
    }
    return true;
}

// The working copy `fd`, written, put in the place of `name` (closed).
static bool LaunchCopy_End(int fd, int to, const std::string& name, bool over, bool durable, const std::string& shown,
                           std::string* fault, LaunchCopyWork* work) {
    return LaunchCopy_Close(fd, to, work, durable, shown, fault) &&
           LaunchCopy_Rename(to, *work, name, over, durable, shown, fault);
}

static bool LaunchCopy_Write(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t wrote = write(fd, bytes, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes += wrote;
        size -= (size_t)wrote;
    }
    return true;
}

// The bytes of `from` from its start into `to`.
static bool LaunchCopy_Bytes(int from, int to) {
    char buffer[1 << 16];
    for (off_t at = 0;;) {
        ssize_t got = pread(from, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!LaunchCopy_Write(to, buffer, (size_t)got)) return false;
        at += got;
    }
}

// The working copy of `name` in `to`, open, with the bytes, mode and
// times of the copy: its descriptor, or -1 (nothing left).
static int LaunchCopy_Made(int from, const struct stat& st, mode_t mode, int to, LaunchCopyWork* work,
                           const std::string& shown, std::string* fault) {
    int fd = LaunchCopy_Begin(to, work, shown, fault);
    if (fd < 0) return -1;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (LaunchCopy_Bytes(from, fd) && fchmod(fd, mode) == 0 && futimens(fd, times) == 0) return fd;
    *fault = LaunchCopy_Fault("copy", shown);
    close(fd);
    LaunchCopy_Drop(to, *work);
    return -1;
}

bool LaunchCopy_File(int from, const struct stat& st, mode_t mode, int to, const std::string& name,
                     const struct stat* over, bool durable, const std::string& shown, std::string* fault) {
    LaunchCopyWork work;
    int fd = LaunchCopy_Made(from, st, mode, to, &work, shown, fault);
    return fd >= 0 && LaunchCopy_End(fd, to, name, over != nullptr, durable, shown, fault, &work);
}

bool LaunchCopy_Stage(int from, const struct stat& st, mode_t mode, int to, LaunchCopyWork* work,
                      const std::string& shown, std::string* fault) {
    int fd = LaunchCopy_Made(from, st, mode, to, work, shown, fault);
    return fd >= 0 && LaunchCopy_Close(fd, to, work, true, shown, fault);
}

bool LaunchCopy_Put(int to, const LaunchCopyWork& work, const std::string& name, const std::string& shown,
                    std::string* fault) {
    return LaunchCopy_Rename(to, work, name, false, true, shown, fault);
}

bool LaunchCopy_Text(const std::string& bytes, int to, const std::string& name, const std::string& shown,
                     std::string* fault) {
    LaunchCopyWork work;
    int fd = LaunchCopy_Begin(to, &work, shown, fault);
    if (fd < 0) return false;
    if (!LaunchCopy_Write(fd, bytes.data(), bytes.size())) {
        *fault = LaunchCopy_Fault("write the working copy of", shown);
        close(fd);
        LaunchCopy_Drop(to, work);
        return false;
    }
    return LaunchCopy_End(fd, to, name, true, true, shown, fault, &work);
}

bool LaunchCopy_Same(int a, int b) {
    char left[1 << 15], right[1 << 15];
    for (off_t at = 0;;) {
        ssize_t got = pread(a, left, sizeof left, at);
        if (got < 0) return false;
        ssize_t other = got == 0 ? pread(b, right, 1, at) : pread(b, right, (size_t)got, at);
        if (got == 0) return other == 0;
        if (other != got || std::memcmp(left, right, (size_t)got) != 0) return false;
        at += got;
    }
}

bool LaunchCopy_Read(int fd, std::string* bytes, size_t most) {
    bytes->clear();
    char buffer[1 << 16];
    for (off_t at = 0;;) {
        ssize_t got = pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (bytes->size() + (size_t)got > most) {
            bytes->clear();
            errno = EFBIG;
            return false;
        }
        bytes->append(buffer, (size_t)got);
        at += got;
    }
}
