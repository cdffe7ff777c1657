// What the set-up takes is judged before it is taken: the data folder's
// entries its group or others may write, counted in one line whose one
// command mends them all, and an entry whose owner's bits are gone, named
// with the command that gives them back; every entry the set-up makes has
// its own mode whatever the umask, and gives the user a default ACL names
// no write; the entries of an old folder of another user's, or others may
// write, refuse the take of that folder whole, the learner's own links are
// said as not taken, and no name reaches the line with a control byte.
#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/launch/launch_build.h"
#include "app/launch/launch_old.h"
#include "app/launch/launch_scan.h"
#include "tests/app/launch/launch_fixture.h"

namespace {

const uid_t U = kLaunchLearner;
const uid_t V = kLaunchOther;

// The entries nftw found whose mode lets their group or others write.
std::string gWritable;

int WritableOne(const char* path, const struct stat* st, int, struct FTW*) {
    if (!S_ISLNK(st->st_mode) && (st->st_mode & 022) != 0) gWritable += std::string(" ") + path;
    return 0;
}

// Every entry below `folder` (the folder too) its group or others may
// write; "" for none.
std::string Writable(const std::string& folder) {
    gWritable.clear();
    if (nftw(folder.c_str(), WritableOne, 16, FTW_PHYS) != 0) return "(could not list " + folder + ")";
    return gWritable;
}

mode_t Mode(const std::string& path) {
    struct stat st = {};
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A file of the learner's planted in the data folder with the mode `mode`
// (an access ACL giving the user V write first, where `acl`).
bool Planted(const std::string& path, mode_t mode, bool acl) {
    return LaunchFixture_Write(path, "the learner's") && chmod(path.c_str(), acl ? 0644 : mode) == 0 &&
           (!acl || LaunchFixture_Acl(path, false, V, 7));
}

// A data folder set up once, then entries of the learner's its group or
// others may write: each refused in one line naming the first and counting
// all, with one command, nothing written; after the command the set-up
// takes the folder.
TEST(LaunchScanTest, EntriesOthersMayWriteAreCountedInOneLineOneCommandMends) {
    // The way out, and the limit of it: what another user wrote until then.
    auto way = [](const char* count) {
        const bool one = std::string(count) == "1 entry";
        return std::string("), where only you may (another user could write ") + (one ? "it" : "them") +
               " until then: what " + (one ? "it holds" : "they hold") + " is yours to check before you start again): ";
    };
    const struct {
        const char* what;
        std::vector<std::string> files;  // planted files, or a folder where the name ends in "/"
        mode_t mode;
        bool acl;
        const char* first;
        const char* count;
    } cases[] = {
        {"a library of mode 666", {"Sentence/Mine.vub"}, 0666, false, "Sentence/Mine.vub, mode 666", "1 entry"},
        {"a file of mode 664 in the data folder", {"Mine.txt"}, 0664, false, "Mine.txt, mode 664", "1 entry"},
        {"a personal file of mode 646", {"User/QivUse01.dat"}, 0646, false, "User/QivUse01.dat, mode 646", "1 entry"},
        {"a personal file of mode 664", {"User/QivUse01.dat"}, 0664, false, "User/QivUse01.dat, mode 664", "1 entry"},
        {"a folder of the private group, 775", {"Know/"}, 0775, false, "Know, mode 775", "1 entry"},
        {"a folder of the private group, 770", {"Know/"}, 0770, false, "Know, mode 770", "1 entry"},
        {"twenty files of 666, 664 and 646 in the data folder and in User/",
         {"A01.txt", "A02.txt", "A03.txt", "A04.txt", "A05.txt", "A06.txt", "A07.txt", "A08.txt", "A09.txt",
          "A10.txt", "User/QivUse10.dat", "User/QivUse11.dat", "User/QivUse12.dat", "User/QivUse13.dat",
          "User/QivUse14.dat", "User/QivUse15.dat", "User/QivUse16.dat", "User/QivUse17.dat", "User/QivUse18.dat",
          "User/QivUse19.dat"},
         0, false, "A01.txt, mode 666", "20 entries"},
        {"a personal file another user's ACL lets write", {"User/QivUse01.dat"}, 0, true,
         "User/QivUse01.dat, mode 674, an ACL", "1 entry"},
    };
    const mode_t mixed[] = {0666, 0664, 0646};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        LaunchBuildTree tree;
        ASSERT_TRUE(tree.Make(""));
        std::string refusal;
        ASSERT_TRUE(tree.Refresh(&refusal)) << refusal;
        for (size_t at = 0; at < row.files.size(); at++) {
            const std::string path = tree.data + "/" + row.files[at];
            const mode_t mode = row.mode != 0 ? row.mode : mixed[at % 3];
            if (path.back() == '/') {
                ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
                ASSERT_EQ(chmod(path.c_str(), mode), 0);
            } else if (!Planted(path, mode, row.acl)) {
                if (errno == EOPNOTSUPP) GTEST_SKIP() << row.what << ": the file system here keeps no ACLs";
                FAIL() << path << ": " << strerror(errno);
            }
        }
        const std::string data = LaunchFixture_Sum(tree.data), build = LaunchFixture_Sum(tree.build);
        const std::string word = "'" + tree.data + "'";
        const std::string command = std::string(row.acl ? "setfacl -R -b " + word + " && " : "") + "chmod -R go-w " + word;
        EXPECT_FALSE(tree.Refresh(&refusal));
        EXPECT_EQ(refusal, tree.data + " holds " + row.count + " that its group or others may write (the first " +
                               tree.data + "/" + row.first + way(row.count) + command);
        EXPECT_EQ(LaunchFixture_Sum(tree.data), data) << "the refused set-up wrote into the data folder";
        EXPECT_EQ(LaunchFixture_Sum(tree.build), build);
        // The ACL's command is the acl package's, which a machine may lack.
        if (row.acl && system("command -v setfacl >/dev/null") != 0) continue;
        ASSERT_EQ(system(command.c_str()), 0) << command;
        refusal.clear();
        EXPECT_TRUE(tree.Refresh(&refusal)) << refusal;
    }
}

// A data folder set up once, then an entry of the learner's whose owner's
// bits are gone: refused in one line naming it with its mode, nothing
// written, before the walk goes into it; the learner runs the line's way
// out, and the next set-up takes the folder. The way out and the set-up
// after it run as the learner (as root, in a child of the learner's uid):
// root goes into a folder of mode 666 or 644, the learner does not, and
// `chmod -R go-w` leaves it so.
TEST(LaunchScanTest, AnEntryWhoseOwnerBitsAreGoneIsRefusedWithAWayOutThatWorks) {
    const char* const kFolder = "folder of yours that you may not list, enter or write in";
    const char* const kFile = "file of yours that you may not read";
    const struct {
        const char* what;
        const char* name;  // a folder (holding a file) where it ends in "/"
        mode_t mode;
        const char* shown;  // the mode as the line says it
        const char* kind;
    } cases[] = {
        {"a folder of mode 666", "Module/", 0666, "666", kFolder},
        {"a folder of mode 644, as chmod -R go-w leaves one of 666", "Module/", 0644, "644", kFolder},
        {"a folder of mode 000 in User/", "User/Notes/", 0, "0", kFolder},
        {"a folder of the demo's of mode 555", "Sentence/", 0555, "555", kFolder},
        {"a personal file of mode 044", "User/QivUse01.dat", 044, "44", kFile},
        {"a file of mode 200", "Notes.txt", 0200, "200", kFile},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        LaunchBuildTree tree;
        ASSERT_TRUE(tree.Make(""));
        std::string refusal;
        ASSERT_TRUE(tree.Refresh(&refusal)) << refusal;
        std::string path = tree.data + "/" + row.name;
        if (path.back() == '/') {
            path.pop_back();
            ASSERT_TRUE(mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) << path;
            ASSERT_TRUE(LaunchFixture_Write(path + "/Mine.txt", "the learner's"));
        } else {
            ASSERT_TRUE(LaunchFixture_Write(path, "the learner's"));
        }
        ASSERT_EQ(chmod(path.c_str(), row.mode), 0);
        // Only root reads what is shut.
        auto sum = [&] { return geteuid() == 0 ? LaunchFixture_Sum(tree.data) : std::string("(not summed)"); };
        const std::string data = sum(), word = "'" + tree.data + "'";
        const std::string command = "chmod -R u+rwX,go-w " + word;
        EXPECT_FALSE(tree.Refresh(&refusal));
        EXPECT_EQ(refusal, path + " is a " + row.kind + " (mode " + row.shown + "), so no start can set it up: " + command);
        EXPECT_EQ(sum(), data) << "the refused set-up wrote into the data folder";
        auto wayOut = [&] {
            if (system(command.c_str()) != 0) return "its way out failed: " + command;
            std::string again;
            return tree.Refresh(&again) ? std::string("taken") : again;
        };
        std::string after;
        if (geteuid() != 0) {
            after = wayOut();
        } else {
            ASSERT_EQ(system(("chown -R -h " + std::to_string(U) + ":" + std::to_string(U) + " " + word).c_str()), 0);
            const LaunchChildEnd end = LaunchFixture_Child(tree.root, LaunchEtc_Base(), U, U, wayOut, &after);
            if (end == kLaunchChild_Skipped) GTEST_SKIP() << "no mount namespace of the test's own: " << after;
            ASSERT_EQ(end, kLaunchChild_Ran) << after;
        }
        EXPECT_EQ(after, "taken");
        EXPECT_EQ(Mode(path) & 0700, row.kind == kFolder ? 0700u : 0600u) << "the owner's bits not given back";
    }
}

// The set-up gives every entry it makes the one mode (folders and Qiv
// 0700, files 0600): a umask may narrow a folder's, never widen one, and
// no build file's mode goes along.
TEST(LaunchRefreshTest, MakesEveryEntryWithItsOwnModeWhateverTheUmask) {
    for (mode_t mask : {(mode_t)0000, (mode_t)0002, (mode_t)0077}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        LaunchBuildTree tree;
        ASSERT_TRUE(tree.Make(""));
        // The build's own files as a build under umask 000 leaves them.
        ASSERT_EQ(system(("chmod -R a+w '" + tree.build + "'").c_str()), 0);
        const mode_t before = umask(mask);
        std::string first, second;
        const bool setUp = tree.Refresh(&first);
        const bool again = tree.Refresh(&second);
        umask(before);
        EXPECT_TRUE(setUp) << first;
        EXPECT_TRUE(again) << second;
        EXPECT_EQ(Writable(tree.data), "");
        // The one mode of the data folder, User/ no folder apart.
        EXPECT_EQ(Mode(tree.data + "/Qiv"), 0700u);
        EXPECT_EQ(Mode(tree.data + "/Module/Font.fnt"), 0600u);
        EXPECT_EQ(Mode(tree.data + "/Sentence/Daily01.vub"), 0600u);
        EXPECT_EQ(Mode(tree.data + "/User/QivUse00.dat"), 0600u);
        EXPECT_EQ(Mode(tree.data + "/User"), 0700u);
        EXPECT_EQ(Mode(tree.data + "/Module"), 0700u & ~mask);
    }
}

// A default ACL of the data folder naming another user with rwx: every
// entry the set-up makes there gets a mask without write, and the next
// set-up takes the folder.
TEST(LaunchRefreshTest, WhatTheSetUpMakesUnderADefaultAclGivesItsUserNoWrite) {
    LaunchBuildTree tree;
    ASSERT_TRUE(tree.Make(""));
    if (!LaunchFixture_Acl(tree.data, true, V, 7)) {
        if (errno == EOPNOTSUPP) GTEST_SKIP() << "the file system here keeps no ACLs";
        FAIL() << strerror(errno);
    }
    std::string refusal;
    ASSERT_TRUE(tree.Refresh(&refusal)) << refusal;
    for (const char* name : {"Qiv", "Module", "Module/Font.fnt", "User", "User/QivUse00.dat", "Sentence",
                             "Sentence/Daily01.vub", ".copied-once"}) {
        const std::string path = tree.data + "/" + name;
        const int perms = LaunchFixture_AclOf(path, V);
        EXPECT_GE(perms, 0) << name << " did not take the default ACL";
        EXPECT_EQ(perms & 2, 0) << name << ": the user the ACL names may write it";
    }
    EXPECT_EQ(Writable(tree.data), "");
    EXPECT_TRUE(tree.Refresh(&refusal)) << refusal;
}

// A row of the old folders': where the old folder is, what root plants in
// it (as the learner's or another user's), and what the take gives.
struct OldCase {
    const char* name;
    bool tmp;             // /tmp/orvanta-<uid> (the build's path too long), else BUILD/program
    const char* command;  // run as root in the old folder ($o), as the planting ($P the pristine demo, $D the
                          // data folder)
    const char* acl;      // an entry of it then given an access ACL that lets the user V write, or ""
    std::string expected; // "refused: LINE", or "taken" and the said lines ("taken" alone: nothing done),
                          // $o the old folder, $d the data folder
    LaunchOldJudged judged = nullptr;  // what changes the old folder once it is judged
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

// The take, as the learner: the refusal, or "taken" and the lines said.
std::string Took(const std::string& build, const std::string& data) {
    LaunchBuild tree;
    std::string refusal;
    std::vector<std::string> said;
    int dir = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    if (dir < 0 || fstat(dir, &st) != 0 || !LaunchBuild_Open(build.c_str(), &tree, &refusal))
        return "could not open the trees: " + refusal;
    bool taken = LaunchOld_Take(tree, dir, st.st_dev, st.st_ino, data, &said, &refusal);
    std::string text = taken ? "taken" : "refused: " + refusal;
    for (const std::string& line : said) text += "\n" + line;
    return text;
}

class LaunchOldTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "the old folders' cases need root, to act as users of the test's own";
    }

