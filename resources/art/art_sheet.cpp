/*
 * Paints the frame's sprite sheet from a table: a row of gArtSheet gives a first rectangle, the
 * steps between items and looks, and a painter. ArtSheet_Paint walks the rows in order and calls
 * Sprite_Paint for each item and look, which works out the rectangle and label and hands them to
 * the row's painter. Rectangles include their right and bottom pixels. Each painter first covers
 * its whole rectangle, because the colour left outside rounded corners becomes part of the
 * picture. Pieces of the home page stay white until ArtSheetHome_Copy is called with a finished
 * home page.
 */
#include "resources/art/art_sheet.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win_gdi.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_style.h"

// clang-format off
const ArtSprite gArtSheet[] = {
//   what                         left  top right bottom  items dx  dy  looks dx  dy  painter
    {"left menu items",              2,   2,  93,  41,     5,   0, 42,    5, 93,  0, ART_MENU_ITEM,   "选定课程|逆向听写|读来读去|单词汇总|句库制作", 0, 0},
    {"exit button",                467,   2, 537,  34,     1,   0,  0,    3, 72,  0, ART_EXIT_BUTTON, "退出", 0, 0},
    {"entry dialog OK and Cancel", 467,  36, 538,  63,     2,  73,  0,    3,  0, 29, ART_CRAM_BUTTON, "确定|取消", 0, 0},
    {"minimise and close",         256, 436, 272, 452,     2,  18,  0,    2,  0, 18, ART_SYS_BUTTON,  "", 0, 0},
    {"top-bar icons",              292, 436, 303, 448,     5,  13,  0,    3,  0, 14, ART_ROOF_ICON,   "", 0, 0},
    {"logo frames",                818,   2, 849,  33,    12,  33,  0,    1,  0,  0, ART_LOGO_FRAME,  "", 0, 0},
    {"title piece: top strip",     818,  35,1058,  49,     1,   0,  0,    1,  0,  0, ART_HOME_COPY,   "", 29, 4},
    {"title piece: name",         1164,  35,1212,  61,     1,   0,  0,    1,  0,  0, ART_HOME_COPY,   "", 41, 59},
    {"title piece: motto",        1139,  62,1212,  85,     1,   0,  0,    1,  0,  0, ART_HOME_COPY,   "", 16, 86},
    {"start-up marks",             649, 311, 653, 319,    10,   6,  0,    2,  0, 10, ART_LATE_MARK,   "", 0, 0},
    {"login window face",          417, 325, 646, 492,     1,   0,  0,    1,  0,  0, ART_GATE_FACE,   "", 0, 0},
    {"login buttons",              299, 211, 353, 235,     3,  56,  0,    3,  0, 26, ART_GATE_BUTTON, "注册|登录|返回", 0, 0},
    {"login user arrows",          467, 199, 484, 213,     2,  19,  0,    3,  0, 16, ART_GATE_ARROW,  "", 0, 0},
    {"login state mark",           505, 225, 529, 234,     1,   0,  0,    2,  0, 11, ART_GATE_MARK,   "", 0, 0},
    {"progress window face",         2, 211, 262, 285,     1,   0,  0,    1,  0,  0, ART_INCH_FACE,   "", 0, 0},
    {"report card, open",            2, 286, 261, 381,     1,   0,  0,    1,  0,  0, ART_BANG_PANEL,  "", 0, 0},
    {"report card, closed",          2, 383,  87, 402,     1,   0,  0,    1,  0,  0, ART_BANG_TAB,    "成绩单", 0, 0},
    {"report card close button",    35, 404,  51, 419,     1,   0,  0,    3, 18,  0, ART_BANG_CHEVRON, "down", 0, 0},
    {"report card open button",     35, 421,  51, 436,     1,   0,  0,    3, 18,  0, ART_BANG_CHEVRON, "up", 0, 0},
    {"report card results button",   2, 404,  33, 416,     1,   0,  0,    4,  0, 14, ART_BANG_RESULTS, "成绩", 0, 0},
    {"report card stars",           35, 438,  44, 449,     5,  11,  0,    3,  0, 13, ART_BANG_STAR,   "", 0, 0},
    {"report card big digits",     263, 289, 275, 308,    10,  14,  0,    5,  0, 21, ART_BANG_DIGIT,  "", 0, 0},
    {"default cover",                2, 478, 101, 621,     1,   0,  0,    1,  0,  0, ART_COVER,       "英语句库|Sentence|Library|句子 听写", 0, 0},
    {"cover of volume 101",        104, 478, 203, 621,     1,   0,  0,    1,  0,  0, ART_COVER,       "入门|Everyday|English|第一册 两课", 0, 0},
};
// clang-format on
const int gArtSheetCount = sizeof gArtSheet / sizeof gArtSheet[0];

