// The example page of the word summary screen.
//
// Index of this file:
// [SECTION] Field tables and the list's lines
// [SECTION] The current word's records in MassSent.tmp
// [SECTION] MassFund.tmp
// [SECTION] MassList.tmp
// [SECTION] Painting
// [SECTION] Entries, key words and scrolling
#include "screens/summary/mass_rank.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "core/ui/text_util.h"
#include "core/trace.h"
#include "core/word_split.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/play_voice.h"
#include "platform/win.h"
#include "records/loon_config.h"
#include "screens/dictation/veer_temp.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_seek.h"
#include "screens/summary/mass_shell.h"
#include "screens/summary/mass_temp.h"
#include "screens/summary/mass_word.h"

// ---------------------------------------------------------------------------
// [SECTION] Field tables and the list's lines

#define MASS_RANK_GREY RGB(176, 176, 176)
#define MASS_RANK_INK RGB(0, 0, 0)
#define MASS_RANK_FONT "System20"
#define MASS_RANK_BLANK "          "

// The fields lie end to end in this order, so JZ1 and JZ2 read as one text of 300 bytes, and so do
// YW1 and YW2. CX holds five word positions of two bytes each. The number of entries is passed as
// a plain 11 to MassTemp_Save, so a field added here changes that call too.
static const DataCharField kFundFields[] = {{"JK", 12},  {"JX", 4},  {"JZ1", 200}, {"JZ2", 100},
                                            {"YW1", 200}, {"YW2", 100}, {"CY", 40},  {"CX", 10},
                                            {"YX", 2},   {"KB", 1},  {"YY", 1}};
// JK, JX, YZB and YY stand side by side, 12 + 4 + 4 + 1 = 21 bytes, which is the tail
// MassRankListOne_Add copies in one piece. QC holds five key-word slots, each of three digits of
// offset and two of length.
static const DataCharField kListFields[] = {{"WB", 110}, {"NX", 1}, {"HK", 3},  {"YX", 2},  {"QC", 25}, {"KB", 1},
                                            {"JH", 2},   {"JK", 12}, {"JX", 4}, {"YZB", 4}, {"YY", 1}};

// The clickable rectangles' lines.
static int gMassLifeLine[PAGE_LIFE_MOST];

int MassRankList_Load(std::string* lines) { return MassTemp_Load(MASS_LIST_NAME, MASS_LIST_RECORD_LEN, lines); }

static const char* MassLine_At(const std::string& lines, int l) {
    // The pointer goes into the string's own buffer, so it is good only until lines is resized or
    // appended to. The line number is not checked here; callers keep it below MassLine_Count.
    return lines.data() + (size_t)l * MASS_LIST_RECORD_LEN;
}

static int MassLine_Count(const std::string& lines) { return (int)(lines.size() / MASS_LIST_RECORD_LEN); }

// The lines the page shows: the first gListThreeCount of the list. A page
// emptied (a summary under way, or one that found no word) shows none of
// the lines an earlier word left in the table.
static int MassRankShown_Load(std::string* lines) {
    int ok = MassRankList_Load(lines);
    // A negative count is taken as 0, as it would otherwise become a huge size in the cast.
    if (ok && MassLine_Count(*lines) > gListThreeCount)
        lines->resize((size_t)(gListThreeCount > 0 ? gListThreeCount : 0) * MASS_LIST_RECORD_LEN);
    return ok;
}

// Stored positions count from the start of the whole list, so the difference to the top line's
// position places the top line at MASS_PAGE_Y. With a heading at stored offset 0, its English at
// 23 and the Chinese at 47, scrolling to the English line puts the Chinese one 24 pixels below the
// page's top.
int MassRankLine_Y(const std::string& lines, int l, int top) {
    return MASS_PAGE_Y + (int)MassField_Number(MassLine_At(lines, l), MASS_LIST_YZB_AT, 4) -
           (int)MassField_Number(MassLine_At(lines, top), MASS_LIST_YZB_AT, 4);
}

// ---------------------------------------------------------------------------
// [SECTION] The current word's records in MassSent.tmp

// Record index of an open MassSent table into record.
static int MassSentRecord_Read(const VeerTable* table, int index, char* record) {
    // The sign is tested before the cast, since a negative index would turn into a very large
    // record number.
    return index >= 0 && VeerTempRecord_Read(table, (DWORD)index, record);
}

