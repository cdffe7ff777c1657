// Personal-file versions, the upgrade chain and its two newest steps.
#include "records/loon_vers.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/field_scram.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "records/loon_code.h"
#include "records/loon_dawn.h"
#include "records/loon_fuse.h"
#include "records/loon_user.h"

// Brings personal files up to the current layout and version, mends their daily log and holds two
// developer tools. LoonUserVersAll_Work lists the folder and passes each name through
// LoonUserVersAnew_Work to LoonUserTopVers_Sure, which corrects a lagging stamp, lets
// LoonVers_Older run the step of an early version and LoonVers_Steps the later ones, then has
// LoonVers_CodeSure see to the password. The version text in the file links the steps: it is read
// again after a step to choose the next, so the steps here stamp it in the transaction that
// changes the layout.
#define LOON_DIET_RECORD_LEN 100

// The callers of LoonVers_In pass the lengths of these lists as plain numbers (6 and 2), so a
// version added here needs the count raised there too, or the last entry is not found.
static const char* const kLoonQivVersions[] = {"v2.1 ", "v2.0e", "v2.0d", "v2.0c", "v2.0b", "v2.0a"};
static const char* const kLoonVubVersions[] = {"v1.0b", "v1.0a"};

static int LoonVers_Shape(const char* text) {
    return (text[0] == 'v' || text[0] == 'V') && isdigit((unsigned char)text[1]) && text[2] == '.' &&
           isdigit((unsigned char)text[3]);
}

// Exactly five characters count, letter case ignored: "V2.0E" equals "v2.0e", but "v2.1" without
// its closing blank does not equal "v2.1 ".
static int LoonVers_Is(const char* text, const char* version) { return strncasecmp(text, version, 5) == 0; }

static int LoonVers_In(const char* text, const char* const* versions, int count) {
    for (int i = 0; i < count; i++)
        if (LoonVers_Is(text, versions[i])) return 1;
    return 0;
}

// The file-name part of path with its 7th and 8th characters made "00".
static void LoonVers_Pattern(const char* path, char* pattern) {
    char name[MAX_PATH];
    FileNamePath_Take(path, name);
    snprintf(pattern, MAX_PATH, "%s", name);
    // "QivUse07.dat" gives "QivUse00.dat", so one comparison covers the whole family. The two
    // characters are not checked to be digits, and a name shorter than 8 characters stays as it
    // is.
    if (strlen(pattern) >= 8) pattern[6] = pattern[7] = '0';
}

int LoonUserVers_Read(const char* path, char* text) {
    text[0] = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    char read[LOON_VERS_LEN + 1];
    int ok = BaseFile_Read(file, LOON_VERS_AT, read, LOON_VERS_LEN);
    BaseFile_Close(file);
    // The shape is tested before the name, so filler bytes at the version's place are refused
    // without looking further.
    if (!ok || !LoonVers_Shape(read)) return 0;
    char pattern[MAX_PATH];
    LoonVers_Pattern(path, pattern);
    // The name decides which versions are acceptable: "v1.0a" inside a QivUse file is refused, as
    // is "v2.0d" inside a VubUse file.
    if (strcasecmp(pattern, "QivUse00.dat") == 0)
        ok = LoonVers_In(read, kLoonQivVersions, 6);
    else if (strcasecmp(pattern, "VubUse00.dat") == 0)
        ok = LoonVers_In(read, kLoonVubVersions, 2);
    else
        ok = 0;
    // The output is filled only after every test has passed; until then it stays the empty text
    // set on entry.
    if (ok) strcpy(text, read);
    return ok;
}

int LoonUserVers_Save(const char* path, const char* text) {
    // The length test comes first because the shape needs four characters, "v2.1" being the
    // shortest text accepted. Whether the version suits the file's name is not tested here;
    // LoonUserVers_Read does that when reading it back.
    if (!BaseFile_Exist(path) || strlen(text) < 4 || !LoonVers_Shape(text)) return 0;
    char version[LOON_VERS_LEN + 1];
    snprintf(version, sizeof version, "%s", text);
    // "v2.1" becomes "v2.1 ". The blank overwrites the letter of an older stamp such as "v2.0e"
    // and makes the text match LOON_VERS_CURR.
    TextBlankTo_Len(version, LOON_VERS_LEN);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 0;
    int ok = BaseFile_Write(file, LOON_VERS_AT, version, LOON_VERS_LEN);
    BaseFile_Close(file);
    return ok;
}

