#include "app/launch/launch_old.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "app/launch/launch_copy.h"
#include "app/launch/launch_entry.h"
#include "app/launch/launch_quote.h"
#include "app/launch/launch_shown.h"
#include "app/launch/launch_tree.h"
#include "platform/file_mode.h"

// In the build tree: the old folders whose files have been taken (one path
// a line), and the record an earlier set-up kept instead, once it had
// looked at them: they count as taken.
static const char kLaunchOld_Taken[] = "old_folders_taken";
static const char kLaunchOld_TakenBefore[] = "learner_folders_set_up";
// More than the record of the old folders taken ever holds (a path a line).
static const size_t kLaunchOld_Most = 1 << 20;

static LaunchOldJudged gLaunchOldJudged = nullptr;

void LaunchOldJudged_Set(LaunchOldJudged hook) { gLaunchOldJudged = hook; }

// Whether the entry `name` of a User/ folder (looked at: `st`) is a
// personal file: a regular file "*.dat" right in it, or a link of that
// name where `links` (the data folder's: the program opens what it leads
// to as the study it is).
static bool LaunchOld_IsPersonal(const std::string& name, const struct stat& st, bool links) {
    return (S_ISREG(st.st_mode) || (links && S_ISLNK(st.st_mode))) && name.find('/') == std::string::npos &&
           name.size() > 4 && name.compare(name.size() - 4, 4, ".dat") == 0;
}

// A personal file in User/ (a regular file or a link): the data folder has
// been used.
static bool LaunchOld_Personal(int data, const std::string& shown, bool* has, std::string* refusal) {
    *has = false;
    int user = LaunchEntry_Folder(data, "User", false, shown, refusal);
    if (user < 0 && !refusal->empty())
        *refusal = "could not bring " + LaunchQuote_Name(shown) + " up to date from the build: " + *refusal;
    if (user < 0) return refusal->empty();
    auto visit = [&](int, const std::string& name, const struct stat& st, std::string*) {
        *has = LaunchOld_IsPersonal(name, st, true);
        return !*has;
    };
    std::string fault;
    bool listed = LaunchTree_Walk(user, visit, &fault) || *has;
    close(user);
    if (!listed) *refusal = "could not look into " + LaunchQuote_Name(shown + "/User") + ": " + fault;
    return listed;
}

