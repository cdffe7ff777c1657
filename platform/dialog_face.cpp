// The classic face shared by the layer's scroll bars, dialogs and message
// boxes.
#include "platform/win_dialog.h"
#include "platform/win_gdi.h"

// Draws raised and pressed boxes as stacked solid fills, with right and bottom exclusive. Empty or
// inverted strips draw nothing, so boxes too small for their edges need no checks.
void PlatFace_Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    if (right <= left || bottom <= top) return;
    RECT rect{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Later strips overwrite earlier ones at the corners: in a 10 by 10 box at 0,0 the light row
// covers x 1 to 8, then the shadow column takes x 8.
void PlatFace_Raised(HDC dc, int left, int top, int right, int bottom) {
    PlatFace_Fill(dc, left, top, right, bottom, PLAT_FACE_COLOR);
    PlatFace_Fill(dc, left + 1, top + 1, right - 1, top + 2, PLAT_LIGHT_COLOR);
    PlatFace_Fill(dc, left + 1, top + 1, left + 2, bottom - 1, PLAT_LIGHT_COLOR);
    PlatFace_Fill(dc, left, bottom - 1, right, bottom, PLAT_DARK_COLOR);
    PlatFace_Fill(dc, right - 1, top, right, bottom, PLAT_DARK_COLOR);
    PlatFace_Fill(dc, left + 1, bottom - 2, right - 1, bottom - 1, PLAT_SHADOW_COLOR);
    PlatFace_Fill(dc, right - 2, top + 1, right - 1, bottom - 1, PLAT_SHADOW_COLOR);
}

void PlatFace_Pressed(HDC dc, int left, int top, int right, int bottom) {
    // The face fill, inset by one, leaves this as a one-pixel border.
    PlatFace_Fill(dc, left, top, right, bottom, PLAT_SHADOW_COLOR);
    PlatFace_Fill(dc, left + 1, top + 1, right - 1, bottom - 1, PLAT_FACE_COLOR);
}
