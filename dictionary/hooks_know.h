// Services of higher subsystems that the word-recognition and
// knowledge-bank windows need: the logged-in user's settings (the read is
// library's HookLoonConfig_Read), the chosen library, the hand cursor and
// the one-line entry dialog. The main window installs them at start-up,
// tests install fakes; until then each default does the least its users
// need.
#pragma once

#include "platform/win_types.h"

// Stores a setting of the logged-in user. The default knows no user: 0.
typedef int (*HookDictConfigSaveFunc)(const char* key, const char* value);
void HookDictConfigSave_Set(HookDictConfigSaveFunc func);  // null restores the default
int HookDictConfig_Save(const char* key, const char* value);

// The chosen library's file name in "\Sentence\", empty while none is
// chosen. The default: empty.
typedef const char* (*HookDictJKnameFunc)();
void HookDictJKname_Set(HookDictJKnameFunc func);
const char* HookDictJKname_Take();

// The hand over active buttons and rows. The default: cursor resource 143,
// loaded at the first call and kept.
typedef HCURSOR (*HookDictHandFunc)();
void HookDictHand_Set(HookDictHandFunc func);
HCURSOR HookDictHand_Take();

// Runs the one-line entry dialog (template 167) modally for owner, with
// gShareText and gCramDialogId set by the caller; its result: 1 OK (the
// text in gShareText), 2 cancelled (gShareText empty). The default has no
// dialog: it empties gShareText and answers 2.
typedef int (*HookKnowCramFunc)(HWND owner);
void HookKnowCram_Set(HookKnowCramFunc func);
int HookKnowCram_Run(HWND owner);

// The entry dialog's sunken frame and white field around an edit
// rectangle. The default: a grey line around the white field.
typedef int (*HookCramEditFrameFunc)(HDC dc, int left, int top, int right, int bottom);
void HookCramEditFrame_Set(HookCramEditFrameFunc func);
int HookCramEditFrame_Draw(HDC dc, int left, int top, int right, int bottom);
