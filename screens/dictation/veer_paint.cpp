// Drawing and picking the words of the dictation sentence.
#include "screens/dictation/veer_paint.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/base_sys.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/play_voice.h"
#include "platform/win_window.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_flow.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_play.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_yard.h"
#include "screens/dictation/yoke_window.h"

// Draws the words of the dictation sentence, animates the marker on the current one and turns
// mouse positions back into words. Drawing and picking both place a word through PaintWord_Take,
// so a hit agrees with what is on screen. gListTwoTop is the first visible line, gListTwoCurr the
// current word, and gScreenPageX the marker's left edge, -1 when there is none.
// VeerSpotCurr_Change moves the current word, and its order matters: erase the old marker, redraw
// the word left, load the new one, then place the marker and repaint the panels. The info line and
// the likeness gauge close the file.
int gVeerMarkFrame = 0;
// Tick of the last frame change, against which VeerSpotMark_Timer measures the next.
uint32_t gVeerMarkTick = 0;
static int gVeerYokeDown = -1;  // the word under a right press

#define PAINT_GROUP_INK RGB(163, 106, 0)
#define PAINT_BAR_INK RGB(96, 48, 48)
#define PAINT_SKIP_INK RGB(102, 102, 102)
#define PAINT_CURR_INK RGB(156, 0, 0)
#define PAINT_PEEK_INK RGB(64, 64, 64)
#define PAINT_PEEK_WIDTH 446
#define PAINT_MARK_STEP 50  // ms per marker frame

// Where a word stands: its line's top (when the line is visible), its ends
// and middle.
struct PaintWord {
    int y, from, to, middle;
};

// Returns 0 for a word on a line outside the visible area; w is then not fully filled and must not
// be used.
static int PaintWord_Take(const char* record, PaintWord* w) {
    int line = VeerTempField_Number(record, VEER_SPOT_HS_AT, 2);
    if (line < gListTwoTop) return 0;
    w->y = gScreenTextRect.top + (line - gListTwoTop) * VEER_RANK_LINE_HIGH;
    // The same limit ends the word lines in VeerSentSpot_Paint, so a line too low to be drawn
    // cannot be hit either.
    if (w->y + 24 > gScreenTextRect.bottom) return 0;
    w->from = VeerTempField_Number(record, VEER_SPOT_XXQ_AT, 3);
    w->to = VeerTempField_Number(record, VEER_SPOT_XXZ_AT, 3);
    // A word from 100 to 121 has its middle at 110.
    w->middle = (w->from + w->to - 1) / 2;
    return 1;
}

// Words marked '-' lie outside the goal and show from the start, just like those written right.
static int PaintRecord_Revealed(const char* record) {
    return record[VEER_SPOT_CZ_AT] == 'Y' || record[VEER_SPOT_CZ_AT] == '-';
}

// The difficulty bars from x0 up to limit; returns where they end.
static int PaintBars_Draw(HDC dc, int x0, int y, int bars, int limit) {
    int k = 0;
    for (; k < bars; k++) {
        int x = x0 + 3 * k;
        // Each bar takes 3 columns, two drawn and one gap. With x0 100, 5 bars and limit 111,
        // three bars fit and the fourth would reach 112, so the loop stops.
        if (x + 3 > limit) break;
        BaseDrawLine_Pen(dc, x, y + 23, x, y + 25, PAINT_BAR_INK);
        BaseDrawLine_Pen(dc, x + 1, y + 23, x + 1, y + 25, PAINT_BAR_INK);
    }
    // All bars fitted, so the next free column is returned: 5 bars from 100 end at 115.
    if (k == bars) return x0 + 3 * k;
    int x = x0 + 3 * k;  // one thin line marks the bars that did not fit
    BaseDrawLine_Pen(dc, x, y + 23, x, y + 25, PAINT_BAR_INK);
    return x + 2;
}

