// Two displays of the progress of a long operation on the main window's
// thread. The progress row: small bars at the bottom right of the main
// window filled from left to right, wiped when the work ends. The progress
// meter: a value from 0 to a scale that sends WM_COMMAND 801 to a window
// each time it changes.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

enum {
    PROGRESS_NOTIFY = 801,
    PROGRESS_BARS_FEWEST = 2,
    PROGRESS_BARS_MOST = 50,
};

extern uint32_t gProgressRowTotal;  // the count at which the row is full
extern uint32_t gProgressRowBars;   // 2 to 50
extern uint32_t gProgressTotal;     // the meter's total; 0: the meter is off
extern uint32_t gProgressCount;     // the last count given to the meter
// The meter's full value; 0 at start (a meter with scale 0 stays at 0 and
// never reports).
extern uint32_t gProgressScale;
extern uint32_t gProgressPercent;  // the meter's value, 0 to the scale

// Stores total and bars; 0 when bars is outside 2 to 50 (still stored),
// else the row is wiped and 1.
int ProgressRow_Init(HDC dc, uint32_t total, uint32_t bars);
// Fills the first count x bars / total bars; 0 for a total of 0 or a count
// above it. Empty bars are not drawn: counts are given in rising order.
int ProgressRow_Draw(HDC dc, uint32_t count);
// The page's background back over the row; 0 when the bars stored are
// outside 2 to 50.
int ProgressRow_Clear(HDC dc);
// The meter's total, with count and value back to 0. 1.
int ProgressTotal_Set(uint32_t total);
// The meter at count: value = scale x count / total, rounded half up on the
// tenth; a new value is stored and WM_COMMAND 801 sent to wnd. 0 while the
// meter is off.
int ProgressTenth_Echo(HWND wnd, uint32_t count);
