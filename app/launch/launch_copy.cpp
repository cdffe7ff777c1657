#include "app/launch/launch_copy.h"
#include "app/launch/launch_quote.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

static std::string LaunchCopy_Fault(const char* what, const std::string& shown) {
    return std::string("could not ") + what + " " + LaunchQuote_Name(shown) + " (" + std::strerror(errno) + ")";
}

// The working copy of `name` made afresh in `to`: its descriptor, or -1.
static int LaunchCopy_Begin(int to, const std::string& name, const std::string& shown, std::string* fault) {
    const std::string fresh = name + ".new";
    if (unlinkat(to, fresh.c_str(), 0) != 0 && errno != ENOENT) {
        *fault = LaunchCopy_Fault("remove the working copy", shown + ".new");
        return -1;
    }
    int fd = openat(to, fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) *fault = LaunchCopy_Fault("make the working copy", shown + ".new");
    return fd;
}

void LaunchCopy_Drop(int to, const std::string& name) { unlinkat(to, (name + ".new").c_str(), 0); }

// The working copy `fd`, written, synced when `durable` and closed; removed
// when that fails.
static bool LaunchCopy_Close(int fd, int to, const std::string& name, bool durable, const std::string& shown,
                             std::string* fault) {
    bool synced = !durable || fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && synced) synced = false, error = errno;
    if (synced) return true;
    errno = error;
    *fault = LaunchCopy_Fault("write", shown + ".new");
    LaunchCopy_Drop(to, name);
    return false;
}

// The closed working copy of `name` renamed over it, the folder synced
// when `durable`.
static bool LaunchCopy_Rename(int to, const std::string& name, bool durable, const std::string& shown,
                              std::string* fault) {
    if (renameat(to, (name + ".new").c_str(), to, name.c_str()) != 0) {
        *fault = LaunchCopy_Fault("replace", shown);
        LaunchCopy_Drop(to, name);
        return false;
    }
    if (durable && fsync(to) != 0) {
        *fault = LaunchCopy_Fault("write the folder of", shown);
        return false;
    }
    return true;
}

// The working copy `fd`, written, put in the place of `name` (closed).
static bool LaunchCopy_End(int fd, int to, const std::string& name, bool durable, const std::string& shown,
                           std::string* fault) {
    return LaunchCopy_Close(fd, to, name, durable, shown, fault) && LaunchCopy_Rename(to, name, durable, shown, fault);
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
static int LaunchCopy_Made(int from, const struct stat& st, mode_t mode, int to, const std::string& name,
                           const std::string& shown, std::string* fault) {
    int fd = LaunchCopy_Begin(to, name, shown, fault);
    if (fd < 0) return -1;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (LaunchCopy_Bytes(from, fd) && fchmod(fd, mode) == 0 && futimens(fd, times) == 0) return fd;
    *fault = LaunchCopy_Fault("copy", shown);
    close(fd);
    LaunchCopy_Drop(to, name);
    return -1;
}

bool LaunchCopy_File(int from, const struct stat& st, mode_t mode, int to, const std::string& name, bool durable,
                     const std::string& shown, std::string* fault) {
    int fd = LaunchCopy_Made(from, st, mode, to, name, shown, fault);
    return fd >= 0 && LaunchCopy_End(fd, to, name, durable, shown, fault);
}

bool LaunchCopy_Stage(int from, const struct stat& st, mode_t mode, int to, const std::string& name,
                      const std::string& shown, std::string* fault) {
    int fd = LaunchCopy_Made(from, st, mode, to, name, shown, fault);
    return fd >= 0 && LaunchCopy_Close(fd, to, name, true, shown, fault);
}

bool LaunchCopy_Put(int to, const std::string& name, const std::string& shown, std::string* fault) {
    return LaunchCopy_Rename(to, name, true, shown, fault);
}

bool LaunchCopy_Text(const std::string& bytes, int to, const std::string& name, const std::string& shown,
                     std::string* fault) {
    int fd = LaunchCopy_Begin(to, name, shown, fault);
    if (fd < 0) return false;
    if (!LaunchCopy_Write(fd, bytes.data(), bytes.size())) {
        *fault = LaunchCopy_Fault("write", shown + ".new");
        close(fd);
        LaunchCopy_Drop(to, name);
        return false;
    }
    return LaunchCopy_End(fd, to, name, true, shown, fault);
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

bool LaunchCopy_Read(int fd, std::string* bytes) {
    bytes->clear();
    char buffer[1 << 16];
    for (off_t at = 0;;) {
        ssize_t got = pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes->append(buffer, (size_t)got);
        at += got;
    }
}