// Item and look steps are independent and simply add up. The exit button in look 2 moves 2 * 72 =
// 144 to the right, giving 611, 2, 681, 34; menu item 3 in look 1 moves 93 right and 3 * 42 = 126
// down, giving 95, 128, 186, 167. Neither index is checked against the row's counts, so callers
// must keep them in range.
RECT ArtSprite_Rect(const ArtSprite& s, int item, int look) {
    int dx = item * s.itemDx + look * s.lookDx, dy = item * s.itemDy + look * s.lookDy;
    return RECT{s.left + dx, s.top + dy, s.right + dx, s.bottom + dy};
}

// The label of an item: the item-th part of the '|'-separated list.
static std::string Sprite_Label(const ArtSprite& s, int item) {
    // Each pass of the loop skips one separator, so item 2 of the exit and cancel style lists
    // starts just after the second '|'. A list with too few parts gives an empty label instead of
    // an error, which is what rows without captions rely on when they have several items.
    std::string all = s.labels;
    size_t from = 0;
    for (int i = 0; i < item; ++i) {
        from = all.find('|', from);
        if (from == std::string::npos) return "";
        ++from;
    }
    size_t to = all.find('|', from);
    return all.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// ---- the painters: each draws one look of one item into its rectangle ----

// The left menu: a tinted tile with the caption's first character, then the
// caption; the current screen's item is filled with the accent.
static void Menu_Paint(HDC dc, const RECT& r, int item, int look, const std::string& label) {
    // Indexed by item without a check, so it needs at least as many colours as the menu row has
    // items, now five.
    static const ArtRgb kTile[] = {kArtTeal, kArtBlue, kArtGreen, kArtAmber, kArtPlum};
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtSide);
    ArtRgb tile = kTile[item], text = kArtInk, glyph = kArtWhite;
    int shift = 0;
    // Looks 1 to 3 put a rounded plate behind the content, two rows short at top and bottom, so
    // neighbouring items keep a strip of panel colour between them. Looks 0 and 4 have no plate.
    if (look == 1) Art_Round(dc, r.left, r.top + 2, r.right, r.bottom - 2, 8, kArtWhite);
    if (look == 2) {
        Art_Round(dc, r.left, r.top + 2, r.right, r.bottom - 2, 8, kArtAccentSoft);
        // The held look moves tile, character and caption together by one pixel right and down,
        // while the plate stays where it is.
        shift = 1;
    }
    if (look == 3) {
        Art_Round(dc, r.left, r.top + 2, r.right, r.bottom - 2, 8, kArtAccent);
        // The character takes the tile's own colour before the tile turns white. With the two
        // lines swapped it would be white on white.
        glyph = tile;
        tile = kArtWhite;
        text = kArtWhite;
    }
    if (look == 4) {
        tile = kArtMuted;
        text = kArtMuted;
    }
    // The tile is 20 by 20 in a 40-row cell: rows 10 to 29 leave ten rows above and ten below.
    Art_Round(dc, r.left + 5 + shift, r.top + 10 + shift, r.left + 24 + shift, r.top + 29 + shift, 5, tile);
    // The first two bytes are taken as one character, so the labels must be held in an encoding
    // with two bytes per Chinese character, such as GBK. Cover_Paint counts bytes in the same way.
    Art_TextCentre(dc, r.left + 5 + shift, r.left + 24 + shift, r.top + 13 + shift, label.substr(0, 2).c_str(), "Chin12",
                   glyph);
    Art_Text(dc, r.left + 29 + shift, r.top + 13 + shift, label.c_str(), "Chin12", text, look == 3);
}

