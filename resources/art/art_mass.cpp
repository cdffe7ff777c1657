// Bitmaps 151 and 152: the word summary screen in the look of the home
// page: white cards on paper, teal for what is on, soft greys for what is
// off or out of reach.
#include "resources/art/art_mass.h"

#include <cmath>

#include "platform/win_gdi.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_style.h"

// ---- bitmap 151 ----

static void MassCard_Paint(HDC dc, int left, int top, int right, int bottom) {
    Art_Round(dc, left + 1, top + 2, right + 1, bottom + 3, 9, Art_Mix(kArtPaper, kArtNavy, 0.06));
    Art_Round(dc, left, top, right, bottom, 8, kArtWhite);
    Art_RoundEdge(dc, left, top, right, bottom, 8, kArtHair);
}

// A white field with a teal hairline, as the edit boxes are drawn.
static void MassField_Paint(HDC dc, int left, int top, int right, int bottom) {
    Art_Round(dc, left - 2, top - 2, right + 2, bottom + 2, 3, kArtWhite);
    Art_RoundEdge(dc, left - 2, top - 2, right + 2, bottom + 2, 3, kArtLine);
    Art_Fill(dc, left, top, right, bottom, Art_Mix(kArtWhite, kArtPaper, 0.3));
}

struct MassLabel {
    int x, y;
    const char* text;
};

static void MassLabels_Paint(HDC dc) {
    static const MassLabel kLabels[] = {
        // the word kinds and orders: a cell of 16, the caption after it
        {468, 150, "全部"}, {517, 150, "核心词"}, {578, 150, "生词"},
        {132, 472, "正序"}, {178, 472, "逆序"}, {224, 472, "句序"}, {270, 472, "词频"},
        // the switches
        {400, 520, "关键词"}, {463, 520, "句音"}, {514, 520, "词音"}, {565, 520, "译音"},
        // the tape, the play button and the slider
        {133, 558, "播放"}, {203, 558, "朗读"}, {360, 545, "间隔秒数"}, {500, 545, "秒"},
    };
    for (const MassLabel& l : kLabels) Art_Text(dc, l.x, l.y, l.text, "Chin11", kArtInkSoft);
    Art_Text(dc, 374, 150, "词类", "Chin11", kArtMuted);
    Art_Text(dc, 612, 150, "句数", "Chin11", kArtMuted);
    Art_Text(dc, 680, 150, "-", "Chin11", kArtMuted);
    Art_Text(dc, 106, 151, "查寻", "Chin11", kArtMuted);
    Art_Text(dc, 106, 136, "句库列表：单击一行勾选，Shift+方向键换行", "Chin11", kArtMuted);
}

void ArtMass_Paint(HDC dc, HDC home) {
    BitBlt(dc, 0, 0, ART_MASS_WIDTH, ART_MASS_HEIGHT, home, 0, 0, SRCCOPY);
    Art_Fill(dc, 100, 21, 799, 599, kArtPaper);
    Art_Disc(dc, 140, 40, 46, Art_Mix(kArtPaper, kArtAccent, 0.10), 100, 21, 340, 100);
    Art_Text(dc, 124, 36, "单词汇总", "Chin16", kArtInk, 1);
    Art_Text(dc, 124, 62, "勾选句库，汇总出词频与例句。", "Chin12", kArtInkSoft);
    Art_Fill(dc, 124, 84, 160, 85, kArtAccent);
    // The library list, its marker column and scroll bar.
    MassCard_Paint(dc, 340, 33, 798, 134);
    // The range boxes and the search box.
    MassField_Paint(dc, 642, 147, 675, 163);
    MassField_Paint(dc, 696, 147, 729, 163);
    MassField_Paint(dc, 140, 149, 298, 165);
    // The current library's sentence count is written light on teal.
    Art_Round(dc, 733, 146, 787, 165, 4, kArtAccent);
    // The word list and its scroll bar's column.
    MassCard_Paint(dc, 96, 173, 318, 490);
    Art_Fill(dc, 100, 177, 300, 466, kArtWhite);
    // The heading and the example page.
    MassCard_Paint(dc, 322, 172, 798, 516);
    Art_Fill(dc, 325, 180, 780, 514, kArtWhite);
    // The slider's track.
    Art_Round(dc, 425, 551, 483, 554, 1.5, kArtLine);
    MassLabels_Paint(dc);
    Art_Fill(dc, 110, 572, 490, 572, kArtHair);
}

// ---- bitmap 152 ----

// A rounded button face of a look: 0 raised, 1 lit, 2 pressed, 3 out of reach.
static void MassFace_Paint(HDC dc, int left, int top, int right, int bottom, int look, double radius) {
    ArtRgb face = look == 1 ? kArtAccentSoft : look == 2 ? Art_Mix(kArtAccentSoft, kArtAccent, 0.35)
                  : look == 3 ? kArtHair
                              : kArtWhite;
    ArtRgb edge = look == 0 || look == 3 ? kArtLine : kArtAccent;
    Art_Fill(dc, left, top, right, bottom, kArtPaper);
    Art_Round(dc, left, top, right, bottom, radius, face);
    Art_RoundEdge(dc, left, top, right, bottom, radius, edge);
}

