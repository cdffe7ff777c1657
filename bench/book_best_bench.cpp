// The greedy selection at the size a college book is made at: a book of 600
// sentences chosen from a pot of 20,000 (goal under 30 s).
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
#include "tools/book/book_best.h"
#include "tools/book/book_make.h"
#include "tools/book/book_table.h"

namespace {

constexpr int kPot = 20000;
constexpr int kBook = 600;
constexpr int kWords = 5000;

// A pot record: three to eight slot words of a vocabulary of kWords, the
// rarer the higher their number, with other words and a length that vary.
std::string Pot_Record(int i) {
    std::string record(BOOK_MAKE_RECORD_LEN, ' ');
    int slots = 3 + i % 6;
    char text[40];
    snprintf(text, sizeof text, "YLBNC%03d.vub%4d", i / 1000 + 1, i % 1000);
    record.replace(BOOK_MAKE_JK, 16, text);
    snprintf(text, sizeof text, "%2d", slots);
    record.replace(BOOK_MAKE_DGC, 2, text);
    snprintf(text, sizeof text, "%2d", i % 11);
    record.replace(BOOK_MAKE_CGC, 2, text);
    snprintf(text, sizeof text, "%3d", 60 + i % 140);
    record.replace(BOOK_MAKE_JC, 3, text);
    for (int k = 0; k < slots; k++) {
        int word = (i * 7919 + k * 104729) % kWords;
        snprintf(text, sizeof text, "w%04d", word);
        std::string slot = BookText_Fit(text, 30);
        snprintf(text, sizeof text, "%5d", 1 + (kWords - word) / 4);
        record.replace((size_t)(BOOK_MAKE_C01 + k * BOOK_MAKE_SLOT_LEN), BOOK_MAKE_SLOT_LEN, slot + text);
    }
    return record;
}

// The pot "bench" of count records in a scratch book folder; the scratch
// folder's host path.
std::string BenchPot_Make(int count) {
    std::string host = BenchScratch_Make("/tmp/qwXXXXXX", false, "dev");
    for (const char* sub : {"/dev/bk/Sent/Drop", "/dev/bk/Cook", "/dev/bk/Book/Pick"}) std::filesystem::create_directories(host + sub);
    std::ofstream(host + "/QivDev.ini") << "F: = " << gBaseProgramDir << "\\dev\r\nbook = F:\\bk\\\r\n";
    DogsDevDrives_Load();
    std::string pot = BookMake_Path(BOOK_MAKE_POT_FOLDER, "bench", ".dop");
    BookTable table;
    if (!BookMakeSentCreate_File(pot.c_str()) || !BookTable_Open(pot.c_str(), 1, &table)) abort();
    for (int i = 0; i < count; i++) {
        std::string record = Pot_Record(i);
        if (!BaseFileWrite_BYTE(table.file, table.dataStart + (DWORD)i * BOOK_MAKE_RECORD_LEN, record.data(),
                                BOOK_MAKE_RECORD_LEN))
            abort();
    }
    if (!DataFillRec_Num(table.file, 0, count) || !Data_End(table.file, count, BOOK_MAKE_RECORD_LEN, table.dataStart))
        abort();
    BookTable_Close(&table);
    return host;
}

void BM_BookWriting(benchmark::State& state) {
    std::string host = BenchPot_Make(kPot);
    for (auto _ : state)
        if (!BookMake_Writing("bench", kBook)) state.SkipWithError("no book");
    std::string cook;
    BookMakeCookPath_Take("bench", &cook);
    DWORD count = 0;
    DataReadRec_Num(cook.c_str(), 0, &count);
    if (count != kBook) state.SkipWithError("not a book of 600 sentences");
    state.counters["pot"] = kPot;
    state.counters["book"] = count;
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_BookWriting)->Unit(benchmark::kMillisecond)->Iterations(2);

// The next level's marking: every record of a 999-sentence table marked in
// turn through the open table (goal under 1 s of CPU).
void BM_BookMakeDropSent_Mark999(benchmark::State& state) {
    constexpr int kSentences = 999;
    std::string host = BenchPot_Make(kSentences);
    std::string path = BookMake_Path(BOOK_MAKE_POT_FOLDER, "bench", ".dop");
    BookTable table;
    long sentCut = 0, wordCut = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!BookMakeDrop_Init(path.c_str()) || !BookTable_Open(path.c_str(), 1, &table)) abort();
        state.ResumeTiming();
        for (long r = 0; r < kSentences; r++)
            if (!BookMakeDropSent_Mark(table.file, r, BOOK_BEST_LIMIT, &sentCut, &wordCut)) state.SkipWithError("a marking failed");
        BookTable_Close(&table);
    }
    state.counters["sentences"] = kSentences;
    state.counters["wordCut"] = (double)wordCut;
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_BookMakeDropSent_Mark999)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
