// The walk of the data folder (LaunchWalk_Take) over chains of folders and
// links, each a row with the real path it must take or the refusal it must
// give, walked as a user of the test's own in a child with the test's /etc.
#include "app/launch/launch_walk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/app/launch/launch_fixture.h"

namespace {

const uid_t U = kLaunchLearner;
const uid_t V = kLaunchOther;
const uid_t N = kLaunchNobody;
const gid_t kNoGroup = 65534;

// An entry a case makes below its folder c, as root: a folder, a link, an
// empty file, a chain of links name1 -> name2 -> ... -> nameCOUNT -> target,
// or an access or default ACL on an entry made before, giving the user
// `uid` rwx.
struct WalkEntry {
    char kind;           // 'd', 'l', 'f', 'n', 'a' (access ACL), 'D' (default ACL)
    const char* name;
    const char* target;  // of a link; "$c" stands for c
    mode_t mode;
    uid_t uid;
    gid_t gid;
    int count;
};

WalkEntry Dir(const char* name, mode_t mode, uid_t uid, gid_t gid) { return {'d', name, nullptr, mode, uid, gid, 0}; }
WalkEntry Link(const char* name, const char* target, uid_t uid) { return {'l', name, target, 0, uid, uid, 0}; }
WalkEntry File(const char* name) { return {'f', name, nullptr, 0644, 0, 0, 0}; }
WalkEntry Chain(const char* name, int count, const char* target) { return {'n', name, target, 0, U, U, count}; }
WalkEntry Acl(const char* name, char kind, uid_t named) { return {kind, name, nullptr, 0, named, named, 0}; }

// A row: who walks, what root makes in a fresh folder c (mode 700, the
// walker's), the data folder below c, and what the walk
// gives: "taken REAL" or the refusal, "$c" standing for c. `made`: the
// folders below c the walk makes, each then the walker's, mode 700.
struct WalkCase {
    const char* name = "";
    uid_t walker = U;
    std::vector<WalkEntry> entries = {};
    const char* below = "";
    std::string expected = "";
    const char* made = "";
};

std::string Replaced(std::string text, const std::string& c) {
    for (size_t at; (at = text.find("$c")) != std::string::npos;) text.replace(at, 2, c);
    return text;
}

bool Owned(const std::string& path, mode_t mode, uid_t uid, gid_t gid) {
    return chmod(path.c_str(), mode) == 0 && chown(path.c_str(), uid, gid) == 0;
}

bool Linked(const std::string& path, const std::string& target, uid_t uid) {
    return symlink(target.c_str(), path.c_str()) == 0 && lchown(path.c_str(), uid, uid) == 0;
}

bool Made(const std::string& c, const WalkEntry& entry) {
    std::string path = c + "/" + entry.name;
    switch (entry.kind) {
        case 'd':
            return mkdir(path.c_str(), 0700) == 0 && Owned(path, entry.mode, entry.uid, entry.gid);
        case 'l':
            return Linked(path, Replaced(entry.target, c), entry.uid);
        case 'a':
        case 'D':
            return LaunchFixture_Acl(path, entry.kind == 'D', entry.uid, 7);
        case 'f': {
            int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, entry.mode);
            return fd >= 0 && close(fd) == 0;
        }
        default:
            for (int at = 1; at <= entry.count; at++) {
                std::string next = at == entry.count ? Replaced(entry.target, c)
                                                     : std::string(entry.name) + std::to_string(at + 1);
                if (!Linked(path + std::to_string(at), next, entry.uid)) return false;
            }
            return true;
    }
}

