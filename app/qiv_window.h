// The main window procedure: host-first routing of every message to the
// frame, then to the current screen; the installation of the tables and
// hooks (frame/qiv_frame.h holds the services below the screens).
#pragma once

#include "frame/qiv_frame.h"
#include "platform/win_window.h"

LRESULT QivWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Installs the main window's services into the hooks of the lower folders.
void QivHooks_Install();
