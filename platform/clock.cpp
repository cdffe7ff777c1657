// The clock comes from the backend, so that under the headless backend a
// test owns time exactly (ticks and the date alike).
#include <time.h>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win_file.h"

DWORD GetTickCount() { return PlatBackend_Get()->tickCount(); }

void GetLocalTime(SYSTEMTIME* time) {
    if (time != nullptr) PlatBackend_Get()->localTime(time);
}

// Universal time of the backend's local time, through the host's time zone.
void GetSystemTime(SYSTEMTIME* time) {
    if (time == nullptr) return;
    SYSTEMTIME local;
    FILETIME localFile, utcFile;
    PlatBackend_Get()->localTime(&local);
    *time = local;
    if (SystemTimeToFileTime(&local, &localFile) && LocalFileTimeToFileTime(&localFile, &utcFile))
        FileTimeToSystemTime(&utcFile, time);
}

// Under the headless backend nothing else moves the virtual clock, so a
// pause moves it on itself; a real backend gives the time to the host.
void Sleep(DWORD ms) {
    if (PlatBackend_Get() == PlatHeadless_Backend()) {
        PlatHeadless_Advance(ms);
        return;
    }
    timespec pause = {(time_t)(ms / 1000), (long)(ms % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0) {
    }
}
