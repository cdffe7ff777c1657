// Message boxes drawn by the layer: the program's GBK text in the system
// font, an optional question mark, and one to three buttons (OK, OK and
// Cancel, Yes and No). The box is a captioned popup centred over its owner
// and runs the shared modal loop; the answer is the button chosen.
#include <bitset>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/script.h"
#include "platform/modal_note.h"
#include "platform/win_dialog.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "platform/window_core.h"

struct MsgBoxButton {
    int id;
    const char* label;  // GBK
    RECT rect;
};

struct MsgBoxState {
    std::vector<std::string> lines;
    bool question;
    MsgBoxButton buttons[2];
    int count;
    int escape;   // the answer of Esc and the close box, 0 when the box has none
    int focus;    // the button Enter chooses, drawn as the default
    int pressed;  // the button the left button holds, -1 none
    bool pressedOver;
    bool ended;
    int result;
    bool guarded;           // opened by the program itself while the learner typed
    bool shown;             // drawn once: from then on the learner can read it
    DWORD openTick;         // when it was opened
    DWORD shownTick;        // when it was first drawn
    std::bitset<256> held;  // keys pressed in the guarded time, until released, and the one that closed it
};

static const char* const kMsgBoxClass = "PlatMsgBox";
static bool gMsgBoxClassReady = false;

static const int kMsgBoxMargin = 16;
static const int kMsgBoxIcon = 32;
static const int kMsgBoxLineHeight = 18;
static const int kMsgBoxWrapWidth = 420;
static const int kMsgBoxButtonWidth = 75;
static const int kMsgBoxButtonHeight = 23;
static const int kMsgBoxButtonGap = 8;
static const COLORREF kMsgBoxIconColor = RGB(0, 0, 160);
// A key this close before an unbidden box opens was typing, and a click
// this close was an action the learner may follow with keys at once (the
// box it raised is not the one the learner's next keys were meant for);
// keys are ignored until it is drawn and for as long after (a slow machine
// may take longer than that to show it, while the keys typed meanwhile
// wait).
static const DWORD kMsgBoxTypingMs = 500;
// A guarded box that has not been drawn this long after it opened takes
// keys all the same, so a box that never paints can still be answered.
static const DWORD kMsgBoxDrawnMostMs = 2000;

static int gMsgBoxUnbidden = 0;  // open pairs of PlatBoxUnbidden_Begin and _End

// ---- text and layout ----

static int MsgBoxText_Width(HDC dc, const std::string& text) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), (int)text.size(), &size);
    return size.cx;
}

// Breaks a line where it would pass the wrap width, keeping every GBK
// character whole.
static void MsgBoxLine_Wrap(HDC dc, const std::string& line, std::vector<std::string>* lines) {
    std::string current;
    for (size_t i = 0; i < line.size();) {
        size_t step = (unsigned char)line[i] >= 0x81 && i + 1 < line.size() ? 2 : 1;
        std::string next = current + line.substr(i, step);
        if (!current.empty() && MsgBoxText_Width(dc, next) > kMsgBoxWrapWidth) {
            lines->push_back(current);
            next = line.substr(i, step);
        }
        current = next;
        i += step;
    }
    lines->push_back(current);
}

