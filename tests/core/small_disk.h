// Disks that fail a store, for the tests of full disks and read-only
// folders: a small tmpfs or a read-only bind mount over a folder of a test's
// program folder. Mounting needs the rights the suite runs with (root); a
// test that cannot mount skips (GTEST_SKIP) rather than pass untested.
#pragma once

#include <map>
#include <string>

// Puts a tmpfs of the given size over the host folder, with the folder's
// files (one level) copied onto it; false when mounting is refused.
bool SmallDisk_Mount(const std::string& hostFolder, long bytes);
// Fills the disk under hostFolder to its last block with the file
// "fill.bin"; false when not even one byte could be written.
bool SmallDisk_Fill(const std::string& hostFolder);
// Makes the host folder read-only by a read-only bind mount of itself;
// false when mounting is refused.
bool ReadOnly_Mount(const std::string& hostFolder);
// The host folder full to its last block (a tmpfs 256 KB larger than what
// it holds, with its files, then filled) or read-only; false when mounting
// is refused.
bool SmallDisk_Spoil(const std::string& hostFolder, bool full);
// Undoes every mount these functions made, the latest first (a tmpfs
// takes its files with it). Call in TearDown before the folder is removed.
void SmallDisk_UnmountAll();

// Every file under the host folder (path relative to it) and its bytes.
std::map<std::string, std::string> FolderBytes_Read(const std::string& hostFolder);
// The size and a digest ("size:digest") of every file under the host
// folder but those whose relative path starts with skipped (a folder such
// as "Temp/"), by that path: two differ where a file was written, made or
// deleted, and print small when a test compares them.
std::map<std::string, std::string> FolderSums_Read(const std::string& hostFolder, const std::string& skipped);
