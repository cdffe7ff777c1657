// The reading page: layout into "FeelList.tmp", drawing, line questions
// and the line-count cache.
//
// Index of this file:
// [SECTION] The page's table and the line-count cache's state
// [SECTION] Layout
// [SECTION] Reading the lines
// [SECTION] Drawing
// [SECTION] The line-count cache
// [SECTION] Developer dumps
#include "screens/reading/dais_window.h"
#include "screens/reading/feel_page.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/base_sys.h"
#include "core/file/base_copy.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "core/ui/text_util.h"
#include "core/word_split.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "screens/dictation/veer_temp.h"
#include "screens/reading/feel_hold.h"
#include "screens/reading/feel_mark.h"
#include "screens/reading/feel_push.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_spot.h"

// ---------------------------------------------------------------------------
// [SECTION] The page's table and the line-count cache's state

#define FEEL_RANK_HEAD_LEN 19
#define FEEL_PAGE_LIMIT (FEEL_PAGE_Y + FEEL_PAGE_HIGH)
#define FEEL_WEST_INK RGB(0, 0, 0)
#define FEEL_EAST_INK RGB(48, 48, 48)
#define FEEL_HIDE_BAR RGB(235, 235, 235)

// The line-count cache of the current library in memory: two bytes per
// sentence as the library holds them (or as they were computed, when the
// library may not be written), held while the library's stamp holds.
static std::vector<char> gFeelSentLines;
static BaseCopy gFeelSentLinesCopy;
static HDC gFeelSentLinesDc;  // the start's scan's; none: the stored bytes are taken as they are

static const DataCharField kFeelRankFields[] = {
    {"JS", 4}, {"YH", 1}, {"DQ", 1}, {"YY", 3}, {"HQ", 3}, {"SQ", 1},
    {"CS", 2}, {"DY", 1}, {"DZ", 1}, {"JJ", 1}, {"BJ", 1}, {"WB", FEEL_RANK_TEXT_LEN},
};

int FeelSentRankCreate_File() {
    return FuncFail_Report(FeelHold_Create(FEEL_RANK_NAME, kFeelRankFields, 12), "FeelSentRankCreate_File");
}

// ---------------------------------------------------------------------------
// [SECTION] Layout

// The page being laid out: its records and the next one's head.
struct FeelRankBuild {
    std::vector<char> records;
    int count;
    int unread;  // a sentence's record could not be read
    char head[FEEL_RANK_HEAD_LEN + 1];  // JS to BJ, without the flag byte
};

static void FeelRankHead_Set(char* head, int at, int width, const char* text) {
    char field[16];
    snprintf(field, sizeof field, "%-*.*s", width, width, text);
    memcpy(head + (at - 1), field, (size_t)width);
}

static void FeelRankHead_Number(char* head, int at, int width, int value) {
    char field[16];
    snprintf(field, sizeof field, "%*d", width, value);
    FeelRankHead_Set(head, at, width, field);
}

// Appends one line of the head and the text; refused past the page's room.
static int FeelRankLine_Append(FeelRankBuild* b, const char* text) {
    if (b->count >= FEEL_RANK_MOST || (int)strlen(b->head) != FEEL_RANK_HEAD_LEN) return 0;
    char record[FEEL_RANK_RECORD_LEN + 1];
    snprintf(record, sizeof record, " %s%-*.*s", b->head, FEEL_RANK_TEXT_LEN, FEEL_RANK_TEXT_LEN, text);
    b->records.insert(b->records.end(), record, record + FEEL_RANK_RECORD_LEN);
    b->count++;
    return 1;
}
// The English lines of the sentence in gGnawSentText from y on; y ends at
// the last line's y. 0 when a line could not be stored.
static int FeelRankWest_Lay(HDC dc, FeelRankBuild* b, int* y) {
    const char* text = gGnawSentText;
    for (;;) {
        FeelRankHead_Set(b->head, FEEL_RANK_YH, 1, "Y");
        FeelRankHead_Number(b->head, FEEL_RANK_YY, 3, *y);
        int width = DupeFontText_Width(dc, text, FEEL_WEST_FONT);
        if (width <= FEEL_WEST_WIDTH) {
            FeelRankHead_Number(b->head, FEEL_RANK_HQ, 3, width);
            return FeelRankLine_Append(b, text);
        }
        int lead = 0;
        while (text[lead] == ' ') lead++;
        char piece[FEEL_WEST_PIECE + 1];
        snprintf(piece, sizeof piece, "%.*s", FEEL_WEST_PIECE - lead, text + lead);
        TextLineWidth_Cut(piece, FEEL_WEST_WIDTH, FEEL_WEST_FONT, dc);
        FeelRankHead_Number(b->head, FEEL_RANK_HQ, 3, DupeFontText_Width(dc, piece, FEEL_WEST_FONT));
        if (!FeelRankLine_Append(b, piece)) return 0;
        *y += FEEL_WEST_STEP;
        if (*y + 19 > FEEL_PAGE_LIMIT) return 1;
        text += lead + strlen(piece);
        FeelRankHead_Set(b->head, FEEL_RANK_SQ, 1, " ");
    }
}

