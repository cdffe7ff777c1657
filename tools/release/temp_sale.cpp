// The developer's sales ledger and its monthly statistics.
#include "tools/release/temp_sale.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/file/file_text.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "tools/release/soft_ripe.h"

// The last fen digit stands at index 97, so 98 characters is the shortest line whose fixed
// positions can all be read.
#define TEMP_SALE_LINE_MIN 98    // an order line reaches the amount's last fen
#define TEMP_SALE_SHOWN 100      // an error line is shown up to here
#define TEMP_SALE_DASHES "----------------------------------------------------"  // 52
#define TEMP_SALE_NO_BASE "      -     "

// The monthly table's fields and their offsets in a record.
static const char* const kTempSaleFields[] = {"YF       C   7", "XSE      C   9", "DS       C   4",
                                              "PJDS     C   5", "TS       C   2", "LR       C   6"};
// Each offset is the one before plus that field's width in kTempSaleFields: 1 + 7 = 8, 8 + 9 = 17,
// 17 + 4 = 21, 21 + 5 = 26. A changed width moves all the offsets after it.
enum { TEMP_SALE_YF = 1, TEMP_SALE_XSE = 8, TEMP_SALE_DS = 17, TEMP_SALE_PJDS = 21, TEMP_SALE_TS = 26 };

// One month being summed, or the totals of all months.
struct TempSaleSum {
    // amount is in fen; orders counts only lines with an amount above zero; days is the divisor
    // for orders per day.
    DWORD amount, orders, days;
};

// The year comparison's sums in fen (the second halves of 2010 and 2011,
// the whole of 2011 and 2012, and the first complete months of 2012 and 2013).
struct TempSaleYears {
    DWORD h2010, h2011, y2011, y2012, p2012, p2013;
};

int TempSaleLedger_Take(char* path) {
    for (const char* name : {"saleledger", "saleledger2"})
        if (DogsDevSetting_Take(name, path) && BaseFile_Exist(path)) return 1;
    // The path of a setting whose file does not exist may still be in the buffer, so it is emptied
    // before reporting failure.
    path[0] = 0;
    return 0;
}

int TempSaleLine_Next(HANDLE ledger, DWORD* position, char* line) {
    return FileLineRead_Line(ledger, position, line) && line[0] != 0 && strstr(line, "[销售底栏]") == nullptr;
}

// The decimal number of n characters from at, blanks passed over; -1 when
// one of them is neither or lies past the end.
static long TempSaleNumber_Take(const char* line, int at, int n) {
    // The length is checked before any character is read, so short lines give -1 instead of a read
    // past their end.
    if ((int)strlen(line) < at + n) return -1;
    long number = 0;
    for (int i = at; i < at + n; i++) {
        // Blanks add nothing, so the right-aligned "  128" gives 128 and a field of blanks alone
        // gives 0, not -1.
        if (line[i] == ' ') continue;
        if (line[i] < '0' || line[i] > '9') return -1;
        number = number * 10 + (line[i] - '0');
    }
    return number;
}

int TempSaleDate_Take(const char* line, int* year, int* month, int* day) {
    *year = (int)TempSaleNumber_Take(line, 0, 4);
    *month = (int)TempSaleNumber_Take(line, 5, 2);
    *day = (int)TempSaleNumber_Take(line, 8, 2);
    // Success says nothing about the date: callers must check the ranges themselves, and the
    // separators at 4 and 7 are left to TempSaleLine_Fault.
    return 1;
}

DWORD TempSaleAmount_Take(const char* line) {
    long yuan = TempSaleNumber_Take(line, 90, 5), fen = TempSaleNumber_Take(line, 96, 2);
    // An unreadable part (-1) counts as 0, so the sum cannot go negative before the cast. "  128"
    // and "50" give 128 * 100 + 50 = 12850 fen.
    return (DWORD)((yuan > 0 ? yuan : 0) * 100 + (fen > 0 ? fen : 0));
}

static int TempSaleDigit_Test(char c) { return c >= '0' && c <= '9'; }