// A rounded button with a caption: the common face of the frame's buttons.
static void Button_Face(HDC dc, const RECT& r, ArtRgb back, ArtRgb face, ArtRgb edge, ArtRgb ink, const char* text,
                        const char* font, int shift) {
    // The corners outside the rounded face keep this colour, so back must match the surface on
    // which the program shows the button.
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, back);
    Art_Round(dc, r.left, r.top, r.right, r.bottom, 6, face);
    Art_RoundEdge(dc, r.left, r.top, r.right, r.bottom, 6, edge);
    // The text height is assumed from the font name: 14 rows for Chin13 and 12 for anything else.
    // For the dialog's OK button, rows 36 to 63, the height is 28, so the text starts (28 - 14) /
    // 2 = 7 rows down, at row 43, or at 44 with a shift of 1.
    int h = std::strcmp(font, "Chin13") == 0 ? 14 : 12;
    Art_TextCentre(dc, r.left + shift, r.right + shift, r.top + (r.bottom - r.top + 1 - h) / 2 + shift, text, font, ink);
}

static void Exit_Paint(HDC dc, const RECT& r, int look, const std::string& label) {
    // The caption passed here is empty because the icon and the word stand side by side and are
    // drawn below, on top of the finished face.
    if (look == 0) Button_Face(dc, r, kArtSide, kArtWhite, kArtLine, kArtInk, "", "Chin13", 0);
    if (look == 1) Button_Face(dc, r, kArtSide, kArtAccentSoft, kArtAccent, kArtInk, "", "Chin13", 1);
    if (look == 2) Button_Face(dc, r, kArtSide, kArtSide, kArtLine, kArtMuted, "", "Chin13", 0);
    int s = look == 1 ? 1 : 0;
    ArtRgb ink = look == 2 ? kArtMuted : kArtRose;
    // A power sign: an open ring with a bar through its gap.
    double cx = r.left + 20 + s, cy = r.top + 16.5 + s;
    Art_Ring(dc, cx, cy, 7, 1.8, ink);
    // Cuts the gap into the top of the ring, so it must come after the ring and before the bar.
    // The colour repeats the face colour chosen for the same look above; change one and the other
    // must follow, or a patch shows. For look 0 the centre is 487, 18.5 and the patch covers
    // columns 484 to 489 and rows 9 to 15.
    Art_Fill(dc, (int)cx - 3, (int)cy - 9, (int)cx + 2, (int)cy - 3, look == 1 ? kArtAccentSoft : look == 2 ? kArtSide : kArtWhite);
    Art_Stroke(dc, cx, cy - 8, cx, cy - 1, 1.8, ink);
    Art_Text(dc, r.left + 32 + s, r.top + 10 + s, label.c_str(), "Chin13", look == 2 ? kArtMuted : kArtInk);
}

// Look 1 here is the default button, not a held one, so it is only recoloured; the caption moves
// in look 2 alone.
static void Cram_Paint(HDC dc, const RECT& r, int look, const std::string& label) {
    if (look == 0) Button_Face(dc, r, kArtDialog, kArtWhite, kArtLine, kArtInk, label.c_str(), "Chin13", 0);
    if (look == 1) Button_Face(dc, r, kArtDialog, kArtAccent, kArtAccentDark, kArtWhite, label.c_str(), "Chin13", 0);
    if (look == 2) Button_Face(dc, r, kArtDialog, kArtAccentDark, kArtAccentDark, kArtWhite, label.c_str(), "Chin13", 1);
}