// The walk as the child gives it: "taken REAL" or the refusal, after it has
// looked at what the walk handed on (the descriptor the folder's, open for
// reading, closed on exec, the one descriptor left) and found no descriptor
// left after a refusal.
std::string Walked(const std::string& path) {
    int before = LaunchFixture_Fds();
    LaunchWalk walk;
    std::string refusal;
    bool taken = LaunchWalk_Take(path.c_str(), &walk, &refusal);
    int after = LaunchFixture_Fds();
    if (!taken) return after == before ? refusal : "a refusal left " + std::to_string(after - before) + " descriptors";
    struct stat held, named;
    int flags = fcntl(walk.dir, F_GETFL);
    if (fstat(walk.dir, &held) != 0 || !S_ISDIR(held.st_mode) || held.st_dev != walk.dev || held.st_ino != walk.ino)
        return "taken " + walk.real + ", but the descriptor is not of the folder it names";
    if (stat(walk.real.c_str(), &named) != 0 || named.st_dev != walk.dev || named.st_ino != walk.ino)
        return "taken " + walk.real + ", which is not the folder held";
    if ((flags & O_ACCMODE) != O_RDONLY || (flags & O_PATH) || !(fcntl(walk.dir, F_GETFD) & FD_CLOEXEC))
        return "taken " + walk.real + ", held with the flags " + std::to_string(flags);
    if (after != before + 1)
        return "taken " + walk.real + ", leaving " + std::to_string(after - before) + " descriptors";
    close(walk.dir);
    return "taken " + walk.real;
}

class LaunchWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "the walk's cases need root, to act as users of the test's own";
        ASSERT_TRUE(LaunchFixture_Folder(&root_));
    }
    void TearDown() override {
        if (!root_.empty()) LaunchFixture_Remove(root_);
    }

    // Walks each row in a fresh folder of its own; a row the machine cannot
    // set up skips the test.
    void WalkEach(const std::vector<WalkCase>& cases) {
        for (size_t at = 0; at < cases.size(); at++) {
            const WalkCase& row = cases[at];
            SCOPED_TRACE(row.name);
            std::string base = root_ + "/" + std::to_string(at);
            std::string c = base + "/c";
            ASSERT_EQ(mkdir(base.c_str(), 0755), 0);
            ASSERT_TRUE(mkdir(c.c_str(), 0700) == 0 && Owned(c, 0700, row.walker, row.walker));
            for (const WalkEntry& entry : row.entries) {
                if (Made(c, entry)) continue;
                if (errno == EOPNOTSUPP) GTEST_SKIP() << row.name << ": the file system here keeps no ACLs";
                FAIL() << entry.name << ": " << strerror(errno);
            }
            const LaunchEtc etc = LaunchEtc_Base();
            std::string path = c + "/" + row.below, got;
            LaunchChildEnd end = LaunchFixture_Child(root_, etc, row.walker, row.walker,
                                                     [&path] { return Walked(path); }, &got);
            if (end == kLaunchChild_Skipped) GTEST_SKIP() << "no mount namespace of the test's own: " << got;
            ASSERT_EQ(end, kLaunchChild_Ran) << got;
            EXPECT_EQ(got, Replaced(row.expected, c));
            std::string made = row.made;
            for (size_t from = 0; from < made.size();) {
                size_t end = made.find(' ', from);
                if (end == std::string::npos) end = made.size();
                std::string folder = c + "/" + made.substr(from, end - from);
                struct stat st;
                ASSERT_EQ(lstat(folder.c_str(), &st), 0) << folder;
                EXPECT_TRUE(S_ISDIR(st.st_mode) && st.st_uid == row.walker && (st.st_mode & 07777) == 0700)
                    << folder << ": uid " << st.st_uid << ", mode " << std::oct << (st.st_mode & 07777);
                EXPECT_LE(LaunchFixture_AclOf(folder, V), 5) << folder << ": the user its ACL names may write it";
                from = end + 1;
            }
        }
    }

    std::string root_;
};

const char kAbove[] =
    "which another user may change: set XDG_DATA_HOME to a folder in a place only you and root can change";

