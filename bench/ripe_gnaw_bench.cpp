// The library files check (check only) of an edition folder of 50 libraries
// of 1,000 sentences and 12,000 word records each, every sentence of twelve
// words with its twelve word records in order: goal under 30 s. One library
// is made through the library's own writers and copied 49 times.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "core/link.h"
#include "library/gnaw_file.h"
#include "tools/release/ripe_gnaw.h"

namespace {

const int kLibraries = 50;
const int kSentences = 1000;
const int kWords = 12;  // per sentence: 12,000 word records

// Word w of every sentence: "w0" to "w11".
std::string BenchRipe_Word(int, int w) { return "w" + std::to_string(w); }

// The lesson library: sentences "w0 w1 ... w11." with their word records.
bool BenchRipeLesson_Make(const char* path) {
    BenchLibrary_Create(path, 12);
    return BenchLibrary_Fill(path, kSentences, kWords, BenchRipe_Word, 0, 100, 200);
}

void BM_RipeGnawFile_50x1000(benchmark::State& state) {
    const std::string host = BenchScratch_Make("/tmp/qrXXXXXX", false, "Ed");
    GnawStruSite_Init();
    std::filesystem::create_directories(host + "/Ed/Qiv/Sentence");
    const std::string folder = std::string(gBaseProgramDir) + "\\Ed";
    const std::string first = folder + "\\Qiv\\Sentence\\N012L01.vub";
    if (!BenchRipeLesson_Make(first.c_str())) state.SkipWithError("the library could not be made");
    for (int i = 2; i <= kLibraries; i++) {
        char name[16];
        snprintf(name, sizeof name, "N012L%02d.vub", i);
        std::filesystem::copy_file(host + "/Ed/Qiv/Sentence/N012L01.vub", host + "/Ed/Qiv/Sentence/" + name);
    }
    unsigned int count = 0;
    for (auto _ : state)
        if (!SoftRipeGnawFile_Test(folder.c_str(), "zzzRGnaw.txt", &count, 0)) state.SkipWithError("the check wrote no report");
    state.counters["problems"] = count;
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_RipeGnawFile_50x1000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
