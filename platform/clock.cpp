// The clock comes from the backend, so that under the headless backend a
// test owns time exactly (ticks and the date alike).
#include "platform/backend.h"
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
