// Files and folders by name: attributes and times, copy, move, replace,
// delete, folders, the current folder and the executable's path (both
// under the program folder's short name where it lies there).
//
// A file the layer holds open is neither copied, moved, replaced nor
// deleted, as the program's host system refuses those on a file opened
// without sharing; a read-only file is neither deleted nor overwritten.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/file_host.h"
#include "platform/file_mode.h"
#include "platform/file_watch.h"

// Facts of the file or folder a program path names.
static bool FileName_Facts(const char* path, std::string* host, FileFacts* facts) {
    if (!FileHost_Path(path, host)) return false;
    return FileFacts_Take(AT_FDCWD, host->c_str(), facts) || FileError_FromErrno();
}

DWORD GetFileAttributesA(const char* path) {
    FileTally_Path(path);
    std::string host;
    FileFacts facts;
    if (!FileName_Facts(path, &host, &facts)) return INVALID_FILE_ATTRIBUTES;
    return FileFacts_Attributes(facts);
}

DWORD PlatExactName_Attributes(const char* path) { return PlatBesideName_Attributes(INVALID_HANDLE_VALUE, path); }

DWORD PlatBesideName_Attributes(HANDLE file, const char* path) {
    FileTally_Path(path);
    std::string host;
    FileFacts facts;
    if (!FileHost_Beside((uintptr_t)file, path, &host)) return INVALID_FILE_ATTRIBUTES;
    if (!FileFacts_Take(AT_FDCWD, host.c_str(), &facts)) return FileError_FromErrno(), INVALID_FILE_ATTRIBUTES;
    return FileFacts_Attributes(facts);
}

BOOL SetFileAttributesA(const char* path, DWORD attributes) {
    FileTally_Path(path);
    std::string host;
    FileFacts facts;
    if ((attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0) return FileError_Set(ERROR_GEN_FAILURE);
    if (!FileName_Facts(path, &host, &facts)) return FALSE;
    bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (readOnly == facts.readOnly) return TRUE;
    struct stat st;
    if (stat(host.c_str(), &st) != 0) return FileError_FromErrno();
    mode_t mode = readOnly ? (st.st_mode & ~S_IWUSR) : (st.st_mode | S_IWUSR);
    return chmod(host.c_str(), mode & 07777) == 0 ? TRUE : FileError_FromErrno();
}

BOOL GetFileTimesA(const char* path, FILETIME* creation, FILETIME* lastWrite) {
    FileTally_Path(path);
    std::string host;
    FileFacts facts;
    if (!FileName_Facts(path, &host, &facts)) return FALSE;
    if (creation != nullptr) *creation = facts.creation;
    if (lastWrite != nullptr) *lastWrite = facts.lastWrite;
    return TRUE;
}

// Where a file may be written over by name: a missing target, or a regular
// file that is neither open nor read-only.
static bool FileName_TargetFree(const std::string& host, const FileFacts& source, bool* exists) {
    FileFacts target;
    *exists = FileFacts_Take(AT_FDCWD, host.c_str(), &target);
    if (!*exists) return true;
    if (target.dev == source.dev && target.ino == source.ino) return FileError_Set(ERROR_FILE_EXISTS);
    if (FileOpen_Holds(target)) return FileError_Set(ERROR_SHARING_VIOLATION);
    return (target.isFile && !target.readOnly) || FileError_Set(ERROR_ACCESS_DENIED);
}

// A source that may be copied, moved or replaced by name: a regular file
// the layer does not hold open.
static bool FileName_Usable(const FileFacts& facts) {
    if (!facts.isFile) return FileError_Set(ERROR_ACCESS_DENIED);
    return !FileOpen_Holds(facts) || FileError_Set(ERROR_SHARING_VIOLATION);
}

static bool FileName_CopyBytes(int from, int to) {
    char buffer[65536];
    for (;;) {
        ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileError_FromErrno();
        if (n == 0) return true;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(to, buffer + done, n - done);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return FileError_FromErrno();
            if (w == 0) return FileError_Set(ERROR_DISK_FULL);
            done += w;
        }
    }
}

