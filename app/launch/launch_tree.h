#pragma once
#include <sys/stat.h>

#include <functional>
#include <string>

// A folder's entries below it, reached by descriptors: every folder opened
// relative to the one it stands in with O_NOFOLLOW, a link never followed.

// Called for each entry (its name relative to the walked folder, its look,
// the descriptor of the folder it stands in); false stops the walk, its
// fault in *fault.
using LaunchTreeVisit = std::function<bool(int parent, const std::string& name, const struct stat& st, std::string* fault)>;

// The entry `name` of `parent` opened with `flags` (never through a link),
// found to be the one looked at (`st`): its descriptor, else -1 (errno
// ESTALE when another entry stands there now).
int LaunchTree_Open(int parent, const char* name, int flags, const struct stat& st);

// Visits every entry below `dir`, a folder before what it holds, the names
// of a folder in byte order; descends into real folders only.
bool LaunchTree_Walk(int dir, const LaunchTreeVisit& visit, std::string* fault);

// Removes `name` of the folder `parent` and all it holds, never through a
// link.
bool LaunchTree_Remove(int parent, const char* name, std::string* fault);