// Finds the word's run by a binary search over the 30 word bytes and then widens from the hit in
// both directions, because a word has one record per occurrence. It needs the table sorted by
// word. first and last are record indexes from 0, both included, and stay -1 when the word is not
// found.
int MassRank_Locate(int* first, int* last) {
    *first = *last = -1;
    char word[MASS_WORD_RECORD_LEN + 1], record[MASS_SENT_RECORD_LEN + 1];
    VeerTable table;
    if (!MassWordRecord_Read(gListTwoCurr, word) || !VeerTemp_Open(MASS_SENT_NAME, 0, MASS_SENT_RECORD_LEN, &table))
        return FuncFail_Flag(0, "MassRank_Locate");
    const char* key = word + MASS_WORD_DC_AT;
    // The search counts records from 1, so mid - 1 is the record's index. An empty table gives hi
    // = 0 and the loop does not run.
    int lo = 1, hi = (int)table.count, mid = 0, found = 0;
    while (lo >= 1 && lo <= hi) {
        mid = (lo + hi) / 2;
        if (!MassSentRecord_Read(&table, mid - 1, record)) break;
        int c = memcmp(key, record + MASS_SENT_DC_AT, 30);
        if (c == 0) {
            found = 1;
            break;
        }
        // The last candidate has just been compared and does not match, so the word is not in the
        // table.
        if (lo == hi) break;
        // The bounds move to mid itself, not past it, so two neighbours would never close up: with
        // lo 4 and hi 5, mid is 4 again. As record lo has then been compared already, the else
        // branch goes straight to hi, the one still untested.
        if (mid != lo) {
            if (c > 0) lo = mid; else hi = mid;
        } else {
            lo = hi;
        }
    }
    if (found) {
        // The hit may lie anywhere within the word's run. Each end moves only after the neighbour
        // has been read and its word found equal, so a failed read ends the run there.
        int a = mid - 1, b = mid - 1;
        while (a > 0 && MassSentRecord_Read(&table, a - 1, record) && memcmp(key, record + MASS_SENT_DC_AT, 30) == 0) a--;
        while (b + 1 < (int)table.count && MassSentRecord_Read(&table, b + 1, record) &&
               memcmp(key, record + MASS_SENT_DC_AT, 30) == 0)
            b++;
        *first = a;
        *last = b;
    } else {
        TraceText_Show(560, 200, "200ret");
    }
    VeerTemp_Close(&table);
    return FuncFail_Flag(found, "MassRank_Locate");
}

// ---------------------------------------------------------------------------
// [SECTION] MassFund.tmp

// Adds the word's position to the example of the same library and sentence;
// 0 when no example holds that sentence.
static int MassFundPlace_Add(std::string* fund, const char* head, int place) {
    // The 16 bytes of head are the library name and the sentence number as they stand in JK and
    // JX. The meaning is not compared, so a sentence met again under another meaning joins the
    // example it already has.
    for (size_t at = 0; at < fund->size(); at += MASS_FUND_RECORD_LEN) {
        char* r = fund->data() + at;
        if (strncasecmp(r + MASS_FUND_JK_AT, head, 16) != 0) continue;
        // Slot 0 was filled when the example was made. Once slots 1 to 4 are taken as well, a
        // further position is dropped, but the result is still 1 so that no second example of the
        // sentence arises.
        for (int slot = 1; slot < 5; slot++) {
            char* cx = r + MASS_FUND_CX_AT + 2 * slot;
            // Two blanks mark a free slot. This works because the record starts out blank and
            // "%2d" puts at least one digit into a slot that is used.
            if (cx[0] != ' ' || cx[1] != ' ') continue;
            char text[8];
            snprintf(text, sizeof text, "%2d", place);
            memcpy(cx, text, 2);
            break;
        }
        return 1;
    }
    return 0;
}

// The example's record from the library's Sent record.
static int MassFundRecord_Make(const char* sent, const char* head, const char* meaning, int place, int entry,
                               char* out) {
    char text[GNAW_SENT_TEXT_LEN + 1], number[16];
    // The record has fixed widths and no terminator, and the position slots 1 to 4 must be blank
    // for MassFundPlace_Add to find them free.
    memset(out, ' ', MASS_FUND_RECORD_LEN);
    memcpy(out + MASS_FUND_JK_AT, head, 16);
    memcpy(text, sent + GNAW_SENT_JZ_AT, GNAW_SENT_TEXT_LEN);
    text[GNAW_SENT_TEXT_LEN] = 0;
    memcpy(out + MASS_FUND_JZ_AT, FieldSubtract_Decode(text), GNAW_SENT_TEXT_LEN);
    memcpy(text, sent + GNAW_SENT_YW_AT, GNAW_SENT_TEXT_LEN);
    memcpy(out + MASS_FUND_YW_AT, FieldSubtract_Decode(text), GNAW_SENT_TEXT_LEN);
    memcpy(out + MASS_FUND_CY_AT, meaning, 40);
    snprintf(number, sizeof number, "%2d", place);
    memcpy(out + MASS_FUND_CX_AT, number, 2);
    snprintf(number, sizeof number, "%2d", entry);
    memcpy(out + MASS_FUND_YX_AT, number, 2);
    // Each entry starts open; MassRankOpenFund_Update changes this flag in the table later.
    out[MASS_FUND_KB_AT] = 'Y';
    // Eight blanks in this Sent field give 'N'. The flag travels through the tail into the list,
    // where MassRankLife_Rect makes a Chinese line clickable only on 'Y'.
    out[MASS_FUND_YY_AT] = memcmp(sent + GNAW_SENT_WAVE3_AT, "        ", 8) != 0 ? 'Y' : 'N';
    return 1;
}

