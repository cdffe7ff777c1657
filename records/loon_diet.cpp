// The daily study log: table Diet.
#include "records/loon_diet.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/text.h"
#include "core/trace.h"
#include "records/feat_mark.h"
#include "records/hooks_rec.h"
#include "records/loon_study.h"

// Keeps the daily study log: one fixed-width text record for a day, holding its study time,
// counts, library name and the range of sentences worked on. LoonDietTodayLine_Sure appends
// today's record, and it has to run before today's totals are read or saved, because those calls
// find the record by its date and fail when there is none. Savers change single fields in place
// and keep a total from going backwards. Period sums, marks and day counts work the other way:
// they scan the whole table, and a visitor decodes the records and adds up those that fit the
// period.
#define DIET_LEN LOON_DIET_RECORD_LEN

// Field offsets (from the flag byte) and widths.
#define DIET_RQ_AT 1
#define DIET_YS_AT 11
#define DIET_YS_LEN 5
#define DIET_JK_AT 16
#define DIET_JK_LEN 12
#define DIET_JQ_AT 28
#define DIET_JZ_AT 32
#define DIET_DD_AT 36
#define DIET_NXJL_AT 37
#define DIET_NXXJ_AT 41
#define DIET_NXCL_AT 45
#define DIET_NXCL_LEN 5
#define DIET_NXXC_AT 50
#define DIET_RD_AT 54

// The line of the developer trace that shows a total going backwards.
#define DIET_TRACE_Y 40

// The numbers of a day in the order of LoonDietToday_Read.
struct LoonDietField {
    DWORD at;
    DWORD width;
};
// The LOON_DIET_ constants index this array, and the value arrays of the readers share its order,
// so a row can't move without them. Study time is reached both ways: saves go through slot
// LOON_DIET_TIME, while the time reads use DIET_YS_AT directly, so both have to mean the same
// field.
static const LoonDietField kLoonDietNumbers[LOON_DIET_SUMS] = {
    {DIET_YS_AT, DIET_YS_LEN}, {DIET_NXJL_AT, 4}, {DIET_NXXJ_AT, 4},
    {DIET_NXCL_AT, DIET_NXCL_LEN}, {DIET_NXXC_AT, 4}, {DIET_RD_AT, 4},
};

// ---------------------------------------------------------------------------
// Today's record

struct LoonDietFind {
    // Held in the table's stored form, not as plain text, so that it can be compared with raw
    // record bytes.
    char date[LOON_DATE_LEN + 1];
    DWORD index;
    // Needed beside index, because 0 is also the index of the first record.
    int found;
};

// Returns 1 to go on to the next record and 0 to end the scan, so the first record of the day wins
// if there are several.
static int LoonDietDate_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonDietFind* find = (LoonDietFind*)data;
    if (memcmp(bytes + DIET_RQ_AT, find->date, LOON_DATE_LEN) != 0) {
        return 1;
    }
    find->index = index;
    find->found = 1;
    return 0;
}

// The first record of a day ("YYYY.MM.DD") in an open table.
static int LoonDietDay_Find(const LoonTable* table, const char* date, DWORD* index, int* found) {
    LoonDietFind find = {};
    *index = 0;
    *found = 0;
    // The wanted date is coded once here, which spares decoding the date of each record during the
    // scan.
    LoonText_Code(table, date, LOON_DATE_LEN, find.date);
    // A 0 from the scan means the table could not be read. A day without a record is a success
    // with found = 0, and callers have to test both.
    if (!LoonTable_Scan(table, 0, LoonDietDate_Visit, &find)) {
        return 0;
    }
    *index = find.index;
    *found = find.found;
    return 1;
}

static int LoonDietToday_Find(const LoonTable* table, DWORD* index, int* found) {
    char today[LOON_DATE_LEN + 1];
    *index = 0;
    *found = 0;
    return LoonToday_Take(today) && LoonDietDay_Find(table, today, index, found);
}