// The first piece of a translation line: at most 100 bytes, whole
// characters, cut to the line's width.
static void FeelEastPiece_Take(HDC dc, const char* text, char* piece) {
    size_t n = strnlen(text, FEEL_EAST_PIECE);
    memcpy(piece, text, n);
    piece[n] = 0;
    TextDoubleByte_Cut(piece);
    DupeChin15Text_Cut(piece, FEEL_EAST_WIDTH, dc);
}

// Whether a stored text is blank.
static int FeelText_Blank(const char* text) {
    while (*text == ' ') text++;
    return *text == 0;
}

// The translation lines of gGnawSentChin from y on; y ends at the last
// line's y.
static int FeelRankEast_Lay(HDC dc, FeelRankBuild* b, int* y) {
    const char* text = gGnawSentChin;
    FeelRankHead_Set(b->head, FEEL_RANK_DY, 1, " ");
    FeelRankHead_Set(b->head, FEEL_RANK_DZ, 1, "N");
    for (;;) {
        FeelRankHead_Set(b->head, FEEL_RANK_YH, 1, "N");
        FeelRankHead_Number(b->head, FEEL_RANK_YY, 3, *y);
        int width = DupeChin15Text_Width(dc, text);
        if (width <= FEEL_EAST_WIDTH) {
            FeelRankHead_Set(b->head, FEEL_RANK_SQ, 1, "E");
            FeelRankHead_Set(b->head, FEEL_RANK_JJ, 1, FeelText_Blank(gGnawSentExplain) ? " " : "Y");
            FeelRankHead_Set(b->head, FEEL_RANK_BJ, 1, FeelText_Blank(gGnawSentNote) ? " " : "Y");
            FeelRankHead_Number(b->head, FEEL_RANK_HQ, 3, width);
            int ok = FeelRankLine_Append(b, text);
            FeelRankHead_Set(b->head, FEEL_RANK_JJ, 1, " ");
            FeelRankHead_Set(b->head, FEEL_RANK_BJ, 1, " ");
            return ok;
        }
        char piece[FEEL_EAST_PIECE + 1];
        FeelEastPiece_Take(dc, text, piece);
        if (piece[0] == 0) return 1;  // nothing of it fits
        FeelRankHead_Set(b->head, FEEL_RANK_SQ, 1, " ");
        FeelRankHead_Number(b->head, FEEL_RANK_HQ, 3, DupeChin15Text_Width(dc, piece));
        if (!FeelRankLine_Append(b, piece)) return 0;
        *y += FEEL_EAST_STEP;
        if (*y + 15 > FEEL_PAGE_LIMIT) return 1;
        text += strlen(piece);
    }
}

// The most sentences a page can show: each takes at least 58 pixels.
#define FEEL_PAGE_SENT_MOST 6

