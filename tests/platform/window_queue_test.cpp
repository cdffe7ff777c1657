// The message queue: its order, synchronous and re-entrant sends, WM_QUIT,
// and timers on the virtual clock (also inside a nested loop).
#include "tests/platform/window_test_log.h"

class WindowQueue : public HeadlessTest {};

// Goes in as host input, not as a posted WM_KEYDOWN, so the tests also cover the step that turns
// input into a message. Fields other than kind and vk stay zero.
static void Key_Queue(int vk) {
    PlatInput in = {};
    in.kind = PLAT_IN_KEY_DOWN;
    in.vk = vk;
    PlatHeadless_Input(in);
}

// Takes and dispatches messages until the queue is empty, noting their ids.
static std::vector<UINT> Queue_Drain() {
    std::vector<UINT> ids;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ids.push_back(msg.message);
        // Dispatching is what lets the loop end: a WM_PAINT comes back from each peek until its
        // window is valid, and removing it doesn't validate anything.
        DispatchMessageA(&msg);
    }
    return ids;
}

TEST_F(WindowQueue, PostedThenInputThenPaintThenTimer) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    SetTimer(wnd, 1, 10, nullptr);
    // This only moves the clock. The timer is now due but waits for a peek. The steps run in the
    // reverse of the expected order (timer, paint, key, post), so plain arrival order can't pass
    // the test.
    PlatHeadless_Advance(10);
    InvalidateRect(wnd, nullptr, FALSE);
    Key_Queue('Q');
    PostMessageA(wnd, WM_USER, 0, 0);
    PostMessageA(wnd, WM_USER + 1, 0, 0);
    EXPECT_EQ(Queue_Drain(), (std::vector<UINT>{WM_USER, WM_USER + 1, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
}

TEST_F(WindowQueue, AMessagePostedWhileInputWaitsStillComesFirst) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    Key_Queue('A');
    Key_Queue('B');
    gTestHook = [&](HWND w, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        // 'B' is already waiting when the handler of 'A' posts WM_USER, yet the posted message is
        // taken first. The hook returns false so that the message goes on to its normal handling.
        if (msg == WM_KEYDOWN && wParam == 'A') PostMessageA(w, WM_USER, 0, 0);
        return false;
    };
    Queue_Drain();
    EXPECT_EQ(TestLog_Messages(wnd, {WM_KEYDOWN, WM_USER}), (std::vector<UINT>{WM_KEYDOWN, WM_USER, WM_KEYDOWN}));
}

TEST_F(WindowQueue, PaintStaysUntilTheWindowIsValid) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    InvalidateRect(wnd, nullptr, FALSE);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(msg.message, (UINT)WM_PAINT);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));  // not dispatched: still invalid
    EXPECT_EQ(msg.message, (UINT)WM_PAINT);
    DispatchMessageA(&msg);  // the default procedure paints and validates
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowQueue, SendIsSynchronousAndReentrant) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    std::vector<int> trace;
    gTestHook = [&](HWND w, UINT msg, WPARAM wParam, LPARAM, LRESULT* result) {
        if (msg != WM_USER) return false;
        // Each level notes its number on the way in and the negative on the way out, so a nested
        // send shows as 1, 2, 3, -3, -2, -1. A send that was merely queued would break that
        // nesting.
        trace.push_back((int)wParam);
        *result = wParam < 3 ? SendMessageA(w, WM_USER, wParam + 1, 0) + 1 : 100;
        trace.push_back(-(int)wParam);
        return true;
    };
    // The innermost call (3) answers 100, level 2 adds one to make 101, and level 1 returns 102.
    EXPECT_EQ(SendMessageA(wnd, WM_USER, 1, 0), 102);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, -3, -2, -1}));
    EXPECT_FALSE(PeekMessageA(nullptr, nullptr, 0, 0, PM_NOREMOVE));  // nothing went through the queue
}

TEST_F(WindowQueue, QuitComesAfterThePostedMessages) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    PostMessageA(wnd, WM_USER, 0, 0);
    PostQuitMessage(3);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, (UINT)WM_USER);
    // GetMessageA returns zero for WM_QUIT, which ends a normal message loop, but still fills msg.
    // The exit code given to PostQuitMessage arrives in wParam.
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
}

TEST_F(WindowQueue, FiltersLeaveOtherMessagesQueued) {
    HWND a = Popup_Make(0, 0, 10, 10);
    HWND b = Popup_Make(20, 0, 10, 10);
    PostMessageA(a, WM_USER, 0, 0);
    PostMessageA(b, WM_USER + 5, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_USER + 5);
    // The range would have matched the message of b, which is already removed. The one for a is
    // WM_USER itself, just below the range, so it must stay for the unfiltered peek.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER + 1, WM_USER + 9, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
}

class WindowTimers : public HeadlessTest {
protected:
    // Ticks at which each timer's WM_TIMER reached the window.
    std::vector<std::pair<UINT_PTR, DWORD>> Fired(HWND wnd) {
        std::vector<std::pair<UINT_PTR, DWORD>> out;
        for (const LoggedMessage& m : gTestLog) {
            // For WM_TIMER, wParam holds the timer id. A timer with its own procedure leaves no
            // entry here, because its message doesn't reach the window.
            if (m.wnd == wnd && m.msg == WM_TIMER) out.push_back({(UINT_PTR)m.wParam, m.tick});
        }
        return out;
    }
};

