// Bitmaps 137 and 148: the library choice screen. Cards, list rows and
// captions in the look of the home page; every place the screen draws on
// stays plain white, so that restoring it from the picture clears it, and
// the sprites stand on the same white.
#include "resources/art/art_body.h"

#include "platform/win_gdi.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_style.h"

static const ArtRgb kBodyRow = Art_Mix(kArtWhite, kArtAccentSoft, 0.45);
static const ArtRgb kBodyDarkRed{128, 0, 0};

static void BodyCard_Paint(HDC dc, int left, int top, int right, int bottom) {
    Art_Round(dc, left + 1, top + 2, right + 1, bottom + 3, 11, Art_Mix(kArtPaper, kArtNavy, 0.06));
    Art_Round(dc, left, top, right, bottom, 10, kArtWhite);
    Art_RoundEdge(dc, left, top, right, bottom, 10, kArtHair);
}

// The left card: the cover frame, the credits beside it, five volume rows,
// the publisher line and the rebuild button's caption.
static void BodyVolume_Paint(HDC dc) {
    BodyCard_Paint(dc, 112, 98, 354, 566);
    Art_RoundEdge(dc, 125, 122, 230, 271, 3, kArtLine);
    Art_Fill(dc, 126, 290, 334, 290, kArtHair);
    Art_Text(dc, 152, 300, "书名列表", "Chin11", kArtAccent, 1);
    for (int row = 0; row < 5; ++row) {
        int y = 325 + 30 * row;
        Art_Round(dc, 121, y - 6, 326, y + 18, 3, kBodyRow);
    }
    Art_Text(dc, 280, 469, "Ctrl-↑↓", "Chin11", kArtMuted);
    Art_Fill(dc, 126, 482, 334, 482, kArtHair);
    Art_Text(dc, 176, 533, "刷新", "Chin11", kArtInkSoft);
}

// The right card: the check box's caption, ten title rows, the
// information line and the hint beside the buttons.
static void BodyTitle_Paint(HDC dc) {
    BodyCard_Paint(dc, 358, 98, 780, 566);
    Art_Text(dc, 404, 116, "本辑", "Chin11", kArtInkSoft);
    Art_Text(dc, 520, 116, "课文列表", "Chin11", kArtAccent, 1);
    for (int row = 0; row < 10; ++row) {
        int y = 147 + 33 * row;
        Art_Round(dc, 365, y - 8, 771, y + 19, 3, kBodyRow);
    }
    Art_Fill(dc, 366, 482, 776, 482, kArtHair);
    Art_Text(dc, 380, 542, "双击课文标题也可确认", "Chin11", kArtMuted);
}

void ArtBody_Paint(HDC dc, HDC home) {
    BitBlt(dc, 0, 0, ART_BODY_WIDTH, ART_BODY_HEIGHT, home, 0, 0, SRCCOPY);
    Art_Fill(dc, 100, 21, 799, 599, kArtPaper);
    Art_Disc(dc, 748, 40, 52, Art_Mix(kArtPaper, kArtAccent, 0.10), 100, 21, 799, 96);
    Art_Text(dc, 124, 36, "选定课程", "Chin16", kArtInk, 1);
    Art_Text(dc, 124, 64, "先选书名，再选一课，按“确认”就可以开始学习。", "Chin12", kArtInkSoft);
    Art_Fill(dc, 124, 86, 160, 87, kArtAccent);
    BodyVolume_Paint(dc);
    BodyTitle_Paint(dc);
    Art_Fill(dc, 110, 572, 796, 572, kArtHair);
    Art_Text(dc, 110, 581, "请选取要练习的英文", "Chin11", kArtInk);
}

// ---- bitmap 148 ----

// The filter check box: a gold ball when ticked, an empty ring when not;
// pressed, both sink a little.
static void BodyCheck_Paint(HDC dc, int left, int ticked, int pressed) {
    double cx = left + 7.5 + pressed * 0.5, cy = 9.5 + pressed * 0.5;
    if (ticked) {
        Art_Disc(dc, cx, cy, 7, Art_Mix(kArtGold, kArtInk, pressed ? 0.3 : 0.15), left, 2, left + 15, 17);
        Art_Disc(dc, cx, cy, 6, pressed ? Art_Mix(kArtGold, kArtInk, 0.12) : kArtGold, left, 2, left + 15, 17);
        Art_Disc(dc, cx - 2, cy - 2, 2, Art_Mix(kArtGold, kArtWhite, 0.7), left, 2, left + 15, 17);
    } else {
        if (pressed) Art_Disc(dc, cx, cy, 6.5, kArtAccentSoft, left, 2, left + 15, 17);
        Art_Ring(dc, cx, cy, 7, 1.4, pressed ? kArtInkSoft : kArtMuted);
    }
}

// A small pencil lying from lower left to upper right, its tip at (x, y).
static void BodyPencil_Paint(HDC dc, double x, double y, ArtRgb ink) {
    Art_Stroke(dc, x + 2.5, y - 2.5, x + 9, y - 9, 2.6, ink);
    Art_Stroke(dc, x, y, x + 2.5, y - 2.5, 1.2, ink);
}

