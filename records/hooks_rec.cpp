// Services of the main window used by the records, installed at start-up.
#include "records/hooks_rec.h"

#include "platform/win_gdi.h"

// The default sheet is loaded again when the one kept was freed (a reset of
// the drawing layer frees every bitmap).
static HBITMAP HookHostSprite_Default() {
    static HBITMAP sheet = nullptr;
    BITMAP facts;
    if (sheet == nullptr || GetObjectA(sheet, sizeof facts, &facts) == 0) {
        sheet = nullptr;
        BaseLoad_Bitmap(141, &sheet);
    }
    return sheet;
}

static HCURSOR HookHostHand_Default() {
    static HCURSOR hand = nullptr;
    if (hand == nullptr) BaseLoad_Cursor(143, &hand);
    return hand;
}

static const char* HookBodyJKname_None() { return ""; }

static PopShare gPopShareOwn = {};
static PopShare* HookPopShare_Own() { return &gPopShareOwn; }

static HookHostSpriteFunc gHookHostSprite = HookHostSprite_Default;
static HookHostHandFunc gHookHostHand = HookHostHand_Default;
static HookBodyJKnameFunc gHookBodyJKname = HookBodyJKname_None;
static HookPopShareFunc gHookPopShare = HookPopShare_Own;

void HookHostSprite_Set(HookHostSpriteFunc func) {
    gHookHostSprite = func != nullptr ? func : HookHostSprite_Default;
}
HBITMAP HookHostSprite_Take() { return gHookHostSprite(); }

void HookHostHand_Set(HookHostHandFunc func) { gHookHostHand = func != nullptr ? func : HookHostHand_Default; }
HCURSOR HookHostHand_Take() { return gHookHostHand(); }

void HookBodyJKname_Set(HookBodyJKnameFunc func) {
    gHookBodyJKname = func != nullptr ? func : HookBodyJKname_None;
}
const char* HookBodyJKname_Take() { return gHookBodyJKname(); }

void HookPopShare_Set(HookPopShareFunc func) { gHookPopShare = func != nullptr ? func : HookPopShare_Own; }
PopShare* HookPopShare_Take() { return gHookPopShare(); }
