// Bitmaps 150 and 149: the reading screen in the look of the home page:
// a white page card on paper, teal for what is on, soft greys for what is
// off or out of reach.
#include "resources/art/art_feel.h"

#include "platform/win_gdi.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_feel_wins.h"
#include "resources/art/art_style.h"

// ---- bitmap 150 ----

static void FeelCard_Paint(HDC dc, int left, int top, int right, int bottom) {
    Art_Round(dc, left + 1, top + 2, right + 1, bottom + 3, 9, Art_Mix(kArtPaper, kArtNavy, 0.06));
    Art_Round(dc, left, top, right, bottom, 8, kArtWhite);
    Art_RoundEdge(dc, left, top, right, bottom, 8, kArtHair);
}

struct FeelLabel {
    int x, y;
    const char* text;
};

// The captions right of the switches' cells and beside the fields.
static void FeelLabels_Paint(HDC dc) {
    static const FeelLabel kSwitches[] = {
        {128, 240, "句子读音"}, {128, 262, "单词读音"}, {128, 284, "译文读音"}, {128, 306, "点出英文"},
        {128, 328, "点出译文"}, {128, 350, "循环播放"}, {128, 372, "个人生词"}, {128, 394, "未填词义"},
        {128, 416, "核心词"},   {512, 510, "写写"},
    };
    for (const FeelLabel& l : kSwitches) Art_Text(dc, l.x, l.y, l.text, "Chin11", kArtInkSoft);
    static const FeelLabel kCaptions[] = {
        {108, 96, "朗读范围"}, {108, 115, "从"}, {108, 142, "到"}, {108, 222, "开关"},
        {505, 89, "词数"},     {575, 89, "时长"}, {668, 89, "语速"}, {508, 455, "间隔秒数"},
        {656, 455, "朗读遍数"},    {128, 458, "个人生词"},
    };
    for (const FeelLabel& l : kCaptions) Art_Text(dc, l.x, l.y, l.text, "Chin11", kArtMuted);
    // The names of the three picture buttons, under them: read the sentence,
    // the note, the explanation.
    Art_TextCentre(dc, 586, 620, 76, "读句", "Chin11", kArtInkSoft);
    Art_TextCentre(dc, 655, 688, 76, "笔记", "Chin11", kArtInkSoft);
    Art_TextCentre(dc, 721, 752, 76, "讲解", "Chin11", kArtInkSoft);
}

// A small white box with a hairline: the range numbers, the slider values.
static void FeelBox_Paint(HDC dc, int left, int top, int right, int bottom) {
    Art_Round(dc, left, top, right, bottom, 3, kArtWhite);
    Art_RoundEdge(dc, left, top, right, bottom, 3, kArtLine);
}

// The groove a slider's knob runs in.
static void FeelGroove_Paint(HDC dc, int from, int to) {
    Art_Round(dc, from, 460, to + 11, 465, 2.5, kArtLine);
    Art_Fill(dc, from + 4, 462, to + 7, 463, Art_Mix(kArtLine, kArtInkSoft, 0.3));
}

void ArtFeel_Paint(HDC dc, HDC home) {
    BitBlt(dc, 0, 0, ART_FEEL_WIDTH, ART_FEEL_HEIGHT, home, 0, 0, SRCCOPY);
    Art_Fill(dc, 100, 21, 799, 599, kArtPaper);
    Art_Disc(dc, 760, 40, 48, Art_Mix(kArtPaper, kArtAccent, 0.10), 100, 21, 799, 90);
    Art_Text(dc, 124, 36, "读来读去", "Chin16", kArtInk, 1);
    Art_Text(dc, 124, 62, "逐句听读，点出隐藏的英文和译文。", "Chin12", kArtInkSoft);
    Art_Fill(dc, 124, 84, 160, 85, kArtAccent);
    // The page and its scroll bar's column.
    FeelCard_Paint(dc, 176, 102, 798, 438);
    Art_Fill(dc, 179, 105, 780, 435, kArtWhite);
    // The range boxes.
    FeelBox_Paint(dc, 124, 111, 158, 129);
    FeelBox_Paint(dc, 124, 138, 158, 156);
    // The personal new-word list and the scratch line.
    FeelCard_Paint(dc, 124, 472, 464, 565);
    Art_Fill(dc, 127, 475, 448, 562, kArtWhite);
    Art_Round(dc, 482, 478, 752, 506, 6, Art_Mix(kArtWhite, kArtAccentSoft, 0.4));
    Art_RoundEdge(dc, 482, 478, 752, 506, 6, kArtAccent);
    Art_Fill(dc, 486, 481, 748, 504, {231, 241, 240});
    // The two sliders: value boxes and grooves.
    FeelBox_Paint(dc, 559, 451, 577, 468);
    FeelGroove_Paint(dc, 578, 624);
    FeelBox_Paint(dc, 707, 451, 717, 468);
    FeelGroove_Paint(dc, 718, 748);
    FeelLabels_Paint(dc);
    Art_Fill(dc, 110, 572, 796, 572, kArtHair);
}

