// Bitmaps 155 and 154: the library maintenance screen in the look of the
// home page: white cards on paper, teal for what is on, soft greys for what
// is off or out of reach.
#include "resources/art/art_keep.h"

#include <cmath>

#include "platform/win_gdi.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_style.h"

// ---- bitmap 155 ----

static void KeepCard_Paint(HDC dc, int left, int top, int right, int bottom) {
    Art_Round(dc, left + 1, top + 2, right + 1, bottom + 3, 9, Art_Mix(kArtPaper, kArtNavy, 0.06));
    Art_Round(dc, left, top, right, bottom, 8, kArtWhite);
    Art_RoundEdge(dc, left, top, right, bottom, 8, kArtHair);
}

void ArtKeep_Paint(HDC dc, HDC home) {
    BitBlt(dc, 0, 0, ART_KEEP_WIDTH, ART_KEEP_HEIGHT, home, 0, 0, SRCCOPY);
    Art_Fill(dc, 100, 21, 799, 599, kArtPaper);
    // The titles' card with their captions.
    KeepCard_Paint(dc, 250, 30, 768, 88);
    Art_Text(dc, 262, 42, "英文标题", "Chin11", kArtInkSoft);
    Art_Text(dc, 262, 67, "中文标题", "Chin11", kArtInkSoft);
    Art_Fill(dc, 262, 60, 756, 60, kArtHair);
    // The cover's frame and the menu's card.
    Art_Round(dc, 129, 100, 238, 253, 4, kArtHair);
    Art_Fill(dc, 132, 103, 235, 250, kArtWhite);
    Art_Text(dc, 130, 35, "句库制作", "Chin16", kArtInk, 1);
    Art_Fill(dc, 130, 57, 166, 58, kArtAccent);
    Art_Text(dc, 130, 70, "双击标题、文件名", "Chin11", kArtMuted);
    Art_Text(dc, 130, 85, "或音名即可修改", "Chin11", kArtMuted);
    // The page with its number column, and the scroll bar's column.
    KeepCard_Paint(dc, 262, 106, 778, 488);
    Art_Fill(dc, 272, 114, 772, 484, kArtWhite);
    Art_Fill(dc, 780, 114, 798, 486, kArtHair);
    // The totals line.
    Art_Round(dc, 286, 489, 760, 508, 5, Art_Mix(kArtWhite, kArtAccentSoft, 0.5));
    Art_Round(dc, 288, 490, 314, 506, 4, kArtAccent);
    // The voice radios, the read and tape buttons, the exit.
    KeepCard_Paint(dc, 280, 520, 640, 566);
    Art_Text(dc, 409, 538, "译音", "Chin11", kArtInkSoft);
    Art_Text(dc, 446, 538, "选音", "Chin11", kArtMuted);
    Art_Fill(dc, 110, 572, 796, 572, kArtHair);
    Art_Text(dc, 470, 580, "文件", "Chin11", kArtMuted);
}

// ---- bitmap 154 ----

// A rounded button face of a look: 0 raised, 1 lit, 2 pressed, 3 out of reach.
static void KeepFace_Paint(HDC dc, int left, int top, int right, int bottom, int look, double radius) {
    ArtRgb face = look == 1 ? kArtAccentSoft : look == 2 ? Art_Mix(kArtAccentSoft, kArtAccent, 0.35)
                  : look == 3 ? kArtHair
                              : kArtWhite;
    ArtRgb edge = look == 3 || look == 0 ? kArtLine : kArtAccent;
    Art_Fill(dc, left, top, right, bottom, kArtPaper);
    Art_Round(dc, left, top, right, bottom, radius, face);
    Art_RoundEdge(dc, left, top, right, bottom, radius, edge);
}

static ArtRgb KeepInk(int look) { return look == 3 ? kArtMuted : look == 2 ? kArtAccentDark : kArtInk; }

