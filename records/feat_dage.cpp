// Pages 3 to 7 of the study-results window: the three syllabus outlines
// with the learner's progress on each word, the mastered words that count
// for the level, and the level standard.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/ui/base_draw.h"
#include "core/file/data_table.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "records/dawn_level.h"
#include "records/feat_window.h"
#include "records/loon_config.h"
#include "records/loon_dawn.h"
#include "records/loon_study.h"

// Lists words of the Dawn table by outline or by mastery, and places the learner's mastered count
// on a scale of levels. FeatDageListFile_Ready picks the rows for the current page into a
// temporary table and saves their counts in the configuration; headers and exports read the counts
// from there, so building has to come first. Painting and export share one row layout and the test
// in Dage_Mastered, and the painters start from the list position that Dage_Show resets. The level
// page builds its table from constants and reads the mastered count under the key that page 6
// saves.
#define DAGE_ROW_LEN 101
// Places follow from the field widths after the flag byte: 1 + 20 = 21, then 7 + 3 more for 31 and
// 30 more for 61; the last 40 bytes end the row at 101.
#define DAGE_XD_AT 21
#define DAGE_DC_AT 31
#define DAGE_CY_AT 61

static const DataCharField kDageFields[] = {{"BJ", 20}, {"XD", 7}, {"BY", 3}, {"DC", 30}, {"CY", 40}};

// Pages 3 to 6: table, outline name, mark place in BJ (from 1; 0: the
// mastered words), base of the share (0: the outline's size) and keys.
struct DagePage {
    const char* table;
    const char* outline;
    int mark;
    unsigned long base;
    const char* totalKey;
    const char* masteredKey;
};

// Indexed by page - 3, so the order is that of the pages. A base above 0 is a fixed size for the
// share, which the mastered count may exceed. The last entry has no total key, so its users must
// not look one up.
static const DagePage kDage[4] = {
    {"FeatZoka.tmp", "中考大纲", 1, 1600, "[成绩中考大纲词数]", "[成绩中考掌握词数]"},
    {"FeatGaka.tmp", "高考大纲", 2, 3500, "[成绩高考大纲词数]", "[成绩高考掌握词数]"},
    {"FeatKaya.tmp", "考研大纲", 3, 0, "[成绩考研大纲词数]", "[成绩考研掌握词数]"},
    {"FeatDuan.tmp", "入段单词", 0, 0, nullptr, DAWN_WORD_KEY},
};

static const char* const kXatNote = ">>本清单为Xat单词表文本格式，删去首尾说明后即可装入Xat背单词程序的词库。";

// Returns null outside pages 3 to 6, which callers test before using the entry.
static const DagePage* Dage_Page() {
    int page = gFeatPop.gPopPageCurr;
    return page >= 3 && page <= 6 ? &kDage[page - 3] : nullptr;
}

// The field counts in tenths, and the division drops the fraction: 47 gives 4.
static unsigned long Dage_Count(const char* row) { return (unsigned long)LoonText_Number(row + DAGE_XD_AT, 7) / 10; }
// Compares the shortened count, so with a line of 5 a stored 49 is not yet mastered and 50 is. The
// result is exactly 0 or 1, which DageSection_Add and the sum in FeatDageListFile_Ready rely on.
static int Dage_Mastered(const char* row) { return Dage_Count(row) >= FeatHold_Line(); }

static void Number_Save(const char* key, unsigned long value) {
    char text[24];
    snprintf(text, sizeof text, "%lu", value);
    LoonConfig_Save(key, text);
}

int FeatDageListFile_Ready() {
    const DagePage* p = Dage_Page();
    char path[LOON_PATH_SIZE];
    if (p == nullptr || !LoonCurrPath_Take(path)) return FuncFail_Flag(0, "FeatDageListFile_Ready");
    // With the table in place the saved counts are kept too, as both come from the same walk
    // below.
    if (FeatTable_Exist(p->table)) return FuncFail_Flag(1, "FeatDageListFile_Ready");
    LoonTable table;
    if (!LoonTable_Open(path, "Dawn", DAWN_RECORD_LEN, 0, &table)) return FuncFail_Flag(0, "FeatDageListFile_Ready");
    std::string rows;
    unsigned long total = 0, mastered = 0;
    int ok = 1;
    for (DWORD i = 0; ok && i < table.count; i++) {
        char record[DAWN_RECORD_LEN + 1];
        ok = LoonRecord_Read(&table, i, record);
        // mark is a place from 1, which skips the flag byte, and "CGY" is indexed from 0: outline
        // 2 looks for a "G" in record[2]. With mark 0 a word is picked by mastery alone, whatever
        // outlines it belongs to. Dage_Mastered works on the record because a row is its first
        // DAGE_ROW_LEN bytes.
        int picked = p->mark > 0 ? record[p->mark] == "CGY"[p->mark - 1] : Dage_Mastered(record);
        if (!ok || !picked) continue;
        total++;
        // Counted among the picked words, so mastered can't exceed total; the export subtracts one
        // from the other without a sign.
        mastered += Dage_Mastered(record);
        rows += std::string(record, DAGE_ROW_LEN);
    }
    LoonTable_Close(&table);
    // After a failed read no table is made and no count is saved, so the next call tries again
    // from the start.
    ok = ok && FeatTable_Make(p->table, kDageFields, 5, rows);
    // Saved after the table was made, so the header doesn't report counts for a list that failed
    // to build.
    if (ok && p->totalKey != nullptr) Number_Save(p->totalKey, total);
    if (ok) Number_Save(p->masteredKey, mastered);
    return FuncFail_Flag(ok, "FeatDageListFile_Ready");
}

