// The standard multi-line "edit" control: its text, caret and selection,
// the wrapped display lines, typing, keys, mouse, clipboard, its scroll bar
// and its drawing in the system font. The text is bytes as the program
// keeps them (GBK, CR LF between lines); a unit of the text is one byte,
// a double-byte character (lead byte 0x81 and above with its trail) or a
// CR LF, and the caret only ever stands between units.
//
// Index of this file:
// [SECTION] Look and the state of each control
// [SECTION] Units of the text
// [SECTION] Display lines
// [SECTION] Drawing
// [SECTION] Scrolling
// [SECTION] Changes
// [SECTION] Clipboard
// [SECTION] Keys and characters
// [SECTION] Mouse
// [SECTION] The procedure and the class
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi_core.h"
#include "platform/win_clip.h"
#include "platform/win_ctrl.h"
#include "platform/win_dialog.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"

// ---------------------------------------------------------------------------
// [SECTION] Look and the state of each control

// Margin left and right of the text, in pixels.
static const int kEditMargin = 1;
static const int kEditRow = PLAT_SYSFONT_HEIGHT;
static const int kEditCell = 8;  // a single-byte character; a double-byte one takes two
static const int kEditDefaultLimit = 32767;
static const int kEditWheelLines = 3;
static const int kEditBarId = 1;
static const COLORREF kEditPaper = RGB(255, 255, 255);
static const COLORREF kEditInk = RGB(0, 0, 0);
static const COLORREF kEditMarkPaper = RGB(0, 0, 128);
static const COLORREF kEditMarkInk = RGB(255, 255, 255);

struct EditLine {
    int start;  // first byte
    int end;    // after the last byte shown (a CR LF that ends it is not part)
};

struct EditState {
    std::string text;
    int caret = 0;   // the moving end of the selection
    int anchor = 0;  // the fixed end; equal to caret: no selection
    int limit = kEditDefaultLimit;
    int top = 0;     // first display line shown
    int lead = -1;   // a lead byte typed, waiting for its trail
    bool dragging = false;
    bool focused = false;
    int goalX = -1;  // the x Up and Down keep, -1 none
    HWND bar = nullptr;
    std::vector<EditLine> lines;
};

static std::map<HWND, EditState> gEdits;

static EditState* Edit_Find(HWND wnd) {
    auto found = gEdits.find(wnd);
    return found != gEdits.end() ? &found->second : nullptr;
}

// ---------------------------------------------------------------------------
// [SECTION] Units of the text

static int Unit_Length(const std::string& text, int at) {
    unsigned char c = (unsigned char)text[at];
    if (at + 1 < (int)text.size()) {
        if (c == '\r' && text[at + 1] == '\n') return 2;
        if (c >= 0x81) return 2;
    }
    return 1;
}

static int Unit_Width(const std::string& text, int at) {
    return (unsigned char)text[at] >= 0x81 && Unit_Length(text, at) == 2 ? 2 * kEditCell : kEditCell;
}

static bool Unit_IsBreak(const std::string& text, int at) { return text[at] == '\r' && Unit_Length(text, at) == 2; }

// ---------------------------------------------------------------------------
// [SECTION] Display lines