// The chains of the trust rule: folders above of each kind of owner and
// mode, links of each owner and target, a loop, missing folders, a file on
// the way, the data folder itself of each kind.
TEST_F(LaunchWalkTest, TheRuleTakesOrRefusesEachChainAsItsRowSays) {
    const std::string above = kAbove;
    WalkEach({
        {.name = "a sticky folder of root's",
         .entries = {Dir("s", 01777, 0, 0)},
         .below = "s/orvanta",
         .expected = "taken $c/s/orvanta",
         .made = "s/orvanta"},
        {.name = "a sticky folder of another user's",
         .entries = {Dir("s", 01777, N, N)},
         .below = "s/orvanta",
         .expected = ("your folder $c/s/orvanta would be made in $c/s (owner 4002, mode 1777), " + above)},
        {.name = "root's folder another group may write",
         .entries = {Dir("g", 0775, 0, kNoGroup)},
         .below = "g/orvanta",
         .expected = ("your folder $c/g/orvanta would be made in $c/g (owner 0, group nogroup, mode 775), " + above)
},
        {.name = "the learner's folder its private group may write",
         .entries = {Dir("g", 0775, U, U)},
         .below = "g/orvanta",
         .expected = "your folder $c/g/orvanta would be made in $c/g (owner 4000, group qivu, mode 775), which "
                     "another user may change: chmod g-w $c/g, or set XDG_DATA_HOME to a folder in a place only "
                     "you and root can change"},
        {.name = "the learner's folder others may write",
         .entries = {Dir("w", 0757, U, U)},
         .below = "w/orvanta",
         .expected = "your folder $c/w/orvanta would be made in $c/w (owner 4000, mode 757), which another user may "
                     "change: chmod o-w $c/w, or set XDG_DATA_HOME to a folder in a place only you and root can "
                     "change"},
        {.name = "a folder of a group of the user's name with another member",
         .walker = V,
         .entries = {Dir("g", 0775, V, V)},
         .below = "g/orvanta",
         .expected = "your folder $c/g/orvanta would be made in $c/g (owner 4001, group qivv, mode 775), which "
                     "another user may change: chmod g-w $c/g, or set XDG_DATA_HOME to a folder in a place only "
                     "you and root can change"},
        {.name = "another user's folder",
         .entries = {Dir("o", 0755, N, N)},
         .below = "o/orvanta",
         .expected = ("your folder $c/o/orvanta would be made in $c/o (owner 4002, mode 755), " + above)},
        {.name = "the learner's relative link",
         .entries = {Dir("d", 0700, U, U), Link("l", "d", U)},
         .below = "l/orvanta",
         .expected = "taken $c/d/orvanta"},
        {.name = "root's absolute link",
         .entries = {Dir("d", 0700, U, U), Link("l", "$c/d", 0)},
         .below = "l/orvanta",
         .expected = "taken $c/d/orvanta"},
        {.name = "another user's link",
         .entries = {Dir("d", 0700, U, U), Link("l", "d", N)},
         .below = "l/orvanta",
         .expected = "your folder $c/l/orvanta goes through $c/l, a link of another user's (uid 4002): set "
                     "XDG_DATA_HOME to a folder in a place only you and root can change"},
        {.name = "a link in a folder others may write",
         .entries = {Dir("w", 0777, 0, 0), Dir("d", 0700, U, U), Link("w/l", "../d", 0)},
         .below = "w/l/orvanta",
         .expected = ("your folder $c/w/l/orvanta would be made in $c/w (owner 0, mode 777), " + above)},
        {.name = "a link's target through a folder others may write",
         .entries = {Dir("w", 0777, 0, 0), Dir("w/d", 0700, U, U), Link("l", "w/d", U)},
         .below = "l/orvanta",
         .expected = ("your folder $c/l/orvanta would be made in $c/w (owner 0, mode 777), " + above)},
        {.name = "a loop of two links",
         .entries = {Link("a", "b", 0), Link("b", "a", 0)},
         .below = "a/orvanta",
         .expected = "your folder $c/a/orvanta goes through a loop of links (at $c/a): mend the links, or set "
                     "XDG_DATA_HOME to another folder"},
        {.name = "missing folders made 0700",
         .below = "m/n/orvanta",
         .expected = "taken $c/m/n/orvanta",
         .made = "m m/n m/n/orvanta"},
        {.name = "a link and a step back",
         .entries = {Dir("d", 0700, U, U), Dir("d/e", 0700, U, U), Link("l", "d/e", U)},
         .below = "l/../orvanta",
         .expected = "taken $c/d/orvanta",
         .made = "d/orvanta"},
        {.name = "a file on the way",
         .entries = {File("f")},
         .below = "f/orvanta",
         .expected = "your folder $c/f/orvanta goes through $c/f, which is a regular empty file, not a folder: move "
                     "it away, or set XDG_DATA_HOME to another folder"},
        {.name = "a folder the learner cannot write",
         .entries = {Dir("r", 0755, 0, 0)},
         .below = "r/orvanta",
         .expected = "your folder $c/r/orvanta cannot be made in $c/r (Permission denied): set XDG_DATA_HOME to a "
                     "folder of yours"},
        {.name = "a folder the learner cannot look into",
         .entries = {Dir("x", 0700, 0, 0)},
         .below = "x/orvanta",
         .expected = "your folder $c/x/orvanta cannot be looked at in $c/x (Permission denied): set XDG_DATA_HOME to "
                     "a folder of yours"},
        {.name = "a data folder the learner cannot read",
         .entries = {Dir("orvanta", 0300, U, U)},
         .below = "orvanta",
         .expected = "your folder $c/orvanta cannot be opened (Permission denied): chmod u+rwx it, or set "
                     "XDG_DATA_HOME to another folder"},
        {.name = "a data folder of another user's",
         .entries = {Dir("orvanta", 0700, N, N)},
         .below = "orvanta",
         .expected = "your folder $c/orvanta belongs to another user (uid 4002): set XDG_DATA_HOME to a folder of "
                     "your own"},
        {.name = "a data folder its private group may write (770)",
         .entries = {Dir("orvanta", 0770, U, U)},
         .below = "orvanta",
         .expected = "your folder $c/orvanta may be written by its group qivu (mode 770): chmod go-w it, or set "
                     "XDG_DATA_HOME to another folder"},
        {.name = "a data folder its private group may write (775)",
         .entries = {Dir("orvanta", 0775, U, U)},
         .below = "orvanta",
         .expected = "your folder $c/orvanta may be written by its group qivu (mode 775): chmod go-w it, or set "
                     "XDG_DATA_HOME to another folder"},
        {.name = "a data folder another group may write",
         .entries = {Dir("orvanta", 0770, U, kNoGroup)},
         .below = "orvanta",
         .expected = "your folder $c/orvanta may be written by its group nogroup (mode 770): chmod go-w it, or set "
                     "XDG_DATA_HOME to another folder"},
        {.name = "a data folder others may write",
         .entries = {Dir("orvanta", 0777, U, U)},
         .below = "orvanta",
         .expected = "your folder $c/orvanta may be written by others (mode 777): chmod go-w it, or set "
                     "XDG_DATA_HOME to another folder"},
        {.name = "a data folder that is a file",
         .entries = {File("orvanta")},
         .below = "orvanta",
         .expected = "your folder $c/orvanta is $c/orvanta, a regular empty file, not a folder: move it away, or "
                     "set XDG_DATA_HOME to another folder"},
    });
}

