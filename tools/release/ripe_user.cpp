// The configuration and demo personal file check.
#include "tools/release/ripe_user.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_conf.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/field_scram.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "dictionary/dage_pack.h"
#include "records/dawn_level.h"
#include "records/loon_code.h"
#include "records/loon_maint.h"
#include "records/loon_user.h"
#include "records/loon_vers.h"
#include "tools/release/ripe_book.h"
#include "tools/release/soft_ripe.h"

#ifndef QIV_DEMO_PASSWORD
#error "QIV_DEMO_PASSWORD: the demo user's password is set by the build"
#endif

// RipeCurrEdition_Test runs three checks on an edition in a fixed order: the configuration file,
// the personal file, then the library list, which takes the current library text that the personal
// file check has gathered. Each check sets a count of its own and the caller adds it to the total.
// In repair mode a finding is still reported and counted, with a note that it was mended. In a
// boxed edition disc 1 is checked in full, and the later discs are then only compared with it.
#define RIPE_USER_DISC_MOST 9
#define RIPE_USER_CURR_KEY "[当前选中句库]"
#define RIPE_USER_DAWN_LEN 101u   // the record length of a personal file's Dawn
#define RIPE_CFG_TEXT_LEN 30      // key and value of a "Vub.cfg" record
// One flag byte and 30 key bytes come first, so the value takes bytes 31 to 60 of a record.
#define RIPE_CFG_VALUE_AT 31      // in the record, after the flag and the key
#define RIPE_CONF_TEXT_LEN 30     // key and value of a Config record
#define RIPE_CONF_VALUE_AT 31

// The study tables a demo file ships empty.
static const char* const gRipeUserStudy[] = {"Rush", "Rope", "Bead", "Diet", "Hono", "Rare", "Yard"};

// Quiet means the trial edition: the clean data is not listed, only what is wrong. The marker is
// searched in the whole path, so it may stand in a parent folder too.
static int RipeUser_Quiet(const char* folder) { return strstr(folder, SOFT_RIPE_TRIAL) != nullptr; }

// A file of the edition's program folder ("Qiv\" + sub, or sub itself in
// the debug folder).
static std::string RipeUser_Path(const char* folder, const char* sub) {
    // With the folder "F:\x" and the sub "Module\Vub.cfg" this gives "F:\x\Qiv\Module\Vub.cfg";
    // within the debug folder the "Qiv\" step is left out.
    return std::string(folder) + (SoftRipeDebug_Within(folder) ? "\\" : "\\Qiv\\") + sub;
}

// The expected demo password (value: DOGS_DEV_PATH_SIZE bytes).
static void RipeUserPass_Take(char* value) {
    // An empty setting counts like a missing one; both fall back to the password of the build.
    if (!DogsDevSetting_Take(RIPE_USER_PASS_SETTING, value) || value[0] == 0)
        snprintf(value, DOGS_DEV_PATH_SIZE, "%s", QIV_DEMO_PASSWORD);
}

// One "*" per character of the password, never the password itself.
static std::string RipeUserPass_Stars(const char* password) { return std::string(strlen(password), '*'); }

// The decoded, trimmed field at offset (of width length) of an open file.
static int RipeUserField_Read(HANDLE file, DWORD offset, DWORD length, char* (*decode)(char*), char* field) {
    // The callers' buffers hold length + 1 bytes, the last one for the terminator.
    if (!BaseFile_Read(file, offset, field, length)) return 0;
    // Decoding comes before trimming, because the writers here pad with blanks first and code the
    // padded text afterwards; the padding is blank again only once decoded.
    decode(field);
    TextTailBlank_Cut(field);
    return 1;
}

// ---- Vub.cfg ----

