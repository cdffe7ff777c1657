// Modal dialogs from the layer's own templates and message boxes.
//
// Both run a nested message loop in which painting and timers go on while
// the owner takes no input. The headless backend answers message boxes and
// the open-file dialog from a script a test sets up (platform/headless/).
#pragma once

#include "platform/win_types.h"

typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// ---- message boxes ----
#define MB_OK 0x0000u
#define MB_OKCANCEL 0x0001u
#define MB_YESNO 0x0004u
#define MB_ICONQUESTION 0x0020u
#define MB_ICONWARNING 0x0030u
#define MB_ICONINFORMATION 0x0040u
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

// ---- dialog template styles ----
#define DS_MODALFRAME 0x00000080u

// ---- WM_GETDLGCODE answers ----
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_WANTCHARS 0x0080

// One control of a dialog template.
struct PlatDlgItem {
    const char* className;  // "button", "static", "edit", "scrollbar"
    const char* text;       // GBK
    int id;
    DWORD style;
    int x, y, width, height;  // client pixels
};

// A dialog template, registered under a numeric id.
struct PlatDlgTemplate {
    int id;
    const char* caption;  // GBK
    DWORD style;
    int width, height;  // outer size
    const PlatDlgItem* items;
    int itemCount;
};

void PlatDlgTemplates_Register(const PlatDlgTemplate* table, int count);

// Returns the EndDialog result, or -1 when the template is unknown.
INT_PTR DialogBoxParamA(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
// The button chosen (IDOK, IDCANCEL, IDYES, IDNO).
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
// Boxes the program opens by itself (from a timer step, not in answer to
// the learner's own key or click) are opened between these two; pairs may
// nest. Such a box, opened within 500 ms after a key or a mouse button
// went down, ignores keys for its first 500 ms: the typing meant for the
// screen is dropped (given neither to the box nor to the screen) instead of
// answering a box the learner has not read yet. A key held down through
// that time stays ignored until it is released.
void PlatBoxUnbidden_Begin();
void PlatBoxUnbidden_End();

// ---- open-file dialog ----
#define OFN_READONLY 0x00000001u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u

struct OPENFILENAMEA {
    HWND hwndOwner;
    const char* lpstrFilter;  // pairs of texts, each ended by a zero, the list by two
    DWORD nFilterIndex;       // from 1
    char* lpstrFile;          // in: initial name; out: chosen path
    DWORD nMaxFile;
    const char* lpstrInitialDir;
    const char* lpstrTitle;
    DWORD Flags;
};

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn);

// ---- the layer's own ----
// Runs the nested loop of a modal window until *ended: the owner is disabled
// meanwhile (input to it is dropped; its timers and painting go on) and
// enabled again afterwards. A WM_QUIT taken inside ends the loop and is
// posted again for the outer loop. Once a stop signal is taken the window
// is given the answer that changes nothing (before it shows, when it opens
// after the signal).
void PlatModal_Run(HWND window, HWND owner, const bool* ended);

// The classic face of the layer's controls: face grey, a raised edge
// (light top and left, dark bottom and right) and a pressed one.
#define PLAT_FACE_COLOR RGB(192, 192, 192)
#define PLAT_LIGHT_COLOR RGB(255, 255, 255)
#define PLAT_SHADOW_COLOR RGB(128, 128, 128)
#define PLAT_DARK_COLOR RGB(0, 0, 0)
void PlatFace_Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color);
void PlatFace_Raised(HDC dc, int left, int top, int right, int bottom);
void PlatFace_Pressed(HDC dc, int left, int top, int right, int bottom);
