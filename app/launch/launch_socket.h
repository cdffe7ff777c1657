#pragma once
#include <sys/types.h>

#include <string>

// Who holds a name of Linux's abstract socket space (the X server's
// @/tmp/.X11-unix/XN), as the kernel's socket diagnostics tell of every
// socket of the network namespace: a name is held while a socket is bound
// to it, listening or not, whoever's it is. No file names it, so nothing
// in /tmp tells of it.

enum LaunchSocketHeld {
    kLaunchSocket_Free,     // no socket is bound to the name
    kLaunchSocket_Held,     // one is, of the user *uid
    kLaunchSocket_Unknown,  // the kernel did not tell (no diagnostics, or no owner given)
};

// Whether `name` (without the leading zero byte) is held, and by whom.
LaunchSocketHeld LaunchSocket_Holder(const std::string& name, uid_t* uid);
