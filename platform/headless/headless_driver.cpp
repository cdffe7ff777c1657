// The test driver's hands: pumping the queue as the program's loop would,
// running virtual time timer by timer, and turning clicks, keys and text
// into the raw input a host would send.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/win_text.h"
#include "platform/window_core.h"

// More messages than this in one pump without the queue running dry means
// a message that keeps coming back (a WM_PAINT that is never validated).
static const int kPumpLimit = 100000;

// Stays set from the pump that took WM_QUIT until PlatHeadless_QuitTaken clears it. A later pump
// does not look at it and goes on dispatching.
static bool gDriverQuit = false;
static int gDriverQuitCode = 0;

// Returns how many messages were dispatched. WM_QUIT is not counted and ends the pump at once,
// leaving whatever is still queued to the next one.
int PlatHeadless_Pump() {
    int count = 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            gDriverQuit = true;
            gDriverQuitCode = (int)msg.wParam;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (++count > kPumpLimit) {
            // The count starts anew with each pump, so only a single pump that dispatches 100001
            // messages gets here. The message named is the last one dispatched.
            std::fprintf(stderr, "headless: the queue never runs dry (message %#x to %p keeps coming)\n", msg.message,
                         (void*)msg.hwnd);
            std::abort();
        }
    }
    return count;
}

int PlatHeadless_Run(DWORD ms) {
    // The end may wrap past zero, so times are compared by the sign of their difference. From tick
    // 0xFFFFFFF0, 32 ms end at 0x10; a timer due at 0x05 gives 11 and still runs, as does one due
    // exactly at the end. This holds for spans below 2^31 ms.
    DWORD end = PlatHeadless_Tick() + ms;
    // A quit taken before this run is set aside, or the loop below would not start; it is joined
    // in again at the end.
    bool quitBefore = gDriverQuit;
    gDriverQuit = false;
    // Handling what is already queued may set or kill timers, so this comes before the first look
    // at the next due time.
    int count = PlatHeadless_Pump();
    DWORD due;
    while (!gDriverQuit && PlatTimer_NextDue(&due) && (int32_t)(end - due) >= 0) {
        // A timer already overdue gives zero or less and is pumped without moving the clock; as an
        // unsigned step the difference would be a huge leap. Stopping at each due time lets a
        // handler see its own timer's tick, and a timer it sets is found by the next look.
        if ((int32_t)(due - PlatHeadless_Tick()) > 0) PlatHeadless_Advance(due - PlatHeadless_Tick());
        count += PlatHeadless_Pump();
    }
    // Spends the time left after the last timer. After a quit the clock stays where the quit came.
    if (!gDriverQuit && (int32_t)(end - PlatHeadless_Tick()) > 0) {
        PlatHeadless_Advance(end - PlatHeadless_Tick());
        count += PlatHeadless_Pump();
    }
    gDriverQuit = gDriverQuit || quitBefore;
    return count;
}

// Asking uses the quit up: a second call returns false and gives 0 as the code until another
// WM_QUIT is pumped.
bool PlatHeadless_QuitTaken(int* exitCode) {
    bool taken = gDriverQuit;
    if (exitCode != nullptr) *exitCode = taken ? gDriverQuitCode : 0;
    gDriverQuit = false;
    return taken;
}

// The top-level window of wnd and the point in its client coordinates.
static HWND Point_ToTop(HWND wnd, int* x, int* y) {
    RECT inTop;
    // On failure the point stays as it was. Otherwise, with the client area at (10, 30) in the top
    // window, (5, 5) becomes (15, 35).
    if (!PlatWnd_ClientInTop(wnd, &inTop)) return nullptr;
    *x += inTop.left;
    *y += inTop.top;
    return PlatWnd_Top(wnd);
}

static PlatInput Input_Mouse(int kind, HWND wnd, int x, int y, int button) {
    PlatInput in = {};
    in.kind = kind;
    // Rewrites the local x and y, so it must run before they are stored below.
    in.wnd = Point_ToTop(wnd, &x, &y);
    in.x = x;
    in.y = y;
    in.button = button;
    in.clicks = 1;
    return in;
}

