// Opening a text file in a viewer, in place of the host's text editor.
#pragma once

#include "platform/win_types.h"


// "open" a file: with the program "NOTEPAD.EXE" and a text file as its
// parameter, starts a viewer directly (never through a shell) on a UTF-8
// copy of the GBK file; any other request is refused. Above 32 on success.
HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* folder, int show);
