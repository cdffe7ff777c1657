/*
 * Checks entries of the data folder and opens its folders by descriptor, so that the folder
 * checked is the one opened. LaunchEntry_Folder walks a path one name at a time through
 * LaunchEntry_Step, which looks with O_PATH, checks kind, owner and write bits on that look, then
 * reopens the same entry for reading. Faults travel as text, with "" for a pass. LaunchEntry_Judge
 * gathers its findings over many calls in one LaunchJudged, which LaunchEntry_Said turns into a
 * single line.
 */
#include "app/launch/launch_entry.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/launch/launch_copy.h"
#include "app/launch/launch_quote.h"
#include "platform/file_mode.h"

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

// O_PATH needs no read permission on the entry and does not wait on a fifo; with O_NOFOLLOW a
// symbolic link is opened as itself, so *st describes the link and not its target.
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

// The entry `name` of the folder shown as `data` ("" for the folder), as
// a line shows it.
static std::string LaunchEntry_Shown(const std::string& data, const std::string& name) {
    return LaunchQuote_Name(name.empty() ? data : data + "/" + name);
}

std::string LaunchEntry_Group(gid_t gid) {
    struct group* found = getgrgid(gid);
    return found != nullptr && found->gr_name != nullptr ? found->gr_name : std::to_string(gid);
}

bool LaunchEntry_Acl(int fd) {
    // The path is used because fgetxattr refuses an O_PATH descriptor. Size 0 asks for the length
    // alone, and a failure of any sort counts as no ACL.
    return getxattr(LaunchEntry_Link(fd).c_str(), "system.posix_acl_access", nullptr, 0) >= 0;
}

