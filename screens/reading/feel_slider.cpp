// The reading screen's interval and read-count sliders.
#include "screens/reading/feel_slider.h"

#include <cstdio>

#include "core/ui/dupe_font.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/screen_slider.h"

// The value text of a slider: where it is drawn and what is erased first.
struct FeelSliderText {
    // The text is drawn at x, y, which is also the top left corner of the area erased first; right
    // and bottom close that area.
    const char* format;
    int x, y, right, bottom;
    int save;
};
// Indexed by slider number, so the order must follow FEEL_SLIDER_GAP (0) and FEEL_SLIDER_READ (1).
// The formats fit the ranges: two places up to 99, one up to 9.
static const FeelSliderText kFeelSliderText[2] = {
    {"%2d", 562, 453, 578, 466, FEEL_SAVE_GAP},
    {"%1d", 710, 453, 718, 466, FEEL_SAVE_READ},
};

// Built anew for each call because the sprite bitmap is loaded at the screen's start and set to
// null at its end; a stored copy would keep an old handle.
static ScreenSliderLook FeelSlider_Look() { return {gFeelSpriteBmp, 136, 89, FeelBack_Restore}; }

static void FeelSliderKnob_Show(HDC dc, int index) {
    ScreenSliderLook look = FeelSlider_Look();
    ScreenSliderKnob_Show(dc, index, &look);
}

static void FeelSliderNum_Show(HDC dc, int index) {
    const FeelSliderText& t = kFeelSliderText[index];
    FeelBack_Restore(dc, t.x, t.y, t.right, t.bottom);
    char text[8];
    snprintf(text, sizeof text, t.format, gScreenSlider[index].Value);
    DupeSystem16Text_Out(dc, t.x, t.y, text, RGB(0, 0, 0));
}

// A change of the value: its text drawn and its setting saved.
static void FeelSlider_Changed(HDC dc, int index) {
    FeelSliderNum_Show(dc, index);
    FeelConfig_Save(kFeelSliderText[index].save);
}

static int FeelSliderMouse_Down(HDC dc, int index, int x, int y) {
    ScreenSliderLook look = FeelSlider_Look();
    return ScreenSliderMouse_Down(dc, index, &look, x, y);
}

static int FeelSliderMouse_Up(HDC dc, int index, int x, int y) {
    ScreenSliderLook look = FeelSlider_Look();
    // Handled and changed are separate answers: a release can belong to the slider without
    // altering its value, and then nothing is redrawn or saved.
    int changed = 0;
    int handled = ScreenSliderMouse_Up(dc, index, &look, x, y, &changed);
    if (changed) FeelSlider_Changed(dc, index);
    return handled;
}

static void FeelSliderMouse_Move(HDC dc, int index, int x) {
    ScreenSliderLook look = FeelSlider_Look();
    // A drag saves the setting at each change of value, not just at its end.
    if (ScreenSliderMouse_Move(dc, index, &look, x)) FeelSlider_Changed(dc, index);
}

static int FeelSlider_Step(HDC dc, int index, int up) {
    ScreenSliderLook look = FeelSlider_Look();
    // When no step was made, 0 is returned and the stored setting stays untouched.
    if (!ScreenSlider_Step(dc, index, &look, up)) return 0;
    FeelSlider_Changed(dc, index);
    return 1;
}

// The range 0 to 99 is also written in FeelConfig_Read, which refuses stored numbers outside it;
// change both together.
void FeelSliderGap_Init() { ScreenSlider_Init(FEEL_SLIDER_GAP, 2, 0, 99, 578, 624, 457); }
int FeelSliderGap_Place() { return ScreenSlider_Place(FEEL_SLIDER_GAP); }
void FeelSliderGapKnob_Show(HDC dc) { FeelSliderKnob_Show(dc, FEEL_SLIDER_GAP); }
void FeelSliderGapNum_Show(HDC dc) { FeelSliderNum_Show(dc, FEEL_SLIDER_GAP); }
int FeelSliderGapMouse_Down(HDC dc, int x, int y) { return FeelSliderMouse_Down(dc, FEEL_SLIDER_GAP, x, y); }
int FeelSliderGapMouse_Up(HDC dc, int x, int y) { return FeelSliderMouse_Up(dc, FEEL_SLIDER_GAP, x, y); }
// Only x is passed on, so the height of the pointer plays no part in a drag.
void FeelSliderGapMouse_Move(HDC dc, int x, int y) { FeelSliderMouse_Move(dc, FEEL_SLIDER_GAP, x); }
int FeelSliderGap_IsOver(int x, int y) { return ScreenSlider_IsOver(FEEL_SLIDER_GAP, x, y); }
int FeelSliderGap_Step(HDC dc, int up) { return FeelSlider_Step(dc, FEEL_SLIDER_GAP, up); }

void FeelSliderRead_Init() { ScreenSlider_Init(FEEL_SLIDER_READ, 1, 0, 9, 718, 748, 457); }
// FeelConfig_Read calls this after writing a stored value straight into the slider record.
int FeelSliderRead_Place() { return ScreenSlider_Place(FEEL_SLIDER_READ); }
void FeelSliderReadKnob_Show(HDC dc) { FeelSliderKnob_Show(dc, FEEL_SLIDER_READ); }
void FeelSliderReadNum_Show(HDC dc) { FeelSliderNum_Show(dc, FEEL_SLIDER_READ); }
int FeelSliderReadMouse_Down(HDC dc, int x, int y) { return FeelSliderMouse_Down(dc, FEEL_SLIDER_READ, x, y); }
int FeelSliderReadMouse_Up(HDC dc, int x, int y) { return FeelSliderMouse_Up(dc, FEEL_SLIDER_READ, x, y); }
void FeelSliderReadMouse_Move(HDC dc, int x, int y) { FeelSliderMouse_Move(dc, FEEL_SLIDER_READ, x); }
int FeelSliderRead_IsOver(int x, int y) { return ScreenSlider_IsOver(FEEL_SLIDER_READ, x, y); }
int FeelSliderRead_Step(HDC dc, int up) { return FeelSlider_Step(dc, FEEL_SLIDER_READ, up); }

// Reads the slider record itself, so the number saved is the number shown.
int FeelGap_Take() { return gScreenSlider[FEEL_SLIDER_GAP].Value; }
int FeelRead_Take() { return gScreenSlider[FEEL_SLIDER_READ].Value; }
