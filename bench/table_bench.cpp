// Table engine costs: appending 20,000 records, reading them back at random
// positions through the engine beside raw positioned reads of the same
// bytes, one crash-safe transaction of 1,000 record writes, and a deletion
// that moves every record of the table.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "core/file/base_file.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
#include "core/link.h"
#include "platform/win_file.h"

namespace {

constexpr DWORD kRecords = 20000;
constexpr DWORD kRecordLength = 61;  // the two 30-character fields of most tables
constexpr int kReads = 1000;
constexpr int kTransWrites = 1000;

// A program folder in a short temporary path for the whole run.
struct BenchDir {
    std::string host;
    BenchDir()
    {
        char path[] = "/tmp/qbXXXXXX";
        if (mkdtemp(path) == nullptr) {
            abort();
        }
        host = path;
        std::filesystem::create_directory(host + "/Temp");
        std::string program = host;
        for (char& c : program) {
            if (c == '/') {
                c = '\\';
            }
        }
        snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program.c_str());
    }
    ~BenchDir() { std::filesystem::remove_all(host); }
};

BenchDir& Dir()
{
    static BenchDir dir;
    return dir;
}

std::string TablePath(const char* name)
{
    Dir();
    char path[80] = {0};
    LinkCurr_Dir(path, "\\Temp\\", name);
    return path;
}

// An empty table of the fields "BT C 30" and "NR C 30", made as every
// creator makes one.
void EmptyTable_Make(const std::string& path)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    int fields = 0;
    DWORD length = 1;
    if (!BaseFile_Create(path.c_str()) || !BaseFileOpen_READ_WRITE(path.c_str(), &file) ||
        !DataHeader_Empty(file, 0) || !Data_Field(file, "BT       C  30", &fields, &length) ||
        !Data_Field(file, "NR       C  30", &fields, &length) || !DataHeader_Para(file, 0, 0, fields, length)) {
        abort();
    }
    BaseFile_Close(file);
}

// Appends kRecords records, each a blank record filled with its text.
void Records_Append(const std::string& path)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path.c_str(), &file)) {
        abort();
    }
    char record[kRecordLength + 1];
    for (DWORD i = 0; i < kRecords; i++) {
        DWORD number = 0;
        snprintf(record, sizeof record, " record %-53lu", (unsigned long)i);
        if (!DataAppendOne_Blank(file, 0, &number) ||
            !BaseFile_Write(file, 97 + (number - 1) * kRecordLength, record, kRecordLength)) {
            abort();
        }
    }
    BaseFile_Close(file);
}

const std::string& FilledTable()
{
    static std::string path;
    if (path.empty()) {
        path = TablePath("Bench.dat");
        EmptyTable_Make(path);
        Records_Append(path);
    }
    return path;
}

std::vector<DWORD> RandomRecords()
{
    std::mt19937 random(20000);
    std::uniform_int_distribution<DWORD> pick(0, kRecords - 1);
    std::vector<DWORD> records(kReads);
    for (auto& r : records) {
        r = pick(random);
    }
    return records;
}

void BM_TableAppend20000(benchmark::State& state)
{
    std::string path = TablePath("Append.dat");
    for (auto _ : state) {
        state.PauseTiming();
        EmptyTable_Make(path);
        state.ResumeTiming();
        Records_Append(path);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_TableAppend20000)->Unit(benchmark::kMillisecond);

// As every reader does: the structure, then one positioned read of the
// record.
void BM_TableRandomRead_Engine(benchmark::State& state)
{
    const std::string& path = FilledTable();
    std::vector<DWORD> records = RandomRecords();
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path.c_str(), &file)) {
        abort();
    }
    char record[kRecordLength + 1];
    const double begun = BenchCpu_Seconds();
    for (auto _ : state) {
        for (DWORD r : records) {
            DWORD count = 0, length = 0, start = 0;
            if (!Data_Stru(file, 0, &count, &length, &start) ||
                !BaseFileBYTE_Read(file, start + r * length, record, length)) {
                abort();
            }
            benchmark::DoNotOptimize(record);
        }
    }
    const double seconds = BenchCpu_Seconds() - begun;
    BaseFile_Close(file);
    // The floor: the same records by pread on the host file.
    char host[1024];
    int fd = PlatHostPath_Take(path.c_str(), host, sizeof host) ? open(host, O_RDONLY) : -1;
    if (fd < 0) {
        abort();
    }
    BenchFloor_Set(state, seconds, [&] {
        for (DWORD r : records) {
            if (pread(fd, record, kRecordLength, 97 + (off_t)r * kRecordLength) != (ssize_t)kRecordLength) {
                abort();
            }
            benchmark::DoNotOptimize(record);
        }
    });
    close(fd);
    state.SetItemsProcessed(state.iterations() * kReads);
}
BENCHMARK(BM_TableRandomRead_Engine)->Unit(benchmark::kMicrosecond);

