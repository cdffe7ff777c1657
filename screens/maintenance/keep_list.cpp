// The sentence page of the maintenance screen.
#include "screens/maintenance/keep_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "screens/maintenance/wave_window.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "core/ui/text_util.h"
#include "core/trace.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/play_voice.h"
#include "library/wave_file.h"
#include "platform/win_ctrl.h"
#include "records/loon_config.h"
#include "screens/dictation/veer_temp.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_para.h"
#include "screens/maintenance/keep_play.h"
#include "screens/maintenance/keep_shell.h"

#define KEEP_LIST_INK RGB(0, 0, 0)
#define KEEP_LIST_CHIN_INK RGB(51, 51, 51)
#define KEEP_LIST_UNDERLINE RGB(176, 176, 176)
// The most bytes one display line takes before it is cut to the page width. The "%.110s" formats
// repeat the number, and it must not pass KEEP_LIST_ZW_LEN, or text would be skipped as laid out
// but never stored.
#define KEEP_LIST_CUT 110

// The sentence of each clickable line, in the order of gPageLifeRect.
static int gKeepLifeSent[PAGE_LIFE_MOST];

// The widths add up to 146, which with one leading byte makes KEEP_LIST_RECORD_LEN 147. The
// KEEP_LIST_..._AT offsets follow from this order (1 + 110 = 111, 111 + 4 = 115), so a changed
// width moves each offset after it.
static const DataCharField kKeepListField[] = {
    {"ZW", 110}, {"JS", 4},  {"SW", 1},  {"YH", 1},  {"YY", 3},  {"HQ", 3},
    {"ZYQ", 4},  {"ZYZ", 4}, {"FYQ", 4}, {"FYZ", 4}, {"YYQ", 4}, {"YYZ", 4},
};

// ---------------------------------------------------------------------------
// Positions kept per user

// 1 when the remembered positions belong to file.
static int KeepListConfig_Mine(const char* file) {
    char value[64] = "";
    return LoonConfig_Read("[维护当前句库]", value) && value[0] != 0 && BodyGnawName_Same(value, file);
}

// The setting as an index of 0 to count - 1, else -1.
static int KeepListConfig_Index(const char* key, int count) {
    char value[64] = "";
    if (!LoonConfig_Read(key, value) || value[0] == 0) return -1;
    char* end = nullptr;
    long n = strtol(value, &end, 10);
    // The whole value must be a number in range. With 40 sentences "39" gives 39, while "40", "-1"
    // and "12x" give -1 and leave the caller's position alone.
    return *end == 0 && n >= 0 && n < count ? (int)n : -1;
}

// Sets gListOneTop and gListOneCount for file. A missing file or unreadable count is taken as an
// empty library. gScreenSentCurr changes only when a valid position is stored, so
// KeepListFirst_Show must still bring it into range.
int KeepListConfig_Read(const char* file) {
    gListOneTop = 0;
    char path[MAX_PATH];
    DWORD count = 0;
    LinkCurr_Dir(path, "\\Sentence\\", file);
    if (!BaseFile_Exist(path) || !GnawReadRec_Num(path, "Sent", &count)) count = 0;
    gListOneCount = (int)count;
    if (count == 0 || !KeepListConfig_Mine(file)) return 1;
    int top = KeepListConfig_Index("[维护页首句数]", gListOneCount);
    int curr = KeepListConfig_Index("[维护当前句数]", gListOneCount);
    if (top >= 0) gListOneTop = top;
    if (curr >= 0) gScreenSentCurr = curr;
    return 1;
}

static int KeepListConfig_Save(const char* key, int value) {
    // The positions are kept under one pair of keys, not one per library, so nothing is stored
    // while the remembered library is another one. Otherwise its position would be overwritten
    // with ours.
    if (value < 0 || value >= gListOneCount || !KeepListConfig_Mine(gScreenGnawFile)) return 0;
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    return LoonConfig_Save(key, text);
}

