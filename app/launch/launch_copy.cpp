#include "app/launch/launch_copy.h"
#include "app/launch/launch_quote.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

static std::string LaunchCopy_Fault(const char* what, const std::string& shown) {
    return std::string("could not ") + what + " " + LaunchQuote_Name(shown) + " (" + std::strerror(errno) + ")";
}

// What the tests call between the copy and its put (null: nothing).
static LaunchCopyMade gLaunchCopyMade = nullptr;

void LaunchCopyMade_Set(LaunchCopyMade hook) { gLaunchCopyMade = hook; }

std::string LaunchCopy_Amount(long long bytes) {
    char text[32];
    if (bytes < 1024 * 1024) {
        std::snprintf(text, sizeof text, "%lld KB", (bytes + 1023) / 1024);
        return text;
    }
    static const char* const kUnits[] = {"MB", "GB", "TB", "PB"};
    double amount = (double)bytes / (1024.0 * 1024.0);
    size_t unit = 0;
    for (; amount >= 1024.0 && unit + 1 < sizeof kUnits / sizeof kUnits[0]; unit++) amount /= 1024.0;
    std::snprintf(text, sizeof text, "%.1f %s", amount, kUnits[unit]);
    return text;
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

// The folder `to` synced when `durable`: the names a put changed there
// then outlast a power cut.
static bool LaunchCopy_Sync(int to, bool durable, const std::string& shown, std::string* fault) {
    if (!durable || fsync(to) == 0) return true;
    *fault = LaunchCopy_Fault("write the folder of", shown);
    return false;
}

// The closed working copy renamed over `name`, whatever is there (the
// launcher's own records).
static bool LaunchCopy_Replace(int to, const LaunchCopyWork& work, const std::string& name, const std::string& shown,
                               std::string* fault) {
    if (renameat(to, work.name.c_str(), to, name.c_str()) == 0) return LaunchCopy_Sync(to, true, shown, fault);
    *fault = LaunchCopy_Fault("replace", shown);
    LaunchCopy_Drop(to, work);
    return false;
}

// The closed working copy put at `name` only while no entry is there: by
// RENAME_NOREPLACE, or where the file system refuses it by a link, which
// never replaces either, and the working name removed.
static bool LaunchCopy_New(int to, const LaunchCopyWork& work, const std::string& name, bool durable,
                           const std::string& shown, std::string* fault) {
    bool renamed = renameat2(to, work.name.c_str(), to, name.c_str(), RENAME_NOREPLACE) == 0;
    bool linked = !renamed && errno == EINVAL && linkat(to, work.name.c_str(), to, name.c_str(), 0) == 0;
    if (!renamed && !linked)
        *fault = errno == EEXIST ? LaunchQuote_Name(shown) + " appeared while it was copied, and was left as it is: "
                                                             "start again"
                                 : LaunchCopy_Fault("put in place", shown);
    if (!renamed) LaunchCopy_Drop(to, work);
    return (renamed || linked) && LaunchCopy_Sync(to, durable, shown, fault);
}

static bool LaunchCopy_SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether `from`, where it is `over` (a file made anew as a copy of
// itself), is still as judged (`st`), so that no write made during the
// copy is lost: its size and modification time, and its change time
// until the put, which moves it.
static bool LaunchCopy_Still(int from, const struct stat& st, const struct stat& over, bool put) {
    struct stat now;
    if (fstat(from, &now) != 0) return false;
    return now.st_dev != over.st_dev || now.st_ino != over.st_ino ||
           (now.st_size == st.st_size && LaunchCopy_SameTime(now.st_mtim, st.st_mtim) &&
            (put || LaunchCopy_SameTime(now.st_ctim, st.st_ctim)));
}

// Whether `out`, the entry at the name, is `over`, the one judged there.
static bool LaunchCopy_Judged(const struct stat& over, const struct stat& out) {
    return out.st_dev == over.st_dev && out.st_ino == over.st_ino;
}

static std::string LaunchCopy_Changed(const std::string& shown) {
    return LaunchQuote_Name(shown) + " changed while it was made anew, and was left as it is now: start again";
}

// The working copy not put: removed, and the call's line `line`.
static bool LaunchCopy_Undone(int to, const LaunchCopyWork& work, const std::string& line, std::string* fault) {
    *fault = line;
    LaunchCopy_Drop(to, work);
    return false;
}

// Where the file system refuses RENAME_EXCHANGE: the entry at `name`
// looked at, then a plain rename (the window between is the header's).
static bool LaunchCopy_Looked(int to, const LaunchCopyWork& work, const std::string& name, const struct stat& over,
                              bool durable, const std::string& shown, std::string* fault) {
    struct stat out;
    if (fstatat(to, name.c_str(), &out, AT_SYMLINK_NOFOLLOW) != 0 || !LaunchCopy_Judged(over, out))
        return LaunchCopy_Undone(to, work, LaunchCopy_Changed(shown), fault);
    if (renameat(to, work.name.c_str(), to, name.c_str()) != 0)
        return LaunchCopy_Undone(to, work, LaunchCopy_Fault("replace", shown), fault);
    return LaunchCopy_Sync(to, durable, shown, fault);
}

// The closed working copy put at `name` only over `over`, the entry judged
// there: the two exchanged, then the one that came out looked at; another
// entry, or the source written meanwhile, is put back.
static bool LaunchCopy_Over(int from, const struct stat& st, int to, const LaunchCopyWork& work,
                            const std::string& name, const struct stat& over, bool held, bool durable,
                            const std::string& shown, std::string* fault) {
    if (!held && !LaunchCopy_Still(from, st, over, false))
        return LaunchCopy_Undone(to, work, LaunchCopy_Changed(shown), fault);
    if (renameat2(to, work.name.c_str(), to, name.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno == EINVAL) return LaunchCopy_Looked(to, work, name, over, durable, shown, fault);
        return LaunchCopy_Undone(to, work, errno == ENOENT ? LaunchCopy_Changed(shown) : LaunchCopy_Fault("replace", shown),
                                 fault);
    }
    struct stat out;
    if (fstatat(to, work.name.c_str(), &out, AT_SYMLINK_NOFOLLOW) != 0 || !LaunchCopy_Judged(over, out) ||
        (!held && !LaunchCopy_Still(from, st, over, true))) {
        // The copy is at the working name again only once put back: were
        // that refused, the entry there would be what the name held.
        if (renameat2(to, work.name.c_str(), to, name.c_str(), RENAME_EXCHANGE) != 0) {
            *fault = LaunchCopy_Fault("put back", shown) + " after it changed while it was made anew; it is now " +
                     LaunchQuote_Name(work.name) + " beside it";
            return false;
        }
        return LaunchCopy_Undone(to, work, LaunchCopy_Changed(shown), fault);
    }
    if (unlinkat(to, work.name.c_str(), 0) != 0) {
        *fault = LaunchCopy_Fault("remove the old copy of", shown);
        return false;
    }
    return LaunchCopy_Sync(to, durable, shown, fault);
}

// `size` bytes written into `fd` from the offset `at` on.
static bool LaunchCopy_Write(int fd, const char* bytes, size_t size, off_t at) {
    while (size > 0) {
        ssize_t wrote = pwrite(fd, bytes, size, at);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes += wrote;
        size -= (size_t)wrote;
        at += wrote;
    }
    return true;
}

// The bytes [at, end) of `from` written at the same place of `to`; false
// with ENODATA where `from` ends first (it was cut shorter).
static bool LaunchCopy_Range(int from, int to, off_t at, off_t end) {
    char buffer[1 << 16];
    while (at < end) {
        const size_t want = (size_t)std::min<off_t>(end - at, (off_t)sizeof buffer);
        ssize_t got = pread(from, buffer, want, at);
        if (got < 0 && errno == EINTR) continue;
        if (got == 0) errno = ENODATA;
        if (got <= 0 || !LaunchCopy_Write(to, buffer, (size_t)got, at)) return false;
        at += got;
    }
    return true;
}

// The first `size` bytes of `from` into the empty `to`, its holes kept: `to`
// made `size` long, then each run of data `from` holds below that written
// (SEEK_DATA, SEEK_HOLE), nothing past it however `from` has grown. A file
// system that cannot tell its holes (EINVAL) has it all copied as data.
static bool LaunchCopy_Bytes(int from, int to, off_t size) {
    if (ftruncate(to, size) != 0) return false;
    for (off_t at = 0; at < size;) {
        off_t data = lseek(from, at, SEEK_DATA);
        if (data < 0 && errno == EINVAL && at == 0) return LaunchCopy_Range(from, to, 0, size);
        // No data from `at` on: a hole to the end, or the end itself
        // (LaunchCopy_Made then finds the file shorter).
        if (data < 0 && errno == ENXIO) return true;
        if (data < 0) return false;
        if (data >= size) return true;
        off_t hole = lseek(from, data, SEEK_HOLE);
        if (hole < 0 && errno == ENXIO) errno = ENODATA;
        if (hole < 0) return false;
        at = std::min(hole, size);
        if (!LaunchCopy_Range(from, to, data, at)) return false;
    }
    return true;
}

// Whether the copy of `from` (looked at: `st`) fits the free space of the
// folder `to`'s file system: its data, its blocks allocated, not its size.
// A file made anew as a copy of itself is the learner's to look at (one
// grown to fill the disk cannot be copied); any other copy wants room.
static bool LaunchCopy_Fits(const struct stat& st, int to, bool itself, const std::string& shown, std::string* fault) {
    struct statvfs disk;
    if (fstatvfs(to, &disk) != 0) {
        *fault = LaunchCopy_Fault("look at the free space for", shown);
        return false;
    }
    const unsigned long long data = (unsigned long long)st.st_blocks * 512;
    const unsigned long long room = (unsigned long long)disk.f_bavail * disk.f_frsize;
    if (data <= room) return true;
    *fault = "could not copy " + LaunchQuote_Name(shown) + " (" + LaunchCopy_Amount(st.st_size) + ", its data " +
             LaunchCopy_Amount((long long)data) + "): its disk has " + LaunchCopy_Amount((long long)room) +
             (itself ? " free; the file is yours to look at, and moving it out of your folder lets the start go on"
                     : " free; make room there, then start again");
    return false;
}

// The working copy of `name` in `to`, open, with the judged bytes, the
// mode and the times of the copy: its descriptor, or -1 (nothing left).
// Of a `held` source, what it held as it was read: one its holder cut
// shorter meanwhile keeps the rest of the judged size a hole.
static int LaunchCopy_Made(int from, const struct stat& st, mode_t mode, int to, bool itself, bool held,
                           LaunchCopyWork* work, const std::string& shown, std::string* fault) {
    if (!LaunchCopy_Fits(st, to, itself, shown, fault)) return -1;
    int fd = LaunchCopy_Begin(to, work, shown, fault);
    if (fd < 0) return -1;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    struct stat now;
    bool copied = LaunchCopy_Bytes(from, fd, st.st_size) || (held && errno == ENODATA);
    copied = copied && fstat(from, &now) == 0;
    if (copied && !held && now.st_size < st.st_size) errno = ENODATA, copied = false;
    if (copied && fchmod(fd, mode) == 0 && futimens(fd, times) == 0) return fd;
    *fault = !copied && errno == ENODATA
                 ? LaunchQuote_Name(shown) + " was cut shorter while it was copied, and was left as it is now: start again"
                 : LaunchCopy_Fault("copy", shown);
    close(fd);
    LaunchCopy_Drop(to, *work);
    return -1;
}

// LaunchCopy_File, and LaunchCopy_Held where `held`.
static bool LaunchCopy_Into(int from, const struct stat& st, mode_t mode, int to, const std::string& name,
                            const struct stat* over, bool held, bool durable, const std::string& shown,
                            std::string* fault) {
    LaunchCopyWork work;
    const bool itself = over != nullptr && over->st_dev == st.st_dev && over->st_ino == st.st_ino;
    int fd = LaunchCopy_Made(from, st, mode, to, itself, held, &work, shown, fault);
    if (fd < 0 || !LaunchCopy_Close(fd, to, &work, durable, shown, fault)) return false;
    if (gLaunchCopyMade != nullptr) gLaunchCopyMade(name);
    return over != nullptr ? LaunchCopy_Over(from, st, to, work, name, *over, held, durable, shown, fault)
                           : LaunchCopy_New(to, work, name, durable, shown, fault);
}

bool LaunchCopy_File(int from, const struct stat& st, mode_t mode, int to, const std::string& name,
                     const struct stat* over, bool durable, const std::string& shown, std::string* fault) {
    return LaunchCopy_Into(from, st, mode, to, name, over, false, durable, shown, fault);
}

bool LaunchCopy_Held(int from, const struct stat& st, mode_t mode, int to, const std::string& name,
                     const std::string& shown, std::string* fault) {
    return LaunchCopy_Into(from, st, mode, to, name, &st, true, true, shown, fault);
}

bool LaunchCopy_Stage(int from, const struct stat& st, mode_t mode, int to, LaunchCopyWork* work,
                      const std::string& shown, std::string* fault) {
    int fd = LaunchCopy_Made(from, st, mode, to, false, false, work, shown, fault);
    return fd >= 0 && LaunchCopy_Close(fd, to, work, true, shown, fault);
}

bool LaunchCopy_Put(int to, const LaunchCopyWork& work, const std::string& name, const std::string& shown,
                    std::string* fault) {
    return LaunchCopy_New(to, work, name, true, shown, fault);
}

bool LaunchCopy_Text(const std::string& bytes, int to, const std::string& name, const std::string& shown,
                     std::string* fault) {
    LaunchCopyWork work;
    int fd = LaunchCopy_Begin(to, &work, shown, fault);
    if (fd < 0) return false;
    if (!LaunchCopy_Write(fd, bytes.data(), bytes.size(), 0)) {
        *fault = LaunchCopy_Fault("write the working copy of", shown);
        close(fd);
        LaunchCopy_Drop(to, work);
        return false;
    }
    return LaunchCopy_Close(fd, to, &work, true, shown, fault) && LaunchCopy_Replace(to, work, name, shown, fault);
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
