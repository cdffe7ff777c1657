#include "app/launch/launch_refresh.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "app/launch/launch_copy.h"
#include "app/launch/launch_entry.h"
#include "app/launch/launch_quote.h"
#include "platform/file_mode.h"

// The names the refresh keeps beside the learner's files, and an earlier
// version's record of the program's files, which decides nothing now.
static const char kLaunchRefresh_Copied[] = ".copied-once";
static const char kLaunchRefresh_Made[] = ".program-made";
static const char kLaunchRefresh_Dev[] = "QivDev.ini";
// More than the refresh ever writes into one of its records.
static const size_t kLaunchRefresh_Most = 1 << 16;

LaunchKeep LaunchRefresh_Decide(const struct stat* kept, const struct stat& built, bool free, uid_t user) {
    if (kept == nullptr || S_ISLNK(kept->st_mode)) return kLaunchKeep_Replace;
    if (!S_ISREG(kept->st_mode) || kept->st_uid != user) return kLaunchKeep_Refuse;
    if (!free || (kept->st_mode & (S_IRWXG | S_IRWXO)) != 0 || kept->st_size != built.st_size) return kLaunchKeep_Replace;
    if (kept->st_mtim.tv_sec == built.st_mtim.tv_sec && kept->st_mtim.tv_nsec == built.st_mtim.tv_nsec)
        return kLaunchKeep_Keep;
    return kLaunchKeep_Compare;
}

// The folders of the data folder the refresh writes into, by their names
// ("" the data folder itself), each opened and checked once.
struct LaunchRefreshFolders {
    int data;
    std::string shown;
    std::map<std::string, int> open;
};

static void LaunchRefresh_Close(LaunchRefreshFolders* folders) {
    for (auto& [name, fd] : folders->open) close(fd);
    folders->open.clear();
}

// The folders the program's own files and the demo's lie in, every parent
// among them, each made where missing and opened.
static bool LaunchRefresh_Folders(const LaunchBuild& build, const std::vector<std::string>& demoFolders,
                                  LaunchRefreshFolders* folders, std::string* fault) {
    std::set<std::string> names(demoFolders.begin(), demoFolders.end());
    for (const std::string& own : build.own)
        for (std::string parent = LaunchEntry_Parent(own); !parent.empty(); parent = LaunchEntry_Parent(parent))
            names.insert(parent);
    for (const std::string& name : names) {
        int fd = LaunchEntry_Folder(folders->data, name, true, folders->shown, fault);
        if (fd < 0) return false;
        folders->open[name] = fd;
    }
    return true;
}

static int LaunchRefresh_In(const LaunchRefreshFolders& folders, const std::string& name) {
    const std::string parent = LaunchEntry_Parent(name);
    return parent.empty() ? folders.data : folders.open.at(parent);
}

// The build's copy of the program file `name`, open for reading and
// looked at (*built); -1 with the line to say.
static int LaunchRefresh_Built(const LaunchBuild& build, const std::string& name, struct stat* built,
                               std::string* fault) {
    const std::string shown = LaunchQuote_Name(build.path + "/program/" + name);
    int from = openat(build.program, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        *fault = errno == ENOENT ? "the build's " + shown + " is missing"
                                 : "could not open the build's " + shown + " (" + std::strerror(errno) + ")";
        return -1;
    }
    if (fstat(from, built) != 0)
        *fault = "could not look at the build's " + shown + " (" + std::strerror(errno) + ")";
    else if (!S_ISREG(built->st_mode))
        *fault = "the build's " + shown + " is a " + LaunchEntry_Kind(*built) + ", not a file";
    else
        return from;
    close(from);
    return -1;
}

// The descriptor the set-up's pass kept on the program file `name`, where
// no other open file held it and it is still the entry there (`kept`).
static int LaunchRefresh_Free(const LaunchFree& free, const std::string& name, const struct stat& kept) {
    const auto found = free.find(name);
    struct stat st;
    if (found == free.end() || fstat(found->second, &st) != 0 || st.st_dev != kept.st_dev || st.st_ino != kept.st_ino)
        return -1;
    return found->second;
}