int KeepListTopConfig_Save() { return KeepListConfig_Save("[维护页首句数]", gListOneTop); }
int KeepListCurrConfig_Save() { return KeepListConfig_Save("[维护当前句数]", gScreenSentCurr); }

// ---------------------------------------------------------------------------
// The page table

int KeepListCreate_Temp() {
    char path[MAX_PATH];
    // All 20 records are made at once, and KeepListTemp_Save then writes over them by number.
    // gPageLineCount says how many belong to the present page; records after it may be left from
    // an earlier one.
    int ok = VeerTemp_Create(KEEP_LIST_NAME, kKeepListField, 12) && VeerTemp_Path(KEEP_LIST_NAME, path) &&
             DataAppendSome_Blank(path, 0, KEEP_LIST_LINES);
    return FuncFail_Flag(ok, "KeepListCreate_Temp");
}

static void KeepListLine_Parse(const char* record, KeepListLine* out) {
    out->sentence = VeerTempField_Number(record, KEEP_LIST_JS_AT, 4);
    out->mark = record[KEEP_LIST_SW_AT];
    out->english = record[KEEP_LIST_YH_AT] == 'Y';
    out->y = VeerTempField_Number(record, KEEP_LIST_YY_AT, 3);
    out->width = VeerTempField_Number(record, KEEP_LIST_HQ_AT, 3);
    memcpy(out->text, record + KEEP_LIST_ZW_AT, KEEP_LIST_ZW_LEN);
    out->text[KEEP_LIST_ZW_LEN] = 0;
    TextTailBlank_Cut(out->text);
    for (int v = 0; v < 3; v++) {
        memcpy(out->wave[v], record + KEEP_LIST_WAVE_AT + 8 * v, 8);
        out->wave[v][8] = 0;
    }
}

// Every line of the page in one reading: *count lines into lines.
static int KeepListAll_Read(KeepListLine* lines, int* count) {
    *count = 0;
    VeerTable table;
    if (!VeerTemp_Open(KEEP_LIST_NAME, 0, KEEP_LIST_RECORD_LEN, &table)) {
        TraceText_Show(300, 1, "nStep KeepList.tmp");
        return FuncFail_Flag(0, "KeepListAll_Read");
    }
    char record[KEEP_LIST_RECORD_LEN + 1];
    int ok = 1;
    // The callers' arrays have KEEP_LIST_LINES entries. The layout stops at that many lines, which
    // keeps gPageLineCount within them.
    int n = gPageLineCount < (int)table.count ? gPageLineCount : (int)table.count;
    for (int i = 0; i < n && ok; i++) {
        ok = VeerTempRecord_Read(&table, (DWORD)i, record);
        if (ok) KeepListLine_Parse(record, &lines[i]);
    }
    VeerTemp_Close(&table);
    // *count stays 0 unless each record was read, so a caller does not work on half a page.
    if (ok) *count = n;
    return FuncFail_Flag(ok, "KeepListAll_Read");
}

int KeepListLine_Read(int line, KeepListLine* out) {
    // A single line is also fetched by reading the whole page, so loops should use
    // KeepListAll_Read once instead.
    static KeepListLine lines[KEEP_LIST_LINES];
    int count = 0;
    if (line < 0 || !KeepListAll_Read(lines, &count) || line >= count) return 0;
    *out = lines[line];
    return 1;
}

