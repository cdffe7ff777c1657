// Input: characters from keys and typed text, double clicks, WM_SETCURSOR,
// where the mouse goes, disabled windows, key state and cursors.
#include "tests/platform/window_test_log.h"

class WindowInput : public HeadlessTest {
protected:
    // The WM_CHAR codes one window got, in order, out of the log all windows share. They count
    // from the last time the log was cleared, so a test that types twice clears it in between.
    std::vector<WPARAM> Chars(HWND wnd) {
        std::vector<WPARAM> out;
        for (const LoggedMessage& m : gTestLog) {
            if (m.wnd == wnd && m.msg == WM_CHAR) out.push_back(m.wParam);
        }
        return out;
    }
    // The mouse messages of a window as they came, WM_SETCURSOR included.
    std::vector<UINT> Mouse(HWND wnd) {
        return TestLog_Messages(wnd, {WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                      WM_RBUTTONDOWN, WM_RBUTTONUP});
    }
};

TEST_F(WindowInput, KeysGiveTheCharactersOfAUsKeyboard) {
    // One key press in each case, with at most one other key held around it. Ctrl with a letter
    // gives its place in the alphabet (A is 1, Z is 26), while Ctrl with a digit gives nothing.
    struct Case {
        int held;  // 0, VK_SHIFT or VK_CONTROL
        int vk;
        int expected;  // -1: no character
    };
    const Case cases[] = {
        {0, 'A', 'a'},           {VK_SHIFT, 'A', 'A'},        {VK_CONTROL, 'A', 1},      {VK_CONTROL, 'Z', 26},
        {0, '1', '1'},           {VK_SHIFT, '1', '!'},        {VK_SHIFT, '9', '('},      {0, VK_RETURN, 13},
        {0, VK_BACK, 8},         {0, VK_ESCAPE, 27},          {0, VK_TAB, 9},            {0, VK_SPACE, ' '},
        {0, VK_OEM_PERIOD, '.'}, {VK_SHIFT, VK_OEM_7, '"'},   {0, VK_OEM_MINUS, '-'},    {0, VK_NUMPAD0 + 7, '7'},
        {0, VK_F1, -1},          {0, VK_LEFT, -1},            {VK_CONTROL, '5', -1},     {VK_SHIFT, VK_SHIFT, -1},
    };
    HWND wnd = Popup_Make(0, 0, 100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << " vk " << c.vk);
        gTestLog.clear();
        if (c.held != 0) PlatHeadless_Key(c.held, true);
        PlatHeadless_PressKey(c.vk);
        // Let go before the next case, which would otherwise start with this key still held.
        if (c.held != 0) PlatHeadless_Key(c.held, false);
        std::vector<WPARAM> expected;
        // For -1 the expected list stays empty, so a character too many fails just as a missing
        // one does.
        if (c.expected >= 0) expected.push_back((WPARAM)c.expected);
        EXPECT_EQ(Chars(wnd), expected);
    }
}

// The character is made from the key's press, so it has to be handled before a release that is
// already on its way.
TEST_F(WindowInput, TheCharacterComesBetweenKeyDownAndKeyUp) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    PlatHeadless_PressKey('K');
    EXPECT_EQ(TestLog_Messages(wnd, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

// Caps Lock stays on after its own release, so the first Q is a capital; Shift then turns the
// second into a small one.
TEST_F(WindowInput, CapsLockTogglesTheCaseShiftUndoes) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    PlatHeadless_PressKey(VK_CAPITAL);
    PlatHeadless_PressKey('Q');
    PlatHeadless_Key(VK_SHIFT, true);
    PlatHeadless_PressKey('Q');
    PlatHeadless_Key(VK_SHIFT, false);
    EXPECT_EQ(Chars(wnd), (std::vector<WPARAM>{'Q', 'q'}));
}

// A window procedure gets one byte in each WM_CHAR, so 中 (D6 D0) takes two messages and the
// program joins them itself. Swapped or parted bytes would make another character.
TEST_F(WindowInput, ChineseTextArrivesAsTwoGbBytesLeadFirst) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    // "中a" then U+1F600, which GB2312 lacks and which is dropped.
    PlatHeadless_TypeText("\xE4\xB8\xAD" "a\xF0\x9F\x98\x80");
    EXPECT_EQ(Chars(wnd), (std::vector<WPARAM>{0xD6, 0xD0, 'a'}));
    gTestLog.clear();
    // The same path for text already in GBK: 文 is CE C4.
    PlatHeadless_TypeGbk("文!");
    EXPECT_EQ(Chars(wnd), (std::vector<WPARAM>{0xCE, 0xC4, '!'}));
}

