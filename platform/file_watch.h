// A watcher of the file calls that change the disk, for the core file
// layer's test fault injection. Not included by win.h: only the core's
// fault layer installs one; the program runs with none.
#pragma once

#include "platform/win_file.h"

// What a call is about to change.
enum PlatChangeKind {
    PLAT_CHANGE_WRITE,        // bytes at an offset of an open file
    PLAT_CHANGE_SIZE,         // an open file's end moved to offset
    PLAT_CHANGE_TIME,         // an open file's last-write time set
    PLAT_CHANGE_SYNC,         // a file's bytes synced (an open file, or by path)
    PLAT_CHANGE_FOLDER_SYNC,  // the folder holding path synced
    PLAT_CHANGE_CREATE,       // a file made, or emptied, at path
    PLAT_CHANGE_RENAME,       // path renamed to target (over it, for a replace)
    PLAT_CHANGE_DELETE,       // path deleted
    PLAT_CHANGE_COPY,         // path copied over or to target
    PLAT_CHANGE_OPEN,         // told after the fact only: file opened at path
    PLAT_CHANGE_CLOSE,        // told before the fact only: file closed
    PLAT_CHANGE_FOLDER_MAKE,  // a folder made at path
    PLAT_CHANGE_FOLDER_REMOVE,  // the empty folder at path removed
};

struct PlatFileChange {
    int kind = PLAT_CHANGE_WRITE;            // PlatChangeKind
    HANDLE file = INVALID_HANDLE_VALUE;      // the open file
    const char* path = nullptr;              // program path, or null for a call on a handle
    const char* target = nullptr;            // a rename's or a copy's target
    DWORD offset = 0;                        // where a write goes, or a new end
    const void* bytes = nullptr;             // a write's bytes
    DWORD count = 0;                         // their number
    const FILETIME* time = nullptr;          // a time change's last-write time
};

// Told before each change: false refuses it (the call fails with the last
// error the watcher set, and nothing is changed). Told again once it was
// made, with whether it succeeded (a creation's or an opening's handle in
// change->file). The watcher's own file calls are not told to it.
struct PlatFileWatch {
    bool (*before)(const PlatFileChange* change);
    void (*after)(const PlatFileChange* change, bool ok);
};

// Installs the watcher (null pointers: none).
void PlatFileWatch_Set(PlatFileWatch watch);
// For a watcher's before that refuses the change: the last error set as
// the layer reads the system's refusal with errno error; false.
bool PlatFileWatch_Refuse(int error);

// The layer's own (file_open.cpp, file_name.cpp): whether a watcher is
// installed; the watcher told, when there is one and the call is not the
// watcher's own.
bool PlatFileWatch_On();
bool PlatFileWatch_Before(const PlatFileChange& change);
void PlatFileWatch_After(const PlatFileChange& change, bool ok);
// A change made by call (true when it succeeded) between the two tellings.
template <typename Call>
bool PlatFileWatch_Run(const PlatFileChange& change, Call call) {
    if (!PlatFileWatch_Before(change)) return false;
    bool ok = call();
    PlatFileWatch_After(change, ok);
    return ok;
}
