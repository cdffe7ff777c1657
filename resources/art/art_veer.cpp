// Bitmaps 162 and 161: the reverse dictation screen in the look of the home
// page: white cards on paper, teal for what is on, soft greys for what is
// off or out of reach.
#include "resources/art/art_veer.h"

#include <cstdio>

#include "platform/win_gdi.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_style.h"

// ---- bitmap 162 ----

static void VeerCard_Paint(HDC dc, int left, int top, int right, int bottom) {
    Art_Round(dc, left + 1, top + 2, right + 1, bottom + 3, 9, Art_Mix(kArtPaper, kArtNavy, 0.06));
    Art_Round(dc, left, top, right, bottom, 8, kArtWhite);
    Art_RoundEdge(dc, left, top, right, bottom, 8, kArtHair);
}

// The caption of a switch or check button right of its cell.
struct VeerLabel {
    int x, y;
    const char* text;
};

static void VeerLabels_Paint(HDC dc) {
    static const VeerLabel kLabels[] = {
        // switches: cell 16 wide, caption after it
        {560, 356, "猜词"}, {611, 356, "对出"}, {662, 356, "渐红"}, {713, 356, "大小"}, {668, 501, "翻译"},
        // checks: cell 13 wide
        {497, 310, "译文"}, {545, 310, "词义"}, {593, 310, "核心词"}, {653, 310, "生词"},
        {701, 310, "译音"}, {749, 310, "词音"}, {716, 501, "音效"},
        // peek buttons: cell 14 wide
        {575, 464, "单词"}, {627, 464, "音标"}, {674, 464, "读音"}, {721, 464, "词义"},
    };
    for (const VeerLabel& l : kLabels) Art_Text(dc, l.x, l.y, l.text, "Chin11", kArtInkSoft);
    Art_Text(dc, 500, 464, "提示：", "Chin11", kArtMuted);
}

void ArtVeer_Paint(HDC dc, HDC home) {
    BitBlt(dc, 0, 0, ART_VEER_WIDTH, ART_VEER_HEIGHT, home, 0, 0, SRCCOPY);
    Art_Fill(dc, 100, 21, 799, 599, kArtPaper);
    Art_Disc(dc, 760, 40, 48, Art_Mix(kArtPaper, kArtAccent, 0.10), 100, 21, 799, 90);
    Art_Text(dc, 124, 36, "逆向听写", "Chin16", kArtInk, 1);
    Art_Text(dc, 124, 62, "听一句，写一词：先写听懂的词，顺序随意。", "Chin12", kArtInkSoft);
    Art_Fill(dc, 124, 84, 160, 85, kArtAccent);
    // The sentence number between the step buttons.
    Art_Text(dc, 256, 96, "句序", "Chin11", kArtInkSoft);
    Art_Round(dc, 284, 92, 323, 112, 4, kArtWhite);
    Art_RoundEdge(dc, 284, 92, 323, 112, 4, kArtLine);
    Art_Fill(dc, 286, 94, 321, 110, kArtWhite);
    // The sentence area and its scroll bar's column.
    VeerCard_Paint(dc, 236, 116, 798, 301);
    Art_Fill(dc, 244, 124, 780, 296, kArtWhite);
    Art_Text(dc, 270, 355, "拼写相似度", "Chin11", kArtMuted);
    // The input line.
    Art_Round(dc, 256, 378, 766, 421, 6, Art_Mix(kArtWhite, kArtAccentSoft, 0.4));
    Art_RoundEdge(dc, 256, 378, 766, 421, 6, kArtAccent);
    Art_Fill(dc, 263, 382, 758, 416, kArtWhite);
    VeerLabels_Paint(dc);
    Art_Fill(dc, 110, 572, 796, 572, kArtHair);
}

// ---- bitmap 161 ----

// A rounded button face of a look: 0 raised, 1 lit, 2 pressed, 3 out of reach.
static void VeerFace_Paint(HDC dc, int left, int top, int right, int bottom, int look, double radius) {
    ArtRgb face = look == 1 ? kArtAccentSoft : look == 2 ? Art_Mix(kArtAccentSoft, kArtAccent, 0.35)
                  : look == 3 ? kArtHair
                              : kArtWhite;
    ArtRgb edge = look == 3 ? kArtLine : look == 0 ? kArtLine : kArtAccent;
    Art_Fill(dc, left, top, right, bottom, kArtPaper);
    Art_Round(dc, left, top, right, bottom, radius, face);
    Art_RoundEdge(dc, left, top, right, bottom, radius, edge);
}

static ArtRgb VeerInk(int look) { return look == 3 ? kArtMuted : look == 2 ? kArtAccentDark : kArtInk; }

