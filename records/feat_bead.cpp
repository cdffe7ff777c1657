// Page 8 of the study-results window: the gross vocabulary
// ("FeatBead.tmp"), every word written day by day, each day under a band
// with its count.
#include <cstdio>
#include <cstring>

#include "core/ui/base_draw.h"
#include "core/file/data_table.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "records/feat_window.h"
#include "records/loon_bead.h"
#include "records/loon_config.h"
#include "records/loon_study.h"

// Builds and shows a working table in which the learned words of table Bead stand in their stored
// order, with a day row put in wherever the date changes. FeatBeadBank_Ready makes the table when
// it is missing, BeadRows_Count numbers it, and the page, the text export and the dump each load
// it afresh. Day rows and word rows share one fixed layout and are told apart by the first byte of
// DC. Showing the page sets the list position and the check boxes first, because the painting
// reads both.
#define BEAD_ROW_LEN 146
// Offsets within a row; byte 0 lies before the first field. They fit a Bead record as well, since
// its first 146 bytes are taken over unchanged.
enum { BEAD_RQ = 1, BEAD_XS = 11, BEAD_DC = 15, BEAD_YB = 45, BEAD_CY = 75, BEAD_DG = 115, BEAD_NXZD = 125,
       BEAD_NXZC = 129, BEAD_ZP = 132, BEAD_XM = 135, BEAD_JX = 138, BEAD_CX = 142, BEAD_HXC = 144, BEAD_SC = 145 };

// Must match the offsets above in order and width: the 14 widths add up to 145, and byte 0 makes
// 146. The number 14 is written out at both FeatTable_Make calls.
static const DataCharField kBeadFields[] = {{"RQ", 10},  {"XS", 4},   {"DC", 30}, {"YB", 30}, {"CY", 40},
                                            {"DG", 10},  {"NXZD", 4}, {"NXZC", 3}, {"ZP", 3}, {"XM", 3},
                                            {"JX", 4},   {"CX", 2},   {"HXC", 1},  {"SC", 1}};

// Day rows are blank behind the date, so a blank at the start of DC marks them.
static int Bead_IsWord(const char* row) { return row[BEAD_DC] != ' '; }

static void BeadCount_Put(std::string* rows, size_t row, int count) {
    char text[12];
    snprintf(text, sizeof text, "%4d", count);
    rows->replace(row * BEAD_ROW_LEN + BEAD_XS, 4, text, 4);  // the field stays 4 wide
}

// Numbers the words of each day from 1 and gives each day record its
// day's count.
static void BeadRows_Count(std::string* rows) {
    int counter = -1;
    size_t day = 0, n = rows->size() / BEAD_ROW_LEN;
    for (size_t k = 0; k < n; k++) {
        if (Bead_IsWord(rows->data() + k * BEAD_ROW_LEN)) {
            BeadCount_Put(rows, k, ++counter);
            continue;
        }
        if (k > 0) BeadCount_Put(rows, day, counter);
        day = k;
        counter = 0;
    }
    // The last day has no following day row to close it. A counter still at -1 means there were no
    // rows at all.
    if (counter >= 0) BeadCount_Put(rows, day, counter);
}

// Numbers an existing table again and writes it back under the same name; any folder in path is
// dropped. The row length is checked only when there are rows.
int FeatBeadBank_Count(const char* path) {
    std::string rows;
    DWORD length = 0, count = 0;
    const char* name = strrchr(path, '\\');
    name = name != nullptr ? name + 1 : path;
    if (!FeatTable_Load(name, &rows, &length, &count) || (count > 0 && length != BEAD_ROW_LEN)) return 0;
    BeadRows_Count(&rows);
    return FeatTable_Make(name, kBeadFields, 14, rows);
}

// A table that already exists is used as it stands, so words learned since it was made do not
// appear until it is made anew.
int FeatBeadBank_Ready() {
    if (FeatTable_Exist("FeatBead.tmp")) return FuncFail_Flag(1, "FeatBeadBank_Ready");
    char path[LOON_PATH_SIZE];
    LoonTable table;
    if (!LoonCurrPath_Take(path) || !LoonTable_Open(path, "Bead", LOON_BEAD_RECORD_LEN, 0, &table))
        return FuncFail_Flag(0, "FeatBeadBank_Ready");
    // A single blank can never equal a ten-character date, so the first record opens a day row.
    std::string rows, previous = " ";
    int ok = 1;
    for (DWORD i = 0; ok && i < table.count; i++) {
        char record[LOON_BEAD_RECORD_LEN + 1];
        ok = LoonRecord_Read(&table, i, record);
        std::string date(record + BEAD_RQ, 10);
        // Only neighbouring records are compared: a date that comes back after another one gets a
        // second day row.
        if (ok && date != previous) {
            std::string day = " " + date;
            day.resize(BEAD_ROW_LEN, ' ');
            rows += day;
            previous = date;
        }
        if (ok) rows += std::string(record, BEAD_ROW_LEN);
    }
    LoonTable_Close(&table);
    if (ok) BeadRows_Count(&rows);
    ok = ok && FeatTable_Make("FeatBead.tmp", kBeadFields, 14, rows);
    uint32_t words = 0;
    // The word total is saved only when the table has just been built, and failing to get it does
    // not fail the build.
    if (ok && LoonBeadWordTake_Bead(&words)) {
        char text[16];
        snprintf(text, sizeof text, "%lu", (unsigned long)words);
        LoonConfig_Save("[成绩毛单词量]", text);
    }
    return FuncFail_Flag(ok, "FeatBeadBank_Ready");
}

