// Page 9 of the study-results window, the honours ("FeatHono.tmp"), and
// the previous month's summary line of Ctrl+X.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/link.h"
#include "library/gnaw_opus.h"
#include "records/feat_mark.h"
#include "records/feat_window.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"
#include "records/loon_user.h"

#define HONO_ROW_LEN 66
#define HONO_RECORD_LEN 100

// The widths plus one leading byte make HONO_ROW_LEN: 1 + 10 + 4 + 1 + 50 = 66. The fields
// therefore start at 1, 11, 15 and 16, and the painting and the export use 1 and 16 as literal
// offsets, so a changed width must be carried there too.
static const DataCharField kHonoFields[] = {{"RQ", 10}, {"BM", 4}, {"MP", 1}, {"SJ", 50}};

// An existing table is kept as it is, so new Hono records show up after the old working table has
// been deleted. A source without records still gives an empty table and success.
int FeatHonoBank_Ready() {
    if (FeatTable_Exist("FeatHono.tmp")) return FuncFail_Flag(1, "FeatHonoBank_Ready");
    char path[LOON_PATH_SIZE];
    LoonTable table;
    if (!LoonCurrPath_Take(path) || !LoonTable_Open(path, "Hono", HONO_RECORD_LEN, 0, &table))
        return FuncFail_Flag(0, "FeatHonoBank_Ready");
    std::string rows;
    int ok = 1;
    for (DWORD i = 0; ok && i < table.count; i++) {
        char record[HONO_RECORD_LEN + 1];
        ok = LoonRecord_Read(&table, i, record);
        // The first 66 of the record's 100 bytes already have the working table's layout, so they
        // are taken over unchanged.
        if (ok) rows += std::string(record, HONO_ROW_LEN);
    }
    LoonTable_Close(&table);
    ok = ok && FeatTable_Make("FeatHono.tmp", kHonoFields, 4, rows);
    return FuncFail_Flag(ok, "FeatHonoBank_Ready");
}

int FeatHonoPage_Show(HDC dc) {
    if (!FeatTable_Exist("FeatHono.tmp")) return 0;
    int total = (int)FeatTable_Count("FeatHono.tmp");
    FeatList_Rows() = 10;
    FeatList_Total() = total;
    // Opens at the end of the list with two blank rows below: 20 deeds give top 12, which shows
    // numbers 13 to 20. Eight deeds or fewer start at 0. The three list values must be set before
    // the painting calls, which read them.
    FeatList_Top() = total - 8 > 0 ? total - 8 : 0;
    FeatPageHead_Paint(dc);
    FeatPageSum_Show(dc);
    FeatHonoPage_Paint(dc);
    FeatScroll_Set();
    return 1;
}

// A deed with its numbers in the English font.
static void HonoDeed_Paint(HDC dc, const std::string& deed, int x, int y) {
    // Everything from the first digit to the last is one run, including words between two numbers:
    // in "read 12 books in 30 days" the middle part is "12 books in 30". Each call's returned
    // width moves x to the next part.
    size_t first = deed.find_first_of("0123456789"), last = deed.find_last_of("0123456789");
    if (first == std::string::npos) {
        DupeChin14Text_Out(dc, x, y, deed.c_str(), FEAT_INK);
        return;
    }
    x += DupeChin14Text_Out(dc, x, y, deed.substr(0, first).c_str(), FEAT_INK) + 2;
    x += DupeSystem20Text_Out(dc, x, y, deed.substr(first, last - first + 1).c_str(), FEAT_INK) + 3;
    DupeChin14Text_Out(dc, x, y, deed.substr(last + 1).c_str(), FEAT_INK);
}

int FeatHonoPage_Paint(HDC dc) {
    std::string rows;
    DWORD length = 0, count = 0;
    int top = FeatList_Top(), total = FeatList_Total();
    // An empty list passes with top 0. A table whose rows are not 66 bytes is refused before
    // anything is drawn, because the fixed offsets below would read wrong fields.
    if (gFeatPop.gPopPageCurr != 9 || top < 0 || (total >= 1 && top >= total) ||
        !FeatTable_Load("FeatHono.tmp", &rows, &length, &count) || (count > 0 && length != HONO_ROW_LEN))
        return 0;
    FeatPageRow_Show(dc);
    const int L = FEAT_L;
    for (int r = 0; r < 10; r++) {
        int y = FEAT_T + 27 * r;
        // The row's background comes back before the check for a record, so rows past the end of
        // the list lose what an earlier scroll position left there.
        FeatBack_Restore(dc, L - 9, y - 5, FEAT_R, y + 21);
        DWORD k = (DWORD)(top + r);
        if (k >= count) continue;
        const char* row = rows.data() + (size_t)k * HONO_ROW_LEN;
        char number[16];
        snprintf(number, sizeof number, "%lu.", (unsigned long)k + 1);
        // Subtracting the width makes the numbers end at L + 26, whatever their count of digits.
        DupeSystem16Text_Out(dc, L + 26 - DupeSystem16Text_Width(dc, number), y + 2, number, FEAT_INK);
        DupeSystem20Text_Out(dc, L + 33, y + 1, std::string(row + 1, 10).c_str(), FEAT_INK);
        HonoDeed_Paint(dc, std::string(row + 16, 50), L + 125, y + 1);
    }
    return 1;
}