// The lines of every sentence from first on that fit, each sentence read
// from the run of the page's Sent records.
static int FeelRankAll_Lay(HDC dc, FeelRankBuild* b, GnawRun* run, int first) {
    int y = FEEL_PAGE_Y + 17;
    for (int s = first; s >= 0 && s < gListOneCount; s++) {
        const char* record = GnawRun_Record(run, (DWORD)s + 1);
        if (record == nullptr) return b->unread = 1, 0;
        GnawSentRecord_Take(record);
        int words = 0;
        WordSplit_Count(gGnawSentText, &words);
        memset(b->head, ' ', FEEL_RANK_HEAD_LEN);
        b->head[FEEL_RANK_HEAD_LEN] = 0;
        FeelRankHead_Number(b->head, FEEL_RANK_JS, 4, gGnawSentNumber);
        FeelRankHead_Set(b->head, FEEL_RANK_DQ, 1, s == gScreenSentCurr ? "Y" : " ");
        FeelRankHead_Set(b->head, FEEL_RANK_SQ, 1, "S");
        FeelRankHead_Number(b->head, FEEL_RANK_CS, 2, words);
        FeelRankHead_Set(b->head, FEEL_RANK_DY, 1, "N");
        FeelRankHead_Set(b->head, FEEL_RANK_DZ, 1, " ");
        if (!FeelRankWest_Lay(dc, b, &y)) return 0;
        y += 27;
        if (y + 15 > FEEL_PAGE_LIMIT) return 1;
        if (!FeelRankEast_Lay(dc, b, &y)) return 0;
        y += 31;
        if (y + 19 > FEEL_PAGE_LIMIT) return 1;
    }
    return 1;
}

static void FeelRankLine_Parse(const char* r, FeelRankLine* line) {
    char text[FEEL_RANK_TEXT_LEN + 1];
    line->sent = VeerTempField_Number(r, FEEL_RANK_JS, 4);
    line->west = r[FEEL_RANK_YH] == 'Y';
    line->curr = r[FEEL_RANK_DQ] == 'Y';
    line->y = VeerTempField_Number(r, FEEL_RANK_YY, 3);
    line->width = VeerTempField_Number(r, FEEL_RANK_HQ, 3);
    line->edge = r[FEEL_RANK_SQ];
    line->words = VeerTempField_Number(r, FEEL_RANK_CS, 2);
    line->westShown = r[FEEL_RANK_DY];
    line->eastShown = r[FEEL_RANK_DZ];
    line->explain = r[FEEL_RANK_JJ] == 'Y';
    line->note = r[FEEL_RANK_BJ] == 'Y';
    memcpy(text, r + FEEL_RANK_WB, FEEL_RANK_TEXT_LEN);
    text[FEEL_RANK_TEXT_LEN] = 0;
    snprintf(line->text, sizeof line->text, "%s", TextTailBlank_Cut(text));
}

// The last sentence whose 'S' and 'E' lines are both among the lines.
static int FeelRankLines_Bottom(const FeelRankLine* lines, int count, int* out) {
    int found = 0, started = -1;
    for (int i = 0; i < count; i++) {
        if (lines[i].edge == 'S') started = lines[i].sent;
        if (lines[i].edge == 'E' && started == lines[i].sent) {
            *out = lines[i].sent;
            found = 1;
        }
    }
    return found;
}

// The DQ bytes of the page's records for the current sentence; 1 when one
// changed.
static int FeelRankCurr_Mark(std::vector<char>* records) {
    int changed = 0;
    for (size_t at = 0; at + FEEL_RANK_RECORD_LEN <= records->size(); at += FEEL_RANK_RECORD_LEN) {
        char* r = records->data() + at;
        char want = VeerTempField_Number(r, FEEL_RANK_JS, 4) == gScreenSentCurr ? 'Y' : ' ';
        changed |= r[FEEL_RANK_DQ] != want;
        r[FEEL_RANK_DQ] = want;
    }
    return changed;
}

// The page's last whole sentence, in the laid-out records, becomes current.
static void FeelRankLast_Curr(std::vector<char>* records) {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = (int)(records->size() / FEEL_RANK_RECORD_LEN), bottom = gListOneTop;
    for (int i = 0; i < count; i++) FeelRankLine_Parse(records->data() + (size_t)i * FEEL_RANK_RECORD_LEN, &lines[i]);
    FeelRankLines_Bottom(lines, count, &bottom);
    gScreenSentCurr = bottom;
    FeelRankCurr_Mark(records);
}

