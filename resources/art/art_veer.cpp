// Bitmaps 162 and 161: the reverse dictation screen in the look of the home
// page: white cards on paper, teal for what is on, soft greys for what is
// off or out of reach.
#include "resources/art/art_veer.h"

#include <cstdio>

#include "platform/win_gdi.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_style.h"
#include "resources/veer_sheet.h"

// ---- bitmap 162 ----

static void VeerCard_Paint(HDC dc, int left, int top, int right, int bottom) {
    // The shadow goes down first, one pixel right and two to three pixels lower than the card, so
    // the white face drawn over it leaves just a thin rim at the right and bottom. It is the paper
    // colour with 6% navy, so the card has to stand on kArtPaper for the tint to fit.
    Art_Round(dc, left + 1, top + 2, right + 1, bottom + 3, 9, Art_Mix(kArtPaper, kArtNavy, 0.06));
    Art_Round(dc, left, top, right, bottom, 8, kArtWhite);
    Art_RoundEdge(dc, left, top, right, bottom, 8, kArtHair);
}

// The caption of a switch or check button right of its cell.
struct VeerLabel {
    // Pixels of bitmap 162, handed to Art_Text unchanged; moving a control on the screen means
    // moving its entry here too.
    int x, y;
    const char* text;
};

// The captions are part of the background, while the switches and boxes themselves are cells of
// bitmap 161. A caption therefore keeps its colour when its control changes state.
static void VeerLabels_Paint(HDC dc) {
    // The cell widths named below follow the painters of bitmap 161: VeerSwitch_Paint fills left
    // to left + 15, VeerCheck_Paint left to left + 12 and VeerPeek_Paint left to left + 13, both
    // ends included. A wider cell would run into its caption.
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

// The names of the side panels' figures, left of where the screen draws them.
static void VeerSideLabels_Paint(HDC dc) {
    // The rows fall into three groups, parted by the two hairlines drawn below: the first row
    // alone, the rows at 246 to 336, and those from 377 down.
    static const VeerLabel kSide[] = {
        {114, 200, "今日得分"}, {114, 246, "写词"}, {114, 264, "新词"}, {114, 282, "入段"}, {114, 300, "写句"},
        {114, 318, "新句"},     {114, 336, "学时"}, {114, 377, "本月"}, {114, 396, "计划"}, {114, 414, "预计"},
        {114, 431, "应得"},     {114, 446, "进度"},
    };
    for (const VeerLabel& l : kSide) Art_Text(dc, l.x, l.y, l.text, "Chin11", kArtInkSoft);
    // Art_Fill includes both end rows, so equal top and bottom give a line one pixel high. This
    // one lies between the rows at 200 and 246, the next between those at 336 and 377.
    Art_Fill(dc, 114, 214, 222, 214, kArtHair);
    Art_Fill(dc, 114, 366, 222, 366, kArtHair);
    // Beside the sentence and the current word.
    static const VeerLabel kMore[] = {
        {407, 353, "难度"}, {252, 501, "词序"}, {420, 501, "遍数"}, {250, 464, "考纲"}, {618, 581, "水平"},
    };
    // These captions take the paler ink because they name values beside the text and not controls
    // to click.
    for (const VeerLabel& l : kMore) Art_Text(dc, l.x, l.y, l.text, "Chin11", kArtMuted);
    // The names of the two picture buttons, under them: listen through, read
    // the sentence again.
    Art_TextCentre(dc, 118, 149, 545, "连听", "Chin11", kArtInkSoft);
    Art_TextCentre(dc, 161, 195, 545, "读句", "Chin11", kArtInkSoft);
}

// Builds the background from back to front: the home page, the paper, then the cards, then
// captions and fields on top. Later steps rely on the paper already being there, because captions
// and shadows are drawn straight onto it. home must hold a finished picture of at least 800 by
// 600.
void ArtVeer_Paint(HDC dc, HDC home) {
    // The whole home page is copied, then the paper covers it from (100, 21) to the bottom right
    // corner. What stays visible of home is the left 100 columns and the top 21 rows, so the frame
    // looks the same on both screens.
    BitBlt(dc, 0, 0, ART_VEER_WIDTH, ART_VEER_HEIGHT, home, 0, 0, SRCCOPY);
    Art_Fill(dc, 100, 21, 799, 599, kArtPaper);
    // The last four numbers are a clip box. The disc around (760, 40) with radius 48 would reach
    // up to y -8 and right to x 808; the box cuts it at row 21 and column 799, so it does not
    // stain the home page's top strip.
    Art_Disc(dc, 760, 40, 48, Art_Mix(kArtPaper, kArtAccent, 0.10), 100, 21, 799, 90);
    Art_Text(dc, 600, 40, "逆向听写", "Chin16", kArtInk, 1);
    Art_Fill(dc, 600, 63, 636, 64, kArtAccent);
    // The cover's frame and the side panels' card.
    Art_Round(dc, 109, 32, 214, 181, 4, kArtHair);
    // Inset by three pixels on each side, which leaves the frame as a border round a plain area of
    // 100 by 144 pixels for the cover.
    Art_Fill(dc, 112, 35, 211, 178, kArtWhite);
    // The card must come before its labels, which lie inside it from x 114.
    VeerCard_Paint(dc, 106, 192, 230, 466);
    VeerSideLabels_Paint(dc);
    // The sentence number between the step buttons.
    Art_Text(dc, 256, 96, "句序", "Chin11", kArtInkSoft);
    Art_Round(dc, 284, 92, 323, 112, 4, kArtWhite);
    // The rounded edge is drawn before the inner fill, so that the field inside it, 286 to 321 by
    // 94 to 110, ends up one flat white, 36 by 17 pixels. A number drawn there can be wiped by
    // copying this patch back.
    Art_RoundEdge(dc, 284, 92, 323, 112, 4, kArtLine);
    Art_Fill(dc, 286, 94, 321, 110, kArtWhite);
    // The sentence area and its scroll bar's column.
    VeerCard_Paint(dc, 236, 116, 798, 301);
    Art_Fill(dc, 244, 124, 780, 296, kArtWhite);
    Art_Text(dc, 268, 355, "相似", "Chin11", kArtMuted);
    // The input line.
    Art_Round(dc, 256, 378, 766, 421, 6, Art_Mix(kArtWhite, kArtAccentSoft, 0.4));
    // The tinted bar stays visible as a rim round the white writing area that follows: 7 pixels at
    // the left, 8 at the right, 4 above and 5 below. Text drawn by the screen should keep to 263
    // to 758 by 382 to 416.
    Art_RoundEdge(dc, 256, 378, 766, 421, 6, kArtAccent);
    Art_Fill(dc, 263, 382, 758, 416, kArtWhite);
    VeerLabels_Paint(dc);
    Art_Fill(dc, 110, 572, 796, 572, kArtHair);
}

// ---- bitmap 161 ----

// A rounded button face of a look: 0 raised, 1 lit, 2 pressed, 3 out of reach.
static void VeerFace_Paint(HDC dc, int left, int top, int right, int bottom, int look, double radius) {
    // Pressed is the lit tint taken 35% further towards the accent, so the two can be told apart
    // without their captions. VeerTape_Paint repeats this mix and the grey of look 3 to patch its
    // icon; change the colours in both places.
    ArtRgb face = look == 1 ? kArtAccentSoft : look == 2 ? Art_Mix(kArtAccentSoft, kArtAccent, 0.35)
                  : look == 3 ? kArtHair
                              : kArtWhite;
    // Raised and out of reach share the grey edge and differ in face and ink; lit and pressed
    // share the teal one.
    ArtRgb edge = look == 3 ? kArtLine : look == 0 ? kArtLine : kArtAccent;
    // A cell is a rectangle but its face is rounded, so the corners outside the curve need the
    // screen's paper colour. Without this fill they would show the white the sheet is cleared to.
    Art_Fill(dc, left, top, right, bottom, kArtPaper);
    Art_Round(dc, left, top, right, bottom, radius, face);
    Art_RoundEdge(dc, left, top, right, bottom, radius, edge);
}

// Takes the same look numbers as VeerFace_Paint. Raised and lit get the same dark ink, so being
// lit shows in the face and edge alone.
static ArtRgb VeerInk(int look) { return look == 3 ? kArtMuted : look == 2 ? kArtAccentDark : kArtInk; }

// Leave, Start, Pause: raised, lit, pressed, out of reach (30 apart).
static void VeerBig_Paint(HDC dc) {
    static const char* const kText[] = {"返回", "开始", "暂停"};
    // Cells are 60 by 29 pixels, both ends included, at a pitch of 61 by 30, which leaves a
    // one-pixel gap. Pause pressed, for example, is b 2 and look 2, so its cell starts at (192,
    // 62).
    for (int b = 0; b < 3; b++)
        for (int look = 0; look < 4; look++) {
            // s is 1 for the pressed look and 0 otherwise; it moves the caption one pixel right
            // and down so that the button seems to sink.
            int left = 70 + 61 * b, top = 2 + 30 * look, s = look == 2;
            VeerFace_Paint(dc, left, top, left + 59, top + 28, look, 7);
            Art_TextCentre(dc, left + s, left + 59 + s, top + 8 + s, kText[b], "Chin13", VeerInk(look), look < 3);
        }
}

// A switch: a small track with a knob, right when on.
static void VeerSwitch_Paint(HDC dc) {
    // One row of cells for each of the seven switches, 17 apart: a cell of 16 pixels and a gap of
    // one.
    static const int kTop[] = {2, 19, 36, 53, 70, 87, 104};
    for (int k = 0; k < 7; k++)
        for (int v = 0; v < 4; v++) {
            // v packs two states: 0 on, 1 on and pressed, 2 off, 3 off and pressed. For v 1 this
            // gives on 1, pressed 1 and left 19. VeerCheck_Paint and the check box in
            // VeerYoke_Paint use the same order.
            int on = v < 2, pressed = v % 2, left = 2 + 17 * v, top = kTop[k];
            Art_Fill(dc, left, top, left + 15, top + 15, kArtPaper);
            ArtRgb track = on ? kArtAccent : kArtLine;
            // Pressing darkens whichever track colour was chosen, so on and off stay distinct
            // while the button is held.
            if (pressed) track = Art_Mix(track, kArtInk, 0.2);
            Art_Round(dc, left, top + 3, left + 15, top + 12, 4.5, track);
            // In the first cell, at left 2, the knob stands at x 13 when on and 6.5 when off. With
            // its radius of 3.6 it stays inside the track at either end.
            double cx = on ? left + 11 : left + 4.5;
            Art_Disc(dc, cx, top + 7.5, 3.6, kArtWhite, left, top, left + 15, top + 15);
            // The digit goes in the half of the track the knob leaves free: left when on, right
            // when off. It is white like the knob and would vanish under it.
            if (k < 2) {  // the two voice buttons carry their voice's number
                char n[2] = {(char)('1' + k), 0};
                Art_Text(dc, on ? left + 3 : left + 9, top + 2, n, "Chin11", kArtWhite);
            }
        }
}

// A check box: a teal tick when on.
static void VeerCheck_Paint(HDC dc) {
    // Seven boxes, one per row from y 206, 14 apart; the last ends at y 302. The four columns are
    // ordered as in VeerSwitch_Paint.
    for (int k = 0; k < 7; k++)
        for (int v = 0; v < 4; v++) {
            int on = v < 2, pressed = v % 2, left = 2 + 14 * v, top = 206 + 14 * k;
            Art_Fill(dc, left, top, left + 12, top + 12, kArtPaper);
            Art_Round(dc, left, top, left + 12, top + 12, 3, on ? kArtAccent : kArtWhite);
            // Pressed is tested before on, so a held box gets the dark ink edge in either state,
            // while its face still shows whether it is on.
            Art_RoundEdge(dc, left, top, left + 12, top + 12, 3, pressed ? kArtInk : on ? kArtAccentDark : kArtMuted);
            if (on) {
                // The two strokes of the tick share the point (left + 5.5, top + 9); move it in
                // both or the tick breaks.
                Art_Stroke(dc, left + 3, top + 6.5, left + 5.5, top + 9, 1.6, kArtWhite);
                Art_Stroke(dc, left + 5.5, top + 9, left + 9.5, top + 3.5, 1.6, kArtWhite);
            }
        }
}

// First, previous and next sentence: raised, pressed, out of reach.
static void VeerStep_Paint(HDC dc) {
    // Cells are 18 by 16 at a pitch of 19 by 17. The last one ends at (437, 162), just short of
    // the judge marks at x 439 and the plan gauge at y 165, so there is no room to enlarge them.
    for (int b = 0; b < 3; b++)
        for (int look = 0; look < 3; look++) {
            // The three looks of this cell are turned into VeerFace_Paint's numbers: 0 stays 0, 1
            // becomes 2 and 2 becomes 3. The lit face is left out because a step button has no
            // lasting on state here.
            int left = 382 + 19 * b, top = 113 + 17 * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
            VeerFace_Paint(dc, left, top, left + 17, top + 15, shown, 3);
            ArtRgb ink = VeerInk(shown);
            // A pressed arrow moves by half a pixel; the one-pixel shift of the larger buttons
            // would be coarse in a cell this small.
            double cy = top + 7.5, s = look == 1 ? 0.5 : 0;
            // First and previous share the left-pointing arrow, and first adds the upright bar in
            // front of its tip. Next is the same arrow turned round.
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
    // Bar heights as parts of nine pixels, one row per frame. They should stay between 0 and 1, or
    // the bars run below their foot line or up into the headband.
    static const double kBars[4][3] = {{0.4, 0.8, 0.5}, {0.7, 0.5, 0.9}, {0.9, 0.6, 0.4}, {0.5, 0.9, 0.7}};
    for (int f = 0; f < 4; f++)
        for (int look = 0; look < 3; look++) {
            // The cells are 35 by 36 at a pitch of 36 by 37. Frame 3 ends at x 517, right before
            // the speaker column at 519, and the last look ends at y 111, above the step buttons
            // at 113.
            int left = 375 + 36 * f, top = 2 + 37 * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
            VeerFace_Paint(dc, left, top, left + 34, top + 35, shown, 8);
            ArtRgb ink = look == 2 ? kArtMuted : kArtAccent;
            Art_Ring(dc, left + 17.5, top + 17, 11, 1.8, ink);
            // Wipes the lower half of the ring so that the upper arc remains as the headband. The
            // colour must equal the face VeerFace_Paint has just drawn for this look, otherwise a
            // patch shows. The ear cups and bars come afterwards because this fill would erase
            // them.
            Art_Fill(dc, left + 5, top + 18, left + 30, top + 30, shown == 3 ? kArtHair : shown == 2 ? Art_Mix(kArtAccentSoft, kArtAccent, 0.35) : kArtWhite);
            Art_Round(dc, left + 5, top + 17, left + 9, top + 27, 2, ink);
            Art_Round(dc, left + 26, top + 17, left + 30, top + 27, 2, ink);
            for (int j = 0; j < 3; j++) {
                // The cast drops the fraction: 0.4 gives 3.6 and so 3, 0.8 gives 7.2 and so 7. The
                // fill includes both end rows, so those bars are 4 and 8 pixels high.
                int h = (int)(9 * kBars[f][j]);
                Art_Fill(dc, left + 13 + 4 * j, top + 27 - h, left + 14 + 4 * j, top + 27, ink);
            }
        }
}

// The four peek buttons: off, pressed off, on, pressed on, out of reach.
static void VeerPeek_Paint(HDC dc) {
    for (int k = 0; k < 5; k++) {
        // k 1 and 3 are the held forms of 0 and 2; k 4 is neither on nor pressed. This order
        // differs from the switches, where on comes first.
        int left = 572, top = 2 + 16 * k, on = k == 2 || k == 3, pressed = k == 1 || k == 3;
        Art_Fill(dc, left, top, left + 13, top + 14, kArtPaper);
        ArtRgb ring = k == 4 ? kArtLine : on ? kArtAccent : kArtMuted;
        // k 4 is tested first, so an unreachable button is grey whatever its setting; the white
        // centre dot further down marks the on states.
        Art_Disc(dc, left + 7, top + 7.5, 6, k == 4 ? kArtHair : on ? kArtAccent : kArtWhite, left, top, left + 13, top + 14);
        Art_Ring(dc, left + 7, top + 7.5, 6.2, pressed ? 2 : 1.2, pressed ? kArtInk : ring);
        if (on) Art_Disc(dc, left + 7, top + 7.5, 2.2, kArtWhite, left, top, left + 13, top + 14);
    }
}

// The spin arrows of the three counters: up and down, raised, pressed, out of reach.
static void VeerSpin_Paint(HDC dc) {
    // The three pairs are drawn alike, 24 rows apart, with down 12 below up and the looks 12
    // apart. The last cell, pair 2, down 1 and look 2, starts at (363, 62) and ends at x 373,
    // beside the headphones at 375.
    for (int pair = 0; pair < 3; pair++)
        for (int down = 0; down < 2; down++)
            for (int look = 0; look < 3; look++) {
                int left = 339 + 12 * look, top = 2 + 24 * pair + 12 * down, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
                VeerFace_Paint(dc, left, top, left + 10, top + 10, shown, 2);
                ArtRgb ink = VeerInk(shown);
                // One pair of strokes serves both directions: for up the tip lies above the base,
                // at 3 against 7, and for down below it, at 7.5 against 3.5.
                double tip = down ? top + 7.5 : top + 3, base = down ? top + 3.5 : top + 7;
                Art_Stroke(dc, left + 2.5, base, left + 5.5, tip, 1.3, ink);
                Art_Stroke(dc, left + 5.5, tip, left + 8.5, base, 1.3, ink);
            }
}

// Play the sentence again: a speaker; idle, pressed, playing, playing
// pressed, out of reach.
static void VeerRead_Paint(HDC dc) {
    // Five cells of 38 by 33, 34 apart; the last ends at y 170, just above the pass bar's cell at
    // y 172.
    for (int look = 0; look < 5; look++) {
        int left = 519, top = 2 + 34 * look, playing = look == 2 || look == 3, pressed = look == 1 || look == 3;
        // The order of the tests matters: out of reach wins over pressed, and pressed over
        // playing. Looks 1 and 3 therefore share the pressed face, and the rose ink is what shows
        // that look 3 is playing.
        int shown = look == 4 ? 3 : pressed ? 2 : playing ? 1 : 0;
        VeerFace_Paint(dc, left, top, left + 37, top + 32, shown, 8);
        ArtRgb ink = look == 4 ? kArtMuted : playing ? kArtRose : kArtAccent;
        Art_Fill(dc, left + 10, top + 12, left + 14, top + 20, ink);
        // The speaker's cone is six columns, each one pixel taller at both ends than the last:
        // from 9 rows at i 0 (top + 12 to top + 20) to 19 rows at i 5 (top + 7 to top + 25).
        for (int i = 0; i < 6; i++) Art_Fill(dc, left + 15 + i, top + 12 - i, left + 15 + i, top + 20 + i, ink);
        Art_Stroke(dc, left + 24, top + 11, left + 27, top + 16.5, 1.4, ink);
        Art_Stroke(dc, left + 27, top + 16.5, left + 24, top + 22, 1.4, ink);
        Art_Stroke(dc, left + 28, top + 7, left + 32, top + 16.5, 1.4, ink);
        Art_Stroke(dc, left + 32, top + 16.5, left + 28, top + 26, 1.4, ink);
    }
}

// Next sentence, review the hard words, write again.
static void VeerCome_Paint(HDC dc, HDC back) {
    static const char* const kText[] = {"下句", "强化", "重复"};
    // Where the buttons stand on the screen, used for the sixth, hidden cell at y 311. The copy
    // below takes its piece of back from 5 pixels left of these and from y 524, so the first
    // source corner is (422, 524). If a button moves on the screen, its entry must follow, or
    // hiding it would paste the wrong piece of background.
    static const int kLeft[] = {427, 492, 557};
    for (int b = 0; b < 3; b++) {
        int left = 70 + 65 * b;
        // off raised, off pressed, lit raised, lit pressed, out of reach
        static const int kShown[] = {0, 2, 1, 2, 3};
        for (int look = 0; look < 5; look++) {
            // Rows are 35 apart, at 136, 171, 206, 241 and 276; the next step, 311, is the hidden
            // cell's row.
            int top = 136 + 35 * look;
            VeerFace_Paint(dc, left, top, left + 63, top + 33, kShown[look], 8);
            // Looks 1 and 3 have the same pressed face, so this second, inner edge is what tells a
            // lit button held down from an unlit one.
            if (look == 2 || look == 3) Art_RoundEdge(dc, left + 1, top + 1, left + 62, top + 32, 7, kArtAccent);
            int s = look == 1 || look == 3;
            Art_TextCentre(dc, left + s, left + 63 + s, top + 11 + s, kText[b], "Chin12", VeerInk(kShown[look]));
        }
        // Hidden while the sentence is being written: the background itself.
        BitBlt(dc, left, 136 + 175, 64, 34, back, kLeft[b] - 5, 528 - 4, SRCCOPY);
    }
}

// Same three looks and the same mapping as the step buttons. The caption does not shift when
// pressed; face and ink carry the change.
static void VeerIdea_Paint(HDC dc) {
    for (int look = 0; look < 3; look++) {
        int top = 216 + 16 * look, shown = look == 0 ? 0 : look == 1 ? 2 : 3;
        VeerFace_Paint(dc, 374, top, 399, top + 14, shown, 4);
        Art_TextCentre(dc, 374, 399, top + 2, "建议", "Chin11", VeerInk(shown));
    }
}

// Here the looks already run in VeerFace_Paint's order, so look is passed on without a mapping.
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
    // The second column starts at j 1 because its top cell, at (268, 2), belongs to the
    // placeholder drawn after the loop. That makes 5 and 4 cells, the nine places.
    for (int column = 0; column < 2; column++)
        for (int j = column; j < 5; j++) {
            int left = 253 + 15 * column, top = 2 + 15 * j;
            Art_Fill(dc, left, top, left + 13, top + 13, kArtWhite);
            // The first column sinks from 0 to 2.8 pixels and the second climbs from 2.4 back to
            // 0.6. Played down one column and then the other, the marker falls, rises and meets
            // its start without a jump.
            double dy = column == 0 ? j * 0.7 : 3 - j * 0.6;
            ArtRgb ink = Art_Mix(kArtAccent, kArtAccentDark, 0.2 * j);
            Art_Stroke(dc, left + 2.5, top + 3 + dy, left + 7, top + 9 + dy, 2, ink);
            Art_Stroke(dc, left + 7, top + 9 + dy, left + 11.5, top + 3 + dy, 2, ink);
        }
    Art_Fill(dc, 268, 2, 281, 15, kArtWhite);
    Art_Round(dc, 269, 10, 280, 14, 2, kArtLine);
    // The two small marks sit in cells of 5 by 5 and 7 by 7 under the first column. The discs are
    // clipped to them, as the cells lie one pixel apart.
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
        // Multiplying before dividing keeps the steps in whole numbers: level 1 gives 1, level 5
        // gives 6 and level 10 gives 12. Dividing level by 10 first would give 0 for the levels
        // below 10.
        int h = 12 * level / 10;
        // Level 0 is skipped because its top, top + 13, would lie below its bottom, top + 12. The
        // mix needs 10.0, since a whole-number division would leave the colour gold up to level 9.
        if (h > 0) Art_Round(dc, left + 3, top + 13 - h, left + 9, top + 12, 2, Art_Mix(kArtGold, kArtRose, level / 10.0));
        // The outline comes last so that the filling does not cover it.
        Art_RoundEdge(dc, left + 2, top, left + 10, top + 13, 3, kArtLine);
    }
}

