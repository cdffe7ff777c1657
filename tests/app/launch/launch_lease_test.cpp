// Who holds a file, asked of the kernel when the set-up trusts it: the
// lease's answer for every way a file stays open (a descriptor for reading
// or writing, a mapping whose descriptor was closed; not an O_PATH one),
// the learner's own writer found by its fdinfo or its mapping; and the
// set-up's pass over a folder: a held file made anew (its holder keeps the
// old inode), a program file held left to the refresh, one no one holds
// kept with its descriptor, a writer of the learner's refusing the start
// before anything is changed, and the first whole making of a folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/launch/launch_copy.h"
#include "app/launch/launch_lease.h"
#include "app/launch/launch_narrow.h"
#include "tests/app/launch/launch_fixture.h"

namespace {

struct stat Look(const std::string& path) {
    struct stat st = {};
    lstat(path.c_str(), &st);
    return st;
}

// How a process holds a file open.
enum HoldHow {
    kHold_None,
    kHold_Read,         // a descriptor for reading
    kHold_Write,        // a descriptor for writing
    kHold_Path,         // an O_PATH descriptor alone
    kHold_MapShared,    // a shared writable mapping, its descriptor closed
    kHold_MapReadOnly,  // a shared read-only mapping, its descriptor closed
};

// A child of the test's holding `path` as `how` until it is let go.
struct HoldChild {
    pid_t pid = -1;
    int go = -1;

    bool Start(const std::string& path, HoldHow how) {
        int ready[2], wait[2];
        if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(wait, O_CLOEXEC) != 0) return false;
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            close(wait[1]);
            const int flags = how == kHold_Write || how == kHold_MapShared ? O_RDWR : how == kHold_Path ? O_PATH : O_RDONLY;
            int fd = open(path.c_str(), flags | O_CLOEXEC);
            bool held = fd >= 0;
            if (held && (how == kHold_MapShared || how == kHold_MapReadOnly)) {
                const int prot = how == kHold_MapShared ? PROT_READ | PROT_WRITE : PROT_READ;
                held = mmap(nullptr, 4096, prot, MAP_SHARED, fd, 0) != MAP_FAILED;
                close(fd);
            }
            char byte = held ? 'h' : 'f';
            if (write(ready[1], &byte, 1) != 1) _exit(1);
            (void)!read(wait[0], &byte, 1);
            _exit(0);
        }
        close(ready[1]);
        close(wait[0]);
        go = wait[1];
        char byte = 0;
        bool held = pid > 0 && read(ready[0], &byte, 1) == 1 && byte == 'h';
        close(ready[0]);
        return held;
    }

    ~HoldChild() {
        if (go >= 0) close(go);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
};

TEST(LaunchLeaseTest, TheKernelSaysWhetherAnyOtherOpenFileHoldsIt) {
    std::string root;
    ASSERT_TRUE(LaunchFixture_Folder(&root));
    const std::string file = root + "/file";
    ASSERT_TRUE(LaunchFixture_Write(file, std::string(8192, 'x')));
    const struct {
        const char* what;
        HoldHow how;
        LaunchLeaseAnswer answer;
        bool writer;  // found as a writer of the user's
    } rows[] = {
        {"no one", kHold_None, kLaunchLease_Free, false},
        {"a descriptor for reading", kHold_Read, kLaunchLease_Held, false},
        {"a descriptor for writing", kHold_Write, kLaunchLease_Held, true},
        {"an O_PATH descriptor alone", kHold_Path, kLaunchLease_Free, false},
        {"a shared writable mapping, its descriptor closed", kHold_MapShared, kLaunchLease_Held, true},
        {"a read-only mapping, its descriptor closed", kHold_MapReadOnly, kLaunchLease_Held, false},
    };
    LaunchLease_Begin();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        HoldChild child;
        if (row.how != kHold_None) {
            ASSERT_TRUE(child.Start(file, row.how));
        }
        int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        std::string why, name;
        EXPECT_EQ(LaunchLease_Ask(fd, &why), row.answer) << why;
        const pid_t writer = LaunchLease_Writer(fd, &name);
        EXPECT_EQ(writer, row.writer ? child.pid : 0);
        if (row.writer) {
            EXPECT_EQ(name + "\n", LaunchFixture_Read("/proc/" + std::to_string(child.pid) + "/comm"));
        }
        close(fd);
    }
    // A second descriptor of the asker's own is another open file too.
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC), other = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    std::string why;
    EXPECT_EQ(LaunchLease_Ask(fd, &why), kLaunchLease_Held);
    close(other);
    EXPECT_EQ(LaunchLease_Ask(fd, &why), kLaunchLease_Free) << "the lease was not let go, or the answer kept";
    close(fd);
    LaunchLease_End();
    LaunchFixture_Remove(root);
}