// The same bytes through the file layer alone, the structure known.
void BM_TableRandomRead_FileLayer(benchmark::State& state)
{
    const std::string& path = FilledTable();
    std::vector<DWORD> records = RandomRecords();
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path.c_str(), &file)) {
        abort();
    }
    char record[kRecordLength + 1];
    for (auto _ : state) {
        for (DWORD r : records) {
            if (!BaseFileBYTE_Read(file, 97 + r * kRecordLength, record, kRecordLength)) {
                abort();
            }
            benchmark::DoNotOptimize(record);
        }
    }
    BaseFile_Close(file);
    state.SetItemsProcessed(state.iterations() * kReads);
}
BENCHMARK(BM_TableRandomRead_FileLayer)->Unit(benchmark::kMicrosecond);

// Raw positioned reads of the same bytes on the host file.
void BM_TableRandomRead_Raw(benchmark::State& state)
{
    const std::string& path = FilledTable();
    std::vector<DWORD> records = RandomRecords();
    char host[1024];
    if (!PlatHostPath_Take(path.c_str(), host, sizeof host)) {
        abort();
    }
    int fd = open(host, O_RDONLY);
    if (fd < 0) {
        abort();
    }
    char record[kRecordLength + 1];
    for (auto _ : state) {
        for (DWORD r : records) {
            if (pread(fd, record, kRecordLength, 97 + (off_t)r * kRecordLength) != (ssize_t)kRecordLength) {
                abort();
            }
            benchmark::DoNotOptimize(record);
        }
    }
    close(fd);
    state.SetItemsProcessed(state.iterations() * kReads);
}
BENCHMARK(BM_TableRandomRead_Raw)->Unit(benchmark::kMicrosecond);

// One transaction of 1,000 record writes at random places of the filled
// table: held in memory, journaled, synced, written, synced.
void BM_TableTransaction1000Writes(benchmark::State& state)
{
    const std::string& path = FilledTable();
    std::vector<DWORD> records = RandomRecords();
    char record[kRecordLength + 1];
    memset(record, 'x', kRecordLength);
    record[0] = ' ';
    record[kRecordLength] = 0;
    for (auto _ : state) {
        HANDLE file = INVALID_HANDLE_VALUE;
        if (!BaseFileTrans_Begin(path.c_str()) || !BaseFileOpen_READ_WRITE(path.c_str(), &file)) {
            abort();
        }
        for (int k = 0; k < kTransWrites; k++) {
            if (!BaseFileWrite_BYTE(file, 97 + records[k] * kRecordLength, record, kRecordLength)) {
                abort();
            }
        }
        BaseFile_Close(file);
        if (!BaseFileTrans_Commit(path.c_str())) {
            abort();
        }
    }
    state.SetItemsProcessed(state.iterations() * kTransWrites);
}
BENCHMARK(BM_TableTransaction1000Writes)->Unit(benchmark::kMillisecond);

// Deleting the first of the 20,000 records: every later record moves down,
// all inside one transaction.
void BM_TableDeleteFirstOf20000(benchmark::State& state)
{
    const std::string& filled = FilledTable();
    std::string path = TablePath("Delete.dat");
    for (auto _ : state) {
        state.PauseTiming();
        if (!BaseFile_Copy(filled.c_str(), path.c_str())) {
            abort();
        }
        state.ResumeTiming();
        if (!Data_Delete(path.c_str(), 0, 1)) {
            abort();
        }
    }
}
BENCHMARK(BM_TableDeleteFirstOf20000)->Unit(benchmark::kMillisecond);

// The same 1,000 writes without a transaction, for comparison.
void BM_TableDirect1000Writes(benchmark::State& state)
{
    const std::string& path = FilledTable();
    std::vector<DWORD> records = RandomRecords();
    char record[kRecordLength + 1];
    memset(record, 'y', kRecordLength);
    record[0] = ' ';
    record[kRecordLength] = 0;
    for (auto _ : state) {
        HANDLE file = INVALID_HANDLE_VALUE;
        if (!BaseFileOpen_READ_WRITE(path.c_str(), &file)) {
            abort();
        }
        for (int k = 0; k < kTransWrites; k++) {
            if (!BaseFileWrite_BYTE(file, 97 + records[k] * kRecordLength, record, kRecordLength)) {
                abort();
            }
        }
        BaseFile_Close(file);
    }
    state.SetItemsProcessed(state.iterations() * kTransWrites);
}
BENCHMARK(BM_TableDirect1000Writes)->Unit(benchmark::kMillisecond);

}  // namespace
