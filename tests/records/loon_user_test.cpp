// The personal file: a new container byte by byte, the table positions, the
// name field, creation that never leaves half a file, the completion of the
// settings after a login.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "records/hooks_rec.h"
#include "records/loon_code.h"
#include "records/loon_code_test.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "tests/core/file/data_test_util.h"
#include "tests/records/fuse_fixture.h"
#include "tests/records/rec_fixture.h"
#include "tests/core/fault_sweep.h"

class LoonUserTest : public RecordsTest {};

struct TableFacts {
    const char* name;
    uint32_t headerAt;
    uint32_t dataAt;
    std::vector<DataTestField> fields;
};

// The layout written out independently of the code: positions and fields.
static const std::vector<TableFacts>& Tables() {
    static const std::vector<TableFacts> tables = {
        {"Config", 2000, 150000, {{"BT", 'C', 30}, {"NR", 'C', 30}}},
        {"Rush", 3000, 291000, {{"ZP", 'C', 3},   {"XM", 'C', 3},   {"JK", 'C', 12},  {"BT", 'C', 30},
                                {"JS", 'C', 4},   {"NXJX", 'C', 4}, {"NXZW", 'C', 2}, {"NXZX", 'C', 4},
                                {"NXZD", 'C', 4}, {"NXYS", 'C', 5}, {"NXJD", 'C', 75}, {"NXFS", 'C', 1},
                                {"RQ", 'C', 10},  {"NXJQ", 'C', 4}, {"NXJH", 'C', 4}, {"XCJG", 'C', 4},
                                {"HC", 'C', 3},   {"ZS", 'C', 3},   {"BY", 'C', 124}}},
        {"Rope", 4000, 892000,
         {{"ZP", 'C', 3}, {"XM", 'C', 3}, {"JX", 'C', 4}, {"NXRQ", 'C', 10}, {"NXZD", 'C', 2}, {"BY", 'C', 17}}},
        {"Bead", 5000, 1693000, {{"RQ", 'C', 10}, {"XS", 'C', 4},   {"DC", 'C', 30},  {"YB", 'C', 30},
                                 {"CY", 'C', 40}, {"DG", 'C', 10},  {"NXZD", 'C', 4}, {"NXZC", 'C', 3},
                                 {"ZP", 'C', 3},  {"XM", 'C', 3},   {"JX", 'C', 4},   {"CX", 'C', 2},
                                 {"HXC", 'C', 1}, {"SC", 'C', 1},   {"BY", 'C', 4}}},
        {"Diet", 6000, 3494000, {{"RQ", 'C', 10},  {"YS", 'C', 5},   {"JK", 'C', 12},  {"JQ", 'C', 4},
                                 {"JZ", 'C', 4},   {"DD", 'C', 1},   {"NXJL", 'C', 4}, {"NXXJ", 'C', 4},
                                 {"NXCL", 'C', 5}, {"NXXC", 'C', 4}, {"RD", 'C', 4},   {"CC", 'C', 5},
                                 {"SC", 'C', 7},   {"CL", 'C', 5},   {"BY", 'C', 25}}},
        {"Hono", 7000, 3995000, {{"RQ", 'C', 10}, {"FL", 'C', 4}, {"MP", 'C', 1}, {"SJ", 'C', 50}, {"BY", 'C', 34}}},
        {"Rare", 8000, 4196000, {{"ZP", 'C', 3}, {"XM", 'C', 3}, {"JX", 'C', 4}, {"CX", 'C', 2},
                                 {"HXC", 'C', 1}, {"SC", 'C', 1}, {"BY", 'C', 5}}},
        {"Yard", 9000, 4597000, {{"ZP", 'C', 3},    {"XM", 'C', 3},    {"JK", 'C', 12},   {"JX", 'C', 4},
                                 {"CS", 'C', 3},    {"HXC", 'C', 100}, {"SC", 'C', 100},  {"NXND", 'C', 200},
                                 {"NXXC", 'C', 100}, {"NXNB", 'C', 1}, {"RQ", 'C', 10},   {"NXZD", 'C', 200},
                                 {"NXZC", 'C', 200}, {"YM", 'C', 1},   {"BS", 'C', 1},    {"BY", 'C', 61}}},
        {"Dawn", 10000, 4698000,
         {{"BJ", 'C', 20}, {"XC", 'C', 7}, {"BY", 'C', 3}, {"DC", 'C', 30}, {"CY", 'C', 40}}},
    };
    return tables;
}

