// Window creation and destruction order, handles that die, classes, sizes
// and coordinates, focus.
#include <set>

#include "tests/platform/window_test_log.h"

class WindowLife : public HeadlessTest {};

TEST_F(WindowLife, MinMaxAndCreateArriveBeforeTheHandleReturns) {
    HWND seenInCreate = nullptr;
    RECT clientInCreate = {};
    void* paramInCreate = nullptr;
    gTestHook = [&](HWND wnd, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        // CreateWindowExA hasn't returned yet, so the handle can only be learnt from the hook. It
        // must match the one returned later.
        if (msg == WM_CREATE) {
            seenInCreate = wnd;
            // The client area already has its final size during WM_CREATE. A bare WS_POPUP has no
            // frame, so it is the full 300 by 200.
            GetClientRect(wnd, &clientInCreate);
            // The CREATESTRUCTA is only good during the message, so the test keeps the caller's
            // pointer from it and not the structure's address.
            paramInCreate = ((CREATESTRUCTA*)lParam)->lpCreateParams;
        }
        return false;
    };
    int param = 7;
    HWND wnd = CreateWindowExA(0, "TestWindow", "t", WS_POPUP, 10, 20, 300, 200, nullptr, nullptr, nullptr, &param);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(seenInCreate, wnd);
    EXPECT_EQ(clientInCreate.right, 300);
    EXPECT_EQ(clientInCreate.bottom, 200);
    EXPECT_EQ(paramInCreate, &param);
    std::vector<UINT> order = TestLog_Messages(wnd, {WM_GETMINMAXINFO, WM_CREATE});
    EXPECT_EQ(order, (std::vector<UINT>{WM_GETMINMAXINFO, WM_CREATE}));
}

TEST_F(WindowLife, WindowGoneDuringCreateGivesNoHandle) {
    struct Case {
        const char* what;
        bool destroy;  // else WM_CREATE answers -1
    };
    for (Case c : {Case{"destroyed in WM_CREATE", true}, Case{"WM_CREATE answers -1", false}}) {
        SCOPED_TRACE(c.what);
        gTestLog.clear();
        HWND inCreate = nullptr;
        gTestHook = [&](HWND wnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
            if (msg != WM_CREATE) return false;
            inCreate = wnd;
            // The window dies while its own WM_CREATE is still being handled. Creation must notice
            // this afterwards and not go on to show the window or return its handle.
            if (c.destroy) DestroyWindow(wnd);
            *result = c.destroy ? 0 : -1;
            // Returning true makes *result the answer to the message. An answer of -1 refuses the
            // window, which must then be destroyed with exactly one WM_DESTROY, as in the other
            // case.
            return true;
        };
        HWND wnd = CreateWindowExA(0, "TestWindow", "t", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                   nullptr, nullptr);
        EXPECT_EQ(wnd, nullptr);
        EXPECT_FALSE(IsWindow(inCreate));
        EXPECT_EQ(TestLog_Count(inCreate, WM_DESTROY), 1);
        EXPECT_EQ(PlatHeadless_Pump(), 0);  // nothing left behind for the dead window
    }
}

