// Page 2 of the study-results window: progress per library
// ("FeatRush.tmp"), three libraries to a screen with up to five passes each.
#include <cstdio>
#include <cstring>

#include "core/ui/base_draw.h"
#include "core/file/data_table.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "records/feat_window.h"
#include "records/hooks_rec.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"

// One leading byte, then the twelve widths of kRushFields (3+3+12+30+4+4+2+4+4+5+75+1 = 147) make
// 148. The last field is one character wide and so sits at offset 147. A changed width moves these
// two numbers and the literal offsets 1, 4, 7, 19 and 49 used below.
#define RUSH_ROW_LEN 148
#define RUSH_DQJK_AT 147

static const DataCharField kRushFields[] = {{"ZP", 3},   {"XM", 3},   {"JK", 12},  {"BT", 30},
                                            {"JS", 4},   {"NXJX", 4}, {"NXZW", 2}, {"NXZX", 4},
                                            {"NXZD", 4}, {"NXYS", 5}, {"NXJD", 75}, {"DQJK", 1}};

// Indexed by pass number from 0. RushPass_Count caps the pass loops at five, so a sixth pass would
// need a sixth label here.
static const char* const kRushPass[5] = {"第一遍：", "第二遍：", "第三遍：", "第四遍：", "第五遍："};

// Reads a number from a fixed-width field. The fields touch each other without terminators, so the
// width is what ends the number.
static long Rush_Number(const char* row, int at, int width) { return LoonText_Number(row + at, width); }

// Builds the working table once: as long as the file exists it is taken as it is, and closing the
// window deletes it. Each kept record is copied with one mark added, 'D' for the library now
// chosen in the host and a blank for the others.
int FeatRushBank_Ready() {
    if (FeatTable_Exist("FeatRush.tmp")) return FuncFail_Flag(1, "FeatRushBank_Ready");
    char key[LOON_KEY_LEN + 1], path[LOON_PATH_SIZE];
    if (!LoonLibraryKey_Take(HookBodyJKname_Take(), key)) return FuncFail_Flag(0, "FeatRushBank_Ready");
    LoonTable table;
    // When the source table cannot be opened, a working table without rows is still written,
    // although this call returns 0.
    if (!LoonCurrPath_Take(path) || !LoonTable_Open(path, "Rush", LOON_RUSH_RECORD_LEN, 0, &table)) {
        FeatTable_Make("FeatRush.tmp", kRushFields, 12, "");
        return FuncFail_Flag(0, "FeatRushBank_Ready");
    }
    std::string rows;
    // One failed read ends the loop and drops the rows gathered so far, so a partial list is never
    // stored.
    int ok = 1;
    for (DWORD i = 0; ok && i < table.count; i++) {
        char record[LOON_RUSH_RECORD_LEN + 1];
        ok = LoonRecord_Read(&table, i, record);
        if (!ok) break;
        long passes = Rush_Number(record, LOON_RUSH_NXZW_AT, 2);
        long first = Rush_Number(record, LOON_RUSH_NXZX_AT, 4), last = Rush_Number(record, LOON_RUSH_NXZD_AT, 4);
        if (passes == 0 && (first == -1 || last == -1)) continue;  // opened, never written
        // Keeps the first 147 characters of the record as they are; the mark appended next becomes
        // the 148th and completes the row.
        std::string row(record, RUSH_DQJK_AT);
        row += strncmp(record + 1, key, LOON_KEY_LEN) == 0 ? 'D' : ' ';
        rows += row;
    }
    LoonTable_Close(&table);
    // FeatTable_Make stands on the left of && so that it runs even after a failed read, then with
    // no rows. The earlier failure still decides the result.
    ok = FeatTable_Make("FeatRush.tmp", kRushFields, 12, ok ? rows : std::string()) && ok;
    return FuncFail_Flag(ok, "FeatRushBank_Ready");
}

