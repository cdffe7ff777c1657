// The current example, page keys, edit boxes and word search of the word
// summary screen.
#include "screens/summary/mass_seek.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "library/gnaw_sent.h"
#include "library/play_voice.h"
#include "platform/win.h"
#include "screens/dictation/veer_temp.h"
#include "screens/summary/mass_gnaw.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_rank.h"
#include "screens/summary/mass_shell.h"
#include "screens/summary/mass_tape.h"
#include "screens/summary/mass_temp.h"
#include "screens/summary/mass_word.h"

// Tracks which example on the page is current and lets clicks, arrow keys and page keys change it,
// and also runs the three small edit boxes and the word search. The shared state is
// gScreenSentCurr (the example), gPageWestCurr (1 for its English, 0 for its translation) and
// gListThreeTop (the first line shown). Helpers read the line table afresh from "MassList.tmp" and
// turn example numbers into line ranges, from which the key logic works out a new example and top
// line. After a change the marks are redrawn, then MassSentCurr_Ready fills the library and
// sentence number, which MassEarsPushSet_Valid needs before a clip may be played.
#define MASS_SEEK_GREY RGB(176, 176, 176)

// The index is the box number used throughout: 0 and 1 are the start and end of the range, 2 is
// the search box. Mass_On_LButtonDown pairs the same numbers with the field ids.
static const InclusiveRect kMassEditBox[3] = {{642, 147, 675, 163}, {696, 147, 729, 163}, {140, 149, 298, 165}};

// A tail shorter than one record is not counted: 400 bytes at 166 per record give 2 lines.
static int MassLines_Count(const std::string& lines) { return (int)(lines.size() / MASS_LIST_RECORD_LEN); }
static const char* MassLines_At(const std::string& lines, int l) {
    return lines.data() + (size_t)l * MASS_LIST_RECORD_LEN;
}

// The area of example s over the lines.
static int MassSeekArea_Take(const std::string& lines, int s, int* first, int* last) {
    *first = *last = -1;
    // An example of a closed entry passes this test but finds no lines below, so the result is 0
    // for it as well, with both ends left at -1.
    if (s < 0 || s >= gPageLineCount) return 0;
    for (int l = 0; l < MassLines_Count(lines); l++) {
        const char* r = MassLines_At(lines, l);
        // Lines of kind 'M' are not counted as part of an example, so an area begins at the first
        // line of another kind.
        if (r[MASS_LIST_NX_AT] == 'M') continue;
        int jh = (int)MassField_Number(r, MASS_LIST_JH_AT, 2);
        // Stopping here relies on the lines standing in rising order of example number; with
        // unsorted lines an area would be cut short.
        if (jh > s) break;
        if (jh < s) continue;
        if (*first < 0) *first = l;
        *last = l;
    }
    return *first >= 0;
}

int MassRankSent_Area(int s, int* first, int* last) {
    std::string lines;
    *first = *last = -1;
    // The table is loaded again on each call, so loops over several examples use MassSeekArea_Take
    // on lines loaded once.
    return MassRankList_Load(&lines) && MassSeekArea_Take(lines, s, first, last);
}

// ---------------------------------------------------------------------------
// Marks, view and the info line

void MassRankCurrLine_Show(HDC dc) {
    std::string lines;
    if (!MassRankList_Load(&lines)) return;
    int count = MassLines_Count(lines);
    for (int r = 0; r < MASS_PAGE_ROWS && gListThreeTop + r < count; r++) {
        const char* rec = MassLines_At(lines, gListThreeTop + r);
        char kind = rec[MASS_LIST_NX_AT];
        // Other line kinds carry no underline, so their rows are neither drawn on nor wiped.
        if (kind != 'E' && kind != 'C') continue;
        int y = MassRankLine_Y(lines, gListThreeTop + r, gListThreeTop) + (kind == 'E' ? 18 : 16);
        int hk = (int)MassField_Number(rec, MASS_LIST_HK_AT, 3);
        // Both the example and the language must match: with example 3 current in English, the 'E'
        // lines of 3 are underlined and its 'C' lines are wiped.
        int current = (int)MassField_Number(rec, MASS_LIST_JH_AT, 2) == gScreenSentCurr &&
                      (kind == 'E') == (gPageWestCurr == 1);
        // The line is as long as the record's own width field, while wiping covers the full page
        // width, so an old mark goes whatever its length was.
        if (current)
            BaseDrawLine_Pen(dc, MASS_PAGE_X, y, MASS_PAGE_X + hk, y, MASS_SEEK_GREY);
        else
            QivCurrBack_Restore(dc, MASS_PAGE_X, y, MASS_PAGE_X + MASS_PAGE_WIDTH, y);
    }
}