// A link that adds no name, or steps out, ends the walk on a folder that was
// only checked as one above: that folder then passes the data folder's own
// test or is refused by it, never as changed.
TEST_F(LaunchWalkTest, TheFolderALinkEndsOnPassesTheDataFolderTest) {
    WalkEach({
        {.name = "orvanta -> . in a sticky folder of root's",
         .entries = {Dir("s", 01777, 0, 0), Link("s/orvanta", ".", U)},
         .below = "s/orvanta",
         .expected = "your folder $c/s belongs to another user (uid 0): set XDG_DATA_HOME to a folder of your own"},
        {.name = "orvanta -> .. in a sticky folder of root's in a folder of root's",
         .entries = {Dir("p", 0755, 0, 0), Dir("p/s", 01777, 0, 0), Link("p/s/orvanta", "..", U)},
         .below = "p/s/orvanta",
         .expected = "your folder $c/p belongs to another user (uid 0): set XDG_DATA_HOME to a folder of your own"},
        {.name = "orvanta -> .. in a sticky folder of root's in the learner's folder",
         .entries = {Dir("s", 01777, 0, 0), Link("s/orvanta", "..", U)},
         .below = "s/orvanta",
         .expected = "taken $c"},
        {.name = "orvanta -> / in a sticky folder of root's",
         .entries = {Dir("s", 01777, 0, 0), Link("s/orvanta", "/", U)},
         .below = "s/orvanta",
         .expected = "your folder / belongs to another user (uid 0): set XDG_DATA_HOME to a folder of your own"},
        {.name = "a path ending in . and ..",
         .entries = {Dir("d", 0700, U, U), Dir("s", 01777, 0, 0)},
         .below = "d/./../s/.",
         .expected = "your folder $c/s belongs to another user (uid 0): set XDG_DATA_HOME to a folder of your own"},
        {.name = "a dangling link of the learner's: its target made where it stands",
         .entries = {Link("l", "new", U)},
         .below = "l//orvanta/",
         .expected = "taken $c/new/orvanta",
         .made = "new new/orvanta"},
    });
}