// The lines the pass said before its copying.
std::vector<std::string> gLeaseBefore;
void Lease_Say(const std::string& line) { gLeaseBefore.push_back(line); }

// A data folder of the user's alone: a program file and a library beside
// the learner's personal file and a note.
struct LeaseFolder {
    std::string root, data;
    int dir = -1;

    bool Make() {
        if (!LaunchFixture_Folder(&root)) return false;
        data = root + "/data";
        for (const char* folder : {"", "/Module", "/User", "/Sentence"})
            if (mkdir((data + folder).c_str(), 0700) != 0) return false;
        for (const char* name : {"Qiv", "Module/Font.fnt", "User/QivUse00.dat", "User/note.txt", "Sentence/D.vub"})
            if (!LaunchFixture_Write(data + "/" + name, std::string("bytes of ") + name) ||
                chmod((data + "/" + name).c_str(), 0600) != 0)
                return false;
        dir = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return dir >= 0;
    }

    // The pass, `whole` or not: true with the lines said after, one a line.
    bool Pass(bool whole, LaunchFree* free, std::string* said, std::string* refusal) {
        std::vector<std::string> lines;
        gLeaseBefore.clear();
        bool done = LaunchNarrow_Run(dir, data, {"Qiv", "Module/Font.fnt"}, whole, Lease_Say, free, &lines, refusal);
        said->clear();
        for (const std::string& line : lines) *said += (said->empty() ? "" : "\n") + line;
        return done;
    }

    ~LeaseFolder() {
        if (dir >= 0) close(dir);
        if (!root.empty()) LaunchFixture_Remove(root);
    }
};

