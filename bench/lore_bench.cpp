// The lore dictionary's build from goal files of 42,000 words: six lists of
// 7,000 distinct words each (every tenth word in a capitalised twin of a
// word of another list, so case variants and merges happen), then VubCD.dat
// of 1,000 words met again; goal under 60 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_path.h"
#include "core/link.h"
#include "dictionary/dict_mass.h"
#include "dictionary/hooks_dict.h"

namespace {

constexpr int kLists = 6;
constexpr int kListWords = 7000;

// Six lists of names, then none: the first list without a name is VubCD.dat.
int BenchList_Name(int number, char* name) {
    name[0] = 0;
    if (number >= kLists) return 0;
    snprintf(name, 32, "L%d", number);
    return 1;
}

int BenchGoal_Path(const char* listName, char* path) {
    return DogsDevFile_Take(DOGS_DEV_SOURCE, "Goal", (std::string(listName) + ".goa").c_str(), path);
}

std::string Fit(const std::string& text, size_t width) { return (text + std::string(width, ' ')).substr(0, width); }

// A word from a number, its letters spread so that the inserts land all over.
std::string Word(int n) {
    std::string w;
    for (int k = n * 7919 % 1000003 + 1; k > 0; k /= 26) w += (char)('a' + k % 26);
    return w;
}

// A table file of its own of text fields with the records given (each the
// record's text after its flag byte).
void Table_Write(const std::string& path, const char* const* fields, const int* widths, int count,
                 const std::vector<std::string>& records) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path.c_str()) || !BaseFileOpen_READ_WRITE(path.c_str(), &file)) abort();
    DataCharField declared[8];
    DWORD length = 1;
    for (int i = 0; i < count; i++) {
        declared[i] = {fields[i], widths[i]};
        length += (DWORD)widths[i];
    }
    DWORD start = 32 * (DWORD)count + 33;
    int ok = DataCharHead_Write(file, 0, 0, declared, count);
    for (size_t r = 0; ok && r < records.size(); r++) {
        std::string text = " " + Fit(records[r], length - 1);
        ok = BaseFileWrite_BYTE(file, start + (DWORD)r * length, text.data(), length);
    }
    ok = ok && DataFillRec_Num(file, 0, (DWORD)records.size()) && Data_End(file, (DWORD)records.size(), length, start);
    if (!BaseFile_Close(file) || !ok) abort();
}

void BM_DictLoreMass_Create(benchmark::State& state) {
    std::string host = BenchScratch_Make("/tmp/qlXXXXXX", false, "Source");
    std::filesystem::create_directories(host + "/dev/Goal");
    std::ofstream(host + "/QivDev.ini") << "F: = " << gBaseProgramDir << "\\dev\r\nsource = F:\\\r\n";
    DogsDevDrives_Load();
    HookLoreList_Set(BenchList_Name, BenchGoal_Path);
    static const char* const kGoal[] = {"BJ", "DC", "YB", "CY"};
    static const int kGoalWidths[] = {5, 30, 30, 60};
    for (int list = 0; list < kLists; list++) {
        std::vector<std::string> records;
        for (int i = 0; i < kListWords; i++) {
            std::string w = Word(list * kListWords + i);
            if (i % 10 == 0) w = Word(((list + 1) % kLists) * kListWords + i), w[0] = (char)(w[0] - 32);
            records.push_back("     " + Fit(w, 30) + Fit("ph", 30) + Fit("meaning of " + w, 60));
        }
        char path[MAX_PATH];
        BenchGoal_Path(("L" + std::to_string(list)).c_str(), path);
        Table_Write(path, kGoal, kGoalWidths, 4, records);
    }
    static const char* const kVubCD[] = {"DC", "YB", "CY"};
    static const int kVubCDWidths[] = {30, 30, 40};
    std::vector<std::string> vubcd;
    for (int i = 0; i < 1000; i++) vubcd.push_back(Fit(Word(i * 37), 30) + Fit("", 30) + "again");
    char path[MAX_PATH];
    Table_Write(LinkCurr_Dir(path, "Module", "VubCD.dat"), kVubCD, kVubCDWidths, 3, vubcd);
    double cpu = 0;
    for (auto _ : state) {
        double before = BenchCpu_Seconds();
        if (!DictLoreMass_Create()) state.SkipWithError("no dictionary");
        cpu += BenchCpu_Seconds() - before;
    }
    DWORD count = 0;
    DataReadRec_Num(LinkCurr_Dir(path, "Source", "QivLore.dat"), 0, &count);
    state.counters["words"] = kLists * kListWords;
    state.counters["records"] = count;
    state.counters["cpu_s"] = cpu / (double)state.iterations();
    HookLoreList_Set(nullptr, nullptr);
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_DictLoreMass_Create)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