// Returns 1 when the text or the hidden-word box was drawn, 0 when the word is out of view or is
// the hidden current word, which the marker stands for.
static int PaintRecord_Show(HDC dc, const char* record, int index, int whole) {
    PaintWord w;
    if (!PaintWord_Take(record, &w)) return 0;
    // A whole redraw clears the text too; otherwise only the strip of marks below it is cleared.
    // One extra column goes on each side, because the underline begins at from - 1.
    QivCurrBack_Restore(dc, w.from - 1, whole ? w.y : w.y + 18, w.to + 1, w.y + 26);
    int revealed = PaintRecord_Revealed(record);
    if (gScreenPush[VEER_PUSH_PHRASE].On && record[VEER_SPOT_XC_AT] == 'Z') {
        // A revealed word is underlined over its full width; a hidden one gets a short dash at its
        // middle, which does not show how long the word is.
        if (revealed)
            BaseDrawLine_Pen(dc, w.from - 1, w.y + 17, w.to, w.y + 17, PAINT_GROUP_INK);
        else
            BaseDrawLine_Pen(dc, w.middle - 6, w.y + 17, w.middle + 7, w.y + 17, PAINT_GROUP_INK);
    }
    int x0 = w.middle - 2;
    if (gScreenPush[VEER_PUSH_CORE].On && record[VEER_SPOT_HXC_AT] == 'H') {
        VeerSprite_Draw(dc, x0, w.y + 21, 261, 77, 265, 81);
        // The bars begin 7 columns further right to clear the mark just drawn.
        x0 += 7;
    }
    int fresh = gScreenPush[VEER_PUSH_TYRO].On && record[VEER_SPOT_SC_AT] == 'S';
    // Keeps 8 columns free at the right for the 'S' mark when there is room: for a word ending at
    // 150 the bars stop at 142.
    int limit = fresh && x0 <= w.to - 8 ? w.to - 8 : w.to;
    int difficulty = VeerTempField_Number(record, VEER_SPOT_CC_AT, 2);
    // One bar for each full ten: a difficulty of 37 gives 3 bars, and 9 or less gives none.
    int end = PaintBars_Draw(dc, x0, w.y, difficulty > 0 ? difficulty / 10 : 0, limit);
    if (fresh && end + 6 <= w.to) VeerSprite_Draw(dc, end, w.y + 19, 253, 77, 259, 83);
    int current = index == gListTwoCurr;
    if (revealed) {
        char text[VEER_SPOT_YC_LEN + 1];
        VeerTempField_Take(record, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN, text);
        // Grey goes to words outside the goal. The current word turns red only after it is judged
        // or the sentence is done; other words are black.
        COLORREF ink = record[VEER_SPOT_CZ_AT] == '-' ? PAINT_SKIP_INK
                       : current && (gVeerWordJudged || gVeerSentDone) ? PAINT_CURR_INK
                                                                         : RGB(0, 0, 0);
        DupeRoman24Text_Out(dc, w.from, w.y, text, ink);
        return 1;
    }
    if (current) {
        // The marker shows it; a whole redraw has just erased the marker.
        if (whole) VeerSpotMark_Paint(dc);
        return 0;
    }
    // Other hidden words get a still box, a sprite cell that the marker's cycle does not use.
    VeerSprite_Draw(dc, w.middle - 6, w.y + 3, 268, 2, 281, 15);
    return 1;
}

// Works on a table the caller has already opened, so a whole line can be drawn without opening it
// for each word.
int VeerSpotOneWord_Show(HDC dc, const VeerTable* table, int index, int whole) {
    char record[VEER_SPOT_RECORD_LEN + 1];
    // The sign is tested before the cast, which would turn -1 into a huge record number.
    if (index < 0 || !VeerTempRecord_Read(table, (DWORD)index, record)) return 0;
    return PaintRecord_Show(dc, record, index, whole);
}

