// The stop signals, taken as a close of the main window. The handler may
// run on any thread of the process (the sound's, the display library's),
// so it wakes the main thread through a pipe the wait for input watches,
// and keeps errno for whatever call it interrupted.
#include "platform/stop_signal.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

static int gStopPipe[2] = {-1, -1};
static volatile sig_atomic_t gStopAsked = 0;

static void StopSignal_Catch(int) {
    int saved = errno;
    gStopAsked = 1;
    const char byte = 1;
    // A full pipe is already readable: a byte it cannot take is not missed.
    ssize_t written = write(gStopPipe[1], &byte, 1);
    (void)written;
    errno = saved;
}

void PlatStopSignal_Listen() {
    if (gStopPipe[0] < 0 && pipe2(gStopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action = {};
    action.sa_handler = StopSignal_Catch;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int signal : signals) {
        // A start that was asked to outlive its terminal (nohup) keeps its
        // hang-up ignored. SIGINT is taken even when ignored: a script that
        // starts the program in the background passes Ctrl+C on to it.
        struct sigaction was;
        if (signal == SIGHUP && sigaction(signal, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

bool PlatStopSignal_Taken() {
    if (!gStopAsked) return false;
    // Cleared before the pipe is emptied: a signal in between is taken
    // again at the next call rather than left in the pipe unmarked.
    gStopAsked = 0;
    char bytes[512];
    while (read(gStopPipe[0], bytes, sizeof bytes) > 0) {
    }
    return true;
}

int PlatStopSignal_Fd() { return gStopPipe[0]; }
