// Services of higher subsystems, installed at their start-up.
#include "library/hooks_lib.h"

// Passes two requests, for a user setting and for the selection file's path, to functions
// installed at run time. Until one is installed, or after a null, a default gives an empty answer.
static int HookLoonConfig_None(const char* key, char* value) {
    value[0] = 0;
    return 0;
}

static const char* HookWaveDragFile_None() { return ""; }

static HookLoonConfigReadFunc gHookLoonConfigRead = HookLoonConfig_None;
static HookWaveDragFileFunc gHookWaveDragFile = HookWaveDragFile_None;

void HookLoonConfigRead_Set(HookLoonConfigReadFunc func) {
    gHookLoonConfigRead = func != nullptr ? func : HookLoonConfig_None;
}

int HookLoonConfig_Read(const char* key, char* value) {
    value[0] = 0;
    return gHookLoonConfigRead(key, value);
}

void HookWaveDragFile_Set(HookWaveDragFileFunc func) {
    gHookWaveDragFile = func != nullptr ? func : HookWaveDragFile_None;
}

const char* HookWaveDragFile_Take() {
    const char* path = gHookWaveDragFile();
    // A null from an installed function becomes "", so callers may test the first character
    // directly.
    return path != nullptr ? path : "";
}