static std::vector<std::string> MsgBoxText_Lines(const char* text) {
    std::vector<std::string> lines;
    HDC dc = CreateCompatibleDC(nullptr);
    std::string all = text != nullptr ? text : "";
    size_t start = 0;
    while (true) {
        size_t end = all.find('\n', start);
        std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        MsgBoxLine_Wrap(dc, line, &lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    DeleteDC(dc);
    return lines;
}

static void MsgBoxButtons_Fill(MsgBoxState* box, UINT type) {
    switch (type & 0x0F) {
    case MB_OKCANCEL:
        box->buttons[0] = MsgBoxButton{IDOK, "确定", RECT{}};
        box->buttons[1] = MsgBoxButton{IDCANCEL, "取消", RECT{}};
        box->count = 2;
        box->escape = IDCANCEL;
        break;
    case MB_YESNO:
        // Without a Cancel button neither Esc nor the close box answers.
        box->buttons[0] = MsgBoxButton{IDYES, "是(Y)", RECT{}};
        box->buttons[1] = MsgBoxButton{IDNO, "否(N)", RECT{}};
        box->count = 2;
        box->escape = 0;
        break;
    default:
        box->buttons[0] = MsgBoxButton{IDOK, "确定", RECT{}};
        box->count = 1;
        box->escape = IDOK;
        break;
    }
}

// Lays the text and buttons out; gives the client size.
static void MsgBox_Layout(MsgBoxState* box, int* width, int* height) {
    HDC dc = CreateCompatibleDC(nullptr);
    int textWidth = 0;
    for (const std::string& line : box->lines) {
        int w = MsgBoxText_Width(dc, line);
        if (w > textWidth) textWidth = w;
    }
    DeleteDC(dc);
    int textLeft = box->question ? kMsgBoxMargin + kMsgBoxIcon + kMsgBoxMargin : kMsgBoxMargin;
    int textHeight = (int)box->lines.size() * kMsgBoxLineHeight;
    int top = box->question && textHeight < kMsgBoxIcon ? kMsgBoxIcon : textHeight;
    int rowWidth = box->count * kMsgBoxButtonWidth + (box->count - 1) * kMsgBoxButtonGap;
    *width = textLeft + textWidth + kMsgBoxMargin;
    if (*width < rowWidth + 2 * kMsgBoxMargin) *width = rowWidth + 2 * kMsgBoxMargin;
    int rowTop = kMsgBoxMargin + top + kMsgBoxMargin;
    int left = (*width - rowWidth) / 2;
    for (int i = 0; i < box->count; i++) {
        int x = left + i * (kMsgBoxButtonWidth + kMsgBoxButtonGap);
        box->buttons[i].rect = RECT{x, rowTop, x + kMsgBoxButtonWidth, rowTop + kMsgBoxButtonHeight};
    }
    *height = rowTop + kMsgBoxButtonHeight + kMsgBoxMargin - 4;
}

// ---- drawing ----

// A filled disc with a white question mark, in place of the host's icon.
static void MsgBoxQuestion_Draw(HDC dc, int left, int top) {
    int r = kMsgBoxIcon / 2;
    for (int y = 0; y < kMsgBoxIcon; y++) {
        for (int x = 0; x < kMsgBoxIcon; x++) {
            int dx = 2 * x + 1 - kMsgBoxIcon, dy = 2 * y + 1 - kMsgBoxIcon;
            if (dx * dx + dy * dy <= 4 * r * r) SetPixel(dc, left + x, top + y, kMsgBoxIconColor);
        }
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PLAT_LIGHT_COLOR);
    TextOutA(dc, left + r - 4, top + r - 8, "?", 1);
}

static void MsgBoxButton_Draw(HDC dc, const MsgBoxState& box, int index) {
    const MsgBoxButton& button = box.buttons[index];
    RECT r = button.rect;
    bool pressed = box.pressed == index && box.pressedOver;
    if (index == box.focus) {
        // The default button carries a dark outline around its face.
        PlatFace_Fill(dc, r.left, r.top, r.right, r.bottom, PLAT_DARK_COLOR);
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if (pressed) {
        PlatFace_Pressed(dc, r.left, r.top, r.right, r.bottom);
    } else {
        PlatFace_Raised(dc, r.left, r.top, r.right, r.bottom);
    }
    int labelWidth = MsgBoxText_Width(dc, button.label);
    int shift = pressed ? 1 : 0;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PLAT_DARK_COLOR);
    TextOutA(dc, (r.left + r.right - labelWidth) / 2 + shift, (r.top + r.bottom - 16) / 2 + shift, button.label,
             (int)std::string(button.label).size());
}

static void MsgBox_Draw(HWND wnd, HDC dc, const MsgBoxState& box) {
    RECT client{};
    GetClientRect(wnd, &client);
    PlatFace_Fill(dc, 0, 0, client.right, client.bottom, PLAT_FACE_COLOR);
    if (box.question) MsgBoxQuestion_Draw(dc, kMsgBoxMargin, kMsgBoxMargin);
    int textLeft = box.question ? kMsgBoxMargin + kMsgBoxIcon + kMsgBoxMargin : kMsgBoxMargin;
    int textHeight = (int)box.lines.size() * kMsgBoxLineHeight;
    // A short text stands beside the middle of the question mark.
    int top = kMsgBoxMargin + (box.question && textHeight < kMsgBoxIcon ? (kMsgBoxIcon - textHeight) / 2 : 0);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PLAT_DARK_COLOR);
    for (size_t i = 0; i < box.lines.size(); i++) {
        TextOutA(dc, textLeft, top + (int)i * kMsgBoxLineHeight + 1, box.lines[i].data(), (int)box.lines[i].size());
    }
    for (int i = 0; i < box.count; i++) MsgBoxButton_Draw(dc, box, i);
}

static void MsgBox_Redraw(HWND wnd, const MsgBoxState& box) {
    HDC dc = GetDC(wnd);
    if (dc == nullptr) return;
    MsgBox_Draw(wnd, dc, box);
    ReleaseDC(wnd, dc);
}

// ---- input ----

static MsgBoxState* MsgBox_State(HWND wnd) { return (MsgBoxState*)GetWindowLongPtrA(wnd, GWLP_USERDATA); }

static void MsgBox_End(MsgBoxState* box, int answer) {
    if (answer == 0 || box->ended) return;
    box->result = answer;
    box->ended = true;
}

// A stop signal's answer, the one that changes nothing: Cancel, else No,
// else OK where it is the only button (a Yes/No box has no close answer,
// and the program takes every answer but No or Cancel as yes).
static void MsgBoxStop_Answer(MsgBoxState* box) {
    const int kept[] = {IDCANCEL, IDNO, IDOK};
    for (int id : kept) {
        for (int i = 0; i < box->count; i++) {
            if (box->buttons[i].id != id || (id == IDOK && box->count != 1)) continue;
            PlatModalNote_Answer(box->buttons[i].label);
            MsgBox_End(box, id);
            return;
        }
    }
}

static int MsgBoxButton_At(const MsgBoxState& box, LPARAM lParam) {
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    for (int i = 0; i < box.count; i++) {
        const RECT& r = box.buttons[i].rect;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
    }
    return -1;
}

// Whether a key message of a guarded box is to be dropped: any key in its
// first moments, and later the repeats and release of a key pressed then.
static bool MsgBoxKey_Ignored(MsgBoxState* box, bool down, WPARAM vk) {
    if (!box->guarded) return false;
    size_t key = vk & 0xFF;
    DWORD now = PlatTick();
    bool unread = box->shown ? now - box->shownTick < kMsgBoxTypingMs : now - box->openTick < kMsgBoxDrawnMostMs;
    if (unread) {
        box->held.set(key, down);
        return true;
    }
    if (!box->held.test(key)) return false;
    if (!down) box->held.reset(key);
    return true;
}

static void MsgBox_Key(HWND wnd, MsgBoxState* box, WPARAM vk) {
    switch (vk) {
    case VK_RETURN:
    case VK_SPACE:
        MsgBox_End(box, box->buttons[box->focus].id);
        return;
    case VK_ESCAPE:
        MsgBox_End(box, box->escape);
        return;
    case VK_TAB:
    case VK_RIGHT:
    case VK_DOWN:
        box->focus = (box->focus + 1) % box->count;
        break;
    case VK_LEFT:
    case VK_UP:
        box->focus = (box->focus + box->count - 1) % box->count;
        break;
    case 'Y':
    case 'N':
        if (box->buttons[0].id == IDYES) MsgBox_End(box, vk == 'Y' ? IDYES : IDNO);
        return;
    default:
        return;
    }
    MsgBox_Redraw(wnd, *box);
}

static void MsgBox_Mouse(HWND wnd, MsgBoxState* box, UINT msg, LPARAM lParam) {
    int at = MsgBoxButton_At(*box, lParam);
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
        if (at < 0) return;
        box->pressed = at;
        box->pressedOver = true;
        box->focus = at;
        SetCapture(wnd);
        MsgBox_Redraw(wnd, *box);
    } else if (msg == WM_MOUSEMOVE) {
        if (box->pressed < 0 || (at == box->pressed) == box->pressedOver) return;
        box->pressedOver = at == box->pressed;
        MsgBox_Redraw(wnd, *box);
    } else if (box->pressed >= 0) {
        // The release answers only over the button that was pressed.
        int pressed = box->pressed;
        box->pressed = -1;
        if (GetCapture() == wnd) ReleaseCapture();
        MsgBox_Redraw(wnd, *box);
        if (at == pressed) MsgBox_End(box, box->buttons[pressed].id);
    }
}

