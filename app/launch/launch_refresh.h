#pragma once
#include <sys/stat.h>

#include <string>

#include "app/launch/launch_build.h"

// The data folder brought up to date from the build by one rule: the
// program's own files (the build's list) are replaced where the build's
// differ; every other file is the learner's and is never overwritten; a
// file of the pristine demo not there yet is copied once (.copied-once
// names those the folder has had, so a demo library the learner removed
// stays removed); the build's own developer settings (QivDev.ini) leave it.

// What becomes of the data folder's copy of one of the program's files.
enum LaunchKeep {
    kLaunchKeep_Keep,     // the user's own regular file with the build's size and time
    kLaunchKeep_Compare,  // the same but for its time: kept, with the build's time, when its bytes are the build's
    kLaunchKeep_Replace,  // missing, a link, another size, or written by group or others
    kLaunchKeep_Refuse,   // another user's, or neither a file nor a link
};

// The decision for the copy `kept` (nullptr: nothing there) of the build's
// file `built`, for the user `user`.
LaunchKeep LaunchRefresh_Decide(const struct stat* kept, const struct stat& built, uid_t user);

// The refresh of the data folder `data` (its real path `shown`). False
// with the line to say (after "run: ").
bool LaunchRefresh_Run(const LaunchBuild& build, int data, const std::string& shown, std::string* refusal);
