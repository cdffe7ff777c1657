/*
 * Opens a build tree and keeps it as descriptors and a sorted list of names, from which the later
 * questions are answered. LaunchBuild_Open comes first: it resolves the path, reads and checks the
 * list, then opens the program folder and the pristine demo, stopping at the first failure with
 * its line in `fault`. After that LaunchBuild_Demo walks the pristine descriptor, and
 * LaunchBuild_Own looks a name up in the list without touching the disk.
 */
#include "app/launch/launch_build.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/launch/launch_copy.h"
#include "app/launch/launch_tree.h"
#include "app/launch/launch_quote.h"

// More than the build's list of the program's files ever holds.
static const size_t kLaunchBuild_Most = 1 << 20;

// `root` only words the fault: the opening goes by the descriptor `dir`, so a tree renamed
// meanwhile still gives its own parts.
static int LaunchBuild_Part(int dir, const std::string& root, const char* name, int flags, std::string* fault) {
    int fd = openat(dir, name, flags | O_CLOEXEC);
    if (fd >= 0) return fd;
    *fault = LaunchQuote_Name(root + "/" + name) + (errno == ENOENT ? " is missing: the build is not complete"
                                                    : std::string(" cannot be read (") + std::strerror(errno) + ")");
    return -1;
}

// Whether `name` is a plain relative name inside the program folder: no
// leading "/", no empty, "." or ".." name in it, so that nothing the
// refresh writes by it lies outside the data folder.
static bool LaunchBuild_Plain(const std::string& name) {
    size_t at = 0;
    // `<=` lets a trailing slash be seen: "a/" gives "a", then at = 2 = size gives an empty part,
    // which is refused. The empty name fails the same way, while "a/b" ends with at = 4.
    while (at <= name.size()) {
        size_t end = name.find('/', at);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(at, end - at);
        if (part.empty() || part == "." || part == "..") return false;
        at = end + 1;
    }
    return true;
}

// The program's own files, one name a line of program_files.txt's
// `bytes`, each a plain name.
static bool LaunchBuild_List(LaunchBuild* build, const std::string& bytes, std::string* fault) {
    build->own.clear();
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        // The last line counts even without a newline at its end.
        if (end == std::string::npos) end = bytes.size();
        const std::string name = bytes.substr(at, end - at);
        // Blank lines are skipped, not refused as empty names.
        if (end > at && !LaunchBuild_Plain(name)) {
            *fault = LaunchQuote_Name(build->path + "/program_files.txt") + " names " + LaunchQuote_Name(name) +
                     ", which is not a name inside the program folder: build it again";
            return false;
        }
        if (end > at) build->own.push_back(name);
        at = end + 1;
    }
    // LaunchBuild_Own's binary search needs this order; the list itself may come in any.
    std::sort(build->own.begin(), build->own.end());
    return true;
}

// The program folder and the pristine demo opened.
static bool LaunchBuild_Rest(LaunchBuild* build, std::string* fault) {
    // O_DIRECTORY makes a plain file of that name a fault here, not later.
    build->program = LaunchBuild_Part(build->dir, build->path, "program", O_RDONLY | O_DIRECTORY, fault);
    if (build->program < 0) return false;
    build->pristine = LaunchBuild_Part(build->dir, build->path, "data/demo/pristine", O_RDONLY | O_DIRECTORY, fault);
    return build->pristine >= 0;
}

bool LaunchBuild_Open(const char* path, LaunchBuild* build, std::string* fault) {
    char real[PATH_MAX];
    if (realpath(path, real) == nullptr) {
        *fault = "the build tree " + LaunchQuote_Name(path) + " cannot be found (" + std::strerror(errno) + ")";
        return false;
    }
    // From here on the faults name the resolved path, not the one the caller gave.
    build->path = real;
    build->dir = open(real, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (build->dir < 0) {
        *fault = LaunchQuote_Name(build->path) + " cannot be opened (" + std::strerror(errno) + ")";
        return false;
    }
    int list = LaunchBuild_Part(build->dir, build->path, "program_files.txt", O_RDONLY, fault);
    std::string bytes;
    if (list < 0) return false;
    // A list of more than 1048576 bytes fails with EFBIG instead of being cut short.
    bool read = LaunchCopy_Read(list, &bytes, kLaunchBuild_Most);
    close(list);
    if (!read) {
        *fault = LaunchQuote_Name(build->path + "/program_files.txt") + " cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    return LaunchBuild_List(build, bytes, fault) && LaunchBuild_Rest(build, fault);
}
bool LaunchBuild_Demo(const LaunchBuild& build, std::vector<std::string>* files, std::vector<std::string>* folders,
                      std::string* fault) {
    files->clear();
    folders->clear();
    // An entry neither regular file nor folder goes into neither list and is no fault.
    auto visit = [&](int, const std::string& name, const struct stat& st, std::string*) {
        if (S_ISREG(st.st_mode)) files->push_back(name);
        if (S_ISDIR(st.st_mode)) folders->push_back(name);
        return true;
    };
    if (LaunchTree_Walk(build.pristine, visit, fault)) return true;
    *fault = "could not list the demo's files in " + LaunchQuote_Name(build.path + "/data/demo/pristine") + ": " + *fault;
    return false;
}

// Names match byte for byte: "./a" is not found where the list has "a".
bool LaunchBuild_Own(const LaunchBuild& build, const std::string& name) {
    return std::binary_search(build.own.begin(), build.own.end(), name);
}