// A radio glyph of 16 by 16: chosen (teal dot) or not, raised or held.
static void KeepRadio_Paint(HDC dc, int left, int top, int on, int held, ArtRgb paper) {
    Art_Fill(dc, left, top, left + 15, top + 15, paper);
    Art_Disc(dc, left + 7.5, top + 7.5, 6.5, held ? kArtAccentSoft : kArtWhite, left, top, left + 15, top + 15);
    Art_Ring(dc, left + 7.5, top + 7.5, 6.5, 1.3, on ? kArtAccent : kArtMuted);
    if (on) Art_Disc(dc, left + 7.5, top + 7.5, 3.4, kArtAccent, left, top, left + 15, top + 15);
}

// The radios: rows at 2, 19, 36 (the screen's voices) and 53, 70 (the
// editor's languages); columns chosen, chosen held, not chosen, not held.
static void KeepRadios_Paint(HDC dc) {
    for (int row = 0; row < 5; row++)
        for (int v = 0; v < 4; v++)
            KeepRadio_Paint(dc, 2 + 17 * v, 2 + 17 * row, v < 2, v % 2, row < 3 ? kArtWhite : kArtDialog);
}

static void KeepLeave_Paint(HDC dc) {
    for (int look = 0; look < 4; look++) {
        int top = 2 + 30 * look, s = look == 2, shown = look == 0 ? 0 : look == 1 ? 1 : look == 2 ? 2 : 3;
        KeepFace_Paint(dc, 70, top, 129, top + 28, shown, 7);
        Art_TextCentre(dc, 70 + s, 129 + s, top + 8 + s, "返回", "Chin13", KeepInk(shown), look < 3);
    }
}

// Read: a play triangle; raised, held, playing (a stop square), disabled.
static void KeepRead_Paint(HDC dc) {
    for (int look = 0; look < 4; look++) {
        int top = 2 + 34 * look, shown = look == 0 ? 0 : look == 1 ? 2 : look == 2 ? 1 : 3;
        KeepFace_Paint(dc, 225, top, 262, top + 32, shown, 8);
        ArtRgb ink = look == 3 ? kArtMuted : kArtAccent;
        if (look == 2) {
            Art_Fill(dc, 238, top + 11, 249, top + 22, ink);
        } else {
            for (int y = 0; y <= 14; y++) Art_Fill(dc, 238, top + 9 + y, 238 + (y <= 7 ? y : 14 - y), top + 9 + y, ink);
        }
    }
}

// The tape: a cassette whose reels turn through four frames.
static void KeepTape_Paint(HDC dc) {
    for (int f = 0; f < 4; f++)
        for (int look = 0; look < 3; look++) {
            int left = 264 + 36 * f, top = 2 + 37 * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
            KeepFace_Paint(dc, left, top, left + 34, top + 35, shown, 8);
            ArtRgb ink = look == 2 ? kArtMuted : kArtAccent;
            Art_RoundEdge(dc, left + 5, top + 9, left + 29, top + 26, 3, ink);
            for (int r = 0; r < 2; r++) {
                double cx = left + 12.5 + 9 * r, cy = top + 17.5;
                Art_Ring(dc, cx, cy, 3.6, 1.2, ink);
                double a = 0.785 * f;
                Art_Stroke(dc, cx, cy, cx + 3 * std::cos(a), cy + 3 * std::sin(a), 1.1, ink);
            }
        }
}

// The picker button (an arrow down) and the wave buttons beside the page.
static void KeepSmall_Paint(HDC dc) {
    for (int look = 0; look < 3; look++) {
        int top = 59 + 19 * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
        KeepFace_Paint(dc, 131, top, 148, top + 17, shown, 3);
        ArtRgb ink = KeepInk(shown);
        Art_Stroke(dc, 135.5, top + 6.5, 139.5, top + 11, 1.5, ink);
        Art_Stroke(dc, 139.5, top + 11, 143.5, top + 6.5, 1.5, ink);
    }
    // Columns: a clip or none; rows: disabled, enabled, held.
    for (int clip = 0; clip < 2; clip++)
        for (int row = 0; row < 3; row++) {
            int left = 131 + 19 * clip, top = 2 + 19 * row, shown = row == 0 ? 3 : row == 1 ? 0 : 2;
            Art_Fill(dc, left, top, left + 17, top + 17, kArtWhite);
            Art_Round(dc, left + 1, top + 1, left + 16, top + 16, 3, shown == 2 ? kArtAccentSoft : kArtWhite);
            Art_RoundEdge(dc, left + 1, top + 1, left + 16, top + 16, 3, row == 0 ? kArtHair : kArtAccent);
            ArtRgb ink = clip == 0 ? (row == 0 ? Art_Mix(kArtAccent, kArtWhite, 0.35) : kArtAccent) : kArtLine;
            static const int kWave[] = {2, 5, 3, 7, 4, 6, 2, 4, 1};
            for (int k = 0; k < 9; k++) Art_Fill(dc, left + 4 + k, top + 9 - kWave[k] / 2, left + 4 + k, top + 9 + kWave[k] / 2, ink);
        }
}

