// Shared pieces of the personal-record tests.
#include "tests/records/rec_fixture.h"

#include <cstring>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/file/file_util.h"
#include "core/ui/hooks_ui.h"
#include "core/text.h"
#include "library/hooks_lib.h"
#include "platform/headless/script.h"
#include "records/gate_window.h"
#include "records/hooks_rec.h"
#include "records/loon_user.h"
#include "records/loon_vers.h"
#include "resources/resources.h"

// Gives the record tests a known starting state and helpers that make, read and search personal
// files. SetUp clears the learner's file name, the gate's variables and the hooks, which are
// globals and would otherwise carry over from one test to the next. The readers find a table
// through its header and decode the bytes straight from the host file, so a test sees what was
// really stored. A further maker builds a file in an older layout, coding the name, password and
// Diet records into the image itself.
void RecordsTest::SetUp() {
    ProgramDirTest::SetUp();
    PlatScript_Reset();
    Resources_Install();
    gLoonUserFile[0] = 0;
    gGateOpen = 0;
    gGateWnd = nullptr;
    gGateEdit = -1;
    gGateModify = 0;
    HookHostSprite_Set(nullptr);
    HookHostHand_Set(nullptr);
    HookBodyJKname_Set(nullptr);
    HookPopShare_Set(nullptr);
    HookLoonConfigRead_Set(nullptr);
    HookPlayVoice_Set(nullptr);
}

// Clears the file name and two hooks before the base class ends the program folder; the gate's
// variables and the other hooks wait for the next SetUp.
void RecordsTest::TearDown() {
    gLoonUserFile[0] = 0;
    HookBodyJKname_Set(nullptr);
    HookLoonConfigRead_Set(nullptr);
    ProgramDirTest::TearDown();
}

std::string RecTestUser_Make(const char* name, const char* user, const char* password) {
    // The login data goes into a file that must already exist, hence the order. Either failure
    // gives an empty path, which callers can test for.
    if (!LoonUser_Create(name) || !LoonGateInfo_Save(name, user, password)) return std::string();
    return TestProgram_Path("User", name);
}

static bool RecTest_Place(const std::string& path, const char* table, DWORD* count, DWORD* length, DWORD* start) {
    DWORD headerAt = 0, dataAt = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    // LoonStruData_Take tells where the table's header lies; the count, record length and start
    // are then read from the header itself, so dataAt goes unused.
    if (!LoonStruData_Take(table, &headerAt, &dataAt) || !BaseFileOpen_READ(path.c_str(), &file)) return false;
    bool ok = Data_Stru(file, headerAt, count, length, start);
    // Closed before the result is returned, so a header that cannot be read leaves no open handle.
    BaseFile_Close(file);
    return ok;
}

std::string RecTestRecord_Read(const std::string& path, const char* table, uint32_t n, bool three) {
    DWORD count = 0, length = 0, start = 0;
    // Records count from 1. An unreadable table, 0 or a number past the count gives an empty
    // string.
    if (!RecTest_Place(path, table, &count, &length, &start) || n < 1 || n > count) return std::string();
    // With records of 100 bytes, record 3 starts 200 bytes after the table's start.
    std::string bytes = TestHostFile_ReadAt(path, start + (size_t)(n - 1) * length, length);
    std::vector<char> text(bytes.begin(), bytes.end());
    text.push_back(0);
    // The caller has to pick the decoding the table was coded with; Diet, for one, is coded with
    // FieldTableThree_Code in this file.
    if (three)
        FieldTableThree_Decode(text.data());
    else
        FieldTableTwo_Decode(text.data());
    // The length is given so that the blank first column and any zero byte are kept, and column
    // offsets hold in the result.
    return std::string(text.data(), length);
}

uint32_t RecTestCount_Read(const std::string& path, const char* table) {
    DWORD count = 0, length = 0, start = 0;
    // The largest value stands for failure, so an empty table, which counts 0, is not mistaken for
    // an unreadable one.
    return RecTest_Place(path, table, &count, &length, &start) ? count : 0xFFFFFFFFu;
}

