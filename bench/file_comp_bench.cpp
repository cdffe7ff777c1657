// The developer's file compare on two equal files of 50 MB: both read in
// blocks of 200 bytes to the end (the slowest verdict), goal under 5 s.
// The files and the scratch folder are removed afterwards.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "core/link.h"
#include "tools/release/file_comp.h"

namespace {

const size_t kFileBytes = 50u * 1000u * 1000u;

void BenchCompFile_Write(const std::string& host) {
    std::string chunk(1 << 20, '\0');
    for (size_t i = 0; i < chunk.size(); i++) chunk[i] = (char)(i * 131 % 251);
    std::ofstream out(host, std::ios::binary);
    for (size_t done = 0; done < kFileBytes; done += chunk.size())
        out.write(chunk.data(), (std::streamsize)std::min(chunk.size(), kFileBytes - done));
}

void BM_FileCompTemp_50MB(benchmark::State& state) {
    const std::string host = BenchScratch_Make("/tmp/qcXXXXXX", false, "Cmp");
    BenchCompFile_Write(host + "/Cmp/a.dat");
    std::filesystem::copy_file(host + "/Cmp/a.dat", host + "/Cmp/b.dat");
    char a[80], b[80];
    LinkCurr_Dir(a, "\\Cmp\\", "a.dat");
    LinkCurr_Dir(b, "\\Cmp\\", "b.dat");
    for (auto _ : state)
        if (FileComp_Temp(a, b) != 1) state.SkipWithError("the copies differ");
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_FileCompTemp_50MB)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