// The judge marks: a tick and a cross beside the judged word.
static void VeerJudge_Paint(HDC dc) {
    // Both marks share one block, the tick at x 442 to 457 and the cross at 465 to 477; the gap
    // between them leaves room for the width of the strokes.
    Art_Fill(dc, 439, 113, 481, 141, kArtWhite);
    Art_Stroke(dc, 442, 128, 448, 135, 3, kArtGreen);
    Art_Stroke(dc, 448, 135, 457, 118, 3, kArtGreen);
    Art_Stroke(dc, 465, 120, 477, 134, 3, kArtRose);
    Art_Stroke(dc, 477, 120, 465, 134, 3, kArtRose);
}


// ---- the panels' cells ----

// A seven-segment digit d filling (left, top)-(right, bottom).
static void VeerSegment_Paint(HDC dc, int left, int top, int right, int bottom, int d, double width, ArtRgb ink) {
    // Segments by letter: a top, b and c right, d bottom, e and f left, g middle. The row is
    // picked by d without a check, so callers must pass 0 to 9.
    static const char* const kOn[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg",
                                        "abcdfg"};
    // The centre lines are drawn in by half the stroke width and a little more, so the strokes
    // stay inside the box. For a big digit the width 2.4 gives h 1.5, and the box from left + 1 to
    // left + 11 gets uprights at left + 2.5 and left + 9.5.
    double h = width / 2 + 0.3, x0 = left + h, x1 = right - h, y0 = top + h, y2 = bottom - h, y1 = (y0 + y2) / 2;
    for (const char* p = kOn[d]; *p; p++) {
        switch (*p) {
            case 'a': Art_Stroke(dc, x0, y0, x1, y0, width, ink); break;
            case 'b': Art_Stroke(dc, x1, y0, x1, y1, width, ink); break;
            case 'c': Art_Stroke(dc, x1, y1, x1, y2, width, ink); break;
            case 'd': Art_Stroke(dc, x0, y2, x1, y2, width, ink); break;
            case 'e': Art_Stroke(dc, x0, y1, x0, y2, width, ink); break;
            case 'f': Art_Stroke(dc, x0, y0, x0, y1, width, ink); break;
            case 'g': Art_Stroke(dc, x0, y1, x1, y1, width, ink); break;
        }
    }
}