int LoonUserCurrVers_Take(char* text) {
    strcpy(text, LOON_VERS_CURR);
    return 1;
}

int LoonUserTrueVers_Test(const char* path, int* newer) {
    *newer = 0;
    char version[LOON_VERS_LEN + 1];
    if (!LoonUserVers_Read(path, version)) return 0;
    // For any other readable version the answer is settled without touching the Dawn table:
    // success, with newer left at 0.
    if (!LoonVers_Is(version, "v2.0e")) return 1;
    int wellFormed = 0;
    if (!LoonUserDawn_Test(path, &wellFormed)) return 0;
    *newer = wellFormed;
    return 1;
}

// ---------------------------------------------------------------------------
// The daily log of an open file

struct LoonDietTable {
    DWORD count;
    DWORD start;
};

// The Diet table of the file at path, when it lies where the layout puts it.
static int LoonDiet_Form(const char* path, LoonDietTable* table) {
    DWORD headerAt = 0, dataAt = 0, length = 0;
    // The start found in the header must agree with the fixed position, so a misplaced table is
    // never rewritten. The record length counts only when there are records; an empty table passes
    // with any length.
    return LoonStruData_Take("Diet", &headerAt, &dataAt) &&
           Data_Form(path, headerAt, &table->count, &length, &table->start) && table->start == dataAt &&
           (table->count == 0 || length == LOON_DIET_RECORD_LEN);
}

// Record i (from 0) decoded whole (record holds 101 bytes). A record holding
// a zero byte is damaged: the scramblers end at the first zero.
static int LoonDiet_Record(HANDLE file, const LoonDietTable& table, DWORD i, char* record) {
    if (!BaseFileBYTE_Read(file, table.start + i * LOON_DIET_RECORD_LEN, record, LOON_DIET_RECORD_LEN)) return 0;
    record[LOON_DIET_RECORD_LEN] = 0;
    // The test must come before decoding and must see all 100 bytes: a zero at byte 60 gives a
    // length of 60 and the record is refused.
    if (strlen(record) != LOON_DIET_RECORD_LEN) return 0;
    FieldTableThree_Decode(record);
    return 1;
}

static int LoonDiet_RecordWrite(HANDLE file, const LoonDietTable& table, DWORD i, char* record) {
    // Encodes in the caller's own buffer, so the record is no longer plain text afterwards and has
    // to be read again before its fields are used.
    FieldTableThree_Code(record);
    return BaseFile_Write(file, table.start + i * LOON_DIET_RECORD_LEN, record, LOON_DIET_RECORD_LEN);
}

// A number field of a decoded record, read after its leading blanks: a
// blank still inside it marks a damaged record. The number is its leading
// digits (none: 0), so it never outgrows the wider field it moves to.
static int LoonDiet_Number(const char* record, int at, int width, unsigned long* value) {
    char field[16];
    // Width must stay below 16 to fit the buffer. Examples for width 3: " 12" gives 12, three
    // blanks give 0, "1 2" and "12 " fail because a blank remains after the leading ones are cut.
    // On failure the caller's value is not touched.
    snprintf(field, sizeof field, "%.*s", width, record + at);
    TextHeadBlank_Cut(field);
    if (strchr(field, ' ') != nullptr) return 0;
    *value = 0;
    for (const char* p = field; isdigit((unsigned char)*p); p++) *value = *value * 10 + (unsigned long)(*p - '0');
    return 1;
}

// The three counts that the step to "v2.0e" widens, at their older places.
struct LoonDietOld {
    unsigned long newSentences;  // NXXJ, 3 at 41
    unsigned long wordsWritten;  // NXCL, 5 at 44
    unsigned long newWords;      // NXXC, 3 at 49
};

