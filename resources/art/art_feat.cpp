// Bitmap 147 in the look of the home page: paper, a white page card, the
// teal accent for the current tab and the gold of the marks.
#include "resources/art/art_feat.h"

#include <initializer_list>

#include "platform/win_gdi.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_style.h"

static const char* const kFeatLabel[10] = {"按月统计", "学习日志", "课文进度", "中考大纲", "高考大纲",
                                           "考研大纲", "入段单词", "水平标准", "毛单词量", "光荣事迹"};

// The face: the tab column, the page card with its heading strips and the
// footer; everything the program draws on is plain.
static void FeatFace_Paint(HDC dc) {
    Art_Fill(dc, 0, 0, 620, 465, kArtPaper);
    Art_Fill(dc, 0, 0, 100, 465, kArtSide);
    Art_Fill(dc, 101, 0, 101, 465, kArtLine);
    Art_Fill(dc, 102, 0, 620, 34, kArtWhite);
    Art_Fill(dc, 102, 35, 620, 35, kArtLine);
    Art_Text(dc, 14, 14, "学习成绩", "Chin14", kArtInk, 1);
    Art_Text(dc, 14, 40, "Orvanta", "Roman17T", kArtAccent, 1);
    Art_Fill(dc, 120, 72, 590, 398, kArtHair);
    Art_Fill(dc, 121, 73, 589, 397, kArtWhite);
    Art_Fill(dc, 125, 100, 572, 100, kArtHair);
    Art_Fill(dc, 125, 374, 572, 374, kArtHair);
    Art_Text(dc, 110, 411, "文件", "Chin11", kArtMuted);
    Art_Text(dc, 470, 411, "Tab 换页  Esc 返回", "Chin11", kArtMuted);
}

// A tab in its three looks: normal, held, current.
static void FeatTab_Paint(HDC dc, int left, int top, const char* label, int look) {
    ArtRgb face = look == 2 ? kArtAccent : look == 1 ? kArtAccentSoft : kArtWhite;
    ArtRgb ink = look == 2 ? kArtWhite : kArtInk;
    Art_Fill(dc, left, top, left + 84, top + 35, kArtSide);
    Art_Round(dc, left + 2, top + 3, left + 82, top + 30, 5, face);
    Art_RoundEdge(dc, left + 2, top + 3, left + 82, top + 30, 5, look == 2 ? kArtAccentDark : kArtLine);
    Art_TextCentre(dc, left + 2 + (look == 1), left + 82 + (look == 1), top + 10 + (look == 1), label, "Chin12", ink);
}

static void Pill_Paint(HDC dc, int left, int top, int right, int bottom, ArtRgb face, ArtRgb edge, ArtRgb ink,
                       const char* text) {
    Art_Fill(dc, left, top, right, bottom, kArtPaper);
    Art_Round(dc, left, top, right, bottom, 4, face);
    Art_RoundEdge(dc, left, top, right, bottom, 4, edge);
    Art_TextCentre(dc, left, right, top + (bottom - top - 10) / 2, text, "Chin11", ink);
}

static void Tick_Paint(HDC dc, double cx, double cy, double size, ArtRgb ink) {
    Art_Stroke(dc, cx - size, cy, cx - size * 0.3, cy + size * 0.7, size * 0.35, ink);
    Art_Stroke(dc, cx - size * 0.3, cy + size * 0.7, cx + size, cy - size * 0.7, size * 0.35, ink);
}

// A check box of 13 by 13: ticked or not, held or not.
static void Box_Paint(HDC dc, int left, int top, int ticked, int held) {
    Art_Fill(dc, left, top, left + 12, top + 12, kArtWhite);
    Art_RoundEdge(dc, left, top, left + 12, top + 12, 2, held ? kArtAccentDark : kArtInkSoft);
    if (ticked) Tick_Paint(dc, left + 6.5, top + 6.5, 4, kArtAccent);
}