    // Each row in a tree of its own, in a mount namespace with a /tmp of
    // its own: the take as the learner, the old and the data folder's sums
    // before and after, the build's record of what was taken.
    void TakeEach(const std::vector<OldCase>& cases) {
        for (const OldCase& row : cases) {
            SCOPED_TRACE(row.name);
            LaunchBuildTree tree;
            // A build path of more than 42 characters sends the take to /tmp.
            ASSERT_TRUE(tree.Make(row.tmp ? std::string(40, 'x') + "/" : ""));
            const std::string old = row.tmp ? "/tmp/orvanta-" + std::to_string(U) : tree.build + "/program";
            std::string got;
            auto job = [&](const LaunchAsUser& asUser) {
                const std::string plant = "set -e; chown -R " + std::to_string(U) + ":" + std::to_string(U) + " '" +
                                          tree.root + "'; mkdir -p -m 700 '" + old + "'; cd '" + old +
                                          "'; mkdir -p -m 700 User Sentence; echo study >User/QivUse00.dat; "
                                          "echo mine >Sentence/Mine.vub; chown -R " + std::to_string(U) + ":" +
                                          std::to_string(U) + " .; chmod 700 .; O=" + std::to_string(V) + "; P='" +
                                          tree.build + "/data/demo/pristine'; D='" + tree.data + "'; " + row.command;
                if (system(("bash -c " + std::string("'") + Replaced(plant, "'", "'\\''") + "'").c_str()) != 0 ||
                    (row.acl[0] != 0 && !LaunchFixture_Acl(old + "/" + row.acl, false, V, 7)))
                    return std::string("could not plant: ") + row.command + row.acl + ": " + strerror(errno);
                const std::string oldBefore = LaunchFixture_Sum(old), dataBefore = LaunchFixture_Sum(tree.data);
                const std::string took = asUser(U, U, [&] {
                    LaunchOldJudged_Set(row.judged);
                    return Took(tree.build, tree.data);
                });
                const std::string record = LaunchFixture_Read(tree.build + "/old_folders_taken");
                return took + "\n#old the same " + (LaunchFixture_Sum(old) == oldBefore ? "yes" : "no") +
                       "\n#data the same " + (LaunchFixture_Sum(tree.data) == dataBefore ? "yes" : "no") +
                       "\n#marked taken " + (record.find(old + "\n") != std::string::npos ? "yes" : "no");
            };
            LaunchChildEnd end = LaunchFixture_Private(tree.root, LaunchEtc_Base(), job, &got);
            if (end == kLaunchChild_Skipped) GTEST_SKIP() << "no mount namespace of the test's own: " << got;
            ASSERT_EQ(end, kLaunchChild_Ran) << got;
            const bool done = row.expected.rfind("taken\n", 0) == 0;
            const std::string expected = Replaced(Replaced(row.expected, "$o", old), "$d", tree.data) +
                                         "\n#old the same " + (row.judged == nullptr ? "yes" : "no") +
                                         "\n#data the same " + (done ? "no" : "yes") + "\n#marked taken " +
                                         (done ? "yes" : "no");
            EXPECT_EQ(got, expected);
            for (unsigned char c : got) EXPECT_TRUE(c >= 0x20 || c == '\n') << "a control byte " << (int)c;
        }
    }
};

