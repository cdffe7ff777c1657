// Display lines of the dictation sentence.
#include "screens/dictation/veer_rank.h"

#include <cstdio>
#include <cstring>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "frame/qiv_frame.h"
#include "core/ui/base_draw.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "core/ui/text_util.h"
#include "core/word_split.h"
#include "library/gnaw_sent.h"
#include "screens/dictation/veer_shell.h"

// Cuts the current sentence and its translation into display lines, each measured in its own font,
// and keeps them as fixed-length records that are later read back by position. Creating the table
// comes first, then filling it; the row reader adds the scroll top to a row number, and one walk
// over the visible rows serves both translation and mark drawing. A line's kind reaches the
// drawing code only through its height, so the three line heights must stay different from each
// other.
#define RANK_ENGLISH_PIECE 140
#define RANK_CHIN_PIECE 100
#define RANK_MASK_FRAME RGB(217, 217, 217)
#define RANK_MASK_FILL RGB(231, 231, 231)
#define RANK_CHIN_INK RGB(48, 48, 48)

// The fields add up to 1 + 3 + 100 = 104 bytes; with the blank byte in front a record has its 105.
// So the kind is at record[1], the width at record[2] to record[4] and the text from record[5].
static const DataCharField kRankFields[] = {{"YH", 1}, {"HQ", 3}, {"WB", VEER_RANK_TEXT_LEN}};

int VeerSentRankCreate_File() {
    int ok = VeerTemp_Create(VEER_RANK_NAME, kRankFields, 3);
    return FuncFail_Flag(ok, "VeerSentRankCreate_File");
}

// Records are counted from 1 here but written from 0. The count is set to n even when n rewrites
// an older record: with three records, writing n = 2 leaves a table of two. A head of another
// length would shift the text away from offset 5, so it is refused.
int VeerSentRankFill_One(VeerTable* table, int n, const char* head, const char* text) {
    if (n < 1 || (DWORD)n > table->count + 1 || strlen(head) != 5) return FuncFail_Flag(0, "VeerSentRankFill_One");
    char record[VEER_RANK_RECORD_LEN + 1];
    snprintf(record, sizeof record, "%s%s", head, text);
    TextBlankTo_Len(record, VEER_RANK_RECORD_LEN);
    int ok = VeerTempRecord_Write(table, (DWORD)n - 1, record) && VeerTempCount_Save(table, (DWORD)n);
    return FuncFail_Flag(ok, "VeerSentRankFill_One");
}

// One line: its kind ('Y' or 'N'), its width in its font and its text.
static int RankLine_Put(VeerTable* table, int* n, char kind, const char* text, HDC dc) {
    int width = kind == 'Y' ? DupeFontText_Width(dc, text, VEER_RANK_ENGLISH_FONT) : DupeChin15Text_Width(dc, text);
    char head[8];
    // The remainder keeps the number within three digits and the head at its five characters: a
    // width of 87 gives " Y 87".
    snprintf(head, sizeof head, " %c%3d", kind, width % 1000);
    return VeerSentRankFill_One(table, ++*n, head, text);
}

// The English lines: while the rest is too wide, a piece cut at a blank.
static int RankEnglish_Fill(VeerTable* table, int* n, HDC dc) {
    const char* rest = gGnawSentText;
    while (DupeFontText_Width(dc, rest, VEER_RANK_ENGLISH_FONT) > VEER_RANK_WIDTH) {
        while (*rest == ' ') rest++;
        char piece[RANK_ENGLISH_PIECE + 1];
        snprintf(piece, sizeof piece, "%.*s", RANK_ENGLISH_PIECE, rest);
        TextLineWidth_Cut(piece, VEER_RANK_WIDTH, VEER_RANK_ENGLISH_FONT, dc);
        if (strlen(piece) > VEER_RANK_TEXT_LEN) {
            // Narrow letters: a line holds no more than its record does.
            piece[VEER_RANK_TEXT_LEN] = 0;
            TextLineWidth_Cut(piece, VEER_RANK_WIDTH, VEER_RANK_ENGLISH_FONT, dc);
        }
        if (!RankLine_Put(table, n, 'Y', piece, dc)) return 0;
        rest += strlen(piece);
    }
    // What is left goes in as the last line even when it is empty, so a successful fill holds at
    // least one English line.
    return RankLine_Put(table, n, 'Y', rest, dc);
}