// The clock's digits, colon, blank and minute mark; the small and big digits.
static void VeerDigits_Paint(HDC dc) {
    for (int d = 0; d < 10; d++) {
        // left is used three times, for three sizes of the same digit: clock cells 9 by 13 at a
        // pitch of 10, small ones 7 by 9 at 8, big ones 13 by 20 at 14. The cells are placed at a
        // fixed step, so a digit's place is its value times the pitch.
        int left = 70 + 10 * d;
        Art_Fill(dc, left, 122, left + 8, 134, kArtPaper);
        VeerSegment_Paint(dc, left + 1, 123, left + 7, 133, d, 1.5, kArtAccentDark);
        left = 184 + 8 * d;
        Art_Fill(dc, left, 122, left + 6, 130, kArtPaper);
        VeerSegment_Paint(dc, left, 122, left + 5, 130, d, 1.1, kArtInkSoft);
        left = 319 + 14 * d;
        Art_Fill(dc, left, 180, left + 12, 199, kArtPaper);
        VeerSegment_Paint(dc, left + 1, 181, left + 11, 198, d, 2.4, kArtBigRed);
    }
    // The strip starts at x 170, where an eleventh clock digit would stand. The colon is clipped
    // to its first four columns, the minute mark takes the end, and the middle stays blank.
    Art_Fill(dc, 170, 122, 182, 134, kArtPaper);
    Art_Disc(dc, 171.5, 126.5, 1.1, kArtAccentDark, 170, 122, 173, 134);
    Art_Disc(dc, 171.5, 130.5, 1.1, kArtAccentDark, 170, 122, 173, 134);
    Art_Stroke(dc, 181.5, 123, 180.5, 127, 1.2, kArtAccentDark);
    // A dot at the foot of the small digits, again in the place after the 9: 184 + 8 * 10 is 264.
    Art_Fill(dc, 264, 122, 267, 130, kArtPaper);
    Art_Disc(dc, 265.5, 128.5, 1, kArtInkSoft, 264, 122, 267, 130);
}