// The chosen library stands in the second row.
int FeatRushFirst_Show(HDC dc) {
    // Cleared before anything can fail, so that an early return leaves an empty list and not the
    // previous page's counts.
    FeatList_Total() = FeatList_Top() = 0;
    if (!FeatRushBank_Ready()) return 0;
    std::string rows;
    DWORD length = 0, count = 0;
    if (!FeatTable_Load("FeatRush.tmp", &rows, &length, &count) || length != RUSH_ROW_LEN) return 0;
    // Without a marked row the list opens with its last two rows in view. With one it starts a row
    // earlier: a mark at index 4 of 10 gives top 3, a mark at index 0 gives -1, which is raised to
    // 0 below.
    int total = (int)count, top = total - 2;
    for (int i = 0; i < total; i++)
        if (rows[(size_t)i * RUSH_ROW_LEN + RUSH_DQJK_AT] == 'D') top = i - 1;
    if (top > total - 1) top = total - 1;
    if (top < 0) top = 0;
    // The list values must stand before the painting calls, because FeatRushPage_Paint reads the
    // top and total back from them. A row count other than 0 also turns on the click sound in
    // FeatPushClick_Echo.
    FeatList_Rows() = 3;
    FeatList_Total() = total;
    FeatList_Top() = top;
    FeatPageHead_Paint(dc);
    FeatPageSum_Show(dc);
    FeatRushPage_Paint(dc);
    FeatScroll_Set();
    return 1;
}

// The passes shown of a library: the finished ones up to five and the one
// in progress when it has a span.
static int RushPass_Shown(const char* row, int p) {
    long passes = Rush_Number(row, LOON_RUSH_NXZW_AT, 2);
    // Finished passes need no span. What follows concerns the pass in progress, the one with p
    // equal to passes: -1 at either end hides it, and so does a single sentence other than the
    // first. Span 0 to 11 is shown, 5 to 5 is not, 0 to 0 is.
    if (p < passes) return 1;
    long first = Rush_Number(row, LOON_RUSH_NXZX_AT, 4), last = Rush_Number(row, LOON_RUSH_NXZD_AT, 4);
    return !(first == -1 || last == -1 || (first == last && first > 0));
}

// Finished passes plus the one in progress, at most five: 2 finished gives 3, while 5 or more
// gives 5 and leaves no place for a pass in progress.
static int RushPass_Count(const char* row) {
    long passes = Rush_Number(row, LOON_RUSH_NXZW_AT, 2);
    return passes + 1 < 5 ? (int)passes + 1 : 5;
}