static int Edit_TextWidth(HWND wnd, const EditState& e) {
    RECT client{};
    GetClientRect(wnd, &client);
    int width = client.right - 2 * kEditMargin - (e.bar != nullptr ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    return std::max(width, 2 * kEditCell);
}

static int Edit_VisibleRows(HWND wnd) {
    RECT client{};
    GetClientRect(wnd, &client);
    return std::max(1, (int)(client.bottom / kEditRow));
}

// Breaks the text into display lines: at every CR LF, and where the next
// unit would pass the width: after the line's last blank or double-byte
// character when it has one, else before the unit. Blanks may hang over
// the edge, as they show nothing.
static void Edit_Layout(HWND wnd, EditState* e) {
    const std::string& t = e->text;
    int width = Edit_TextWidth(wnd, *e);
    e->lines.clear();
    int start = 0, x = 0, lastBreak = -1;
    for (int at = 0; at < (int)t.size();) {
        int len = Unit_Length(t, at);
        if (Unit_IsBreak(t, at)) {
            e->lines.push_back(EditLine{start, at});
            at += len;
            start = at, x = 0, lastBreak = -1;
            continue;
        }
        int w = Unit_Width(t, at);
        bool wide = w > kEditCell;
        if (x + w > width && t[at] != ' ' && at > start) {
            int cut = wide || lastBreak < 0 ? at : lastBreak;
            e->lines.push_back(EditLine{start, cut});
            start = cut, x = 0, lastBreak = -1;
            for (int back = cut; back < at; back += Unit_Length(t, back)) {
                x += Unit_Width(t, back);
                if (t[back] == ' ' || Unit_Width(t, back) > kEditCell) lastBreak = back + Unit_Length(t, back);
            }
        }
        x += w;
        at += len;
        if (t[at - len] == ' ' || wide) lastBreak = at;
    }
    e->lines.push_back(EditLine{start, (int)t.size()});
}

// The display line of a place; a place where a wrapped line ends belongs
// to the next line.
static int Edit_LineOf(const EditState& e, int at) {
    for (int i = (int)e.lines.size() - 1; i >= 0; --i) {
        if (e.lines[i].start <= at) return i;
    }
    return 0;
}

static int Edit_XOf(const EditState& e, int line, int at) {
    int x = 0;
    for (int p = e.lines[line].start; p < at && p < e.lines[line].end; p += Unit_Length(e.text, p)) {
        x += Unit_Width(e.text, p);
    }
    return x;
}

// The place on a line nearest to x (text coordinates).
static int Edit_PlaceAt(const EditState& e, int line, int x) {
    const EditLine& l = e.lines[line];
    int cx = 0;
    for (int p = l.start; p < l.end; p += Unit_Length(e.text, p)) {
        int w = Unit_Width(e.text, p);
        if (x < cx + w / 2) return p;
        cx += w;
    }
    // A wrapped line's end is the next line's start: stay on this line.
    if (line + 1 < (int)e.lines.size() && e.lines[line + 1].start == l.end && l.end > l.start) {
        int last = l.start;
        for (int p = l.start; p < l.end; p += Unit_Length(e.text, p)) last = p;
        return last;
    }
    return l.end;
}

static int Unit_Before(const EditState& e, int at) {
    if (at <= 0) return 0;
    int line = Edit_LineOf(e, at);
    int p = e.lines[line].start;
    if (p == at) {
        // At a line start: the previous line's end, stepping over a CR LF.
        if (line == 0) return 0;
        const EditLine& prev = e.lines[line - 1];
        if (prev.end < at) return prev.end;  // the CR LF between them
        p = prev.start;
    }
    int last = p;
    while (p < at) {
        last = p;
        p += Unit_Length(e.text, p);
    }
    return last;
}

static int Unit_After(const EditState& e, int at) {
    if (at >= (int)e.text.size()) return (int)e.text.size();
    return at + Unit_Length(e.text, at);
}

// ---------------------------------------------------------------------------
// [SECTION] Drawing

static void Edit_LinePaint(HDC dc, const EditState& e, int line, int y, int selFrom, int selTo) {
    const EditLine& l = e.lines[line];
    int x = kEditMargin;
    for (int p = l.start; p < l.end;) {
        int len = Unit_Length(e.text, p), w = Unit_Width(e.text, p);
        bool marked = p >= selFrom && p < selTo;
        if (marked) PlatFace_Fill(dc, x, y, x + w, y + kEditRow, kEditMarkPaper);
        SetTextColor(dc, marked ? kEditMarkInk : kEditInk);
        if ((unsigned char)e.text[p] >= ' ') TextOutA(dc, x, y, e.text.data() + p, len);
        x += w;
        p += len;
    }
}

static void Edit_Draw(HWND wnd, HDC dc, const EditState& e) {
    RECT client{};
    GetClientRect(wnd, &client);
    int right = client.right - (e.bar != nullptr ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    PlatFace_Fill(dc, 0, 0, right, client.bottom, kEditPaper);
    SetBkMode(dc, TRANSPARENT);
    int selFrom = std::min(e.caret, e.anchor), selTo = std::max(e.caret, e.anchor);
    int rows = Edit_VisibleRows(wnd);
    for (int r = 0; r < rows + 1 && e.top + r < (int)e.lines.size(); ++r) {
        Edit_LinePaint(dc, e, e.top + r, r * kEditRow, selFrom, selTo);
    }
    if (!e.focused) return;
    int line = Edit_LineOf(e, e.caret);
    if (line < e.top || line > e.top + rows) return;
    int x = kEditMargin + Edit_XOf(e, line, e.caret);
    PlatFace_Fill(dc, x, (line - e.top) * kEditRow, x + 1, (line - e.top + 1) * kEditRow, kEditInk);
}

// Draws at once, as the host's control shows each key before the next.
static void Edit_Redraw(HWND wnd) {
    EditState* e = Edit_Find(wnd);
    if (e == nullptr || !IsWindowVisible(wnd)) return;
    HDC dc = GetDC(wnd);
    if (dc == nullptr) return;
    Edit_Draw(wnd, dc, *e);
    ReleaseDC(wnd, dc);
}

// ---------------------------------------------------------------------------
// [SECTION] Scrolling

static int Edit_TopMost(HWND wnd, const EditState& e) {
    return std::max(0, (int)e.lines.size() - Edit_VisibleRows(wnd));
}

static void Edit_BarSet(HWND wnd, const EditState& e) {
    if (e.bar == nullptr) return;
    SetScrollRange(e.bar, SB_CTL, 0, Edit_TopMost(wnd, e), FALSE);
    SetScrollPos(e.bar, SB_CTL, e.top, TRUE);
}

static void Edit_TopSet(HWND wnd, EditState* e, int top) {
    e->top = std::clamp(top, 0, Edit_TopMost(wnd, *e));
    Edit_BarSet(wnd, *e);
}

static void Edit_CaretShow(HWND wnd, EditState* e) {
    int line = Edit_LineOf(*e, e->caret), rows = Edit_VisibleRows(wnd);
    int top = e->top;
    if (line < top) top = line;
    if (line >= top + rows) top = line - rows + 1;
    Edit_TopSet(wnd, e, top);
}

static void Edit_Scroll(HWND wnd, EditState* e, int code, int pos) {
    int rows = Edit_VisibleRows(wnd), top = e->top;
    switch (code) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    case SB_PAGEUP: top -= std::max(1, rows - 1); break;
    case SB_PAGEDOWN: top += std::max(1, rows - 1); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = pos; break;
    default: return;
    }
    if (std::clamp(top, 0, Edit_TopMost(wnd, *e)) == e->top) return;
    Edit_TopSet(wnd, e, top);
    Edit_Redraw(wnd);
}

// ---------------------------------------------------------------------------
// [SECTION] Changes

static void Edit_Notify(HWND wnd, int code) {
    HWND parent = GetParent(wnd);
    if (parent != nullptr) SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(wnd), code), (LPARAM)wnd);
}