// The user's table and a day's record; fails (the file closed) without one.
static int LoonDietDay_Open(const char* date, int write, LoonTable* table, DWORD* index) {
    char path[LOON_PATH_SIZE];
    int found = 0;
    if (!LoonCurrPath_Take(path) || !LoonTable_Open(path, "Diet", DIET_LEN, write, table)) {
        return 0;
    }
    // Here a missing record counts as a failure, unlike in LoonDietDay_Find. The table is closed
    // before returning 0, so a caller closes it only after a success.
    if (!LoonDietDay_Find(table, date, index, &found) || !found) {
        LoonTable_Close(table);
        return 0;
    }
    return 1;
}

static int LoonDietToday_Open(int write, LoonTable* table, DWORD* index) {
    char today[LOON_DATE_LEN + 1];
    return LoonToday_Take(today) && LoonDietDay_Open(today, write, table, index);
}

// Today's record as the reverse dictation screen's first start makes it.
static void LoonDietRecord_Make(const char* today, char* record) {
    char file[DIET_JK_LEN + 1];
    // The name is cut to 12 characters and then padded to 12. A shorter or longer piece would
    // shift the fields behind it away from their offsets.
    snprintf(file, sizeof file, "%s", HookBodyJKname_Take());
    TextBlankTo_Len(file, DIET_JK_LEN);
    // The pieces follow one another in offset order, so the width of each literal matters: the
    // flag byte and the 10-character date end at 11, the 5-character time at 16, the library name
    // at 28, and the two ends of the range at 32 and 36.
    snprintf(record, DIET_LEN + 1, " %s%s%s%s%s%s%s%s%s%s%s%s%s%s%s", today, "    0", file, "   0", "   0", " ", "   0",
             "   0", "    0", "   0", "   0", "    0", "      0", "    0", "#");
    TextBlankTo_Len(record, DIET_LEN);
}

static int LoonDietTodayLine_Work(int* appended) {
    char path[LOON_PATH_SIZE];
    LoonTable table;
    DWORD index = 0;
    int found = 0;
    // The first look opens the table for reading only, so when today's record already exists the
    // call ends without starting a write.
    if (!LoonCurrPath_Take(path) || !LoonTable_Open(path, "Diet", DIET_LEN, 0, &table)) {
        return 0;
    }
    int ok = LoonDietToday_Find(&table, &index, &found);
    DWORD count = table.count;
    LoonTable_Close(&table);
    // Covers two outcomes: a failed search returns 0, and a record that is already there returns 1
    // with appended left at 0.
    if (!ok || found) {
        return ok;
    }
    char today[LOON_DATE_LEN + 1], record[DIET_LEN + 1];
    if (count >= LOON_DIET_MOST || !LoonToday_Take(today) || !LoonTable_Begin(path, "Diet", DIET_LEN, &table)) {
        return 0;
    }
    LoonDietRecord_Make(today, record);
    // The record goes into the place just past the last one before the count is raised to include
    // it. LoonTable_Finish is called even after a failed write, since it is told the outcome and
    // has to end what LoonTable_Begin started.
    ok = LoonRecord_Write(&table, table.count, record) && LoonTableCount_Save(&table, table.count + 1);
    ok = LoonTable_Finish(path, &table, ok);
    *appended = ok;
    return ok;
}

int LoonDietTodayLine_Sure(int* appended) {
    *appended = 0;
    int ok = LoonDietTodayLine_Work(appended);
    FuncFail_Report(ok, "LoonDietTodayLine_Sure");
    return ok;
}

