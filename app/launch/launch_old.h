#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "app/launch/launch_build.h"

// The learner's files of the folder an older run.sh ran the program in
// (the build tree's program/, or /tmp/orvanta-<uid>, the user's and of mode
// 700, when that path was too long for the program), taken into a data
// folder that has no personal file yet, once for each such folder (the
// build tree's old_folders_taken names those taken). Such a folder counts
// only where the program ran there: its User/ holds a personal file that
// is not the build's demo copy; a fresh build's program folder, whatever
// its modes, is none. The old folder is opened by its last name with
// O_NOFOLLOW and looked at by that descriptor, its files read relative to
// it: a folder or link another user put at its name gives nothing. Every
// entry below it is judged before any is taken, each file to take by the
// look of the descriptor it is opened by: one of another user's, or one
// its group or others may write, refuses the take in one line. The files
// are then opened again by their names and copied only when each is the
// file judged (device, inode, owner, mode); all are copied before the
// first is put in place, so a file changed meanwhile refuses the take with
// the data folder as it was. A refused take leaves the folder not marked
// taken, so the start after the learner has mended it takes it. The
// learner's own links and other entries that are neither files nor
// folders are not taken, and said so.

// Called once every entry of the old folder `old` has been judged, before
// the first is copied: a test's way to change an entry in between. Null,
// as at the start, calls nothing.
typedef void (*LaunchOldJudged)(const std::string& old);
void LaunchOldJudged_Set(LaunchOldJudged hook);

// `data` is the data folder (`dev`, `ino` its identity, `shown` its real
// path). *said gets the lines to say (after "run: "): how many files were
// taken, then each one's name, then the entries not taken. False with the
// line of the failure or the refusal.
bool LaunchOld_Take(const LaunchBuild& build, int data, dev_t dev, ino_t ino, const std::string& shown,
                    std::vector<std::string>* said, std::string* refusal);
