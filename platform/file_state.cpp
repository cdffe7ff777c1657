// The state of a file by name (file_state.h).
#include "platform/file_state.h"

#include <fcntl.h>
#include <time.h>

#include "platform/file_host.h"

BOOL PlatFileState_Take(const char* path, PlatFileState* state) {
    *state = PlatFileState{};
    // The coarse clock is the one the kernel stamps file times with.
    struct timespec now;
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    FileTally_Path(path);
    std::string host;
    FileFacts facts;
    if (!FileHost_Path(path, &host)) return FALSE;
    if (!FileFacts_Take(AT_FDCWD, host.c_str(), &facts)) return FileError_FromErrno();
    state->attributes = FileFacts_Attributes(facts);
    state->size = facts.size;
    state->lastWrite = facts.lastWrite;
    state->change = facts.change;
    state->volume = (uint64_t)facts.dev;
    state->index = (uint64_t)facts.ino;
    state->looked = FileTime_FromUnix(now);
    return TRUE;
}
