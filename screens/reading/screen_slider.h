// The drawn sliders of the full-window screens (`gScreenSlider`): a knob of
// 12 by 12 pixels whose left edge moves along a track between two x values,
// a value within two bounds taken from the knob's place and the reverse, a
// press on the knob to drag it or on the gutter beside it to jump there,
// and a one-step move by key. What the knob looks like and how the screen
// erases it is the screen's (`ScreenSliderLook`); the value's text and its
// setting are too: each move tells the caller when the value changed.
// Depends on core only, so that every screen can link it.
#pragma once

#include <cstdint>

#include "core/ui/base_draw.h"
#include "platform/win_types.h"

#define SCREEN_SLIDER_COUNT 2
#define SCREEN_SLIDER_KNOB 11  // the knob's rectangle is knob x .. knob x + 11
#define SCREEN_SLIDER_GUTTER 10  // how far past the track ends a gutter press reaches
#define SCREEN_SLIDER_HELD_DY 13  // the held knob's cell lies this far below the raised one

enum {
    SCREEN_SLIDER_PART_NONE = -1,
    SCREEN_SLIDER_PART_KNOB = 0,
    SCREEN_SLIDER_PART_LEFT = 1,   // the gutter left of the knob
    SCREEN_SLIDER_PART_RIGHT = 2,  // the gutter right of the knob
};

struct ScreenSlider {
    int32_t Value;
    int32_t Min, Max;
    int32_t XLeft, XRight;  // the track ends of the knob's left edge
    int32_t KnobX;
    int32_t Y;  // the knob's top
    InclusiveRect KnobRect;
    int32_t Up;        // 1: the knob is drawn released
    int32_t PartDown;  // SCREEN_SLIDER_PART_*
};

// A screen's look of its sliders: the knob's released cell (its top-left
// corner) in the sprite sheet and the background restorer of the screen.
struct ScreenSliderLook {
    HBITMAP sprite;
    int knobLeft, knobTop;
    void (*restore)(HDC dc, int left, int top, int right, int bottom);
};

extern ScreenSlider gScreenSlider[SCREEN_SLIDER_COUNT];

// Lays slider index out with its value, bounds, track and knob top; the
// knob released, nothing pressed, the knob placed from the value. 0 for an
// index outside the table or bounds that do not rise.
int ScreenSlider_Init(int index, int value, int min, int max, int xLeft, int xRight, int y);
// The knob's x from the value; 0 (the knob stays) for a value outside the bounds.
int ScreenSlider_Place(int index);
// Draws the knob at (knob x, y) by its Up and stores its rectangle; a knob
// outside the track draws nothing (0).
int ScreenSliderKnob_Show(HDC dc, int index, const ScreenSliderLook* look);
// Restores the knob's 12 by 12 area from the screen's background.
void ScreenSliderKnob_Hide(HDC dc, int index, const ScreenSliderLook* look);
// A press: on the knob it is held (drawn pressed), else on a gutter that
// part is noted. 1 when a part was hit.
int ScreenSliderMouse_Down(HDC dc, int index, const ScreenSliderLook* look, int x, int y);
// A release: the held knob is drawn released; a gutter's release inside the
// same gutter moves the knob to the pointer. *changed is 1 when the value
// changed. 0 when no part was pressed.
int ScreenSliderMouse_Up(HDC dc, int index, const ScreenSliderLook* look, int x, int y, int* changed);
// A drag of the held knob to the pointer's x (the knob's middle under it).
// 1 when the value changed.
int ScreenSliderMouse_Move(HDC dc, int index, const ScreenSliderLook* look, int x);
// One step up (up = 1) or down by key, refused at the bound. 1 when moved.
int ScreenSlider_Step(HDC dc, int index, const ScreenSliderLook* look, int up);
// 1 when the point lies over the track (the hand cursor there).
int ScreenSlider_IsOver(int index, int x, int y);
