// Preloaded into a launcher the power-cut test starts: each fsync and
// fdatasync, and each rename and link that puts a file at a name, noted in
// the file QIV_SYNC_LOG names, by the device and inode of what it touched
// (a rename's: the file it puts and the folder it puts it in), one line a
// call, in the order made. QIV_SYNC_NO_FLAGS=1 refuses every renameat2
// with flags (EINVAL), as a file system that has neither RENAME_NOREPLACE
// nor RENAME_EXCHANGE does.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void Shim_Note(const char* line) {
    const char* path = getenv("QIV_SYNC_LOG");
    if (path == NULL) return;
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ssize_t wrote = write(fd, line, strlen(line));
    (void)wrote;
    close(fd);
}

// "sync DEV INO" for the open file `fd`.
static void Shim_Synced(int fd) {
    struct stat st;
    char line[128];
    if (fstat(fd, &st) != 0) return;
    snprintf(line, sizeof line, "sync %llu %llu\n", (unsigned long long)st.st_dev, (unsigned long long)st.st_ino);
    Shim_Note(line);
}

// The look of what `dir`/`path` names before a call moves it.
static int Shim_Look(int dir, const char* path, int follow, struct stat* st) {
    return fstatat(dir, path, st, follow ? 0 : AT_SYMLINK_NOFOLLOW);
}

// "CALL DIRDEV DIRINO DEV INO FLAGS NAME": the file `st` put as `name` in
// the folder `dir`.
static void Shim_Put(const char* call, const struct stat* st, int dir, const char* name, unsigned flags) {
    struct stat folder;
    char line[4200];
    if (fstatat(dir, ".", &folder, 0) != 0) return;
    snprintf(line, sizeof line, "%s %llu %llu %llu %llu %u %s\n", call, (unsigned long long)folder.st_dev,
             (unsigned long long)folder.st_ino, (unsigned long long)st->st_dev, (unsigned long long)st->st_ino, flags,
             name);
    Shim_Note(line);
}

// The folder a relative or absolute `path` stands in, opened ("" for a
// bare name: `dir` itself), and the last name of it.
static int Shim_Folder(int dir, const char* path, const char** name) {
    const char* slash = strrchr(path, '/');
    *name = slash == NULL ? path : slash + 1;
    if (slash == NULL) return openat(dir, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    char folder[4096];
    size_t length = slash == path ? 1 : (size_t)(slash - path);
    if (length >= sizeof folder) return -1;
    memcpy(folder, path, length);
    folder[length] = 0;
    return openat(dir, folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

static void Shim_Moved(const char* call, const struct stat* st, int dir, const char* path, unsigned flags) {
    const char* name;
    int folder = Shim_Folder(dir, path, &name);
    if (folder < 0) return;
    Shim_Put(call, st, folder, name, flags);
    close(folder);
}

int fsync(int fd) {
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    int done = real(fd);
    if (done == 0) Shim_Synced(fd);
    return done;
}

int fdatasync(int fd) {
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    int done = real(fd);
    if (done == 0) Shim_Synced(fd);
    return done;
}

int renameat2(int olddir, const char* oldpath, int newdir, const char* newpath, unsigned flags) {
    int (*real)(int, const char*, int, const char*, unsigned) =
        (int (*)(int, const char*, int, const char*, unsigned))dlsym(RTLD_NEXT, "renameat2");
    const char* refuse = getenv("QIV_SYNC_NO_FLAGS");
    if (flags != 0 && refuse != NULL && strcmp(refuse, "1") == 0) {
        errno = EINVAL;
        return -1;
    }
    struct stat st;
    int looked = Shim_Look(olddir, oldpath, 0, &st);
    int done = real(olddir, oldpath, newdir, newpath, flags);
    if (done == 0 && looked == 0) Shim_Moved("rename", &st, newdir, newpath, flags);
    return done;
}

int renameat(int olddir, const char* oldpath, int newdir, const char* newpath) {
    int (*real)(int, const char*, int, const char*) =
        (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    struct stat st;
    int looked = Shim_Look(olddir, oldpath, 0, &st);
    int done = real(olddir, oldpath, newdir, newpath);
    if (done == 0 && looked == 0) Shim_Moved("rename", &st, newdir, newpath, 0);
    return done;
}

int rename(const char* oldpath, const char* newpath) {
    int (*real)(const char*, const char*) = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    struct stat st;
    int looked = Shim_Look(AT_FDCWD, oldpath, 0, &st);
    int done = real(oldpath, newpath);
    if (done == 0 && looked == 0) Shim_Moved("rename", &st, AT_FDCWD, newpath, 0);
    return done;
}

int linkat(int olddir, const char* oldpath, int newdir, const char* newpath, int flags) {
    int (*real)(int, const char*, int, const char*, int) =
        (int (*)(int, const char*, int, const char*, int))dlsym(RTLD_NEXT, "linkat");
    struct stat st;
    int looked = Shim_Look(olddir, oldpath, (flags & AT_SYMLINK_FOLLOW) != 0, &st);
    int done = real(olddir, oldpath, newdir, newpath, flags);
    if (done == 0 && looked == 0) Shim_Moved("link", &st, newdir, newpath, 0);
    return done;
}