// ---- bitmap 149 ----

// A rounded button face of a look: 0 raised, 1 lit, 2 pressed, 3 out of reach.
static void FeelFace_Paint(HDC dc, int left, int top, int right, int bottom, int look, double radius) {
    ArtRgb face = look == 1 ? kArtAccentSoft : look == 2 ? Art_Mix(kArtAccentSoft, kArtAccent, 0.35)
                  : look == 3 ? kArtHair
                              : kArtWhite;
    ArtRgb edge = look == 3 || look == 0 ? kArtLine : kArtAccent;
    Art_Fill(dc, left, top, right, bottom, kArtPaper);
    Art_Round(dc, left, top, right, bottom, radius, face);
    Art_RoundEdge(dc, left, top, right, bottom, radius, edge);
}

static ArtRgb FeelInk(int look) { return look == 3 ? kArtMuted : look == 2 ? kArtAccentDark : kArtInk; }

// One switch cell at (left, top): a small track with a knob, right when on.
static void FeelSwitchCell_Paint(HDC dc, int left, int top, int on, int pressed) {
    Art_Fill(dc, left, top, left + 15, top + 15, kArtPaper);
    ArtRgb track = on ? kArtAccent : kArtLine;
    if (pressed) track = Art_Mix(track, kArtInk, 0.2);
    Art_Round(dc, left, top + 3, left + 15, top + 12, 4.5, track);
    Art_Disc(dc, on ? left + 11 : left + 4.5, top + 7.5, 3.6, kArtWhite, left, top, left + 15, top + 15);
}

// The switches in their four looks (on, on pressed, off, off pressed) 17
// apart: entries 0 to 7 in a column, 8, 9, 20 and 21 in the row below.
static void FeelSwitch_Paint(HDC dc) {
    static const int kRowLeft[] = {2, 71, 140, 209, 278};
    for (int k = 0; k < 12; k++) {
        int left = k < 8 ? 2 : kRowLeft[k - 7], top = k < 8 ? 2 + 17 * k : 121;
        for (int v = 0; v < 4; v++) FeelSwitchCell_Paint(dc, left + 17 * v, top, v < 2, v % 2);
    }
}

// The slider knob, raised and held 13 lower.
static void FeelKnob_Paint(HDC dc) {
    for (int held = 0; held < 2; held++) {
        int top = 89 + 13 * held;
        Art_Fill(dc, 136, top, 147, top + 11, kArtPaper);
        Art_Disc(dc, 141.5, top + 5.5, 5.6, held ? kArtAccentDark : kArtAccent, 136, top, 147, top + 11);
        Art_Disc(dc, 141.5, top + 5.5, 2.2, kArtWhite, 136, top, 147, top + 11);
    }
}

// A speaker with two waves.
static void FeelSpeaker_Paint(HDC dc, int left, int top, ArtRgb ink) {
    Art_Fill(dc, left + 10, top + 12, left + 14, top + 20, ink);
    for (int i = 0; i < 6; i++) Art_Fill(dc, left + 15 + i, top + 12 - i, left + 15 + i, top + 20 + i, ink);
    Art_Stroke(dc, left + 24, top + 11, left + 27, top + 16.5, 1.4, ink);
    Art_Stroke(dc, left + 27, top + 16.5, left + 24, top + 22, 1.4, ink);
    Art_Stroke(dc, left + 28, top + 7, left + 32, top + 16.5, 1.4, ink);
    Art_Stroke(dc, left + 32, top + 16.5, left + 28, top + 26, 1.4, ink);
}

// Play: idle, pressed, playing, playing pressed, out of reach (34 apart).
static void FeelPlay_Paint(HDC dc) {
    for (int look = 0; look < 5; look++) {
        int left = 551, top = 2 + 34 * look, playing = look == 2 || look == 3, pressed = look == 1 || look == 3;
        int shown = look == 4 ? 3 : pressed ? 2 : playing ? 1 : 0;
        FeelFace_Paint(dc, left, top, left + 37, top + 32, shown, 8);
        FeelSpeaker_Paint(dc, left, top, look == 4 ? kArtMuted : playing ? kArtRose : kArtAccent);
    }
}

