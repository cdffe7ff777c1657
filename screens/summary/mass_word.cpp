// The word list of the word summary screen.
#include "screens/summary/mass_word.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "screens/maintenance/wave_window.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "frame/qiv_frame.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "library/gnaw_word.h"
#include "library/play_voice.h"
#include "platform/win.h"
#include "screens/dictation/veer_temp.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_rank.h"
#include "screens/summary/mass_seek.h"
#include "screens/summary/mass_shell.h"
#include "screens/summary/mass_tape.h"
#include "screens/summary/mass_temp.h"
#include "screens/summary/suck_auto.h"
#include "screens/summary/suck_reap.h"

// Paints the word list and its heading and turns clicks, keys, scrolling and the order buttons
// into a new current word. Rows are read from the table file as they are painted, so the screen
// follows whatever the file holds. The shared state is gListTwoTop (first visible item),
// gListTwoCurr (current item) and gListTwoDown (what was pressed, until the release). A changed
// current word goes through MassWordCurr_Change, which rebuilds the heading and the example page.
// Sorting rewrites the table in its new order, so item numbers then mean other words and the list
// starts again at item 0.
#define MASS_WORD_INK RGB(0, 0, 0)
#define MASS_WOOD_GREY RGB(176, 176, 176)
// Ties in with the heading's area: 351 + 430 = 781, the right edge that is restored before
// drawing.
#define MASS_WOOD_WIDTH 430
// The longest key, that of the place order: 6 + 4 + 30 bytes.
#define MASS_SORT_KEY_LEN 40

// Opens and closes the table for each record. A negative item is refused before the cast, which
// would make a huge index of it; the upper end is checked by the callers here through
// MassWordItem_Valid.
int MassWordRecord_Read(int item, char* record) {
    VeerTable table;
    record[0] = 0;
    if (item < 0 || !VeerTemp_Open(MASS_WORD_NAME, 0, MASS_WORD_RECORD_LEN, &table)) return 0;
    int ok = VeerTempRecord_Read(&table, (DWORD)item, record);
    VeerTemp_Close(&table);
    return ok;
}

// With an empty list even item 0 is not valid, so asking this of gListTwoTop also tells whether
// there is a list to show.
static int MassWordItem_Valid(int item) { return item >= 0 && item < gListTwoCount; }

// ---------------------------------------------------------------------------
// Rows

int MassWordOneLine_Show(HDC dc, int visible, int full) {
    // Rows stand 22 apart: row 0 has its text at 181 and row 12 at 445, whose background ends at
    // 463, the bottom edge MassWordList_Show clears.
    int item = gListTwoTop + visible, y = 181 + 22 * visible;
    if (visible < 0 || visible >= MASS_WORD_ROWS || !MassWordItem_Valid(gListTwoTop) || !MassWordItem_Valid(gListTwoCurr))
        return 0;
    char record[MASS_WORD_RECORD_LEN + 1];
    // A row past the end of the list is not read but still goes on to have its background
    // restored, which removes what stood there.
    int exists = MassWordItem_Valid(item) && MassWordRecord_Read(item, record);
    if (item == gListTwoCurr)
        MassSprite_Draw(dc, 100, y - 2, 70, 122, full ? 270 : 100, 142);
    else
        QivCurrBack_Restore(dc, 100, y - 2, full ? 300 : 130, y + 18);
    // A row past the end passes 1 here and counts as shown; an item of the list whose record could
    // not be read passes 0.
    if (!exists) return FuncFail_Flag(!MassWordItem_Valid(item), "MassWordOneLine_Show");
    char text[32];
    if (full) {
        MassField_Take(record, MASS_WORD_DC_AT, 30, text);
        // 138 + 162 = 300, the right edge of the row.
        DupeRoman17MText_Cut(text, 162, dc);
        DupeRoman17MText_Out(dc, 138, y, text, MASS_WORD_INK);
    }
    // While the wave window is open the row's push takes the column of the frequency.
    if (gWaveOpen) {
        MassSuckPush_Show(dc, MASS_PUSH_ROW + visible, 1);
    } else {
        MassField_Take(record, MASS_WORD_CP_AT, 4, text);
        // Right-aligned: the text ends at 130 whatever its width.
        DupeRoman17TText_Out(dc, 130 - DupeRoman17TText_Width(dc, text), y, text, MASS_WORD_INK);
    }
    return 1;
}

