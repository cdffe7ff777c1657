// Damaged records of a personal file: found at login, kept in a copy, said
// once and mended by each table's rules.
#include "records/loon_mend.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/func.h"
#include "records/dawn_level.h"
#include "records/loon_bead.h"
#include "records/loon_config.h"
#include "records/loon_dawn.h"
#include "records/loon_diet.h"
#include "records/loon_maint.h"
#include "records/loon_rare.h"
#include "records/loon_rope.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"
#include "records/loon_user.h"
#include "records/loon_yard.h"

// How a field must read.
enum LoonMendKind {
    MEND_DATE,      // "%04d.%02d.%02d", a real month and day
    MEND_DATE_OR,   // a date, or blank (not yet set)
    MEND_DIGITS,    // digits only (a library key's volume or lesson)
    MEND_NUMBER,    // blank, or a decimal number right of any blanks
    MEND_WORDS,     // a number 0 to 100 (the words of a sentence)
    MEND_TEXT,      // not blank, no control byte (a setting's key or value)
};

struct LoonMendField {
    DWORD at;
    DWORD width;
    int kind;
};

#define LOON_MEND_TABLES 9  // the nine tables, in LoonStruData_Take's order

// What a table's damaged record becomes.
enum LoonMendRule {
    MEND_DROP,   // it stands alone: dropped
    MEND_RESET,  // Dawn: reset in place
    MEND_LAST,   // Yard: dropped, the last (chosen library's) made again
};

struct LoonMendTable {
    const char* name;
    DWORD length;
    const char* what;  // the table's name for the learner
    int rule;
    std::vector<LoonMendField> fields;
};

// The fields each table's readers find records by or count with (offsets
// from the flag byte, as each table's module lays them out).
static const LoonMendTable kLoonMendTables[LOON_MEND_TABLES] = {
    {"Config", 61, "个人设置", MEND_DROP, {{1, 30, MEND_TEXT}, {31, 30, MEND_TEXT}}},
    {"Rush", LOON_RUSH_RECORD_LEN, "句库进度", MEND_DROP,
     {{1, 3, MEND_DIGITS}, {4, 3, MEND_DIGITS}, {49, 4, MEND_NUMBER}, {53, 4, MEND_NUMBER}, {57, 2, MEND_NUMBER},
      {59, 4, MEND_NUMBER}, {63, 4, MEND_NUMBER}, {67, 5, MEND_NUMBER}, {148, 10, MEND_DATE_OR}}},
    {"Rope", LOON_ROPE_RECORD_LEN, "写对句子", MEND_DROP,
     {{1, 3, MEND_DIGITS}, {4, 3, MEND_DIGITS}, {7, 4, MEND_NUMBER}, {11, 10, MEND_DATE_OR}, {21, 2, MEND_NUMBER}}},
    {"Bead", LOON_BEAD_RECORD_LEN, "学过单词", MEND_DROP,
     {{1, 10, MEND_DATE}, {11, 4, MEND_NUMBER}, {125, 4, MEND_NUMBER}, {129, 3, MEND_NUMBER}, {132, 3, MEND_NUMBER},
      {135, 3, MEND_NUMBER}, {138, 4, MEND_NUMBER}, {142, 2, MEND_NUMBER}}},
    {"Diet", LOON_DIET_RECORD_LEN, "学习日志", MEND_DROP,
     {{1, 10, MEND_DATE}, {11, 5, MEND_NUMBER}, {28, 4, MEND_NUMBER}, {32, 4, MEND_NUMBER}, {37, 4, MEND_NUMBER},
      {41, 4, MEND_NUMBER}, {45, 5, MEND_NUMBER}, {50, 4, MEND_NUMBER}, {54, 4, MEND_NUMBER}}},
    {"Hono", 100, "荣誉", MEND_DROP, {{1, 10, MEND_DATE_OR}, {11, 4, MEND_NUMBER}}},
    {"Rare", LOON_RARE_RECORD_LEN, "生词标记", MEND_DROP,
     {{1, 3, MEND_DIGITS}, {4, 3, MEND_DIGITS}, {7, 4, MEND_NUMBER}, {11, 2, MEND_NUMBER}}},
    {"Yard", LOON_YARD_RECORD_LEN, "句子状态", MEND_LAST,
     {{1, 3, MEND_DIGITS}, {4, 3, MEND_DIGITS}, {LOON_YARD_JX_AT, 4, MEND_NUMBER}, {LOON_YARD_CS_AT, 3, MEND_WORDS},
      {LOON_YARD_RQ_AT, 10, MEND_DATE_OR}}},
    {"Dawn", DAWN_RECORD_LEN, "大纲单词", MEND_RESET, {{DAWN_XC_AT, DAWN_XC_LEN, MEND_NUMBER}}},
};