// The learner's copy of one of the program's own files, kept or made anew
// from the build.
static bool LaunchRefresh_Own(const LaunchBuild& build, const LaunchRefreshFolders& folders, const std::string& name,
                              const LaunchFree& free, std::string* fault) {
    struct stat built, kept;
    int from = LaunchRefresh_Built(build, name, &built, fault);
    if (from < 0) return false;
    const int in = LaunchRefresh_In(folders, name);
    const std::string base = LaunchEntry_Base(name);
    const bool there = fstatat(in, base.c_str(), &kept, AT_SYMLINK_NOFOLLOW) == 0;
    bool done = there || errno == ENOENT;
    if (!done) *fault = "could not look at " + LaunchQuote_Name(name) + " (" + std::strerror(errno) + ")";
    const int held = there ? LaunchRefresh_Free(free, name, kept) : -1;
    LaunchKeep keep = LaunchRefresh_Decide(there ? &kept : nullptr, built, held >= 0, geteuid());
    if (done && keep == kLaunchKeep_Refuse) {
        done = false;
        *fault = !S_ISREG(kept.st_mode) ? LaunchEntry_File(folders.shown, name, kept)
                                        : LaunchEntry_Owner(folders.shown, name, kept, in);
    }
    if (done && keep == kLaunchKeep_Compare) {
        // The same bytes (a new build wrote the file again) take the
        // build's time, so that the next look settles it by its stamp: on
        // the descriptor the kernel found the file's only open file on.
        const struct timespec times[2] = {built.st_atim, built.st_mtim};
        keep = LaunchCopy_Same(from, held) && futimens(held, times) == 0 ? kLaunchKeep_Keep : kLaunchKeep_Replace;
    }
    if (done && keep == kLaunchKeep_Replace)
        done = LaunchCopy_File(from, built, FileMode_New(name.c_str(), false), in, base, there ? &kept : nullptr, true,
                               name, fault);
    close(from);
    return done;
}

// The build's developer settings, never shipped, leave a folder that holds
// the build's own copy byte for byte.
static bool LaunchRefresh_Dev(const LaunchBuild& build, int data, std::string* fault) {
    int built = openat(build.program, kLaunchRefresh_Dev, O_RDONLY | O_CLOEXEC);
    if (built < 0 && errno == ENOENT) return true;
    if (built < 0) {
        *fault = "could not open the build's " + LaunchQuote_Name(build.path + "/program/" + kLaunchRefresh_Dev) + " (" +
                 std::strerror(errno) + ")";
        return false;
    }
    struct stat st;
    int look = LaunchEntry_Look(data, kLaunchRefresh_Dev, &st);
    int kept = look >= 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() ? LaunchEntry_Reopen(look, O_RDONLY) : -1;
    bool done = kept < 0 || !LaunchCopy_Same(built, kept) || unlinkat(data, kLaunchRefresh_Dev, 0) == 0;
    if (!done) *fault = std::string("could not remove the build's ") + kLaunchRefresh_Dev + " (" + std::strerror(errno) + ")";
    if (kept >= 0) close(kept);
    if (look >= 0) close(look);
    close(built);
    return done;
}

// One of the refresh's records (`name`): its bytes, empty when there is
// none yet (*there false). One larger than the refresh ever writes is not
// its own: removed, to be written anew.
static bool LaunchRefresh_Record(int data, const char* name, std::string* bytes, bool* there, std::string* fault) {
    struct stat st;
    int look = LaunchEntry_Look(data, name, &st);
    *there = look >= 0;
    bytes->clear();
    if (look < 0) return errno == ENOENT;
    int read = S_ISREG(st.st_mode) && st.st_uid == geteuid() ? LaunchEntry_Reopen(look, O_RDONLY) : -1;
    bool done = read >= 0 && LaunchCopy_Read(read, bytes, kLaunchRefresh_Most);
    if (!done && read >= 0 && errno == EFBIG) {
        *there = false;
        done = unlinkat(data, name, 0) == 0 || errno == ENOENT;
    }
    if (!done) *fault = std::string("could not read ") + name + " (" + std::strerror(errno) + ")";
    if (read >= 0) close(read);
    close(look);
    return done;
}

