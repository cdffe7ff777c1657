// Services of the main window and of the clip player that the drawing,
// edit-field and scroll-bar code of core calls. The higher subsystems
// install them at start-up and tests install fakes; until then each default
// does the least its callers need.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// The last mouse position in the main window's client area. The main window
// stores it on every mouse move (the knowledge-bank window stores its own
// client position there too); the drawn scroll bar reads it.
struct QivMousePos {
    int32_t x;
    int32_t y;
};
extern QivMousePos gQivMousePos;

// Copies an inclusive rectangle of the current page's background back onto
// the main window. Default: draws nothing and answers 1.
typedef int (*HookCurrBackFunc)(HDC dc, int left, int top, int right, int bottom);
void HookCurrBack_Set(HookCurrBackFunc func);  // null restores the default
int HookCurrBack_Restore(HDC dc, int left, int top, int right, int bottom);

// Paints one part of the drawn scroll bar (-1 track, 0 up button, 1 down
// button, 2 thumb) in its normal (released 1) or pressed (0) look. Default:
// paints nothing and answers 1, as on every page without a scroll bar skin.
typedef int (*HookDragBarPartFunc)(HDC dc, int part, int released);
void HookDragBarPart_Set(HookDragBarPartFunc func);
int HookDragBarPart_Paint(HDC dc, int part, int released);

// Plays a sound effect: a "*.wav" file in "\Module\" or a WAVE resource
// ("IDW_BUDN"). Default: a named file is played when it exists (silence and
// success when it does not), any other name as a resource; the default knows
// no effects switch and no busy clip.
typedef int (*HookPlayVoiceFunc)(const char* name);
void HookPlayVoice_Set(HookPlayVoiceFunc func);
int HookPlayBack_Voice(const char* name);
