#include "app/launch/launch_old.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/launch/launch_copy.h"
#include "app/launch/launch_entry.h"
#include "app/launch/launch_quote.h"
#include "app/launch/launch_shown.h"
#include "app/launch/launch_tree.h"

// In the build tree: the old folders whose files have been taken (one path
// a line), and the record an earlier set-up kept instead, once it had
// looked at them: they count as taken.
static const char kLaunchOld_Taken[] = "old_folders_taken";
static const char kLaunchOld_TakenBefore[] = "learner_folders_set_up";

// A personal file in User/ (a regular file): the data folder has been used.
static bool LaunchOld_Personal(int data, const std::string& shown, bool* has, std::string* refusal) {
    *has = false;
    int user = LaunchEntry_Folder(data, "User", false, shown, refusal);
    if (user < 0 && !refusal->empty())
        *refusal = "could not bring " + LaunchQuote_Name(shown) + " up to date from the build: " + *refusal;
    if (user < 0) return refusal->empty();
    auto visit = [&](int, const std::string& name, const struct stat& st, std::string*) {
        if (S_ISREG(st.st_mode) && name.find('/') == std::string::npos && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".dat") == 0)
            *has = true;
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
    LaunchCopy_Read(fd, &taken);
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

// The entries of the old folder the take passes by: the program's locks
// and working files, and the build's own copies.
static bool LaunchOld_Passed(const LaunchBuild& build, const std::string& name) {
    return name == "Qiv.lock" || name == ".run.lock" || name == "Temp" || name.rfind("Temp/", 0) == 0 ||
           LaunchBuild_Own(build, name);
}

// Every entry of the old folder `old` (open: `dir`), itself too, judged
// before any is taken: another user's, or one its group or others may
// write, refuses the take. *left gets the learner's own entries that are
// neither files nor folders (links among them), which are not taken.
static bool LaunchOld_Judge(const LaunchBuild& build, int dir, const std::string& old, std::vector<std::string>* left,
                            std::string* refusal) {
    LaunchJudged judged = {};
    struct stat st;
    std::string fault;
    bool listed = fstat(dir, &st) == 0 && LaunchEntry_Judge(dir, old, "", st, &judged);
    auto visit = [&](int parent, const std::string& name, const struct stat& entry, std::string*) {
        if (!LaunchEntry_Judge(parent, old, name, entry, &judged)) return false;
        if (!S_ISREG(entry.st_mode) && !S_ISDIR(entry.st_mode) && !LaunchOld_Passed(build, name))
            left->push_back(LaunchQuote_Name(name) + " (" + LaunchEntry_Kind(entry) + ")");
        return true;
    };
    listed = listed && LaunchTree_Walk(dir, visit, &fault);
    const std::string said = LaunchEntry_Said(judged, old);
    const std::string from = "could not take your files from " + LaunchQuote_Name(old) + ", where the program ran before: ";
    if (!said.empty()) *refusal = from + said + "; then start again";
    if (said.empty() && !listed) *refusal = from + (fault.empty() ? std::string(std::strerror(errno)) : fault);
    return refusal->empty();
}

// The learner's files of the old folder `old` (open: `dir`, judged)
// copied into the data folder as the user's own, each with its own mode.
static bool LaunchOld_Copy(const LaunchBuild& build, int dir, int data, const std::string& old, const std::string& shown,
                           std::vector<std::string>* taken, std::string* refusal) {
    std::string copyFault;
    auto visit = [&](int parent, const std::string& name, const struct stat& st, std::string*) {
        if (!S_ISREG(st.st_mode) || LaunchOld_Passed(build, name)) return true;
        int fd = openat(parent, LaunchEntry_Base(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat opened;
        if (fd < 0 || fstat(fd, &opened) != 0 || opened.st_ino != st.st_ino) {
            copyFault = "could not read it (" + std::string(std::strerror(fd < 0 ? errno : ESTALE)) + ")";
        } else if (!LaunchOld_Built(build.pristine, name, fd) && !(name == "QivDev.ini" && LaunchOld_Built(build.program, name, fd))) {
            int to = LaunchEntry_Folder(data, LaunchEntry_Parent(name), true, shown, &copyFault);
            if (to >= 0 && LaunchCopy_File(fd, opened, LaunchCopy_Mode(name, opened), to, LaunchEntry_Base(name), true,
                                           name, &copyFault))
                taken->push_back(LaunchQuote_Name(name));
            if (to >= 0) close(to);
        }
        if (fd >= 0) close(fd);
        if (!copyFault.empty())
            copyFault = "could not take your file " + LaunchQuote_Name(old + "/" + name) + " into " +
                        LaunchQuote_Name(shown) + ": " + copyFault;
        return copyFault.empty();
    };
    std::string fault;
    if (LaunchTree_Walk(dir, visit, &fault)) return true;
    *refusal = !copyFault.empty() ? copyFault
                                  : "could not list your files in " + LaunchQuote_Name(old) +
                                        ", where the program ran before: " + fault;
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
    std::vector<std::string> taken, left;
    bool copied = LaunchOld_Judge(build, dir, old, &left, refusal) &&
                  LaunchOld_Copy(build, dir, data, old, shown, &taken, refusal);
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
    return true;
}