TEST_F(LoonUserTest, NewFileMatchesTheLayoutByteForByte) {
    ASSERT_TRUE(LoonUser_Create("QivUse00.dat"));
    std::string bytes = TestHostFile_Read(TestProgram_Path("User", "QivUse00.dat"));
    ASSERT_EQ(bytes.size(), 7731000u);
    EXPECT_EQ(bytes[0], '\x01');
    EXPECT_EQ(bytes.substr(1, 37), " QivUse Beijing Tarvolenix Co.,Ltd.  ");
    EXPECT_EQ(bytes[38], '\x07');
    EXPECT_EQ(bytes[39], '\x1A');
    EXPECT_EQ(bytes.substr(40, 7), " v2.1  ");
    EXPECT_EQ(bytes.back(), '\x1A');
    static const uint32_t lengths[] = {61, 300, 40, 150, 100, 100, 20, 1000, 101};
    for (size_t t = 0; t < Tables().size(); t++) {
        const TableFacts& table = Tables()[t];
        std::string head = DataTestHead(0x03, 0, table.fields, table.dataAt);
        EXPECT_EQ(bytes.substr(table.headerAt, head.size()), head) << table.name;
        uint32_t length = (uint8_t)bytes[table.headerAt + 10] | (uint8_t)bytes[table.headerAt + 11] << 8;
        EXPECT_EQ(length, lengths[t]) << table.name;
    }
    // The filler between the fields is never 0 (no verifier or table there).
    for (size_t at : {500u, 1500u, 12000u, 149999u, 7730998u}) EXPECT_NE(bytes[at], 0) << at;
}

TEST_F(LoonUserTest, TablePositionsByNameAnyCase) {
    for (const TableFacts& table : Tables()) {
        std::string upper = table.name;
        for (char& c : upper) c = (char)toupper((unsigned char)c);
        DWORD headerAt = 1, dataAt = 1;
        ASSERT_TRUE(LoonStruData_Take(upper.c_str(), &headerAt, &dataAt)) << upper;
        EXPECT_EQ(headerAt, table.headerAt);
        EXPECT_EQ(dataAt, table.dataAt);
    }
    for (const char* bad : {"", "Confi", "Dawns", "GateUser"}) {
        DWORD headerAt = 7, dataAt = 8;
        EXPECT_FALSE(LoonStruData_Take(bad, &headerAt, &dataAt)) << bad;
        EXPECT_EQ(headerAt, 7u);
        EXPECT_EQ(dataAt, 8u);
    }
}

TEST_F(LoonUserTest, FileNamesOfTheExpectedFormOnly) {
    struct Case {
        const char* name;
        int valid;
    } cases[] = {{"QivUse07.dat", 1}, {"qivuse99.DAT", 1}, {"QivUse7.dat", 0},     {"QivUse077.dat", 0},
                 {"QivUseAB.dat", 0}, {"VubUse07.dat", 0}, {"..\\Use07.dat", 0},  {"QivUse07.da", 0},
                 {"QivUse0/.dat", 0}, {"", 0},             {"QivUse07.dat\\", 0}};
    for (const Case& c : cases) EXPECT_EQ(LoonUserFile_Valid(c.name), c.valid) << c.name;
    char path[MAX_PATH];
    EXPECT_FALSE(LoonUserPath_Take(path, "\\tmp\\QivUse07.dat"));
    EXPECT_STREQ(path, "");
}

