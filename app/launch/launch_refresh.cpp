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

// The names the refresh keeps beside the learner's files.
static const char kLaunchRefresh_Copied[] = ".copied-once";
static const char kLaunchRefresh_Made[] = ".program-made";
static const char kLaunchRefresh_Dev[] = "QivDev.ini";
// More than the refresh ever writes into one of its records.
static const size_t kLaunchRefresh_Most = 1 << 20;

LaunchKeep LaunchRefresh_Decide(const struct stat* kept, const struct stat& built, const LaunchMade* made, uid_t user) {
    if (kept == nullptr || S_ISLNK(kept->st_mode)) return kLaunchKeep_Replace;
    if (!S_ISREG(kept->st_mode) || kept->st_uid != user) return kLaunchKeep_Refuse;
    if (made == nullptr || made->ino != kept->st_ino || made->ctime.tv_sec != kept->st_ctim.tv_sec ||
        made->ctime.tv_nsec != kept->st_ctim.tv_nsec)
        return kLaunchKeep_Replace;
    if ((kept->st_mode & (S_IWGRP | S_IWOTH)) != 0 || kept->st_size != built.st_size) return kLaunchKeep_Replace;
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

// The program files as the refresh recorded them, by name.
typedef std::map<std::string, LaunchMade> LaunchMadeFiles;

// The learner's copy of one of the program's own files, kept or replaced
// (`made` what the refresh recorded of it, then what it is now).
static bool LaunchRefresh_Own(const LaunchBuild& build, const LaunchRefreshFolders& folders, const std::string& name,
                              LaunchMadeFiles* made, std::string* fault) {
    int from = openat(build.program, name.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat built;
    if (from < 0 || fstat(from, &built) != 0 || !S_ISREG(built.st_mode)) {
        *fault = "the build's " + LaunchQuote_Name(build.path + "/program/" + name) + " is missing";
        if (from >= 0) close(from);
        return false;
    }
    const int in = LaunchRefresh_In(folders, name);
    const std::string base = LaunchEntry_Base(name);
    struct stat kept;
    int look = LaunchEntry_Look(in, base.c_str(), &kept);
    bool done = look >= 0 || errno == ENOENT;
    if (!done) *fault = "could not look at " + LaunchQuote_Name(name) + " (" + std::strerror(errno) + ")";
    const auto recorded = made->find(name);
    LaunchKeep keep = look < 0 ? kLaunchKeep_Replace
                               : LaunchRefresh_Decide(&kept, built, recorded == made->end() ? nullptr : &recorded->second,
                                                      geteuid());
    if (done && keep == kLaunchKeep_Refuse) {
        done = false;
        *fault = !S_ISREG(kept.st_mode) ? LaunchEntry_File(folders.shown, name, kept)
                                        : LaunchEntry_Owner(folders.shown, name, kept, in);
    }
    if (done && keep == kLaunchKeep_Compare) {
        // The same bytes (a new build wrote the file again) take the
        // build's time, so that the next look settles it by its stamp.
        int read = LaunchEntry_Reopen(look, O_RDONLY);
        const struct timespec times[2] = {built.st_atim, built.st_mtim};
        keep = read >= 0 && LaunchCopy_Same(from, read) && futimens(read, times) == 0 ? kLaunchKeep_Keep
                                                                                     : kLaunchKeep_Replace;
        if (read >= 0) close(read);
    }
    if (done && keep == kLaunchKeep_Replace)
        done = LaunchCopy_File(from, built, FileMode_New(name.c_str(), false), in, base, look >= 0 ? &kept : nullptr, true,
                               name, fault);
    if (look >= 0) close(look);
    close(from);
    // The file as the refresh leaves it, in a folder only the user may
    // change: recorded for the next start.
    struct stat now;
    if (done && fstatat(in, base.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        *fault = "could not look at " + LaunchQuote_Name(name) + " (" + std::strerror(errno) + ")";
        done = false;
    }
    if (done) (*made)[name] = {now.st_ino, now.st_ctim};
    return done;
}

// The build's developer settings, never shipped, leave a folder that holds
// the build's own copy byte for byte.
static bool LaunchRefresh_Dev(const LaunchBuild& build, int data, std::string* fault) {
    int built = openat(build.program, kLaunchRefresh_Dev, O_RDONLY | O_CLOEXEC);
    if (built < 0) return true;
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
// none yet (*there false).
static bool LaunchRefresh_Record(int data, const char* name, std::string* bytes, bool* there, std::string* fault) {
    struct stat st;
    int look = LaunchEntry_Look(data, name, &st);
    *there = look >= 0;
    bytes->clear();
    if (look < 0) return errno == ENOENT;
    int read = S_ISREG(st.st_mode) && st.st_uid == geteuid() ? LaunchEntry_Reopen(look, O_RDONLY) : -1;
    bool done = read >= 0 && LaunchCopy_Read(read, bytes, kLaunchRefresh_Most);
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

// The record of the program files the refresh made or kept, one a line:
// "INODE SECONDS NANOSECONDS NAME" (the change time). A line that does
// not read so is no record: its file is made anew.
static LaunchMadeFiles LaunchRefresh_MadeRead(const std::string& bytes) {
    LaunchMadeFiles made;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(at, end - at);
        unsigned long long ino = 0;
        long long seconds = 0;
        long nanoseconds = 0;
        int name = 0;
        if (std::sscanf(line.c_str(), "%llu %lld %ld %n", &ino, &seconds, &nanoseconds, &name) == 3 && name > 0 &&
            (size_t)name < line.size())
            made[line.substr((size_t)name)] = {(ino_t)ino, {(time_t)seconds, nanoseconds}};
        at = end + 1;
    }
    return made;
}

static std::string LaunchRefresh_MadeText(const LaunchMadeFiles& made) {
    std::string text;
    for (const auto& [name, file] : made)
        text += std::to_string((unsigned long long)file.ino) + " " + std::to_string((long long)file.ctime.tv_sec) + " " +
                std::to_string(file.ctime.tv_nsec) + " " + name + "\n";
    return text;
}

// The program's own files, each kept or made anew, and the record of them
// written where it changed.
static bool LaunchRefresh_Program(const LaunchBuild& build, const LaunchRefreshFolders& folders, std::string* fault) {
    std::string bytes;
    bool there = false;
    if (!LaunchRefresh_Record(folders.data, kLaunchRefresh_Made, &bytes, &there, fault)) return false;
    LaunchMadeFiles made = LaunchRefresh_MadeRead(bytes), now;
    for (const std::string& name : build.own) {
        if (made.count(name) != 0) now[name] = made[name];
        if (!LaunchRefresh_Own(build, folders, name, &now, fault)) return false;
    }
    const std::string text = LaunchRefresh_MadeText(now);
    return (there && text == bytes) ||
           LaunchCopy_Text(text, folders.data, kLaunchRefresh_Made, kLaunchRefresh_Made, fault);
}

bool LaunchRefresh_Run(const LaunchBuild& build, int data, const std::string& shown, std::string* refusal) {
    std::vector<std::string> files, demoFolders;
    LaunchRefreshFolders folders{data, shown, {}};
    std::string fault;
    bool done = LaunchBuild_Demo(build, &files, &demoFolders, &fault) &&
                LaunchRefresh_Folders(build, demoFolders, &folders, &fault) && LaunchRefresh_Program(build, folders, &fault);
    done = done && LaunchRefresh_Dev(build, data, &fault) && LaunchRefresh_Demo(build, folders, files, &fault);
    LaunchRefresh_Close(&folders);
    if (!done) *refusal = "could not bring " + LaunchQuote_Name(shown) + " up to date from the build: " + fault;
    return done;
}