int TempSaleLine_Fault(const char* line) {
    int length = (int)strlen(line);
    // This test must stay first: the later ones index up to 97 without looking at the length
    // again.
    if (length < TEMP_SALE_LINE_MIN) return 1;
    if (line[4] != '-' || line[7] != '-') return 2;
    // Positions 98 and 99 may lie past the end of the line, so each is read only when the length
    // covers it.
    if ((length > 98 && line[98] != ' ') || (length > 99 && line[99] != ' ')) return 3;
    // The amount's form is checked only when its last place holds a digit. A line with a blank
    // amount therefore passes here, and the ledger reader later drops it as an amount of 0.
    if (TempSaleDigit_Test(line[97])) {
        int bad = line[89] != ' ' || line[95] != '.';
        for (int i = 90; i <= 97; i++)
            if (i != 95 && line[i] != ' ' && !TempSaleDigit_Test(line[i])) bad = 1;
        if (bad) return 4;
    }
    // The casts matter: where plain char is signed, bytes of double-byte characters are negative
    // and would fail the comparison with 161.
    unsigned char last = (unsigned char)line[97], before = (unsigned char)line[96];
    if (last >= 161 && before < 128 && before != ' ') return 5;
    return 0;
}

std::string TempSaleTitle_Text(const char* what) {
    char maker[DOGS_DEV_PATH_SIZE];
    // The result is not looked at, so this relies on the call leaving a terminated string in maker
    // even when the setting is missing.
    DogsDevSetting_Take("salemaker", maker);
    return std::string("●") + maker + what;
}

// Orders per day with one decimal: "%3lu.%01lu".
static std::string TempSalePace_Text(DWORD orders, DWORD days) {
    // p is the pace in hundredths, and adding 5 rounds it to tenths: 8 orders in 3 days give 266,
    // then 271, printed as "  2.7". Zero days give "  0.0" instead of a division by zero.
    unsigned long p = days > 0 ? (unsigned long)orders * 100 / days : 0;
    char text[32];
    snprintf(text, sizeof text, "%3lu.%01lu", (p + 5) / 100, ((p + 5) % 100) / 10);
    return text;
}

int TempCountSale_Line(BookTable* table, const char* label, DWORD amount, DWORD orders, DWORD days) {
    int ok = strlen(label) == TEMP_SALE_LABEL_LEN;
    // Scans the rows already stored and stops at the first one with the same label, which leaves
    // ok at 0 so that nothing is appended.
    for (DWORD r = 1; ok && r <= table->count; r++)
        ok = BookField_Read(table, r, TEMP_SALE_YF, TEMP_SALE_LABEL_LEN) != label;
    DWORD count = 0;
    ok = ok && DataAppendOne_Blank(table->file, 0, &count);
    if (ok) {
        // The new row number becomes the table's count, so the next duplicate scan covers this row
        // too.
        table->count = count;
        // 65% of the amount, rounded to whole hundreds of yuan: 1234567 fen give 802468 fen, plus
        // 5000 makes 807468, divided by 10000 is 80, times 100 is 8000 yuan.
        unsigned long profit = ((unsigned long)amount * 65 / 100 + 5000) / 10000 * 100;
        char row[64];
        // The row is written in one piece, so the printed widths must equal the field widths: 7 +
        // 9 + 4 + 5 + 2 + 6 = 33 characters.
        snprintf(row, sizeof row, "%s%6lu.%02lu%4lu%s%2lu%6lu", label, (unsigned long)amount / 100,
                 (unsigned long)amount % 100, (unsigned long)orders, TempSalePace_Text(orders, days).c_str(),
                 (unsigned long)days, profit);
        ok = BookField_Write(table, count, TEMP_SALE_YF, row, (int)table->recordLength - 1);
    }
    return FuncFail_Flag(ok, "TempCountSale_Line");
}

// The number of complete months of the current year: the current month on
// its last day, else the month before.
static int TempSaleWhole_Months() {
    char today[11];
    BaseGetCurr_Date(today);
    int year = atoi(today), month = atoi(today + 5), day = atoi(today + 8), days = 0;
    FileMonthDays_Count(year, month, &days);
    // On May 20 this gives 4, on May 31 it gives 5. In January before the 31st it gives 0, and
    // then no month enters the part-year sums.
    return day == days ? month : month - 1;
}