void MassRankCurr_Reveal(HDC dc) {
    int first = -1, last = -1;
    if (gScreenSentCurr < 0 || gScreenSentCurr >= gPageLineCount || !MassRankSent_Area(gScreenSentCurr, &first, &last))
        return;
    // Nothing scrolls when the whole example is already in view; redrawing the marks is then
    // enough.
    if (first >= gListThreeTop && last < gListThreeTop + MASS_PAGE_ROWS) {
        MassRankCurrLine_Show(dc);
        return;
    }
    // The top is held within the list: with 30 lines it is at most 29. An empty list gives -1
    // here, which the next step lifts to 0.
    gListThreeTop = first > gListThreeCount - 1 ? gListThreeCount - 1 : first;
    if (gListThreeTop < 0) gListThreeTop = 0;
    ListScrollTopThree_Set();
    MassRankPage_Renew(dc);
}

int MassSentCurr_Ready(HDC dc) {
    // Cleared before the search, so a failure leaves no library or sentence number of the previous
    // example behind to be played.
    gScreenGnawFile[0] = 0;
    gGnawSentNumber = -1;
    std::string lines;
    int ok = gListThreeCount > 0 && gScreenSentCurr >= 0 && gScreenSentCurr < gPageLineCount && MassRankList_Load(&lines);
    int found = 0;
    for (int l = 0; ok && !found && l < MassLines_Count(lines); l++) {
        const char* r = MassLines_At(lines, l);
        // The first line found for the example is enough, as the search ends once the library name
        // and sentence number are taken from it.
        if ((int)MassField_Number(r, MASS_LIST_JH_AT, 2) != gScreenSentCurr) continue;
        MassField_Take(r, MASS_LIST_JK_AT, 12, gScreenGnawFile);
        gGnawSentNumber = (int)MassField_Number(r, MASS_LIST_JX_AT, 4);
        found = 1;
    }
    if (found) MassRankSentInfo_Show(dc);
    return FuncFail_Flag(found, "MassSentCurr_Ready");
}

// ---------------------------------------------------------------------------
// Clicks on the page

int MassRankLife_Find(int x, int y, int* index) {
    *index = -1;
    // Where rectangles overlap, the one with the lowest index wins.
    for (int k = 0; k < gPageLifeCount; k++) {
        const InclusiveRect& r = gPageLifeRect[k];
        if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) {
            *index = k;
            return 1;
        }
    }
    return 0;
}

int MassRankLifeTake_Sent(int index, int* example, int* kind) {
    *example = -1;
    *kind = -1;
    std::string lines;
    int l = MassRankLife_Line(index);
    // The rectangles were made for an earlier state of the table, so the line is checked against
    // the number of lines loaded now.
    if (l < 0 || !MassRankList_Load(&lines) || l >= MassLines_Count(lines)) return 0;
    const char* r = MassLines_At(lines, l);
    *example = (int)MassField_Number(r, MASS_LIST_JH_AT, 2);
    *kind = r[MASS_LIST_NX_AT] == 'E' ? 1 : 0;
    return 1;
}

int MassRankLife_Down(HDC dc, int x, int y) {
    int index = -1;
    // The rectangle is remembered for MassRankLife_Up, which does nothing unless a press was
    // recorded here.
    gPageLifeDown = MassRankLife_Find(x, y, &index) ? index : -1;
    if (gPageLifeDown >= 0) PlayBack_Voice("IDW_BUDN");
    return gPageLifeDown >= 0;
}

// Plays the current part when its switch is on.
static void MassSeekPart_Play(HDC dc) {
    int played = 0, west = gPageWestCurr;
    // English and translation have separate switches; with the switch of the current part off, the
    // click or key still selects but stays silent.
    if (west ? gScreenPush[MASS_PUSH_SENT_VOICE].On : gScreenPush[MASS_PUSH_CHIN_VOICE].On)
        MassPlaySent_Wave(west, &played);
    // The play button's look depends on whether a clip runs, so it is redrawn once one has
    // started.
    if (played) MassPushOne_Show(dc, MASS_PUSH_EARS);
}