static void Dage_Show(HDC dc, const char* table, int rows) {
    // The list state goes in before the header and the page are painted; the list starts at its
    // first word, unlike the log pages, which open near their end.
    FeatList_Rows() = rows;
    FeatList_Top() = 0;
    FeatList_Total() = (int)FeatTable_Count(table);
    FeatPageHead_Paint(dc);
    FeatPageSum_Show(dc);
}

int FeatDageListFirst_Show(HDC dc) {
    const DagePage* p = Dage_Page();
    // The order counts: building saves the numbers that the header reads back from the
    // configuration.
    int ok = p != nullptr && FeatDageListFile_Ready() && FeatTable_Exist(p->table);
    if (ok) {
        Dage_Show(dc, p->table, 9);
        // Page 6 has its own painter because it shows outline marks in place of the star.
        gFeatPop.gPopPageCurr == 6 ? FeatDageDuanPage_Paint(dc) : FeatDageListPage_Paint(dc);
        FeatScroll_Set();
    }
    return FuncFail_Flag(ok, "FeatDageListFirst_Show");
}

// ---------------------------------------------------------------------------
// Header

// The share in tenths of a per cent: (M x 1000 + 5) / base.
static unsigned long Dage_Share(unsigned long mastered, unsigned long base) {
    // 400 of 1600 gives 400005 / 1600 = 250, printed as 25.0. The test for 0 covers an outline
    // without words, where the base is the outline's own size.
    return base == 0 ? 0 : (mastered * 1000 + 5) / base;
}

static std::string Level_Text(unsigned long m) {
    char text[24];
    // A thousand words make one level, and the three-digit remainder keeps its zeros: 1040 becomes
    // 1.040, not 1.40.
    snprintf(text, sizeof text, "%lu.%03lu", m / 1000, m % 1000);
    return text;
}

// The level's name, "水平" added unless it is "没水平".
static std::string Level_Name(unsigned long m) {
    char name[DAWN_LEVEL_LEN] = "";
    DawnLevel_Name((uint32_t)m, name);
    std::string text = name;
    if (text != "没水平") text += "水平";
    return text;
}

int FeatDageListBar_Show(HDC dc, unsigned long base, unsigned long mastered) {
    int page = gFeatPop.gPopPageCurr;
    // A base of 0 is refused ahead of the division below.
    if (page < 3 || page > 5 || base == 0) return 0;
    BaseDrawBmpPart_Out(dc, gFeatSkin, FEAT_L + 338, FEAT_T - 30, 449, 708, 544, 726);
    // Length of the bar out of 86 pixels, worked out in tenths and rounded: 400 of 1600 gives 215,
    // then 220 / 10 = 22.
    unsigned long f = (mastered * 860 / base + 5) / 10;
    // With a fixed base the mastered count can be larger than the base, and the bar would run past
    // its frame.
    if (f > 86) f = 86;
    if (f > 0) BaseDrawBmpPart_Out(dc, gFeatSkin, FEAT_L + 343, FEAT_T - 26, 454, 732, 454 + (int)f - 1, 742);
    return 1;
}

// Pieces of a header line: Chinese text, or a System20 number 2 pixels
// higher; each starts gap pixels after the one before.
static int Piece_Out(HDC dc, int x, const char* text, int number, COLORREF colour, int gap = 1) {
    // The width returned by the drawing call moves x on, so a line is built by passing each result
    // to the next piece; the last result can be dropped.
    int width = number ? DupeSystem20Text_Out(dc, x, 80, text, colour) : DupeChin11Text_Out(dc, x, 82, text, colour);
    return x + width + gap;
}