static void TempSaleYears_Add(TempSaleYears* years, int year, int month, int whole, DWORD amount) {
    // The tests are independent because one order can belong to several sums: August 2011 goes
    // into both h2011 and y2011.
    if (year == 2010 && month >= 7) years->h2010 += amount;
    if (year == 2011 && month >= 7) years->h2011 += amount;
    if (year == 2011) years->y2011 += amount;
    if (year == 2012) years->y2012 += amount;
    if (year == 2012 && month <= whole) years->p2012 += amount;
    if (year == 2013 && month <= whole) years->p2013 += amount;
}

// The month's row appended and added to the totals (a refused second row
// of a month still counts).
static void TempSaleMonth_End(BookTable* table, const char* label, const TempSaleSum& month, TempSaleSum* total) {
    TempCountSale_Line(table, label, month.amount, month.orders, month.days);
    total->amount += month.amount;
    total->orders += month.orders;
    total->days += month.days;
}

static int TempSaleMonth_Days(int year, int month) {
    int days = 0;
    FileMonthDays_Count(year, month, &days);
    return days;
}

// Reads the ledger: error lines into the report as they come, the month
// rows into the table, the year sums; *errors the error lines.
static int TempSaleLedger_Read(HANDLE ledger, HANDLE report, BookTable* table, int whole, TempSaleSum* total,
                               TempSaleYears* years, int* errors) {
    char line[FILE_LINE_SIZE], label[16] = "";
    DWORD position = 0;
    TempSaleSum month = {0, 0, 0};
    int ok = 1, monthYear = 0, monthNumber = 0, firstDay = 0, lastDay = 0, rows = 0;
    while (TempSaleLine_Next(ledger, &position, line)) {
        int year, number, day;
        TempSaleDate_Take(line, &year, &number, &day);
        // Lines without a plausible date are passed over silently and not counted as errors; the
        // lower bounds also catch the -1 of unreadable digits.
        if (year < 2010 || year > 2099 || number < 1 || number > 12 || day < 1 || day > 31) continue;
        lastDay = day;  // the oldest month's first day: its last line read, an error line too
        int code = TempSaleLine_Fault(line);
        if (code != 0) {
            char shown[TEMP_SALE_SHOWN + 40];
            snprintf(shown, sizeof shown, "%.100s ——有问题？(%d)", line, code);
            // The write stands before "&& ok" so that later error lines are still attempted after
            // one has failed.
            ok = SoftRipeLine_Write(report, shown) && ok;
            (*errors)++;
            continue;
        }
        // Set once, by the first line without a fault. Since the newest orders come first, this is
        // the newest order's day, even if that line has no amount.
        if (firstDay == 0) firstDay = day;
        char now[16];
        snprintf(now, sizeof now, "%d.%02d", year, number);
        // A new label closes the month before it, so a month's lines must stand together. If a
        // month comes back later, its second row is refused.
        if (strcmp(now, label) != 0) {
            if (label[0] != 0) {
                // The newest month counts up to its newest order, the others whole.
                month.days = rows++ == 0 ? firstDay : TempSaleMonth_Days(monthYear, monthNumber);
                TempSaleMonth_End(table, label, month, total);
            }
            snprintf(label, sizeof label, "%s", now);
            month = {0, 0, 0};
            monthYear = year;
            monthNumber = number;
        }
        DWORD amount = TempSaleAmount_Take(line);
        // The line has already taken part in the month change and the day limits; without an
        // amount it just does not count as an order.
        if (amount == 0) continue;
        month.amount += amount;
        month.orders++;
        TempSaleYears_Add(years, year, number, whole, amount);
    }
    // No later label change closes the last month read, so it is closed here. A ledger without
    // usable lines leaves the label empty and adds no row.
    if (label[0] != 0) {
        // The oldest month counts from its oldest order to its end.
        month.days = TempSaleMonth_Days(monthYear, monthNumber) - lastDay + 1;
        TempSaleMonth_End(table, label, month, total);
    }
    return ok;
}