// The marks of the word's line again: a whole erase of a word reaches one
// column into a mark that touches it.
static void PaintLineMarks_Draw(HDC dc, const char* record) {
    int width = 0, height = 0;
    char text[VEER_RANK_TEXT_LEN + 1];
    // Lines are stored by their place in the sentence, so the scroll position is taken off to get
    // the visible row.
    int row = VeerTempField_Number(record, VEER_SPOT_HS_AT, 2) - gListTwoTop;
    if (row >= 0 && VeerSentRank_Para(row, &width, &height, text))
        VeerSentMark_Draw(dc, gScreenTextRect.top + row * VEER_RANK_LINE_HIGH, text);
}

int VeerSpotPointWord_Show(HDC dc, int index, int whole) {
    VeerTable table;
    if (!VeerTemp_Open(VEER_SPOT_NAME, 0, VEER_SPOT_RECORD_LEN, &table)) return 0;
    char record[VEER_SPOT_RECORD_LEN + 1];
    int ok = index >= 0 && VeerTempRecord_Read(&table, (DWORD)index, record);
    // The record is a copy by now, so the table can be closed before the drawing.
    VeerTemp_Close(&table);
    if (!ok) return 0;
    ok = PaintRecord_Show(dc, record, index, whole);
    if (whole) PaintLineMarks_Draw(dc, record);
    return ok;
}

// Gives the first and last word index on a line, or -1 for both and 0 as the result when the line
// has no words.
int VeerSpotLine_Span(const VeerTable* table, int line, int* first, int* last) {
    *first = *last = -1;
    char record[VEER_SPOT_RECORD_LEN + 1];
    for (DWORD i = 0; i < table->count && VeerTempRecord_Read(table, i, record); i++) {
        if (VeerTempField_Number(record, VEER_SPOT_HS_AT, 2) != line) continue;
        if (*first < 0) *first = (int)i;
        *last = (int)i;
    }
    return *first >= 0;
}

void VeerSentSpot_Paint(HDC dc) {
    if (gListTwoCount < 1) return;
    const InclusiveRect& area = gScreenTextRect;
    QivCurrBack_Restore(dc, area.left - 4, area.top - 17, area.right, area.top - 2);
    // The rectangles of the translation lines are rebuilt at each paint, because VeerChinLine_Find
    // tests the mouse against them.
    gPageLifeCount = 0;
    VeerTable table;
    // A table that will not open does not stop the paint: translation lines and marks are still
    // drawn, only the words are left out.
    int opened = VeerTemp_Open(VEER_SPOT_NAME, 0, VEER_SPOT_RECORD_LEN, &table);
    int y = area.top, width = 0, height = 0;
    char text[VEER_RANK_TEXT_LEN + 1];
    for (int row = 0; VeerSentRank_Para(row, &width, &height, text); row++) {
        int bottom = y + height - 1 < area.bottom ? y + height - 1 : area.bottom;
        // Line height tells the two kinds apart: below 31 it is a translation line, otherwise a
        // line of words.
        if (height < 31) {
            if (y + 15 > area.bottom) break;
            QivCurrBack_Restore(dc, area.left - 4, y - 2, area.right, bottom);
            VeerSentChinOne_Draw(dc, y, width, text);
            // Lines beyond PAGE_LIFE_MOST are still drawn but get no rectangle, so they do not
            // react to the mouse.
            if (gPageLifeCount < PAGE_LIFE_MOST)
                gPageLifeRect[gPageLifeCount++] = {area.left - 1, y - 1, area.left + width + 1, y + 16};
        } else {
            if (y + 24 > area.bottom) break;
            QivCurrBack_Restore(dc, area.left - 4, y - 2, area.right, bottom);
            int first = -1, last = -1;
            // The background was just restored, so each word is drawn without a whole erase.
            if (opened && VeerSpotLine_Span(&table, gListTwoTop + row, &first, &last))
                for (int i = first; i <= last; i++) VeerSpotOneWord_Show(dc, &table, i, 0);
            VeerSentMark_Draw(dc, y, text);
        }
        y += height;
    }
    if (opened) VeerTemp_Close(&table);
    // Clears what an earlier, longer page may have left below the last line.
    if (y - 1 <= area.bottom) QivCurrBack_Restore(dc, area.left - 4, y - 1, area.right, area.bottom);
}