TEST_F(WindowLife, OwnedPopupsGoAfterTheOwnersDestroyHandler) {
    HWND owner = Popup_Make(0, 0, 200, 200);
    HWND child = CreateWindowExA(0, "TestWindow", "c", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, owner, nullptr,
                                 nullptr, nullptr);
    HWND first = CreateWindowExA(0, "TestWindow", "p", WS_POPUP | WS_CAPTION, 0, 0, 30, 30, owner, nullptr, nullptr,
                                 nullptr);
    HWND second = CreateWindowExA(0, "TestWindow", "p", WS_POPUP, 0, 0, 30, 30, owner, nullptr, nullptr, nullptr);
    HWND alone = Popup_Make(300, 0, 20, 20);
    // For a popup, GetParent gives the owner. The popup isn't a child and isn't confined to the
    // owner's client area.
    ASSERT_EQ(GetParent(first), owner);
    bool popupsAliveInHandler = false;
    gTestHook = [&](HWND wnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
        // Checked from inside the owner's WM_DESTROY, because after DestroyWindow returns the
        // popups are gone either way. A handler may therefore still use its popups.
        if (msg == WM_DESTROY && wnd == owner) popupsAliveInHandler = IsWindow(first) && IsWindow(second);
        return false;
    };
    gTestLog.clear();
    ASSERT_TRUE(DestroyWindow(owner));
    EXPECT_TRUE(popupsAliveInHandler);
    std::vector<HWND> destroyed;
    for (const LoggedMessage& m : gTestLog) {
        if (m.msg == WM_DESTROY) destroyed.push_back(m.wnd);
    }
    // The owner hears first, then its child, then the owned popups in the order they were made.
    // The window without an owner must not appear.
    EXPECT_EQ(destroyed, (std::vector<HWND>{owner, child, first, second}));
    EXPECT_FALSE(IsWindow(first) || IsWindow(second) || IsWindow(child));
    EXPECT_TRUE(IsWindow(alone));
}

TEST_F(WindowLife, TheOwnersHandlerMayCloseItsPopupsItself) {
    HWND owner = Popup_Make(0, 0, 200, 200);
    HWND popup = CreateWindowExA(0, "TestWindow", "p", WS_POPUP, 0, 0, 30, 30, owner, nullptr, nullptr, nullptr);
    gTestHook = [&](HWND wnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
        // The popup is already dead when the owner's destruction comes to its popups. It must be
        // passed over, so its WM_DESTROY count stays at 1.
        if (msg == WM_DESTROY && wnd == owner) DestroyWindow(popup);
        return false;
    };
    gTestLog.clear();
    DestroyWindow(owner);
    EXPECT_EQ(TestLog_Count(popup, WM_DESTROY), 1);
    EXPECT_FALSE(IsWindow(popup));
}

TEST_F(WindowLife, CallsOnADestroyedHandleAreHarmless) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    ASSERT_TRUE(DestroyWindow(wnd));
    gTestLog.clear();
    // Non-zero start values make a write visible: GetClientRect fails, yet right goes from 3 to 0,
    // so a caller that ignores the result gets an empty rectangle.
    RECT r = {1, 2, 3, 4};
    POINT p = {5, 6};
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(SendMessageA(wnd, WM_USER, 1, 2), 0);
    EXPECT_FALSE(PostMessageA(wnd, WM_USER, 1, 2));
    EXPECT_FALSE(DestroyWindow(wnd));
    EXPECT_FALSE(ShowWindow(wnd, SW_SHOW));
    EXPECT_FALSE(MoveWindow(wnd, 0, 0, 10, 10, TRUE));
    EXPECT_FALSE(GetClientRect(wnd, &r));
    EXPECT_EQ(r.right, 0);
    EXPECT_FALSE(ClientToScreen(wnd, &p));
    EXPECT_FALSE(InvalidateRect(wnd, nullptr, TRUE));
    EXPECT_FALSE(UpdateWindow(wnd));
    EXPECT_EQ(GetDC(wnd), nullptr);
    EXPECT_EQ(SetTimer(wnd, 1, 10, nullptr), 0u);
    EXPECT_EQ(SetFocus(wnd), nullptr);
    EXPECT_FALSE(SetWindowTextA(wnd, "x"));
    EXPECT_EQ(GetParent(wnd), nullptr);
    PAINTSTRUCT ps;
    EXPECT_EQ(BeginPaint(wnd, &ps), nullptr);
    // None of the calls above may reach the window procedure of the dead window, not even the
    // direct send.
    EXPECT_TRUE(gTestLog.empty());
    // Handle values are never given again.
    std::set<HWND> later;
    // Each window is destroyed before the next is made, which is when a freed handle would be most
    // likely to return. The set merges duplicates, so a size of 50 proves that all values differ.
    for (int i = 0; i < 50; ++i) {
        HWND w = Popup_Make(0, 0, 10, 10);
        later.insert(w);
        DestroyWindow(w);
    }
    EXPECT_EQ(later.count(wnd), 0u);
    EXPECT_EQ(later.size(), 50u);
}

