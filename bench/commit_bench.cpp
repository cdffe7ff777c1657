// One crash-safe commit of a record of 61 bytes in a file of 64 KB (begin,
// open for writing, write, close, commit: the journal, its folder sync, the
// data, the last-write time and the data sync, the journal deleted) against
// its floor, the host's own safe replacement of a page: write it to a new
// file, fsync, rename over, fsync the folder. Syncs wait on the disk, so
// the ratio is given in wall time as well as in CPU time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "core/file/base_file.h"
#include "core/link.h"

namespace {

const DWORD kRecordLength = 61;
const DWORD kFileSize = 65536;

double Wall_Seconds() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

// The host's floor of a durable change of one page.
void CommitFloor_Run(const std::string& folder, const char* page) {
    const std::string fresh = folder + "/Floor.new", target = folder + "/Floor.dat";
    int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, page, 4096) != 4096 || fsync(fd) != 0 || close(fd) != 0) abort();
    if (rename(fresh.c_str(), target.c_str()) != 0) abort();
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || fsync(dir) != 0) abort();
    close(dir);
}

void BM_CommitRecord(benchmark::State& state) {
    const std::string host = BenchScratch_Make("/tmp/qcXXXXXX", false);
    std::ofstream(host + "/User/QivUse01.dat", std::ios::binary) << std::string(kFileSize, 'x');
    char path[80];
    LinkCurr_Dir(path, "\\User\\", "QivUse01.dat");
    char record[kRecordLength + 1], page[4096];
    snprintf(record, sizeof record, "%-61s", "[初习当前句数]");
    memset(page, 'y', sizeof page);
    DWORD at = 0;
    const double start = BenchCpu_Seconds(), wallStart = Wall_Seconds();
    for (auto _ : state) {
        HANDLE file = INVALID_HANDLE_VALUE;
        at = (at + 4099) % (kFileSize - kRecordLength);
        if (!BaseFileTrans_Begin(path) || !BaseFileOpen_READ_WRITE(path, &file) ||
            !BaseFileWrite_BYTE(file, at, record, kRecordLength) || !BaseFile_Close(file) ||
            !BaseFileTrans_Commit(path))
            abort();
    }
    const double wall = Wall_Seconds() - wallStart;
    const std::string folder = host + "/User";
    BenchFloor_Set(state, BenchCpu_Seconds() - start, [&] { CommitFloor_Run(folder, page); });
    // The floor's wall time, run as many times again.
    const double floorStart = Wall_Seconds();
    for (int64_t i = 0; i < state.iterations(); i++) CommitFloor_Run(folder, page);
    const double floorWall = Wall_Seconds() - floorStart;
    state.counters["wall_us"] = wall / (double)state.iterations() * 1e6;
    state.counters["floor_wall_us"] = floorWall / (double)state.iterations() * 1e6;
    state.counters["x_floor_wall"] = wall / floorWall;
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_CommitRecord)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace
