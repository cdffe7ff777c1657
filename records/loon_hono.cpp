// Honours of the personal file.
#include "records/loon_hono.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/dogs_conf.h"
#include "core/func.h"
#include "records/feat_window.h"
#include "records/loon_config.h"
#include "records/loon_diet.h"
#include "records/loon_study.h"

// Awards dated honours in the user's Hono table, drawn from the daily log, the settings and the
// monthly statistics. A transaction starts in HonoWork_Begin, which holds Hono and Diet over one
// file, and ends in HonoWork_Finish, which passes on whether the work succeeded. The milestone
// fills share one routine driven by kHonoMilestone; they and the best-month fill add records
// through LoonHonoStory_Rank, which keeps them in order. The first-use fill writes record 0
// directly, and the pack rewrites the table with one record per code.
#define HONO_KEY_AT 1    // date (10) and code (4)
#define HONO_KEY_LEN 14
#define HONO_SJ_AT 16
#define HONO_SJ_LEN 50

// A whole Hono record: blank flag, date, code, blank MP, deed, blanks.
static std::string Hono_Record(const char* date, const char* code, const char* deed) {
    char text[LOON_HONO_RECORD_LEN + 1];
    // Precisions cut and widths pad, so a long or short value cannot shift the next field: 1 + 10
    // + 4 + 1 + 50 gives 66 characters, and the resize adds 34 blanks.
    snprintf(text, sizeof text, " %-10.10s%-4.4s %-50.50s", date, code, deed);
    std::string record = text;
    record.resize(LOON_HONO_RECORD_LEN, ' ');
    return record;
}

int LoonHonoStory_Rank(LoonTable* table, const char* date, const char* deed, const char* code) {
    if (table->count >= LOON_HONO_MOST) return 0;
    // The year comes first, so byte order is time order: "2024.03.051003" goes between
    // "2024.03.051002" and "2024.03.091001". Date and code must have their full 10 and 4
    // characters, as memcmp reads 14 bytes.
    std::string key = std::string(date) + code;
    DWORD at = table->count;
    // Starts at 1 because record 0 is the first-use honour and stands outside the order.
    for (DWORD i = 1; i < table->count; i++) {
        char stored[HONO_KEY_LEN + 1];
        if (!LoonField_Read(table, i, HONO_KEY_AT, HONO_KEY_LEN, stored)) return 0;
        int order = memcmp(stored, key.c_str(), HONO_KEY_LEN);
        // A repeated honour counts as success with nothing written, so a fill can run again over
        // the same log; only a code starting with 6 gets its deed written anew.
        if (order == 0) return code[0] != '6' || LoonField_Write(table, i, HONO_SJ_AT, HONO_SJ_LEN, deed);
        if (order > 0) {
            at = i;
            break;
        }
    }
    return LoonRecord_Insert(table, at, Hono_Record(date, code, deed).c_str());
}

// The honours table of the user's file and its daily log, opened for one
// transaction.
struct HonoWork {
    char path[LOON_PATH_SIZE];
    LoonTable hono;
    LoonTable diet;
};

static int HonoWork_Begin(HonoWork* work) {
    if (!LoonCurrPath_Take(work->path) || !BaseFile_Exist(work->path)) return 0;
    if (!LoonTable_Begin(work->path, "Hono", LOON_HONO_RECORD_LEN, &work->hono)) return 0;
    if (LoonTable_Attach(work->hono.file, "Diet", LOON_DIET_RECORD_LEN, &work->diet)) return 1;
    // The caller gets 0 and will not call HonoWork_Finish, so the transaction begun on Hono has to
    // be ended here.
    LoonTable_Finish(work->path, &work->hono, 0);
    return 0;
}

static int HonoWork_Finish(HonoWork* work, int ok) { return LoonTable_Finish(work->path, &work->hono, ok); }

