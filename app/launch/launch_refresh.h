#pragma once
#include <sys/stat.h>

#include <string>

#include "app/launch/launch_build.h"
#include "app/launch/launch_narrow.h"

// The data folder brought up to date from the build by one rule: a
// program file (the build's list) is kept only when the set-up's pass found
// no other open file holding it (launch_narrow.h: its descriptor is in the
// pass's LaunchFree) and its size and modification time are the build's: a
// time no other user can set (a write sets "now", any other time needs the
// file's owner). Else it is made anew from the build's copy, never from
// itself, a new inode. Every other file is the learner's and is never
// overwritten; a file of the pristine demo not there yet is copied once,
// never over an entry that is there (.copied-once names those the folder
// has had, so a demo library the learner removed stays removed); the
// build's own developer settings (QivDev.ini) leave it.

// What becomes of the data folder's copy of one of the program's files.
enum LaunchKeep {
    kLaunchKeep_Keep,     // no other open file held it, with the build's size and time
    kLaunchKeep_Compare,  // the same but for its time: kept, with the build's time, when its bytes are the build's
    kLaunchKeep_Replace,  // missing, a link, held by another open file, another size, or with a bit for group
                          // or others
    kLaunchKeep_Refuse,   // another user's, or neither a file nor a link
};

// The decision for the copy `kept` (nullptr: nothing there) of the build's
// file `built`, for the user `user`; `free`: the set-up's pass found it
// held by no other open file.
LaunchKeep LaunchRefresh_Decide(const struct stat* kept, const struct stat& built, bool free, uid_t user);

// Before the set-up's pass, the records no start should copy or read
// whole: an earlier version's .program-made, removed unread, and a
// .copied-once larger than the refresh ever writes (not its own). False
// with the line to say (after "run: ").
bool LaunchRefresh_Records(int data, const std::string& shown, std::string* refusal);

// The refresh of the data folder `data` (its real path `shown`), `free`
// the program files the set-up's pass found held by no other open file.
// False with the line to say (after "run: ").
bool LaunchRefresh_Run(const LaunchBuild& build, int data, const std::string& shown, const LaunchFree& free,
                       std::string* refusal);