// An ACL's mask shows as the group's bits: an access ACL that lets another
// user write is refused as a group's write is, and said to be an ACL; a
// default ACL alone changes nothing of a folder's own rights, and the
// folders the walk makes in it give the user it names no write.
TEST_F(LaunchWalkTest, AnAccessAclLettingAnotherUserWriteIsRefusedADefaultOneTaken) {
    WalkEach({
        {.name = "a folder above with an access ACL naming another user",
         .entries = {Dir("g", 0755, U, U), Acl("g", 'a', V)},
         .below = "g/orvanta",
         .expected = "your folder $c/g/orvanta would be made in $c/g (owner 4000, group qivu, mode 775, an ACL), which "
                     "another user may change: setfacl -b $c/g, then chmod g-w $c/g, or set XDG_DATA_HOME to a folder "
                     "in a place only you and root can change"},
        {.name = "root's folder above with an access ACL naming another user",
         .entries = {Dir("r", 0755, 0, 0), Dir("r/d", 0700, U, U), Acl("r", 'a', V)},
         .below = "r/d/orvanta",
         .expected = ("your folder $c/r/d/orvanta would be made in $c/r (owner 0, group root, mode 775, an ACL), " +
                      std::string(kAbove))},
        {.name = "the data folder with an access ACL naming another user",
         .entries = {Dir("orvanta", 0755, U, U), Acl("orvanta", 'a', V)},
         .below = "orvanta",
         .expected = "your folder $c/orvanta may be written by whom its ACL names (mode 775, an ACL): setfacl -b it, "
                     "then chmod go-w it, or set XDG_DATA_HOME to another folder"},
        {.name = "the data folder with a default ACL alone",
         .entries = {Dir("orvanta", 0700, U, U), Acl("orvanta", 'D', V)},
         .below = "orvanta",
         .expected = "taken $c/orvanta"},
        {.name = "a folder above with a default ACL alone, the data folder made in it",
         .entries = {Dir("d", 0755, U, U), Acl("d", 'D', V)},
         .below = "d/orvanta",
         .expected = "taken $c/d/orvanta",
         .made = "d/orvanta"},
    });
}

// The kernel's bound of 40 links, and a loop said as one only where a link
// is met again while its own target is walked.
TEST_F(LaunchWalkTest, FortyLinksAreFollowedAndALoopIsOnlyALoopWhenItIsOne) {
    const std::vector<WalkEntry> d = {Dir("d", 0700, U, U)};
    WalkEach({
        {.name = "40 links", .entries = {d[0], Chain("l", 40, "d")}, .below = "l1/orvanta",
         .expected = "taken $c/d/orvanta"},
        {.name = "41 links", .entries = {d[0], Chain("l", 41, "d")}, .below = "l1/orvanta",
         .expected = "your folder $c/l1/orvanta goes through too many links (more than 40, at $c/l41): mend the "
                     "links, or set XDG_DATA_HOME to another folder"},
        {.name = "a link into itself", .entries = {Link("l", "l/x", U)}, .below = "l/orvanta",
         .expected = "your folder $c/l/orvanta goes through a loop of links (at $c/l): mend the links, or set "
                     "XDG_DATA_HOME to another folder"},
        {.name = "a link that steps back onto itself", .entries = {d[0], Link("l", "d/../l", U)},
         .below = "l/orvanta",
         .expected = "your folder $c/l/orvanta goes through a loop of links (at $c/l): mend the links, or set "
                     "XDG_DATA_HOME to another folder"},
        {.name = "one link taken twice, one after the other", .entries = {d[0], Link("l", "d", U)},
         .below = "l/../l/orvanta", .expected = "taken $c/d/orvanta"},
        {.name = "a link whose target's last name is a link", .entries = {d[0], Link("l", "m", U), Link("m", "d", U)},
         .below = "l/orvanta", .expected = "taken $c/d/orvanta"},
    });
}

}  // namespace