int LoonDietToday_Read(uint32_t* values) {
    memset(values, 0, sizeof(uint32_t) * LOON_DIET_SUMS);
    LoonTable table;
    DWORD index = 0;
    int ok = LoonDietToday_Open(0, &table, &index);
    if (ok) {
        for (int i = 0; ok && i < LOON_DIET_SUMS; i++) {
            long value = 0;
            ok = LoonFieldNum_Read(&table, index, kLoonDietNumbers[i].at, kLoonDietNumbers[i].width, &value);
            // A negative number in a field is given as 0, as the results are unsigned.
            values[i] = value > 0 ? (uint32_t)value : 0;
        }
        LoonTable_Close(&table);
    }
    if (!ok) {
        // Clears what was read before a later field failed, so a caller gets all the numbers or
        // only zeros.
        memset(values, 0, sizeof(uint32_t) * LOON_DIET_SUMS);
    }
    FuncFail_Report(ok, "LoonDietToday_Read");
    return ok;
}

int LoonDietTodayTime_Read(uint32_t* seconds) {
    *seconds = 0;
    LoonTable table;
    DWORD index = 0;
    long value = 0;
    int ok = LoonDietToday_Open(0, &table, &index);
    if (ok) {
        ok = LoonFieldNum_Read(&table, index, DIET_YS_AT, DIET_YS_LEN, &value);
        LoonTable_Close(&table);
    }
    *seconds = ok && value > 0 ? (uint32_t)value : 0;
    FuncFail_Report(ok, "LoonDietTodayTime_Read");
    return ok;
}

// ---------------------------------------------------------------------------
// Counts and totals

// A value that would go below what the day already holds: shown on the
// developer trace; under developer flag 1 or 3 it is refused.
static int LoonDietBackward_Allow(const char* format, long value, long other) {
    // The format takes two %lu, the new value first and the one it falls below second. The text is
    // shown whether or not the change is then allowed.
    char text[120];
    snprintf(text, sizeof text, format, (unsigned long)value, (unsigned long)other);
    TraceText_Show(DIET_TRACE_Y, 0, text);
    int one = 0, three = 0;
    DogsDevMachineOne_Test(&one);
    DogsDevMachineThree_Test(&three);
    return !one && !three;
}

// The largest number a field of that width holds.
static long LoonDiet_Most(DWORD width) { return width >= 5 ? 99999 : 9999; }

// Stores a total of the day date when it is not below the stored one.
static int LoonDietTotal_Save(const char* date, const LoonDietField& field, uint32_t value, const char* format,
                              const char* name) {
    LoonTable table;
    DWORD index = 0;
    long stored = 0;
    // The value is capped before it is compared, so it fits its field: 100500 seconds become
    // 99999, and 12000 in a field of 4 characters becomes 9999.
    long wanted = (long)value < LoonDiet_Most(field.width) ? (long)value : LoonDiet_Most(field.width);
    int ok = LoonDietDay_Open(date, 1, &table, &index);
    if (ok) {
        ok = LoonFieldNum_Read(&table, index, field.at, field.width, &stored);
        // A smaller total is never written. With 500 stored and 450 wanted, the trace line appears
        // and 500 stays; the result is still 1, unless developer flag 1 or 3 is set, which makes
        // it 0. An equal total is simply written again.
        if (ok && wanted < stored) {
            ok = LoonDietBackward_Allow(format, wanted, stored);
        } else if (ok) {
            ok = LoonFieldNum_Write(&table, index, field.at, field.width, wanted);
        }
        LoonTable_Close(&table);
    }
    FuncFail_Report(ok, name);
    return ok;
}

// A total of today's record.
static int LoonDietTodayTotal_Save(const LoonDietField& field, uint32_t value, const char* format, const char* name) {
    char today[LOON_DATE_LEN + 1];
    // This failure is reported here because LoonDietTotal_Save, which otherwise reports under the
    // same name, is not reached.
    if (!LoonToday_Take(today)) {
        FuncFail_Report(0, name);
        return 0;
    }
    return LoonDietTotal_Save(today, field, value, format, name);
}

#define DIET_TIME_BACKWARD "逆向用时新的%lu还没旧的%lu多，不对？"

int LoonDietTodayTime_Save(uint32_t seconds) {
    return LoonDietTodayTotal_Save(kLoonDietNumbers[LOON_DIET_TIME], seconds, DIET_TIME_BACKWARD,
                                   "LoonDietTodayTime_Save");
}

