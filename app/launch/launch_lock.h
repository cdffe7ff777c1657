#pragma once
#include <sys/types.h>

#include <string>

// The data folder's locks: the set-up's own (.run.lock, a flock taken
// before the set-up changes anything and handed to the program it starts,
// which alone holds it on) and the program's (Qiv.lock, a record lock the
// program holds for its life, which says a program runs there). Both are
// the user's alone (600), opened by descriptor relative to the data folder
// and never through a link; a lock another user's process holds is
// refused, never taken for the program nor waited for. A lock's holder is
// found by the platform's finder (platform/lock_holder.h), the program's
// own: the process a lock names only where it holds the lock, else one of
// the user's own processes whose descriptors hold it, so that a lock whose
// taker is gone, or whose taker's id another process got, is said as what
// holds it.

// The names the set-up opens in the data folder (the locks, the demo's
// record .copied-once, the mark of the first whole making .made-whole, an
// earlier version's .program-made, the X server's key .run.xauth and its
// log): each missing or a
// regular file of the user's with one name. Only looked at: nothing is
// changed before the scan may refuse the start.
bool LaunchLock_Dots(int data, const std::string& shown, std::string* refusal);

// What a lock's wait says meanwhile (a line, after "run: ").
typedef void (*LaunchLockSay)(const std::string& line);

// Takes the set-up's lock, or finds the program running. True with
// *lock the held lock's descriptor (close-on-exec) and *running 0, both
// locks then made 600 (an older run left them 644); or
// with *lock -1 and *running the process of the program that runs there
// (nothing is then to change). A set-up of another run still going is
// waited for, a minute at most, and so is a process of the user's that
// keeps the set-up's lock its taker handed on (its program, once that
// set-up was killed), said through `say`. A lock no process of the user's
// holds is refused at once, with the way out. False with the line to say
// (after "run: ").
bool LaunchLock_Take(int data, const std::string& shown, int* lock, pid_t* running, LaunchLockSay say,
                     std::string* refusal);
