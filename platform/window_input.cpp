// Raw input from the backend made into messages: the window under the
// pointer or with the focus, the key state, double clicks, WM_SETCURSOR
// before each mouse message, WM_CHAR from key presses and typed text.
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/backend.h"
#include "platform/win_text.h"
#include "platform/window_core.h"

// Key state bits: down, and the toggle of Caps Lock.
static const BYTE kKeyDown = 0x80;
static const BYTE kKeyToggled = 0x01;
// A second press this close to the first (each way, screen pixels) is
// half of a double click: the 4-pixel-wide rectangle centred on it.
static const int kDoubleClickReach = 2;

struct ClickMemo {
    bool valid;
    HWND wnd;
    int button;
    DWORD tick;
    POINT screen;
};

// A raw event taken from the host, with what was held when it happened.
struct RawEvent {
    PlatInput in;
    WPARAM mouseKeys;  // MK_* at the event
    bool alt;          // Alt held at the event: keys become system keys
    DWORD tick;        // when the host delivered it
};

// A chord's keys may come up in either order: an input tool (xdotool), a
// remote desktop or a quick hand lets Shift or Ctrl go a few milliseconds
// before the key pressed under it, whose release is what the program acts
// on (Ctrl+S, Shift+Tab). Such a modifier's release waits this long for the
// key's, which is then taken first, with the modifier still held.
static const DWORD kChordWaitMs = 50;

static std::deque<RawEvent> gPlatRaw;
static std::deque<MSG> gPlatInput;
// Two key states, as on the host system: the physical one, changed by
// every event the host has delivered (GetAsyncKeyState), and the one as of
// the input message being handled, changed as each key or button message
// is taken from the queue (GetKeyState, and the characters of
// TranslateMessage). Events arrive faster than messages are handled: a
// quick Ctrl+E is over physically before its E is handled.
static BYTE gPlatKeys[256];
static BYTE gPlatMsgKeys[256];
static POINT gPlatCursor = {0, 0};
static ClickMemo gPlatLastClick = {};
// The key last pressed while Shift or Ctrl was held, until it is released
// (as the raw events are taken in order); 0 for none.
static int gPlatChordKey = 0;
// When the host last delivered a key press, typed text or a mouse button
// press.
static bool gPlatPressSeen = false;
static DWORD gPlatPressTick = 0;
// Keys that closed a message box (or were held through its first moments):
// the press no window took. Until the key is released its presses (the
// host's repeats, marked or not) and its release reach no window. After
// the release a press the host marks as a repeat still belongs to that
// press (a host that let go of the key itself is repeating it), and one it
// does not mark is a new press, which reaches the window at once.
enum KeyRest {
    KEY_REST_NONE = 0,
    KEY_REST_HELD,    // the dropped press is down
    KEY_REST_LET_GO,  // released; the host's repeats are still the dropped press's
};
static BYTE gPlatKeyRest[256];

static void KeyState_Change(BYTE* keys, int vk, bool down, bool repeat) {
    if (vk <= 0 || vk > 255) return;
    if (down) {
        if (vk == VK_CAPITAL && !repeat) keys[vk] ^= kKeyToggled;
        keys[vk] |= kKeyDown;
    } else {
        keys[vk] &= (BYTE)~kKeyDown;
    }
}

// The key or button a raw event presses or releases; false for others.
static bool Raw_KeyChange(const PlatInput& in, int* vk, bool* down) {
    if (in.kind == PLAT_IN_KEY_DOWN || in.kind == PLAT_IN_KEY_UP) {
        *vk = in.vk & 0xFF;
        *down = in.kind == PLAT_IN_KEY_DOWN;
        return *vk != 0;
    }
    if (in.kind != PLAT_IN_MOUSE_DOWN && in.kind != PLAT_IN_MOUSE_UP) return false;
    *vk = in.button == 1 ? VK_LBUTTON : in.button == 2 ? VK_RBUTTON : 0;
    *down = in.kind == PLAT_IN_MOUSE_DOWN;
    return *vk != 0;
}