void PlatHeadless_MouseMove(HWND wnd, int x, int y) {
    PlatHeadless_Input(Input_Mouse(PLAT_IN_MOUSE_MOVE, wnd, x, y, 0));
    PlatHeadless_Pump();
}

// Pumps after each press or release, so a drag can be made of a press, some moves and a release,
// each handled before the next is sent.
void PlatHeadless_MouseButton(HWND wnd, int x, int y, int button, bool down) {
    PlatHeadless_Input(Input_Mouse(down ? PLAT_IN_MOUSE_DOWN : PLAT_IN_MOUSE_UP, wnd, x, y, button));
    PlatHeadless_Pump();
}

// The whole click is put in before the pump, so a handler that runs its own message loop on the
// press finds the release already waiting.
static void Click_Button(HWND wnd, int x, int y, int button, bool twice) {
    PlatHeadless_Input(Input_Mouse(PLAT_IN_MOUSE_MOVE, wnd, x, y, 0));
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        PlatInput down = Input_Mouse(PLAT_IN_MOUSE_DOWN, wnd, x, y, button);
        // A double click numbers its presses 1 and 2; the releases keep the 1 from Input_Mouse.
        down.clicks = i + 1;
        PlatHeadless_Input(down);
        PlatHeadless_Input(Input_Mouse(PLAT_IN_MOUSE_UP, wnd, x, y, button));
    }
    PlatHeadless_Pump();
    // No time passes between the driver's clicks; the next one starts afresh.
    PlatInput_ForgetClick();
}

void PlatHeadless_Click(HWND wnd, int x, int y, bool twice) { Click_Button(wnd, x, y, 1, twice); }

void PlatHeadless_RightClick(HWND wnd, int x, int y) { Click_Button(wnd, x, y, 2, false); }

void PlatHeadless_Wheel(int notches) {
    PlatInput in = {};
    in.kind = PLAT_IN_WHEEL;
    // The wheel goes to the active window, not to one the caller names. That is a top-level
    // window, so its client coordinates need no Point_ToTop.
    in.wnd = GetActiveWindow();
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(in.wnd, &cursor);
    in.x = cursor.x;
    in.y = cursor.y;
    in.delta = notches;
    PlatHeadless_Input(in);
    PlatHeadless_Pump();
}

// Only queues, so that callers can join several strokes before one pump.
static void Key_Queue(int vk, bool down) {
    PlatInput in = {};
    in.kind = down ? PLAT_IN_KEY_DOWN : PLAT_IN_KEY_UP;
    in.vk = vk;
    PlatHeadless_Input(in);
}

void PlatHeadless_Key(int vk, bool down) {
    Key_Queue(vk, down);
    PlatHeadless_Pump();
}

void PlatHeadless_PressKey(int vk) {
    Key_Queue(vk, true);
    Key_Queue(vk, false);
    PlatHeadless_Pump();
}

// The key that gives c, and whether Shift must be down for it.
struct AsciiKey {
    char c;
    int vk;
    bool shift;
};

// The US keyboard's keys for the printable ASCII that is not a letter or digit.
static const AsciiKey kAsciiKeys[] = {
    {' ', VK_SPACE, false},     {'\n', VK_RETURN, false},    {'\t', VK_TAB, false},      {';', VK_OEM_1, false},
    {':', VK_OEM_1, true},      {'=', VK_OEM_PLUS, false},   {'+', VK_OEM_PLUS, true},   {',', VK_OEM_COMMA, false},
    {'<', VK_OEM_COMMA, true},  {'-', VK_OEM_MINUS, false},  {'_', VK_OEM_MINUS, true},  {'.', VK_OEM_PERIOD, false},
    {'>', VK_OEM_PERIOD, true}, {'/', VK_OEM_2, false},      {'?', VK_OEM_2, true},      {'`', VK_OEM_3, false},
    {'~', VK_OEM_3, true},      {'[', VK_OEM_4, false},      {'{', VK_OEM_4, true},      {'\\', VK_OEM_5, false},
    {'|', VK_OEM_5, true},      {']', VK_OEM_6, false},      {'}', VK_OEM_6, true},      {'\'', VK_OEM_7, false},
    {'"', VK_OEM_7, true},      {')', '0', true},            {'!', '1', true},           {'@', '2', true},
    {'#', '3', true},           {'$', '4', true},            {'%', '5', true},           {'^', '6', true},
    {'&', '7', true},           {'*', '8', true},            {'(', '9', true},
};