// One MassSent record into the examples: 1 to go on, 0 to stop (*ok 0 on a
// failure).
static int MassFundOne_Take(const char* record, std::string* fund, char* previous, int* entry, int* ok) {
    // The records come sorted by meaning within the word, so a changed meaning starts the next
    // entry. The test for a negative entry makes the first record open entry 0 even when its
    // meaning is blank like the starting value of previous. An entry whose sentences all belong to
    // earlier examples gets no record, so entry numbers can have gaps.
    if (memcmp(previous, record + MASS_SENT_CY_AT, 40) != 0 || *entry < 0) {
        ++*entry;
        memcpy(previous, record + MASS_SENT_CY_AT, 40);
    }
    char name[16], path[MAX_PATH];
    MassField_Take(record, MASS_SENT_JK_AT, 12, name);
    if (!MassGnaw_Path(name, path) || !BaseFile_Exist(path)) return *ok = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return 0;
    long ch = MassField_Number(record, MASS_SENT_CH_AT, 5);
    char word[GNAW_WORD_RECORD_LEN + 1], sent[GNAW_SENT_RECORD_LEN + 1], head[20];
    DWORD at = 0;
    // GnawRecord_At is asked with 0 for a Word record and 1 for a Sent record, and with the number
    // stored in the table plus one. It must succeed before the read, which takes its position from
    // at.
    int read = GnawRecord_At(file, 0, (DWORD)ch + 1, 0, &at) && BaseFileBYTE_Read(file, at, word, GNAW_WORD_RECORD_LEN);
    // JS is the number of the sentence the word stands in and CS the word's place within that
    // sentence; both stay 0 when the read failed.
    int js = read ? (int)GnawField_Number(word + GNAW_WORD_JS_AT, 4) : 0;
    int cs = read ? (int)GnawField_Number(word + GNAW_WORD_CS_AT, 2) : 0;
    // The name is padded to 12 bytes and the number right-aligned in 4, so library "ABC" and
    // sentence 7 give "ABC", nine blanks and "   7". This must match the bytes stored in JK and
    // JX, as examples are found again by them.
    snprintf(head, sizeof head, "%-12.12s%4d", name, js);
    if (read && !MassFundPlace_Add(fund, head, cs)) {
        // The Sent record is fetched only for a sentence without an example yet. It must carry the
        // same sentence number the Word record named; otherwise the record counts as unread and
        // the whole gathering fails.
        read = GnawRecord_At(file, 1, (DWORD)js + 1, 0, &at) && BaseFileBYTE_Read(file, at, sent, GNAW_SENT_RECORD_LEN) &&
               GnawField_Number(sent + GNAW_SENT_JS_AT, 4) == js;
        if (!read) TraceText_Show(560, 280, "280ret");
        char out[MASS_FUND_RECORD_LEN];
        if (read && MassFundRecord_Make(sent, head, record + MASS_SENT_CY_AT, cs, *entry, out))
            fund->append(out, MASS_FUND_RECORD_LEN);
    }
    BaseFile_Close(file);
    if (!read) return *ok = 0;
    // A full table stops the gathering without clearing *ok, so a word with more examples is shown
    // with the first MASS_FUND_MOST of them.
    return fund->size() < (size_t)MASS_FUND_MOST * MASS_FUND_RECORD_LEN;
}

// Walks the word's MassSent records from first to last and builds the examples in memory, writing
// the table once at the end. The count is cleared at the start, so that after a failure no example
// of the earlier word counts as present.
int MassRankFund_Ready(int first, int last) {
    gPageLineCount = 0;
    VeerTable table;
    int ok = first >= 0 && VeerTemp_Open(MASS_SENT_NAME, 0, MASS_SENT_RECORD_LEN, &table);
    std::string fund;
    if (ok) {
        char previous[40], record[MASS_SENT_RECORD_LEN + 1];
        memset(previous, ' ', sizeof previous);
        int entry = -1;
        for (int i = first; ok && i <= last; i++) {
            ok = MassSentRecord_Read(&table, i, record);
            if (ok && !MassFundOne_Take(record, &fund, previous, &entry, &ok)) break;
        }
        VeerTemp_Close(&table);
    }
    // The save stands before "&& ok" so that it also runs after a failure: the table then holds
    // what was gathered, possibly nothing, and not the examples of an earlier word.
    ok = MassTemp_Save(MASS_FUND_NAME, kFundFields, 11, fund) && ok;
    if (ok) gPageLineCount = (int)(fund.size() / MASS_FUND_RECORD_LEN);
    return FuncFail_Flag(ok, "MassRankFund_Ready");
}

// ---------------------------------------------------------------------------
// [SECTION] MassList.tmp

static void MassRankListOne_Add(std::string* lines, const char* text, char kind, int entry, char open, int example,
                                const char* tail) {
    // Lays out one line with its width, position and key-word slots still blank. MassRankList_Tidy
    // fills in the first two and MassRankKey_Ready the slots, which is why those steps come later.
    char record[MASS_LIST_RECORD_LEN + 1], number[8];
    memset(record, ' ', MASS_LIST_RECORD_LEN);
    MassField_Put(record, MASS_LIST_WB_AT, MASS_LIST_WB_LEN, text);
    record[MASS_LIST_NX_AT] = kind;
    snprintf(number, sizeof number, "%2d", entry);
    memcpy(record + MASS_LIST_YX_AT, number, 2);
    record[MASS_LIST_KB_AT] = open;
    snprintf(number, sizeof number, "%2d", example);
    memcpy(record + MASS_LIST_JH_AT, number, 2);
    // The tail is copied by length and has no terminator; its four YZB bytes are blank here.
    memcpy(record + MASS_LIST_JK_AT, tail, 21);
    lines->append(record, MASS_LIST_RECORD_LEN);
}

// The English text in "E" lines: pieces cut at blanks (a word wider than
// the page cut inside) while the rest is too wide.
static void MassRankEnglish_Add(HDC dc, std::string* lines, const char* english, int entry, int example,
                                const char* tail) {
    const char* rest = english;
    while (*rest == ' ') rest++;
    while (DupeFontText_Width(dc, rest, MASS_RANK_FONT) > MASS_PAGE_WIDTH) {
        char piece[MASS_LIST_WB_LEN + 1];
        // A list line holds MASS_LIST_WB_LEN bytes, so the piece is limited to that before it is
        // cut to the page's width.
        snprintf(piece, sizeof piece, "%.*s", MASS_LIST_WB_LEN, rest);
        TextLineWidth_Cut(piece, MASS_PAGE_WIDTH, MASS_RANK_FONT, dc);
        // When not even one character fits, rest would not advance and the loop would not end.
        if (piece[0] == 0) break;
        MassRankListOne_Add(lines, piece, 'E', entry, 'Y', example, tail);
        // The blanks at the cut are skipped so that the next line starts with a word at the left
        // edge.
        rest += strlen(piece);
        while (*rest == ' ') rest++;
    }
    // The remainder is added even when it is empty, so an open example has at least one 'E' line.
    // MassRankPair_Step counts on that.
    MassRankListOne_Add(lines, rest, 'E', entry, 'Y', example, tail);
}