// After the caret moved: scroll it into view and show it.
static void Edit_CaretMoved(HWND wnd, EditState* e) {
    Edit_CaretShow(wnd, e);
    Edit_Redraw(wnd);
}

// After the text changed: lay it out again, show it, tell the parent.
static void Edit_Changed(HWND wnd, EditState* e) {
    e->goalX = -1;
    Edit_Layout(wnd, e);
    Edit_CaretMoved(wnd, e);
    Edit_Notify(wnd, EN_CHANGE);
}

// The leading part of `add` made of whole units that fits in `room` bytes.
static std::string Units_Fit(const std::string& add, int room) {
    int at = 0;
    while (at < (int)add.size()) {
        int len = Unit_Length(add, at);
        if (at + len > room) break;
        at += len;
    }
    return add.substr(0, at);
}

// Replaces the selection by `add`; what passes the limit is refused: all
// of it when `whole`, else the units that do not fit. Answers whether the
// text changed.
static bool Edit_Replace(HWND wnd, EditState* e, const std::string& add, bool whole) {
    int from = std::min(e->caret, e->anchor), to = std::max(e->caret, e->anchor);
    int room = e->limit - ((int)e->text.size() - (to - from));
    std::string put = add;
    if (!add.empty() && (int)add.size() > room) {
        put = whole ? std::string() : Units_Fit(add, std::max(0, room));
        Edit_Notify(wnd, EN_MAXTEXT);
        if (Edit_Find(wnd) == nullptr || put.empty()) return false;
    }
    if (put.empty() && from == to) return false;
    e->text.replace(from, to - from, put);
    e->caret = e->anchor = from + (int)put.size();
    Edit_Changed(wnd, e);
    return true;
}