// The translation lines: pieces cut from their end until they fit.
static int RankChin_Fill(VeerTable* table, int* n, HDC dc) {
    const char* rest = gGnawSentChin;
    while (DupeChin15Text_Width(dc, rest) > VEER_RANK_WIDTH) {
        char piece[RANK_CHIN_PIECE + 1];
        // A piece starts with at most 100 bytes, the size of the text field, so it needs no second
        // cut by length as an English piece does.
        snprintf(piece, sizeof piece, "%.*s", RANK_CHIN_PIECE, rest);
        DupeChin15Text_Cut(piece, VEER_RANK_WIDTH, dc);
        // An empty piece would leave rest where it is and the loop would not end, so the fill
        // fails instead.
        if (piece[0] == 0 || !RankLine_Put(table, n, 'N', piece, dc)) return 0;
        rest += strlen(piece);
    }
    return RankLine_Put(table, n, 'N', rest, dc);
}

int VeerSentRank_Ready(HDC dc) {
    VeerTable table;
    int ok = gScreenSentCurr >= 0 && gScreenSentCurr < gListOneCount &&
             VeerTemp_Open(VEER_RANK_NAME, 1, VEER_RANK_RECORD_LEN, &table);
    if (ok) {
        int n = 0;
        table.count = 0;  // records are written from 1 on; older ones fall outside the count
        // English must be written first: the line count stops at the first translation line, and
        // the last English line is known by the translation line after it.
        ok = RankEnglish_Fill(&table, &n, dc) && RankChin_Fill(&table, &n, dc);
        VeerTemp_Close(&table);
    }
    return FuncFail_Flag(ok, "VeerSentRank_Ready");
}

// Counts the records from the front and stops at the first translation line while the switch is
// off. With three English and two translation lines that gives 5 with the switch on and 3 with it
// off.
int VeerSentRankLine_Max(int* count) {
    *count = 0;
    VeerTable table;
    if (!VeerTemp_Open(VEER_RANK_NAME, 0, VEER_RANK_RECORD_LEN, &table)) return FuncFail_Flag(0, "VeerSentRankLine_Max");
    int all = gScreenPush[VEER_PUSH_CHIN].On, n = 0;
    char record[VEER_RANK_RECORD_LEN + 1];
    while ((DWORD)n < table.count && VeerTempRecord_Read(&table, (DWORD)n, record) && (all || record[1] == 'Y')) n++;
    VeerTemp_Close(&table);
    *count = n;
    return 1;
}

// A row counts from the scroll top: with gListTwoTop at 2, row 1 is record 3. A row past the shown
// lines returns 0 with width, height and text cleared, and that 0 is what ends the walk of the
// rows.
int VeerSentRank_Para(int row, int* width, int* height, char* text) {
    *width = *height = 0;
    text[0] = 0;
    int index = gListTwoTop + row;
    VeerTable table;
    if (row < 0 || row >= gListTwoCount || index >= gListTwoCount ||
        !VeerTemp_Open(VEER_RANK_NAME, 0, VEER_RANK_RECORD_LEN, &table)) {
        return FuncFail_Flag(0, "VeerSentRank_Para");
    }
    char record[VEER_RANK_RECORD_LEN + 1], next[VEER_RANK_RECORD_LEN + 1];
    int ok = VeerTempRecord_Read(&table, (DWORD)index, record);
    if (ok) {
        // The following record is read from the table whether or not the translation is shown, so
        // the last English line keeps its height of 32 when the switch hides the lines below it.
        int lastEnglish = record[1] == 'Y' && VeerTempRecord_Read(&table, (DWORD)index + 1, next) && next[1] == 'N';
        *width = VeerTempField_Number(record, 2, 3);
        *height = record[1] != 'Y' ? VEER_RANK_CHIN_HIGH : lastEnglish ? VEER_RANK_LAST_HIGH : VEER_RANK_LINE_HIGH;
        memcpy(text, record + 5, VEER_RANK_TEXT_LEN);
        text[VEER_RANK_TEXT_LEN] = 0;
        TextTailBlank_Cut(text);
    }
    VeerTemp_Close(&table);
    return FuncFail_Flag(ok, "VeerSentRank_Para");
}