static void Raw_KeyApply(BYTE* keys, const PlatInput& in) {
    int vk;
    bool down;
    if (Raw_KeyChange(in, &vk, &down)) KeyState_Change(keys, vk, down, in.repeat != 0);
}

// The key or button change a taken (or dropped) input message stands for.
static void Message_KeyApply(const MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        KeyState_Change(gPlatMsgKeys, (int)(msg.wParam & 0xFF), true, (msg.lParam & (1L << 30)) != 0);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        KeyState_Change(gPlatMsgKeys, (int)(msg.wParam & 0xFF), false, false);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: KeyState_Change(gPlatMsgKeys, VK_LBUTTON, true, false); break;
    case WM_LBUTTONUP: KeyState_Change(gPlatMsgKeys, VK_LBUTTON, false, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: KeyState_Change(gPlatMsgKeys, VK_RBUTTON, true, false); break;
    case WM_RBUTTONUP: KeyState_Change(gPlatMsgKeys, VK_RBUTTON, false, false); break;
    default: break;
    }
}

static bool Key_IsDown(int vk) { return (gPlatKeys[vk] & kKeyDown) != 0; }

static WPARAM Mouse_Keys() {
    WPARAM keys = 0;
    if (Key_IsDown(VK_LBUTTON)) keys |= MK_LBUTTON;
    if (Key_IsDown(VK_RBUTTON)) keys |= MK_RBUTTON;
    if (Key_IsDown(VK_SHIFT)) keys |= MK_SHIFT;
    if (Key_IsDown(VK_CONTROL)) keys |= MK_CONTROL;
    return keys;
}

// Takes every event the host has delivered so far: the physical state is
// then that of this moment; the events wait to become messages in order.
static void Raw_Drain() {
    PlatInput in;
    while (PlatBackend_Get()->inputPoll(&in)) {
        Raw_KeyApply(gPlatKeys, in);
        if (in.kind == PLAT_IN_KEY_DOWN || in.kind == PLAT_IN_TEXT || in.kind == PLAT_IN_MOUSE_DOWN) {
            gPlatPressSeen = true;
            gPlatPressTick = PlatTick();
        }
        gPlatRaw.push_back(RawEvent{in, Mouse_Keys(), Key_IsDown(VK_MENU), PlatTick()});
    }
}

bool PlatPress_Within(DWORD ms) {
    Raw_Drain();
    return gPlatPressSeen && PlatTick() - gPlatPressTick <= ms;
}

short GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    BYTE k = gPlatMsgKeys[virtualKey];
    return (short)(((k & kKeyDown) ? 0x8000 : 0) | (k & kKeyToggled));
}

short GetAsyncKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    Raw_Drain();
    return (gPlatKeys[virtualKey] & kKeyDown) ? (short)0x8000 : 0;
}

POINT PlatCursor_ScreenPos() { return gPlatCursor; }

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr) return FALSE;
    *point = gPlatCursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    gPlatCursor = POINT{x, y};
    return TRUE;
}

static void Input_Push(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    gPlatInput.push_back(PlatMsg_Make(wnd, message, wParam, lParam));
}

// Keys and characters go to the focus, else to the active window.
static HWND Key_Target() {
    HWND target = PlatFocus_Get();
    if (target == nullptr) target = GetActiveWindow();
    return target != nullptr && PlatWnd_IsEnabledTree(target) ? target : nullptr;
}

static bool Click_IsSecond(HWND wnd, int button, POINT screen, DWORD now) {
    const ClickMemo& m = gPlatLastClick;
    return m.valid && m.wnd == wnd && m.button == button && now - m.tick <= GetDoubleClickTime() &&
           std::abs(screen.x - m.screen.x) <= kDoubleClickReach && std::abs(screen.y - m.screen.y) <= kDoubleClickReach;
}