static ArtRgb MassInk(int look) { return look == 3 ? kArtMuted : look == 2 ? kArtAccentDark : kArtInk; }

// Leave and aggregate: raised, lit, pressed, out of reach (30 apart).
static void MassBig_Paint(HDC dc) {
    static const char* const kText[] = {"返回", "汇总"};
    for (int b = 0; b < 2; b++)
        for (int look = 0; look < 4; look++) {
            int left = 70 + 61 * b, top = 2 + 30 * look, s = look == 2;
            MassFace_Paint(dc, left, top, left + 59, top + 28, look, 7);
            Art_TextCentre(dc, left + s, left + 59 + s, top + 8 + s, kText[b], "Chin13", MassInk(look), look < 3);
        }
}

// Rows 0 to 6: the radio buttons of the word kinds and orders (a dot when
// on); rows 7 to 10: the four switches (a tick when on). Columns: on, on
// pressed, off, off pressed.
static void MassToggle_Paint(HDC dc) {
    for (int k = 0; k < 11; k++)
        for (int v = 0; v < 4; v++) {
            int on = v < 2, pressed = v % 2, left = 2 + 17 * v, top = 2 + 17 * k;
            Art_Fill(dc, left, top, left + 15, top + 15, kArtPaper);
            ArtRgb edge = pressed ? kArtInk : on ? kArtAccentDark : kArtMuted;
            if (k < 7) {
                Art_Disc(dc, left + 7.5, top + 7.5, 6.5, on ? kArtAccentSoft : kArtWhite, left, top, left + 15, top + 15);
                Art_Ring(dc, left + 7.5, top + 7.5, 6.8, 1.2, edge);
                if (on) Art_Disc(dc, left + 7.5, top + 7.5, 3.2, kArtAccent, left, top, left + 15, top + 15);
            } else {
                Art_Round(dc, left + 1, top + 1, left + 14, top + 14, 3, on ? kArtAccent : kArtWhite);
                Art_RoundEdge(dc, left + 1, top + 1, left + 14, top + 14, 3, edge);
                if (on) {
                    Art_Stroke(dc, left + 4, top + 8, left + 6.5, top + 10.5, 1.6, kArtWhite);
                    Art_Stroke(dc, left + 6.5, top + 10.5, left + 11, top + 4.5, 1.6, kArtWhite);
                }
            }
        }
}

// An entry's open and close button: minus when open, plus when closed,
// each raised and pressed.
static void MassEntry_Paint(HDC dc) {
    for (int closed = 0; closed < 2; closed++)
        for (int pressed = 0; pressed < 2; pressed++) {
            int left = 219, top = 2 + 32 * closed + 16 * pressed;
            MassFace_Paint(dc, left, top, left + 16, top + 14, pressed ? 2 : 0, 3);
            ArtRgb ink = pressed ? kArtAccentDark : kArtAccent;
            Art_Fill(dc, left + 4, top + 7, left + 12, top + 7, ink);
            if (closed) Art_Fill(dc, left + 8, top + 3, left + 8, top + 11, ink);
        }
}

// The slider's thumb, raised and held.
static void MassThumb_Paint(HDC dc) {
    for (int held = 0; held < 2; held++) {
        int left = 224, top = 66 + 13 * held;
        Art_Fill(dc, left, top, left + 11, top + 11, kArtPaper);
        Art_Disc(dc, left + 5.5, top + 5.5, 5.6, held ? kArtAccentDark : kArtAccent, left, top, left + 11, top + 11);
        Art_Disc(dc, left + 5.5, top + 5.5, 2, kArtWhite, left, top, left + 11, top + 11);
    }
}

// The current library's marker: a teal arrow.
static void MassMarker_Paint(HDC dc) {
    Art_Fill(dc, 295, 2, 313, 14, kArtWhite);
    Art_Stroke(dc, 298, 8, 309, 8, 2.4, kArtAccent);
    Art_Stroke(dc, 305, 4, 310, 8, 2.2, kArtAccent);
    Art_Stroke(dc, 310, 8, 305, 12, 2.2, kArtAccent);
}

// The tape: a cassette whose reels turn through four frames; raised,
// pressed, out of reach.
static void MassTape_Paint(HDC dc) {
    for (int f = 0; f < 4; f++)
        for (int look = 0; look < 3; look++) {
            int left = 375 + 36 * f, top = 2 + 37 * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
            MassFace_Paint(dc, left, top, left + 34, top + 35, shown, 8);
            ArtRgb ink = look == 2 ? kArtMuted : kArtAccent;
            Art_RoundEdge(dc, left + 6, top + 9, left + 28, top + 26, 3, ink);
            for (int reel = 0; reel < 2; reel++) {
                double cx = left + 12.5 + 9 * reel, cy = top + 16;
                Art_Ring(dc, cx, cy, 3.6, 1.3, ink);
                double a = 0.785 * f, dx = 3 * std::cos(a), dy = 3 * std::sin(a);
                Art_Stroke(dc, cx - dx, cy - dy, cx + dx, cy + dy, 1.1, ink);
            }
            Art_Fill(dc, left + 11, top + 22, left + 23, top + 22, ink);
        }
}

