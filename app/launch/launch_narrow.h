#pragma once
#include <map>
#include <string>
#include <vector>

// The data folder made the user's alone, and every file in it made anew
// that another open file may reach, before anything in it is trusted or
// run. In this order, each step on the descriptors it holds:
//   1. the data folder and every folder in it lose every bit of group and
//      others (an fchmod of the descriptor held): from then on no other
//      user opens anything anew there, by a path or through a folder
//      descriptor it kept;
//   2. every regular file with such a bit, a read bit too, is made anew;
//   3. every other regular file but the two locks (.run.lock, Qiv.lock) is
//      asked of the kernel by a write lease (launch_lease.h): one another
//      open file holds is made anew, so that its holder keeps only the old
//      inode, which no name holds; one a process of the user's own holds
//      for writing refuses the start (what it writes would be lost).
// "Made anew" is a copy of itself for the learner's files, a new inode of
// the same bytes and times renamed over it; the program's own files (the
// build's list) are never copied from themselves: they are left to the
// refresh, which makes them from the build. A folder without the mark of
// this version's first whole making (.made-whole) has every file made anew
// once, whatever its modes: a reader of an earlier version's folder keeps
// nothing then, not even a pipe filled from a file's pages, which no lease
// sees. A crash's working copy (a name of the launcher's own form) is
// removed, and no other name. Links and entries that are neither files nor
// folders are passed over; a mode is only ever narrowed.

// The program's own files no other open file held: the descriptor the
// lease was granted on (read-only, the launcher's), by name, on which the
// refresh compares and stamps; a program file not here is made from the
// build.
typedef std::map<std::string, int> LaunchFree;

void LaunchFree_Close(LaunchFree* free);

// Run in a start that goes on (the scan passed, the set-up's lock held, no
// program running there). `data` is the data folder, `shown` its real
// path, `own` the program's files; `whole`: no mark, every file made anew.
// `say` is given the line before the copying when more than a few files
// are to be copied (how many, how much); *said gets the lines to say after
// (after "run: "). False with the line of the failure.
bool LaunchNarrow_Run(int data, const std::string& shown, const std::vector<std::string>& own, bool whole,
                      void (*say)(const std::string& line), LaunchFree* free, std::vector<std::string>* said,
                      std::string* refusal);

// Whether the folder `data` lacks the mark of the first whole making.
bool LaunchNarrow_Whole(int data);

// The mark made, once the whole making and the refresh are done.
bool LaunchNarrow_Mark(int data, const std::string& shown, std::string* refusal);