// Both windows get the same input and differ only in their class. Where double clicks are asked
// for, WM_LBUTTONDBLCLK takes the place of the second WM_LBUTTONDOWN and is not sent besides it.
TEST_F(WindowInput, DoubleClicksOnlyForClassesThatAskForThem) {
    struct Case {
        const char* cls;
        std::vector<UINT> presses;
    };
    const Case cases[] = {
        {"DblWindow", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"TestWindow", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        HWND wnd = Popup_Make(0, 0, 100, 100, c.cls);
        gTestLog.clear();
        PlatHeadless_Click(wnd, 10, 10, true);
        EXPECT_EQ(TestLog_Messages(wnd, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), c.presses);
        // Two single clicks of the driver never make a double one.
        gTestLog.clear();
        PlatHeadless_Click(wnd, 10, 10);
        PlatHeadless_Click(wnd, 10, 10);
        EXPECT_EQ(TestLog_Count(wnd, WM_LBUTTONDBLCLK), 0);
        // Gone before the next case puts its window in the same place.
        DestroyWindow(wnd);
    }
}

// Both limits are inclusive: 500 ms and 2 pixels to either side still make a double click, 501 ms
// or 3 pixels do not. The clock stands still between a press and its release, so afterMs is the
// time from press to press.
TEST_F(WindowInput, TheSecondPressMustComeSoonAndClose) {
    struct Case {
        DWORD afterMs;
        int dx;
        bool twice;
    };
    const Case cases[] = {{0, 0, true}, {500, 2, true}, {501, 0, false}, {100, 3, false}, {100, -2, true}};
    HWND wnd = Popup_Make(0, 0, 100, 100, "DblWindow");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.afterMs << " ms, " << c.dx << " px");
        // More than the 500 ms limit, or this case's first press could pair with the last press of
        // the case before.
        PlatHeadless_Advance(1000);  // far from the case before
        PlatHeadless_MouseButton(wnd, 50, 50, 1, true);
        PlatHeadless_MouseButton(wnd, 50, 50, 1, false);
        PlatHeadless_Advance(c.afterMs);
        // Only the second press is looked at; what the first one logged goes.
        gTestLog.clear();
        PlatHeadless_MouseButton(wnd, 50 + c.dx, 50, 1, true);
        PlatHeadless_MouseButton(wnd, 50 + c.dx, 50, 1, false);
        EXPECT_EQ(TestLog_Count(wnd, WM_LBUTTONDBLCLK), c.twice ? 1 : 0);
    }
}

// The click brings its own move even though the mouse is already at 6, 7. That makes five mouse
// messages (three moves, a press and a release), each with a WM_SETCURSOR before it.
TEST_F(WindowInput, SetCursorComesBeforeEveryMouseMessage) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    gTestLog.clear();
    PlatHeadless_MouseMove(wnd, 5, 5);
    PlatHeadless_MouseMove(wnd, 6, 7);
    PlatHeadless_Click(wnd, 6, 7);
    EXPECT_EQ(Mouse(wnd), (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR,
                                             WM_MOUSEMOVE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_SETCURSOR, WM_LBUTTONUP}));
    // WM_SETCURSOR carries the window under the mouse in wParam, the hit-test code in the low word
    // of lParam and the message that caused it in the high word. The log was cleared just before
    // the first move, so entry 0 is that move's.
    const LoggedMessage& first = gTestLog[0];
    EXPECT_EQ(first.wParam, (WPARAM)wnd);
    EXPECT_EQ(LOWORD(first.lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(first.lParam), WM_MOUSEMOVE);
    // Nobody set a cursor, so the layer passed none to the host.
    EXPECT_EQ(PlatHeadless_CursorShape(), 0);
}

