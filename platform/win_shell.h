// Opening a text file in a viewer, in place of the host's text editor.
#pragma once

#include "platform/win_types.h"


// "open" a file: with the program "NOTEPAD.EXE" and a text file as its
// parameter, starts a viewer directly (never through a shell) on a UTF-8
// copy of the GBK file; any other request is refused. Above 32 on success.
// When no viewer can be started the copy stays in "\Temp\" (the program's
// exit deletes it).
HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* folder, int show);
// The host path of the UTF-8 copy that the last "open" request wrote and
// no viewer took; false (and empty) when it was taken or none was written.
bool PlatShellCopy_Left(char* hostPath, int size);
