// The windows' services of higher subsystems, with their defaults.
#include "dictionary/hooks_know.h"

#include "core/ui/base_draw.h"
#include "core/base_sys.h"
#include "platform/win_gdi.h"

// Passes five window services on through function pointers that start on the defaults here and
// cannot become null, because a setter given null puts the default back. A call uses whatever is
// installed at that moment, so installing must come before the first use that needs the real
// service.
static int HookDictConfigSave_None(const char* key, const char* value) { return 0; }
static const char* HookDictJKname_None() { return ""; }

static HCURSOR HookDictHand_Load() {
    static HCURSOR hand = nullptr;
    // The handle is kept between calls; while it is still null, the next call tries the load
    // again.
    if (hand == nullptr) BaseLoad_Cursor(143, &hand);
    return hand;
}

static int HookKnowCram_None(HWND owner) {
    // Emptied so that the caller's own text in gShareText is not taken for an entry.
    gShareText[0] = 0;
    return 2;
}

static int HookCramEditFrame_Plain(HDC dc, int left, int top, int right, int bottom) {
    // The grey bar reaches one pixel further on each side, so it must be drawn first: for 10,10 to
    // 50,20 it covers 9,9 to 51,21, and the white bar leaves a one-pixel line.
    DrawFourSolid_Bar(dc, left - 1, top - 1, right + 1, bottom + 1, RGB(128, 128, 128));
    return DrawFourSolid_Bar(dc, left, top, right, bottom, RGB(255, 255, 255));
}

static HookCramEditFrameFunc gHookCramEditFrame = HookCramEditFrame_Plain;
static HookDictConfigSaveFunc gHookDictConfigSave = HookDictConfigSave_None;
static HookDictJKnameFunc gHookDictJKname = HookDictJKname_None;
static HookDictHandFunc gHookDictHand = HookDictHand_Load;
static HookKnowCramFunc gHookKnowCram = HookKnowCram_None;

void HookDictConfigSave_Set(HookDictConfigSaveFunc func) {
    gHookDictConfigSave = func != nullptr ? func : HookDictConfigSave_None;
}
int HookDictConfig_Save(const char* key, const char* value) { return gHookDictConfigSave(key, value); }

void HookDictJKname_Set(HookDictJKnameFunc func) { gHookDictJKname = func != nullptr ? func : HookDictJKname_None; }
const char* HookDictJKname_Take() { return gHookDictJKname(); }

void HookDictHand_Set(HookDictHandFunc func) { gHookDictHand = func != nullptr ? func : HookDictHand_Load; }
HCURSOR HookDictHand_Take() { return gHookDictHand(); }

void HookKnowCram_Set(HookKnowCramFunc func) { gHookKnowCram = func != nullptr ? func : HookKnowCram_None; }
int HookKnowCram_Run(HWND owner) { return gHookKnowCram(owner); }

void HookCramEditFrame_Set(HookCramEditFrameFunc func) {
    gHookCramEditFrame = func != nullptr ? func : HookCramEditFrame_Plain;
}
int HookCramEditFrame_Draw(HDC dc, int left, int top, int right, int bottom) {
    return gHookCramEditFrame(dc, left, top, right, bottom);
}
