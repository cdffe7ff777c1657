// Bitmaps 142 (About window) and 145 (product window), in the look of the
// home page: paper, white cards, the teal accent. Every place the program
// draws on or cuts out is fixed by the windows' code; what lies between is
// ours.
#include "resources/art/art_popups.h"

#include <cmath>
#include <string>

#include "platform/win_gdi.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_style.h"

// The logo tile of the frame, at any size: a teal tile with four bars.
static void Logo_Paint(HDC dc, int left, int top, int size) {
    Art_Round(dc, left, top, left + size - 1, top + size - 1, size / 4.0, kArtAccent);
    static const double kRest[] = {0.45, 0.85, 0.6, 0.3};
    double step = size / 6.4, width = size / 10.0;
    for (int j = 0; j < 4; ++j) {
        double x = left + size * 0.27 + j * step, h = size * (0.12 + 0.5 * kRest[j]);
        Art_Stroke(dc, x, top + size / 2.0 - h / 2, x, top + size / 2.0 + h / 2, width, kArtWhite);
    }
}

// A small rounded button face with a centred caption.
static void Pill_Paint(HDC dc, int left, int top, int right, int bottom, ArtRgb back, ArtRgb face, ArtRgb edge,
                       ArtRgb ink, const char* text, int shift) {
    Art_Fill(dc, left, top, right, bottom, back);
    Art_Round(dc, left, top, right, bottom, 4, face);
    Art_RoundEdge(dc, left, top, right, bottom, 4, edge);
    if (text[0] != 0) Art_TextCentre(dc, left + shift, right + shift, top + (bottom - top - 10) / 2 + shift, text, "Chin11", ink);
}

// A tick across the middle of a box.
static void Tick_Paint(HDC dc, int left, int top, int right, int bottom, ArtRgb ink) {
    double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    Art_Stroke(dc, cx - 5, cy, cx - 1.5, cy + 3.5, 1.6, ink);
    Art_Stroke(dc, cx - 1.5, cy + 3.5, cx + 5, cy - 3.5, 1.6, ink);
}

// The copy button of the About window and the copy marks of the product
// window share their looks: normal, copied (a tick), disabled.
static void Copy_Paint(HDC dc, int left, int top, int look, ArtRgb back) {
    int right = left + 29, bottom = top + 12;
    if (look == 0) Pill_Paint(dc, left, top, right, bottom, back, kArtAccentSoft, kArtAccent, kArtAccentDark, "复制", 0);
    if (look == 1) {
        Pill_Paint(dc, left, top, right, bottom, back, kArtAccent, kArtAccentDark, kArtWhite, "", 0);
        Tick_Paint(dc, left, top, right, bottom, kArtWhite);
    }
    if (look == 2) Pill_Paint(dc, left, top, right, bottom, back, kArtSide, kArtLine, kArtMuted, "复制", 0);
}

// ---------------------------------------------------------------------------
// Bitmap 142: the About window. The face is (0, 0)-(344, 266); the window
// shows its top left 338 by 243 pixels. The program draws the version
// digits at (290, 53) and (301, 53), between the "v" and the point here.

static void WithFace_Paint(HDC dc) {
    Art_Fill(dc, 0, 0, 344, 265, kArtPaper);
    Art_Fill(dc, 0, 0, 344, 2, kArtAccent);
    Logo_Paint(dc, 18, 16, 34);
    Art_Text(dc, 62, 17, "Orvanta", "Roman17T", kArtAccentDark, 1);
    Art_Text(dc, 62, 37, "逆向听写学英语", "Chin11", kArtInkSoft);
    Art_Text(dc, 254, 53, "版本", "Chin11", kArtInkSoft);
    Art_Text(dc, 283, 53, "v", "Chin11", kArtInk);
    Art_Text(dc, 296, 53, ".", "Chin11", kArtInk);
    Art_Fill(dc, 18, 72, 320, 72, kArtLine);

    Art_Round(dc, 12, 80, 326, 166, 8, kArtWhite);
    Art_RoundEdge(dc, 12, 80, 326, 166, 8, kArtHair);
    static const char* const kLines[] = {"用句库练习逆向听写的英语学习软件：", "听一句，逐词写出，再对照译文读一读。",
                                         "本软件与所附演示课程属于 Orvanta 项目。",
                                         "界面字体取自自由授权的点阵与矢量字体，", "演示课程的朗读由语音合成生成。"};
    for (int i = 0; i < 5; ++i) Art_Text(dc, 24, 88 + 15 * i, kLines[i], "Chin11", i < 2 ? kArtInk : kArtInkSoft);

    // The contact lines: the web address, whose copy button stands at
    // (195, 181), and where to leave a word.
    Art_Text(dc, 18, 181, "网址", "Chin11", kArtMuted);
    Art_Text(dc, 48, 181, "www.orvanta.example.org", "Chin11", kArtAccentDark);
    Art_Text(dc, 18, 199, "反馈", "Chin11", kArtMuted);
    Art_Text(dc, 48, 199, "请到网站留言", "Chin11", kArtInkSoft);
    Art_Fill(dc, 18, 217, 320, 217, kArtHair);
    Art_Text(dc, 18, 223, "按 Esc 关闭本窗口", "Chin11", kArtMuted);
}

