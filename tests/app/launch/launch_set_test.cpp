// The set-up's own rules where they can be looked at alone: which paths
// the program shows as they are, the refresh's decision for the data
// folder's copy of a program file, the X server's key record, a working
// copy never written through a link; and the refresh over a scratch build
// tree: the program's own files kept or replaced, the learner's never
// overwritten, the demo copied once, another user's entry refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "app/launch/launch_build.h"
#include "app/launch/launch_copy.h"
#include "app/launch/launch_quote.h"
#include "app/launch/launch_refresh.h"
#include "app/launch/launch_scan.h"
#include "app/launch/launch_shown.h"
#include "app/launch/launch_xvfb.h"
#include "tests/app/launch/launch_fixture.h"

namespace {

// The sources' own strings are compiled to the program's coding: a path as
// the system holds it is written as UTF-8.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

struct stat Look(const std::string& path) {
    struct stat st = {};
    lstat(path.c_str(), &st);
    return st;
}

TEST(LaunchShownTest, CountsTheProgramsCodingAndItsSeparator) {
    const std::string fortyTwo = "/tmp/" + std::string(37, 'x');
    const struct {
        std::string path;
        LaunchShown shown;
    } cases[] = {
        {fortyTwo, kLaunchShown_AsIs},
        {fortyTwo + "y", kLaunchShown_Long},
        // Twenty characters of two bytes each, after "/tmp/": 45 bytes.
        {Utf8(u8"/tmp/学习英语的句库和我自己的学习记录都在"), kLaunchShown_AsIs},
        {Utf8(u8"/tmp/学习英语的句库和我自己的学习记录都在这"), kLaunchShown_Long},
        {Utf8(u8"/tmp/📚"), kLaunchShown_Coding},
        {Utf8(u8"/tmp/體"), kLaunchShown_Coding},
        {"/tmp/\xff", kLaunchShown_Coding},
        {"/tmp/a\\b", kLaunchShown_Backslash},
        {Utf8(u8"/tmp/體\\"), kLaunchShown_Backslash},
    };
    for (const auto& row : cases) EXPECT_EQ(LaunchShown_Of(row.path), row.shown) << row.path;
    EXPECT_EQ(LaunchShown_Said(fortyTwo), "");
    EXPECT_EQ(LaunchShown_Said(fortyTwo + "y"),
              "your folder " + fortyTwo + "y is longer than the program's 42 characters: the program shows it as Q:\\");
    EXPECT_EQ(LaunchShown_Said(Utf8(u8"/tmp/體")),
              "your folder " + Utf8(u8"/tmp/體") + " holds a character the program's coding (GB2312) has not: the program shows it as Q:\\");
}

// A program file is kept only where no other open file held it at the
// set-up's pass and its size and modification time are the build's (a
// time no other user can set); a record or a change time decides nothing.
TEST(LaunchRefreshTest, DecidesWhatBecomesOfTheLearnersCopy) {
    const uid_t user = 1000;
    struct stat built = {};
    built.st_mode = S_IFREG | 0700;
    built.st_size = 300;
    built.st_mtim = {1700000000, 123456789};
    built.st_ino = 77;
    built.st_ctim = {1700000500, 5};
    auto kept = [&](mode_t mode, uid_t uid, off_t size, long nsec) {
        struct stat st = built;
        st.st_mode = mode;
        st.st_uid = uid;
        st.st_size = size;
        st.st_mtim.tv_nsec = nsec;
        st.st_ctim = {1800000000, 0};
        return st;
    };
    const struct {
        const char* what;
        struct stat kept;
        bool free;
        LaunchKeep keep;
    } cases[] = {
        {"the build's size and time", kept(S_IFREG | 0700, user, 300, 123456789), true, kLaunchKeep_Keep},
        {"another time", kept(S_IFREG | 0700, user, 300, 0), true, kLaunchKeep_Compare},
        {"another size", kept(S_IFREG | 0700, user, 301, 123456789), true, kLaunchKeep_Replace},
        {"held by another open file", kept(S_IFREG | 0700, user, 300, 123456789), false, kLaunchKeep_Replace},
        {"held, another time", kept(S_IFREG | 0700, user, 300, 0), false, kLaunchKeep_Replace},
        {"its group may write it", kept(S_IFREG | 0770, user, 300, 123456789), true, kLaunchKeep_Replace},
        {"others may read it", kept(S_IFREG | 0704, user, 300, 123456789), true, kLaunchKeep_Replace},
        {"a link", kept(S_IFLNK | 0777, user, 300, 123456789), true, kLaunchKeep_Replace},
        {"another user's link", kept(S_IFLNK | 0777, 0, 300, 123456789), false, kLaunchKeep_Replace},
        {"another user's file", kept(S_IFREG | 0755, 0, 300, 123456789), true, kLaunchKeep_Refuse},
        {"another user's, held", kept(S_IFREG | 0755, 1001, 1, 0), false, kLaunchKeep_Refuse},
        {"a folder", kept(S_IFDIR | 0755, user, 300, 123456789), false, kLaunchKeep_Refuse},
        {"a fifo", kept(S_IFIFO | 0644, user, 300, 123456789), false, kLaunchKeep_Refuse},
    };
    for (const auto& row : cases) EXPECT_EQ(LaunchRefresh_Decide(&row.kept, built, row.free, user), row.keep) << row.what;
    EXPECT_EQ(LaunchRefresh_Decide(nullptr, built, true, user), kLaunchKeep_Replace) << "nothing there";
}

TEST(LaunchXvfbTest, KeyRecordIsTheXauthorityFormat) {
    unsigned char cookie[16];
    for (int at = 0; at < 16; at++) cookie[at] = (unsigned char)(0xf0 + at);
    const std::string record = LaunchXvfb_Record("vm", "12", cookie);
    std::string expected("\x01\x00\x00\x02vm\x00\x02"
                         "12\x00\x12MIT-MAGIC-COOKIE-1\x00\x10",
                         4 + 2 + 2 + 2 + 2 + 18 + 2);
    expected.append((const char*)cookie, 16);
    EXPECT_EQ(record, expected);

    // xauth reads it as the key of display 12 on host vm.
    std::string root;
    ASSERT_TRUE(LaunchFixture_Folder(&root));
    const std::string file = root + "/key";
    ASSERT_TRUE(LaunchFixture_Write(file, record));
    FILE* listing = popen(("xauth -f " + file + " list 2>&1").c_str(), "r");
    ASSERT_NE(listing, nullptr);
    char line[256] = {};
    bool got = std::fgets(line, sizeof line, listing) != nullptr;
    int status = pclose(listing);
    LaunchFixture_Remove(root);
    if (status != 0 && !got) GTEST_SKIP() << "xauth is not installed";
    EXPECT_STREQ(line, "vm/unix:12  MIT-MAGIC-COOKIE-1  f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff\n");
}

TEST(LaunchCopyTest, WorkingCopyReplacesALinkNeverWritesThroughIt) {
    std::string root;
    ASSERT_TRUE(LaunchFixture_Folder(&root));
    ASSERT_EQ(mkdir((root + "/to").c_str(), 0700), 0);
    ASSERT_TRUE(LaunchFixture_Write(root + "/outside", "elsewhere"));
    ASSERT_TRUE(LaunchFixture_Write(root + "/from", "the build's bytes"));
    ASSERT_EQ(symlink((root + "/outside").c_str(), (root + "/to/Qiv.new").c_str()), 0);
    ASSERT_EQ(symlink((root + "/outside").c_str(), (root + "/to/Qiv").c_str()), 0);
    struct timespec times[2] = {{1600000000, 5}, {1600000001, 7}};
    ASSERT_EQ(utimensat(AT_FDCWD, (root + "/from").c_str(), times, 0), 0);
    int from = open((root + "/from").c_str(), O_RDONLY);
    int to = open((root + "/to").c_str(), O_RDONLY | O_DIRECTORY);
    struct stat st;
    ASSERT_EQ(fstat(from, &st), 0);
    std::string fault;
    struct stat link;
    ASSERT_EQ(fstatat(to, "Qiv", &link, AT_SYMLINK_NOFOLLOW), 0);
    EXPECT_TRUE(LaunchCopy_File(from, st, 0750, to, "Qiv", &link, true, "Qiv", &fault)) << fault;
    close(from);
    close(to);
    EXPECT_EQ(LaunchFixture_Read(root + "/outside"), "elsewhere");
    EXPECT_EQ(LaunchFixture_Read(root + "/to/Qiv"), "the build's bytes");
    struct stat copy = Look(root + "/to/Qiv");
    EXPECT_TRUE(S_ISREG(copy.st_mode));
    EXPECT_EQ(copy.st_mode & 07777, 0750u);
    EXPECT_EQ(copy.st_mtim.tv_sec, 1600000001);
    EXPECT_EQ(copy.st_mtim.tv_nsec, 7);
    // The learner's own Qiv.new is theirs: kept as it was, a link.
    char target[256] = {};
    EXPECT_GT(readlink((root + "/to/Qiv.new").c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), root + "/outside");
    EXPECT_EQ(system(("test -z \"$(find '" + root + "/to' -name '.run.copy-*')\"").c_str()), 0)
        << "the working copy was left";
    LaunchFixture_Remove(root);
}

// The launcher's own working names, the only ones a copy or the narrowing
// removes: the prefix and 16 lower-case hex digits, nothing else.
TEST(LaunchCopyTest, OnlyTheLaunchersOwnFormIsAWorkingName) {
    const struct {
        const char* name;
        bool working;
    } cases[] = {
        {".run.copy-0123456789abcdef", true}, {".run.copy-ffffffffffffffff", true},
        {".run.copy-0123456789ABCDEF", false}, {".run.copy-0123456789abcde", false},
        {".run.copy-0123456789abcdef0", false}, {".run.copy-0123456789abcdeg", false},
        {"Qiv.new", false}, {"plan.new", false}, {".run.copy-", false}, {"run.copy-0123456789abcdef", false},
    };
    for (const auto& row : cases) EXPECT_EQ(LaunchCopy_Working(row.name), row.working) << row.name;
}

using RefreshTree = LaunchBuildTree;

TEST(LaunchRefreshTest, KeepsTheLearnersFilesAndTheProgramsOwnUpToDate) {
    RefreshTree tree;
    ASSERT_TRUE(tree.Make(""));
    std::string refusal;
    ASSERT_TRUE(tree.Refresh(&refusal)) << refusal;
    EXPECT_EQ(LaunchFixture_Read(tree.data + "/Qiv"), "the program");
    EXPECT_EQ(LaunchFixture_Read(tree.data + "/Module/Font.fnt"), "a font");
    EXPECT_EQ(LaunchFixture_Read(tree.data + "/User/QivUse00.dat"), "the demo user");
    EXPECT_EQ(LaunchFixture_Read(tree.data + "/.copied-once"), "Sentence/Daily01.vub\nUser/QivUse00.dat\n");

    // A session: the personal file studied, a demo library removed; a new
    // build: the program and the demo changed; the font written again with
    // the same bytes.
    const ino_t font = Look(tree.data + "/Module/Font.fnt").st_ino;
    ASSERT_TRUE(LaunchFixture_Write(tree.data + "/User/QivUse00.dat", "a study"));
    ASSERT_EQ(unlink((tree.data + "/Sentence/Daily01.vub").c_str()), 0);
    ASSERT_TRUE(LaunchFixture_Write(tree.build + "/program/Qiv", "the next program"));
    ASSERT_TRUE(LaunchFixture_Write(tree.build + "/program/Module/Font.fnt", "a font"));
    ASSERT_TRUE(LaunchFixture_Write(tree.build + "/data/demo/pristine/User/QivUse00.dat", "the next demo user"));
    ASSERT_TRUE(tree.Refresh(&refusal)) << refusal;
    EXPECT_EQ(LaunchFixture_Read(tree.data + "/Qiv"), "the next program");
    EXPECT_EQ(LaunchFixture_Read(tree.data + "/User/QivUse00.dat"), "a study");
    EXPECT_NE(access((tree.data + "/Sentence/Daily01.vub").c_str(), F_OK), 0) << "a removed demo library came back";
    EXPECT_EQ(Look(tree.data + "/Module/Font.fnt").st_ino, font) << "a file of the same bytes was copied again";
    EXPECT_EQ(Look(tree.data + "/Module/Font.fnt").st_mtim.tv_nsec,
              Look(tree.build + "/program/Module/Font.fnt").st_mtim.tv_nsec);

    // Kept while no other open file holds it and its size and time are the
    // build's; held through the refresh, or written since, it is made anew
    // (a new inode) with the build's bytes, and the file beside it is kept.
    const struct {
        const char* what;
        bool (*change)(const std::string& qiv, int keeper);
        bool held;  // the descriptor kept open through the refresh
        bool anew;
    } changes[] = {
        {"nothing", [](const std::string&, int) { return true; }, false, false},
        {"a chmod to the mode it has", [](const std::string& qiv, int) { return chmod(qiv.c_str(), 0700) == 0; },
         false, false},
        {"a descriptor for writing held through the refresh", [](const std::string&, int) { return true; }, true, true},
        {"other bytes of its size written through a descriptor, closed",
         [](const std::string&, int fd) { return pwrite(fd, "THE", 3, 0) == 3; }, false, true},
        {"its own bytes written again, closed", [](const std::string&, int fd) { return pwrite(fd, "the", 3, 0) == 3; },
         false, false},
    };
    for (const auto& row : changes) {
        SCOPED_TRACE(row.what);
        const std::string qiv = tree.data + "/Qiv";
        const ino_t before = Look(qiv).st_ino;
        const int keeper = open(qiv.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(keeper, 0);
        ASSERT_TRUE(row.change(qiv, keeper));
        if (!row.held) close(keeper);
        ASSERT_TRUE(tree.Refresh(&refusal)) << refusal;
        if (row.held) close(keeper);
        EXPECT_EQ(Look(qiv).st_ino != before, row.anew);
        EXPECT_EQ(LaunchFixture_Read(qiv), "the next program");
        EXPECT_EQ(Look(qiv).st_mtim.tv_nsec, Look(tree.build + "/program/Qiv").st_mtim.tv_nsec);
        EXPECT_EQ(Look(tree.data + "/Module/Font.fnt").st_ino, font);
    }
}

TEST(LaunchRefreshTest, RefusesEntriesOfAnotherUsersOneByOne) {
    if (geteuid() != 0) GTEST_SKIP() << "it must run as root to give entries to another user";
    RefreshTree tree;
    ASSERT_TRUE(tree.Make(""));
    std::string refusal;
    ASSERT_TRUE(tree.Refresh(&refusal)) << refusal;
    const std::string other = " belongs to another user (uid " + std::to_string(kLaunchOther) + "), not to you: ";
    // Each planted as another user's, of the build's size and time where
    // it is the program's own: refused naming it, then removed.
    const struct {
        const char* name;
        bool folder;
        const char* way;
    } cases[] = {
        {"Qiv", false, "remove it"},
        {"Module", true, "remove it"},
        {"Sentence/Planted.vub", false, "remove it"},
        {"Temp", true, "remove it"},
        {"Sentence/x\x1b]0;t\x07\r.vub", false, "remove it"},
    };
    for (const auto& row : cases) {
        const std::string path = tree.data + "/" + row.name;
        if (row.folder) {
            ASSERT_EQ(system(("rm -rf '" + path + "' && mkdir -m 777 '" + path + "'").c_str()), 0);
        } else {
            ASSERT_TRUE(LaunchFixture_Write(path, LaunchFixture_Read(tree.build + "/program/Qiv")));
            ASSERT_EQ(system(("touch -r '" + tree.build + "/program/Qiv' '" + path + "'").c_str()), 0);
        }
        ASSERT_EQ(chown(path.c_str(), kLaunchOther, kLaunchOther), 0);
        const std::string before = LaunchFixture_Read(path);
        EXPECT_FALSE(tree.Refresh(&refusal)) << row.name;
        EXPECT_EQ(refusal, LaunchQuote_Name(path) + other + row.way) << row.name;
        for (unsigned char c : refusal) EXPECT_GE(c, 0x20) << row.name << ": a control byte in the refusal";
        if (!row.folder) {
            EXPECT_EQ(LaunchFixture_Read(path), before) << row.name;
        }
        ASSERT_EQ(system(("rm -rf '" + path + "'").c_str()), 0);
        refusal.clear();
        ASSERT_TRUE(tree.Refresh(&refusal)) << row.name << ": " << refusal;
    }
    // A folder of the user's that others may write.
    ASSERT_EQ(chmod((tree.data + "/Module").c_str(), 0777), 0);
    EXPECT_FALSE(tree.Refresh(&refusal));
    EXPECT_EQ(refusal, tree.data + " holds 1 entry that its group or others may write (the first " + tree.data +
                           "/Module, mode 777), where only you may (another user could write it until then: what it holds is yours to check before you start again): chmod -R go-w '" + tree.data + "'");
}

// A name of the build's list that is not a plain relative name inside the
// program folder would have the refresh write outside the data folder:
// the build tree is refused, naming it.
TEST(LaunchBuildTest, RefusesAListedNameThatIsNotInsideTheProgramFolder) {
    RefreshTree tree;
    ASSERT_TRUE(tree.Make(""));
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"/etc/passwd", "/etc/passwd"},   {"../outside", "../outside"}, {"Module/../../x", "Module/../../x"},
        {"Module//Font.fnt", "Module//Font.fnt"}, {"./Qiv", "./Qiv"}, {"Module/", "Module/"},
        {"..", ".."},                      {"../\x1b[2K", "'../'$'\\033''[2K'"},
    };
    for (const auto& row : cases) {
        ASSERT_TRUE(LaunchFixture_Write(tree.build + "/program_files.txt", std::string("Qiv\n") + row.name + "\n"));
        LaunchBuild build;
        std::string fault;
        EXPECT_FALSE(LaunchBuild_Open(tree.build.c_str(), &build, &fault)) << row.name;
        EXPECT_EQ(fault, tree.build + "/program_files.txt names " + row.shown +
                             ", which is not a name inside the program folder: build it again");
        close(build.dir);
    }
    ASSERT_TRUE(LaunchFixture_Write(tree.build + "/program_files.txt", "Qiv\nModule/Font.fnt\n"));
    std::string refusal;
    EXPECT_TRUE(tree.Refresh(&refusal)) << refusal;
}

