// The modes of the files and folders the layer makes (file_mode.cpp); not
// included by win.h.
#pragma once

#include <sys/types.h>

#include <cstdio>

// Which program paths name the user's own entries: every file and folder
// the layer makes is made with a mode of its own, never the process's
// umask widened: 0600 and 0700 where the test says the path is the user's,
// else 0644 and 0755 (the umask may only narrow them); what the layer
// moves to such a path keeps no bit of group or others. Asked at each file
// or folder made or moved; null, as at the start, says no path is.
typedef bool (*PlatFilePrivate)(const char* path);
void PlatFilePrivate_Set(PlatFilePrivate test);

// The mode the file or folder a program path names is made with: never a
// write bit for group or others.
mode_t FileMode_New(const char* path, bool folder);
// An entry the layer is about to move (still at the host path `host`) to
// the program path `path`: where that path is the user's own it first
// loses every bit of group and others, so that it stands there as though
// made there (a link, whose own mode gives nothing, is left). False, errno
// set, when its mode cannot be changed.
bool FileMode_Moving(const char* path, const char* host);
// A stream that writes the host file (made 0644, else emptied, or
// appended to): the layer's own files outside the program's, a test's
// picture or the stage log. Null, errno set, when it cannot be opened.
FILE* FileMode_Stream(const char* host, bool append);
