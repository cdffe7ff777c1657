// Standard controls drawn by the layer: "scrollbar" and the multi-line
// "edit", created with CreateWindowExA as children.
#pragma once

#include "platform/win_types.h"

// ---- scroll-bar styles and messages ----
#define SBS_HORZ 0x0000
#define SBS_VERT 0x0001
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8

int SetScrollRange(HWND wnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND wnd, int bar, int* minPos, int* maxPos);
int SetScrollPos(HWND wnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND wnd, int bar);
BOOL ShowScrollBar(HWND wnd, int bar, BOOL show);

// ---- edit control ----
// A multi-line text field in the system font: GBK text with CR LF between
// lines, wrapped at its width (after a blank or a double-byte character
// where it can), a vertical scroll bar with WS_VSCROLL, the caret kept in
// view. The limit counts bytes; a double-byte character never is split by
// the caret, a deletion or the limit. Enter gives CR LF; Tab and Esc do
// nothing; Ctrl+C, Ctrl+X and Ctrl+V use the clipboard. The parent hears
// WM_COMMAND (id, EN_CHANGE) after every change of the text, WM_SETTEXT
// included, (id, EN_MAXTEXT) when typed or pasted text passed the limit,
// and (id, EN_SETFOCUS) when it takes the keyboard focus.
#define ES_MULTILINE 0x0004
#define ES_AUTOVSCROLL 0x0040
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETLINECOUNT 0x00BA
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_GETLIMITTEXT 0x00D5
#define EN_SETFOCUS 0x0100
#define EN_CHANGE 0x0300
#define EN_MAXTEXT 0x0501
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302

// Registers the "edit" class as a built-in one; CreateWindowExA calls it
// the first time the class is named.
bool PlatEditClass_Register();
