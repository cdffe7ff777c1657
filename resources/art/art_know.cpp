// Bitmaps 156 and 157 in the look of the home page: paper, white fields
// and cards, the teal accent for what is chosen.
#include "resources/art/art_know.h"

#include "platform/win_gdi.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_style.h"

// A push button face of width by height at (left, top): idle, held or disabled.
static void Push_Paint(HDC dc, int left, int top, int width, int height, const char* label, int look) {
    int right = left + width - 1, bottom = top + height - 1;
    ArtRgb face = look == 2 ? kArtHair : look == 1 ? kArtAccentDark : kArtAccent;
    ArtRgb ink = look == 2 ? kArtMuted : kArtWhite;
    Art_Fill(dc, left, top, right, bottom, kArtPaper);
    Art_Round(dc, left + 1, top + 1, right - 1, bottom - 1, 5, face);
    if (look == 2) Art_RoundEdge(dc, left + 1, top + 1, right - 1, bottom - 1, 5, kArtLine);
    Art_TextCentre(dc, left + (look == 1), right + (look == 1), top + (height - 12) / 2 + (look == 1), label, "Chin12",
                   ink);
}

// ---- bitmap 156: the word-recognition window ----

static const char* const kDeemTab[3] = {"词库一", "词库二", "词库三"};

static void DeemFace_Paint(HDC dc) {
    Art_Fill(dc, 0, 0, ART_DEEM_WIDTH - 1, ART_DEEM_HEIGHT - 1, kArtPaper);
    Art_Fill(dc, 5, 6, 259, 28, kArtSide);
    Art_Fill(dc, 0, 31, 440, 31, kArtLine);
    // The list card around the rows and the scroll bar.
    Art_Round(dc, 15, 37, 416, 148, 4, kArtWhite);
    Art_RoundEdge(dc, 15, 37, 416, 148, 4, kArtLine);
    Art_Text(dc, 20, 158, "识别时逐句拆分单词，填规范单词、词义、词组和音标，", "Chin12", kArtInkSoft);
    Art_Text(dc, 20, 176, "最后用选中词库的单词和词义覆盖。", "Chin12", kArtInkSoft);
    Art_Text(dc, 20, 196, "方向键和翻页键浏览词库，Esc 关闭。", "Chin11", kArtMuted);
    Art_Text(dc, 18, 216, "状态", "Chin11", kArtMuted);
    Art_Fill(dc, 17, 231, 420, 246, kArtLine);
    Art_Fill(dc, 16, 258, 424, 258, kArtHair);
}

// The tab strip of chosen tab k: three tabs at (4, 4)-(83, 21), (88, ...),
// (172, ...) of the strip, the chosen one in the accent.
static void DeemTabs_Paint(HDC dc, int top, int chosen) {
    Art_Fill(dc, 2, top, 256, top + 22, kArtSide);
    for (int t = 0; t < 3; t++) {
        int left = 6 + 84 * t;
        ArtRgb face = t == chosen ? kArtAccent : kArtWhite;
        Art_Round(dc, left, top + 4, left + 79, top + 21, 4, face);
        if (t != chosen) Art_RoundEdge(dc, left, top + 4, left + 79, top + 21, 4, kArtLine);
        Art_TextCentre(dc, left, left + 79, top + 7, kDeemTab[t], "Chin12", t == chosen ? kArtWhite : kArtInk);
    }
}

void ArtDeem_Paint(HDC dc) {
    DeemFace_Paint(dc);
    for (int k = 0; k < 3; k++) DeemTabs_Paint(dc, 318 + 24 * k, k);
    for (int look = 0; look < 3; look++) {
        Push_Paint(dc, 288, 318 + 24 * look, 77, 23, "识别", look);
        Push_Paint(dc, 366, 318 + 24 * look, 77, 23, "关闭", look);
        Push_Paint(dc, 294 + 50 * look, 390, 49, 23, "编辑", look);
    }
    // The progress frame: a sunken strip for 20 squares.
    Art_Fill(dc, 2, 390, 205, 407, kArtLine);
    Art_Fill(dc, 3, 391, 204, 406, kArtWhite);
}