static int LoonDietOld_Read(const char* record, LoonDietOld* old) {
    return LoonDiet_Number(record, 41, 3, &old->newSentences) && LoonDiet_Number(record, 44, 5, &old->wordsWritten) &&
           LoonDiet_Number(record, 49, 3, &old->newWords);
}

// The record in the "v2.0e" layout: NXXJ 4 at 41, NXCL 5 at 45, NXXC 4 at
// 50, RD 4 at 54 (new, "   0"), CC 5 at 58, SC 7 at 63, CL 5 at 70 (moved
// from 56, 61 and 68) and BY 25 at 75 (the first 25 of the older 27 at 73).
static void LoonDietOld_Widen(char* record, const LoonDietOld& old) {
    // A record with exactly 6749 in the second count gets 1040 as its third, whatever was stored.
    // That number has four digits, so it fits only the widened field.
    unsigned long newWords = old.wordsWritten == 6749 ? 1040 : old.newWords;
    char tail[LOON_DIET_RECORD_LEN + 8];
    // The widths add up to 4+5+4+4+5+7+5+25 = 59, exactly the bytes from 41 to the record's end at
    // 100. The tail is built apart because its sources lie in the same bytes that the copy then
    // overwrites. The older bytes 52 to 55 are not carried over.
    snprintf(tail, sizeof tail, "%4lu%5lu%4lu   0%.5s%.7s%.5s%.25s", old.newSentences, old.wordsWritten, newWords,
             record + 56, record + 61, record + 68, record + 73);
    memcpy(record + 41, tail, LOON_DIET_RECORD_LEN - 41);
}

// Both passes of the widening on the open file: nothing is written unless
// every record is sound.
static int LoonDiet_Widen(HANDLE file, const LoonDietTable& table) {
    char record[LOON_DIET_RECORD_LEN + 1];
    LoonDietOld old;
    // The first pass only reads. One damaged number in the last record therefore stops the step
    // before the first record is changed.
    for (DWORD i = 0; i < table.count; i++)
        if (!LoonDiet_Record(file, table, i, record) || !LoonDietOld_Read(record, &old)) return 0;
    int ok = 1;
    for (DWORD i = 0; ok && i < table.count; i++) {
        // Read afresh because the buffer is reused for each record and holds encoded bytes after a
        // write. Records keep their length and place, so writing record i does not disturb those
        // still to come.
        ok = LoonDiet_Record(file, table, i, record) && LoonDietOld_Read(record, &old);
        if (ok) {
            LoonDietOld_Widen(record, old);
            ok = LoonDiet_RecordWrite(file, table, i, record);
        }
    }
    return ok;
}

int LoonFuseUser2_0d_To2_0e(const char* path) {
    char version[LOON_VERS_LEN + 1];
    LoonDietTable table;
    // The version must be exactly "v2.0d": widening a record already in the newer layout would
    // shift its fields a second time. The transaction comes last in the chain of tests, so a
    // refusal leaves none open.
    int ok = LoonUserVers_Read(path, version) && LoonVers_Is(version, "v2.0d") && LoonDiet_Form(path, &table) &&
             LoonTrans_Begin(path);
    if (ok) {
        HANDLE file = INVALID_HANDLE_VALUE;
        int done = BaseFileOpen_READ_WRITE(path, &file);
        if (done) {
            done = LoonDiet_Widen(file, table);
            BaseFile_Close(file);
        }
        // The stamp belongs to the same transaction as the records; otherwise an interruption
        // could leave widened records under the old version. LoonUserVers_Save opens the file
        // itself, hence the close before it. A failed pass skips the stamp and ends the
        // transaction with 0.
        ok = LoonTrans_End(path, done && LoonUserVers_Save(path, "v2.0e"));
    }
    return FuncFail_Flag(ok, "LoonFuseUser2_0d_To2_0e");
}