// Whether the translation is shown: while listening through, for the
// sentences before the dictated one and for a done dictated one; else for a
// done sentence or in translation mode.
int VeerSentChin_Revealed() {
    if (gTapeOn) return gPageLifeDown < gScreenSentCurr || (gPageLifeDown == gScreenSentCurr && gVeerSentDone);
    return gVeerSentDone || gScreenPush[VEER_PUSH_CHIN_MODE].On;
}

void VeerSentChinOne_Draw(HDC dc, int y, int width, const char* text) {
    const InclusiveRect& area = gScreenTextRect;
    int shown = gScreenPush[VEER_PUSH_CHIN].On;
    if (VeerSentChin_Revealed()) {
        if (shown) DupeChin15Text_Out(dc, area.left, y, text, RANK_CHIN_INK);
    } else if (shown) {
        // The mask is as wide as the measured text, so it covers just the place the translation
        // will take once revealed.
        DrawFourPen_Bar(dc, area.left, y, area.left + width, y + 15, RANK_MASK_FRAME, RANK_MASK_FILL);
    } else {
        QivCurrBack_Restore(dc, area.left, y, area.left + width, y + 15);
    }
}

// One shown line at y, as a walk of the shown lines draws it.
typedef void (*VeerRankRow_Draw)(HDC dc, int y, int width, int height, const char* text);

// Walks the shown lines from the top of the area while they fit (a
// translation line 15 pixels, an English line 24) and draws each; the y
// below the last line walked.
static int VeerRankRows_Walk(HDC dc, VeerRankRow_Draw draw) {
    const InclusiveRect& area = gScreenTextRect;
    int y = area.top, width = 0, height = 0;
    char text[VEER_RANK_TEXT_LEN + 1];
    for (int row = 0; VeerSentRank_Para(row, &width, &height, text); row++) {
        if (y + (height == VEER_RANK_CHIN_HIGH ? 15 : 24) > area.bottom) break;
        draw(dc, y, width, height, text);
        y += height;
    }
    return y;
}

static void VeerRankChin_Draw(HDC dc, int y, int width, int height, const char* text) {
    if (height != VEER_RANK_CHIN_HIGH) return;
    const InclusiveRect& area = gScreenTextRect;
    int bottom = y + height - 1 < area.bottom ? y + height - 1 : area.bottom;
    // The whole width is cleared before drawing, since a mask or a longer text may still stand
    // there; the bottom is held inside the area.
    QivCurrBack_Restore(dc, area.left - 2, y - 2, area.right, bottom);
    VeerSentChinOne_Draw(dc, y, width, text);
}

void VeerSentChinAll_Draw(HDC dc) {
    if (gListTwoCount < 1) return;
    const InclusiveRect& area = gScreenTextRect;
    int y = VeerRankRows_Walk(dc, VeerRankChin_Draw);
    // Clears what lies below the last line walked, so translation lines just switched off
    // disappear too.
    if (y - 1 <= area.bottom) QivCurrBack_Restore(dc, area.left, y - 1, area.right, area.bottom);
}

void VeerSentMark_Draw(HDC dc, int y, const char* text) {
    char blanked[VEER_RANK_TEXT_LEN + 1], before[VEER_RANK_TEXT_LEN + 1];
    snprintf(blanked, sizeof blanked, "%s", text);
    // Blanking works on a copy, and a place where copy and text differ is a mark. This relies on
    // the blanked copy keeping every character at its index.
    WordSplitMark_Blank(blanked);
    for (int i = 0; text[i] != 0; i++) {
        if (blanked[i] == text[i]) continue;
        memcpy(before, text, (size_t)i);
        before[i] = 0;
        char mark[2] = {text[i], 0};
        // A mark's x is the area's left edge plus the width of the text before it, measured in the
        // same font as the stored line widths.
        int x = gScreenTextRect.left + DupeFontText_Width(dc, before, VEER_RANK_ENGLISH_FONT);
        QivCurrBack_Restore(dc, x, y - 2, x + DupeFontText_Width(dc, mark, VEER_RANK_ENGLISH_FONT), y + 21);
        DupeRoman24Text_Out(dc, x, y, mark, RGB(0, 0, 0));
    }
}

static void VeerRankMark_Draw(HDC dc, int y, int, int height, const char* text) {
    if (height != VEER_RANK_CHIN_HIGH) VeerSentMark_Draw(dc, y, text);
}

void VeerSentMarkAll_Draw(HDC dc) { VeerRankRows_Walk(dc, VeerRankMark_Draw); }