// Works as the English cutting does, but may cut between any two characters and skips no blanks,
// so every byte of the text lands in some piece.
static void MassRankChin_Add(HDC dc, std::string* lines, const char* chin, int entry, int example, const char* tail) {
    const char* rest = chin;
    while (DupeChin13Text_Width(dc, rest) > MASS_PAGE_WIDTH) {
        char piece[MASS_LIST_WB_LEN + 1];
        snprintf(piece, sizeof piece, "%.*s", MASS_LIST_WB_LEN, rest);
        // The limit in bytes can fall in the middle of a two-byte character, so the piece is put
        // right before it is measured.
        TextDoubleByte_Cut(piece);
        DupeChin13Text_Cut(piece, MASS_PAGE_WIDTH, dc);
        if (piece[0] == 0) break;
        MassRankListOne_Add(lines, piece, 'C', entry, 'Y', example, tail);
        rest += strlen(piece);
    }
    MassRankListOne_Add(lines, rest, 'C', entry, 'Y', example, tail);
}

// The distance from one line's top to the next, by the kinds of the two lines. An open example
// gives English lines and then Chinese ones, and a closed entry its heading alone, so these seven
// pairs are the ones MassRankList_Ready produces. A heading with two English lines and a Chinese
// one stands at 0, 23, 44 and 68.
static int MassRankPair_Step(char before, char kind) {
    static const struct {
        char before, kind;
        int step;
    } kSteps[] = {{'M', 'E', 23}, {'E', 'E', 21}, {'E', 'C', 24}, {'C', 'C', 19},
                  {'C', 'E', 25}, {'C', 'M', 25}, {'M', 'M', 27}};
    for (const auto& s : kSteps)
        if (s.before == before && s.kind == kind) return s.step;
    return 0;
}

// Measures each line and adds up the positions in one pass from the first line, as every position
// depends on the kinds of all lines before it. It has to run after the last line was added.
int MassRankList_Tidy(HDC dc, std::string* lines) {
    int y = MASS_PAGE_Y;
    char before = 0;
    for (int l = 0; l < MassLine_Count(*lines); l++) {
        char* r = lines->data() + (size_t)l * MASS_LIST_RECORD_LEN;
        char text[MASS_LIST_WB_LEN + 1], number[8];
        snprintf(text, sizeof text, "%.*s", MASS_LIST_WB_LEN, r + MASS_LIST_WB_AT);
        TextTailBlank_Cut(text);
        char kind = r[MASS_LIST_NX_AT];
        // The width serves the underline and the click rectangle of 'E' and 'C' lines. Headings
        // are measured here in the 13 font too, but they are drawn in the 15 font, so
        // MassRankHead_Show measures them anew.
        int width = kind == 'E' ? DupeFontText_Width(dc, text, MASS_RANK_FONT) : DupeChin13Text_Width(dc, text);
        snprintf(number, sizeof number, "%3d", width % 1000);
        memcpy(r + MASS_LIST_HK_AT, number, 3);
        y += before != 0 ? MassRankPair_Step(before, kind) : 0;
        snprintf(number, sizeof number, "%4d", y % 10000);
        memcpy(r + MASS_LIST_YZB_AT, number, 4);
        before = kind;
    }
    return 1;
}

// Builds the whole list anew from the examples: a heading for each entry and, where the entry is
// open, the cut lines of its examples. count stays 0 unless the table was saved.
int MassRankList_Ready(HDC dc, int* count) {
    *count = 0;
    std::string fund, lines;
    int ok = MassTemp_Load(MASS_FUND_NAME, MASS_FUND_RECORD_LEN, &fund);
    int entry = -1;
    for (size_t i = 0; ok && i * MASS_FUND_RECORD_LEN < fund.size(); i++) {
        const char* r = fund.data() + i * MASS_FUND_RECORD_LEN;
        char tail[22], text[GNAW_SENT_TEXT_LEN + 1];
        memcpy(tail, r + MASS_FUND_JK_AT, 16);
        memcpy(tail + 16, "    ", 4);
        tail[20] = r[MASS_FUND_YY_AT];
        int e = (int)MassField_Number(r, MASS_FUND_YX_AT, 2);
        char open = r[MASS_FUND_KB_AT];
        // A heading is made when the entry number changes, which relies on the examples of an
        // entry lying together. It carries the number of the entry's first example.
        if (e != entry) {
            MassRankListOne_Add(&lines, MassField_Take(r, MASS_FUND_CY_AT, 40, text), 'M', e, open, (int)i, tail);
            entry = e;
        }
        // A closed entry keeps its heading, whose button can open it again, and gives no text
        // lines.
        if (open != 'Y') continue;
        // The field has no terminator and fills its 300 bytes, so the precision is what ends the
        // copy.
        snprintf(text, sizeof text, "%.300s", r + MASS_FUND_JZ_AT);
        MassRankEnglish_Add(dc, &lines, TextTailBlank_Cut(text), e, (int)i, tail);
        snprintf(text, sizeof text, "%.300s", r + MASS_FUND_YW_AT);
        MassRankChin_Add(dc, &lines, TextTailBlank_Cut(text), e, (int)i, tail);
    }
    ok = ok && MassRankList_Tidy(dc, &lines) && MassTemp_Save(MASS_LIST_NAME, kListFields, 11, lines);
    if (ok) *count = MassLine_Count(lines);
    return FuncFail_Flag(ok, "MassRankList_Ready");
}

