/*
 * Walks and removes folder trees through descriptors. Both recursions list a folder's names in
 * full first, look at each entry without following links, and enter a subfolder only through
 * LaunchTree_Enter, which checks that the folder opened is the one looked at. The walk hands an
 * entry to the visitor before going into it, while the removal empties a folder before taking it
 * away. The first failure ends either one, and its text travels up in *fault.
 */
#include "app/launch/launch_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "app/launch/launch_quote.h"

// The names of the folder `dir` but "." and "..", sorted.
static bool LaunchTree_Names(int dir, std::vector<std::string>* names) {
    // A descriptor of its own, because closedir closes the one given to fdopendir and the caller
    // still needs `dir`.
    int copy = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = copy < 0 ? nullptr : fdopendir(copy);
    if (listing == nullptr) {
        if (copy >= 0) close(copy);
        return false;
    }
    // readdir returns null both at the end and on an error; only errno tells them apart, so it is
    // cleared before each call.
    errno = 0;
    while (struct dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names->push_back(entry->d_name);
        errno = 0;
    }
    int error = errno;
    closedir(listing);
    std::sort(names->begin(), names->end());
    errno = error;
    return error == 0;
}

int LaunchTree_Open(int parent, const char* name, int flags, const struct stat& st) {
    int fd = openat(parent, name, flags | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    struct stat opened;
    // Device and inode together identify the entry, so a folder swapped in under the same name
    // since the look gives ESTALE. When openat itself fails, its own errno stays for the caller.
    if (fd >= 0 && (fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino)) {
        close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

// The folder `name` of `parent`, found to be the one looked at (`st`).
static int LaunchTree_Enter(int parent, const char* name, const struct stat& st) {
    return LaunchTree_Open(parent, name, O_RDONLY | O_DIRECTORY, st);
}

static bool LaunchTree_Below(int dir, const std::string& prefix, const LaunchTreeVisit& visit, std::string* fault) {
    std::vector<std::string> names;
    if (!LaunchTree_Names(dir, &names)) {
        *fault = "could not list " + LaunchQuote_Name(prefix.empty() ? "." : prefix) + " (" + std::strerror(errno) + ")";
        return false;
    }
    for (const std::string& base : names) {
        const std::string name = prefix.empty() ? base : prefix + "/" + base;
        struct stat st;
        if (fstatat(dir, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry that went away between the listing and this look is passed over, not a
            // fault.
            if (errno == ENOENT) continue;
            *fault = "could not look at " + LaunchQuote_Name(name) + " (" + std::strerror(errno) + ")";
            return false;
        }
        // The visitor can refuse a folder before it is opened. For "a" in "User" it gets the name
        // "User/a" and the descriptor of "User", relative to which only "a" can be looked up.
        if (!visit(dir, name, st, fault)) return false;
        if (!S_ISDIR(st.st_mode)) continue;
        int below = LaunchTree_Enter(dir, base.c_str(), st);
        if (below < 0) {
            *fault = "could not open the folder " + LaunchQuote_Name(name) + " (" + std::strerror(errno) + ")";
            return false;
        }
        bool walked = LaunchTree_Below(below, name, visit, fault);
        close(below);
        if (!walked) return false;
    }
    return true;
}

bool LaunchTree_Walk(int dir, const LaunchTreeVisit& visit, std::string* fault) {
    return LaunchTree_Below(dir, "", visit, fault);
}

bool LaunchTree_Remove(int parent, const char* name, std::string* fault) {
    struct stat st;
    if (fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return true;
        *fault = "could not look at " + LaunchQuote_Name(name) + " (" + std::strerror(errno) + ")";
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        int dir = LaunchTree_Enter(parent, name, st);
        std::vector<std::string> names;
        bool listed = dir >= 0 && LaunchTree_Names(dir, &names);
        for (size_t at = 0; listed && at < names.size(); at++) listed = LaunchTree_Remove(dir, names[at].c_str(), fault);
        if (dir >= 0) close(dir);
        if (!listed) {
            // A fault from deeper down names the entry that failed and is kept. This relies on
            // *fault being empty when the removal is called.
            if (fault->empty()) *fault = "could not list " + LaunchQuote_Name(name) + " (" + std::strerror(errno) + ")";
            return false;
        }
    }
    // A folder is empty by now, as AT_REMOVEDIR requires. A link is removed itself, not its
    // target, and an entry already gone counts as removed.
    if (unlinkat(parent, name, S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0 || errno == ENOENT) return true;
    *fault = "could not remove " + LaunchQuote_Name(name) + " (" + std::strerror(errno) + ")";
    return false;
}
