// The failure reporter.
#include "core/func.h"

#include <cstdio>

#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/hooks.h"
#include "core/trace.h"

uint32_t gFuncFailCount = 0;

int FuncFail_Report(int ok, const char* name) {
    // Called at the end of nearly every operation: success costs nothing.
    if (ok) return 1;
    if (!DogsDevMode_Test()) return 0;
    uint32_t row = gFuncFailCount < 20 ? gFuncFailCount : 20;
    char message[200];
    snprintf(message, sizeof message, "总而言之 %s() 有点问题？！", name);
    TraceText_Show((int)(row * 20 + 80), (int)(gFuncFailCount + 1), message);
    // The first failure's name goes to the clipboard, for the bug report.
    if (gFuncFailCount == 0) BaseClipboardText_Put(HookMainWnd_Take(), name);
    gFuncFailCount++;
    return 1;
}

int FuncFail_Flag(int ok, const char* name) {
    FuncFail_Report(ok, name);
    return ok ? 1 : 0;
}
