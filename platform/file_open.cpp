// Open files: the table of open files behind the handles, opening and
// creating, positioned reads and writes, sizes, ends and times of an open
// file, and the facts of host files that the other file parts share.
//
// Every open is exclusive, as the program's file layer relies on: the table
// refuses a second open of a file (by device and inode, so another spelling
// of its name is the same file), and an advisory lock keeps other processes
// out. Read-only is the owner write bit, tested here because the system's
// own permission checks do not stop a process running as root.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/file_host.h"
#include "platform/file_mode.h"
#include "platform/file_watch.h"

struct FileOpenSlot {
    uintptr_t id;  // the handle's value
    int fd;
    bool writable;
    dev_t dev;
    ino_t ino;
    uint64_t openedSize;  // the size the opening's own look saw
    bool watched;         // opened by a path the tally watches
};

// File handles carry this tag in their upper bits, so that a handle of
// another kind, or a stale one, is never taken for an open file.
static const uintptr_t kFileHandleTag = 0x46000000;
static const uintptr_t kFileSerialMask = 0x00FFFFFF;
static const DWORD kFileWriteMax = 65535;

static std::vector<FileOpenSlot> gFileOpenSlots;
static uintptr_t gFileOpenSerial = 0;
static DWORD gFileLastError = ERROR_SUCCESS;

DWORD GetLastError() { return gFileLastError; }

void SetLastError(DWORD code) { gFileLastError = code; }

bool FileError_Set(DWORD code) {
    gFileLastError = code;
    return false;
}

// What the program tells apart: no room, no writing allowed, a file held.
bool FileError_FromErrno() {
    switch (errno) {
    case ENOSPC:
    case EDQUOT:
        return FileError_Set(ERROR_DISK_FULL);
    case EROFS:
        return FileError_Set(ERROR_WRITE_PROTECT);
    case EACCES:
    case EPERM:
        return FileError_Set(ERROR_ACCESS_DENIED);
    case ENOENT:
        return FileError_Set(ERROR_FILE_NOT_FOUND);
    case ENOTDIR:
        return FileError_Set(ERROR_PATH_NOT_FOUND);
    case EEXIST:
        return FileError_Set(ERROR_FILE_EXISTS);
    case EWOULDBLOCK:
    case EBUSY:
        return FileError_Set(ERROR_SHARING_VIOLATION);
    default:
        return FileError_Set(ERROR_GEN_FAILURE);
    }
}

static struct timespec FileTime_OfStatx(const struct statx_timestamp& t) {
    struct timespec time;
    time.tv_sec = t.tv_sec;
    time.tv_nsec = t.tv_nsec;
    return time;
}

static void FileFacts_Fill(const struct statx& sx, FileFacts* out) {
    out->isDir = S_ISDIR(sx.stx_mode);
    out->isFile = S_ISREG(sx.stx_mode);
    out->readOnly = (sx.stx_mode & S_IWUSR) == 0;
    out->dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    out->ino = sx.stx_ino;
    out->size = sx.stx_size;
    out->access = FileTime_FromUnix(FileTime_OfStatx(sx.stx_atime));
    out->lastWrite = FileTime_FromUnix(FileTime_OfStatx(sx.stx_mtime));
    out->change = FileTime_FromUnix(FileTime_OfStatx(sx.stx_ctime));
    bool born = (sx.stx_mask & STATX_BTIME) != 0;
    out->creation = born ? FileTime_FromUnix(FileTime_OfStatx(sx.stx_btime)) : out->lastWrite;
}

// The facts the path walk saw last, for the caller's very next look at the
// same host path (an existence test followed at once by the facts it
// needs); any other look, and every walk, drops them.
static std::string gFileFactsSeenHost;
static FileFacts gFileFactsSeen;
static bool gFileFactsSeenHeld = false;

void FileFacts_Forget() { gFileFactsSeenHeld = false; }

