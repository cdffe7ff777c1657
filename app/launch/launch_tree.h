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

// Visits every entry below `dir`, a folder before what it holds, the names
// of a folder in byte order; descends into real folders only.
bool LaunchTree_Walk(int dir, const LaunchTreeVisit& visit, std::string* fault);

// Removes `name` of the folder `parent` and all it holds, never through a
// link.
bool LaunchTree_Remove(int parent, const char* name, std::string* fault);