int MassRankLife_Up(HDC dc, int x, int y) {
    int pressed = gPageLifeDown, index = -1;
    // Forgotten before the checks, so a release that fails them cannot leave a press behind for
    // the next one.
    gPageLifeDown = -1;
    if (pressed < 0) return 0;
    int e1 = -1, k1 = -1, e2 = -1, k2 = -1;
    // Press and release need not hit the same rectangle, just the same example and language:
    // pressing one wrapped line of a sentence and releasing on another still counts. A current
    // example of -2 refuses the click, while -1, the word itself, is accepted. The result is 1
    // even when refused, because the release belonged to this page.
    if (gScreenSentCurr < -1 || gScreenSentCurr >= gPageLineCount || !MassRankLifeTake_Sent(pressed, &e1, &k1) ||
        !MassRankLife_Find(x, y, &index) || !MassRankLifeTake_Sent(index, &e2, &k2) || e1 != e2 || k1 != k2)
        return 1;
    PlayBack_Voice("IDW_BUUP");
    if (e1 != gScreenSentCurr) {
        // Noted before gScreenSentCurr changes, because leaving the word also calls for redrawing
        // the word's own line.
        int fromWord = gScreenSentCurr == -1;
        gScreenSentCurr = e1;
        gPageWestCurr = k1;
        if (fromWord) MassWoodLine_Show(dc);
        MassRankCurrLine_Show(dc);
        MassSentCurr_Ready(dc);
    } else if (k1 != gPageWestCurr) {
        // Within the same example the library and sentence number stay valid, so changing the
        // language needs no new lookup.
        gPageWestCurr = k1;
        MassRankCurrLine_Show(dc);
    }
    MassEarsPushSet_Valid(dc);
    // Any running clip is stopped first, so clicking the part that is already current plays it
    // again from the start.
    MassWave_Stop(dc);
    MassSeekPart_Play(dc);
    return 1;
}

int MassRankCursor_Test(int x, int y) {
    int index = -1;
    return MassRankLife_Find(x, y, &index);
}

int MassRankMouse_Down(HDC dc, int x, int y) { return MassRankLife_Down(dc, x, y); }

int MassRankMouse_Up(HDC dc, int x, int y) { return MassRankLife_Up(dc, x, y); }

// ---------------------------------------------------------------------------
// The arrow and page keys. Examples of a closed entry have no lines: the
// keys pass over them.

// The example with lines before (step -1) or after (step 1) s; -1 when none.
static int MassSeekOpen_Next(const std::string& lines, int s, int step) {
    int first = 0, last = 0;
    // Each example's area is looked up in turn, and those without lines are stepped over until one
    // is found or the numbers run out.
    for (int t = s + step; t >= 0 && t < gPageLineCount; t += step)
        if (MassSeekArea_Take(lines, t, &first, &last)) return t;
    return -1;
}

// Finds the earliest example start from which the last line of s still fits on the page, so that s
// ends up as low as possible.
static int MassSeekEnd_Top(const std::string& lines, int s, int rows) {
    int last = 0, top = 0;
    if (!MassSeekArea_Take(lines, s, &top, &last)) return 0;
    for (int t = MassSeekOpen_Next(lines, s, -1); t >= 0; t = MassSeekOpen_Next(lines, t, -1)) {
        int f = 0, l = 0;
        MassSeekArea_Take(lines, t, &f, &l);
        if (last >= f + rows) break;
        top = f;
    }
    return top;
}

int MassRankPageEnd_Top(int s, int* top) {
    std::string lines;
    *top = 0;
    int first = 0, last = 0;
    if (!MassRankList_Load(&lines) || !MassSeekArea_Take(lines, s, &first, &last)) return 0;
    *top = MassSeekEnd_Top(lines, s, MASS_PAGE_ROWS);
    return 1;
}

// The examples of the page whose first line is top; a first example longer
// than the page counts alone.
static int MassSeekPage_Take(const std::string& lines, int top, int rows, int* first, int* last) {
    *first = *last = -1;
    for (int s = 0; s < gPageLineCount; s++) {
        int f = 0, l = 0;
        // An example that began above the top is cut off and does not count as being on the page.
        if (!MassSeekArea_Take(lines, s, &f, &l) || f < top) continue;
        if (l >= top + rows) {
            if (*first < 0) *first = *last = s;
            break;
        }
        if (*first < 0) *first = s;
        *last = s;
    }
    return *first >= 0;
}

int MassRankPageSent_Take(int top, int* first, int* last) {
    std::string lines;
    *first = *last = -1;
    return MassRankList_Load(&lines) && MassSeekPage_Take(lines, top, MASS_PAGE_ROWS, first, last);
}