// Writes one display line (number line from 0) of sentence with the clips
// of the sentence just read.
static int KeepListTemp_Save(VeerTable* table, int line, int sentence, char mark, int english, int y, int width,
                             const char* text) {
    char record[KEEP_LIST_RECORD_LEN + 1];
    // Blanks are the resting value of the record: TextTailBlank_Cut drops them after the text, and
    // eight of them in a wave field mean that the voice has no clip.
    memset(record, ' ', KEEP_LIST_RECORD_LEN);
    char part[KEEP_LIST_ZW_LEN + 1];
    snprintf(part, sizeof part, "%s", text);
    memcpy(record + KEEP_LIST_ZW_AT, part, strlen(part));
    char tail[32];
    // Twelve bytes without separators: sentence 7, first English line, y 95 and width 301 become "
    // 7SY 95301". A sentence number over 9999, or a y or width over 999, would push the later
    // fields out of place.
    snprintf(tail, sizeof tail, "%4d%c%c%3d%3d", sentence, mark, english ? 'Y' : 'N', y, width);
    memcpy(record + KEEP_LIST_JS_AT, tail, 12);
    const uint32_t from[3] = {gGnawSentWave1From, gGnawSentWave2From, gGnawSentWave3From};
    const uint32_t to[3] = {gGnawSentWave1To, gGnawSentWave2To, gGnawSentWave3To};
    for (int v = 0; v < 3; v++)
        if (from[v] > 0 && to[v] > 0) WavShift_Byte(record + KEEP_LIST_WAVE_AT + 8 * v, from[v], to[v]);
    return VeerTempRecord_Write(table, (DWORD)line, record);
}

// The layout's running state.
struct KeepListFill {
    VeerTable* table;
    int line;
    int y;
    // Lower edge of the page. A line may start only where its height, 19 for English or 15 for
    // translation, still ends at or above it.
    int bottom;
    int full;  // the page holds 20 lines
    // Once a read or write fails this stays 0, no more lines are written and the layout loop ends.
    int ok;
};

// The line number advances even when the write fails; the caller learns of the failure from f->ok.
// The line after which f->full is set, the 20th, is itself stored.
static void KeepListFill_Save(KeepListFill* f, int s, char mark, int english, int width, const char* text) {
    f->ok = f->ok && KeepListTemp_Save(f->table, f->line, s, mark, english, f->y, width, text);
    f->line++;
    f->full = f->line >= KEEP_LIST_LINES;
}

// The English lines of sentence s; 0 when the page is full.
static int KeepListFillEngl_Lay(HDC dc, KeepListFill* f, int s, char* mark) {
    // The sentence is taken off the front of rest, one line at a time, until what remains fits
    // into 456 pixels. Only the first stored line carries 'S'; the mark then turns blank, so that
    // a wrapped sentence is counted once.
    const char* rest = gGnawSentText;
    for (;;) {
        int width = DupeSystem20Text_Width(dc, rest);
        if (width <= KEEP_LIST_WIDTH) {
            KeepListFill_Save(f, s, *mark, 1, width, rest);
            return !f->full;
        }
        char part[KEEP_LIST_CUT + 1];
        snprintf(part, sizeof part, "%.110s", rest);
        int blanks = 0;
        while (part[blanks] == ' ') blanks++;
        memmove(part, part + blanks, strlen(part + blanks) + 1);
        TextLineWidth_Cut(part, KEEP_LIST_WIDTH, "System20", dc);
        KeepListFill_Save(f, s, *mark, 1, DupeSystem20Text_Width(dc, part), part);
        *mark = ' ';
        if (f->full) return 0;
        f->y += 21;
        // The dropped leading blanks count as used text: with 1 blank and 52 bytes kept, rest
        // moves on by 53. Without them the next line would repeat the end of this one.
        rest += blanks + strlen(part);
        // The sentence is cut off here, yet 1 is returned. The page still ends, because
        // KeepListPage_Fill adds 24 to y and its own test for room must then fail.
        if (f->y + 19 > f->bottom) return 1;
    }
}