static const char* const kKeepMenu[11] = {"新建句库", "置入文本", "插入句子", "修改句子", "删除句子", "剪辑语音",
                                          "单词语音", "卡片导入", "操作提示", "清理语音", "删除句库"};

// The menu rows: normal, lit, held, out of reach (132 apart), and the open
// look of a row whose window runs (x 530 for even rows, 662 for odd).
static void KeepMenu_Paint(HDC dc) {
    for (int k = 0; k < 11; k++) {
        int top = 140 + 22 * k;
        for (int look = 0; look < 4; look++) {
            int left = 16 + 132 * look, s = look == 2;
            Art_Fill(dc, left, top, left + 112, top + 20, kArtPaper);
            Art_Round(dc, left + 1, top + 1, left + 111, top + 19, 6,
                      look == 1 ? kArtAccentSoft : look == 2 ? Art_Mix(kArtAccentSoft, kArtAccent, 0.35) : kArtPaper);
            if (look == 1 || look == 2) Art_RoundEdge(dc, left + 1, top + 1, left + 111, top + 19, 6, kArtAccent);
            Art_Disc(dc, left + 12, top + 10, 2.5, look == 3 ? kArtLine : kArtAccent, left, top, left + 112, top + 20);
            Art_Text(dc, left + 22 + s, top + 4 + s, kKeepMenu[k], "Chin12", look == 3 ? kArtMuted : KeepInk(look));
        }
        int x = k % 2 == 0 ? 530 : 662, otop = 138 + 22 * k;
        Art_Fill(dc, x, otop, x + 130, otop + 30, kArtPaper);
        Art_Round(dc, x + 2, otop + 1, x + 129, otop + 24, 7, kArtAccent);
        Art_Fill(dc, x, otop + 25, x + 5, otop + 30, kArtPaper);
        Art_Disc(dc, x + 28, otop + 12, 2.5, kArtWhite, x, otop, x + 130, otop + 24);
        Art_Text(dc, x + 38, otop + 6, kKeepMenu[k], "Chin12", kArtWhite);
    }
}

// The picker panel: four rows over a white field, the scroll bar's track
// at its right with the bar's buttons and thumb beside it.
static void KeepPicker_Paint(HDC dc) {
    Art_Fill(dc, 408, 2, 695, 72, kArtPaper);
    Art_Round(dc, 408, 2, 695, 72, 4, kArtWhite);
    Art_RoundEdge(dc, 408, 2, 695, 72, 4, kArtAccent);
    for (int i = 1; i < 4; i++) Art_Fill(dc, 412, 3 + 17 * i, 676, 3 + 17 * i, kArtHair);
    Art_Fill(dc, 678, 16, 694, 60, kArtHair);
    for (int held = 0; held < 2; held++) {
        int left = 678 + 18 * held;
        for (int b = 0; b < 2; b++) {
            int top = b == 0 ? 3 : 61, bottom = b == 0 ? 15 : 71;
            KeepFace_Paint(dc, left, top, left + 16, bottom, held ? 2 : 0, 2);
            double cy = (top + bottom) / 2.0;
            Art_Stroke(dc, left + 5, cy + (b ? -2 : 2), left + 8.5, cy + (b ? 2 : -2), 1.4, kArtInkSoft);
            Art_Stroke(dc, left + 8.5, cy + (b ? 2 : -2), left + 12, cy + (b ? -2 : 2), 1.4, kArtInkSoft);
        }
    }
    for (int held = 0; held < 2; held++) {
        int top = 18 + 15 * held;
        Art_Fill(dc, 696, top, 712, top + 13, kArtHair);
        Art_Round(dc, 697, top, 711, top + 13, 3, held ? kArtAccent : Art_Mix(kArtAccent, kArtWhite, 0.4));
    }
}