void FeatDageListHead_Paint(HDC dc) {
    const DagePage* p = Dage_Page();
    if (p == nullptr) return;
    int page = gFeatPop.gPopPageCurr;
    const int L = FEAT_L;
    DupeChin11Text_Out(dc, L + 21, 111, "写对", FEAT_INK);
    // Indexed by page - 3. On pages 4 and 5 the heading explains the star that
    // FeatDageListPage_Paint puts before some words.
    static const char* const kColumn[4][2] = {
        {nullptr, "单词及词义"}, {"*", "高考大纲中的中考词"}, {"*", "考研大纲中的高考词"}, {nullptr, "中考/高考/考研/专八/其他大纲"}};
    if (kColumn[page - 3][0] != nullptr) {
        DupeChin11Text_Out(dc, L + 57, 111, "*", FEAT_INK);
        DupeChin11Text_Out(dc, L + 67, 111, kColumn[page - 3][1], FEAT_INK);
    } else {
        DupeChin11Text_Out(dc, L + 57, 111, kColumn[page - 3][1], FEAT_INK);
    }
    char hold[16];
    snprintf(hold, sizeof hold, "%lu", FeatHold_Line());
    // The hold line's number can have any length, so the text after it is placed by measured
    // width.
    int x = L + 265 + DupeChin11Text_Out(dc, L + 265, 111, "写对≥", FEAT_INK) - 1;
    x += DupeChin11Text_Out(dc, x, 111, hold, FEAT_INK) + 1;
    DupeChin11Text_Out(dc, x, 111, "次为掌握(入段)", FEAT_INK);

    unsigned long m = FeatConfig_Number(p->masteredKey);
    char number[24];
    x = L + 7;
    // Page 6 finishes here, before totalKey is read, since its entry has none.
    if (page == 6) {
        x = Piece_Out(dc, x, "您掌握了", 0, FEAT_INK);
        snprintf(number, sizeof number, "%lu", m);
        x = Piece_Out(dc, x, number, 1, FEAT_INK);
        x = Piece_Out(dc, x, "个大纲单词，计", 0, FEAT_INK);
        x = Piece_Out(dc, x, Level_Text(m).c_str(), 1, FEAT_RED);
        Piece_Out(dc, x, ("段（" + Level_Name(m) + "）").c_str(), 0, FEAT_INK);
        return;
    }
    unsigned long n = FeatConfig_Number(p->totalKey);
    // Pages 3 and 4 measure against their fixed base, while page 5 uses the number of words found.
    unsigned long base = p->base != 0 ? p->base : n;
    // Without words page 5 has no base for a share, so only the column headings above are painted.
    if (page == 5 && n == 0) return;
    FeatDageListBar_Show(dc, base, m);
    x = Piece_Out(dc, x, p->outline, 0, FEAT_INK);
    snprintf(number, sizeof number, "%lu", n);
    x = Piece_Out(dc, x, number, 1, FEAT_INK, 2);
    x = Piece_Out(dc, x, "个，您掌握了", 0, FEAT_INK);
    snprintf(number, sizeof number, "%lu", m);
    x = Piece_Out(dc, x, number, 1, FEAT_RED);
    x = Piece_Out(dc, x, "，占", 0, FEAT_INK);
    unsigned long share = Dage_Share(m, base);
    snprintf(number, sizeof number, "%lu.%01lu", share / 10, share % 10);
    x = Piece_Out(dc, x, number, 1, FEAT_INK);
    char tail[32];
    // A fixed base is named in the text, because the percentage then doesn't follow from the two
    // numbers shown before it.
    if (p->base != 0)
        snprintf(tail, sizeof tail, "％(以%lu计)", p->base);
    else
        snprintf(tail, sizeof tail, "％");
    Piece_Out(dc, x, tail, 0, FEAT_INK);
}

// ---------------------------------------------------------------------------
// Painting the lists

static int DageRows_Load(const char* table, std::string* rows, DWORD* count) {
    DWORD length = 0;
    int top = FeatList_Top(), total = FeatList_Total();
    if (top < 0 || (total >= 1 && top >= total)) return 0;
    // The length is checked only when there are rows, so an empty list still gets its slots
    // cleared.
    return FeatTable_Load(table, rows, &length, count) && (*count == 0 || length == DAGE_ROW_LEN);
}

// The word and its meaning from x, each cut to the page's right edge.
static void DageWord_Paint(HDC dc, const char* row, int x, int y) {
    char word[40], meaning[48];
    // Fixed fields of 30 and 40 bytes go into 40 and 48, so nothing is lost here; the cuts below
    // then shorten the buffers to fit the page.
    snprintf(word, sizeof word, "%s", FeatTail_Cut(std::string(row + DAGE_DC_AT, 30)).c_str());
    snprintf(meaning, sizeof meaning, "%s", FeatTail_Cut(std::string(row + DAGE_CY_AT, 40)).c_str());
    DupeSystem20Text_Cut(word, FEAT_R - x, dc);
    x += DupeSystem20Text_Out(dc, x, y + 1, word, FEAT_INK) + 15;
    // A long word can use up the line. Going on would give the meaning no width, or a negative
    // one.
    if (x >= FEAT_R) return;
    DupeChin13Text_Cut(meaning, FEAT_R - x, dc);
    DupeChin13Text_Out(dc, x, y + 2, meaning, FEAT_INK);
}