int LoonFuseUser2_0eTo_2_1(const char* path) {
    int ok = BaseFile_Exist(path) && LoonTrans_Begin(path);
    if (ok) {
        DWORD size = 0;
        int wellFormed = 0;
        // The file is grown first and its size confirmed, because the Dawn table is looked for and
        // created only in a file of full size. A table that cannot be tested fails the step.
        int done = FileRandom_Pad(path, LOON_FILE_SIZE) && FileGet_Size(path, &size) && size >= LOON_FILE_SIZE &&
                   LoonUserDawn_Test(path, &wellFormed);
        // A table already well formed was stamped by the chain before.
        if (done && !wellFormed) done = DawnLoonDawn_Create(path) && LoonUserVers_Save(path, LOON_VERS_CURR);
        ok = LoonTrans_End(path, done);
    }
    return FuncFail_Flag(ok, "LoonFuseUser2_0eTo_2_1");
}

// Repairs one decoded record: 1 when it changed.
static int LoonDiet_Mend(char* record) {
    unsigned long written = 0, fresh = 0;
    int changed = 0;
    // Both counts must be readable, else the pair is left alone. With 12 at 37 and 15 at 41 the
    // second becomes "   0"; with 15 and 15 nothing changes. The second pair, at 45 and 50, is
    // judged the same way and independently.
    if (LoonDiet_Number(record, 37, 4, &written) && LoonDiet_Number(record, 41, 4, &fresh) && fresh > written) {
        memcpy(record + 41, "   0", 4);
        changed = 1;
    }
    if (LoonDiet_Number(record, 45, 5, &written) && LoonDiet_Number(record, 50, 4, &fresh) && fresh > written) {
        memcpy(record + 50, "   0", 4);
        changed = 1;
    }
    return changed;
}

int LoonDietSound_Mend(const char* path) {
    char version[LOON_VERS_LEN + 1];
    if (!LoonUserVers_Read(path, version)) return 0;
    // The repair uses the field places of the "v2.0e" layout. In an older record the four bytes at
    // 41 would take in the first digit of the next field, so such files are left alone and count
    // as success.
    if (!LoonVers_Is(version, "v2.0e") && !LoonVers_Is(version, LOON_VERS_CURR)) return 1;
    LoonDietTable table;
    if (!LoonDiet_Form(path, &table) || !LoonTrans_Begin(path)) return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        char record[LOON_DIET_RECORD_LEN + 1];
        for (DWORD i = 0; ok && i < table.count; i++) {
            // A record that cannot be read is skipped, not treated as a failure, so one damaged
            // record does not keep the others from being mended. Only a failed write stops the
            // loop and drops all changes.
            if (!LoonDiet_Record(file, table, i, record) || !LoonDiet_Mend(record)) continue;
            TraceText_Show(300, (int)i, "有破损，部分已经修补");
            ok = LoonDiet_RecordWrite(file, table, i, record);
        }
        BaseFile_Close(file);
    }
    return LoonTrans_End(path, ok);
}

// ---------------------------------------------------------------------------
// The chain

// A first-generation file's path becomes that of the new file it is
// converted into, in "\User\".
static void LoonVers_QivPath(char* path) {
    char name[MAX_PATH];
    // The new name is taken from the old path first, since the next call overwrites that buffer.
    LoonFuseQivName_Take(path, name);
    LinkCurr_Dir(path, "\\User\\", name);
}

// The step of a version older than "v2.0d" (loon_fuse.h), then the version
// again. 1 also for a version that needs none.
static int LoonVers_Older(char* path, char* version) {
    int ok = 1;
    if (LoonVers_In(version, kLoonVubVersions, 2)) {
        ok = LoonVers_Is(version, "v1.0a") ? LoonFuseUser1_0aTo_2_0d(path) : LoonFuseUser1_0bTo_2_0d(path);
        LoonVers_QivPath(path);
    } else if (LoonVers_Is(version, "v2.0a")) {
        ok = LoonFuseUser2_0aTo_2_0d(path);
    } else if (LoonVers_Is(version, "v2.0b")) {
        ok = LoonFuseUser2_0bTo_2_0d(path);
    } else if (LoonVers_Is(version, "v2.0c")) {
        ok = LoonFuseUser2_0cTo_2_0d(path);
    } else {
        return 1;
    }
    // After a conversion path already names the new file, so this reads the version there;
    // LoonVers_Steps then carries on from it in the same run.
    return ok && LoonUserVers_Read(path, version);
}