// Years a record of this program can carry.
#define MEND_YEAR_FIRST 1980
#define MEND_YEAR_LAST 2099

static int LoonMend_Blank(const char* text) {
    for (; *text; text++)
        if (*text != ' ') return 0;
    return 1;
}

static int LoonMend_Digits(const char* text, int n) {
    for (int i = 0; i < n; i++)
        if (!isdigit((unsigned char)text[i])) return 0;
    return 1;
}

static int LoonMendDate_Valid(const char* text) {
    if (!LoonMend_Digits(text, 4) || text[4] != '.' || !LoonMend_Digits(text + 5, 2) || text[7] != '.' ||
        !LoonMend_Digits(text + 8, 2))
        return 0;
    int year = 0, month = 0, day = 0;
    sscanf(text, "%4d.%2d.%2d", &year, &month, &day);
    return year >= MEND_YEAR_FIRST && year <= MEND_YEAR_LAST && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Blanks, an optional minus and digits, then blanks to the end.
static int LoonMendNumber_Valid(const char* text, long* value) {
    *value = 0;
    const char* p = text;
    while (*p == ' ') p++;
    if (*p == 0) return 1;
    if (*p == '-') p++;
    const char* digits = p;
    while (isdigit((unsigned char)*p)) p++;
    if (p == digits || !LoonMend_Blank(p)) return 0;
    *value = strtol(text, nullptr, 10);
    return 1;
}

static int LoonMendField_Valid(const LoonMendField& field, const char* text) {
    long value = 0;
    switch (field.kind) {
    case MEND_DATE:
        return LoonMendDate_Valid(text);
    case MEND_DATE_OR:
        return LoonMend_Blank(text) || LoonMendDate_Valid(text);
    case MEND_DIGITS:
        return LoonMend_Digits(text, (int)field.width);
    case MEND_NUMBER:
        return LoonMendNumber_Valid(text, &value);
    case MEND_WORDS:
        return LoonMendNumber_Valid(text, &value) && value >= 0 && value <= LOON_YARD_WORDS_MOST;
    default:
        for (const char* p = text; *p; p++)
            if ((unsigned char)*p < 0x20) return 0;
        return !LoonMend_Blank(text);
    }
}

// ---------------------------------------------------------------------------
// Finding the damaged records

struct LoonMendScan {
    const LoonMendTable* kind;
    std::vector<DWORD>* damaged;
};

static int LoonMendRecord_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonMendScan* scan = (LoonMendScan*)data;
    char text[LOON_YARD_RECORD_LEN + 1];
    // The flag byte is blank, or "*" for a record marked deleted.
    LoonText_Decode(table, bytes, 1, text);
    int sound = text[0] == ' ' || text[0] == '*';
    for (const LoonMendField& field : scan->kind->fields) {
        if (!sound) break;
        LoonText_Decode(table, bytes + field.at, field.width, text);
        sound = LoonMendField_Valid(field, text);
    }
    if (!sound) scan->damaged->push_back(index);
    return 1;
}

