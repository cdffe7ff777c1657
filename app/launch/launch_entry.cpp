#include "app/launch/launch_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/launch/launch_group.h"

const char* LaunchEntry_Kind(const struct stat& st) {
    switch (st.st_mode & S_IFMT) {
        case S_IFREG:
            return st.st_size == 0 ? "regular empty file" : "regular file";
        case S_IFDIR:
            return "directory";
        case S_IFLNK:
            return "symbolic link";
        case S_IFIFO:
            return "fifo";
        case S_IFSOCK:
            return "socket";
        case S_IFCHR:
            return "character special file";
        case S_IFBLK:
            return "block special file";
    }
    return "weird file";
}

int LaunchEntry_Look(int dir, const char* name, struct stat* st) {
    int fd = openat(dir, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (fstat(fd, st) != 0) {
        int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::string LaunchEntry_Link(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

int LaunchEntry_Reopen(int path, int flags) { return open(LaunchEntry_Link(path).c_str(), flags | O_CLOEXEC | O_NOCTTY); }

std::string LaunchEntry_Mode(const struct stat& st) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%o", (unsigned)(st.st_mode & 07777));
    return mode;
}

std::string LaunchEntry_Owner(const std::string& data, const std::string& name, const struct stat& st, int parent) {
    if (st.st_uid == geteuid()) return "";
    std::string way = "remove it";
    // A folder whose entries the user may not remove cannot be removed.
    if (S_ISDIR(st.st_mode) && faccessat(parent, LaunchEntry_Base(name).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        way = "ask the machine's administrator to remove it";
    return data + "/" + name + " belongs to another user (uid " + std::to_string(st.st_uid) + "), not to you: " + way;
}

std::string LaunchEntry_Written(const std::string& data, const std::string& name, const struct stat& st) {
    if ((st.st_mode & S_IWOTH) != 0)
        return data + "/" + name + " may be written by others (mode " + LaunchEntry_Mode(st) + "): chmod go-w it";
    if ((st.st_mode & S_IWGRP) != 0 && !LaunchGroup_Private(st.st_gid))
        return data + "/" + name + " may be written by its group " + LaunchGroup_Name(st.st_gid) + " (mode " +
               LaunchEntry_Mode(st) + "), not yours alone: chmod g-w it";
    return "";
}

std::string LaunchEntry_File(const std::string& data, const std::string& name, const struct stat& st) {
    if (!S_ISREG(st.st_mode))
        return data + "/" + name + " is a " + LaunchEntry_Kind(st) + ", not a file of the program's: move it away";
    return LaunchEntry_Owner(data, name, st, AT_FDCWD);
}

// One name of a folder's path opened in `parent` and checked.
static int LaunchEntry_Step(int parent, const std::string& name, bool make, const std::string& data,
                            std::string* refusal) {
    const std::string base = LaunchEntry_Base(name);
    struct stat st;
    int look = LaunchEntry_Look(parent, base.c_str(), &st);
    if (look < 0 && errno == ENOENT && make) {
        if (mkdirat(parent, base.c_str(), 0777) != 0 && errno != EEXIST) {
            *refusal = "could not make the folder " + name + " (" + std::strerror(errno) + ")";
            return -1;
        }
        look = LaunchEntry_Look(parent, base.c_str(), &st);
    }
    if (look < 0) {
        if (errno != ENOENT || make) *refusal = "could not look at " + name + " (" + std::strerror(errno) + ")";
        return -1;
    }
    std::string fault;
    if (!S_ISDIR(st.st_mode))
        fault = name + " is a " + LaunchEntry_Kind(st) + ", not a folder: the program keeps its own folder there; move it away";
    if (fault.empty()) fault = LaunchEntry_Owner(data, name, st, parent);
    if (fault.empty()) fault = LaunchEntry_Written(data, name, st);
    int dir = -1;
    if (fault.empty()) {
        dir = LaunchEntry_Reopen(look, O_RDONLY | O_DIRECTORY);
        struct stat opened;
        if (dir < 0 || fstat(dir, &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev)
            fault = "could not open the folder " + name + " (" + std::strerror(dir < 0 ? errno : ESTALE) + ")";
    }
    close(look);
    if (fault.empty()) return dir;
    if (dir >= 0) close(dir);
    *refusal = fault;
    return -1;
}

int LaunchEntry_Folder(int dir, const std::string& path, bool make, const std::string& data, std::string* refusal) {
    refusal->clear();
    int at = fcntl(dir, F_DUPFD_CLOEXEC, 0);
    size_t from = 0;
    while (at >= 0 && from < path.size()) {
        size_t end = path.find('/', from);
        if (end == std::string::npos) end = path.size();
        int next = LaunchEntry_Step(at, path.substr(0, end), make, data, refusal);
        int error = errno;
        close(at);
        errno = error;
        at = next;
        from = end + 1;
    }
    return at;
}

std::string LaunchEntry_Parent(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? "" : name.substr(0, slash);
}

std::string LaunchEntry_Base(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}