void ArtWith_Paint(HDC dc) {
    Art_Fill(dc, 0, 0, ART_WITH_WIDTH - 1, ART_WITH_HEIGHT - 1, kArtWhite);
    WithFace_Paint(dc);
    // The looks, from row 266: exit raised and pressed, copy normal,
    // copied and disabled.
    Pill_Paint(dc, 2, 266, 42, 281, kArtPaper, kArtWhite, kArtAccent, kArtAccentDark, "关闭", 0);
    Pill_Paint(dc, 44, 266, 84, 281, kArtPaper, kArtAccent, kArtAccentDark, kArtWhite, "关闭", 1);
    for (int look = 0; look < 3; ++look) Copy_Paint(dc, 86 + 31 * look, 266, look, kArtPaper);
}

// ---------------------------------------------------------------------------
// Bitmap 145: the product window. Its face is the 640 by 480 part from
// (4, 27); the window shows its top left 634 by 457 pixels. Below it lie
// the pieces the program cuts out.

#define SHOP_FX 4
#define SHOP_FY 27

// A rectangle of the face given in window client coordinates.
static void ShopFace_Fill(HDC dc, int left, int top, int right, int bottom, ArtRgb c) {
    Art_Fill(dc, SHOP_FX + left, SHOP_FY + top, SHOP_FX + right, SHOP_FY + bottom, c);
}

static void ShopFace_Paint(HDC dc) {
    ShopFace_Fill(dc, 0, 0, 639, 479, kArtPaper);
    ShopFace_Fill(dc, 0, 0, 125, 479, kArtSide);
    ShopFace_Fill(dc, 126, 0, 126, 479, kArtLine);
    ShopFace_Fill(dc, 127, 0, 639, 35, kArtWhite);
    ShopFace_Fill(dc, 127, 36, 639, 36, kArtLine);
    Logo_Paint(dc, SHOP_FX + 14, SHOP_FY + 14, 28);
    Art_Text(dc, SHOP_FX + 48, SHOP_FY + 15, "Orvanta", "Roman17T", kArtInk, 1);
    Art_Text(dc, SHOP_FX + 48, SHOP_FY + 33, "课程与功能", "Chin11", kArtInkSoft);
    ShopFace_Fill(dc, 16, 56, 110, 56, kArtLine);
    ShopFace_Fill(dc, 16, 230, 110, 230, kArtLine);
    Art_Text(dc, SHOP_FX + 16, SHOP_FY + 246, "课程从哪里来", "Chin11", kArtMuted);
    // The page area, white in a hairline frame; the advert strip's place
    // and the foot line's place stay plain.
    ShopFace_Fill(dc, 133, 40, 606, 421, kArtHair);
    ShopFace_Fill(dc, 134, 41, 605, 420, kArtWhite);
    Art_Text(dc, SHOP_FX + 136, SHOP_FY + 431, "Tab 换页  Esc 关闭", "Chin11", kArtMuted);
}

// Volume covers of 78 by 109: the demo course's volume first, the other
// six plain.
static void ShopCover_Paint(HDC dc, int left, int top, int index) {
    int right = left + 77, bottom = top + 108;
    ArtRgb from = index == 0 ? kArtTeal : Art_Mix(kArtSlate, kArtWhite, 0.45);
    ArtRgb to = Art_Mix(from, kArtNavy, 0.6);
    Art_Gradient(dc, left, top, right, bottom, from, to);
    Art_Disc(dc, left + 57, top + 26, 15, Art_Mix(from, kArtGold, index == 0 ? 0.85 : 0.25), left, top, right, bottom);
    Art_Disc(dc, left + 10, top + 94, 26, Art_Mix(to, kArtWhite, 0.08), left, top, right, bottom);
    Art_Text(dc, left + 6, top + 6, "ORVANTA", "Chin11", Art_Mix(from, kArtWhite, 0.7));
    if (index == 0) {
        Art_Text(dc, left + 6, top + 44, "入门", "Chin16", kArtWhite, 1);
        Art_Text(dc, left + 6, top + 64, "Everyday", "Chin11", kArtWhite);
        Art_Text(dc, left + 6, top + 76, "English", "Chin11", kArtWhite);
    }
    Art_Fill(dc, left + 6, top + 92, left + 22, top + 93, kArtGold);
}

