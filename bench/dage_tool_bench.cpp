// The meaning lookup of the syllabus tools over a 999-sentence run: every
// word of 999 sentences of twelve words (11,988 lookups) asked of a
// meaning table "大纲词义.dbf" of 20,000 words, two of three words in it
// (goal under 1 s of CPU).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_path.h"
#include "core/link.h"
#include "dictionary/dage_tool.h"

namespace {

constexpr int kTableWords = 20000;
constexpr int kSentences = 999;
constexpr int kWords = 12;

// Table word i, in byte order with i.
std::string Bench_Word(int i) {
    char word[16];
    snprintf(word, sizeof word, "m%05d", i);
    return word;
}

// The meaning table of the words 0 to kTableWords - 1, written in order as
// one block.
bool BenchChinTable_Make() {
    static const DataCharField kFields[] = {{"DC", 30}, {"CY", 40}};
    char path[DOGS_DEV_PATH_SIZE];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!DageToolTable_Path(DAGE_CHIN_TABLE, path) || !DageToolTable_Create(path, kFields, 2) ||
        !BaseFileOpen_READ_WRITE(path, &file))
        return false;
    DageToolTable t;
    std::string records;
    for (int i = 0; i < kTableWords; i++) {
        char meaning[32];
        snprintf(meaning, sizeof meaning, "n.词义%d", i);
        records += " " + DageTool_Fit(Bench_Word(i).c_str(), 30) + DageTool_Fit(meaning, 40);
    }
    bool ok = DageToolTable_Read(file, DAGE_CHIN_DC_AT, &t) &&
              BaseFileBlock_Write(file, t.dataAt, records.data(), (DWORD)records.size()) &&
              DataFillRec_Num(file, 0, kTableWords) && Data_End(file, kTableWords, t.recordLength, t.dataAt);
    return BaseFile_Close(file) && ok;
}

void BM_DageChinWordFile_Take999(benchmark::State& state) {
    std::string host = BenchScratch_Make("/tmp/qtXXXXXX", false, "dev");
    std::filesystem::create_directories(host + "/dev/tr/DBF");
    std::ofstream(host + "/QivDev.ini") << "F: = " << gBaseProgramDir << "\\dev\r\nsource = F:\\tr\\\r\n";
    DogsDevDrives_Load();
    if (!BenchChinTable_Make()) state.SkipWithError("the meaning table could not be made");
    long found = 0;
    for (auto _ : state)
        for (int s = 0; s < kSentences; s++)
            for (int w = 0; w < kWords; w++) {
                char meaning[41];
                // Every third word lies beyond the table's words and is missed.
                DageChinWordFile_Take(Bench_Word((s * 7919 + w * 104729) % (kTableWords * 3 / 2)).c_str(), meaning);
                found += meaning[0] != 0;
            }
    state.counters["lookups"] = kSentences * kWords;
    state.counters["found"] = (double)found / (double)state.iterations();
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_DageChinWordFile_Take999)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