// A check box is ticked unless its key holds "Off".
static int BeadBox_Ticked(const char* key) {
    char value[LOON_CONFIG_TEXT_LEN + 1];
    return !(LoonConfig_Read(key, value) && strcmp(value, "Off") == 0);
}

int FeatBeadPage_Show(HDC dc) {
    if (!FeatBeadBank_Ready() || !FeatTable_Exist("FeatBead.tmp")) return 0;
    int total = (int)FeatTable_Count("FeatBead.tmp");
    FeatList_Rows() = 9;
    FeatList_Total() = total;
    // Opens at the end of the list with two of the nine lines free: 30 rows give top 23, so rows
    // 23 to 29 fill seven lines.
    FeatList_Top() = total - 7 > 0 ? total - 7 : 0;
    FeatPageHead_Paint(dc);
    WinPush* push = gFeatPop.gPopPush;
    push[FEAT_PUSH_PHONE].Enabled = push[FEAT_PUSH_MEAN].Enabled = 1;
    // The boxes are set before FeatBeadPage_Paint, since BeadWord_Paint reads their state to leave
    // out phonetics or meaning.
    push[FEAT_PUSH_PHONE].On = BeadBox_Ticked("[成绩音标]");
    push[FEAT_PUSH_MEAN].On = BeadBox_Ticked("[成绩词义]");
    FeatPush_Draw(dc, FEAT_PUSH_PHONE, 1);
    FeatPush_Draw(dc, FEAT_PUSH_MEAN, 1);
    FeatPageSum_Show(dc);
    FeatBeadPage_Paint(dc);
    FeatScroll_Set();
    return 1;
}

static std::string Lead_Cut(const std::string& text) {
    size_t at = text.find_first_not_of(' ');
    return at == std::string::npos ? std::string() : text.substr(at);
}

// Lays the parts out from left to right, each starting where the measured width of the one before
// ends. Word, phonetics and meaning are cut to the room left up to R, and whatever would start at
// or beyond R is left out.
static void BeadWord_Paint(HDC dc, const char* row, int y) {
    const int L = FEAT_L, R = FEAT_R;
    std::string phone = FeatTail_Cut(std::string(row + BEAD_YB, 30));
    if (!phone.empty()) phone = "/" + phone + "/";
    std::string meaning = FeatTail_Cut(std::string(row + BEAD_CY, 40));
    if (!gFeatPop.gPopPush[FEAT_PUSH_PHONE].On) phone.clear();
    if (!gFeatPop.gPopPush[FEAT_PUSH_MEAN].On) meaning.clear();
    std::string ordinal = Lead_Cut(std::string(row + BEAD_XS, 4)) + ".";
    FeatChin11Right_Out(dc, L + 24, y + 4, ordinal.c_str(), FEAT_INK);
    char word[40];
    snprintf(word, sizeof word, "%s", FeatTail_Cut(std::string(row + BEAD_DC, 30)).c_str());
    DupeSystem20Text_Cut(word, R - (L + 28), dc);
    int a = L + 28 + DupeSystem20Text_Out(dc, L + 28, y + 1, word, FEAT_INK) + 20;
    std::string right = Lead_Cut(std::string(row + BEAD_NXZD, 4)), wrong = Lead_Cut(std::string(row + BEAD_NXZC, 3));
    DupeRoman17TText_Out(dc, a - 6, y + 2, "(", FEAT_INK);
    int b = a + DupeSystem16Text_Out(dc, a, y + 3, right.c_str(), FEAT_INK) + 6;
    DupeRoman17TText_Out(dc, b - 5, y + 2, "/", FEAT_INK);
    int c = b + DupeRoman17TText_Out(dc, b, y + 2, wrong.c_str(), FEAT_INK) + 1;
    DupeRoman17TText_Out(dc, c, y + 2, ")", FEAT_INK);
    int p = c + 13;
    if (p >= R) return;
    if (!phone.empty()) {
        char cut[40];
        snprintf(cut, sizeof cut, "%s", phone.c_str());
        DupePhone17Text_Cut(cut, R - p, dc);
        p += DupePhone17Text_Out(dc, p, y + 2, cut, FEAT_INK) + 10;
    } else {
        p += 4;
    }
    if (meaning.empty() || p >= R) return;
    char cut[48];
    snprintf(cut, sizeof cut, "%s", meaning.c_str());
    DupeChin13Text_Cut(cut, R - p, dc);
    DupeChin13Text_Out(dc, p, y + 2, cut, FEAT_INK);
}

