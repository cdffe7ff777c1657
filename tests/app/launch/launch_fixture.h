#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

// The launcher's tests act as users of their own: raw ids that no account of
// the machine needs, named only in the test's own /etc, which a child binds
// over the machine's in a mount namespace of its own. Nothing of the
// machine's users and groups is changed.

// The learner (its private group qivu, 4000), another user (qivv, whose
// group of its name has qivn as a member too) and a third (qivn).
static const uid_t kLaunchLearner = 4000;
static const uid_t kLaunchOther = 4001;
static const uid_t kLaunchNobody = 4002;

// The files of a test's own /etc.
struct LaunchEtc {
    std::string passwd;
    std::string group;
    std::string nsswitch;  // empty: no nsswitch.conf
};

// The /etc of the three users above, whose users and groups come from the
// files alone.
LaunchEtc LaunchEtc_Base();

// A fresh folder of root's, mode 755, under /tmp, into *root (the folders
// above it are root's: / and the sticky /tmp).
bool LaunchFixture_Folder(std::string* root);

// Removes the folder `root` and all it holds, links never followed.
void LaunchFixture_Remove(const std::string& root);

enum LaunchChildEnd {
    kLaunchChild_Ran,      // *out: what the job returned
    kLaunchChild_Skipped,  // *out: why the namespace or the bind cannot be made here
    kLaunchChild_Failed,   // *out: what failed
};

// Runs `job` in a forked child: a mount namespace of its own with `etc`
// (written into `root`/etc) bound over /etc, then as `uid` and `gid` alone (no
// other group). The job's text comes back through a pipe.
LaunchChildEnd LaunchFixture_Child(const std::string& root, const LaunchEtc& etc, uid_t uid, gid_t gid,
                                   const std::function<std::string()>& job, std::string* out);

// Runs `job` as `uid` and `gid` alone in a forked child of the caller (as
// root): its text, or "failed: ..." when it did not answer.
using LaunchAsUser = std::function<std::string(uid_t uid, gid_t gid, const std::function<std::string()>& job)>;

// Runs `job` as root in a forked child with a mount namespace of its own,
// `etc` bound over /etc as above and a /tmp of its own (an empty tmpfs,
// sticky and root's, `root` bound back into it), never the machine's: what
// it plants in /tmp is gone with the child. `job` gets the way to run a
// part of it as another user.
LaunchChildEnd LaunchFixture_Private(const std::string& root, const LaunchEtc& etc,
                                     const std::function<std::string(const LaunchAsUser& asUser)>& job,
                                     std::string* out);

// In a child: becomes uid and gid alone (no other group); false when it
// could not.
bool LaunchFixture_Become(uid_t uid, gid_t gid);

// Sets an ACL by its extended attribute (system.posix_acl_access, or
// system.posix_acl_default with `defaults`) on `path`: the owner, group
// and others as the mode has them, and the user `named` given `perms`
// (rwx as 7), the mask rwx. False with errno (EOPNOTSUPP where the file
// system keeps no ACLs).
bool LaunchFixture_Acl(const std::string& path, bool defaults, uid_t named, unsigned perms);

// What the user `named` may do by the access ACL of `path` (its entry
// bounded by the mask, as rwx 7): -1 where no ACL names the user.
int LaunchFixture_AclOf(const std::string& path, uid_t named);

// A digest of the tree at `path`: every entry's name, kind, mode, owner
// and link target, and every file's bytes (sha256).
std::string LaunchFixture_Sum(const std::string& path);

// Writes `text` as the file `path` (mode 0644 less the umask); reads a
// file whole ("(none)" when it cannot be read).
bool LaunchFixture_Write(const std::string& path, const std::string& text);
std::string LaunchFixture_Read(const std::string& path);

// A build tree of two own files (Qiv, executable, and Module/Font.fnt) and
// a demo of two learner's files (User/QivUse00.dat, Sentence/Daily01.vub),
// and an empty data folder, in a fresh folder (`root`), the build tree at
// `root`/`below`b; removed with all it holds at its end.
struct LaunchBuildTree {
    std::string root, build, data;
    int dataFd = -1;

    bool Make(const std::string& below);
    // The scan and the refresh of the data folder, as the set-up runs them.
    bool Refresh(std::string* refusal);
    ~LaunchBuildTree();
};

// The number of descriptors the process holds.
int LaunchFixture_Fds();

// The launcher (the build's qiv_launch) started on the data folder
// `xdg`/orvanta from the build tree `build`, with no display and
// QIV_RUN_SETUP_ONLY=1 (the set-up alone), after `child` has run in the
// child (the environment or the user to add; nullptr: nothing): all it
// said on both outputs into *said, and its status (-1 when it did not
// start, did not end within a minute, when all it started in its group of
// its own is ended, or a signal ended it).
int LaunchFixture_SetUp(const std::string& build, const std::string& xdg, const std::function<void()>& child,
                        std::string* said);

// In a child about to start the launcher: the shared library `shim`
// preloaded into it (a launcher of the sanitizer build then finds its
// runtime after the shim, which its check of the order is told to allow).
void LaunchFixture_Preload(const char* shim);