// Exam labels marked and not, the mastered tick, the pass bar, its marks,
// the step marks, the plan gauge's segments and the thumb.
static void VeerPanelCells_Paint(HDC dc) {
    // k 0 is the marked label, with a filled disc and a tick, and k 1 the empty one.
    for (int k = 0; k < 2; k++) {
        int left = 467 + 12 * k;
        Art_Fill(dc, left, 143, left + 10, 153, kArtPaper);
        Art_Disc(dc, left + 5.5, 148.5, 4.6, k == 0 ? kArtAccent : kArtWhite, left, 143, left + 10, 153);
        Art_Ring(dc, left + 5.5, 148.5, 4.6, 1, k == 0 ? kArtAccentDark : kArtLine);
        if (k == 0) {
            Art_Stroke(dc, left + 3, 148.5, left + 5, 150.5, 1.2, kArtWhite);
            Art_Stroke(dc, left + 5, 150.5, left + 8, 146, 1.2, kArtWhite);
        }
    }
    Art_Fill(dc, 491, 137, 513, 157, kArtPaper);
    Art_Stroke(dc, 495, 147, 500, 153, 3, kArtGreen);
    Art_Stroke(dc, 500, 153, 510, 140, 3, kArtGreen);
    // The bar is five rows high inside a cell of twelve; the paper above and below it is part of
    // the cell.
    Art_Fill(dc, 467, 172, 576, 183, kArtPaper);
    Art_Round(dc, 467, 176, 576, 180, 2, kArtHair);
    Art_RoundEdge(dc, 467, 176, 576, 180, 2, kArtLine);
    for (int k = 0; k < 3; k++) {
        int left = 467 + 50 * k;
        Art_Fill(dc, left, 186, left + 9, 195, kArtWhite);
        Art_Stroke(dc, left + 4.5, 195, left + 4.5, 188, 1.5, kArtRose);
        Art_Disc(dc, left + 4.5, 189.5, 2.8, kArtRose, left, 186, left + 9, 195);
    }
    for (int k = 0; k < 3; k++)
        for (int lit = 0; lit < 2; lit++) {
            // Unlit marks lie in the upper row, at y 113, and lit ones 12 lower.
            int left = 483 + 10 * k, top = 113 + 12 * lit;
            Art_Fill(dc, left, top, left + 10, top + 10, kArtPaper);
            Art_Disc(dc, left + 5, top + 5, 4, lit ? kArtAccent : kArtWhite, left, top, left + 10, top + 10);
            Art_Ring(dc, left + 5, top + 5, 4, 1, lit ? kArtAccentDark : kArtLine);
            char n[2] = {(char)('1' + k), 0};
            Art_TextCentre(dc, left, left + 10, top + 1, n, "Chin11", lit ? kArtWhite : kArtMuted);
        }
    // First and last column of each segment; the two tables must stay in step. The end segments
    // are 3 pixels wide and the inner five 5, with one pixel between neighbours.
    static const int kLeft[7] = {404, 408, 414, 420, 426, 432, 438};
    static const int kRight[7] = {406, 412, 418, 424, 430, 436, 440};
    for (int j = 0; j < 7; j++)
        for (int lit = 0; lit < 2; lit++) {
            // The colour of a lit segment follows its place: 0 to 2 rose, 3 gold, 4 to 6 green.
            // Unlit ones are the same grey throughout, and the lit row lies 8 pixels below the
            // unlit.
            ArtRgb ink = !lit ? kArtHair : j < 3 ? kArtRose : j == 3 ? kArtGold : kArtGreen;
            Art_Fill(dc, kLeft[j], 165 + 8 * lit, kRight[j], 169 + 8 * lit, ink);
        }
    // In the second frame the upper parts rise by one pixel while the foot stays at top + 15, so
    // the thumb seems to stretch and not to jump.
    for (int f = 0; f < 2; f++) {
        int top = 144 + 18 * f;
        Art_Fill(dc, 443, top, 454, top + 16, kArtPaper);
        Art_Round(dc, 444, top + 7 - f, 452, top + 15, 2, kArtGold);
        Art_Round(dc, 446, top + 1 - f, 450, top + 9 - f, 2, kArtGold);
        Art_RoundEdge(dc, 444, top + 7 - f, 452, top + 15, 2, kArtAmber);
    }
}