// The sentence editor's face: the language radios' captions, the edit
// field's frame and the close button's raised look.
static void KeepEditor_Paint(HDC dc) {
    int x = 2, y = 390;
    Art_Fill(dc, x, y, x + 450, y + 168, kArtDialog);
    Art_Text(dc, x + 52, y + 9, "英文", "Chin12", kArtInk);
    Art_Text(dc, x + 107, y + 9, "译文", "Chin12", kArtInk);
    Art_Round(dc, x + 2, y + 30, x + 441, y + 136, 4, kArtWhite);
    Art_RoundEdge(dc, x + 2, y + 30, x + 441, y + 136, 4, kArtLine);
    Art_Text(dc, x + 8, y + 142, "保存后句子写入当前句库；单词的信息随词移动。", "Chin11", kArtMuted);
    // The close button, raised (the window's own face draws it).
    KeepFace_Paint(dc, x + 356, y + 4, x + 407, y + 24, 0, 6);
    Art_TextCentre(dc, x + 356, x + 407, y + 8, "取消", "Chin12", kArtInk, 0);
}

// Save and close: raised, held, disabled (25 apart).
static void KeepEditorPush_Paint(HDC dc) {
    static const char* const kText[] = {"保存", "取消"};
    for (int b = 0; b < 2; b++)
        for (int look = 0; look < 3; look++) {
            int left = 456 + 56 * b, top = 390 + 25 * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3, s = look == 1;
            Art_Fill(dc, left, top, left + 54, top + 23, kArtDialog);
            KeepFace_Paint(dc, left, top, left + 51, top + 20, shown, 6);
            Art_Fill(dc, left + 52, top, left + 54, top + 23, kArtDialog);
            Art_Fill(dc, left, top + 21, left + 54, top + 23, kArtDialog);
            Art_TextCentre(dc, left + s, left + 51 + s, top + 4 + s, kText[b], "Chin12", KeepInk(shown), 0);
        }
}

// The two toggles of one place: on, on held, off, off held, disabled.
static void KeepToggle_Paint(HDC dc) {
    static const char* const kText[] = {"滤空格", "插本句后"};
    for (int t = 0; t < 2; t++)
        for (int look = 0; look < 5; look++) {
            int left = 456 + 64 * t, top = 465 + 14 * look, on = look < 2, held = look == 1 || look == 3;
            int off = look == 4;
            Art_Fill(dc, left, top, left + 62, top + 12, kArtDialog);
            Art_Round(dc, left + 1, top + 1, left + 11, top + 11, 2, off ? kArtHair : on ? kArtAccent : kArtWhite);
            Art_RoundEdge(dc, left + 1, top + 1, left + 11, top + 11, 2, held ? kArtInk : off ? kArtLine : kArtAccentDark);
            if (on && !off) {
                Art_Stroke(dc, left + 3.5, top + 6, left + 5.5, top + 8.5, 1.4, kArtWhite);
                Art_Stroke(dc, left + 5.5, top + 8.5, left + 9, top + 3.5, 1.4, kArtWhite);
            }
            Art_Text(dc, left + 15, top, kText[t], "Chin11", off ? kArtMuted : kArtInk);
        }
}

void ArtKeepSheet_Paint(HDC dc) {
    Art_Fill(dc, 0, 0, ART_KEEP_SHEET_WIDTH - 1, ART_KEEP_SHEET_HEIGHT - 1, kArtPaper);
    KeepRadios_Paint(dc);
    KeepLeave_Paint(dc);
    KeepRead_Paint(dc);
    KeepTape_Paint(dc);
    KeepSmall_Paint(dc);
    KeepMenu_Paint(dc);
    KeepPicker_Paint(dc);
    KeepEditor_Paint(dc);
    KeepEditorPush_Paint(dc);
    KeepToggle_Paint(dc);
}