TEST_F(WindowInput, AChildGetsTheMouseInItsOwnCoordinatesAndItsParentAnswersTheCursor) {
    HWND parent = Popup_Make(0, 0, 200, 200, "TestWindow", WS_POPUP | WS_CAPTION);
    HWND child = CreateWindowExA(0, "TestWindow", "c", WS_CHILD | WS_VISIBLE, 50, 40, 30, 30, parent, nullptr,
                                 nullptr, nullptr);
    // What creating the two windows left waiting is handled here, before the log is cleared, so
    // that only the move is counted.
    PlatHeadless_Pump();
    gTestLog.clear();
    // The point is in the parent's client area. The child starts at 50, 40 there, so it sees 55 -
    // 50 = 5 and 47 - 40 = 7.
    PlatHeadless_MouseMove(parent, 55, 47);
    ASSERT_EQ(TestLog_Count(child, WM_MOUSEMOVE), 1);
    // Looks at the moves of all windows, so one that reached the parent with 55, 47 would fail
    // here too.
    for (const LoggedMessage& m : gTestLog) {
        if (m.msg == WM_MOUSEMOVE) {
            EXPECT_EQ(GET_X_LPARAM(m.lParam), 5);
            EXPECT_EQ(GET_Y_LPARAM(m.lParam), 7);
        }
    }
    EXPECT_EQ(TestLog_Messages(nullptr, {WM_SETCURSOR}).size(), 2u);  // the child's, then passed to the parent
    EXPECT_EQ(TestLog_Count(parent, WM_SETCURSOR), 1);
    POINT cursor;
    GetCursorPos(&cursor);
    // Screen coordinates: the parent stands at 0, 0 and its frame and caption put its client area
    // 3 to the right and 23 down.
    EXPECT_EQ(cursor.x, 3 + 55);
    EXPECT_EQ(cursor.y, 23 + 47);
}

// The mouse is over b, but a holds the capture and gets the move in its own coordinates: b starts
// at 200, so x is 200 + 10 = 210, outside a's width of 100. Under capture no WM_SETCURSOR is sent
// to either window.
TEST_F(WindowInput, TheCaptureTakesTheMouseAnywhere) {
    HWND a = Popup_Make(0, 0, 100, 100);
    HWND b = Popup_Make(200, 0, 100, 100);
    SetCapture(a);
    gTestLog.clear();
    PlatHeadless_MouseMove(b, 10, 10);
    EXPECT_EQ(TestLog_Count(b, WM_MOUSEMOVE), 0);
    ASSERT_EQ(TestLog_Count(a, WM_MOUSEMOVE), 1);
    EXPECT_EQ(GET_X_LPARAM(gTestLog.back().lParam), 210);
    EXPECT_EQ(TestLog_Count(nullptr, WM_SETCURSOR), 0);
    ReleaseCapture();
}

TEST_F(WindowInput, DisabledWindowsGetNoInput) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    HWND child = CreateWindowExA(0, "TestWindow", "c", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, wnd, nullptr, nullptr,
                                 nullptr);
    EnableWindow(child, FALSE);
    // 5, 5 lies inside the child's 20 by 20 pixels, so the disabled child is what the click hits.
    PlatHeadless_Click(wnd, 5, 5);
    EXPECT_EQ(Mouse(child).size(), 0u);
    EnableWindow(wnd, FALSE);
    // Whatever the first click gave the parent goes, as from here on no window may get any input.
    gTestLog.clear();
    PlatHeadless_Click(wnd, 50, 50);
    PlatHeadless_PressKey('A');
    PlatHeadless_TypeText("\xE4\xB8\xAD");
    // The host's close button counts as input too: a disabled window, such as the owner of an open
    // box, gets no WM_CLOSE and stays.
    PlatHeadless_CloseWindow(wnd);
    EXPECT_EQ(TestLog_Messages(nullptr, {WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_KEYDOWN, WM_CHAR, WM_CLOSE}),
              std::vector<UINT>{});
    EXPECT_TRUE(IsWindow(wnd));
}