static void DageCount_Paint(HDC dc, const char* row, int y, COLORREF colour) {
    char count[24];
    snprintf(count, sizeof count, "%lu", Dage_Count(row));
    // Subtracting the measured width makes the numbers end at the same pixel whatever their
    // length.
    DupeSystem16Text_Out(dc, FEAT_L + 45 - DupeSystem16Text_Width(dc, count), y + 4, count, colour);
}

int FeatDageListPage_Paint(HDC dc) {
    int page = gFeatPop.gPopPageCurr;
    std::string rows;
    DWORD count = 0;
    if (page < 3 || page > 5 || !DageRows_Load(kDage[page - 3].table, &rows, &count)) return 0;
    FeatPageRow_Show(dc);
    const int L = FEAT_L;
    for (int i = 0; i < 9; i++) {
        // The list starts one slot lower than on the log pages, so nine slots end where ten do
        // there.
        int y = FEAT_T + 27 + 27 * i;
        FeatBack_Restore(dc, L - 9, y - 5, FEAT_R, y + 21);
        DWORD k = (DWORD)(FeatList_Top() + i);
        // The slot was cleared first, so nothing from an earlier position remains below the end of
        // the list.
        if (k >= count) continue;
        const char* row = rows.data() + (size_t)k * DAGE_ROW_LEN;
        int mastered = Dage_Mastered(row);
        // Words not mastered get a grey ground and a plain count, mastered ones a red count. It is
        // painted first, since it would cover the text.
        if (!mastered) DrawFourSolid_Bar(dc, L - 9, y - 5, FEAT_R, y + 21, RGB(248, 248, 248));
        DageCount_Paint(dc, row, y, mastered ? FEAT_RED : FEAT_INK);
        int x = L + 57;
        // The star shows that a word is also in the outline of the page before: the "C" place on
        // page 4, the "G" place on page 5.
        if (page == 4 && row[1] == 'C') DupeSystem20Text_Out(dc, x, y + 3, "*", FEAT_INK);
        if (page == 5 && row[2] == 'G') DupeSystem20Text_Out(dc, x, y + 3, "*", FEAT_INK);
        // The room for the star is kept whether or not one was drawn, so the words line up.
        if (page >= 4) x += 9;
        DageWord_Paint(dc, row, x, y);
    }
    return 1;
}