static void Sys_Paint(HDC dc, const RECT& r, int item, int look) {
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtStrip);
    ArtRgb ink = kArtInkSoft;
    if (look == 1) {
        // Only the close button turns rose when held, and its cross turns white to stay readable.
        // The minimise button gets a grey plate and keeps its soft ink.
        Art_Round(dc, r.left, r.top, r.right, r.bottom, 4, item == 1 ? kArtRose : kArtLine);
        if (item == 1) ink = kArtWhite;
    }
    // The middle of the 17 by 17 cell; the cross reaches 4 to each side, from 4.5 to 12.5.
    double c = 8.5;
    if (item == 0) Art_Stroke(dc, r.left + 4.5, r.top + 11.5, r.left + 12.5, r.top + 11.5, 1.5, ink);
    if (item == 1) {
        Art_Stroke(dc, r.left + c - 4, r.top + c - 4, r.left + c + 4, r.top + c + 4, 1.5, ink);
        Art_Stroke(dc, r.left + c + 4, r.top + c - 4, r.left + c - 4, r.top + c + 4, 1.5, ink);
    }
}

// Top-bar icons, 12 by 13: help, results, login, about, buy.
static const char* const kRoofIcons[5][13] = {
    {"    ####    ", "  ##    ##  ", " #   ##   # ", "#   #  #   #", "#      #   #", "#     #    #", "#    #     #",
     "#    #     #", " #        # ", "  #  #    # ", "   ##  ##   ", "     ##     ", "            "},
    {"            ", "         ## ", "         ## ", "     ##  ## ", "     ##  ## ", " ##  ##  ## ", " ##  ##  ## ",
     " ##  ##  ## ", " ##  ##  ## ", " ##  ##  ## ", "############", "            ", "            "},
    {"    ####    ", "   ######   ", "   ######   ", "   ######   ", "    ####    ", "            ", "   ######   ",
     "  ########  ", " ########## ", " ########## ", " ########## ", "            ", "            "},
    {"    ####    ", "  ##    ##  ", " #   ##   # ", "#    ##    #", "#          #", "#    ##    #", "#    ##    #",
     "#    ##    #", " #   ##   # ", "  ##    ##  ", "    ####    ", "            ", "            "},
    {"    ####    ", "   #    #   ", "   #    #   ", " ########## ", " ########## ", " ########## ", " ########## ",
     " ########## ", " ########## ", " ########## ", "  ########  ", "            ", "            "},
};

static void Roof_Paint(HDC dc, const RECT& r, int item, int look) {
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtStrip);
    ArtRgb ink = look == 0 ? kArtAccent : look == 1 ? kArtAccentDark : kArtMuted;
    // The 13 rows of 12 characters match the icon cell of 12 by 13 pixels exactly, so a new icon
    // must keep that size. The held look is drawn one pixel right and down.
    Art_Pattern(dc, r.left + (look == 1 ? 1 : 0), r.top + (look == 1 ? 1 : 0), kRoofIcons[item], 13, ink);
}

// The logo: a teal tile with four sound bars that breathe through the
// twelve frames; frame 0, shown longest, is the calm one.
static void Logo_Paint(HDC dc, const RECT& r, int item) {
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtSide);
    Art_Round(dc, r.left, r.top, r.right, r.bottom, 8, kArtAccent);
    // A slightly lighter plate over the top 16 of the 32 rows gives the tile its sheen. The bars
    // must come later, as they cross this area.
    Art_Round(dc, r.left, r.top, r.right, r.top + 15, 8, Art_Mix(kArtAccent, kArtWhite, 0.12));
    for (int j = 0; j < 4; ++j) {
        // Frames 1 to 11 divide one full sine turn into eleven steps, so frame 11 leads smoothly
        // back to frame 1. The 1.3 radians per bar keep the four bars out of step. The result runs
        // from 0 to 1.
        double phase = item == 0 ? 0.5 : 0.5 + 0.5 * std::sin(2 * M_PI * item / 11.0 + j * 1.3);
        static const double kRest[] = {0.45, 0.85, 0.6, 0.3};
        // Bar heights stay between 4 and 20. In frame 0 the fixed rests are used instead of the
        // sine: 4 + 16 * 0.45 = 11.2 for the first bar, then 17.6, 13.6 and 8.8. Each bar is
        // centred on row 16.
        double h = 4 + 16 * (item == 0 ? kRest[j] : phase);
        double x = r.left + 8.5 + j * 5;
        Art_Stroke(dc, x, r.top + 16 - h / 2, x, r.top + 16 + h / 2, 3, kArtWhite);
    }
}