// The translation lines of sentence s; 0 when the page is full.
static int KeepListFillChin_Lay(HDC dc, KeepListFill* f, int s) {
    const char* rest = gGnawSentChin;
    for (;;) {
        // An empty translation still gets a line of width 0 marked 'E'. Without it
        // KeepListPage_End would take a sentence at the page's foot for an unfinished one.
        int width = rest[0] == 0 ? 0 : DupeChin13Text_Width(dc, rest);
        if (width <= KEEP_LIST_WIDTH) {
            KeepListFill_Save(f, s, 'E', 0, width, rest);
            return !f->full;
        }
        char part[KEEP_LIST_CUT + 1];
        snprintf(part, sizeof part, "%.110s", rest);
        DupeChin13Text_Cut(part, KEEP_LIST_WIDTH, dc);
        if (part[0] == 0) return 1;  // nothing fits: no endless empty lines
        KeepListFill_Save(f, s, ' ', 0, DupeChin13Text_Width(dc, part), part);
        if (f->full) return 0;
        f->y += 19;
        rest += strlen(part);
        // As with the English lines, the caller's added 26 makes its next test for room fail, and
        // the page ends without an 'E' for this sentence.
        if (f->y + 15 > f->bottom) return 1;
    }
}

int KeepListPage_Fill(HDC dc, int first) {
    // Cleared before the checks, so that an early return leaves an empty page without clickable
    // lines or wave buttons, not the old ones over a changed library.
    gPageLineCount = gPageLifeCount = gScreenPushPage = 0;
    gScreenPushCount = KEEP_PUSH_FIXED;
    if (gListOneCount <= 0 || first < 0 || first >= gListOneCount) return 0;
    char path[MAX_PATH];
    VeerTable table;
    if (!KeepGnaw_Path(path) || !VeerTemp_Open(KEEP_LIST_NAME, 1, KEEP_LIST_RECORD_LEN, &table))
        return FuncFail_Flag(0, "KeepListPage_Fill");
    KeepListFill f = {&table, 0, gScreenPageY, gScreenPageY + KEEP_LIST_HEIGHT, 0, 1};
    for (int s = first; s < gListOneCount && f.ok; s++) {
        // The reader is given numbers from 1, while the page top, the current sentence and the
        // table's sentence field count from 0.
        f.ok = GnawReadOne_Sent(path, s + 1);
        char mark = 'S';
        if (!f.ok || !KeepListFillEngl_Lay(dc, &f, s, &mark)) break;
        // A sentence with one line of each kind takes 24 + 26 = 50 pixels. In a page 366 high such
        // sentences start at 0, 50 and so on to 300; the next at 350 would need 369, so seven fit.
        f.y += 24;
        if (f.y + 15 > f.bottom) break;
        if (!KeepListFillChin_Lay(dc, &f, s)) break;
        f.y += 26;
        if (f.y + 19 > f.bottom) break;
    }
    VeerTemp_Close(&table);
    // The table is closed and the line count set before the next two calls, because both read the
    // page back through KeepListAll_Read, which stops at gPageLineCount.
    gPageLineCount = f.line;
    KeepListValid_Rect();
    KeepPushWavePage_Ready();
    return FuncFail_Flag(f.ok, "KeepListPage_Fill");
}

// ---------------------------------------------------------------------------
// Drawing

static void KeepListUnder_Draw(HDC dc, const KeepListLine& l, int on) {
    int x = gScreenPageX, y = l.y + 18;
    if (on)
        DrawFour_Line(dc, x, y, x + (l.width > 0 ? l.width : 1), y, KEEP_LIST_UNDERLINE);
    else
        QivCurrBack_Restore(dc, x, y, x + (l.width > 0 ? l.width : 1), y);
}

static void KeepListLine_Draw(HDC dc, const KeepListLine& l, int last) {
    int x = gScreenPageX;
    // The last line clears down to the page's foot, which removes what a longer page drawn before
    // has left there.
    int bottom = last ? gScreenPageY + KEEP_LIST_HEIGHT + 1 : l.y + 25;
    QivCurrBack_Restore(dc, x - 1, l.y - 1, x + 457, bottom);
    if (l.english) {
        DupeSystem20Text_Out(dc, x, l.y, l.text, KEEP_LIST_INK);
        if (l.sentence == gScreenSentCurr) KeepListUnder_Draw(dc, l, 1);
    } else {
        DupeChin13Text_Out(dc, x, l.y, l.text, KEEP_LIST_CHIN_INK);
    }
}

