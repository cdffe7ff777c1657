// The disk as a power cut leaves it, for the file layer's test fault
// injection (base_phys.cpp, core/file/base_file_test.h): every change told by
// the platform's file watcher is kept in mind until a sync makes it last,
// and a cut then loses what a power cut may lose. For the fault layer only.
#pragma once

#include "platform/file_watch.h"

// Follows every opening and closing (the path a handle writes to), and from
// BaseCut_Start on every change that no sync has made last yet.
void BaseCut_Before(const PlatFileChange* change);
void BaseCut_After(const PlatFileChange* change, bool ok);

// The program path of an open handle the watcher saw opened, or "".
const char* BaseCut_HandlePath(HANDLE file);

// Starts keeping the changes in mind (anything before counts as synced);
// seed chooses, change by change, what the cut keeps.
void BaseCut_Start(unsigned seed);

// The power cut: every write, size change and time change of a file since
// its last sync is kept, dropped, or kept in part at 512-byte sectors; every
// create, rename and delete in a folder since that folder's last sync, and
// every folder made in it or removed from it, is kept or undone (a rename
// undone leaves the old name, a file made vanishes, one deleted comes back,
// a folder made vanishes with all in it, one removed comes back empty); a
// rename across two folders lasts once both are synced. Then the process
// ends (exit code 77).
[[noreturn]] void BaseCut_Now();
