// The raw sentence harvest at the size of a large corpus run: 200 corpus
// libraries of 1,000 sentences of twelve words (each with its word record)
// against a target list of 5,000 forms (goal under 60 s). Every tenth
// sentence holds two target words and goes into the raw table. One library
// is made through the library's own writers and copied 199 times.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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
#include "tools/book/book_goal.h"
#include "tools/book/book_make.h"
#include "tools/book/book_mass.h"
#include "tools/book/book_table.h"

namespace {

constexpr int kLibraries = 200;
constexpr int kSentences = 1000;
constexpr int kWords = 12;
constexpr int kForms = 5000;

// Word w of sentence s: a target form in the first two places of every
// tenth sentence, else one of 10,000 words the list does not hold.
std::string Bench_Word(int s, int w) {
    char word[16];
    if (s % 10 == 0 && w < 2) snprintf(word, sizeof word, "t%04d", (s * 7 + w * 13) % kForms);
    else snprintf(word, sizeof word, "n%04d", (s * 31 + w * 977) % 10000);
    return word;
}

bool BenchMassLibrary_Make(const char* path) {
    BenchLibrary_Create(path, 12);
    return BenchLibrary_Fill(path, kSentences, kWords, Bench_Word, kWords, 0, 0);
}

// The target list of "大学较高": the forms t0000 to t4999, inside its syllabus.
bool BenchMassGoal_Make() {
    char path[BOOK_PATH_SIZE];
    BookGoalPath_Take("大学较高", path);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BookGoalCreate_File(path) || !BaseFileOpen_READ_WRITE(path, &file)) return false;
    bool ok = true;
    for (int i = 0; ok && i < kForms; i++) {
        char form[16];
        snprintf(form, sizeof form, "t%04d", i);
        std::string record = std::string(" ") + "    #" + BookText_Fit(form, 30) + std::string(30, ' ') +
                             BookText_Fit("n.义", 60) + "    0" + BookText_Fit(form, 30);
        ok = BookGoalWordSort_Add(file, form, record.c_str());
    }
    return BaseFile_Close(file) && ok;
}

void BM_BookHarvest_200x1000(benchmark::State& state) {
    const std::string host = BenchScratch_Make("/tmp/qhXXXXXX", false, "dev");
    GnawStruSite_Init();
    for (const char* sub : {"/dev/tr/Goal", "/dev/bk/Sent", "/Sentence/Yell/CNN98w"})
        std::filesystem::create_directories(host + sub);
    std::ofstream(host + "/QivDev.ini") << "F: = " << gBaseProgramDir << "\\dev\r\nsource = F:\\tr\\\r\nbook = F:\\bk\\\r\n";
    DogsDevDrives_Load();
    const std::string folder = host + "/Sentence/Yell/CNN98w/";
    const std::string first = std::string(gBaseProgramDir) + "\\Sentence\\Yell\\CNN98w\\YLCNN001.vub";
    if (!BenchMassLibrary_Make(first.c_str()) || !BenchMassGoal_Make()) state.SkipWithError("the corpus could not be made");
    for (int i = 2; i <= kLibraries; i++) {
        char name[16];
        snprintf(name, sizeof name, "YLCNN%03d.vub", i);
        std::filesystem::copy_file(folder + "YLCNN001.vub", folder + name);
    }
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state)
        if (!BookMakeGnawMass_Fuel("大学较高")) state.SkipWithError("no raw table");
    getrusage(RUSAGE_SELF, &after);
    auto seconds = [](const timeval& a, const timeval& b) { return (double)(b.tv_sec - a.tv_sec) + (b.tv_usec - a.tv_usec) / 1e6; };
    std::string raw = BookMake_Path(BOOK_MAKE_RAW_FOLDER, "大学较高", ".dat");
    DWORD count = 0;
    DataReadRec_Num(raw.c_str(), 0, &count);
    if (count != kLibraries * kSentences / 10) state.SkipWithError("not every tenth sentence harvested");
    state.counters["libraries"] = kLibraries;
    state.counters["harvested"] = count;
    state.counters["user_s"] = seconds(before.ru_utime, after.ru_utime);  // the goal: system under a fifth of the CPU
    state.counters["system_s"] = seconds(before.ru_stime, after.ru_stime);
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_BookHarvest_200x1000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