static UINT Press_Message(HWND target, int button, POINT screen) {
    DWORD now = PlatTick();
    PlatWindow* w = PlatWnd_Find(target);
    bool twice = Click_IsSecond(target, button, screen, now) && (w->classStyle & CS_DBLCLKS) != 0;
    // A double click ends the pair: the next press starts a new one.
    gPlatLastClick = twice ? ClickMemo{} : ClickMemo{true, target, button, now, screen};
    if (button == 1) return twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    return twice ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
}

// The window a mouse event goes to, with the point in its client
// coordinates: the capture, else the deepest child under the pointer.
static HWND Mouse_Target(HWND top, const PlatInput& in, POINT* point) {
    HWND capture = GetCapture();
    if (capture != nullptr) {
        *point = gPlatCursor;
        ScreenToClient(capture, point);
        return capture;
    }
    RECT client;
    GetClientRect(top, &client);
    *point = POINT{in.x, in.y};
    if (point->x < 0 || point->y < 0 || point->x >= client.right || point->y >= client.bottom) return nullptr;
    return PlatWnd_ChildAt(top, point);
}

static void Mouse_Convert(const RawEvent& raw) {
    const PlatInput& in = raw.in;
    HWND top = PlatWnd_Top(in.wnd != nullptr ? in.wnd : GetActiveWindow());
    PlatWindow* tw = PlatWnd_Find(top);
    if (tw == nullptr) return;
    POINT origin = PlatWnd_ClientOrigin(tw);
    gPlatCursor = POINT{origin.x + in.x, origin.y + in.y};
    if (in.kind == PLAT_IN_WHEEL) {
        HWND target = Key_Target();
        if (target != nullptr)
            Input_Push(target, WM_MOUSEWHEEL, MAKEWPARAM(raw.mouseKeys, in.delta * WHEEL_DELTA),
                       MAKELPARAM(gPlatCursor.x, gPlatCursor.y));
        return;
    }
    if (in.kind != PLAT_IN_MOUSE_MOVE && in.button != 1 && in.button != 2) return;
    POINT point;
    HWND target = Mouse_Target(top, in, &point);
    if (target == nullptr || !PlatWnd_IsEnabledTree(target)) return;
    UINT message = WM_MOUSEMOVE;
    if (in.kind == PLAT_IN_MOUSE_DOWN) {
        // A press activates the window it lands in.
        if (GetActiveWindow() != top) {
            PlatWnd_BringTop(top);
            PlatActive_Set(top);
        }
        if (PlatWnd_Find(target) == nullptr) return;
        message = Press_Message(target, in.button, gPlatCursor);
    } else if (in.kind == PLAT_IN_MOUSE_UP) {
        message = in.button == 1 ? WM_LBUTTONUP : WM_RBUTTONUP;
    }
    Input_Push(target, message, raw.mouseKeys, MAKELPARAM(point.x, point.y));
}

// Whether a key event belongs to a dropped press: its repeats (marked or
// not) and release, and the host's marked repeats after that release.
static bool Key_Dropped(int vk, bool down, bool repeat) {
    BYTE& rest = gPlatKeyRest[vk];
    if (rest == KEY_REST_NONE) return false;
    if (rest == KEY_REST_LET_GO && down && !repeat) {
        rest = KEY_REST_NONE;
        return false;
    }
    rest = down ? KEY_REST_HELD : KEY_REST_LET_GO;
    return true;
}

void PlatKeyRest_Drop(int vk) {
    vk &= 0xFF;
    if (vk != 0 && (gPlatMsgKeys[vk] & kKeyDown) != 0) gPlatKeyRest[vk] = KEY_REST_HELD;
}

static void Key_Convert(const RawEvent& raw) {
    const PlatInput& in = raw.in;
    int vk = in.vk & 0xFF;
    if (vk == 0) return;
    bool down = in.kind == PLAT_IN_KEY_DOWN;
    if (Key_Dropped(vk, down, in.repeat != 0)) return;
    HWND target = Key_Target();
    if (target == nullptr) return;
    bool system = raw.alt || vk == VK_MENU;
    UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    // Repeat count 1; bit 30 the key was down before, bit 31 it is going up.
    LPARAM flags = 1 | (in.repeat ? (1L << 30) : 0) | (down ? 0 : (3L << 30));
    Input_Push(target, message, vk, flags);
}