// The copy keeps the source's last-write time and its read-only bit.
static bool FileName_CopyFacts(int to, const FileFacts& source) {
    struct timespec times[2];
    times[0].tv_nsec = UTIME_NOW;
    if (!FileTime_ToUnix(source.lastWrite, &times[1])) return FileError_Set(ERROR_GEN_FAILURE);
    if (futimens(to, times) != 0) return FileError_FromErrno();
    struct stat st;
    if (!source.readOnly || fstat(to, &st) != 0) return true;
    return fchmod(to, st.st_mode & 07777 & ~S_IWUSR) == 0 || FileError_FromErrno();
}

static bool FileName_Copy(const char* source, const char* target, BOOL failIfExists) {
    FileTally_One(FileTally_Watched(source) || FileTally_Watched(target));
    FileHostMap_Clear();
    std::string sourceHost, targetHost;
    FileFacts facts;
    bool exists = false;
    if (!FileName_Facts(source, &sourceHost, &facts) || !FileName_Usable(facts)) return FALSE;
    if (!FileHost_Path(target, &targetHost)) return false;
    if (!FileName_TargetFree(targetHost, facts, &exists)) return FALSE;
    if (exists && failIfExists) return FileError_Set(ERROR_FILE_EXISTS);
    if (!exists && !FileHost_FolderWritable(target)) return FALSE;
    int from = FileHost_OpenLocked(sourceHost.c_str(), O_RDONLY, 0);
    if (from < 0) return FALSE;
    int to = FileHost_OpenLocked(targetHost.c_str(), O_WRONLY | O_CREAT, FileMode_New(target, false));
    bool ok = to >= 0 && (ftruncate(to, 0) == 0 || FileError_FromErrno()) && FileName_CopyBytes(from, to) &&
              FileName_CopyFacts(to, facts);
    close(from);
    if (to >= 0 && close(to) != 0) ok = FileError_FromErrno();
    // A half-made copy would pass for the real one.
    if (!ok && to >= 0) unlink(targetHost.c_str());
    return ok;
}

BOOL CopyFileA(const char* source, const char* target, BOOL failIfExists) {
    PlatFileChange change = {.kind = PLAT_CHANGE_COPY, .path = source, .target = target};
    return PlatFileWatch_Run(change, [&] { return FileName_Copy(source, target, failIfExists); });
}

// Whether two host paths name one entry (a link itself, not its target):
// a name that differs only in letter case on a file system that folds it.
static bool FileName_SameEntry(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return lstat(a.c_str(), &sa) == 0 && lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A file taking a second name and giving up its first: the rename of a
// file system that refuses to rename without replacing. The new name is
// made only where there is none; if the old one cannot go, the new one
// goes again, so a failure leaves one name, the old.
static bool FileName_LinkMove(const std::string& from, const std::string& to) {
    if (link(from.c_str(), to.c_str()) != 0) return FileError_FromErrno();
    if (unlink(from.c_str()) == 0) return true;
    int cause = errno;
    unlink(to.c_str());
    errno = cause;
    return FileError_FromErrno();
}

// Renames from to to only where nothing has that name, in one step of the
// host, so that a file appearing there after the look is never replaced
// (the name taken: ERROR_FILE_EXISTS). A folder, which takes no second name,
// is renamed by rename(2) where the flag is refused: it can take the place
// of an empty folder only, never of a file. itself: the look found the
// source under the target's name in other letter case.
static bool FileName_RenameFresh(const std::string& from, const std::string& to, bool folder, bool itself) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST && itself && FileName_SameEntry(from, to))
        return rename(from.c_str(), to.c_str()) == 0 || FileError_FromErrno();
    if (errno != EINVAL) return FileError_FromErrno();
    if (folder) return rename(from.c_str(), to.c_str()) == 0 || FileError_FromErrno();
    return FileName_LinkMove(from, to);
}

