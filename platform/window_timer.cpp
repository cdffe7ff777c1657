// Timers on the backend's clock: WM_TIMER is made when a due timer is
// asked for, so at most one is ever pending per timer.
#include <vector>

#include "platform/backend.h"
#include "platform/window_core.h"

struct PlatTimer {
    HWND wnd;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC proc;
    DWORD due;
    uint64_t serial;  // among timers due at once, the older fires first
};

// Shorter periods are raised to this, as the host system does.
static const UINT kTimerMinimum = 10;
// Ids of timers without a window, counted apart from the program's own.
static const UINT_PTR kThreadTimerFirst = 0x7F00;

static std::vector<PlatTimer> gPlatTimers;
static uint64_t gPlatTimerSerial = 0;
static UINT_PTR gPlatThreadTimerNext = kThreadTimerFirst;

DWORD PlatTick() { return PlatBackend_Get()->tickCount(); }

// Wrap-safe: the tick count runs round every 49.7 days.
static int32_t Tick_Until(DWORD due, DWORD now) { return (int32_t)(due - now); }

static PlatTimer* Timer_Find(HWND wnd, UINT_PTR id) {
    for (PlatTimer& t : gPlatTimers) {
        if (t.wnd == wnd && t.id == id) return &t;
    }
    return nullptr;
}

UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (wnd != nullptr && PlatWnd_Find(wnd) == nullptr) return 0;
    if (wnd == nullptr && Timer_Find(nullptr, id) == nullptr) id = gPlatThreadTimerNext++;
    elapse = elapse < kTimerMinimum ? kTimerMinimum : elapse;
    DWORD due = PlatTick() + elapse;
    PlatTimer* t = Timer_Find(wnd, id);
    if (t != nullptr) {
        t->elapse = elapse;
        t->proc = proc;
        t->due = due;
    } else {
        gPlatTimers.push_back(PlatTimer{wnd, id, elapse, proc, due, ++gPlatTimerSerial});
    }
    return id != 0 ? id : 1;
}

BOOL KillTimer(HWND wnd, UINT_PTR id) {
    for (auto it = gPlatTimers.begin(); it != gPlatTimers.end(); ++it) {
        if (it->wnd == wnd && it->id == id) {
            gPlatTimers.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

TIMERPROC PlatTimer_Proc(HWND wnd, UINT_PTR id) {
    PlatTimer* t = Timer_Find(wnd, id);
    return t != nullptr ? t->proc : nullptr;
}

bool PlatTimer_Take(MSG* msg, HWND filter, bool remove) {
    DWORD now = PlatTick();
    PlatTimer* pick = nullptr;
    for (PlatTimer& t : gPlatTimers) {
        if (Tick_Until(t.due, now) > 0 || (filter != nullptr && !PlatWnd_IsWithin(t.wnd, filter))) continue;
        if (pick == nullptr || Tick_Until(t.due, pick->due) < 0 || (t.due == pick->due && t.serial < pick->serial))
            pick = &t;
    }
    if (pick == nullptr) return false;
    *msg = MSG{pick->wnd, WM_TIMER, (WPARAM)pick->id, (LPARAM)pick->proc, now, PlatCursor_ScreenPos()};
    if (remove) pick->due = now + pick->elapse;
    return true;
}

bool PlatTimer_NextDue(DWORD* due) {
    if (gPlatTimers.empty()) return false;
    DWORD now = PlatTick();
    DWORD best = gPlatTimers[0].due;
    for (const PlatTimer& t : gPlatTimers) {
        if (Tick_Until(t.due, now) < Tick_Until(best, now)) best = t.due;
    }
    *due = best;
    return true;
}

DWORD PlatTimer_Wait() {
    DWORD due;
    if (!PlatTimer_NextDue(&due)) return 0xFFFFFFFFu;
    int32_t left = Tick_Until(due, PlatTick());
    return left > 0 ? (DWORD)left : 0;
}

void PlatTimer_WindowGone(HWND wnd) {
    for (auto it = gPlatTimers.begin(); it != gPlatTimers.end();) {
        it = it->wnd == wnd ? gPlatTimers.erase(it) : it + 1;
    }
}

void PlatTimer_Reset() {
    gPlatTimers.clear();
    gPlatThreadTimerNext = kThreadTimerFirst;
}