static void Text_Convert(const PlatInput& in) {
    HWND target = Key_Target();
    if (target == nullptr) return;
    bool lost = false;
    std::string gb = PlatUtf8_ToGb(std::string(in.text, strnlen(in.text, sizeof in.text)), &lost);
    for (unsigned char c : gb) Input_Push(target, WM_CHAR, c, 1);
    if (lost) Input_Push(target, PLAT_WM_CHAR_LOST, 0, 0);
}

static void Input_Convert(const RawEvent& raw) {
    const PlatInput& in = raw.in;
    switch (in.kind) {
    case PLAT_IN_MOUSE_MOVE:
    case PLAT_IN_MOUSE_DOWN:
    case PLAT_IN_MOUSE_UP:
    case PLAT_IN_WHEEL:
        Mouse_Convert(raw);
        break;
    case PLAT_IN_KEY_DOWN:
    case PLAT_IN_KEY_UP:
        Key_Convert(raw);
        break;
    case PLAT_IN_TEXT:
        Text_Convert(in);
        break;
    case PLAT_IN_CLOSE: {
        HWND top = PlatWnd_Top(in.wnd != nullptr ? in.wnd : GetActiveWindow());
        if (top != nullptr && PlatWnd_IsEnabledTree(top)) Input_Push(top, WM_CLOSE, 0, 0);
        break;
    }
    case PLAT_IN_QUIT:
        PostQuitMessage(0);
        break;
    }
}

static bool Message_IsMouse(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK; }

static bool Key_IsChordModifier(int vk) { return vk == VK_SHIFT || vk == VK_CONTROL; }

// Follows the key pressed under Shift or Ctrl as each raw event is taken.
static void Chord_Follow(const RawEvent& raw) {
    int vk = raw.in.vk & 0xFF;
    if (raw.in.kind == PLAT_IN_KEY_DOWN && !Key_IsChordModifier(vk))
        gPlatChordKey = (raw.mouseKeys & (MK_SHIFT | MK_CONTROL)) != 0 ? vk : 0;
    else if (raw.in.kind == PLAT_IN_KEY_UP && vk == gPlatChordKey)
        gPlatChordKey = 0;
}

// The place in the raw queue of the next key or button event after the
// first one (mouse moves and the wheel pass by); end() when none came yet.
static std::deque<RawEvent>::iterator Raw_NextPress() {
    auto it = gPlatRaw.begin() + 1;
    while (it != gPlatRaw.end() && (it->in.kind == PLAT_IN_MOUSE_MOVE || it->in.kind == PLAT_IN_WHEEL)) ++it;
    return it;
}

// When the first raw event is the release of Shift or Ctrl under which the
// chord's key is still down, that key's release, come next, goes first;
// false while it may still come (the modifier's release waits).
static bool Chord_Order() {
    const RawEvent& first = gPlatRaw.front();
    if (gPlatChordKey == 0 || first.in.kind != PLAT_IN_KEY_UP || !Key_IsChordModifier(first.in.vk & 0xFF)) return true;
    auto next = Raw_NextPress();
    if (next == gPlatRaw.end()) return !Key_IsDown(gPlatChordKey) || PlatTick() - first.tick >= kChordWaitMs;
    if (next->in.kind == PLAT_IN_KEY_UP && (next->in.vk & 0xFF) == gPlatChordKey) {
        RawEvent release = *next;
        gPlatRaw.erase(next);
        gPlatRaw.push_front(release);
    }
    return true;
}

