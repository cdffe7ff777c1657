// The modes of the files and folders made in the learner's data folder
// (file_mode.cpp): by the program's file layer and by the launcher alike,
// a small library of its own (platform_file_mode) that both link; not
// included by win.h.
#pragma once

#include <sys/types.h>

#include <cstdio>

// The one mode of an entry made at `path` (a program path with '\' or a
// relative name with '/'): a folder 0700, the program's executable (a last
// name "Qiv") 0700, any other file 0600, so that nothing made there gives
// group or others any bit, whatever the umask (which may only narrow it).
mode_t FileMode_New(const char* path, bool folder);
// An entry the layer is about to move (still at the host path `host`):
// it first loses every bit of group and others, so that it stands in its
// new place as though made there (a link, whose own mode gives nothing,
// is left). False, errno set, when its mode cannot be changed.
bool FileMode_Moving(const char* host);
// A stream that writes the host file (made 0644, else emptied, or
// appended to): the layer's own files outside the data folder, a test's
// picture or the stage log. Null, errno set, when it cannot be opened.
FILE* FileMode_Stream(const char* host, bool append);