// Tabs of 108 by 27: normal, pressed (109 to the right), chosen (218).
static void ShopTab_Paint(HDC dc, int left, int top, int look, const char* text) {
    int right = left + 107, bottom = top + 26;
    Art_Fill(dc, left, top, right, bottom, kArtSide);
    int shift = look == 1 ? 1 : 0;
    ArtRgb ink = kArtInk;
    if (look == 1) Art_Round(dc, left + 1, top + 1, right - 1, bottom - 1, 7, kArtAccentSoft);
    if (look == 2) {
        Art_Round(dc, left + 1, top + 1, right - 1, bottom - 1, 7, kArtWhite);
        Art_Round(dc, left + 4, top + 7, left + 6, bottom - 7, 1, kArtAccent);
        ink = kArtAccentDark;
    }
    Art_Text(dc, left + 16 + shift, top + 7 + shift, text, "Chin13", ink, look == 2);
}

// The page-4 button of 105 by 41: normal, pressed (42 rows lower), chosen
// (84 rows lower).
static void ShopBuy_Paint(HDC dc, int left, int top, int look) {
    int right = left + 104, bottom = top + 40, shift = look == 1 ? 1 : 0;
    Art_Fill(dc, left, top, right, bottom, kArtSide);
    ArtRgb face = look == 0 ? kArtAccent : look == 1 ? kArtAccentDark : kArtWhite;
    ArtRgb ink = look == 2 ? kArtAccentDark : kArtWhite;
    Art_Round(dc, left + 1, top + 1, right - 1, bottom - 1, 9, face);
    if (look == 2) Art_RoundEdge(dc, left + 1, top + 1, right - 1, bottom - 1, 9, kArtAccent);
    Art_TextCentre(dc, left + shift, right + shift, top + 7 + shift, "课程从哪来", "Chin13", ink, 1);
    Art_TextCentre(dc, left + shift, right + shift, top + 24 + shift, "网址与制作", "Chin11", ink);
}

// Price pieces: the yen sign, digits before the point, the point and the
// digits after it, each in the cell the program cuts.
static const char* const kYen[12] = {"#       #", " #     # ", "  #   #  ", "   # #   ", "#########", "    #    ",
                                     "#########", "    #    ", "    #    ", "    #    ", "    #    ", "         "};

static void ShopPrice_Paint(HDC dc) {
    ArtRgb ink = kArtRose;
    Art_Fill(dc, 455, 715, 562, 738, kArtWhite);
    Art_Pattern(dc, 455, 715, kYen, 12, ink);
    for (int d = 0; d < 10; ++d) {
        char digit[2] = {(char)('0' + d), 0};
        Art_TextCentre(dc, 465 + 9 * d, 472 + 9 * d, 715, digit, "Chin12", ink, 1);
        Art_TextCentre(dc, 475 + 9 * d, 481 + 9 * d, 728, digit, "Chin11", ink);
    }
    Art_Fill(dc, 471, 736, 472, 737, ink);
}

// Advert strips of 370 by 15 on the white top band.
static void ShopAdvert_Paint(HDC dc) {
    static const char* const kSlogans[3] = {"每天听写一小段，耳朵会越来越灵。", "自己动手做句库，想练什么就练什么。",
                                            "写错的词记进生词本，复习更有方向。"};
    for (int a = 0; a < 3; ++a) {
        int top = 726 + 16 * a;
        Art_Fill(dc, 2, top, 371, top + 14, kArtWhite);
        Art_Disc(dc, 7.5, top + 7.5, 3, kArtGold, 2, top, 371, top + 14);
        Art_Text(dc, 16, top + 1, kSlogans[a], "Chin12", kArtAccentDark);
    }
}

// The pictures the pages show (places shared with the page code).
static void ShopIcon_Paint(HDC dc, int left, int top, int size, ArtRgb tile, const char* glyph) {
    Art_Fill(dc, left, top, left + size - 1, top + size - 1, kArtWhite);
    Art_Round(dc, left, top, left + size - 1, top + size - 1, size / 4.0, tile);
    const char* font = size >= 32 ? "Chin16" : "Chin13";
    int h = size >= 32 ? 16 : 13;
    Art_TextCentre(dc, left, left + size - 1, top + (size - h) / 2, glyph, font, kArtWhite);
}

// Page 1's header: a card with a sound wave and written lines.
static void ShopHead_Paint(HDC dc) {
    int l = 2, t = 910, r = 181, b = 999;
    Art_Fill(dc, l, t, r, b, kArtWhite);
    Art_Round(dc, l, t, r, b, 10, kArtAccentSoft);
    for (int i = 0; i < 22; ++i) {
        double h = 6 + 26 * std::fabs(std::sin(i * 0.7) * std::cos(i * 0.23));
        Art_Stroke(dc, l + 16 + 7 * i, t + 34 - h / 2, l + 16 + 7 * i, t + 34 + h / 2, 3, kArtAccent);
    }
    for (int i = 0; i < 2; ++i) Art_Round(dc, l + 16, t + 60 + 12 * i, l + 16 + (i ? 90 : 140), t + 65 + 12 * i, 2, kArtWhite);
    Art_Stroke(dc, l + 150, t + 82, l + 166, t + 56, 4, kArtGold);
}