// The day is the caller's choice and need not be today, but it must already have a record, as none
// is made here.
int LoonDietDayTime_Save(const char* date, uint32_t seconds) {
    return LoonDietTotal_Save(date, kLoonDietNumbers[LOON_DIET_TIME], seconds, DIET_TIME_BACKWARD,
                              "LoonDietDayTime_Save");
}

int LoonDietTodaySent_Save(uint32_t newSentences) {
    return LoonDietTodayTotal_Save(kLoonDietNumbers[LOON_DIET_NEW_SENT], newSentences,
                                   "逆向新句新的%lu还没原来%lu多，不对？", "LoonDietTodaySent_Save");
}

int LoonDietTodayWord_Save(uint32_t newWords) {
    return LoonDietTodayTotal_Save(kLoonDietNumbers[LOON_DIET_NEW_WORD], newWords,
                                   "逆向新词新的%lu还没原来%lu多，不对？", "LoonDietTodayWord_Save");
}

// Adds one to a count of today, at most the field's largest; a count of
// things written is raised to the day's new ones (floor) when below them.
static int LoonDietCount_Plus(const LoonDietField& field, const LoonDietField* floor, const char* format,
                              const char* name) {
    LoonTable table;
    DWORD index = 0;
    long count = 0, least = 0;
    int ok = LoonDietToday_Open(1, &table, &index);
    if (ok) {
        ok = LoonFieldNum_Read(&table, index, field.at, field.width, &count) &&
             (floor == nullptr || LoonFieldNum_Read(&table, index, floor->at, floor->width, &least));
        // A full count stays where it is: 9998 goes to 9999, and 9999 remains 9999 instead of
        // spilling into the next field.
        count = count + 1 < LoonDiet_Most(field.width) ? count + 1 : LoonDiet_Most(field.width);
        // Example: 3 words written become 4, but the day already has 10 new words. The mismatch
        // goes to the trace and 10 is stored. Under developer flag 1 or 3 nothing is written and
        // the call fails.
        if (ok && floor != nullptr && count < least) {
            ok = LoonDietBackward_Allow(format, count, least);
            count = least;
        }
        ok = ok && LoonFieldNum_Write(&table, index, field.at, field.width, count);
        LoonTable_Close(&table);
    }
    FuncFail_Report(ok, name);
    return ok;
}

int LoonDietTodayPenWord_Plus() {
    return LoonDietCount_Plus(kLoonDietNumbers[LOON_DIET_WORD], &kLoonDietNumbers[LOON_DIET_NEW_WORD],
                              "逆向写词%lu还没新词%lu多，不对？", "LoonDietTodayPenWord_Plus");
}

int LoonDietTodayPenSent_Plus() {
    return LoonDietCount_Plus(kLoonDietNumbers[LOON_DIET_SENT], &kLoonDietNumbers[LOON_DIET_NEW_SENT],
                              "逆向写句%lu还没新句%lu多，不对？", "LoonDietTodayPenSent_Plus");
}

int LoonDietTodayInDawn_Plus() {
    // There is no floor for this count, so the missing format is never used.
    return LoonDietCount_Plus(kLoonDietNumbers[LOON_DIET_DAWN], nullptr, nullptr, "LoonDietTodayInDawn_Plus");
}

// ---------------------------------------------------------------------------
// The library and the sentence range of the day

// 1 when a stored JK names the chosen library (letter case ignored).
static int LoonDietLibrary_Same(const char* stored) {
    char chosen[DIET_JK_LEN + 1];
    // Cut and padded just as LoonDietRecord_Make stores the name. Without the padding a short name
    // would differ from its own stored form; names longer than 12 characters are told apart by
    // their first 12 only.
    snprintf(chosen, sizeof chosen, "%s", HookBodyJKname_Take());
    TextBlankTo_Len(chosen, DIET_JK_LEN);
    return strncasecmp(stored, chosen, DIET_JK_LEN) == 0;
}