// A file of the build the refresh cannot open is said as that, and so is
// the build's developer settings: neither is taken as missing, nor as
// nothing to do; a record of the refresh's larger than it ever writes is
// not its own, removed and written anew, never read whole.
TEST(LaunchRefreshTest, TheBuildsFilesAreSaidAsTheyFailAndAnOversizedRecordIsWrittenAnew) {
    RefreshTree tree;
    ASSERT_TRUE(tree.Make(""));
    std::string refusal;
    ASSERT_TRUE(tree.Refresh(&refusal)) << refusal;
    const std::string font = tree.build + "/program/Module/Font.fnt", dev = tree.build + "/program/QivDev.ini";
    const struct {
        const char* what;
        const std::string* path;  // made a link to itself (ELOOP), or removed (ENOENT)
        bool loop;
        std::string refusal;
    } rows[] = {
        {"a program file missing", &font, false,
         "could not bring " + tree.data + " up to date from the build: the build's " + font + " is missing"},
        {"a program file that cannot be opened", &font, true,
         "could not bring " + tree.data + " up to date from the build: could not open the build's " + font +
             " (Too many levels of symbolic links)"},
        {"the developer settings that cannot be opened", &dev, true,
         "could not bring " + tree.data + " up to date from the build: could not open the build's " + dev +
             " (Too many levels of symbolic links)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string kept = LaunchFixture_Read(font);
        ASSERT_TRUE(unlink(row.path->c_str()) == 0 || errno == ENOENT);
        if (row.loop) {
            ASSERT_EQ(symlink(row.path->c_str(), row.path->c_str()), 0);
        }
        EXPECT_FALSE(tree.Refresh(&refusal));
        EXPECT_EQ(refusal, row.refusal);
        ASSERT_TRUE(unlink(row.path->c_str()) == 0 || errno == ENOENT);
        if (row.path == &font) {
            ASSERT_TRUE(LaunchFixture_Write(font, kept));
        }
    }
    ASSERT_TRUE(tree.Refresh(&refusal)) << refusal;
    // .copied-once grown past what the refresh writes (a hole of 16 GiB):
    // written anew, the demo's files had before kept out.
    const std::string copied = tree.data + "/.copied-once";
    ASSERT_EQ(truncate(copied.c_str(), 16LL << 30), 0);
    ASSERT_EQ(unlink((tree.data + "/Sentence/Daily01.vub").c_str()), 0);
    ASSERT_TRUE(tree.Refresh(&refusal)) << refusal;
    EXPECT_EQ(LaunchFixture_Read(copied), "Sentence/Daily01.vub\nUser/QivUse00.dat\n");
    EXPECT_EQ(LaunchFixture_Read(tree.data + "/Sentence/Daily01.vub"), "a demo library")
        << "a record not its own can say nothing of what the folder had";
}

}  // namespace