int FeatDageDuanPage_Paint(HDC dc) {
    std::string rows;
    DWORD count = 0;
    // Reads the last kDage entry directly, so the page number is checked here instead of through
    // Dage_Page.
    if (gFeatPop.gPopPageCurr != 6 || !DageRows_Load(kDage[3].table, &rows, &count)) return 0;
    FeatPageRow_Show(dc);
    const int L = FEAT_L;
    for (int i = 0; i < 9; i++) {
        int y = FEAT_T + 27 + 27 * i;
        FeatBack_Restore(dc, L - 9, y - 5, FEAT_R, y + 21);
        DWORD k = (DWORD)(FeatList_Top() + i);
        if (k >= count) continue;
        const char* row = rows.data() + (size_t)k * DAGE_ROW_LEN;
        // The table was picked with the hold line of its build; the test is made again with the
        // present one, and a word that no longer reaches it leaves its slot blank.
        if (!Dage_Mastered(row)) continue;
        DageCount_Paint(dc, row, y, FEAT_RED);
        static const char kMark[4] = {'C', 'G', 'Y', 'Z'};
        // Mark m sits in its own 6-pixel column, both on the page and in the skin: "Y" is m = 2,
        // taken from 530 and drawn at L + 68. An absent mark leaves a gap, so the columns keep
        // their meaning.
        for (int m = 0; m < 4; m++)
            if (row[1 + m] == kMark[m])
                BaseDrawBmpPart_Out(dc, gFeatSkin, L + 56 + 6 * m, y + 6, 518 + 6 * m, 519, 524 + 6 * m, 528);
        // The fifth place is shown only when the first four are blank. Its picture continues the
        // strip, as 56 + 24 = 80 and 518 + 24 = 542.
        if (row[5] != ' ' && memcmp(row + 1, "    ", 4) == 0)
            BaseDrawBmpPart_Out(dc, gFeatSkin, L + 80, y + 6, 542, 519, 548, 528);
        DageWord_Paint(dc, row, L + 94, y);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Exports

// One word of an export section, numbered from 1.
static void DageWord_Add(std::string* text, const char* row, int number, int xat) {
    std::string word(row + DAGE_DC_AT, 30), meaning = FeatTail_Cut(std::string(row + DAGE_CY_AT, 40));
    if (xat) {
        // The word list format takes the word up to the first slash, with the meaning on a line of
        // its own and no number. Without a slash find returns npos and substr keeps the whole
        // field.
        size_t slash = word.find('/');
        FeatLine_Add(text, FeatTail_Cut(word.substr(0, slash)));
        FeatLine_Add(text, meaning);
        return;
    }
    char head[40];
    snprintf(head, sizeof head, "%4d.%6lu   ", number, Dage_Count(row));
    // The word keeps its full 30 bytes with trailing blanks, so the meanings start in one column
    // under the heading; blanks are cut only at the end of the line.
    FeatLine_Add(text, FeatTail_Cut(head + word + meaning));
}

// The words of one section, mastered or not, in table order.
static void DageSection_Add(std::string* text, const std::string& rows, DWORD count, int mastered, int xat) {
    int number = 0;
    for (DWORD k = 0; k < count; k++) {
        const char* row = rows.data() + (size_t)k * DAGE_ROW_LEN;
        // The number rises only for words that are written, so each section counts from 1.
        // mastered has to be 0 or 1, as it is compared for equality.
        if (Dage_Mastered(row) == mastered) DageWord_Add(text, row, ++number, xat);
    }
}

static void DageTail_Add(std::string* text, const char* path) {
    FeatLine_Add(text, path);
    FeatLine_Add(text, FeatToday());
    FeatLine_Add(text, "");
}

int FeatDageListCopy_File(const char* path) {
    int page = gFeatPop.gPopPageCurr;
    if (page < 3 || page > 5) return FuncFail_Flag(0, "FeatDageListCopy_File");
    const DagePage& p = kDage[page - 3];
    std::string rows, text, head;
    DWORD count = 0, length = 0;
    // The summary uses the saved counts, while the lists below are sorted by the present hold
    // line.
    unsigned long n = FeatConfig_Number(p.totalKey), m = FeatConfig_Number(p.masteredKey);
    unsigned long base = p.base != 0 ? p.base : n;
    // A base of 0 ends the export before the share is worked out, so an outline without words
    // gives no file.
    int ok = FeatTable_Load(p.table, &rows, &length, &count) && base != 0 && FeatExportHead_Line(p.outline, 0, &head);
    if (ok) {
        int xat = gFeatPop.gPopPush[FEAT_PUSH_XAT].On;
        FeatLine_Add(&text, head);
        FeatLine_Add(&text, "");
        char line[256], part[64];
        snprintf(line, sizeof line, ">>%s%lu词，您已掌握%lu个(写对≥%lu次)，", p.outline, n, m, FeatHold_Line());
        unsigned long share = Dage_Share(m, base);
        // The share is held at 100.0, as with 1700 mastered words against a base of 1600.
        if (m <= base)
            snprintf(part, sizeof part, "占%lu.%01lu％", share / 10, share % 10);
        else
            snprintf(part, sizeof part, "占100.0％");
        std::string summary = std::string(line) + part;
        if (p.base != 0) {
            snprintf(part, sizeof part, "(以%lu计)", p.base);
            summary += part;
        }
        // Counts against the words in the list, not against the fixed base used for the share.
        snprintf(part, sizeof part, "，未掌握%lu个", n - m);
        FeatLine_Add(&text, summary + part);
        if (xat) FeatLine_Add(&text, kXatNote);
        FeatLine_Add(&text, "");
        // Runs twice, with 1 and then 0, so the mastered words come first.
        for (int mastered = 1; mastered >= 0; mastered--) {
            if (xat) {
                FeatLine_Add(&text, "");
                FeatLine_Add(&text, mastered ? ">>已掌握" : ">>未掌握");
                FeatLine_Add(&text, std::string(40, '-'));
            } else {
                FeatLine_Add(&text, mastered ? "已掌握 写对   单词                          词义"
                                             : "未掌握 写对   单词                          词义");
                FeatLine_Add(&text, std::string(84, '-'));
            }
            DageSection_Add(&text, rows, count, mastered, xat);
            FeatLine_Add(&text, "");
        }
        DageTail_Add(&text, path);
        // The whole text is collected first and written in one call, so a failure above leaves no
        // partial file.
        ok = FeatText_Write(path, text);
    }
    return FuncFail_Flag(ok, "FeatDageListCopy_File");
}

int FeatDageDuanCopy_File(const char* path) {
    std::string rows, text, head;
    DWORD count = 0, length = 0;
    // Needs no page check, as the table is named directly; it does need the list to have been
    // built.
    int ok = FeatTable_Load(kDage[3].table, &rows, &length, &count) && FeatExportHead_Line("入段单词", 0, &head);
    if (ok) {
        int xat = gFeatPop.gPopPush[FEAT_PUSH_XAT].On;
        unsigned long m = FeatConfig_Number(DAWN_WORD_KEY);
        FeatLine_Add(&text, head);
        FeatLine_Add(&text, "");
        char line[256];
        snprintf(line, sizeof line, ">>您掌握了%lu个大纲单词，计%s段（%s）(写对≥%lu次为掌握)", m, Level_Text(m).c_str(),
                 Level_Name(m).c_str(), FeatHold_Line());
        FeatLine_Add(&text, line);
        if (xat) FeatLine_Add(&text, kXatNote);
        FeatLine_Add(&text, "");
        if (!xat) FeatLine_Add(&text, "       写对   单词                          词义");
        FeatLine_Add(&text, std::string(xat ? 40 : 84, '-'));
        // A single section, of mastered words, unlike the outline exports with their two.
        DageSection_Add(&text, rows, count, 1, xat);
        FeatLine_Add(&text, "");
        DageTail_Add(&text, path);
        ok = FeatText_Write(path, text);
    }
    return FuncFail_Flag(ok, "FeatDageDuanCopy_File");
}

// ---------------------------------------------------------------------------
// Page 7: the level standard

struct GageBand {
    const char* level;
    const char* name;
    unsigned long from;
};

// Sorted by rising start, which Gage_Band and the export depend on. The level text is the start
// divided by 1000, so 1100 goes with "1.100", and both have to be changed together. A name may
// take 10 bytes, five characters of two bytes.
static const GageBand kGageBand[27] = {
    {"0.000", "没水平", 0},          {"0.010", "幼儿园小班", 10},    {"0.040", "幼儿园中班", 40},
    {"0.100", "幼儿园大班", 100},    {"0.200", "小学一年级", 200},   {"0.300", "小学二年级", 300},
    {"0.400", "小学三年级", 400},    {"0.500", "小学四年级", 500},   {"0.600", "小学五年级", 600},
    {"0.800", "小学六年级", 800},    {"1.100", "初中一年级", 1100},  {"1.400", "初中二年级", 1400},
    {"1.700", "初中三年级", 1700},   {"2.300", "高中一年级", 2300},  {"2.900", "高中二年级", 2900},
    {"3.500", "高中三年级", 3500},   {"4.000", "大学一年级", 4000},  {"4.500", "大学二年级", 4500},
    {"5.000", "大学三年级", 5000},   {"5.500", "大学四年级", 5500},  {"5.900", "研究生一年", 5900},
    {"6.300", "研究生二年", 6300},   {"6.700", "研究生三年", 6700},  {"8.000", "雅思", 8000},
    {"9.000", "托福", 9000},         {"10.000", "GRE或GMAT", 10000}, {"12.500", "专业八级", 12500},
};

// These texts are used as formats with the hold line as the one argument, so a literal per cent
// sign has to be doubled.
static const char* const kGageNote[15] = {
    "史上最准确的英语水平测试工具？呵呵！",
    "关于段位：",
    "每段对应掌握单词1000个。",
    "几乎所有人都在0到9段之间，水平高低，参照围棋的段位，非常好理解。",
    "较之某某级之类的划分，这样的水平描述直观明了多了！",
    "中考以下暂无权威标准，上述水平描述仅供参考。",
    "关于掌握：",
    "掌握单词的标准暂定为用Orvanta软件听写对%lu次以上。",
    "在逆向听写中直接写出计1.0次，重复计0.5次，强化计0.3次，抄写计0.1次。",
    "部分参考数据：",
    "2010年北京市海淀区小学词汇908个。",
    "2011年北京中考要求1715个，2011年上海初中考纲1650个。",
    "教育部新课标高考大纲3624个(含地名)，北京市2011年高考考纲3439个。",
    "教育部考研大纲2011年5496个，2010年和2007年5494个，2006年5495个。",
    "公共英语大纲第一级1081个，第二级2418个，第三级4011个，第四级5505个。",
};

// One field of 100 bytes plus the flag byte gives 101, which lets this table share DAGE_ROW_LEN
// with the word lists.
static const DataCharField kGageField[] = {{"WZ", 100}};

static std::string GageBand_Text(int b) {
    char text[40];
    // Gives 25 bytes with the level at 0, the name at 8 and the start at 20. GageBand_Paint and
    // the export cut at these places.
    snprintf(text, sizeof text, "%6s  %-10s  %5lu", kGageBand[b].level, kGageBand[b].name, kGageBand[b].from);
    return text;
}

int FeatDageGageFile_Ready() {
    // The hold line is written into a note when the table is built, so an existing table keeps the
    // number from that time.
    if (FeatTable_Exist("FeatGage.tmp")) return 1;
    std::string rows;
    auto add = [&rows](const std::string& line) {
        std::string row = " " + line;
        // Pads with blanks to the fixed length, and would cut a longer text.
        row.resize(DAGE_ROW_LEN, ' ');
        rows += row;
    };
    // Bands 0 to 13 go on the left and 14 to 26 on the right. Five blanks after the first 25 bytes
    // put the second band at 30. The last line has no right half, because 14 + 13 = 27 is past the
    // end of the list.
    for (int line = 0; line < 14; line++)
        add(GageBand_Text(line) + (line < 13 ? "     " + GageBand_Text(14 + line) : std::string()));
    for (const char* note : kGageNote) {
        char text[160];
        snprintf(text, sizeof text, note, FeatHold_Line());
        add(text);
    }
    return FeatTable_Make("FeatGage.tmp", kGageField, 1, rows);
}

int FeatDageGageFirst_Show(HDC dc) {
    int ok = gFeatPop.gPopPageCurr == 7 && FeatDageGageFile_Ready() && FeatTable_Exist("FeatGage.tmp");
    if (ok) {
        // Fourteen lines are visible, so the page opens on exactly the band lines and the notes
        // come up by scrolling.
        Dage_Show(dc, "FeatGage.tmp", 14);
        FeatDageGagePage_Paint(dc);
        FeatScroll_Set();
    }
    return FuncFail_Flag(ok, "FeatDageGageFirst_Show");
}

void FeatDageGageHead_Paint(HDC dc) {
    // The same key that FeatDageListFile_Ready fills for page 6, so this shows the count last
    // saved there.
    unsigned long m = FeatConfig_Number(DAWN_WORD_KEY);
    const int L = FEAT_L;
    int x = Piece_Out(dc, L + 7, "您的水平", 0, FEAT_INK);
    x = Piece_Out(dc, x, Level_Text(m).c_str(), 1, FEAT_RED, 2);
    x = Piece_Out(dc, x, "段", 0, FEAT_INK, 3);
    x = Piece_Out(dc, x, "(", 0, FEAT_INK);
    x = Piece_Out(dc, x, "掌握", 0, FEAT_INK, 2);
    char number[24];
    snprintf(number, sizeof number, "%lu", m);
    x = Piece_Out(dc, x, number, 0, FEAT_INK, 2);
    x = Piece_Out(dc, x, "词", 0, FEAT_INK);
    Piece_Out(dc, x, ")", 0, FEAT_INK);
    DupeChin11Text_Out(dc, L + 238, 82, "段位", FEAT_INK);
    DupeChin11Text_Out(dc, L + 278, 82, "水平", FEAT_INK);
    DupeChin11Text_Out(dc, L + 332, 82, "掌握单词", FEAT_INK);
}

// The band a mastered count lies in.
static int Gage_Band(unsigned long m) {
    int band = 0;
    // The last band whose start is reached wins: 950 passes 800 but not 1100 and gives band 9. The
    // first start is 0, so any count finds a band.
    for (int b = 0; b < 27; b++)
        if (m >= kGageBand[b].from) band = b;
    return band;
}

static std::string Trim(const std::string& text) {
    // Both searches find nothing in a text of blanks, so testing the first is enough.
    size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
}

// One band of a table line: highlight, level, name and start.
static void GageBand_Paint(HDC dc, const std::string& line, int at, int x0, int y, int i, int highlight) {
    if (highlight) {
        // The picture depends on the slot, not on the band: one for the top slot, one for the
        // bottom slot, one for those between.
        int top = i == 0 ? 610 : i == 13 ? 660 : 635;
        BaseDrawBmpPart_Out(dc, gFeatSkin, x0 - 9, y - 5, 346, top, 558, top + 23);
    }
    // substr throws when its start lies past the end of the text, so the caller checks the length
    // of the line first.
    FeatChin11Right_Out(dc, x0 + 52, y + 1, Trim(line.substr(at, 6)).c_str(), FEAT_INK);
    DupeChin11Text_Out(dc, x0 + 68, y + 1, Trim(line.substr(at + 8, 10)).c_str(), FEAT_INK);
    FeatChin11Right_Out(dc, x0 + 170, y + 1, Trim(line.substr(at + 20, 5)).c_str(), FEAT_INK);
}

int FeatDageGagePage_Paint(HDC dc) {
    std::string rows;
    DWORD count = 0, length = 0;
    int top = FeatList_Top(), total = FeatList_Total();
    if (gFeatPop.gPopPageCurr != 7 || top < 0 || (total >= 1 && top >= total) ||
        !FeatTable_Load("FeatGage.tmp", &rows, &length, &count) || length != DAGE_ROW_LEN)
        return 0;
    FeatPageRow_Show(dc);
    const int L = FEAT_L, T = FEAT_T;
    // The whole block is painted white once, so the lines below need no clearing of their own.
    DrawFourSolid_Bar(dc, L - 9, T - 4, L + FEAT_W, T + 265, RGB(255, 255, 255));
    int band = Gage_Band(FeatConfig_Number(DAWN_WORD_KEY));
    for (int i = 0; i < 14; i++) {
        int y = T + 19 * i;
        DWORD k = (DWORD)(top + i);
        // Skips the flag byte and cuts the padding, so the length of the line tells how many bands
        // it holds.
        std::string line = k < count ? FeatTail_Cut(rows.substr((size_t)k * DAGE_ROW_LEN + 1, 100)) : "";
        if (k < count && line.empty()) continue;
        // Drawn ahead of the end test, so the ruling goes on below the last row, while a blank row
        // inside the table gets none.
        if (i < 13) BaseDrawLine_Pen(dc, L - 9, y + 15, L + FEAT_W, y + 15, RGB(250, 237, 230));
        if (k >= count) continue;
        // A band line has its decimal point at place 2, as " 0.100" and "10.000" both show,
        // because the level is right-aligned in six. Other lines are notes.
        if (line.size() < 3 || line[2] != '.') {
            int heading = line == "关于段位：" || line == "关于掌握：" || line == "部分参考数据：";
            heading ? DupeChin11ReelText_Out(dc, L + 7, y + 1, line.c_str(), FEAT_INK)
                    : DupeChin11Text_Out(dc, L + 7, y + 1, line.c_str(), FEAT_INK);
            continue;
        }
        // One band takes 25 bytes and two take 55, so the tests for more than 24 and more than 54
        // make sure the cuts stay inside the line. The right half holds band 14 + k.
        if (line.size() > 24) GageBand_Paint(dc, line, 0, L, y, i, band == (int)k);
        if (line.size() > 54) GageBand_Paint(dc, line, 30, L + 210, y, i, band == 14 + (int)k);
    }
    return 1;
}

int FeatDageGageCopy_File(const char* path) {
    std::string rows, text, head;
    DWORD count = 0, length = 0;
    int ok = FeatTable_Load("FeatGage.tmp", &rows, &length, &count) && length == DAGE_ROW_LEN &&
             FeatExportHead_Line("水平标准", 0, &head);
    if (ok) {
        unsigned long m = FeatConfig_Number(DAWN_WORD_KEY);
        FeatLine_Add(&text, head);
        FeatLine_Add(&text, "");
        char line[200];
        snprintf(line, sizeof line, ">>您的水平：%s段（掌握了%lu个大纲单词）(写对≥%lu次为掌握)", Level_Text(m).c_str(), m,
                 FeatHold_Line());
        FeatLine_Add(&text, line);
        FeatLine_Add(&text, "");
        FeatLine_Add(&text, "             段位  水平        掌握单词");
        FeatLine_Add(&text, std::string(42, '-'));
        std::vector<std::string> table;
        DWORD n = 0;
        // Place 3 is the flag byte plus the point's place 2, the same test as in the painter. The
        // loop stops at the first note, so n is the number of band lines.
        for (; n < count && rows[(size_t)n * DAGE_ROW_LEN + 3] == '.'; n++) table.push_back(rows.substr((size_t)n * DAGE_ROW_LEN + 1, 100));
        std::vector<std::string> bands;  // level (6), name (10), start (5)
        // Walks the left halves and then the right ones, which restores the order 0 to 26 that the
        // comparison with the next start needs.
        for (int side = 0; side < 2; side++)
            for (DWORD k = 0; k < n && bands.size() < 2 * n; k++) {
                std::string band = table[k].substr(30 * side, 25);
                // The right half of the last line is blank padding. It ends both loops at once,
                // with 27 bands collected.
                if (Trim(band.substr(0, 6)).empty()) goto listed;
                bands.push_back(band);
            }
    listed:
        for (size_t b = 0; b < bands.size(); b++) {
            unsigned long from = strtoul(bands[b].c_str() + 20, nullptr, 10);
            // A band reaches up to the start of the next, and the last one up to 99999. With m =
            // 950 the marker goes to the band from 800, as 1100 is not reached.
            unsigned long next = b + 1 < bands.size() ? strtoul(bands[b + 1].c_str() + 20, nullptr, 10) : 99999;
            // Both texts are ten bytes wide, so the marker doesn't shift its line.
            const char* marker = from <= m && m < next ? "您的水平->" : "          ";
            snprintf(line, sizeof line, "%s %s  %s     %s", marker, bands[b].substr(0, 6).c_str(),
                     bands[b].substr(8, 10).c_str(), bands[b].substr(20, 5).c_str());
            FeatLine_Add(&text, line);
        }
        FeatLine_Add(&text, "");
        // The notes follow from row n on, without their flag byte and padding.
        for (DWORD k = n; k < count; k++) FeatLine_Add(&text, FeatTail_Cut(rows.substr((size_t)k * DAGE_ROW_LEN + 1, 100)));
        FeatLine_Add(&text, "");
        FeatLine_Add(&text, "");
        DageTail_Add(&text, path);
        ok = FeatText_Write(path, text);
    }
    return FuncFail_Flag(ok, "FeatDageGageCopy_File");
}
