// The personal file: container, table positions, creation, name and
// password fields, the logged-in user's file.
#include "records/loon_user.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/field_scram.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "records/hooks_rec.h"
#include "records/loon_code.h"
#include "records/loon_config.h"
#include "records/loon_dawn.h"
#include "records/loon_vers.h"

char gLoonUserFile[LOON_FILE_NAME_SIZE] = "";

// The banner's first, 38th and 39th characters are overwritten by three
// marks; its last word is the version field, set to the current version
// once the tables are in place.
static const char kLoonBanner[] = "x QivUse Beijing Tarvolenix Co.,Ltd.  xx v2.0a ";

struct LoonTablePlace {
    const char* name;
    DWORD headerAt;
    DWORD dataAt;
};

static const LoonTablePlace kLoonPlaces[] = {
    {"Config", 2000, 150000},  {"Rush", 3000, 291000},   {"Rope", 4000, 892000},
    {"Bead", 5000, 1693000},   {"Diet", 6000, 3494000},  {"Hono", 7000, 3995000},
    {"Rare", 8000, 4196000},   {"Yard", 9000, 4597000},  {"Dawn", 10000, 4698000},
};

int LoonUserFile_Valid(const char* name) {
    if (name == nullptr || strlen(name) != 12) return 0;
    if (strncasecmp(name, "QivUse", 6) != 0 || strcasecmp(name + 8, ".dat") != 0) return 0;
    return name[6] >= '0' && name[6] <= '9' && name[7] >= '0' && name[7] <= '9';
}

int LoonUserPath_Take(char* path, const char* fileName) {
    path[0] = 0;
    if (!LoonUserFile_Valid(fileName)) return 0;
    LinkCurr_Dir(path, "\\User\\", fileName);
    return path[0] != 0;
}

int LoonStruData_Take(const char* table, DWORD* headerAt, DWORD* dataAt) {
    for (const LoonTablePlace& place : kLoonPlaces)
        if (table != nullptr && strcasecmp(table, place.name) == 0) {
            *headerAt = place.headerAt;
            *dataAt = place.dataAt;
            return FuncFail_Flag(1, "LoonStruData_Take");
        }
    return FuncFail_Flag(0, "LoonStruData_Take");
}

// ---------------------------------------------------------------------------
// Table headers

int LoonTableHead_Write(const char* path, const char* table, const LoonFieldSpec* fields, int count) {
    DWORD headerAt = 0, dataAt = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!LoonStruData_Take(table, &headerAt, &dataAt) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    int ok = DataCharHead_Write(file, headerAt, dataAt, fields, count);
    BaseFile_Close(file);
    return ok;
}

// A creator of the family: the file must exist unless the creator is the
// first one run on a bare container.
static int LoonTable_Create(const char* path, const char* table, const LoonFieldSpec* fields, int count,
                            const char* name) {
    int ok = BaseFile_Exist(path) && LoonTableHead_Write(path, table, fields, count);
    return FuncFail_Flag(ok, name);
}

#define LOON_COUNT(a) ((int)(sizeof(a) / sizeof((a)[0])))

static const LoonFieldSpec kConfigFields[] = {{"BT", 30}, {"NR", 30}};
static const LoonFieldSpec kRushFields[] = {
    {"ZP", 3},   {"XM", 3},   {"JK", 12},  {"BT", 30},  {"JS", 4},   {"NXJX", 4}, {"NXZW", 2},
    {"NXZX", 4}, {"NXZD", 4}, {"NXYS", 5}, {"NXJD", 75}, {"NXFS", 1}, {"RQ", 10},  {"NXJQ", 4},
    {"NXJH", 4}, {"XCJG", 4}, {"HC", 3},   {"ZS", 3},   {"BY", 124}};
static const LoonFieldSpec kRopeFields[] = {{"ZP", 3},    {"XM", 3},   {"JX", 4},
                                            {"NXRQ", 10}, {"NXZD", 2}, {"BY", 17}};
static const LoonFieldSpec kBeadFields[] = {{"RQ", 10},  {"XS", 4}, {"DC", 30}, {"YB", 30},  {"CY", 40},
                                            {"DG", 10},  {"NXZD", 4}, {"NXZC", 3}, {"ZP", 3}, {"XM", 3},
                                            {"JX", 4},   {"CX", 2}, {"HXC", 1}, {"SC", 1},   {"BY", 4}};
static const LoonFieldSpec kDietFields[] = {{"RQ", 10},  {"YS", 5},   {"JK", 12},  {"JQ", 4},  {"JZ", 4},
                                            {"DD", 1},   {"NXJL", 4}, {"NXXJ", 4}, {"NXCL", 5}, {"NXXC", 4},
                                            {"RD", 4},   {"CC", 5},   {"SC", 7},   {"CL", 5},  {"BY", 25}};
static const LoonFieldSpec kHonoFields[] = {{"RQ", 10}, {"FL", 4}, {"MP", 1}, {"SJ", 50}, {"BY", 34}};
static const LoonFieldSpec kRareFields[] = {{"ZP", 3}, {"XM", 3}, {"JX", 4}, {"CX", 2},
                                            {"HXC", 1}, {"SC", 1}, {"BY", 5}};
static const LoonFieldSpec kYardFields[] = {
    {"ZP", 3},    {"XM", 3},    {"JK", 12},   {"JX", 4},    {"CS", 3},    {"HXC", 100},
    {"SC", 100},  {"NXND", 200}, {"NXXC", 100}, {"NXNB", 1}, {"RQ", 10},  {"NXZD", 200},
    {"NXZC", 200}, {"YM", 1},   {"BS", 1},    {"BY", 61}};

int LoonConfig_Create(const char* path) {
    int ok = LoonTableHead_Write(path, "Config", kConfigFields, LOON_COUNT(kConfigFields));
    return FuncFail_Flag(ok, "LoonConfig_Create");
}
int LoonRush_Create(const char* path) {
    return LoonTable_Create(path, "Rush", kRushFields, LOON_COUNT(kRushFields), "LoonRush_Create");
}
int LoonRope_Create(const char* path) {
    return LoonTable_Create(path, "Rope", kRopeFields, LOON_COUNT(kRopeFields), "LoonRope_Create");
}
int LoonBead_Create(const char* path) {
    return LoonTable_Create(path, "Bead", kBeadFields, LOON_COUNT(kBeadFields), "LoonBead_Create");
}
int LoonDiet_Create(const char* path) {
    return LoonTable_Create(path, "Diet", kDietFields, LOON_COUNT(kDietFields), "LoonDiet_Create");
}
int LoonHono_Create(const char* path) {
    return LoonTable_Create(path, "Hono", kHonoFields, LOON_COUNT(kHonoFields), "LoonHono_Create");
}
int LoonRare_Create(const char* path) {
    return LoonTable_Create(path, "Rare", kRareFields, LOON_COUNT(kRareFields), "LoonRare_Create");
}
int LoonYard_Create(const char* path) {
    return LoonTable_Create(path, "Yard", kYardFields, LOON_COUNT(kYardFields), "LoonYard_Create");
}

// ---------------------------------------------------------------------------
// Creation

int LoonUserHead_Write(const char* path) {
    DWORD size = 0;
    if (!BaseFile_Create(path) || !FileRandom_Pad(path, LOON_FILE_SIZE)) return 0;
    // The padding stops quietly at a failed write: only the full size counts.
    if (!FileGet_Size(path, &size) || size != LOON_FILE_SIZE) return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 0;
    // The padding's end mark is its last write, and as quiet as the rest.
    char last[2];
    int ok = BaseFile_Read(file, LOON_FILE_SIZE - 1, last, 1) && last[0] == 0x1A &&
             BaseFile_Write(file, 0, kLoonBanner, sizeof kLoonBanner - 1) &&
             BaseFileWrite_BYTE(file, 0, "\x01", 1) && BaseFileWrite_BYTE(file, 38, "\x07", 1) &&
             BaseFileWrite_BYTE(file, 39, "\x1A", 1);
    BaseFile_Close(file);
    return ok;
}

// The tables and the version of a bare container, in creation order.
static int LoonUserTables_Write(const char* path) {
    char version[LOON_VERS_LEN + 1];
    LoonUserCurrVers_Take(version);
    return LoonConfig_Create(path) && LoonRush_Create(path) && LoonRope_Create(path) && LoonBead_Create(path) &&
           LoonDiet_Create(path) && LoonHono_Create(path) && LoonRare_Create(path) && LoonYard_Create(path) &&
           DawnLoonDawn_Create(path) && LoonUserVers_Save(path, version);
}

// The name field and a fresh verifier of the password, written into the
// file at path (inside the caller's transaction).
static int LoonGateInfo_Write(const char* path, const char* name, const char* password) {
    // The leading blanks go before the name is cut to its 20 places.
    while (*name == ' ') name++;
    char field[LOON_HEAD_FIELD_LEN + 1];
    snprintf(field, sizeof field, "%s", name);
    TextBlankTo_Len(field, LOON_HEAD_FIELD_LEN);
    FieldSubtract_Code(field);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 0;
    int ok = BaseFile_Write(file, LOON_NAME_AT, field, LOON_HEAD_FIELD_LEN) && LoonGateCode_Write(file, password);
    BaseFile_Close(file);
    return ok;
}

// The creation of both forms; name is null for a file without its user.
static int LoonUser_Build(const char* fileName, const char* name, const char* password) {
    char path[MAX_PATH], temp[MAX_PATH];
    if (!LoonUserPath_Take(path, fileName) || BaseFile_Exist(path)) return 0;
    char tempName[LOON_FILE_NAME_SIZE];
    snprintf(tempName, sizeof tempName, "%.8s.new", fileName);
    LinkCurr_Dir(temp, "\\User\\", tempName);
    if (temp[0] == 0) return 0;
    // The tables (and the user) go in as one transaction, whose commit also
    // syncs the whole container before it takes the real name: a file under
    // that name always has its user.
    int ok = LoonUserHead_Write(temp) && LoonTrans_Begin(temp);
    if (ok) {
        int written = LoonUserTables_Write(temp) && (name == nullptr || LoonGateInfo_Write(temp, name, password));
        ok = LoonTrans_End(temp, written);
    }
    int renaming = ok;
    ok = ok && BaseFile_Rename(temp, path);
    // A rename whose sync failed may have put the file under its name all
    // the same: a failure leaves no file of its own there. A file still
    // under its temporary name was never renamed, and what is at the name
    // then came from elsewhere (it appeared meanwhile): it stays.
    if (!ok && renaming && !BaseFile_Exist(temp)) FileExist_Delete(path);
    if (!ok) FileExist_Delete(temp);
    // A file made under a name whose settings a copy may still hold.
    if (ok) LoonConfigCopy_Drop();
    return ok;
}

int LoonUser_Create(const char* fileName) { return LoonUser_Build(fileName, nullptr, nullptr); }

int LoonUserNamed_Create(const char* fileName, const char* name, const char* password) {
    return LoonUser_Build(fileName, name, password);
}

// ---------------------------------------------------------------------------
// Name and password

int LoonGateInfo_Save(const char* fileName, const char* name, const char* password) {
    char path[MAX_PATH];
    int ok = LoonUserPath_Take(path, fileName) && BaseFile_Exist(path) && LoonTrans_Begin(path);
    if (ok) ok = LoonTrans_End(path, LoonGateInfo_Write(path, name, password));
    return FuncFail_Flag(ok, "LoonGateInfo_Save");
}

int LoonUserName_Valid(const char* name) {
    // What a learner can type: printable ASCII and GB2312 pairs.
    const unsigned char* p = (const unsigned char*)name;
    if (*p == 0) return 0;
    while (*p != 0) {
        if (*p >= 0x20 && *p <= 0x7E) {
            p++;
        } else if (*p >= 0xA1 && *p <= 0xFE && p[1] >= 0xA1 && p[1] <= 0xFE) {
            p += 2;
        } else {
            return 0;
        }
    }
    return 1;
}

int LoonGateInfoPath_Read(const char* path, char* name) {
    name[0] = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    char field[LOON_HEAD_FIELD_LEN + 1];
    int ok = BaseFile_Read(file, LOON_NAME_AT, field, LOON_HEAD_FIELD_LEN);
    BaseFile_Close(file);
    if (ok) {
        FieldSubtract_Decode(field);
        TextTailBlank_Cut(field);
        strcpy(name, field);
    }
    return ok;
}

int LoonGateInfo_Read(const char* fileName, char* name) {
    name[0] = 0;
    char path[MAX_PATH];
    int ok = LoonUserPath_Take(path, fileName) && LoonGateInfoPath_Read(path, name);
    return FuncFail_Flag(ok, "LoonGateInfo_Read");
}

// ---------------------------------------------------------------------------
// After a login

int LoonUserStart_Sure() {
    char path[MAX_PATH];
    if (!LoonUserPath_Take(path, gLoonUserFile) || !BaseFile_Exist(path)) return 0;
    char value[LOON_CONFIG_TEXT_LEN + 1];
    DWORD dietAt = 0, dietData = 0, dietCount = 0;
    LoonConfig_Read("[本文件创建日期]", value);
    if (strlen(value) != 10 && LoonStruData_Take("Diet", &dietAt, &dietData) &&
        DataReadRec_Num(path, dietAt, &dietCount) && dietCount == 0) {
        char today[11];
        BaseGetCurr_Date(today);
        LoonConfig_Save("[本文件创建日期]", today);
    }
    const char* library = HookBodyJKname_Take();
    if (LoonConfig_Read("[当前选中句库]", value) && value[0] == 0 && library[0] != 0)
        LoonConfig_Save("[当前选中句库]", library);
    return 1;
}

int LoonUserNewFile_Name(char* name) {
    name[0] = 0;
    for (int n = 0; n < 100; n++) {
        char candidate[LOON_FILE_NAME_SIZE], path[MAX_PATH];
        snprintf(candidate, sizeof candidate, "QivUse%02d.dat", n);
        if (LoonUserPath_Take(path, candidate) && !BaseFile_Exist(path)) {
            strcpy(name, candidate);
            return 1;
        }
    }
    return 0;
}

int LoonTemp_SS() {
    int flag = 0;
    DogsDevMachineOne_Test(&flag);
    return flag;
}

// ---------------------------------------------------------------------------
// Transactions

int LoonTrans_Begin(const char* path) { return BaseFileTrans_Begin(path); }

int LoonTrans_End(const char* path, int ok) {
    if (!ok) {
        BaseFileTrans_Abort(path);
        return 0;
    }
    return BaseFileTrans_Commit(path);
}