// The key-word slots of the English lines of example i from its positions.
static void MassRankKeyOne_Fill(std::string* lines, int i, const char* fund) {
    // Counts the words on the example's earlier English lines, to turn a position within the
    // sentence into one within a line. With 7 words on the first line, position 9 gives 9 on that
    // line, which is too large, and 9 - 7 = 2 on the second, its third word.
    int before = 0;
    for (int l = 0; l < MassLine_Count(*lines); l++) {
        char* r = lines->data() + (size_t)l * MASS_LIST_RECORD_LEN;
        int jh = (int)MassField_Number(r, MASS_LIST_JH_AT, 2);
        // The lines stand in the order of their examples, so nothing for this one can follow.
        if (jh > i) break;
        if (jh != i || r[MASS_LIST_NX_AT] != 'E') continue;
        char text[MASS_LIST_WB_LEN + 1];
        snprintf(text, sizeof text, "%.*s", MASS_LIST_WB_LEN, r + MASS_LIST_WB_AT);
        TextTailBlank_Cut(text);
        int words = 0;
        WordSplit_Count(text, &words);
        for (int slot = 0; slot < 5; slot++) {
            const char* cx = fund + MASS_FUND_CX_AT + 2 * slot;
            if (cx[0] == ' ' && cx[1] == ' ') continue;
            int p = (int)MassField_Number(cx, 0, 2) - before, offset = 0, length = 0;
            // A negative p means the word stood on an earlier line, and p from words upwards that
            // it comes on a later one.
            if (p < 0 || p >= words || !WordSplitOne_Take(text, p, &offset, &length)) continue;
            for (int q = 0; q < 5; q++) {
                char* qc = r + MASS_LIST_QC_AT + 5 * q;
                if (memcmp(qc, "     ", 5) != 0) continue;
                char number[8];
                // Offset 12 and length 5 are stored as " 12 5", five bytes that MassRankKey_Show
                // takes apart again as 3 and 2.
                snprintf(number, sizeof number, "%3d%2d", offset % 1000, length % 100);
                memcpy(qc, number, 5);
                break;
            }
        }
        before += words;
    }
}

// Fills the slots of the list that was just built. As only blank slots are written, it belongs
// after each MassRankList_Ready, which leaves them blank.
int MassRankKey_Ready() {
    std::string fund, lines;
    int ok = MassTemp_Load(MASS_FUND_NAME, MASS_FUND_RECORD_LEN, &fund) && MassRankList_Load(&lines);
    for (size_t i = 0; ok && i * MASS_FUND_RECORD_LEN < fund.size(); i++)
        MassRankKeyOne_Fill(&lines, (int)i, fund.data() + i * MASS_FUND_RECORD_LEN);
    ok = ok && MassTemp_Rewrite(MASS_LIST_NAME, MASS_LIST_RECORD_LEN, 0, lines);
    return FuncFail_Flag(ok, "MassRankKey_Ready");
}

// The steps feed each other through the tables: the word's record range, then its examples, the
// list lines and last the key-word slots. The line count is 0 meanwhile, so a painting or a
// failure on the way shows an empty page and not the lines of the earlier word.
int MassRank_Ready(HDC dc) {
    int first = -1, last = -1, count = 0;
    gListThreeCount = 0;
    int ok = gListTwoTop >= 0 && gListTwoTop < gListTwoCount && gListTwoCurr >= 0 && gListTwoCurr < gListTwoCount &&
             MassRank_Locate(&first, &last);
    if (ok && !MassRankFund_Ready(first, last)) {
        TraceText_Show(560, 280, "280ret");
        ok = 0;
    }
    ok = ok && MassRankList_Ready(dc, &count);
    gListThreeCount = count;
    ok = ok && MassRankKey_Ready();
    return FuncFail_Flag(ok, "MassRank_Ready");
}

// ---------------------------------------------------------------------------
// [SECTION] Painting

void MassRankOpenPush_Show(HDC dc, int index, int up) {
    if (index < gScreenPushFixed || index >= SCREEN_PUSH_MAX) return;
    ScreenPush& p = gScreenPush[index];
    p.Up = up;
    // The four pictures stand 16 rows apart: open and up is taken from rows 2 to 16, while closed
    // and pressed gives 32 + 16 = 48 and so rows 50 to 64.
    int dy = (p.On ? 0 : 32) + (up ? 0 : 16);
    MassSprite_Draw(dc, p.Rect.left, p.Rect.top, 219, 2 + dy, 235, 16 + dy);
}