int KeepListOneLine_Show(HDC dc, int line) {
    KeepListLine l;
    if (!KeepListLine_Read(line, &l)) return FuncFail_Flag(0, "KeepListOneLine_Show");
    KeepListLine_Draw(dc, l, line == gPageLineCount - 1);
    return 1;
}

// The number of the page's first sentence left of the page.
static void KeepListTopNumber_Show(HDC dc) {
    int x = gScreenPageX, y = gScreenPageY;
    QivCurrBack_Restore(dc, x - 43, y + 2, x - 24, y + 13);
    if (gListOneCount <= 0) return;
    char text[16];
    snprintf(text, sizeof text, "%d", gListOneTop + 1);
    // The number is aligned to the right: at a width of 14 it starts at x - 38 and ends at x - 24,
    // inside the strip just restored.
    DupeChin11Text_Out(dc, x - 24 - DupeChin11Text_Width(dc, text), y + 2, text, KEEP_LIST_INK);
}

int KeepListPage_Show(HDC dc) {
    int x = gScreenPageX, y = gScreenPageY;
    if (gPageLineCount == 0) {
        QivCurrBack_Restore(dc, x, y, x + KEEP_LIST_WIDTH, y + KEEP_LIST_HEIGHT + 1);
    } else {
        static KeepListLine lines[KEEP_LIST_LINES];
        int count = 0;
        if (!KeepListAll_Read(lines, &count)) return 0;
        // Drawn from the top down, because each line clears 25 pixels below its y and wrapped
        // lines follow after 21 or 19. The next line's clearing starts at y + 20 for English, just
        // below the underline at y + 18.
        for (int i = 0; i < count; i++) KeepListLine_Draw(dc, lines[i], i == count - 1);
    }
    KeepPushWavePage_Show(dc);
    KeepListTopNumber_Show(dc);
    return 1;
}

