#pragma once
#include <string>

#include "app/launch/launch_xvfb.h"

// The program's start from the checked data folder: its Qiv opened by the
// folder's descriptor (O_PATH | O_NOFOLLOW) and looked at (the user's
// regular file, written by neither group nor others), then executed by
// that descriptor (execveat), never by a path looked up again, in a child
// whose working folder is the data folder. The program inherits the
// set-up's lock, and no other process of the run keeps it. The launcher
// passes a SIGINT, SIGTERM or SIGHUP it gets on to the program (which
// takes each as a close of its window), waits for it and returns its
// status; once the program is reaped its id is forgotten, so that a stop
// signal that comes later (while its X server ends) goes to no process
// that got that id since. The program starts with every signal at its
// default and none blocked, whatever the launcher's parent ignored or
// blocked (both outlive an exec).

// From now on a stop signal is kept for the program (and passed on once it
// runs) instead of ending the launcher: called before anything is started
// that the launcher must stop at its end.
void LaunchStart_Listen();

// The stop signal that came before the program started, or 0.
int LaunchStart_Stopped();

// Starts the program of the data folder `data` (its real path `shown`)
// with the set-up's lock `lock` (-1 for none) and waits for its end, on
// the launcher's X server `server` when not nullptr. The program's status,
// or -1 with the line to say (after "run: ") when it could not start.
int LaunchStart_Run(int data, const std::string& shown, int lock, const LaunchXvfb* server, std::string* refusal);
