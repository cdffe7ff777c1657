// The state of a file by name, for a caller that keeps what it read of the
// file and must tell at its next look whether the file is still the one it
// read. Not included by win.h: only the file layer of the core asks.
#pragma once

#include "platform/win_file.h"

// One look at a file or folder: its attributes (as GetFileAttributesA), its
// size, its last-write time, its change time (moved by every change of its
// bytes, times, name or attributes; no program can set it), the disk it
// lies on and its number there (device and inode), and the host's clock as
// the file system reads it when it stamps a change, taken right before the
// look: a change the look does not show is stamped no earlier than that.
struct PlatFileState {
    DWORD attributes;
    uint64_t size;
    FILETIME lastWrite;
    FILETIME change;
    uint64_t volume;
    uint64_t index;
    FILETIME looked;
};

// FALSE (with the last error) when nothing is there.
BOOL PlatFileState_Take(const char* path, PlatFileState* state);