// The old folder not taken before.
static bool LaunchOld_New(const LaunchBuild& build, const std::string& old) {
    if (faccessat(build.dir, kLaunchOld_TakenBefore, F_OK, 0) == 0) return false;
    int fd = openat(build.dir, kLaunchOld_Taken, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    std::string taken;
    LaunchCopy_Read(fd, &taken, kLaunchOld_Most);
    close(fd);
    return ("\n" + taken).find("\n" + old + "\n") == std::string::npos;
}

// The old folder opened by its last name, never through a link: the user's,
// mode 700 when `private`, not the data folder itself; else -1.
static int LaunchOld_Open(const std::string& old, bool privateOnly, dev_t dev, ino_t ino) {
    const std::string parentPath = LaunchEntry_Parent(old).empty() ? "/" : LaunchEntry_Parent(old);
    int parent = open(parentPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) return -1;
    int fd = openat(parent, LaunchEntry_Base(old).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    close(parent);
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_uid == geteuid() && (!privateOnly || (st.st_mode & 07777) == 0700) &&
        (st.st_dev != dev || st.st_ino != ino))
        return fd;
    if (fd >= 0) close(fd);
    return -1;
}

// Whether the old file (open: `fd`) is the build's own copy of `name` in
// the folder `from`: the pristine demo's or the developer settings.
static bool LaunchOld_Built(int from, const std::string& name, int fd) {
    int built = openat(from, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (built < 0) return false;
    bool same = LaunchCopy_Same(built, fd);
    close(built);
    return same;
}

// The regular file `name` of `parent` opened for reading, never through a
// link, and nothing else opened at all (a device or FIFO put there is only
// looked at): its descriptor, or -1 with errno (EINVAL for another kind).
static int LaunchOld_OpenFile(int parent, const std::string& name) {
    struct stat st;
    int look = LaunchEntry_Look(parent, LaunchEntry_Base(name).c_str(), &st);
    if (look < 0) return -1;
    int fd = S_ISREG(st.st_mode) ? LaunchEntry_Reopen(look, O_RDONLY) : -1;
    int error = S_ISREG(st.st_mode) ? errno : EINVAL;
    close(look);
    errno = error;
    return fd;
}

// Whether the old folder (open: `dir`) holds a study: a personal file in
// its User/ that is not the build's own demo copy. A fresh build's
// program folder holds none, whatever modes the build gave it; one that
// cannot be looked into counts as a study, for the judgement to say why.
static bool LaunchOld_Studied(const LaunchBuild& build, int dir) {
    int user = openat(dir, "User", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (user < 0) return errno != ENOENT;
    bool studied = false;
    auto visit = [&](int parent, const std::string& name, const struct stat& st, std::string*) {
        if (!LaunchOld_IsPersonal(name, st, false)) return true;
        int fd = LaunchOld_OpenFile(parent, name);
        studied = fd < 0 || !LaunchOld_Built(build.pristine, "User/" + name, fd);
        if (fd >= 0) close(fd);
        return !studied;
    };
    std::string fault;
    bool listed = LaunchTree_Walk(user, visit, &fault);
    close(user);
    return studied || !listed;
}

// The entries of the old folder the take passes by: the program's locks
// and working files, and the build's own copies.
static bool LaunchOld_Passed(const LaunchBuild& build, const std::string& name) {
    return name == "Qiv.lock" || name == ".run.lock" || name == "Temp" || name.rfind("Temp/", 0) == 0 ||
           LaunchBuild_Own(build, name);
}

// A file of the old folder the take copies: its name and the look of the
// descriptor it was judged by.
struct LaunchOldFile {
    std::string name;
    struct stat st;
};


// The regular file `name` of `parent` (the walk's look: `entry`) opened
// and judged by the look of that descriptor; *files gets it when it is
// none of the build's own copies. "" once judged, else the fault that
// stops the take before it copies anything.
static std::string LaunchOld_JudgeFile(const LaunchBuild& build, int parent, const std::string& old, const std::string& name,
                                       const struct stat& entry, LaunchJudged* judged, std::vector<LaunchOldFile>* files) {
    int fd = LaunchOld_OpenFile(parent, name);
    struct stat st;
    std::string fault;
    if ((fd < 0 && errno != EINVAL) || (fd >= 0 && fstat(fd, &st) != 0))
        fault = "could not read " + LaunchQuote_Name(old + "/" + name) + " (" + std::strerror(errno) + ")";
    else if (fd < 0 || st.st_dev != entry.st_dev || st.st_ino != entry.st_ino)
        fault = LaunchQuote_Name(old + "/" + name) + " changed while it was looked at: start again";
    else if (LaunchEntry_Judge(parent, old, name, st, judged) &&
             !LaunchOld_Built(build.pristine, name, fd) && !(name == "QivDev.ini" && LaunchOld_Built(build.program, name, fd)))
        files->push_back({name, st});
    if (fd >= 0) close(fd);
    return fault;
}

// Every entry of the old folder `old` (open: `dir`), itself too, judged
// before any is taken: another user's, or one its group or others may
// write, refuses the take. Each file to take is judged by the descriptor
// it is opened by, into *files. *left gets the learner's own entries that
// are neither files nor folders (links among them), which are not taken.
static bool LaunchOld_Judge(const LaunchBuild& build, int dir, const std::string& old, std::vector<LaunchOldFile>* files,
                            std::vector<std::string>* left, std::string* refusal) {
    LaunchJudged judged = {};
    struct stat st;
    std::string fault, fileFault;
    bool listed = fstat(dir, &st) == 0 && LaunchEntry_Judge(dir, old, "", st, &judged);
    auto visit = [&](int parent, const std::string& name, const struct stat& entry, std::string*) {
        const bool passed = LaunchOld_Passed(build, name);
        if (S_ISREG(entry.st_mode) && !passed) {
            fileFault = LaunchOld_JudgeFile(build, parent, old, name, entry, &judged, files);
            return fileFault.empty() && judged.owner.empty();
        }
        if (!LaunchEntry_Judge(parent, old, name, entry, &judged)) return false;
        if (!S_ISREG(entry.st_mode) && !S_ISDIR(entry.st_mode) && !passed)
            left->push_back(LaunchQuote_Name(name) + " (" + LaunchEntry_Kind(entry) + ")");
        return true;
    };
    listed = listed && LaunchTree_Walk(dir, visit, &fault);
    const std::string said = LaunchEntry_Said(judged, old);
    const std::string from = "could not take your files from " + LaunchQuote_Name(old) + ", where the program ran before: ";
    if (!said.empty()) *refusal = from + said + "; then start again";
    if (said.empty() && !fileFault.empty()) *refusal = from + fileFault;
    if (said.empty() && fileFault.empty() && !listed)
        *refusal = from + (fault.empty() ? std::string(std::strerror(errno)) : fault);
    return refusal->empty();
}

// The folders of the data folder the take copies into, each opened (made
// where missing) once; those it made, in their order, for a take given up.
struct LaunchOldInto {
    int data;
    std::string shown;
    std::map<std::string, int> open;
    std::vector<std::string> made;
};

// The data folder's folder `name` ("" the data folder), opened, every
// missing folder of its path made and kept in mind: its descriptor or -1.
static int LaunchOld_Into(LaunchOldInto* into, const std::string& name, std::string* fault) {
    if (name.empty()) return into->data;
    auto found = into->open.find(name);
    if (found != into->open.end()) return found->second;
    std::vector<std::string> missing;
    struct stat st;
    for (std::string part = name; !part.empty(); part = LaunchEntry_Parent(part))
        if (fstatat(into->data, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) missing.push_back(part);
    int fd = LaunchEntry_Folder(into->data, name, true, into->shown, fault);
    if (fd < 0) return -1;
    into->made.insert(into->made.end(), missing.rbegin(), missing.rend());
    into->open[name] = fd;
    return fd;
}

// The folders closed; with `undo`, those the take made removed again
// (the last made first: each is empty once its copies are dropped).
static void LaunchOld_Close(LaunchOldInto* into, bool undo) {
    for (auto& [name, fd] : into->open) close(fd);
    for (auto at = into->made.rbegin(); undo && at != into->made.rend(); ++at)
        unlinkat(into->data, at->c_str(), AT_REMOVEDIR);
}

// The judged file reopened by its name, from the old folder `dir` down,
// never through a link: its descriptor when it is the file judged (the
// same device, inode, owner and mode), else -1 with the fault.
static int LaunchOld_Again(int dir, const std::string& old, const LaunchOldFile& file, std::string* fault) {
    int parent = LaunchEntry_Folder(dir, LaunchEntry_Parent(file.name), false, old, fault);
    int fd = parent < 0 ? -1 : LaunchOld_OpenFile(parent, file.name);
    struct stat st;
    const bool same = fd >= 0 && fstat(fd, &st) == 0 && st.st_dev == file.st.st_dev && st.st_ino == file.st.st_ino &&
                      st.st_uid == file.st.st_uid && st.st_mode == file.st.st_mode;
    if (parent >= 0) close(parent);
    if (same) return fd;
    if (fd >= 0) close(fd);
    *fault = LaunchQuote_Name(old + "/" + file.name) + " changed after it was judged, and nothing was taken: start again";
    return -1;
}

// A copy the take made, not yet put: the folder it stands in, its working
// copy, the file it copies.
struct LaunchOldStaged {
    int to;
    LaunchCopyWork work;
    const LaunchOldFile* file;
};

// Each judged file of the old folder `old` (open: `dir`) copied into the
// data folder as the user's own, with the one mode: every copy made first
// from the file found to be the one judged, then all put in place, never
// over a name that is there (those are left, into *there). Any fault
// before the first is put drops every copy and folder this take made, and
// the data folder is as it was.
static bool LaunchOld_Copy(int dir, const std::vector<LaunchOldFile>& files, const std::string& old,
                           LaunchOldInto* into, std::vector<std::string>* taken, std::vector<std::string>* there,
                           std::string* refusal) {
    std::string fault;
    std::vector<LaunchOldStaged> staged;
    for (const LaunchOldFile& file : files) {
        int fd = LaunchOld_Again(dir, old, file, &fault);
        int to = fd < 0 ? -1 : LaunchOld_Into(into, LaunchEntry_Parent(file.name), &fault);
        struct stat st;
        if (to >= 0 && fstatat(to, LaunchEntry_Base(file.name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            there->push_back(LaunchQuote_Name(file.name));
            close(fd);
            continue;
        }
        LaunchOldStaged copy = {to, {}, &file};
        bool made = to >= 0 && LaunchCopy_Stage(fd, file.st, FileMode_New(file.name.c_str(), false), to, &copy.work,
                                                file.name, &fault);
        if (fd >= 0) close(fd);
        if (!made) break;
        staged.push_back(copy);
    }
    size_t put = 0;
    for (; fault.empty() && put < staged.size(); put++) {
        const std::string& name = staged[put].file->name;
        if (!LaunchCopy_Put(staged[put].to, staged[put].work, LaunchEntry_Base(name), name, &fault)) break;
        taken->push_back(LaunchQuote_Name(name));
    }
    if (fault.empty()) return true;
    for (size_t at = put; at < staged.size(); at++) LaunchCopy_Drop(staged[at].to, staged[at].work);
    *refusal = "could not take your files from " + LaunchQuote_Name(old) + " into " + LaunchQuote_Name(into->shown) +
               ": " + fault;
    return false;
}

bool LaunchOld_Take(const LaunchBuild& build, int data, dev_t dev, ino_t ino, const std::string& shown,
                    std::vector<std::string>* said, std::string* refusal) {
    said->clear();
    bool personal = false;
    if (!LaunchOld_Personal(data, shown, &personal, refusal)) return false;
    if (personal) return true;
    std::string old = build.path + "/program";
    bool privateOnly = false;
    if (LaunchShown_Of(old) != kLaunchShown_AsIs) {
        const char* shortDir = std::getenv("QIV_OLD_SHORT_DIR");
        old = shortDir != nullptr ? shortDir : "/tmp/orvanta-" + std::to_string(geteuid());
        privateOnly = true;
    }
    if (!LaunchOld_New(build, old)) return true;
    int dir = LaunchOld_Open(old, privateOnly, dev, ino);
    if (dir < 0) return true;
    // A fresh build is no older run: nothing taken, nothing recorded.
    if (!LaunchOld_Studied(build, dir)) {
        close(dir);
        return true;
    }
    std::vector<LaunchOldFile> files;
    std::vector<std::string> taken, left, there;
    LaunchOldInto into = {data, shown, {}, {}};
    bool copied = LaunchOld_Judge(build, dir, old, &files, &left, refusal);
    if (copied && gLaunchOldJudged != nullptr) gLaunchOldJudged(old);
    copied = copied && LaunchOld_Copy(dir, files, old, &into, &taken, &there, refusal);
    LaunchOld_Close(&into, !copied);
    close(dir);
    if (!copied) return false;
    int record = openat(build.dir, kLaunchOld_Taken, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const std::string line = old + "\n";
    bool recorded = record >= 0 && write(record, line.data(), line.size()) == (ssize_t)line.size();
    if (record >= 0 && close(record) != 0) recorded = false;
    if (!recorded) {
        *refusal = "could not record in " + LaunchQuote_Name(build.path + "/" + kLaunchOld_Taken) + " that " +
                   LaunchQuote_Name(old) + " was taken (" + std::strerror(errno) + ")";
        return false;
    }
    if (!taken.empty())
        said->push_back("took " + std::to_string(taken.size()) + " of your files from " + LaunchQuote_Name(old) +
                        ", where the program ran before, into " + LaunchQuote_Name(shown));
    for (const std::string& name : taken) said->push_back("  " + name);
    if (!left.empty())
        said->push_back("did not take " + (left.size() == 1 ? std::string("1 entry") : std::to_string(left.size()) + " entries") +
                        " of " + LaunchQuote_Name(old) + " that are not files:");
    for (const std::string& name : left) said->push_back("  " + name);
    if (!there.empty())
        said->push_back("did not take " + (there.size() == 1 ? std::string("1 file") : std::to_string(there.size()) + " files") +
                        " of " + LaunchQuote_Name(old) + " whose names " + LaunchQuote_Name(shown) +
                        " holds already (yours there are kept):");
    for (const std::string& name : there) said->push_back("  " + name);
    return true;
}