// The underline of line l at y when its example and part are current.
static void MassRankLine_Mark(HDC dc, const char* r, int y) {
    char kind = r[MASS_LIST_NX_AT];
    int jh = (int)MassField_Number(r, MASS_LIST_JH_AT, 2), hk = (int)MassField_Number(r, MASS_LIST_HK_AT, 3);
    if (jh != gScreenSentCurr) return;
    // gPageWestCurr tells which half of the example is current, 1 for the English and 0 for the
    // Chinese. The line is as long as the stored text width.
    if (kind == 'E' && gPageWestCurr == 1) BaseDrawLine_Pen(dc, MASS_PAGE_X, y + 18, MASS_PAGE_X + hk, y + 18, MASS_RANK_GREY);
    if (kind == 'C' && gPageWestCurr == 0) BaseDrawLine_Pen(dc, MASS_PAGE_X, y + 16, MASS_PAGE_X + hk, y + 16, MASS_RANK_GREY);
}

// A heading line and its entry button.
static int MassRankHead_Show(HDC dc, const char* r, int y, int drawn) {
    char text[MASS_LIST_WB_LEN + 1], number[16];
    MassField_Take(r, MASS_LIST_WB_AT, MASS_LIST_WB_LEN, text);
    if (drawn) {
        QivCurrBack_Restore(dc, MASS_PAGE_X - 27, y, MASS_PAGE_X + MASS_PAGE_WIDTH, y + 20);
        // Entries count from 0 in the tables and from 1 on the page. The number is placed by its
        // width so that it ends 5 pixels left of the text's edge.
        snprintf(number, sizeof number, "%d.", (int)MassField_Number(r, MASS_LIST_YX_AT, 2) + 1);
        DupeSystem20Text_Out(dc, MASS_PAGE_X - 5 - DupeSystem20Text_Width(dc, number), y + 2, number, MASS_RANK_INK);
        DupeChin15Text_Out(dc, MASS_PAGE_X, y, text, MASS_RANK_INK);
    }
    // The button is entered even when the heading is not drawn, since MassRankPage_Paint has
    // dropped all entry buttons before. The n-th heading on the page thus gets the n-th button
    // after the fixed ones, which MassRankOpenFund_Update relies on.
    if (gScreenPushFixed + gScreenPushPage < SCREEN_PUSH_MAX) {
        int index = gScreenPushFixed + gScreenPushPage++;
        int left = MASS_PAGE_X + DupeChin15Text_Width(dc, text) + 9;
        gScreenPush[index] = {{left, y, left + 16, y + 14}, 1, 1, r[MASS_LIST_KB_AT] == 'Y'};
        gScreenPushCount = index + 1;
        if (drawn) MassRankOpenPush_Show(dc, index, 1);
    }
    return y + 20;
}

// Draws the rows from first on. The rows above are still walked through, because their buttons
// must be entered again and b must follow their lower edges.
int MassRankPage_Paint(HDC dc, int first) {
    gScreenPushPage = 0;
    gScreenPushCount = gScreenPushFixed;
    std::string lines;
    int count = 0;
    // count is set only once the lines are loaded and the top is not negative. With nothing to
    // show, the whole page area is cleared, the margin for the numbers included.
    if (!MassRankShown_Load(&lines) || gListThreeTop < 0 || gListThreeTop >= (count = MassLine_Count(lines))) {
        QivCurrBack_Restore(dc, MASS_PAGE_X - 27, MASS_PAGE_Y, MASS_PAGE_X + MASS_PAGE_WIDTH, MASS_PAGE_Y + MASS_PAGE_HEIGHT);
        return 0;
    }
    // b is the lower edge of the line before. Only the strip between it and the next line is
    // cleared, so the page is renewed without being wiped first: after a heading, 20 high, the
    // English line at 23 leaves rows 20 to 22.
    int b = MASS_PAGE_Y;
    for (int r = 0; r < MASS_PAGE_ROWS && gListThreeTop + r < count; r++) {
        int l = gListThreeTop + r, y = MassRankLine_Y(lines, l, gListThreeTop), drawn = r >= first;
        const char* rec = MassLine_At(lines, l);
        char kind = rec[MASS_LIST_NX_AT], text[MASS_LIST_WB_LEN + 1];
        if (drawn && y > b) QivCurrBack_Restore(dc, MASS_PAGE_X - 27, b, MASS_PAGE_X + MASS_PAGE_WIDTH, y - 1);
        if (kind == 'M') {
            b = MassRankHead_Show(dc, rec, y, drawn);
            continue;
        }
        int high = kind == 'E' ? 20 : 18;
        if (drawn) {
            QivCurrBack_Restore(dc, MASS_PAGE_X - 27, y, MASS_PAGE_X + MASS_PAGE_WIDTH, y + high);
            snprintf(text, sizeof text, "%.*s", MASS_LIST_WB_LEN, rec + MASS_LIST_WB_AT);
            TextTailBlank_Cut(text);
            if (kind == 'E')
                DupeSystem20Text_Out(dc, MASS_PAGE_X, y, text, MASS_RANK_INK);
            else
                DupeChin13Text_Out(dc, MASS_PAGE_X, y, text, MASS_RANK_INK);
            MassRankLine_Mark(dc, rec, y);
        }
        b = y + high;
    }
    // Clears the rest of the page below the last line, where a longer list may have stood.
    if (b < MASS_PAGE_Y + MASS_PAGE_HEIGHT)
        QivCurrBack_Restore(dc, MASS_PAGE_X - 27, b, MASS_PAGE_X + MASS_PAGE_WIDTH, MASS_PAGE_Y + MASS_PAGE_HEIGHT);
    gScreenPushCount = gScreenPushFixed + gScreenPushPage;
    return 1;
}

