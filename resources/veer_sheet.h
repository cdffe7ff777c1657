// Places on the dictation screen's sprite sheet (bitmap 161) that both the
// screen's code and the art generator use: the cells of the new-word and
// pass-result windows laid where they do not cover the screen's own cells,
// and the caption font's glyphs.
#pragma once

// The pass result window's two labels; pressed y + 15, out of reach y + 30.
#define VEER_SHEET_OVER_LABEL_X0 258
#define VEER_SHEET_OVER_LABEL_X1 357
#define VEER_SHEET_OVER_LABEL_Y 490
#define VEER_SHEET_OVER_LABEL_W 98
#define VEER_SHEET_OVER_LABEL_H 14

// The new-word window's picture (256 by 156).
#define VEER_SHEET_YOKE_X 2
#define VEER_SHEET_YOKE_Y 346
// Its check box (15 by 15): off x + 32, held x + 16 more.
#define VEER_SHEET_YOKE_BOX_X 567
#define VEER_SHEET_YOKE_BOX_Y 490
// OK and cancel (55 by 25): pressed y + 26, out of reach y + 52.
#define VEER_SHEET_YOKE_OK_X 455
#define VEER_SHEET_YOKE_CANCEL_X 511
#define VEER_SHEET_YOKE_PUSH_Y 490
// The slider knob (11 by 8), y + 9 while its slider is off; the line
// slider's scale (47 by 5), y + 6 while off.
#define VEER_SHEET_YOKE_KNOB_X 567
#define VEER_SHEET_YOKE_KNOB_Y 507
#define VEER_SHEET_YOKE_SCALE_X 581
#define VEER_SHEET_YOKE_SCALE_Y 507

// The caption font: glyphs of characters 32 to 127 in the strip from y 572
// to 582; x and width of each (width 0: not drawn).
#define VEER_SHEET_CAPTION_TOP 572
#define VEER_SHEET_CAPTION_BOTTOM 582
struct VeerCaptionGlyph {
    int x, width;
};
// clang-format off
static const VeerCaptionGlyph kVeerCaptionGlyph[96] = {
    {  2, 2}, {  5, 1}, {  7, 3}, { 11, 5}, { 17, 5}, { 23, 6}, { 30, 5}, { 36, 1},
    { 38, 3}, { 42, 3}, { 46, 3}, { 50, 3}, { 54, 1}, { 56, 4}, { 61, 1}, { 63, 3},
    { 67, 5}, { 73, 5}, { 79, 5}, { 85, 5}, { 91, 5}, { 97, 5}, {103, 5}, {109, 5},
    {115, 5}, {121, 5}, {127, 1}, {129, 1}, {131, 3}, {135, 3}, {139, 3}, {143, 3},
    {147, 7}, {155, 6}, {162, 6}, {169, 6}, {176, 6}, {183, 5}, {189, 5}, {195, 6},
    {202, 6}, {209, 3}, {213, 5}, {219, 6}, {226, 5}, {232, 7}, {240, 6}, {247, 6},
    {254, 5}, {260, 6}, {267, 6}, {274, 5}, {280, 6}, {287, 6}, {294, 6}, {301, 7},
    {309, 6}, {316, 6}, {323, 5}, {329, 3}, {333, 3}, {337, 3}, {341, 3}, {345, 3},
    {349, 3}, {353, 5}, {359, 5}, {365, 5}, {371, 5}, {377, 5}, {383, 5}, {389, 5},
    {395, 6}, {402, 1}, {404, 3}, {408, 5}, {414, 1}, {416, 7}, {424, 6}, {431, 6},
    {438, 6}, {445, 6}, {452, 5}, {458, 5}, {464, 3}, {468, 5}, {474, 5}, {480, 7},
    {488, 5}, {494, 5}, {500, 5}, {506, 3}, {510, 1}, {512, 3}, {516, 6}, {  0, 0},
};
// clang-format on