// ---------------------------------------------------------------------------
// The current-word marker

void VeerSpotMark_Place() {
    // Starts from no marker, so a done sentence, a missing current word or a line scrolled away
    // leaves none. The word's data must be loaded before this is called.
    gScreenPageX = -1;
    if (gListTwoCurr < 0 || gVeerSentDone || gGnawWordLine < gListTwoTop ||
        gGnawWordLine >= gListTwoTop + gScreenPageRows) {
        return;
    }
    // The sprite is 14 columns wide: a word from 100 to 121 puts it at 103 to 116.
    gScreenPageX = (gGnawWordXFrom + gGnawWordXTo) / 2 - 7;
    gScreenPageY = gScreenTextRect.top + (gGnawWordLine - gListTwoTop) * VEER_RANK_LINE_HIGH + 3;
    gVeerMarkFrame = 0;
    DWORD now = 0;
    BaseGetTick_Count(&now);
    // Restarting the tick gives the first frame its full time.
    gVeerMarkTick = now;
}

void VeerSpotMark_Paint(HDC dc) {
    static const int kDown[16] = {0, 15, 30, 45, 60, 45, 30, 15, 0, 15, 30, 45, 60, 45, 30, 15};
    if (gListTwoCount < 1 || gScreenPageX < 0) return;
    // The mask keeps the frame inside the table. Frames 0 to 8 use the left sprite column, 9 to 15
    // the right: frame 10 gives dx 15 and dy 30, so the source starts at 268, 32.
    int frame = gVeerMarkFrame & 15, dx = frame >= 9 ? 15 : 0, dy = kDown[frame];
    VeerSprite_Draw(dc, gScreenPageX, gScreenPageY, 253 + dx, 2 + dy, 266 + dx, 15 + dy);
}

void VeerSpotMark_Timer(HDC dc) {
    if (!gVeerStarted) {
        // While paused the marker returns to its first frame once; later ticks find 0 and draw
        // nothing.
        if (gVeerMarkFrame != 0) {
            gVeerMarkFrame = 0;
            VeerSpotMark_Paint(dc);
        }
        return;
    }
    DWORD now = 0;
    BaseGetTick_Count(&now);
    // The unsigned difference stays right even when the tick counter wraps past zero.
    if (gScreenPageX < 0 || now - gVeerMarkTick < PAINT_MARK_STEP) return;
    gVeerMarkFrame = (gVeerMarkFrame + 1) % 16;
    gVeerMarkTick = now;
    VeerSpotMark_Paint(dc);
}

void VeerSpotMark_Clear(HDC dc) {
    // The rectangle includes both ends, so adding 13 covers all 14 columns and rows of the sprite.
    if (gScreenPageX >= 0) QivCurrBack_Restore(dc, gScreenPageX, gScreenPageY, gScreenPageX + 13, gScreenPageY + 13);
    gScreenPageX = -1;
}

void VeerSpotCurrLine_Show(HDC dc) {
    // A marker that has a place means its line is in view, so there is nothing to scroll.
    if (gScreenPageX >= 0 || gListTwoCurr < 0) return;
    if (gGnawWordLine >= gListTwoTop && gGnawWordLine < gListTwoTop + gScreenPageRows) return;
    // The current word's line becomes the top one. This must come before the paint and the marker,
    // since both take their rows from gListTwoTop.
    gListTwoTop = gGnawWordLine;
    ListScrollTopTwo_Set();
    VeerSentSpot_Paint(dc);
    VeerSpotMark_Place();
    VeerSpotMark_Paint(dc);
    VeerSpellChin_Draw(dc);
}

// ---------------------------------------------------------------------------
// The current word