int FeatHonoCopy_File(const char* path) {
    std::string rows, text, head;
    DWORD length = 0, count = 0;
    // Without a readable user name there is no heading, and the export stops before the target
    // file is touched.
    int ok = FeatTable_Load("FeatHono.tmp", &rows, &length, &count) && FeatExportHead_Line("光荣事迹", 1, &head);
    if (ok) {
        FeatLine_Add(&text, head);
        FeatLine_Add(&text, "");
        FeatLine_Add(&text, "  日期        事迹");
        FeatLine_Add(&text, std::string(54, '-'));
        for (DWORD k = 0; k < count; k++) {
            const char* row = rows.data() + (size_t)k * HONO_ROW_LEN;
            // The deed starts after 2 + 10 + 2 = 14 columns, in line with the heading above, where
            // each Chinese character takes two columns.
            FeatLine_Add(&text, "  " + std::string(row + 1, 10) + "  " + std::string(row + 16, 50));
        }
        FeatLine_Add(&text, std::string(54, '-'));
        FeatLine_Add(&text, "");
        FeatLine_Add(&text, std::string("　") + path);
        FeatLine_Add(&text, "");
        ok = FeatText_Write(path, text);
    }
    return FuncFail_Flag(ok, "FeatHonoCopy_File");
}

// ---------------------------------------------------------------------------
// The previous month's summary

// One finished-volume candidate while the progress table is walked.
struct OverGroup {
    // fewest is the smallest number of passes found on a record of the volume, so one lesson
    // without a pass keeps the volume from counting as finished.
    int volume, lessons, records, fewest;
    std::string date;
};

// text needs 16 bytes. It gets the latest finished volume first, as "(a,b)" or "(a)", and stays
// empty when there is none. Records of a volume must stand together in the table, because a change
// of volume closes the group.
int LoonTempLastOver_Book(char* text) {
    text[0] = 0;
    char path[LOON_PATH_SIZE];
    LoonTable table;
    if (!LoonCurrPath_Take(path) || !LoonTable_Open(path, "Rush", LOON_RUSH_RECORD_LEN, 0, &table))
        return FuncFail_Flag(0, "LoonTempLastOver_Book");
    OverGroup group = {};
    int open = 0, kept[2] = {0, 0}, keptCount = 0;
    std::string keptDate[2];
    auto judge = [&]() {
        // Finished means that there is a record for every lesson and each has at least one pass:
        // 23 records for 24 lessons do not count.
        if (!open || group.volume < 1 || group.fewest < 1 || group.records != group.lessons) return;
        // Dates are compared as text, which relies on a fixed-width form with the year first. With
        // 2024.03.01 and 2024.01.10 kept, 2024.02.05 replaces the second, while 2024.04.02
        // replaces it and is then swapped to the front. An equal date does not displace the
        // second.
        if (keptCount == 2 && group.date <= keptDate[1]) return;
        int at = keptCount < 2 ? keptCount++ : 1;
        kept[at] = group.volume, keptDate[at] = group.date;
        if (at == 1 && keptDate[1] > keptDate[0]) std::swap(kept[0], kept[1]), std::swap(keptDate[0], keptDate[1]);
    };
    int ok = 1;
    for (DWORD i = 0; ok && i < table.count; i++) {
        char record[LOON_RUSH_RECORD_LEN + 1];
        ok = LoonRecord_Read(&table, i, record);
        if (!ok) break;
        int volume = (int)LoonText_Number(record + LOON_RUSH_ZP_AT, 3);
        int passes = (int)LoonText_Number(record + LOON_RUSH_NXZW_AT, 2);
        int lessons = (int)LoonText_Number(record + LOON_RUSH_ZS_AT, 3);
        // A record without a lesson count takes it from the library. The group uses the count of
        // its first record.
        if (lessons == 0) GnawOpusJall_Take(volume, &lessons);
        std::string date(record + LOON_RUSH_RQ_AT, LOON_DATE_LEN);
        if (!open || volume != group.volume) {
            judge();
            group = OverGroup{volume, lessons, 0, passes, date};
            open = 1;
        }
        group.records++;
        if (passes < group.fewest) group.fewest = passes;
        // The last record read for the volume gives the date by which it is ranked.
        group.date = date;
    }
    // No change of volume follows the last group, so it has to be judged here.
    judge();
    LoonTable_Close(&table);
    char a[8] = "", b[8] = "";
    if (keptCount >= 1) GnawOpusJane_Take(kept[0], a);
    if (keptCount == 2) GnawOpusJane_Take(kept[1], b);
    if (keptCount == 2)
        snprintf(text, 16, "(%s,%s)", a, b);
    else if (keptCount == 1)
        snprintf(text, 16, "(%s)", a);
    return FuncFail_Flag(ok, "LoonTempLastOver_Book");
}