// Works on copies and writes the new example and top back at the end, so a result of 0 leaves the
// caller's values as they were.
static int MassSeekMove_Take(const std::string& lines, int key, int* current, int* top, int rows) {
    int c = *current, t = *top, f = 0, l = 0, nf = 0, nl = 0, pf = -1, pl = -1;
    if (!MassSeekArea_Take(lines, c, &f, &l)) return 0;
    int prev = MassSeekOpen_Next(lines, c, -1), next = MassSeekOpen_Next(lines, c, 1);
    // True when the current example is entirely in view; the user may have scrolled it partly or
    // fully away, and the keys then bring a neighbour back into view.
    int whole = f >= t && l < t + rows;
    switch (key) {
        case VK_PRIOR:
            if (prev < 0 && f <= 1) return 0;
            // The page turns back when the current example is already at its top or not wholly
            // visible, with the previous example placed at the bottom. Otherwise the page stays
            // and just the mark jumps to its first example.
            if (prev >= 0 && (!whole || f == t)) t = MassSeekEnd_Top(lines, prev, rows);
            if (!MassSeekPage_Take(lines, t, rows, &pf, &pl)) return 0;
            c = pf;
            break;
        case VK_NEXT:
            if (next < 0 && f == t) return 0;
            // The first press moves to the last example on the page, and the next one turns it.
            // With 12 rows, top 0 and examples on 1-3, 4-7, 8-11 and 12-14, Page Down from the
            // first goes to 8-11, then the top becomes 12.
            if (whole && MassSeekPage_Take(lines, t, rows, &pf, &pl) && c == pl) {
                if (next < 0) t = f;
                else if (MassSeekArea_Take(lines, next, &nf, &nl)) t = nf;
            } else if (!whole && next >= 0 && MassSeekArea_Take(lines, next, &nf, &nl)) {
                t = nf;
            }
            if (!MassSeekPage_Take(lines, t, rows, &pf, &pl)) return 0;
            c = pl;
            break;
        case VK_UP:
            if (prev < 0 && (f == 0 || t == 0)) return 0;
            if (!whole) {
                if (prev >= 0) c = prev;
                MassSeekArea_Take(lines, c, &nf, &nl);
                // When the current example starts at or below the top, the new one is fitted
                // towards the bottom of the page; when it starts above, the new one begins at the
                // top.
                t = f >= t ? MassSeekEnd_Top(lines, c, rows) : nf;
            } else if (prev >= 0) {
                c = prev;
                MassSeekArea_Take(lines, c, &nf, &nl);
                // The page moves up just far enough to show the first line of the previous
                // example.
                if (nf < t) t = nf;
            } else {
                t = f;
            }
            break;
        case VK_DOWN:
            if (next < 0 && f == t) return 0;
            if (!whole) {
                if (next >= 0) c = next;
                MassSeekArea_Take(lines, c, &nf, &nl);
                // The same choice as for the up key: an example starting at or below the top gets
                // its successor fitted at the bottom, otherwise the successor's first line becomes
                // the top.
                t = f >= t ? MassSeekEnd_Top(lines, c, rows) : nf;
            } else if (next >= 0) {
                c = next;
                MassSeekArea_Take(lines, c, &nf, &nl);
                if (nl >= t + rows) t = nf;
            } else {
                t = f;
            }
            break;
        default: return 0;
    }
    if (t == 1) t = 0;
    *current = c;
    *top = t;
    return 1;
}

int MassRankCurrTop_Move(int key, int* current, int* top, int count, int rows) {
    std::string lines;
    if (*current < 0 || *current >= count || !MassRankList_Load(&lines)) return 0;
    return MassSeekMove_Take(lines, key, current, top, rows);
}

