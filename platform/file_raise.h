// Another start's request that the program on the folder raise its window,
// asked and answered only through process descriptors (pidfds): the asker
// sends a queued real-time signal carrying its start time; the holder
// takes only queued requests of its own user, opens the asker's
// descriptor, finds that start time for the process it opened, and only
// then answers (SIGUSR2) through that descriptor. A request whose asker has
// gone, or whose process id now names another process, gets nothing. Not
// included by win.h: the lock (file_lock.cpp) asks, the message queue
// serves (PlatRaise_Taken and PlatRaise_Done, declared in win_file.h).
#pragma once

#include <sys/types.h>

#include "platform/lock_holder.h"

// Takes requests from now on (before the lock is held: a later start may
// ask the moment it finds the lock taken, and its request must not end
// this process). windows: this process has windows to raise, and serves
// requests through the message queue; a helper without any is answered in
// the handler itself.
void PlatRaise_Listen(bool windows);
// What came of asking the holder.
enum PlatRaiseAnswer {
    PLAT_RAISE_ANSWERED = 1,  // the holder said its window is raised
    PLAT_RAISE_UNANSWERED,    // no answer within the bound
    PLAT_RAISE_ENDED,         // the holder ended first
    PLAT_RAISE_WINDOWLESS,    // the holder said it has no window (it ends, or has not shown one yet)
    PLAT_RAISE_HELPER,        // the holder is a helper without windows (the developer runner)
};
// Asks the process of the descriptor holder (process id pid) to raise its
// window, and waits for its answer at most ten seconds and no longer than
// the holder lives.
int PlatRaise_Ask(int holder, pid_t pid);
// A test's hold of an asker at the point where its raise has been
// answered (PLAT_RAISE_ANSWERED), before it looks at its holder again:
// called there when set; null removes it.
void PlatRaiseAnswered_HookSet(void (*hook)());
// This process's window is gone for good (its close has begun the end of
// the process): the starts that asked, and every later one, are told at
// once that it has no window, to wait for its end.
void PlatRaise_Ending();
// How many starts PlatRaise_Ending's answer told so far (a test's hold at
// the end reports them).
int PlatRaise_EndingAsks();