int LoonHonoCodeZero_Fill() {
    // The file's creation date is read before its tables are held: an
    // opening of a file the transaction holds open is refused, and fails it.
    char value[LOON_CONFIG_TEXT_LEN + 1] = "";
    std::string date;
    if (LoonConfig_Read("[本文件创建日期]", value) && strlen(value) == 10) date = value;
    HonoWork work;
    if (!HonoWork_Begin(&work)) return FuncFail_Flag(0, "LoonHonoCodeZero_Fill");
    int ok = 1;
    // Only the first day with study time or words written counts, and only if it is earlier than
    // the creation date: creation 2024.03.05 and first active day 2024.02.27 give 2024.02.27.
    for (DWORD i = 0; ok && i < work.diet.count; i++) {
        char day[LOON_DIET_RECORD_LEN + 1];
        ok = LoonRecord_Read(&work.diet, i, day);
        if (ok && (LoonText_Number(day + 11, 5) > 0 || LoonText_Number(day + 45, 5) > 0)) {
            std::string first(day + 1, 10);
            if (date.empty() || first < date) date = first;
            break;
        }
    }
    // The last resort, when neither settings nor log gave a date; padding to 10 keeps it
    // comparable with the 10 bytes stored in record 0.
    if (ok && date.size() != 10 && DogsVcfgEntry_Take("[软件安装日期]", value)) {
        date = value;
        date.resize(10, ' ');
    }
    ok = ok && !date.empty();
    char stored[11] = "";
    // Record 0 is written only when absent or dated differently, and the count is set to 1 only
    // for a table that was empty.
    if (ok && (work.hono.count == 0 ||
               (LoonField_Read(&work.hono, 0, 1, 10, stored) && date != std::string(stored, 10)))) {
        std::string record = Hono_Record(date.c_str(), "0001", "启用Orvanta软件，英语从此突飞猛进！");
        ok = LoonRecord_Write(&work.hono, 0, record.c_str()) &&
             (work.hono.count > 0 || LoonTableCount_Save(&work.hono, 1));
    }
    return FuncFail_Flag(HonoWork_Finish(&work, ok), "LoonHonoCodeZero_Fill");
}

// One kind of milestone: its daily-log field, step, code digit, deed and
// the divisor of the milestone in the deed.
struct HonoMilestone {
    int at, width;
    unsigned long step;
    int digit;
    const char* deed;
    unsigned long divisor;
    const char* name;
};

static const HonoMilestone kHonoMilestone[5] = {
    {50, 4, 100, 1, "单词量达到%lu个", 1, "LoonHonoCodeOne_Fill"},
    {41, 4, 100, 2, "句子量达到%lu句", 1, "LoonHonoCodeTwo_Fill"},
    {45, 5, 5000, 3, "总写词量达到%lu个", 1, "LoonHonoCodeThree_Fill"},
    {37, 4, 1000, 4, "总写句量达到%lu句", 1, "LoonHonoCodeFour_Fill"},
    {11, 5, 36000, 5, "总学习时间达到%lu小时", 3600, "LoonHonoCodeFive_Fill"},
};

static int HonoMilestone_Fill(const HonoMilestone& m) {
    HonoWork work;
    if (!HonoWork_Begin(&work)) return FuncFail_Flag(0, m.name);
    unsigned long total = 0, next = m.step;
    int ok = 1;
    for (DWORD i = 0; ok && i < work.diet.count; i++) {
        char day[LOON_DIET_RECORD_LEN + 1];
        ok = LoonRecord_Read(&work.diet, i, day);
        if (!ok) break;
        unsigned long amount = (unsigned long)LoonText_Number(day + m.at, m.width);
        std::string date(day + 1, 10);
        // One day can pass several milestones: with step 100, a total of 80 and a day of 150 reach
        // 230, so 100 and 200 both get that date and next moves to 300. Landing exactly on a
        // milestone awards it.
        for (; next >= total && next <= total + amount; next += m.step) {
            if (next / m.step > 999) continue;  // the code would not fit
            char deed[64], code[8];
            snprintf(deed, sizeof deed, m.deed, next / m.divisor);
            // For study time, next at 72000 gives a deed of 72000 / 3600 = 20 hours and code
            // "5002", from digit 5 and 72000 / 36000 = 2.
            snprintf(code, sizeof code, "%d%03lu", m.digit, next / m.step);
            LoonHonoStory_Rank(&work.hono, date.c_str(), deed, code);  // a full table refuses; go on
        }
        total += amount;
    }
    return FuncFail_Flag(HonoWork_Finish(&work, ok), m.name);
}

int LoonHonoCodeOne_Fill() { return HonoMilestone_Fill(kHonoMilestone[0]); }
int LoonHonoCodeTwo_Fill() { return HonoMilestone_Fill(kHonoMilestone[1]); }
int LoonHonoCodeThree_Fill() { return HonoMilestone_Fill(kHonoMilestone[2]); }
int LoonHonoCodeFour_Fill() { return HonoMilestone_Fill(kHonoMilestone[3]); }
int LoonHonoCodeFive_Fill() { return HonoMilestone_Fill(kHonoMilestone[4]); }