// form must hold exactly two unsigned long conversions, yuan first and then fen: 12345 fills them
// with 123 and 45.
static std::string TempSaleFen_Text(const char* form, DWORD fen) {
    char text[64];
    snprintf(text, sizeof text, form, (unsigned long)fen / 100, (unsigned long)fen % 100);
    return text;
}

// The change of a value against its base in per mille, or the placeholder
// when there is no base.
static std::string TempSaleChange_Text(DWORD value, DWORD base) {
    if (base == 0) return TEMP_SALE_NO_BASE;
    // The smaller is taken from the larger because the unsigned difference would otherwise wrap;
    // the sign is chosen separately when printing.
    unsigned long long gap = value >= base ? value - base : base - value;
    // The 64-bit gap keeps the multiplication by 1000 from overflowing. 150000 against 120000
    // gives 30000 * 1000 / 120000 = 250, shown as +25.0; further digits are cut off, not rounded.
    unsigned long q = (unsigned long)(gap * 1000 / base);
    char text[64];
    snprintf(text, sizeof text, "%s%lu.%01lu％   ", value >= base ? " +" : " -", q / 10, q % 10);
    return text;
}

static int TempSaleYears_Write(HANDLE report, TempSaleYears years, int whole) {
    char note[DOGS_DEV_PATH_SIZE], partner[DOGS_DEV_PATH_SIZE], months[64];
    DogsDevSetting_Take("salepartner", partner);
    DogsDevSetting_Take("salepartnernote", note);
    // years is a copy, so the caller's sums stay as they were. Only the full year 2012 gets the
    // payment; p2012, the base for 2013, does not.
    years.y2012 += (DWORD)strtoul(partner, nullptr, 10);
    snprintf(months, sizeof months, "(2012年前%d个月", whole);
    // The change beside 2011 compares the two second halves, not the full year printed before it.
    // The 2013 line compares equal numbers of months and names its 2012 base in the brackets.
    std::string lines[] = {
        TempSaleFen_Text("   2010年：%7lu.%02lu", years.h2010) + TEMP_SALE_NO_BASE + "(下半年07～12月)",
        TempSaleFen_Text("   2011年：%7lu.%02lu", years.y2011) + TempSaleChange_Text(years.h2011, years.h2010) +
            TempSaleFen_Text("(下半年%lu.%02lu)", years.h2011),
        TempSaleFen_Text("   2012年：%7lu.%02lu ", years.y2012) + TempSaleChange_Text(years.y2012, years.y2011) + note,
        TempSaleFen_Text("   2013年：%7lu.%02lu ", years.p2013) + TempSaleChange_Text(years.p2013, years.p2012) +
            months + TempSaleFen_Text("%lu.%02lu", years.p2012) + ")",
    };
    int ok = 1;
    for (const std::string& line : lines) ok = SoftRipeLine_Write(report, line.c_str()) && ok;
    return SoftRipeLine_Write(report, "") && ok;
}

// A month row's line, with the note of a month whose row leaves sales out.
static std::string TempSaleRow_Text(BookTable* table, DWORD r) {
    std::string yf = BookField_Read(table, r, TEMP_SALE_YF, TEMP_SALE_LABEL_LEN);
    char line[SOFT_RIPE_LINE_SIZE];
    snprintf(line, sizeof line, "  %s   %s   %s  %s    %s", yf.c_str(),
             BookField_Read(table, r, TEMP_SALE_XSE, 9).c_str(), BookField_Read(table, r, TEMP_SALE_DS, 4).c_str(),
             BookField_Read(table, r, TEMP_SALE_PJDS, 5).c_str(), BookField_Read(table, r, TEMP_SALE_TS, 2).c_str());
    std::string text = line;
    for (int k = 1; k <= 2; k++) {
        char name[16], month[DOGS_DEV_PATH_SIZE], note[DOGS_DEV_PATH_SIZE];
        snprintf(name, sizeof name, "salemonth%d", k);
        // Only a setting equal to this row's label adds its note; if both settings name the same
        // month, both notes are appended in order.
        if (!DogsDevSetting_Take(name, month) || yf != month) continue;
        snprintf(name, sizeof name, "salenote%d", k);
        DogsDevSetting_Take(name, note);
        text += note;
    }
    return text;
}

