// The interval slider of the word summary screen.
#include "screens/summary/mass_lull.h"

#include <cstdio>
#include <cstdlib>

#include "frame/screen_slots.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "records/loon_config.h"
#include "screens/reading/screen_slider.h"
#include "screens/summary/mass_shell.h"

// Ties one drawn slider to a pause in seconds that is kept in the configuration. The pointer and
// key handlers leave the movement to the shared slider code and pass its "changed" result to
// MassLullValue_Take, which redraws the number and stores it. The slider's Value is the one copy
// of the pause that the rest reads.
#define MASS_LULL 0  // the screen's one slider

// Built anew for each call, so it carries the sprite bitmap that is set at that moment.
static ScreenSliderLook MassLull_Look() { return {gMassSpriteBmp, 224, 66, MassBack_Restore}; }

// The bounds 0 and 60 are also tested in MassLullVcfg_Init, so they must change together.
void MassLull_Init() { ScreenSlider_Init(MASS_LULL, 5, 0, 60, 425, 472, 547); }

int MassLull_Value() { return gScreenSlider[MASS_LULL].Value; }

int MassLullVcfg_Init() {
    char value[64] = "";
    LoonConfig_Read(MASS_LULL_KEY, value);
    char* end = nullptr;
    // A missing setting means 1 second. The whole text must be a number: "12" is taken, while
    // "12s" and "61" fail and leave value and thumb as they were. For an empty text end stays
    // null, and the test of value[0] keeps it from being read.
    long seconds = value[0] == 0 ? 1 : strtol(value, &end, 10);
    int ok = value[0] == 0 || (*end == 0 && seconds >= 0 && seconds <= 60);
    if (ok) {
        gScreenSlider[MASS_LULL].Value = (int)seconds;
        MassLullThumb_Place();
    }
    return FuncFail_Flag(ok, "MassLullVcfg_Init");
}

int MassLullVcfg_Save() {
    char value[16];
    snprintf(value, sizeof value, "%d", MassLull_Value());
    return FuncFail_Flag(LoonConfig_Save(MASS_LULL_KEY, value), "MassLullVcfg_Save");
}

int MassLullThumb_Place() { return ScreenSlider_Place(MASS_LULL); }

int MassLullThumb_Show(HDC dc) {
    ScreenSliderLook look = MassLull_Look();
    return ScreenSliderKnob_Show(dc, MASS_LULL, &look);
}

void MassLullThumb_Hide(HDC dc) {
    ScreenSliderLook look = MassLull_Look();
    ScreenSliderKnob_Hide(dc, MASS_LULL, &look);
}

int MassLullValue_Show(HDC dc) {
    MassBack_Restore(dc, 410, 543, 426, 556);
    char text[16];
    snprintf(text, sizeof text, "%2d", MassLull_Value());
    DupeSystem16Text_Out(dc, 410, 543, text, RGB(0, 0, 0));
    return 1;
}

int MassLullSecond_Show(HDC dc) {
    MassBack_Restore(dc, 484, 544, 498, 556);
    // The old number is already wiped here, so a stopped tape shows none. The limit of 99 keeps
    // the text to two digits.
    if (!gTapeOn || gTapeSecond < 0 || gTapeSecond > 99) return 0;
    char text[16];
    snprintf(text, sizeof text, "%2d", gTapeSecond);
    DupeRoman17TText_Out(dc, 484, 542, text, RGB(128, 64, 64));
    return 1;
}

// A new value is drawn and stored.
static void MassLullValue_Take(HDC dc, int changed) {
    // Without a change nothing is written to the configuration; a drag stores each new value as it
    // goes.
    if (!changed) return;
    MassLullValue_Show(dc);
    MassLullVcfg_Save();
}

int MassLull_Down(HDC dc, int x, int y) {
    ScreenSliderLook look = MassLull_Look();
    return ScreenSliderMouse_Down(dc, MASS_LULL, &look, x, y);
}

int MassLull_Up(HDC dc, int x, int y) {
    ScreenSliderLook look = MassLull_Look();
    int changed = 0;
    // A release can be handled without changing the value, so the two results are kept apart.
    int handled = ScreenSliderMouse_Up(dc, MASS_LULL, &look, x, y, &changed);
    MassLullValue_Take(dc, changed);
    return handled;
}

int MassLull_Drag(HDC dc, int x) {
    ScreenSliderLook look = MassLull_Look();
    int changed = ScreenSliderMouse_Move(dc, MASS_LULL, &look, x);
    MassLullValue_Take(dc, changed);
    return changed;
}

int MassLull_Find(int x, int y) { return ScreenSlider_IsOver(MASS_LULL, x, y); }

int MassLullKey_Move(HDC dc, int up) {
    ScreenSliderLook look = MassLull_Look();
    int moved = ScreenSlider_Step(dc, MASS_LULL, &look, up);
    MassLullValue_Take(dc, moved);
    return moved;
}
