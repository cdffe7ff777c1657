/*
 * Hands out the chosen backend, headless while none is set, and bounds the time the process takes
 * to end.
 */
#include "platform/backend.h"

#include <unistd.h>

#include <thread>

static PlatBackend* gPlatBackend = nullptr;

PlatBackend* PlatBackend_Get() {
    if (gPlatBackend == nullptr) gPlatBackend = PlatHeadless_Backend();
    return gPlatBackend;
}

void PlatBackend_Set(PlatBackend* backend) { gPlatBackend = backend; }

void PlatExit_Bound(int code, DWORD ms) {
    PlatBackend_Get()->soundStop();
    // Detached, so the caller can go on shutting down while the delay runs.
    std::thread([code, ms] {
        usleep((useconds_t)ms * 1000);
        _exit(code);
    }).detach();
}