static LRESULT MsgBox_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        SetWindowLongPtrA(wnd, GWLP_USERDATA, (LONG_PTR)((const CREATESTRUCTA*)lParam)->lpCreateParams);
        return 0;
    }
    MsgBoxState* box = MsgBox_State(wnd);
    if (box == nullptr) return DefWindowProcA(wnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        if (dc != nullptr) MsgBox_Draw(wnd, dc, *box);
        EndPaint(wnd, &ps);
        if (!box->shown) box->shownTick = PlatTick();
        box->shown = true;
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (!MsgBoxKey_Ignored(box, msg == WM_KEYDOWN, wParam) && msg == WM_KEYDOWN) {
            MsgBox_Key(wnd, box, wParam);
            if (box->ended) box->held.set(wParam & 0xFF);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        MsgBox_Mouse(wnd, box, msg, lParam);
        return 0;
    case WM_CLOSE:
        MsgBox_End(box, box->escape);
        return 0;
    case PLAT_WM_STOP_ANSWER:
        MsgBoxStop_Answer(box);
        return 0;
    case WM_DESTROY:
        // Destroyed from outside (with its owner): the loop ends unanswered.
        box->ended = true;
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        return 0;
    default:
        return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

static void MsgBoxClass_Ready() {
    if (gMsgBoxClassReady) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MsgBox_Proc;
    wc.hbrBackground = (HBRUSH)(uintptr_t)(COLOR_BTNFACE + 1);
    wc.lpszClassName = kMsgBoxClass;
    gMsgBoxClassReady = PlatBuiltinClass_Register(&wc) != 0;
}

// The outer size of a captioned window whose client area is width by height,
// centred over the owner (or the screen) and kept on the screen.
static RECT MsgBox_Place(HWND owner, int width, int height) {
    int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
    int outerWidth = width + 2 * frameX;
    int outerHeight = height + GetSystemMetrics(SM_CYCAPTION) + 2 * frameY;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT area{0, 0, screenWidth, screenHeight};
    if (owner != nullptr) GetWindowRect(owner, &area);
    int x = area.left + (area.right - area.left - outerWidth) / 2;
    int y = area.top + (area.bottom - area.top - outerHeight) / 2;
    if (x + outerWidth > screenWidth) x = screenWidth - outerWidth;
    if (y + outerHeight > screenHeight) y = screenHeight - outerHeight;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    return RECT{x, y, x + outerWidth, y + outerHeight};
}

static int MsgBox_Run(HWND owner, const char* text, const char* caption, UINT type) {
    PlatBackend* backend = PlatBackend_Get();
    int button = 0;
    std::string answer;
    if (backend->modalAnswer(PLAT_MODAL_MESSAGE, caption, text, &button, &answer)) return button;
    MsgBoxClass_Ready();
    MsgBoxState box{};
    box.lines = MsgBoxText_Lines(text);
    box.question = (type & 0xF0) == MB_ICONQUESTION;
    box.pressed = -1;
    box.guarded = gMsgBoxUnbidden > 0 && PlatPress_Within(kMsgBoxTypingMs);
    box.openTick = PlatTick();
    MsgBoxButtons_Fill(&box, type);
    int width, height;
    MsgBox_Layout(&box, &width, &height);
    RECT place = MsgBox_Place(owner, width, height);
    HWND wnd = CreateWindowExA(0, kMsgBoxClass, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               place.left, place.top, place.right - place.left, place.bottom - place.top, owner,
                               nullptr, nullptr, &box);
    if (wnd == nullptr) return 0;
    PlatModalNote_Open("box", caption, text);
    PlatModal_Run(wnd, owner, &box.ended);
    DestroyWindow(wnd);
    // A key held on after the box closed auto-repeats into the window under
    // it: an Enter held on 确定 would press the screen's own Enter button.
    for (int key = 1; key < 256; key++) {
        if (box.held.test(key)) PlatKeyRest_Drop(key);
    }
    return box.result;
}

void PlatBoxUnbidden_Begin() { gMsgBoxUnbidden++; }

void PlatBoxUnbidden_End() {
    if (gMsgBoxUnbidden > 0) gMsgBoxUnbidden--;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    const char* shown = text != nullptr ? text : "";
    const char* title = caption != nullptr ? caption : "";
    int answer = MsgBox_Run(owner, shown, title, type);
    if (PlatScript_Active()) PlatBoxRecord_Add(PlatBoxRecord{owner, title, shown, type, answer});
    return answer;
}
