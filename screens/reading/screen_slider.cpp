// The drawn sliders: knob place and value arithmetic, drawing, mouse and keys.
#include "screens/reading/screen_slider.h"

#include "core/ui/draw_rect.h"
#include "core/func.h"

// Keeps a small table of sliders, each holding its value, the knob's x and the rectangle the knob
// was last drawn in. Set-up and key steps start from the value and derive the knob's place; drags
// and gutter clicks start from the place and derive the value. A press records which part was hit,
// and later moves and the release act on that record, so they must follow the press in that order.
// Set-up comes first, because both conversions divide by the width of the bounds or of the track.
ScreenSlider gScreenSlider[SCREEN_SLIDER_COUNT] = {};

static int ScreenSlider_Valid(int index) { return index >= 0 && index < SCREEN_SLIDER_COUNT; }

static int ScreenSlider_Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

// The strict comparisons keep both later divisions away from zero. A value outside the bounds is
// still stored, but the knob then stays at the left end.
int ScreenSlider_Init(int index, int value, int min, int max, int xLeft, int xRight, int y) {
    int ok = ScreenSlider_Valid(index) && min < max && xLeft < xRight;
    if (ok) {
        ScreenSlider& s = gScreenSlider[index];
        s = ScreenSlider{};
        s.Value = value;
        s.Min = min;
        s.Max = max;
        s.XLeft = s.KnobX = xLeft;
        s.XRight = xRight;
        s.Y = y;
        s.Up = 1;
        // Needed after the zero fill: 0 is the knob's part number, so a fresh slider would
        // otherwise count as being dragged.
        s.PartDown = SCREEN_SLIDER_PART_NONE;
        ScreenSlider_Place(index);
        // Set here so that a press can hit the knob before its first drawing.
        s.KnobRect = {s.KnobX, y, s.KnobX + SCREEN_SLIDER_KNOB, y + SCREEN_SLIDER_KNOB};
    }
    return FuncFail_Report(ok, "ScreenSlider_Init");
}

int ScreenSlider_Place(int index) {
    if (!ScreenSlider_Valid(index)) return 0;
    ScreenSlider& s = gScreenSlider[index];
    if (s.Value < s.Min || s.Value > s.Max) return 0;
    // Linear, with one division at the end so that only the result is cut. Bounds 1 to 5 on a
    // track 100 to 200 with value 2 give (200 + 500 - 200) / 4 = 125.
    int x = ((s.XRight - s.XLeft) * s.Value + s.XLeft * s.Max - s.XRight * s.Min) / (s.Max - s.Min);
    s.KnobX = ScreenSlider_Clamp(x, s.XLeft, s.XRight);
    return 1;
}

// The value the knob's place gives.
static int ScreenSliderKnob_Value(const ScreenSlider& s) {
    // The reverse of the placing, also cut: on that same track, x 149 gives (596 - 500 + 200) /
    // 100 = 2, and 5 is reached only at x 200.
    int v = (s.KnobX * (s.Max - s.Min) - s.XLeft * s.Max + s.XRight * s.Min) / (s.XRight - s.XLeft);
    return ScreenSlider_Clamp(v, s.Min, s.Max);
}

int ScreenSliderKnob_Show(HDC dc, int index, const ScreenSliderLook* look) {
    if (!ScreenSlider_Valid(index)) return 0;
    ScreenSlider& s = gScreenSlider[index];
    if (s.KnobX < s.XLeft || s.KnobX > s.XRight) return 0;
    int top = look->knobTop + (s.Up ? 0 : SCREEN_SLIDER_HELD_DY);
    BaseDrawBmpPart_Out(dc, look->sprite, s.KnobX, s.Y, look->knobLeft, top, look->knobLeft + SCREEN_SLIDER_KNOB,
                        top + SCREEN_SLIDER_KNOB);
    s.KnobRect = {s.KnobX, s.Y, s.KnobX + SCREEN_SLIDER_KNOB, s.Y + SCREEN_SLIDER_KNOB};
    return 1;
}

// Erases at the current KnobX, so it must run before KnobX changes.
void ScreenSliderKnob_Hide(HDC dc, int index, const ScreenSliderLook* look) {
    if (!ScreenSlider_Valid(index) || look->restore == nullptr) return;
    const ScreenSlider& s = gScreenSlider[index];
    look->restore(dc, s.KnobX, s.Y, s.KnobX + SCREEN_SLIDER_KNOB, s.Y + SCREEN_SLIDER_KNOB);
}