// Whether the file holds exactly the two clean login records (listing them
// unless quiet).
static int RipeCfg_Clean(HANDLE report, HANDLE file, int quiet, int* clean) {
    *clean = 0;
    DWORD records = 0, length = 0, start = 0;
    // The result 1 with *clean still 0 sends the caller on to report the table and, in repair
    // mode, to write it anew. The result 0 is kept for a record that cannot be read or a report
    // line that cannot be written.
    if (!Data_Stru(file, 0, &records, &length, &start)) return 1;  // an unreadable table is not clean
    // Any count other than two records is unclean from the start, yet the loop still runs so that
    // the records found are listed.
    int ok = 1, good = records == 2;
    for (DWORD i = 0; ok && i < records; i++) {
        char key[RIPE_CFG_TEXT_LEN + 1], value[RIPE_CFG_TEXT_LEN + 1];
        ok = RipeUserField_Read(file, start + i * length + 1, RIPE_CFG_TEXT_LEN, FieldTable_Decode, key) &&
             RipeUserField_Read(file, start + i * length + RIPE_CFG_VALUE_AT, RIPE_CFG_TEXT_LEN, FieldTable_Decode, value);
        if (!ok) break;
        std::string joined = std::string(key) + value;
        // Key and value are compared as one joined text, so a record passes when it equals either
        // login pair; the order of the records does not matter.
        if (joined != DOGS_VCFG_LOGIN_NAME RIPE_USER_NAME && joined != DOGS_VCFG_LOGIN_FILE RIPE_USER_FILE) good = 0;
        char line[SOFT_RIPE_LINE_SIZE];
        snprintf(line, sizeof line, "   %ld. %s  %s", (long)(i + 1), key, value);
        if (!quiet) ok = SoftRipeLine_Write(report, line);
    }
    *clean = good;
    return ok;
}

// The two login records' values written anew.
static int RipeCfgLogin_Write(const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    // The transaction begins before the file is opened for writing, so every change below falls
    // inside it.
    if (!BaseFileTrans_Begin(path)) return 0;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    DWORD records = 0, length = 0, start = 0;
    ok = ok && Data_Stru(file, 0, &records, &length, &start);
    // Records are neither added nor removed here: the loop fills in values for the login keys it
    // meets, which is why it runs after DogsVcfgLogin_Keep.
    for (DWORD i = 0; ok && i < records; i++) {
        char key[RIPE_CFG_TEXT_LEN + 1], value[RIPE_CFG_TEXT_LEN + 1];
        ok = RipeUserField_Read(file, start + i * length + 1, RIPE_CFG_TEXT_LEN, FieldTable_Decode, key);
        const char* want = strcmp(key, DOGS_VCFG_LOGIN_NAME) == 0   ? RIPE_USER_NAME
                           : strcmp(key, DOGS_VCFG_LOGIN_FILE) == 0 ? RIPE_USER_FILE
                                                                    : nullptr;
        // A record with another key is passed over and stays as it is.
        if (!ok || want == nullptr) continue;
        // The value is padded to its full 30 bytes and then coded, the reverse of
        // RipeUserField_Read. Padding also overwrites the tail of a longer old value.
        snprintf(value, sizeof value, "%s", want);
        TextBlankTo_Len(value, RIPE_CFG_TEXT_LEN);
        FieldTable_Code(value);
        // Only the value bytes are written; the flag and the key in front of them stay untouched.
        ok = BaseFile_Write(file, start + i * length + RIPE_CFG_VALUE_AT, value, RIPE_CFG_TEXT_LEN);
    }
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    if (!ok) BaseFileTrans_Abort(path);
    return BaseFileTrans_Commit(path) && ok;
}