int VeerSpotCurr_Change(HDC dc, int index, int take) {
    // No current word (dropped after the sentence): nothing to move from.
    if (index < 0 || index >= gListThreeCount || gListTwoCurr < 0 || gListTwoCurr >= gListThreeCount) return 0;
    VeerWordPeek_Clear(dc);
    // Choosing the current word again closes the info line and counts as success, but the field
    // and marker stay untouched.
    if (index == gListTwoCurr) return 1;
    VeerSpellChin_Clear(dc);
    // Done while gScreenPageX still holds the old place; afterwards there would be nothing to
    // erase by.
    VeerSpotMark_Clear(dc);
    VeerSpotDawnTick_Clear();
    int previous = gListTwoCurr;
    // Set before the previous word is redrawn, or PaintRecord_Show would still treat that word as
    // the current one.
    gListTwoCurr = index;
    if (previous >= 0) VeerSpotPointWord_Show(dc, previous, 1);
    // Must precede VeerSpotMark_Place, which works from the loaded word's line and ends.
    VeerSpotGetOne_Word(index);
    if (!gVeerSentDone) {
        VeerSpotMark_Place();
        DrumEditSlot& slot = gDrumEditSlot[0];
        // The field follows only if it was open and the caller asked for it; a paused dictation
        // does not get one opened.
        if (take && slot.active && slot.fieldId == VEER_SPELL_FIELD) {
            char wrong[VEER_SPOT_XCC_LEN + 1];
            VeerSpotError_Read(index, wrong);
            DrumEdit_End(dc, 0, 1);
            // Drops what was typed for the word left behind, so it cannot pass for an answer to
            // the new one.
            slot.text[0] = 0;
            VeerSpellEdit_Start(dc, wrong);
        }
        VeerHint_Set(dc, VeerSpellLast_Is() ? "最后一个词" : "继续写听懂的词");
    }
    VeerSakePush_Valid(dc);
    // Everything that shows the current word follows it: the marker (or,
    // in a done sentence, the word in red), the meaning above it, the
    // counter and the difficulty, syllabus and exam panels.
    VeerCurrWordPanels_Paint(dc);
    return 1;
}

int VeerSpotCurr_Undo(HDC dc) {
    if (!gVeerSentDone || gListTwoCurr < 0) return 0;
    VeerSpellChin_Clear(dc);
    VeerWordPeek_Clear(dc);
    int previous = gListTwoCurr;
    // Dropped before the redraw, so the word returns from red to its plain colour.
    gListTwoCurr = -1;
    VeerSpotPointWord_Show(dc, previous, 1);
    VeerSpotGetOne_Word(-1);
    VeerCurrWordPanels_Paint(dc);
    VeerSakePush_Valid(dc);
    return 1;
}

int VeerSpotCurr_Show(HDC dc) {
    // Before that the current word is hidden behind the marker and has no text to show.
    if (!gVeerWordJudged && !gVeerSentDone) return 0;
    return VeerSpotPointWord_Show(dc, gListTwoCurr, 1);
}

// ---------------------------------------------------------------------------
// Picking

int VeerSpotPoint_Find(int x, int y, int* index, int* revealed) {
    *index = -1;
    *revealed = 0;
    VeerTable table;
    if (!VeerTemp_Open(VEER_SPOT_NAME, 0, VEER_SPOT_RECORD_LEN, &table)) return 0;
    char record[VEER_SPOT_RECORD_LEN + 1];
    for (DWORD i = 0; i < table.count && VeerTempRecord_Read(&table, i, record); i++) {
        PaintWord w;
        // Words scrolled out of view cannot be hit, but the search goes on with the next record.
        if (!PaintWord_Take(record, &w)) continue;
        int open = PaintRecord_Revealed(record);
        // A revealed word reacts over its whole width, a hidden one only around its box: with the
        // middle at 110, from 102 to 119.
        int hit = open ? x >= w.from && x <= w.to : x >= w.middle - 8 && x <= w.middle + 9;
        if (hit && y >= w.y + 1 && y <= w.y + 18) {
            *index = (int)i;
            *revealed = open;
            break;
        }
    }
    VeerTemp_Close(&table);
    return *index >= 0;
}

