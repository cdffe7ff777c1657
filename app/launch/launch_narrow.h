#pragma once
#include <string>

// The data folder made the user's alone, whatever made its modes (an
// earlier version's 755 and 644, a once-777 folder after chmod -R go-w, a
// umask of 002 or 000): the data folder and every folder in it lose every
// bit of group and others (an fchmod of the descriptor held, which ends
// the reach of every descriptor another user holds on it), and every other
// file with such a bit, a read bit too, is replaced by a copy of itself
// without them, renamed over it: a new inode, so that a descriptor another
// user opened before reaches none of the learner's files. A mode is only
// ever narrowed; the owner's bits stay as they are; links and entries that
// are neither files nor folders are passed over; a crash's working copy
// (a name of the launcher's own form) is removed, and no other name.
//
// Run in a start that goes on (the scan passed, the set-up's lock held, no
// program running there). `data` is the data folder, `shown` its real
// path. `say` is given the line before the copying when more than a few
// files are to be copied (how many, how much); *said gets the one line to
// say after (after "run: "), "" when nothing was narrowed. False with the
// line of the failure.
bool LaunchNarrow_Run(int data, const std::string& shown, void (*say)(const std::string& line), std::string* said,
                      std::string* refusal);
