// The reading screen's windows in the look of its sheet: white cards on
// paper, hairline fields, rounded buttons in teal for the one that acts.
#include "resources/art/art_feel_wins.h"

#include "platform/win_gdi.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_style.h"

// A field or list box at the window's coordinates (ox, oy the face's
// corner on the sheet).
static void WinsBox_Paint(HDC dc, int ox, int oy, int left, int top, int right, int bottom) {
    Art_Fill(dc, ox + left, oy + top, ox + right, oy + bottom, kArtWhite);
    Art_Fill(dc, ox + left - 1, oy + top - 1, ox + right + 1, oy + top - 1, kArtLine);
    Art_Fill(dc, ox + left - 1, oy + bottom + 1, ox + right + 1, oy + bottom + 1, kArtLine);
    Art_Fill(dc, ox + left - 1, oy + top, ox + left - 1, oy + bottom, kArtLine);
    Art_Fill(dc, ox + right + 1, oy + top, ox + right + 1, oy + bottom, kArtLine);
}

// A push button cell in its three looks, `step` apart: raised, pressed,
// out of reach.
static void WinsPush_Paint(HDC dc, int left, int top, int width, int height, int step, const char* text, bool main) {
    for (int look = 0; look < 3; look++) {
        int t = top + step * look, r = left + width - 1, b = t + height - 1, s = look == 1;
        Art_Fill(dc, left, t, r, b, kArtDialog);
        ArtRgb face = look == 2 ? kArtHair : look == 1 ? Art_Mix(kArtAccentSoft, kArtAccent, 0.35)
                      : main  ? kArtAccent
                              : kArtWhite;
        ArtRgb ink = look == 2 ? kArtMuted : main && look == 0 ? kArtWhite : kArtAccentDark;
        Art_Round(dc, left + 1, t + 1, r - 1, b - 1, 6, face);
        Art_RoundEdge(dc, left + 1, t + 1, r - 1, b - 1, 6, look == 2 ? kArtLine : kArtAccent);
        Art_TextCentre(dc, left + s, r + s, t + (height - 13) / 2 + s, text, "Chin13", ink, 1);
    }
}

// The word-meaning window: the word as written on top, the three fields,
// the candidate list and the foot with the position and the looked-up word.
static void WinsMean_Paint(HDC dc) {
    const int ox = 2, oy = 138;
    Art_Fill(dc, ox, oy, 358, 384, kArtDialog);
    Art_Round(dc, ox + 2, oy + 2, ox + 348, oy + 234, 8, kArtPaper);
    Art_RoundEdge(dc, ox + 2, oy + 2, ox + 348, oy + 234, 8, kArtHair);
    WinsBox_Paint(dc, ox, oy, 20, 37, 323, 55);
    WinsBox_Paint(dc, ox, oy, 20, 66, 323, 82);
    WinsBox_Paint(dc, ox, oy, 20, 93, 323, 110);
    WinsBox_Paint(dc, ox, oy, 17, 122, 316, 208);
    Art_Fill(dc, ox + 20, oy + 212, ox + 306, oy + 227, kArtPaper);
    Art_Fill(dc, ox + 46, oy + 219, ox + 48, oy + 219, kArtLine);
}

// The core check box: checked, and 14 lower unchecked.
static void WinsCheck_Paint(HDC dc) {
    for (int on = 1; on >= 0; on--) {
        int top = on ? 316 : 330;
        Art_Fill(dc, 403, top, 415, top + 12, kArtDialog);
        Art_Round(dc, 403, top, 415, top + 12, 3, on ? kArtAccent : kArtWhite);
        Art_RoundEdge(dc, 403, top, 415, top + 12, 3, on ? kArtAccentDark : kArtLine);
        if (!on) continue;
        Art_Stroke(dc, 405.5, top + 6.5, 408, top + 9, 1.6, kArtWhite);
        Art_Stroke(dc, 408, top + 9, 412.5, top + 3.5, 1.6, kArtWhite);
    }
}

// The note editor: the six preview lines on the viewer's paper above the
// edit control's place; the buttons stand on the right.
static void WinsNote_Paint(HDC dc) {
    const int ox = 2, oy = 394;
    Art_Fill(dc, ox, oy, ox + 514, 665, kArtDialog);
    Art_Round(dc, ox + 4, oy + 4, ox + 504, oy + 136, 8, kArtPaper);
    Art_RoundEdge(dc, ox + 4, oy + 4, ox + 504, oy + 136, 8, kArtHair);
    Art_Fill(dc, ox + 13, oy + 16, ox + 434, oy + 128, {252, 254, 238});
    for (int i = 1; i < 6; i++) Art_Fill(dc, ox + 13, oy + 15 + 19 * i, ox + 434, oy + 15 + 19 * i, kArtHair);
    Art_Fill(dc, ox + 4, oy + 142, ox + 504, oy + 142, kArtLine);
    Art_Fill(dc, ox + 4, oy + 244, ox + 504, oy + 244, kArtLine);
}

// The explanation icon (a speech balloon, 13 by 10) and the note icon (a
// page with a folded corner, 11 by 14).
static void WinsIcons_Paint(HDC dc) {
    Art_Fill(dc, 347, 2, 359, 11, kArtWhite);
    Art_Round(dc, 347, 2, 359, 9, 3, kArtAccent);
    Art_Fill(dc, 350, 9, 352, 11, kArtAccent);
    Art_Fill(dc, 350, 5, 356, 5, kArtWhite);
    Art_Fill(dc, 350, 7, 354, 7, kArtWhite);
    Art_Fill(dc, 347, 14, 357, 27, kArtWhite);
    Art_Fill(dc, 347, 14, 354, 27, kArtGold);
    Art_Fill(dc, 355, 17, 357, 27, kArtGold);
    Art_Fill(dc, 349, 18, 354, 18, kArtWhite);
    Art_Fill(dc, 349, 21, 355, 21, kArtWhite);
    Art_Fill(dc, 349, 24, 353, 24, kArtWhite);
}

// The export notice, 77 by 12.
static void WinsNotice_Paint(HDC dc) {
    Art_Fill(dc, 371, 381, 447, 392, kArtWhite);
    Art_Round(dc, 371, 381, 447, 392, 5, kArtAccentSoft);
    Art_TextCentre(dc, 371, 447, 381, "已输出生词", "Chin11", kArtAccentDark);
}

void ArtFeelWins_Paint(HDC sheet) {
    WinsMean_Paint(sheet);
    WinsPush_Paint(sheet, 371, 138, 55, 24, 25, "保存", true);
    WinsPush_Paint(sheet, 371, 213, 55, 24, 25, "关闭", false);
    WinsCheck_Paint(sheet);
    WinsNote_Paint(sheet);
    WinsPush_Paint(sheet, 528, 394, 54, 23, 25, "保存", true);
    WinsPush_Paint(sheet, 528, 469, 54, 23, 25, "删除", false);
    WinsPush_Paint(sheet, 528, 544, 54, 23, 25, "关闭", false);
    WinsIcons_Paint(sheet);
    WinsNotice_Paint(sheet);
}
