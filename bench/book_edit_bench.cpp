// The corrected text of every sentence of a 999-sentence book taken from its
// edits text, as the manuscript asks for each (goal under 1 s of CPU).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "core/dogs_path.h"
#include "core/link.h"
#include "tools/book/book_edit.h"
#include "tools/book/book_make.h"
#include "tools/book/book_table.h"

namespace {

constexpr int kSentences = 999;

// Making the edits text stays outside the timed loop; one iteration is a full pass of 999 lookups,
// not a single call.
void BM_BookMakeCookEdit_Take999(benchmark::State& state) {
    std::string host = BenchScratch_Make("/tmp/qeXXXXXX", false, "dev");
    std::filesystem::create_directories(host + "/dev/bk/Book/Edit");
    // The temporary stream closes at the end of this statement, so the drive lines are written out
    // before DogsDevDrives_Load runs.
    std::ofstream(host + "/QivDev.ini") << "F: = " << gBaseProgramDir << "\\dev\r\nbook = F:\\bk\\\r\n";
    DogsDevDrives_Load();
    std::string text = "●出锅修改句子/[bench]\r\n\r\n";
    for (int i = 0; i < kSentences; i++) {
        char header[64];
        // The number after the dash runs on across libraries: i = 250 gives ">>No.251
        // (YLBNC003-250)".
        snprintf(header, sizeof header, ">>No.%d  (YLBNC%03d-%d)\r\n", i + 1, i / 100 + 1, i);
        text += header + std::string("The corrected sentence number ") + std::to_string(i) + " reads well.\r\n\r\n";
    }
    if (!BookText_Save(BookMake_Path(BOOK_MAKE_EDIT_FOLDER, "bench", ".Edt").c_str(), text)) abort();
    long found = 0;
    for (auto _ : state)
        for (int i = 0; i < kSentences; i++) {
            char file[32];
            // Must follow the header's numbering, or the lookup asks for a source the text does
            // not hold: i = 250 asks for YLBNC003.vub, sentence 250.
            snprintf(file, sizeof file, "YLBNC%03d.vub", i / 100 + 1);
            std::string sentence;
            found += BookMakeCookEdit_Take("bench", file, i, &sentence);
        }
    // The hits add up over all iterations, so two passes must give 1998.
    if (found != (long)kSentences * (long)state.iterations()) state.SkipWithError("a sentence was not found");
    state.counters["sentences"] = kSentences;
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_BookMakeCookEdit_Take999)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
