// A window procedure that logs every message it gets, with a per-test hook
// that may answer a message instead of the default procedure, and a
// fixture that starts each test on a fresh headless layer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"

struct LoggedMessage {
    HWND wnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    DWORD tick;
};

// Answers a message (true, with *result) or leaves it to the default procedure.
typedef std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> MessageHook;

inline std::vector<LoggedMessage> gTestLog;
inline MessageHook gTestHook;

inline LRESULT TestLog_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    gTestLog.push_back(LoggedMessage{wnd, msg, wParam, lParam, PlatHeadless_Tick()});
    LRESULT result = 0;
    if (gTestHook && gTestHook(wnd, msg, wParam, lParam, &result)) return result;
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

inline bool TestClass_Register(const char* name, UINT style = CS_HREDRAW | CS_VREDRAW, HBRUSH background = nullptr) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = TestLog_Proc;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClassExA(&wc) != 0;
}

// The messages of the log (of one window when wnd is not null), only those
// listed when a list is given.
inline std::vector<UINT> TestLog_Messages(HWND wnd = nullptr, std::initializer_list<UINT> only = {}) {
    std::vector<UINT> out;
    for (const LoggedMessage& m : gTestLog) {
        if (wnd != nullptr && m.wnd != wnd) continue;
        bool listed = only.size() == 0;
        for (UINT u : only) listed = listed || u == m.msg;
        if (listed) out.push_back(m.msg);
    }
    return out;
}

inline int TestLog_Count(HWND wnd, UINT msg) {
    int n = 0;
    for (const LoggedMessage& m : gTestLog) n += (wnd == nullptr || m.wnd == wnd) && m.msg == msg;
    return n;
}

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        gTestLog.clear();
        gTestHook = nullptr;
        ASSERT_TRUE(TestClass_Register("TestWindow"));
        ASSERT_TRUE(TestClass_Register("DblWindow", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    }
    void TearDown() override {
        PlatHeadless_Reset();
        gTestLog.clear();
        gTestHook = nullptr;
    }
    // A shown popup of the test class, validated so no paint is pending.
    HWND Popup_Make(int x, int y, int width, int height, const char* cls = "TestWindow", DWORD style = WS_POPUP) {
        HWND wnd = CreateWindowExA(0, cls, "test", style | WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                                   nullptr, nullptr);
        ValidateRect(wnd, nullptr);
        return wnd;
    }
};