static bool FileName_Move(const char* source, const char* target) {
    FileTally_One(FileTally_Watched(source) || FileTally_Watched(target));
    FileHostMap_Clear();
    std::string sourceHost, folder, name;
    FileFacts facts;
    if (!FileName_Facts(source, &sourceHost, &facts)) return FALSE;
    if (facts.isFile && FileOpen_Holds(facts)) return FileError_Set(ERROR_SHARING_VIOLATION);
    if (!FileHost_Split(target, &folder, &name)) return FALSE;
    if (name.empty()) return FileError_Set(ERROR_PATH_NOT_FOUND);
    std::string targetHost;
    if (!FileHost_Path(target, &targetHost)) return false;
    // A target that is the source itself (its name in other letter case)
    // renames it; any other existing target is refused, in any letter case.
    FileFacts existing;
    bool itself = FileFacts_Take(AT_FDCWD, targetHost.c_str(), &existing);
    if (itself && !(existing.dev == facts.dev && existing.ino == facts.ino)) return FileError_Set(ERROR_FILE_EXISTS);
    std::string exact = FileHost_Join(folder, name);
    if (exact == sourceHost) return true;
    if (!FileMode_Moving(sourceHost.c_str())) return FileError_FromErrno();
    return FileName_RenameFresh(sourceHost, exact, facts.isDir, itself);
}

BOOL MoveFileA(const char* source, const char* target) {
    PlatFileChange change = {.kind = PLAT_CHANGE_RENAME, .path = source, .target = target};
    return PlatFileWatch_Run(change, [&] { return FileName_Move(source, target); });
}

static bool FileName_FolderFlush(const char* path) {
    FileTally_Path(path);
    std::string folder, name;
    if (!FileHost_Split(path, &folder, &name)) return false;
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FileError_FromErrno();
    bool ok = fsync(fd) == 0 || FileError_FromErrno();
    close(fd);
    return ok;
}

bool PlatFileFolder_Flush(const char* path) {
    PlatFileChange change = {.kind = PLAT_CHANGE_FOLDER_SYNC, .path = path};
    return PlatFileWatch_Run(change, [&] { return FileName_FolderFlush(path); });
}

// Syncs the bytes of the file at path, before it takes another name.
static bool FileName_BytesFlush(const char* path) {
    std::string host;
    if (!FileHost_Path(path, &host)) return false;
    int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileError_FromErrno();
    PlatFileChange change = {.kind = PLAT_CHANGE_SYNC, .path = path};
    bool ok = PlatFileWatch_Run(change, [&] { return fsync(fd) == 0 || FileError_FromErrno(); });
    close(fd);
    return ok;
}

// Syncs the folders of a rename's two names, once when they are the same.
static bool FileName_NamesFlush(const char* source, const char* target) {
    std::string sourceFolder, targetFolder, name;
    bool ok = PlatFileFolder_Flush(target);
    if (FileHost_Split(source, &sourceFolder, &name) && FileHost_Split(target, &targetFolder, &name) &&
        sourceFolder != targetFolder)
        ok = PlatFileFolder_Flush(source) && ok;
    return ok;
}

// The renamed file's bytes reach the disk before its new name does, and
// the name before the call returns, so a power cut leaves the old name or
// the new one, each with whole content.
static bool FileName_MoveThrough(const char* source, const char* target) {
    return FileName_BytesFlush(source) && MoveFileA(source, target) && FileName_NamesFlush(source, target);
}

BOOL MoveFileExA(const char* source, const char* target, DWORD flags) {
    if ((flags & ~MOVEFILE_WRITE_THROUGH) != 0) return FileError_Set(ERROR_GEN_FAILURE);
    if ((flags & MOVEFILE_WRITE_THROUGH) == 0) return MoveFileA(source, target);
    return FileName_MoveThrough(source, target) ? TRUE : FALSE;
}

