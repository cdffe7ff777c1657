#pragma once
#include <string>

// The data folder made the user's alone, whatever made its modes (an
// earlier version's 755 and 644, a once-777 folder after chmod -R go-w, a
// umask of 002 or 000): the data folder, User/ and every folder below it
// lose every bit of group and others (an fchmod of the descriptor held),
// and every file in User/ with such a bit is replaced by a copy of itself
// without them, renamed over it: a new inode, so that a descriptor another
// user opened before reaches none of the learner's files. A mode is only
// ever narrowed; the owner's bits stay as they are.
//
// Run in a start that goes on (the scan passed, the set-up's lock held, no
// program running there). `data` is the data folder, `shown` its real
// path. *said gets the one line to say (after "run: "), "" when nothing
// was narrowed. False with the line of the failure.
bool LaunchNarrow_Run(int data, const std::string& shown, std::string* said, std::string* refusal);