int SoftRipeVubcfg_Test(HANDLE report, const char* folder, unsigned int* count, int mode) {
    *count = 0;
    int quiet = RipeUser_Quiet(folder);
    std::string path = RipeUser_Path(folder, "Module\\Vub.cfg");
    char line[SOFT_RIPE_LINE_SIZE];
    int ok = quiet || (SoftRipeLine_Write(report, "") && SoftRipeLine_Write(report, "【配置文件】(Vub.cfg)"));
    // A missing file is a finding, not a failure: it is counted once, nothing is created even in
    // repair mode, and the result is 1.
    if (ok && !BaseFile_Exist(path.c_str())) {
        snprintf(line, sizeof line, "  >>配置文件 %s 没找到？", path.c_str());
        SoftRipeProblem_Write(report, line, "", count);
        SoftRipeLine_Write(report, "");
        FuncFail_Report(1, "SoftRipeVubcfg_Test");
        return 1;
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    int clean = 0;  // a file that cannot be read is not clean either
    // The file is opened for reading only and closed again before any repair, because the repair
    // opens it by path itself.
    if (ok && BaseFileOpen_READ(path.c_str(), &file)) {
        ok = RipeCfg_Clean(report, file, quiet, &clean);
        BaseFile_Close(file);
    }
    if (ok && !clean) {
        const char* note = "";
        if (SoftRipeMode_Mend(mode)) {
            char date[11], time[9];
            // The date and time are taken before the first write and set back after the last one,
            // since the files of a release share one date and a repair would otherwise stand out.
            FileGetLastDate_Time(path.c_str(), date, time);
            ok = DogsVcfgLogin_Keep(path.c_str()) && RipeCfgLogin_Write(path.c_str());
            FileSetLastDate_Time(path.c_str(), date, time);
            note = SOFT_RIPE_MENDED;
        }
        if (!ok) {
            FuncFail_Report(0, "SoftRipeVubcfg_Test");
            return 0;
        }
        // One problem is counted however many records are wrong. The note is empty when only
        // checking and says that the file was mended after a repair.
        SoftRipeProblem_Write(report, "  >>配置文件初始内容有误？", note, count);
    }
    if (!quiet) SoftRipeLine_Write(report, "");
    FuncFail_Report(1, "SoftRipeVubcfg_Test");
    return 1;
}

// ---- the demo personal file ----

// A wrong name or password: one problem, and in repair mode the expected
// one written (the password as a fresh verifier) as one transaction.
static int RipeUserName_Mend(const char* path, int nameWrong, int passWrong, const char* password) {
    char date[11], time[9];
    FileGetLastDate_Time(path, date, time);
    // When the transaction cannot begin, the function leaves before anything is written.
    if (!LoonTrans_Begin(path)) return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok && nameWrong) {
        char name[LOON_HEAD_FIELD_LEN + 1];
        snprintf(name, sizeof name, "%s", RIPE_USER_NAME);
        // The name is blank-padded to the field's full width and then coded with the counterpart
        // of the decoder that SoftRipeUserName_Test uses. The configuration file uses a different
        // pair, so the two must not be mixed.
        TextBlankTo_Len(name, LOON_HEAD_FIELD_LEN);
        FieldSubtract_Code(name);
        ok = BaseFile_Write(file, LOON_NAME_AT, name, LOON_HEAD_FIELD_LEN);
    }
    if (ok && passWrong) ok = LoonGateCode_Write(file, password);
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    // LoonTrans_End is called on success and on failure alike and is told which by ok; a failed
    // open or write therefore still ends the transaction.
    ok = LoonTrans_End(path, ok);
    // This has to follow the end of the transaction, as a later write would change the file's time
    // again.
    FileSetLastDate_Time(path, date, time);
    return ok;
}

