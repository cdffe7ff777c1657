// Pages 0 and 1 of the study-results window: the monthly statistics
// ("FeatCast.tmp", one row per month with the best of each column marked
// and a total row) and the daily log ("FeatDiet.tmp", one row per day).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/ui/base_draw.h"
#include "core/file/data_table.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "records/feat_mark.h"
#include "records/feat_window.h"
#include "records/loon_diet.h"
#include "records/loon_study.h"

// Condenses the day records of the Diet table into two fixed-width temporary tables, then paints
// and exports from those. FeatDiet_Ready and FeatCast_Ready build a table unless it exists
// already; the First_Show functions call them, set the shared list position and hand over to the
// page painter. The painters take that position from FeatList_Top and FeatList_Total, so it has to
// be set before they run. The exports and dumps read the tables by name without building them, so
// a Ready function has to come first. Rows are cut by byte place, which ties field lists, place
// constants and row builders together.
#define DIET_ROW_LEN 54
// Both lengths are the flag byte plus the field widths, 1 + 53 and 1 + 56. Row k is looked up at k
// times the length, so a row one byte off would shift whatever follows it.
#define CAST_ROW_LEN 57

// Order and widths have to agree with the DIET_ places: after the flag byte, 10 and 5 bytes put JK
// at 16.
static const DataCharField kDietFields[] = {{"RQ", 10}, {"YS", 5},   {"JK", 12},  {"JQ", 4},   {"JZ", 4},
                                            {"DD", 1},  {"NXJL", 4}, {"NXXJ", 4}, {"NXCL", 5}, {"NXXC", 4}};
// A number field is followed by a one-byte mark field, where FeatCastMost_Fill later writes its
// "Y".
static const DataCharField kCastFields[] = {{"YF", 7}, {"TS", 4},  {"TSD", 1}, {"XS", 8},  {"XSD", 1},
                                            {"JL", 7}, {"MJL", 1}, {"XJ", 5},  {"MXJ", 1}, {"CL", 7},
                                            {"MCL", 1}, {"XC", 5}, {"MXC", 1}, {"JF", 6},  {"JFD", 1}};

// Field places in a day record (flag byte at 0).
enum { DIET_RQ = 1, DIET_YS = 11, DIET_JK = 16, DIET_JQ = 28, DIET_JZ = 32, DIET_DD = 36, DIET_NXJL = 37,
       DIET_NXXJ = 41, DIET_NXCL = 45, DIET_NXXC = 50 };

// The number columns of a month row: place, width, mark place.
struct CastColumn {
    int at, width, mark;
};
// The order is that of kCast. CAST_JF stands last, so its value 6 doubles as the number of columns
// that are summed; a new summed column has to go before it.
enum { CAST_TS, CAST_XS, CAST_JL, CAST_XJ, CAST_CL, CAST_XC, CAST_JF, CAST_COLUMNS };
// The mark follows its number directly, so place + width = mark place, as in 8 + 4 = 12 and 13 + 8
// = 21. A changed width in kCastFields moves the entries after it.
static const CastColumn kCast[CAST_COLUMNS] = {{8, 4, 12},  {13, 8, 21}, {22, 7, 29}, {30, 5, 35},
                                              {36, 7, 43}, {44, 5, 49}, {50, 6, 56}};

static long Field_Number(const char* record, int at, int width) { return LoonText_Number(record + at, width); }

// Takes exactly width bytes, leading blanks included, because the fields run into one another
// without a terminating null.
static std::string Field_Text(const char* record, int at, int width) { return std::string(record + at, width); }

// A number right-aligned in width, capped at the largest the width holds.
static std::string Cap_Text(unsigned long value, int width) {
    // Becomes 10 to the power of width. For width 4 the limit is 10000, so 37 gives "  37" and
    // 12345 gives "9999"; a fifth digit would push the later fields of the row out of place.
    unsigned long most = 1;
    for (int i = 0; i < width; i++) most *= 10;
    char text[24];
    snprintf(text, sizeof text, "%*lu", width, value < most ? value : most - 1);
    return text;
}