// Start-up marks: the step's digit, 5 by 9.
static const char* const kDigits[10][7] = {
    {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}, {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},
    {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}, {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "},
    {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}, {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},
    {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}, {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},
    {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}, {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "},
};

static void Mark_Paint(HDC dc, const RECT& r, int item, int look) {
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtPaper);
    // Seven digit rows starting at row 1 leave one blank row above and one below in the nine-row
    // cell.
    Art_Pattern(dc, r.left, r.top + 1, kDigits[item], 7, look == 0 ? kArtAccent : kArtRose);
}

// The login window face, 230 by 168: labels, field boxes, the file line.
static void Gate_Paint(HDC dc, const RECT& r) {
    int x = r.left, y = r.top;
    Art_Fill(dc, x, y, r.right, r.bottom, kArtDialog);
    Art_Fill(dc, x, y, r.right, y + 2, kArtAccent);
    static const char* const kLabels[] = {"用户姓名", "登录密码", "个人文件"};
    static const int kRows[] = {21, 49, 73};
    for (int i = 0; i < 3; ++i) Art_Text(dc, x + 22, y + kRows[i], kLabels[i], "Chin13", kArtInkSoft);
    // Only the first two rows get a framed box; the file row gets an underlined strip further
    // down.
    for (int i = 0; i < 2; ++i) {
        // For the first row t is 21 - 3 = 18: the white field covers rows 19 to 35 and the frame
        // runs from 17 to 37. One pixel of dialog colour is left between field and frame.
        int t = kRows[i] - 3;
        Art_Fill(dc, x + 85, y + t + 1, x + 185, y + t + 17, kArtWhite);
        Art_RoundEdge(dc, x + 83, y + t - 1, x + 187, y + t + 19, 3, kArtLine);
    }
    Art_Fill(dc, x + 85, y + 72, x + 183, y + 91, kArtWhite);
    // Overwrites the last row of the white strip just filled, so it has to follow that fill.
    Art_Fill(dc, x + 85, y + 91, x + 183, y + 91, kArtLine);
    Art_Fill(dc, x + 16, y + 96, x + 213, y + 96, kArtLine);
    // The shipped demo user and its public password, for a first try.
    Art_Text(dc, x + 24, y + 146, "演示用户 林间听风 密码 wabnex", "Chin11", kArtMuted);
}

static void GateButton_Paint(HDC dc, const RECT& r, int look, const std::string& label) {
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtDialog);
    // The visible button is 52 by 22 in the top left corner of a 55 by 25 cell, and the caption is
    // centred on the button, not on the cell. The spare columns and rows on the right and bottom
    // stay in the dialog's colour.
    RECT b{r.left, r.top, r.left + 51, r.top + 21};
    if (look == 0) Button_Face(dc, b, kArtDialog, kArtWhite, kArtAccent, kArtAccentDark, label.c_str(), "Chin13", 0);
    if (look == 1) Button_Face(dc, b, kArtDialog, kArtAccent, kArtAccentDark, kArtWhite, label.c_str(), "Chin13", 1);
    if (look == 2) Button_Face(dc, b, kArtDialog, kArtDialog, kArtLine, kArtMuted, label.c_str(), "Chin13", 0);
}

static void GateArrow_Paint(HDC dc, const RECT& r, int item, int look) {
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtDialog);
    ArtRgb face = look == 1 ? kArtAccent : kArtWhite, ink = look == 1 ? kArtWhite : look == 2 ? kArtMuted : kArtAccent;
    Art_Round(dc, r.left, r.top, r.left + 16, r.top + 13, 3, face);
    Art_RoundEdge(dc, r.left, r.top, r.left + 16, r.top + 13, 3, look == 2 ? kArtLine : kArtAccent);
    double cx = r.left + 8.5, cy = r.top + 7;
    // The sign turns the same two strokes around: with -1 the ends lie at cy + 2 and the middle at
    // cy - 2, an arrow pointing up for item 0; with 1 it points down.
    double d = item == 0 ? -1 : 1;
    Art_Stroke(dc, cx - 4, cy - 2 * d, cx, cy + 2 * d, 1.6, ink);
    Art_Stroke(dc, cx, cy + 2 * d, cx + 4, cy - 2 * d, 1.6, ink);
}