// The steps from "v2.0d" on; version is read again after each.
static int LoonVers_Steps(const char* path, char* version) {
    // These are two separate tests, not alternatives: a "v2.0d" file leaves the first with version
    // reading "v2.0e" and so enters the second at once.
    if (LoonVers_Is(version, "v2.0d")) {
        if (!LoonFuseUser2_0d_To2_0e(path) || !LoonUserVers_Read(path, version)) return 0;
    }
    if (LoonVers_Is(version, "v2.0e")) {
        if (!LoonFuseUser2_0eTo_2_1(path)) return 0;
        // Runs after the step has been committed and in its own transaction. Its result is
        // ignored, so a log that cannot be mended does not undo or fail the upgrade.
        LoonDietSound_Mend(path);
        if (!LoonUserVers_Read(path, version)) return 0;
    }
    return LoonVers_Is(version, LOON_VERS_CURR);
}

// A file in a layout whose head the steps keep gets its password verifier
// at once, whether or not its own upgrade went through.
static void LoonVers_CodeSure(const char* path) {
    // The version is read from the file again because the steps may have stopped halfway; what is
    // stamped now decides, not what was expected.
    char version[LOON_VERS_LEN + 1];
    if (LoonUserVers_Read(path, version) &&
        (LoonVers_Is(version, LOON_VERS_CURR) || LoonVers_Is(version, "v2.0e") || LoonVers_Is(version, "v2.0d")))
        LoonGateCode_Sure(path);
}

int LoonUserTopVers_Sure(char* path) {
    int ok = BaseFile_Exist(path);
    int newer = 0;
    // A file that holds a Dawn table but is stamped "v2.0e" must be restamped first.
    // LoonFuseUser2_0eTo_2_1 leaves the stamp alone when the table is well formed, so the chain
    // would otherwise end at "v2.0e" and report failure.
    if (ok && LoonUserTrueVers_Test(path, &newer) && newer) LoonUserVers_Save(path, LOON_VERS_CURR);
    char version[LOON_VERS_LEN + 1];
    ok = ok && LoonUserVers_Read(path, version) && LoonVers_Older(path, version);
    if (ok) {
        // The password step follows even when this fails, and its own outcome does not change the
        // result.
        ok = LoonVers_Steps(path, version);
        LoonVers_CodeSure(path);
    }
    return FuncFail_Flag(ok, "LoonUserTopVers_Sure");
}

int LoonUserVersAnew_Work(const char* name) {
    char path[MAX_PATH];
    LinkUserName_Take(path, "\\User\\", name);
    // The chain may rewrite path for a converted file. The buffer is local, so the caller's name
    // still refers to the old file.
    int ok = path[0] != 0 && LoonUserTopVers_Sure(path);
    return FuncFail_Flag(ok, "LoonUserVersAnew_Work");
}

// The names of the files of "\User\" that match pattern.
static std::vector<std::string> LoonVers_Found(const char* pattern) {
    // All names are gathered before any file is upgraded: a conversion creates new files in the
    // same folder, which must not happen while the search is running.
    std::vector<std::string> names;
    char search[MAX_PATH], name[MAX_PATH];
    LinkCurr_Dir(search, "\\User\\", pattern);
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (search[0] == 0 || !BaseFindFirst_File(search, &handle, name) || handle == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (name[0] != 0) names.push_back(name);
    } while (BaseFindNext_File(handle, name));
    BaseFind_Close(handle);
    return names;
}

int LoonUserVersAll_Work() {
    // Results are ignored so that one broken file does not keep the rest from being upgraded. A
    // VubUse file goes through the whole chain under its new name within its own turn, so the
    // QivUse files need no second round.
    for (const char* pattern : {"QivUse??.dat", "VubUse??.dat"})
        for (const std::string& name : LoonVers_Found(pattern)) LoonUserVersAnew_Work(name.c_str());
    return 1;
}