// Page 2's picture: the course-making screen in small, a list of sentences
// each with its three clips.
static void ShopKeep_Paint(HDC dc) {
    int l = 2, t = 1010, r = 446, b = 1159;
    Art_Fill(dc, l, t, r, b, kArtWhite);
    Art_Round(dc, l, t, r, b, 10, kArtPaper);
    Art_RoundEdge(dc, l, t, r, b, 10, kArtLine);
    Art_Round(dc, l + 10, t + 10, l + 90, b - 10, 6, kArtSide);
    static const ArtRgb kTile[] = {kArtTeal, kArtBlue, kArtGreen, kArtAmber, kArtPlum};
    for (int i = 0; i < 5; ++i) Art_Round(dc, l + 18, t + 20 + 24 * i, l + 32, t + 34 + 24 * i, 3, kTile[i]);
    for (int i = 0; i < 5; ++i) {
        int y = t + 16 + 26 * i;
        Art_Round(dc, l + 102, y, r - 12, y + 20, 5, kArtWhite);
        Art_Round(dc, l + 112, y + 7, l + 150 + 37 * ((i * 3) % 5), y + 12, 2, kArtLine);
        for (int c = 0; c < 3; ++c) Art_Disc(dc, r - 70 + 18 * c, y + 10, 5, c == i % 3 ? kArtAccent : kArtAccentSoft, l, t, r, b);
    }
}

// Page 3's picture: the logo on a calm gradient.
static void ShopFirm_Paint(HDC dc) {
    int l = 460, t = 910, r = 609, b = 1009;
    Art_Gradient(dc, l, t, r, b, kArtTeal, Art_Mix(kArtTeal, kArtNavy, 0.6));
    Art_Disc(dc, r - 24, t + 22, 16, Art_Mix(kArtTeal, kArtGold, 0.8), l, t, r, b);
    Logo_Paint(dc, l + 16, t + 22, 40);
    Art_Text(dc, l + 64, t + 30, "Orvanta", "Roman17T", kArtWhite, 1);
    Art_Text(dc, l + 64, t + 50, "听写读记", "Chin12", kArtWhite);
}

static void ShopPieces_Paint(HDC dc) {
    for (int i = 0; i < 7; ++i) ShopCover_Paint(dc, 2 + 79 * i, 504, i);
    static const char* const kTabs[4] = {"课程目录", "软件功能", "句库制作", "关于项目"};
    for (int i = 0; i < 4; ++i)
        for (int look = 0; look < 3; ++look) ShopTab_Paint(dc, 2 + 109 * look, 614 + 28 * i, look, kTabs[i]);
    Pill_Paint(dc, 350, 614, 389, 628, kArtWhite, kArtWhite, kArtLine, kArtInk, "关闭", 0);
    Pill_Paint(dc, 350, 630, 389, 644, kArtWhite, kArtAccentSoft, kArtAccent, kArtAccentDark, "关闭", 1);
    ShopPrice_Paint(dc);
    ShopAdvert_Paint(dc);
    // The price's last digit after the point (9) lies under the chosen
    // page-4 button's corner; the shipped prices never use it, so the
    // button is drawn over it.
    for (int look = 0; look < 3; ++look) ShopBuy_Paint(dc, 555, 614 + 42 * look, look);
    Copy_Paint(dc, 189, 873, 0, kArtWhite);
    Copy_Paint(dc, 189, 887, 1, kArtWhite);
    ShopHead_Paint(dc);
    static const ArtRgb kTile[6] = {kArtTeal, kArtBlue, kArtGreen, kArtAmber, kArtPlum, kArtSlate};
    static const char* const kGlyph[6] = {"选", "逆", "读", "单", "句", "成"};
    for (int i = 0; i < 6; ++i) ShopIcon_Paint(dc, 200 + 34 * i, 910, 32, kTile[i], kGlyph[i]);
    static const char* const kSmall[5] = {"网", "课", "享", "问", "制"};
    for (int i = 0; i < 5; ++i) ShopIcon_Paint(dc, 200 + 26 * i, 950, 24, kTile[i], kSmall[i]);
    ShopKeep_Paint(dc);
    ShopFirm_Paint(dc);
}

void ArtShop_Paint(HDC dc) {
    Art_Fill(dc, 0, 0, ART_SHOP_WIDTH - 1, ART_SHOP_HEIGHT - 1, kArtWhite);
    ShopFace_Paint(dc);
    ShopPieces_Paint(dc);
}