static void GateMark_Paint(HDC dc, const RECT& r, int look) {
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtDialog);
    if (look == 0) {
        Art_Round(dc, r.left, r.top, r.right, r.bottom, 5, kArtAmber);
        // The three dots sit at 7.5, 12.5 and 17.5, which is even about the middle of the 25-pixel
        // mark.
        for (int i = 0; i < 3; ++i) Art_Disc(dc, r.left + 7.5 + 5 * i, r.top + 5, 1.3, kArtWhite, r.left, r.top, r.right, r.bottom);
    } else {
        Art_RoundEdge(dc, r.left, r.top, r.right, r.bottom, 5, kArtLine);
    }
}

static void Inch_Paint(HDC dc, const RECT& r) {
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtWhite);
    Art_Fill(dc, r.left, r.top, r.right, r.top + 2, kArtAccent);
    Art_Fill(dc, r.left, r.bottom, r.right, r.bottom, kArtLine);
    // The empty trough of the progress bar, 213 by 18 pixels. No filled part is drawn here.
    Art_Round(dc, r.left + 24, r.top + 41, r.left + 236, r.top + 58, 4, kArtPaper);
    Art_RoundEdge(dc, r.left + 24, r.top + 41, r.left + 236, r.top + 58, 4, kArtLine);
}

// The open report card, 260 by 96: a dark band for the name, then three
// lines on white parted by hairlines.
static void BangPanel_Paint(HDC dc, const RECT& r) {
    int x = r.left, y = r.top;
    Art_Fill(dc, x, y, r.right, r.bottom, kArtPaper);
    Art_Round(dc, x, y, r.right, r.bottom, 8, kArtWhite);
    Art_RoundEdge(dc, x, y, r.right, r.bottom, 8, kArtLine);
    Art_Round(dc, x, y, r.right, y + 32, 8, kArtNavy);
    // The navy plate is rounded at its bottom too. Painting rows 24 to 33 white cuts those corners
    // off and leaves a straight band of 24 rows, 0 to 23.
    Art_Fill(dc, x + 1, y + 24, r.right - 1, y + 33, kArtWhite);
    // The navy plate also covered the card's side edges in these rows, so the two border columns
    // are drawn again here and on the next line.
    Art_Fill(dc, x, y + 24, x, y + 33, kArtLine);
    Art_Fill(dc, r.right, y + 24, r.right, y + 33, kArtLine);
    Art_Text(dc, x + 10, y + 6, "我的成绩单", "Chin12", kArtNavyInk);
    Art_Fill(dc, x + 12, y + 51, r.right - 12, y + 51, kArtHair);
    Art_Fill(dc, x + 12, y + 70, r.right - 12, y + 70, kArtHair);
}

static void BangTab_Paint(HDC dc, const RECT& r, const std::string& label) {
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtPaper);
    // The plate runs eight rows past the cell so that its rounded bottom corners fall outside and
    // the tab ends flat. Those rows, 403 to 410, reach into the close and results button cells
    // below, which are painted over them later because their table rows come after this one.
    Art_Round(dc, r.left, r.top, r.right, r.bottom + 8, 8, kArtNavy);
    Art_Text(dc, r.left + 10, r.top + 4, label.c_str(), "Chin12", kArtNavyInk);
}

static void Chevron_Paint(HDC dc, const RECT& r, int look, const std::string& way) {
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtNavy);
    // A radius of 8 makes the hover and pressed discs nearly fill the 17 by 16 cell.
    if (look == 1) Art_Disc(dc, r.left + 8.5, r.top + 8, 8, Art_Mix(kArtNavy, kArtWhite, 0.18), r.left, r.top, r.right, r.bottom);
    if (look == 2) Art_Disc(dc, r.left + 8.5, r.top + 8, 8, kArtAccent, r.left, r.top, r.right, r.bottom);
    // Any word other than "up" gives the arrow pointing down. The strokes are turned around by the
    // sign of d, as in GateArrow_Paint.
    double cx = r.left + 8.5, cy = r.top + 8, d = way == "up" ? -1 : 1;
    Art_Stroke(dc, cx - 4, cy - 2 * d, cx, cy + 2 * d, 1.7, kArtWhite);
    Art_Stroke(dc, cx, cy + 2 * d, cx + 4, cy - 2 * d, 1.7, kArtWhite);
}

