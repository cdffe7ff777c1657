// Where the benchmarks find the build's program folder (generated fonts,
// demo data): beside bench/ in the build tree, or QIV_PROGRAM_DIR.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/file_tally.h"

// The host path of the program folder, empty when it cannot be told.
std::string BenchProgram_Folder();

// A scratch program folder made the program's own: a new folder from the
// mkdtemp pattern with Temp, User, Sentence, Module and the extra subfolder
// given, and with fonts the program folder's two English fonts copied into
// Module (the file layer lets one opener hold a file at a time, so each
// benchmark has its own). Returns its host path; aborts when it cannot be made.
std::string BenchScratch_Make(const char* pattern, bool fonts, const char* extra = nullptr);

// An empty sentence library at the program path, stamped as the tools stamp
// one with its number; aborts when it cannot be made.
void BenchLibrary_Create(const char* path, int number = 9);

// Fills a library made by BenchLibrary_Create through the library's own
// writers: sentence s is word(s, 0) to word(s, words - 1) with a full stop,
// the Chinese "句子。" and sentWords as its number of words (0, as a cleared
// record has it, for none), and its word records follow in order, each with
// the clip waveFrom to waveTo (0 and 0 for none); the record numbers and
// counts are written last. False when a write fails.
bool BenchLibrary_Fill(const char* path, int sentences, int words, const std::function<std::string(int s, int w)>& word,
                       int sentWords, uint32_t waveFrom, uint32_t waveTo);

// CPU seconds this process has used: the machine is shared with builds,
// so CPU time, not wall time, is what the floors are compared in.
double BenchCpu_Seconds();
// The floor of a benchmark measured in the same run: floor runs as many
// times as the benchmark's loop did, and the counters floor_us (CPU
// microseconds of one floor) and x_floor (the loop's CPU time over the
// floor's) are set. loopSeconds is the loop's own CPU time
// (BenchCpu_Seconds before and after it).
void BenchFloor_Set(benchmark::State& state, double loopSeconds, const std::function<void()>& floor);

// The file calls of the platform layer (platform/file_tally.h) made between
// each BenchFileCalls_Begin and the End after it, summed; _Set gives them as the counters
// file_calls and user_calls (those on a path in "\User\" or on a file
// opened by one), each per iteration.
struct BenchFileCalls {
    unsigned long long calls = 0, user = 0;
    PlatFileTally at = {0, 0};
};
void BenchFileCalls_Begin(BenchFileCalls* tally);
void BenchFileCalls_End(BenchFileCalls* tally);
void BenchFileCalls_Set(benchmark::State& state, const BenchFileCalls& tally);
