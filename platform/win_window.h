// Windows, classes, messages, timers, cursors, keys and focus of the
// platform layer, in the shape the program expects.
#pragma once

#include "platform/win_res.h"
#include "platform/win_types.h"

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);

// ---- messages ----
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_GETMINMAXINFO 0x0024
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_GETDLGCODE 0x0087
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MOUSEWHEEL 0x020A
#define WM_USER 0x0400
// Our own: sent after the WM_CHAR bytes of a typed text that held characters
// without a GB2312 form (those arrive as nothing). Windows that ignore it
// lose them silently; a window that takes a file name says so.
#define PLAT_WM_CHAR_LOST 0x03FF

// ---- WM_ACTIVATE states ----
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// ---- WM_SIZE kinds ----
#define SIZE_RESTORED 0

// Wheel turn of one notch in WM_MOUSEWHEEL (high word of wParam).
#define WHEEL_DELTA 120

// ---- class styles ----
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008

// ---- window styles ----
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_DLGFRAME 0x00400000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
#define WS_EX_TOPMOST 0x00000008u
#define WS_EX_TOOLWINDOW 0x00000080u
#define CW_USEDEFAULT ((int)0x80000000)

// ---- show states ----
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWNA 8

// ---- SetWindowPos ----
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define HWND_TOP ((HWND)0)

// ---- PeekMessage ----
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// ---- mouse key flags in wParam ----
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008

// ---- WM_SETCURSOR hit test in the low word of lParam ----
#define HTCLIENT 1

// ---- virtual keys ----
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
// '0'..'9' and 'A'..'Z' are their ASCII codes.
#define VK_NUMPAD0 0x60  // to VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
// Punctuation keys, named by their place on a US keyboard.
#define VK_OEM_1 0xBA       // ; :
#define VK_OEM_PLUS 0xBB    // = +
#define VK_OEM_COMMA 0xBC   // , <
#define VK_OEM_MINUS 0xBD   // - _
#define VK_OEM_PERIOD 0xBE  // . >
#define VK_OEM_2 0xBF       // / ?
#define VK_OEM_3 0xC0       // ` ~
#define VK_OEM_4 0xDB       // [ {
#define VK_OEM_5 0xDC       // \ |
#define VK_OEM_6 0xDD       // ] }
#define VK_OEM_7 0xDE       // ' "

// ---- system metrics ----
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4  // the layer's caption height
#define SM_CXFRAME 32   // the layer's frame width on each side of a captioned window
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37

// ---- system colour indexes (class backgrounds are index + 1) ----
#define COLOR_BACKGROUND 1
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_BTNFACE 15
#define COLOR_SCROLLBAR 0
#define COLOR_ACTIVECAPTION 2
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22

// ---- standard cursors ----
#define IDC_ARROW 32512
#define IDC_IBEAM 32513
#define IDC_WAIT 32514
#define IDC_HAND 32649
#define IDI_APPLICATION 32512

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;      // kept, never applied: the program sets its cursor itself
    HBRUSH hbrBackground;  // a brush, or a system colour index + 1
    const char* lpszMenuName;
    const char* lpszClassName;
    HICON hIconSm;
};

struct CREATESTRUCTA {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    DWORD style;
    const char* lpszName;
    const char* lpszClass;
    DWORD dwExStyle;
};

typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// ---- classes and windows ----
// Class names are matched without regard to letter case; registering a
// name twice fails.
WORD RegisterClassExA(const WNDCLASSEXA* wc);
BOOL UnregisterClassA(const char* className, HINSTANCE instance);
// A class of the layer's own controls ("scrollbar", "edit", dialogs): it
// cannot be unregistered and survives the headless reset. Registering a
// built-in name again replaces it.
WORD PlatBuiltinClass_Register(const WNDCLASSEXA* wc);
// WM_GETMINMAXINFO and WM_CREATE are sent inside creation, before the handle
// is returned; a window destroyed inside its WM_CREATE (or answering -1)
// makes creation return no handle. Top-level windows (popups and captioned
// windows) get their own surface; a parent of a popup is its owner (its
// top-level window). The size of a captioned window (WS_CAPTION) is the
// outer size, its client area smaller by the layer's caption and frames
// (SM_CYCAPTION, SM_CXFRAME, SM_CYFRAME); any other window's client area is
// its size. CW_USEDEFAULT places a popup or child at 0 with size 0, an
// overlapped window at a default place and size.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, void* menu, HINSTANCE instance, void* param);
// WM_DESTROY is sent synchronously; owned popups still alive are destroyed
// after the owner's WM_DESTROY handler returns. Later calls on the handle
// are harmless.
BOOL DestroyWindow(HWND wnd);
BOOL IsWindow(HWND wnd);
BOOL IsWindowVisible(HWND wnd);
BOOL ShowWindow(HWND wnd, int show);
BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND wnd, HWND after, int x, int y, int width, int height, UINT flags);
BOOL GetClientRect(HWND wnd, RECT* rect);
BOOL GetWindowRect(HWND wnd, RECT* rect);
BOOL ClientToScreen(HWND wnd, POINT* point);
BOOL ScreenToClient(HWND wnd, POINT* point);
HWND GetParent(HWND wnd);  // the parent of a child, the owner of a popup
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND wnd);
// Text goes through WM_SETTEXT and WM_GETTEXT, so a control can keep its
// own; the default procedure keeps the window's title (GBK).
BOOL SetWindowTextA(HWND wnd, const char* text);
int GetWindowTextA(HWND wnd, char* buffer, int size);
int GetWindowTextLengthA(HWND wnd);
BOOL EnableWindow(HWND wnd, BOOL enable);
BOOL IsWindowEnabled(HWND wnd);
HWND SetFocus(HWND wnd);
HWND GetFocus();
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND wnd);
HWND SetCapture(HWND wnd);
BOOL ReleaseCapture();
HWND GetCapture();
LONG_PTR SetWindowLongPtrA(HWND wnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrA(HWND wnd, int index);
#define GWLP_WNDPROC (-4)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
int GetSystemMetrics(int index);
// 0x00BBGGRR colour of a COLOR_* index.
DWORD GetSysColor(int index);
UINT GetDoubleClickTime();

// ---- procedures and messages ----
LRESULT DefWindowProcA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls the procedure at once; re-entrant.
LRESULT SendMessageA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Queue order: posted messages, then input, then WM_PAINT while a region is
// invalid, then WM_TIMER when due (at most one pending per timer).
// Returns 0 for WM_QUIT, else 1 (a null window or any window).
BOOL GetMessageA(MSG* msg, HWND wnd, UINT first, UINT last);
BOOL PeekMessageA(MSG* msg, HWND wnd, UINT first, UINT last, UINT remove);
// Turns key presses into WM_CHAR by the US keyboard: printable keys (Shift
// and Caps Lock as usual), Enter 13, Tab 9, Esc 27, Backspace 8,
// Ctrl+letter 1 to 26. Text the keys cannot give (PLAT_IN_TEXT: Chinese)
// arrives as WM_CHAR bytes of GB2312, lead byte first, without it.
// Presses while Alt is held are WM_SYSKEYDOWN and give no character.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);

// ---- timers ----
UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND wnd, UINT_PTR id);

// ---- painting ----
BOOL InvalidateRect(HWND wnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND wnd, const RECT* rect);
// Sends WM_PAINT at once when a region is invalid.
BOOL UpdateWindow(HWND wnd);
BOOL GetUpdateRect(HWND wnd, RECT* rect, BOOL erase);

// ---- keys and mouse ----
// High bit (0x8000) set while the key is down; the state follows the input
// messages as they are taken from the queue. A second left press within
// GetDoubleClickTime() ms and 2 pixels each way of the first is
// WM_LBUTTONDBLCLK for CS_DBLCLKS classes (WM_LBUTTONDOWN for others).
// WM_SETCURSOR goes before every mouse message to the window under the
// pointer (not while the mouse is captured); the default procedure asks
// the parent and never applies a class cursor.
short GetKeyState(int virtualKey);
short GetAsyncKeyState(int virtualKey);
BOOL GetCursorPos(POINT* point);  // screen coordinates
BOOL SetCursorPos(int x, int y);

// ---- cursors ----
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);  // MAKEINTRESOURCEA ids
// Standard shapes are shown as themselves, resource cursors as the hand;
// null shows no cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);  // the show counter after the call; visible while >= 0
BOOL DestroyCursor(HCURSOR cursor);
HICON LoadIconA(HINSTANCE instance, const char* name);


// ---- beeps ----
BOOL MessageBeep(UINT type);