// Paints one library into its 89-pixel band, with y as the top of the text. The sentence count
// must not be 0, since the percentage divides by it; FeatRushPage_Paint stops at such a row before
// calling.
static void RushRow_Paint(HDC dc, const char* row, int y) {
    const int L = FEAT_L;
    long js = Rush_Number(row, LOON_RUSH_JS_AT, 4), passes = Rush_Number(row, LOON_RUSH_NXZW_AT, 2);
    long first = Rush_Number(row, LOON_RUSH_NXZX_AT, 4), last = Rush_Number(row, LOON_RUSH_NXZD_AT, 4);
    // Both ends are zero-based and included, hence the + 1: sentences 0 to 11 of 40 give 12 * 100
    // / 40 = 30. The value is used just for the pass in progress.
    int percent = (int)((last - first + 1) * 100 / js);
    // The tint of the chosen library goes down first, as the texts and lines are drawn over it.
    if (row[RUSH_DQJK_AT] == 'D') DrawFourSolid_Bar(dc, L - 9, y - 5, L + FEAT_W - 3, y + 83, RGB(240, 240, 230));
    std::string zp(row + 1, 3), xm(row + 4, 3), jk = FeatTail_Cut(std::string(row + 7, 12));
    DupeSystem16Text_Out(dc, L + 32, y + 5, zp.c_str(), FEAT_INK);
    DupeSystem16Text_Out(dc, L + 59, y + 4, "(", FEAT_INK);
    DupeSystem16Text_Out(dc, L + 64, y + 5, xm.c_str(), FEAT_INK);
    DupeSystem16Text_Out(dc, L + 89, y + 4, ")", FEAT_INK);
    DupeChin13Text_Out(dc, L + 105, y + 5, FeatTail_Cut(std::string(row + 19, 30)).c_str(), FEAT_INK);
    char tail[64];
    snprintf(tail, sizeof tail, "(%s,%ld)", jk.c_str(), js);
    FeatChin11Right_Out(dc, L + 420, y + 6, tail, FEAT_INK);
    BaseDrawLine_Pen(dc, L + 32, y + 19, L + 419, y + 19, FEAT_INK);
    char count[12];
    snprintf(count, sizeof count, "%ld", passes);
    DupeSystem20Text_Out(dc, L + DupeSystem20Text_Width(dc, count) / 2 + 5, y + 32, count, FEAT_INK);
    for (int p = 0; p < RushPass_Count(row); p++) {
        if (!RushPass_Shown(row, p)) continue;
        // Pass columns are 81 pixels apart: the first starts at L + 33, the fifth at L + 357.
        int x = L + 81 * p + 33;
        char time[48];
        DupeChin11Text_Out(dc, x, y + 29, kRushPass[p], FEAT_INK);
        if (p < passes) {
            const char* slot = row + LOON_RUSH_NXJD_AT + LOON_RUSH_SLOT_LEN * p;
            // The skin holds this sprite twice, 21 pixels apart; the mark that tinted the row also
            // picks the copy.
            BaseDrawBmpPart_Out(dc, gFeatSkin, x + 43, y + 22, row[RUSH_DQJK_AT] == 'D' ? 611 : 590, 463,
                                row[RUSH_DQJK_AT] == 'D' ? 630 : 609, 482);
            // A slot holds ten characters of date followed by five digits of time used.
            DupeChin11Text_Out(dc, x, y + 46, FeatSecond_Text(LoonText_Number(slot + 10, 5), time), FEAT_INK);
            DupeChin11Text_Out(dc, x, y + 63, std::string(slot, 10).c_str(), FEAT_INK);
            continue;
        }
        DupeRoman17TText_Out(dc, x + 45, y + 26, "ing", RGB(164, 79, 44));
        DupeChin11Text_Out(dc, x, y + 46, FeatSecond_Text(Rush_Number(row, LOON_RUSH_NXYS_AT, 5), time), FEAT_INK);
        DrawFourSolid_Bar(dc, x - 5, y + 62, x + 65, y + 74, RGB(255, 255, 255));
        BaseDrawFrame_Rect(dc, x - 5, y + 62, x + 64, y + 74, FEAT_INK, RGB(255, 255, 255));
        // A full bar is 67 pixels and ends at x + 63, just inside the frame's right edge at x +
        // 64. At 30 per cent it is 67 * 30 / 100 = 20 pixels long.
        int f = 67 * percent / 100;
        if (f > 0) DrawFourSolid_Bar(dc, x - 4, y + 63, x - 4 + f, y + 73, RGB(244, 160, 12));
        char span[48];
        // Sentences are stored from 0 and shown from 1, so 0 to 11 reads 1-12.
        snprintf(span, sizeof span, "%ld-%ld", first + 1, last + 1);
        DupeChin11Text_Out(dc, x - 4 + 33 - DupeChin11Text_Width(dc, span) / 2, y + 63, span, FEAT_INK);
    }
}

int FeatRushPage_Paint(HDC dc) {
    int top = FeatList_Top(), total = FeatList_Total();
    std::string rows;
    DWORD length = 0, count = 0;
    // A total of 0 passes with top at 0, so an empty list gets its three bands cleared. The table
    // is read again at every painting, which lets scrolling change nothing but the top.
    int ok = gFeatPop.gPopPageCurr == 2 && top >= 0 && !(total != 0 && top >= total) &&
             FeatTable_Load("FeatRush.tmp", &rows, &length, &count) && length == RUSH_ROW_LEN;
    if (!ok) return FuncFail_Flag(0, "FeatRushPage_Paint");
    FeatPageRow_Show(dc);
    const int L = FEAT_L;
    for (int r = 0; r < 3; r++) {
        int y = FEAT_T + 89 * r;
        DWORD k = (DWORD)(top + r);
        const char* row = k < count ? rows.data() + (size_t)k * RUSH_ROW_LEN : nullptr;
        // Stops at a library without sentences, because RushRow_Paint would divide by zero.
        if (row != nullptr && Rush_Number(row, LOON_RUSH_JS_AT, 4) == 0) break;
        // The band is cleared even past the last row, which removes what an earlier scroll
        // position left there.
        DrawFourSolid_Bar(dc, L - 9, y - 5, L + FEAT_W - 3, y + 84, RGB(255, 255, 255));
        if (r < 2) BaseDrawLine_Pen(dc, L - 9, y + 83, L + FEAT_W - 3, y + 83, RGB(225, 212, 205));
        if (row != nullptr) RushRow_Paint(dc, row, y);
    }
    return FuncFail_Flag(1, "FeatRushPage_Paint");
}

