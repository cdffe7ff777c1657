// The treasury checks at the sizes the developer runs them on: the meaning
// cross-check of a list of 3,000 words against ten other lists of 3,000
// words each (goal under 10 s), and the format check of a treasury text of
// 15,000 lines (goal under 2 s).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "core/dogs_path.h"
#include "core/link.h"
#include "platform/win_file.h"
#include "tools/book/book_form.h"
#include "tools/book/book_fork.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

namespace {

constexpr int kWords = 3000;
constexpr int kOtherLists = 10;
constexpr int kTextLines = 15000;
// Characters the generated meanings are made of (GBK).
const char* const kChars[] = {"苹", "果", "树", "红", "绿", "蓝", "大", "小", "山", "水", "人", "家",
                              "国", "城", "市", "花", "草", "书", "本", "车", "路", "走", "看", "听"};
constexpr int kCharCount = sizeof kChars / sizeof kChars[0];

std::string Word(int i) {
    char word[16];
    snprintf(word, sizeof word, "w%05d", i);
    return word;
}

// A meaning of four to eight characters, varied by the list (seed).
std::string Meaning(int i, int seed) {
    std::string meaning = "n.";
    for (int k = 0; k < 4 + (i + seed) % 5; k++) meaning += kChars[(i * 7 + k * 5 + seed * 3) % kCharCount];
    return meaning;
}

// The lines of a report (host path) that hold the text.
long Report_Lines(const std::string& host, const char* text) {
    std::ifstream report(host, std::ios::binary);
    long n = 0;
    for (std::string line; std::getline(report, line);) n += line.find(text) != std::string::npos;
    return n;
}

// A scratch program folder whose F: holds the treasury folder "F:\tr\".
struct BookCheckBench {
    std::string host;
    BookCheckBench() {
        host = BenchScratch_Make("/tmp/qcXXXXXX", false, "dev");
        std::filesystem::create_directories(host + "/dev/tr/DBF");
        std::ofstream(host + "/QivDev.ini") << "F: = " << gBaseProgramDir << "\\dev\r\nsource = F:\\tr\\\r\n";
        DogsDevDrives_Load();
    }
    ~BookCheckBench() { std::filesystem::remove_all(host); }

    // A treasury table of the list: kWords words with meanings of the seed.
    static void Ruby_Make(const char* list, int seed) {
        char path[BOOK_PATH_SIZE];
        BookRubyDataPath_Take(list, path);
        BookTable table;
        if (!BookRubyDataCreate_File(path) || !BookTable_Open(path, 1, &table)) abort();
        for (int i = 0; i < kWords; i++) {
            std::string record(BOOK_RUBY_RECORD_LEN, ' ');
            record.replace(BOOK_RUBY_DC, 30, BookText_Fit(Word(i), 30));
            record.replace(BOOK_RUBY_CY, 60, BookText_Fit(Meaning(i, seed), 60));
            if (!BookSortRecord_Insert(&table, table.count + 1, record)) abort();
        }
        BookTable_Close(&table);
    }
};

void BM_MeaningCrossCheck(benchmark::State& state) {
    BookCheckBench bench;
    BookCheckBench::Ruby_Make("公共二级", 0);
    int made = 0;
    for (int number = 0; made < kOtherLists; number++) {
        char name[BOOK_RUBY_NAME_SIZE];
        if (!BookRubyListName_Take(number, name) || std::string(name) == "公共二级") continue;
        BookCheckBench::Ruby_Make(name, ++made);
    }
    for (auto _ : state) BookRubyChinFork_Test("公共二级");
    char check[MAX_PATH];
    LinkCurr_Dir(check, "Temp", BOOK_FORK_TABLE);
    BookTable table;
    if (!BookTable_Open(check, 0, &table) || table.count != kWords) state.SkipWithError("no check table of every word");
    BookTable_Close(&table);
    state.counters["reported"] = (double)Report_Lines(bench.host + "/Temp/" BOOK_FORK_REPORT, "％ ");
    state.counters["words"] = kWords;
    state.counters["lists"] = kOtherLists;
}
BENCHMARK(BM_MeaningCrossCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TextFormCheck(benchmark::State& state) {
    BookCheckBench bench;
    // Treasury lines of words, a phrase with its centre word and a faulty line every 50th.
    std::ofstream text(bench.host + "/dev/tr/\xE9\xAB\x98\xE4\xB8\xAD\xE8\xAF\xBE\xE6\xA0\x87.txt", std::ios::binary);  // 高中课标
    for (int i = 0; i < kTextLines; i++) {
        std::string head = i % 50 == 0 ? Word(i) + "==x" : i % 7 == 0 ? "look " + Word(i) : Word(i);
        std::string line = "      " + BookText_Fit(head, 30) + BookText_Fit(Meaning(i, 0), 60) + "   ";
        line += i % 7 == 0 ? Word(i) : Meaning(i, 0) + "；" + Meaning(i, 1);
        text << line << "\r\n";
    }
    text.close();
    for (auto _ : state) BookRubyTextForm_Test("高中课标", 0);
    if (Report_Lines(bench.host + "/Temp/" BOOK_FORM_REPORT, "nVoca=15000(") != 1) state.SkipWithError("not every line read");
    state.counters["faulty"] = (double)Report_Lines(bench.host + "/Temp/" BOOK_FORM_REPORT, "]");
    state.counters["lines"] = kTextLines;
}
BENCHMARK(BM_TextFormCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
