// The data folder made the learner's alone: the folder and every folder
// in it lose every bit of group and others, every other file with such a
// bit is replaced by a fresh copy of itself (a new inode, the same bytes
// and times) without them, said in one line (and, when more than a few are
// copied, one before); no name of the learner's is touched but to be
// narrowed, a crash's working copy of the launcher's own form is removed,
// a mode is never widened, and a second run finds nothing to do.
// As root: another user then reads nothing below the data folder, and a
// descriptor it opened while the personal file was 666 writes nothing
// into the learner's file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/launch/launch_narrow.h"
#include "app/launch/launch_scan.h"
#include "tests/app/launch/launch_fixture.h"

namespace {

const uid_t U = kLaunchLearner;
const uid_t V = kLaunchOther;

// An entry planted in the data folder ("" the folder itself; a name ending
// in "/" a folder), its mode, and the mode the narrowing leaves (kGone:
// removed).
struct Planted {
    std::string name;
    mode_t mode, after;
};
const mode_t kGone = 01;

struct stat Look(const std::string& path) {
    struct stat st = {};
    lstat(path.c_str(), &st);
    return st;
}

std::string Path(const std::string& data, const Planted& entry) {
    std::string name = entry.name;
    if (!name.empty() && name.back() == '/') name.pop_back();
    return name.empty() ? data : data + "/" + name;
}

// The entries made in their order, each with its mode (folders first made
// 0700, so that what they hold can be made whatever their mode).
bool Plant(const std::string& data, const std::vector<Planted>& entries) {
    for (const Planted& entry : entries) {
        const std::string path = Path(data, entry);
        const bool folder = entry.name.empty() || entry.name.back() == '/';
        if (folder ? mkdir(path.c_str(), 0700) != 0 && errno != EEXIST : !LaunchFixture_Write(path, "bytes of " + path))
            return false;
    }
    for (auto at = entries.rbegin(); at != entries.rend(); ++at)
        if (chmod(Path(data, *at).c_str(), at->mode) != 0) return false;
    return true;
}

// The lines the narrowing said before its copying.
std::vector<std::string> gNarrowBefore;
void Narrow_Say(const std::string& line) { gNarrowBefore.push_back(line); }

// The pass over `data` (no program files, not its whole making): the
// lines it said after, one a line.
bool Narrow(int dir, const std::string& data, std::string* said, std::string* refusal) {
    LaunchFree free;
    std::vector<std::string> lines;
    bool done = LaunchNarrow_Run(dir, data, {}, false, Narrow_Say, &free, &lines, refusal);
    LaunchFree_Close(&free);
    said->clear();
    for (const std::string& line : lines) *said += (said->empty() ? "" : "\n") + line;
    return done;
}

std::string Narrowed(const std::string& data, std::string* refusal) {
    int dir = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string said;
    gNarrowBefore.clear();
    if (dir < 0 || !Narrow(dir, data, &said, refusal)) said = "(failed)";
    if (dir >= 0) close(dir);
    return said;
}

TEST(LaunchNarrowTest, TakesOffEveryBitOfOthersInUserEachFileByAFreshCopy) {
    const std::string was = " had bits for group or others, now taken off";
    const std::string copies = " (each file replaced by a fresh copy of itself)";
    std::vector<Planted> many = {{"", 0700, 0700}, {"Sentence/", 0700, 0700}};
    for (int at = 10; at < 22; at++) many.push_back({"Sentence/L" + std::to_string(at) + ".vub", 0644, 0600});
    const struct {
        const char* what;
        std::vector<Planted> entries;
        const char* mend;    // a command run in the data folder's parent after the planting, or ""
        std::string said;    // $d the data folder
        std::string before;  // the line before the copying, or ""
    } cases[] = {
        {"an earlier version's folder",
         {{"", 0755, 0700},
          {"User/", 0755, 0700},
          {"User/Bak/", 0755, 0700},
          {"User/Bak/U00_2612.dat", 0644, 0600},
          {"User/QivUse00.dat", 0644, 0600},
          {"Sentence/", 0755, 0700},
          {"Sentence/Daily01.vub", 0644, 0600},
          {"Temp/", 0755, 0700},
          {"Temp/zzzTemp.txt", 0644, 0600}},
         "",
         "made $d yours alone: 5 folders (the first $d, mode 755) and 4 files (the first "
         "$d/Sentence/Daily01.vub, mode 644)" + was + copies, ""},
        {"a once-777 folder after the refusal's way out",
         {{"", 0777, 0700}, {"User/", 0777, 0700}, {"User/QivUse00.dat", 0666, 0600}, {"Module/", 0777, 0700},
          {"Module/Vub.cfg", 0666, 0600}, {"Qiv", 0777, 0700}},
         "chmod -R go-w data",
         "made $d yours alone: 3 folders (the first $d, mode 755) and 3 files (the first $d/Module/Vub.cfg, mode 644)" +
             was + copies, ""},
        {"modes of every kind, never widened",
         {{"", 0711, 0700},
          {"User/", 0750, 0700},
          {"User/Bak/", 0700, 0700},
          {"User/g.dat", 0640, 0600},
          {"User/own.dat", 0600, 0600},
          {"User/ro.dat", 0444, 0400},
          {"User/run.dat", 0705, 0700},
          {"User/w.dat", 0620, 0600}},
         "",
         "made $d yours alone: 2 folders (the first $d, mode 711) and 4 files (the first $d/User/g.dat, mode "
         "640)" + was + copies, ""},
        {"folders alone", {{"", 0755, 0700}, {"User/", 0700, 0700}, {"User/QivUse00.dat", 0600, 0600}}, "",
         "made $d yours alone: 1 folder ($d, mode 755)" + was, ""},
        {"the user's alone already", {{"", 0700, 0700}, {"User/", 0700, 0700}, {"User/QivUse00.dat", 0600, 0600}}, "",
         "", ""},
        // The learner's NAME.new beside NAME, which a copy of NAME once
        // removed: kept byte for byte, the same file.
        {"the learner's plan.new and X.new beside the files made anew",
         {{"", 0700, 0700}, {"User/", 0700, 0700}, {"User/Notes/", 0700, 0700}, {"User/Notes/plan", 0644, 0600},
          {"User/Notes/plan.new", 0600, 0600}, {"Module/", 0700, 0700}, {"Module/X", 0644, 0600},
          {"Module/X.new", 0600, 0600}},
         "", "made $d yours alone: 2 files (the first $d/Module/X, mode 644)" + was + copies, ""},
        {"a crash's working copy of the launcher's own form, and names like it",
         {{"", 0700, 0700}, {"Module/", 0700, 0700}, {"Module/.run.copy-0123456789abcdef", 0600, kGone},
          {"Module/.run.copy-0123456789abcdeX", 0600, 0600}, {"User/", 0700, 0700},
          {"User/.run.copy-00112233445566778", 0600, 0600}},
         "", "", ""},
        {"more than a few files to copy", many, "",
         "made $d yours alone: 12 files (the first $d/Sentence/L10.vub, mode 644)" + was + copies,
         "making 12 files of $d anew (1 KB), as their modes let group or others open them"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        std::string root;
        ASSERT_TRUE(LaunchFixture_Folder(&root));
        const std::string data = root + "/data";
        ASSERT_TRUE(Plant(data, row.entries));
        if (row.mend[0] != 0) {
            ASSERT_EQ(system(("cd '" + root + "' && " + row.mend).c_str()), 0);
        }
        std::vector<struct stat> before;
        for (const Planted& entry : row.entries) before.push_back(Look(Path(data, entry)));
        std::string refusal;
        auto shown = [&](std::string text) {
            for (size_t at; (at = text.find("$d")) != std::string::npos;) text.replace(at, 2, data);
            return text;
        };
        EXPECT_EQ(Narrowed(data, &refusal), shown(row.said)) << refusal;
        EXPECT_EQ(gNarrowBefore, row.before.empty() ? std::vector<std::string>{} : std::vector<std::string>{shown(row.before)});
        for (size_t at = 0; at < row.entries.size(); at++) {
            const Planted& entry = row.entries[at];
            SCOPED_TRACE(entry.name);
            const struct stat st = Look(Path(data, entry));
            if (entry.after == kGone) {
                EXPECT_NE(access(Path(data, entry).c_str(), F_OK), 0) << "the working copy was left";
                continue;
            }
            EXPECT_EQ(st.st_mode & 07777, entry.after);
            if (!S_ISREG(st.st_mode)) continue;
            // A file changed is a new one of the same bytes and times;
            // one left is the same file.
            const bool replaced = (before[at].st_mode & 077) != 0;
            EXPECT_EQ(st.st_ino != before[at].st_ino, replaced);
            EXPECT_EQ(LaunchFixture_Read(Path(data, entry)), "bytes of " + Path(data, entry));
            EXPECT_EQ(st.st_mtim.tv_sec, before[at].st_mtim.tv_sec);
            EXPECT_EQ(st.st_mtim.tv_nsec, before[at].st_mtim.tv_nsec);
        }
        const std::string sum = LaunchFixture_Sum(data);
        EXPECT_EQ(Narrowed(data, &refusal), "") << "the second run: " << refusal;
        EXPECT_EQ(LaunchFixture_Sum(data), sum) << "the second run changed the folder";
        EXPECT_EQ(system(("test -z \"$(find '" + data +
                          "' -regextype posix-extended -regex '.*/[.]run[.]copy-[0-9a-f]{16}')\"")
                             .c_str()),
                  0)
            << "a working copy was left";
        LaunchFixture_Remove(root);
    }
}

// A process of the user V kept in the background, which opens `path` for
// writing at once and, when told, writes through that descriptor.
struct Holder {
    pid_t pid = -1;
    int ask = -1, said = -1;

    // "opened", or why not.
    std::string Start(const std::string& path) {
        int toChild[2], fromChild[2];
        if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return strerror(errno);
        pid = fork();
        if (pid == 0) {
            char go;
            int fd = LaunchFixture_Become(V, V) ? open(path.c_str(), O_WRONLY | O_CLOEXEC) : -1;
            if (write(fromChild[1], fd >= 0 ? "o" : "f", 1) != 1 || read(toChild[0], &go, 1) != 1) _exit(1);
            const char theirs[] = "theirs";
            _exit(pwrite(fd, theirs, sizeof theirs - 1, 0) == (ssize_t)sizeof theirs - 1 ? 0 : 1);
        }
        close(toChild[0]);
        close(fromChild[1]);
        ask = toChild[1];
        said = fromChild[0];
        char opened = 0;
        return pid > 0 && read(said, &opened, 1) == 1 && opened == 'o' ? "opened" : "the other user could not open it";
    }

    // Whether its write went through (into whichever file its descriptor holds).
    bool Write() {
        int status = 0;
        return write(ask, "w", 1) == 1 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    ~Holder() {
        if (ask >= 0) close(ask);
        if (said >= 0) close(said);
        if (pid > 0) waitpid(pid, nullptr, WNOHANG);
    }
};

// The files another user reads through an earlier version's folder:
// none once the set-up has made the folder the learner's.
const char* const kCopies[] = {
    "User/QivUse00.dat",      // the personal file
    "User/Bak/U00_2612.dat",  // the month's copy
    "Temp/zzzTemp.txt",       // the study results' text
    "User/WordList.txt",      // the word list's text
    "User/Temp-UTF8.txt",     // the viewer's copy
};

// What the user V may read of the files above, one letter each (r: read,
// -: refused).
std::string Readable(const LaunchAsUser& asUser, const std::string& data) {
    return asUser(V, V, [&] {
        std::string read;
        for (const char* name : kCopies) read += LaunchFixture_Read(data + "/" + name) == "(none)" ? "-" : "r";
        return read;
    });
}

TEST(LaunchNarrowTest, AnotherUserThenReadsNothingAndWritesNothingThroughAnOldDescriptor) {
    if (geteuid() != 0) GTEST_SKIP() << "another user's reads and writes need root, to act as users of the test's own";
    std::string root;
    ASSERT_TRUE(LaunchFixture_Folder(&root));
    const std::string data = root + "/data";
    std::string got;
    auto job = [&](const LaunchAsUser& asUser) {
        std::vector<Planted> entries = {{"", 0755, 0}, {"User/", 0755, 0}, {"User/Bak/", 0755, 0}, {"Temp/", 0755, 0}};
        for (const char* name : kCopies) entries.push_back({name, 0644, 0});
        if (!Plant(data, entries) || chmod((data + "/User/QivUse00.dat").c_str(), 0666) != 0 ||
            system(("chown -R " + std::to_string(U) + ":" + std::to_string(U) + " '" + data + "'").c_str()) != 0)
            return std::string("could not plant the data folder");
        const std::string personal = LaunchFixture_Read(data + "/User/QivUse00.dat");
        Holder holder;
        std::string said = "before: " + Readable(asUser, data) + "\nthe other's descriptor: " +
                           holder.Start(data + "/User/QivUse00.dat");
        // The way out of the scan's refusal, then the start's scan and
        // narrowing, as the learner.
        said += "\nthe learner's start: " + asUser(U, U, [&] {
            std::string refusal, line;
            int dir = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            bool started = dir >= 0 && system(("chmod -R go-w '" + data + "'").c_str()) == 0 &&
                           LaunchScan_Check(dir, data, &refusal) && Narrow(dir, data, &line, &refusal);
            if (dir >= 0) close(dir);
            return started ? std::string("narrowed") : "failed: " + refusal;
        });
        said += std::string("\nthe other's write went ") + (holder.Write() ? "through" : "nowhere");
        said += "\nthe learner's file " +
                std::string(LaunchFixture_Read(data + "/User/QivUse00.dat") == personal ? "as it was" : "changed");
        return said + "\nafter: " + Readable(asUser, data);
    };
    LaunchChildEnd end = LaunchFixture_Private(root, LaunchEtc_Base(), job, &got);
    LaunchFixture_Remove(root);
    if (end == kLaunchChild_Skipped) GTEST_SKIP() << "no mount namespace of the test's own: " << got;
    ASSERT_EQ(end, kLaunchChild_Ran) << got;
    // The other's descriptor still writes: into the old file, which no
    // name of the learner's holds any more.
    EXPECT_EQ(got,
              "before: rrrrr\nthe other's descriptor: opened\nthe learner's start: narrowed\n"
              "the other's write went through\nthe learner's file as it was\nafter: -----");
}

}  // namespace