// Every Diet record of the personal file, restored (flag byte first).
static int FeatDiet_Records(std::vector<std::string>* records) {
    // Cleared before the early return below, so a caller whose path or table can't be had gets an
    // empty list along with the 0.
    records->clear();
    char path[LOON_PATH_SIZE];
    LoonTable table;
    if (!LoonCurrPath_Take(path) || !LoonTable_Open(path, "Diet", LOON_DIET_RECORD_LEN, 0, &table)) return 0;
    int ok = 1;
    for (DWORD i = 0; ok && i < table.count; i++) {
        char record[LOON_DIET_RECORD_LEN + 1];
        ok = LoonRecord_Read(&table, i, record);
        // The explicit length keeps the whole record even if it holds a null byte, so the field
        // places stay valid.
        if (ok) records->push_back(std::string(record, LOON_DIET_RECORD_LEN));
    }
    // Also reached after a failed read, since ok ends the loop instead of returning. The records
    // read up to then stay in the list, and the 0 tells the caller that it is incomplete.
    LoonTable_Close(&table);
    return ok;
}

// ---------------------------------------------------------------------------
// Building

int FeatDiet_Ready() {
    // An existing table is used as it stands, so records added to the log later don't show until
    // the temporary table is gone.
    if (FeatTable_Exist("FeatDiet.tmp")) return FuncFail_Flag(1, "FeatDiet_Ready");
    std::vector<std::string> days;
    int read = FeatDiet_Records(&days);
    std::string rows;
    // Days with neither time nor written words are left out. The row is the first DIET_ROW_LEN
    // bytes of the record, copied without reformatting, which is why the DIET_ places serve for
    // both.
    for (const std::string& day : days)
        if (Field_Number(day.c_str(), DIET_YS, 5) > 0 || Field_Number(day.c_str(), DIET_NXCL, 5) > 0)
            rows += day.substr(0, DIET_ROW_LEN);
    // A partly read log is not passed on: the rows are replaced by an empty string and the result
    // is 0.
    int ok = FeatTable_Make("FeatDiet.tmp", kDietFields, 10, read ? rows : std::string()) && read;
    return FuncFail_Flag(ok, "FeatDiet_Ready");
}

// One month's sums while the log is walked.
struct CastMonth {
    // The sums are kept at full size here; Cap_Text limits them to the column width when the month
    // is written.
    int year, month, days;
    unsigned long seconds, sentences, newSentences, words, newWords;
};

// Appends the month as one row, or nothing when the year is 1980 or earlier, or when the month has
// no seconds or no words. A month with study time but no written words therefore gets no row, and
// its new words don't count towards later scores.
static void CastMonth_Close(const CastMonth& m, std::string* rows) {
    if (m.year <= 1980 || m.seconds == 0 || m.words == 0) return;
    char label[16];
    // The remainders hold the label to seven bytes, such as "2011.03". The "-" after each number
    // below fills its mark place, and the six blanks near the end hold the score's place until
    // FeatCastMark_Fill runs.
    snprintf(label, sizeof label, "%4d.%02d", m.year % 10000, m.month % 100);
    *rows += std::string(" ") + label + Cap_Text(m.days, 4) + "-" + Cap_Text(m.seconds, 8) + "-" +
             Cap_Text(m.sentences, 7) + "-" + Cap_Text(m.newSentences, 5) + "-" + Cap_Text(m.words, 7) + "-" +
             Cap_Text(m.newWords, 5) + "-" + "      -";
}

// Scores from the earlier months' new words.
static int FeatCastMark_Fill(std::string* rows) {
    // Running sum of the new words in the rows above the current one. With 100, 50 and 30 new
    // words the three months are scored with 0, 100 and 150 before them, so the rows have to be in
    // date order.
    uint32_t before = 0;
    for (size_t at = 0; at + CAST_ROW_LEN <= rows->size(); at += CAST_ROW_LEN) {
        const char* row = rows->data() + at;
        uint32_t score = 0;
        uint32_t newWords = (uint32_t)Field_Number(row, kCast[CAST_XC].at, 5);
        FeatMonthMark_Count((uint32_t)Field_Number(row, kCast[CAST_XS].at, 8),
                            (uint32_t)Field_Number(row, kCast[CAST_XJ].at, 5),
                            (uint32_t)Field_Number(row, kCast[CAST_CL].at, 7), newWords, before, &score);
        // Six bytes replace six bytes, so the row keeps its length and the next step of the loop
        // still lands on a row start.
        rows->replace(at + kCast[CAST_JF].at, 6, Cap_Text(score, 6));
        // Added after scoring, so that a month's own new words don't count as earlier ones.
        before += newWords;
    }
    return 1;
}