// The states are read inside the hook, while each message is being handled; after the calls the
// keys and the button are up again and there would be nothing to see.
TEST_F(WindowInput, KeyStateFollowsTheInputTaken) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    std::vector<bool> shiftSeen, buttonSeen;
    WPARAM keysOfPress = 0;
    gTestHook = [&](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        // GetKeyState sets the high bit of its 16-bit result for a key that is down, which makes
        // it negative. The button checks below test the same bit with 0x8000.
        if (msg == WM_CHAR) shiftSeen.push_back(GetKeyState(VK_SHIFT) < 0);
        if (msg == WM_LBUTTONDOWN) {
            buttonSeen.push_back((GetKeyState(VK_LBUTTON) & 0x8000) != 0);
            keysOfPress = wParam;
        }
        if (msg == WM_LBUTTONUP) buttonSeen.push_back((GetKeyState(VK_LBUTTON) & 0x8000) != 0);
        // False lets the message go on to its usual handling; the hook only watches.
        return false;
    };
    PlatHeadless_Key(VK_SHIFT, true);
    PlatHeadless_PressKey('X');
    PlatHeadless_Click(wnd, 1, 1);
    PlatHeadless_Key(VK_SHIFT, false);
    PlatHeadless_PressKey('X');
    EXPECT_EQ(shiftSeen, (std::vector<bool>{true, false}));
    EXPECT_EQ(buttonSeen, (std::vector<bool>{true, false}));
    // A mouse message carries the held keys itself, so the click made with Shift down has both
    // flags in its wParam.
    EXPECT_EQ(keysOfPress, (WPARAM)(MK_LBUTTON | MK_SHIFT));
}

// Ctrl down, E down, E up and Ctrl up all delivered before the first is
// handled: each message sees Ctrl as it was at that message, the physical
// state is already all up, and the character is Ctrl+E's.
TEST_F(WindowInput, KeyStateIsThatOfTheMessageTheAsyncStateThatOfTheKeys) {
    Popup_Make(0, 0, 100, 100);
    struct Seen {
        UINT msg;
        WPARAM key;
        bool ctrl, ctrlNow;
        // Lets whole lists of records be compared at once, field by field.
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    gTestHook = [&](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR)
            seen.push_back(Seen{msg, wParam, GetKeyState(VK_CONTROL) < 0, GetAsyncKeyState(VK_CONTROL) < 0});
        return false;
    };
    const struct {
        int kind, vk;
    } keys[] = {{PLAT_IN_KEY_DOWN, VK_CONTROL}, {PLAT_IN_KEY_DOWN, 'E'}, {PLAT_IN_KEY_UP, 'E'}, {PLAT_IN_KEY_UP, VK_CONTROL}};
    // The four inputs only go into the queue here, and none is handled before the pump below. That
    // is how the physical keys get ahead of the messages.
    for (const auto& key : keys) {
        PlatInput in = {};
        in.kind = key.kind;
        in.vk = key.vk;
        PlatHeadless_Input(in);
    }
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);  // nothing handled yet
    PlatHeadless_Pump();
    // The last field is false throughout, even for Ctrl's own press, because by then the physical
    // key is up. The character is 'E' - 64 = 5, which needs Ctrl as it was at E's press.
    const std::vector<Seen> expected = {
        {WM_KEYDOWN, VK_CONTROL, true, false}, {WM_KEYDOWN, 'E', true, false}, {WM_CHAR, 5, true, false},
        {WM_KEYUP, 'E', true, false},          {WM_KEYUP, VK_CONTROL, false, false},
    };
    EXPECT_EQ(seen, expected);
}

// The key and Ctrl messages of a chord as each was handled, with Ctrl's state
// as of the message.
struct ChordSeen {
    UINT msg;
    WPARAM key;
    bool ctrl;
    bool operator==(const ChordSeen&) const = default;
};