// The caption font: each glyph in its place of the strip, cut at its width.
static void VeerCaption_Paint(HDC dc) {
    // Clears the full width of the strip, so its rows can hold nothing but the font.
    Art_Fill(dc, 0, VEER_SHEET_CAPTION_TOP, 639, VEER_SHEET_CAPTION_BOTTOM, kArtPaper);
    // After each glyph the strip is wiped from that glyph's right end to x 639. The table must
    // therefore place the glyphs from left to right in character order; one lying further left
    // would be erased with its neighbours. The index c - 32 runs from 0 to 95, so
    // kVeerCaptionGlyph needs 96 entries.
    for (int c = 32; c < 128; c++) {
        const VeerCaptionGlyph& g = kVeerCaptionGlyph[c - 32];
        // A width of zero or less means the font has no such character, and the strip is left as
        // it is.
        if (g.width <= 0) continue;
        char one[2] = {(char)c, 0};
        int w = Art_TextWidth(dc, one, "Chin11");
        // Centres the character in its cell: a width of 8 and a text of 5 pixels give an offset of
        // 1, as the halving drops the fraction.
        Art_Text(dc, g.x + (g.width - w) / 2, VEER_SHEET_CAPTION_TOP, one, "Chin11", kArtInkSoft);
        // What ran past the glyph's width belongs to no glyph.
        Art_Fill(dc, g.x + g.width, VEER_SHEET_CAPTION_TOP, 639, VEER_SHEET_CAPTION_BOTTOM, kArtPaper);
    }
}

