// A tally of the calls of the layer's file functions (win_file.h: opening,
// closing, reads, writes, sizes, positions, syncs, times, attributes,
// copies, moves, deletes, folders and searches), for the benchmarks and
// tests that hold the program to a number of file calls. Not included by
// win.h: the program itself never reads it.
#pragma once

struct PlatFileTally {
    unsigned long long calls;    // every call
    unsigned long long watched;  // those on a watched path, or on a file or search a watched path opened
};

// Watches the program paths that hold text, without regard to letter case
// ("\\User\\"); nullptr or "" watches none. Files and searches opened before
// keep the watch they were opened with.
void PlatFileTally_Watch(const char* text);
// The tally since the process began.
PlatFileTally PlatFileTally_Take();
