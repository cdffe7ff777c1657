// qiv_launch: the learner's set-up and the program's start, which
// scripts/run.sh runs after its build.
//
//   qiv_launch BUILD              the data folder found, checked and brought
//                                 up to date from the build tree BUILD, then
//                                 the program started there
//                                 (QIV_RUN_SETUP_ONLY=1 stops before the start)
//   qiv_launch --copy BUILD DEST  a fresh program folder at DEST, as the build
//                                 made it, pristine demo (the real-window
//                                 tests' folder)
//
// Every refusal is one line on standard error beginning "run: " and a
// status of 1. Those of the walk, the folder's dots and its entries come
// before anything is written in the data folder; the set-up's lock
// (.run.lock) is made after them, and only the old folder's take, the
// refresh's writes and the start of the program and its X server can be
// refused once it is there. What the set-up says besides goes to standard
// output in lines of the same kind.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/launch/launch_build.h"
#include "app/launch/launch_data.h"
#include "app/launch/launch_entry.h"
#include "app/launch/launch_fresh.h"
#include "app/launch/launch_lock.h"
#include "app/launch/launch_narrow.h"
#include "app/launch/launch_old.h"
#include "app/launch/launch_quote.h"
#include "app/launch/launch_refresh.h"
#include "app/launch/launch_scan.h"
#include "app/launch/launch_shown.h"
#include "app/launch/launch_start.h"
#include "app/launch/launch_walk.h"
#include "app/launch/launch_xvfb.h"

static int Launch_Refuse(const std::string& line) {
    std::fprintf(stderr, "run: %s\n", line.c_str());
    return 1;
}

static void Launch_Say(const std::string& line) {
    std::printf("run: %s\n", line.c_str());
    std::fflush(stdout);
}

// The data folder may be written by the user (the walk checked it is the
// user's alone).
static bool Launch_Writable(const LaunchWalk& walk, std::string* refusal) {
    struct stat st;
    if (faccessat(walk.dir, ".", W_OK, AT_EACCESS) == 0) return true;
    const std::string mode = fstat(walk.dir, &st) == 0 ? LaunchEntry_Mode(st) : "?";
    *refusal = "your folder " + LaunchQuote_Name(walk.real) + " cannot be written (mode " + mode +
               "): chmod u+w it, or set XDG_DATA_HOME to another folder";
    return false;
}

// The set-up of the data folder held open by `walk`, checked, in which the
// program does not run yet: the folder made the user's alone and every
// file another open file holds made anew, before anything in it is
// trusted; then the old folder's files taken and the folder brought up to
// date from the build, the program's files kept only where the kernel
// found none but the set-up's own descriptor on them.
static bool Launch_Setup(const LaunchBuild& build, const LaunchWalk& walk, std::string* refusal) {
    std::vector<std::string> said;
    LaunchFree free;
    const bool whole = LaunchNarrow_Whole(walk.dir);
    bool done = LaunchRefresh_Records(walk.dir, walk.real, refusal) &&
                LaunchNarrow_Run(walk.dir, walk.real, build.own, whole, Launch_Say, &free, &said, refusal);
    for (const std::string& line : said) Launch_Say(line);
    said.clear();
    done = done && LaunchOld_Take(build, walk.dir, walk.dev, walk.ino, walk.real, &said, refusal);
    for (const std::string& line : said) Launch_Say(line);
    done = done && LaunchRefresh_Run(build, walk.dir, walk.real, free, refusal);
    LaunchFree_Close(&free);
    if (!done || (whole && !LaunchNarrow_Mark(walk.dir, walk.real, refusal))) return false;
    const std::string shown = LaunchShown_Said(walk.real);
    if (!shown.empty()) Launch_Say(shown);
    return true;
}

// The program started on the launcher's own X server, which ends with it.
static int Launch_Invisible(const LaunchWalk& walk, int lock) {
    std::string refusal;
    LaunchXvfb server;
    LaunchStart_Listen();
    if (!LaunchXvfb_Start(walk.dir, walk.real, &server, &refusal)) {
        if (lock >= 0) close(lock);
        return refusal.empty() ? 128 + LaunchStart_Stopped() : Launch_Refuse(refusal);
    }
    if (LaunchStart_Stopped() != 0) {
        LaunchXvfb_Stop(walk.dir, server);
        return 128 + LaunchStart_Stopped();
    }
    Launch_Say("no display found; the program runs invisibly on an X server of its own (display :" +
               std::to_string(server.number) + ", 1024x768)");
    Launch_Say("press Ctrl+C here to stop it");
    int status = LaunchStart_Run(walk.dir, walk.real, lock, &server, &refusal);
    LaunchXvfb_Stop(walk.dir, server);
    return status < 0 ? Launch_Refuse(refusal) : status;
}

static int Launch_Run(const char* buildPath) {
    std::string refusal, path, said;
    LaunchBuild build;
    LaunchWalk walk;
    if (!LaunchBuild_Open(buildPath, &build, &refusal)) return Launch_Refuse(refusal);
    if (!LaunchData_Path(&path, &said, &refusal)) return Launch_Refuse(refusal);
    if (!said.empty()) Launch_Say(said);
    if (!LaunchWalk_Take(path.c_str(), &walk, &refusal)) return Launch_Refuse(refusal);
    if (fchdir(walk.dir) != 0)
        return Launch_Refuse("could not enter your folder " + LaunchQuote_Name(walk.real) + " (" +
                             std::strerror(errno) + ")");
    int lock = -1;
    pid_t running = 0;
    // Every entry is checked before the set-up's lock is made: only the
    // user may change the folder (the walk saw to it), so nothing another
    // user does meanwhile can make what was checked wrong.
    if (!Launch_Writable(walk, &refusal) || !LaunchLock_Dots(walk.dir, walk.real, &refusal) ||
        !LaunchScan_Check(walk.dir, walk.real, &refusal) ||
        !LaunchLock_Take(walk.dir, walk.real, &lock, &running, Launch_Say, &refusal) ||
        (running == 0 && !Launch_Setup(build, walk, &refusal)))
        return Launch_Refuse(refusal);
    const char* setupOnly = std::getenv("QIV_RUN_SETUP_ONLY");
    if (setupOnly != nullptr && std::strcmp(setupOnly, "1") == 0) return 0;
    const char* display = std::getenv("DISPLAY");
    const bool shown = display != nullptr && display[0] != 0;
    if (running != 0 && !shown) {
        Launch_Say("the program already runs in " + LaunchQuote_Name(walk.real) + " (process " +
                   std::to_string(running) + "), with no display here: nothing is started");
        return 0;
    }
    // With a display, a program already running is started again: its
    // refusal raises the running window.
    if (!shown) return Launch_Invisible(walk, lock);
    LaunchStart_Listen();
    int status = LaunchStart_Run(walk.dir, walk.real, lock, nullptr, &refusal);
    return status < 0 ? Launch_Refuse(refusal) : status;
}

int main(int argc, char** argv) {
    // A parent that ignores SIGCHLD passes that on across the exec: the
    // program's status would be lost to the kernel's own reap, and with it
    // the wait that keeps a stop signal from a reused id.
    signal(SIGCHLD, SIG_DFL);
    if (argc == 2 && argv[1][0] != '-') return Launch_Run(argv[1]);
    if (argc == 4 && std::strcmp(argv[1], "--copy") == 0) {
        std::string refusal;
        return LaunchFresh_Make(argv[2], argv[3], &refusal) ? 0 : Launch_Refuse(refusal);
    }
    return Launch_Refuse("usage: qiv_launch BUILD, or qiv_launch --copy BUILD DEST");
}