// ---- the pass result window ----

static void VeerOver_Paint(HDC dc) {
    // The window's top left corner on the sheet; it covers 301 by 226 pixels from there. Offsets
    // from L and T below are thus positions within the window, except for the separate cells
    // placed by their own sheet coordinates.
    const int L = 336, T = 264;
    Art_Fill(dc, L, T, L + 300, T + 225, kArtDialog);
    Art_Round(dc, L + 10, T + 10, L + 290, T + 84, 8, kArtWhite);
    Art_RoundEdge(dc, L + 10, T + 10, L + 290, T + 84, 8, kArtHair);
    Art_Text(dc, L + 24, T + 24, "本课练习完成", "Chin16", kArtInk, 1);
    Art_Text(dc, L + 24, T + 50, "整课听写下来，真不容易！", "Chin12", kArtInkSoft);
    static const char* const kLabel[3] = {"遍数", "用时", "日期"};
    for (int k = 0; k < 3; k++) Art_Text(dc, L + 24, T + 89 + 19 * k, kLabel[k], "Chin11", kArtMuted);
    Art_Fill(dc, L + 24, T + 152, L + 276, T + 152, kArtHair);
    Art_Text(dc, L + 24, T + 165, "选一项，按回车键或单击确认", "Chin11", kArtMuted);
    Art_Fill(dc, L + 124, T + 90, L + 276, T + 148, kArtDialog);
    // The labels of the two choices: raised, pressed, out of reach.
    static const char* const kChoice[2] = {"从第一句重新开始", "继续当前的练习"};
    for (int e = 0; e < 2; e++)
        for (int look = 0; look < 3; look++) {
            // The three looks of a label lie 15 rows apart, so VEER_SHEET_OVER_LABEL_H may not
            // exceed 15 or they would overlap.
            int left = e == 0 ? VEER_SHEET_OVER_LABEL_X0 : VEER_SHEET_OVER_LABEL_X1, top = VEER_SHEET_OVER_LABEL_Y + 15 * look;
            Art_Fill(dc, left, top, left + VEER_SHEET_OVER_LABEL_W - 1, top + VEER_SHEET_OVER_LABEL_H - 1, kArtDialog);
            ArtRgb ink = look == 2 ? kArtMuted : look == 1 ? kArtAccentDark : kArtInk;
            // look % 2 is 1 for the pressed look alone, which shifts its text one pixel right and
            // down.
            Art_Text(dc, left + look % 2, top + 1 + look % 2, kChoice[e], "Chin11", ink);
        }
    // The radio mark: lit raised, lit pressed, unlit.
    for (int look = 0; look < 3; look++) {
        int top = 228 + 12 * look;
        Art_Fill(dc, 401, top, 411, top + 10, kArtDialog);
        Art_Disc(dc, 406, top + 5, 4.8, look == 1 ? kArtAccentSoft : kArtWhite, 401, top, 411, top + 10);
        Art_Ring(dc, 406, top + 5, 4.8, 1, look == 2 ? kArtMuted : kArtAccent);
        // The unlit mark, look 2, gets no centre dot; that and its grey ring set it apart.
        if (look < 2) Art_Disc(dc, 406, top + 5, 2.4, look == 1 ? kArtAccentDark : kArtAccent, 401, top, 411, top + 10);
    }
    // The animation: a cup with a star that turns through four frames.
    for (int f = 0; f < 4; f++) {
        // Cells are 55 by 61, 56 apart. They end at y 262, right above the window picture at 264,
        // and the last at x 637, inside the 640 columns of the sheet.
        int left = 415 + 56 * f, top = 202;
        Art_Fill(dc, left, top, left + 54, top + 60, kArtWhite);
        Art_Round(dc, left + 15, top + 22, left + 39, top + 42, 6, kArtGold);
        Art_Fill(dc, left + 25, top + 42, left + 29, top + 50, kArtAmber);
        Art_Round(dc, left + 17, top + 50, left + 37, top + 55, 2, kArtAmber);
        Art_Ring(dc, left + 13, top + 31, 5, 1.6, kArtAmber);
        Art_Ring(dc, left + 41, top + 31, 5, 1.6, kArtAmber);
        // The star is 7 or 8 pixels from centre to edge in turn. It also moves one pixel right in
        // frame 1 and left in frame 3, and frame 2 is rose. In frame 1 it spans left + 20 to left
        // + 36.
        double r = 7 + (f % 2), cx = left + 27, cy = top + 11;
        int s = (int)r;
        Art_Star(dc, (int)cx - s + (f == 1) - (f == 3), (int)cy - s, (int)cx + s + (f == 1) - (f == 3), (int)cy + s,
                 0.45, f == 2 ? kArtRose : kArtGold, kArtAmber);
    }
}