// The gutter beside the knob: part 1 left of it, part 2 right of it.
static int ScreenSliderGutter_Holds(const ScreenSlider& s, int part, int x, int y) {
    const InclusiveRect& k = s.KnobRect;
    if (part == SCREEN_SLIDER_PART_LEFT)
        return DrawPointIn_Rect(s.XLeft - SCREEN_SLIDER_GUTTER, k.top, s.KnobX, k.bottom, x, y);
    return DrawPointIn_Rect(s.KnobX + SCREEN_SLIDER_KNOB, k.top, s.XRight + SCREEN_SLIDER_GUTTER, k.bottom, x, y);
}

int ScreenSliderMouse_Down(HDC dc, int index, const ScreenSliderLook* look, int x, int y) {
    if (!ScreenSlider_Valid(index)) return 0;
    ScreenSlider& s = gScreenSlider[index];
    s.PartDown = SCREEN_SLIDER_PART_NONE;
    const InclusiveRect& k = s.KnobRect;
    // The knob is tested first, so it wins over a gutter where their edges meet.
    if (DrawPointIn_Rect(k.left, k.top, k.right, k.bottom, x, y)) {
        s.Up = 0;
        ScreenSliderKnob_Show(dc, index, look);
        s.PartDown = SCREEN_SLIDER_PART_KNOB;
    } else if (ScreenSliderGutter_Holds(s, SCREEN_SLIDER_PART_LEFT, x, y)) {
        s.PartDown = SCREEN_SLIDER_PART_LEFT;
    } else if (ScreenSliderGutter_Holds(s, SCREEN_SLIDER_PART_RIGHT, x, y)) {
        s.PartDown = SCREEN_SLIDER_PART_RIGHT;
    }
    return s.PartDown != SCREEN_SLIDER_PART_NONE;
}

// Moves the knob so that its left edge lies at x - 5 within the track and
// takes the value of that place; 1 when the value changed.
static int ScreenSliderKnob_Move(HDC dc, int index, const ScreenSliderLook* look, int x) {
    ScreenSlider& s = gScreenSlider[index];
    // A pointer at x 205 puts the left edge at 200, if the track allows it.
    int knobX = ScreenSlider_Clamp(x - 5, s.XLeft, s.XRight);
    if (knobX != s.KnobX) {
        ScreenSliderKnob_Hide(dc, index, look);
        s.KnobX = knobX;
        ScreenSliderKnob_Show(dc, index, look);
    }
    int value = ScreenSliderKnob_Value(s);
    // Several pixels can share one value, so the knob may move while this answers 0.
    if (value == s.Value) return 0;
    s.Value = value;
    return 1;
}

int ScreenSliderMouse_Up(HDC dc, int index, const ScreenSliderLook* look, int x, int y, int* changed) {
    *changed = 0;
    if (!ScreenSlider_Valid(index)) return 0;
    ScreenSlider& s = gScreenSlider[index];
    int part = s.PartDown;
    if (part == SCREEN_SLIDER_PART_NONE) return 0;
    // The drag has already updated the value, so letting go of the knob only redraws it and leaves
    // *changed at 0.
    if (part == SCREEN_SLIDER_PART_KNOB) {
        s.Up = 1;
        ScreenSliderKnob_Show(dc, index, look);
    } else if (ScreenSliderGutter_Holds(s, part, x, y)) {
        *changed = ScreenSliderKnob_Move(dc, index, look, x);
    }
    s.PartDown = SCREEN_SLIDER_PART_NONE;
    return 1;
}

int ScreenSliderMouse_Move(HDC dc, int index, const ScreenSliderLook* look, int x) {
    // The pointer's y is not asked for, so a drag goes on above or below the track.
    if (!ScreenSlider_Valid(index) || gScreenSlider[index].PartDown != SCREEN_SLIDER_PART_KNOB) return 0;
    return ScreenSliderKnob_Move(dc, index, look, x);
}

int ScreenSlider_Step(HDC dc, int index, const ScreenSliderLook* look, int up) {
    if (!ScreenSlider_Valid(index)) return 0;
    ScreenSlider& s = gScreenSlider[index];
    if (up ? s.Value >= s.Max : s.Value <= s.Min) return 0;
    s.Value += up ? 1 : -1;
    // The value has changed but KnobX has not, so this still erases the old place.
    ScreenSliderKnob_Hide(dc, index, look);
    ScreenSlider_Place(index);
    ScreenSliderKnob_Show(dc, index, look);
    return 1;
}

int ScreenSlider_IsOver(int index, int x, int y) {
    if (!ScreenSlider_Valid(index)) return 0;
    const ScreenSlider& s = gScreenSlider[index];
    // The right end is widened because the knob's left edge stops at XRight and its body reaches
    // beyond it.
    return DrawPointIn_Rect(s.XLeft, s.KnobRect.top, s.XRight + SCREEN_SLIDER_GUTTER, s.KnobRect.bottom, x, y);
}