// ---- bitmap 157: the knowledge-bank window ----

static void KnowField_Paint(HDC dc, int left, int top, int right, int bottom) {
    Art_Fill(dc, left - 1, top - 1, right + 1, bottom + 1, kArtLine);
    Art_Fill(dc, left, top, right, bottom, kArtWhite);
}

static void KnowFace_Paint(HDC dc) {
    Art_Fill(dc, 0, 0, ART_KNOW_WIDTH - 1, ART_KNOW_HEIGHT - 1, kArtPaper);
    Art_Text(dc, 8, 11, "知识库", "Chin13", kArtInk, 1);
    Art_Text(dc, 8, 65, "当前库", "Chin12", kArtInkSoft);
    Art_Round(dc, 122, 6, 504, 82, 4, kArtWhite);
    Art_RoundEdge(dc, 122, 6, 504, 82, 4, kArtLine);
    Art_Fill(dc, 0, 85, 530, 85, kArtHair);
    Art_Text(dc, 122, 94, "模糊", "Chin11", kArtInkSoft);
    Art_Text(dc, 173, 94, "词组", "Chin11", kArtInkSoft);
    // Right of the record scroll bar (12, 156)-(25, 358).
    Art_Text(dc, 29, 124, "英", "Chin12", kArtInkSoft);
    Art_Text(dc, 29, 152, "中", "Chin12", kArtInkSoft);
    KnowField_Paint(dc, 44, 121, 517, 139);
    KnowField_Paint(dc, 44, 149, 517, 166);
    Art_Fill(dc, 42, 176, 518, 357, kArtLine);
    Art_Fill(dc, 2, 362, 38, 379, kArtWhite);
    Art_Text(dc, 96, 364, "条", "Chin12", kArtInkSoft);
    Art_Text(dc, 158, 364, "出处：", "Chin12", kArtInkSoft);
}

// A toggle of 16 by 16 at (left, top): on or off, held or not.
static void Toggle_Paint(HDC dc, int left, int top, int on, int held) {
    Art_Fill(dc, left, top, left + 15, top + 15, kArtPaper);
    Art_Round(dc, left + 1, top + 1, left + 14, top + 14, 3, on ? kArtAccent : kArtWhite);
    Art_RoundEdge(dc, left + 1, top + 1, left + 14, top + 14, 3, held ? kArtAccentDark : kArtInkSoft);
    if (on) {
        Art_Stroke(dc, left + 4, top + 8, left + 7, top + 11, 1.6, kArtWhite);
        Art_Stroke(dc, left + 7, top + 11, left + 12, top + 4, 1.6, kArtWhite);
    }
}

static const char* const kKnowPush[5] = {"查", "入", "出", "存", "回"};

void ArtKnow_Paint(HDC dc) {
    KnowFace_Paint(dc);
    for (int t = 0; t < 2; t++)
        for (int look = 0; look < 4; look++) Toggle_Paint(dc, 545 + 17 * look, 2 + 17 * t, look < 2, look & 1);
    for (int b = 0; b < 5; b++)
        for (int look = 0; look < 3; look++) Push_Paint(dc, 545 + 27 * look, 70 + 25 * b, 26, 24, kKnowPush[b], look);
    // The Back button's idle look stands in the face.
    Push_Paint(dc, 447, 88, 26, 24, kKnowPush[4], 0);
    // The hand of the current row, plain and on a marked row.
    for (int m = 0; m < 2; m++) {
        ArtRgb back = m ? ArtRgb{192, 220, 192} : kArtWhite;
        Art_Fill(dc, 613, 2 + 14 * m, 631, 14 + 14 * m, back);
        Art_Stroke(dc, 615, 8 + 14 * m, 628, 8 + 14 * m, 3, kArtAccent);
        Art_Stroke(dc, 624, 4 + 14 * m, 629, 8 + 14 * m, 2, kArtAccent);
        Art_Stroke(dc, 624, 12 + 14 * m, 629, 8 + 14 * m, 2, kArtAccent);
    }
}