int SoftRipeUserName_Test(HANDLE report, const char* path, int quiet, unsigned int* count, int mode) {
    *count = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    char name[LOON_HEAD_FIELD_LEN + 1], password[DOGS_DEV_PATH_SIZE], line[SOFT_RIPE_LINE_SIZE];
    int ok = BaseFile_Exist(path) && BaseFileOpen_READ(path, &file);
    if (ok) {
        ok = RipeUserField_Read(file, LOON_NAME_AT, LOON_HEAD_FIELD_LEN, FieldSubtract_Decode, name);
        BaseFile_Close(file);
    }
    int match = 0;
    // The password is taken even when the file could not be read, because the stars below are
    // built from it in any case.
    RipeUserPass_Take(password);
    // The stored verifier cannot be turned back into a password, so the expected one is tested
    // against it and only match or no match comes out.
    ok = ok && LoonGateCodePath_Test(path, password, &match);
    std::string stars = RipeUserPass_Stars(password);
    // Both findings are fixed before the repair, so a mended file still reports what was wrong, up
    // to two problems. With ok at 0 the name was perhaps never filled, and the short circuit keeps
    // it from being compared.
    int nameWrong = ok && strcmp(name, RIPE_USER_NAME) != 0, passWrong = ok && !match;
    if (ok && !quiet) {
        snprintf(line, sizeof line, "      [用户姓名]  %s", name);
        SoftRipeLine_Write(report, line);
        snprintf(line, sizeof line, "      [登录密码]  %s", match ? stars.c_str() : "(不符)");
        SoftRipeLine_Write(report, line);
    }
    int mend = SoftRipeMode_Mend(mode);
    // The repair runs before the problem lines are written. If it fails, ok becomes 0 and no line
    // claims that something was mended.
    if (ok && mend && (nameWrong || passWrong)) ok = RipeUserName_Mend(path, nameWrong, passWrong, password);
    const char* note = mend ? SOFT_RIPE_MENDED : "";
    if (ok && nameWrong) {
        snprintf(line, sizeof line, "  >>个人文件用户姓名不是\"%s\"？", RIPE_USER_NAME);
        SoftRipeProblem_Write(report, line, note, count);
    }
    if (ok && passWrong) {
        snprintf(line, sizeof line, "  >>个人文件登录密码不是\"%s\"？", stars.c_str());
        SoftRipeProblem_Write(report, line, note, count);
    }
    FuncFail_Report(ok, "SoftRipeUserName_Test");
    return ok;
}

// The record count of a table of the personal file (0 when unreadable).
static DWORD RipeUserTable_Count(HANDLE file, const char* table) {
    DWORD headerAt = 0, dataAt = 0, records = 0, length = 0, start = 0;
    if (!LoonStruData_Take(table, &headerAt, &dataAt) || !Data_Stru(file, headerAt, &records, &length, &start))
        return 0;
    return records;
}

int SoftRipeUserDage_Test(HANDLE report, const char* path, unsigned int* count, int mode) {
    *count = 0;
    char pack[MAX_PATH], line[SOFT_RIPE_LINE_SIZE];
    // The pack is looked up from the running program and not from the edition under test, so an
    // edition is measured against the syllabus of the program that checks it.
    LinkCurr_Dir(pack, "Module", "QivDG.dat");
    if (!BaseFile_Exist(pack)) {
        snprintf(line, sizeof line, "  >>大纲文件 %s 没找到？", pack);
        SoftRipeProblem_Write(report, line, "", count);
        SoftRipeLine_Write(report, "");
        FuncFail_Report(0, "SoftRipeUserDage_Test");
        return 0;
    }
    DWORD listHead = 0, listData = 0, words = 0, length = 0, start = 0;
    DageStruData_Take("List", &listHead, &listData);
    Data_Form(pack, listHead, &words, &length, &start);
    DWORD dawnHead = 0, dawnData = 0, records = 0;
    int ok = BaseFile_Exist(path) && LoonStruData_Take("Dawn", &dawnHead, &dawnData) &&
             Data_Form(path, dawnHead, &records, &length, &start);
    // Dawn should hold one record for each word of the pack's "List" table. Only the counts are
    // compared: with 5000 words, 4998 records and 5001 records are both a problem.
    if (ok && records != words) {
        const char* note = "";
        if (SoftRipeMode_Mend(mode)) {
            // The refill relies on the known layout. A table with another record length or another
            // data start is refused before the transaction begins, so the file stays as it was.
            if (length != RIPE_USER_DAWN_LEN || start != dawnData) {
                FuncFail_Report(0, "SoftRipeUserDage_Test");
                return 0;
            }
            char date[11], time[9];
            FileGetLastDate_Time(path, date, time);
            ok = LoonTrans_Begin(path);
            // The table's record number is set to 0 first unless it is 0 already, and the refill
            // runs only when that went well. LoonTrans_End receives the joint result, so both
            // steps stand or fall together.
            if (ok) ok = LoonTrans_End(path, (records == 0 || DataFillRecPath_Num(path, dawnHead, 0)) && DawnLoonList_Fill(path));
            FileSetLastDate_Time(path, date, time);
            if (!ok) {
                FuncFail_Report(0, "SoftRipeUserDage_Test");
                return 0;
            }
            note = SOFT_RIPE_MENDED;
        }
        // The finding is written once a repair has succeeded, or at once when only checking; it
        // counts as one problem whatever the difference.
        SoftRipeProblem_Write(report, "  >>个人文件中的大纲库记录不对？", note, count);
        SoftRipeLine_Write(report, "");
    }
    FuncFail_Report(ok, "SoftRipeUserDage_Test");
    return ok;
}