// What the take finds once it has judged the old folder: its personal
// file replaced by the one the planting left beside the folder (in swap/),
// or made 666.
void SwapIn(const std::string& old) {
    rename((old.substr(0, old.rfind('/')) + "/swap/QivUse00.dat").c_str(), (old + "/User/QivUse00.dat").c_str());
}
void Widen(const std::string& old) { chmod((old + "/User/QivUse00.dat").c_str(), 0666); }

const char kRefused[] = "refused: could not take your files from $o, where the program ran before: ";
const char kTaken[] = "taken\ntook 2 of your files from $o, where the program ran before, into $d";

TEST_F(LaunchOldTest, AnotherUsersEntryRefusesTheTakeWholeTheLearnersLinkIsSaid) {
    const std::string refused = kRefused;
    const std::string other = " belongs to another user (uid 4001), not to you: remove it; then start again";
    std::vector<OldCase> cases;
    for (bool tmp : {false, true}) {
        const std::vector<OldCase> rows = {
            {"another user's file", tmp, "echo theirs >Sentence/Theirs.vub; chown $O Sentence/Theirs.vub", "",
             refused + "$o/Sentence/Theirs.vub" + other},
            {"another user's folder", tmp, "mkdir -m 755 Know; echo x >Know/a; chown -R $O Know", "",
             refused + "$o/Know belongs to another user (uid 4001), not to you: ask the machine's administrator to "
                       "remove it; then start again"},
            {"another user's file in User/", tmp, "echo theirs >User/QivUse05.dat; chown $O User/QivUse05.dat", "",
             refused + "$o/User/QivUse05.dat" + other},
            {"a personal file others may write", tmp, "chmod 666 User/QivUse00.dat", "",
             refused + "$o holds 1 entry that its group or others may write (the first $o/User/QivUse00.dat, mode "
                       "666), where only you may (another user could write it until then: what it holds is yours to check before you start again): chmod -R go-w '$o'; then start again"},
            {"a folder whose ACL lets another user write", tmp, "true", "User",
             refused + "$o holds 1 entry that its group or others may write (the first $o/User, mode 770, an ACL), "
                       "where only you may (another user could write it until then: what it holds is yours to check before you start again): setfacl -R -b '$o' && chmod -R go-w '$o'; then start again"},
            {"another user's file of a name with control characters", tmp,
             "echo x >\"$(printf 'a\\033]0;t\\007\\r')\"; chown $O a*", "",
             refused + "'$o/a'$'\\033'']0;t'$'\\a\\r'" + other},
            {"the learner's own link", tmp, "ln -s /etc/passwd Sentence/Link.vub; chown -h 4000 Sentence/Link.vub", "",
             std::string(kTaken) + "\n  Sentence/Mine.vub\n  User/QivUse00.dat\ndid not take 1 entry of $o that "
                                   "are not files:\n  Sentence/Link.vub (symbolic link)"},
        };
        cases.insert(cases.end(), rows.begin(), rows.end());
    }
    TakeEach(cases);
}

// An old folder counts only where the program ran there: a fresh build's,
// holding the demo's own personal file, is passed by whatever its modes
// (as a build under umask 002 leaves them), not marked taken; a personal
// file of the learner's beside the demo's is a study, taken.
TEST_F(LaunchOldTest, AFolderWithNoStudyIsNoOlderRunWhateverItsModes) {
    std::vector<OldCase> cases;
    for (bool tmp : {false, true}) {
        const std::vector<OldCase> rows = {
            {"the demo's personal file, folders and files its group may write", tmp,
             "cp \"$P/User/QivUse00.dat\" User/ && rm Sentence/Mine.vub && chmod -R g+w User Sentence", "", "taken"},
            {"the demo's personal file and a second learner's", tmp,
             "cp \"$P/User/QivUse00.dat\" User/ && echo second >User/QivUse01.dat && chown 4000 User/QivUse01.dat", "",
             "taken\ntook 2 of your files from $o, where the program ran before, into $d\n  Sentence/Mine.vub\n"
             "  User/QivUse01.dat"},
            // The data folder's personal file kept as a link to the
            // learner's current study: a study, which the old one never
            // replaces.
            {"the data folder's personal file a link to the learner's study", tmp,
             "mkdir -m 700 \"$D/User\" && echo current >\"$D/study.dat\" && ln -s ../study.dat \"$D/User/QivUse00.dat\" && "
             "chown -hR 4000 \"$D\"",
             "", "taken"},
        };
        cases.insert(cases.end(), rows.begin(), rows.end());
    }
    TakeEach(cases);
}