TEST_F(WindowTimers, FireAtTheirDueTimesInOrder) {
    HWND wnd = Popup_Make(0, 0, 10, 10);
    SetTimer(wnd, 20, 20, nullptr);
    SetTimer(wnd, 30, 30, nullptr);
    PlatHeadless_Run(60);
    // The clock starts at 1000 and each id equals its period, so the list can be worked out by
    // hand. Both timers are due at 1060, which Run(60) still includes, and 20 comes first.
    std::vector<std::pair<UINT_PTR, DWORD>> expected = {{20, 1020}, {30, 1030}, {20, 1040}, {20, 1060}, {30, 1060}};
    EXPECT_EQ(Fired(wnd), expected);
    EXPECT_EQ(PlatHeadless_Tick(), 1060u);
    KillTimer(wnd, 20);
    gTestLog.clear();
    PlatHeadless_Run(40);
    // Timer 30 last fired at 1060, so 1090 is its only turn up to 1100.
    EXPECT_EQ(Fired(wnd), (std::vector<std::pair<UINT_PTR, DWORD>>{{30, 1090}}));
}

TEST_F(WindowTimers, AtMostOnePendingWhateverTheDelay) {
    HWND wnd = Popup_Make(0, 0, 10, 10);
    SetTimer(wnd, 1, 20, nullptr);
    // 500 ticks hold 25 periods of 20, but missed turns don't pile up: the pump delivers one
    // message.
    PlatHeadless_Advance(500);
    PlatHeadless_Pump();
    EXPECT_EQ(TestLog_Count(wnd, WM_TIMER), 1);
    // The next turn counts from when the message was taken.
    PlatHeadless_Run(19);
    EXPECT_EQ(TestLog_Count(wnd, WM_TIMER), 1);
    // The message was taken at 1500, so the next is due at 1520. The run of 19 stops one tick
    // short.
    PlatHeadless_Run(1);
    EXPECT_EQ(TestLog_Count(wnd, WM_TIMER), 2);
}

TEST_F(WindowTimers, RunThroughTheWrapOfTheTickCount) {
    HWND wnd = Popup_Make(0, 0, 10, 10);
    // The count wraps 16 ticks from here, so a period of 20 falls due at 4 and then at 0x18 (24).
    // Comparing due time and clock as plain numbers would make the timer look overdue at once.
    PlatHeadless_SetTick(0xFFFFFFF0u);
    SetTimer(wnd, 1, 20, nullptr);
    PlatHeadless_Run(40);
    std::vector<std::pair<UINT_PTR, DWORD>> expected = {{1, 0x4u}, {1, 0x18u}};
    EXPECT_EQ(Fired(wnd), expected);
}

TEST_F(WindowTimers, ANestedPeekLoopStillGetsTimers) {
    HWND wnd = Popup_Make(0, 0, 10, 10);
    SetTimer(wnd, 20, 20, nullptr);
    int nested = 0;
    gTestHook = [&](HWND w, UINT msg, WPARAM, LPARAM, LRESULT*) {
        // Counting starts only once the WM_USER handler has set nested to 1, so a final 4 means
        // three timer messages.
        if (msg == WM_TIMER && nested > 0) ++nested;
        if (msg != WM_USER) return false;
        // The handler waits in a loop of its own, as a modal box would.
        nested = 1;
        // The step limit ends the wait after 500 ticks if no timer arrives, so a failure doesn't
        // hang the test.
        for (int step = 0; step < 100 && nested < 4; ++step) {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
            // Time moves only here while the handler waits. Steps of 5 land exactly on 1020, 1040
            // and 1060.
            PlatHeadless_Advance(5);
        }
        return true;
    };
    PostMessageA(wnd, WM_USER, 0, 0);
    PlatHeadless_Pump();
    EXPECT_EQ(nested, 4);  // three WM_TIMER inside the handler, each on time
    std::vector<std::pair<UINT_PTR, DWORD>> expected = {{20, 1020}, {20, 1040}, {20, 1060}};
    EXPECT_EQ(Fired(wnd), expected);
}

TEST_F(WindowTimers, AGetMessageLoopLetsVirtualTimeRun) {
    HWND wnd = Popup_Make(0, 0, 10, 10);
    SetTimer(wnd, 20, 20, nullptr);
    gTestHook = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        // The log already includes the message being handled, so the fifth WM_TIMER itself posts
        // the quit: 1000 + 5 * 20 = 1100.
        if (msg == WM_TIMER && TestLog_Count(wnd, WM_TIMER) == 5) PostQuitMessage(0);
        return false;
    };
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(PlatHeadless_Tick(), 1100u);
}

static int gTimerProcCalls = 0;
static void Timer_Count(HWND, UINT msg, UINT_PTR, DWORD) { gTimerProcCalls += msg == WM_TIMER; }

TEST_F(WindowTimers, ATimerProcedureTakesThePlaceOfTheWindowProcedure) {
    HWND wnd = Popup_Make(0, 0, 10, 10);
    // The counter is a file-level static that outlives a test, so it is cleared before use.
    gTimerProcCalls = 0;
    SetTimer(wnd, 5, 10, Timer_Count);
    // With no window, the id passed in doesn't count. The call returns the id it chose, which must
    // not be zero because zero means failure.
    UINT_PTR loose = SetTimer(nullptr, 0, 10, Timer_Count);
    EXPECT_NE(loose, 0u);
    PlatHeadless_Run(10);
    // One call from each timer at tick 10, and none of them passes through the window's own
    // procedure.
    EXPECT_EQ(gTimerProcCalls, 2);
    EXPECT_EQ(TestLog_Count(wnd, WM_TIMER), 0);
}

TEST_F(WindowTimers, ADestroyedWindowsTimersStop) {
    HWND wnd = Popup_Make(0, 0, 10, 10);
    SetTimer(wnd, 1, 10, nullptr);
    DestroyWindow(wnd);
    // 100 ticks hold ten periods, enough for a surviving timer to show itself.
    EXPECT_EQ(PlatHeadless_Run(100), 0);
}