// The settings of the open file: problems for other keys or a count other
// than 1, the current library gathered from its records.
static int RipeUserConfig_Test(HANDLE report, HANDLE file, int quiet, char* currGnaw, unsigned int* problems) {
    DWORD headerAt = 0, dataAt = 0, records = 0, length = 0, start = 0;
    if (!LoonStruData_Take("Config", &headerAt, &dataAt) || !Data_Stru(file, headerAt, &records, &length, &start))
        return 0;
    int ok = 1, wrong = 0;
    // currGnaw must arrive as a terminated text, because the values are appended to what it holds;
    // SoftRipeUser_Test empties it beforehand.
    for (DWORD i = 0; ok && i < records; i++) {
        char key[RIPE_CONF_TEXT_LEN + 1], value[RIPE_CONF_TEXT_LEN + 1], line[SOFT_RIPE_LINE_SIZE];
        ok = RipeUserField_Read(file, start + i * length + 1, RIPE_CONF_TEXT_LEN, FieldTableThree_Decode, key) &&
             RipeUserField_Read(file, start + i * length + RIPE_CONF_VALUE_AT, RIPE_CONF_TEXT_LEN, FieldTableThree_Decode, value);
        if (!ok) break;
        int curr = strcmp(key, RIPE_USER_CURR_KEY) == 0;
        // The bound leaves room for the terminator: with 120 characters already held, 128 - 1 -
        // 120 allows 7 more, and the rest of the value is cut.
        if (curr) strncat(currGnaw, value, RIPE_USER_CURR_SIZE - 1 - strlen(currGnaw));
        if (!curr) wrong = 1;
        snprintf(line, sizeof line, "%4ld. %s  %s", (long)(i + 1), key, value);
        // A foreign key is listed in quiet mode too, since it is part of what is wrong.
        if (!curr || !quiet) ok = SoftRipeLine_Write(report, line);
    }
    // Wrong settings add one problem in all: three records with two foreign keys add 1, as does an
    // empty table.
    if (records != 1 || wrong) (*problems)++;
    // Each study table that holds records adds one more, so a file can collect at most 8 here: 1
    // for the settings and 7 for the tables.
    for (const char* table : gRipeUserStudy)
        if (RipeUserTable_Count(file, table) > 0) (*problems)++;
    return ok;
}

// A demo file whose version or settings cannot be read is a damaged
// edition: one more problem, said in quiet mode too, and the check ends.
static int RipeUserUnread_Say(HANDLE report, const char* path, unsigned int problems, unsigned int* count) {
    char line[SOFT_RIPE_LINE_SIZE];
    snprintf(line, sizeof line, "  >>个人文件 %s 读不出？", path);
    // problems is a copy holding what was found so far, and SoftRipeProblem_Write adds one to it;
    // 2 earlier findings reach the caller as 3. The count is handed over only when the lines were
    // written, and the result is then 1.
    int ok = SoftRipeProblem_Write(report, line, "", &problems) && SoftRipeLine_Write(report, "");
    if (ok) *count = problems;
    FuncFail_Report(ok, "SoftRipeUser_Test");
    return ok;
}

// The upgrade of a repair, which like every repair keeps the file's
// last-write date and time.
static int RipeUserVers_Raise(char* path) {
    // The time is read before the upgrade because the upgrade rewrites the file.
    char date[11], time[9];
    FileGetLastDate_Time(path, date, time);
    int ok = LoonUserTopVers_Sure(path);
    FileSetLastDate_Time(path, date, time);
    return ok;
}

