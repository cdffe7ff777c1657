// The corpus tools at the size of the British National Corpus: the line
// check of a corpus text of 720,000 lines (goal under 20 s) and the cutting
// of a corpus table of 100,000 sentences into 100 libraries (goal under
// 60 s).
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
#include "library/gnaw_file.h"
#include "tools/book/book_table.h"
#include "tools/book/yell_dorv.h"

namespace {

constexpr long kLines = 720000;
constexpr int kLibraries = 100;

// A scratch program folder whose corpus folder is F:\yl\ (host path of
// the folder returned).
std::string Corpus_Folder(std::string* host) {
    *host = BenchScratch_Make("/tmp/qyXXXXXX", true, "dev");
    std::filesystem::create_directories(*host + "/dev/yl");
    std::ofstream(*host + "/QivDev.ini") << "F: = " << gBaseProgramDir << "\\dev\r\ncorpus = F:\\yl\\\r\n";
    DogsDevDrives_Load();
    return *host + "/dev/yl/";
}

// Line i of the corpus: a line number and a sentence of 8 to 28 words.
std::string Corpus_Line(long i) {
    std::string line = std::to_string(i + 1) + " The";
    for (long w = 0; w < 7 + i % 21; w++) line += w % 3 ? " corpus" : " sentences";
    return line + ".";
}

void BM_CorpusLineCheck(benchmark::State& state) {
    std::string host, folder = Corpus_Folder(&host);
    {
        std::ofstream text(folder + YELL_DORV_TEXT, std::ios::binary);
        for (long i = 0; i < kLines; i++) text << Corpus_Line(i) << "\r\n";
    }
    for (auto _ : state)
        if (!YellDorvSent_Test()) state.SkipWithError("the check failed");
    std::ifstream report(folder + YELL_DORV_REPORT, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
    if (bytes.find("nError=0") == std::string::npos) state.SkipWithError("a line was refused");
    state.counters["lines"] = (double)kLines;
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_CorpusLineCheck)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CorpusLibraries(benchmark::State& state) {
    std::string host, folder = Corpus_Folder(&host);
    static const char* const kFields[] = {"BJ       C   1", "JZ       C 250"};
    if (!BookTable_Create("F:\\yl\\ylBNC71w.dbf", kFields, 2)) abort();
    {
        // The records written straight after the header, then the count.
        std::fstream table(folder + "ylBNC71w.dbf", std::ios::binary | std::ios::in | std::ios::out);
        table.seekp(DATA_HEAD_LEN * 3 + 1);
        long count = (long)kLibraries * YELL_DORV_LIBRARY_SENTS;
        for (long i = 0; i < count; i++) {
            std::string record = "  " + Corpus_Line(i);
            record.resize(2 + YELL_DORV_SENT_LEN, ' ');
            table << record;
        }
        table << '\x1a';
        table.seekp(4);
        for (int b = 0; b < 4; b++) table.put((char)((count >> (8 * b)) & 0xFF));
    }
    for (auto _ : state)
        if (!YellDorvSaveBone_Gnaw("BNC", 1, kLibraries)) state.SkipWithError("a library was not made");
    char path[MAX_PATH];
    DWORD count = 0;
    GnawReadRec_Num(LinkCurr_Dir(path, "Sentence", "YLBNC100.vub"), "Sent", &count);
    if (count != YELL_DORV_LIBRARY_SENTS) state.SkipWithError("the last library is not whole");
    state.counters["libraries"] = kLibraries;
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_CorpusLibraries)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