TEST_F(LoonUserTest, NameIsTrimmedCutAndReadBack) {
    ASSERT_FALSE(RecTestUser_Make("QivUse01.dat", "Li", "abc").empty());
    const struct {
        const char* given;
        const char* stored;
    } cases[] = {
        {"   Lin Xiaoming", "Lin Xiaoming"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
        // The blanks go first: twenty letters remain.
        {"  abcdefghijklmnopqrstuv", "abcdefghijklmnopqrst"},
        {"王小明", "王小明"},
    };
    char name[21];
    for (const auto& c : cases) {
        ASSERT_TRUE(LoonGateInfo_Save("QivUse01.dat", c.given, "abc")) << c.given;
        ASSERT_TRUE(LoonGateInfo_Read("QivUse01.dat", name));
        EXPECT_STREQ(name, c.stored) << c.given;
    }
    EXPECT_FALSE(LoonGateInfo_Read("QivUse02.dat", name));
    EXPECT_STREQ(name, "");
    EXPECT_FALSE(LoonGateInfo_Save("QivUse02.dat", "x", "abc"));
}

TEST_F(LoonUserTest, CreationRefusesAnExistingFileAndBadNames) {
    ASSERT_TRUE(LoonUser_Create("QivUse03.dat"));
    std::string before = TestHostFile_Read(TestProgram_Path("User", "QivUse03.dat"));
    EXPECT_FALSE(LoonUser_Create("QivUse03.dat"));
    EXPECT_FALSE(LoonUser_Create("qivuse03.dat"));
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("User", "QivUse03.dat")), before);
    EXPECT_FALSE(LoonUser_Create("Other.dat"));
    EXPECT_FALSE(LoonUser_Create("\\tmp\\QivUse04.dat"));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("User", "Other.dat")));
}

TEST_F(LoonUserTest, NewFileNameIsTheFirstFreeNumber) {
    char name[LOON_FILE_NAME_SIZE];
    ASSERT_TRUE(LoonUserNewFile_Name(name));
    EXPECT_STREQ(name, "QivUse00.dat");
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("User", "QivUse00.dat"), "x"));
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("User", "QivUse02.dat"), "x"));
    ASSERT_TRUE(LoonUserNewFile_Name(name));
    EXPECT_STREQ(name, "QivUse01.dat");
}

// The size of the file at a program path, without reading it.
static uintmax_t HostFile_Size(const std::string& path) {
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(TestHost_Path(path), error);
    return error ? 0 : size;
}

// Drops the points the fault layer named for the parent's own writes, so
// that the list every child of a sweep copies and frees stays short.
static void Points_Drop() { BaseFileFault_TestSet(BASE_FAULT_NONE, 0); }

// The physical writes of one creation: the filler blocks, the banner, and
// the table transaction's journal, writes, syncs and rename.
static int CreationWrites() {
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    if (!LoonUser_Create("QivUse05.dat")) return -1;
    int writes = BaseFileFault_TestCount();
    BaseFile_Delete(TestProgram_Path("User", "QivUse05.dat").c_str());
    return writes;
}

TEST_F(LoonUserTest, AFailedWriteLeavesNoFileAndRegisterCanTryAgain) {
    int writes = CreationWrites();
    // The filler alone is 120 writes: 119 pieces and its end mark.
    ASSERT_GT(writes, 120);
    std::string path = TestProgram_Path("User", "QivUse05.dat");
    std::string temp = TestProgram_Path("User", "QivUse05.new");
    // Every point: the filler's, the banner, the tables, the commit, the
    // rename. A failed one leaves no file; only a failed deletion of the
    // finished commit's journal, which is housekeeping, fails no creation.
    int failed = 0;
    for (int n = 1; n <= writes; n++) {
        BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
        int ok = LoonUser_Create("QivUse05.dat");
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        failed += !ok;
        EXPECT_EQ(TestHostFile_Exists(path), ok == 1) << "write " << n;
        EXPECT_FALSE(TestHostFile_Exists(temp)) << "write " << n;
        if (ok) {
            EXPECT_EQ(HostFile_Size(path), 7731000u) << "write " << n;
            BaseFile_Delete(path.c_str());
        }
    }
    EXPECT_GE(failed, writes - 1);
    EXPECT_TRUE(LoonUser_Create("QivUse05.dat"));
}

