// Creating a complete new, empty sentence library: the container with its
// empty tables, the default parameters, a new identity stamp with the first
// lesson number the library list does not show, and the program's format
// versions.
#pragma once

// Creates a new empty library at path. A path that, lower-cased, does not
// contain ".vub" is refused without a report. The library is made under
// the path with ".new" added and put in place only when every step
// succeeded, so neither a failure nor an interruption leaves a partial
// library behind.
int GnawCreateNew_File(const char* path);
// The same library built under path with ".new" added (fresh: MAX_PATH
// bytes) and not put in place: the caller writes into it what the library
// holds from its first moment under its name, then puts it in place
// (GnawFileNew_Replace). A failure leaves no ".new" file; a refused path
// fails without a report.
int GnawCreateNew_Fresh(const char* path, char* fresh);
// A new identity stamp (stamp: 33 bytes): kind "X" and volume 900 (kind
// "N" and volume 600 while developer flag one or two is on), the current
// date and time, and the smallest lesson of that volume that VubBook.dat
// does not show (1 when there is no list or every lesson is taken). Fails
// when the list exists but cannot be read. Does not report.
int GnawSingNew_Take(char* stamp);
