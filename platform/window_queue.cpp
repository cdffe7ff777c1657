// The one message queue: posted messages, WM_QUIT, input, WM_PAINT and
// WM_TIMER in that order, taken by GetMessage and PeekMessage, dispatched
// by DispatchMessage.
#include <deque>

#include "platform/backend.h"
#include "platform/msg_serial.h"
#include "platform/stop_signal.h"
#include "platform/win_file.h"
#include "platform/window_core.h"

static std::deque<MSG> gPlatPosted;
static bool gPlatQuit = false;
static int gPlatQuitCode = 0;
// A stop signal was taken in this run: it stays so.
static bool gPlatStopAsked = false;
// A stop signal arrived that no close has served yet.
static bool gPlatStopPending = false;
// Modal loops running (nested boxes).
static int gPlatModalDepth = 0;

static bool Range_Has(UINT msg, UINT first, UINT last) {
    return (first == 0 && last == 0) || (msg >= first && msg <= last);
}

bool PlatMsg_Match(const MSG& msg, HWND filter, UINT first, UINT last) {
    if (filter != nullptr && !PlatWnd_IsWithin(msg.hwnd, filter)) return false;
    return Range_Has(msg.message, first, last);
}

MSG PlatMsg_Make(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{wnd, message, wParam, lParam, PlatTick(), PlatCursor_ScreenPos()};
}

BOOL PostMessageA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (wnd != nullptr && PlatWnd_Find(wnd) == nullptr) return FALSE;
    gPlatPosted.push_back(PlatMsg_Make(wnd, msg, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    gPlatQuit = true;
    gPlatQuitCode = exitCode;
}

static bool Posted_Take(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    for (auto it = gPlatPosted.begin(); it != gPlatPosted.end(); ++it) {
        if (!PlatMsg_Match(*it, filter, first, last)) continue;
        *msg = *it;
        if (remove) gPlatPosted.erase(it);
        return true;
    }
    return false;
}

// The program's main window: the first shown top-level window without an
// owner (null before it shows and once it is going).
static PlatWindow* Main_Find() {
    for (HWND wnd : PlatWnd_TopOrder()) {
        PlatWindow* w = PlatWnd_Find(wnd);
        if (w != nullptr && w->visible && !w->destroying && w->owner == nullptr) return w;
    }
    return nullptr;
}

// Another start of the program asked for this one's window: the main
// window comes up, and the start that asked is told, to show its refusal
// above it; with no window to raise it is told so, and waits for this
// process's end.
static void Raise_Serve() {
    if (!PlatRaise_Taken()) return;
    PlatWindow* w = Main_Find();
    if (w == nullptr || w->native == 0) {
        PlatRaise_Windowless();
        return;
    }
    PlatBackend_Get()->windowRaise(w->native);
    PlatRaise_Done();
}

// Takes a stop signal that waits; true when one was taken now.
static bool Stop_Take() {
    if (!PlatStopSignal_Taken()) return false;
    gPlatStopAsked = true;
    gPlatStopPending = true;
    return true;
}

bool PlatStop_Asked() {
    Stop_Take();
    return gPlatStopAsked;
}

void PlatModalLoop_Enter() { gPlatModalDepth++; }

void PlatModalLoop_Leave() {
    if (gPlatModalDepth > 0) gPlatModalDepth--;
}

// A stop signal closes the main window as its own close does (the program
// then ends in order). While a modal loop runs, the signal wakes it (an
// empty message) and the loop answers its window, with the answer that
// changes nothing; the close waits until no loop runs, as the code that
// opened the window goes on once it is answered and must find the program
// still there.
static void Stop_Serve() {
    if (Stop_Take() && gPlatModalDepth > 0) gPlatPosted.push_back(PlatMsg_Make(nullptr, WM_NULL, 0, 0));
    if (!gPlatStopPending || gPlatModalDepth > 0) return;
    PlatWindow* w = Main_Find();
    if (w == nullptr) return;
    gPlatStopPending = false;
    gPlatPosted.push_back(PlatMsg_Make(w->handle, WM_CLOSE, 0, 0));
}

static bool Queue_Take(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    Raise_Serve();
    Stop_Serve();
    if (Posted_Take(msg, filter, first, last, remove)) return true;
    if (gPlatQuit && Range_Has(WM_QUIT, first, last)) {
        *msg = PlatMsg_Make(nullptr, WM_QUIT, gPlatQuitCode, 0);
        if (remove) gPlatQuit = false;
        return true;
    }
    if (PlatInput_Take(msg, filter, first, last, remove)) return true;
    if (Range_Has(WM_PAINT, first, last)) {
        HWND wnd = PlatPaint_Next(filter);
        if (wnd != nullptr) {
            // WM_PAINT stays until the window is valid again.
            *msg = PlatMsg_Make(wnd, WM_PAINT, 0, 0);
            return true;
        }
    }
    return Range_Has(WM_TIMER, first, last) && PlatTimer_Take(msg, filter, remove);
}

BOOL PeekMessageA(MSG* msg, HWND wnd, UINT first, UINT last, UINT remove) {
    MSG taken;
    if (!Queue_Take(&taken, wnd, first, last, (remove & PM_REMOVE) != 0)) return FALSE;
    if (msg != nullptr) *msg = taken;
    return TRUE;
}

BOOL GetMessageA(MSG* msg, HWND wnd, UINT first, UINT last) {
    MSG taken;
    while (!Queue_Take(&taken, wnd, first, last, true)) PlatBackend_Get()->inputWait(PlatTimer_Wait());
    if (msg != nullptr) *msg = taken;
    return taken.message != WM_QUIT;
}

static LRESULT Message_Deliver(const MSG* msg) {
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // A timer with its own procedure calls it instead of the window's.
        TIMERPROC proc = PlatTimer_Proc(msg->hwnd, (UINT_PTR)msg->wParam);
        if (proc != nullptr && proc == (TIMERPROC)msg->lParam) proc(msg->hwnd, WM_TIMER, (UINT_PTR)msg->wParam, msg->time);
        return 0;
    }
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr) return 0;
    PlatMsgSerial_Enter(msg->message == WM_TIMER);
    LRESULT result = Message_Deliver(msg);
    PlatMsgSerial_Leave();
    return result;
}

void PlatQueue_WindowGone(HWND wnd) {
    for (auto it = gPlatPosted.begin(); it != gPlatPosted.end();) {
        it = it->hwnd == wnd ? gPlatPosted.erase(it) : it + 1;
    }
}

void PlatQueue_Reset() {
    gPlatPosted.clear();
    gPlatQuit = false;
    gPlatQuitCode = 0;
    gPlatStopAsked = false;
    gPlatStopPending = false;
    gPlatModalDepth = 0;
}
