// One opening of a file through the layer, a read of a record of 61 bytes
// and the closing, against the floor of the host (open, pread, close), in a
// folder that holds 0, 1,000 or 3,000 other files: an opening must cost the
// same however full its folder is.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "core/file/base_file.h"
#include "core/link.h"

namespace {

const DWORD kRecordLength = 61;
const DWORD kRecordAt = 97;

void BM_FileOpenReadClose(benchmark::State& state) {
    const std::string host = BenchScratch_Make("/tmp/qoXXXXXX", false);
    for (int64_t i = 0; i < state.range(0); i++) std::ofstream(host + "/Sentence/Other" + std::to_string(i) + ".vub");
    std::ofstream(host + "/Sentence/Target.dat", std::ios::binary) << std::string(4096, 'x');
    char path[80];
    LinkCurr_Dir(path, "\\Sentence\\", "Target.dat");
    const std::string target = host + "/Sentence/Target.dat";
    char record[kRecordLength + 1];
    const double start = BenchCpu_Seconds();
    for (auto _ : state) {
        HANDLE file = INVALID_HANDLE_VALUE;
        if (!BaseFileOpen_READ(path, &file) || !BaseFileBYTE_Read(file, kRecordAt, record, kRecordLength) ||
            !BaseFile_Close(file))
            abort();
        benchmark::DoNotOptimize(record);
    }
    BenchFloor_Set(state, BenchCpu_Seconds() - start, [&] {
        int fd = open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || pread(fd, record, kRecordLength, kRecordAt) != (ssize_t)kRecordLength) abort();
        close(fd);
        benchmark::DoNotOptimize(record);
    });
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_FileOpenReadClose)->Arg(0)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