// The damaged records of every table, in table order.
static int LoonMendDamage_Find(const char* path, std::vector<DWORD>* damaged) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return 0;
    int ok = 1;
    for (int t = 0; ok && t < LOON_MEND_TABLES; t++) {
        LoonTable table;
        LoonMendScan scan = {&kLoonMendTables[t], &damaged[t]};
        ok = LoonTable_Attach(file, kLoonMendTables[t].name, kLoonMendTables[t].length, &table) &&
             LoonTable_Scan(&table, 0, LoonMendRecord_Visit, &scan);
    }
    BaseFile_Close(file);
    return ok;
}

// ---------------------------------------------------------------------------
// Mending

// Drops the records at the given places (ascending), from the last up: each
// goes to the end behind the records after it and the count falls by one.
static int LoonMendRecords_Drop(LoonTable* table, const std::vector<DWORD>& places) {
    int ok = 1;
    for (size_t i = places.size(); ok && i > 0; i--)
        ok = LoonRecordLast_Move(table, places[i - 1]) && LoonTableCount_Save(table, table->count - 1);
    return ok;
}

// Dawn: record n stays syllabus word n, its counter back to 0.
static int LoonMendDawn_Reset(LoonTable* table, const std::vector<DWORD>& places) {
    int ok = 1;
    for (DWORD place : places)
        ok = ok && LoonField_Write(table, place, 0, 1, " ") &&
             LoonFieldNum_Write(table, place, DAWN_XC_AT, DAWN_XC_LEN, 0);
    return ok;
}

struct LoonMendKey {
    const char* key;
    const std::vector<DWORD>* damaged;
    int found;
};

static int LoonMendKey_Visit(const LoonTable* table, DWORD index, const char* bytes, void* data) {
    LoonMendKey* find = (LoonMendKey*)data;
    char key[LOON_KEY_LEN + 1];
    LoonText_Decode(table, bytes + 1, LOON_KEY_LEN, key);
    for (DWORD place : *find->damaged)
        if (place == index) return 1;
    find->found = memcmp(key, find->key, LOON_KEY_LEN) == 0;
    return !find->found;
}

// Yard: the last record is the chosen library's; when it is damaged and the
// library stored in the settings has no sound record, the last record is
// made again as a new one of that library (its sentence is loaded when the
// library is chosen at this login). Every other damaged record is dropped.
static int LoonMendYard_Last(LoonTable* table, const char* library, std::vector<DWORD>* places) {
    DWORD last = table->count - 1;
    char key[LOON_KEY_LEN + 1], today[LOON_DATE_LEN + 1];
    if (places->empty() || places->back() != last || !LoonLibraryKey_Take(library, key) || !LoonToday_Take(today))
        return 1;
    LoonMendKey find = {key, places, 0};
    if (!LoonTable_Scan(table, 0, LoonMendKey_Visit, &find)) return 0;
    if (find.found) return 1;
    char record[LOON_YARD_RECORD_LEN + 1];
    LoonYardRecord_Make(key, library, today, record);
    if (!LoonRecord_Write(table, last, record)) return 0;
    places->pop_back();
    return 1;
}

static int LoonMendTable_Work(const char* path, const LoonMendTable& kind, const char* library,
                              std::vector<DWORD>* places) {
    LoonTable table;
    if (!LoonTable_Open(path, kind.name, kind.length, 1, &table)) return 0;
    int ok = 1;
    if (kind.rule == MEND_RESET) {
        ok = LoonMendDawn_Reset(&table, *places);
    } else {
        if (kind.rule == MEND_LAST) ok = LoonMendYard_Last(&table, library, places);
        ok = ok && LoonMendRecords_Drop(&table, *places);
    }
    LoonTable_Close(&table);
    return ok;
}

// Every table mended as one transaction; a reset syllabus counter may take
// a mastered word away, so that count is stored again inside it.
static int LoonMendFile_Work(const char* path, std::vector<DWORD>* damaged) {
    // Read before a table holds the file: the chosen library (none: empty).
    char library[LOON_CONFIG_TEXT_LEN + 1];
    LoonConfigPath_Read(path, "[当前选中句库]", library);
    if (!LoonTrans_Begin(path)) return 0;
    int ok = 1;
    for (int t = 0; ok && t < LOON_MEND_TABLES; t++)
        if (!damaged[t].empty()) ok = LoonMendTable_Work(path, kLoonMendTables[t], library, &damaged[t]);
    if (ok && !damaged[LOON_MEND_TABLES - 1].empty()) ok = DawnWordCount_Save(path);
    return LoonTrans_End(path, ok);
}