bool PlatInput_Take(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    for (;;) {
        for (auto it = gPlatInput.begin(); it != gPlatInput.end(); ++it) {
            if (!PlatMsg_Match(*it, filter, first, last)) continue;
            *msg = *it;
            if (!remove) return true;
            gPlatInput.erase(it);
            Message_KeyApply(*msg);
            // The window under the pointer chooses the cursor before each
            // mouse message; a captured mouse keeps the cursor it has.
            if (Message_IsMouse(msg->message) && GetCapture() == nullptr)
                SendMessageA(msg->hwnd, WM_SETCURSOR, (WPARAM)msg->hwnd, MAKELPARAM(HTCLIENT, msg->message));
            return true;
        }
        if (gPlatRaw.empty()) Raw_Drain();
        if (gPlatRaw.empty()) return false;
        if (!Chord_Order()) {
            Raw_Drain();
            if (!Chord_Order()) return false;
        }
        RawEvent raw = gPlatRaw.front();
        gPlatRaw.pop_front();
        Chord_Follow(raw);
        size_t queued = gPlatInput.size();
        Input_Convert(raw);
        // An event no window takes still presses or releases its key.
        if (gPlatInput.size() == queued) Raw_KeyApply(gPlatMsgKeys, raw.in);
    }
}

// ---- characters from keys ----
struct KeyChars {
    int vk;
    char plain;
    char shifted;
};

// The US keyboard's punctuation and keypad.
static const KeyChars kKeyChars[] = {
    {VK_SPACE, ' ', ' '},       {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},  {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'},   {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},
    {VK_OEM_4, '[', '{'},       {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
    {VK_MULTIPLY, '*', '*'},    {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},  {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},      {VK_BACK, 8, 8},          {VK_TAB, 9, 9},           {VK_RETURN, 13, 13},
    {VK_ESCAPE, 27, 27},
};

// Control characters of Ctrl with a key other than a letter.
static const KeyChars kCtrlChars[] = {
    {VK_OEM_4, 27, 27}, {VK_OEM_5, 28, 28}, {VK_OEM_6, 29, 29}, {VK_RETURN, 10, 10},
    {VK_BACK, 127, 127}, {VK_SPACE, ' ', ' '}, {VK_ESCAPE, 27, 27}, {VK_TAB, 9, 9},
};

static int Char_Find(const KeyChars* table, size_t count, int vk, bool shift) {
    for (size_t i = 0; i < count; ++i) {
        if (table[i].vk == vk) return (unsigned char)(shift ? table[i].shifted : table[i].plain);
    }
    return -1;
}

// The character a key gives with Shift, Ctrl and Caps Lock as of the key's
// message, or -1.
static int Key_Char(int vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    bool caps = (GetKeyState(VK_CAPITAL) & kKeyToggled) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl) return vk - 'A' + 1;
        return shift != caps ? vk : vk + ('a' - 'A');
    }
    if (ctrl) return Char_Find(kCtrlChars, sizeof kCtrlChars / sizeof kCtrlChars[0], vk, false);
    if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return '0' + (vk - VK_NUMPAD0);
    return Char_Find(kKeyChars, sizeof kKeyChars / sizeof kKeyChars[0], vk, shift);
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || msg->message != WM_KEYDOWN) return FALSE;
    int ch = Key_Char((int)msg->wParam);
    if (ch >= 0) PostMessageA(msg->hwnd, WM_CHAR, ch, msg->lParam);
    return TRUE;
}

void PlatInput_WindowGone(HWND wnd) {
    for (auto it = gPlatInput.begin(); it != gPlatInput.end();) {
        if (it->hwnd != wnd) {
            ++it;
            continue;
        }
        // No key stays held because its release went to a window now gone.
        Message_KeyApply(*it);
        it = gPlatInput.erase(it);
    }
    if (gPlatLastClick.wnd == wnd) gPlatLastClick = ClickMemo{};
}

void PlatInput_ForgetClick() { gPlatLastClick = ClickMemo{}; }

void PlatInput_Reset() {
    gPlatRaw.clear();
    gPlatInput.clear();
    for (BYTE& k : gPlatKeys) k = 0;
    for (BYTE& k : gPlatMsgKeys) k = 0;
    gPlatCursor = POINT{0, 0};
    gPlatLastClick = ClickMemo{};
    gPlatChordKey = 0;
    gPlatPressSeen = false;
    gPlatPressTick = 0;
    for (BYTE& rest : gPlatKeyRest) rest = KEY_REST_NONE;
}