// Leave, Start, Pause: raised, lit, pressed, out of reach (30 apart).
static void VeerBig_Paint(HDC dc) {
    static const char* const kText[] = {"返回", "开始", "暂停"};
    for (int b = 0; b < 3; b++)
        for (int look = 0; look < 4; look++) {
            int left = 70 + 61 * b, top = 2 + 30 * look, s = look == 2;
            VeerFace_Paint(dc, left, top, left + 59, top + 28, look, 7);
            Art_TextCentre(dc, left + s, left + 59 + s, top + 8 + s, kText[b], "Chin13", VeerInk(look), look < 3);
        }
}

// A switch: a small track with a knob, right when on.
static void VeerSwitch_Paint(HDC dc) {
    static const int kTop[] = {2, 19, 36, 53, 70, 87, 104};
    for (int k = 0; k < 7; k++)
        for (int v = 0; v < 4; v++) {
            int on = v < 2, pressed = v % 2, left = 2 + 17 * v, top = kTop[k];
            Art_Fill(dc, left, top, left + 15, top + 15, kArtPaper);
            ArtRgb track = on ? kArtAccent : kArtLine;
            if (pressed) track = Art_Mix(track, kArtInk, 0.2);
            Art_Round(dc, left, top + 3, left + 15, top + 12, 4.5, track);
            double cx = on ? left + 11 : left + 4.5;
            Art_Disc(dc, cx, top + 7.5, 3.6, kArtWhite, left, top, left + 15, top + 15);
            if (k < 2) {  // the two voice buttons carry their voice's number
                char n[2] = {(char)('1' + k), 0};
                Art_Text(dc, on ? left + 3 : left + 9, top + 2, n, "Chin11", kArtWhite);
            }
        }
}

// A check box: a teal tick when on.
static void VeerCheck_Paint(HDC dc) {
    for (int k = 0; k < 7; k++)
        for (int v = 0; v < 4; v++) {
            int on = v < 2, pressed = v % 2, left = 2 + 14 * v, top = 206 + 14 * k;
            Art_Fill(dc, left, top, left + 12, top + 12, kArtPaper);
            Art_Round(dc, left, top, left + 12, top + 12, 3, on ? kArtAccent : kArtWhite);
            Art_RoundEdge(dc, left, top, left + 12, top + 12, 3, pressed ? kArtInk : on ? kArtAccentDark : kArtMuted);
            if (on) {
                Art_Stroke(dc, left + 3, top + 6.5, left + 5.5, top + 9, 1.6, kArtWhite);
                Art_Stroke(dc, left + 5.5, top + 9, left + 9.5, top + 3.5, 1.6, kArtWhite);
            }
        }
}

// First, previous and next sentence: raised, pressed, out of reach.
static void VeerStep_Paint(HDC dc) {
    for (int b = 0; b < 3; b++)
        for (int look = 0; look < 3; look++) {
            int left = 382 + 19 * b, top = 113 + 17 * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
            VeerFace_Paint(dc, left, top, left + 17, top + 15, shown, 3);
            ArtRgb ink = VeerInk(shown);
            double cy = top + 7.5, s = look == 1 ? 0.5 : 0;
            if (b < 2) {
                Art_Stroke(dc, left + 11 + s, cy - 4 + s, left + 6 + s, cy + s, 1.5, ink);
                Art_Stroke(dc, left + 6 + s, cy + s, left + 11 + s, cy + 4 + s, 1.5, ink);
                if (b == 0) Art_Stroke(dc, left + 4.5 + s, cy - 4 + s, left + 4.5 + s, cy + 4 + s, 1.4, ink);
            } else {
                Art_Stroke(dc, left + 7 + s, cy - 4 + s, left + 12 + s, cy + s, 1.5, ink);
                Art_Stroke(dc, left + 12 + s, cy + s, left + 7 + s, cy + 4 + s, 1.5, ink);
            }
        }
}