// The label starts after the flag byte. Two characters of two bytes each make the 4, and with
// three blanks they fill the seven-byte month field.
static int Cast_IsTotal(const char* row) { return strncmp(row + 1, "总计", 4) == 0; }

// The first row reaching a column's largest value above 0 gets its "Y".
static int FeatCastMost_Fill(std::string* rows) {
    for (const CastColumn& c : kCast) {
        // Starting from 0 with a strict comparison leaves a column of zeros unmarked and lets the
        // earlier row win a tie: of 12, 30 and 30 the second row gets the mark.
        long best = 0;
        size_t bestAt = std::string::npos;
        for (size_t at = 0; at + CAST_ROW_LEN <= rows->size(); at += CAST_ROW_LEN) {
            const char* row = rows->data() + at;
            if (Cast_IsTotal(row)) continue;
            long value = Field_Number(row, c.at, c.width);
            if (value > best) best = value, bestAt = at;
        }
        if (bestAt != std::string::npos) (*rows)[bestAt + c.mark] = 'Y';
    }
    return 1;
}

// The sums of the six number columns below a rule; none for an empty table.
static int FeatCastTotal_Fill(std::string* rows) {
    // Without this test an empty log would show a lone row of zero totals.
    if (rows->empty()) return 0;
    // One sum for each column before CAST_JF; the score column is not added up and stays blank in
    // the total row.
    unsigned long sums[CAST_JF] = {};
    for (size_t at = 0; at + CAST_ROW_LEN <= rows->size(); at += CAST_ROW_LEN) {
        const char* row = rows->data() + at;
        if (Cast_IsTotal(row)) continue;
        // Adds the numbers as they stand in the rows, so a value capped there enters the total in
        // its capped form.
        for (int c = 0; c < CAST_JF; c++) sums[c] += (unsigned long)Field_Number(row, kCast[c].at, kCast[c].width);
    }
    // Has to come out at CAST_ROW_LEN bytes: 8 for flag and label, 42 for six numbers with their
    // marks, 7 for the blank score and its mark.
    std::string total = std::string(" ") + "总计   ";
    for (int c = 0; c < CAST_JF; c++) total += Cap_Text(sums[c], kCast[c].width) + "-";
    *rows += total + "      -";
    return 1;
}

int FeatCast_Ready() {
    if (FeatTable_Exist("FeatCast.tmp")) return FuncFail_Flag(1, "FeatCast_Ready");
    // The months are formed in a single walk: a change of year or month closes the open sum and
    // starts the next. This relies on the log being in date order, since a month that came up
    // again later would get a second row.
    std::vector<std::string> days;
    int read = FeatDiet_Records(&days);
    std::string rows;
    CastMonth m = {};
    int open = 0;
    for (const std::string& day : days) {
        const char* d = day.c_str();
        // The year is the first four bytes of the date and the month the two bytes from its sixth,
        // which skips one separator.
        int year = (int)Field_Number(d, DIET_RQ, 4), month = (int)Field_Number(d, DIET_RQ + 5, 2);
        // The open flag keeps the first day from closing a month that was never started.
        if (!open || year != m.year || month != m.month) {
            if (open) CastMonth_Close(m, &rows);
            m = CastMonth{year, month, 0, 0, 0, 0, 0, 0};
            open = 1;
        }
        long seconds = Field_Number(d, DIET_YS, 5), words = Field_Number(d, DIET_NXCL, 5);
        long newWords = Field_Number(d, DIET_NXXC, 4);
        // Such a day counts once in the day column whichever of the three numbers is above 0.
        if (seconds > 0 || words > 0 || newWords > 0) {
            m.days++;
            m.seconds += seconds;
            m.sentences += Field_Number(d, DIET_NXJL, 4);
            m.newSentences += Field_Number(d, DIET_NXXJ, 4);
            m.words += words;
            m.newWords += newWords;
        }
    }
    // The last month has no following day to close it, so it is written here. With an empty log
    // nothing is open and no row is made.
    if (open) CastMonth_Close(m, &rows);
    // Sums from a log that was read halfway would look like real months, so they are dropped.
    if (!read) rows.clear();
    // The order of the three steps matters. The scores have to be in place before the best one is
    // marked, and FeatCastMark_Fill doesn't skip a total row, so the total has to come last.
    FeatCastMark_Fill(&rows);
    FeatCastMost_Fill(&rows);
    FeatCastTotal_Fill(&rows);
    int ok = FeatTable_Make("FeatCast.tmp", kCastFields, 15, rows) && read;
    return FuncFail_Flag(ok, "FeatCast_Ready");
}

// ---------------------------------------------------------------------------
// First showing and painting

// Page 0 opens on its last nine rows, page 1 on its last eight.
static int FeatLog_Show(HDC dc, const char* name, int back) {
    DWORD count = FeatTable_Count(name);
    if (!FeatTable_Exist(name)) return 0;
    int total = (int)count;
    // With 30 rows and back 9 the list opens at row 21 and fills nine of ten slots; with 3 rows
    // the result of -6 is raised to 0 below.
    int top = total - back;
    if (top > total - 1) top = total - 1;
    if (top < 0) top = 0;
    // FeatList_Rows, FeatList_Total and FeatList_Top are assigned through their results. The
    // painters check and use the position through FeatLog_Rows, so it is stored before anything is
    // drawn.
    FeatList_Rows() = 10;
    FeatList_Total() = total;
    FeatList_Top() = top;
    FeatPageHead_Paint(dc);
    FeatPageSum_Show(dc);
    gFeatPop.gPopPageCurr == 0 ? FeatCastPage_Paint(dc) : FeatDietPage_Paint(dc);
    FeatScroll_Set();
    return 1;
}

// The build comes first, and a failure there stops the chain before the list position is changed.
int FeatCastFirst_Show(HDC dc) { return FeatCast_Ready() && FeatLog_Show(dc, "FeatCast.tmp", 9); }
int FeatDietFirst_Show(HDC dc) { return FeatDiet_Ready() && FeatLog_Show(dc, "FeatDiet.tmp", 8); }

// The rows of a log page when it may be painted.
static int FeatLog_Rows(int page, const char* name, std::string* rows, DWORD* length) {
    DWORD count = 0;
    int top = FeatList_Top(), total = FeatList_Total();
    // A position past the end is refused, but a total of 0 is let through so that an empty table
    // still reaches the painter.
    if (gFeatPop.gPopPageCurr != page || top < 0 || (top >= total && total != 0)) return 0;
    return FeatTable_Load(name, rows, length, &count);
}

// The slot is 26 pixels high, from y - 5 to y + 21, and slots are 27 apart, so clearing one leaves
// its neighbours untouched.
static void FeatLogSlot_Clear(HDC dc, int y) { FeatBack_Restore(dc, FEAT_L - 9, y - 5, FEAT_L + FEAT_W, y + 21); }

static void FeatLogSlot_Light(HDC dc, int y, COLORREF colour) {
    DrawFourSolid_Bar(dc, FEAT_L - 9, y - 5, FEAT_L + FEAT_W - 3, y + 21, colour);
}

// Hours to one decimal, rounded: "%ld.%0ld" (format: with its width).
static std::string Hours_Text(long seconds, const char* format) {
    // seconds / 36 is hundredths of an hour, and the 5 rounds to the nearest tenth. For 5400
    // seconds this gives 150 + 5 = 155, shown as 1.5; for 3420 it gives 95 + 5 = 100, shown as
    // 1.0.
    long h = seconds / 36 + 5;
    char text[24];
    // The format has to take two long values, the whole hours and one decimal digit.
    snprintf(text, sizeof text, format, h / 100, (h % 100) / 10);
    return text;
}

