// The start-up choice of the current library: after every login the
// library the user chose last time becomes the current one again while it
// is usable; otherwise the first usable library of the library list takes
// its place and the user is told; when none is usable the program tells the
// user and closes. It stands in the library folder because it asks the
// library services, and reaches the user's settings and the home page
// through hooks (hooks_lib.h, hooks_book.h).
#pragma once

#include "platform/win_types.h"

// The user's setting that holds the chosen library's file name.
#define DOGS_JKNAME_KEY "[当前选中句库]"
#define DOGS_JKNAME_SENT_LEAST 5

// *usable = 1 when the library (file name in "\Sentence\") exists, holds at
// least 5 sentences and is not newer than the program; the tests stop at
// the first that fails. Fails for an empty name.
int DogsGogoGnawFull_Kuse(const char* name, int* usable);
// Makes the user's last library, or a substitute, the current library and
// shows its cover and titles; a substitute is announced in a message box.
// A user with no stored library starts with none chosen (success). When no
// library is usable, a message box says so, the main window gets WM_CLOSE,
// *closed is 1 and the result 1. Fails when the setting cannot be read, the
// list is missing, or the chosen library cannot be made current.
int DogsJKnameInit_Show(HWND wnd, HDC dc, int* closed);