// Letters and digits need no table, as their virtual key is the upper-case ASCII code: 'a' gives
// 65 without Shift, 'A' gives 65 with it. False, with *key untouched, for what has no key here,
// such as '\r' or a byte of a longer UTF-8 character.
static bool Ascii_Key(char c, AsciiKey* key) {
    if (c >= 'a' && c <= 'z') *key = AsciiKey{c, c - 'a' + 'A', false};
    else if (c >= 'A' && c <= 'Z') *key = AsciiKey{c, c, true};
    else if (c >= '0' && c <= '9') *key = AsciiKey{c, c, false};
    else {
        for (const AsciiKey& k : kAsciiKeys) {
            if (k.c == c) {
                *key = k;
                return true;
            }
        }
        return false;
    }
    return true;
}

static void Text_Queue(const std::string& utf8) {
    PlatInput in = {};
    in.kind = PLAT_IN_TEXT;
    // Longer text is cut to the field; the zeroed struct supplies the ending zero that strncpy may
    // leave out.
    std::strncpy(in.text, utf8.c_str(), sizeof in.text - 1);
    PlatHeadless_Input(in);
}

// Bytes of the UTF-8 character starting with `lead`.
static size_t Utf8_Length(unsigned char lead) {
    // Tested from the highest mark down: 0xE4 is below 0xF0 but not below 0xE0, so 3. A stray
    // continuation byte counts as 1, so typing still moves on.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

void PlatHeadless_TypeText(const char* utf8) {
    std::string text = utf8 != nullptr ? utf8 : "";
    for (size_t at = 0; at < text.size();) {
        AsciiKey key;
        if (Ascii_Key(text[at], &key)) {
            // A Shift the caller already holds is not pressed again, since the release after the
            // key would end that hold.
            bool shift = key.shift && (GetKeyState(VK_SHIFT) & 0x8000) == 0;
            if (shift) Key_Queue(VK_SHIFT, true);
            Key_Queue(key.vk, true);
            Key_Queue(key.vk, false);
            if (shift) Key_Queue(VK_SHIFT, false);
            ++at;
            continue;
        }
        size_t n = Utf8_Length((unsigned char)text[at]);
        // A character cut off at the end of the text gives just the bytes there are; the step
        // below then passes the end and stops the loop.
        Text_Queue(text.substr(at, n));
        at += n;
    }
    PlatHeadless_Pump();
}

void PlatHeadless_TypeGbk(const char* gbk) { PlatHeadless_TypeText(PlatGbk_ToUtf8(gbk != nullptr ? gbk : "").c_str()); }

void PlatHeadless_CloseWindow(HWND wnd) {
    PlatInput in = {};
    in.kind = PLAT_IN_CLOSE;
    in.wnd = PlatWnd_Top(wnd);
    PlatHeadless_Input(in);
    PlatHeadless_Pump();
}

COLORREF PlatHeadless_Pixel(HWND wnd, int x, int y) {
    RECT inTop;
    PlatWindow* top = PlatWnd_Find(PlatWnd_Top(wnd));
    // Nothing is pumped here, so a paint still waiting does not show in the pixel; pump first.
    if (top == nullptr || !PlatWnd_ClientInTop(wnd, &inTop)) return CLR_INVALID;
    int sx = inTop.left + x, sy = inTop.top + y;
    // The right and bottom edges are outside: in a client area from 10 to 110, x = 100 gives 110
    // and is refused.
    if (x < 0 || y < 0 || sx >= inTop.right || sy >= inTop.bottom || sx >= top->surface.width ||
        sy >= top->surface.height)
        return CLR_INVALID;
    return PlatPixel_Color(top->surface.pixels[(size_t)sy * top->surface.width + sx]);
}