// The note and viewer buttons: a page with lines and, for the viewer, an
// eye; normal, pressed, out of reach.
static void FeelPaper_Paint(HDC dc, int left, int width, int high, int viewer) {
    for (int look = 0; look < 3; look++) {
        int top = 2 + high * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
        FeelFace_Paint(dc, left, top, left + width - 1, top + high - 2, shown, 8);
        ArtRgb ink = look == 2 ? kArtMuted : kArtAccent;
        int px = left + width / 2 - 8, py = top + high / 2 - 11;
        Art_RoundEdge(dc, px, py, px + 15, py + 20, 2, ink);
        for (int r = 0; r < 4; r++) Art_Fill(dc, px + 3, py + 4 + 4 * r, px + 12, py + 4 + 4 * r, ink);
        if (viewer) {
            Art_Ring(dc, px + 14, py + 16, 5, 1.5, ink);
            Art_Stroke(dc, px + 18, py + 20, px + 21, py + 23, 1.8, ink);
        } else {
            Art_Stroke(dc, px + 11, py + 20, px + 20, py + 9, 2.2, ink);
        }
    }
}

// Continuous reading start, stop and the exit: raised, lit, pressed, out
// of reach (30 apart).
static void FeelTape_Paint(HDC dc) {
    static const char* const kText[] = {"播放", "停止", "返回"};
    for (int b = 0; b < 3; b++)
        for (int look = 0; look < 4; look++) {
            int left = 164 + 61 * b, top = 2 + 30 * look, s = look == 2;
            FeelFace_Paint(dc, left, top, left + 59, top + 28, look, 7);
            Art_TextCentre(dc, left + s, left + 59 + s, top + 8 + s, kText[b], "Chin13", FeelInk(look), look < 3);
        }
}

// The range arrows: up (earlier) at 362, down (later) at 378; raised,
// held 10 lower, out of reach 20 lower.
static void FeelRangeArrow_Paint(HDC dc) {
    for (int down = 0; down < 2; down++)
        for (int look = 0; look < 3; look++) {
            int left = 362 + 16 * down, top = 2 + 10 * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
            FeelFace_Paint(dc, left, top, left + 13, top + 7, shown, 2);
            ArtRgb ink = FeelInk(shown);
            double tip = down ? top + 5.5 : top + 1.5, base = down ? top + 2 : top + 5;
            Art_Stroke(dc, left + 3.5, base, left + 7, tip, 1.3, ink);
            Art_Stroke(dc, left + 7, tip, left + 10.5, base, 1.3, ink);
        }
}

// The word pop-up's frame: a left cap, a middle that repeats (387 to 421)
// and a right cap, on the page's white.
static void FeelPopFrame_Paint(HDC dc) {
    Art_Fill(dc, 371, 288, 443, 314, kArtWhite);
    Art_Round(dc, 372, 289, 443, 314, 5, Art_Mix(kArtWhite, kArtNavy, 0.10));
    Art_Round(dc, 371, 288, 442, 313, 5, {255, 252, 235});
    Art_RoundEdge(dc, 371, 288, 442, 313, 5, kArtGold);
}

// The pop-up's buttons: the phonetic switch (off, off pressed, on, on
// pressed, 14 apart) and the add button (normal, pressed, out of reach).
static void FeelPopPush_Paint(HDC dc) {
    for (int v = 0; v < 4; v++) {
        int top = 316 + 14 * v, on = v >= 2;
        FeelFace_Paint(dc, 371, top, 383, top + 12, v % 2 ? 2 : 0, 3);
        Art_Text(dc, 374, top + 1, "/", "Roman17T", on ? kArtAccent : kArtMuted);
    }
    for (int look = 0; look < 3; look++) {
        int top = 316 + 16 * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
        FeelFace_Paint(dc, 385, top, 401, top + 14, shown, 3);
        ArtRgb ink = look == 2 ? kArtMuted : kArtRose;
        Art_Fill(dc, 389, top + 7, 397, top + 7, ink);
        Art_Fill(dc, 393, top + 3, 393, top + 11, ink);
    }
}

// The export button of the personal new-word list.
static void FeelExport_Paint(HDC dc) {
    FeelFace_Paint(dc, 417, 316, 446, 328, 0, 3);
    Art_TextCentre(dc, 417, 446, 317, "导出", "Chin11", kArtAccentDark);
}

void ArtFeelSheet_Paint(HDC dc, HDC back) {
    Art_Fill(dc, 0, 0, ART_FEEL_SHEET_WIDTH - 1, ART_FEEL_SHEET_HEIGHT - 1, kArtPaper);
    FeelSwitch_Paint(dc);
    FeelKnob_Paint(dc);
    FeelPlay_Paint(dc);
    FeelPaper_Paint(dc, 444, 37, 38, 0);
    FeelPaper_Paint(dc, 482, 35, 36, 1);
    FeelTape_Paint(dc);
    FeelRangeArrow_Paint(dc);
    FeelPopFrame_Paint(dc);
    FeelPopPush_Paint(dc);
    FeelExport_Paint(dc);
    // The spare button is never enabled: its only look is the background.
    BitBlt(dc, 518, 92, 32, 44, back, 129, 176, SRCCOPY);
    ArtFeelWins_Paint(dc);
}