// A take never puts a file over a name that is there: the data folder
// holds no study but a library of the learner's by the old one's name,
// which is kept and said; the study is taken.
TEST_F(LaunchOldTest, ATakeNeverPutsAFileOverANameThatIsThere) {
    std::vector<OldCase> cases;
    for (bool tmp : {false, true})
        cases.push_back({"a library of the data folder's by the old one's name", tmp,
                         "mkdir -m 700 \"$D/Sentence\" && echo kept >\"$D/Sentence/Mine.vub\" && chown -R 4000 \"$D\"", "",
                         "taken\ntook 1 of your files from $o, where the program ran before, into $d\n  User/QivUse00.dat\n"
                         "did not take 1 file of $o whose names $d holds already (yours there are kept):\n  Sentence/Mine.vub"});
    TakeEach(cases);
}

// A file the take will copy changed after its judgement (the take's hook,
// which the launcher never sets): replaced by another user's file or by
// another of the learner's, or made 666 in place. Nothing is taken, not
// even the file copied before it, the data folder is as it was and the old
// folder not marked taken.
TEST_F(LaunchOldTest, AFileChangedAfterItsJudgementRefusesTheTakeWhole) {
    const std::string refused = "refused: could not take your files from $o into $d: $o/User/QivUse00.dat changed after "
                                "it was judged, and nothing was taken: start again";
    std::vector<OldCase> cases;
    for (bool tmp : {false, true}) {
        const std::vector<OldCase> rows = {
            {"replaced by another user's file", tmp,
             "mkdir -m 700 ../swap && echo theirs >../swap/QivUse00.dat && chmod 666 ../swap/QivUse00.dat && "
             "chown $O ../swap/QivUse00.dat && chown 4000 ../swap",
             "", refused, SwapIn},
            {"replaced by another file of the learner's", tmp,
             "mkdir -m 700 ../swap && echo another >../swap/QivUse00.dat && chown -R 4000 ../swap", "", refused, SwapIn},
            {"made 666 in place", tmp, "true", "", refused, Widen},
        };
        cases.insert(cases.end(), rows.begin(), rows.end());
    }
    TakeEach(cases);
}