// Items 2 to 5 of the report: title, caption, the month rows and the totals.
static int TempSaleRows_Write(HANDLE report, const char* ledgerPath, BookTable* table, const TempSaleSum& total) {
    std::string title = TempSaleTitle_Text("销售统计 (") + ledgerPath + ")ssss";
    int ok = SoftRipeLine_Write(report, title.c_str()) && SoftRipeLine_Write(report, "") &&
             SoftRipeLine_Write(report, "  月份        销售(元)  单数  单/天  天数") &&
             SoftRipeLine_Write(report, TEMP_SALE_DASHES);
    for (DWORD r = 1; r <= table->count; r++) ok = SoftRipeLine_Write(report, TempSaleRow_Text(table, r).c_str()) && ok;
    char line[SOFT_RIPE_LINE_SIZE];
    // The overall pace divides all orders by the summed days of the months; it is not an average
    // of the monthly paces.
    snprintf(line, sizeof line, "     总计：%s %6lu  %s  %4lu", TempSaleFen_Text("%7lu.%02lu", total.amount).c_str(),
             (unsigned long)total.orders, TempSalePace_Text(total.orders, total.days).c_str(),
             (unsigned long)total.days);
    return SoftRipeLine_Write(report, TEMP_SALE_DASHES) && SoftRipeLine_Write(report, line) &&
           SoftRipeLine_Write(report, "") && ok;
}

int TempCountSale_Data() {
    int one = 0, two = 0;
    DogsDevMachineOne_Test(&one);
    DogsDevMachineTwo_Test(&two);
    char ledgerPath[DOGS_DEV_PATH_SIZE], tablePath[SOFT_RIPE_PATH_SIZE], reportPath[SOFT_RIPE_PATH_SIZE];
    // The machine test comes first, so on other machines the ledger settings are not even read,
    // and no file has been created at this point.
    if ((!one && !two) || !TempSaleLedger_Take(ledgerPath)) return 0;
    LinkCurr_Dir(tablePath, "Temp", "zzzCSale.tmp");
    // The invalid handles let the cleanup below tell what was opened when the chain of opens stops
    // halfway.
    HANDLE report = INVALID_HANDLE_VALUE, ledger = INVALID_HANDLE_VALUE;
    BookTable table = {INVALID_HANDLE_VALUE, 0, 0, 0};
    int ok = tablePath[0] != 0 && BookTable_Create(tablePath, kTempSaleFields, 6) &&
             BookTable_Open(tablePath, 1, &table) && SoftRipeReport_Open("zzzSale.txt", &report, reportPath) &&
             BaseFileOpen_READ(ledgerPath, &ledger);
    if (ok) {
        // The same whole is used for adding up the years and for the text of the 2013 line, so
        // both speak of the same months.
        int whole = TempSaleWhole_Months(), errors = 0;
        TempSaleSum total = {0, 0, 0};
        TempSaleYears years = {0, 0, 0, 0, 0, 0};
        // This must run before the rows are written: it fills the table and totals, and its error
        // lines thereby stand at the head of the report, above the title.
        ok = TempSaleLedger_Read(ledger, report, &table, whole, &total, &years, &errors);
        if (errors > 0) {
            char line[64];
            snprintf(line, sizeof line, "nError=%d ——有问题哦？", errors);
            ok = SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, "") && ok;
        }
        ok = TempSaleRows_Write(report, ledgerPath, &table, total) && TempSaleYears_Write(report, years, whole) && ok;
    }
    if (ledger != INVALID_HANDLE_VALUE) BaseFile_Close(ledger);
    BookTable_Close(&table);
    // The working table serves this run only; it is closed first because Windows normally refuses
    // to delete a file that is still open.
    FileExist_Delete(tablePath);
    // The close comes before "&& ok", so the report is closed after a failure too, and a failed
    // close keeps it from being opened in Notepad.
    ok = (report == INVALID_HANDLE_VALUE || BaseFile_Close(report)) && ok;
    if (ok) DogsDevText_Open(reportPath);
    return FuncFail_Flag(ok, "TempCountSale_Data");
}
