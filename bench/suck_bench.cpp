// The word-audio store: 10,000 clips saved into a new store, each a
// different word in an order that inserts all over the sorted table (a
// half-second clip of 11,025 Hz, 8 bits, mono; each save one transaction).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "core/link.h"
#include "platform/backend.h"
#include "platform/file_tally.h"
#include "platform/headless/headless.h"
#include "screens/summary/suck_auto.h"

namespace {

constexpr int kSaves = 10000;
constexpr uint32_t kClipBytes = 11025 / 2;
constexpr int kGrowthSaves = 1000;

void Le(std::string* s, uint32_t v, int n) {
    for (int i = 0; i < n; i++) s->push_back((char)(v >> (8 * i)));
}

void Clip_Write(const std::string& hostPath) {
    std::string s = "RIFF";
    Le(&s, kClipBytes + 36, 4);
    s += "WAVEfmt ";
    Le(&s, 16, 4), Le(&s, 1, 2), Le(&s, 1, 2), Le(&s, 11025, 4), Le(&s, 11025, 4), Le(&s, 1, 2), Le(&s, 8, 2);
    s += "data";
    Le(&s, kClipBytes, 4);
    for (uint32_t i = 0; i < kClipBytes; i++) s.push_back((char)(128 + (i % 50) - 25));
    std::ofstream(hostPath, std::ios::binary) << s;
}

void BM_SuckAuto_TenThousandSaves(benchmark::State& state) {
    PlatBackend_Set(PlatHeadless_Backend());
    for (auto _ : state) {
        state.PauseTiming();
        std::string host = BenchScratch_Make("/tmp/qsXXXXXX", false);
        Clip_Write(host + "/Temp/span.wav");
        char wave[80];
        LinkCurr_Dir(wave, "\\Temp\\", "span.wav");
        state.ResumeTiming();
        double cpu = BenchCpu_Seconds(), firstAt = 0, lastAt = 0;
        PlatFileTally calls = PlatFileTally_Take();
        int saved = SuckAutoCreate_File();
        double savesAt = BenchCpu_Seconds();
        for (int i = 0; i < kSaves && saved; i++) {
            if (i == kGrowthSaves) firstAt = BenchCpu_Seconds();
            if (i == kSaves - kGrowthSaves) lastAt = BenchCpu_Seconds();
            char word[16];
            // A multiplier prime to 10,000 scatters the words over the table.
            snprintf(word, sizeof word, "w%05d", (i * 7919) % kSaves);
            saved = SuckAutoWordFile_Save(word, wave);
        }
        double done = BenchCpu_Seconds();
        state.counters["cpu_s"] = done - cpu;
        // What a save costs on a small table and on a full one: the growth.
        state.counters["first1k_s"] = firstAt - savesAt;
        state.counters["last1k_s"] = done - lastAt;
        state.counters["calls_save"] = (double)(PlatFileTally_Take().calls - calls.calls) / kSaves;
        state.PauseTiming();
        if (!saved) state.SkipWithError("a save failed");
        std::filesystem::remove_all(host);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SuckAuto_TenThousandSaves)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