// Listen-through: headphones with bars that move through four frames.
static void VeerTape_Paint(HDC dc) {
    static const double kBars[4][3] = {{0.4, 0.8, 0.5}, {0.7, 0.5, 0.9}, {0.9, 0.6, 0.4}, {0.5, 0.9, 0.7}};
    for (int f = 0; f < 4; f++)
        for (int look = 0; look < 3; look++) {
            int left = 375 + 36 * f, top = 2 + 37 * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
            VeerFace_Paint(dc, left, top, left + 34, top + 35, shown, 8);
            ArtRgb ink = look == 2 ? kArtMuted : kArtAccent;
            Art_Ring(dc, left + 17.5, top + 17, 11, 1.8, ink);
            Art_Fill(dc, left + 5, top + 18, left + 30, top + 30, shown == 3 ? kArtHair : shown == 2 ? Art_Mix(kArtAccentSoft, kArtAccent, 0.35) : kArtWhite);
            Art_Round(dc, left + 5, top + 17, left + 9, top + 27, 2, ink);
            Art_Round(dc, left + 26, top + 17, left + 30, top + 27, 2, ink);
            for (int j = 0; j < 3; j++) {
                int h = (int)(9 * kBars[f][j]);
                Art_Fill(dc, left + 13 + 4 * j, top + 27 - h, left + 14 + 4 * j, top + 27, ink);
            }
        }
}

// The four peek buttons: off, pressed off, on, pressed on, out of reach.
static void VeerPeek_Paint(HDC dc) {
    for (int k = 0; k < 5; k++) {
        int left = 572, top = 2 + 16 * k, on = k == 2 || k == 3, pressed = k == 1 || k == 3;
        Art_Fill(dc, left, top, left + 13, top + 14, kArtPaper);
        ArtRgb ring = k == 4 ? kArtLine : on ? kArtAccent : kArtMuted;
        Art_Disc(dc, left + 7, top + 7.5, 6, k == 4 ? kArtHair : on ? kArtAccent : kArtWhite, left, top, left + 13, top + 14);
        Art_Ring(dc, left + 7, top + 7.5, 6.2, pressed ? 2 : 1.2, pressed ? kArtInk : ring);
        if (on) Art_Disc(dc, left + 7, top + 7.5, 2.2, kArtWhite, left, top, left + 13, top + 14);
    }
}

// The spin arrows of the three counters: up and down, raised, pressed, out of reach.
static void VeerSpin_Paint(HDC dc) {
    for (int pair = 0; pair < 3; pair++)
        for (int down = 0; down < 2; down++)
            for (int look = 0; look < 3; look++) {
                int left = 339 + 12 * look, top = 2 + 24 * pair + 12 * down, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
                VeerFace_Paint(dc, left, top, left + 10, top + 10, shown, 2);
                ArtRgb ink = VeerInk(shown);
                double tip = down ? top + 7.5 : top + 3, base = down ? top + 3.5 : top + 7;
                Art_Stroke(dc, left + 2.5, base, left + 5.5, tip, 1.3, ink);
                Art_Stroke(dc, left + 5.5, tip, left + 8.5, base, 1.3, ink);
            }
}

// Play the sentence again: a speaker; idle, pressed, playing, playing
// pressed, out of reach.
static void VeerRead_Paint(HDC dc) {
    for (int look = 0; look < 5; look++) {
        int left = 519, top = 2 + 34 * look, playing = look == 2 || look == 3, pressed = look == 1 || look == 3;
        int shown = look == 4 ? 3 : pressed ? 2 : playing ? 1 : 0;
        VeerFace_Paint(dc, left, top, left + 37, top + 32, shown, 8);
        ArtRgb ink = look == 4 ? kArtMuted : playing ? kArtRose : kArtAccent;
        Art_Fill(dc, left + 10, top + 12, left + 14, top + 20, ink);
        for (int i = 0; i < 6; i++) Art_Fill(dc, left + 15 + i, top + 12 - i, left + 15 + i, top + 20 + i, ink);
        Art_Stroke(dc, left + 24, top + 11, left + 27, top + 16.5, 1.4, ink);
        Art_Stroke(dc, left + 27, top + 16.5, left + 24, top + 22, 1.4, ink);
        Art_Stroke(dc, left + 28, top + 7, left + 32, top + 16.5, 1.4, ink);
        Art_Stroke(dc, left + 32, top + 16.5, left + 28, top + 26, 1.4, ink);
    }
}

// Next sentence, review the hard words, write again.
static void VeerCome_Paint(HDC dc, HDC back) {
    static const char* const kText[] = {"下一句", "复习难词", "再写一遍"};
    static const int kLeft[] = {427, 492, 557};
    for (int b = 0; b < 3; b++) {
        int left = 70 + 65 * b;
        // off raised, off pressed, lit raised, lit pressed, out of reach
        static const int kShown[] = {0, 2, 1, 2, 3};
        for (int look = 0; look < 5; look++) {
            int top = 136 + 35 * look;
            VeerFace_Paint(dc, left, top, left + 63, top + 33, kShown[look], 8);
            if (look == 2 || look == 3) Art_RoundEdge(dc, left + 1, top + 1, left + 62, top + 32, 7, kArtAccent);
            int s = look == 1 || look == 3;
            Art_TextCentre(dc, left + s, left + 63 + s, top + 11 + s, kText[b], "Chin12", VeerInk(kShown[look]));
        }
        // Hidden while the sentence is being written: the background itself.
        BitBlt(dc, left, 136 + 175, 64, 34, back, kLeft[b] - 5, 528 - 4, SRCCOPY);
    }
}