int SoftRipeUser_Test(HANDLE report, const char* folder, char* currGnaw, unsigned int* count, int mode) {
    *count = 0;
    // The text is emptied before any early return, so the library list check is given a valid, if
    // empty, text even when the personal file is missing.
    currGnaw[0] = 0;
    int quiet = RipeUser_Quiet(folder), mend = SoftRipeMode_Mend(mode);
    char path[MAX_PATH], line[SOFT_RIPE_LINE_SIZE];
    snprintf(path, sizeof path, "%s", RipeUser_Path(folder, "User\\" RIPE_USER_FILE).c_str());
    if (!quiet) SoftRipeLine_Write(report, "【个人文件】(QivUse00.dat)");
    if (!BaseFile_Exist(path)) {
        snprintf(line, sizeof line, "  >>个人文件 %s 没找到？", path);
        SoftRipeProblem_Write(report, line, "", count);
        SoftRipeLine_Write(report, "");
        FuncFail_Report(1, "SoftRipeUser_Test");
        return 1;
    }
    unsigned int problems = 0, one = 0;
    char version[6], current[6];
    if (!LoonUserVers_Read(path, version)) return RipeUserUnread_Say(report, path, problems, count);
    LoonUserCurrVers_Take(current);
    // The version comes first, so in repair mode the checks below work on a file already raised to
    // the current version. When only checking they go on with the old one.
    if (!DataPathCase_Same(version, current)) {
        if (mend && !RipeUserVers_Raise(path)) {
            FuncFail_Report(0, "SoftRipeUser_Test");
            return 0;
        }
        // version still holds the text read before the upgrade, so the report names the outdated
        // version.
        snprintf(line, sizeof line, "  >>个人文件的版本号 %s 不是最新的？", version);
        SoftRipeProblem_Write(report, line, mend ? SOFT_RIPE_RAISED : "", &problems);
        SoftRipeLine_Write(report, "");
    }
    // The check sets its count to 0 on entry, so one can be used again for the next check without
    // carrying over an old value.
    SoftRipeUserName_Test(report, path, quiet, &one, mode);
    problems += one;
    SoftRipeUserDage_Test(report, path, &one, mode);
    problems += one;
    if (!quiet) SoftRipeLine_Write(report, "  ·个人文件配置库");
    HANDLE file = INVALID_HANDLE_VALUE;
    unsigned int dirt = 0;
    // The file is opened only now, after the checks above, which open it by path and may rewrite
    // it.
    if (!BaseFileOpen_READ(path, &file)) return RipeUserUnread_Say(report, path, problems, count);
    int ok = RipeUserConfig_Test(report, file, quiet, currGnaw, &dirt);
    BaseFile_Close(file);
    if (!ok) {
        // A partly gathered text is dropped, so that the library list is not compared with half a
        // value.
        currGnaw[0] = 0;
        return RipeUserUnread_Say(report, path, problems, count);
    }
    if (dirt > 0) {
        // Emptying also empties Dawn: its refill follows, said but not counted.
        int emptied = mend && LoonSoftRipeInit_Zero(path);
        // The line is written directly and not through SoftRipeProblem_Write, which would count it
        // as one; dirt is added instead and may be more. If the emptying fails, the same line
        // appears without its note.
        SoftRipeLine_Write(report, emptied ? "  >>个人文件(QivUse00.dat)未初始干净？" SOFT_RIPE_EMPTIED
                                           : "  >>个人文件(QivUse00.dat)未初始干净？");
        problems += dirt;
        if (emptied) SoftRipeUserDage_Test(report, path, &one, mode);
    }
    if (!quiet) SoftRipeLine_Write(report, "");
    *count = problems;
    FuncFail_Report(1, "SoftRipeUser_Test");
    return 1;
}

// ---- the entry ----

