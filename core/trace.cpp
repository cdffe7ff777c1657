// Developer trace lines, drawn straight onto the screen.
#include "core/trace.h"

#include <cstdio>
#include <cstring>

#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "platform/win.h"

static TraceTextSeen gTraceTextSeen = nullptr;

void TraceTextSeen_Set(TraceTextSeen seen) { gTraceTextSeen = seen; }

int TraceText_Show(int y, int n, const char* text) {
    if (!DogsDevMode_Test()) return 0;
    char copy[101];
    snprintf(copy, sizeof copy, "%s", text);
    for (char* p = copy; *p; p++)
        if ((unsigned char)*p < 32) *p = ' ';
    char line[140];
    snprintf(line, sizeof line, "n=%d  str=%s  ", n, copy);
    // A colour that changes with the clock tells repeated lines apart.
    DWORD t = 0;
    BaseGetTick_Count(&t);
    HDC dc = GetDC(nullptr);
    SetTextColor(dc, RGB(t % 191, (t / 10) % 191, (t / 100) % 191));
    TextOutA(dc, 10, y, line, (int)strlen(line));
    ReleaseDC(nullptr, dc);
    if (gTraceTextSeen != nullptr) gTraceTextSeen(y, line);
    return 1;
}

uint32_t gTraceStartTick = 0;

int TraceTime_Show(int y, int n, const char* label) { return 1; }
