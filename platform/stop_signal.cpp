// The host's signals as causes on one pipe. A handler may run on any thread
// of the process (the sound's, the display library's), so it wakes the main
// thread through the pipe the wait for input watches, and keeps errno for
// whatever call it interrupted. The mark of each cause, not the bytes, says
// what came: a full pipe loses a byte but never a cause.
#include "platform/stop_signal.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

static int gSignalPipe[2] = {-1, -1};
static volatile sig_atomic_t gSignalAsked[PLAT_SIGNAL_CAUSES] = {};

static void SignalPipe_Wake(char byte) {
    // A full pipe is already readable: a byte it cannot take is not missed.
    ssize_t written = write(gSignalPipe[1], &byte, 1);
    (void)written;
}

bool PlatSignalPipe_Make() { return gSignalPipe[0] >= 0 || pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) == 0; }

void PlatSignalCause_Post(int cause) {
    int saved = errno;
    gSignalAsked[cause] = 1;
    SignalPipe_Wake((char)('0' + cause));
    errno = saved;
}

bool PlatSignalCause_Take(int cause) {
    if (!gSignalAsked[cause]) return false;
    // Cleared before the pipe is emptied, and the pipe woken again after it
    // for any cause marked by then: a signal in between is never left marked
    // in an empty pipe.
    gSignalAsked[cause] = 0;
    char bytes[512];
    while (read(gSignalPipe[0], bytes, sizeof bytes) > 0) {
    }
    for (int other = 0; other < PLAT_SIGNAL_CAUSES; other++) {
        if (gSignalAsked[other]) SignalPipe_Wake((char)('0' + other));
    }
    return true;
}

static void StopSignal_Catch(int) { PlatSignalCause_Post(PLAT_SIGNAL_STOP); }

void PlatStopSignal_Listen() {
    if (!PlatSignalPipe_Make()) return;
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

bool PlatStopSignal_Taken() { return PlatSignalCause_Take(PLAT_SIGNAL_STOP); }

int PlatStopSignal_Fd() { return gSignalPipe[0]; }
