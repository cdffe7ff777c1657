// Every file of the release tree with its bytes and last-write time, for
// the tests that a check only looks.
#pragma once

#include <string>

// The files under the host folder of drive F: (relative path, size, bytes
// and write time of each, in path order).
std::string ReleaseTree_Stamp();
// Moves a file's last-write time an hour back (a Windows path).
void ReleaseFile_Older(const std::string& path);
