// The pointer's show counter and busy pauses.
#include "core/ui/sys_util.h"

#include "core/base_sys.h"
#include "platform/win.h"

int32_t gSysCursorCount = 0;

// A platform that stopped answering with a moving counter must not hang us.
static const int kSysCursorStepsMost = 64;

int SysCursorCount_Reset() {
    gSysCursorCount = 0;
    return 1;
}

int SysMouseCursor_Show() {
    for (int step = 0; gSysCursorCount < 0 && step < kSysCursorStepsMost; step++) gSysCursorCount = ShowCursor(TRUE);
    return 1;
}

int SysMouseCursor_Hide() {
    for (int step = 0; gSysCursorCount >= 0 && step < kSysCursorStepsMost; step++)
        gSysCursorCount = ShowCursor(FALSE);
    return 1;
}

int SysWait_Tick(DWORD ms) {
    if (ms == 0) return 0;
    DWORD start, now;
    BaseGetTick_Count(&start);
    // One millisecond at a time, so that the wait neither burns the
    // processor nor stands still on a virtual clock.
    do {
        Sleep(1);
        BaseGetTick_Count(&now);
    } while ((DWORD)(now - start) < ms);
    return 1;
}
