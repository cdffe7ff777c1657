// The processes of the tests of a lock's holder (the platform's finder,
// the launcher's lines): holders of each kind of lock, as the learner or
// another user, a lock handed on by a taker that ends, and a process of
// another user's given the ended taker's id. Plain POSIX: the launcher's
// tests include it too.
#pragma once

#include <fcntl.h>
#include <linux/sched.h>
#include <sched.h>
#include <signal.h>
#include <stdint.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

enum LockTestHow { kLockTestRecord, kLockTestOpenFile, kLockTestFlock };

// The processes of a row: each waits on `wait` until the row's end closes
// `stop`, the one write end (no child keeps one), and is reaped then, a
// keeper whose taker ended too (this process takes it as its child), so
// that no lock of a row outlives it.
struct LockTestRow {
    std::vector<pid_t> children;
    int stop = -1, wait = -1;

    LockTestRow() {
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return;
        wait = ends[0];
        stop = ends[1];
    }
    ~LockTestRow() {
        if (stop >= 0) close(stop);
        if (wait >= 0) close(wait);
        for (pid_t child : children) waitpid(child, nullptr, 0);
        // The rest of the test process adopts no orphan of its own children.
        prctl(PR_SET_CHILD_SUBREAPER, 0);
    }
};

// The rows' ends of their pipes, and the device of a FUSE server that
// never answers: every child gives them up first, so that only the test's
// own process ends a row, or the server (its last descriptor gone).
inline std::vector<int> gLockTestKept;

inline void LockTestChild_Begin() {
    for (int fd : gLockTestKept) close(fd);
}

// In a child: becomes `uid` (when it is not this process's), its
// descriptors still open to the learner's finder as a process of that user
// that never changed it would be.
inline bool LockTestUid_Become(uid_t uid) {
    if (uid != geteuid() && (setresgid(uid, uid, uid) != 0 || setresuid(uid, uid, uid) != 0)) return false;
    return prctl(PR_SET_DUMPABLE, 1) == 0;
}

// In a child: until the row's end.
[[noreturn]] inline void LockTestRow_Wait(int wait) {
    char byte;
    while (read(wait, &byte, 1) != 0) {
    }
    _exit(0);
}

inline bool LockTest_Take(int fd, LockTestHow how) {
    struct flock lock = {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (how == kLockTestFlock) return flock(fd, LOCK_SH | LOCK_NB) == 0;
    return fcntl(fd, how == kLockTestRecord ? F_SETLK : F_OFD_SETLK, &lock) == 0;
}

// A child that keeps the lock `how` its parent took: a forked one for a
// lock of the descriptor (a flock, an open file's), one sharing its
// parent's table of descriptors (CLONE_FILES) for a record lock, which is
// that table's.
inline pid_t LockTest_Fork(LockTestHow how) {
    if (how != kLockTestRecord) return fork();
    struct clone_args args = {};
    args.flags = CLONE_FILES;
    args.exit_signal = SIGCHLD;
    return (pid_t)syscall(SYS_clone3, &args, sizeof args);
}

// A process of `uid` that takes the lock `how` on `path` (opened for
// reading, as a file others may read lets them); with `handOn` it hands its
// descriptor to a child (LockTest_Fork) and ends, reaped, so that a process
// the lock does not name keeps it. *taker and *keeper (0 without one);
// false when the lock was not taken.
inline bool LockTestHolder_Start(LockTestRow* row, const std::string& path, uid_t uid, LockTestHow how, bool handOn, pid_t* taker,
                  pid_t* keeper) {
    int said[2];
    if (pipe(said) != 0) return false;
    fflush(nullptr);
    *taker = fork();
    if (*taker == 0) {
        LockTestChild_Begin();
        close(said[0]);
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (!LockTestUid_Become(uid) || fd < 0 || !LockTest_Take(fd, how)) _exit(1);
        pid_t child = handOn ? LockTest_Fork(how) : 0;
        if (handOn && child == 0) LockTestRow_Wait(row->wait);
        if (write(said[1], &child, sizeof child) != (ssize_t)sizeof child) _exit(1);
        if (handOn) _exit(0);
        LockTestRow_Wait(row->wait);
    }
    close(said[1]);
    *keeper = 0;
    bool held = *taker > 0 && read(said[0], keeper, sizeof *keeper) == (ssize_t)sizeof *keeper;
    close(said[0]);
    if (*taker > 0 && handOn) waitpid(*taker, nullptr, 0);
    else if (*taker > 0) row->children.push_back(*taker);
    if (*keeper > 0) row->children.push_back(*keeper);
    return held;
}

// A process of `uid` given the id `pid` (free again: its last process
// ended and was reaped), waiting until the row's end; false when the
// system gives no chosen id here.
inline bool LockTestId_Take(LockTestRow* row, pid_t pid, uid_t uid) {
    struct clone_args args = {};
    args.exit_signal = SIGCHLD;
    args.set_tid = (unsigned long long)(uintptr_t)&pid;
    args.set_tid_size = 1;
    fflush(nullptr);
    long child = syscall(SYS_clone3, &args, sizeof args);
    if (child == 0) {
        LockTestChild_Begin();
        if (!LockTestUid_Become(uid)) _exit(1);
        LockTestRow_Wait(row->wait);
    }
    if (child != pid) return false;
    row->children.push_back(pid);
    return true;
}

