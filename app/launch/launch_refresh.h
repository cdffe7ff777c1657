#pragma once
#include <sys/stat.h>

#include <string>

#include "app/launch/launch_build.h"

// The data folder brought up to date from the build by one rule: the
// program's own files (the build's list) are kept only as the refresh
// itself made them (the inode and change time it recorded in
// .program-made) and with the build's bytes, else made anew from the
// build's copy, a new inode: a descriptor another user kept from a time it
// could open the file reaches none that is run, and a chmod by hand moves
// the change time as any write does. Every other file is the learner's and
// is never overwritten; a file of the pristine demo not there yet is
// copied once (.copied-once names those the folder has had, so a demo
// library the learner removed stays removed); the build's own developer
// settings (QivDev.ini) leave it.

// What becomes of the data folder's copy of one of the program's files.
enum LaunchKeep {
    kLaunchKeep_Keep,     // the file the refresh made, unchanged since, with the build's size and time
    kLaunchKeep_Compare,  // the same but for its time: kept, with the build's time, when its bytes are the build's
    kLaunchKeep_Replace,  // missing, a link, not the file the refresh made or changed since, another size, or
                          // written by group or others
    kLaunchKeep_Refuse,   // another user's, or neither a file nor a link
};

// What the refresh recorded of a program file it made or kept: its inode
// and its change time then.
struct LaunchMade {
    ino_t ino;
    struct timespec ctime;
};

// The decision for the copy `kept` (nullptr: nothing there) of the build's
// file `built`, for the user `user`; `made` what the refresh recorded of
// it (nullptr: nothing).
LaunchKeep LaunchRefresh_Decide(const struct stat* kept, const struct stat& built, const LaunchMade* made, uid_t user);

// The refresh of the data folder `data` (its real path `shown`). False
// with the line to say (after "run: ").
bool LaunchRefresh_Run(const LaunchBuild& build, int data, const std::string& shown, std::string* refusal);