static int LoonDietTodayRange_Work(int sentence) {
    LoonTable table;
    DWORD index = 0;
    char record[DIET_LEN + 1];
    // The limits match the field: four characters hold at most 9999, and 0 is kept to mean that no
    // sentence is recorded yet.
    if (sentence < 1 || sentence > 9999 || !LoonDietToday_Open(1, &table, &index)) {
        return 0;
    }
    int ok = LoonRecord_Read(&table, index, record);
    long low = LoonText_Number(record + DIET_JQ_AT, 4), high = LoonText_Number(record + DIET_JZ_AT, 4);
    if (ok && LoonDietLibrary_Same(record + DIET_JK_AT)) {
        // Widens the range just enough to take in the sentence, with 0 as an unset end. From 0 and
        // 0, sentence 25 gives 25 to 25, then 12 gives 12 to 25, and 40 gives 12 to 40.
        low = low == 0 || sentence < low ? sentence : low;
        high = high == 0 || sentence > high ? sentence : high;
        char range[9], a[5], b[5];
        // Both ends go out in one write of 8 characters, which works because the field at 32
        // starts right where the four characters at 28 end.
        snprintf(range, sizeof range, "%s%s", LoonNumber_Text(low, 4, a), LoonNumber_Text(high, 4, b));
        ok = LoonField_Write(&table, index, DIET_JQ_AT, 8, range);
    } else if (ok && low >= 1 && high >= 1) {
        // The day's range belongs to another library, so it is left as it is and only the byte at
        // 36 is set to "e". If that other library has no range yet, nothing is written and the
        // call still succeeds.
        ok = LoonField_Write(&table, index, DIET_DD_AT, 1, "e");
    }
    LoonTable_Close(&table);
    return ok;
}

int LoonDietTodayRange_Save(int sentence) {
    int ok = LoonDietTodayRange_Work(sentence);
    FuncFail_Report(ok, "LoonDietTodayRange_Save");
    return ok;
}

static int LoonDietJKname_Work() {
    char path[LOON_PATH_SIZE], library[LOON_PATH_SIZE], record[DIET_LEN + 1];
    LoonTable table;
    DWORD index = 0;
    int found = 0;
    // The chosen library's file has to exist before its name may go into the log.
    if (!LoonCurrPath_Take(path) || !LoonLibraryPath_Take(HookBodyJKname_Take(), library) ||
        !BaseFile_Exist(library) || !LoonTable_Open(path, "Diet", DIET_LEN, 1, &table)) {
        return 0;
    }
    int ok = LoonDietToday_Find(&table, &index, &found);
    // A day without a record is no failure here: there is nothing to correct, and the result stays
    // 1.
    if (ok && found) {
        ok = LoonRecord_Read(&table, index, record);
        // The name is replaced only while both ends of the range are 0. Once sentences are
        // recorded, their numbers refer to the stored library, and a new name would make them
        // point into the wrong one.
        if (ok && !LoonDietLibrary_Same(record + DIET_JK_AT) && LoonText_Number(record + DIET_JQ_AT, 4) == 0 &&
            LoonText_Number(record + DIET_JZ_AT, 4) == 0) {
            ok = LoonField_Write(&table, index, DIET_JK_AT, DIET_JK_LEN, HookBodyJKname_Take());
        }
    }
    LoonTable_Close(&table);
    return ok;
}

int LoonDietJKname_Sure() {
    int ok = LoonDietJKname_Work();
    FuncFail_Report(ok, "LoonDietJKname_Sure");
    return ok;
}

// ---------------------------------------------------------------------------
// Sums of a period

struct LoonDietDay {
    int year, month, day;
    uint32_t values[LOON_DIET_SUMS];
};

