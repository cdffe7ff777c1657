// The progress row and the progress meter.
#include "core/ui/progress.h"

#include "core/ui/base_draw.h"
#include "core/ui/hooks_ui.h"
#include "platform/win.h"

// Keeps the state of two independent progress displays. The row is set up by ProgressRow_Init,
// painted by ProgressRow_Draw and wiped by restoring the page background. The meter needs
// gProgressScale set directly and its total through ProgressTotal_Set; ProgressTenth_Echo then
// turns counts into a value and notifies a window when it changes.
uint32_t gProgressRowTotal = 0;
uint32_t gProgressRowBars = 0;
uint32_t gProgressTotal = 0;
uint32_t gProgressCount = 0;
uint32_t gProgressScale = 0;
uint32_t gProgressPercent = 0;

// Bar i of b covers x = 795 - 10 b + 10 i to 7 pixels further, so the row
// ends at x = 792 whatever its number of bars; the area wiped is one row
// taller than the bars.
static const int kProgressRowRight = 795;
static const int kProgressRowTop = 580;
static const int kProgressRowBottom = 592;
static const int kProgressAreaRight = 792;
static const int kProgressAreaBottom = 593;
static const COLORREF kProgressBarColour = RGB(0, 0, 128);

static int ProgressRowBars_Valid() {
    return gProgressRowBars >= PROGRESS_BARS_FEWEST && gProgressRowBars <= PROGRESS_BARS_MOST;
}

// With 30 bars the row starts at 795 - 300 = 495, and its last bar runs from 785 to 792.
static int ProgressRow_Left() { return kProgressRowRight - 10 * (int)gProgressRowBars; }

int ProgressRow_Init(HDC dc, uint32_t total, uint32_t bars) {
    gProgressRowTotal = total;
    gProgressRowBars = bars;
    // The values are stored before this test, so a bad bar count makes later draws and clears
    // answer 0 too.
    if (!ProgressRowBars_Valid()) return 0;
    return ProgressRow_Clear(dc);
}

int ProgressRow_Draw(HDC dc, uint32_t count) {
    if (gProgressRowTotal == 0 || count > gProgressRowTotal || !ProgressRowBars_Valid()) return 0;
    // The product is formed in 64 bits because it can exceed 32. Division rounds down: count 99 of
    // 200 with 30 bars fills 14, and the last bar appears only at the full total.
    uint32_t filled = (uint32_t)((uint64_t)count * gProgressRowBars / gProgressRowTotal);
    for (uint32_t i = 0; i < filled; i++) {
        int left = ProgressRow_Left() + 10 * (int)i;
        DrawFourSolid_Bar(dc, left, kProgressRowTop, left + 7, kProgressRowBottom, kProgressBarColour);
    }
    return 1;
}

int ProgressRow_Clear(HDC dc) {
    if (!ProgressRowBars_Valid()) return 0;
    HookCurrBack_Restore(dc, ProgressRow_Left(), kProgressRowTop, kProgressAreaRight, kProgressAreaBottom);
    return 1;
}

int ProgressTotal_Set(uint32_t total) {
    gProgressTotal = total;
    gProgressCount = 0;
    gProgressPercent = 0;
    return 1;
}

int ProgressTenth_Echo(HWND wnd, uint32_t count) {
    if (gProgressTotal == 0) return 0;
    gProgressCount = count;
    // Tenths are cut off before rounding: with scale 100, 1 of 8 gives 125 tenths and so 13, while
    // 1 of 3 gives 333 and so 33.
    uint64_t tenths = (uint64_t)gProgressScale * count * 10 / gProgressTotal;
    uint32_t value = (uint32_t)(tenths / 10 + (tenths % 10 >= 5 ? 1 : 0));
    if (value == gProgressPercent) return 1;
    // Stored before sending, because SendMessageA runs the window's handler before it returns and
    // the handler may read the value.
    gProgressPercent = value;
    SendMessageA(wnd, WM_COMMAND, PROGRESS_NOTIFY, 0);
    return 1;
}