int VeerSpotPoint_Pick(int x, int y, int* index) {
    *index = -1;
    int found = -1, revealed = 0;
    // No word can be picked while a judged one waits for the learner to go on.
    if (gVeerWordJudged || !VeerSpotPoint_Find(x, y, &found, &revealed)) return 0;
    // During the dictation only hidden words can be picked; words already shown become pickable
    // once the sentence is done.
    if (revealed && !gVeerSentDone) return 0;
    *index = found;
    return 1;
}

int VeerSpotPick_Down(int x, int y) {
    int index = -1;
    // Cleared first, so a press beside the words leaves nothing for the release to act on.
    gListTwoDown = -1;
    if (!VeerSpotPoint_Pick(x, y, &index)) return 0;
    gListTwoDown = index;
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int VeerSpotPick_Up(HDC dc, int x, int y) {
    int index = -1, down = gListTwoDown, revealed = 0;
    gListTwoDown = -1;
    // The release must land on the word that was pressed; sliding to another one cancels the pick.
    if (down < 0 || !VeerSpotPoint_Pick(x, y, &index) || index != down) return 0;
    PlayBack_Voice("IDW_BUUP");
    // Looked up again because VeerSpotPoint_Pick does not hand back whether the word is revealed.
    VeerSpotPoint_Find(x, y, &index, &revealed);
    // A revealed word can be picked only in a done sentence: it is heard.
    if (VeerSpotCurr_Change(dc, index, 1) && revealed) VeerPlayCurrWord_Wave(dc);
    return 1;
}

// ---------------------------------------------------------------------------
// The translation lines

int VeerChinLine_Find(int x, int y) {
    // Listen-through shows other sentences than the one whose clip would play.
    int playable = gListTwoCount > 0 && gScreenSentCurr >= 0 && gScreenSentCurr < gListOneCount &&
                   !gScreenPush[VEER_PUSH_CHIN_MODE].On && gVeerSentDone && !gTapeOn && gGnawSentWave3From != 0 &&
                   gGnawSentWave3To != 0;
    // When the clip may not be played the loop does not run and -1 comes back. The rectangles are
    // those noted by the last VeerSentSpot_Paint.
    for (int i = 0; playable && i < gPageLifeCount; i++) {
        const InclusiveRect& r = gPageLifeRect[i];
        if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) return i;
    }
    return -1;
}