// Writes every row of the working table as text, not just the three on screen, with the same pass
// rules as the painting. Returns 0 without writing when the table or the heading line cannot be
// had.
int FeatRushCopy_File(const char* path) {
    std::string rows, text, head;
    DWORD length = 0, count = 0;
    int ok = FeatTable_Load("FeatRush.tmp", &rows, &length, &count) && length == RUSH_ROW_LEN &&
             FeatExportHead_Line("课文进度", 1, &head);
    if (ok) {
        FeatLine_Add(&text, head);
        FeatLine_Add(&text, "");
        FeatLine_Add(&text, "  专辑      标题                            句库          句数");
        FeatLine_Add(&text, std::string(66, '-'));
        for (DWORD k = 0; k < count; k++) {
            const char* row = rows.data() + (size_t)k * RUSH_ROW_LEN;
            FeatLine_Add(&text, "  " + std::string(row + 1, 3) + "(" + std::string(row + 4, 3) + ")  " +
                                    std::string(row + 19, 30) + "  " + std::string(row + 7, 12) + "  " +
                                    std::string(row + 49, 4));
            long js = Rush_Number(row, LOON_RUSH_JS_AT, 4);
            // Guards the percentage below. Such a library keeps its title line but gets neither
            // pass lines nor the blank line after it.
            if (js == 0) continue;
            long passes = Rush_Number(row, LOON_RUSH_NXZW_AT, 2);
            for (int p = 0; p < RushPass_Count(row); p++) {
                if (!RushPass_Shown(row, p)) continue;
                char time[48], line[160];
                if (p < passes) {
                    const char* slot = row + LOON_RUSH_NXJD_AT + LOON_RUSH_SLOT_LEN * p;
                    // The slot has no terminator after its date, so %.10s limits what is printed.
                    snprintf(line, sizeof line, "  %s听写完成，用时%s（%.10s）", kRushPass[p],
                             FeatSecond_Text(LoonText_Number(slot + 10, 5), time), slot);
                } else {
                    long first = Rush_Number(row, LOON_RUSH_NXZX_AT, 4);
                    long last = Rush_Number(row, LOON_RUSH_NXZD_AT, 4);
                    snprintf(line, sizeof line, "  %s正在练习，已写出%ld-%ld句（%d％），用时%s", kRushPass[p], first + 1,
                             last + 1, (int)((last - first + 1) * 100 / js),
                             FeatSecond_Text(Rush_Number(row, LOON_RUSH_NXYS_AT, 5), time));
                }
                FeatLine_Add(&text, line);
            }
            // Blank lines separate libraries; the last one is followed directly by the closing
            // rule.
            if (k + 1 < count) FeatLine_Add(&text, "");
        }
        FeatLine_Add(&text, std::string(66, '-'));
        FeatLine_Add(&text, "");
        FeatLine_Add(&text, std::string("　") + path);
        FeatLine_Add(&text, "");
        ok = FeatText_Write(path, text);
    }
    return FuncFail_Flag(ok, "FeatRushCopy_File");
}

// Gives FeatTable_Dump a function of the row alone, with this table's fields filled in.
static std::string RushDump_Line(const char* row) { return FeatFields_Bar(row, kRushFields, 12); }

// Developer dump of the working table.
int FeatRushTempTo_Text() {
    int ok = FeatTable_Dump("FeatRush.tmp", "zzzTemp.txt",
                            "●课文进度列表FeatRush\r\n\r\n"
                            "      作品 序码 句库         标题                   句数 当前句序 遍数 最小最大句序 本遍用时 "
                            "逆向进度日期及用时 当前句库\r\n",
                            "%4ld. ", RushDump_Line, "\r\n");
    return FuncFail_Flag(ok, "FeatRushTempTo_Text");
}