static void VeerIdea_Paint(HDC dc) {
    for (int look = 0; look < 3; look++) {
        int top = 216 + 16 * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
        VeerFace_Paint(dc, 374, top, 399, top + 14, shown, 4);
        Art_TextCentre(dc, 374, 399, top + 2, "建议", "Chin11", VeerInk(shown));
    }
}

static void VeerFeat_Paint(HDC dc) {
    for (int look = 0; look < 4; look++) {  // raised, lit, pressed, out of reach
        int top = 208 + 14 * look;
        VeerFace_Paint(dc, 343, top, 372, top + 12, look, 4);
        Art_TextCentre(dc, 343, 372, top + 1, "成绩", "Chin11", VeerInk(look));
    }
}

// The current-word marker: a teal drop that bobs through nine places, the
// placeholder of a word still to write, the core and new-word marks.
static void VeerMarks_Paint(HDC dc) {
    for (int column = 0; column < 2; column++)
        for (int j = column; j < 5; j++) {
            int left = 253 + 15 * column, top = 2 + 15 * j;
            Art_Fill(dc, left, top, left + 13, top + 13, kArtWhite);
            double dy = column == 0 ? j * 0.7 : 3 - j * 0.6;
            ArtRgb ink = Art_Mix(kArtAccent, kArtAccentDark, 0.2 * j);
            Art_Stroke(dc, left + 2.5, top + 3 + dy, left + 7, top + 9 + dy, 2, ink);
            Art_Stroke(dc, left + 7, top + 9 + dy, left + 11.5, top + 3 + dy, 2, ink);
        }
    Art_Fill(dc, 268, 2, 281, 15, kArtWhite);
    Art_Round(dc, 269, 10, 280, 14, 2, kArtLine);
    Art_Fill(dc, 261, 77, 265, 81, kArtWhite);
    Art_Disc(dc, 263.5, 79.5, 2.4, kArtGold, 261, 77, 265, 81);
    Art_Fill(dc, 253, 77, 259, 83, kArtWhite);
    Art_Disc(dc, 256.5, 80.5, 3.3, kArtRose, 253, 77, 259, 83);
    Art_Disc(dc, 256.5, 80.5, 1.2, kArtWhite, 253, 77, 259, 83);
}

// The likeness gauge: eleven levels from an empty tube to a full red one.
static void VeerGauge_Paint(HDC dc) {
    for (int level = 0; level <= 10; level++) {
        int left = 558, top = 2 + 15 * level;
        Art_Fill(dc, left, top, left + 12, top + 13, kArtPaper);
        Art_Round(dc, left + 2, top, left + 10, top + 13, 3, kArtWhite);
        int h = 12 * level / 10;
        if (h > 0) Art_Round(dc, left + 3, top + 13 - h, left + 9, top + 12, 2, Art_Mix(kArtGold, kArtRose, level / 10.0));
        Art_RoundEdge(dc, left + 2, top, left + 10, top + 13, 3, kArtLine);
    }
}

// The judge marks: a tick and a cross beside the judged word.
static void VeerJudge_Paint(HDC dc) {
    Art_Fill(dc, 439, 113, 481, 141, kArtWhite);
    Art_Stroke(dc, 442, 128, 448, 135, 3, kArtGreen);
    Art_Stroke(dc, 448, 135, 457, 118, 3, kArtGreen);
    Art_Stroke(dc, 465, 120, 477, 134, 3, kArtRose);
    Art_Stroke(dc, 477, 120, 465, 134, 3, kArtRose);
}

void ArtVeerSheet_Paint(HDC dc, HDC back) {
    Art_Fill(dc, 0, 0, ART_VEER_SHEET_WIDTH - 1, ART_VEER_SHEET_HEIGHT - 1, kArtWhite);
    VeerBig_Paint(dc);
    VeerSwitch_Paint(dc);
    VeerCheck_Paint(dc);
    VeerStep_Paint(dc);
    VeerTape_Paint(dc);
    VeerPeek_Paint(dc);
    VeerSpin_Paint(dc);
    VeerRead_Paint(dc);
    VeerCome_Paint(dc, back);
    VeerIdea_Paint(dc);
    VeerFeat_Paint(dc);
    VeerMarks_Paint(dc);
    VeerGauge_Paint(dc);
    VeerJudge_Paint(dc);
}