int LoonUserName_Tidy(char* name) {
    if (strlen(name) != 12) return 1;
    name[6] = (char)toupper((unsigned char)name[6]);
    name[7] = (char)toupper((unsigned char)name[7]);
    char pattern[13];
    snprintf(pattern, sizeof pattern, "%.6s00%s", name, name + 8);
    // The two characters are saved before name is written over, as the output must not be
    // formatted from its own buffer. "qivuse07.DAT" becomes "QivUse07.dat"; the 12 characters and
    // their end byte need 13 bytes.
    char digits[3] = {name[6], name[7], 0};
    if (strcasecmp(pattern, "QivUse00.dat") == 0)
        snprintf(name, 13, "QivUse%s.dat", digits);
    else if (strcasecmp(pattern, "VubUse00.dat") == 0)
        snprintf(name, 13, "VubUse%s.dat", digits);
    return 1;
}

// ---------------------------------------------------------------------------
// Developer tools

// The daily-log check of the developer report: one line per bad record.
static int LoonVersDiet_Check(const char* path, int oldLayout, std::string* lines) {
    LoonDietTable table;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!LoonDiet_Form(path, &table) || !BaseFileOpen_READ(path, &file)) return 0;
    int sound = 1;
    // Offset and width of the four counts, first for the layout from "v2.0e" on, then for "v2.0d";
    // oldLayout is the index and must be 0 or 1. They form two pairs, and the second count of a
    // pair may not exceed the first.
    static const int kAt[2][4][2] = {{{37, 4}, {41, 4}, {45, 5}, {50, 4}}, {{37, 4}, {41, 3}, {44, 5}, {49, 3}}};
    char record[LOON_DIET_RECORD_LEN + 1];
    for (DWORD i = 0; i < table.count; i++) {
        if (!LoonDiet_Record(file, table, i, record)) continue;
        // Zeros are needed because a field with an inner blank leaves its value unset. If the
        // first count is damaged and the second is 3, the pair compares as 3 over 0 and the line
        // carries both marks.
        unsigned long value[4] = {0, 0, 0, 0};
        char field[4][16];
        int blank = 0;
        for (int f = 0; f < 4; f++) {
            snprintf(field[f], sizeof field[f], "%.*s", kAt[oldLayout][f][1], record + kAt[oldLayout][f][0]);
            if (!LoonDiet_Number(record, kAt[oldLayout][f][0], kAt[oldLayout][f][1], &value[f])) blank = 1;
        }
        int size = value[1] > value[0] || value[3] > value[2];
        if (!blank && !size) continue;
        char line[160];
        snprintf(line, sizeof line, "|%s|%s|%s|%s|%s%s\r\n", field[0], field[1], field[2], field[3],
                 size ? " 大小不对" : "", blank ? " 有空格" : "");
        *lines += line;
        sound = 0;
    }
    BaseFile_Close(file);
    // The column names come after the bad lines and only when there were some, so a sound file
    // adds nothing to the report here.
    if (!sound) *lines += "tPenSent|tNewSent|tPenWord|tNewWord\r\n";
    return sound;
}

