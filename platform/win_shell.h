// Opening a text file in a viewer, in place of the host's text editor.
#pragma once

#include "platform/win_types.h"


// "open" a file: with the program "NOTEPAD.EXE" and a text file as its
// parameter, starts a viewer directly (never through a shell) on a UTF-8
// copy of the GBK file; any other request is refused. Above 32 on success.
// When no viewer can be started the copy is kept beside the GBK text, its
// name with "-UTF8" before the extension, until the next request of that
// text ("\Temp\" only when it cannot be moved there).
HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* folder, int show);
// The host path of the UTF-8 copy that the last "open" request wrote and
// no viewer took; false (and empty) when it was taken or none was written.
bool PlatShellCopy_Left(char* hostPath, int size);
// Asked at each timer step, never waiting: true once when the viewer the
// last request started ended with a non-zero status within 3 s of its
// start; its copy is then kept as for a missing viewer (PlatShellCopy_Left
// names it) and text (size bytes) takes the GBK text's program path as it
// was asked. False while it runs, once it ended well, and after 3 s.
bool PlatShellViewer_Failed(char* text, int size);