// Play and stop: a triangle, a square while playing; idle, pressed,
// playing, playing pressed, out of reach.
static void MassEars_Paint(HDC dc) {
    for (int look = 0; look < 5; look++) {
        int left = 519, top = 2 + 34 * look, playing = look == 2 || look == 3, pressed = look == 1 || look == 3;
        int shown = look == 4 ? 3 : pressed ? 2 : playing ? 1 : 0;
        MassFace_Paint(dc, left, top, left + 37, top + 32, shown, 8);
        ArtRgb ink = look == 4 ? kArtMuted : playing ? kArtRose : kArtAccent;
        if (playing) {
            Art_Round(dc, left + 13, top + 10, left + 24, top + 21, 2, ink);
        } else {
            for (int i = 0; i < 11; i++) Art_Fill(dc, left + 14 + i, top + 6 + i, left + 14 + i, top + 26 - i, ink);
        }
    }
}

// The current word's bar in the list (its first 31 pixels the frequency
// column) and the example info line.
static void MassBars_Paint(HDC dc) {
    Art_Fill(dc, 70, 122, 270, 142, kArtWhite);
    Art_Round(dc, 70, 122, 270, 142, 4, kArtAccentSoft);
    Art_Fill(dc, 70, 122, 73, 142, kArtAccent);
    Art_Fill(dc, 70, 144, 372, 160, kArtPaper);
    Art_Round(dc, 70, 144, 372, 160, 6, kArtAccentSoft);
    Art_Fill(dc, 111, 147, 111, 157, kArtAccent);
}

// The word-audio panel. Harvest: raised, pressed, out of reach (33 apart).
// Sift and tint: raised, pressed, out of reach, closed with the editor (19
// apart).
static void MassSuck_Paint(HDC dc) {
    for (int look = 0; look < 3; look++) {
        int top = 2 + 33 * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3, s = look == 1;
        MassFace_Paint(dc, 317, top, 373, top + 31, shown, 7);
        Art_TextCentre(dc, 317 + s, 373 + s, top + 10 + s, "采词音", "Chin13", MassInk(shown), look < 2);
    }
    static const char* const kText[] = {"筛除", "配音"};
    for (int b = 0; b < 2; b++)
        for (int look = 0; look < 4; look++) {
            int left = 70 + 51 * b, top = 162 + 19 * look, shown = look == 1 ? 2 : look >= 2 ? 3 : 0, s = look == 1;
            MassFace_Paint(dc, left, top, left + 49, top + 17, shown, 5);
            Art_TextCentre(dc, left + s, left + 49 + s, top + 3 + s, kText[b], "Chin11", MassInk(shown));
        }
}

// A word row's button: columns stored with the library's clip, stored
// without it, not stored, then the same three for the current word; rows
// raised, pressed, a span ready, a span ready pressed.
static void MassSuckRow_Paint(HDC dc) {
    for (int col = 0; col < 6; col++)
        for (int row = 0; row < 4; row++) {
            int left = 375 + 19 * col, top = 113 + 19 * row, kind = col % 3, pressed = row % 2, ready = row >= 2;
            ArtRgb back = col >= 3 ? kArtAccentSoft : kArtWhite;
            Art_Fill(dc, left, top, left + 17, top + 17, back);
            Art_RoundEdge(dc, left, top, left + 17, top + 17, 3, pressed ? kArtInk : ready ? kArtRose : kArtLine);
            ArtRgb ink = ready ? kArtRose : kind == 2 ? kArtMuted : kArtAccent;
            double cx = left + 9 + pressed, cy = top + 9 + pressed;
            if (kind == 0)
                Art_Disc(dc, cx, cy, 4.5, ink, left, top, left + 17, top + 17);
            else
                Art_Ring(dc, cx, cy, 4.2, 1.4, ink);
            if (kind == 1) Art_Disc(dc, cx, cy, 1.6, ink, left, top, left + 17, top + 17);
        }
}

void ArtMassSheet_Paint(HDC dc) {
    Art_Fill(dc, 0, 0, ART_MASS_SHEET_WIDTH - 1, ART_MASS_SHEET_HEIGHT - 1, kArtWhite);
    MassBig_Paint(dc);
    MassToggle_Paint(dc);
    MassEntry_Paint(dc);
    MassThumb_Paint(dc);
    MassMarker_Paint(dc);
    MassTape_Paint(dc);
    MassEars_Paint(dc);
    MassBars_Paint(dc);
    MassSuck_Paint(dc);
    MassSuckRow_Paint(dc);
}
