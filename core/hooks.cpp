// Services of higher subsystems, installed at their start-up.
#include "core/hooks.h"

// Holds two replaceable callbacks, one asked for the main window and one told of failed stores;
// null puts the built-in default back, so the calls through them need no null test.
static HWND HookMainWnd_None() { return nullptr; }

static HookMainWndFunc gHookMainWnd = HookMainWnd_None;

void HookMainWnd_Set(HookMainWndFunc func) { gHookMainWnd = func != nullptr ? func : HookMainWnd_None; }

HWND HookMainWnd_Take() { return gHookMainWnd(); }

static void HookStoreFail_None(const char*) {}

static HookStoreFailFunc gHookStoreFail = HookStoreFail_None;

void HookStoreFail_Set(HookStoreFailFunc func) { gHookStoreFail = func != nullptr ? func : HookStoreFail_None; }

void HookStoreFail_Tell(const char* path) { gHookStoreFail(path); }