// ---- older files ----

static const LoonFieldSpec kOldConfig[] = {{"BT", 30}, {"NR", 30}};
static const LoonFieldSpec kOldRush[] = {{"ZP", 3},   {"XM", 3},   {"JK", 12},  {"BT", 30},  {"JS", 4},
                                         {"NXJX", 4}, {"NXZW", 2}, {"NXZX", 4}, {"NXZD", 4}, {"NXYS", 5},
                                         {"NXJD", 75}, {"NXFS", 1}, {"RQ", 10},  {"NXJQ", 4}, {"NXJH", 4},
                                         {"XCJG", 4}, {"HC", 3},   {"BY", 127}};
static const LoonFieldSpec kOldRope[] = {{"ZP", 3}, {"XM", 3}, {"JX", 4}, {"NXRQ", 10}, {"NXZD", 2}, {"BY", 17}};
static const LoonFieldSpec kOldBead[] = {{"RQ", 10}, {"XS", 4},   {"DC", 30},  {"YB", 30}, {"CY", 40},
                                         {"DG", 10}, {"NXZD", 4}, {"NXZC", 3}, {"ZP", 3},  {"XM", 3},
                                         {"JX", 4},  {"CX", 2},   {"HXC", 1},  {"SC", 1},  {"BY", 4}};
// The widths add up to 99; with the blank column in front a record takes 100 bytes, the step used
// when the records are placed below.
static const LoonFieldSpec kOldDiet[] = {{"RQ", 10},  {"YS", 5},   {"JK", 12}, {"JQ", 4},  {"JZ", 4},
                                         {"DD", 1},   {"NXJL", 4}, {"NXXJ", 3}, {"NXCL", 5}, {"NXXC", 3},
                                         {"JS", 4},   {"CC", 5},   {"SC", 7},  {"CL", 5},  {"BY", 27}};
// NXXJ and NXXC are each one column wider and BY two narrower, so the record stays at 100 bytes.
// RD takes the place of JS.
static const LoonFieldSpec kNewDiet[] = {{"RQ", 10},  {"YS", 5},   {"JK", 12},  {"JQ", 4},  {"JZ", 4},
                                         {"DD", 1},   {"NXJL", 4}, {"NXXJ", 4}, {"NXCL", 5}, {"NXXC", 4},
                                         {"RD", 4},   {"CC", 5},   {"SC", 7},   {"CL", 5},  {"BY", 25}};
static const LoonFieldSpec kOldHono[] = {{"RQ", 10}, {"FL", 4}, {"MP", 1}, {"SJ", 50}, {"BY", 34}};
static const LoonFieldSpec kOldRare[] = {{"ZP", 3}, {"XM", 3}, {"JX", 4}, {"CX", 2},
                                         {"HXC", 1}, {"SC", 1}, {"BY", 5}};
// These widths add up to 999, which with the leading column makes a record of 1000.
static const LoonFieldSpec kOldYard[] = {{"ZP", 3},    {"XM", 3},     {"JK", 12},   {"JX", 4},
                                         {"CS", 3},    {"HXC", 100},  {"SC", 100},  {"NXND", 200},
                                         {"NXXC", 100}, {"NXQH", 1},  {"RQ", 10},   {"NXZD", 200},
                                         {"NXZC", 200}, {"BY", 63}};

// Works only on a real array; a pointer would give a wrong count.
#define REC_COUNT(a) ((int)(sizeof(a) / sizeof((a)[0])))

std::string RecTestOldCode(const char* password) {
    char field[21];
    snprintf(field, sizeof field, "%s", password);
    // The password is padded to 20 columns before coding, just as in the file, and only then cut
    // back: "Secret12" gives the first 8 coded bytes. It must not be longer than 20.
    TextBlankTo_Len(field, 20);
    FieldSubtract_Code(field);
    return std::string(field, strlen(password));
}