int FeatCastPage_Paint(HDC dc) {
    std::string rows;
    DWORD length = 0;
    // Nothing is drawn when another page is current, the position is out of range or the table has
    // a different row length.
    if (!FeatLog_Rows(0, "FeatCast.tmp", &rows, &length) || length != CAST_ROW_LEN) return 0;
    FeatPageRow_Show(dc);
    // Compared with labels such as "2011.03", so the highlight depends on FeatToday giving the
    // date in that form.
    std::string month = FeatToday().substr(0, 7);
    static const int kBox[CAST_COLUMNS][2] = {{67, 94},   {97, 144},  {147, 208}, {211, 264},
                                              {267, 328}, {331, 375}, {378, 431}};
    // Right edges of the numbers; each lies within its column's box in kBox, so a marked number
    // sits on its colour.
    static const int kEnd[CAST_COLUMNS] = {89, 139, 203, 259, 323, 370, 425};
    const int L = FEAT_L;
    for (int i = 0; i < 10; i++) {
        int y = FEAT_T + 27 * i;
        FeatLogSlot_Clear(dc, y);
        size_t k = (size_t)(FeatList_Top() + i);
        // The slot has been cleared by now, so a slot past the last row stays blank instead of
        // keeping the text from before scrolling.
        if ((k + 1) * CAST_ROW_LEN > rows.size()) continue;
        const char* row = rows.data() + k * CAST_ROW_LEN;
        if (Cast_IsTotal(row)) {
            DupeChin13Text_Out(dc, L + 19, y + 1, "总计", FEAT_INK);
        } else {
            std::string label = FeatTail_Cut(Field_Text(row, 1, 7));
            // Drawn before the boxes, and both before the text, because later drawing covers what
            // lies beneath.
            if (label == month) FeatLogSlot_Light(dc, y, RGB(240, 240, 230));
            for (int c = 0; c < CAST_COLUMNS; c++)
                if (row[kCast[c].mark] == 'Y')
                    DrawFourSolid_Bar(dc, L + kBox[c][0], y - 4, L + kBox[c][1], y + 20, RGB(249, 205, 138));
            DupeSystem20Text_Out(dc, L, y + 1, label.c_str(), FEAT_INK);
        }
        for (int c = 0; c < CAST_COLUMNS; c++) {
            // Only the time column is converted, from seconds to hours. The others are painted as
            // stored, and the blank score of the total row comes out as blanks.
            std::string text = c == CAST_XS ? Hours_Text(Field_Number(row, kCast[c].at, 8), "%ld.%0ld")
                                            : Field_Text(row, kCast[c].at, kCast[c].width);
            FeatSystem20Right_Out(dc, L + kEnd[c], y + 1, text.c_str(), FEAT_INK);
        }
    }
    return 1;
}

// The library of a day as page 1 shows it: the name without ".vub", its
// range and the "other library" mark.
static std::string DietLibrary_Text(const char* row) {
    // "unit.vub" with 1, 20 and the mark "e" becomes "unit(1-20)e"; with 5 and 5 and no mark it
    // becomes "unit(5)".
    std::string name = FeatTail_Cut(Field_Text(row, DIET_JK, 12));
    size_t vub = name.find(".vub");
    if (vub != std::string::npos) name.resize(vub);
    long first = Field_Number(row, DIET_JQ, 4), last = Field_Number(row, DIET_JZ, 4);
    // A range that starts below 1 or ends before it starts is left out, and the mark goes with it.
    if (first >= 1 && last >= first) {
        char range[24];
        if (first == last)
            snprintf(range, sizeof range, "(%ld)", first);
        else
            snprintf(range, sizeof range, "(%ld-%ld)", first, last);
        name += range;
        if (row[DIET_DD] != ' ') name += row[DIET_DD];
    }
    return name;
}

