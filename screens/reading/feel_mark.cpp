// Reveal marks and the current-part underline of the reading page.
#include "screens/reading/dais_window.h"
#include "screens/reading/feel_mark.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "screens/dictation/veer_temp.h"
#include "screens/reading/feel_hold.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_spot.h"

#define FEEL_MARK_RECORD_LEN 3
#define FEEL_UNDER_INK RGB(153, 153, 153)

// With the flag byte in front, these two one-byte fields make up FEEL_MARK_RECORD_LEN.
static const DataCharField kFeelMarkFields[] = {{"YW", 1}, {"ZW", 1}};

// Leaves the table empty unless the file named by FeelGnaw_Path exists. Then it gets one record
// for each of the gListOneCount sentences, so that count must be set before this call.
int FeelMarkCreate_File() {
    int ok = FeelHold_Create(FEEL_MARK_NAME, kFeelMarkFields, 2);
    char path[MAX_PATH];
    if (ok && FeelGnaw_Path(path) && BaseFile_Exist(path)) {
        int count = gListOneCount > 0 ? gListOneCount : 0;
        std::vector<char> records((size_t)count * FEEL_MARK_RECORD_LEN);
        // A blank flag byte, then N for both parts: nothing is revealed at the start.
        for (int i = 0; i < count; i++) memcpy(&records[(size_t)i * FEEL_MARK_RECORD_LEN], " NN", 3);
        ok = FeelHold_Save(FEEL_MARK_NAME, FEEL_MARK_RECORD_LEN, records);
    }
    return FuncFail_Report(ok, "FeelMarkCreate_File");
}

// The byte of a part (1 English, else the translation) in a record.
static size_t FeelMark_At(int number, int part) {
    // Sentences count from 1 here. For sentence 2 the record starts at byte 3, so its English mark
    // is byte 4 and its translation mark byte 5.
    return (size_t)(number - 1) * FEEL_MARK_RECORD_LEN + (part == 1 ? 1 : 2);
}

// Loads the whole table, changes one byte and saves it again; for a held table that comes to a
// write of one byte. A number past the last record fails, while 0 or less succeeds without a
// write.
int FeelMark_Save(int number, int part, char mark) {
    std::vector<char> records;
    int ok = FeelHold_Load(FEEL_MARK_NAME, FEEL_MARK_RECORD_LEN, &records) &&
             (number <= 0 || (size_t)number * FEEL_MARK_RECORD_LEN <= records.size());
    if (ok && number > 0) {
        records[FeelMark_At(number, part)] = mark;
        ok = FeelHold_Save(FEEL_MARK_NAME, FEEL_MARK_RECORD_LEN, records);
    }
    return FuncFail_Report(ok, "FeelMark_Save");
}

int FeelMarkAll_Take(std::vector<char>* marks) {
    marks->clear();
    std::vector<char> records;
    if (!FeelHold_Load(FEEL_MARK_NAME, FEEL_MARK_RECORD_LEN, &records)) return 0;
    // The flag bytes are left out, so sentence s, counted from 0, has its English mark at s * 2
    // and its translation mark at s * 2 + 1.
    for (size_t at = 0; at + FEEL_MARK_RECORD_LEN <= records.size(); at += FEEL_MARK_RECORD_LEN) {
        marks->push_back(records[at + 1]);
        marks->push_back(records[at + 2]);
    }
    return 1;
}

int FeelMark_Take(int number, int part, int* revealed) {
    *revealed = 0;
    std::vector<char> records;
    int ok = FeelHold_Load(FEEL_MARK_NAME, FEEL_MARK_RECORD_LEN, &records);
    // A sentence without a record counts as not revealed and is no failure; only a failed load is
    // reported.
    if (ok && number >= 1 && (size_t)number * FEEL_MARK_RECORD_LEN <= records.size())
        *revealed = records[FeelMark_At(number, part)] == 'Y';
    return FuncFail_Report(ok, "FeelMark_Take");
}

// Brings the marks in the page's line table in step with the mark table. Only lines whose byte
// differs are written, and the first failed write ends the loop.
int FeelRankMark_Fill() {
    std::vector<char> marks;
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    int ok = FeelMarkAll_Take(&marks) && FeelRank_Load(lines, &count);
    for (int i = 0; ok && i < count; i++) {
        int s = lines[i].sent;
        // A line whose sentence has no pair of marks keeps the byte it has.
        if (s < 0 || (size_t)s * 2 >= marks.size()) continue;
        // For a translation line of sentence 3 this takes marks[7], for an English line marks[6].
        char mark = marks[(size_t)s * 2 + (lines[i].west ? 0 : 1)];
        char held = lines[i].west ? lines[i].westShown : lines[i].eastShown;
        if (mark != held) ok = FeelRankByte_Save(i, lines[i].west ? FEEL_RANK_DY : FEEL_RANK_DZ, mark);
    }
    return FuncFail_Report(ok, "FeelRankMark_Fill");
}

