// Services of higher subsystems that core needs; the main window's start-up
// installs them, tests install fakes. No core header includes a higher one.
#pragma once

#include "platform/win_types.h"

// The main window (owner of message boxes and of the clipboard, origin of
// main-window coordinates). The default answers null.
typedef HWND (*HookMainWndFunc)();
void HookMainWnd_Set(HookMainWndFunc func);  // null restores the default
HWND HookMainWnd_Take();