int FeatDietPage_Paint(HDC dc) {
    std::string rows;
    DWORD length = 0;
    // Same conditions as on page 0, with the day row's own length.
    if (!FeatLog_Rows(1, "FeatDiet.tmp", &rows, &length) || length != DIET_ROW_LEN) return 0;
    FeatPageRow_Show(dc);
    std::string today = FeatToday();
    const int L = FEAT_L;
    for (int i = 0; i < 10; i++) {
        int y = FEAT_T + 27 * i;
        FeatLogSlot_Clear(dc, y);
        size_t k = (size_t)(FeatList_Top() + i);
        if ((k + 1) * DIET_ROW_LEN > rows.size()) continue;
        const char* row = rows.data() + k * DIET_ROW_LEN;
        std::string date = Field_Text(row, DIET_RQ, 10);
        // Compares all ten bytes of the date, so the light falls on today's row, where page 0
        // lights the current month.
        if (date == today) FeatLogSlot_Light(dc, y, RGB(240, 240, 230));
        DupeSystem20Text_Out(dc, L, y + 1, date.c_str(), FEAT_INK);
        long seconds = Field_Number(row, DIET_YS, 5);
        char time[24];
        // 125 seconds show as 2'05" and 45 as 45"; the two-digit seconds are needed once minutes
        // stand before them.
        if (seconds >= 60)
            snprintf(time, sizeof time, "%ld'%02ld\"", seconds / 60, seconds % 60);
        else
            snprintf(time, sizeof time, "%ld\"", seconds);
        FeatSystem20Right_Out(dc, L + 150, y + 1, time, FEAT_INK);
        // Place, width and right edge of each count.
        static const int kNumber[4][3] = {{DIET_NXJL, 4, 199}, {DIET_NXXJ, 4, 240}, {DIET_NXCL, 5, 290},
                                          {DIET_NXXC, 4, 331}};
        for (const auto& n : kNumber)
            FeatSystem20Right_Out(dc, L + n[2], y + 1, Field_Text(row, n[0], n[1]).c_str(), FEAT_INK);
        std::string library = DietLibrary_Text(row);
        // The cut needs a writable buffer. The text is at most 24 bytes, 12 of name, 11 of range
        // and one mark, so 64 hold it whole.
        char cut[64];
        snprintf(cut, sizeof cut, "%s", library.c_str());
        DupeRoman17TText_Cut(cut, FEAT_W - 343, dc);
        DupeRoman17TText_Out(dc, L + 343, y - 1, cut, FEAT_INK);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Exports

static void Rule_Add(std::string* text, int n) { FeatLine_Add(text, std::string(n, '-')); }

// Turns "  12" into "12" so that the range in the export has no gaps; a field of blanks gives an
// empty string.
static std::string Lead_Cut(const std::string& text) {
    size_t at = text.find_first_not_of(' ');
    return at == std::string::npos ? std::string() : text.substr(at);
}

int FeatDietCopy_File(const char* path) {
    std::string rows, text, head;
    DWORD length = 0, count = 0;
    // The export takes the table as it was last built and writes the whole of it, whatever the
    // list position. If loading or the head line fails, no file is written.
    int ok = FeatTable_Load("FeatDiet.tmp", &rows, &length, &count) && length == DIET_ROW_LEN;
    ok = ok && FeatExportHead_Line("日志", 1, &head);
    if (ok) {
        FeatLine_Add(&text, head);
        FeatLine_Add(&text, "");
        FeatLine_Add(&text, "        日期    学时  写出句  新句  写出词  新词   句库");
        Rule_Add(&text, 76);
        for (DWORD k = 0; k < count; k++) {
            const char* row = rows.data() + k * DIET_ROW_LEN;
            long seconds = Field_Number(row, DIET_YS, 5);
            char time[24];
            // Both forms are seven characters wide below 1000 minutes, which keeps the columns
            // after them in line: "  2'05"" against "    45"".
            if (seconds >= 60)
                snprintf(time, sizeof time, "%3ld'%02ld\"", seconds / 60, seconds % 60);
            else
                snprintf(time, sizeof time, "%6ld\"", seconds);
            // Here the library name keeps its ".vub" and the range is written without the checks
            // the page makes.
            std::string line = "  " + Field_Text(row, DIET_RQ, 10) + "  " + time + "   " +
                               Field_Text(row, DIET_NXJL, 4) + "  " + Field_Text(row, DIET_NXXJ, 4) + "   " +
                               Field_Text(row, DIET_NXCL, 5) + "  " + Field_Text(row, DIET_NXXC, 4) + "   " +
                               FeatTail_Cut(Field_Text(row, DIET_JK, 12)) + "(" +
                               Lead_Cut(Field_Text(row, DIET_JQ, 4)) + "-" + Lead_Cut(Field_Text(row, DIET_JZ, 4)) +
                               ")" + (row[DIET_DD] == 'e' ? "etc" : "");
            FeatLine_Add(&text, FeatTail_Cut(line));
        }
        Rule_Add(&text, 76);
        FeatLine_Add(&text, "");
        FeatLine_Add(&text, std::string("　") + path);
        FeatLine_Add(&text, "");
        ok = FeatText_Write(path, text);
    }
    return FuncFail_Flag(ok, "FeatDietCopy_File");
}

int FeatCastCopy_File(const char* path) {
    std::string rows, text, head;
    DWORD length = 0, count = 0;
    int ok = FeatTable_Load("FeatCast.tmp", &rows, &length, &count) && length == CAST_ROW_LEN;
    ok = ok && FeatExportHead_Line("按月统计", 1, &head);
    if (ok) {
        FeatLine_Add(&text, head);
        FeatLine_Add(&text, "");
        FeatLine_Add(&text, "     月份  天数     学时     写出句  句子量     写出词  单词量      计分");
        Rule_Add(&text, 74);
        for (DWORD k = 0; k < count; k++) {
            const char* row = rows.data() + k * CAST_ROW_LEN;
            // The last row of a table with rows is the total, because FeatCastTotal_Fill appends
            // it at the end.
            int last = k + 1 == count;
            // Chooses what follows a number: the marked text for a "Y", the unit in the total row,
            // blanks elsewhere. The three texts for a column have the same byte width, so the
            // choice doesn't move the next column. The total row is never marked and so shows its
            // units.
            auto mark = [&](int c, const char* marked, const char* unit, const char* plain) {
                return std::string(row[kCast[c].mark] == 'Y' ? marked : last ? unit : plain);
            };
            std::string line = "  " + Field_Text(row, 1, 7) + "  " + Field_Text(row, kCast[CAST_TS].at, 4) +
                               mark(CAST_TS, "*   ", "天  ", "    ") +
                               Hours_Text(Field_Number(row, kCast[CAST_XS].at, 8), "%3ld.%0ld") +
                               mark(CAST_XS, "*   ", "小时", "    ") + Field_Text(row, kCast[CAST_JL].at, 7) +
                               mark(CAST_JL, "*  ", "   ", "   ") + Field_Text(row, kCast[CAST_XJ].at, 5) +
                               mark(CAST_XJ, "*   ", "句  ", "    ") + Field_Text(row, kCast[CAST_CL].at, 7) +
                               mark(CAST_CL, "*  ", "   ", "   ") + Field_Text(row, kCast[CAST_XC].at, 5) +
                               mark(CAST_XC, "*   ", "词  ", "    ") + Field_Text(row, kCast[CAST_JF].at, 6) +
                               (row[kCast[CAST_JF].mark] == 'Y' ? "*" : "");
            FeatLine_Add(&text, line);
            // True after the row before the total, which sets the rule between the months and
            // their sum: with 5 rows it follows k = 3.
            if (k + 2 == count) Rule_Add(&text, 74);
        }
        FeatLine_Add(&text, "");
        FeatLine_Add(&text, std::string("　") + path);
        ok = FeatText_Write(path, text);
    }
    return FuncFail_Flag(ok, "FeatCastCopy_File");
}

// ---------------------------------------------------------------------------
// Developer dumps

static std::string DietDump_Line(const char* row) {
    // RQ, YS, JK, JQ and JZ together, DD and the four counts, joined by bars.
    static const int kPieces[][2] = {{DIET_RQ, 10},  {DIET_YS, 5},   {DIET_JK, 12},   {DIET_JQ, 8},  {DIET_DD, 1},
                                     {DIET_NXJL, 4}, {DIET_NXXJ, 4}, {DIET_NXCL, 5}, {DIET_NXXC, 4}};
    // The first piece is added outside the loop, so no bar stands at the start of the line.
    std::string line = Field_Text(row, DIET_RQ, 10);
    for (size_t i = 1; i < sizeof kPieces / sizeof kPieces[0]; i++)
        line += "|" + Field_Text(row, kPieces[i][0], kPieces[i][1]);
    return FeatTail_Cut(line);
}

int FeatDietTempTo_Text() {
    int ok = FeatTable_Dump("FeatDiet.tmp", "zzzFDiet.txt",
                            "●日志列表库(FeatDiet.tmp)\r\n\r\n"
                            "      日期        用时 句库      句起句止 等等 逆向写句 新句 写词 新词\r\n",
                            "%4ld. ", DietDump_Line, "\r\nrecnum=%ld\r\n\r\n");
    return FuncFail_Flag(ok, "FeatDietTempTo_Text");
}

// Takes its pieces from kCastFields, so the 15 has to follow that list.
static std::string CastDump_Line(const char* row) { return FeatFields_Bar(row, kCastFields, 15); }

int FeatCastTempTo_Text() {
    int ok = FeatTable_Dump("FeatCast.tmp", "zzzTemp.txt",
                            "     月份  天数及最   学时及最  写句及最 新句及最 写词及最 新词及最 计分及最\r\n", "%3ld. ",
                            CastDump_Line, "");
    return FuncFail_Flag(ok, "FeatCastTempTo_Text");
}
