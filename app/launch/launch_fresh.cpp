/*
 * Makes a program folder out of a build: the build is opened and its lists are read first, then
 * the destination is emptied and the files are copied in. The order matters, as a build that
 * cannot be read leaves the old destination alone. *refusal doubles as state: LaunchFresh_Make
 * clears it, and LaunchFresh_Empty takes its later steps only while it is empty.
 */
#include "app/launch/launch_fresh.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/launch/launch_build.h"
#include "app/launch/launch_copy.h"
#include "app/launch/launch_entry.h"
#include "app/launch/launch_tree.h"
#include "app/launch/launch_quote.h"
#include "platform/file_mode.h"

// The folder `dest` replaced by an empty one: its descriptor, or -1.
static int LaunchFresh_Empty(const std::string& dest, std::string* refusal) {
    std::string parentPath = LaunchEntry_Parent(dest);
    // LaunchEntry_Parent gives "" for both "/x" and "x"; the first lies in the root, the second in
    // the working directory.
    if (dest[0] == '/' && parentPath.empty()) parentPath = "/";
    // For /a/b/c this makes /a, and the line after the loop /a/b. Results are not looked at, since
    // a folder already there is usual and the open below reports one that is missing.
    for (size_t at = 1; at < parentPath.size(); at++)
        if (parentPath[at] == '/') mkdir(parentPath.substr(0, at).c_str(), 0755);
    if (!parentPath.empty()) mkdir(parentPath.c_str(), 0755);
    int parent = open(parentPath.empty() ? "." : parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string base = LaunchEntry_Base(dest);
    struct stat st;
    if (parent < 0) {
        *refusal = "could not make the folder of " + LaunchQuote_Name(dest) + " (" + std::strerror(errno) + ")";
        return -1;
    }
    int fd = -1;
    if (fstatat(parent, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        struct stat qiv;
        // A file or symbolic link at dest leaves old at -1, so it counts as neither program nor
        // empty and is refused.
        int old = S_ISDIR(st.st_mode) ? openat(parent, base.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
        std::string fault;
        bool program = old >= 0 && fstatat(old, "Qiv", &qiv, 0) == 0 && S_ISREG(qiv.st_mode);
        // The callback turns down whatever it is shown, so a walk that succeeds met no entry.
        bool empty = old >= 0 && LaunchTree_Walk(old, [](int, const std::string&, const struct stat&, std::string*) { return false; }, &fault);
        if (old >= 0) close(old);
        if (!program && !empty) *refusal = LaunchQuote_Name(dest) + " is not a program folder (no Qiv in it): it is left as it is";
        if (refusal->empty() && !LaunchTree_Remove(parent, base.c_str(), &fault)) *refusal = "could not replace " + LaunchQuote_Name(dest) + ": " + fault;
    }
    if (refusal->empty() && mkdirat(parent, base.c_str(), FileMode_New(base.c_str(), true)) != 0)
        *refusal = "could not make " + LaunchQuote_Name(dest) + " (" + std::strerror(errno) + ")";
    if (refusal->empty()) fd = openat(parent, base.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (refusal->empty() && fd < 0) *refusal = "could not open " + LaunchQuote_Name(dest) + " (" + std::strerror(errno) + ")";
    close(parent);
    return fd;
}

// The file `name` of the folder `from` copied into `to`, with the folders
// it lies in, as they are.
static bool LaunchFresh_File(int from, const std::string& name, int to, std::string* fault) {
    const std::string parent = LaunchEntry_Parent(name);
    // For "Module/Font/a" this makes "Module", then "Module/Font"; the index runs up to the size
    // itself so that the full path is made too.
    for (size_t at = 0; at <= parent.size() && !parent.empty(); at++)
        if (at == parent.size() || parent[at] == '/') {
            const std::string folder = parent.substr(0, at);
            mkdirat(to, folder.c_str(), FileMode_New(folder.c_str(), true));
        }
    int in = parent.empty() ? dup(to) : openat(to, parent.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int file = openat(from, name.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // With null for the entry to replace, the copy goes in only under a free name, so a name
    // listed twice fails the second time.
    bool copied = in >= 0 && file >= 0 && fstat(file, &st) == 0 &&
                  LaunchCopy_File(file, st, FileMode_New(name.c_str(), false), in, LaunchEntry_Base(name), nullptr, false,
                                  name, fault);
    if (!copied && fault->empty()) *fault = "could not copy " + LaunchQuote_Name(name) + " (" + std::strerror(errno) + ")";
    if (in >= 0) close(in);
    if (file >= 0) close(file);
    return copied;
}

bool LaunchFresh_Make(const char* buildPath, const char* dest, std::string* refusal) {
    refusal->clear();
    if (dest[0] == 0) {
        *refusal = "qiv_launch --copy needs a destination";
        return false;
    }
    LaunchBuild build;
    std::vector<std::string> files, folders;
    std::string fault;
    if (!LaunchBuild_Open(buildPath, &build, refusal) || !LaunchBuild_Demo(build, &files, &folders, refusal)) return false;
    int to = LaunchFresh_Empty(dest, refusal);
    if (to < 0) return false;
    // Made from the list so that a folder no file lies in is there too. Results are not looked at,
    // as LaunchFresh_File makes the folders its own files need.
    for (const std::string& folder : folders) mkdirat(to, folder.c_str(), FileMode_New(folder.c_str(), true));
    bool made = true;
    // The first failure ends both loops, and its reason goes into the line below.
    for (size_t at = 0; made && at < files.size(); at++) made = LaunchFresh_File(build.pristine, files[at], to, &fault);
    for (size_t at = 0; made && at < build.own.size(); at++) made = LaunchFresh_File(build.program, build.own[at], to, &fault);
    close(to);
    if (!made) *refusal = "could not make the program folder " + LaunchQuote_Name(dest) + ": " + fault;
    return made;
}
