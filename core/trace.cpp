// Developer trace lines, drawn straight onto the screen.
#include "core/trace.h"

#include <cstdio>
#include <cstring>

#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/ui/dupe_chin.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/rand.h"
#include "platform/win.h"

// Gives developers four kinds of output: lines on the screen, elapsed times, a note file and a
// pausing box. Lines go to the device context of the whole screen, then to the one listener held
// here, if it is set. TraceTime_Show builds its text and passes it to TraceText_Show, and depends
// on gTraceStartTick having been set before the timed work. Each route has its own condition:
// developer mode for lines, a marker file for notes, a machine flag for the box.
static TraceTextSeen gTraceTextSeen = nullptr;

void TraceTextSeen_Set(TraceTextSeen seen) { gTraceTextSeen = seen; }

int TraceText_Show(int y, int n, const char* text) {
    if (!DogsDevMode_Test()) return 0;
    char copy[101];
    snprintf(copy, sizeof copy, "%s", text);
    for (char* p = copy; *p; p++)
        if ((unsigned char)*p < 32) *p = ' ';
    char line[140];
    // The longest number and 100 bytes of text come to 121 bytes, so the line fits with its zero
    // byte.
    snprintf(line, sizeof line, "n=%d  str=%s  ", n, copy);
    // A colour that changes with the clock tells repeated lines apart.
    DWORD t = 0;
    BaseGetTick_Count(&t);
    HDC dc = GetDC(nullptr);
    // Each part stays within 0 to 190. Red runs through its range in 191 ms, green in about 1.9 s
    // and blue in about 19 s.
    SetTextColor(dc, RGB(t % 191, (t / 10) % 191, (t / 100) % 191));
    TextOutA(dc, 10, y, line, (int)strlen(line));
    ReleaseDC(nullptr, dc);
    if (gTraceTextSeen != nullptr) gTraceTextSeen(y, line);
    return 1;
}

uint32_t gTraceStartTick = 0;

int TraceTime_Show(int y, int n, const char* label) {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    // The 32-bit unsigned difference stays right when the tick count wraps: from 4294967290 to 10
    // gives 16.
    unsigned long elapsed = (unsigned long)(uint32_t)(now - gTraceStartTick);
    char line[200];
    if (elapsed < 1000)
        snprintf(line, sizeof line, "%s  用时：%lu毫秒", label, elapsed);
    else
        snprintf(line, sizeof line, "%s  用时：%lu'%02u\"", label, elapsed / 60000, (unsigned)(elapsed / 1000 % 60));
    // TraceText_Show cuts this joined line to 100 bytes, so a long label can push out the time.
    // Its result is dropped, hence 1 even outside developer mode.
    TraceText_Show(y, n, line);
    return 1;
}

// A colour component 0 to 254.
static int TraceColour_Part() { return RandNext_Value() % 255; }

int TraceColour_Show(int y, unsigned long n, const char* text) {
    if (!DogsDevMode_Test()) return 1;
    char copy[101];
    snprintf(copy, sizeof copy, "%s", text);
    for (char* p = copy; *p; p++)
        if ((unsigned char)*p < 32) *p = ' ';
    char line[140];
    snprintf(line, sizeof line, "n=%lu  str=%s  ", n, copy);
    // Three values are taken from the shared generator, so a trace line moves on the sequence
    // other callers see.
    int red = TraceColour_Part(), green = TraceColour_Part(), blue = TraceColour_Part();
    HDC dc = GetDC(nullptr);
    // The bar leaves a margin around the text and must come first, or it would cover it.
    DrawFourSolid_Bar(dc, 49, y - 1, 50 + DupeChinText_Width(dc, line, 15), y + 16, RGB(255, 255, 255));
    DupeChin15Text_Out(dc, 50, y, line, RGB(red, green, blue));
    ReleaseDC(nullptr, dc);
    if (gTraceTextSeen != nullptr) gTraceTextSeen(y, line);
    return 1;
}

int TraceNote_Write(int n, const char* text) {
    char mark[DOGS_DEV_PATH_SIZE], path[MAX_PATH];
    // Without the marker the note is not wanted: no failure.
    if (!DogsDevSetting_Take(TRACE_NOTE_MARK, mark) || !BaseFile_Exist(mark)) return 0;
    LinkCurr_Dir(path, "Temp", TRACE_NOTE_NAME);
    char note[160];
    snprintf(note, sizeof note, "n=%d  str=\"%.100s\"\r\n\r\n", n, text);
    // An empty path counts as a failure and nothing is saved; the viewer opens only after a
    // successful save.
    int ok = path[0] != 0 && FileText_Save(path, note, (DWORD)strlen(note));
    if (ok) BaseTextOut_NOTEPAD(path);
    return FuncFail_Flag(ok, "TraceNote_Write");
}

int TracePause_Show(const char* text) {
    int flag = 0;
    DogsDevMachineOne_Test(&flag);
    if (!flag) return 0;
    // The call returns only when the box is closed, so the calling code stands still until then.
    MessageBoxA(GetFocus(), text, "暂停！", MB_OK);
    return 1;
}