int LoonHonoCodeSix_Fill() {
    std::string rows;
    DWORD length = 0, count = 0;
    if (!FeatCast_Ready() || !FeatTable_Load("FeatCast.tmp", &rows, &length, &count) || length != 57)
        return FuncFail_Flag(0, "LoonHonoCodeSix_Fill");
    HonoWork work;
    int ok = HonoWork_Begin(&work);
    // Value place and width, mark place and deed of codes 6001 to 6007.
    static const struct {
        int at, width, mark;
        const char* deed;
    } kBest[7] = {{8, 4, 12, "本月创最高学习天数%lu天"},      {13, 8, 21, "本月创最高学习时间%lu.%0lu小时"},
                  {22, 7, 29, "本月创最高写出句数%lu句"},      {30, 5, 35, "本月创最高收获新句%lu句(句子量)"},
                  {36, 7, 43, "本月创最高写出词数%lu词"},      {44, 5, 49, "本月创最高收获新词%lu词(单词量)"},
                  {50, 6, 56, "本月创最高计分%lu分"}};
    for (DWORD k = 0; ok && k < count; k++) {
        const char* row = rows.data() + (size_t)k * 57;
        std::string label = FeatTail_Cut(std::string(row + 1, 7));
        char date[16] = "";
        // The total row is no month, and a month without a date in the log has no place in the
        // order. The date is looked up through the handle already held.
        if (label == "总计" || !LoonDietMonthDate_Take(work.hono.file, label.c_str(), date)) continue;
        for (int b = 0; b < 7; b++) {
            if (row[kBest[b].mark] != 'Y') continue;
            unsigned long value = (unsigned long)LoonText_Number(row + kBest[b].at, kBest[b].width);
            char deed[64], code[8];
            // Dividing seconds by 36 gives hundredths of an hour, and adding 5 rounds to tenths:
            // 45200 gives 1255, then 1260, shown as 12 and 6.
            if (b == 1)
                snprintf(deed, sizeof deed, kBest[b].deed, (value / 36 + 5) / 100, (value / 36 + 5) % 100 / 10);
            else
                snprintf(deed, sizeof deed, kBest[b].deed, value);
            snprintf(code, sizeof code, "600%d", b + 1);
            LoonHonoStory_Rank(&work.hono, date, deed, code);
        }
    }
    if (ok) ok = HonoWork_Finish(&work, ok);
    char path[LOON_PATH_SIZE];
    if (FeatTable_Path("FeatCast.tmp", path)) FileExist_Delete(path);
    return FuncFail_Flag(ok, "LoonHonoCodeSix_Fill");
}

int LoonHonoCodeSix_Pack() {
    HonoWork work;
    if (!HonoWork_Begin(&work)) return FuncFail_Flag(0, "LoonHonoCodeSix_Pack");
    std::vector<std::string> records;
    int ok = 1;
    for (DWORD i = 0; ok && i < work.hono.count; i++) {
        char record[LOON_HONO_RECORD_LEN + 1];
        ok = LoonRecord_Read(&work.hono, i, record);
        if (ok) records.push_back(std::string(record, LOON_HONO_RECORD_LEN));
    }
    std::vector<std::string> kept;
    // A record survives only if no later one has the same code at bytes 11 to 14: codes 0001,
    // 6001, 1001, 6001 leave 0001, 1001, 6001, in their old order.
    for (size_t i = 0; i < records.size(); i++) {
        int later = 0;
        for (size_t j = i + 1; j < records.size() && !later; j++) later = records[j].compare(11, 4, records[i], 11, 4) == 0;
        if (!later) kept.push_back(records[i]);
    }
    // Without duplicates nothing is written. Otherwise the survivors fill the front places first,
    // and the lower count then leaves out the rest.
    if (ok && kept.size() != records.size()) {
        for (size_t i = 0; ok && i < kept.size(); i++) ok = LoonRecord_Write(&work.hono, (DWORD)i, kept[i].c_str());
        ok = ok && LoonTableCount_Save(&work.hono, (DWORD)kept.size());
    }
    return FuncFail_Flag(HonoWork_Finish(&work, ok), "LoonHonoCodeSix_Pack");
}

int LoonHonoBank_Fill() { return FuncFail_Flag(0, "LoonHonoBank_Fill"); }