// Puts one key event in the queue and handles nothing, so that a test can let several arrive
// together before it pumps. The other fields of the input stay zero.
static void Chord_Queue(int kind, int vk) {
    PlatInput in = {};
    in.kind = kind;
    in.vk = vk;
    PlatHeadless_Input(in);
}

// Each test gets one window to take the keys and a hook that records them. The hook holds the
// fixture's address and writes to its list, so it must not be called after the fixture is gone.
class WindowChord : public HeadlessTest {
protected:
    std::vector<ChordSeen> seen;
    void SetUp() override {
        HeadlessTest::SetUp();
        Popup_Make(0, 0, 100, 100);
        gTestHook = [this](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
            // WM_CHAR is left out: Ctrl+S gives one as well, and it would stand between the
            // presses and releases these tests compare.
            if (msg == WM_KEYUP || msg == WM_KEYDOWN) seen.push_back(ChordSeen{msg, wParam, GetKeyState(VK_CONTROL) < 0});
            return false;
        };
    }
};

// What both orders must give: S is released with Ctrl still held, and Ctrl's own release already
// sees it up.
const std::vector<ChordSeen> kChordSeen = {
    {WM_KEYDOWN, VK_CONTROL, true}, {WM_KEYDOWN, 'S', true}, {WM_KEYUP, 'S', true}, {WM_KEYUP, VK_CONTROL, false}};

// An input tool or a quick hand lets Ctrl go just before S: arriving
// together, S's release is still handled with Ctrl held, as in the other
// order.
TEST_F(WindowChord, AChordsKeyReleaseComesBeforeItsModifiersInEitherOrder) {
    for (bool ctrlFirst : {true, false}) {
        SCOPED_TRACE(ctrlFirst ? "Ctrl up first" : "S up first");
        seen.clear();
        Chord_Queue(PLAT_IN_KEY_DOWN, VK_CONTROL);
        Chord_Queue(PLAT_IN_KEY_DOWN, 'S');
        Chord_Queue(PLAT_IN_KEY_UP, ctrlFirst ? VK_CONTROL : 'S');
        Chord_Queue(PLAT_IN_KEY_UP, ctrlFirst ? 'S' : VK_CONTROL);
        PlatHeadless_Pump();
        EXPECT_EQ(seen, kChordSeen);
        // Changing the order must not lose a release: after the pump neither key counts as held.
        EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
        EXPECT_EQ(GetKeyState('S'), 0);
    }
}

// Ctrl's release waits up to 50 ms for the release of the key pressed under
// it; a key held longer gets its release without Ctrl, and a release that
// another key comes after is not waited for.
TEST_F(WindowChord, AModifiersReleaseWaitsFiftyMillisecondsForTheChordsKey) {
    // First round: S follows 12 ms after Ctrl, within the wait, so the two releases change places.
    Chord_Queue(PLAT_IN_KEY_DOWN, VK_CONTROL);
    Chord_Queue(PLAT_IN_KEY_DOWN, 'S');
    Chord_Queue(PLAT_IN_KEY_UP, VK_CONTROL);
    PlatHeadless_Pump();
    EXPECT_EQ(seen.size(), 2u);  // Ctrl's release waits
    PlatHeadless_Advance(12);
    Chord_Queue(PLAT_IN_KEY_UP, 'S');
    PlatHeadless_Pump();
    EXPECT_EQ(seen, kChordSeen);

    seen.clear();
    Chord_Queue(PLAT_IN_KEY_DOWN, VK_CONTROL);
    Chord_Queue(PLAT_IN_KEY_DOWN, 'S');
    Chord_Queue(PLAT_IN_KEY_UP, VK_CONTROL);
    PlatHeadless_Pump();
    // Second round: at 50 ms exactly the wait is over. The pump after it hands out Ctrl's release
    // alone, and S's comes later without Ctrl.
    PlatHeadless_Advance(50);
    PlatHeadless_Pump();
    Chord_Queue(PLAT_IN_KEY_UP, 'S');
    PlatHeadless_Pump();
    EXPECT_EQ(seen, (std::vector<ChordSeen>{{WM_KEYDOWN, VK_CONTROL, true},
                                            {WM_KEYDOWN, 'S', true},
                                            {WM_KEYUP, VK_CONTROL, false},
                                            {WM_KEYUP, 'S', false}}));

    seen.clear();
    Chord_Queue(PLAT_IN_KEY_DOWN, VK_CONTROL);
    Chord_Queue(PLAT_IN_KEY_DOWN, 'S');
    Chord_Queue(PLAT_IN_KEY_UP, VK_CONTROL);
    // Third round: A is pressed after Ctrl was let go, so Ctrl's release goes out at once, though
    // S's is in the same queue. Held back, it would turn a plain A into Ctrl+A.
    Chord_Queue(PLAT_IN_KEY_DOWN, 'A');
    Chord_Queue(PLAT_IN_KEY_UP, 'S');
    PlatHeadless_Pump();
    EXPECT_EQ(seen, (std::vector<ChordSeen>{{WM_KEYDOWN, VK_CONTROL, true},
                                            {WM_KEYDOWN, 'S', true},
                                            {WM_KEYUP, VK_CONTROL, false},
                                            {WM_KEYDOWN, 'A', false},
                                            {WM_KEYUP, 'S', false}}));
}