// A record's date and numbers.
static void LoonDietDay_Read(const LoonTable* table, const char* bytes, LoonDietDay* day) {
    // Sized for the date and used again for the numbers, whose widths of 4 and 5 fit in it.
    char text[LOON_DATE_LEN + 1];
    LoonText_Decode(table, bytes + DIET_RQ_AT, LOON_DATE_LEN, text);
    day->year = (int)LoonText_Number(text, 4);
    // In "2024.03.09" the month starts at 5 and the day at 8, past the dots.
    day->month = (int)LoonText_Number(text + 5, 2);
    day->day = (int)LoonText_Number(text + 8, 2);
    for (int i = 0; i < LOON_DIET_SUMS; i++) {
        LoonText_Decode(table, bytes + kLoonDietNumbers[i].at, kLoonDietNumbers[i].width, text);
        long value = LoonText_Number(text, kLoonDietNumbers[i].width);
        day->values[i] = value > 0 ? (uint32_t)value : 0;
    }
}

struct LoonDietBang {
    // Month 0 stands for the whole log, whatever the year and day; day 0 stands for the whole
    // month.
    int year, month, day;
    uint32_t* sums;
};

static int LoonDietBang_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonDietBang* bang = (LoonDietBang*)data;
    LoonDietDay day;
    LoonDietDay_Read(table, bytes, &day);
    int counts = bang->month == 0;
    if (bang->month > 0) {
        // For 2024, 3 and day 0, a record of 2024.02.28 is before the period and one of 2024.03.05
        // is in it, since no day is below 0. For day 10, the record of 2024.03.05 is before it.
        // With month 0 this part is skipped and the earlier words stay 0.
        int before = day.year < bang->year || (day.year == bang->year && day.month < bang->month) ||
                     (day.year == bang->year && day.month == bang->month && day.day < bang->day);
        if (before) {
            bang->sums[LOON_DIET_BEFORE] += day.values[LOON_DIET_NEW_WORD];
        }
        counts = day.year == bang->year && day.month == bang->month && (bang->day == 0 || day.day == bang->day);
    }
    // Stops short of slot LOON_DIET_BEFORE, which gathers the new words of earlier days and must
    // not be mixed with a figure of the period itself.
    for (int i = 0; counts && i < LOON_DIET_BEFORE; i++) {
        bang->sums[i] += day.values[i];
    }
    return 1;
}

int LoonDietBang_Read(int year, int month, int day, uint32_t* sums) {
    // The visitor only adds, so the sums have to start from zero.
    memset(sums, 0, sizeof(uint32_t) * LOON_DIET_SUMS);
    char path[LOON_PATH_SIZE];
    LoonTable table;
    int ok = month >= 0 && month <= 12 && day >= 0 && day <= 31 && LoonCurrPath_Take(path) &&
             LoonTable_Open(path, "Diet", DIET_LEN, 0, &table);
    if (ok) {
        LoonDietBang bang = {year, month, day, sums};
        ok = LoonTable_Scan(&table, 0, LoonDietBang_Visit, &bang);
        LoonTable_Close(&table);
    }
    if (!ok) {
        memset(sums, 0, sizeof(uint32_t) * LOON_DIET_SUMS);
    }
    FuncFail_Report(ok, "LoonDietBang_Read");
    return ok;
}

static int LoonDietMark_Take(int year, int month, int day, uint32_t* score) {
    uint32_t sums[LOON_DIET_SUMS];
    *score = 0;
    // The mark depends on the new words learned before the period as well as on the period's own
    // figures. Both callers pass a real month, because month 0 would leave those earlier words at
    // 0.
    return LoonDietBang_Read(year, month, day, sums) &&
           FeatMonthMark_Count(sums[LOON_DIET_TIME], sums[LOON_DIET_NEW_SENT], sums[LOON_DIET_WORD],
                               sums[LOON_DIET_NEW_WORD], sums[LOON_DIET_BEFORE], score);
}

