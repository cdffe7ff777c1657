// Ctrl+C (SIGINT), a hang-up (SIGHUP) and a kill's TERM close the main
// window as its own close does: once, whatever the number of signals, and
// only once no box waits for its answer; the handler leaves errno as the
// interrupted code had it, even when its wake-up cannot be written.
#include <errno.h>
#include <poll.h>
#include <signal.h>

#include <cstring>

#include "platform/headless/script.h"
#include "platform/win.h"
#include "tests/platform/stop_signal_saved.h"
#include "tests/platform/window_test_log.h"

namespace {

class StopSignal : public HeadlessTest {
protected:
    void TearDown() override {
        PlatModalHook_Set(nullptr);
        HeadlessTest::TearDown();
    }
    HWND Owned_Make(HWND owner) {
        return CreateWindowExA(0, "TestWindow", "owned", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, owner, nullptr,
                               nullptr, nullptr);
    }
    StopSignalSaved signals_;
};

// Dispatches all that waits, as the message loop does.
void Queue_Run() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

bool gBoxOpen = false;
int gClosesInBox = 0;

void Box_SignalThenAnswer(HWND) {
    raise(SIGINT);
    PlatHeadless_PressKey(VK_RETURN);
}

}  // namespace

TEST_F(StopSignal, EachClosesTheMainWindowOnceAsItsCloseDoes) {
    for (int signal : kStopSignals) {
        SCOPED_TRACE(strsignal(signal));
        gTestLog.clear();
        // Before the main window shows, the close waits for it.
        ASSERT_EQ(raise(signal), 0);
        Queue_Run();
        HWND main = Popup_Make(0, 0, 200, 100);
        HWND owned = Owned_Make(main);
        ASSERT_EQ(raise(signal), 0);
        Queue_Run();
        EXPECT_EQ(TestLog_Count(main, WM_CLOSE), 1);
        EXPECT_EQ(TestLog_Count(owned, WM_CLOSE), 0);
        EXPECT_FALSE(IsWindow(main));  // the default close destroys it
        Queue_Run();
        EXPECT_EQ(TestLog_Count(nullptr, WM_CLOSE), 1);
    }
}

TEST_F(StopSignal, ABoxWaitingForItsAnswerHoldsTheCloseUntilItIsAnswered) {
    HWND main = Popup_Make(0, 0, 400, 300);
    gBoxOpen = false;
    gClosesInBox = 0;
    gTestHook = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        gClosesInBox += gBoxOpen && msg == WM_CLOSE;
        return false;
    };
    PlatModalHook_Set(Box_SignalThenAnswer);
    gBoxOpen = true;
    EXPECT_EQ(MessageBoxA(main, "abc", "[提示]", MB_OK), IDOK);
    gBoxOpen = false;
    EXPECT_EQ(gClosesInBox, 0);
    ASSERT_TRUE(IsWindow(main));
    Queue_Run();
    EXPECT_EQ(TestLog_Count(main, WM_CLOSE), 1);
    EXPECT_FALSE(IsWindow(main));
}

// The pipe that wakes a waiting loop takes 64 KiB; past that the handler's
// write fails, and the code the signal interrupted still finds its errno.
TEST_F(StopSignal, TheHandlerKeepsErrnoAndTheWakeUpIsEmptiedOnceTaken) {
    int changed = 0;
    for (int i = 0; i < 70000 && changed == 0; i++) {
        errno = ERANGE;
        raise(SIGTERM);
        changed = errno != ERANGE ? i + 1 : 0;
    }
    EXPECT_EQ(changed, 0) << "errno changed at signal " << changed;
    EXPECT_TRUE(PlatStopSignal_Taken());
    EXPECT_FALSE(PlatStopSignal_Taken());
    struct pollfd look = {PlatStopSignal_Fd(), POLLIN, 0};
    EXPECT_EQ(poll(&look, 1, 0), 0);  // a waiting loop sleeps again
}

// A program started to outlive its terminal (nohup) keeps its hang-up
// ignored; Ctrl+C is taken even when the start ignored it (a script's
// program in the background).
TEST_F(StopSignal, AnIgnoredHangUpStaysIgnoredAnIgnoredInterruptIsTaken) {
    signal(SIGHUP, SIG_IGN);
    signal(SIGINT, SIG_IGN);
    PlatStopSignal_Listen();
    struct sigaction hangUp, interrupt;
    sigaction(SIGHUP, nullptr, &hangUp);
    sigaction(SIGINT, nullptr, &interrupt);
    EXPECT_EQ(hangUp.sa_handler, SIG_IGN);
    EXPECT_NE(interrupt.sa_handler, SIG_IGN);
    EXPECT_NE(interrupt.sa_handler, SIG_DFL);
}