TEST_F(WindowLife, DestroyingAChildAsksItsParentToRepaintThePlace) {
    HWND parent = Popup_Make(0, 0, 100, 100);
    HWND child = CreateWindowExA(0, "TestWindow", "c", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, parent, nullptr,
                                 nullptr, nullptr);
    // Clears the paints left from creation, so the update area found later comes only from the
    // child's removal.
    PlatHeadless_Pump();
    DestroyWindow(child);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(parent, &update, FALSE));
    // The area is the child's rectangle in the parent's client coordinates: 10 + 30 = 40 on the
    // right and 20 + 40 = 60 at the bottom.
    EXPECT_EQ(update.left, 10);
    EXPECT_EQ(update.top, 20);
    EXPECT_EQ(update.right, 40);
    EXPECT_EQ(update.bottom, 60);
}

class WindowClasses : public HeadlessTest {};

TEST_F(WindowClasses, NamesAreOnceAndWithoutLetterCase) {
    // "TestWindow" is already registered, and a name that differs only in letter case counts as
    // the same one.
    EXPECT_FALSE(TestClass_Register("TESTWINDOW"));
    EXPECT_NE(CreateWindowExA(0, "testwindow", "t", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "t", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr), nullptr);
    // A child needs a live parent.
    EXPECT_EQ(CreateWindowExA(0, "TestWindow", "t", WS_CHILD, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowClasses, BuiltinClassesOutliveTheReset) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TestLog_Proc;
    wc.lpszClassName = "TestBuiltinControl";
    ASSERT_NE(PlatBuiltinClass_Register(&wc), 0);
    // A program can't remove a built-in class through the normal call, and the creation after the
    // reset relies on that.
    EXPECT_FALSE(UnregisterClassA("TestBuiltinControl", nullptr));
    PlatHeadless_Reset();
    EXPECT_NE(CreateWindowExA(0, "TestBuiltinControl", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    // The reset does drop ordinary classes. Without this check, a reset that cleared no classes at
    // all would pass too.
    EXPECT_EQ(CreateWindowExA(0, "TestWindow", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr), nullptr);
}

class WindowPlaces : public HeadlessTest {};

TEST_F(WindowPlaces, ClientAreaAndScreenOrigin) {
    struct Case {
        const char* what;
        DWORD style;
        int x, y, width, height;
        int clientW, clientH;
        int originX, originY;  // screen position of client (0, 0)
    };
    // The numbers give a frame of 3 at the left, right and bottom and 23 at the top: 530 - 6 =
    // 524, 418 - 26 = 392, and the client origin is 135 + 3 = 138, 91 + 23 = 114. The tiny window
    // would come out negative (4 - 6, 10 - 26), so its client size stops at 0 while its origin is
    // still offset by 3 and 23.
    const Case cases[] = {
        {"undecorated popup", WS_POPUP, 112, 84, 800, 600, 800, 600, 112, 84},
        {"captioned popup", WS_POPUP | WS_CAPTION | WS_SYSMENU, 135, 91, 530, 418, 524, 392, 138, 114},
        {"caption on a tiny window", WS_POPUP | WS_CAPTION, 0, 0, 4, 10, 0, 0, 3, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND wnd = CreateWindowExA(0, "TestWindow", "t", c.style, c.x, c.y, c.width, c.height, nullptr, nullptr,
                                   nullptr, nullptr);
        RECT client, outer;
        ASSERT_TRUE(GetClientRect(wnd, &client));
        EXPECT_EQ(client.right, c.clientW);
        EXPECT_EQ(client.bottom, c.clientH);
        GetWindowRect(wnd, &outer);
        // The outer width stays as requested even where the frame doesn't fit, as with the window
        // 4 wide.
        EXPECT_EQ(outer.right - outer.left, c.width);
        POINT p = {0, 0};
        ClientToScreen(wnd, &p);
        EXPECT_EQ(p.x, c.originX);
        EXPECT_EQ(p.y, c.originY);
        ScreenToClient(wnd, &p);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
}

TEST_F(WindowPlaces, ChildCoordinatesAreTheParentsClient) {
    HWND parent = Popup_Make(100, 50, 300, 200, "TestWindow", WS_POPUP | WS_CAPTION);
    // For a child window the menu argument carries the control id, here 77, which GetDlgItem and
    // GetDlgCtrlID use below.
    HWND child = CreateWindowExA(0, "TestWindow", "c", WS_CHILD | WS_VISIBLE, 10, 20, 40, 30, parent, (void*)(intptr_t)77,
                                 nullptr, nullptr);
    POINT p = {1, 2};
    ClientToScreen(child, &p);
    // Adds up parent position, frame, child position and point: 114 across and, with the 23 at the
    // top, 95 down.
    EXPECT_EQ(p.x, 100 + 3 + 10 + 1);
    EXPECT_EQ(p.y, 50 + 23 + 20 + 2);
    EXPECT_EQ(GetDlgItem(parent, 77), child);
    EXPECT_EQ(GetDlgCtrlID(child), 77);
    EXPECT_EQ(GetParent(child), parent);
    ShowWindow(parent, SW_HIDE);
    // The child wasn't hidden itself. IsWindowVisible also asks the parents, so a hidden parent
    // makes it answer false.
    EXPECT_FALSE(IsWindowVisible(child));
}

TEST_F(WindowPlaces, DefaultPlaceOfAPopupIsEmptyUntilMoved) {
    // CW_USEDEFAULT must not be taken as a literal size. A popup gets an empty rectangle and has
    // no usable area until MoveWindow gives it one.
    HWND wnd = CreateWindowExA(0, "TestWindow", "t", WS_POPUP | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    RECT r;
    GetClientRect(wnd, &r);
    EXPECT_EQ(r.right, 0);
    gTestLog.clear();
    MoveWindow(wnd, 112, 84, 800, 600, TRUE);
    GetWindowRect(wnd, &r);
    EXPECT_EQ(r.left, 112);
    EXPECT_EQ(r.bottom, 684);
    // Both position and size change, and the move must be reported before the size.
    EXPECT_EQ(TestLog_Messages(wnd, {WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    EXPECT_TRUE(GetUpdateRect(wnd, &r, FALSE));
    // The update area is the whole client area. It is 800 wide, the same as the window, so
    // WS_SYSMENU without WS_CAPTION adds no frame.
    EXPECT_EQ(r.right, 800);
}

TEST_F(WindowPlaces, TitleReachesTheHostInUtf8) {
    HWND wnd = Popup_Make(0, 0, 10, 10, "TestWindow", WS_POPUP | WS_CAPTION);
    SetWindowTextA(wnd, "学习成绩");
    char text[32];
    // Four characters of two bytes each, without the closing zero. The literal must therefore be
    // compiled in a double-byte code page: as UTF-8 it would be 12 bytes and this count would
    // fail.
    EXPECT_EQ(GetWindowTextA(wnd, text, sizeof text), 8);
    EXPECT_STREQ(text, "学习成绩");
    std::string host;
    bool shown = false;
    ASSERT_TRUE(PlatHeadless_HostWindow(wnd, &shown, &host, nullptr));
    EXPECT_TRUE(shown);
    // The host sees the same four characters as three bytes each, while GetWindowTextA still
    // returns the program's own encoding.
    EXPECT_EQ(host, "\xE5\xAD\xA6\xE4\xB9\xA0\xE6\x88\x90\xE7\xBB\xA9");
}

class WindowFocus : public HeadlessTest {};

TEST_F(WindowFocus, ShowingTakesTheFocusAndClosingGivesItBack) {
    HWND main = Popup_Make(0, 0, 100, 100);
    EXPECT_EQ(GetFocus(), main);
    EXPECT_EQ(GetActiveWindow(), main);
    HWND popup = CreateWindowExA(0, "TestWindow", "p", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30, main, nullptr, nullptr,
                                 nullptr);
    EXPECT_EQ(GetFocus(), popup);
    EXPECT_GE(TestLog_Count(main, WM_KILLFOCUS), 1);
    // Drops the focus messages from creation, so the single WM_SETFOCUS counted below can only
    // come from closing the popup.
    gTestLog.clear();
    DestroyWindow(popup);
    EXPECT_EQ(GetFocus(), main);
    EXPECT_EQ(TestLog_Count(main, WM_SETFOCUS), 1);
}

// A popup that had the keyboard hands it to its owner when it is destroyed
// or hidden, and the host is asked to give its keyboard there too (a bare
// X display gives it to nobody otherwise): a box of a popup goes back to
// that popup, the popup then to the main window.
TEST_F(WindowFocus, APopupThatGoesGivesTheKeyboardToItsOwnerAndTheHost) {
    const struct {
        const char* name;
        bool hide;
    } cases[] = {{"destroyed", false}, {"hidden", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND main = Popup_Make(0, 0, 100, 100);
        HWND popup = CreateWindowExA(0, "TestWindow", "p", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30, main, nullptr,
                                     nullptr, nullptr);
        // Ownership forms a chain: box belongs to popup and popup to main. Each must hand the
        // focus one link up, not straight to main.
        HWND box = CreateWindowExA(0, "TestWindow", "b", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, popup, nullptr,
                                   nullptr, nullptr);
        EXPECT_EQ(PlatHeadless_HostFocus(), box);
        // Innermost first. If popup were destroyed before box, it would take box with it and the
        // first step couldn't be seen.
        const std::pair<HWND, HWND> steps[] = {{box, popup}, {popup, main}};
        for (const auto& [gone, next] : steps) {
            if (c.hide) ShowWindow(gone, SW_HIDE);
            else DestroyWindow(gone);
            EXPECT_EQ(GetFocus(), next);
            EXPECT_EQ(GetActiveWindow(), next);
            // The host's keyboard is checked apart from GetFocus, because the two are separate
            // states and can disagree.
            EXPECT_EQ(PlatHeadless_HostFocus(), next);
        }
        // In the hidden case popup and box still exist. Destroying main takes them along, so the
        // next case starts without leftovers.
        DestroyWindow(main);
    }
}

TEST_F(WindowFocus, ADisabledWindowLosesTheFocus) {
    HWND main = Popup_Make(0, 0, 100, 100);
    HWND child = CreateWindowExA(0, "TestWindow", "c", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main, nullptr, nullptr,
                                 nullptr);
    SetFocus(child);
    EXPECT_EQ(GetFocus(), child);
    // The focus is on the child, but it is the parent that gets disabled. A child can't keep the
    // keyboard inside a disabled window, so the focus goes to nobody.
    EXPECT_FALSE(EnableWindow(main, FALSE));  // was enabled
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_TRUE(EnableWindow(main, TRUE));  // was disabled
}

// The frame's minimise button: the host minimises the window, which stays
// visible to the program and keeps its surface.
TEST_F(WindowFocus, MinimisingAsksTheHostAndKeepsTheWindowVisible) {
    HWND main = Popup_Make(0, 0, 100, 100);
    ShowWindow(main, SW_SHOW);
    EXPECT_FALSE(PlatHeadless_Minimized(main));
    // ShowWindow returns whether the window was visible before the call, not whether minimising
    // worked. The host's state is asked separately.
    EXPECT_TRUE(ShowWindow(main, SW_MINIMIZE));  // was visible
    EXPECT_TRUE(PlatHeadless_Minimized(main));
    EXPECT_TRUE(IsWindowVisible(main));
}