TEST(LaunchLeaseTest, APassMakesAnewWhatAnotherOpenFileHoldsAndRefusesTheLearnersWriter) {
    const struct {
        const char* what;
        const char* held;  // the file a child holds, "" none
        HoldHow how;
        bool refused;
        const char* said;  // $d the data folder
        std::vector<const char*> anew;
        std::vector<const char*> free;  // program files trusted as they are
    } rows[] = {
        {"no one holds anything", "", kHold_None, false, "", {}, {"Module/Font.fnt", "Qiv"}},
        {"a reader of the personal file", "User/QivUse00.dat", kHold_Read, false,
         "made 1 file of $d anew, as another process held it open ($d/User/QivUse00.dat)", {"User/QivUse00.dat"},
         {"Module/Font.fnt", "Qiv"}},
        {"a reader of the program", "Qiv", kHold_Read, false,
         "made 1 file of $d anew, as another process held it open ($d/Qiv)", {}, {"Module/Font.fnt"}},
        {"a read-only mapping of a library, its descriptor closed", "Sentence/D.vub", kHold_MapReadOnly, false,
         "made 1 file of $d anew, as another process held it open ($d/Sentence/D.vub)", {"Sentence/D.vub"},
         {"Module/Font.fnt", "Qiv"}},
        {"a writer of the learner's", "User/note.txt", kHold_Write, true, "", {}, {}},
        {"a shared writable mapping of the learner's", "User/note.txt", kHold_MapShared, true, "", {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        LeaseFolder folder;
        ASSERT_TRUE(folder.Make());
        HoldChild child;
        if (row.held[0] != 0) {
            ASSERT_TRUE(child.Start(folder.data + "/" + row.held, row.how));
        }
        const std::string sum = LaunchFixture_Sum(folder.data);
        std::vector<ino_t> before;
        const char* const names[] = {"Qiv", "Module/Font.fnt", "User/QivUse00.dat", "User/note.txt", "Sentence/D.vub"};
        for (const char* name : names) before.push_back(Look(folder.data + "/" + name).st_ino);
        LaunchFree free;
        std::string said, refusal;
        const bool done = folder.Pass(false, &free, &said, &refusal);
        auto shown = [&](std::string text) {
            for (size_t at; (at = text.find("$d")) != std::string::npos;) text.replace(at, 2, folder.data);
            return text;
        };
        EXPECT_EQ(done, !row.refused) << refusal;
        if (row.refused) {
            std::string command = LaunchFixture_Read("/proc/self/comm");
            command.pop_back();
            EXPECT_EQ(refusal, shown(std::string("$d/") + row.held) + " is open for writing in process " +
                                   std::to_string(child.pid) + " (" + command +
                                   "), one of yours: close it there, then start again");
            EXPECT_EQ(LaunchFixture_Sum(folder.data), sum) << "a refused pass changed the folder";
        }
        EXPECT_EQ(said, shown(row.said));
        for (size_t at = 0; at < std::size(names); at++) {
            const std::string path = folder.data + "/" + names[at];
            bool anew = false;
            for (const char* name : row.anew) anew = anew || std::strcmp(name, names[at]) == 0;
            EXPECT_EQ(Look(path).st_ino != before[at], anew) << names[at];
            EXPECT_EQ(LaunchFixture_Read(path), std::string("bytes of ") + names[at]);
        }
        std::vector<std::string> kept;
        for (const auto& [name, fd] : free) kept.push_back(name);
        EXPECT_EQ(kept, std::vector<std::string>(row.free.begin(), row.free.end()));
        LaunchFree_Close(&free);
    }
}

// The line counts every file made anew for its bits, the program's among
// them, which the pass leaves to the refresh to make from the build.
TEST(LaunchLeaseTest, AProgramFileWithBitsIsCountedAndLeftToTheRefresh) {
    LeaseFolder folder;
    ASSERT_TRUE(folder.Make());
    ASSERT_EQ(chmod((folder.data + "/Qiv").c_str(), 0755), 0);
    ASSERT_EQ(chmod((folder.data + "/User/note.txt").c_str(), 0644), 0);
    const ino_t qiv = Look(folder.data + "/Qiv").st_ino, note = Look(folder.data + "/User/note.txt").st_ino;
    LaunchFree free;
    std::string said, refusal;
    ASSERT_TRUE(folder.Pass(false, &free, &said, &refusal)) << refusal;
    EXPECT_EQ(said, "made " + folder.data + " yours alone: 2 files (the first " + folder.data +
                        "/Qiv, mode 755) had bits for group or others, now taken off (each file replaced by a fresh "
                        "copy: yours of itself, the program's from the build)");
    EXPECT_EQ(Look(folder.data + "/Qiv").st_ino, qiv) << "a program file was copied from itself";
    EXPECT_EQ(free.count("Qiv"), 0u) << "a program file with bits was trusted";
    EXPECT_EQ(free.count("Module/Font.fnt"), 1u);
    EXPECT_NE(Look(folder.data + "/User/note.txt").st_ino, note);
    EXPECT_EQ(Look(folder.data + "/User/note.txt").st_mode & 07777, 0600u);
    LaunchFree_Close(&free);
}

// A folder without the mark of the first whole making: every file made
// anew once (the program's left to the refresh), said, the mark then made;
// the next pass makes nothing anew.
TEST(LaunchLeaseTest, AFolderWithoutTheMarkIsMadeAnewWholeOnce) {
    LeaseFolder folder;
    ASSERT_TRUE(folder.Make());
    for (int at = 0; at < 10; at++)
        ASSERT_TRUE(LaunchFixture_Write(folder.data + "/Sentence/L" + std::to_string(at) + ".vub", "a library"));
    ASSERT_EQ(system(("chmod 600 '" + folder.data + "'/Sentence/*").c_str()), 0);
    ASSERT_TRUE(LaunchNarrow_Whole(folder.dir));
    const ino_t qiv = Look(folder.data + "/Qiv").st_ino, note = Look(folder.data + "/User/note.txt").st_ino;
    LaunchFree free;
    std::string said, refusal;
    ASSERT_TRUE(folder.Pass(true, &free, &said, &refusal)) << refusal;
    EXPECT_EQ(said, "made 15 files of " + folder.data +
                        " anew once, as a folder an earlier version of the program used: no reader of that time keeps "
                        "any of them");
    EXPECT_EQ(gLeaseBefore, std::vector<std::string>{"making 13 files of " + folder.data +
                                                     " anew (1 KB), once for a folder an earlier version of the "
                                                     "program used"});
    EXPECT_TRUE(free.empty()) << "a program file was trusted in a whole making";
    EXPECT_EQ(Look(folder.data + "/Qiv").st_ino, qiv) << "a program file was copied from itself";
    EXPECT_NE(Look(folder.data + "/User/note.txt").st_ino, note);
    ASSERT_TRUE(LaunchNarrow_Mark(folder.dir, folder.data, &refusal)) << refusal;
    EXPECT_FALSE(LaunchNarrow_Whole(folder.dir));
    EXPECT_EQ(Look(folder.data + "/.made-whole").st_mode & 07777, 0600u);
    const std::string sum = LaunchFixture_Sum(folder.data);
    ASSERT_TRUE(folder.Pass(false, &free, &said, &refusal)) << refusal;
    EXPECT_EQ(said, "");
    EXPECT_EQ(LaunchFixture_Sum(folder.data), sum);
    LaunchFree_Close(&free);
}


// A scratch build tree and a data folder the launcher set up once from it.
struct SetUpFolder {
    LaunchBuildTree tree;
    std::string xdg, data;

    bool Make(std::string* said) {
        if (!tree.Make("")) return false;
        xdg = tree.root + "/x";
        data = xdg + "/orvanta";
        return mkdir(xdg.c_str(), 0700) == 0 && LaunchFixture_SetUp(tree.build, xdg, nullptr, said) == 0;
    }
};

// Where the kernel grants no lease (EINVAL: switched off, or a file system
// that keeps none) the start says so and makes the program's files from the
// build each time; any other refusal stops the start, never read as "not
// held". The lease's answers come from a preloaded shim.
TEST(LaunchLeaseTest, WhereLeasesSayNothingTheProgramIsMadeFromTheBuildEachStart) {
    SetUpFolder folder;
    std::string said;
    ASSERT_TRUE(folder.Make(&said)) << said;
    const LaunchBuildTree& tree = folder.tree;
    const std::string &xdg = folder.xdg, &data = folder.data;
    const struct {
        const char* what;
        int error;
        int status;
        std::string said;  // $d the data folder
        bool anew;         // Qiv made anew at each start
    } rows[] = {
        {"leases switched off", EINVAL, 0,
         "run: the kernel cannot tell here who holds the files of $d (leases are switched off, or its file system "
         "keeps none): the program's own files are made anew from the build at each start\n",
         true},
        {"a refusal of the caller's right", EACCES, 1,
         "run: could not ask the kernel who holds $d/.copied-once (Permission denied): start again\n", false},
        {"no lock left", ENOLCK, 1, "run: could not ask the kernel who holds $d/.copied-once (No locks available): "
                                   "start again\n",
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string expected = row.said;
        for (size_t at; (at = expected.find("$d")) != std::string::npos;) expected.replace(at, 2, data);
        for (int start = 0; start < 2; start++) {
            const ino_t before = Look(data + "/Qiv").st_ino;
            const std::string sum = LaunchFixture_Sum(data);
            said.clear();
            const std::string error = std::to_string(row.error);
            EXPECT_EQ(LaunchFixture_SetUp(tree.build, xdg,
                                          [&] {
                                              LaunchFixture_Preload(QIV_LEASE_SHIM_PATH);
                                              setenv("QIV_TEST_LEASE_ERRNO", error.c_str(), 1);
                                          },
                                          &said),
                      row.status);
            EXPECT_EQ(said, expected);
            EXPECT_EQ(Look(data + "/Qiv").st_ino != before, row.anew);
            EXPECT_EQ(LaunchFixture_Read(data + "/Qiv"), "the program");
            if (row.status != 0) {
                EXPECT_EQ(LaunchFixture_Sum(data), sum) << "a refused start changed the folder";
            }
        }
    }
    // Leases answered again: the program's files kept as they are.
    const ino_t before = Look(data + "/Qiv").st_ino;
    said.clear();
    ASSERT_EQ(LaunchFixture_SetUp(tree.build, xdg, nullptr, &said), 0) << said;
    EXPECT_EQ(said, "");
    EXPECT_EQ(Look(data + "/Qiv").st_ino, before);
}


// A record of the launcher's grown past what it writes (a hole another
// user's kept descriptor made of it) is not its own: the start removes it
// before its pass, never reads it whole nor copies it, and goes on.
TEST(LaunchLeaseTest, ARecordGrownToSixteenGibIsRemovedAndTheStartGoesOn) {
    SetUpFolder folder;
    std::string said;
    ASSERT_TRUE(folder.Make(&said)) << said;
    const LaunchBuildTree& tree = folder.tree;
    const std::string &xdg = folder.xdg, &data = folder.data;
    const std::string copied = LaunchFixture_Read(data + "/.copied-once");
    ASSERT_EQ(truncate((data + "/.copied-once").c_str(), 16LL << 30), 0);
    said.clear();
    EXPECT_EQ(LaunchFixture_SetUp(tree.build, xdg, nullptr, &said), 0) << said;
    EXPECT_EQ(said, "");
    EXPECT_EQ(LaunchFixture_Read(data + "/.copied-once"), copied);
}


// The file the copy's hook writes into, in place, as its holder would.
std::string gLeaseWritten;
void Lease_Written(const std::string&) {
    int fd = open(gLeaseWritten.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0 && pwrite(fd, "HOLDER", 6, 0) == 6) close(fd);
}

// A file another process holds, written in place by its holder while the
// pass copies it: made anew all the same, as it stood when it was read (a
// holder that writes on would else refuse every start); the holder's
// write lands in the old file.
TEST(LaunchLeaseTest, AHeldFileItsHolderWritesMeanwhileIsMadeAnewAsItWasRead) {
    LeaseFolder folder;
    ASSERT_TRUE(folder.Make());
    const std::string note = folder.data + "/User/note.txt";
    HoldChild child;
    ASSERT_TRUE(child.Start(note, kHold_Read));
    const ino_t before = Look(note).st_ino;
    gLeaseWritten = note;
    LaunchCopyMade_Set(Lease_Written);
    LaunchFree free;
    std::string said, refusal;
    const bool done = folder.Pass(false, &free, &said, &refusal);
    LaunchCopyMade_Set(nullptr);
    LaunchFree_Close(&free);
    ASSERT_TRUE(done) << refusal;
    EXPECT_EQ(said, "made 1 file of " + folder.data + " anew, as another process held it open (" + note + ")");
    EXPECT_NE(Look(note).st_ino, before);
    EXPECT_EQ(LaunchFixture_Read(note), "bytes of User/note.txt");
}

}  // namespace
