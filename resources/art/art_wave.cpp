// Bitmap 153, the clip editor: its face over the client area and, right of
// it from x 670, the button looks and the prefix and suffix pairs, at the
// cells the window cuts. The places the program draws on stay plain.
#include "resources/art/art_wave.h"

#include "platform/win_gdi.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_style.h"

// ---- the face ----

static void WaveField_Paint(HDC dc, int left, int top, int right, int bottom) {
    Art_Fill(dc, left - 1, top - 1, right + 1, bottom + 1, kArtLine);
    Art_Fill(dc, left, top, right, bottom, kArtWhite);
}

static void WaveFace_Paint(HDC dc) {
    Art_Fill(dc, 0, 0, 669, ART_WAVE_HEIGHT - 1, kArtDialog);
    Art_Fill(dc, 0, 0, 669, 20, kArtWhite);
    Art_Fill(dc, 0, 21, 669, 21, kArtLine);
    // The header: the labels before the fields the window writes.
    Art_Text(dc, 4, 5, "起秒", "Chin11", kArtMuted);
    WaveField_Paint(dc, 34, 3, 67, 17);
    Art_Text(dc, 72, 5, "时长", "Chin11", kArtMuted);
    WaveField_Paint(dc, 96, 4, 145, 15);
    Art_Text(dc, 150, 5, "秒", "Chin11", kArtMuted);
    Art_Text(dc, 220, 5, "格式", "Chin11", kArtMuted);
    Art_Text(dc, 414, 5, "文件", "Chin11", kArtMuted);
    // The waveform's frame; the window draws its 600 columns inside.
    Art_Fill(dc, 19, 26, 622, 90, kArtNavy);
    Art_Fill(dc, 21, 28, 620, 88, ArtRgb{0, 0, 0});
    // Below it: the scroll bar's caption, the buttons' tray, the pairs'
    // captions and the position field.
    Art_Text(dc, 6, 107, "翻秒", "Chin11", kArtInkSoft);
    Art_Round(dc, 351, 96, 453, 127, 6, kArtWhite);
    Art_RoundEdge(dc, 351, 96, 453, 127, 6, kArtHair);
    Art_Text(dc, 515, 98, "前", "Chin11", kArtInkSoft);
    Art_Text(dc, 539, 98, "后", "Chin11", kArtInkSoft);
    WaveField_Paint(dc, 557, 102, 619, 115);
    Art_Text(dc, 566, 120, "位置(秒)", "Chin11", kArtMuted);
    // The names of the tray's open, play and stop buttons, under them.
    static const char* const kTray[] = {"打开", "播放", "停止"};
    for (int b = 0; b < 3; b++) Art_TextCentre(dc, 357 + 33 * b, 380 + 33 * b, 131, kTray[b], "Chin11", kArtInkSoft);
}

// ---- the buttons: 26 by 24 cells, pressed 25 lower, disabled 50 lower ----

static void WaveIcon_Paint(HDC dc, int index, int left, int top, ArtRgb ink) {
    switch (index) {
    case 0:  // open: a folder
        Art_Fill(dc, left + 6, top + 7, left + 11, top + 8, ink);
        Art_Fill(dc, left + 6, top + 9, left + 19, top + 16, ink);
        break;
    case 1: {  // play: a triangle
        static const char* const kPlay[] = {"#", "##", "###", "####", "#####", "######", "#######",
                                            "######", "#####", "####", "###", "##", "#"};
        Art_Pattern(dc, left + 9, top + 5, kPlay, 13, ink);
        break;
    }
    default:  // stop: a square
        Art_Fill(dc, left + 8, top + 7, left + 17, top + 16, ink);
        break;
    }
}

static void WaveButton_Paint(HDC dc, int index) {
    int left = 670 + 27 * index;
    for (int look = 0; look < 3; look++) {
        int top = 2 + 25 * look;
        ArtRgb face = look == 1 ? kArtAccentSoft : kArtWhite;
        ArtRgb edge = look == 1 ? kArtAccentDark : look == 2 ? kArtHair : kArtLine;
        ArtRgb ink = look == 2 ? kArtMuted : kArtAccent;
        Art_Fill(dc, left, top, left + 25, top + 23, kArtWhite);
        Art_Round(dc, left, top, left + 25, top + 23, 5, face);
        Art_RoundEdge(dc, left, top, left + 25, top + 23, 5, edge);
        WaveIcon_Paint(dc, index, left + (look == 1), top + (look == 1), ink);
    }
}

// ---- the pairs: 16 by 11, a store half of 10 and a switch half of 6 ----

struct WavePairLook {
    int stored, on, pressed;  // pressed: 0 none, 1 the store half, 2 the switch half
};

static void WaveStore_Paint(HDC dc, int left, int top, int stored, int pressed) {
    Art_Fill(dc, left, top, left + 9, top + 10, pressed ? kArtAccentSoft : kArtWhite);
    Art_Fill(dc, left, top, left + 9, top, kArtInkSoft);
    Art_Fill(dc, left, top + 10, left + 9, top + 10, kArtInkSoft);
    Art_Fill(dc, left, top, left, top + 10, kArtInkSoft);
    Art_Fill(dc, left + 9, top, left + 9, top + 10, kArtInkSoft);
    if (stored) Art_Fill(dc, left + 3, top + 3, left + 6, top + 7, kArtGold);
}

static void WaveSwitch_Paint(HDC dc, int left, int top, int stored, int on, int pressed) {
    Art_Fill(dc, left, top, left + 5, top + 10, pressed ? kArtAccentSoft : kArtDialog);
    ArtRgb ink = !stored ? kArtHair : on ? kArtAccent : kArtMuted;
    Art_Fill(dc, left + 1, top + 2, left + 4, top + 8, ink);
}

static void WavePairs_Paint(HDC dc) {
    static const WavePairLook kRows[8] = {
        {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 1, 0}, {1, 1, 1}, {1, 1, 2},
    };
    for (int row = 0; row < 8; row++) {
        const WavePairLook& look = kRows[row];
        int top = 2 + 12 * row;
        // The prefix: store half left; the suffix: store half right.
        WaveStore_Paint(dc, 751, top, look.stored, look.pressed == 1);
        WaveSwitch_Paint(dc, 761, top, look.stored, look.on, look.pressed == 2);
        WaveSwitch_Paint(dc, 768, top, look.stored, look.on, look.pressed == 2);
        WaveStore_Paint(dc, 774, top, look.stored, look.pressed == 1);
    }
}

void ArtWave_Paint(HDC dc) {
    Art_Fill(dc, 0, 0, ART_WAVE_WIDTH - 1, ART_WAVE_HEIGHT - 1, kArtDialog);
    WaveFace_Paint(dc);
    for (int i = 0; i < 3; i++) WaveButton_Paint(dc, i);
    WavePairs_Paint(dc);
}
