// Services of the main window that the personal records and the login
// window use. The main window installs them at start-up, tests install
// fakes; no records header includes a higher one. Until installed, each
// default does the least its users need. The main window itself (the
// receiver of the login window's notice 206) is core's HookMainWnd_Take
// (core/hooks.h).
#pragma once

#include <cstdint>

#include "core/ui/base_draw.h"
#include "platform/win_types.h"

// ---- the frame's pictures ----
// The frame sprite sheet (bitmap resource 141), which holds the login
// window's face and buttons. Default: bitmap 141 loaded at the first call
// and kept for the life of the process; null when it cannot be loaded.
typedef HBITMAP (*HookHostSpriteFunc)();
void HookHostSprite_Set(HookHostSpriteFunc func);  // null restores the default
HBITMAP HookHostSprite_Take();
// The hand over active buttons (cursor resource 143). Default: cursor 143
// loaded at the first call and kept; null when it cannot be loaded.
typedef HCURSOR (*HookHostHandFunc)();
void HookHostHand_Set(HookHostHandFunc func);
HCURSOR HookHostHand_Take();

// ---- the chosen library ----
// The chosen library's file name (gBodyJKname), empty while none is chosen.
// Default: empty.
typedef const char* (*HookBodyJKnameFunc)();
void HookBodyJKname_Set(HookBodyJKnameFunc func);
const char* HookBodyJKname_Take();

// ---- the shared popup state ----
// The small secondary windows keep their buttons and list in one shared set
// of values, owned by the window set up last.
#define POP_PUSH_MAX 16

struct WinPush {
    InclusiveRect Rect;
    int32_t Enabled;
    int32_t Up;
    int32_t On;
    int32_t Spare;
};

// The list values of gPopList, by index.
enum { POP_LIST_ROWS = 0, POP_LIST_CURR = 1, POP_LIST_TOTAL = 2, POP_LIST_TOP = 3 };

struct PopShare {
    WinPush gPopPush[POP_PUSH_MAX];
    int32_t gPopPushCount;  // entries in use
    int32_t gPopPushDown;   // entry held by the left button, -1 for none
    int32_t gPopList[4];    // rows per page, current item, total rows, first visible row
    InclusiveRect gPopPageRect;
    int32_t gPopPageCurr;
    HWND gPopScrollBar;
    RECT gPopMemoRect;
    POINT gPopDownPos;
};

// The shared state. Default: one record of the records library.
typedef PopShare* (*HookPopShareFunc)();
void HookPopShare_Set(HookPopShareFunc func);
PopShare* HookPopShare_Take();