static std::string Edit_Selection(const EditState& e) {
    int from = std::min(e.caret, e.anchor), to = std::max(e.caret, e.anchor);
    return e.text.substr(from, to - from);
}

// ---------------------------------------------------------------------------
// [SECTION] Clipboard

static void Edit_Copy(HWND wnd, const EditState& e) {
    std::string text = Edit_Selection(e);
    if (text.empty() || !OpenClipboard(wnd)) return;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    char* bytes = (char*)GlobalLock(block);
    if (bytes != nullptr) {
        memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        if (SetClipboardData(CF_TEXT, block) == nullptr) GlobalFree(block);
    }
    CloseClipboard();
}

// Text from the clipboard in the control's form: every line break as
// CR LF, a tab as a blank, other control characters dropped.
static std::string Paste_Tidy(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        unsigned char c = (unsigned char)*p;
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && p[1] == '\n') ++p;
        } else if (c == '\t') {
            out += ' ';
        } else if (c >= ' ') {
            out += (char)c;
        }
    }
    return out;
}

static void Edit_Paste(HWND wnd, EditState* e) {
    if (!OpenClipboard(wnd)) return;
    std::string text;
    HANDLE block = GetClipboardData(CF_TEXT);
    const char* bytes = block != nullptr ? (const char*)GlobalLock(block) : nullptr;
    if (bytes != nullptr) {
        text = Paste_Tidy(bytes);
        GlobalUnlock(block);
    }
    CloseClipboard();
    if (!text.empty()) Edit_Replace(wnd, e, text, false);
}

// ---------------------------------------------------------------------------
// [SECTION] Keys and characters

static void Edit_CaretTo(HWND wnd, EditState* e, int at, bool extend) {
    e->caret = at;
    if (!extend) e->anchor = at;
    Edit_CaretMoved(wnd, e);
}

static void Edit_LineStep(HWND wnd, EditState* e, int lines, bool extend) {
    int line = Edit_LineOf(*e, e->caret);
    if (e->goalX < 0) e->goalX = Edit_XOf(*e, line, e->caret);
    int target = std::clamp(line + lines, 0, (int)e->lines.size() - 1);
    if (target == line) return;  // the first or last line: nowhere to go
    int goal = e->goalX;
    Edit_CaretTo(wnd, e, Edit_PlaceAt(*e, target, goal), extend);
    e->goalX = goal;
}

// Left and Right without Shift end a selection at its side.
static void Edit_SideStep(HWND wnd, EditState* e, bool forward, bool extend) {
    if (!extend && e->caret != e->anchor) {
        int side = forward ? std::max(e->caret, e->anchor) : std::min(e->caret, e->anchor);
        Edit_CaretTo(wnd, e, side, false);
        return;
    }
    Edit_CaretTo(wnd, e, forward ? Unit_After(*e, e->caret) : Unit_Before(*e, e->caret), extend);
}

static void Edit_Delete(HWND wnd, EditState* e, bool forward) {
    if (e->caret == e->anchor) {
        int other = forward ? Unit_After(*e, e->caret) : Unit_Before(*e, e->caret);
        if (other == e->caret) return;
        e->anchor = other;
    }
    Edit_Replace(wnd, e, std::string(), true);
}