// Confirm (filled) and cancel (outlined): idle, hover, pressed, disabled.
static void BodyButton_Paint(HDC dc, int left, const char* caption, int filled, int look) {
    int top = 2 + 30 * look, right = left + 59, bottom = top + 28, sink = look == 2;
    ArtRgb face = filled ? kArtAccent : kArtWhite, ink = filled ? kArtWhite : kArtAccentDark;
    if (look == 1) face = filled ? Art_Mix(kArtAccent, kArtWhite, 0.18) : kArtAccentSoft;
    if (look == 2) face = filled ? kArtAccentDark : Art_Mix(kArtAccentSoft, kArtAccent, 0.25);
    if (look == 3) {
        face = Art_Mix(kArtWhite, kArtLine, 0.5);
        ink = kArtMuted;
    }
    if (!sink) Art_Round(dc, left + 1, top + 2, right, bottom, 6, Art_Mix(kArtWhite, kArtNavy, 0.12));
    Art_Round(dc, left + sink, top + sink, right - 1 + sink, bottom - 1 + sink, 6, face);
    if (!filled || look == 3) Art_RoundEdge(dc, left + sink, top + sink, right - 1 + sink, bottom - 1 + sink, 6,
                                            look == 3 ? kArtLine : kArtAccent);
    BodyPencil_Paint(dc, left + 11 + sink, top + 19 + sink, ink);
    Art_Text(dc, left + 26 + sink, top + 7 + sink, caption, "Chin12", ink, 1);
}

// The rebuild button: a lens over a page; idle, pressed, disabled.
static void BodyAnew_Paint(HDC dc, int look) {
    int top = 2 + 35 * look, sink = look == 1;
    ArtRgb paper = look == 2 ? Art_Mix(kArtWhite, kArtLine, 0.4) : kArtWhite;
    ArtRgb ink = look == 2 ? kArtMuted : look == 1 ? kArtAccentDark : kArtAccent;
    int l = 344 + sink, t = top + 3 + sink;
    Art_Round(dc, l, t, l + 20, t + 26, 2, Art_Mix(ink, kArtWhite, 0.75));
    Art_Round(dc, l + 1, t + 1, l + 19, t + 25, 2, paper);
    for (int i = 0; i < 4; ++i) Art_Fill(dc, l + 4, t + 6 + 5 * i, l + 15, t + 6 + 5 * i, Art_Mix(ink, kArtWhite, 0.6));
    Art_Disc(dc, l + 17.5, t + 16.5, 6.5, kArtWhite, 342, top, 373, top + 33);
    Art_Ring(dc, l + 17.5, t + 16.5, 6.5, 2, ink);
    Art_Stroke(dc, l + 22, t + 21, l + 27, t + 27, 3, ink);
}

// A blue triangle of 14 by 8, pointing up or down.
static void BodyMore_Paint(HDC dc, int top, int up) {
    static const char* const kUp[] = {"      ##      ", "     ####     ", "    ######    ", "   ########   ",
                                      "  ##########  ", " ############ ", "##############", "##############"};
    static const char* const kDown[] = {"##############", "##############", " ############ ", "  ##########  ",
                                        "   ########   ", "    ######    ", "     ####     ", "      ##      "};
    Art_Pattern(dc, 328, top, up ? kUp : kDown, 8, kArtBlue);
}

// The current volume's marker: a dark red box of 13 with a white arrow.
static void BodyVolumeMark_Paint(HDC dc, int top) {
    static const char* const kArrow[] = {"    #    ", "     #   ", "      #  ", "#########", "      #  ", "     #   ",
                                         "    #    "};
    Art_Round(dc, 328, top, 340, top + 12, 2, kBodyDarkRed);
    Art_Pattern(dc, 330, top + 3, kArrow, 7, kArtWhite);
}

// The volume mark of a title: an empty box, or dark red with a white
// arrow head for the current volume.
static void BodyTitleMark_Paint(HDC dc, int top, int current) {
    static const char* const kHead[] = {"  #   ", "  ##  ", "  ### ", "  ##  ", "  #   "};
    Art_Fill(dc, 328, top, 338, top + 10, current ? kBodyDarkRed : kArtLine);
    if (current)
        Art_Pattern(dc, 330, top + 3, kHead, 5, kArtWhite);
    else
        Art_Fill(dc, 329, top + 1, 337, top + 9, kArtWhite);
}

void ArtBodySheet_Paint(HDC dc) {
    Art_Fill(dc, 0, 0, ART_BODY_SHEET_WIDTH - 1, ART_BODY_SHEET_HEIGHT - 1, kArtWhite);
    for (int look = 0; look < 4; ++look) BodyCheck_Paint(dc, 2 + 17 * look, look < 2, look % 2);
    for (int look = 0; look < 4; ++look) {
        BodyButton_Paint(dc, 206, "确认", 1, look);
        BodyButton_Paint(dc, 267, "返回", 0, look);
    }
    for (int look = 0; look < 3; ++look) BodyAnew_Paint(dc, look);
    for (int row = 0; row < 5; ++row) BodyVolumeMark_Paint(dc, 2 + 14 * row);
    BodyTitleMark_Paint(dc, 72, 0);
    BodyTitleMark_Paint(dc, 84, 1);
    BodyMore_Paint(dc, 107, 1);
    BodyMore_Paint(dc, 116, 0);
}