// The current sentence's record, from the page's run when it is there.
static int FeelSentCurr_Read(GnawRun* run) {
    const char* record = GnawRun_Record(run, (DWORD)gScreenSentCurr + 1);
    return record != nullptr && GnawSentRecord_Use(run->file, record);
}

// The last layout could not read the library.
static int gFeelRankUnread = 0;

// The layout of FeelSentRank_Ready; last 1 makes the page's last whole
// sentence current before anything is stored, unless the page could not
// be laid out whole.
static int FeelSentRank_Lay(HDC dc, int first, int last) {
    char path[MAX_PATH];
    FeelRankBuild b = {};
    GnawRun run;
    run.sent = 1;
    run.most = FEEL_PAGE_SENT_MOST;
    int ok = FeelGnaw_Path(path) && BaseFileOpen_READ(path, &run.file);
    gFeelRankUnread = !ok;
    if (ok) {
        ok = FeelRankAll_Lay(dc, &b, &run, first);
        gFeelRankUnread = b.unread;
        if (last && ok) FeelRankLast_Curr(&b.records);
        ok = FeelHold_Save(FEEL_RANK_NAME, FEEL_RANK_RECORD_LEN, b.records) && ok;
        gPageLineCount = b.count;
        FeelRankMark_Fill();
        FeelSentRankValid_Rect();
        DaisIconPage_Ready();
        FeelSpotPageFile_Fill(dc, run.file);
        if (FeelSentCurr_Inside() && !FeelSentCurr_Read(&run)) GnawCurrSent_Clear();
        BaseFile_Close(run.file);
    }
    return FuncFail_Report(ok, "FeelSentRank_Ready");
}

int FeelSentRank_Ready(HDC dc, int first) { return FeelSentRank_Lay(dc, first, 0); }

int FeelSentRankLast_Ready(HDC dc, int first) { return FeelSentRank_Lay(dc, first, 1); }

