#pragma once
#include <sys/types.h>
#include <string>

// The learner's data folder as the walk found it: checked name by name from
// "/", and held open so that nothing after the walk looks its path up again.
struct LaunchWalk {
    int dir;            // O_DIRECTORY descriptor of the data folder (O_RDONLY|O_DIRECTORY|O_CLOEXEC), kept open
    std::string real;   // its real path, as the walk found it (no links, no "." or "..")
    dev_t dev;
    ino_t ino;
};

// Walks `path` (absolute) from "/" by descriptors and checks every name by the trust rule;
// a missing folder is made 0700 inside a folder that passed, then opened and looked at.
// On success fills *walk and returns true; on refusal returns false and *refusal holds the one
// line to print after "run: " (naming the folder at fault and the way out).
bool LaunchWalk_Take(const char* path, LaunchWalk* walk, std::string* refusal);