// Draws the key words over the lines already on the page, so it must follow MassRankPage_Paint,
// which wipes them.
void MassRankKey_Show(HDC dc) {
    std::string lines;
    if (!MassRankShown_Load(&lines)) return;
    // With the button off the words are drawn in the normal ink, which takes the red away without
    // painting the page again.
    COLORREF colour = gScreenPush[MASS_PUSH_KEY].On ? MASS_KEY_RED : MASS_RANK_INK;
    int count = MassLine_Count(lines);
    for (int r = 0; r < MASS_PAGE_ROWS && gListThreeTop + r < count; r++) {
        const char* rec = MassLine_At(lines, gListThreeTop + r);
        if (rec[MASS_LIST_NX_AT] != 'E') continue;
        int y = MassRankLine_Y(lines, gListThreeTop + r, gListThreeTop);
        char text[MASS_LIST_WB_LEN + 1];
        snprintf(text, sizeof text, "%.*s", MASS_LIST_WB_LEN, rec + MASS_LIST_WB_AT);
        for (int q = 0; q < 5; q++) {
            const char* qc = rec + MASS_LIST_QC_AT + 5 * q;
            if (memcmp(qc, "     ", 5) == 0) continue;
            int s = (int)MassField_Number(qc, 0, 3), n = (int)MassField_Number(qc, 3, 2);
            if (n == 0) break;
            // A slot that would reach beyond the line's text field is passed over, as the word is
            // copied from text + s.
            if (s < 0 || s + n > MASS_LIST_WB_LEN) continue;
            char before[MASS_LIST_WB_LEN + 1], word[MASS_LIST_WB_LEN + 1];
            // The word's place on the page is the width of all the text before it.
            snprintf(before, sizeof before, "%.*s", s, text);
            snprintf(word, sizeof word, "%.*s", n, text + s);
            DupeSystem20Text_Out(dc, MASS_PAGE_X + DupeSystem20Text_Width(dc, before), y, word, colour);
        }
    }
}

void MassRankSentInfo_Show(HDC dc) {
    // A current example of -1 is allowed, as it stands for the word itself; only values outside
    // the examples clear the box.
    if (gListThreeCount <= 0 || gScreenSentCurr < -1 || gScreenSentCurr >= gPageLineCount || gGnawSentNumber < 0) {
        QivCurrBack_Restore(dc, 493, 578, 795, 594);
        return;
    }
    MassSprite_Draw(dc, 493, 578, 70, 144, 372, 160);
    char number[16];
    snprintf(number, sizeof number, "%d", gGnawSentNumber + 1);
    // Each digit counts as 7 pixels, so the number ends at 528 whatever its length: "123" starts
    // at 528 - 21 = 507.
    DupeChin11Text_Out(dc, 528 - 7 * (int)strlen(number), 581, number, MASS_RANK_INK);
    DupeRoman17TText_Out(dc, 539, 578, gScreenGnawFile, MASS_RANK_INK);
}

void MassRank_Paint(HDC dc) {
    MassRankPage_Paint(dc, 0);
    MassRankKey_Show(dc);
    MassRankSentInfo_Show(dc);
}

void MassRankPage_Renew(HDC dc) {
    MassRank_Paint(dc);
    MassRankLife_Rect(dc);
}

// Collects the clickable rectangles of the lines now on the page, so it has to run again whenever
// the list or its top changes. Headings have their own buttons and are left out.
int MassRankLife_Rect(HDC dc) {
    gPageLifeCount = 0;
    std::string lines;
    if (!MassRankShown_Load(&lines)) return 0;
    int count = MassLine_Count(lines);
    for (int r = 0; r < MASS_PAGE_ROWS && gListThreeTop + r < count && gPageLifeCount < PAGE_LIFE_MOST; r++) {
        int l = gListThreeTop + r;
        const char* rec = MassLine_At(lines, l);
        char kind = rec[MASS_LIST_NX_AT];
        if (kind != 'E' && !(kind == 'C' && rec[MASS_LIST_YY_AT] == 'Y')) continue;
        int y = MassRankLine_Y(lines, l, gListThreeTop), hk = (int)MassField_Number(rec, MASS_LIST_HK_AT, 3);
        gPageLifeRect[gPageLifeCount] = {MASS_PAGE_X - 1, y - 2, MASS_PAGE_X + hk + 1, y + 19};
        // Both arrays are filled at the same index, so MassRankLife_Line can turn a rectangle's
        // number into its list line.
        gMassLifeLine[gPageLifeCount++] = l;
    }
    return 1;
}

int MassRankLife_Line(int k) { return k >= 0 && k < gPageLifeCount ? gMassLifeLine[k] : -1; }

// s is an example's number, which is also its record's place in "MassFund.tmp".
int MassRankSentChin_Has(int s) {
    std::string fund;
    if (s < 0 || !MassTemp_Load(MASS_FUND_NAME, MASS_FUND_RECORD_LEN, &fund)) return 0;
    size_t at = (size_t)s * MASS_FUND_RECORD_LEN;
    return at < fund.size() && fund[at + MASS_FUND_YY_AT] == 'Y';
}

// ---------------------------------------------------------------------------
// [SECTION] Entries, key words and scrolling

