// Helpers of the table-engine tests: tables made through the engine in the
// order every creator follows, and the expected bytes of a layout written
// out independently of the engine, so that a test pins the format itself.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/text.h"
#include "tests/core/fixture.h"
#include "tests/core/fault_sweep.h"

// Little-endian bytes of a number.
inline std::string DataTestLe(uint32_t value, int size)
{
    std::string bytes;
    for (int i = 0; i < size; i++) {
        bytes += (char)(value >> (8 * i));
    }
    return bytes;
}

// Today's three date bytes of a header (year mod 100, month, day).
inline std::string DataTestToday()
{
    char date[11] = {0};
    BaseGetCurr_Date(date);
    return std::string{(char)(atoi(date) % 100), (char)atoi(date + 5), (char)atoi(date + 8)};
}

struct DataTestField {
    const char* name;
    char type;
    uint32_t length;
};

// The expected header, descriptors and terminator of a table.
inline std::string DataTestHead(uint8_t version, uint32_t count, const std::vector<DataTestField>& fields,
                                uint32_t embeddedStart = 0)
{
    uint32_t recordLength = 1;
    for (const auto& f : fields) {
        recordLength += f.length;
    }
    std::string head(1, (char)version);
    head += DataTestToday() + DataTestLe(count, 3) + std::string(1, '\0');
    head += DataTestLe(32 * fields.size() + 33, 2) + DataTestLe(recordLength, 2);
    head += DataTestLe(embeddedStart, 3) + std::string(17, '\0');
    uint32_t offset = 1;
    for (const auto& f : fields) {
        std::string d(f.name);
        d.resize(11, '\0');
        d += f.type;
        d += DataTestLe(offset, 2) + std::string(2, '\0') + DataTestLe(f.length, 2) + std::string(14, '\0');
        head += d;
        offset += f.length;
    }
    return head + "\x0D";
}

// Creates a table file of its own through the engine and fills it with the
// given record contents (without their flag byte), as every creator does.
inline bool DataTestTable_Make(const std::string& path, const std::vector<const char*>& declarations,
                               const std::vector<std::string>& records)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path.c_str()) || !BaseFileOpen_READ_WRITE(path.c_str(), &file)) {
        return false;
    }
    int fields = 0;
    DWORD length = 1;
    bool ok = DataHeader_Empty(file, 0);
    for (const char* declaration : declarations) {
        ok = ok && Data_Field(file, declaration, &fields, &length);
    }
    ok = ok && DataHeader_Para(file, 0, 0, fields, length);
    BaseFile_Close(file);
    ok = ok && DataTempHard_Use(path.c_str());
    if (!ok || records.empty()) {
        return ok;
    }
    DWORD count = 0, start = 0;
    ok = BaseFileOpen_READ_WRITE(path.c_str(), &file) && Data_Stru(file, 0, &count, &length, &start);
    for (size_t i = 0; ok && i < records.size(); i++) {
        std::vector<char> text(length + 1);
        snprintf(text.data(), text.size(), " %s", records[i].c_str());
        TextBlankTo_Len(text.data(), (int)length);
        ok = BaseFile_Write(file, start + (DWORD)i * length, text.data(), length);
    }
    ok = ok && DataFillRec_Num(file, 0, (DWORD)records.size()) && Data_End(file, (DWORD)records.size(), length, start);
    BaseFile_Close(file);
    return ok;
}

// The record contents (flag byte first) of a table file of its own.
inline std::vector<std::string> DataTestRecords_Take(const std::string& path, uint32_t base = 0)
{
    std::vector<std::string> records;
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    if (!BaseFileOpen_READ(path.c_str(), &file)) {
        return records;
    }
    if (Data_Stru(file, base, &count, &length, &start)) {
        std::vector<char> buffer(length + 1);
        for (DWORD i = 0; i < count; i++) {
            if (!BaseFileBYTE_Read(file, start + i * length, buffer.data(), length)) {
                break;
            }
            records.emplace_back(buffer.data(), length);
        }
    }
    BaseFile_Close(file);
    return records;
}

// A record as the engine stores it: the flag and the content padded.
inline std::string DataTestRecord(const std::string& content, size_t length, char flag = ' ')
{
    std::string record = std::string(1, flag) + content;
    record.resize(length, ' ');
    return record;
}

// The two fields every small test table has: record length 61.
inline const std::vector<const char*>& DataTestTwoFields()
{
    static const std::vector<const char*> declarations = {"BT       C  30", "NR       C  30"};
    return declarations;
}

// Runs op (which changes the file at path) once for every point it makes:
// failing the n-th point in this process, and ending a child process right
// after the n-th point, cleanly and by a power cut of each seed, and once
// for each page load of its transactions, that load failing. Before each
// run the file holds oldBytes; after it, the file as its next opening
// finds it must be either oldBytes or the bytes of an undisturbed run, a
// failed run must leave it old, a cut once op returned new.
inline void DataTestCrash_Check(const std::string& path, const std::string& oldBytes, int (*op)(const char* path))
{
    ASSERT_TRUE(TestHostFile_Write(path, oldBytes));
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_TRUE(op(path.c_str()));
    int writes = BaseFileFault_TestCount();
    std::string newBytes = TestHostFile_Read(path);
    ASSERT_NE(newBytes, oldBytes);
    ASSERT_GT(writes, 2);
    const std::set<int> loads = FaultLoads_Tried();

    auto found = [&](const char* how, int n) {
        HANDLE file = INVALID_HANDLE_VALUE;
        // Opening plays back a journal left by the interruption.
        ASSERT_TRUE(BaseFileOpen_READ(path.c_str(), &file)) << how << " " << n;
        DWORD count = 0, length = 0, start = 0;
        EXPECT_TRUE(Data_Stru(file, 0, &count, &length, &start)) << how << " " << n;
        BaseFile_Close(file);
        std::string bytes = TestHostFile_Read(path);
        EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << how << " at write " << n;
        if (n > writes) {
            EXPECT_EQ(bytes, newBytes) << how << " once op returned";
        }
        EXPECT_FALSE(TestHostFile_Exists(path + ".journal")) << how << " " << n;
    };
    for (int n = 1; n <= writes; n++) {
        ASSERT_TRUE(TestHostFile_Write(path, oldBytes));
        BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
        int ok = op(path.c_str());
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        found("fail", n);
        if (!ok) {
            EXPECT_EQ(TestHostFile_Read(path), oldBytes) << "failed run at write " << n;
        }

    }
    for (auto [n, seed] : FaultStop_Ways(writes)) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_TRUE(TestHostFile_Write(path, oldBytes));
        FaultStop_Run(n, seed, [&] { op(path.c_str()); });
        found("stop", n);
    }
    for (int n : loads) {
        ASSERT_TRUE(TestHostFile_Write(path, oldBytes));
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        BaseFileFault_TestRead(BASE_READ_PAGE, n);
        EXPECT_EQ(op(path.c_str()), 0) << "page load " << n;
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        EXPECT_EQ(TestHostFile_Read(path), oldBytes) << "page load " << n;
    }
}
