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

// The number of descriptors the process holds.
int LaunchFixture_Fds();