// ---------------------------------------------------------------------------
// The copy and the message

// "U03_260305_bad.dat" in "\User\Bak\" (then "_bad2" ... "_bad9" on the same
// day), never a month's copy's "Uxx_yymm.dat".
static int LoonMendCopy_Make(const char* path, const char* fileName, char* copy) {
    char today[LOON_DATE_LEN + 1];
    copy[0] = 0;
    if (!LoonToday_Take(today)) return 0;
    for (int n = 1; n <= 9; n++) {
        char name[40], digit[2] = {(char)('0' + n), 0};
        snprintf(name, sizeof name, "U%c%c_%.2s%.2s%.2s_bad%s.dat", toupper((unsigned char)fileName[6]),
                 toupper((unsigned char)fileName[7]), today + 2, today + 5, today + 8, n == 1 ? "" : digit);
        if (!LoonUserBakPath_Take(path, name, copy)) return 0;
        if (!BaseFile_Exist(copy)) return LoonUserBakFile_Copy(path, copy);
    }
    copy[0] = 0;
    return 0;
}

// "1 条学习日志记录、2 条句子状态记录".
static std::string LoonMendDamage_Text(const std::vector<DWORD>* damaged) {
    std::string text;
    for (int t = 0; t < LOON_MEND_TABLES; t++) {
        if (damaged[t].empty()) continue;
        char part[80];
        snprintf(part, sizeof part, "%s%lu 条%s记录", text.empty() ? "" : "、", (unsigned long)damaged[t].size(),
                 kLoonMendTables[t].what);
        text += part;
    }
    return text;
}

// The program form of a host path inside the program folder: "\User\Bak\...".
static std::string LoonMendCopy_Name(const char* copy) {
    const char* at = strstr(copy, "\\User\\Bak\\");
    return at != nullptr ? at : copy;
}

static void LoonMend_Say(const char* fileName, const std::vector<DWORD>* damaged, int copied, const char* copy,
                         int mended) {
    std::string text = std::string("个人文件 \\User\\") + fileName + " 中有 " + LoonMendDamage_Text(damaged) + "已损坏。";
    if (!copied)
        text += "没能先在 \\User\\Bak\\ 中存一份文件，所以这些记录没有改动，统计中仍不算它们。";
    else if (!mended)
        text += "改动前的文件已存为 " + LoonMendCopy_Name(copy) + "，但去掉损坏的记录时出了错，文件没有改动。";
    else
        text += "改动前的文件已存为 " + LoonMendCopy_Name(copy) +
                "。损坏的记录已去掉（大纲单词只把进度归零），各项统计又对得上了。";
    BaseMessage_Show("[提示]个人文件中有损坏的记录", text.c_str());
}

static int LoonUserRecords_Work(const char* fileName) {
    char path[MAX_PATH], copy[LOON_BAK_PATH_SIZE] = "";
    std::vector<DWORD> damaged[LOON_MEND_TABLES];
    if (!LoonUserPath_Take(path, fileName) || !LoonMendDamage_Find(path, damaged)) return 0;
    int any = 0;
    for (const std::vector<DWORD>& places : damaged) any |= !places.empty();
    if (!any) return 1;
    // The message counts what was found; the mending takes its places away.
    std::vector<DWORD> found[LOON_MEND_TABLES];
    for (int t = 0; t < LOON_MEND_TABLES; t++) found[t] = damaged[t];
    int copied = LoonMendCopy_Make(path, fileName, copy);
    int mended = copied && LoonMendFile_Work(path, damaged);
    LoonMend_Say(fileName, found, copied, copy, mended);
    return mended;
}

int LoonUserRecords_Mend(const char* fileName) {
    int ok = LoonUserRecords_Work(fileName);
    return FuncFail_Flag(ok, "LoonUserRecords_Mend");
}
