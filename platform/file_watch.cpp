// The watcher of the file calls that change the disk (file_watch.h).
#include "platform/file_watch.h"

#include <cerrno>

#include "platform/file_host.h"

static PlatFileWatch gFileWatch = {nullptr, nullptr};
// Inside the watcher: its own file calls are not told again.
static int gFileWatchDepth = 0;

void PlatFileWatch_Set(PlatFileWatch watch) { gFileWatch = watch; }

bool PlatFileWatch_Refuse(int error) {
    errno = error;
    return FileError_FromErrno();
}

bool PlatFileWatch_On() { return gFileWatch.before != nullptr && gFileWatchDepth == 0; }

bool PlatFileWatch_Before(const PlatFileChange& change) {
    if (gFileWatch.before == nullptr || gFileWatchDepth > 0) return true;
    gFileWatchDepth++;
    bool ok = gFileWatch.before(&change);
    gFileWatchDepth--;
    return ok;
}

void PlatFileWatch_After(const PlatFileChange& change, bool ok) {
    if (gFileWatch.after == nullptr || gFileWatchDepth > 0) return;
    gFileWatchDepth++;
    gFileWatch.after(&change, ok);
    gFileWatchDepth--;
}