static void Pieces_Paint(HDC dc) {
    Art_Fill(dc, 0, 463, ART_FEAT_WIDTH - 1, ART_FEAT_HEIGHT - 1, kArtPaper);
    for (int i = 0; i < 9; i++)
        for (int look = 0; look < 3; look++)
            FeatTab_Paint(dc, 2 + 86 * (i % 6), (i < 6 ? 463 : 574) + 37 * look, kFeatLabel[i], look);
    for (int p = 0; p < 10; p++) {
        Art_Fill(dc, 563, 484 + 20 * p, 635, 502 + 20 * p, kArtWhite);
        Art_Text(dc, 565, 487 + 20 * p, kFeatLabel[p], "Chin14", kArtAccentDark, 1);
    }
    Pill_Paint(dc, 449, 691, 489, 706, kArtWhite, kArtAccent, kArtAccentDark, "返回");
    Pill_Paint(dc, 491, 691, 531, 706, kArtAccent, kArtAccentDark, kArtWhite, "返回");
    Pill_Paint(dc, 518, 477, 547, 489, kArtAccentSoft, kArtAccent, kArtAccentDark, "复制");
    Pill_Paint(dc, 518, 491, 547, 503, kArtAccent, kArtAccentDark, kArtWhite, "复制");
    Pill_Paint(dc, 518, 505, 547, 517, kArtSide, kArtLine, kArtMuted, "复制");
    for (int look = 0; look < 4; look++) Box_Paint(dc, 518 + 14 * look, 463, look < 2, look % 2);
    for (int look = 0; look < 5; look++) {
        int top = 530 + 14 * look;
        Art_Fill(dc, 518, top, 554, top + 12, kArtWhite);
        if (look == 4) {
            Art_RoundEdge(dc, 518, top, 530, top + 12, 2, kArtLine);
            Art_Text(dc, 533, top + 1, "Xat", "Chin11", kArtMuted);
            continue;
        }
        Box_Paint(dc, 518, top, look < 2, look % 2);
        Art_Text(dc, 533, top + 1, "Xat", "Chin11", kArtInk);
    }
    // Outline marks C, G, Y, Z and "other", 7 by 10 each.
    static const ArtRgb kMark[5] = {kArtGreen, kArtBlue, kArtPlum, kArtRose, kArtSlate};
    for (int m = 0; m < 5; m++) Art_Fill(dc, 518 + 6 * m, 519, 523 + 6 * m, 528, kMark[m]);
    // Check marks of a finished pass: plain and in the chosen library's row.
    Art_Fill(dc, 590, 463, 609, 482, kArtWhite);
    Art_Fill(dc, 611, 463, 630, 482, {240, 240, 230});
    Tick_Paint(dc, 599.5, 472.5, 7, kArtGreen);
    Tick_Paint(dc, 620.5, 472.5, 7, kArtGreen);
    // The level highlight in its first-row, middle and last-row forms.
    for (int top : {610, 635, 660}) {
        Art_Fill(dc, 346, top, 558, top + 23, kArtWhite);
        Art_Round(dc, 346, top, 558, top + 23, 4, {252, 236, 200});
        Art_RoundEdge(dc, 346, top, 558, top + 23, 4, kArtGold);
    }
    // The outline bar: frame and fill.
    Art_Fill(dc, 449, 708, 544, 726, kArtWhite);
    Art_RoundEdge(dc, 449, 708, 544, 726, 3, kArtLine);
    Art_Gradient(dc, 454, 732, 539, 742, kArtAccent, kArtAccentDark);
    // The day band of the vocabulary page.
    Art_Gradient(dc, 2, 685, 447, 711, {252, 240, 226}, {246, 228, 208});
    Art_Fill(dc, 2, 711, 447, 711, {226, 200, 176});
}

void ArtFeat_Paint(HDC dc) {
    Art_Fill(dc, 0, 0, ART_FEAT_WIDTH - 1, ART_FEAT_HEIGHT - 1, kArtPaper);
    FeatFace_Paint(dc);
    Pieces_Paint(dc);
}