int MassWordList_Show(HDC dc, int full) {
    if (!MassWordItem_Valid(gListTwoTop)) {
        QivCurrBack_Restore(dc, 100, 179, 300, 463);
        if (full) QivCurrBack_Restore(dc, 105, 494, 149, 511);
        return 0;
    }
    int shown = 0;
    // Goes through all 13 rows even when the list is shorter, so that rows left from a longer one
    // are blanked.
    for (int r = 0; r < MASS_WORD_ROWS; r++) shown += MassWordOneLine_Show(dc, r, full);
    if (full) {
        // Restored first, since a shorter number would leave a digit of the longer one standing,
        // as when 100 becomes 99.
        QivCurrBack_Restore(dc, 105, 494, 149, 511);
        char text[16];
        snprintf(text, sizeof text, "%d", gListTwoTop + 1);
        DupeSystem16Text_Out(dc, 149 - DupeSystem16Text_Width(dc, text), 495, text, MASS_WORD_INK);
    }
    return shown;
}

void MassWordCount_Show(HDC dc) {
    // Comes before the test, so the count of a former list disappears when the list is empty.
    QivCurrBack_Restore(dc, 150, 494, 205, 511);
    if (!MassWordItem_Valid(gListTwoTop)) return;
    char text[16];
    snprintf(text, sizeof text, "(%d)", gListTwoCount);
    DupeRoman17TText_Out(dc, 151, 494, text, MASS_WORD_INK);
}