int LoonDietMonthMark_Take(int year, int month, uint32_t* score) {
    *score = 0;
    // A year or month out of range returns 0 without a report, while a failed read is reported by
    // LoonDietBang_Read under its own name.
    if (year < 1980 || year > 2036 || month < 1 || month > 12) {
        return 0;
    }
    return LoonDietMark_Take(year, month, 0, score);
}

int LoonDietDayMark_Take(int year, int month, int day, uint32_t* score) {
    *score = 0;
    // The day is not checked against the length of its month: 31 February passes, matches no
    // record and is scored with zeros for the day.
    if (year < 1980 || year > 2036 || month < 1 || month > 12 || day < 1 || day > 31) {
        return 0;
    }
    return LoonDietMark_Take(year, month, day, score);
}

struct LoonDietMonth {
    const char* month;
    char* date;
};

static int LoonDietMonth_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonDietMonth* month = (LoonDietMonth*)data;
    char date[LOON_DATE_LEN + 1];
    LoonText_Decode(table, bytes + DIET_RQ_AT, LOON_DATE_LEN, date);
    // Compares the "YYYY.MM" part alone. The scan goes on after a match and later ones overwrite
    // it, so the date left at the end is that of the month's last record in table order.
    if (memcmp(date, month->month, 7) == 0) {
        strcpy(month->date, date);
    }
    return 1;
}

int LoonDietMonthDate_Take(HANDLE file, const char* monthText, char* date) {
    date[0] = 0;
    LoonTable table;
    // Works on a file the caller has already opened, and leaves it open. The caller's date buffer
    // must hold a full date and its ending zero.
    int ok = monthText != nullptr && strlen(monthText) >= 7 && LoonTable_Attach(file, "Diet", DIET_LEN, &table);
    if (ok) {
        LoonDietMonth month = {monthText, date};
        // A month without any record is a failure here, with an empty date.
        ok = LoonTable_Scan(&table, 0, LoonDietMonth_Visit, &month) && date[0] != 0;
    }
    if (!ok) {
        date[0] = 0;
    }
    FuncFail_Report(ok, "LoonDietMonthDate_Take");
    return ok;
}

struct LoonDietDays {
    int year, month, days;
};

static int LoonDietDays_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonDietDays* days = (LoonDietDays*)data;
    LoonDietDay day;
    LoonDietDay_Read(table, bytes, &day);
    // A day counts only when it has both study time and written words; a record just made, with
    // zeros in both, does not.
    if (day.year == days->year && day.month == days->month && day.values[LOON_DIET_TIME] > 0 &&
        day.values[LOON_DIET_WORD] > 0) {
        days->days++;
    }
    return 1;
}

int LoonDietMonthDays_Take(int year, int month, int* days) {
    *days = 0;
    char path[LOON_PATH_SIZE];
    LoonTable table;
    if (year < 1980 || year > 2036 || month < 1 || month > 12 || !LoonCurrPath_Take(path) ||
        !LoonTable_Open(path, "Diet", DIET_LEN, 0, &table)) {
        return 0;
    }
    LoonDietDays count = {year, month, 0};
    int ok = LoonTable_Scan(&table, 0, LoonDietDays_Visit, &count);
    LoonTable_Close(&table);
    *days = ok ? count.days : 0;
    return ok;
}

int LoonDietFileTime_Read(const char* path, uint32_t* seconds) {
    *seconds = 0;
    LoonTable table;
    DWORD index = 0;
    int found = 0;
    long value = 0;
    if (!LoonTable_Open(path, "Diet", DIET_LEN, 0, &table)) {
        return 0;
    }
    // A file without a record for today gives 0 seconds and success, whereas
    // LoonDietTodayTime_Read fails in that case.
    int ok = LoonDietToday_Find(&table, &index, &found) &&
             (!found || LoonFieldNum_Read(&table, index, DIET_YS_AT, DIET_YS_LEN, &value));
    LoonTable_Close(&table);
    *seconds = ok && value > 0 ? (uint32_t)value : 0;
    return ok;
}