int LoonTempVersTo_Text() {
    char report[MAX_PATH], folder[MAX_PATH];
    LinkCurr_Dir(report, "\\Temp\\", "zzzVTest.txt");
    LinkCurr_Dir(folder, "\\User\\", "测试样本");
    if (report[0] == 0 || folder[0] == 0 || !BaseFile_Create(report)) return 0;
    std::string text;
    for (const char* pattern : {"QivUse??.dat", "VubUse??.dat"}) {
        char search[MAX_PATH + 16];
        snprintf(search, sizeof search, "%s\\%s", folder, pattern);
        HANDLE handle = INVALID_HANDLE_VALUE;
        char name[MAX_PATH];
        if (!BaseFindFirst_File(search, &handle, name) || handle == INVALID_HANDLE_VALUE) continue;
        do {
            if (name[0] == 0) continue;
            char path[2 * MAX_PATH], version[LOON_VERS_LEN + 1];
            // The path is built before LoonUserName_Tidy changes name, so the file is opened under
            // the spelling found on disk and only the report shows the tidied one.
            snprintf(path, sizeof path, "%s\\%.*s", folder, 20, name);
            int readable = LoonUserVers_Read(path, version), sound = 1, newer = 0;
            if (readable && (LoonVers_Is(version, "v2.0e") || LoonVers_Is(version, LOON_VERS_CURR)))
                sound = LoonVersDiet_Check(path, 0, &text);
            else if (readable && LoonVers_Is(version, "v2.0d"))
                sound = LoonVersDiet_Check(path, 1, &text);
            LoonUserName_Tidy(name);
            text += std::string(name) + " " + (readable ? version : "  ???");
            if (LoonUserTrueVers_Test(path, &newer) && newer) text += " (假v2.0e实v2.1)";
            text += sound ? " 完好\r\n" : " 有破损？\r\n";
        } while (BaseFindNext_File(handle, name));
        BaseFind_Close(handle);
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFileOpen_READ_WRITE(report, &file);
    if (ok) {
        ok = text.empty() || BaseFileCurr_Write(file, text.c_str(), (DWORD)text.size());
        BaseFile_Close(file);
    }
    // The report is written whatever the mode; only a developer's machine shows it.
    if (ok) DogsDevText_Open(report);
    return ok;
}

int LoonTempRushEdit(const char* file) {
    char path[MAX_PATH];
    if (strchr(file, '\\') != nullptr)
        snprintf(path, sizeof path, "%s", file);
    else
        LinkCurr_Dir(path, "\\User\\", file);
    DWORD headerAt = 0, dataAt = 0, count = 0, length = 0, start = 0;
    if (path[0] == 0 || !LoonStruData_Take("Rush", &headerAt, &dataAt) || !BaseFile_Exist(path) ||
        !LoonTrans_Begin(path))
        return 0;
    HANDLE handle = INVALID_HANDLE_VALUE;
    // Records must be longer than 7 bytes, which keeps the bytes 1 to 3 read below inside the
    // record; the upper bound limits the buffer taken from a damaged header.
    int ok = BaseFileOpen_READ_WRITE(path, &handle) && Data_Stru(handle, headerAt, &count, &length, &start) &&
             length > 7 && length < 1024;
    DWORD marked = 0, kept = 0;
    if (ok) {
        std::vector<char> record(length + 1);
        // Closes the gaps in place. With five records of which 1 and 3 are marked, 2 is copied to
        // 1 and 4 to 2, and kept ends at 3. Since kept never passes i, no record is overwritten
        // before it has been examined.
        for (DWORD i = 0; ok && i < count; i++) {
            ok = BaseFileBYTE_Read(handle, start + i * length, record.data(), length);
            if (!ok) break;
            record[length] = 0;
            // The three bytes are decoded on a copy; the record itself stays encoded, and the move
            // copies it within the file.
            char volume[4] = {record[1], record[2], record[3], 0};
            FieldTableTwo_Decode(volume);
            if (strcmp(volume, "605") == 0 || strcmp(volume, "607") == 0) {
                marked++;
                continue;
            }
            // The kept records move down in order over the marked ones.
            if (kept != i) ok = DataInCopy_Record(handle, headerAt, i, kept);
            kept++;
        }
        // The count is lowered only after every move has succeeded, and not at all when nothing
        // was marked.
        if (ok && marked > 0) ok = DataFillRec_Num(handle, headerAt, kept);
    }
    // The handle is closed before the transaction ends. A failed read, move or count reaches
    // LoonTrans_End as 0, which drops the moves already made.
    if (handle != INVALID_HANDLE_VALUE) BaseFile_Close(handle);
    ok = LoonTrans_End(path, ok);
    TraceText_Show(300, (int)marked, "nEdit成功修改的记录数");
    return ok;
}
