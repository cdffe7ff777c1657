// The editor windows' shared button table and its press, move, release,
// cursor and enabling rules.
#include "frame/win_push.h"

#include "frame/host_start.h"
#include "core/ui/draw_rect.h"
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "library/play_voice.h"
#include "platform/win.h"

// WinPush_Down marks an entry as held in both gWinPushDown and its Up flag; WinPush_Move and
// WinPushUp_Take undo both together. The two must agree, and at most one entry is held.
WinPush gWinPush[WIN_PUSH_MAX];
int32_t gWinPushDown = -1;

static bool WinPushEntry_Holds(int entry, int x, int y) {
    const InclusiveRect& r = gWinPush[entry].Rect;
    return DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y) != 0;
}

// Also serves as the test for a held entry, because -1 is out of range.
static bool WinPushEntry_Valid(int entry) { return entry >= 0 && entry < WIN_PUSH_MAX; }

int WinPush_Init() {
    for (WinPush& push : gWinPush) {
        push = WinPush{};
        push.Enabled = push.Up = push.On = 1;
    }
    gWinPushDown = -1;
    return 1;
}

int WinPush_Down(HDC dc, int used, int x, int y, WinPushPaintFunc paint) {
    gWinPushDown = -1;
    // Stops at the table's end even if `used` is larger. Where entries overlap, the lowest index
    // wins.
    for (int i = 0; i < used && i < WIN_PUSH_MAX; i++) {
        if (gWinPush[i].Enabled == 0 || !WinPushEntry_Holds(i, x, y)) continue;
        gWinPushDown = i;
        // Set before painting, since the painter receives only the index and reads the look from
        // the record.
        gWinPush[i].Up = 0;
        paint(dc, i);
        PlayBack_Voice("IDW_BUDN");
        return 1;
    }
    return 0;
}

int WinPush_Move(HDC dc, int x, int y, WinPushPaintFunc paint) {
    gQivMousePos.x = x;
    gQivMousePos.y = y;
    int down = gWinPushDown;
    if (!WinPushEntry_Valid(down) || WinPushEntry_Holds(down, x, y)) return 0;
    gWinPushDown = -1;
    gWinPush[down].Up = 1;
    paint(dc, down);
    return 1;
}

int WinPushUp_Take() {
    int down = gWinPushDown;
    if (!WinPushEntry_Valid(down)) return -1;
    gWinPushDown = -1;
    gWinPush[down].Up = 1;
    PlayBack_Voice("IDW_BUUP");
    return down;
}

int WinPush_Up(HDC dc, WinPushPaintFunc paint) {
    int entry = WinPushUp_Take();
    if (entry >= 0) paint(dc, entry);
    return entry;
}

int WinPushCursor_Set(unsigned partMask) {
    for (int i = 0; i < WIN_PUSH_MAX; i++) {
        // A mask of 5, for example, tests entries 0 and 2 only.
        if ((partMask & (1u << i)) == 0 || gWinPush[i].Enabled == 0) continue;
        if (!WinPushEntry_Holds(i, gQivMousePos.x, gQivMousePos.y)) continue;
        SetCursor(gHostHandCursor);
        return 1;
    }
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    return 0;
}

int WinPushEnable_Set(HDC dc, int entry, int enabled, WinPushPaintFunc paint) {
    if (!WinPushEntry_Valid(entry)) return FuncFail_Flag(0, "WinPushEnable_Set");
    // Reduced to 0 or 1 before the comparison: a 7 becomes 1, equals a stored 1 and causes no
    // redraw.
    enabled = enabled != 0 ? 1 : 0;
    if (gWinPush[entry].Enabled == enabled) return 0;
    gWinPush[entry].Enabled = enabled;
    paint(dc, entry);
    return 1;
}