// The previous month's sums of the log and the new words before it.
struct TypeSums {
    unsigned long days, seconds, sentences, newSentences, words, newWords, before;
};

// The log must be in date order. A month without entries succeeds with zero sums, while before
// still holds the new words of earlier months.
static int TypeSums_Read(int year, int month, TypeSums* s) {
    *s = TypeSums{};
    char path[LOON_PATH_SIZE];
    LoonTable table;
    if (!LoonCurrPath_Take(path) || !LoonTable_Open(path, "Diet", LOON_DIET_RECORD_LEN, 0, &table)) return 0;
    int ok = 1;
    for (DWORD i = 0; ok && i < table.count; i++) {
        char r[LOON_DIET_RECORD_LEN + 1];
        ok = LoonRecord_Read(&table, i, r);
        if (!ok) break;
        int y = (int)LoonText_Number(r + 1, 4), m = (int)LoonText_Number(r + 6, 2);
        // The first entry after the wanted month ends the walk, so nothing later reaches before.
        if (y > year || (y == year && m > month)) break;
        long seconds = LoonText_Number(r + 11, 5), words = LoonText_Number(r + 45, 5);
        long newWords = LoonText_Number(r + 50, 4);
        // A day without time, words or new words is not counted as a study day.
        if (seconds == 0 && words == 0 && newWords == 0) continue;
        if (y != year || m != month) {
            s->before += newWords;
            continue;
        }
        s->days++;
        s->seconds += seconds;
        s->sentences += LoonText_Number(r + 37, 4);
        s->newSentences += LoonText_Number(r + 41, 4);
        s->words += words;
        s->newWords += newWords;
    }
    LoonTable_Close(&table);
    return ok;
}

// Each step runs if those before it succeeded, so a missing user, path or date leaves the old
// report file alone.
int FeatTempStudyTypeTo_Text() {
    char name[LOON_HEAD_FIELD_LEN + 1], path[MAX_PATH], date[16] = "";
    int ok = gLoonUserFile[0] != 0 && LoonGateInfo_Read(gLoonUserFile, name);
    LinkCurr_Dir(path, "\\Temp\\", "zzzTType.txt");
    ok = ok && path[0] != 0 && BaseGetCurr_Date(date);
    int year = 0, month = 0;
    TypeSums s = {};
    if (ok) {
        sscanf(date, "%d.%d", &year, &month);
        // January goes back to December of the year before: 2025.1 becomes 2024.12.
        month == 1 ? (year--, month = 12) : month--;
        ok = TypeSums_Read(year, month, &s);
    }
    if (ok) {
        uint32_t score = 0;
        FeatMonthMark_Count((uint32_t)s.seconds, (uint32_t)s.newSentences, (uint32_t)s.words, (uint32_t)s.newWords,
                            (uint32_t)s.before, &score);
        unsigned long level = FeatConfig_Number("[成绩单段位词数]");
        unsigned long books = FeatConfig_Number("[成绩单啃完书数]"), passes = FeatConfig_Number("[成绩单啃完遍数]");
        char over[16], line[400], title[64];
        // The result is not tested: without finished volumes the line simply ends without the
        // bracket.
        LoonTempLastOver_Book(over);
        std::string who = name;
        // Pads or cuts the name to ten bytes to keep the columns in place.
        who.resize(10, ' ');
        // Hundredths of an hour, with 5 added to round to tenths: 5580 seconds give 155 + 5 = 160,
        // printed as 1.6.
        unsigned long h = s.seconds / 36 + 5;
        snprintf(line, sizeof line, "%s%5lu  %3lu %4lu.%0lu %5lu %6lu %7lu %5lu %2lu.%03lu %3d本%d遍%s // ",
                 who.c_str(), (unsigned long)score, s.days, h / 100, (h % 100) / 10, s.sentences, s.newSentences,
                 s.words, s.newWords, level / 1000, level % 1000, (int)books, (int)passes, over);
        snprintf(title, sizeof title, "    d.学习模范：(%d年%02d月)", year, month);
        std::string text;
        FeatLine_Add(&text, title);
        FeatLine_Add(&text, "用户       计分  天数  学时 写出句 句子量 写出词 单词量 段位   啃书");
        FeatLine_Add(&text, line);
        ok = FeatText_Write(path, text);
        if (ok) DogsDevText_Open(path);
    }
    return FuncFail_Flag(ok, "FeatTempStudyTypeTo_Text");
}

static std::string HonoDump_Line(const char* row) { return FeatFields_Bar(row, kHonoFields, 4); }

// Developer dump of the honours page's working table.
int FeatHonoTempTo_Text() {
    // The lead format receives the row number counted from 1. The empty tail adds nothing after
    // the last row.
    int ok = FeatTable_Dump("FeatHono.tmp", "zzzFHono.txt",
                            "●光荣列表库(FeatHono.tmp)\r\n      日期       编码 冒泡 事迹\r\n", "%4ld. ", HonoDump_Line, "");
    return FuncFail_Flag(ok, "FeatHonoTempTo_Text");
}