int VeerChinLine_Down(int x, int y) {
    gPageEastDown = VeerChinLine_Find(x, y);
    if (gPageEastDown < 0) return 0;
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int VeerChinLine_Up(HDC dc, int x, int y) {
    int down = gPageEastDown;
    gPageEastDown = -1;
    // Any translation line will do for the release, not just the one pressed, since they all play
    // the same clip.
    if (down < 0 || VeerChinLine_Find(x, y) < 0) return 0;
    PlayBack_Voice("IDW_BUUP");
    VeerPlaySentChin_Wave();
    VeerPushOne_Draw(dc, VEER_PUSH_READ);
    return 1;
}

int VeerYokeWord_Down(int x, int y) {
    int revealed = 0;
    // The search sets the index to -1 on a miss. Unlike a left press, this takes hidden and
    // revealed words alike in any state of the sentence.
    VeerSpotPoint_Find(x, y, &gVeerYokeDown, &revealed);
    return gVeerYokeDown >= 0;
}

int VeerYokeWord_Up(HWND wnd, HDC dc, int x, int y) {
    int index = -1, revealed = 0, down = gVeerYokeDown;
    gVeerYokeDown = -1;
    if (down < 0 || !VeerSpotPoint_Find(x, y, &index, &revealed) || index != down) return 0;
    char record[VEER_SPOT_RECORD_LEN + 1];
    PaintWord w;
    // The record is read again for the word's place, from which the window's position is worked
    // out.
    if (!VeerSpotRecord_Read(index, record) || !PaintWord_Take(record, &w)) return 0;
    if (!Yoke_Start(wnd, w.from - 15, w.y + 36, index)) return 0;
    // Noted only after the window has really started.
    VeerYokeOpen_Note(index);
    return 1;
}

// ---------------------------------------------------------------------------
// The word info line and the likeness gauge

void VeerWordPeek_Show(HDC dc) {
    const int x = gListTwoArea.left, y = gListTwoArea.top + 38;
    // Erased first, so a kind without a branch below leaves the line blank.
    QivCurrBack_Restore(dc, 263, 424, 710, 455);
    char text[128];
    if (gVeerInfoKind == 1) {
        snprintf(text, sizeof text, "%s", gGnawWordOrig);
        DupeArial33Text_Cut(text, PAINT_PEEK_WIDTH, dc);
        int end = x + DupeArial33Text_Out(dc, x, y, text, PAINT_PEEK_INK);
        // The translation gets what the word leaves over after a gap of 15: a word 200 wide leaves
        // 446 - 215 = 231.
        int room = x + PAINT_PEEK_WIDTH - (end + 15);
        if (room > 0) {
            snprintf(text, sizeof text, "%s", gGnawWordChin);
            DupeChin13Text_Cut(text, room, dc);
            DupeChin13Text_Out(dc, end + 15, 433, text, PAINT_PEEK_INK);
        }
    } else if (gVeerInfoKind == 2) {
        snprintf(text, sizeof text, "/%s/", gGnawWordPhonetic);
        DupePhone24Text_Cut(text, PAINT_PEEK_WIDTH, dc);
        DupePhone24Text_Out(dc, x, 428, text, PAINT_PEEK_INK);
    } else if (gVeerInfoKind == 4) {
        snprintf(text, sizeof text, "%s", gGnawWordChin);
        DupeChin13Text_Cut(text, PAINT_PEEK_WIDTH, dc);
        DupeChin13Text_Out(dc, x, 431, text, PAINT_PEEK_INK);
    }
}

void VeerWordPeek_Clear(HDC dc) {
    // Kind 0 means nothing is on show, so the frequent calls from other methods cost no redraw.
    if (gVeerInfoKind == 0) return;
    gVeerInfoKind = 0;
    QivCurrBack_Restore(dc, 263, 424, 710, 455);
}

int VeerLikeWord_Count(const char* word, const char* typed, int* percent) {
    *percent = 0;
    int length = (int)strlen(word), typedLength = (int)strlen(typed), same = 0;
    // An empty word returns here, before the division by its length.
    if (length == 0) return 0;
    int cased = gScreenPush[VEER_PUSH_CASE].On;
    // Letters are compared place by place, so one left out shifts the rest: "leter" for "letter"
    // matches 3 of 6 and gives 50. Extra letters at the end do not lower the result.
    for (int i = 0; i < length && i < typedLength; i++) {
        // tolower needs a value in the unsigned char range; a plain char above 127 could arrive
        // negative.
        unsigned char a = (unsigned char)word[i], b = (unsigned char)typed[i];
        same += cased ? a == b : tolower(a) == tolower(b);
    }
    *percent = same * 100 / length > 100 ? 100 : same * 100 / length;
    return 1;
}

void VeerLikeGauge_Paint(HDC dc) {
    char typed[VEER_SPELL_MOST + 1];
    int level = 0, percent = 0;
    if (gScreenPush[VEER_PUSH_RED].On && VeerSpellText_Take(typed)[0] != 0 && gGnawWordOrig[0] != 0 &&
        VeerLikeWord_Count(gGnawWordOrig, typed, &percent)) {
        // Rounds to the nearest ten: 64 gives level 6, 65 gives 7, and 100 gives 10, the highest.
        level = (percent + 5) / 10;
    }
    // Level 0 is drawn as well, which empties the gauge when it is off or nothing is typed. Each
    // level lies 15 rows lower in the sprite sheet: level 5 takes rows 77 to 90.
    VeerSprite_Draw(dc, 252, 351, 558, 2 + 15 * level, 570, 15 + 15 * level);
}
