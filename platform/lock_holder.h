// Who holds a lock on a file: the one finder of the program's lock
// (file_lock.cpp) and of the launcher's (app/launch/launch_lock.cpp).
// Plain POSIX over /proc, built as a library of its own that needs no other
// (the launcher links it and nothing else of the program).
//
// A lock names a process, but not always its holder. A record lock
// (fcntl's F_SETLK) names the process that took it, and is held by its
// table of descriptors, which a child made with CLONE_FILES shares and
// keeps after the taker ended. A flock names the process that took it,
// which may have ended since, or handed its descriptor on. Either way the
// taker's id may since be another process's. A lock of an open file
// description (F_OFD_SETLK) names none (-1), nor does one of a process in
// a pid namespace this one cannot see (0). So a process is the holder only
// when it was found so after its process descriptor was opened, its owner
// read from /proc/PID/status and the lock looked at again, the process
// still alive: one of the user's only when one of its descriptors holds
// that very lock (its fdinfo lists it); another user's, whose descriptors
// are not this user's to look at, when a record lock names it. Else the user's
// own processes are searched the same way, by their fdinfo alone: nothing
// a descriptor names is looked at (a stat of one on a mount that does not
// answer would never return).
#pragma once

#include <sys/types.h>

// A descriptor of the process pid (-1 when there is none); async-signal-safe.
int PlatPid_Open(pid_t pid);
// Whether the process of the descriptor has ended (it is readable then);
// async-signal-safe.
bool PlatPid_Ended(int pidfd);
// The effective user of process pid, from its status (the owner of its
// /proc folder is root for a process that changed its user); false when it
// cannot be read.
bool PlatPid_Owner(pid_t pid, uid_t* uid);
// Whether one of the descriptors of process pid answers `test`, given the
// path of its fdinfo and `what`: by their fdinfo alone, nothing a
// descriptor names looked at; false too where they may not be looked at
// (another user's process).
bool PlatPid_AnyFd(pid_t pid, bool (*test)(const char* fdinfo, const void* what), const void* what);
// The first process this one can see in /proc, itself left out, for which
// `is` (given `what`) answers true: its id, 0 when none does.
pid_t PlatPid_Find(bool (*is)(pid_t pid, void* what), void* what);

enum PlatLockKind {
    PLAT_LOCK_KIND_RECORD,  // fcntl's record lock on the whole file (or an open file's, which conflicts with it)
    PLAT_LOCK_KIND_FLOCK,   // flock's
};

enum PlatLockFound {
    PLAT_LOCK_FOUND_NONE,     // free, or not as it was when first looked at: to be tried again
    PLAT_LOCK_FOUND_MINE,     // the process the lock names, the user's, holds it
    PLAT_LOCK_FOUND_KEPT,     // a process of the user's the lock does not name holds it (handed on by its taker)
    PLAT_LOCK_FOUND_FOREIGN,  // another user's process holds it, the one the lock names
    PLAT_LOCK_FOUND_NAMED,    // no process of the user's holds it; the lock names a live process of
                              // another user's, whose descriptors this one may not look at
    PLAT_LOCK_FOUND_UNNAMED,  // no process of the user's holds it, and the lock names no live one
};

struct PlatLockHolder {
    PlatLockFound found;
    // The holder (MINE, KEPT, FOREIGN), else the process the lock names (0
    // when none can be named, -1 for a lock of an open file).
    pid_t pid;
    uid_t uid;  // the owner of pid (FOREIGN, NAMED)
    int pidfd;  // MINE and KEPT: a descriptor of the holder, for the caller to close; else -1
};

// Who holds the lock of `kind` on the file open as `fd`, one that would
// refuse this process a write lock there.
PlatLockHolder PlatLockHolder_Find(int fd, PlatLockKind kind);