int MassRankOpenFund_Update(int button, int* row) {
    *row = -1;
    std::string lines, fund;
    int ok = MassRankList_Load(&lines) && MassTemp_Load(MASS_FUND_NAME, MASS_FUND_RECORD_LEN, &fund);
    int heads = 0, entry = -1, count = MassLine_Count(lines);
    for (int r = 0; ok && r < MASS_PAGE_ROWS && gListThreeTop + r < count; r++) {
        const char* rec = MassLine_At(lines, gListThreeTop + r);
        if (rec[MASS_LIST_NX_AT] != 'M') continue;
        // Headings are counted from the page's top in the order their buttons were entered. row
        // becomes the heading's row on the page, not its line in the list.
        if (heads++ == button) {
            entry = (int)MassField_Number(rec, MASS_LIST_YX_AT, 2);
            *row = r;
            break;
        }
    }
    ok = ok && entry >= 0 && gScreenPushFixed + button < SCREEN_PUSH_MAX;
    // The new state is read from the button, so its On must have been switched before this call.
    char open = ok && gScreenPush[gScreenPushFixed + button].On ? 'Y' : 'N';
    for (size_t i = 0; ok && i * MASS_FUND_RECORD_LEN < fund.size(); i++) {
        int e = (int)MassField_Number(fund.data() + i * MASS_FUND_RECORD_LEN, MASS_FUND_YX_AT, 2);
        // Entry numbers only rise through the table, so no example of this entry can follow.
        if (e > entry) break;
        if (e == entry) fund[i * MASS_FUND_RECORD_LEN + MASS_FUND_KB_AT] = open;
    }
    ok = ok && MassTemp_Rewrite(MASS_FUND_NAME, MASS_FUND_RECORD_LEN, 0, fund);
    return FuncFail_Flag(ok, "MassRankOpenFund_Update");
}

// An example of a closed entry has no lines: when the current one was
// closed, the word itself becomes the current object.
static void MassRankCurr_Hide(HDC dc) {
    // Asks for the lines of the current example in the list as it now is, so it comes after the
    // list was rebuilt.
    int first = -1, last = -1;
    if (gScreenSentCurr < 0 || gScreenSentCurr >= gPageLineCount || MassRankSent_Area(gScreenSentCurr, &first, &last))
        return;
    gScreenSentCurr = -1;
    MassWoodLine_Show(dc);
    MassEarsPushSet_Valid(dc);
}

// The entry's flag is written first, as the list is built from it. The new list has blank key-word
// slots and other positions, so the slots, the scroll range, the page and the click rectangles are
// renewed after it, in that order.
int MassRankOpenPush_Echo(HDC dc, int button) {
    int row = -1, count = 0;
    if (!MassRankOpenFund_Update(button, &row)) return 0;
    MassRankList_Ready(dc, &count);
    gListThreeCount = count;
    MassRankKey_Ready();
    ListScrollTopThree_Set();
    // The lines up to and including the heading have not changed, so a heading in row 3 has the
    // drawing start at row 4.
    MassRankPage_Paint(dc, row + 1);
    MassRankKey_Show(dc);
    MassRankLife_Rect(dc);
    MassRankCurr_Hide(dc);
    return 1;
}

int MassRankKeyPush_Echo(HDC dc) {
    LoonConfig_Save("[汇总关键词]", gScreenPush[MASS_PUSH_KEY].On ? "On" : "Off");
    MassRankKey_Show(dc);
    return 1;
}

// Answers 0 for any other scroll bar, so that the caller can try elsewhere.
int MassRankBar_Scroll(HDC dc, HWND bar, int code, int position) {
    if (bar == nullptr || bar != gListThreeBar) return 0;
    gListThreeTop = MassBarTop_Take(code, position, gListThreeTop, gListThreeCount, MASS_PAGE_ROWS);
    // A top equal to the bar's present position means nothing moved, and the page is not painted
    // again.
    if (gListThreeTop == GetScrollPos(gListThreeBar, SB_CTL)) return 1;
    SetScrollPos(gListThreeBar, SB_CTL, gListThreeTop, TRUE);
    MassRankPage_Paint(dc, 0);
    MassRankKey_Show(dc);
    MassRankLife_Rect(dc);
    return 1;
}

// Writes each word with its meanings to a text file, joining the two tables by the 30 bytes of the
// word.
int MassWordTempXATTo_Text() {
    std::string words, sent, text;
    int ok = MassTemp_Load(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, &words) &&
             MassTemp_Load(MASS_SENT_NAME, MASS_SENT_RECORD_LEN, &sent);
    char last[41] = " ";
    size_t n = sent.size() / MASS_SENT_RECORD_LEN, s = 0;
    // A developer export: a plain walk finds each word's range.
    for (size_t i = 0; ok && i * MASS_WORD_RECORD_LEN < words.size(); i++) {
        const char* w = words.data() + i * MASS_WORD_RECORD_LEN + MASS_WORD_DC_AT;
        for (s = 0; s < n && memcmp(sent.data() + s * MASS_SENT_RECORD_LEN + MASS_SENT_DC_AT, w, 30) != 0; s++) {
        }
        for (; s < n && memcmp(sent.data() + s * MASS_SENT_RECORD_LEN + MASS_SENT_DC_AT, w, 30) == 0; s++) {
            const char* r = sent.data() + s * MASS_SENT_RECORD_LEN;
            char meaning[41], word[31];
            MassField_Take(r, MASS_SENT_CY_AT, 40, meaning);
            // Records of the same meaning lie next to each other, so comparing with the last one
            // written is enough to list a meaning once for its many occurrences.
            if (strcmp(meaning, last) == 0) continue;
            snprintf(last, sizeof last, "%s", meaning);
            text += std::string(MassField_Take(r, MASS_SENT_DC_AT, 30, word)) + "\r\n" + meaning + "\r\n\r\n";
        }
    }
    ok = ok && MassText_Save("zzzXWord.txt", text);
    if (ok) PlayBack_Voice("VubCard.wav");
    return FuncFail_Flag(ok, "MassWordTempXATTo_Text");
}
