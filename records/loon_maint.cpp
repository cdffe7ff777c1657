// Personal-file maintenance: monthly copy, planned score, release
// preparation, volume renumbering.
#include "records/loon_maint.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "library/play_voice.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "records/loon_whole.h"

// ---------------------------------------------------------------------------
// The monthly copy

// "Uxx_yymm.dat": the file's two digits and this year and month.
void LoonMonth_CopyName(const char* fileName, char* name) {
    char today[11];
    BaseGetCurr_Date(today);
    // fileName must have at least eight characters. Digits "03" on 2026.03.05 give "U03_2603.dat",
    // with year and month taken from places 2 and 5 of the date.
    snprintf(name, LOON_FILE_NAME_SIZE, "U%c%c_%.2s%.2s.dat", toupper((unsigned char)fileName[6]),
             toupper((unsigned char)fileName[7]), today + 2, today + 5);
}

int LoonUserBakPath_Take(const char* source, const char* name, char* copy) {
    // Emptied first, so copy is a valid empty string when a folder step below fails.
    copy[0] = 0;
    char folder[64], copyFolder[MAX_PATH];
    if (!BaseDirFromPath_Take(source, folder)) return 0;
    snprintf(copyFolder, sizeof copyFolder, "%s\\Bak", folder);
    if (!BaseDir_Exist(copyFolder) && !BaseCreate_Dir(copyFolder)) return 0;
    snprintf(copy, LOON_BAK_PATH_SIZE, "%s\\%s", copyFolder, name);
    return 1;
}

int LoonUserBakFile_Copy(const char* source, const char* copy) {
    // Made under a name of its own and renamed once whole, so an
    // interrupted copy never leaves a cut file that counts as made.
    char temp[LOON_BAK_PATH_SIZE + 4];
    snprintf(temp, sizeof temp, "%s.new", copy);
    // The test for an existing copy comes first, so a finished copy is not overwritten; the target
    // name appears only with the last step, the rename.
    int ok = !BaseFile_Exist(copy) && BaseFile_Copy(source, temp) && BaseFile_Rename(temp, copy);
    if (!ok) FileExist_Delete(temp);
    return ok;
}

int LoonUserMonthAuto_Copy() {
    char source[MAX_PATH], name[LOON_FILE_NAME_SIZE], copy[LOON_BAK_PATH_SIZE];
    int ok = LoonUserPath_Take(source, gLoonUserFile) && BaseFile_Exist(source);
    LoonMonth_CopyName(gLoonUserFile, name);
    ok = ok && LoonUserBakPath_Take(source, name, copy);
    // An existing copy counts as success, so once a month's copy is made, later calls in that
    // month do no more work.
    if (ok && !BaseFile_Exist(copy)) {
        // A damaged file would stand as the month's copy in place of a good
        // one made at a later exit.
        int whole = 0;
        ok = LoonUserWhole_Test(gLoonUserFile, &whole) && whole && LoonUserBakFile_Copy(source, copy);
    }
    return FuncFail_Flag(ok, "LoonUserMonthAuto_Copy");
}

// ---------------------------------------------------------------------------
// The planned monthly score

int LoonPlanMonthMark_Take(uint32_t* score) {
    *score = 3000;
    char value[LOON_CONFIG_TEXT_LEN + 1];
    LoonConfig_Read("[成绩单计划每月得分]", value);
    if (value[0] == 0) return 1;
    uint32_t stored = (uint32_t)atol(value);
    *score = stored - stored % 100;
    // Saved only when rounding changed it: 2550 is stored back as 2500, while 3000 is left alone.
    // A value under 100 becomes 0, not the default of 3000.
    if (*score != stored) {
        char text[16];
        snprintf(text, sizeof text, "%lu", (unsigned long)*score);
        LoonConfig_Save("[成绩单计划每月得分]", text);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Release preparation

static const char* const kLoonRecordTables[] = {"Rush", "Rope", "Bead", "Diet", "Hono", "Rare", "Yard", "Dawn"};

// Keeps only the settings record of the chosen library, in order.
static int LoonRipe_ConfigKeep(HANDLE file) {
    DWORD headerAt = 0, dataAt = 0, count = 0, length = 0, start = 0, kept = 0;
    // A flag byte and two 30-byte texts make 61; another length is refused, as the key would not
    // be where the loop reads it.
    if (!LoonStruData_Take("Config", &headerAt, &dataAt) || !Data_Stru(file, headerAt, &count, &length, &start) ||
        length != 61)
        return 0;
    int ok = 1;
    for (DWORD i = 0; ok && i < count; i++) {
        char key[LOON_CONFIG_TEXT_LEN + 1];
        ok = BaseFile_Read(file, start + i * length + 1, key, LOON_CONFIG_TEXT_LEN);
        FieldTableThree_Decode(key);
        TextTailBlank_Cut(key);
        if (!ok || strcmp(key, "[当前选中句库]") != 0) continue;
        // kept never exceeds i, so a copy only overwrites a record already checked: a first match
        // at record 4 moves to place 0.
        if (kept != i) ok = DataInCopy_Record(file, headerAt, i, kept);
        kept++;
    }
    // The count is lowered last, which puts the records behind the kept ones out of use.
    return ok && DataFillRec_Num(file, headerAt, kept);
}

static int LoonRipe_Tables(HANDLE file) {
    int ok = 1;
    // These tables are emptied by setting their count to 0. Config is not among them, because one
    // of its settings has to stay.
    for (const char* table : kLoonRecordTables) {
        DWORD headerAt = 0, dataAt = 0;
        ok = ok && LoonStruData_Take(table, &headerAt, &dataAt) && DataFillRec_Num(file, headerAt, 0);
    }
    return ok && LoonRipe_ConfigKeep(file);
}

int LoonSoftRipeInit_Zero(const char* path) {
    char date[11], time[9];
    // The file's time is read before anything is written, and the transaction begins last, so a
    // failure up to here leaves none to end.
    int ok = BaseFile_Exist(path) && FileGetLastDate_Time(path, date, time) && LoonTrans_Begin(path);
    if (ok) {
        HANDLE file = INVALID_HANDLE_VALUE;
        int done = BaseFileOpen_READ_WRITE(path, &file);
        if (done) {
            done = LoonRipe_Tables(file);
            // Closed whether or not the tables were emptied, before LoonTrans_End runs; that call
            // is made even when the opening failed.
            BaseFile_Close(file);
        }
        // Set inside the transaction, the time is applied after the writes.
        ok = LoonTrans_End(path, done && FileSetLastDate_Time(path, date, time));
    }
    return FuncFail_Flag(ok, "LoonSoftRipeInit_Zero");
}

// ---------------------------------------------------------------------------
// Renumbering a volume

struct LoonOpusTable {
    const char* name;
    const char* trace;
    DWORD volumeAt;  // offset of ZP in the record
    int three;       // 1: FieldTableThree, 0: FieldTableTwo
    // 1 for tables kept in ascending volume. Bead and Yard stay in their own order; Yard's last
    // record is the chosen library's, and a sort could move it.
    int sorted;
};

static const LoonOpusTable kLoonOpusTables[] = {
    {"Rare", "生词库转换……", 1, 1, 1},   {"Bead", "单词量库转换……", 132, 0, 0},
    {"Rope", "句子量库转换……", 1, 0, 1}, {"Rush", "句库进度库转换……", 1, 0, 1},
    {"Yard", "现场库转换……", 1, 0, 0}};

// The records of one table, stored bytes.
static int LoonOpus_Records(HANDLE file, DWORD start, DWORD count, DWORD length, std::vector<std::string>* records) {
    std::vector<char> buffer(length + 1);
    for (DWORD i = 0; i < count; i++) {
        if (!BaseFileBYTE_Read(file, start + i * length, buffer.data(), length)) return 0;
        records->emplace_back(buffer.data(), length);
    }
    return 1;
}

static int LoonOpus_Volume(const std::string& record, const LoonOpusTable& table) {
    char volume[4];
    // Decodes a copy of the three bytes, so the record itself stays as stored; a decoded "007"
    // gives 7.
    memcpy(volume, record.data() + table.volumeAt, 3);
    volume[3] = 0;
    if (table.three)
        FieldTableThree_Decode(volume);
    else
        FieldTableTwo_Decode(volume);
    return atoi(volume);
}

static void LoonOpus_VolumeSet(std::string* record, const LoonOpusTable& table, int value) {
    char volume[8];
    // LoonTempOpus_Turn admits only 1 to 999, so the text is exactly three digits, 7 becoming
    // "007", and the record keeps its length.
    snprintf(volume, sizeof volume, "%03d", value);
    if (table.three)
        FieldTableThree_Code(volume);
    else
        FieldTableTwo_Code(volume);
    record->replace(table.volumeAt, 3, volume, 3);
}

// Renumbers one table and, when it is a sorted one that the new number put
// out of order, sorts it stably by volume.
static int LoonOpus_Table(HANDLE file, const LoonOpusTable& table, int oldVolume, int newVolume) {
    DWORD headerAt = 0, dataAt = 0, count = 0, length = 0, start = 0;
    std::vector<std::string> records;
    // A record must be long enough to hold the volume's three bytes, since LoonOpus_Volume copies
    // them without testing the length.
    if (!LoonStruData_Take(table.name, &headerAt, &dataAt) || !Data_Stru(file, headerAt, &count, &length, &start) ||
        (count > 0 && length < table.volumeAt + 3) || !LoonOpus_Records(file, start, count, length, &records))
        return 0;
    TraceText_Show(300, (int)count, table.trace);
    for (std::string& record : records)
        if (LoonOpus_Volume(record, table) == oldVolume) LoonOpus_VolumeSet(&record, table, newVolume);
    // With 5 turned into 12, volumes 3, 5, 9 read 3, 12, 9 and are sorted to 3, 9, 12. Records of
    // equal volume keep their order. The comparison decodes the volumes because the records hold
    // encoded bytes.
    if (table.sorted)
        std::stable_sort(records.begin(), records.end(), [&](const std::string& a, const std::string& b) {
            return LoonOpus_Volume(a, table) < LoonOpus_Volume(b, table);
        });
    int ok = 1;
    // Every record is written back over the same area, as renumbering and sorting change neither
    // the count nor the length.
    for (DWORD i = 0; ok && i < count; i++) ok = BaseFile_Write(file, start + i * length, records[i].data(), length);
    return ok;
}

int LoonTempOpus_Turn(const char* file, int oldVolume, int newVolume) {
    char path[MAX_PATH];
    path[0] = 0;
    // A name with a backslash is taken as a path as it stands; a bare file name is looked for in
    // "\User\".
    if (strchr(file, '\\') != nullptr)
        snprintf(path, sizeof path, "%s", file);
    else
        LinkCurr_Dir(path, "\\User\\", file);
    // Beginning the transaction is the last test, so the early return has none to end. Equal
    // numbers are refused, as they would change nothing.
    int ok = oldVolume >= 1 && oldVolume <= 999 && newVolume >= 1 && newVolume <= 999 && oldVolume != newVolume &&
             path[0] != 0 && BaseFile_Exist(path) && LoonTrans_Begin(path);
    if (!ok) return FuncFail_Flag(0, "LoonTempOpus_Turn");
    DWORD begun = 0, ended = 0;
    BaseGetTick_Count(&begun);
    char text[80];
    snprintf(text, sizeof text, "%03d辑换成%03d辑……", oldVolume, newVolume);
    TraceText_Show(280, 0, text);
    HANDLE handle = INVALID_HANDLE_VALUE;
    int done = BaseFileOpen_READ_WRITE(path, &handle);
    if (done) {
        // Once a table fails, the rest are skipped and LoonTrans_End is given 0, so the tables are
        // renumbered together or not at all.
        for (const LoonOpusTable& table : kLoonOpusTables) done = done && LoonOpus_Table(handle, table, oldVolume, newVolume);
        BaseFile_Close(handle);
    }
    ok = LoonTrans_End(path, done);
    BaseGetTick_Count(&ended);
    // Unsigned subtraction holds when the tick counter wraps: from 0xFFFFFF00 to 0x00000100 is 512
    // ms. 125 seconds are shown as 2'05".
    long seconds = (long)((ended - begun) / 1000);
    snprintf(text, sizeof text, "临时辑数转换完成！！！(用时：%ld'%02d\")", seconds / 60, (int)(seconds % 60));
    TraceText_Show(300, 0, text);
    if (ok) PlayBack_Voice("VubCard.wav");
    return FuncFail_Flag(ok, "LoonTempOpus_Turn");
}