int MassWordBar_Scroll(HWND wnd, HWND bar, HDC dc, int code, int position) {
    // The null test keeps a message without a bar from matching gListTwoBar while that is null
    // too. 0 tells the caller that the bar is another one.
    if (bar == nullptr || bar != gListTwoBar) return 0;
    gListTwoTop = MassBarTop_Take(code, position, gListTwoTop, gListTwoCount, MASS_WORD_ROWS);
    // Paints only when the first row moved; a thumb dragged within the same position costs
    // nothing. The current word stays as it is, even when it scrolls out of view.
    if (gListTwoTop != GetScrollPos(gListTwoBar, SB_CTL)) {
        SetScrollPos(gListTwoBar, SB_CTL, gListTwoTop, TRUE);
        MassWordList_Show(dc, 1);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Picking

int MassWordLine_Find(int x, int y, int* visible) {
    *visible = -1;
    if (!MassWordItem_Valid(gListTwoTop) || !MassWordItem_Valid(gListTwoCurr)) return 0;
    // Stops at the first row past the list, so a click on an empty row finds nothing.
    for (int r = 0; r < MASS_WORD_ROWS && MassWordItem_Valid(gListTwoTop + r); r++) {
        // A row takes 20 of its 22 lines: row 2 runs from 223 to 243, and the next begins at 245.
        if (DrawPointIn_Rect(136, 179 + 22 * r, 292, 199 + 22 * r, x, y)) {
            *visible = r;
            return 1;
        }
    }
    return 0;
}

// Only notes the pressed row; the word is picked in MassWordLine_Up, when the button comes up over
// the same row.
int MassWordLine_Down(int x, int y) {
    int visible = -1;
    if (!MassWordLine_Find(x, y, &visible)) return 0;
    gListTwoDown = visible;
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

static void MassWordVoice_Play(HDC dc) {
    int played = 0;
    if (gScreenPush[MASS_PUSH_WORD_VOICE].On) MassWoodPlay_Wave(&played);
}

// Finishes a press begun by MassWordLine_Down. 0 means the press was not on the list: -1 is none,
// and 13 is the heading's, left for MassWood_Up.
int MassWordLine_Up(HDC dc, int x, int y) {
    int pressed = gListTwoDown, visible = -1;
    if (pressed < 0 || pressed >= MASS_WORD_ROWS) return 0;
    gListTwoDown = -1;
    PlayBack_Voice("IDW_BUUP");
    // A release elsewhere picks nothing, but returns 1 because the press belonged to the list.
    if (!MassWordLine_Find(x, y, &visible) || visible != pressed) return 1;
    int item = gListTwoTop + visible;
    if (item != gListTwoCurr) {
        // May lie outside the rows after scrolling: current 2 with top 20 gives -18, which
        // MassWordOneLine_Show refuses.
        int old = gListTwoCurr - gListTwoTop;
        // Set before the two rows are painted, since the painting takes the highlight from
        // gListTwoCurr.
        gListTwoCurr = item;
        MassWordOneLine_Show(dc, old, 1);
        MassWordOneLine_Show(dc, visible, 1);
        // During the tape mode -1 makes the heading current instead of the first example.
        MassWordCurr_Change(dc, gTapeOn ? -1 : 0);
    }
    // Also reached for the word that is already current, so clicking it again repeats its clip
    // without rebuilding the page.
    MassWordVoice_Play(dc);
    return 1;
}

// Keys are ignored while the tape runs, as the tape moves through the list itself.
int MassWordKey_Move(HDC dc, int key) {
    if (gTapeOn || !MassWordItem_Valid(gListTwoCurr)) return 0;
    int curr = gListTwoCurr, top = gListTwoTop;
    // Moves current and top through the pointers, which is why the old values are kept above for
    // comparison.
    if (!ListKey_Move(key, &gListTwoCurr, &gListTwoTop, gListTwoCount, MASS_WORD_ROWS)) return 0;
    // A new top shifts every row and needs the whole list painted; otherwise only the old and the
    // new current row change.
    if (top != gListTwoTop) {
        if (gListTwoTop > gListTwoCount - 1) gListTwoTop = gListTwoCount - 1;
        if (gListTwoTop < 0) gListTwoTop = 0;
        MassWordList_Show(dc, 1);
        ListScrollTopTwo_Set();
    } else if (curr != gListTwoCurr) {
        MassWordOneLine_Show(dc, curr - gListTwoTop, 1);
        MassWordOneLine_Show(dc, gListTwoCurr - gListTwoTop, 1);
    }
    if (curr != gListTwoCurr) {
        MassWordCurr_Change(dc, 0);
        MassWordVoice_Play(dc);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The current word and its heading

int MassWood_Ready(HDC dc) {
    // Reads the current word into the heading's text and sets the area in which a click hits it.
    // The text is emptied first, so a failed read leaves no heading.
    char record[MASS_WORD_RECORD_LEN + 1];
    gGnawWordText[0] = 0;
    int ok = MassWordItem_Valid(gListTwoCurr) && MassWordRecord_Read(gListTwoCurr, record);
    if (ok) MassField_Take(record, MASS_WORD_DC_AT, 30, gGnawWordText);
    gGnawWordXFrom = 351;
    gGnawWordLine = 190;
    // The hit area follows the text: a word 80 wide ends at 431.
    gGnawWordXTo = 351 + DupeSystem20Text_Width(dc, gGnawWordText);
    return FuncFail_Flag(ok, "MassWood_Ready");
}

// Rebuilds everything that hangs on the current word. Mode 0 starts on the first example, -1 on
// the heading; any other mode only resets the page state above the test and returns 0. The result
// is that of MassRank_Ready.
int MassWordCurr_Change(HDC dc, int mode) {
    gPageLineCount = 0;
    gListThreeTop = 0;
    gScreenSentCurr = 0;
    if (mode != 0 && mode != -1) return 0;
    gPageWestCurr = 1;
    int ok = MassRank_Ready(dc);
    MassWood_Ready(dc);
    MassSentCurr_Ready(dc);
    // Must stand before MassWood_Show, which draws the line under the heading only when this is
    // -1.
    if (mode == -1) gScreenSentCurr = -1;
    MassWood_Show(dc);
    ListScrollTopThree_Set();
    MassRankPage_Renew(dc);
    MassEarsPushSet_Valid(dc);
    return ok;
}

void MassWood_Show(HDC dc) {
    QivCurrBack_Restore(dc, 351, 190, 781, 208);
    if (gGnawWordText[0] != 0) {
        // Works on a copy because the cut shortens the text in place, while gGnawWordText has to
        // stay whole for the line and the hit test.
        char text[GNAW_WORD_TEXT_LEN + 1];
        snprintf(text, sizeof text, "%s", gGnawWordText);
        DupeSystem20Text_Cut(text, MASS_WOOD_WIDTH, dc);
        DupeSystem20Text_Out(dc, 351, 190, text, MASS_WORD_INK);
    }
    MassWoodLine_Show(dc);
}

// The grey line shows that the heading, not an example, is current. It is restored first, so a
// call also removes it once an example is current.
void MassWoodLine_Show(HDC dc) {
    QivCurrBack_Restore(dc, 351, 208, 781, 208);
    if (gGnawWordText[0] == 0 || gScreenSentCurr != -1) return;
    int w = DupeSystem20Text_Width(dc, gGnawWordText);
    BaseDrawLine_Pen(dc, 351, 208, 351 + (w < MASS_WOOD_WIDTH ? w : MASS_WOOD_WIDTH), 208, MASS_WOOD_GREY);
}

// The text is tested because the two edges may still be those of an earlier word: sorting empties
// the text without resetting them.
int MassWood_Find(int x, int y) {
    return gGnawWordText[0] != 0 && DrawPointIn_Rect(gGnawWordXFrom, 190, gGnawWordXTo, 208, x, y);
}

int MassWood_Down(int x, int y) {
    if (!MassWood_Find(x, y)) return 0;
    // 13 lies just past rows 0 to 12, so a press on the heading cannot end as a pick in the list,
    // nor the other way round.
    gListTwoDown = MASS_WOOD_ROW;
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int MassWood_Up(HDC dc, int x, int y) {
    if (gListTwoDown != MASS_WOOD_ROW) return 0;
    gListTwoDown = -1;
    if (!MassWood_Find(x, y)) return 1;
    PlayBack_Voice("IDW_BUUP");
    // When an example was current, its clip is stopped before the heading takes over. If the
    // heading is current already, only the word's clip is played again.
    if (gScreenSentCurr != -1) {
        MassWave_Stop(dc);
        gScreenSentCurr = -1;
        MassWoodLine_Show(dc);
        MassRankCurrLine_Show(dc);
        MassEarsPushSet_Valid(dc);
    }
    MassWordVoice_Play(dc);
    return 1;
}

// ---------------------------------------------------------------------------
// The four orders

static int gMassSortButton = MASS_PUSH_BY_WORD;

// Reverses the word so that words with the same ending sort together: "making" and "taking" become
// "gnikam" and "gnikat". The trailing blanks go first, or they would end up in front.
char* MassWordText_Turn(char* text) {
    TextTailBlank_Cut(text);
    size_t n = strlen(text);
    for (size_t i = 0; i < n / 2; i++) {
        char c = text[i];
        text[i] = text[n - 1 - i];
        text[n - 1 - i] = c;
    }
    return TextBlankTo_Len(text, 30);
}

// The sort key of a word record by the order.
static void MassWordSort_Key(const char* record, int button, char* key) {
    // Blanks fill what an order leaves unused, so the bytes behind a short key are the same for
    // all words.
    memset(key, ' ', MASS_SORT_KEY_LEN);
    char text[32];
    switch (button) {
        case MASS_PUSH_BY_END:
            snprintf(text, sizeof text, "%.30s", record + MASS_WORD_DC_AT);
            memcpy(key, MassWordText_Turn(text), 30);
            break;
        // Six bytes from the ZP field on lead, then JX, then the word itself, which decides
        // between words at the same place.
        case MASS_PUSH_BY_PLACE:
            memcpy(key, record + MASS_WORD_ZP_AT, 6);
            memcpy(key + 6, record + MASS_WORD_JX_AT, 4);
            memcpy(key + 10, record + MASS_WORD_DC_AT, 30);
            break;
        case MASS_PUSH_BY_FREQ: memcpy(key, record + MASS_WORD_CP_AT, 4); break;
        default: memcpy(key, record + MASS_WORD_DC_AT, 30); break;
    }
}

// Negative when key goes before the entry. The order comes from gMassSortButton, as the comparison
// has no parameter for it.
int MassWordSort_Compare(const std::string& keys, int entry, const void* key) {
    const char* k = (const char*)key;
    const char* r = keys.data() + (size_t)entry * MASS_SORT_KEY_LEN;
    switch (gMassSortButton) {
        case MASS_PUSH_BY_PLACE: return memcmp(k, r, MASS_SORT_KEY_LEN);
        // The operands are swapped so that frequent words come first: key 12 against entry 5 gives
        // 5 - 12 = -7.
        case MASS_PUSH_BY_FREQ: return (int)MassField_Number(r, 0, 4) - (int)MassField_Number(k, 0, 4);
        // The word and ending orders both land here and ignore case; the reversal is already in
        // the key.
        default: return strncasecmp(k, r, 30);
    }
}

int MassWordSortMake_Index(HDC dc, int button, std::string* sorted) {
    std::string words, keys;
    sorted->clear();
    int ok = MassTemp_Load(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, &words);
    size_t n = words.size() / MASS_WORD_RECORD_LEN;
    // Keys and words run in parallel: entry i of one belongs to record i of the other, so the
    // index can be applied to the records below.
    keys.resize(n * MASS_SORT_KEY_LEN);
    for (size_t i = 0; i < n; i++)
        MassWordSort_Key(words.data() + i * MASS_WORD_RECORD_LEN, button, keys.data() + i * MASS_SORT_KEY_LEN);
    // Set before the index is made, because MassWordSort_Compare reads it on each comparison.
    gMassSortButton = button;
    std::vector<int> index;
    ok = ok && MassPileMake_Index(dc, keys, MASS_SORT_KEY_LEN, MassWordSort_Compare, &index);
    for (int i : index) sorted->append(words.data() + (size_t)i * MASS_WORD_RECORD_LEN, MASS_WORD_RECORD_LEN);
    return FuncFail_Flag(ok, "MassWordSortMake_Index");
}

int MassWordSortPush_Echo(HWND wnd, HDC dc) {
    int button = -1, on = 0;
    for (int i = MASS_PUSH_BY_WORD; i <= MASS_PUSH_BY_FREQ; i++)
        if (gScreenPush[i].On) {
            button = i;
            on++;
        }
    char path[MAX_PATH];
    // Goes on only with exactly one order button on and a table to sort; otherwise nothing on the
    // screen has been touched yet.
    if (on != 1 || !VeerTemp_Path(MASS_WORD_NAME, path) || !BaseFile_Exist(path)) return 0;
    MassWave_Stop(dc);
    // Heading and example page are emptied before the sort, so they do not show a word whose item
    // number is about to change.
    gGnawWordText[0] = 0;
    MassWood_Show(dc);
    gPageLineCount = gListThreeCount = 0;
    MassRankPage_Renew(dc);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    std::string sorted;
    // Each step needs the one before: the table is overwritten only after a complete sort, and the
    // records still fit because their number is unchanged.
    int ok = MassWordSortMake_Index(dc, button, &sorted) &&
             MassTemp_Rewrite(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, 0, sorted) && MassWordNumber_End();
    MassCursor_Renew(wnd);
    // Done after a failure as well, so the list shows the table as it stands.
    gListTwoTop = 0;
    SetScrollPos(gListTwoBar, SB_CTL, 0, TRUE);
    gListTwoCurr = 0;
    MassWordList_Show(dc, 1);
    MassWordCurr_Change(dc, 0);
    return ok;
}

// ---------------------------------------------------------------------------
// The numbered word list

int MassWordTempFileTo_Text(int mode) {
    // The list is written only while the word order is on.
    char path[MAX_PATH];
    if (!gScreenPush[MASS_PUSH_BY_WORD].On || !VeerTemp_Path(MASS_WORD_NAME, path) || !BaseFile_Exist(path)) return 0;
    // Comes before the load because it rewrites the KY marks in the table that mode 1 picks by.
    SuckAutoSeek_Fill();
    std::string words, text;
    int ok = MassTemp_Load(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, &words);
    long number = 0;
    for (size_t i = 0; ok && i * MASS_WORD_RECORD_LEN < words.size(); i++) {
        const char* r = words.data() + i * MASS_WORD_RECORD_LEN;
        // Mode 1 keeps only words marked 'N', those without a stored clip; other modes take every
        // word.
        if (mode == 1 && r[MASS_WORD_KY_AT] != 'N') continue;
        char word[32], line[48];
        // The number is raised only for words that are written, so a selection is numbered without
        // gaps. A line needs 40 characters at five digits.
        snprintf(line, sizeof line, "%5ld.  %s\r\n", ++number, MassField_Take(r, MASS_WORD_DC_AT, 30, word));
        text += line;
    }
    ok = ok && MassText_Save(MASS_WORD_TEXT_NAME, text);
    // An empty selection still leaves an empty file, but without the sound.
    if (ok && number > 0) PlayBack_Voice("VubCard.wav");
    return FuncFail_Flag(ok, "MassWordTempFileTo_Text");
}