std::string RecTestOldUser_Make(const char* name, const char* version, const char* user, const char* password,
                                const std::vector<std::string>& dietRecords) {
    std::string path = TestProgram_Path("User", name);
    // Only v2.0e gets the wider Diet layout. The count of kOldDiet serves both because each has 15
    // fields, and it has to be split if they ever differ.
    bool widened = strcmp(version, "v2.0e") == 0;
    // The chain stops at the first failure. The file must exist and be padded to its full size
    // before the headers go in, since later steps replace bytes at fixed offsets.
    bool ok = BaseFile_Create(path.c_str()) && FileRandom_Pad(path.c_str(), 4718600) &&
              LoonTableHead_Write(path.c_str(), "Config", kOldConfig, REC_COUNT(kOldConfig)) &&
              LoonTableHead_Write(path.c_str(), "Rush", kOldRush, REC_COUNT(kOldRush)) &&
              LoonTableHead_Write(path.c_str(), "Rope", kOldRope, REC_COUNT(kOldRope)) &&
              LoonTableHead_Write(path.c_str(), "Bead", kOldBead, REC_COUNT(kOldBead)) &&
              LoonTableHead_Write(path.c_str(), "Diet", widened ? kNewDiet : kOldDiet, REC_COUNT(kOldDiet)) &&
              LoonTableHead_Write(path.c_str(), "Hono", kOldHono, REC_COUNT(kOldHono)) &&
              LoonTableHead_Write(path.c_str(), "Rare", kOldRare, REC_COUNT(kOldRare)) &&
              LoonTableHead_Write(path.c_str(), "Yard", kOldYard, REC_COUNT(kOldYard));
    if (!ok) return std::string();
    std::string bytes = TestHostFile_Read(path);
    std::string banner = std::string("x QivUse Beijing Tarvolenix Co.,Ltd.  xx ") + version + " ";
    bytes.replace(0, banner.size(), banner);
    // Control bytes take the place of the x at offset 0 and the two at 38 and 39; the version text
    // starts at 41, so the banner's spacing matters.
    bytes[0] = 0x01;
    bytes[38] = 0x07;
    bytes[39] = 0x1A;
    char field[21];
    snprintf(field, sizeof field, "%s", user);
    TextBlankTo_Len(field, 20);
    FieldSubtract_Code(field);
    // The name takes 20 bytes at 1024 and the password the next 20 at 1044. The given length
    // copies all the coded bytes whatever their values.
    bytes.replace(1024, 20, field, 20);
    snprintf(field, sizeof field, "%s", password);
    TextBlankTo_Len(field, 20);
    FieldSubtract_Code(field);
    bytes.replace(1044, 20, field, 20);
    for (size_t i = 0; i < dietRecords.size(); i++) {
        char record[101];
        // The leading blank is column 0, which leaves 99 for the text; anything longer is cut.
        snprintf(record, sizeof record, " %s", dietRecords[i].c_str());
        TextBlankTo_Len(record, 100);
        FieldTableThree_Code(record);
        // Diet's records start at 3494000, so the third one lands at 3494200.
        bytes.replace(3494000 + i * 100, 100, record, 100);
    }
    // The record count of Diet, 24 bits at 6000 + 4.
    uint32_t n = (uint32_t)dietRecords.size();
    // Low byte first: 300 records, 0x12C, are stored as 2C 01 00.
    for (int b = 0; b < 3; b++) bytes[6000 + 4 + b] = (char)((n >> (8 * b)) & 0xFF);
    return TestHostFile_Write(path, bytes) ? path : std::string();
}

bool RecTest_Holds(const std::string& haystack, const std::string& needle) {
    // An empty needle is refused because find would report it in any text and the check would pass
    // for nothing.
    return !needle.empty() && haystack.find(needle) != std::string::npos;
}