static int RipeCurrEdition_Test(HANDLE report, const char* edition, unsigned int* count, int mode) {
    char line[SOFT_RIPE_LINE_SIZE], currGnaw[RIPE_USER_CURR_SIZE];
    snprintf(line, sizeof line, "○%s", edition);
    int ok = SoftRipeLine_Write(report, line);
    unsigned int found = 0, one = 0;
    // The three checks all run even when one of them returns 0; what they found so far is carried
    // by the counts alone.
    SoftRipeVubcfg_Test(report, edition, &one, mode);
    found += one;
    SoftRipeUser_Test(report, edition, currGnaw, &one, mode);
    found += one;
    SoftRipeBook_Test(report, edition, currGnaw, &one);
    found += one;
    // A quiet edition without findings would leave nothing under its heading, so it gets a line
    // saying that it is in order. A full edition has listed its contents already.
    if (ok && RipeUser_Quiet(edition) && found == 0) ok = SoftRipeLine_Write(report, "  （正常）");
    *count += found;
    return ok;
}

// Discs 2 to 9 carry disc 1's configuration file, demo file and library list.
static int RipeCurrDisc_Sync(HANDLE report, const char* folder, unsigned int* count, int mode) {
    // Each pair is a file name and its folder below "Qiv".
    static const char* const kFiles[][2] = {{"Vub.cfg", "Module"}, {RIPE_USER_FILE, "User"}, {"VubBook.dat", "Temp"}};
    for (int disc = 2; disc <= RIPE_USER_DISC_MOST; disc++) {
        std::string cd = std::string(folder) + "\\CD" + std::to_string(disc);
        // A box may have fewer than nine discs, so a disc that is not there is skipped and is no
        // problem.
        if (!BaseDir_Exist(cd.c_str())) continue;
        for (const auto& file : kFiles) {
            // For disc 2 and "VubBook.dat" this compares "CD1\Qiv\Temp" with "CD2\Qiv\Temp";
            // folders are passed, the file name goes separately.
            std::string from = std::string(folder) + "\\CD1\\Qiv\\" + file[1], to = cd + "\\Qiv\\" + file[1];
            unsigned int one = 0;
            SoftRipeFile_Sync(report, file[0], from.c_str(), to.c_str(), &one, mode);
            *count += one;
        }
    }
    return 1;
}

int SoftRipeBookCurr_Test(const char* folder, const char* reportName, unsigned int* count, int mode) {
    *count = 0;
    // Both refusals come before the report is created, so an earlier report of the same name is
    // left alone.
    if (SoftRipeDebug_Refuse(folder, "[提示]检测个人文件等", "路径 %s 就算了。")) return 0;
    if (!BaseDir_Exist(folder)) return 0;
    TraceText_Show(200, 0, "软件出厂书目及个人文件等体检……");
    HANDLE report = INVALID_HANDLE_VALUE;
    char path[SOFT_RIPE_PATH_SIZE];
    int ok = SoftRipeReport_Open(reportName, &report, path) &&
             SoftRipeTitle_Write(report, "软件出厂书目及个人文件等体检", mode);
    int boxed = strstr(folder, SOFT_RIPE_BOXED) != nullptr;
    // Every check of a boxed edition starts from disc 1, as the box folder itself holds no "Qiv"
    // folder that is looked at.
    std::string first = boxed ? std::string(folder) + "\\CD1" : std::string(folder);
    ok = ok && RipeCurrEdition_Test(report, first.c_str(), count, mode);
    char trial[SOFT_RIPE_PATH_SIZE];
    SoftRipeTastPath_Take(folder, trial);
    // The trial belongs to a download edition only. An empty trial text means that no path could
    // be formed, and this, not the result of the call, decides.
    if (ok && strstr(folder, SOFT_RIPE_DOWN) != nullptr && trial[0] != 0)
        ok = RipeCurrEdition_Test(report, trial, count, mode);
    // The discs follow the check of disc 1, so in repair mode they are compared with files that
    // have been mended already.
    if (ok && boxed) ok = RipeCurrDisc_Sync(report, folder, count, mode);
    ok = ok && SoftRipeEnd_Write(report, *count);
    // The report is closed on failure too, and before it is opened for viewing.
    if (report != INVALID_HANDLE_VALUE) BaseFile_Close(report);
    if (ok) DogsDevText_Open(path);
    FuncFail_Report(ok, "SoftRipeBookCurr_Test");
    return ok;
}