TEST_F(LoonUserTest, AnInterruptedCreationLeavesNoHalfFile) {
    int writes = CreationWrites();
    ASSERT_GT(writes, 120);
    std::string path = TestProgram_Path("User", "QivUse05.dat");
    for (auto [n, seed] : FaultStop_Ways(writes)) {
        SCOPED_TRACE(testing::Message() << "stop " << n << " seed " << seed);
        FaultStop_Run(n, seed, [] { LoonUser_Create("QivUse05.dat"); });
        // Either no file of the name, or the whole new file; that once the
        // creation returned.
        EXPECT_TRUE(n <= writes || TestHostFile_Exists(path));
        if (TestHostFile_Exists(path)) {
            EXPECT_EQ(HostFile_Size(path), 7731000u);
            EXPECT_EQ(TestHostFile_ReadAt(path, 41, 5), "v2.1 ");
            EXPECT_EQ(RecTestCount_Read(path, "Dawn"), 0u);
            BaseFile_Delete(path.c_str());
        }
        // A temporary file left behind is replaced by the next creation;
        // with nothing left the folder is as it was before the first.
        if (!FuseUserFiles().empty()) {
            EXPECT_TRUE(LoonUser_Create("QivUse05.dat"));
            BaseFile_Delete(path.c_str());
        }
        EXPECT_TRUE(FuseUserFiles().empty());
        Points_Drop();
    }
}

// The physical writes of one registration, the name and password included.
static int RegistrationWrites() {
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    if (!LoonUserNamed_Create("QivUse05.dat", "Li", "Secret12")) return -1;
    int writes = BaseFileFault_TestCount();
    BaseFile_Delete(TestProgram_Path("User", "QivUse05.dat").c_str());
    return writes;
}

TEST_F(LoonUserTest, AnInterruptedRegistrationLeavesNoFileOrTheFileWithItsUser) {
    // About the file's writes: every run's verifier hashed at the least cost.
    LoonCodeCost_TestCheap();
    int writes = RegistrationWrites();
    ASSERT_GT(writes, 120);
    std::string path = TestProgram_Path("User", "QivUse05.dat");
    // Either no file of the name, or the whole file with its user; then
    // "\User\" emptied, so that every run starts from the same folder.
    auto check = [&](int n) {
        if (TestHostFile_Exists(path)) {
            char name[LOON_HEAD_FIELD_LEN + 1];
            int match = 0;
            EXPECT_TRUE(LoonGateInfo_Read("QivUse05.dat", name)) << n;
            EXPECT_STREQ(name, "Li") << n;
            EXPECT_TRUE(LoonGateCode_Test("QivUse05.dat", "Secret12", &match)) << n;
            EXPECT_EQ(match, 1) << n;
            EXPECT_EQ(HostFile_Size(path), 7731000u) << n;
        }
        std::error_code ignored;
        for (const std::string& file : FuseUserFiles())
            std::filesystem::remove(TestHost_Path(TestProgram_Path("User", file.c_str())), ignored);
        Points_Drop();
    };
    // Every point fails: the filler's writes, the banner, the tables, the
    // name and the password's verifier, the commit and the rename. A
    // registration says it succeeded exactly when its file is there (a
    // failed deletion of a finished commit's journal fails none).
    int failed = 0;
    for (int n = 1; n <= writes; n++) {
        BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
        int ok = LoonUserNamed_Create("QivUse05.dat", "Li", "Secret12");
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        EXPECT_EQ(TestHostFile_Exists(path), ok == 1) << "a failed write went unseen at " << n;
        failed += !ok;
        check(n);
    }
    EXPECT_GE(failed, writes - 3);
    for (auto [n, seed] : FaultStop_Ways(writes)) {
        SCOPED_TRACE(testing::Message() << "stop " << n << " seed " << seed);
        FaultStop_Run(n, seed, [] { LoonUserNamed_Create("QivUse05.dat", "Li", "Secret12"); });
        EXPECT_TRUE(n <= writes || TestHostFile_Exists(path)) << "a cut once the registration returned";
        check(n);
    }
    EXPECT_TRUE(LoonUserNamed_Create("QivUse05.dat", "Li", "Secret12"));
}