int FeatBeadPage_Paint(HDC dc) {
    std::string rows;
    DWORD length = 0, count = 0;
    int top = FeatList_Top(), total = FeatList_Total();
    // Paints only while page 8 is current. An empty list passes with top 0; otherwise top has to
    // point at an existing row.
    if (gFeatPop.gPopPageCurr != 8 || top < 0 || (total >= 1 && top >= total) ||
        !FeatTable_Load("FeatBead.tmp", &rows, &length, &count) || (count > 0 && length != BEAD_ROW_LEN))
        return 0;
    FeatPageRow_Show(dc);
    std::string today = FeatToday();
    const int L = FEAT_L, R = FEAT_R;
    for (int r = 0; r < 9; r++) {
        int y = FEAT_T + 27 * r + 27;
        // The background comes back before the row is looked up, so lines past the end of the list
        // are wiped too.
        FeatBack_Restore(dc, L - 9, y - 5, R, y + 21);
        DWORD k = (DWORD)(top + r);
        if (k >= count) continue;
        const char* row = rows.data() + (size_t)k * BEAD_ROW_LEN;
        std::string date(row + BEAD_RQ, 10);
        // Drawn before any text, since it would cover it; day rows and word rows of today both get
        // it.
        if (date == today) DrawFourSolid_Bar(dc, L - 9, y - 5, R - 3, y + 21, RGB(249, 248, 248));
        if (Bead_IsWord(row)) {
            BeadWord_Paint(dc, row, y);
            continue;
        }
        if (r > 0) BaseDrawLine_Pen(dc, L - 9, y - 6, R - 3, y - 6, RGB(255, 255, 255));
        BaseDrawBmpPart_Out(dc, gFeatSkin, L - 9, y - 5, 2, 685, 447, 711);
        DupeSystem20Text_Out(dc, L + 10, y + 2, date.c_str(), RGB(138, 0, 0));
        std::string words = "(" + Lead_Cut(std::string(row + BEAD_XS, 4)) + ")";
        DupeChin14ReelText_Out(dc, L + 104, y + 1, words.c_str(), RGB(138, 0, 0));
    }
    return 1;
}

int FeatBeadCopy_File(const char* path) {
    std::string rows, text, head;
    DWORD length = 0, count = 0;
    int ok = FeatTable_Load("FeatBead.tmp", &rows, &length, &count) && FeatExportHead_Line("毛单词量", 1, &head);
    if (ok) {
        FeatLine_Add(&text, head);
        FeatLine_Add(&text, "");
        FeatLine_Add(&text, "      单词                         对/错次数   词义");
        FeatLine_Add(&text, std::string(87, '-'));
        for (DWORD k = 0; k < count; k++) {
            const char* row = rows.data() + (size_t)k * BEAD_ROW_LEN;
            // A word line is 4 + 2 + 30 + 4 + 1 + 3 + 3 + 40 = 87 characters, the length of the
            // dashed rules. Both counts and the meaning are written whatever the check boxes say.
            std::string line =
                Bead_IsWord(row)
                    ? std::string(row + BEAD_XS, 4) + ". " + std::string(row + BEAD_DC, 30) +
                          std::string(row + BEAD_NXZD, 4) + "/" + std::string(row + BEAD_NXZC, 3) + "   " +
                          std::string(row + BEAD_CY, 40)
                    : std::string(row + BEAD_RQ, 10) + "（" + Lead_Cut(std::string(row + BEAD_XS, 4)) + "）";
            FeatLine_Add(&text, FeatTail_Cut(line));
        }
        FeatLine_Add(&text, std::string(87, '-'));
        FeatLine_Add(&text, "");
        FeatLine_Add(&text, std::string("　") + path);
        FeatLine_Add(&text, "");
        ok = FeatText_Write(path, text);
    }
    return FuncFail_Flag(ok, "FeatBeadCopy_File");
}

// CY comes last, so the tail cut shortens the meaning and leaves the columns before it aligned.
static std::string BeadDump_Line(const char* row) {
    // RQ, then after a bar each: XS, DC, DG, NXZD, NXZC, ZP, XM, JX, CX, HXC, SC and CY.
    static const int kPieces[][2] = {{BEAD_XS, 4}, {BEAD_DC, 30}, {BEAD_DG, 10}, {BEAD_NXZD, 4}, {BEAD_NXZC, 3},
                                     {BEAD_ZP, 3}, {BEAD_XM, 3},  {BEAD_JX, 4},  {BEAD_CX, 2},   {BEAD_HXC, 1},
                                     {BEAD_SC, 1}, {BEAD_CY, 40}};
    std::string line(row + BEAD_RQ, 10);
    for (const auto& piece : kPieces) line += "|" + std::string(row + piece[0], piece[1]);
    return FeatTail_Cut(line);
}

// Developer dump of the gross vocabulary's working table.
int FeatBeadTempTo_Text() {
    int ok = FeatTable_Dump("FeatBead.tmp", "zzzFTemp.txt",
                            "●单词量列表库(FeatBead.tmp)\r\n"
                            "      做对日期    序数 单词                 大纲  做对/做错遍数 作品 序码 句序 词库 核心词 生词  "
                            "音标及词义\r\n",
                            "%4ld. ", BeadDump_Line, "");
    return FuncFail_Flag(ok, "FeatBeadTempTo_Text");
}
