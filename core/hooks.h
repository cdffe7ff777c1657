// Services of higher subsystems that core needs; the main window's start-up
// installs them, tests install fakes. No core header includes a higher one.
#pragma once

#include "platform/win_types.h"

// The main window (owner of message boxes and of the clipboard, origin of
// main-window coordinates). The default answers null.
typedef HWND (*HookMainWndFunc)();
void HookMainWnd_Set(HookMainWndFunc func);  // null restores the default
HWND HookMainWnd_Take();

// A write meant for a stored file did not reach it: an outermost commit
// failed, an open for writing or a create was refused, or a write or size
// change outside a transaction failed. path is the
// file's program path; its cause is BaseStoreFail_Cause (core/file/base_file.h)
// at the call. The same failure is told once: an open for writing refused
// inside a transaction when it is refused, not again at the commit. The
// default does nothing; the personal records install the learner's message
// for the logged-in user's file.
typedef void (*HookStoreFailFunc)(const char* path);
void HookStoreFail_Set(HookStoreFailFunc func);  // null restores the default
void HookStoreFail_Tell(const char* path);