// A link of the learner's in the data folder is judged by what it leads
// to, which the program would open through it: another user's file, one
// others may write, a way through another user's folder or link, a name
// another user may make, a loop: refused in the scan's one line with its
// way out; the learner's own file or folder, written by no one else, or
// nothing where no one else can make it, taken. Being in User/, a link
// whose target outside the data folder others may read (the learner's 644
// file, a 755 folder) is refused too, as the narrowing never reaches it:
// the rows of the learner's own file and folder are 600 and 700 for that,
// and a 644 file and a 755 folder rows of their own; a target inside the
// data folder is narrowed with the rest and taken. Each row's link is
// User/QivUse00.dat ($l), planted with the targets in the test's folder
// ($r); those with another user need root (raw uids, a mount namespace and
// a /tmp of the test's own), the rest run as whoever runs the test.
TEST(LaunchScanTest, ALinkIsJudgedByWhatItLeadsTo) {
    const std::string remove = ": remove the link";
    const struct {
        const char* what;
        bool others;          // another user's entries: root alone
        const char* command;  // run in $r ($U the learner, $V the other)
        const char* target;
        std::string expected;  // "" taken
    } cases[] = {
        {"another user's file of mode 666", true, "echo theirs >t.dat && chmod 666 t.dat && chown $V t.dat", "$r/t.dat",
         "$l is a link to $r/t.dat, which belongs to another user (uid 4001), not to you" + remove},
        {"the learner's file others may write", false, "echo mine >m.dat && chmod 666 m.dat && chown $U m.dat",
         "$r/m.dat", "$l is a link to $r/m.dat, which others may write (mode 666): chmod go-w $r/m.dat, or remove the link"},
        {"the learner's file in another user's folder", true,
         "mkdir -m 755 t && echo mine >t/m.dat && chown $U t/m.dat && chown $V t", "$r/t/m.dat",
         "$l is a link through $r/t (owner 4001, mode 755), which another user may change" + remove},
        {"another user's link to the learner's file", true,
         "echo mine >m.dat && chown $U m.dat && ln -s m.dat t.lnk && chown -h $V t.lnk", "$r/t.lnk",
         "$l is a link through $r/t.lnk, a link of another user's (uid 4001)" + remove},
        {"a name not there in a sticky folder of root's", true, "mkdir -m 1777 s", "$r/s/QivUse00.dat",
         "$l is a link to $r/s/QivUse00.dat, which another user may make in $r/s (owner 0, mode 1777)" + remove},
        {"a loop of two links", false, "ln -s b.lnk a.lnk && ln -s a.lnk b.lnk", "$r/a.lnk",
         "$l is a link through too many links (more than 40, at $r/b.lnk)" + remove},
        {"root's file", false, "true", "/etc/passwd",
         "$l is a link to /etc/passwd, which belongs to another user (uid 0), not to you" + remove},
        {"the learner's folder others may write", false, "mkdir -m 777 o && chown $U o", "$r/o",
         "$l is a link to $r/o, which others may write (mode 777): chmod go-w $r/o, or remove the link"},
        {"the learner's own file of mode 600", false, "echo mine >m.dat && chmod 600 m.dat && chown $U m.dat", "$r/m.dat",
         ""},
        {"the learner's own folder", false, "mkdir -m 700 m && chown $U m", "$r/m", ""},
        {"the learner's own file of mode 644 outside the data folder", false, "echo mine >m.dat && chown $U m.dat",
         "$r/m.dat",
         "$l is a link to $r/m.dat, outside your folder, which others may read (mode 644): chmod go-rwx $r/m.dat, or "
         "remove the link"},
        {"the learner's own folder of mode 755 outside the data folder", false, "mkdir -m 755 m && chown $U m", "$r/m",
         "$l is a link to $r/m, outside your folder, which others may read (mode 755): chmod go-rwx $r/m, or remove the "
         "link"},
        {"a file of the data folder, by a relative way", false, "echo x >data/Sentence/x.vub", "../Sentence/x.vub", ""},
        {"nothing, in the learner's own folder", false, "true", "$r/data/Temp/x.dat", ""},
    };
    const bool root = geteuid() == 0;
    const uid_t learner = root ? U : geteuid();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        if (row.others && !root) {
            std::printf("[ SKIPPED  ] %s: another user's entries need root, to act as users of the test's own\n", row.what);
            continue;
        }
        std::string dir;
        ASSERT_TRUE(LaunchFixture_Folder(&dir));
        const std::string data = dir + "/data", link = data + "/User/QivUse00.dat";
        auto vars = [&](const std::string& text) {
            return Replaced(Replaced(Replaced(Replaced(text, "$r", dir), "$l", link), "$U", std::to_string(learner)),
                            "$V", std::to_string(V));
        };
        // The rows' own modes, whatever the umask the test runs under.
        const std::string plant = "umask 022 && cd '" + dir + "' && mkdir -m 700 data data/User data/Sentence && " +
                                  vars(row.command) + " && ln -s '" + vars(row.target) + "' '" + link +
                                  "' && chown -hR " + std::to_string(learner) + " data";
        auto scan = [&] {
            std::string refusal;
            int fd = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0 || LaunchScan_Check(fd, data, &refusal)) refusal = fd < 0 ? "(no data folder)" : "";
            if (fd >= 0) close(fd);
            return refusal;
        };
        std::string got;
        if (!root) {
            ASSERT_EQ(system(plant.c_str()), 0) << plant;
            got = scan();
        } else {
            auto job = [&](const LaunchAsUser& asUser) {
                if (system(plant.c_str()) != 0) return "could not plant: " + plant;
                return asUser(U, U, scan);
            };
            LaunchChildEnd end = LaunchFixture_Private(dir, LaunchEtc_Base(), job, &got);
            if (end != kLaunchChild_Ran) LaunchFixture_Remove(dir);
            if (end == kLaunchChild_Skipped) GTEST_SKIP() << "no mount namespace of the test's own: " << got;
            ASSERT_EQ(end, kLaunchChild_Ran) << got;
        }
        EXPECT_EQ(got, vars(row.expected));
        LaunchFixture_Remove(dir);
    }
}

}  // namespace