static void Edit_Key(HWND wnd, EditState* e, int vk) {
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0, ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    int rows = Edit_VisibleRows(wnd);
    int line = Edit_LineOf(*e, e->caret);
    if (vk != VK_UP && vk != VK_DOWN && vk != VK_PRIOR && vk != VK_NEXT) e->goalX = -1;
    switch (vk) {
    case VK_LEFT: Edit_SideStep(wnd, e, false, shift); break;
    case VK_RIGHT: Edit_SideStep(wnd, e, true, shift); break;
    case VK_UP: Edit_LineStep(wnd, e, -1, shift); break;
    case VK_DOWN: Edit_LineStep(wnd, e, 1, shift); break;
    case VK_PRIOR: Edit_LineStep(wnd, e, -std::max(1, rows - 1), shift); break;
    case VK_NEXT: Edit_LineStep(wnd, e, std::max(1, rows - 1), shift); break;
    case VK_HOME: Edit_CaretTo(wnd, e, ctrl ? 0 : e->lines[line].start, shift); break;
    case VK_END: Edit_CaretTo(wnd, e, ctrl ? (int)e->text.size() : Edit_PlaceAt(*e, line, 1 << 30), shift); break;
    case VK_DELETE: Edit_Delete(wnd, e, true); break;
    default: break;
    }
}

static void Edit_Char(HWND wnd, EditState* e, unsigned char c) {
    if (e->lead >= 0) {
        std::string pair{(char)e->lead, (char)c};
        e->lead = -1;
        Edit_Replace(wnd, e, pair, true);
        return;
    }
    switch (c) {
    case 8: Edit_Delete(wnd, e, false); return;
    case 13: Edit_Replace(wnd, e, "\r\n", true); return;
    case 3: Edit_Copy(wnd, *e); return;
    case 24:
        Edit_Copy(wnd, *e);
        if (e->caret != e->anchor) Edit_Replace(wnd, e, std::string(), true);
        return;
    case 22: Edit_Paste(wnd, e); return;
    default: break;
    }
    if (c < ' ') return;  // Tab, Esc and the other control characters
    if (c >= 0x81) {
        e->lead = c;
        return;
    }
    Edit_Replace(wnd, e, std::string(1, (char)c), true);
}

// ---------------------------------------------------------------------------
// [SECTION] Mouse

static int Edit_PointPlace(HWND wnd, const EditState& e, LPARAM lParam) {
    int y = GET_Y_LPARAM(lParam), x = GET_X_LPARAM(lParam) - kEditMargin;
    int line = e.top + (y < 0 ? -1 - (-y - 1) / kEditRow : y / kEditRow);
    line = std::clamp(line, 0, (int)e.lines.size() - 1);
    return Edit_PlaceAt(e, line, x);
}

static void Edit_Press(HWND wnd, EditState* e, LPARAM lParam, WPARAM keys) {
    SetFocus(wnd);
    e = Edit_Find(wnd);
    if (e == nullptr) return;
    SetCapture(wnd);
    e->dragging = true;
    e->goalX = -1;
    Edit_CaretTo(wnd, e, Edit_PointPlace(wnd, *e, lParam), (keys & MK_SHIFT) != 0);
}

static void Edit_Drag(HWND wnd, EditState* e, LPARAM lParam) {
    if (!e->dragging) return;
    int at = Edit_PointPlace(wnd, *e, lParam);
    if (at != e->caret) Edit_CaretTo(wnd, e, at, true);
}

static void Edit_Release(HWND wnd, EditState* e) {
    if (!e->dragging) return;
    e->dragging = false;
    if (GetCapture() == wnd) ReleaseCapture();
}

// ---------------------------------------------------------------------------
// [SECTION] The procedure and the class

static void Edit_Create(HWND wnd, const CREATESTRUCTA* create) {
    EditState& e = gEdits[wnd];
    e = EditState{};
    if ((create->style & WS_VSCROLL) != 0) {
        int w = GetSystemMetrics(SM_CXVSCROLL);
        e.bar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, create->cx - w, 0, w,
                                create->cy, wnd, (void*)(intptr_t)kEditBarId, nullptr, nullptr);
    }
    Edit_Layout(wnd, &e);
    Edit_BarSet(wnd, e);
}

