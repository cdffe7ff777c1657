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

// The target of the link `link` (its real path: the data folder's real path
// and the link's name in it), judged as any entry of the data folder is:
// walked from "/" by descriptors as the data folder's path is, every folder
// it looks into passing the rule for folders above, every link on the way
// the user's or root's (40 at most), and what the way ends on the user's
// and written by neither group nor others. A way that ends on nothing (no
// entry there, a file where a folder goes) leads nowhere and passes, but
// in a folder where another user could make the name (a sticky one of
// root's too); the walk makes nothing. A link of the personal files
// (`personal`: one in User/) whose target lies outside the data folder
// `data` (its real path) fails too when group or others may read it: the
// narrowing never reaches it. "" when it passes, else the one line of the
// fault with its way out.
std::string LaunchWalk_Link(const std::string& link, const std::string& data, bool personal);