// A key released while no window takes keys is released all the same.
TEST_F(WindowInput, AKeyReleasedToNobodyIsNotHeldAfterwards) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    PlatHeadless_Key(VK_SHIFT, true);
    // Shift is seen held first, so the zeros at the end come from the release and not from a press
    // that never arrived.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    // With the only window disabled the release has no window to go to. The key state must still
    // take it in, or Shift would seem held once the window is enabled again.
    EnableWindow(wnd, FALSE);
    PlatHeadless_Key(VK_SHIFT, false);
    EnableWindow(wnd, TRUE);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
}

TEST_F(WindowInput, TheHostsCloseButtonSendsClose) {
    HWND wnd = Popup_Make(0, 0, 100, 100);
    PlatHeadless_CloseWindow(wnd);
    EXPECT_EQ(TestLog_Count(wnd, WM_CLOSE), 1);
    EXPECT_FALSE(IsWindow(wnd));  // the default procedure destroys it
}

class Cursors : public HeadlessTest {};

TEST_F(Cursors, SetCursorPassesTheShapeToTheHost) {
    struct Case {
        int id;
        int shape;
    };
    // The shape the host is given is the cursor's own identifier, with 0 for no cursor. Loading
    // the same identifier again gives the same handle, so handles can be compared.
    for (Case c : {Case{IDC_IBEAM, IDC_IBEAM}, Case{IDC_WAIT, IDC_WAIT}, Case{IDC_HAND, IDC_HAND}, Case{IDC_ARROW, IDC_ARROW}}) {
        HCURSOR cursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(c.id));
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(c.id)), cursor);  // shared
        SetCursor(cursor);
        EXPECT_EQ(GetCursor(), cursor);
        EXPECT_EQ(PlatHeadless_CursorShape(), c.shape);
    }
    SetCursor(nullptr);
    EXPECT_EQ(PlatHeadless_CursorShape(), 0);
    // An unknown identifier gives no cursor and not some default one.
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(4242)), nullptr);
}

// The steps build on each other: the count starts at 0, each call returns the new count, and the
// cursor shows while it is 0 or more. After two hides one show is not enough (-2 to -1); the
// second brings it back. The last step ends at 0, where the count began.
TEST_F(Cursors, ShowCursorCountsAndHidesBelowZero) {
    struct Step {
        BOOL show;
        int count;
        bool visible;
    };
    const Step steps[] = {{FALSE, -1, false}, {FALSE, -2, false}, {TRUE, -1, false}, {TRUE, 0, true}, {TRUE, 1, true},
                          {FALSE, 0, true}};
    for (const Step& s : steps) {
        EXPECT_EQ(ShowCursor(s.show), s.count);
        EXPECT_EQ(PlatHeadless_CursorVisible(), s.visible);
    }
}