bool FileFacts_Look(const std::string& host) {
    gFileFactsSeenHeld = false;
    struct statx sx;
    const int flags = AT_STATX_SYNC_AS_STAT | AT_SYMLINK_NOFOLLOW;
    if (statx(AT_FDCWD, host.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
    // A link's own facts are not those of what it points to.
    if (S_ISLNK(sx.stx_mode)) return true;
    gFileFactsSeen = FileFacts{};
    FileFacts_Fill(sx, &gFileFactsSeen);
    gFileFactsSeenHost = host;
    gFileFactsSeenHeld = true;
    return true;
}

bool FileFacts_Take(int dirFd, const char* name, FileFacts* out) {
    *out = FileFacts{};
    const bool seen = gFileFactsSeenHeld && dirFd == AT_FDCWD && gFileFactsSeenHost == name;
    gFileFactsSeenHeld = false;
    if (seen) {
        *out = gFileFactsSeen;
        return true;
    }
    struct statx sx;
    int flags = AT_STATX_SYNC_AS_STAT | (name[0] == 0 ? AT_EMPTY_PATH : 0);
    if (statx(dirFd, name, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
    FileFacts_Fill(sx, out);
    return true;
}

DWORD FileFacts_Attributes(const FileFacts& facts) {
    DWORD attributes = facts.isDir ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (facts.readOnly) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

bool FileOpen_Holds(const FileFacts& facts) {
    for (const FileOpenSlot& slot : gFileOpenSlots)
        if (slot.dev == facts.dev && slot.ino == facts.ino) return true;
    return false;
}

// Takes the advisory lock that keeps other processes out of an open file;
// false (the file left open) when another holds it. A file system without
// locks cannot keep them out; the table still keeps this one to one open.
static bool FileHost_Lock(int fd) {
    return flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK || FileError_Set(ERROR_SHARING_VIOLATION);
}

int FileHost_OpenLocked(const char* host, int flags, mode_t mode) {
    int fd = open(host, flags | O_CLOEXEC, mode);
    if (fd < 0) return FileError_FromErrno(), -1;
    if (!FileHost_Lock(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

bool FileHost_FolderWritable(const char* path) {
    std::string folder, name;
    FileFacts facts;
    if (!FileHost_Split(path, &folder, &name)) return false;
    return !FileFacts_Take(AT_FDCWD, folder.c_str(), &facts) || !facts.readOnly || FileError_Set(ERROR_ACCESS_DENIED);
}

static FileOpenSlot* FileOpen_Find(HANDLE file) {
    uintptr_t id = (uintptr_t)file;
    if ((id & ~kFileSerialMask) != kFileHandleTag) return nullptr;
    for (FileOpenSlot& slot : gFileOpenSlots)
        if (slot.id == id) return &slot;
    return nullptr;
}

// The open file of a call on a handle, the call counted in the tally.
static FileOpenSlot* FileOpen_Counted(HANDLE file) {
    FileOpenSlot* slot = FileOpen_Find(file);
    FileTally_One(slot != nullptr && slot->watched);
    return slot;
}

static uintptr_t FileOpen_NextId() {
    for (;;) {
        gFileOpenSerial = (gFileOpenSerial + 1) & kFileSerialMask;
        uintptr_t id = kFileHandleTag | gFileOpenSerial;
        if (FileOpen_Find((HANDLE)id) == nullptr) return id;
    }
}

// Whether an existing file may be opened this way: a regular file, not open
// already, and writable by its owner when it is to be written or emptied.
static bool FileOpen_Allowed(const FileFacts& facts, bool write, DWORD creation) {
    if (!facts.isFile) return FileError_Set(ERROR_ACCESS_DENIED);
    if (FileOpen_Holds(facts)) return FileError_Set(ERROR_SHARING_VIOLATION);
    return !(facts.readOnly && (write || creation == CREATE_ALWAYS)) || FileError_Set(ERROR_ACCESS_DENIED);
}

static HANDLE FileOpen_Keep(int fd, bool write, const FileFacts& facts, bool watched) {
    FileOpenSlot slot = {FileOpen_NextId(), fd, write, facts.dev, facts.ino, facts.size, watched};
    gFileOpenSlots.push_back(slot);
    return (HANDLE)slot.id;
}

// An existing file opened by its name as spelt with no look before it: the
// opening is the look, and the open file's own facts decide. -1, with
// nothing left open, when it is not there so or may not be opened so; the
// caller then goes the way of the path walk, which also finds a name of
// other letter case and says why it fails.
static int FileOpen_Spelt(const char* path, bool write, FileFacts* facts, std::string* host) {
    size_t count = 0;
    if (!FileHost_Spelt(path, host, &count) || count == 0) return -1;
    // Not blocking, so that a FIFO under that name cannot hold the opening
    // up; reads and writes of a regular file ignore the flag.
    int fd = open(host->c_str(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    if (!FileFacts_Take(fd, "", facts) || !FileOpen_Allowed(*facts, write, OPEN_EXISTING) || !FileHost_Lock(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

static HANDLE FileOpen_Make(const char* path, DWORD access, DWORD creation) {
    std::string host;
    if (creation != OPEN_EXISTING && creation != CREATE_NEW && creation != CREATE_ALWAYS) return INVALID_HANDLE_VALUE;
    bool write = (access & GENERIC_WRITE) != 0;
    bool watched = FileTally_Path(path);
    FileFacts facts;
    if (creation == OPEN_EXISTING) {
        int fd = FileOpen_Spelt(path, write, &facts, &host);
        if (fd >= 0) {
            HANDLE file = FileOpen_Keep(fd, write, facts, watched);
            FileHost_FolderSeen(host, (uintptr_t)file);
            return file;
        }
    }
    if (!FileHost_Path(path, &host)) return INVALID_HANDLE_VALUE;
    if (FileFacts_Take(AT_FDCWD, host.c_str(), &facts)) {
        if (creation == CREATE_NEW) return FileError_Set(ERROR_FILE_EXISTS), INVALID_HANDLE_VALUE;
        if (!FileOpen_Allowed(facts, write, creation)) return INVALID_HANDLE_VALUE;
    } else if (creation == OPEN_EXISTING) {
        return FileError_Set(ERROR_FILE_NOT_FOUND), INVALID_HANDLE_VALUE;
    } else if (!FileHost_FolderWritable(path)) {
        return INVALID_HANDLE_VALUE;
    }
    // Emptied only once the lock is held, so a file that another process
    // holds open keeps its contents.
    int flags = (write || creation == CREATE_ALWAYS) ? O_RDWR : O_RDONLY;
    if (creation != OPEN_EXISTING) flags |= O_CREAT;
    if (creation == CREATE_NEW) flags |= O_EXCL;
    if (creation != OPEN_EXISTING) FileHostMap_Clear();
    int fd = FileHost_OpenLocked(host.c_str(), flags, FileMode_New(path, false));
    if (fd < 0) return INVALID_HANDLE_VALUE;
    if ((creation == CREATE_ALWAYS && ftruncate(fd, 0) != 0) || !FileFacts_Take(fd, "", &facts) || !facts.isFile) {
        FileError_FromErrno();
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    return FileOpen_Keep(fd, write, facts, watched);
}

HANDLE CreateFileA(const char* path, DWORD access, DWORD creation) {
    PlatFileChange change = {.kind = creation == OPEN_EXISTING ? PLAT_CHANGE_OPEN : PLAT_CHANGE_CREATE, .path = path};
    if (change.kind == PLAT_CHANGE_CREATE && !PlatFileWatch_Before(change)) return INVALID_HANDLE_VALUE;
    change.file = FileOpen_Make(path, access, creation);
    PlatFileWatch_After(change, change.file != INVALID_HANDLE_VALUE);
    return change.file;
}

BOOL CloseHandle(HANDLE file) {
    FileOpenSlot* slot = FileOpen_Counted(file);
    if (slot == nullptr) return FALSE;
    PlatFileWatch_Before({.kind = PLAT_CHANGE_CLOSE, .file = file});
    int fd = slot->fd;
    FileHost_FolderForget(slot->id);
    gFileOpenSlots.erase(gFileOpenSlots.begin() + (slot - gFileOpenSlots.data()));
    return close(fd) == 0 ? TRUE : FALSE;
}

// Reads up to count bytes at offset, or at the file's position when offset
// is negative; false (with the last error) when the host refuses.
static bool FileOpen_Get(int fd, void* buffer, DWORD count, off_t offset, DWORD* done) {
    *done = 0;
    while (*done < count) {
        char* at = (char*)buffer + *done;
        ssize_t n = offset < 0 ? ::read(fd, at, count - *done) : pread(fd, at, count - *done, offset + *done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileError_FromErrno();
        if (n == 0) break;
        *done += (DWORD)n;
    }
    return true;
}

// Writes count bytes the same way; whether all of them were written.
static bool FileOpen_Put(int fd, const void* buffer, DWORD count, off_t offset, DWORD* done) {
    *done = 0;
    while (*done < count) {
        const char* at = (const char*)buffer + *done;
        ssize_t n = offset < 0 ? ::write(fd, at, count - *done) : pwrite(fd, at, count - *done, offset + *done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing at all has run out of room.
        if (n < 0) return FileError_FromErrno();
        if (n == 0) return FileError_Set(ERROR_DISK_FULL);
        *done += (DWORD)n;
    }
    return true;
}

static BOOL FileOpen_Read(HANDLE file, void* buffer, DWORD count, off_t offset, DWORD* read) {
    if (read != nullptr) *read = 0;
    FileOpenSlot* slot = FileOpen_Counted(file);
    if (slot == nullptr) return FileError_Set(ERROR_INVALID_HANDLE);
    if (buffer == nullptr && count > 0) return FileError_Set(ERROR_GEN_FAILURE);
    DWORD done = 0;
    bool ok = FileOpen_Get(slot->fd, buffer, count, offset, &done);
    if (read != nullptr) *read = done;
    return ok ? TRUE : FALSE;
}

static BOOL FileOpen_Write(HANDLE file, const void* buffer, DWORD count, off_t offset, DWORD* written) {
    if (written != nullptr) *written = 0;
    FileOpenSlot* slot = FileOpen_Counted(file);
    if (slot == nullptr) return FileError_Set(ERROR_INVALID_HANDLE);
    if (!slot->writable) return FileError_Set(ERROR_ACCESS_DENIED);
    if (count > kFileWriteMax || (buffer == nullptr && count > 0)) return FileError_Set(ERROR_GEN_FAILURE);
    DWORD at = offset >= 0 || !PlatFileWatch_On() ? (DWORD)offset : (DWORD)lseek(slot->fd, 0, SEEK_CUR);
    PlatFileChange change = {.kind = PLAT_CHANGE_WRITE, .file = file, .offset = at, .bytes = buffer, .count = count};
    DWORD done = 0;
    bool ok = PlatFileWatch_Run(change, [&] { return FileOpen_Put(slot->fd, buffer, count, offset, &done); });
    if (written != nullptr) *written = done;
    return ok ? TRUE : FALSE;
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read) { return FileOpen_Read(file, buffer, count, -1, read); }

BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written) {
    return FileOpen_Write(file, buffer, count, -1, written);
}

BOOL PlatFileRead_At(HANDLE file, DWORD offset, void* buffer, DWORD count, DWORD* read) {
    return FileOpen_Read(file, buffer, count, (off_t)offset, read);
}

BOOL PlatFileWrite_At(HANDLE file, DWORD offset, const void* buffer, DWORD count, DWORD* written) {
    return FileOpen_Write(file, buffer, count, (off_t)offset, written);
}

DWORD SetFilePointer(HANDLE file, LONG distance, DWORD method) {
    FileOpenSlot* slot = FileOpen_Counted(file);
    if (slot == nullptr) return INVALID_SET_FILE_POINTER;
    off_t base = 0;
    if (method == FILE_CURRENT) {
        base = lseek(slot->fd, 0, SEEK_CUR);
    } else if (method == FILE_END) {
        struct stat st;
        base = fstat(slot->fd, &st) == 0 ? st.st_size : -1;
    } else if (method != FILE_BEGIN) {
        return INVALID_SET_FILE_POINTER;
    }
    if (base < 0) return INVALID_SET_FILE_POINTER;
    // Positions are 32-bit; the all-ones value is the failure answer itself.
    int64_t target = (int64_t)base + distance;
    if (target < 0 || target >= (int64_t)INVALID_SET_FILE_POINTER) return INVALID_SET_FILE_POINTER;
    if (lseek(slot->fd, (off_t)target, SEEK_SET) != (off_t)target) return INVALID_SET_FILE_POINTER;
    return (DWORD)target;
}

DWORD GetFileSize(HANDLE file) {
    FileOpenSlot* slot = FileOpen_Counted(file);
    struct stat st;
    if (slot == nullptr || fstat(slot->fd, &st) != 0 || st.st_size >= (off_t)INVALID_FILE_SIZE) return INVALID_FILE_SIZE;
    return (DWORD)st.st_size;
}

DWORD PlatFileOpened_Size(HANDLE file) {
    FileOpenSlot* slot = FileOpen_Counted(file);
    if (slot == nullptr || slot->openedSize >= INVALID_FILE_SIZE) return INVALID_FILE_SIZE;
    return (DWORD)slot->openedSize;
}

BOOL SetEndOfFile(HANDLE file) {
    FileOpenSlot* slot = FileOpen_Counted(file);
    if (slot == nullptr) return FileError_Set(ERROR_INVALID_HANDLE);
    if (!slot->writable) return FileError_Set(ERROR_ACCESS_DENIED);
    off_t position = lseek(slot->fd, 0, SEEK_CUR);
    if (position < 0) return FileError_FromErrno();
    PlatFileChange change = {.kind = PLAT_CHANGE_SIZE, .file = file, .offset = (DWORD)position};
    return PlatFileWatch_Run(change, [&] { return ftruncate(slot->fd, position) == 0 || FileError_FromErrno(); });
}

BOOL FlushFileBuffers(HANDLE file) {
    FileOpenSlot* slot = FileOpen_Counted(file);
    if (slot == nullptr) return FileError_Set(ERROR_INVALID_HANDLE);
    PlatFileChange change = {.kind = PLAT_CHANGE_SYNC, .file = file};
    return PlatFileWatch_Run(change, [&] { return fsync(slot->fd) == 0 || FileError_FromErrno(); });
}

BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* access, FILETIME* lastWrite) {
    FileOpenSlot* slot = FileOpen_Counted(file);
    FileFacts facts;
    if (slot == nullptr || !FileFacts_Take(slot->fd, "", &facts)) return FALSE;
    if (creation != nullptr) *creation = facts.creation;
    if (access != nullptr) *access = facts.access;
    if (lastWrite != nullptr) *lastWrite = facts.lastWrite;
    return TRUE;
}

static bool FileTime_Same(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* access, const FILETIME* lastWrite) {
    FileOpenSlot* slot = FileOpen_Counted(file);
    FileFacts facts;
    if (slot == nullptr) return FileError_Set(ERROR_INVALID_HANDLE);
    if (!slot->writable) return FileError_Set(ERROR_ACCESS_DENIED);
    if (!FileFacts_Take(slot->fd, "", &facts)) return FileError_FromErrno();
    if (creation != nullptr && !FileTime_Same(*creation, facts.creation)) return FileError_Set(ERROR_ACCESS_DENIED);
    struct timespec times[2];
    times[0].tv_nsec = times[1].tv_nsec = UTIME_OMIT;
    if (access != nullptr && !FileTime_ToUnix(*access, &times[0])) return FALSE;
    if (lastWrite != nullptr && !FileTime_ToUnix(*lastWrite, &times[1])) return FALSE;
    PlatFileChange change = {.kind = PLAT_CHANGE_TIME, .file = file, .time = lastWrite};
    return PlatFileWatch_Run(change, [&] { return futimens(slot->fd, times) == 0 || FileError_FromErrno(); });
}