int MassRankArrow_Move(HDC dc, int key) {
    int c = gScreenSentCurr, t = gListThreeTop;
    if (c < 0 || c >= gPageLineCount || !MassRankCurrTop_Move(key, &c, &t, gPageLineCount, MASS_PAGE_ROWS)) return 0;
    int changed = c != gScreenSentCurr;
    gScreenSentCurr = c;
    // Moving by key selects the English part, even if a translation was current before.
    gPageWestCurr = 1;
    // A new top needs the whole page redrawn and the scroll bar moved; with the same top, changing
    // the underlines is enough.
    if (t != gListThreeTop) {
        gListThreeTop = t;
        MassRankPage_Renew(dc);
        SetScrollPos(gListThreeBar, SB_CTL, t, TRUE);
    } else if (changed) {
        MassRankCurrLine_Show(dc);
    }
    // A key that merely scrolls within the same example leaves a running clip alone.
    if (changed) {
        MassSentCurr_Ready(dc);
        MassEarsPushSet_Valid(dc);
        MassWave_Stop(dc);
        MassSeekPart_Play(dc);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The edit boxes and the search

int MassEditBox_Find(int x, int y, int* box) {
    *box = -1;
    for (int k = 0; k < 3; k++) {
        const InclusiveRect& r = kMassEditBox[k];
        if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) {
            *box = k;
            return 1;
        }
    }
    return 0;
}

int MassEditBox_Down(int x, int y) {
    int box = -1;
    // -1 when the press hit no box, which makes the later release fall through to the other
    // handlers.
    gMassEditDown = MassEditBox_Find(x, y, &box) ? box : -1;
    return gMassEditDown >= 0;
}

int MassEditBox_Up(HDC dc, int x, int y) {
    int pressed = gMassEditDown, box = -1;
    gMassEditDown = -1;
    if (pressed < 0) return 0;
    // Editing starts when press and release hit the same box; a release elsewhere is still used
    // up.
    if (MassEditBox_Find(x, y, &box) && box == pressed) {
        if (box == 2)
            MassSeekEdit_Start(dc);
        else
            MassRangeEdit_Start(dc, box);
    }
    return 1;
}

void MassEdit_Cancel(HDC dc) {
    DrumEditSlot& s = gDrumEditSlot[0];
    if (!s.active) return;
    // Field and rectangle are copied first, so the redraw does not depend on what DrumEdit_End
    // leaves in the slot.
    int field = s.fieldId;
    InclusiveRect rect = s.rect;
    DrumEdit_End(dc, 0, 0);
    QivCurrBack_Restore(dc, rect.left - 1, rect.top, rect.right, rect.bottom);
    // The typed text is dropped and the stored value is painted again over the restored
    // background.
    if (field == MASS_RANGE_START_FIELD || field == MASS_RANGE_END_FIELD) MassGnawRange_Show(dc);
    if (field == MASS_SEEK_FIELD) MassSeekText_Show(dc);
}

int MassSeekEdit_Start(HDC dc) {
    // The three boxes share edit slot 0, so an open field has to be closed before another starts.
    MassEdit_Cancel(dc);
    char text[DRUM_TEXT_SIZE];
    // Trimming is done on a copy, leaving the stored search text as it is.
    snprintf(text, sizeof text, "%s", gMassSeekText);
    TextHeadBlank_Cut(TextTailBlank_Cut(text));
    return DrumEditField_Start(dc, MASS_SEEK_FIELD, 140, 149, MASS_SEEK_LEN, 158, 0, RGB(247, 247, 247), "System16",
                               text, 1);
}

void MassSeekText_Show(HDC dc) {
    QivCurrBack_Restore(dc, 139, 148, 298, 165);
    DupeSystem16Text_Out(dc, 140, 149, gMassSeekText, RGB(0, 0, 0));
}

int MassSeekEdit_Enter(HDC dc) {
    char text[DRUM_TEXT_SIZE];
    // Read out before MassEdit_Cancel ends the field that holds it.
    snprintf(text, sizeof text, "%s", gDrumEditSlot[0].text);
    TextHeadBlank_Cut(TextTailBlank_Cut(text));
    snprintf(gMassSeekText, sizeof gMassSeekText, "%.30s", text);
    MassEdit_Cancel(dc);
    MassSeekText_Show(dc);
    size_t n = strlen(text);
    std::string words;
    // An empty or too long entry and a missing word table end quietly; the message below is for a
    // search that really ran.
    if (n < 1 || n > MASS_SEEK_LEN || !MassTemp_Load(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, &words)) return 0;
    for (size_t i = 0; i * MASS_WORD_RECORD_LEN < words.size(); i++) {
        // Compares just the typed length and ignores case, so "app" stops at the first word in
        // table order that begins with it, such as "Apple".
        if (strncasecmp(words.data() + i * MASS_WORD_RECORD_LEN + MASS_WORD_DC_AT, text, n) != 0) continue;
        return MassWordCurr_Move(dc, (int)i, -1);
    }
    BaseMessage_Show("[提示]未查到输入的单词", "汇总出的单词中没这个词。");
    return 0;
}
