#pragma once
#include <sys/types.h>

#include <string>

// Who holds a file of the data folder, asked of the kernel at the moment
// the set-up trusts it: a write lease (F_SETLEASE, F_WRLCK), which the
// kernel grants on a descriptor only while no other open file of that
// inode exists, whether opened for reading, for writing, or kept behind a
// mapping whose descriptor was closed. It is taken and let go at once, so
// no open of the learner's ever waits on it. A record or a mode another
// could once write says nothing of who holds a file now; this does.

enum LaunchLeaseAnswer {
    kLaunchLease_Free,    // the descriptor asked on is the file's only open file
    kLaunchLease_Held,    // another open file of it exists
    kLaunchLease_Silent,  // leases say nothing here (*why says why)
    kLaunchLease_Fault,   // the kernel would not answer (errno)
};

// Around the asks: SIGIO ignored meanwhile (the kernel sends it to a
// lease's holder when another open breaks the lease, and its default
// action ends the process), then as it was.
void LaunchLease_Begin();
void LaunchLease_End();

// Asks of the regular file open as `fd`, a read-only descriptor of the
// launcher's own and its only one on that file. A file on a network file
// system (whose leases see only this machine's opens) or where leases are
// switched off or not kept (EINVAL) is Silent, *why the words for the
// line; any other refusal is a Fault, never taken as "not held".
LaunchLeaseAnswer LaunchLease_Ask(int fd, std::string* why);

// A process of the user's own, other than this one, holding the file open
// as `fd` for writing: a descriptor of its opened for writing (its fdinfo's
// flags, matched by mount and inode) or a shared writable mapping of it
// (its maps). Its id, with *name its command; 0 when none is found.
pid_t LaunchLease_Writer(int fd, std::string* name);