BOOL ReplaceFileByA(const char* source, const char* target) {
    FileTally_One(FileTally_Watched(source) || FileTally_Watched(target));
    FileHostMap_Clear();
    std::string sourceHost, targetHost;
    FileFacts facts;
    bool exists = false;
    if (!FileName_Facts(source, &sourceHost, &facts) || !FileName_Usable(facts)) return FALSE;
    if (!FileHost_Path(target, &targetHost)) return false;
    if (!FileName_TargetFree(targetHost, facts, &exists)) return FALSE;
    if (!FileName_BytesFlush(source)) return FALSE;
    if (!FileMode_Moving(sourceHost.c_str())) return FileError_FromErrno();
    PlatFileChange change = {.kind = PLAT_CHANGE_RENAME, .path = source, .target = target};
    if (!PlatFileWatch_Run(change, [&] { return rename(sourceHost.c_str(), targetHost.c_str()) == 0 || FileError_FromErrno(); }))
        return FALSE;
    return FileName_NamesFlush(source, target) ? TRUE : FALSE;
}

BOOL DeleteFileA(const char* path) {
    FileTally_Path(path);
    FileHostMap_Clear();
    std::string host;
    FileFacts facts;
    if (!FileName_Facts(path, &host, &facts) || !FileName_Usable(facts)) return FALSE;
    if (facts.readOnly) return FileError_Set(ERROR_ACCESS_DENIED);
    PlatFileChange change = {.kind = PLAT_CHANGE_DELETE, .path = path};
    return PlatFileWatch_Run(change, [&] { return unlink(host.c_str()) == 0 || FileError_FromErrno(); });
}

BOOL CreateDirectoryA(const char* path) {
    FileTally_Path(path);
    FileHostMap_Clear();
    std::string host;
    if (!FileHost_Path(path, &host)) return false;
    PlatFileChange change = {.kind = PLAT_CHANGE_FOLDER_MAKE, .path = path};
    mode_t mode = FileMode_New(path, true);
    return PlatFileWatch_Run(change, [&] { return mkdir(host.c_str(), mode) == 0 || FileError_FromErrno(); });
}

BOOL RemoveDirectoryA(const char* path) {
    FileTally_Path(path);
    FileHostMap_Clear();
    std::string host;
    if (!FileHost_Path(path, &host)) return FALSE;
    PlatFileChange change = {.kind = PLAT_CHANGE_FOLDER_REMOVE, .path = path};
    return PlatFileWatch_Run(change, [&] { return rmdir(host.c_str()) == 0; });
}

// Copies a host path out as a program path in the host system's manner:
// its length when it fits with its zero byte, else the size it needs.
static DWORD FileName_ProgramOut(const char* hostPath, DWORD size, char* buffer) {
    char program[PATH_MAX];
    if (!PlatProgramPath_Take(hostPath, program, sizeof program)) return 0;
    DWORD length = (DWORD)std::strlen(program);
    if (buffer == nullptr || length >= size) return length + 1;
    std::memcpy(buffer, program, length + 1);
    return length;
}

DWORD GetCurrentDirectoryA(DWORD size, char* buffer) {
    char host[PATH_MAX];
    if (buffer != nullptr && size > 0) buffer[0] = 0;
    if (getcwd(host, sizeof host) == nullptr) return 0;
    return FileName_ProgramOut(host, size, buffer);
}

BOOL SetCurrentDirectoryA(const char* path) {
    std::string host;
    return FileHost_Path(path, &host) && chdir(host.c_str()) == 0 ? TRUE : FALSE;
}

DWORD GetModuleFileNameA(char* buffer, DWORD size) {
    char host[PATH_MAX];
    if (buffer == nullptr || size == 0) return 0;
    buffer[0] = 0;
    ssize_t n = readlink("/proc/self/exe", host, sizeof host - 1);
    if (n <= 0) return 0;
    host[n] = 0;
    char program[PATH_MAX];
    if (!PlatProgramPath_Take(host, program, sizeof program)) return 0;
    DWORD length = (DWORD)std::strlen(program);
    if (length < size) {
        std::memcpy(buffer, program, length + 1);
        return length;
    }
    std::memcpy(buffer, program, size - 1);
    buffer[size - 1] = 0;
    return size;
}