TEST_F(LoonUserTest, OnlyANameALearnerCouldTypeReadsAsAName) {
    const struct {
        const char* name;
        int valid;
    } cases[] = {{"Li Ming", 1}, {"\xC1\xD6\xBC\xE4", 1}, {"", 0}, {"\x01\x9F" "ab", 0}, {"Li\xC1", 0},
                 {"\xC1\x41", 0}, {"a\x7F", 0}};
    for (const auto& c : cases) EXPECT_EQ(LoonUserName_Valid(c.name), c.valid) << c.name;
}

// ---- after a login ----

static const char* Library() { return "English01.vub"; }
static const char* NoLibrary() { return ""; }

TEST_F(LoonUserTest, StartSureStoresCreationDateAndChosenLibrary) {
    ASSERT_FALSE(RecTestUser_Make("QivUse01.dat", "Li", "abc").empty());
    EXPECT_FALSE(LoonUserStart_Sure());
    snprintf(gLoonUserFile, sizeof gLoonUserFile, "QivUse01.dat");
    HookBodyJKname_Set(Library);
    ASSERT_TRUE(LoonUserStart_Sure());
    char value[31];
    ASSERT_TRUE(LoonConfig_Read("[本文件创建日期]", value));
    EXPECT_STREQ(value, "2026.03.05");
    ASSERT_TRUE(LoonConfig_Read("[当前选中句库]", value));
    EXPECT_STREQ(value, "English01.vub");
    // A stored library stays.
    HookBodyJKname_Set([]() { return "Other.vub"; });
    ASSERT_TRUE(LoonUserStart_Sure());
    ASSERT_TRUE(LoonConfig_Read("[当前选中句库]", value));
    EXPECT_STREQ(value, "English01.vub");
}

TEST_F(LoonUserTest, StartSureLeavesAFileWithADailyLogAndNoLibraryAlone) {
    std::string path = RecTestUser_Make("QivUse01.dat", "Li", "abc");
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(DataFillRecPath_Num(path.c_str(), 6000, 1));
    snprintf(gLoonUserFile, sizeof gLoonUserFile, "QivUse01.dat");
    HookBodyJKname_Set(NoLibrary);
    ASSERT_TRUE(LoonUserStart_Sure());
    EXPECT_EQ(RecTestCount_Read(path, "Config"), 0u);
}

// ---- developer dumps ----

TEST_F(LoonUserTest, DumpsDecodeTheRecordsAndNeverThePassword) {
    std::string path = RecTestUser_Make("QivUse01.dat", "Li", "Secret12");
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(LoonConfig_Rank(path.c_str(), "[a]", "value"));
    ASSERT_TRUE(LoonTempConfigTo_Text("QivUse01.dat"));
    std::string config = TestHostFile_Read(TestProgram_Path("Temp", "zzConfig.txt"));
    EXPECT_TRUE(RecTest_Holds(config, "   1. [a]"));
    EXPECT_TRUE(RecTest_Holds(config, "recnum=1"));
    ASSERT_TRUE(LoonTempGateTo_Text(path.c_str()));
    std::string gate = TestHostFile_Read(TestProgram_Path("Temp", "zzGate.txt"));
    EXPECT_TRUE(RecTest_Holds(gate, "|Li|"));
    EXPECT_FALSE(RecTest_Holds(gate, "Secret12"));
    ASSERT_TRUE(LoonTempBeadTest_Save("QivUse01.dat"));
    EXPECT_EQ(RecTestCount_Read(path, "Bead"), 1u);
    EXPECT_FALSE(LoonTempBeadTest_Save("QivUse01.dat"));
}