// Moves the underline without drawing the text again, on each wrapped English line of both
// sentences. old must differ from gScreenSentCurr, or the line just drawn would be taken away
// again.
int KeepListDrawCurr_Line(HDC dc, int old) {
    static KeepListLine lines[KEEP_LIST_LINES];
    int count = 0;
    if (!KeepListAll_Read(lines, &count)) return 0;
    for (int i = 0; i < count; i++) {
        if (!lines[i].english) continue;
        if (lines[i].sentence == gScreenSentCurr) KeepListUnder_Draw(dc, lines[i], 1);
        if (lines[i].sentence == old) KeepListUnder_Draw(dc, lines[i], 0);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// What the page shows

int KeepListPage_End(int* last, int* complete) {
    *last = 0;
    *complete = 0;
    // *last is the highest sentence that begins on the page, and *complete tells whether the
    // page's final line closes its translation. A page ending in the English of sentence 6 gives 6
    // and 0.
    static KeepListLine lines[KEEP_LIST_LINES];
    int count = 0;
    if (!KeepListAll_Read(lines, &count)) return 0;
    for (int i = 0; i < count; i++)
        if (lines[i].mark == 'S' && lines[i].sentence > *last) *last = lines[i].sentence;
    *complete = count > 0 && lines[count - 1].mark == 'E';
    return 1;
}

int KeepListSent_Full(int s) {
    int last = 0, complete = 0;
    if (gPageLineCount == 0 || !KeepListPage_End(&last, &complete)) return 0;
    // Only the last sentence can be cut off. With top 3, last 6 and an unfinished end, 3 to 5 are
    // full and 6 is not.
    return gListOneTop <= s && s <= last && !(s == last && !complete);
}

int KeepListValid_Rect() {
    gPageLifeCount = 0;
    static KeepListLine lines[KEEP_LIST_LINES];
    int count = 0;
    if (gPageLineCount > 0 && !KeepListAll_Read(lines, &count)) return 0;
    // Each wrapped English line gets its own rectangle, and gKeepLifeSent at the same index names
    // its sentence. The two arrays must be filled together.
    for (int i = 0; i < count && gPageLifeCount < PAGE_LIFE_MOST; i++) {
        if (!lines[i].english) continue;
        int x = gScreenPageX;
        gPageLifeRect[gPageLifeCount] = {x, lines[i].y - 2, x + lines[i].width, lines[i].y + 19};
        gKeepLifeSent[gPageLifeCount] = lines[i].sentence;
        gPageLifeCount++;
    }
    return 1;
}

int KeepListLine_Find(int x, int y, int* index) {
    *index = -1;
    for (int i = 0; i < gPageLifeCount; i++) {
        const InclusiveRect& r = gPageLifeRect[i];
        if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) {
            *index = i;
            return 1;
        }
    }
    return 0;
}

// The top is set first, since the drawn number and the stored position are both taken from
// gListOneTop. Moving the bar here also lets KeepListBar_Scroll see which position has been laid
// out.
int KeepListTop_Renew(HDC dc, int top) {
    gListOneTop = top;
    KeepListPage_Fill(dc, top);
    KeepListPage_Show(dc);
    if (gListOneBar != nullptr) SetScrollPos(gListOneBar, SB_CTL, top, TRUE);
    KeepListTopConfig_Save();
    return 1;
}

// ---------------------------------------------------------------------------
// Opening a library on the page

int KeepListFirst_Show(HDC dc) {
    KeepListConfig_Read(gScreenGnawFile);
    // The current sentence of another library's visit is brought into this
    // one, so that the page's keys and clicks work at once.
    if (gScreenSentCurr >= gListOneCount) gScreenSentCurr = gListOneCount > 0 ? gListOneCount - 1 : 0;
    if (gScreenSentCurr < 0) gScreenSentCurr = 0;
    KeepVoice_Reset(dc);
    KeepVoiceName_Show(dc);
    ListScrollTop_Set();
    // The table must exist before KeepListPage_Fill, which opens it for writing.
    KeepListCreate_Temp();
    KeepListPage_Fill(dc, gListOneTop);
    KeepListPage_Show(dc);
    KeepPushWavePage_Ready();
    KeepPushWavePage_Show(dc);
    KeepReadPushSet_Valid(dc);
    KeepTapePushSet_Valid(dc);
    return FuncFail_Flag(1, "KeepListFirst_Show");
}

// ---------------------------------------------------------------------------
// Keys and the scroll bar

// The last sentence shown fully on the page as now laid out.
static int KeepListLastFull_Take() {
    int last = 0, complete = 0;
    KeepListPage_End(&last, &complete);
    // A cut-off last sentence does not count, so the one before it is taken. The exception is a
    // top sentence too long for the page: there is none before it on the page, so it is returned
    // itself.
    return complete || last == gListOneTop ? last : last - 1;
}

// The branches only work out a new top nt and a new current sentence nc from t and c; the end of
// the method applies them. A key not handled, or one with nowhere to go, returns 0.
int KeepListKey_Move(HDC dc, int key) {
    int n = gListOneCount, t = gListOneTop, c = gScreenSentCurr;
    if (c < 0 || c >= n || gPageLineCount == 0) return 0;
    int last = 0, complete = 0;
    if (!KeepListPage_End(&last, &complete)) return 0;
    int full = KeepListSent_Full(c);
    int nt = t, nc = c, laid = 0;
    if (key == VK_DOWN) {
        if (c == n - 1 && t == c) return 0;
        // A current sentence that is not fully shown is first brought into view and stays current:
        // c = 12 lays the page out from 11.
        if (!full)
            nt = c - 1 > 0 ? c - 1 : 0;
        else if (c == n - 1)
            nt = t + 1;
        else if (KeepListSent_Full(c + 1))
            nc = c + 1;
        else {
            // The next sentence is not fully shown, so the current one goes to the top and the
            // next is chosen. With top 3 and c = 6 the result is top 6 and current 7.
            nt = c;
            nc = c + 1;
        }
    } else if (key == VK_UP) {
        if (!full)
            nt = c;
        else if (c > 0) {
            nc = c - 1;
            if (nc < t) nt = nc;
        }
    } else if (key == VK_NEXT) {
        if (c == n - 1 && t == c) return 0;
        // Page down first goes to the last full sentence without moving the page: top 0, last 6
        // cut off and c = 2 give 5. Only a second press, from 5, turns the page.
        if (!full)
            nt = c - 1 > 0 ? c - 1 : 0;
        else if ((complete && c < last) || (!complete && c < last - 1))
            nc = complete ? last : last - 1;
        else if (c == n - 1)
            nt = n - 1;
        else {
            // Which sentence becomes current depends on how many fit below the new top, so the
            // page is laid out now. laid then keeps the end of the method from laying it out
            // again; drawing waits until the current sentence is set.
            nt = c;
            gListOneTop = nt;
            KeepListPage_Fill(dc, nt);
            nc = KeepListLastFull_Take();
            laid = 1;
        }
    } else if (key == VK_PRIOR) {
        if (!full)
            nt = c;
        else if (c == 0)
            return 0;
        else if (c == t) {
            // From the top sentence the page goes back by one row less than gScreenPageRows, but
            // not below 0: with 7 rows, 20 gives 14. From any other full sentence the key only
            // goes to the top one.
            nt = c - (gScreenPageRows - 1) > 0 ? c - (gScreenPageRows - 1) : 0;
            nc = nt;
        } else
            nc = t;
    } else {
        return 0;
    }
    if (nc != c) {
        // Stored before any page is drawn, since KeepListLine_Draw underlines by this value. Only
        // when the top stays does the underline have to be moved by hand.
        gScreenSentCurr = nc;
        if (nt == t) KeepListDrawCurr_Line(dc, c);
        KeepReadPushSet_Valid(dc);
        KeepListCurrConfig_Save();
    }
    if (laid) {
        KeepListPage_Show(dc);
        if (gListOneBar != nullptr) SetScrollPos(gListOneBar, SB_CTL, nt, TRUE);
        KeepListTopConfig_Save();
    } else if (nt != t) {
        KeepListTop_Renew(dc, nt);
    }
    return 1;
}

int KeepListBar_Scroll(HWND bar, HDC dc, int code, int position) {
    // Messages of another scroll bar are left to the caller with 0.
    if (bar == nullptr || bar != gListOneBar || gListOneCount <= 0) return 0;
    int n = gListOneCount, t = gListOneTop;
    int last = 0, complete = 0;
    switch (code) {
        case SB_LINEUP: t = t > 0 ? t - 1 : t; break;
        case SB_LINEDOWN: t = t < n - 1 ? t + 1 : t; break;
        case SB_PAGEUP: t -= gScreenPageRows - 1; break;
        case SB_PAGEDOWN:
            KeepListPage_End(&last, &complete);
            // The last sentence begun becomes the top, so one cut off at the foot can be read from
            // its start. The current sentence is not changed by the bar.
            t = last;
            break;
        case SB_THUMBTRACK: t = position; break;
        default: break;
    }
    // Page up and a dragged thumb can leave the range, so the top is brought back to 0 to n - 1
    // here for each case.
    if (t > n - 1) t = n - 1;
    if (t < 0) t = 0;
    // Compared with the bar's own position, so repeated messages for the same place while dragging
    // cause no new layout.
    if (t == GetScrollPos(gListOneBar, SB_CTL)) return 1;
    return KeepListTop_Renew(dc, t);
}

// ---------------------------------------------------------------------------
// Clicks

int KeepListMouse_Down(int x, int y) {
    int index = -1;
    KeepListLine_Find(x, y, &index);
    gPageLifeDown = index;
    if (index < 0) return 0;
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int KeepListMouse_Up(HWND wnd, HDC dc, int x, int y) {
    if (gPageLifeDown < 0) return 0;
    PlayBack_Voice("IDW_BUUP");
    int index = -1;
    if (gScreenSentCurr >= 0 && gScreenSentCurr < gListOneCount && KeepListLine_Find(x, y, &index)) {
        // Sentences are compared, not lines: pressing one wrapped line and releasing on another of
        // the same sentence still chooses it. Releasing elsewhere changes nothing.
        int pressed = gKeepLifeSent[gPageLifeDown], released = gKeepLifeSent[index];
        if (pressed == released && released != gScreenSentCurr) {
            int old = gScreenSentCurr;
            gScreenSentCurr = released;
            KeepListDrawCurr_Line(dc, old);
            KeepReadPushSet_Valid(dc);
            KeepListCurrConfig_Save();
            KeepDupe_End();
        }
    }
    gPageLifeDown = -1;
    return 1;
}

// ---------------------------------------------------------------------------
// Wave buttons

int KeepPushWavePage_Ready() {
    // The wave buttons follow the fixed ones in gScreenPush, so going back to KEEP_PUSH_FIXED
    // drops the old page's buttons before new ones are added.
    gScreenPushCount = KEEP_PUSH_FIXED;
    gScreenPushPage = 0;
    if (gPageLineCount == 0) return 1;
    static KeepListLine lines[KEEP_LIST_LINES];
    int count = 0;
    if (!KeepListAll_Read(lines, &count)) {
        TraceText_Show(320, 2, "nStep KeepPushWavePage_Ready");
        return 0;
    }
    int voice = KeepVoice_Take();
    for (int i = 0; i < count && gScreenPushCount < KEEP_WAVE_MOST; i++) {
        // One button for each sentence, beside its first English line; the button keeps the order
        // of the sentences from the page top.
        if (lines[i].mark != 'S') continue;
        ScreenPush& p = gScreenPush[gScreenPushCount++];
        int x = gScreenPageX, y = lines[i].y;
        p.Rect = {x - 23, y - 2, x - 6, y + 15};
        p.Up = 1;
        // Eight blanks are what KeepListTemp_Save leaves for a voice without a clip. Voices count
        // from 1, the array from 0.
        p.On = strcmp(lines[i].wave[voice - 1], "        ") != 0;
        p.Enabled = gWaveDragReady;
        gScreenPushPage++;
    }
    return 1;
}

int KeepPushWave_Draw(HDC dc, int index, int up) {
    if (index < KEEP_PUSH_FIXED || index >= gScreenPushCount) return 0;
    ScreenPush& p = gScreenPush[index];
    p.Up = up;
    // Picks one of the drawn states: 19 to the right without a clip, and down by 0 when disabled,
    // 19 when up, 38 when pressed. An enabled, pressed button without a clip is taken from 150, 40
    // to 167, 57.
    int right = p.On ? 0 : 19, down = p.Enabled ? (up ? 19 : 38) : 0;
    KeepSprite_Draw(dc, p.Rect.left, p.Rect.top, 131 + right, 2 + down, 148 + right, 19 + down);
    return 1;
}

int KeepPushWavePage_Show(HDC dc) {
    int x = gScreenPageX, y = gScreenPageY;
    // The whole strip is restored first, since the buttons stand at other heights on each page and
    // old ones would remain between the new.
    QivCurrBack_Restore(dc, x - 23, y - 2, x - 5, y + KEEP_LIST_HEIGHT + 1);
    for (int i = KEEP_PUSH_FIXED; i < gScreenPushCount; i++) KeepPushWave_Draw(dc, i, 1);
    return 1;
}