static void Results_Paint(HDC dc, const RECT& r, int look, const std::string& label) {
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtWhite);
    // Both tables are indexed by look, so they need one entry for each of the row's four looks.
    static const ArtRgb kFace[] = {kArtAccentSoft, kArtAccent, kArtAccentDark, kArtSide};
    static const ArtRgb kInk[] = {kArtAccentDark, kArtWhite, kArtWhite, kArtMuted};
    Art_Round(dc, r.left, r.top, r.right, r.bottom, 6, kFace[look]);
    // The comparison counts as 1 in the pressed look and moves the caption one pixel to the right;
    // its row does not change.
    Art_TextCentre(dc, r.left + (look == 2), r.right + (look == 2), r.top + 1, label.c_str(), "Chin11", kInk[look]);
}

// An empty star keeps a grey outline that shows on the white panel.
static void Star_Paint(HDC dc, const RECT& r, int look) {
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtWhite);
    // Looks 0, 1 and 2 ask for a star filled by 1, 0.5 and 0, and only the empty one changes its
    // outline colour.
    Art_Star(dc, r.left, r.top, r.right, r.bottom, look == 0 ? 1 : look == 1 ? 0.5 : 0, kArtGold,
             look == 2 ? kArtInkSoft : kArtGold);
}

// The big digits stand on the baseline of the labels beside them: the
// program draws the 20-row cell 8 rows above the label, whose characters
// end on the cell's row 18, as the digit's 13 rows then do.
static const int kDigitDrop = 6;

// The look is not passed in, so the five rows of digits come out identical, one for each place of
// a number.
static void Digit_Paint(HDC dc, const RECT& r, int item) {
    Art_Fill(dc, r.left, r.top, r.right, r.bottom, kArtWhite);
    // Makes a one-character string from the item; this works only for items 0 to 9.
    char text[2] = {(char)('0' + item), 0};
    Art_TextCentre(dc, r.left, r.right, r.top + kDigitDrop, text, "System20", kArtBigRed, 1);
}

// A book cover, 100 by 144: a calm gradient, a sun, the title and the
// course lines. Labels: title | English line 1 | English line 2 | footer.
static void Cover_Paint(HDC dc, const RECT& r, const ArtSprite& s) {
    // The colours depend on the title: labels that begin with these two characters, compared as
    // four bytes, get the teal cover with a strong sun, and others the slate one. Rewording that
    // title in gArtSheet would also change the cover's colours.
    bool course = std::strncmp(s.labels, "入门", 4) == 0;
    ArtRgb top = course ? kArtTeal : kArtSlate, bottom = Art_Mix(top, kArtNavy, 0.6);
    Art_Gradient(dc, r.left, r.top, r.right, r.bottom, top, bottom);
    Art_Disc(dc, r.left + 74, r.top + 34, 20, Art_Mix(top, kArtGold, course ? 0.85 : 0.35), r.left, r.top, r.right, r.bottom);
    // This large disc reaches past the cover's left and bottom edges: 14 - 34 = -20, and 124 + 34
    // = 158 in a cover of 144 rows.
    Art_Disc(dc, r.left + 14, r.top + 124, 34, Art_Mix(bottom, kArtWhite, 0.08), r.left, r.top, r.right, r.bottom);
    Art_Text(dc, r.left + 8, r.top + 8, "ORVANTA", "Chin11", Art_Mix(top, kArtWhite, 0.7));
    // A cover row has a single item, yet its label list has four parts. They are fetched here by
    // number, since the label that Sprite_Paint prepares would hold only the title.
    Art_Text(dc, r.left + 8, r.top + 58, Sprite_Label(s, 0).c_str(), "Chin16", kArtWhite, 1);
    Art_Text(dc, r.left + 8, r.top + 80, Sprite_Label(s, 1).c_str(), "System16", kArtWhite);
    Art_Text(dc, r.left + 8, r.top + 96, Sprite_Label(s, 2).c_str(), "System16", kArtWhite);
    Art_Fill(dc, r.left + 8, r.top + 118, r.left + 30, r.top + 119, kArtGold);
    Art_Text(dc, r.left + 8, r.top + 125, Sprite_Label(s, 3).c_str(), "Chin11", Art_Mix(top, kArtWhite, 0.8));
}