int FeelSpotMark_Fill() {
    std::vector<char> marks;
    // The marks come in pairs, so half their number is the number of sentences handed over.
    int ok = FeelMarkAll_Take(&marks) && FeelSpotWestMark_Copy(marks.data(), (int)marks.size() / 2);
    return FuncFail_Report(ok, "FeelSpotMark_Fill");
}

// Toggles the mark of one part of a sentence through its lines on the page.
static int FeelSentRankPart_Mark(HDC dc, int sentence, int west) {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0, first = -1, last = -1;
    char mark = 'Y';
    if (!FeelRank_Load(lines, &count)) return FuncFail_Report(0, west ? "FeelSentRankWest_Mark" : "FeelSentRankEast_Mark");
    for (int i = 0; i < count; i++) {
        if (lines[i].west != west || lines[i].sent != sentence) continue;
        // The first line found decides the new mark for the whole part. A part broken over several
        // lines thus ends up with one mark, even if its lines differed before.
        if (first < 0) mark = (west ? lines[i].westShown : lines[i].eastShown) == 'Y' ? 'N' : 'Y';
        if (first < 0) first = i;
        last = i;
        FeelRankByte_Save(i, west ? FEEL_RANK_DY : FEEL_RANK_DZ, mark);
    }
    // The sentence has no line of this part on the page, so nothing is toggled or stored.
    if (first < 0) return 0;
    for (int i = first; i <= last; i++) FeelSentOneLine_Show(dc, i, 0);
    // The line table counts sentences from 0, the mark table from 1. This save must come before
    // FeelSpotMark_Fill, which reads the marks back from the table.
    FeelMark_Save(sentence + 1, west ? 1 : 2, mark);
    if (west)
        FeelSpotMark_Fill();
    else
        DaisIconPage_Paint(dc);
    return 1;
}

int FeelSentRankWest_Mark(HDC dc, int sentence) { return FeelSentRankPart_Mark(dc, sentence, 1); }
int FeelSentRankEast_Mark(HDC dc, int sentence) { return FeelSentRankPart_Mark(dc, sentence, 0); }

// Redraws the English lines alone, then the underlines and word marks that belong on top of them.
// An empty page returns 0.
int FeelPageWest_Show(HDC dc) {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    if (!FeelRank_Load(lines, &count) || count == 0) return 0;
    for (int i = 0; i < count; i++)
        if (lines[i].west) FeelSentOneLine_Show(dc, i, 0);
    FeelPageUnder_Paint(dc);
    FeelSpotPage_Show(dc, 0);
    return 1;
}

// Goes over the lines of both parts, drawing the underline where it belongs and restoring the
// background elsewhere. One call therefore also removes the underline of the part that was current
// before.
int FeelPageUnder_Paint(HDC dc) {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    if (!FeelRank_Load(lines, &count)) return FuncFail_Report(0, "FeelPageUnder_Paint");
    for (int i = 0; i < count && i < gPageLineCount; i++) {
        const FeelRankLine& l = lines[i];
        // The underline lies lower under English: a line with y 100 has it at row 121, a
        // translation line at 117.
        int x = gScreenPageX + 38, row = l.y + (l.west ? 21 : 17);
        // Both parts of the current sentence can be flagged curr, so gPageWestCurr picks the one
        // to underline.
        if (l.curr && l.west == gPageWestCurr)
            DrawFourSolid_Bar(dc, x, row, x + l.width, row, FEEL_UNDER_INK);
        else
            FeelBack_Restore(dc, x, row, x + l.width, row);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Developer dump

static std::string MarkDump_Line(const char* record, DWORD index) {
    char line[32];
    // record[0] is the flag byte and is not printed.
    snprintf(line, sizeof line, "%4d. %c %c\r\n", (int)index, record[1], record[2]);
    return line;
}

int ZzzzFeelMarkTo_Text() {
    int ok = VeerTempTable_Dump(FEEL_MARK_NAME, FEEL_MARK_RECORD_LEN, "zzzTemp.txt",
                                "●点出标记文件(FeelMark.tmp)\r\n点出英文 点出中文\r\n", MarkDump_Line);
    return FuncFail_Flag(ok, "ZzzzFeelMarkTo_Text");
}