std::string LaunchEntry_Owner(const std::string& data, const std::string& name, const struct stat& st, int parent) {
    if (st.st_uid == geteuid()) return "";
    std::string way = "remove it";
    // A folder whose entries the user may not remove cannot be removed.
    if (S_ISDIR(st.st_mode) && faccessat(parent, LaunchEntry_Base(name).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        way = "ask the machine's administrator to remove it";
    return LaunchEntry_Shown(data, name) + " belongs to another user (uid " + std::to_string(st.st_uid) +
           "), not to you: " + way;
}

std::string LaunchEntry_Writers(mode_t mode, gid_t gid, bool acl) {
    // Others come first: 0666 gives "others" though the group may write too, while 0664 names the
    // group or the ACL.
    if ((mode & S_IWOTH) != 0) return "others";
    if ((mode & S_IWGRP) == 0) return "";
    return acl ? "whom its ACL names" : "its group " + LaunchEntry_Group(gid);
}

std::string LaunchEntry_Written(const std::string& data, const std::string& name, const struct stat& st, int fd) {
    // Enough for an ACL too: its mask sits in the group bits, so with those clear no user or group
    // it names can write.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0) return "";
    const bool acl = LaunchEntry_Acl(fd);
    const std::string writers = LaunchEntry_Writers(st.st_mode, st.st_gid, acl);
    // The ACL goes first: while it is there chmod g-w changes the mask alone, and the owning
    // group's own entry could still hold write once the ACL is removed.
    return LaunchEntry_Shown(data, name) + " may be written by " + writers + " (mode " + LaunchEntry_Mode(st) +
           (acl ? ", an ACL" : "") + "): " + (acl ? "setfacl -b it, then chmod go-w it" : "chmod go-w it");
}

// Adds to *judged, so the caller starts it with written 0 and acl false and passes the same one
// for every entry of the look. An entry with write bits does not end the look: it is counted and
// true is returned.
bool LaunchEntry_Judge(int parent, const std::string& shown, const std::string& name, const struct stat& st,
                       LaunchJudged* judged) {
    judged->owner = LaunchEntry_Owner(shown, name, st, parent);
    if (!judged->owner.empty()) return false;
    // A link's own mode says nothing: the scan judges what it leads to,
    // and an old folder's links are not taken.
    if (S_ISLNK(st.st_mode) || (st.st_mode & (S_IWGRP | S_IWOTH)) == 0) return true;
    // The root has no name in itself, so its descriptor is duplicated, and both ways end in the
    // one close below.
    int fd = name.empty() ? fcntl(parent, F_DUPFD_CLOEXEC, 0)
                          : openat(parent, LaunchEntry_Base(name).c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    const bool acl = fd >= 0 && LaunchEntry_Acl(fd);
    if (fd >= 0) close(fd);
    if (judged->written++ == 0) {
        judged->first = LaunchEntry_Shown(shown, name);
        judged->mode = LaunchEntry_Mode(st);
    }
    judged->acl = judged->acl || acl;
    return true;
}

std::string LaunchEntry_Said(const LaunchJudged& judged, const std::string& shown) {
    if (!judged.owner.empty()) return judged.owner;
    if (judged.written == 0) return "";
    const std::string word = LaunchQuote_Word(shown);
    const std::string count = judged.written == 1 ? "1 entry" : std::to_string(judged.written) + " entries";
    return LaunchQuote_Name(shown) + " holds " + count + " that its group or others may write (the first " +
           judged.first + ", mode " + judged.mode + (judged.acl ? ", an ACL" : "") +
           "), where only you may (another user could write " + (judged.written == 1 ? "it" : "them") +
           " until then: what " + (judged.written == 1 ? "it holds" : "they hold") +
           " is yours to check before you start again): " + (judged.acl ? "setfacl -R -b " + word + " && " : "") +
           "chmod -R go-w " + word;
}

std::string LaunchEntry_File(const std::string& data, const std::string& name, const struct stat& st) {
    if (!S_ISREG(st.st_mode))
        return LaunchEntry_Shown(data, name) + " is a " + LaunchEntry_Kind(st) + ", not a file of the program's: move it away";
    // LaunchEntry_Owner consults the parent for folders alone, and st is a regular file's by now,
    // so AT_FDCWD is never used.
    return LaunchEntry_Owner(data, name, st, AT_FDCWD);
}

// One name of a folder's path opened in `parent` and checked.
static int LaunchEntry_Step(int parent, const std::string& name, bool make, const std::string& data,
                            std::string* refusal) {
    const std::string base = LaunchEntry_Base(name);
    struct stat st;
    int look = LaunchEntry_Look(parent, base.c_str(), &st);
    if (look < 0 && errno == ENOENT && make) {
        // EEXIST is no failure: another process may have made the folder since the look, and the
        // second look puts it through the same checks.
        if (mkdirat(parent, base.c_str(), FileMode_New(name.c_str(), true)) != 0 && errno != EEXIST) {
            *refusal = "could not make the folder " + LaunchQuote_Name(name) + " (" + std::strerror(errno) + ")";
            return -1;
        }
        look = LaunchEntry_Look(parent, base.c_str(), &st);
    }
    if (look < 0) {
        // A missing name that is not to be made leaves *refusal empty, so the caller can tell it
        // from a fault.
        if (errno != ENOENT || make)
            *refusal = "could not look at " + LaunchQuote_Name(name) + " (" + std::strerror(errno) + ")";
        return -1;
    }
    std::string fault;
    if (!S_ISDIR(st.st_mode))
        fault = LaunchEntry_Shown(data, name) + " is a " + LaunchEntry_Kind(st) +
                ", not a folder: the program keeps its own folder there; move it away";
    if (fault.empty()) fault = LaunchEntry_Owner(data, name, st, parent);
    if (fault.empty()) fault = LaunchEntry_Written(data, name, st, look);
    int dir = -1;
    if (fault.empty()) {
        // The O_PATH descriptor cannot list the folder, hence the second open. Device and inode
        // must match the look, else the checks above were made on something else; a mismatch is
        // told as ESTALE.
        dir = LaunchEntry_Reopen(look, O_RDONLY | O_DIRECTORY);
        struct stat opened;
        if (dir < 0 || fstat(dir, &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev)
            fault = "could not open the folder " + LaunchQuote_Name(name) + " (" + std::strerror(dir < 0 ? errno : ESTALE) + ")";
    }
    close(look);
    if (fault.empty()) return dir;
    if (dir >= 0) close(dir);
    *refusal = fault;
    return -1;
}

int LaunchEntry_Folder(int dir, const std::string& path, bool make, const std::string& data, std::string* refusal) {
    refusal->clear();
    // A duplicate, so that the loop may close what it stands on while dir stays open for the
    // caller; an empty path returns this duplicate.
    int at = fcntl(dir, F_DUPFD_CLOEXEC, 0);
    size_t from = 0;
    while (at >= 0 && from < path.size()) {
        size_t end = path.find('/', from);
        if (end == std::string::npos) end = path.size();
        // "Module/Font" is taken as "Module", then "Module/Font": the step opens the last name in
        // the folder reached so far and keeps the whole prefix for its lines.
        int next = LaunchEntry_Step(at, path.substr(0, end), make, data, refusal);
        int error = errno;
        close(at);
        errno = error;
        at = next;
        from = end + 1;
    }
    return at;
}

// "Module/Font/a" gives "Module/Font"; both "a" and "/a" give "", so a caller with absolute paths
// must tell those apart.
std::string LaunchEntry_Parent(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? "" : name.substr(0, slash);
}

std::string LaunchEntry_Base(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}