int FeelRankUnread_Say() {
    if (!gFeelRankUnread) return 0;
    char text[BODY_JKNAME_SIZE + 200];
    snprintf(text, sizeof text,
             "句库 \\Sentence\\%s 读不出来（读盘时出错，或被别的程序占用），这一页没能显示完整。刚才的翻页没有记录，学习位置保持原样。",
             gBodyJKname);
    BaseMessage_Show("[提示]句库读不出来", text);
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Reading the lines

int FeelRank_Load(FeelRankLine* lines, int* count) {
    *count = 0;
    std::vector<char> records;
    if (!FeelHold_Load(FEEL_RANK_NAME, FEEL_RANK_RECORD_LEN, &records)) return 0;
    int n = (int)(records.size() / FEEL_RANK_RECORD_LEN);
    if (n > FEEL_RANK_MOST) n = FEEL_RANK_MOST;
    for (int i = 0; i < n; i++) FeelRankLine_Parse(records.data() + (size_t)i * FEEL_RANK_RECORD_LEN, &lines[i]);
    *count = n;
    return 1;
}

int FeelRankByte_Save(int line, int at, char byte) {
    std::vector<char> records;
    int ok = FeelHold_Load(FEEL_RANK_NAME, FEEL_RANK_RECORD_LEN, &records) && line >= 0 &&
             (size_t)(line + 1) * FEEL_RANK_RECORD_LEN <= records.size() && at >= 0 && at < FEEL_RANK_RECORD_LEN;
    if (ok) records[(size_t)line * FEEL_RANK_RECORD_LEN + (size_t)at] = byte;
    return ok && FeelHold_Save(FEEL_RANK_NAME, FEEL_RANK_RECORD_LEN, records);
}

int FeelRankCurr_Modify() {
    std::vector<char> records;
    int ok = FeelHold_Load(FEEL_RANK_NAME, FEEL_RANK_RECORD_LEN, &records);
    if (ok && FeelRankCurr_Mark(&records)) ok = FeelHold_Save(FEEL_RANK_NAME, FEEL_RANK_RECORD_LEN, records);
    return FuncFail_Report(ok, "FeelRankCurr_Modify");
}

// Line index of the page as read; 0 outside the page.
static int FeelRankOne_Take(int index, FeelRankLine* line) {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    if (index < 0 || index >= gPageLineCount || !FeelRank_Load(lines, &count) || index >= count) return 0;
    *line = lines[index];
    return 1;
}

int FeelSentOneLine_IsWest(int line, int* out) {
    *out = 0;
    FeelRankLine l;
    if (!FeelRankOne_Take(line, &l)) return 0;
    *out = l.west;
    return 1;
}

int FeelSentOneLine_IsEast(int line, int* out) {
    *out = 0;
    FeelRankLine l;
    if (!FeelRankOne_Take(line, &l)) return 0;
    *out = !l.west;
    return 1;
}

int FeelSentOneLine_Num(int line, int* out) {
    *out = -1;
    FeelRankLine l;
    if (!FeelRankOne_Take(line, &l)) return 0;
    *out = l.sent;
    return 1;
}

int FeelSentTop_Botttom(int sentence, int* top, int* bottom) {
    *top = *bottom = -1;
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    if (!FeelRank_Load(lines, &count)) return 0;
    for (int i = 0; i < count; i++) {
        if (lines[i].sent != sentence) continue;
        if (lines[i].edge == 'S') *top = lines[i].y;
        if (lines[i].edge == 'E') *bottom = lines[i].y;
    }
    if (*top >= 0 && *bottom >= 0) return 1;
    *top = *bottom = -1;
    return 0;
}

int FeelSentPageGet_Bottom(int* out) {
    *out = gListOneTop;
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    return FeelRank_Load(lines, &count) && FeelRankLines_Bottom(lines, count, out);
}

// ---------------------------------------------------------------------------
// [SECTION] Drawing

void FeelSentRankValid_Rect() {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    gPageLifeCount = 0;
    if (!FeelRank_Load(lines, &count)) return;
    for (int i = 0; i < count && i < PAGE_LIFE_MOST; i++) {
        const FeelRankLine& l = lines[i];
        gPageLifeRect[i] = {FEEL_PAGE_X + 37, l.y - 4, FEEL_PAGE_X + l.width + 40, l.y + (l.west ? 22 : 18)};
    }
    gPageLifeCount = count < PAGE_LIFE_MOST ? count : PAGE_LIFE_MOST;
}

// Draws a read line (index i of a page of count lines).
static void FeelRankLine_Draw(HDC dc, const FeelRankLine& l, int i, int count, int full) {
    int x0 = FEEL_PAGE_X, y = l.y;
    if (full) {
        int bottom = l.west ? y + 25 : l.edge == 'E' ? y + 30 : y + 20;
        if (i == count - 1) bottom = FEEL_PAGE_LIMIT;
        FeelBack_Restore(dc, x0 - 4, l.west ? y - 1 : y - 2, x0 + 597, bottom);
    }
    int right = x0 + l.width + 38;
    if (l.west) {
        if (!full) FeelBack_Restore(dc, x0 + 37, y - 1, right, y + 20);
        if (l.edge == 'S') {
            char number[16];
            snprintf(number, sizeof number, "%4d.", l.sent + 1);
            DupeSystem20Text_Out(dc, x0 + 34 - DupeSystem20Text_Width(dc, number), y + 2, number, FEEL_WEST_INK);
        }
        if (gScreenPush[FEEL_PUSH_WEST_HIDE].On && l.westShown != 'Y')
            DrawFourSolid_Bar(dc, x0 + 37, y - 1, right, y + 20, FEEL_HIDE_BAR);
        else
            DupeRoman24Text_Out(dc, x0 + 38, y, l.text, FEEL_WEST_INK);
        if (!full) FeelBack_Restore(dc, x0 + 37, y + 22, right, y + 23);
        return;
    }
    if (!full) FeelBack_Restore(dc, x0 + 37, y - 1, right, y + 16);
    if (gScreenPush[FEEL_PUSH_EAST_HIDE].On && l.eastShown != 'Y')
        DrawFourSolid_Bar(dc, x0 + 37, y - 1, right, y + 16, FEEL_HIDE_BAR);
    else
        DupeChin15Text_Out(dc, x0 + 38, y, l.text, FEEL_EAST_INK);
}

int FeelSentOneLine_Show(HDC dc, int line, int full) {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    int ok = line >= 0 && line < gPageLineCount && FeelRank_Load(lines, &count) && line < count;
    if (ok) FeelRankLine_Draw(dc, lines[line], line, count, full);
    return FuncFail_Report(ok, "FeelSentOneLine_Show");
}

int FeelPage_Show(HDC dc) {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    if (!FeelRank_Load(lines, &count) || count == 0) {
        FeelBack_Restore(dc, FEEL_PAGE_X - 4, FEEL_PAGE_Y, FEEL_PAGE_X + 597, FEEL_PAGE_LIMIT);
        return 0;
    }
    // The band above the first line down to the page's top.
    FeelBack_Restore(dc, FEEL_PAGE_X - 4, FEEL_PAGE_Y, FEEL_PAGE_X + 597, lines[0].y - 2);
    for (int i = 0; i < count; i++) FeelRankLine_Draw(dc, lines[i], i, count, 1);
    FeelPageUnder_Paint(dc);
    FeelSpotPage_Show(dc, 0);
    DaisIconPage_Paint(dc);
    return 1;
}

void FeelPageEast_Show(HDC dc) {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    if (!FeelRank_Load(lines, &count)) return;
    for (int i = 0; i < count; i++)
        if (!lines[i].west) FeelRankLine_Draw(dc, lines[i], i, count, 0);
    DaisIconPage_Paint(dc);
}

// ---------------------------------------------------------------------------
// [SECTION] The line-count cache

int FeelSentLine_Count(HDC dc, const char* text, int english) {
    int lines = 1;
    for (;;) {
        int width = english ? DupeFontText_Width(dc, text, FEEL_WEST_FONT) : DupeChin15Text_Width(dc, text);
        if (width <= (english ? FEEL_WEST_WIDTH : FEEL_EAST_WIDTH)) return lines;
        char piece[FEEL_WEST_PIECE + 1];
        int lead = 0;
        if (english) {
            while (text[lead] == ' ') lead++;
            snprintf(piece, sizeof piece, "%.*s", FEEL_WEST_PIECE - lead, text + lead);
            TextLineWidth_Cut(piece, FEEL_WEST_WIDTH, FEEL_WEST_FONT, dc);
        } else {
            FeelEastPiece_Take(dc, text, piece);
        }
        if (piece[0] == 0) return lines;
        lines++;
        text += lead + strlen(piece);
    }
}

static int FeelLineDigit_Valid(char c) { return c >= '1' && c <= '6'; }

// The counts of record n of the open library into its two cache bytes.
static int FeelSentLines_Compute(HDC dc, HANDLE file, DWORD offset, char* pair) {
    char west[GNAW_SENT_TEXT_LEN + 1], east[GNAW_SENT_TEXT_LEN + 1];
    if (!BaseFileBYTE_Read(file, offset + GNAW_SENT_JZ_AT, west, GNAW_SENT_TEXT_LEN) ||
        !BaseFileBYTE_Read(file, offset + GNAW_SENT_YW_AT, east, GNAW_SENT_TEXT_LEN))
        return 0;
    west[GNAW_SENT_TEXT_LEN] = east[GNAW_SENT_TEXT_LEN] = 0;
    TextHeadBlank_Cut(TextTailBlank_Cut(FieldSubtract_Decode(west)));
    TextHeadBlank_Cut(TextTailBlank_Cut(FieldSubtract_Decode(east)));
    int w = FeelSentLine_Count(dc, west, 1), e = FeelSentLine_Count(dc, east, 0);
    char digits[24];
    snprintf(digits, sizeof digits, "%1d%1d", w > 9 ? 9 : w, e > 9 ? 9 : e);
    pair[0] = digits[0];
    pair[1] = digits[1];
    return 1;
}

// The cache read from the library at path: with gFeelSentLinesDc the
// counts a sentence lacks are computed (and stored when the library may be
// written); without it they are read as they are.
static int FeelSentLines_Load(const char* path, void*) {
    HDC dc = gFeelSentLinesDc;
    gFeelSentLines.clear();
    int readOnly = 0;
    FileAttrIsOnly_Read(path, &readOnly);
    HANDLE file = INVALID_HANDLE_VALUE;
    // A library the learner may not write is read only; its counts stay in
    // memory. The counts stored go in as one transaction, so the library is
    // never left half written and the run's look knows the write for the
    // program's own (frame/body_look.h).
    int store = dc != nullptr && !readOnly && BaseFileTrans_Begin(path);
    int ok = store ? BaseFileOpen_READ_WRITE(path, &file) : BaseFileOpen_READ(path, &file);
    DWORD count = 0, length = 0;
    ok = ok && GnawStruData_Take(file, "Sent", &count, &length) && length == GNAW_SENT_RECORD_LEN;
    if (ok) gFeelSentLines.assign((size_t)count * 2, ' ');
    for (DWORD n = 1; ok && n <= count; n++) {
        DWORD offset = 0;
        char* pair = &gFeelSentLines[(n - 1) * 2];
        char read[3] = "";
        ok = GnawRecord_At(file, 1, n, 0, &offset) && BaseFileBYTE_Read(file, offset + GNAW_SENT_CHS_AT, read, 2);
        pair[0] = read[0];
        pair[1] = read[1];
        if (!ok || dc == nullptr || (FeelLineDigit_Valid(pair[0]) && FeelLineDigit_Valid(pair[1]))) continue;
        ok = FeelSentLines_Compute(dc, file, offset, pair);
        if (ok && store) ok = BaseFileWrite_BYTE(file, offset + GNAW_SENT_CHS_AT, pair, 2);
    }
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    if (store && ok)
        ok = BaseFileTrans_Commit(path);
    else if (store)
        BaseFileTrans_Abort(path);
    if (!ok) gFeelSentLines.clear();
    return ok;
}

int FeelSentPage_Scan(HDC dc, const char* path) {
    BaseCopy_Drop(&gFeelSentLinesCopy);
    gFeelSentLinesDc = dc;
    int ok = BaseCopy_Sure(&gFeelSentLinesCopy, path, FeelSentLines_Load, nullptr);
    gFeelSentLinesDc = nullptr;
    return FuncFail_Report(ok, "FeelSentPage_Scan");
}

void FeelSentLines_Free() {
    BaseCopy_Drop(&gFeelSentLinesCopy);
    std::vector<char>().swap(gFeelSentLines);
}

// The cache for the library as it is now: a library written, replaced or
// cut since the last look is read again (its own counts written by the
// scan among them). 0 when nothing is held or the library cannot be read.
static int FeelSentLines_Sure() {
    char path[MAX_PATH];
    if (gFeelSentLinesCopy.path[0] == 0 || !FeelGnaw_Path(path)) return 0;
    return BaseCopyMessage_Sure(&gFeelSentLinesCopy, path, FeelSentLines_Load, nullptr);
}

// One cached count: a digit 1 to 6, else 1.
static int FeelLineDigit_Value(char c) { return FeelLineDigit_Valid(c) ? c - '0' : 1; }

int FeelSentLines_Take(int sentence, int* west, int* east) {
    *west = *east = 1;
    char pair[3] = "  ";
    if (sentence < 1) return 0;
    if (FeelSentLines_Sure() && (size_t)sentence * 2 <= gFeelSentLines.size()) {
        memcpy(pair, &gFeelSentLines[(size_t)(sentence - 1) * 2], 2);
    } else {
        // Before the scan, or past what the cache holds: the two bytes
        // the library holds.
        char path[MAX_PATH];
        HANDLE file = INVALID_HANDLE_VALUE;
        DWORD offset = 0;
        if (!FeelGnaw_Path(path) || !BaseFileOpen_READ(path, &file)) return 0;
        int ok = GnawRecord_At(file, 1, (DWORD)sentence, 0, &offset) &&
                 BaseFileBYTE_Read(file, offset + GNAW_SENT_CHS_AT, pair, 2);
        BaseFile_Close(file);
        if (!ok) return 0;
    }
    *west = FeelLineDigit_Value(pair[0]);
    *east = FeelLineDigit_Value(pair[1]);
    return 1;
}

int FeelSentPage_IsIn(int first, int sentence) {
    if (sentence == first) return 1;
    if (first < 0 || sentence < 0 || first >= gListOneCount || sentence >= gListOneCount) return 0;
    if (sentence < first || sentence > first + 6) return 0;
    int y = FEEL_PAGE_Y + 17, whole = first - 1;
    for (int t = first; t < first + 6 && t < gListOneCount; t++) {
        int west = 1, east = 1;
        FeelSentLines_Take(t + 1, &west, &east);
        y += (west - 1) * FEEL_WEST_STEP;
        if (y + 19 > FEEL_PAGE_LIMIT) break;
        y += 27;
        if (y + 15 > FEEL_PAGE_LIMIT) break;
        y += (east - 1) * FEEL_EAST_STEP;
        if (y + 15 > FEEL_PAGE_LIMIT) break;
        whole = t;
        y += 31;
        if (y + 19 > FEEL_PAGE_LIMIT) break;
    }
    return sentence <= whole;
}

// ---------------------------------------------------------------------------
// [SECTION] Developer dumps

// A line of the page: its sentence, then each field after one blank and
// the text trimmed.
static std::string RankDump_Line(const char* record, DWORD) {
    static const int kField[][2] = {{FEEL_RANK_YH, 1}, {FEEL_RANK_DQ, 1}, {FEEL_RANK_YY, 3}, {FEEL_RANK_HQ, 3},
                                    {FEEL_RANK_SQ, 1}, {FEEL_RANK_CS, 2}, {FEEL_RANK_DY, 1}, {FEEL_RANK_DZ, 1},
                                    {FEEL_RANK_JJ, 1}, {FEEL_RANK_BJ, 1}};
    std::string line(record + FEEL_RANK_JS, 4);
    for (const auto& field : kField) line += " " + std::string(record + field[0], (size_t)field[1]);
    char text[FEEL_RANK_TEXT_LEN + 1];
    return line + " " + VeerTempField_Take(record, FEEL_RANK_WB, FEEL_RANK_TEXT_LEN, text) + "\r\n";
}

int ZzzzSentRankTo_Text() {
    int ok = VeerTempTable_Dump(FEEL_RANK_NAME, FEEL_RANK_RECORD_LEN, "zzzzList.txt",
                                "句数 英汉 当前句 纵坐标 行宽度 句首尾 词数 点出英文译文 讲解 笔记 文本\r\n", RankDump_Line);
    return FuncFail_Flag(ok, "ZzzzSentRankTo_Text");
}

int zzzzSentPageTo_Text(const char* name) {
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BodyGnawPath_Take(name, path) || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file))
        return FuncFail_Flag(0, "zzzzSentPageTo_Text");
    DWORD count = 0, length = 0;
    int ok = GnawStruData_Take(file, "Sent", &count, &length) && length == GNAW_SENT_RECORD_LEN;
    std::string text;
    for (DWORD n = 1; ok && n <= count; n++) {
        DWORD offset = 0;
        char pair[3] = "  ", line[32];  // the read closes its bytes with a zero
        ok = GnawRecord_At(file, 1, n, 0, &offset) && BaseFileBYTE_Read(file, offset + GNAW_SENT_CHS_AT, pair, 2);
        // A cache never written holds any bytes.
        for (int i = 0; i < 2; i++) pair[i] = (unsigned char)pair[i] < 32 ? ' ' : pair[i];
        snprintf(line, sizeof line, "%4ld  %c  %c\r\n", (long)n, pair[0], pair[1]);
        text += line;
    }
    BaseFile_Close(file);
    return FuncFail_Flag(ok && DogsDevTemp_Write("zzzzPage.txt", text), "zzzzSentPageTo_Text");
}