// ---- the new-word window ----

static void VeerYoke_Paint(HDC dc) {
    // This window has its own warm ground, so its cells are cleared to face and not to the paper
    // or dialog colour.
    const ArtRgb face{244, 240, 233};
    const int X = VEER_SHEET_YOKE_X, Y = VEER_SHEET_YOKE_Y;
    Art_Fill(dc, X, Y, X + 256 - 1, Y + 156 - 1, face);
    Art_Fill(dc, X + 12, Y + 8, X + 241, Y + 32, kArtWhite);
    Art_Fill(dc, X + 12, Y + 32, X + 241, Y + 32, kArtLine);
    Art_Text(dc, X + 33, Y + 45, "生词", "Chin11", kArtInk);
    Art_Text(dc, X + 92, Y + 45, "核心词", "Chin11", kArtInk);
    Art_Text(dc, X + 15, Y + 71, "难度", "Chin11", kArtInkSoft);
    Art_Text(dc, X + 33, Y + 95, "自动", "Chin11", kArtInk);
    Art_Text(dc, X + 15, Y + 135, "难度达到“错”线时转为生词", "Chin11", kArtMuted);
    // The difficulty track with a tick per level.
    Art_Round(dc, X + 60, Y + 77, X + 176, Y + 80, 1.5, kArtLine);
    // Ten ticks, 11 pixels apart, from X + 64 to X + 163, each one pixel wide and two high. The
    // knob has to move in the same steps to meet them.
    for (int level = 0; level < 10; level++) Art_Fill(dc, X + 64 + 11 * level, Y + 81, X + 64 + 11 * level, Y + 82, kArtMuted);
    Art_Round(dc, X + 116, Y + 102, X + 166, Y + 105, 1.5, kArtLine);
    // The check box: on, on held, off, off held.
    for (int v = 0; v < 4; v++) {
        int left = VEER_SHEET_YOKE_BOX_X + 16 * v, top = VEER_SHEET_YOKE_BOX_Y, on = v < 2;
        Art_Fill(dc, left, top, left + 14, top + 14, face);
        Art_Round(dc, left + 1, top + 1, left + 13, top + 13, 3, on ? kArtAccent : kArtWhite);
        // As in VeerCheck_Paint, held wins over on for the edge.
        Art_RoundEdge(dc, left + 1, top + 1, left + 13, top + 13, 3, v % 2 ? kArtInk : on ? kArtAccentDark : kArtMuted);
        if (on) {
            Art_Stroke(dc, left + 4, top + 7.5, left + 6.5, top + 10, 1.6, kArtWhite);
            Art_Stroke(dc, left + 6.5, top + 10, left + 10.5, top + 4.5, 1.6, kArtWhite);
        }
    }
    // OK and cancel: raised, pressed, out of reach.
    static const char* const kPush[2] = {"确定", "取消"};
    for (int b = 0; b < 2; b++)
        for (int look = 0; look < 3; look++) {
            // The looks are 26 rows apart with cells of 25, and left is picked from the two
            // constants because the buttons need not be evenly spaced.
            int left = b == 0 ? VEER_SHEET_YOKE_OK_X : VEER_SHEET_YOKE_CANCEL_X, top = VEER_SHEET_YOKE_PUSH_Y + 26 * look;
            int shown = look == 0 ? 0 : look == 1 ? 2 : 3;
            Art_Fill(dc, left, top, left + 54, top + 24, face);
            VeerFace_Paint(dc, left + 1, top, left + 53, top + 23, shown, 6);
            Art_Fill(dc, left, top, left, top + 24, face);
            int s = look == 1;
            Art_TextCentre(dc, left + s, left + 54 + s, top + 6 + s, kPush[b], "Chin12", VeerInk(shown));
        }
    // The knob, on and off; the line scale, on and off.
    for (int off = 0; off < 2; off++) {
        // The off forms lie below the on forms, the knob's 9 rows lower and the scale's 6; top is
        // set anew for the scale.
        int top = VEER_SHEET_YOKE_KNOB_Y + 9 * off;
        Art_Fill(dc, VEER_SHEET_YOKE_KNOB_X, top, VEER_SHEET_YOKE_KNOB_X + 10, top + 7, face);
        Art_Round(dc, VEER_SHEET_YOKE_KNOB_X + 1, top, VEER_SHEET_YOKE_KNOB_X + 9, top + 7, 2.5,
                  off ? kArtMuted : kArtAccent);
        top = VEER_SHEET_YOKE_SCALE_Y + 6 * off;
        Art_Fill(dc, VEER_SHEET_YOKE_SCALE_X, top, VEER_SHEET_YOKE_SCALE_X + 46, top + 4, face);
        for (int n = 0; n < 5; n++) {
            // The five lines stand at 1, 12, 23, 34 and 45 from the cell's left, the last one
            // pixel inside its right end, and share the 11-pixel step of the difficulty ticks.
            int x = VEER_SHEET_YOKE_SCALE_X + 1 + 11 * n;
            Art_Fill(dc, x, top + 1, x, top + 4, off ? kArtLine : kArtMuted);
        }
    }
}

// The white ground must come first, since the painters fill just their own cells. The cells are at
// fixed places that the screen's code cuts by number, so a painter may change how a cell looks but
// not where it lies.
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
    // The one painter that reads another picture: back must already have been through
    // ArtVeer_Paint, or the hidden cells would hold an unfinished background.
    VeerCome_Paint(dc, back);
    VeerIdea_Paint(dc);
    VeerFeat_Paint(dc);
    VeerMarks_Paint(dc);
    VeerGauge_Paint(dc);
    VeerJudge_Paint(dc);
    VeerDigits_Paint(dc);
    VeerPanelCells_Paint(dc);
    VeerOver_Paint(dc);
    VeerYoke_Paint(dc);
    VeerCaption_Paint(dc);
}