static LRESULT Edit_Text(HWND wnd, EditState* e, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETTEXT:
        e->text = lParam != 0 ? (const char*)lParam : "";
        e->caret = e->anchor = 0;
        e->lead = -1;
        e->top = 0;
        Edit_Changed(wnd, e);
        return TRUE;
    case WM_GETTEXT: {
        char* out = (char*)lParam;
        int size = (int)wParam;
        if (out == nullptr || size <= 0) return 0;
        int n = std::min(size - 1, (int)e->text.size());
        memcpy(out, e->text.data(), n);
        out[n] = '\0';
        return n;
    }
    case WM_GETTEXTLENGTH: return (LRESULT)e->text.size();
    case EM_LIMITTEXT: e->limit = wParam > 0 ? (int)wParam : kEditDefaultLimit; return 0;
    case EM_GETLIMITTEXT: return e->limit;
    case EM_GETSEL:
        if (wParam != 0) *(DWORD*)wParam = (DWORD)std::min(e->caret, e->anchor);
        if (lParam != 0) *(DWORD*)lParam = (DWORD)std::max(e->caret, e->anchor);
        return MAKELONG(std::min(e->caret, e->anchor), std::max(e->caret, e->anchor));
    case EM_SETSEL: {
        int size = (int)e->text.size();
        int from = (int)wParam < 0 ? size : std::min((int)wParam, size);
        int to = (int)lParam < 0 ? size : std::min((int)lParam, size);
        // A place inside a unit goes back to the unit's start.
        e->anchor = Unit_After(*e, Unit_Before(*e, from)) == from ? from : Unit_Before(*e, from);
        e->caret = Unit_After(*e, Unit_Before(*e, to)) == to ? to : Unit_Before(*e, to);
        Edit_CaretMoved(wnd, e);
        return 0;
    }
    case EM_GETLINECOUNT: return (LRESULT)e->lines.size();
    case EM_GETFIRSTVISIBLELINE: return e->top;
    default: return 0;
    }
}

static LRESULT Edit_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        Edit_Create(wnd, (const CREATESTRUCTA*)lParam);
        return 0;
    }
    EditState* e = Edit_Find(wnd);
    if (e == nullptr) return DefWindowProcA(wnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY: gEdits.erase(wnd); return 0;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case EM_LIMITTEXT:
    case EM_GETLIMITTEXT:
    case EM_GETSEL:
    case EM_SETSEL:
    case EM_GETLINECOUNT:
    case EM_GETFIRSTVISIBLELINE: return Edit_Text(wnd, e, msg, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        if (dc != nullptr) Edit_Draw(wnd, dc, *e);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        e->focused = msg == WM_SETFOCUS;
        e->lead = -1;
        Edit_Redraw(wnd);
        if (msg == WM_SETFOCUS) Edit_Notify(wnd, EN_SETFOCUS);
        return 0;
    case WM_KEYDOWN: Edit_Key(wnd, e, (int)wParam); return 0;
    case WM_CHAR: Edit_Char(wnd, e, (unsigned char)wParam); return 0;
    case WM_COPY: Edit_Copy(wnd, *e); return 0;
    case WM_CUT: Edit_Char(wnd, e, 24); return 0;
    case WM_PASTE: Edit_Paste(wnd, e); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: Edit_Press(wnd, e, lParam, wParam); return 0;
    case WM_MOUSEMOVE: Edit_Drag(wnd, e, lParam); return 0;
    case WM_LBUTTONUP: Edit_Release(wnd, e); return 0;
    case WM_VSCROLL:
        if ((HWND)lParam == e->bar) Edit_Scroll(wnd, e, LOWORD(wParam), (short)HIWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL: {
        int notches = (short)HIWORD(wParam) / WHEEL_DELTA;
        for (int i = 0; i < std::abs(notches) && Edit_Find(wnd) != nullptr; ++i) {
            for (int k = 0; k < kEditWheelLines; ++k) Edit_Scroll(wnd, e, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        }
        return 0;
    }
    case WM_SETCURSOR:
        // The parent may choose first; over the text the I-beam shows.
        if (DefWindowProcA(wnd, msg, wParam, lParam)) return TRUE;
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_IBEAM)));
        return TRUE;
    default: return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

bool PlatEditClass_Register() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Edit_Proc;
    wc.lpszClassName = "edit";
    return PlatBuiltinClass_Register(&wc) != 0;
}