static void Sprite_Paint(HDC dc, const ArtSprite& s, int item, int look) {
    RECT r = ArtSprite_Rect(s, item, look);
    std::string label = Sprite_Label(s, item);
    switch (s.painter) {
        case ART_MENU_ITEM: Menu_Paint(dc, r, item, look, label); break;
        case ART_EXIT_BUTTON: Exit_Paint(dc, r, look, label); break;
        case ART_CRAM_BUTTON: Cram_Paint(dc, r, look, label); break;
        case ART_SYS_BUTTON: Sys_Paint(dc, r, item, look); break;
        case ART_ROOF_ICON: Roof_Paint(dc, r, item, look); break;
        case ART_LOGO_FRAME: Logo_Paint(dc, r, item); break;
        // Nothing is drawn because these pixels come from the home page, which itself needs the
        // finished sheet. ArtSheetHome_Copy fills them in afterwards.
        case ART_HOME_COPY: break;
        case ART_LATE_MARK: Mark_Paint(dc, r, item, look); break;
        case ART_GATE_FACE: Gate_Paint(dc, r); break;
        case ART_GATE_BUTTON: GateButton_Paint(dc, r, look, label); break;
        case ART_GATE_ARROW: GateArrow_Paint(dc, r, item, look); break;
        case ART_GATE_MARK: GateMark_Paint(dc, r, look); break;
        case ART_INCH_FACE: Inch_Paint(dc, r); break;
        case ART_BANG_PANEL: BangPanel_Paint(dc, r); break;
        case ART_BANG_TAB: BangTab_Paint(dc, r, label); break;
        // The whole labels text goes in as a direction, not as a caption.
        case ART_BANG_CHEVRON: Chevron_Paint(dc, r, look, s.labels); break;
        case ART_BANG_RESULTS: Results_Paint(dc, r, look, label); break;
        case ART_BANG_STAR: Star_Paint(dc, r, look); break;
        case ART_BANG_DIGIT: Digit_Paint(dc, r, item); break;
        case ART_COVER: Cover_Paint(dc, r, s); break;
    }
}

void ArtSheet_Paint(HDC dc) {
    // Clears the whole sheet, home page pieces included, so calling this again means
    // ArtSheetHome_Copy has to be called again too.
    Art_Fill(dc, 0, 0, ART_SHEET_WIDTH - 1, ART_SHEET_HEIGHT - 1, kArtWhite);
    // The order of the table matters where a painter draws outside its cell, as BangTab_Paint
    // does: the rows that own those pixels must come later.
    for (int i = 0; i < gArtSheetCount; ++i)
        for (int item = 0; item < gArtSheet[i].items; ++item)
            for (int look = 0; look < gArtSheet[i].looks; ++look) Sprite_Paint(dc, gArtSheet[i], item, look);
}

// The last of three steps: ArtSheet_Paint fills the sheet, ArtHome_Paint takes its menu, exit
// button and logo from it, and this call brings the finished pieces back.
void ArtSheetHome_Copy(HDC dc, HDC home) {
    for (int i = 0; i < gArtSheetCount; ++i) {
        const ArtSprite& s = gArtSheet[i];
        if (s.painter != ART_HOME_COPY) continue;
        // The rectangles are inclusive while BitBlt wants sizes, hence the + 1. The name piece,
        // 1164 to 1212 by 35 to 61, is 49 by 27 pixels, read from 41, 59. Steps and counts are
        // ignored, so such a row can describe one picture only.
        BitBlt(dc, s.left, s.top, s.right - s.left + 1, s.bottom - s.top + 1, home, s.fromX, s.fromY, SRCCOPY);
    }
}
