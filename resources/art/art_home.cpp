// Bitmap 130: the home page behind the frame and the home page's pieces.
// The places the program draws on (titles, cover, report card, hint line,
// marks, version digits) stay plain paper so that restoring them from this
// picture clears them.
#include <cstring>

#include "platform/win_gdi.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_sheet.h"
#include "resources/art/art_style.h"

// A white card with a soft shadow.
static void Card_Paint(HDC dc, int left, int top, int right, int bottom) {
    Art_Round(dc, left + 1, top + 3, right + 1, bottom + 4, 11, Art_Mix(kArtPaper, kArtNavy, 0.05));
    Art_Round(dc, left, top + 1, right, bottom + 2, 10, Art_Mix(kArtPaper, kArtNavy, 0.06));
    Art_Round(dc, left, top, right, bottom, 10, kArtWhite);
    Art_RoundEdge(dc, left, top, right, bottom, 10, kArtHair);
}

static void Frame_Paint(HDC dc) {
    Art_Fill(dc, 0, 0, 799, 20, kArtStrip);
    Art_Fill(dc, 0, 20, 799, 20, kArtLine);
    Art_Fill(dc, 0, 21, 98, 599, kArtSide);
    Art_Fill(dc, 99, 21, 99, 599, kArtLine);
    // The title in the top strip and the name and motto beside the logo:
    // the sheet repeats these parts for the screens' own backgrounds.
    int x = 29 + Art_Wordmark(dc, 29, 3, kArtAccentDark);
    Art_Text(dc, x + 8, 5, "逆向听写学英语", "Chin11", kArtInkSoft);
    Art_Wordmark(dc, 43, 58, kArtInk);  // ink from row 59
    Art_Text(dc, 45, 74, "听写英语", "Chin11", kArtInkSoft);
    Art_Fill(dc, 18, 94, 88, 94, kArtLine);
    Art_TextCentre(dc, 16, 89, 96, "听写读记", "Chin11", kArtAccent);
    // The version: the program draws its digits at 63 and 74.
    Art_Text(dc, 27, 110, "版本", "Chin11", kArtInkSoft);
    Art_Text(dc, 56, 110, "v", "Chin11", kArtInkSoft);
    Art_Text(dc, 69, 110, ".", "Chin11", kArtInkSoft);
    Art_Text(dc, 16, 180, "学习", "Chin11", kArtMuted);
}

// The frame's sprites as the home page shows them at rest.
static void Sprite_Show(HDC dc, HDC sheet, const char* what, int item, int x, int y) {
    for (int i = 0; i < gArtSheetCount; ++i) {
        if (std::strcmp(gArtSheet[i].what, what) != 0) continue;
        RECT r = ArtSprite_Rect(gArtSheet[i], item, 0);
        BitBlt(dc, x, y, r.right - r.left + 1, r.bottom - r.top + 1, sheet, r.left, r.top, SRCCOPY);
    }
}

static void Welcome_Paint(HDC dc) {
    Art_Disc(dc, 748, 58, 70, Art_Mix(kArtPaper, kArtAccent, 0.10), 100, 21, 799, 170);
    Art_Disc(dc, 668, 40, 26, Art_Mix(kArtPaper, kArtGold, 0.22), 100, 21, 799, 170);
    Art_Text(dc, 124, 48, "你好，欢迎回来", "Chin16", kArtInk, 1);
    Art_Text(dc, 124, 78, "每天听写十分钟，英语一句一句地积累。", "Chin12", kArtInkSoft);
    Art_Fill(dc, 124, 102, 160, 103, kArtAccent);
}

static void Course_Paint(HDC dc) {
    // The chosen library: titles from (380, 209), the cover at (631, 208).
    Card_Paint(dc, 362, 176, 752, 372);
    Art_Text(dc, 380, 186, "当前句库", "Chin11", kArtAccent, 1);
    Art_RoundEdge(dc, 629, 206, 732, 353, 3, kArtHair);
    static const char* const kSteps[] = {"先听：每句放两遍，不看原文", "再写：逐词写出，听不清就重放",
                                         "后读：对照译文，跟读到流利"};
    for (int i = 0; i < 3; ++i) {
        Art_Disc(dc, 384.5, 295.5 + 22 * i, 3, kArtAccent, 0, 0, 799, 599);
        Art_Text(dc, 393, 290 + 22 * i, kSteps[i], "Chin11", kArtInkSoft);
    }
}

static void Tips_Paint(HDC dc) {
    Card_Paint(dc, 118, 176, 344, 372);
    Art_Text(dc, 136, 186, "学习小贴士", "Chin11", kArtAccent, 1);
    static const char* const kTips[] = {"选定课程后，从逆向听写开始", "写错的词会自动记进生词本",
                                        "读来读去里可循环播放句子", "单词汇总帮你找出高频词",
                                        "每天一小课，坚持最重要"};
    for (int i = 0; i < 5; ++i) {
        Art_Round(dc, 136, 212 + 30 * i, 151, 227 + 30 * i, 4, kArtAccentSoft);
        char n[2] = {(char)('1' + i), 0};
        Art_TextCentre(dc, 136, 151, 214 + 30 * i, n, "Chin11", kArtAccentDark);
        Art_Text(dc, 158, 214 + 30 * i, kTips[i], "Chin11", kArtInk);
    }
    Art_Fill(dc, 110, 572, 700, 572, kArtHair);
}

void ArtHome_Paint(HDC dc, HDC sheet) {
    Art_Fill(dc, 0, 0, ART_HOME_WIDTH - 1, ART_HOME_HEIGHT - 1, kArtPaper);
    Frame_Paint(dc);
    Sprite_Show(dc, sheet, "logo frames", 0, 9, 55);
    for (int i = 0; i < 5; ++i) Sprite_Show(dc, sheet, "left menu items", i, 6, 202 + 42 * i);
    Sprite_Show(dc, sheet, "exit button", 0, 14, 548);
    Welcome_Paint(dc);
    Course_Paint(dc);
    Tips_Paint(dc);
}