// Each demo file not had yet copied, never over an entry that is there.
static bool LaunchRefresh_Demo(const LaunchBuild& build, const LaunchRefreshFolders& folders,
                               const std::vector<std::string>& files, std::string* fault) {
    std::string record;
    bool there = false;
    if (!LaunchRefresh_Record(folders.data, kLaunchRefresh_Copied, &record, &there, fault)) return false;
    std::set<std::string> had;
    for (size_t at = 0; at < record.size();) {
        size_t end = record.find('\n', at);
        if (end == std::string::npos) end = record.size();
        had.insert(record.substr(at, end - at));
        at = end + 1;
    }
    bool changed = !there;
    for (const std::string& name : files) {
        if (LaunchBuild_Own(build, name) || had.count(name) != 0) continue;
        const int in = LaunchRefresh_In(folders, name);
        const std::string base = LaunchEntry_Base(name);
        struct stat st;
        if (fstatat(in, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            int from = openat(build.pristine, name.c_str(), O_RDONLY | O_CLOEXEC);
            bool copied = from >= 0 && fstat(from, &st) == 0 &&
                          LaunchCopy_File(from, st, FileMode_New(name.c_str(), false), in, base, nullptr, true, name, fault);
            if (from < 0) *fault = "could not read the demo's " + LaunchQuote_Name(name) + " (" + std::strerror(errno) + ")";
            if (from >= 0) close(from);
            if (!copied) return false;
        }
        if (!record.empty() && record.back() != '\n') record += '\n';
        record += name + "\n";
        changed = true;
    }
    return !changed || LaunchCopy_Text(record, folders.data, kLaunchRefresh_Copied, kLaunchRefresh_Copied, fault);
}

// The program's own files, each kept or made anew.
static bool LaunchRefresh_Program(const LaunchBuild& build, const LaunchRefreshFolders& folders, const LaunchFree& free,
                                  std::string* fault) {
    for (const std::string& name : build.own)
        if (!LaunchRefresh_Own(build, folders, name, free, fault)) return false;
    return true;
}

bool LaunchRefresh_Records(int data, const std::string& shown, std::string* refusal) {
    struct stat st;
    bool done = unlinkat(data, kLaunchRefresh_Made, 0) == 0 || errno == ENOENT;
    const char* name = kLaunchRefresh_Made;
    if (done && fstatat(data, kLaunchRefresh_Copied, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        (size_t)st.st_size > kLaunchRefresh_Most) {
        name = kLaunchRefresh_Copied;
        done = unlinkat(data, kLaunchRefresh_Copied, 0) == 0 || errno == ENOENT;
    }
    if (!done)
        *refusal = "could not remove " + LaunchQuote_Name(shown + "/" + name) + " (" + std::strerror(errno) + ")";
    return done;
}

bool LaunchRefresh_Run(const LaunchBuild& build, int data, const std::string& shown, const LaunchFree& free,
                       std::string* refusal) {
    std::vector<std::string> files, demoFolders;
    LaunchRefreshFolders folders{data, shown, {}};
    std::string fault;
    bool done = LaunchBuild_Demo(build, &files, &demoFolders, &fault) &&
                LaunchRefresh_Folders(build, demoFolders, &folders, &fault) &&
                LaunchRefresh_Program(build, folders, free, &fault);
    done = done && LaunchRefresh_Dev(build, data, &fault) && LaunchRefresh_Demo(build, folders, files, &fault);
    LaunchRefresh_Close(&folders);
    if (!done) *refusal = "could not bring " + LaunchQuote_Name(shown) + " up to date from the build: " + fault;
    return done;
}
