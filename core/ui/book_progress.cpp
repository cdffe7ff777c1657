// The progress meter's value on the developer trace line.
#include "core/ui/book_progress.h"

#include <cstdio>

#include "core/ui/progress.h"
#include "core/trace.h"

static const int kBookProgressTraceY = 360;

int BookProgressPercent_Show(HWND wnd, HDC dc, int commandId) {
    if (commandId != PROGRESS_NOTIFY) return 1;
    char text[24];
    snprintf(text, sizeof text, "%u％", (unsigned)gProgressPercent);
    TraceText_Show(kBookProgressTraceY, (int)gProgressCount, text);
    return 1;
}
