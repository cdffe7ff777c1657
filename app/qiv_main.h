// The program's entry: the window classes, the one 800 by 600 main window
// and the message loop.
#pragma once

#include "frame/qiv_frame.h"
#include "platform/win_window.h"

#define QIV_MAIN_CLASS "Orvanta"  // class name and title of the main window
#define QIV_MAIN_WIDTH 800
#define QIV_MAIN_HEIGHT 600

// Registers the main class and every secondary class in their fixed order;
// a failed registration is ignored (that window cannot be opened later).
void QivClass_Register(HINSTANCE instance);
// Creates, places, shows and updates the main window. 0 when no window was
// created.
int QivWindow_Create(HINSTANCE instance, int show);
// Registration, creation and the loop; the exit code of WM_QUIT, or 0 when
// the window could not be created.
int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int show);
